#include "engine/platform/web/VibrationHapticsBackend.h"

#include <emscripten/emscripten.h>

namespace engine {
namespace {

// Milliseconds on, off, on…; zero-terminated. Impacts are single pulses by weight, the
// notifications short rhythms, so that success and failure feel different.
struct Pattern {
    HapticTypes preset;
    int steps[6];
};

constexpr Pattern kPatterns[] = {
    {HapticTypes::Selection, {8}},           {HapticTypes::Success, {15, 60, 15}},
    {HapticTypes::Warning, {25, 80, 25}},    {HapticTypes::Failure, {40, 60, 40, 60, 40}},
    {HapticTypes::LightImpact, {12}},        {HapticTypes::MediumImpact, {22}},
    {HapticTypes::HeavyImpact, {40}},        {HapticTypes::RigidImpact, {30}},
    {HapticTypes::SoftImpact, {18}},
};

// Some browsers refuse before the first tap or inside iframes; a refused vibration is
// no fault of the game's, so nothing is reported.
EM_JS(void, TavimoVibrate, (const int* steps, int count), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
    var pattern = [];
    for (var i = 0; i < count; i++) pattern.push(HEAP32[(steps >> 2) + i]);
    try { navigator.vibrate(pattern); } catch (e) {}
});

}  // namespace

void VibrationHapticsBackend::Play(HapticTypes preset) {
    for (const Pattern& p : kPatterns) {
        if (p.preset != preset) continue;
        int count = 0;
        while (count < 6 && p.steps[count] > 0) ++count;
        TavimoVibrate(p.steps, count);
    }
}

void VibrationHapticsBackend::Stop() {
    static constexpr int kNone[] = {0};
    TavimoVibrate(kNone, 1);
}

}  // namespace engine
