/*
 * Advances tweens frame by frame and checks where they stand, when they end and what their handles
 * and callbacks may do. A Tweens call takes a record in the current scene's pool and returns a
 * handle for chained settings. Each Tick is a sixtieth of a second and steps the tweens between
 * Update and LateUpdate, so durations translate into exact frame counts. A record is reused once
 * its tween is over, and much of what is checked here is that old handles, callbacks and destroyed
 * objects do not disturb its next user. The last tests check the ease curves alone, without a
 * scene.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::Transform;
using engine::Tween;
using engine::Tweens;

namespace {

std::string Text(const glm::vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// For points along the way, where rounding is expected. Arrivals are compared with EXPECT_EQ
// instead, because a finished tween must stand exactly on its target.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f))) << Text(actual) << " vs " << Text(expected);
}

// The z angle of a world rotation in (−180, 180].
float ZAngle(const Transform& t) {
    // Brings 350 to −10, so that a turn through 0° gives a steadily falling number instead of a
    // jump.
    float z = t.GetEulerAngles().z;
    while (z > 180.0f) z -= 360.0f;
    while (z <= -180.0f) z += 360.0f;
    return z;
}

class TweenTest : public tavimo::test::EngineFixture {
protected:
    Transform& NewTransform(const std::string& name) { return scene->CreateGameObject(name).GetTransform(); }
    int Active() const { return scene->Tweens().ActiveCount(); }
};

}  // namespace

// 0.5 s is 30 frames at 60 a second: frame 29 is still on the way, frame 30 lands exactly.
TEST_F(TweenTest, EveryKindReachesItsExactTargetOnTime) {
    auto& parent = NewTransform("parent");
    // Offset and scale make local and world positions differ, so a mix-up of Move and LocalMove
    // would miss its target. World (5, −3, 7) is local (2, −2.5, 2) here, numbers a float holds
    // exactly, which allows the exact comparison at the end.
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalScale({2, 2, 2});
    auto& moved = parent.GetGameObject().CreateChild("moved").GetTransform();
    auto& localMoved = parent.GetGameObject().CreateChild("localMoved").GetTransform();
    auto& scaled = NewTransform("scaled");
    float value = 2.0f;

    struct Case {
        std::string name;
        std::function<glm::vec3()> read;
        glm::vec3 target;
    };
    const std::vector<Case> cases = {
        {"Move (world)", [&] { return moved.GetPosition(); }, {5, -3, 7}},
        {"LocalMove", [&] { return localMoved.GetLocalPosition(); }, {-4, 0.25f, 9}},
        {"Scale", [&] { return scaled.GetLocalScale(); }, {1.4f, 0.5f, 3}},
        {"Float", [&] { return glm::vec3(value); }, glm::vec3(-7.3f)},
    };
    Tweens::Move(moved, cases[0].target, 0.5f);
    Tweens::LocalMove(localMoved, cases[1].target, 0.5f);
    Tweens::Scale(scaled, cases[2].target, 0.5f).Ease(Ease::InOutQuad);
    Tweens::Float(value, -7.3f, 0.5f, [&](float v) { value = v; }).Ease(Ease::OutBack);

    Tick(29);
    EXPECT_EQ(Active(), 4);
    for (const Case& c : cases) EXPECT_NE(c.read(), c.target) << c.name << " arrived early";
    Tick(1);
    EXPECT_EQ(Active(), 0);
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.target) << c.name << ": " << Text(c.read());
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    auto& t = NewTransform("t");
    // The delay is 15 frames: 10 before the object is moved and 5 after. From 4 to 10 the halfway
    // point is 7; a start value read when the tween was made would give 5.
    Tweens::Move(t, {10, 0, 0}, 0.5f).Ease(Ease::Linear).Delay(0.25f);
    Tick(10);
    ExpectNear(t.GetPosition(), {0, 0, 0});
    t.SetPosition({4, 0, 0});  // moved by someone else while the tween waits
    Tick(5);                   // the delay is over: the tween starts from here
    ExpectNear(t.GetPosition(), {4, 0, 0});
    Tick(15);
    ExpectNear(t.GetPosition(), {7, 0, 0});
    Tick(15);
    EXPECT_EQ(t.GetPosition(), glm::vec3(10, 0, 0));
}

TEST_F(TweenTest, EaseShapesTheWay) {
    auto& t = NewTransform("t");
    Tweens::Move(t, {8, 0, 0}, 1.0f).Ease(Ease::InOutQuad);
    Tick(15);
    // InOutQuad is 2t² in its first half: 2 × 0.25² × 8 = 1.
    ExpectNear(t.GetPosition(), {1, 0, 0});  // a quarter of the time, an eighth of the way
    Tick(15);
    ExpectNear(t.GetPosition(), {4, 0, 0});  // halfway in time is halfway
}

// No ease is set, so 1 − (1 − 0.5)² = 0.75 at half time tells OutQuad from a linear 0.5.
TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0.0f;
    Tweens::Float(0, 1, 1.0f, [&](float v) { value = v; });
    Tick(30);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

// From 10° to 350° is 20° backwards or 340° forwards. The short way passes 5° after a quarter of
// the time and 0° after half; the long way would be at 95° after that first quarter.
TEST_F(TweenTest, RotateTakesTheShortWay) {
    struct Case {
        std::string name;
        std::function<Tween(Transform&)> start;
    };
    const std::vector<Case> cases = {
        {"euler", [](Transform& t) { return Tweens::Rotate(t, glm::vec3(0, 0, 350), 1.0f); }},
        {"quaternion",
         [](Transform& t) {
             return Tweens::Rotate(t, Transform::Euler({0, 0, 350}), 1.0f);
         }},
        {"negated quaternion",
         [](Transform& t) {
             // q and −q are the same rotation, but blending towards the one with the opposite sign
             // takes the long way round. The result must not depend on which of the two the caller
             // passes.
             return Tweens::Rotate(t, -Transform::Euler({0, 0, 350}), 1.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& t = NewTransform(c.name);
        t.SetEulerAngles({0, 0, 10});
        c.start(t).Ease(Ease::Linear);
        Tick(15);
        EXPECT_NEAR(ZAngle(t), 5.0f, 1e-3f);
        Tick(15);
        EXPECT_NEAR(ZAngle(t), 0.0f, 1e-3f) << "through 0°, not 180°";
        Tick(30);
        EXPECT_NEAR(ZAngle(t), -10.0f, 1e-3f);
        EXPECT_EQ(Active(), 0);
    }
}

TEST_F(TweenTest, CompletionCallbackRunsOnceInTheTweenPhase) {
    std::vector<std::string> log;
    auto& recorder = scene->CreateGameObject("r").AddComponent<tavimo::test::HookRecorder>();
    recorder.label = "r";
    recorder.log = &log;
    auto& t = NewTransform("t");
    // The callback captures the handle by reference. It is assigned when this statement ends, well
    // before the callback can run in a later frame.
    Tween tween = Tweens::Move(t, {1, 0, 0}, 0.1f).OnComplete([&] {
        log.push_back("complete at " + Text(t.GetPosition()));
        EXPECT_FALSE(tween.IsActive()) << "the tween is over when its callback runs";
    });
    // 0.1 s is 6 frames. Clearing the log after the fifth leaves only the hooks of the frame in
    // which the tween completes.
    Tick(5);
    log.clear();
    Tick(1);
    // Physics steps need not fall once in each frame, so they are left out of the comparison.
    std::erase(log, "r:FixedUpdate");
    EXPECT_EQ(log, (std::vector<std::string>{"r:Update", "complete at " + Text({1, 0, 0}), "r:LateUpdate"}));
    Tick(10);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with("complete"); }), 1);
}

TEST_F(TweenTest, ACallbackChainsTheNextTweenWithoutAGap) {
    auto& t = NewTransform("t");
    bool chainDone = false;
    Tween second;
    Tweens::Move(t, {1, 0, 0}, 0.25f).OnComplete([&] {
        second = Tweens::Move(t, {1, 2, 0}, 0.25f).OnComplete([&] { chainDone = true; });
    });
    Tick(15);
    EXPECT_EQ(t.GetPosition(), glm::vec3(1, 0, 0)) << "the second step waits for the next frame";
    EXPECT_TRUE(second.IsActive());
    // The second tween does not advance in the frame that created it, yet no frame is lost: it
    // starts counting in the next one, so two steps of 15 frames end on frame 30 exactly.
    Tick(14);
    EXPECT_FALSE(chainDone);
    Tick(1);
    EXPECT_TRUE(chainDone);
    EXPECT_EQ(t.GetPosition(), glm::vec3(1, 2, 0));
}

// Update runs before the tween phase of the same frame, so without a rule for new tweens this one
// would finish at once. The value −1 shows that the setter has not been called at all, not even
// with the start value.
TEST_F(TweenTest, ATweenMadeInUpdateFirstMovesNextFrame) {
    struct Starter : engine::Behaviour {
        float value = -1.0f;
        bool done = false;
        void Update() override {
            // Without this a new tween would start in each Update, and one would still be active
            // at the end.
            if (done) return;
            done = true;
            Tweens::Float(0, 1, 0.0f, [this](float v) { value = v; });
        }
    };
    auto& starter = scene->CreateGameObject("s").AddComponent<Starter>();
    Tick(1);
    EXPECT_EQ(starter.value, -1.0f);
    Tick(1);
    EXPECT_EQ(starter.value, 1.0f) << "a zero-length tween completes at its first advance";
    EXPECT_EQ(Active(), 0);
}

TEST_F(TweenTest, KillStopsInPlaceAndKillCompleteJumpsToTheEnd) {
    auto& stopped = NewTransform("stopped");
    auto& finished = NewTransform("finished");
    int stoppedCalls = 0;
    int finishedCalls = 0;
    Tween a = Tweens::Move(stopped, {6, 0, 0}, 1.0f).Ease(Ease::Linear).OnComplete([&] { ++stoppedCalls; });
    Tween b = Tweens::Move(finished, {6, 0, 0}, 1.0f).Ease(Ease::Linear).OnComplete([&] { ++finishedCalls; });
    Tick(30);

    // Both are halfway, at 3. A plain Kill leaves the object there and drops the callback.
    // Kill(true) writes the target and runs the callback before it returns, since no tick follows
    // before the checks.
    a.Kill();
    b.Kill(true);
    ExpectNear(stopped.GetPosition(), {3, 0, 0});
    EXPECT_EQ(finished.GetPosition(), glm::vec3(6, 0, 0));
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());

    // Moved by hand so that any later write by the killed tween would show, even one that puts
    // back the old position.
    stopped.SetPosition({-1, 0, 0});
    Tick(60);
    a.Kill(true);  // stale: nothing
    EXPECT_EQ(stopped.GetPosition(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(stoppedCalls, 0);
    EXPECT_EQ(finishedCalls, 1);
}

TEST_F(TweenTest, KillAllWithoutCompletingLeavesEverythingWhereItIs) {
    auto& t = NewTransform("t");
    int calls = 0;
    Tweens::Move(t, {6, 0, 0}, 1.0f).Ease(Ease::Linear).OnComplete([&] { ++calls; });
    // Its delay of 30 frames has only just run out when everything is killed, so the scale is
    // still at its start value of 1.
    Tweens::Scale(t, {2, 2, 2}, 1.0f).Delay(0.5f).OnComplete([&] { ++calls; });
    Tick(30);
    Tweens::KillAll();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Tick(60);
    ExpectNear(t.GetPosition(), {3, 0, 0});
    EXPECT_EQ(t.GetLocalScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, KillAllCompletingFinishesEveryTweenAndSparesWhatTheirCallbacksStart) {
    auto& t = NewTransform("t");
    std::vector<std::string> log;
    Tweens::Move(t, {6, 0, 0}, 1.0f).OnComplete([&] {
        log.push_back("move");
        Tweens::Move(t, {0, 0, 0}, 1.0f);
    });
    Tweens::Scale(t, {2, 2, 2}, 1.0f).Delay(0.5f).OnComplete([&] { log.push_back("scale"); });
    Tick(10);
    // The move callback runs inside KillAll and adds a tween while the others are still being
    // finished. Only those present at the start of the call are completed; otherwise the new one
    // would send the object back to 0 at once.
    Tweens::KillAll(true);
    EXPECT_EQ(log, (std::vector<std::string>{"move", "scale"}));
    EXPECT_EQ(t.GetPosition(), glm::vec3(6, 0, 0));
    EXPECT_EQ(t.GetLocalScale(), glm::vec3(2, 2, 2)) << "a tween still in its delay also jumps to its end";
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "the tween started by a callback lives on";
}

TEST_F(TweenTest, ATweenOfADestroyedObjectDiesSilently) {
    struct Case {
        std::string name;
        bool destroyParent;
        bool floatTween;
    };
    const Case cases[] = {{"own transform", false, false}, {"parent destroyed", true, false}, {"float", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene->CreateGameObject("parent");
        GameObject& go = parent.CreateChild("go");
        int calls = 0;
        int sets = 0;
        // A float tween has no transform to watch. The object passed as its last argument ties its
        // life to that object instead.
        if (c.floatTween)
            Tweens::Float(
                0, 1, 0.5f, [&](float) { ++sets; }, &go)
                .OnComplete([&] { ++calls; });
        else
            Tweens::Move(go.GetTransform(), {1, 1, 1}, 0.5f).OnComplete([&] { ++calls; });
        Tick(5);
        engine::Destroy(c.destroyParent ? parent : go);
        // Tweens are stepped before the object is freed, so the tween is still counted after this
        // tick.
        Tick(1);  // freed at the end of this frame
        ASSERT_EQ(Active(), 1);
        // Read only now, because the setter may still run in the frame of the destruction. From
        // here on neither it nor the callback may be called.
        const int setsWhileAlive = sets;
        // The next step finds its target gone and gives up the record without finishing the tween.
        Tick(1);
        EXPECT_EQ(Active(), 0);
        Tick(60);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(sets, setsWhileAlive);
    }
}

TEST_F(TweenTest, AStaleHandleCannotTouchTheTweenThatReusedItsRecord) {
    int oldCalls = 0;
    int newCalls = 0;
    float value = 0.0f;
    Tween old = Tweens::Float(0, 1, 1.0f, [&](float v) { value = v; }).OnComplete([&] { ++oldCalls; });
    old.Kill();
    Tween fresh = Tweens::Float(0, 1, 0.5f, [&](float v) { value = v; }).OnComplete([&] { ++newCalls; });
    // Both handles now lead to the same record, so a handle must also know which use of the record
    // it was made for. If this fails, the checks below prove nothing.
    ASSERT_EQ(scene->Tweens().PoolSize(), 1) << "the new tween reuses the freed record";

    old.Kill();
    // Each of these would show if it reached the new tween: the delay would keep it from ending
    // within 30 frames, and the callback would raise oldCalls or replace the one that raises
    // newCalls.
    old.Delay(10.0f).Ease(Ease::InBack).OnComplete([&] { ++oldCalls; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    Tick(30);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(newCalls, 1);
    EXPECT_EQ(oldCalls, 0);

    // A handle that was never given a tween accepts the same calls and does nothing.
    Tween none;
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
}

// A setter may end its own tween and start others from inside the step.
TEST_F(TweenTest, AStepMayKillItsOwnTweenAndStartOthers) {
    float value = 0.0f;
    std::vector<float> others(8, 0.0f);
    Tween self;
    // The handle is assigned after Float returns. That is soon enough, because the setter first
    // runs in a later tick.
    self = Tweens::Float(0, 1, 1.0f, [&](float v) {
        value = v;
        if (v < 0.5f) return;
        self.Kill();
        // Eight new tweens need more records than the pool has had so far, so it has to grow in
        // the middle of a step. Each setter keeps a reference into others, which must therefore
        // not change its size while they run.
        for (float& o : others) Tweens::Float(0, 1, 0.1f, [&o](float x) { o = x; });
    });
    Tick(60);
    // With OutQuad frame 17 gives 0.486 and frame 18 gives 1 − 0.7² = 0.51, where the tween kills
    // itself. The other 42 frames are ample for the 6 that the new tweens need, and value stays at
    // 0.51.
    EXPECT_GE(value, 0.5f);
    EXPECT_LT(value, 1.0f);
    EXPECT_FALSE(self.IsActive());
    for (float o : others) EXPECT_EQ(o, 1.0f);
    EXPECT_EQ(Active(), 0);
}

// Steady play reuses records: the pool grows to the most tweens alive at once and no more.
TEST_F(TweenTest, RecordsAreRecycled) {
    auto& t = NewTransform("t");
    int steps = 0;
    // The function hands itself on as the completion callback. The twentieth call only counts, so
    // the chain is 19 tweens of 3 frames each, about one second in all.
    std::function<void()> next = [&] {
        if (++steps < 20) Tweens::LocalMove(t, {float(steps), 0, 0}, 0.05f).OnComplete(next);
    };
    next();
    for (int i = 0; i < 3; ++i) Tweens::Scale(t, {2, 2, 2}, 0.2f);
    // One chain tween and three scales. While the scales run, a link that ends must give back its
    // record before its callback starts the next one, or a fifth would be needed.
    EXPECT_EQ(scene->Tweens().PoolSize(), 4);
    RunFor(2.0);
    EXPECT_EQ(steps, 20);
    for (int i = 0; i < 4; ++i) Tweens::Scale(t, {1, 1, 1}, 0.2f);
    EXPECT_EQ(scene->Tweens().PoolSize(), 4);
}

// A frame steps the tweens record by record, and a new tween takes the lowest free record:
// its turn comes where that record stands, and tweens in later records run on whatever ends
// before or between them.
TEST_F(TweenTest, TweensTakeTheirTurnsInRecordOrder) {
    std::vector<std::string> turns;
    std::vector<float> last(6, 0.0f);
    const auto start = [&](int who, float duration) {
        const std::string name(1, static_cast<char>('a' + who));
        // The name and index are copied because they are gone once start returns; turns and last
        // outlive the tweens and are shared by reference.
        Tweens::Float(0, 1, duration, [&turns, &last, name, who](float v) {
            turns.push_back(name);
            last[static_cast<std::size_t>(who)] = v;
        });
    };
    for (int who = 0; who < 4; ++who) start(who, who % 2 == 0 ? 0.05f : 1.0f);
    RunFor(0.1);  // a and c are over; b and d, in the records after theirs, are not
    start(4, 0.5f);
    start(5, 0.5f);
    // Drops the turns of the first frames, so that only the order within the next single frame is
    // compared.
    turns.clear();
    Tick();
    EXPECT_EQ(turns, (std::vector<std::string>{"e", "b", "f", "d"})) << "e in a's record, f in c's";
    RunFor(1.0);
    EXPECT_EQ(last, std::vector<float>(6, 1.0f));
    EXPECT_EQ(Active(), 0);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    const Ease all[] = {
        Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
        Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
        Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
        Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
        Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
        Ease::InOutBounce,
    };
    for (Ease e : all) {
        const int id = static_cast<int>(e);
        // Exact, not merely near: a tween that ends with progress 1 can only land on its target if
        // the curve gives exactly 1.
        EXPECT_EQ(engine::EvaluateEase(e, 0.0f), 0.0f) << id;
        EXPECT_EQ(engine::EvaluateEase(e, 1.0f), 1.0f) << id;
        EXPECT_EQ(engine::EvaluateEase(e, -0.5f), 0.0f) << id << ": progress is clamped";
        EXPECT_EQ(engine::EvaluateEase(e, 1.5f), 1.0f) << id << ": progress is clamped";
        // Close to the ends the curves meet them: no jump on the first or the last frame.
        EXPECT_NEAR(engine::EvaluateEase(e, 1e-4f), 0.0f, 0.02f) << id;
        // The circular curves are the steep ones here: InCirc at 0.9999 is 1 − √(1 − 0.9999²),
        // about 0.986, so a tolerance much tighter than 0.02 would reject a correct curve.
        EXPECT_NEAR(engine::EvaluateEase(e, 1.0f - 1e-4f), 1.0f, 0.02f) << id;
    }
}

TEST(EaseTest, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values follow from the formulas: OutQuint is 1 − 0.5⁵ = 0.96875 and InExpo is 2⁻⁵ = 0.03125.
    // An In curve mirrors its Out curve, so the two bounces add up to 1, and each InOut curve
    // passes 0.5 in the middle.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.5f, 0.5f},     {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},  {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InOutCirc, 0.5f, 0.5f},      {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},      {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
}

// Progress is clamped but the result is not. A setter driven by these curves must accept values
// below its start or beyond its target on the way.
TEST(EaseTest, BackAndElasticOvershoot) {
    EXPECT_GT(engine::EvaluateEase(Ease::OutBack, 0.6f), 1.0f);
    EXPECT_LT(engine::EvaluateEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(engine::EvaluateEase(Ease::OutElastic, 0.1f), 1.0f);
}
