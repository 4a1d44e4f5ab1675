#pragma once
#include <memory>
#include <string>

#include "app/scene/MainScene.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace tavimo {
class GameContent;
}

namespace tavimo::bench {

// The real game in play on one level file (the main scene as a headless run builds it:
// managers, interface, tray, groups and all), with `ballCount` balls spawned in rows above
// the board in groups of eight, the way droppers spawn them.
class GameBoard {
public:
    struct Layout {
        std::string levelFile;
        int ballCount = 50;
        int ballsPerRow = 16;
    };

    explicit GameBoard(const Layout& layout);
    ~GameBoard();
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    // More balls in rows above the board, as the constructor spawns them (`first` counts on
    // from the balls already spawned, so the rows stack up).
    static void SpawnBalls(const Layout& layout, int first = 0);

    // One frame of 1/60 s; returns how many physics steps it took.
    int Tick();
    const engine::Scene& Scene() const { return scene_; }
    engine::PhysicsWorld2D& Physics() { return physics_; }

    static constexpr float kFrame = 1.0f / 60.0f;

private:

    std::unique_ptr<GameContent> content_;
    // Declared in the order a headless run makes them; torn down in reverse.
    engine::Scene scene_;
    engine::PhysicsWorld2D physics_{scene_};
    MainScene::Managers managers_;
    engine::FrameLoop loop_{scene_};
    int steps_ = 0;
};

}  // namespace tavimo::bench
