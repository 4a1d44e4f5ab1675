#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/look/SoundCatalog.h"
#include "engine/audio/AudioClip.h"

namespace tavimo {

// The clips of every sound collection and of the music. It starts with silent clips of
// the catalogue's lengths, which is all a headless run needs; where sound is heard the
// files of content/audio replace them.
class GameSounds {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    static constexpr std::size_t kEffects = std::size(kSoundEffects);

    GameSounds();

    // Reads every file of the catalogue from `folder`. A file that cannot be read keeps
    // its silent clip, with one line on stderr naming it and the reason, and play goes on.
    // Returns how many files were read.
    int LoadFrom(const std::filesystem::path& folder);

    // The takes of effect `index` (kSoundEffects order), one per variation.
    const std::vector<Clip>& Effect(std::size_t index) const { return effects_[index]; }
    const Clip& Music() const { return music_; }

private:
    static bool LoadInto(Clip& clip, const std::filesystem::path& file);

    std::array<std::vector<Clip>, kEffects> effects_;
    Clip music_;
};

}  // namespace tavimo
