/*
 * Plays the level-complete celebration against a simulated clock and checks what the player would
 * see, hear and feel. MakeEfxs builds a manager with a row of effects, PlayAllEfxs hides them and
 * gives each a random wait of up to a second, and RunFor(1.1) outlasts the longest wait. The
 * fixture's listener notes every requested sound with its engine time, while haptics come from the
 * base fixture. The nudge tests also depend on the shared random generator, so they seed it just
 * before playing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Scripts/Game/Audio/AudioManager.h"
#include "Scripts/Game/LevelComplete/LevelCompleteEfxManager.h"
#include "engine/platform/Random.h"
#include "engine/platform/window/Application.h"
#include "tests/support/ExpectVec.h"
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
    // The platform is set for the whole process, so a test that switches to Android must hand back
    // the old value or later tests would run under it.
    ~LevelCompleteEfxManagerTest() override { engine::Application::SetPlatform(originalPlatform); }

    LevelCompleteEfxManager& MakeEfxs(int count) {
        auto& go = scene->CreateGameObject("LevelCompleteEfx");
        auto& mgr = go.AddComponent<LevelCompleteEfxManager>();
        for (int i = 0; i < count; ++i) {
            auto& efx = go.CreateChild("confetti");
            // Effect i rests at (3i, 5, 2), so the third stands at x = 6. The nudge tests rebuild
            // this formula by hand, so change both together.
            efx.GetTransform().SetPosition({static_cast<float>(i) * 3.0f, 5.0f, 2.0f});
            mgr.EfxGOs.push_back(&efx);
        }
        return mgr;
    }

    // Read before any test body runs, so it holds the platform from before a test's own
    // SetPlatform.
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
    // A wait can only end on a frame, so a draw close to 1.0 may pop slightly late; two frames of
    // slack cover that.
    for (double t : soundTimes) EXPECT_LE(t - start, 1.0 + 2 * kFrame);
    for (auto& efx : mgr.EfxGOs) EXPECT_TRUE(efx->IsActiveSelf());
}

// Each effect waits its own draw, then moves by the next two draws, in the order the effects
// wake up; the nudge stays in the view plane.
TEST_F(LevelCompleteEfxManagerTest, EachEffectIsNudgedByItsOwnDraws) {
    LevelCompleteEfxManager& mgr = MakeEfxs(3);
    Tick();
    engine::Random::InitState(11);
    // The state is saved right after seeding. The test draws its numbers first, then rewinds to
    // this state so that the manager draws the very same ones.
    const engine::Random::State seeded = engine::Random::GetState();
    std::vector<float> delays(3);
    for (float& d : delays) d = engine::Random::Range(0.0f, 1.0f);
    std::vector<size_t> wakeOrder{0, 1, 2};
    std::sort(wakeOrder.begin(), wakeOrder.end(), [&](size_t a, size_t b) { return delays[a] < delays[b]; });
    // Two effects waking on one frame would leave it open which takes its nudge first, and the
    // prediction below would then depend on more than the delays.
    for (size_t k = 1; k < 3; ++k)
        ASSERT_GT(delays[wakeOrder[k]] - delays[wakeOrder[k - 1]], 2 * kFrame) << "the seed must wake them on distinct frames";
    std::vector<glm::vec3> expected(3);
    // The three delays use up the first three draws; the rest go by waking order, not index. If
    // effect 2 wakes first, it takes draws four and five. Named dx and dy fix the order, which
    // constructor arguments would not.
    for (size_t i : wakeOrder) {
        const float dx = engine::Random::Range(-1.0f, 1.0f);
        const float dy = engine::Random::Range(-1.0f, 1.0f);
        expected[i] = glm::vec3(static_cast<float>(i) * 3.0f + dx, 5.0f + dy, 2.0f);
    }

    engine::Random::SetState(seeded);
    mgr.PlayAllEfxs();
    RunFor(1.1);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(test::VecNear(mgr.EfxGOs[i]->GetTransform().GetPosition(), expected[i])) << "effect " << i;
}

// A long session: every win nudges each effect from its own place, never from where the
// last win left it.
TEST_F(LevelCompleteEfxManagerTest, AHundredWinsLeaveEveryEffectWithinAUnitOfItsPlace) {
    LevelCompleteEfxManager& mgr = MakeEfxs(3);
    Tick();
    engine::Random::InitState(5);
    float farthest = 0.0f;
    for (int win = 1; win <= 100; ++win) {
        mgr.StopAllEfxs();
        mgr.PlayAllEfxs();
        RunFor(1.1);
        for (size_t i = 0; i < 3; ++i) {
            const glm::vec3 off = mgr.EfxGOs[i]->GetTransform().GetPosition() - glm::vec3(static_cast<float>(i) * 3.0f, 5.0f, 2.0f);
            // If nudges added up, a hundred steps of up to one unit would typically drift about
            // six units, so this bound catches a lost resting place. The small extra allows for
            // float rounding.
            EXPECT_LE(std::abs(off.x), 1.0f + 1e-5f) << "win " << win << ", effect " << i;
            EXPECT_LE(std::abs(off.y), 1.0f + 1e-5f) << "win " << win << ", effect " << i;
            EXPECT_NEAR(off.z, 0.0f, 1e-5f);
            farthest = std::max({farthest, std::abs(off.x), std::abs(off.y)});
        }
    }
    // An effect that never moved would pass every bound above, so the largest offset must also be
    // substantial.
    EXPECT_GT(farthest, 0.5f) << "the effects were nudged at all";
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
