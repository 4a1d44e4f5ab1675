#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavimo {

// What the command line asks of a run of the game.
struct RunOptions {
    bool headless = false;
    std::string dataDir;       // empty: the user's data folder
    std::string eventsPath;    // "-": standard output; empty: no event log
    int fps = 60;
    // The window's frame function with a simulated display at this many frames a second
    // (with a fixed, seeded jitter); 0: the real display. With --headless nothing is drawn.
    int displayHz = 0;
    double maxSeconds = 30.0;  // game time after which a headless run stops
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string version;       // empty: the build's own version
    std::string contentDir;    // empty: the content folder of this build
    std::string levelFile;     // the only level, tutorial and regular alike
    bool watch = false;        // reload levelFile whenever it changes on disk
    std::optional<int> startLevel;  // level index to jump to before the first level starts
    std::optional<std::int32_t> seed;  // deal every level with this seed, proven or not
    std::string scriptPath;    // taps and presses to play
    bool autoplay = false;     // play every level from its stored solution
    int attempts = 0;          // with autoplay: play this many levels, going round the list
    std::string soakReport;    // with autoplay: one line of measurements per level attempt
    // A headless run also ends once its level is lost, or once no tap is left to play and the
    // board has come to rest (BoardStillness); the event log then says "board_still".
    bool untilStill = false;
    bool maxSecondsGiven = false;  // a window plays on until closed unless --max-seconds is given
    int windowWidth = 540;     // the window's size in screen coordinates
    int windowHeight = 960;
    bool fullscreen = false;
    struct Screenshot {
        double time = 0.0;  // game seconds
        std::string path;
    };
    std::vector<Screenshot> screenshots;  // in the order given
    std::string levelScreenshotsDir;      // run the level screenshot tool into this folder
    // Not an option: set by the window when a sound device is open, so that the session
    // reads the sound files. Elsewhere every clip stays silent, timed by its length.
    bool loadSounds = false;
    std::string connectivityUrl;  // the page the review prompt's check fetches; empty: none
    std::string connectivityCa;   // trust only this CA file for it (a test server's)

    // Parses argv. On --help, or on a bad option, prints to stdout/stderr and returns the
    // exit code to end with instead of options.
    static std::optional<RunOptions> Parse(int argc, char** argv, int& exitCode);
};

}  // namespace tavimo
