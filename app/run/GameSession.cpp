#include "app/run/GameSession.h"

#include <utility>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Scripts/Game/Audio/AudioManager.h"
#include "Scripts/Game/Common/GameRater.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Nux/NuxManager.h"
#include "Scripts/Game/Pin/Pin.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "Scripts/Game/Player/PlayerHandSlot.h"
#include "app/run/LevelFileStart.h"
#include "app/run/ScriptPlayer.h"
#include "engine/input/Input.h"
#include "Scripts/Game/Common/GameState.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "app/run/BoardHash.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/platform/analytics/Analytics.h"
#include "engine/platform/window/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FailureNotice.h"
#include "engine/platform/haptics/Haptics.h"
#include "engine/platform/io/Utf8Text.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/prefs/PlayerPrefs.h"
#include "engine/platform/window/Screen.h"
#include "engine/platform/net/WebRequest.h"

namespace tavimo {

using nlohmann::ordered_json;

GameSession::GameSession(RunOptions options) : options_(std::move(options)), log_(options_.eventsPath) {}

// The scene goes first, while the services still report, as at the end of a run.
GameSession::~GameSession() {
    if (player_) log_.SetObserver(nullptr);
    player_.reset();
    loop_.reset();
    physics_.reset();
    scene_.reset();
    RestoreServices();
}

void GameSession::Start() {
    LoadContent();
    PrepareServices();
    if (servicesPrepared_) servicesPrepared_();
    ObserveServices();
    scene_ = std::make_unique<engine::Scene>();
    physics_ = std::make_unique<engine::PhysicsWorld2D>(*scene_);
    managers_ = MainScene::Build(*scene_, *content_);
    managers_.rater->ConnectivityCheckUrl = options_.connectivityUrl;
    ObserveGame(managers_);
    PrepareAutoplay();
    loop_ = std::make_unique<engine::FrameLoop>(*scene_);
    loop_->onPhysicsStep = [physics = physics_.get()](float dt) { physics->Step(dt); };
    loop_->onPlatformEvents = [] { engine::Input::BeginFrame(); };
    engine::Analytics::Initialize(kAnalyticsInitDelay);
    const std::optional<std::int32_t> jump = StartIndex();
    managers_.root->SetActive(true);
    managers_.levelSetup->ForcedSeed = options_.seed;
    if (jump) managers_.localData->SetCurLevelIdx(*jump);
    // A jump asked for is kept as progress; a level file's own start is not progress made.
    if (options_.startLevel) managers_.localData->SaveCurLevelIdx();
    StartScript();
    if (options_.watch) reloader_.emplace(options_.levelFile, *content_, managers_);
}

// --start-level, or for a level file where players first meet it; a level file's first log
// line says which board that deals, so that a designer knows whether it is what players get.
std::optional<std::int32_t> GameSession::StartIndex() {
    if (options_.levelFile.empty()) return options_.startLevel;
    const LevelFileStart start(options_);
    log_.Write("level_file", start.Describe());
    return start.Jump();
}

void GameSession::StartScript() {
    if (!script_) return;
    player_.emplace(*script_, *scene_);
    if (autoPlayer_) autoPlayer_->Attach(*player_);
    log_.SetObserver([this](const nlohmann::ordered_json& line) {
        player_->OnEvent(line);
        if (autoPlayer_) autoPlayer_->OnEvent(line);
    });
}

bool GameSession::IsDone() const {
    if (failed_ || endedAtRest_) return true;
    if (levelScreenshotsStarted_ && !managers_.inGame->IsTakingLvlScreenshots) return true;
    if (engine::Time::timeAsDouble + 1e-9 >= options_.maxSeconds) return true;
    return player_ && IsPlayedOut();
}

// A script is played out when its last action is done; an autoplay when it has also
// decided to stop (it adds actions as levels come), or a level was lost.
bool GameSession::IsPlayedOut() const {
    if (!autoPlayer_) return player_->IsDone();
    return autoPlayer_->Lost() || (autoPlayer_->Finished() && player_->IsDone());
}

// A run that ends with actions left did not do what its script says.
void GameSession::RefuseUnfinished() {
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", options_.maxSeconds);
    const ScriptAction* left = player_->Pending();
    const std::string what = left ? left->Where() + ": " + left->Describe() + " was never done"
                                  : std::string("the autoplay had not finished");
    SayError(what + " (the run stopped at --max-seconds " + limit + ")");
    exitCode_ = 1;
}

// On a line of its own, after whatever the autoplay has said on standard output.
void GameSession::SayError(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "tavimo: %s\n", engine::Utf8Text::Valid(message).c_str());
    std::fflush(stderr);
}

// The script's actions due by the end of this frame are performed before it.
void GameSession::Step(float dt) {
    if (failed_) return;
    try {
        if (reloader_) reloader_->Poll();
        if (player_) player_->BeforeFrame(engine::Time::timeAsDouble + dt * engine::Time::timeScale);
        loop_->Tick(dt);
        StartLevelScreenshotsOnceInPlay();
        if (autoPlayer_) autoPlayer_->AfterFrame();
        if (options_.untilStill) EndOnceDecidedOrStill();
    } catch (const ScriptError& e) {
        SayError(e.what());
        failed_ = true;
        exitCode_ = 1;
    }
}

// A lost level is decided; a board at rest with no tap left to play never moves again, so
// waiting on for --max-seconds would only tell what is already known.
void GameSession::EndOnceDecidedOrStill() {
    if (managers_.inGame->CurInGameState == InGameState::LevelFailed) {
        endedAtRest_ = true;
        return;
    }
    if (player_ && !player_->OnlyWaitsLeft()) return;
    if (!stillness_.Update(managers_.levelSetup->GetCurLvl(), engine::Time::timeAsDouble)) return;
    log_.Write("board_still", {{"balls_left", managers_.balls->GetBallsCt()}});
    endedAtRest_ = true;
}

// The level screenshot tool starts on the first level in play, as a developer would start it.
void GameSession::StartLevelScreenshotsOnceInPlay() {
    if (options_.levelScreenshotsDir.empty() || levelScreenshotsStarted_) return;
    InGameManager& inGame = *managers_.inGame;
    if (managers_.gameState->CurGameState != GameState::InGame || inGame.CurInGameState != InGameState::InGame) return;
    std::error_code error;
    std::filesystem::create_directories(options_.levelScreenshotsDir, error);
    if (error) {
        std::fprintf(stderr, "tavimo: %s: cannot make the screenshot folder: %s\n", options_.levelScreenshotsDir.c_str(),
                     error.message().c_str());
        failed_ = true;
        exitCode_ = 1;
        return;
    }
    inGame.LvlScreenshotsFolder = options_.levelScreenshotsDir;
    inGame.StartCoroutine(inGame.TakeAllLevelsScreenshots());
    levelScreenshotsStarted_ = true;
}

int GameSession::Finish() {
    // Ending at --max-seconds with actions left is a script that did not do what it says; a
    // window closed, or a last screenshot taken, ends the run on purpose.
    const bool outOfTime = engine::Time::timeAsDouble + 1e-9 >= options_.maxSeconds;
    if (player_ && !failed_ && outOfTime && !IsPlayedOut()) RefuseUnfinished();
    if (player_) log_.SetObserver(nullptr);
    WriteEnd(managers_);
    if (autoPlayer_ && autoPlayer_->Lost()) exitCode_ = 1;
    RefuseUnwrittenOutputs();
    return exitCode_;
}

// A run whose event log or report did not reach its file has not done what it was asked,
// however well it played: a full disk must not pass for a clean run.
void GameSession::RefuseUnwrittenOutputs() {
    std::string failures[] = {log_.Close(), soakReport_ ? soakReport_->Close() : std::string()};
    for (const std::string& failure : failures) {
        if (failure.empty()) continue;
        SayError(failure);
        exitCode_ = 1;
    }
}

// Levels that do not load are named on stderr and left out; play goes on with the rest.
void GameSession::LoadContent() {
    const std::filesystem::path root =
        options_.contentDir.empty() ? GameContent::DefaultFolder() : std::filesystem::path(options_.contentDir);
    const std::filesystem::path folder = root / "levels";
    content_ = options_.levelFile.empty() ? GameContent::Load(folder) : GameContent::LoadSingleLevel(options_.levelFile);
    if (options_.loadSounds) content_->Sounds().LoadFrom(root / "audio");
    // A bad script is refused before play, with its line and reason.
    if (!options_.scriptPath.empty()) script_ = Script::Load(options_.scriptPath);
    for (const LevelFileError& error : content_->Levels().Refused()) SayError(std::string("level left out: ") + error.what());
}

void GameSession::PrepareAutoplay() {
    if (!options_.autoplay) return;
    AutoPlayer::Probes probes;
    probes.boardHash = [balls = managers_.balls] { return BoardHash::OfBalls(balls->GetBalls()); };
    probes.dealSeed = [levels = managers_.levelSetup] {
        const Level* level = levels->GetCurLvl();
        return level ? level->DealSeed : 0;
    };
    probes.objectCount = [scene = scene_.get()] {
        std::int64_t count = 0;
        scene->ForEachInHierarchy(true, [&count](engine::GameObject&) { ++count; });
        return count;
    };
    autoPlayer_.emplace(stdout, content_->Levels().PlayOrder(), options_.attempts, std::move(probes));
    script_ = Script();
    if (!options_.soakReport.empty()) soakReport_.emplace(options_.soakReport, *autoPlayer_);
}

void GameSession::PrepareServices() {
    // Warnings of the services (preferences not saved, a damaged file set aside) are events too.
    engine::FailureNotice::SetObserver([this](const std::string& message) { log_.Write("warning", {{"message", message}}); });
    engine::Time::Reset();
    engine::MainThreadDispatcher::Reset();
    // Runs that must repeat (headless, scripted, captured, on a simulated display) take their
    // clock from game time; a window a person plays reseeds from the wall clock, as the game
    // does on a phone.
    engine::Clock::UseGameTime(options_.headless || options_.displayHz > 0 || !options_.scriptPath.empty() ||
                               !options_.screenshots.empty());
    if (!options_.version.empty()) engine::Application::SetVersion(options_.version);
    engine::Screen::Reset();
    engine::Screen::SetSize(options_.screenWidth, options_.screenHeight);
    const std::string dataDir = options_.dataDir.empty() ? engine::DefaultDataDir() : options_.dataDir;
    engine::PlayerPrefs::UseBackend(std::make_unique<engine::FilePrefsBackend>(dataDir));
    engine::Analytics::Reset();
    engine::Analytics::UseBackend(std::make_unique<engine::FileAnalyticsBackend>(dataDir));
    engine::Haptics::SetEnabled(true);
    engine::WebRequest::Reset();
    // Headless runs must repeat, so their answers come at a fixed game time, waited for if
    // late; a window or a browser takes each answer when it comes and never stalls a frame.
    if (options_.headless) engine::WebRequest::SetDeliveryDelay(kWebRequestDelay);
    engine::WebRequest::SetCaFile(options_.connectivityCa);
}

void GameSession::ObserveServices() {
    engine::PlayerPrefs::SetWriteObserver([this](const std::string& key, const engine::PrefValue& value) {
        ordered_json fields{{"key", key}};
        std::visit([&](auto v) { fields["value"] = v; }, value);
        log_.Write("prefs", fields);
    });
    engine::Analytics::SetObserver([this](const engine::AnalyticsCall& call) { log_.Write("analytics", call.ToJson()); });
    engine::Haptics::SetObserver(
        [this](engine::HapticTypes preset) { log_.Write("haptic", {{"preset", engine::ToString(preset)}}); });
    // The reason text of a failure is left out: it can carry timings.
    engine::WebRequest::SetObserver([this](const engine::WebRequestOperation& request, bool done) {
        if (!done) return log_.Write("web_request", {{"url", request.GetUrl()}});
        log_.Write("web_result", {{"url", request.GetUrl()},
                                  {"result", engine::ToString(request.GetResult())},
                                  {"status", request.GetOutcome().responseCode}});
    });
}

void GameSession::ObserveGame(const MainScene::Managers& managers) {
    managers.gameState->GameStateChanged.Connect(
        [this](GameState state) { log_.Write("game_state", {{"state", ToString(state)}}); });
    managers.inGame->LevelStarted.Connect([this, levels = managers.levelSetup, data = managers.localData](
                                              std::int32_t idx, std::int32_t retry) {
        log_.Write("level_start", {{"idx", idx},
                                   {"template", levels->GetCurTemplateName()},
                                   {"retry", retry},
                                   {"moves", data->GetCurRemainingMoves()}});
    });
    managers.audio->SoundRequested.Connect(
        [this](const char* op, bool played) { log_.Write("sound", {{"op", op}, {"played", played}}); });
    managers.nux->NuxStateChanged.Connect([this, nux = managers.nux](NuxState state) {
        ordered_json fields{{"state", ToString(state)}};
        // Where the hand points, in canvas units from the centre, to a tenth.
        if (state == NuxState::Shown && nux->HandRectTransform) {
            const glm::vec2 at = nux->HandRectTransform->anchoredPosition;
            fields["at"] = {std::round(at.x * 10.0f) / 10.0f, std::round(at.y * 10.0f) / 10.0f};
        }
        log_.Write("nux", fields);
    });
    managers.inGame->InGameStateChanged.Connect(
        [this](InGameState state) { log_.Write("in_game_state", {{"state", ToString(state)}}); });
    ObserveBoard(managers);
    ObserveReviewPrompt(managers);
}

void GameSession::ObserveReviewPrompt(const MainScene::Managers& managers) {
    managers.rater->ConnectivityChecked.Connect([this](bool online) { log_.Write("connectivity", {{"online", online}}); });
    managers.rater->ReviewSkipped.Connect(
        [this](const char* reason) { log_.Write("review", {{"step", "skipped"}, {"reason", reason}}); });
}

void GameSession::ObserveBoard(const MainScene::Managers& managers) {
    pinObserver_ = Pin::StateChanged.Connect([this](const Pin& pin, PinState state) {
        log_.Write("pin", {{"name", pin.GetGameObject().GetName()}, {"state", ToString(state)}});
    });
    managers.tray->SlotsChanged.Connect([this, tray = managers.tray] {
        ordered_json slots = ordered_json::array();
        for (const auto& spot : tray->Spots) {
            const Ball* ball = spot ? spot->GetCurBall() : nullptr;
            slots.push_back(ball ? ordered_json(ball->BallType) : ordered_json(nullptr));
        }
        log_.Write("tray", {{"slots", slots}});
    });
}

void GameSession::WriteEnd(const MainScene::Managers& managers) {
    log_.Write("end", {{"game_state", ToString(managers.gameState->CurGameState)},
                       {"level", managers.localData->CurLevelIdx},
                       {"balls_left", managers.balls->GetBallsCt()},
                       {"board_hash", BoardHash::OfBalls(managers.balls->GetBalls())}});
}

// The services are process-wide; a runner leaves them as a fresh process would find them.
void GameSession::RestoreServices() {
    if (pinObserver_) Pin::StateChanged.Disconnect(pinObserver_);
    engine::PlayerPrefs::SetWriteObserver(nullptr);
    engine::FailureNotice::SetObserver(nullptr);
    engine::Analytics::SetObserver(nullptr);
    engine::Haptics::SetObserver(nullptr);
    engine::WebRequest::Reset();
    engine::Application::ResetVersion();
    engine::Clock::UseGameTime(false);
}

}  // namespace tavimo
