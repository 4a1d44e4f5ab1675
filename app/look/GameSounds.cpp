#include "app/look/GameSounds.h"

#include <cstdio>

#include "engine/audio/WavReader.h"

namespace tavimo {

GameSounds::GameSounds() {
    for (std::size_t i = 0; i < kEffects; ++i) {
        const SoundEffectSpec& spec = kSoundEffects[i];
        // One silent clip serves every take: only its length is ever observed.
        effects_[i].assign(static_cast<std::size_t>(spec.variations), engine::AudioClip::Silent(spec.name, spec.seconds));
    }
    music_ = engine::AudioClip::Silent("Music", kMusic.headlessSeconds);
}

bool GameSounds::LoadInto(Clip& clip, const std::filesystem::path& file) {
    try {
        clip = engine::WavReader::Load(file);
        return true;
    } catch (const engine::WavError& e) {
        std::fprintf(stderr, "tavimo: sound left silent: %s\n", e.what());
        return false;
    }
}

int GameSounds::LoadFrom(const std::filesystem::path& folder) {
    int loaded = 0;
    for (std::size_t i = 0; i < kEffects; ++i)
        for (int v = 0; v < kSoundEffects[i].variations; ++v)
            loaded += LoadInto(effects_[i][static_cast<std::size_t>(v)], folder / EffectFileName(kSoundEffects[i], v)) ? 1 : 0;
    loaded += LoadInto(music_, folder / MusicFileName()) ? 1 : 0;
    return loaded;
}

}  // namespace tavimo
