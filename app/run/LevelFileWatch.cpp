/*
 * Reports a changed file by moving its stamp through three places: a fresh look, settling_ and
 * loaded_. Changed advances the stamp one place per look, while MarkLoaded takes the file's
 * present stamp straight into loaded_ and drops any candidate.
 */
#include "app/run/LevelFileWatch.h"

#include <chrono>
#include <system_error>

namespace tavimo {

LevelFileWatch::LevelFileWatch(std::filesystem::path file, WallClock clock)
    : file_(std::move(file)), clock_(std::move(clock)) {
    Look(loaded_);
}

double LevelFileWatch::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool LevelFileWatch::Look(Stamp& stamp) const {
    std::error_code timeError, sizeError;
    stamp.time = std::filesystem::last_write_time(file_, timeError);
    stamp.size = std::filesystem::file_size(file_, sizeError);
    return !timeError && !sizeError;
}

bool LevelFileWatch::Changed() {
    const double now = clock_();
    if (nextLook_ && now < *nextLook_) return false;
    nextLook_ = now + kInterval;
    Stamp stamp;
    // A failed look or a return to the loaded stamp drops the candidate, so two equal looks are
    // needed afresh.
    if (!Look(stamp) || stamp == loaded_) {
        settling_.reset();
        return false;
    }
    // An empty settling_ also differs: a stamp first seen at 1.00 s is reported at 1.25 s if
    // unchanged, otherwise the newer one replaces it and waits.
    if (settling_ != stamp) {
        settling_ = stamp;
        return false;
    }
    loaded_ = stamp;
    settling_.reset();
    return true;
}

void LevelFileWatch::MarkLoaded() {
    Look(loaded_);
    settling_.reset();
}

}  // namespace tavimo
