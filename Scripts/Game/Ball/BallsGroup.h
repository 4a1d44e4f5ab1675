#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tavimo {

class Ball;

// Balls that touch each other and go to the tray together, in order.
class BallsGroup : public engine::Component {
public:
    std::vector<engine::Ref<Ball>> Balls;

    bool Contains(const Ball* ball) const;
};

}  // namespace tavimo
