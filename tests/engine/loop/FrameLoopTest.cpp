/*
 * Drives the frame loop by hand and checks the order of phases in a frame, the number of fixed
 * steps and the scaling of time. Two recorders and the physics callback write to one log, so the
 * order across components shows too. The other tests count physics steps or read Time after
 * ticking.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using engine::Time;
using tavimo::test::HookRecorder;

namespace {
class FrameLoopTest : public tavimo::test::EngineFixture {};
}  // namespace

TEST_F(FrameLoopTest, PhasesRunInTheirOrder) {
    std::vector<std::string> log;
    auto& a = scene->CreateGameObject("a").AddComponent<HookRecorder>();
    a.label = "a";
    a.log = &log;
    auto& b = scene->CreateGameObject("b").AddComponent<HookRecorder>();
    b.label = "b";
    b.log = &log;
    loop->onPhysicsStep = [&](float dt) { log.push_back("physics " + std::to_string(dt).substr(0, 4)); };
    log.clear();

    // 0.02 s makes exactly one fixed step, so FixedUpdate and physics each get one turn, ahead
    // even of Start.
    loop->Tick(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:FixedUpdate", "b:FixedUpdate", "physics 0.02", "a:Start", "b:Start",
                                             "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
    EXPECT_EQ(Time::frameCount, 1);
    EXPECT_FLOAT_EQ(Time::time, 0.02f);
}

TEST_F(FrameLoopTest, FixedStepsKeepPaceAndAreCapped) {
    int steps = 0;
    loop->onPhysicsStep = [&](float) { ++steps; };
    RunFor(1.0);
    EXPECT_EQ(steps, 50) << "a second at 60 frames holds fifty 0.02 s steps";

    steps = 0;
    loop->Tick(1.0f);
    EXPECT_EQ(steps, 5) << "a stalled frame runs at most five steps";
    steps = 0;
    Tick();
    EXPECT_LE(steps, 1) << "and the stall is not carried into later frames";
}

TEST_F(FrameLoopTest, TimeScaleScalesGameTime) {
    Time::timeScale = 0.5f;
    Tick(60);
    EXPECT_NEAR(Time::timeAsDouble, 0.5, 1e-6);
    EXPECT_NEAR(Time::deltaTime, 1.0 / 120.0, 1e-7);
}
