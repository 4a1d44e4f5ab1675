#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"

namespace engine {

// A burst of particles. Play starts it from the beginning; it counts as playing for its
// duration plus its particles' lifetime, in game time. Children with their own particle
// system play along when Play is called with withChildren.
//
// A burst copied for one moment (a ball popping, a pin removed) sets stopAction to Destroy:
// its object goes once the burst is over, so effects never pile up over a long session.
class ParticleSystem : public Behaviour {
public:
    enum class StopAction { None, Destroy };

    Color startColor = Color::White();
    float duration = 0.5f;
    float startLifetime = 0.5f;
    float startSpeed = 3.0f;
    float gravityModifier = 1.0f;
    float startSize = 0.16f;  // a particle's width in world units as it starts; it shrinks to 40 % as it dies
    int burstCount = 20;
    // A burst that starts by itself whenever its object is switched on (confetti shown by
    // activating it).
    bool playOnAwake = false;
    // When not empty each particle takes one of these (fixed per particle) instead of startColor.
    std::vector<Color> startColors;
    // Drawn after the interface instead of with the board: a celebration that showers over
    // the panel it celebrates rather than hiding behind it.
    bool drawOverInterface = false;

    void OnEnable() override;
    StopAction stopAction = StopAction::None;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const;
    double GetPlayStartTime() const { return playStartTime_; }

    void Update() override;

private:
    double playStartTime_ = 0.0;
    bool started_ = false;
};

}  // namespace engine
