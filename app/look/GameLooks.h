#pragma once

namespace tavimo {

// The shapes and tints behind the game's sprite names (tray slots, pins, dropper tiles,
// buttons, the settings toggles, the hint's hand, the ball symbols), registered with the
// engine once before the first frame.
class GameLooks {
public:
    static void Register();

private:
    static void RegisterBoard();
    static void RegisterSymbols();
};

}  // namespace tavimo
