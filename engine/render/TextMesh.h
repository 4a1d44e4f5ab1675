#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"

namespace engine {

// Text drawn in the world, such as a dropper's count.
class TextMesh : public Behaviour {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 0.1f;
    int fontSize = 48;
};

}  // namespace engine
