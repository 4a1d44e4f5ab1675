/*
 * Polls a sprite's name each frame and mirrors it as a word in a text.
 */
#include "app/scene/SwitchStateLabel.h"

namespace tavimo {

// Any name without the suffix, even an empty one, reads "Off".
const char* SwitchStateLabel::WordFor(std::string_view sprite) { return sprite.ends_with("-on") ? "On" : "Off"; }

void SwitchStateLabel::LateUpdate() {
    if (!Switch || !State) return;
    const char* word = WordFor(Switch->GetSprite());
    if (State->GetText() != word) State->SetText(word);
}

}  // namespace tavimo
