#pragma once
#include <string>
#include <vector>

#include "app/scene/GameContent.h"
#include "app/scene/MainScene.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/platform/analytics/Analytics.h"
#include "engine/platform/haptics/Haptics.h"
#include "engine/platform/prefs/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

namespace tavimo::test {

// The engine fixture with in-memory preferences, analytics and a haptics recorder, which
// tests read back. Launch() builds the real main scene and wakes it, as the game starts.
class GameFixture : public EngineFixture {
protected:
    GameFixture();
    ~GameFixture() override;

    MainScene::Managers Launch();
    // Launch, then tick until the analytics service is ready and the first level started.
    MainScene::Managers LaunchIntoPlay();
    // Ends the current scene and launches anew on the same stored preferences.
    MainScene::Managers Relaunch();

    std::vector<std::string> CustomEventNames() const;
    const std::vector<engine::AnalyticsCall>& AnalyticsCalls() const;

    // The shipped levels and templates, loaded once for all tests of the program.
    static GameContent& Content();

    std::unique_ptr<engine::PhysicsWorld2D> physics;
    engine::MemoryPrefsBackend* prefs = nullptr;
    engine::MemoryAnalyticsBackend* analytics = nullptr;
    engine::RecordingHapticsBackend* haptics = nullptr;
};

}  // namespace tavimo::test
