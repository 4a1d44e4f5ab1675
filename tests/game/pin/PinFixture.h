#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Scripts/Game/Audio/AudioManager.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Pin/Pin.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/platform/haptics/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/ball/BallFixture.h"

namespace tavimo::test {

// Pins on a hand-built level with real physics: each pin as the level builder lays it out
// (trigger area on the pin, a sliding Container with the Bar and the End). Haptics and sound
// requests are written to one log, in order, as "haptic:MediumImpact" and "PlayPull".
class PinFixture : public BallFixture {
protected:
    PinFixture() {
        loop->onPhysicsStep = [this](float dt) { world.Step(dt); };
        engine::Haptics::Reset();
        engine::Haptics::SetObserver([this](engine::HapticTypes preset) {
            feedback.push_back(std::string("haptic:") + engine::ToString(preset));
        });
        AudioManager::Instance().SoundRequested.Connect([this](const char* op, bool) { feedback.emplace_back(op); });
        effect.Root().AddComponent<engine::ParticleSystem>();
    }
    ~PinFixture() override {
        engine::Haptics::Reset();
        Constants::EnableDeletePins = deletePins;
    }

    // A horizontal pin of `length` whose tip is at `position`, listed by the level.
    Pin& PlacePin(const glm::vec3& position, float length = 2.0f, const std::string& name = "Pin") {
        engine::GameObject& go = LevelObject().CreateChild(name);
        go.GetTransform().SetLocalPosition(position);
        Pin& pin = go.AddComponent<Pin>();
        auto& area = go.AddComponent<engine::BoxCollider2D>();
        area.isTrigger = true;
        area.size = {length + 0.2f, kThickness + 0.2f};
        area.offset = {length * 0.5f, 0.0f};
        engine::GameObject& container = go.CreateChild("Container");
        engine::GameObject& bar = container.CreateChild("Bar");
        bar.GetTransform().SetLocalPosition({length * 0.5f, 0.0f, 0.0f});
        bar.AddComponent<engine::BoxCollider2D>().size = {length, kThickness};
        engine::GameObject& end = container.CreateChild("End");
        end.GetTransform().SetLocalPosition({length, 0.0f, 0.0f});
        pin.ContainerGo = &container;
        pin.EndGo = &end;
        pin.PinDestroyPrefab = &effect.Root();
        level->AllPins.emplace_back(&pin);
        return pin;
    }

    static glm::vec3 ContainerAt(const Pin& pin) { return pin.ContainerGo->GetTransform().GetLocalPosition(); }

    // The removal effects created so far, wherever they ended up.
    int EffectCount() const { return static_cast<int>(scene->FindObjectsOfType<engine::ParticleSystem>().size()); }

    static constexpr float kThickness = 0.15f;
    engine::PhysicsWorld2D world{*scene};
    engine::Template effect{"PinPop"};
    std::vector<std::string> feedback;
    bool deletePins = Constants::EnableDeletePins;
};

}  // namespace tavimo::test
