/*
 * Checks the object tree of a scene: component searches, the hooks that activity changes trigger,
 * destruction, and references that outlive their target. The tests build small trees in the
 * fixture's scene, change them, and run whole frames with Tick or only the pending destroys with
 * FlushDestroys. Markers carry a number so that a search result can be compared as a list, and
 * recorders append to one shared log so that the order of hooks can be compared the same way.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using tavimo::test::HookRecorder;

namespace {

struct Marker : engine::Component {
    int id = 0;
};
struct OtherMarker : engine::Component {};

class SceneGraphTest : public tavimo::test::EngineFixture {
protected:
    std::vector<std::string> log;

    // Clears the shared log last, which also drops entries of recorders added earlier. Add the
    // recorders before the steps whose hooks are to be compared.
    HookRecorder& AddRecorder(engine::GameObject& go, std::string label) {
        auto& r = go.AddComponent<HookRecorder>();
        r.label = std::move(label);
        r.log = &log;
        log.clear();
        return r;
    }
    Marker& AddMarker(engine::GameObject& go, int id) {
        auto& m = go.AddComponent<Marker>();
        m.id = id;
        return m;
    }
};

}  // namespace

TEST_F(SceneGraphTest, QueriesFollowHierarchyOrder) {
    // root(1) ─ a(2) ─ a1(3)
    //         └ b(4, inactive) ─ b1(5)
    //         └ c(6)
    auto& root = scene->CreateGameObject("root");
    AddMarker(root, 1);
    auto& a = root.CreateChild("a");
    AddMarker(a, 2);
    AddMarker(a.CreateChild("a1"), 3);
    auto& b = root.CreateChild("b");
    AddMarker(b, 4);
    auto& b1 = b.CreateChild("b1");
    AddMarker(b1, 5);
    auto& c = root.CreateChild("c");
    AddMarker(c, 6);
    // Only b's own flag is turned off. b1 keeps its flag but counts as inactive through its
    // parent, so the default searches miss both 4 and 5.
    b.SetActive(false);

    auto ids = [](const std::vector<Marker*>& list) {
        std::vector<int> out;
        for (auto* m : list) out.push_back(m->id);
        return out;
    };
    // The order is depth first, parent before children: a1 (3) comes before b (4), although b is
    // nearer to the root.
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>()), (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(a.GetComponentInChildren<Marker>()->id, 2);
    // The search begins with the object itself, so an inactive start finds nothing unless inactive
    // objects are asked for.
    EXPECT_EQ(b.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<Marker>(true)->id, 4);
    EXPECT_EQ(b1.GetComponentInParent<Marker>(true)->id, 5);
    // Going up from b1, both b1 (5) and b (4) are inactive, so the first match is the root's 1.
    EXPECT_EQ(b1.GetComponentInParent<Marker>()->id, 1) << "inactive objects on the way up are passed over";
    EXPECT_EQ(c.GetComponentInParent<OtherMarker>(), nullptr);
    EXPECT_EQ(scene->FindObjectOfType<Marker>()->id, 1);
    EXPECT_EQ(ids(scene->FindObjectsOfType<Marker>()), (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(scene->Find("b1"), nullptr);
    EXPECT_EQ(scene->Find("c"), &c);
}

TEST_F(SceneGraphTest, HooksFollowActivation) {
    auto& go = scene->CreateGameObject("go");
    // Deactivated before the recorder is added, so that Awake is still to come when the object is
    // switched on below.
    go.SetActive(false);
    auto& r = AddRecorder(go, "r");
    EXPECT_TRUE(log.empty()) << "an inactive object's component does not wake";

    go.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    log.clear();
    Tick();
    // Start waits for the first frame after waking and runs ahead of that frame's Update.
    EXPECT_EQ(log, (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate"}));
    log.clear();

    r.SetEnabled(false);
    // This frame runs while the component is disabled, which is why the log below has no Update
    // between OnDisable and OnEnable. Enabling again repeats neither Awake nor Start.
    Tick();
    r.SetEnabled(true);
    go.SetActive(false);
    // The object is already inactive, so the second call adds no second OnDisable.
    go.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable", "r:OnEnable", "r:OnDisable"}));
    EXPECT_FALSE(r.IsActiveAndEnabled());
}

TEST_F(SceneGraphTest, ParentActivityGovernsChildren) {
    auto& parent = scene->CreateGameObject("parent");
    auto& child = parent.CreateChild("child");
    AddRecorder(child, "c");
    parent.SetActive(false);
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(child.IsActiveSelf());
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));

    auto& away = scene->CreateGameObject("away");
    away.SetActive(false);
    log.clear();
    // Moving an active child under an inactive parent switches it off just as deactivating its old
    // parent would.
    child.GetTransform().SetParent(&away.GetTransform());
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
}

TEST_F(SceneGraphTest, DestroyIsDeferredToTheEndOfTheFrameAndHappensOnce) {
    auto& go = scene->CreateGameObject("doomed");
    AddRecorder(go, "r");
    auto& child = go.CreateChild("child");
    engine::Ref<engine::GameObject> ref(&go);
    engine::Ref<engine::GameObject> childRef(&child);
    // Gets Start out of the way, so that the log compared below holds only what the destruction
    // causes.
    Tick();
    log.clear();

    engine::Destroy(go);
    // Marking the same object twice must still give one OnDisable and one OnDestroy.
    engine::Destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_TRUE(go.IsDestroyPending());
    Tick();
    // From here go and child are dangling references; only the Refs may be asked. The child's Ref
    // empties too, because children go with their parent.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"})) << "no Update once marked";
    EXPECT_EQ(scene->GetRootCount(), 0);
}

TEST_F(SceneGraphTest, DestroyingAComponentKeepsItsObject) {
    auto& go = scene->CreateGameObject("go");
    auto& r = AddRecorder(go, "r");
    engine::Ref<HookRecorder> ref(&r);
    engine::Destroy(r);
    // Carries out the pending destroys without running a frame, so no Start or Update gets into
    // the log.
    scene->FlushDestroys();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(SceneGraphTest, DestroyImmediateIsRefusedWhileTheLoopWalks) {
    struct Culprit : engine::Component {
        engine::GameObject* victim = nullptr;
        // Runs inside Tick, while the scene's objects are being walked. The refusal is an
        // exception that leaves Update and comes out of Tick, with the victim still in the scene.
        void Update() override { engine::DestroyImmediate(victim); }
    };
    auto& victim = scene->CreateGameObject("victim");
    scene->CreateGameObject("culprit").AddComponent<Culprit>().victim = &victim;
    EXPECT_THROW(Tick(), std::logic_error);
    EXPECT_EQ(scene->Find("victim"), &victim);
}

TEST_F(SceneGraphTest, EmptyRefsReadAsEmptyAndThrowWhenFollowed) {
    engine::Ref<Marker> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    // Following an empty Ref throws before the assignment can touch memory.
    EXPECT_THROW(empty->id = 1, engine::MissingReferenceError);
}

// A spare stock takes an object back under a new identity: old handles see it gone, new
// ones see it, and the old identity can serve again once no handle holds it.
TEST_F(SceneGraphTest, ARenewedObjectIsGoneToItsOldRefsAndLivesOnForNewOnes) {
    Marker& m = AddMarker(scene->CreateGameObject("Spare"), 7);
    engine::Ref<Marker> before(&m);
    // Renew installs the given anchor and hands back the one it replaces. Refs hold on to the
    // anchor they were made with, so before now looks at an anchor without an owner.
    std::shared_ptr<engine::detail::Anchor> old = m.Renew(std::make_shared<engine::detail::Anchor>());
    EXPECT_FALSE(before) << "as after a destroy";
    EXPECT_EQ(old->owner, nullptr);
    // The two holders are old itself and before.
    EXPECT_EQ(old.use_count(), 2) << "the old handle still holds it";
    engine::Ref<Marker> after(&m);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->id, 7);
    EXPECT_FALSE(before == after);
    // Drops the last handle on the first anchor, leaving old as its sole holder, so it can be
    // given to the object again without reviving a stale Ref.
    before.Reset();
    // The first anchor goes back in and the second comes out, which empties after in turn.
    old = m.Renew(std::move(old));
    EXPECT_FALSE(after);
    EXPECT_EQ(engine::Ref<Marker>(&m).Get(), &m);
    EXPECT_THROW(m.Renew(nullptr), std::logic_error);
    EXPECT_THROW(m.Renew(m.GetAnchor()), std::logic_error) << "an anchor some object owns";
    EXPECT_EQ(engine::Ref<Marker>(&m).Get(), &m) << "a refused renewal changes nothing";
    const engine::Ref<Marker> last(&m);
    engine::Destroy(m.GetGameObject());
    scene->FlushDestroys();
    EXPECT_FALSE(last) << "the identity it has now goes with it";
}
