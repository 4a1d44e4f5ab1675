/*
 * Exercises the tray as a whole: slot layout, where offered balls are inserted, when an offer is
 * refused and when the level is lost. An offer meets a time interval first, then a test for room;
 * a group that fits is placed at once, one that does not is left whole and ends the level if no
 * tray ball is moving. Ticking then looks at the landed balls and clears a triple or reports a
 * full tray. LastAddRequest and HasPendingCollect carry state between offers and frames, so tests
 * read or set them directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Game/Common/Constants.h"
#include "tests/support/CaseName.h"
#include "tests/game/player/TrayFixture.h"

namespace tavimo {
namespace {

constexpr int E = test::kEmpty;

class PlayerHandTest : public test::TrayFixture {};

TEST_F(PlayerHandTest, SevenSlotsAreCentredOnTheTrayWithSlotZeroOnTheLeft) {
    ASSERT_EQ(hand->Spots.size(), 7u);
    // Slot i sits at (i - 3) * 1.2, so slot 0 is at -3.6 and slot 6 at 3.6.
    const float xs[] = {-3.6f, -2.4f, -1.2f, 0.0f, 1.2f, 2.4f, 3.6f};
    for (int i = 0; i < 7; ++i) {
        const engine::Transform& t = Slot(i).GetTransform();
        EXPECT_EQ(t.GetParent(), &hand->GetTransform());
        EXPECT_NEAR(t.GetLocalPosition().x, xs[i], 1e-5f);
        EXPECT_EQ(t.GetLocalPosition().y, 0.0f);
        EXPECT_TRUE(Slot(i).IsEmpty());
    }
    EXPECT_EQ(hand->LastAddRequest, 0.0f);
}

TEST_F(PlayerHandTest, SetUpReplacesTheSlotsAndTheBallsInThem) {
    Ball& ball = MakeBall(0);
    const engine::Ref<Ball> ref(ball);
    ASSERT_TRUE(Offer({&ball}));
    ASSERT_GT(hand->LastAddRequest, 0.0f);
    hand->SetUp();
    EXPECT_EQ(hand->LastAddRequest, 0.0f) << "a new level's first group is not held back";
    // The child count is read a frame after SetUp: it must be 7, not 14, so the old slots have to
    // be gone by then, along with the ball parented to one.
    Tick();
    EXPECT_EQ(hand->GetTransform().GetChildCount(), 7);
    EXPECT_EQ(SlotTypes(), (std::vector<int>{E, E, E, E, E, E, E}));
    EXPECT_EQ(ref, nullptr) << "a ball in a slot goes with the slot";
}

// Each case: the tray as seated, then balls offered (type, world x); the expected slot
// contents by label: seated balls are s0, s1, …, offered ones o0, o1, …
struct InsertionCase {
    std::string name;
    std::vector<int> seated;
    std::vector<std::pair<int, float>> offered;
    std::vector<std::string> expected;
};

class InsertionOrderTest : public PlayerHandTest, public ::testing::WithParamInterface<InsertionCase> {};

TEST_P(InsertionOrderTest, BallsGoNextToTheirKind) {
    const InsertionCase& c = GetParam();
    std::vector<Ball*> seated;
    int slot = 0;
    for (int type : c.seated) {
        if (type != E) {
            seated.push_back(&MakeBall(type));
            Slot(slot).PerformMoveToSpot(seated.back(), false);
        } else {
            // A null entry keeps the index in seated equal to the slot number, so with {0, E, 1}
            // the ball in slot 2 is labelled s2.
            seated.push_back(nullptr);
        }
        ++slot;
    }
    std::vector<Ball*> offered;
    for (const auto& [type, x] : c.offered) offered.push_back(&MakeBall(type, x));
    // An accepted offer empties the list it is given, so offered keeps the pointers for the
    // labels.
    std::vector<Ball*> list = offered;
    ASSERT_TRUE(Offer(list));
    EXPECT_TRUE(list.empty());

    std::vector<std::string> labels;
    for (const Ball* ball : SlotBalls()) {
        std::string label = "-";
        // Balls are told apart by address, since types repeat. The null check on ball is needed
        // because an empty slot would otherwise match the null entry of a slot seated empty.
        for (std::size_t i = 0; i < seated.size(); ++i)
            if (ball && seated[i] == ball) label = "s" + std::to_string(i);
        for (std::size_t i = 0; i < offered.size(); ++i)
            if (ball && offered[i] == ball) label = "o" + std::to_string(i);
        labels.push_back(label);
    }
    std::vector<std::string> expected = c.expected;
    expected.resize(7, "-");
    EXPECT_EQ(labels, expected);
}

// In the first case type 0 comes twice, so o0 and o2 go ahead of o1 although o1 lies further left
// than o2. In the last, the type 1 ball in slot 2 is behind an empty slot and does not attract the
// new one, which takes slot 1, the first empty slot, instead of slot 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertionOrderTest,
    ::testing::Values(
        InsertionCase{"EmptyTrayPairsTheTwoOfAKindFirst", {}, {{0, 0.0f}, {1, 1.0f}, {0, 2.0f}}, {"o0", "o2", "o1"}},
        InsertionCase{"AmongEqualsTheLeftmostOnTheBoardFirst", {}, {{0, 2.0f}, {0, -1.0f}}, {"o1", "o0"}},
        InsertionCase{"AmongEqualScoresTheFirstOfferedFirst", {}, {{1, 1.0f}, {0, 1.0f}, {2, 1.0f}}, {"o0", "o1", "o2"}},
        InsertionCase{"NewTypeTakesTheFirstEmptySlot", {0}, {{3, 0.0f}}, {"s0", "o0"}},
        InsertionCase{"OthersSlideRightToMakeRoom", {0, 1, 2}, {{0, 0.0f}}, {"s0", "o0", "s1", "s2"}},
        InsertionCase{"TheMoreNumerousTypeGoesFirst", {0, 1, 1}, {{0, -1.0f}, {1, 5.0f}},
                      {"s0", "o0", "s1", "s2", "o1"}},
        InsertionCase{"BallsBeyondAGapAreNoNeighbours", {0, E, 1}, {{1, 0.0f}}, {"s0", "o0", "s2"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayerHandTest, OnlyTheIncomingBallFliesInTheShiftedOnesHop) {
    std::vector<Ball*> seated = Seat({0, 1, 2});
    // With the seated balls landed, a Moving state afterwards comes from this offer; MoveDuration
    // then tells a flight from a hop.
    Land();
    Ball& incoming = MakeBall(0);
    ASSERT_TRUE(Offer({&incoming}));
    EXPECT_EQ(incoming.GetCurBallState(), BallState::Moving);
    EXPECT_EQ(incoming.MoveDuration, Ball::MoveToHandDuration);
    for (Ball* shifted : {seated[1], seated[2]}) {
        EXPECT_EQ(shifted->GetCurBallState(), BallState::Moving);
        EXPECT_EQ(shifted->MoveDuration, Ball::MoveSpotSwapDuration);
    }
    EXPECT_EQ(seated[0]->GetCurBallState(), BallState::IdleInHand);
    EXPECT_EQ(incoming.GetTransform().GetParent(), &Slot(1).GetTransform());
    EXPECT_TRUE(hand->HasPendingCollect);
}

TEST_F(PlayerHandTest, AnEmptyOfferIsRefusedAndChangesNothing) {
    std::vector<Ball*> none;
    EXPECT_FALSE(Offer(none));
    EXPECT_FALSE(hand->HasPendingCollect);
    EXPECT_EQ(hand->LastAddRequest, 0.0f);
}

TEST_F(PlayerHandTest, OffersWithinTheIntervalOfAnAcceptedOneAreRefused) {
    ASSERT_TRUE(Offer({&MakeBall(0)}));
    const double accepted = hand->LastAddRequest;
    EXPECT_EQ(accepted, engine::Time::timeAsDouble);

    std::vector<Ball*> fits{&MakeBall(1)};
    EXPECT_FALSE(Offer(fits)) << "the same frame";
    Tick(2);  // 0.033 s later
    EXPECT_FALSE(Offer(fits));
    // Eight balls could not fit the six free slots, but the interval is tested first, so this
    // refusal does not lose the level. Nor does a refusal restart the interval: LastAddRequest
    // keeps the time of the accepted offer.
    std::vector<Ball*> tooMany;
    for (int i = 0; i < 8; ++i) tooMany.push_back(&MakeBall(2));
    EXPECT_FALSE(Offer(tooMany));
    EXPECT_FALSE(LevelFailed()) << "no fail test inside the interval";
    EXPECT_EQ(fits.size(), 1u);
    EXPECT_EQ(SlotTypes()[1], E);
    EXPECT_EQ(hand->LastAddRequest, accepted);

    Tick();  // 0.05 s
    EXPECT_TRUE(Offer(fits));
}

// 0.04 s after an accepted offer is still too soon; a moment later is not.
TEST_F(PlayerHandTest, TheIntervalEndsJustAfterFourHundredthsOfASecond) {
    for (const auto& [since, accepted] : {std::pair{0.04f, false}, std::pair{0.0401f, true}}) {
        // Moves the last request back instead of waiting, because whole frames reach 0.033 s and
        // 0.05 s but not 0.04 s.
        hand->LastAddRequest = engine::Time::time - since;
        // The two cases lie 0.0001 s apart, so rounding in the float subtraction must stay well
        // below that for them to differ.
        ASSERT_NEAR(engine::Time::time - hand->LastAddRequest, since, 1e-6f);
        std::vector<Ball*> one{&MakeBall(static_cast<int>(accepted))};
        EXPECT_EQ(Offer(one), accepted) << since << " s after";
    }
}

// Seated balls of distinct types, all landed; then a group that does not fit.
struct NoRoomCase {
    int seated;
    int offered;
};

class NoRoomTest : public PlayerHandTest, public ::testing::WithParamInterface<NoRoomCase> {};

TEST_P(NoRoomTest, AGroupThatDoesNotFitIsRefusedWholeAndEndsTheLevel) {
    // The types from 10 up are all different, so no triple can free slots. Landing comes next
    // because a group without room merely waits while a tray ball moves.
    for (int i = 0; i < GetParam().seated; ++i) Slot(i).PerformMoveToSpot(&MakeBall(10 + i), false);
    Land();
    const std::vector<int> before = SlotTypes();
    std::vector<Ball*> group;
    for (int i = 0; i < GetParam().offered; ++i) group.push_back(&MakeBall(0));
    const std::vector<Ball*> copy = group;

    EXPECT_FALSE(Offer(group));
    EXPECT_EQ(group, copy);
    EXPECT_EQ(SlotTypes(), before);
    for (Ball* ball : group) EXPECT_EQ(ball->GetCurBallState(), BallState::InBoard);
    EXPECT_TRUE(LevelFailed());
    RunFor(0.1 + kFrame);
    EXPECT_EQ(GameStateManager::Instance().CurGameState, GameState::LevelFailed);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoRoomTest, ::testing::Values(NoRoomCase{5, 3}, NoRoomCase{0, 8}, NoRoomCase{6, 2}),
    test::CaseNames([](const NoRoomCase& c) { return test::Words(c.seated, "seated", c.offered, "offered"); }));

TEST_F(PlayerHandTest, AGroupThatDoesNotFitWaitsWhileATrayBallStillMoves) {
    Seat({10, 11, 12, 13, 14});
    std::vector<Ball*> group{&MakeBall(0), &MakeBall(0), &MakeBall(0)};
    EXPECT_FALSE(Offer(group));
    EXPECT_FALSE(LevelFailed());
    Land();
    EXPECT_FALSE(LevelFailed()) << "two slots are still empty";
    // Five of seven slots taken lose nothing by themselves; it takes a second offer of the three
    // balls, now that no tray ball is moving.
    EXPECT_FALSE(Offer(group));
    EXPECT_TRUE(LevelFailed());
}

TEST_F(PlayerHandTest, AFullTrayEndsTheLevelOnceEveryBallHasLanded) {
    Seat({10, 11, 12, 13, 14, 15, 16});
    Tick(3);
    EXPECT_FALSE(LevelFailed());
    Land();
    EXPECT_TRUE(LevelFailed());
    RunFor(0.1 + kFrame);
    EXPECT_EQ(GameStateManager::Instance().CurGameState, GameState::LevelFailed);
}

TEST_F(PlayerHandTest, AFullTrayHoldingATripleIsClearedNotFailed) {
    std::vector<Ball*> balls = Seat({10, 10, 10, 11, 12, 13, 14});
    Land();
    EXPECT_FALSE(LevelFailed());
    // The tray is full here too, but the triple is marked instead of the level being lost, and its
    // three slots are freed.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(balls[static_cast<std::size_t>(i)]->GetCurBallState(), BallState::PrepareToDestroy);
    RunFor(1.0);
    EXPECT_FALSE(LevelFailed());
    EXPECT_EQ(SlotTypes(), (std::vector<int>{11, 12, 13, 14, E, E, E}));
}

TEST_F(PlayerHandTest, ATrayWithoutSlotsEndsTheLevelOnTheFirstFrame) {
    const int saved = Constants::FixedSpotCt;
    Constants::FixedSpotCt = 0;
    hand->SetUp();
    // The constant outlives this test, so it is put back right after SetUp has used it. With no
    // slots there is no empty one and no moving ball, so the first frame counts the tray as full.
    Constants::FixedSpotCt = saved;
    EXPECT_TRUE(hand->Spots.empty());
    Tick();
    EXPECT_TRUE(LevelFailed());
}

TEST_F(PlayerHandTest, QueuedBallsAreOfferedByTheTrayItself) {
    Ball& ball = MakeBall(0);
    hand->PrepareToAddToHand(&ball);
    EXPECT_EQ(ball.GetCurBallState(), BallState::WaitForMoveToHand);
    EXPECT_EQ(hand->LastAddRequest, engine::Time::timeAsDouble);
    Tick(2);
    EXPECT_EQ(Slot(0).GetCurBall(), nullptr) << "the queue request itself starts the interval";
    Tick();
    EXPECT_EQ(Slot(0).GetCurBall(), &ball);
    EXPECT_TRUE(hand->PendingMoveToHandBalls.empty());
}

TEST_F(PlayerHandTest, ABallOfferedTwiceTakesOneSlot) {
    Ball& ball = MakeBall(0);
    std::vector<Ball*> twice{&ball, &ball};
    ASSERT_TRUE(Offer(twice));
    EXPECT_EQ(SlotTypes(), (std::vector<int>{0, E, E, E, E, E, E}));
    // Four frames are 0.067 s, past the 0.04 s interval, so the refusal is due to the ball being
    // held already.
    Tick(4);
    EXPECT_FALSE(Offer({&ball})) << "a ball the tray holds is not placed again";
}

TEST_F(PlayerHandTest, NothingHappensOutsidePlay) {
    Seat({10, 11, 12, 13, 14, 15, 16});
    // Seven landed balls without a triple lose the level during play; in this state the same tray
    // must not.
    GameStateManager::Instance().CurGameState = GameState::LevelComplete;
    Land();
    EXPECT_FALSE(LevelFailed());
}

}  // namespace
}  // namespace tavimo
