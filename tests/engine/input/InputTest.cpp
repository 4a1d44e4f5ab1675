/*
 * Checks how injected pointer and finger events become the mouse button, pointer position and
 * touches that a frame reads. Events wait in a queue until BeginFrame, which the fixture hooks
 * into each Tick, so a test injects, ticks and then reads. A frame takes at most one press or
 * release per finger and leaves the rest queued, so quick taps spread over several frames. The
 * tests write what a frame saw as short strings and compare those.
 */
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
        // Input is static and outlives a test, so it is reset here and again in the destructor;
        // otherwise queued events or a held button could leak into the next test.
        Input::Reset();
        // Lets each Tick take events from the queue. Without this hook, injected events would stay
        // queued.
        loop->onPlatformEvents = [] { Input::BeginFrame(); };
    }
    ~InputTest() override { Input::Reset(); }

    // The button as one frame sees it: "D" went down, "H" is held, "U" went up.
    static std::string Button() {
        // The frame of the press reads as both down and held, giving "DH"; the frame of the
        // release is no longer held and gives "U" alone.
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
        // Reached only by a value outside the enumerators above.
        return "?";
    }

    // Ticks `frames` frames and writes down what each one saw.
    std::vector<std::string> Frames(int frames, bool touch = false) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            // The tick comes first, because the state read afterwards belongs to the frame it
            // began.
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
    // The release is a second edge, so it waits for the next frame even though it was queued
    // before the first.
    EXPECT_EQ(Frames(3), (Seen{"DH", "U", "-"}));

    // Two quick taps, then a stray release, all before one frame.
    Input::InjectPointerDown({1, 1});
    Input::InjectPointerUp({1, 1});
    Input::InjectPointerDown({2, 2});
    Input::InjectPointerUp({2, 2});
    Input::InjectPointerUp({3, 3});
    EXPECT_EQ(Frames(5), (Seen{"DH", "U", "DH", "U", "-"}));
    // The stray release makes no edge, as the button is already up, but its position is still
    // taken.
    EXPECT_TRUE(VecNear(Input::GetMousePosition(), {3, 3, 0}));
}

TEST_F(InputTest, AFrameReadsAPressWhereItLandedEvenWhenTheDragMovesOnInThatFrame) {
    for (const bool touch : {false, true}) {
        Input::Reset();
        Input::SetTouchMode(touch);
        Input::InjectPointerDown({100, 200});
        Input::InjectPointerMove({130, 200});
        Input::InjectPointerMove({160, 200});
        Tick();
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        // The frame stops at the press, so the two moves behind it wait. The next frame takes both
        // and shows the last, 160.
        EXPECT_TRUE(VecNear(Input::GetMousePosition(), {100, 200, 0})) << "touch " << touch;
        if (touch) {
            EXPECT_TRUE(VecNear(Input::GetTouch(0).position, {100, 200}));
        }
        Tick();
        EXPECT_TRUE(VecNear(Input::GetMousePosition(), {160, 200, 0})) << "touch " << touch;
    }
}

TEST_F(InputTest, TapsOnConsecutiveFramesKeepTheirFrames) {
    Input::InjectPointerDown({5, 5});
    Tick();
    EXPECT_EQ(Button(), "DH");
    Input::InjectPointerUp({5, 5});
    Input::InjectPointerDown({6, 6});
    // The new press cannot share a frame with the release before it, so it comes one frame later
    // at the cost of a short delay.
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
    // A finished touch is still listed in the frame that reports its end and is gone in the next.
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

    // Switching modes in the middle of a press does not drop it: the button is still held, so the
    // release below gives its "U".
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
    // A cancel carries no position, so the touch keeps its last one. For the mouse button it
    // counts as an ordinary release.
    EXPECT_TRUE(VecNear(Input::GetTouch(0).position, {50, 60}));
    EXPECT_EQ(Button(), "U");
    EXPECT_EQ(Frames(1, true), (Seen{"none"}));
}

TEST_F(InputTest, NothingHappensUntilTheFrameBegins) {
    Input::InjectPointerDown({1, 1});
    EXPECT_EQ(Button(), "-");
    // Called directly, without a Tick: this call alone is what makes the queued press visible.
    Input::BeginFrame();
    EXPECT_EQ(Button(), "DH");
}

namespace {

// Every touch of the frame as "id:Phase", in order.
std::string Touches() {
    // Indexed by the numeric value of TouchPhase, so the order here must match the enum's.
    static const char* const kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string s;
    for (int i = 0; i < Input::GetTouchCount(); ++i) {
        const engine::Touch t = Input::GetTouch(i);
        if (!s.empty()) s += " ";
        s += std::to_string(t.fingerId) + ":" + kNames[static_cast<int>(t.phase)];
    }
    return s.empty() ? "none" : s;
}

class TouchInputTest : public InputTest {
protected:
    // Runs after the base constructor, whose Reset comes first and so cannot undo the mode set
    // here.
    TouchInputTest() { Input::SetTouchMode(true); }
    // One frame: the touches, then the button, e.g. "7:Began 9:Began | DH".
    std::string Frame() {
        Tick();
        return Touches() + " | " + Button();
    }
};

}  // namespace

TEST_F(TouchInputTest, FingersAreTrackedInTheOrderTheyLandedAndOnlyTheFirstPressesThePointer) {
    Input::InjectTouchDown(7, {100, 100});
    EXPECT_EQ(Frame(), "7:Began | DH");
    Input::InjectTouchDown(9, {500, 500});
    EXPECT_EQ(Frame(), "7:Stationary 9:Began | H");
    EXPECT_TRUE(VecNear(Input::GetMousePosition(), {100, 100, 0})) << "the second finger must not move the pointer";

    Input::InjectTouchMove(9, {510, 520});
    EXPECT_EQ(Frame(), "7:Stationary 9:Moved | H");
    // The index is the finger's place in landing order, not its id: finger 9 is touch 1 while
    // finger 7 is down.
    EXPECT_TRUE(VecNear(Input::GetTouch(1).position, {510, 520}));

    Input::InjectTouchUp(7, {101, 102});
    // The button goes up with finger 7, although finger 9 is still on the screen.
    EXPECT_EQ(Frame(), "7:Ended 9:Stationary | U");
    EXPECT_TRUE(VecNear(Input::GetMousePosition(), {101, 102, 0}));
    // The finger left behind is touch 0 now, resting: it taps nothing.
    EXPECT_EQ(Frame(), "9:Stationary | -");

    // A finger that lands while another is still down presses nothing.
    Input::InjectTouchDown(3, {50, 50});
    // Finger 3 becomes touch 1, behind the resting finger 9, so the pointer is not pressed again.
    EXPECT_EQ(Frame(), "9:Stationary 3:Began | -");
    Input::InjectTouchCancel(9);
    Input::InjectTouchUp(3, {50, 50});
    // Two fingers may end in the same frame, because the limit of one edge counts for each finger
    // separately.
    EXPECT_EQ(Frame(), "9:Canceled 3:Ended | -");
    EXPECT_EQ(Frame(), "none | -");
}

TEST_F(TouchInputTest, EachFingerTakesOneEdgeAFrameSoQuickTapsOfTwoFingersAreAllSeen) {
    Input::InjectTouchDown(1, {10, 10});
    Input::InjectTouchDown(2, {20, 20});
    Input::InjectTouchUp(2, {20, 20});  // a second edge of finger 2: waits, and so does all after it
    Input::InjectTouchUp(1, {10, 10});
    EXPECT_EQ(Frame(), "1:Began 2:Began | DH");
    // Finger 1's release was held back only because it was queued behind finger 2's. Both are
    // first edges in this frame, so they end together.
    EXPECT_EQ(Frame(), "1:Ended 2:Ended | U");
    EXPECT_EQ(Frame(), "none | -");
}

TEST_F(TouchInputTest, StrayEventsAndFingersBeyondTheLimitChangeNothing) {
    // No finger 4 is down, so its release, move and cancel are dropped without a touch or a button
    // edge.
    Input::InjectTouchUp(4, {1, 1});
    Input::InjectTouchMove(4, {2, 2});
    Input::InjectTouchCancel(4);
    EXPECT_EQ(Frame(), "none | -");

    // Lands two fingers more than fit. They are different fingers with one edge each, so a single
    // frame takes them, and the two last to land are left out.
    for (int id = 0; id < Input::kMaxTouches + 2; ++id) Input::InjectTouchDown(id, {1.0f * id, 0});
    Tick();
    EXPECT_EQ(Input::GetTouchCount(), Input::kMaxTouches);
    EXPECT_EQ(Input::GetTouch(Input::kMaxTouches - 1).fingerId, Input::kMaxTouches - 1);
    // A repeated down of a finger that is down moves it.
    Input::InjectTouchDown(0, {5, 6});
    Tick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Finger 0 landed first and drives the pointer, so its repeated down moves the mouse position
    // as well, without a new press.
    EXPECT_TRUE(VecNear(Input::GetMousePosition(), {5, 6, 0}));
}

TEST_F(TouchInputTest, CancellingEverythingEndsEveryFingerAndTheButtonInAFrameOfItsOwn) {
    Input::InjectTouchDown(1, {10, 10});
    Input::InjectTouchDown(2, {20, 20});
    EXPECT_EQ(Frame(), "1:Began 2:Began | DH");
    Input::InjectTouchDown(3, {30, 30});
    Input::InjectCancelAll();
    Input::InjectTouchDown(4, {40, 40});
    EXPECT_EQ(Frame(), "1:Stationary 2:Stationary 3:Began | H") << "the cancel waits for a frame of its own";
    // The cancel also ends finger 3, which was queued before it and landed in the previous frame.
    EXPECT_EQ(Frame(), "1:Canceled 2:Canceled 3:Canceled | U");
    // No finger is down any more when finger 4 lands, so it counts as the first one and presses
    // the pointer.
    EXPECT_EQ(Frame(), "4:Began | DH") << "what came after the cancel plays on";
}

TEST_F(InputTest, InMouseModeFingersStillDriveThePointerButReportNoTouches) {
    Input::InjectTouchDown(5, {30, 40});
    EXPECT_EQ(Frames(1), (Seen{"DH"}));
    // The finger is hidden from the touch list but still pressed the button, so code that reads
    // only the mouse works with a touch screen.
    EXPECT_EQ(Input::GetTouchCount(), 0);
    Input::InjectTouchUp(5, {30, 40});
    EXPECT_EQ(Frames(1), (Seen{"U"}));
}
