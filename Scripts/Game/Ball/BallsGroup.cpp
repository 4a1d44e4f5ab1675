/*
 * Tests group membership by a linear scan of handles.
 */
#include "Scripts/Game/Ball/BallsGroup.h"

#include <algorithm>

#include "Scripts/Game/Ball/Ball.h"

namespace tavimo {

// Compares addresses, so null matches an entry whose handle reads empty.
bool BallsGroup::Contains(const Ball* ball) const {
    return std::any_of(Balls.begin(), Balls.end(), [ball](const engine::Ref<Ball>& b) { return b.Get() == ball; });
}

}  // namespace tavimo
