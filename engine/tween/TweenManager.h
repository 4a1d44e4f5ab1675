#pragma once

namespace engine {

// Placeholder until the tween module lands: advances and kills the scene's tweens.
class TweenManager {
public:
    void Advance(float dt);
    void KillAll(bool complete = false);
};

}  // namespace engine
