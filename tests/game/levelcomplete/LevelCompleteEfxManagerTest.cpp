#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Scripts/Game/Audio/AudioManager.h"
#include "Scripts/Game/LevelComplete/LevelCompleteEfxManager.h"
#include "engine/platform/Application.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

using engine::HapticTypes;

class LevelCompleteEfxManagerTest : public test::GameFixture {
protected:
    LevelCompleteEfxManagerTest() {
        AudioManager::Instance().SoundRequested.Connect([this](const char* op, bool) {
            sounds.push_back(op);
            soundTimes.push_back(engine::Time::timeAsDouble);
        });
    }
    ~LevelCompleteEfxManagerTest() override { engine::Application::SetPlatform(originalPlatform); }

    LevelCompleteEfxManager& MakeEfxs(int count) {
        auto& go = scene->CreateGameObject("LevelCompleteEfx");
        auto& mgr = go.AddComponent<LevelCompleteEfxManager>();
        for (int i = 0; i < count; ++i) {
            auto& efx = go.CreateChild("confetti");
            efx.GetTransform().SetPosition({static_cast<float>(i) * 3.0f, 5.0f, 2.0f});
            mgr.EfxGOs.push_back(&efx);
        }
        return mgr;
    }

    engine::RuntimePlatform originalPlatform = engine::Application::GetPlatform();
    std::vector<std::string> sounds;
    std::vector<double> soundTimes;
};

TEST_F(LevelCompleteEfxManagerTest, EveryEffectPopsOnceWithinASecondWithItsSoundAndHaptic) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    LevelCompleteEfxManager& mgr = MakeEfxs(3);
    Tick();
    mgr.PlayAllEfxs();
    for (auto& efx : mgr.EfxGOs) EXPECT_FALSE(efx->IsActiveSelf()) << "hidden until its own moment";
    const double start = engine::Time::timeAsDouble;
    RunFor(1.1);
    EXPECT_EQ(sounds, std::vector<std::string>(3, "PlayConfettiPopAudio"));
    EXPECT_EQ(haptics->Played(), std::vector<HapticTypes>(3, HapticTypes::HeavyImpact));
    for (double t : soundTimes) EXPECT_LE(t - start, 1.0 + 2 * kFrame);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 p = mgr.EfxGOs[static_cast<size_t>(i)]->GetTransform().GetPosition();
        EXPECT_TRUE(mgr.EfxGOs[static_cast<size_t>(i)]->IsActiveSelf());
        EXPECT_LE(std::abs(p.x - static_cast<float>(i) * 3.0f), 1.0f);
        EXPECT_LE(std::abs(p.y - 5.0f), 1.0f);
        EXPECT_FLOAT_EQ(p.z, 2.0f) << "the nudge stays in the view plane";
    }
}

TEST_F(LevelCompleteEfxManagerTest, OnAndroidEachPopIsAMediumImpact) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    LevelCompleteEfxManager& mgr = MakeEfxs(2);
    Tick();
    mgr.PlayAllEfxs();
    RunFor(1.1);
    EXPECT_EQ(haptics->Played(), std::vector<HapticTypes>(2, HapticTypes::MediumImpact));
}

TEST_F(LevelCompleteEfxManagerTest, WithoutEffectsTheCelebrationIsSilent) {
    LevelCompleteEfxManager& mgr = MakeEfxs(0);
    Tick();
    mgr.PlayAllEfxs();
    RunFor(1.1);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(haptics->Played().empty());
}

TEST_F(LevelCompleteEfxManagerTest, StopHidesEveryShownEffect) {
    LevelCompleteEfxManager& mgr = MakeEfxs(2);
    Tick();
    mgr.PlayAllEfxs();
    RunFor(1.1);
    mgr.StopAllEfxs();
    for (auto& efx : mgr.EfxGOs) EXPECT_FALSE(efx->IsActiveSelf());
}

}  // namespace
}  // namespace tavimo
