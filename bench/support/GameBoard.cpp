/*
 * Runs the whole game without a window on one level and advances it frame by frame, with a bare
 * Box2D world stepping beside it. A frame first lets the script player act, then ticks the frame
 * loop, which calls back into the physics step; there the raw world follows and steps before the
 * game's own world moves. The services behind the game are process-wide and are set afresh by each
 * new board, so boards are to be used one after another, not side by side.
 */
#include "bench/support/GameBoard.h"

#include <glm/vec3.hpp>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Ball/BallsGroupsManager.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "app/run/ScriptPlayer.h"
#include "app/scene/GameContent.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/BodyRecord.h"
#include "engine/physics2d/ColliderRecord.h"
#include "engine/physics2d/PhysicsWorld2DImpl.h"
#include "engine/physics2d/Rigidbody2D.h"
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

// Called from the constructor's first initializer, so the services are in place before the content
// loads and before the scene and physics members are constructed.
std::unique_ptr<GameContent> LoadPrepared(const std::string& levelFile) {
    PrepareServices();
    return GameContent::LoadSingleLevel(levelFile);
}

}  // namespace

GameBoard::GameBoard(const Layout& layout) : content_(LoadPrepared(layout.levelFile)) {
    managers_ = MainScene::Build(scene_, *content_);
    // Needed before the first tick, since each physics step dereferences it. It starts without
    // bodies; the first Follow brings them in.
    raw_ = std::make_unique<RawWorld>(World(), BulletThickness, ShapeMade);
    loop_.onPhysicsStep = [this](float dt) { StepPhysics(dt); };
    loop_.onPlatformEvents = [] { engine::Input::BeginFrame(); };
    engine::Analytics::Initialize(0.1);
    managers_.root->SetActive(true);
    managers_.localData->SetCurLevelIdx(0);
    if (!layout.solution.empty()) solution_ = std::make_unique<ScriptPlayer>(Script::Load(layout.solution), scene_);
    // Half a second of game time. These frames and their steps stay in the counters, and a
    // solution's taps due by then are already played here.
    for (int i = 0; i < 30; ++i) Tick();  // the level has started
    if (solution_) return;
    // As a level's start readies the balls its droppers will release.
    BallsManager::Instance().PrepareSpares(layout.ballCount);
    SpawnBalls(layout);
}

GameBoard::~GameBoard() { engine::Clock::UseGameTime(false); }

const b2World& GameBoard::World() { return physics_.GetImpl().world; }

// Follow must come first: it brings in the bodies, speeds and thicknesses from which SetBullets
// picks the bullets for this step.
void GameBoard::StepBeside(RawWorld& raw, const b2World& game) {
    raw.Follow(game);
    raw.SetBullets();
    raw.Step();
}

// The raw world steps first: it follows the game's world as the game's step will start from.
void GameBoard::StepPhysics(float dt) {
    // A custom stepper replaces StepBeside entirely, so it has to follow and step the raw world
    // itself.
    if (rawStepper_) rawStepper_(*raw_, World());
    else StepBeside(*raw_, World());
    physics_.Step(dt);
    ++steps_;
}

void GameBoard::PlaySolution() {
    // TickGame has not counted the coming frame yet, hence the + 1: the first call passes 1/60 s,
    // the sixtieth about 1 s.
    if (solution_) solution_->BeforeFrame((frames_ + 1) * static_cast<double>(kFrame));
}

int GameBoard::TickGame() {
    const int before = steps_;
    ++frames_;
    loop_.Tick(kFrame);
    return steps_ - before;
}

bool GameBoard::SolutionPlaying() const {
    const ScriptAction* next = solution_ ? solution_->Pending() : nullptr;
    return next && next->kind != ScriptAction::Kind::WaitFor;
}

// Judged by the body's first fixture. No value means SetBullets leaves the copy alone.
std::optional<float> GameBoard::BulletThickness(const b2Body& body) {
    const b2Fixture* fixture = body.GetFixtureList();
    if (!fixture) return std::nullopt;
    // Box2D 2.4 reads user data through a non-const accessor only.
    const std::uintptr_t data = const_cast<b2Fixture*>(fixture)->GetUserData().pointer;
    const auto* collider = reinterpret_cast<const engine::ColliderRecord*>(data);
    const engine::BodyRecord* host = collider ? collider->host : nullptr;
    if (!host || !host->rigidbody->continuousCollision) return std::nullopt;
    return host->thickness;
}

std::uint64_t GameBoard::ShapeMade(const b2Fixture& fixture) {
    const std::uintptr_t data = const_cast<b2Fixture&>(fixture).GetUserData().pointer;
    const auto* collider = reinterpret_cast<const engine::ColliderRecord*>(data);
    // Shapes with 0 sort ahead of the others when RawWorld makes new shapes.
    return collider ? collider->order : 0;
}

void GameBoard::SpawnBalls(const Layout& layout, int first) {
    BallsGroup* group = nullptr;
    // Centres a full row on x = 0: 16 balls start at -4.125, so ball 20 (row 1, column 4) lands at
    // x = -1.925, y = 4.1.
    const float left = -0.5f * kBallGap * static_cast<float>(layout.ballsPerRow - 1);
    for (int i = first; i < first + layout.ballCount; ++i) {
        // The first ball opens a group even in mid-eight, so `group` is never null: from 50 on,
        // groups start at balls 50, 56 and 64.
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
