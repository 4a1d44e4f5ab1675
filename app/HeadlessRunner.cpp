/*
 * Runs the game for a set span of game time and writes what happens to an event log. Run
 * configures the process-wide services and attaches observers to them, then builds the scene and
 * connects to its managers. The root is activated after that, so events raised while the managers
 * start are logged too. A fixed-step loop follows, then a closing line, and the destructor
 * detaches the service observers.
 */
#include "app/HeadlessRunner.h"

#include <utility>

#include "Scripts/Game/Audio/AudioManager.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "app/BoardHash.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"

namespace tavimo {

using nlohmann::ordered_json;

// The parameter has been moved from by the time log_ is built, so the path is read from options_.
// That relies on options_ being declared before log_ in the class.
HeadlessRunner::HeadlessRunner(RunOptions options) : options_(std::move(options)), log_(options_.eventsPath) {}

// The service observers capture this runner, so they must be gone before it is. Doing it here also
// covers a Run that ends in an exception.
HeadlessRunner::~HeadlessRunner() { RestoreServices(); }

int HeadlessRunner::Run() {
    PrepareServices();
    ObserveServices();
    engine::Scene scene;
    MainScene::Managers managers = MainScene::Build(scene);
    ObserveGame(managers);
    engine::FrameLoop loop(scene);
    engine::Analytics::Initialize(kAnalyticsInitDelay);
    // Must stay after ObserveGame, or the first state changes and level start could be missed.
    managers.root->SetActive(true);

    // The command line limits fps to 1 to 1000, so this never divides by zero. The 1e-9 in the
    // loop condition absorbs rounding: with a limit of 1 second, a time of 0.9999999995 counts as
    // reached and no extra frame runs.
    const float dt = 1.0f / static_cast<float>(options_.fps);
    while (engine::Time::timeAsDouble + 1e-9 < options_.maxSeconds) loop.Tick(dt);
    WriteEnd(managers);
    return 0;
}

void HeadlessRunner::PrepareServices() {
    engine::Time::Reset();
    engine::MainThreadDispatcher::Reset();
    engine::Clock::UseGameTime(true);
    // An empty option leaves the application's own version in place.
    if (!options_.version.empty()) engine::Application::SetVersion(options_.version);
    engine::Screen::Reset();
    engine::Screen::SetSize(options_.screenWidth, options_.screenHeight);
    // Preferences and analytics share this folder.
    const std::string dataDir = options_.dataDir.empty() ? engine::DefaultDataDir() : options_.dataDir;
    engine::PlayerPrefs::UseBackend(std::make_unique<engine::FilePrefsBackend>(dataDir));
    engine::Analytics::Reset();
    engine::Analytics::UseBackend(std::make_unique<engine::FileAnalyticsBackend>(dataDir));
    // SettingsManager may have switched haptics off during an earlier run in the same process.
    engine::Haptics::SetEnabled(true);
}

void HeadlessRunner::ObserveServices() {
    engine::PlayerPrefs::SetWriteObserver([this](const std::string& key, const engine::PrefValue& value) {
        ordered_json fields{{"key", key}};
        // The value is a variant; the generic lambda stores whichever type it holds, so numbers
        // stay numbers in the log.
        std::visit([&](auto v) { fields["value"] = v; }, value);
        log_.Write("prefs", fields);
    });
    engine::Analytics::SetObserver([this](const engine::AnalyticsCall& call) { log_.Write("analytics", call.ToJson()); });
    engine::Haptics::SetObserver(
        [this](engine::HapticTypes preset) { log_.Write("haptic", {{"preset", engine::ToString(preset)}}); });
}

void HeadlessRunner::ObserveGame(const MainScene::Managers& managers) {
    managers.gameState->GameStateChanged.Connect(
        [this](GameState state) { log_.Write("game_state", {{"state", ToString(state)}}); });
    managers.inGame->LevelStarted.Connect([this](std::int32_t idx, std::int32_t retry) {
        log_.Write("level_start", {{"idx", idx}, {"template", nullptr}, {"retry", retry}});
    });
    managers.audio->SoundRequested.Connect(
        [this](const char* op, bool played) { log_.Write("sound", {{"op", op}, {"played", played}}); });
}

void HeadlessRunner::WriteEnd(const MainScene::Managers& managers) {
    log_.Write("end", {{"game_state", ToString(managers.gameState->CurGameState)},
                       {"level", managers.localData->CurLevelIdx},
                       {"balls_left", 0},
                       {"board_hash", BoardHash::Of({})}});
}

// The services are process-wide; a runner leaves them as a fresh process would find them.
void HeadlessRunner::RestoreServices() {
    engine::PlayerPrefs::SetWriteObserver(nullptr);
    engine::Analytics::SetObserver(nullptr);
    engine::Haptics::SetObserver(nullptr);
    engine::Application::ResetVersion();
    engine::Clock::UseGameTime(false);
}

}  // namespace tavimo
