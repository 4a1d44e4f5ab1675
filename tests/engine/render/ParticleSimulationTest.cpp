/*
 * Samples a particle burst at chosen times and checks when it shows, how it moves and which
 * colours it takes. ForEachParticle works out the particles for whatever time it is given, so no
 * test has to tick. Times are counted from GetPlayStartTime, and the system's settings are read
 * when sampling, which lets a test change one and sample the same moment again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

using engine::Particle;
using engine::ParticleSimulation;

namespace {

class ParticleSimulationTest : public tavimo::test::EngineFixture {
protected:
    engine::ParticleSystem& burst = scene->CreateGameObject("burst").AddComponent<engine::ParticleSystem>();

    // Copies the particles out, so that two samples can be compared after the visits are over.
    std::vector<Particle> At(double now, glm::vec3 origin = glm::vec3(0.0f)) const {
        std::vector<Particle> out;
        ParticleSimulation::ForEachParticle(burst, origin, now, [&](const Particle& p) { out.push_back(p); });
        return out;
    }
};

TEST_F(ParticleSimulationTest, ABurstShowsOnlyWhilePlayingAndWithinItsParticlesLifetime) {
    EXPECT_TRUE(At(0.0).empty()) << "never played";
    burst.burstCount = 12;
    burst.Play();
    const double start = burst.GetPlayStartTime();
    EXPECT_EQ(At(start).size(), 12u);
    EXPECT_TRUE(At(start + burst.startLifetime + 0.01).empty());
    burst.Stop();
    EXPECT_TRUE(At(start).empty());
}

TEST_F(ParticleSimulationTest, ParticlesSpreadFallAndFadeTheSameWayEveryTime) {
    burst.burstCount = 20;
    // Two seconds keep the sample at 0.3 s well inside the life of the particles; otherwise the
    // lists compared below could be empty.
    burst.startLifetime = 2.0f;
    burst.duration = 2.0f;
    burst.Play();
    const double t = burst.GetPlayStartTime() + 0.3;
    const auto first = At(t, {1.0f, 2.0f, 0.0f});
    const auto again = At(t, {1.0f, 2.0f, 0.0f});
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position);
        EXPECT_LE(first[i].size, burst.startSize);
        EXPECT_LE(first[i].color.a, 1.0f);
    }
    EXPECT_NE(first[0].position, first[1].position) << "each particle has its own direction";
    // Gravity pulls every particle below where it would fly without it, and only down.
    burst.gravityModifier = 0.0f;
    // Same play, time and origin as before, so gravity is the only difference between the two
    // lists. Equal x values show that the index still names the same particle and that gravity
    // does not push sideways.
    const auto weightless = At(t, {1.0f, 2.0f, 0.0f});
    ASSERT_EQ(weightless.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_LT(first[i].position.y, weightless[i].position.y);
        EXPECT_EQ(first[i].position.x, weightless[i].position.x);
    }
}

// Confetti: a burst set to play on awake starts when its object is switched on, and its
// particles take every colour of its list, not just the start colour.
TEST_F(ParticleSimulationTest, AnAwakeBurstStartsWhenSwitchedOnInAllItsColours) {
    const std::vector<engine::Color> colours = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    burst.burstCount = 60;
    burst.playOnAwake = true;
    burst.startColors = colours;
    // Switched off first, so that switching on is what starts the burst; the test itself never
    // calls Play.
    burst.GetGameObject().SetActive(false);
    EXPECT_FALSE(burst.IsPlaying());
    burst.GetGameObject().SetActive(true);
    ASSERT_TRUE(burst.IsPlaying());
    std::vector<int> seen(colours.size(), 0);
    for (const Particle& p : At(burst.GetPlayStartTime()))
        for (size_t c = 0; c < colours.size(); ++c)
            if (p.color.r == colours[c].r && p.color.g == colours[c].g && p.color.b == colours[c].b) ++seen[c];
    // 60 particles over three colours average 20 each. More than 5 leaves room for an uneven
    // choice but fails if a colour is left out.
    for (size_t c = 0; c < colours.size(); ++c) EXPECT_GT(seen[c], 5) << "colour " << c;
}

}  // namespace
