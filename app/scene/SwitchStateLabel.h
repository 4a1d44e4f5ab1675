#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tavimo {

// The word under a settings switch's caption saying its state, "On" or "Off", so the state
// never rests on the fill alone. It follows the switch's sprite (NAME-on or NAME-off), which
// the settings set, so nothing else has to remember to update it.
class SwitchStateLabel : public engine::Behaviour {
public:
    engine::Ref<engine::Image> Switch;
    engine::Ref<engine::Text> State;

    void LateUpdate() override;
    static const char* WordFor(std::string_view sprite);
};

}  // namespace tavimo
