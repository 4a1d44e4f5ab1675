#pragma once
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "Scripts/Game/Audio/AudioManager.h"
#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Common/GameState.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "Scripts/Game/Player/PlayerHandSlot.h"
#include "engine/core/Instantiate.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/BallTemplate.h"
#include "tests/support/GameFixture.h"

namespace tavimo::test {

// The type shown for an empty slot.
inline constexpr int kEmpty = -1;

// A tray of seven slots in play, and frozen balls on the board waiting to be offered, made
// from a small template (body, circle, a mesh on a child) and listed in the registry.
class TrayFixture : public GameFixture {
protected:
    TrayFixture() {
        BuildTestBall(ballTemplate.Root());
        spotTemplate.Root().AddComponent<PlayerHandSlot>();

        board = &scene->CreateGameObject("Board");
        engine::GameObject& trayObject = scene->CreateGameObject("PlayerHand");
        trayObject.GetTransform().SetPosition({0.0f, -8.0f, 0.0f});
        hand = &trayObject.AddComponent<PlayerHand>();
        hand->SpotPrefab = &spotTemplate.Root();
        GameStateManager::Instance();
        InGameManager::Instance();
        Tick();  // the managers' launch steps
        GameStateManager::Instance().CurGameState = GameState::InGame;
        InGameManager::Instance().CurInGameState = InGameState::InGame;
        // The board here is only what a test puts in the registry; the controller's clear
        // test would end this level at once.
        InGameManager::Instance().SetEnabled(false);
        hand->SetUp();
        Tick(6);  // past the insertion interval after the set-up
        AudioManager::Instance().SoundRequested.Connect([this](const char* op, bool) { sounds.emplace_back(op); });
    }

    // A ball frozen on the board at world x, as the exit collector leaves it.
    Ball& MakeBall(std::int32_t type, float x = 0.0f) {
        const glm::quat noRotation(1.0f, 0.0f, 0.0f, 0.0f);
        engine::GameObject& go =
            engine::Instantiate(ballTemplate.Root(), {x, 2.0f, 0.0f}, noRotation, &board->GetTransform());
        Ball& ball = *go.GetComponent<Ball>();
        ball.SetUp(nullptr);
        ball.BallType = type;
        ball.MakeKinematic();
        BallsManager::Instance().Balls.emplace_back(&ball);
        return ball;
    }

    bool Offer(std::vector<Ball*>& balls) { return hand->TryAddBallsToHand(balls); }
    bool Offer(std::initializer_list<Ball*> balls) {
        std::vector<Ball*> list(balls);
        return Offer(list);
    }

    // Balls of these types hop into slots 0, 1, … (kEmpty leaves a slot free) as if placed,
    // with a match check due. They land 0.25 s later.
    std::vector<Ball*> Seat(std::initializer_list<std::int32_t> types) {
        std::vector<Ball*> seated;
        int slot = 0;
        for (std::int32_t type : types) {
            Ball* ball = type == kEmpty ? nullptr : &MakeBall(type);
            if (ball) Slot(slot).PerformMoveToSpot(ball, false);
            seated.push_back(ball);
            ++slot;
        }
        hand->HasPendingCollect = true;
        return seated;
    }

    void Land() { RunFor(Ball::MoveToHandDuration + 2 * kFrame); }

    PlayerHandSlot& Slot(int index) const { return *hand->Spots.at(static_cast<std::size_t>(index)); }

    std::vector<Ball*> SlotBalls() const {
        std::vector<Ball*> out;
        for (const auto& slot : hand->Spots) out.push_back(slot->GetCurBall());
        return out;
    }

    std::vector<std::int32_t> SlotTypes() const {
        std::vector<std::int32_t> out;
        for (const Ball* ball : SlotBalls()) out.push_back(ball ? ball->BallType : kEmpty);
        return out;
    }

    // The slot's world turn about z, in degrees (positive counter-clockwise).
    static float ZDegrees(const PlayerHandSlot& slot) {
        const glm::quat q = slot.GetTransform().GetRotation();
        return glm::degrees(2.0f * std::atan2(q.z, q.w));
    }

    static bool LevelFailed() { return InGameManager::Instance().CurInGameState == InGameState::LevelFailed; }

    int CountSounds(const std::string& op) const {
        int count = 0;
        for (const std::string& s : sounds) count += s == op ? 1 : 0;
        return count;
    }

    engine::Template ballTemplate{"Ball"};
    engine::Template spotTemplate{"Spot"};
    engine::GameObject* board = nullptr;
    PlayerHand* hand = nullptr;
    std::vector<std::string> sounds;
};

}  // namespace tavimo::test
