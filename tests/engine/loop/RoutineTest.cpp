/*
 * Checks when coroutines resume and what ends them. A component's routines append to its own log,
 * and the tests tick a known number of frames and compare what was written. The scene holds the
 * running routines, so its count and handle lookup show whether one has really ended, not merely
 * fallen silent.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using engine::NextFrame;
using engine::Routine;
using engine::Time;
using engine::WaitForSeconds;
using engine::WaitUntil;

namespace {

struct Runner : engine::Behaviour {
    std::vector<std::string> log;
    bool gate = false;

    Routine Timed() {
        log.push_back("start");
        co_await WaitForSeconds{0.1f};
        log.push_back("after 0.1 at frame " + std::to_string(Time::frameCount));
        co_await NextFrame{};
        log.push_back("next frame " + std::to_string(Time::frameCount));
        // The lambda captures the runner, so each check reads the current gate; the routine stays
        // suspended while it is false.
        co_await WaitUntil{[this] { return gate; }};
        log.push_back("gate");
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine StopsItself() {
        log.push_back("before");
        // Stopping from inside does not cut the running step short: the body goes on to its next
        // co_await and is not resumed from there.
        StopAllCoroutines();
        co_await NextFrame{};
        log.push_back("never");
    }
    Routine Fails() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public tavimo::test::EngineFixture {
protected:
    Runner& runner = scene->CreateGameObject("runner").AddComponent<Runner>();
};

}  // namespace

TEST_F(RoutineTest, WaitsResumeInTheFrameTheyAreOver) {
    auto handle = runner.StartCoroutine(runner.Timed());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"start"})) << "the first step runs inside StartCoroutine";
    EXPECT_TRUE(scene->Routines().IsRunning(handle));

    // Five frames of 1/60 s make about 0.083 s, short of the 0.1 s wait.
    Tick(5);
    EXPECT_EQ(runner.log.size(), 1u);
    Tick(1);  // frame 6: t = 0.1
    Tick(1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"start", "after 0.1 at frame 6", "next frame 7"}));
    Tick(3);
    EXPECT_EQ(runner.log.size(), 3u);
    runner.gate = true;
    Tick();
    EXPECT_EQ(runner.log.back(), "gate");
    EXPECT_FALSE(scene->Routines().IsRunning(handle));
}

TEST_F(RoutineTest, StoppingEndsRoutinesAndAStoppedRoutineNeverResumes) {
    auto a = runner.StartCoroutine(runner.Forever());
    Tick(2);
    runner.StopCoroutine(a);
    Tick(2);
    // One tick comes from StartCoroutine and one from each of the first two frames; the two frames
    // after the stop add none.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"tick", "tick", "tick"}));

    runner.log.clear();
    runner.StartCoroutine(runner.StopsItself());
    Tick(2);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"before"}));
    EXPECT_EQ(scene->Routines().Count(), 0);
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponentOrWhenSwitchedOff) {
    runner.StartCoroutine(runner.Forever());
    runner.GetGameObject().SetActive(false);
    Tick(2);
    EXPECT_EQ(runner.log.size(), 1u);
    EXPECT_FALSE(runner.StartCoroutine(runner.Forever())) << "an inactive object starts no routine";

    runner.GetGameObject().SetActive(true);
    runner.log.clear();
    runner.StartCoroutine(runner.Forever());
    // The runner goes with its object, so from here the test asks the scene and leaves the
    // runner's log alone.
    engine::Destroy(runner.GetGameObject());
    Tick(3);
    EXPECT_EQ(scene->Routines().Count(), 0);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndReachesTheCaller) {
    runner.StartCoroutine(runner.Fails());
    // The first step suspends before the throw, so StartCoroutine returns normally and the
    // exception leaves through the next Tick.
    EXPECT_THROW(Tick(), std::runtime_error);
    EXPECT_EQ(scene->Routines().Count(), 0);
    EXPECT_NO_THROW(Tick());
}
