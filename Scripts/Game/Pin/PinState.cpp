/*
 * Turns a pin state into fixed text; a value outside the enumerators also reads "Unknown".
 */
#include "Scripts/Game/Pin/PinState.h"

namespace tavimo {

const char* ToString(PinState state) {
    switch (state) {
        case PinState::Unknown: return "Unknown";
        case PinState::PushedIn: return "PushedIn";
        case PinState::PulledOut: return "PulledOut";
    }
    return "Unknown";
}

}  // namespace tavimo
