#pragma once

namespace engine {

// The global listener: one volume that scales every source that does not ignore it.
class AudioListener {
public:
    static float GetVolume() { return volume_; }
    static void SetVolume(float volume) { volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume); }

private:
    static inline float volume_ = 1.0f;
};

}  // namespace engine
