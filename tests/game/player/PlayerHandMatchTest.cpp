/*
 * Follows three of a kind through the tray: the balls land, one triple is marked, its destroy
 * animation runs, the balls are removed and the gaps close. The tests compare the slots, the
 * balls' states and the BallsManager registry at chosen frames, because a marked ball still fills
 * its slot and still counts until it is removed. Balls arrive either seated by the fixture or
 * offered to the hand while a clear is under way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Scripts/Game/Common/Constants.h"
#include "engine/platform/haptics/HapticTypes.h"
#include "tests/game/player/TrayFixture.h"

namespace tavimo {
namespace {

constexpr int E = test::kEmpty;

class PlayerHandMatchTest : public test::TrayFixture {
protected:
    // Slot indices come back in ascending order, so tests can compare them with a plain list.
    // Empty slots hold null and are passed over before the state is read.
    std::vector<int> MarkedSlots() const {
        std::vector<int> marked;
        const std::vector<Ball*> balls = SlotBalls();
        for (int i = 0; i < static_cast<int>(balls.size()); ++i)
            if (balls[static_cast<std::size_t>(i)] &&
                balls[static_cast<std::size_t>(i)]->GetCurBallState() == BallState::PrepareToDestroy)
                marked.push_back(i);
        return marked;
    }

    // Ticks until the slots first hold a marked ball; returns that frame's time.
    float TickUntilMarked() {
        // The limit of 60 frames ends the wait if no ball is marked, and the caller's next check
        // then fails instead of the test hanging.
        for (int i = 0; i < 60 && MarkedSlots().empty(); ++i) Tick();
        return engine::Time::time;
    }

    // Ticks until the registry holds fewer than `count` balls.
    void TickUntilFewerThan(int count) {
        // Pass the number of balls now registered to stop on the frame of the first removal: with
        // a triple and one extra ball, 4.
        for (int i = 0; i < 60 && BallsManager::Instance().GetBallsCt() >= count; ++i) Tick();
    }

    int MediumImpacts() const {
        int count = 0;
        for (engine::HapticTypes preset : haptics->Played()) count += preset == engine::HapticTypes::MediumImpact;
        return count;
    }
};

// Both lists run from the left: seated gives the ball type in each slot, marked the indices of the
// slots expected to be chosen.
struct MatchCase {
    std::string name;
    std::vector<int> seated;
    std::vector<int> marked;
};

class MatchChoiceTest : public PlayerHandMatchTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchChoiceTest, OneTripleIsMarkedOnceEveryBallHasLanded) {
    const std::vector<int>& seated = GetParam().seated;
    std::vector<Ball*> balls;
    // Balls are sent straight to their slots, not through Offer, so the layout is exactly the one
    // in the case.
    for (std::size_t i = 0; i < seated.size(); ++i) {
        balls.push_back(&MakeBall(seated[i]));
        Slot(static_cast<int>(i)).PerformMoveToSpot(balls.back(), false);
    }
    // The test raises the request itself. It has to stay up while balls are in the air and drop
    // after the check, even in the case where no triple is found.
    hand->HasPendingCollect = true;
    Tick(3);
    EXPECT_TRUE(MarkedSlots().empty()) << "the balls are still hopping";
    EXPECT_TRUE(hand->HasPendingCollect);
    Land();
    EXPECT_EQ(MarkedSlots(), GetParam().marked);
    EXPECT_FALSE(hand->HasPendingCollect);
}

// In the tie, types 1 and 0 both have three balls, and type 1 wins because it stands in slot 0.
// With three of type 0 and four of type 1, the larger group wins and its leftmost three go, which
// leaves slot 6 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchChoiceTest,
    ::testing::Values(MatchCase{"FourOfAKindClearsTheLeftmostThree", {0, 0, 0, 0}, {0, 1, 2}},
                      MatchCase{"TheTypeSeenFirstWinsATie", {1, 0, 0, 0, 1, 1}, {0, 4, 5}},
                      MatchCase{"TheMoreNumerousTypeWins", {0, 0, 0, 1, 1, 1, 1}, {3, 4, 5}},
                      MatchCase{"BallsNeedNotTouch", {0, 1, 0, 2, 0}, {0, 2, 4}},
                      MatchCase{"NoTypeReachesThree", {0, 0, 1, 1, 2}, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayerHandMatchTest, ATripleIsRemovedFromTrayAndRegistryAfterItsAnimation) {
    // Held as Ref because a Ref to a destroyed ball compares equal to null, which a raw pointer
    // would not show.
    std::vector<engine::Ref<Ball>> balls;
    for (Ball* ball : Seat({0, 0, 0})) balls.emplace_back(ball);
    const float marked = TickUntilMarked();
    ASSERT_EQ(MarkedSlots(), (std::vector<int>{0, 1, 2}));
    // The wait is the balls' whole destroy animation, 0.275 s: gone on the first frame after it.
    while (engine::Time::time < marked + 0.275f - kFrame) Tick();
    // One frame before the wait ends, the three balls are still registered and marked, and the
    // haptic has not played.
    EXPECT_EQ(BallsManager::Instance().GetBallsCt(), 3);
    EXPECT_EQ(MarkedSlots().size(), 3u);
    EXPECT_EQ(MediumImpacts(), 0);

    while (engine::Time::time < marked + 0.275f) Tick();
    EXPECT_EQ(SlotTypes(), (std::vector<int>(7, E)));
    EXPECT_EQ(BallsManager::Instance().GetBallsCt(), 0);
    for (const engine::Ref<Ball>& ball : balls) EXPECT_EQ(ball, nullptr) << "destroyed";
    EXPECT_EQ(CountSounds("PlayBallPop"), 1) << "one pop per triple";
    EXPECT_EQ(MediumImpacts(), 1);
    Tick(2);
    for (int i = 0; i < 3; ++i) EXPECT_GT(std::abs(ZDegrees(Slot(i))), 0.01f) << "slot " << i << " wobbles";
}

TEST_F(PlayerHandMatchTest, TheFourthOfAKindSlidesLeftAfterTheClear) {
    std::vector<Ball*> balls = Seat({0, 0, 0, 0, 1});
    RunFor(1.0);
    // With slots 0 to 2 cleared, the balls from slots 3 and 4 move to 0 and 1 and keep their
    // order.
    EXPECT_EQ(SlotBalls()[0], balls[3]);
    EXPECT_EQ(SlotBalls()[1], balls[4]);
    EXPECT_EQ(SlotTypes(), (std::vector<int>{0, 1, E, E, E, E, E}));
    EXPECT_EQ(balls[3]->GetCurBallState(), BallState::IdleInHand);
}

TEST_F(PlayerHandMatchTest, ASecondTripleIsClearedAfterTheFirstIsRemoved) {
    Seat({1, 0, 0, 0, 1, 1});
    TickUntilMarked();
    EXPECT_EQ(MarkedSlots(), (std::vector<int>{0, 4, 5}));
    // The two extra frames leave room for the removal and for the next marking.
    RunFor(Constants::BallDestroyTotalDuration + 2 * kFrame);
    // Removing slots 0, 4 and 5 leaves type 0 in slots 1 to 3. Had the gaps closed first, the
    // marks would be at 0 to 2.
    EXPECT_EQ(MarkedSlots(), (std::vector<int>{1, 2, 3})) << "marked before the gaps close";
    RunFor(Constants::BallDestroyTotalDuration + 2 * kFrame);
    EXPECT_EQ(SlotTypes(), (std::vector<int>(7, E)));
    EXPECT_EQ(BallsManager::Instance().GetBallsCt(), 0);
    EXPECT_EQ(CountSounds("PlayBallPop"), 2);
}

TEST_F(PlayerHandMatchTest, ABallOfADoomedTypeStaysWhenTheTripleGoes) {
    Seat({0, 0, 0});
    TickUntilMarked();
    Ball& incoming = MakeBall(0);
    ASSERT_TRUE(Offer({&incoming}));
    EXPECT_EQ(SlotBalls()[3], &incoming) << "next to its kind";
    // Four balls are registered here, three doomed and one new. Removal has to go by the marked
    // balls, since clearing by type would take the new one too.
    TickUntilFewerThan(4);
    EXPECT_EQ(SlotTypes(), (std::vector<int>{E, E, E, 0, E, E, E}));
    EXPECT_EQ(BallsManager::Instance().GetBallsCt(), 1);
    RunFor(0.5);
    EXPECT_EQ(SlotBalls()[0], &incoming);
}

TEST_F(PlayerHandMatchTest, AnIncomingBallOfAnotherTypeShiftsTheDoomedTriple) {
    Seat({1, 0, 0, 0});
    TickUntilMarked();
    Tick(3);
    Ball& incoming = MakeBall(1);
    ASSERT_TRUE(Offer({&incoming}));
    // The new ball enters slot 1 beside its kind and pushes the triple from slots 1 to 3 into 2 to
    // 4. Clearing the slots first marked would remove the new ball and leave one doomed ball in
    // slot 4.
    EXPECT_EQ(SlotTypes(), (std::vector<int>{1, 1, 0, 0, 0, E, E}));
    TickUntilFewerThan(5);
    EXPECT_EQ(SlotTypes(), (std::vector<int>{1, 1, E, E, E, E, E})) << "found in the slots they slid to";
    EXPECT_EQ(BallsManager::Instance().GetBallsCt(), 2);
}

TEST_F(PlayerHandMatchTest, GapsCloseOnceEveryBallHasLandedAndOnlyLeftSlotsWobble) {
    std::vector<Ball*> balls = Seat({0, E, E, 1, 2});
    Tick(3);
    EXPECT_EQ(SlotTypes(), (std::vector<int>{0, E, E, 1, 2, E, E})) << "balls still hopping";
    Land();
    EXPECT_EQ(SlotBalls()[1], balls[3]);
    EXPECT_EQ(SlotBalls()[2], balls[4]);
    EXPECT_EQ(SlotTypes(), (std::vector<int>{0, 1, 2, E, E, E, E}));
    Tick(3);
    // Slots 3 and 4 lost their balls to slots 1 and 2, so only they wobble. Slot 0 kept its ball,
    // and the receiving slots stay still.
    for (int i : {3, 4}) EXPECT_GT(std::abs(ZDegrees(Slot(i))), 0.01f) << "slot " << i << " wobbles";
    for (int i : {0, 1, 2}) EXPECT_EQ(ZDegrees(Slot(i)), 0.0f) << i;
    for (int i : {1, 2}) EXPECT_EQ(Slot(i).GetTransform().GetLocalScale(), glm::vec3(1.0f)) << "a hop does not pulse";
}

TEST_F(PlayerHandMatchTest, ANewLevelDropsAClearingStillWaiting) {
    Seat({0, 0, 0});
    TickUntilMarked();
    BallsManager::Instance().SetUp();
    hand->SetUp();
    // Half a second outlasts the 0.275 s wait, so a clear that survived the set-up would have
    // popped by now.
    RunFor(0.5);
    EXPECT_EQ(CountSounds("PlayBallPop"), 0);
    EXPECT_EQ(MediumImpacts(), 0);
    EXPECT_FALSE(hand->HasPendingCollect);
}

}  // namespace
}  // namespace tavimo
