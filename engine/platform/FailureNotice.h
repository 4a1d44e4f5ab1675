#pragma once
#include <functional>
#include <string>

namespace engine {

// One line on stderr per run of failures: a service that keeps failing at every write
// (an unwritable data folder) warns once, and warns again only after it has worked in
// between. Play never stops for these; the warning is all the player sees.
class FailureNotice {
public:
    // Prints "tavimo: <message>" unless the current run of failures was already reported.
    void Report(const std::string& message);
    // The operation worked: the next failure is news again.
    void Clear() { reported_ = false; }
    bool IsReported() const { return reported_; }

    // Shown every message reported, after stderr (the headless runner puts them in its
    // event log). Empty for none.
    static void SetObserver(std::function<void(const std::string&)> observer);

private:
    bool reported_ = false;
};

}  // namespace engine
