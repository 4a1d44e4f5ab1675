#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tavimo {

class Ball;

// Balls that touch each other and go to the tray together, in order.
class BallsGroup : public engine::Component {
public:
    std::vector<engine::Ref<Ball>> Balls;
    // The distance split's memory: the number of its last finding that the group is
    // connected (0: none) and how many balls it held then; with the same balls unmoved
    // since, it still is.
    std::uint32_t ConnectedCheck = 0;
    int ConnectedCount = -1;
    // Made by the groups' spare stock, to which it goes back when a merge absorbs it; a
    // group of the level file is destroyed instead.
    bool FromSpares = false;

    bool Contains(const Ball* ball) const;
};

}  // namespace tavimo
