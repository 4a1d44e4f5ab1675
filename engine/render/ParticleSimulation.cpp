/*
 * Works out one particle's place, size and colour directly from the system's settings and the time
 * asked for, keeping nothing between calls. Simulate rejects particles that are not alive, then
 * takes lifetime, angle, speed and colour from Unit, a repeatable hash with a separate draw number
 * for each.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

std::uint32_t Mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

std::uint32_t Bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// A number in [0, 1) fixed by the burst's origin, the particle and which draw it is.
float Unit(const glm::vec3& origin, int index, std::uint32_t draw) {
    std::uint32_t h = Mix(Bits(origin.x) ^ 0x9e3779b9U);
    h = Mix(h ^ Bits(origin.y));
    h = Mix(h ^ static_cast<std::uint32_t>(index) * 0x85ebca6bU ^ draw);
    // 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24, just short of 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1U << 24);
}

}  // namespace

int ParticleSimulation::ParticleCount(const ParticleSystem& system) { return std::max(0, system.burstCount); }

bool ParticleSimulation::Simulate(const ParticleSystem& system, const glm::vec3& origin, double now, int index, Particle& out) {
    if (!system.IsPlaying()) return false;
    const float age = static_cast<float>(now - system.GetPlayStartTime());
    const float lifetime = system.startLifetime * (0.6f + 0.4f * Unit(origin, index, 3));
    // Written as !(lifetime > 0) so that a NaN is refused too; the division below relies on it.
    if (age < 0.0f || !(lifetime > 0.0f) || age >= lifetime) return false;
    const float angle = Unit(origin, index, 1) * 6.2831853f;
    const float speed = system.startSpeed * (0.4f + 0.6f * Unit(origin, index, 2));
    const glm::vec3 velocity(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f);
    const glm::vec3 gravity(0.0f, -9.81f * system.gravityModifier, 0.0f);
    // With startLifetime 0.5 and a draw of 0.5 the lifetime is 0.4; at age 0.3 `left` is 0.25, the
    // size 55 % of startSize and the alpha halved.
    const float left = 1.0f - age / lifetime;
    out.position = origin + velocity * age + gravity * (0.5f * age * age);
    out.size = system.startSize * (0.4f + 0.6f * left);
    out.color = system.startColor;
    if (!system.startColors.empty()) {
        // Three colours and a draw of 0.7 give 2.1, so index 2.
        const auto pick = static_cast<std::size_t>(Unit(origin, index, 4) * static_cast<float>(system.startColors.size()));
        out.color = system.startColors[std::min(pick, system.startColors.size() - 1)];
    }
    out.color.a *= std::min(1.0f, left * 2.0f);
    return true;
}

}  // namespace engine
