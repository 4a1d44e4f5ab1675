#pragma once
#include <vector>

#include "app/look/SoundCatalog.h"

namespace tavimo::sounds {

// How each of the game's effects is made, from tones and noise. Variations of one effect
// are the same gesture a little higher or lower, with their own noise, so a round of them
// sounds alive without any one standing out.
class SoundRecipes {
public:
    // The effect's samples at kEffectSampleRate, exactly `spec.seconds` long, not yet
    // balanced. Throws std::invalid_argument for an effect without a recipe.
    static std::vector<float> Effect(const SoundEffectSpec& spec, int variation);
};

}  // namespace tavimo::sounds
