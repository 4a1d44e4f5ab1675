#pragma once
#include "Scripts/Framework/QuelmSingleton.h"

namespace tavimo {

// The tray below the board. The level reads its height to place the stop line; slots and
// insertion come with the tray's own logic.
class PlayerHand : public QuelmSingleton<PlayerHand> {};

}  // namespace tavimo
