#pragma once
#include <glm/vec3.hpp>

#include "engine/render/Color.h"

namespace engine {

class ParticleSystem;

// One live particle of a burst, where it is at a moment.
struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.0f;
    Color color;
};

// Where the particles of a playing burst are: every particle leaves the origin at the
// burst's start with its own direction and speed and falls under gravity, shrinking and
// fading over its lifetime. Directions come from a hash of the burst's origin and the
// particle's number, never from the game's random generator, so drawing changes nothing
// in the game and two renders of one frame are the same.
class ParticleSimulation {
public:
    // Calls visit(const Particle&) for each live particle; returns how many there were.
    template <class F>
    static int ForEachParticle(const ParticleSystem& system, const glm::vec3& origin, double now, F&& visit) {
        int live = 0;
        for (int i = 0; i < ParticleCount(system); ++i) {
            Particle p;
            if (!Simulate(system, origin, now, i, p)) continue;
            visit(p);
            ++live;
        }
        return live;
    }

    static int ParticleCount(const ParticleSystem& system);
    // False when particle `index` is not alive at `now`.
    static bool Simulate(const ParticleSystem& system, const glm::vec3& origin, double now, int index, Particle& out);
};

}  // namespace engine
