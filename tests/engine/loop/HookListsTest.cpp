#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

// The frame loop calls a hook only on components that override it, from lists it rebuilds
// when the hierarchy changes; the order and the activity rules stay those of a full walk.

namespace {

using tavimo::test::HookRecorder;

// Overrides LateUpdate only.
class LateOnly : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void LateUpdate() override { log->push_back("late"); }
};

class Plain : public engine::Component {};

// Switches itself off in its Start.
class OffAtStart : public HookRecorder {
public:
    void Start() override {
        HookRecorder::Start();
        SetEnabled(false);
    }
};

// Makes an OffAtStart in its own Start, which the Update walk then starts.
class MakesOffAtStart : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void Start() override {
        auto& off = GetGameObject().CreateChild("off").AddComponent<OffAtStart>();
        off.label = "off";
        off.log = log;
    }
};

class HookListsTest : public tavimo::test::EngineFixture {
protected:
    HookRecorder& Recorder(engine::GameObject& go, const std::string& label) {
        auto& r = go.AddComponent<HookRecorder>();
        r.label = label;
        r.log = &log;
        return r;
    }

    std::vector<std::string> Updates() {
        log.clear();
        Tick();
        std::vector<std::string> updates;
        for (const auto& line : log)
            if (line.ends_with(":Update")) updates.push_back(line.substr(0, line.find(':')));
        return updates;
    }

    std::vector<std::string> log;
};

TEST_F(HookListsTest, AComponentTypeNamesTheHooksItOverrides) {
    EXPECT_EQ(engine::Component::HooksOf<HookRecorder>(),
              engine::Component::kFixedUpdate | engine::Component::kUpdate | engine::Component::kLateUpdate);
    EXPECT_EQ(engine::Component::HooksOf<LateOnly>(), engine::Component::kLateUpdate);
    EXPECT_EQ(engine::Component::HooksOf<Plain>(), 0);
    auto& late = scene->CreateGameObject("late").AddComponent<LateOnly>();
    late.log = &log;
    Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST_F(HookListsTest, ChangesToTheHierarchyShowInTheNextWalk) {
    auto& a = scene->CreateGameObject("a");
    auto& b = scene->CreateGameObject("b");
    Recorder(a, "a");
    Recorder(b, "b");
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "b"}));

    auto& child = a.CreateChild("a1");
    Recorder(child, "a1");
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "a1", "b"})) << "a child comes after its parent";

    a.SetActive(false);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"b"}));
    a.SetActive(true);
    child.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "b", "a1"})) << "moved under b";

    b.GetComponent<HookRecorder>()->SetEnabled(false);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "a1"}));
    engine::Destroy(a);
    Tick();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a1"}));
}

TEST_F(HookListsTest, ActivityIsKeptForWholeSubtrees) {
    auto& top = scene->CreateGameObject("top");
    auto& mid = top.CreateChild("mid");
    auto& low = mid.CreateChild("low");
    top.SetActive(false);
    EXPECT_FALSE(low.IsActiveInHierarchy());
    mid.SetActive(false);
    top.SetActive(true);
    EXPECT_FALSE(low.IsActiveInHierarchy());
    EXPECT_TRUE(top.IsActiveInHierarchy());
    mid.SetActive(true);
    EXPECT_TRUE(low.IsActiveInHierarchy());
    auto& off = scene->CreateGameObject("off");
    off.SetActive(false);
    low.GetTransform().SetParent(&off.GetTransform());
    EXPECT_FALSE(low.IsActiveInHierarchy());
}

// A component that awoke disabled (a ball's symbol renderer while symbols are off) cannot
// start, so it must not keep the loop walking every component each frame; once enabled it
// waits again and starts before its first Update.
TEST_F(HookListsTest, OnlyEnabledComponentsWaitToStart) {
    auto& go = scene->CreateGameObject("go");
    HookRecorder& r = Recorder(go, "r");
    struct Step {
        const char* what;
        std::function<void()> act;
        int waiting;
    };
    const std::vector<Step> steps = {
        {"added to an active object", [] {}, 1},
        {"disabled before its Start", [&] { r.SetEnabled(false); }, 0},
        {"a frame passes", [&] { Tick(); }, 0},
        {"enabled on an inactive object", [&] { go.SetActive(false); r.SetEnabled(true); }, 0},
        {"its object switched on", [&] { go.SetActive(true); }, 1},
        {"a frame passes", [&] { Tick(); }, 0},
        {"switched off and on once started", [&] { r.SetEnabled(false); r.SetEnabled(true); }, 0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(scene->GetPendingStartCount(), step.waiting) << step.what;
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:Start"), 1);
    EXPECT_LT(std::find(log.begin(), log.end(), "r:Start"), std::find(log.begin(), log.end(), "r:Update"));

    for (const bool enabled : {false, true}) {
        HookRecorder& doomed = Recorder(scene->CreateGameObject("doomed"), "doomed");
        doomed.SetEnabled(enabled);
        engine::Destroy(doomed.GetGameObject());
        Tick();
        EXPECT_EQ(scene->GetPendingStartCount(), 0) << (enabled ? "enabled" : "disabled") << ", destroyed unstarted";
    }
}

// Whether it starts in the Start walk or, made by another Start, in the Update walk.
TEST_F(HookListsTest, AComponentSwitchedOffByItsStartGetsNoUpdate) {
    auto& off = scene->CreateGameObject("off").AddComponent<OffAtStart>();
    off.label = "off";
    off.log = &log;
    scene->CreateGameObject("maker").AddComponent<MakesOffAtStart>().log = &log;
    Recorder(scene->CreateGameObject("on"), "on");
    EXPECT_EQ(Updates(), (std::vector<std::string>{"on"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "off:Start"), 2);
}

}  // namespace
