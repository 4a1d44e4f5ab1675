#include "bench/support/GameBoard.h"

#include <glm/vec3.hpp>

#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Ball/BallsGroupsManager.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "app/scene/GameContent.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/analytics/Analytics.h"
#include "engine/platform/analytics/MemoryAnalyticsBackend.h"
#include "engine/platform/haptics/Haptics.h"
#include "engine/platform/haptics/RecordingHapticsBackend.h"
#include "engine/platform/prefs/MemoryPrefsBackend.h"
#include "engine/platform/prefs/PlayerPrefs.h"
#include "engine/platform/window/Screen.h"

namespace tavimo::bench {
namespace {

constexpr int kBallsPerGroup = 8;
constexpr float kBallGap = 0.55f;
constexpr float kRowGap = 0.6f;
constexpr float kFirstRowY = 3.5f;

// The process-wide services as a headless run sets them, with in-memory backends.
void PrepareServices() {
    engine::Time::Reset();
    engine::MainThreadDispatcher::Reset();
    engine::Clock::UseGameTime(true);
    engine::Screen::Reset();
    engine::Screen::SetSize(1080, 1920);
    engine::PlayerPrefs::UseBackend(std::make_unique<engine::MemoryPrefsBackend>());
    engine::Analytics::Reset();
    engine::Analytics::UseBackend(std::make_unique<engine::MemoryAnalyticsBackend>());
    engine::Haptics::UseBackend(std::make_unique<engine::RecordingHapticsBackend>());
    engine::Haptics::SetEnabled(true);
}

std::unique_ptr<GameContent> LoadPrepared(const std::string& levelFile) {
    PrepareServices();
    return GameContent::LoadSingleLevel(levelFile);
}

}  // namespace

GameBoard::GameBoard(const Layout& layout) : content_(LoadPrepared(layout.levelFile)) {
    managers_ = MainScene::Build(scene_, *content_);
    loop_.onPhysicsStep = [this](float dt) {
        physics_.Step(dt);
        ++steps_;
    };
    loop_.onPlatformEvents = [] { engine::Input::BeginFrame(); };
    engine::Analytics::Initialize(0.1);
    managers_.root->SetActive(true);
    managers_.localData->SetCurLevelIdx(0);
    for (int i = 0; i < 30; ++i) Tick();  // the level has started
    // As a level's start readies the balls its droppers will release.
    BallsManager::Instance().PrepareSpares(layout.ballCount);
    SpawnBalls(layout);
}

GameBoard::~GameBoard() { engine::Clock::UseGameTime(false); }

int GameBoard::Tick() {
    const int before = steps_;
    loop_.Tick(kFrame);
    return steps_ - before;
}

void GameBoard::SpawnBalls(const Layout& layout, int first) {
    BallsGroup* group = nullptr;
    const float left = -0.5f * kBallGap * static_cast<float>(layout.ballsPerRow - 1);
    for (int i = first; i < first + layout.ballCount; ++i) {
        if (i == first || i % kBallsPerGroup == 0) {
            group = BallsGroupsManager::Instance().SpawnNewBallsGroup(true);
            group->Balls.reserve(kBallsPerGroup);  // as a dropper does for its release
        }
        const glm::vec3 at(left + kBallGap * static_cast<float>(i % layout.ballsPerRow),
                           kFirstRowY + kRowGap * static_cast<float>(i / layout.ballsPerRow), 0.0f);
        BallsManager::Instance().SpawnRandBall(group, i % kBallsPerGroup, i % 3, at);
    }
}

}  // namespace tavimo::bench
