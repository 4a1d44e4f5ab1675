#include <gtest/gtest.h>

#include "Scripts/Game/LevelFiles/PinTouchArea.h"
#include "tools/levels/generate/PinSpacingCheck.h"

namespace tavimo {
namespace {

PinData Pin(const char* name, glm::vec2 tip, float angle = 0.0f) {
    PinData pin;
    pin.name = name;
    pin.position = tip;
    pin.angle = angle;
    pin.length = 3.0f;
    return pin;
}

// A fingertip is a 48-pixel target: twice the touch area's reach.
TEST(PinSpacingCheck, PinsCloserThanAFingertipAreNamedWithTheirDistance) {
    EXPECT_FLOAT_EQ(PinSpacingCheck::Spacing(), 2.0f * PinTouchArea::Reach());
    LevelData level;
    level.pins = {Pin("Low", {-2.0f, 0.0f}), Pin("High", {-2.0f, 1.0f}), Pin("Far", {-2.0f, 4.0f})};
    const auto problems = PinSpacingCheck::Check(level);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].jsonPath, "/pins/1");
    EXPECT_EQ(problems[0].reason, "pin 'High' lies 1.00 from pin 'Low', less than a fingertip's 1.36");
}

// The bar counts as well as the ring: a ring over the middle of another pin's bar is too close.
TEST(PinSpacingCheck, ARingNearAnotherPinsBarIsTooClose) {
    LevelData level;
    level.pins = {Pin("Floor", {-2.0f, 0.0f}), Pin("Post", {0.0f, 0.4f}, 90.0f)};
    EXPECT_EQ(PinSpacingCheck::Check(level).size(), 1u);
    level.pins[1].position = {0.0f, 1.6f};
    EXPECT_TRUE(PinSpacingCheck::Check(level).empty());
}

}  // namespace
}  // namespace tavimo
