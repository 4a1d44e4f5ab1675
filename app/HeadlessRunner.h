#pragma once
#include <memory>

#include "app/AutoPlayer.h"
#include "app/EventLog.h"
#include "app/GameContent.h"
#include "app/Script.h"
#include "app/MainScene.h"
#include "app/RunOptions.h"
#include "app/SoakReport.h"

namespace engine {
class FrameLoop;
class Scene;
}  // namespace engine

namespace tavimo {

class ScriptPlayer;

// Plays the real game without a window: fixed frame step, game-time clock, seeded random,
// so that the same options give the same event log byte for byte.
class HeadlessRunner {
public:
    explicit HeadlessRunner(RunOptions options);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Runs until --max-seconds of game time; returns the process exit code.
    int Run();

    // Game time at which the analytics service reports that it is ready.
    static constexpr double kAnalyticsInitDelay = 0.1;
    // Game time from a web request to its answer, whenever the answer really came.
    static constexpr double kWebRequestDelay = 0.5;

private:
    void PrepareServices();
    void ObserveServices();
    void ObserveGame(const MainScene::Managers& managers);
    void ObserveBoard(const MainScene::Managers& managers);
    void ObserveReviewPrompt(const MainScene::Managers& managers);
    void Play(engine::FrameLoop& loop, engine::Scene& scene);
    void LoadContent();
    void PrepareAutoplay(engine::Scene& scene, const MainScene::Managers& managers);
    bool IsPlayedOut(const ScriptPlayer& player) const;
    [[noreturn]] void RefuseUnfinished(const ScriptPlayer& player) const;
    static void SayError(const std::string& message);
    void WriteEnd(const MainScene::Managers& managers);
    void RestoreServices();

    RunOptions options_;
    EventLog log_;
    std::unique_ptr<GameContent> content_;
    std::optional<Script> script_;
    std::optional<AutoPlayer> autoPlayer_;
    std::optional<SoakReport> soakReport_;
    int pinObserver_ = 0;
};

}  // namespace tavimo
