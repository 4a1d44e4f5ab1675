#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/HookLists.h"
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

// Each listens to one kind of touch only.
class HearsTriggerExits : public engine::Component {
public:
    void OnTriggerExit2D(engine::Collider2D&) override {}
};
class HearsCollisionEnters : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D&) override {}
};
class HearsThroughItsBase : public HearsTriggerExits {};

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

// Runs `poke` once, in the Update of the frame after it is set.
class Poker : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void()> poke;
    void Update() override {
        log->push_back("poker:Update");
        if (auto run = std::exchange(poke, nullptr)) run();
    }
};

// Runs `act` once, in its own `actIn` hook of the frame after it is set.
class Actor : public HookRecorder {
public:
    std::string actIn;
    std::function<void()> act;
    void FixedUpdate() override {
        HookRecorder::FixedUpdate();
        ActIn("FixedUpdate");
    }
    void Update() override {
        HookRecorder::Update();
        ActIn("Update");
    }
    void LateUpdate() override {
        HookRecorder::LateUpdate();
        ActIn("LateUpdate");
    }

private:
    void ActIn(const std::string& hook) {
        if (hook != actIn) return;
        if (auto run = std::exchange(act, nullptr)) run();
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

    std::vector<std::string> Updates() { return Calls(":Update"); }

    // Who got the hook (":Update", ":FixedUpdate", …) in the next frame, in order.
    std::vector<std::string> Calls(const std::string& hook) {
        log.clear();
        Tick();
        std::vector<std::string> calls;
        for (const auto& line : log)
            if (line.ends_with(hook)) calls.push_back(line.substr(0, line.find(':')));
        return calls;
    }

    std::vector<std::string> log;
};

TEST_F(HookListsTest, AComponentTypeNamesTheHooksItOverrides) {
    EXPECT_EQ(engine::Component::HooksOf<HookRecorder>(),
              engine::Component::kFixedUpdate | engine::Component::kUpdate | engine::Component::kLateUpdate);
    EXPECT_EQ(engine::Component::HooksOf<LateOnly>(), engine::Component::kLateUpdate);
    EXPECT_EQ(engine::Component::HooksOf<Plain>(), 0);
    // Touches are told only to components that listen to one of them.
    EXPECT_EQ(engine::Component::HooksOf<HearsTriggerExits>(), engine::Component::kContacts);
    EXPECT_EQ(engine::Component::HooksOf<HearsCollisionEnters>(), engine::Component::kContacts);
    EXPECT_EQ(engine::Component::HooksOf<HearsThroughItsBase>(), engine::Component::kContacts);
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

// A group emptied by a merge is switched off every few frames of a landing: that must not
// rebuild the lists from the whole hierarchy. They keep its components, which the walks skip
// while they are off, meet again in their place once on, and forget once destroyed.
TEST_F(HookListsTest, AnObjectSwitchedOffStaysListedAndIsSkipped) {
    auto& a = scene->CreateGameObject("a");
    auto& b = scene->CreateGameObject("b");
    auto& c = scene->CreateGameObject("c");
    Recorder(a, "a");
    Recorder(b.CreateChild("b1"), "b1");
    Recorder(c, "c");
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "b1", "c"}));
    const std::uint64_t built = scene->GetStructureVersion();
    b.SetActive(false);
    EXPECT_EQ(scene->GetStructureVersion(), built) << "switching off changes no structure";
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Calls(":LateUpdate"), (std::vector<std::string>{"a", "c"}));
    b.SetActive(true);
    EXPECT_NE(scene->GetStructureVersion(), built);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "b1", "c"}));
    b.SetActive(false);
    engine::Destroy(b);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "c"})) << "destroyed while off: gone from the lists";
}

// A dropper's release switches on a handful of balls in play: lists that had to grow keep
// room for as much again, so listing a few more components allocates nothing.
TEST_F(HookListsTest, AListThatGrewKeepsRoomForAsMuchAgain) {
    for (int i = 0; i < 100; ++i) Recorder(scene->CreateGameObject("ball"), "ball");
    engine::HookLists lists;
    lists.Refresh(*scene);
    const auto* all = lists.All().data();
    const auto* withUpdate = lists.WithHook(engine::HookLists::kUpdate).data();
    for (int i = 0; i < 40; ++i) Recorder(scene->CreateGameObject("released"), "released");
    lists.Refresh(*scene);
    EXPECT_EQ(lists.WithHook(engine::HookLists::kUpdate).size(), 140u);
    EXPECT_EQ(lists.All().data(), all);
    EXPECT_EQ(lists.WithHook(engine::HookLists::kUpdate).data(), withUpdate);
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

// A component switched off or idle costs the walks nothing, and one switched on or woken is
// called where and when a walk of every component would call it: in the same frame when the
// hook that wakes it comes before it, from the next frame on in its old place.
TEST_F(HookListsTest, ComponentsLeftOutOfTheWalksComeBackInTheirPlace) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        bool pokerFirst;
        bool bySwitch;  // switched off and on, or idle and woken
        Names wakingFrame;
        Names nextFrame;
    };
    const Case cases[] = {
        {"woken by an earlier Update", true, false, {"poker", "r"}, {"poker", "r"}},
        {"woken by a later Update", false, false, {"poker"}, {"r", "poker"}},
        {"switched on by an earlier Update", true, true, {"poker", "r"}, {"poker", "r"}},
        {"switched on by a later Update", false, true, {"poker"}, {"r", "poker"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& board = scene->CreateGameObject("board");
        auto& first = board.CreateChild("first");
        auto& second = board.CreateChild("second");
        Poker& poker = (c.pokerFirst ? first : second).AddComponent<Poker>();
        poker.log = &log;
        HookRecorder& r = Recorder(c.pokerFirst ? second : first, "r");
        // Behind the woken one: met by the rest of a walk that a wake sent over every component.
        Recorder(board.CreateChild("last"), "idle").SetIdle(true);
        Tick();
        const auto leaveOut = [&](bool out) { c.bySwitch ? r.SetEnabled(!out) : r.SetIdle(out); };
        leaveOut(true);
        board.CreateChild("more");  // the lists are built again while r is out
        log.clear();
        Tick(3);  // frames with and without a fixed step
        EXPECT_EQ(log, Names(3, "poker:Update")) << "no hook of r's or idle's";
        poker.poke = [&] { leaveOut(false); };
        EXPECT_EQ(Updates(), c.wakingFrame);
        EXPECT_EQ(Updates(), c.nextFrame);
        engine::Destroy(board);
        Tick();
    }
}

// Idleness spares the per-frame hooks only: an idle component still starts, and one switched
// on for the first time by an earlier Update starts and updates in that same walk.
TEST_F(HookListsTest, LeftOutComponentsStillStartOnTime) {
    HookRecorder& idle = Recorder(scene->CreateGameObject("idle"), "idle");
    idle.SetIdle(true);
    Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"idle:Start"}));

    auto& poker = scene->CreateGameObject("poker").AddComponent<Poker>();
    poker.log = &log;
    HookRecorder& late = Recorder(scene->CreateGameObject("late"), "late");
    late.SetEnabled(false);
    Tick();
    poker.poke = [&] { late.SetEnabled(true); };
    log.clear();
    Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"poker:Update", "late:OnEnable", "late:Start", "late:Update",
                                             "late:LateUpdate"}));
}

// Whatever a hook does to the components of its own walk takes effect in it as in a walk of
// every component that looks at each one when its turn comes: switched off, destroyed or sent
// idle before its turn, it is passed over; switched on or woken, it is called in its place;
// added, it waits for the next walk. In every walk, with and without components left out.
TEST_F(HookListsTest, ChangesMadeDuringAWalkTakeEffectInItInHierarchyOrder) {
    using Names = std::vector<std::string>;
    using Row = std::map<std::string, HookRecorder*>;
    struct Case {
        const char* what;
        std::function<void(Row&)> before;  // between frames, before the walk
        std::function<void(Row&)> act;     // by `actor`, in its hook of the walk
        Names inThatWalk;
        Names inTheNext;
    };
    const auto idle = [](const char* who) { return [who](Row& r) { r[who]->SetIdle(true); }; };
    const auto off = [](const char* who) { return [who](Row& r) { r[who]->SetEnabled(false); }; };
    const Case cases[] = {
        {"a later one switched off", {}, off("b"), {"a", "actor", "c"}, {"a", "actor", "c"}},
        {"a later one switched off and on again", {},
         [](Row& r) {
             r["b"]->SetEnabled(false);
             r["b"]->SetEnabled(true);
         },
         {"a", "actor", "b", "c"}, {"a", "actor", "b", "c"}},
        {"a later one switched on", off("b"), [](Row& r) { r["b"]->SetEnabled(true); }, {"a", "actor", "b", "c"},
         {"a", "actor", "b", "c"}},
        {"a later one woken, with an idle one behind it",
         [](Row& r) {
             r["b"]->SetIdle(true);
             r["c"]->SetIdle(true);
         },
         [](Row& r) { r["b"]->SetIdle(false); }, {"a", "actor", "b"}, {"a", "actor", "b"}},
        {"a later one sent idle and woken again", {},
         [](Row& r) {
             r["b"]->SetIdle(true);
             r["b"]->SetIdle(false);
         },
         {"a", "actor", "b", "c"}, {"a", "actor", "b", "c"}},
        {"a later one sent idle", {}, idle("b"), {"a", "actor", "c"}, {"a", "actor", "c"}},
        {"an earlier one switched on", off("a"), [](Row& r) { r["a"]->SetEnabled(true); }, {"actor", "b", "c"},
         {"a", "actor", "b", "c"}},
        {"an earlier one switched off", {}, off("a"), {"a", "actor", "b", "c"}, {"actor", "b", "c"}},
        {"one destroyed on each side", {},
         [](Row& r) {
             engine::Destroy(r["a"]->GetGameObject());
             engine::Destroy(r["b"]);
         },
         {"a", "actor", "c"}, {"actor", "c"}},
        {"components added on each side",
         {},
         [this](Row& r) {
             Recorder(r["a"]->GetGameObject().CreateChild("under a"), "new1");
             Recorder(r["b"]->GetGameObject(), "new2");
         },
         {"a", "actor", "b", "c"}, {"a", "new1", "actor", "b", "new2", "c"}},
        {"components added and destroyed while a later one wakes", idle("c"),
         [this](Row& r) {
             Recorder(r["a"]->GetGameObject().CreateChild("under a"), "new1");
             Recorder(r["b"]->GetGameObject(), "new2");
             engine::Destroy(r["b"]);
             r["c"]->SetIdle(false);
         },
         {"a", "actor", "c"}, {"a", "new1", "actor", "new2", "c"}},
        {"left-out ones brought back against the hierarchy's order",
         [](Row& r) {
             r["a"]->SetIdle(true);
             r["b"]->SetEnabled(false);
             r["c"]->SetIdle(true);
         },
         [](Row& r) {
             r["c"]->SetIdle(false);
             r["b"]->SetEnabled(true);
             r["a"]->SetIdle(false);
         },
         {"actor", "b", "c"}, {"a", "actor", "b", "c"}},
    };
    engine::Time::fixedDeltaTime = kFrame;  // one fixed step in every frame
    for (const std::string hook : {"FixedUpdate", "Update", "LateUpdate"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(hook + ": " + c.what);
            auto& board = scene->CreateGameObject("board");
            Row row;
            row["a"] = &Recorder(board.CreateChild("a"), "a");
            auto& actor = board.CreateChild("actor").AddComponent<Actor>();
            actor.label = "actor";
            actor.log = &log;
            actor.actIn = hook;
            for (const char* name : {"b", "c"}) row[name] = &Recorder(board.CreateChild(name), name);
            Tick();
            if (c.before) c.before(row);
            board.CreateChild("more");  // the lists are built again with those left out
            Tick();
            actor.act = [&] { c.act(row); };
            EXPECT_EQ(Calls(":" + hook), c.inThatWalk);
            EXPECT_EQ(Calls(":" + hook), c.inTheNext);
            engine::Destroy(board);
            Tick();
        }
    }
}

}  // namespace
