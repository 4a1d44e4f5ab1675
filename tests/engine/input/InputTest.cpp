#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectVec.h"

using engine::Input;
using engine::TouchPhase;
using tavimo::test::VecNear;

namespace {

class InputTest : public tavimo::test::EngineFixture {
protected:
    InputTest() {
        Input::Reset();
        loop->onPlatformEvents = [] { Input::BeginFrame(); };
    }
    ~InputTest() override { Input::Reset(); }

    // The button as one frame sees it: "D" went down, "H" is held, "U" went up.
    static std::string Button() {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "D";
        if (Input::GetMouseButton(0)) s += "H";
        if (Input::GetMouseButtonUp(0)) s += "U";
        return s.empty() ? "-" : s;
    }

    static std::string Phase() {
        if (Input::GetTouchCount() == 0) return "none";
        switch (Input::GetTouch(0).phase) {
            case TouchPhase::Began: return "Began";
            case TouchPhase::Moved: return "Moved";
            case TouchPhase::Stationary: return "Stationary";
            case TouchPhase::Ended: return "Ended";
            case TouchPhase::Canceled: return "Canceled";
        }
        return "?";
    }

    // Ticks `frames` frames and writes down what each one saw.
    std::vector<std::string> Frames(int frames, bool touch = false) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Tick();
            seen.push_back(touch ? Phase() : Button());
        }
        return seen;
    }
};

using Seen = std::vector<std::string>;

}  // namespace

TEST_F(InputTest, APressIsDownOnceThenHeldThenUpOnce) {
    Input::InjectPointerDown({100, 200});
    EXPECT_EQ(Frames(2), (Seen{"DH", "H"}));
    EXPECT_TRUE(VecNear(Input::GetMousePosition(), {100, 200, 0}));

    Input::InjectPointerMove({110, 230});
    EXPECT_EQ(Frames(1), (Seen{"H"}));
    EXPECT_TRUE(VecNear(Input::GetMousePosition(), {110, 230, 0}));

    Input::InjectPointerUp({120, 240});
    EXPECT_EQ(Frames(2), (Seen{"U", "-"}));
    EXPECT_TRUE(VecNear(Input::GetMousePosition(), {120, 240, 0}));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, TapsQueuedInOneFrameAreSpreadSoNoEdgeIsLost) {
    Input::InjectPointerDown({5, 5});
    Input::InjectPointerUp({5, 5});
    EXPECT_EQ(Frames(3), (Seen{"DH", "U", "-"}));

    // Two quick taps, then a stray release, all before one frame.
    Input::InjectPointerDown({1, 1});
    Input::InjectPointerUp({1, 1});
    Input::InjectPointerDown({2, 2});
    Input::InjectPointerUp({2, 2});
    Input::InjectPointerUp({3, 3});
    EXPECT_EQ(Frames(5), (Seen{"DH", "U", "DH", "U", "-"}));
    EXPECT_TRUE(VecNear(Input::GetMousePosition(), {3, 3, 0}));
}

TEST_F(InputTest, TapsOnConsecutiveFramesKeepTheirFrames) {
    Input::InjectPointerDown({5, 5});
    Tick();
    EXPECT_EQ(Button(), "DH");
    Input::InjectPointerUp({5, 5});
    Input::InjectPointerDown({6, 6});
    EXPECT_EQ(Frames(3), (Seen{"U", "DH", "H"}));
}

TEST_F(InputTest, TouchModeReportsThePointerAsTouchZeroWithItsPhases) {
    Input::SetTouchMode(true);
    EXPECT_EQ(Frames(1, true), (Seen{"none"}));

    Input::InjectPointerDown({300, 400});
    EXPECT_EQ(Frames(2, true), (Seen{"Began", "Stationary"}));
    EXPECT_TRUE(VecNear(Input::GetTouch(0).position, {300, 400}));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    Input::InjectPointerMove({310, 420});
    EXPECT_EQ(Frames(2, true), (Seen{"Moved", "Stationary"}));
    EXPECT_TRUE(VecNear(Input::GetTouch(0).position, {310, 420}));

    Input::InjectPointerUp({320, 430});
    EXPECT_EQ(Frames(2, true), (Seen{"Ended", "none"}));

    // A tap within one frame: Began, then Ended on the next, as the mouse button does.
    Input::InjectPointerDown({1, 2});
    Input::InjectPointerUp({1, 2});
    EXPECT_EQ(Frames(3, true), (Seen{"Began", "Ended", "none"}));
}

TEST_F(InputTest, TheButtonFollowsTouchesButMouseModeHasNoTouches) {
    Input::SetTouchMode(true);
    Input::InjectPointerDown({7, 8});
    Tick();
    EXPECT_EQ(Button(), "DH");
    EXPECT_EQ(Phase(), "Began");

    Input::SetTouchMode(false);
    EXPECT_FALSE(Input::IsTouchMode());
    Input::InjectPointerUp({7, 8});
    Input::InjectPointerDown({9, 9});
    EXPECT_EQ(Frames(2), (Seen{"U", "DH"}));
    EXPECT_EQ(Input::GetTouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);  // out of range reads as cancelled
}

TEST_F(InputTest, ACancelEndsThePress) {
    Input::SetTouchMode(true);
    Input::InjectPointerDown({50, 60});
    Tick();
    Input::InjectPointerCancel();
    Tick();
    EXPECT_EQ(Phase(), "Canceled");
    EXPECT_TRUE(VecNear(Input::GetTouch(0).position, {50, 60}));
    EXPECT_EQ(Button(), "U");
    EXPECT_EQ(Frames(1, true), (Seen{"none"}));
}

TEST_F(InputTest, NothingHappensUntilTheFrameBegins) {
    Input::InjectPointerDown({1, 1});
    EXPECT_EQ(Button(), "-");
    Input::BeginFrame();
    EXPECT_EQ(Button(), "DH");
}
