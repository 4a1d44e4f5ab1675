/*
 * Runs a Level on boards put together in memory and checks how it sets itself up, tells its pins
 * whether the balls are at rest, and destroys pins. A test writes a template, calls Play to start
 * it, and then looks at the running level through CurLevel. The rest test reads the shared
 * BallsManager registry, not the level's own objects, so a ball counts only after BoardBall has
 * entered it there. Destroyed objects are looked for after a Tick.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Pin/Pin.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/game/level/LevelFixture.h"

namespace tavimo {
namespace {

// Notes what the level passes to its pins every frame.
class RestRecordingPin : public Pin {
public:
    // The log belongs to the test and may be shared by several pins, which then append to it in
    // turn; a pin without a log records nothing.
    std::vector<bool>* log = nullptr;
    void UpdateLogic(bool allBallsStopped) override {
        if (log) log->push_back(allBallsStopped);
    }
};

class LevelTest : public test::LevelFixture {
protected:
    // A ball on the board, in the registry, moving as asked.
    Ball& BoardBall(const glm::vec2& velocity, bool frozen = false, bool withBody = true) {
        // The velocity is set on the body before CurRb may be cleared, so a ball without its body
        // still has a moving Rigidbody2D on its object. That shows the rest test goes by CurRb and
        // not by the component.
        Ball& ball = AddBall(scene->CreateGameObject("Board"), 0);
        auto* body = ball.GetComponent<engine::Rigidbody2D>();
        body->SetVelocity(velocity);
        ball.CurRb = withBody ? body : nullptr;
        ball.IsKinematic = frozen;
        BallsManager::Instance().Balls.emplace_back(&ball);
        return ball;
    }
    Level& PlayWithOnePin() {
        engine::GameObject& root = NewTemplate("Level_00");
        root.CreateChild("PinA").AddComponent<Pin>();
        AddRegular(root);
        Play(0);
        return CurLevel();
    }
};

TEST_F(LevelTest, SetUpPlacesTheLinesAboveTheTrayAndListsTheLevel) {
    engine::GameObject& root = NewTemplate("Level_00");
    Level& authored = *root.GetComponent<Level>();
    authored.RandomSeeds = {11, 22, 33};
    AddDropper(root, 1, 1).GetGameObject().SetName("First");
    AddDropper(root, 1, 1).GetGameObject().SetActive(false);
    AddDropper(root.CreateChild("Deep"), 1, 1).GetGameObject().SetName("Second");
    root.CreateChild("Pin").AddComponent<Pin>();
    AddRegular(root);
    Play(0);

    // The authored level stays in the template while the running one is read here. The seed is
    // drawn from the authored list, so the test accepts whichever of the three it is.
    const Level& level = CurLevel();
    EXPECT_FLOAT_EQ(level.GetExitYPos(), -5.0f);
    EXPECT_FLOAT_EQ(level.GetStopYPos(), -6.0f);
    ASSERT_EQ(level.BallSpawners.size(), 2u) << "active droppers only";
    EXPECT_EQ(level.BallSpawners[0]->GetGameObject().GetName(), "First");
    EXPECT_EQ(level.BallSpawners[1]->GetGameObject().GetName(), "Second");
    EXPECT_EQ(level.AllPins.size(), 1u);
    EXPECT_NE(std::find(authored.RandomSeeds.begin(), authored.RandomSeeds.end(), level.GetRandSeed()),
              authored.RandomSeeds.end());
}

TEST_F(LevelTest, RestTestLooksForOneMovingBallWithABody) {
    struct Case {
        const char* what;
        std::vector<glm::vec2> velocities;
        bool frozen = false;
        bool withBody = true;
        bool stopped;
    };
    // The limit itself counts as moving: 0.05 is at rest, 0.1 is not. The last case puts the still
    // ball first, so a test that stopped at the first ball would give the wrong answer.
    const Case cases[] = {
        {"empty registry", {}, false, true, true},
        {"slow ball", {{0.0f, 0.05f}}, false, true, true},
        {"at the threshold", {{0.1f, 0.0f}}, false, true, false},
        {"frozen ball", {{5.0f, 0.0f}}, true, true, true},
        {"ball without its body", {{5.0f, 0.0f}}, false, false, true},
        {"a still ball, then a moving one", {{0.0f, 0.0f}, {0.0f, -3.0f}}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The registry outlives a pass of this loop, so a moving ball left from one case would
        // decide the next.
        BallsManager::Instance().Balls.clear();
        for (const glm::vec2& v : c.velocities) BoardBall(v, c.frozen, c.withBody);
        EXPECT_EQ(Level::AreAllBallsStopped(), c.stopped);
    }
}

TEST_F(LevelTest, EveryFrameEachPinHearsTheRestTest) {
    engine::GameObject& root = NewTemplate("Level_00");
    std::vector<bool> heard;
    for (const char* name : {"PinA", "PinB"}) root.CreateChild(name).AddComponent<RestRecordingPin>().log = &heard;
    AddRegular(root);
    Play(0);
    Tick();
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    BoardBall({0.0f, -2.0f});
    heard.clear();
    // Update is called directly, so the pins hear exactly one more round: two entries, one for
    // each pin.
    CurLevel().Update();
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
}

TEST_F(LevelTest, DestroyPinRemovesOnlyAListedPin) {
    Level& level = PlayWithOnePin();
    const engine::Ref<Pin> pin = level.AllPins.front();
    Pin& stranger = scene->CreateGameObject("Stranger").AddComponent<Pin>();

    level.DestroyPin(pin.Get());
    EXPECT_TRUE(level.AllPins.empty());
    // Neither a pin missing from the list nor null may have an effect; the stranger must still be
    // found in the scene after the Tick.
    level.DestroyPin(&stranger);
    level.DestroyPin(nullptr);
    Tick();
    EXPECT_FALSE(pin) << "the listed pin's object is destroyed";
    EXPECT_EQ(scene->Find("Stranger"), &stranger.GetGameObject());
}

TEST_F(LevelTest, APinAlreadyTakenOffTheListStaysInPlace) {
    Level& level = PlayWithOnePin();
    const engine::Ref<Pin> pin = level.AllPins.front();
    // Being listed is what allows the destruction: with the list emptied, the same call leaves the
    // pin's object alive.
    level.AllPins.clear();
    level.DestroyPin(pin.Get());
    Tick();
    EXPECT_TRUE(pin);
}

}  // namespace
}  // namespace tavimo
