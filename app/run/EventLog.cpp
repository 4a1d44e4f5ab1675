#include "app/run/EventLog.h"

#include <cmath>

#include "engine/loop/Time.h"

namespace tavimo {

EventLog::EventLog(const std::string& path) {
    if (!path.empty()) file_.emplace(path, "the event log");
}

std::string EventLog::Close() { return file_ ? file_->Close() : std::string(); }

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
    // A byte that is not UTF-8 (from a file name, a damaged file quoted in a warning) would
    // make the writer throw; it is written as U+FFFD, and every valid line stays as it was.
    file_->Write(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

}  // namespace tavimo
