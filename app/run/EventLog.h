#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/io/OutputFile.h"

namespace tavimo {

// The observable events of a run, one JSON object a line, each stamped with game time and
// frame. Field order is fixed, so two runs with the same inputs give the same bytes.
class EventLog {
public:
    // "-" writes to standard output, an empty path writes nowhere. Throws if the file
    // cannot be opened.
    explicit EventLog(const std::string& path);
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Writes {"t":…,"frame":…,"ev":kind, …fields}.
    void Write(const char* kind, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
    bool IsOpen() const { return file_.has_value(); }
    // Ends the log: "" when every line reached the file, else the first failure, naming it.
    std::string Close();
    // Shown every line as it is written (also when no file is open), e.g. to a script
    // waiting for an event.
    void SetObserver(std::function<void(const nlohmann::ordered_json&)> observer) { observer_ = std::move(observer); }

private:
    std::function<void(const nlohmann::ordered_json&)> observer_;
    std::optional<engine::OutputFile> file_;
};

}  // namespace tavimo
