#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"

namespace tavimo::test {

// A fresh scene and frame loop at game time 0, ticked at a fixed 60 frames a second.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    void Tick(int frames = 1);
    // Ticks until game time has passed `seconds` from now.
    void RunFor(double seconds);

    static constexpr float kFrame = 1.0f / 60.0f;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::FrameLoop> loop;
};

// A component that writes every hook it receives into a shared log, as "name:Hook".
class HookRecorder : public engine::Behaviour {
public:
    std::string label;
    std::vector<std::string>* log = nullptr;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (log) log->push_back(label + ":" + hook);
    }
};

}  // namespace tavimo::test
