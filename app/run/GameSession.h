#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <cstdint>

#include "app/run/AutoPlayer.h"
#include "app/run/BoardStillness.h"
#include "app/run/EventLog.h"
#include "app/scene/GameContent.h"
#include "app/run/LevelReloader.h"
#include "app/run/Script.h"
#include "app/scene/MainScene.h"
#include "app/run/RunOptions.h"
#include "app/run/ScriptPlayer.h"
#include "app/run/SoakReport.h"

namespace engine {
class FrameLoop;
class PhysicsWorld2D;
class Scene;
}  // namespace engine

namespace tavimo {

// One run of the real game, whatever drives its frames: the headless runner at a fixed
// step, the window at the display's pace. It loads the content, prepares the services, builds
// the scene, plays the script and writes the event log; the driver only calls Step.
class GameSession {
public:
    explicit GameSession(RunOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads and builds everything and wakes the scene; throws on content that cannot be played.
    void Start();
    // Called in Start once the services have their desktop backends and before the scene
    // wakes (and reads its preferences): the browser build swaps in its own there.
    void OnServicesPrepared(std::function<void()> setup) { servicesPrepared_ = std::move(setup); }
    // One frame of dt game seconds (before the time scale), the script's due actions first.
    // A script error ends the session: it is printed and Finish reports failure.
    void Step(float dt);
    // --max-seconds reached, the script played out, an autoplayed level lost, or a script error.
    bool IsDone() const;
    // A script action that could not be done, or a folder that could not be made, ends the run.
    bool HasFailed() const { return failed_; }
    // Writes the end line; returns the process exit code.
    int Finish();

    engine::Scene& GetScene() { return *scene_; }
    engine::FrameLoop& GetLoop() { return *loop_; }
    const MainScene::Managers& GetManagers() const { return managers_; }
    const RunOptions& GetOptions() const { return options_; }
    // The --watch reloader; empty without --watch.
    LevelReloader* GetReloader() { return reloader_ ? &*reloader_ : nullptr; }

    // Game time at which the analytics service reports that it is ready.
    static constexpr double kAnalyticsInitDelay = 0.1;
    // Game time from a web request to its answer in a headless run, whenever the answer
    // really came.
    static constexpr double kWebRequestDelay = 0.5;

private:
    void PrepareServices();
    void ObserveServices();
    void ObserveGame(const MainScene::Managers& managers);
    void ObserveBoard(const MainScene::Managers& managers);
    void ObserveReviewPrompt(const MainScene::Managers& managers);
    void StartScript();
    std::optional<std::int32_t> StartIndex();
    void StartLevelScreenshotsOnceInPlay();
    void EndOnceDecidedOrStill();
    void LoadContent();
    void PrepareAutoplay();
    bool IsPlayedOut() const;
    void RefuseUnfinished();
    void RefuseUnwrittenOutputs();
    static void SayError(const std::string& message);
    void WriteEnd(const MainScene::Managers& managers);
    void RestoreServices();

    RunOptions options_;
    EventLog log_;
    std::unique_ptr<GameContent> content_;
    std::optional<Script> script_;
    std::optional<AutoPlayer> autoPlayer_;
    std::optional<SoakReport> soakReport_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::PhysicsWorld2D> physics_;
    std::unique_ptr<engine::FrameLoop> loop_;
    std::optional<ScriptPlayer> player_;
    std::optional<LevelReloader> reloader_;
    MainScene::Managers managers_;
    std::function<void()> servicesPrepared_;
    int pinObserver_ = 0;
    int exitCode_ = 0;
    bool failed_ = false;
    bool levelScreenshotsStarted_ = false;
    BoardStillness stillness_;
    bool endedAtRest_ = false;  // --until-still: lost, or no tap left on a board at rest
};

}  // namespace tavimo
