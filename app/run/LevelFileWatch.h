#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace tavimo {

// Notices when a level file changes on disk: its modification time or size differs from the
// file last loaded. Editors that replace the file (write a copy, rename it over) count too; a
// file that is missing for a moment, half way through such a save, is not a change yet.
//
// It looks on the wall clock, never by game time: a headless run plays thousands of game
// seconds in a wall second, and looking that often caught files half written. A change counts
// only once two looks in a row have found the file the same, so a save still being written is
// left alone until it is done.
class LevelFileWatch {
public:
    // Seconds on a clock that runs with the wall, whatever the game's clock does.
    using WallClock = std::function<double()>;
    static constexpr double kInterval = 0.25;

    explicit LevelFileWatch(std::filesystem::path file, WallClock clock = SteadySeconds);
    // Looks at most once every kInterval wall seconds; true once per change, at the look
    // that finds the new file unchanged since the look before.
    bool Changed();
    // The file as it is now is the one being loaded: not a change for the next looks.
    void MarkLoaded();
    void UseClock(WallClock clock) { clock_ = std::move(clock); }
    const std::filesystem::path& File() const { return file_; }

    static double SteadySeconds();

private:
    struct Stamp {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    bool Look(Stamp& stamp) const;

    std::filesystem::path file_;
    WallClock clock_;
    Stamp loaded_;
    std::optional<Stamp> settling_;  // a new stamp seen once, not yet twice
    std::optional<double> nextLook_;
};

}  // namespace tavimo
