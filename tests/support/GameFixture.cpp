/*
 * Runs the real main scene inside a test, with a physics world on the engine fixture's scene and
 * recording backends in place of the global preferences, analytics and haptics. The constructor
 * installs them, the launch methods build and wake the scene, and the destructor takes them out
 * again so that no test inherits another's records. The raw backend pointers hold only while their
 * backend is installed.
 */
#include "tests/support/GameFixture.h"

#include <memory>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/window/Application.h"

namespace tavimo::test {

GameContent& GameFixture::Content() {
    static std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultFolder() / "levels");
    return *content;
}

GameFixture::GameFixture() {
    engine::Clock::UseGameTime(true);  // tests repeat exactly, as headless runs do
    physics = std::make_unique<engine::PhysicsWorld2D>(*scene);
    loop->onPhysicsStep = [this](float dt) { physics->Step(dt); };
    auto prefsBackend = std::make_unique<engine::MemoryPrefsBackend>();
    prefs = prefsBackend.get();
    engine::PlayerPrefs::UseBackend(std::move(prefsBackend));
    engine::Analytics::Reset();
    auto analyticsBackend = std::make_unique<engine::MemoryAnalyticsBackend>();
    analytics = analyticsBackend.get();
    engine::Analytics::UseBackend(std::move(analyticsBackend));
    auto hapticsBackend = std::make_unique<engine::RecordingHapticsBackend>();
    haptics = hapticsBackend.get();
    engine::Haptics::UseBackend(std::move(hapticsBackend));
    engine::Haptics::SetEnabled(true);
}

GameFixture::~GameFixture() {
    // The loop goes first, as its step callback uses physics and it was built on the scene. The
    // backends are replaced only after the scene has gone, so calls made during teardown still
    // reach the recorders.
    loop.reset();
    scene.reset();
    physics.reset();
    engine::Application::ResetVersion();
    engine::Clock::UseGameTime(false);
    engine::Haptics::UseBackend(nullptr);
    engine::Analytics::Reset();
    engine::PlayerPrefs::UseBackend(nullptr);
}

MainScene::Managers GameFixture::Launch() {
    MainScene::Managers managers = MainScene::Build(*scene, Content());
    engine::Analytics::Initialize(0.1);
    managers.root->SetActive(true);
    return managers;
}

MainScene::Managers GameFixture::LaunchIntoPlay() {
    MainScene::Managers managers = Launch();
    // At 60 frames a second this is about 12 frames, twice the 0.1 seconds given to
    // Analytics::Initialize.
    RunFor(0.2);
    return managers;
}

MainScene::Managers GameFixture::Relaunch() {
    // The preferences backend stays installed, so saved values carry over, while analytics starts
    // empty and AnalyticsCalls() covers the new launch alone. Managers from an earlier launch
    // refer to the destroyed scene.
    loop.reset();
    scene.reset();
    physics.reset();
    engine::Time::Reset();
    engine::Analytics::Reset();
    auto analyticsBackend = std::make_unique<engine::MemoryAnalyticsBackend>();
    analytics = analyticsBackend.get();
    engine::Analytics::UseBackend(std::move(analyticsBackend));
    scene = std::make_unique<engine::Scene>();
    loop = std::make_unique<engine::FrameLoop>(*scene);
    physics = std::make_unique<engine::PhysicsWorld2D>(*scene);
    loop->onPhysicsStep = [this](float dt) { physics->Step(dt); };
    return Launch();
}

const std::vector<engine::AnalyticsCall>& GameFixture::AnalyticsCalls() const { return analytics->Calls(); }

std::vector<std::string> GameFixture::CustomEventNames() const {
    std::vector<std::string> names;
    for (const auto& call : analytics->Calls())
        if (call.kind == "custom") names.push_back(call.name);
    return names;
}

}  // namespace tavimo::test
