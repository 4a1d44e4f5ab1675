/*
 * Turns a hint state into text, with "Unknown" for values outside the enum.
 */
#include "Scripts/Game/Nux/NuxState.h"

namespace tavimo {

const char* ToString(NuxState state) {
    switch (state) {
        case NuxState::Unknown: return "Unknown";
        case NuxState::Hidden: return "Hidden";
        case NuxState::Shown: return "Shown";
    }
    return "Unknown";
}

}  // namespace tavimo
