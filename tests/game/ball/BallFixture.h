#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Ball/BallsGroupsManager.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "engine/core/Instantiate.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/BallTemplate.h"
#include "tests/support/EngineFixture.h"

namespace tavimo::test {

// A hand-built level: a Level root that LevelSetup points at, group objects beside the balls,
// and balls copied from a small template (body, circle of radius 0.25, a mesh on a child).
class BallFixture : public EngineFixture {
protected:
    BallFixture() {
        BuildTestBall(ballTemplate.Root());
        level = &scene->CreateGameObject("Level").AddComponent<Level>();
        LevelSetup::Instance().CurLvl = level;
    }

    engine::GameObject& LevelObject() const { return level->GetGameObject(); }

    Ball& PlaceBall(const glm::vec3& position, const std::string& name = "Ball") {
        const glm::quat noRotation(1.0f, 0.0f, 0.0f, 0.0f);
        engine::GameObject& go =
            engine::Instantiate(ballTemplate.Root(), position, noRotation, &LevelObject().GetTransform());
        go.SetName(name);
        return *go.GetComponent<Ball>();
    }

    BallsGroup& PlaceGroup(std::initializer_list<Ball*> balls, const std::string& name = "Group") {
        auto& group = LevelObject().CreateChild(name).AddComponent<BallsGroup>();
        for (Ball* ball : balls) group.Balls.emplace_back(ball);
        return group;
    }

    // A placed ball as the registry leaves it, but settled in long ago.
    static void Settle(Ball& ball) {
        ball.AliveTime = -10.0f;
        ball.IsSpawnAnimating = false;
    }

    static std::vector<Ball*> Members(const BallsGroup& group) {
        std::vector<Ball*> out;
        for (const auto& ball : group.Balls) out.push_back(ball.Get());
        return out;
    }

    // Ticks until game time reaches `time` (not a span: steps of RunFor add up past it).
    void RunUntil(double time) {
        while (engine::Time::timeAsDouble < time) Tick();
    }

    static glm::vec3 Scale(const Ball& ball) { return ball.GetTransform().GetLocalScale(); }

    engine::Template ballTemplate{"Ball"};
    Level* level = nullptr;
};

}  // namespace tavimo::test
