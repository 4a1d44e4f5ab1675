#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"

namespace engine {

// A burst of particles. Play starts it from the beginning; it counts as playing for its
// duration plus its particles' lifetime, in game time. Children with their own particle
// system play along when Play is called with withChildren.
class ParticleSystem : public Behaviour {
public:
    Color startColor = Color::White();
    float duration = 0.5f;
    float startLifetime = 0.5f;
    float startSpeed = 3.0f;
    float gravityModifier = 1.0f;
    int burstCount = 20;
    // A burst that starts by itself whenever its object is switched on (confetti shown by
    // activating it).
    bool playOnAwake = false;
    // When not empty each particle takes one of these (fixed per particle) instead of startColor.
    std::vector<Color> startColors;

    void OnEnable() override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const;
    double GetPlayStartTime() const { return playStartTime_; }

private:
    double playStartTime_ = 0.0;
    bool started_ = false;
};

}  // namespace engine
