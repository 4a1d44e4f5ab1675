#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/scene/MainScene.h"
#include "bench/support/RawWorld.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics2d/PhysicsWorld2D.h"

class b2Body;
class b2Fixture;
class b2World;

namespace tavimo {
class GameContent;
class ScriptPlayer;
}

namespace tavimo::bench {

// The real game in play on one level file (the main scene as a headless run builds it:
// managers, interface, tray, groups and all), with `ballCount` balls spawned in rows above
// the board in groups of eight, the way droppers spawn them, or a shipped level played from
// its stored solution. Beside it, from the level's first frame, a world of Box2D's own
// (RawWorld) follows the game's world before each of its steps and takes the same step.
class GameBoard {
public:
    struct Layout {
        std::string levelFile;
        int ballCount = 50;
        int ballsPerRow = 16;
        std::string solution;  // a script of taps to play; then no balls are spawned
    };

    explicit GameBoard(const Layout& layout);
    ~GameBoard();
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    // More balls in rows above the board, as the constructor spawns them (`first` counts on
    // from the balls already spawned, so the rows stack up).
    static void SpawnBalls(const Layout& layout, int first = 0);

    // One frame of 1/60 s (the solution's taps due by then first); returns how many physics
    // steps it took.
    int Tick() {
        PlaySolution();
        return TickGame();
    }
    // The two halves of Tick, for a measurement that leaves the script player out.
    void PlaySolution();
    int TickGame();
    // Whether the solution being played has taps left (a final wait does not count).
    bool SolutionPlaying() const;
    const engine::Scene& Scene() const { return scene_; }
    engine::PhysicsWorld2D& Physics() { return physics_; }
    const b2World& World();
    RawWorld& Raw() { return *raw_; }

    // What runs before each of the game's physics steps: follows the game's world and steps
    // the raw world, by default with nothing else; a measurement wraps it in its own.
    using RawStepper = std::function<void(RawWorld&, const b2World&)>;
    void SetRawStepper(RawStepper stepper) { rawStepper_ = std::move(stepper); }
    static void StepBeside(RawWorld& raw, const b2World& game);

    // The physics layer's bullet rule, read off its records: a continuous body is a bullet
    // while it is fast for its thickness.
    static std::optional<float> BulletThickness(const b2Body& body);
    // When the physics layer made a shape: the joining order of its collider, whose shapes
    // are made as it joins.
    static std::uint64_t ShapeMade(const b2Fixture& fixture);

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    void StepPhysics(float dt);

    std::unique_ptr<GameContent> content_;
    // Declared in the order a headless run makes them; torn down in reverse.
    engine::Scene scene_;
    engine::PhysicsWorld2D physics_{scene_};
    MainScene::Managers managers_;
    engine::FrameLoop loop_{scene_};
    std::unique_ptr<RawWorld> raw_;
    RawStepper rawStepper_;
    std::unique_ptr<ScriptPlayer> solution_;
    int steps_ = 0;
    int frames_ = 0;
};

}  // namespace tavimo::bench
