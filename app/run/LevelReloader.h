#pragma once
#include <cstdio>
#include <string>

#include "app/run/LevelFileWatch.h"
#include "app/scene/MainScene.h"

namespace tavimo {

class GameContent;

// --watch: a level designer edits the level file while the game shows it. Each change that
// still loads replaces the level and starts it afresh; a change that does not load leaves the
// last good level on screen and says what is wrong, on screen and on the terminal, until a
// later change loads again.
class LevelReloader {
public:
    LevelReloader(const std::string& levelFile, GameContent& content, MainScene::Managers managers,
                  std::FILE* terminal = stderr);
    // Looks at the file (a few times a wall second) and reloads it once a change has settled.
    void Poll();
    // Loads the file again now; true when the new level is on the board.
    bool Reload();
    // The wall clock the watch looks by; tests step their own.
    void UseWallClock(LevelFileWatch::WallClock clock) { watch_.UseClock(std::move(clock)); }

private:
    void Restart();
    void Show(const std::string& note);

    LevelFileWatch watch_;
    GameContent& content_;
    MainScene::Managers managers_;
    std::FILE* terminal_;
};

}  // namespace tavimo
