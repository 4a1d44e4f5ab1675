/*
 * Checks the collector that freezes balls at a level's stop line and hands groups whose balls are
 * all frozen to the tray. The fixture builds a level, a tray and the managers, lets one frame run
 * for their launch steps, then sets the play states and sets up the tray and the collector. Tests
 * place balls and groups by hand, tick frames, and read the result from the balls, the groups'
 * lists and the tray's slots. A group that was taken ends up with an empty list, while one that
 * was refused keeps its balls, which is how the tests tell the two apart.
 */
#include "Scripts/Game/Ball/BallsCollectManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Ball/BallsGroupsManager.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Ball/BodiesMotion.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/GameState.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "Scripts/Game/Player/PlayerHandSlot.h"
#include "engine/core/Instantiate.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/BallTemplate.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

using Balls = std::vector<Ball*>;

// A level in play with its stop line at y = -6, a real tray of seven slots below it, and
// balls that float where they are put (no gravity). The collector is the only one to act:
// the group manager is switched off so that groups stay as the test makes them.
class BallsCollectManagerTest : public test::GameFixture {
protected:
    BallsCollectManagerTest() {
        physics->SetGravity({0.0f, 0.0f});
        test::BuildTestBall(ballTemplate.Root());
        spotTemplate.Root().AddComponent<PlayerHandSlot>();

        level = &scene->CreateGameObject("Level").AddComponent<Level>();
        level->StopYPos = kStopY;
        // The level is made current before the first Tick, so the managers already find it when
        // their launch steps run.
        LevelSetup::Instance().CurLvl = level;
        engine::GameObject& trayObject = scene->CreateGameObject("PlayerHand");
        trayObject.GetTransform().SetPosition({0.0f, kStopY - 2.0f, 0.0f});
        hand = &trayObject.AddComponent<PlayerHand>();
        hand->SpotPrefab = &spotTemplate.Root();
        BallsGroupsManager::Instance().SetEnabled(false);
        collector = &BallsCollectManager::Instance();
        // Called for its side effect: the first use creates the manager, which must exist before
        // the Tick below to get its launch step.
        GameStateManager::Instance();
        InGameManager::Instance().SetEnabled(false);  // no clear test on this hand-made board
        Tick();  // the managers' launch steps
        // Set after the launch frame, so play begins from these values whatever the launch steps
        // left behind.
        SetStates(GameState::InGame, InGameState::InGame);
        hand->SetUp();
        collector->SetUp();
        Tick(6);  // past the tray's insertion interval after its set-up
    }

    static void SetStates(GameState game, InGameState inGame) {
        GameStateManager::Instance().CurGameState = game;
        InGameManager::Instance().CurInGameState = inGame;
    }

    Ball& PlaceBall(float x, float y) {
        const glm::quat noRotation(1.0f, 0.0f, 0.0f, 0.0f);
        engine::GameObject& go =
            engine::Instantiate(ballTemplate.Root(), {x, y, 0.0f}, noRotation, &level->GetGameObject().GetTransform());
        Ball& ball = *go.GetComponent<Ball>();
        ball.SetUp(nullptr);
        // Listed by hand, since these balls come from no dropper. The entry is a handle; the ball
        // itself belongs to its game object under the level.
        BallsManager::Instance().Balls.emplace_back(&ball);
        return ball;
    }

    // Frozen balls below the line, far enough apart not to touch, each of its own type.
    Balls FrozenBalls(int count, float x0 = 0.0f) {
        Balls balls;
        for (int i = 0; i < count; ++i) {
            Ball& ball = PlaceBall(x0 + 2.0f * static_cast<float>(i), kStopY - 1.0f);
            ball.BallType = i;  // no two alike, so the tray clears nothing
            ball.MakeKinematic();
            balls.push_back(&ball);
        }
        return balls;
    }

    // Links both ways, from the group's list to the ball and from the ball back to its group, then
    // adds the group at the end of the manager's list. Groups are therefore offered in the order
    // the test makes them.
    BallsGroup& Group(const Balls& balls) {
        auto& group = level->GetGameObject().CreateChild("Group").AddComponent<BallsGroup>();
        for (Ball* ball : balls) {
            group.Balls.emplace_back(ball);
            ball->SetCurBallsGroup(&group);
        }
        BallsGroupsManager::Instance().AddGroup(&group);
        return group;
    }

    // Plain pointers in list order, so one comparison checks both which balls are in the group and
    // how they are ordered.
    static Balls Members(const BallsGroup& group) {
        Balls out;
        for (const auto& ball : group.Balls) out.push_back(ball.Get());
        return out;
    }

    int BallsInTray() const {
        int n = 0;
        // The && binds before the ?:, so a slot adds 1 when it exists and holds a ball, and 0
        // otherwise.
        for (const auto& slot : hand->Spots) n += slot && !slot->IsEmpty() ? 1 : 0;
        return n;
    }

    static constexpr float kStopY = -6.0f;
    // The tray keeps a pointer into spotTemplate, and balls are copied from ballTemplate
    // throughout a test, so both live as long as the fixture.
    engine::Template ballTemplate{"Ball"};
    engine::Template spotTemplate{"Spot"};
    Level* level = nullptr;
    PlayerHand* hand = nullptr;
    BallsCollectManager* collector = nullptr;
};

TEST_F(BallsCollectManagerTest, BallsAtOrBelowTheStopLineAreFrozenWhereTheyAreWhateverTheirSpeed) {
    struct Case {
        float y;
        glm::vec2 velocity;
        bool frozen;
    };
    // The line itself counts as reached: 0.01 above it stays free, exactly on it freezes. The
    // third ball moves sideways at 8 units a second, which must not put off its freezing.
    const Case cases[] = {
        {kStopY + 0.01f, {0.0f, 0.0f}, false}, {kStopY, {0.0f, 0.0f}, true}, {kStopY - 3.0f, {8.0f, 0.0f}, true}};
    std::vector<Ball*> balls;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Ball& ball = PlaceBall(3.0f * static_cast<float>(i), cases[i].y);
        ball.GetCurRb()->SetVelocity(cases[i].velocity);
        balls.push_back(&ball);
    }
    Tick();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].y);
        EXPECT_EQ(balls[i]->GetIsKinematic(), cases[i].frozen);
        // Freezing leaves the state alone. These balls are in no group, so nothing sends them to
        // the tray and they remain InBoard.
        EXPECT_EQ(balls[i]->GetCurBallState(), BallState::InBoard);
    }
    const glm::vec3 at = balls[2]->GetTransform().GetPosition();
    Tick(10);
    EXPECT_EQ(balls[2]->GetTransform().GetPosition(), at) << "a frozen ball no longer moves";
}

// A board found clear of the line is not read again while it stays so; each way a ball can
// come to the line still freezes it in the frame it happens.
TEST_F(BallsCollectManagerTest, AClearBoardIsLookedAtAgainWhenABallMayHaveReachedTheLine) {
    struct Case {
        const char* what;
        // Makes the change and returns the ball that should freeze, which in the last case is a
        // new ball and not the resting one.
        std::function<Ball&(Ball& resting)> change;
    };
    const Case cases[] = {
        {"its body carries it down", [](Ball& b) -> Ball& {
             // The ball rests half a unit above the line, and at 30 units a second it covers that
             // in 1/60 s.
             b.GetCurRb()->SetVelocity({0.0f, -30.0f});
             return b;
         }},
        {"the line is raised above it", [this](Ball& b) -> Ball& {
             // The line rises from -6 to -5 while the ball stays at -5.5, so it is now below the
             // line without having moved.
             level->StopYPos = kStopY + 1.0f;
             return b;
         }},
        {"a ball without a body is listed below it", [this](Ball&) -> Ball& {
             engine::GameObject& go = level->GetGameObject().CreateChild("bodiless");
             go.GetTransform().SetPosition({-4.0f, kStopY - 1.0f, 0.0f});
             Ball& bodiless = go.AddComponent<Ball>();
             bodiless.SetUp(nullptr);
             // No body moves or appears here, so a check of the bodies' motion alone would miss
             // this ball; what changes is the list of balls.
             BallsManager::Instance().Balls.emplace_back(&bodiless);
             return bodiless;
         }},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the raised line of an earlier case. Each case also gets its own column, 2 units
        // further on, clear of the balls frozen before it.
        level->StopYPos = kStopY;
        Ball& resting = PlaceBall(x += 2.0f, kStopY + 0.5f);
        RunFor(1.0);  // every body asleep: nothing moves from frame to frame
        // Proves the starting point: the bodies read the same across three frames and the ball is
        // still free. Without this, a board that was still moving could freeze the ball and hide a
        // change that went unnoticed.
        const BodiesMotion before = BodiesMotion::Of(level->GetGameObject());
        Tick(3);
        ASSERT_TRUE(BodiesMotion::Of(level->GetGameObject()).SameAs(before));
        ASSERT_FALSE(resting.GetIsKinematic());
        Ball& reaching = c.change(resting);
        Tick(2);  // one fixed step at least
        EXPECT_TRUE(reaching.GetIsKinematic());
    }
}

TEST_F(BallsCollectManagerTest, AFrozenGroupGoesToTheTrayWholeAndStaysListedEmpty) {
    const Balls balls = FrozenBalls(3);
    BallsGroup& group = Group(balls);
    // One frame is enough, as the balls were frozen beforehand: the group is offered, its list is
    // emptied and the flights begin. The 0.4 s below outlasts a flight of 0.3 s.
    Tick();
    EXPECT_TRUE(group.Balls.empty());
    EXPECT_EQ(BallsGroupsManager::Instance().GetBallsGroups().back().Get(), &group);
    EXPECT_EQ(BallsInTray(), 3);
    for (Ball* ball : balls) EXPECT_EQ(ball->GetCurBallState(), BallState::Moving);
    RunFor(0.4);
    for (Ball* ball : balls) EXPECT_EQ(ball->GetCurBallState(), BallState::IdleInHand);
}

TEST_F(BallsCollectManagerTest, AGroupWaitsUntilEveryBallIsFrozen) {
    Balls balls = FrozenBalls(2);
    Ball& above = PlaceBall(6.0f, kStopY + 1.0f);
    balls.push_back(&above);
    BallsGroup& group = Group(balls);
    // Two of the three balls are frozen, and the one above the line holds the whole group back. No
    // part of a group goes ahead: the list stays complete and the tray empty.
    EXPECT_FALSE(BallsCollectManager::IsGroupReadyToCollect(group));
    Tick(3);
    EXPECT_EQ(Members(group), balls);
    EXPECT_EQ(BallsInTray(), 0);

    above.GetTransform().SetPosition({6.0f, kStopY - 0.5f, 0.0f});
    Tick(2);  // frozen on one frame, offered on the same or the next
    EXPECT_TRUE(group.Balls.empty());
    EXPECT_EQ(BallsInTray(), 3);
}

TEST_F(BallsCollectManagerTest, AnEmptyGroupIsReadyButTheTrayRefusesItWithoutEffect) {
    BallsGroup& empty = Group({});
    // No ball in the group is unfrozen, so the readiness test passes with nothing to look at; it
    // is the tray that turns the group away.
    EXPECT_TRUE(BallsCollectManager::IsGroupReadyToCollect(empty));
    BallsGroup& absorbed = Group({});
    // The object is gone at once but its handle stays listed and reads null, so the collector's
    // walk meets a dead entry on each of the three frames. The final size of 2 shows that the walk
    // removes neither entry.
    engine::DestroyImmediate(&absorbed.GetGameObject());  // a merge leaves its entry in the list
    Tick(3);
    EXPECT_TRUE(empty.Balls.empty());
    EXPECT_EQ(BallsInTray(), 0);
    EXPECT_EQ(BallsGroupsManager::Instance().GetBallsGroups().size(), 2u);
}

TEST_F(BallsCollectManagerTest, GroupsReadyTogetherEnterOneAfterAnotherInListOrder) {
    BallsGroup& first = Group(FrozenBalls(2, 0.0f));
    BallsGroup& second = Group(FrozenBalls(2, 10.0f));
    Tick();
    EXPECT_TRUE(first.Balls.empty());
    EXPECT_EQ(second.Balls.size(), 2u) << "the tray refuses a second group within 0.04 s";
    // Keeps the time of the first entry, because the second overwrites LastAddRequest. The loop
    // gives up after 1 s, so a group that is never let in fails the next check instead of holding
    // up the run.
    const float firstIn = hand->LastAddRequest;
    while (!second.Balls.empty() && engine::Time::time < firstIn + 1.0f) Tick();
    EXPECT_TRUE(second.Balls.empty()) << "the refused group is offered again on later frames";
    EXPECT_GT(hand->LastAddRequest - firstIn, PlayerHand::MinAddInterval);
    // The types run 0, 1, 0, 1, since each call to FrozenBalls numbers from 0. Pairs clear
    // nothing, so all four balls are still there to count.
    EXPECT_EQ(BallsInTray(), 4);
}

TEST_F(BallsCollectManagerTest, AGroupTooBigForTheTrayIsRefusedEveryFrame) {
    const std::int32_t slots = Constants::FixedSpotCt;
    // The slot count is shared by all tests, so it is put back as soon as SetUp has built the
    // small tray; a failed check further down then cannot leave it at 3.
    Constants::FixedSpotCt = 3;
    hand->SetUp();
    Constants::FixedSpotCt = slots;
    Tick(6);
    const Balls balls = FrozenBalls(4);
    BallsGroup& group = Group(balls);
    // Four balls against three slots: the group is refused as a whole on each of the five frames,
    // and no three of its balls go in ahead of the fourth.
    Tick(5);
    EXPECT_EQ(Members(group), balls);
    EXPECT_EQ(BallsInTray(), 0);
}

TEST_F(BallsCollectManagerTest, NothingIsFrozenOrOfferedOutsidePlay) {
    struct Case {
        const char* what;
        GameState game;
        InGameState inGame;
    };
    // In the last two cases the outer state still says InGame while the inner one has already
    // ended play, so a check of the outer state alone would let the collector go on.
    for (const Case& c : {Case{"level failed", GameState::LevelFailed, InGameState::LevelFailed},
                          Case{"level complete", GameState::LevelComplete, InGameState::LevelComplete},
                          Case{"fail sequence still running", GameState::InGame, InGameState::LevelFailed},
                          Case{"complete sequence still running", GameState::InGame, InGameState::LevelComplete}}) {
        SCOPED_TRACE(c.what);
        SetStates(c.game, c.inGame);
        // Two separate probes: this ball is past the line but free, so it would show a freeze,
        // while the group's ball is frozen already, so it would show an offer to the tray.
        Ball& below = PlaceBall(-10.0f, kStopY - 1.0f);
        BallsGroup& ready = Group(FrozenBalls(1, -20.0f));
        Tick(3);
        EXPECT_FALSE(below.GetIsKinematic());
        EXPECT_EQ(ready.Balls.size(), 1u);
    }
    // Read once after the loop: the groups of earlier passes stay listed, so this covers every
    // pass together.
    EXPECT_EQ(BallsInTray(), 0);
}

}  // namespace
}  // namespace tavimo
