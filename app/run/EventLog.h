#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace tavimo {

// The observable events of a run, one JSON object a line, each stamped with game time and
// frame. Field order is fixed, so two runs with the same inputs give the same bytes.
class EventLog {
public:
    // "-" writes to standard output, an empty path writes nowhere. Throws if the file
    // cannot be opened.
    explicit EventLog(const std::string& path);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Writes {"t":…,"frame":…,"ev":kind, …fields}.
    void Write(const char* kind, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
    bool IsOpen() const { return file_ != nullptr; }
    // Shown every line as it is written (also when no file is open), e.g. to a script
    // waiting for an event.
    void SetObserver(std::function<void(const nlohmann::ordered_json&)> observer) { observer_ = std::move(observer); }

private:
    std::function<void(const nlohmann::ordered_json&)> observer_;
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
};

}  // namespace tavimo
