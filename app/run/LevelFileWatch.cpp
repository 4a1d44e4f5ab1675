#include "app/run/LevelFileWatch.h"

#include <system_error>

namespace tavimo {

LevelFileWatch::LevelFileWatch(std::filesystem::path file) : file_(std::move(file)) { Look(last_); }

bool LevelFileWatch::Look(Stamp& stamp) const {
    std::error_code timeError, sizeError;
    stamp.time = std::filesystem::last_write_time(file_, timeError);
    stamp.size = std::filesystem::file_size(file_, sizeError);
    return !timeError && !sizeError;
}

bool LevelFileWatch::Changed() {
    Stamp now;
    if (!Look(now) || now == last_) return false;
    last_ = now;
    return true;
}

}  // namespace tavimo
