#pragma once
#include <string>

#include "engine/render/SpriteLook.h"

namespace engine {

// The looks of the sprite names that renderers and images carry. Process-wide: the game
// registers its looks once at start-up; a name never registered draws as a plain rectangle.
class SpriteLibrary {
public:
    static void Register(const std::string& name, const SpriteLook& look);
    static const SpriteLook& Find(const std::string& name);
    static void Clear();
};

}  // namespace engine
