#include "app/run/EventLog.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/loop/Time.h"

namespace tavimo {

EventLog::EventLog(const std::string& path) {
    if (path.empty()) return;
    if (path == "-") {
        file_ = stdout;
        return;
    }
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) throw std::runtime_error("cannot write the event log '" + path + "': " + std::strerror(errno));
    ownsFile_ = true;
}

EventLog::~EventLog() {
    if (ownsFile_) std::fclose(file_);
    else if (file_) std::fflush(file_);
}

void EventLog::Write(const char* kind, const nlohmann::ordered_json& fields) {
    if (!file_ && !observer_) return;
    nlohmann::ordered_json line;
    // Microseconds are plenty and keep the numbers short.
    line["t"] = std::round(engine::Time::timeAsDouble * 1e6) / 1e6;
    line["frame"] = engine::Time::frameCount;
    line["ev"] = kind;
    for (const auto& [key, value] : fields.items()) line[key] = value;
    if (observer_) observer_(line);
    if (!file_) return;
    // A message may quote a damaged file's bytes (a preference file's parse error does):
    // bytes that are not UTF-8 are written as U+FFFD rather than throwing out of the game.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

}  // namespace tavimo
