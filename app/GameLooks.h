#pragma once

namespace tavimo {

// The shapes and tints behind the game's sprite names (tray slots, pins, dropper tiles,
// buttons, the settings toggles), registered with the engine once before the first frame.
class GameLooks {
public:
    static void Register();
};

}  // namespace tavimo
