/*
 * Checks how a template, a tree of objects outside any scene, is copied into a scene, under a
 * parent or into another template. Each test builds a small template, copies it with Instantiate
 * and looks at the copy's references, place and activity. Recorder components write their hooks
 * into the fixture's log, and because the pointer to that log is copied with the component, the
 * copies report there too.
 */
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "tests/support/EngineFixture.h"

using engine::Ref;
using tavimo::test::HookRecorder;

namespace {

// Holds one reference for each case of the copy: to a child, to itself, to an object outside the
// tree, and a list that mixes inside and outside.
struct Wiring : engine::Component {
    Ref<engine::GameObject> child;
    Ref<Wiring> self;
    Ref<engine::Transform> outside;
    std::vector<Ref<engine::GameObject>> list;
    int value = 0;
};

struct Uncopyable : engine::Component {
    // Declaring the deleted copy constructor suppresses the implicit default one, which
    // AddComponent needs.
    Uncopyable() = default;
    Uncopyable(const Uncopyable&) = delete;
};

class InstantiateTest : public tavimo::test::EngineFixture {
protected:
    std::vector<std::string> log;
};

}  // namespace

TEST_F(InstantiateTest, RefsInsideTheTreeMoveToTheCopiesAndOthersStay) {
    auto& outsider = scene->CreateGameObject("outsider");
    engine::Template tpl("thing");
    auto& root = tpl.Root();
    auto& child = root.CreateChild("child");
    auto& w = root.AddComponent<Wiring>();
    w.child = &child;
    w.self = &w;
    w.outside = &outsider.GetTransform();
    w.list = {Ref<engine::GameObject>(&child), Ref<engine::GameObject>(&outsider)};
    w.value = 42;

    // Given a component, the copy covers its whole object, children included, and the result is
    // the matching component on the new object.
    auto& copy = engine::Instantiate(w);
    EXPECT_NE(&copy, &w);
    EXPECT_EQ(copy.value, 42);
    EXPECT_EQ(copy.child.Get(), copy.GetGameObject().FindChild("child"));
    EXPECT_EQ(copy.self.Get(), &copy);
    EXPECT_EQ(copy.outside.Get(), &outsider.GetTransform());
    EXPECT_EQ(copy.list[0].Get(), copy.child.Get());
    EXPECT_EQ(copy.list[1].Get(), &outsider);
    EXPECT_EQ(w.child.Get(), &child) << "the template is untouched";
    EXPECT_EQ(copy.GetGameObject().GetName(), "thing");
}

TEST_F(InstantiateTest, HooksRunInsideTheCallAndNeverOnTemplates) {
    engine::Template tpl("tpl");
    auto& r = tpl.Root().AddComponent<HookRecorder>();
    r.label = "root";
    r.log = &log;
    auto& child = tpl.Root().CreateChild("child").AddComponent<HookRecorder>();
    child.label = "child";
    child.log = &log;
    EXPECT_TRUE(log.empty());

    auto& parent = scene->CreateGameObject("parent");
    parent.GetTransform().SetPosition({1, 0, 0});
    auto& copy = engine::Instantiate(tpl.Root(), {5, 6, 0}, engine::Transform::Euler({0, 0, 90}), &parent.GetTransform());
    // The root wakes before its child, and each component gets Awake and OnEnable together before
    // the next one starts.
    EXPECT_EQ(log, (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
    EXPECT_EQ(copy.GetParent(), &parent);
    EXPECT_FLOAT_EQ(copy.GetTransform().GetPosition().x, 5.0f);
    // The position passed in is a world position: the parent stands at x = 1, so 5 in the world is
    // 4 locally.
    EXPECT_FLOAT_EQ(copy.GetTransform().GetLocalPosition().x, 4.0f);
}

TEST_F(InstantiateTest, CopiesIntoATemplateStayDormant) {
    engine::Template ball("ball");
    auto& r = ball.Root().AddComponent<HookRecorder>();
    r.log = &log;
    engine::Template level("level");
    auto& placed = engine::Instantiate(ball.Root(), &level.Root().GetTransform());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(placed.GetScene(), nullptr);

    // This copies a copy: the recorder placed in the level is duplicated again, now into the
    // scene, and logs Awake and OnEnable.
    engine::Instantiate(level.Root());
    EXPECT_EQ(log.size(), 2u) << "the ball inside the level copy wakes with it";
}

TEST_F(InstantiateTest, InactivePartsOfTheCopyWaitForActivation) {
    engine::Template tpl("tpl");
    auto& sleeper = tpl.Root().CreateChild("sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<HookRecorder>().log = &log;
    auto& copy = engine::Instantiate(tpl.Root());
    EXPECT_TRUE(log.empty());
    copy.FindChild("sleeper")->SetActive(true);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(InstantiateTest, AComponentThatCannotBeCopiedIsReported) {
    engine::Template tpl("tpl");
    tpl.Root().AddComponent<Uncopyable>();
    // Copyability is tested when the copy is made, not when the component is added, so this
    // compiles and fails at run time.
    EXPECT_THROW(engine::Instantiate(tpl.Root()), std::logic_error);
    EXPECT_EQ(scene->GetRootCount(), 0) << "nothing half-built is left in the scene";
}
