/*
 * Numbers the top-level states GameStateManager moves between and turns each into its name as
 * static text, which the caller must not free.
 */
#pragma once
#include <cstdint>

namespace tavimo {

// The top-level states of the game.
enum class GameState : std::int32_t {
    Unknown = 0,
    Loading = 1,
    InGame = 2,
    LevelFailed = 3,
    LevelComplete = 4,
};

inline const char* ToString(GameState state) {
    switch (state) {
        case GameState::Unknown: return "Unknown";
        case GameState::Loading: return "Loading";
        case GameState::InGame: return "InGame";
        case GameState::LevelFailed: return "LevelFailed";
        case GameState::LevelComplete: return "LevelComplete";
    }
    // Reached by a value outside the enumerators, such as a cast 7.
    return "Unknown";
}

}  // namespace tavimo
