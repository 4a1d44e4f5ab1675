/*
 * Prints a message to stderr and passes it to one process-wide observer, but only for the first
 * failure since the last Clear.
 */
#include "engine/platform/FailureNotice.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

std::function<void(const std::string&)>& Observer() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

}  // namespace

void FailureNotice::SetObserver(std::function<void(const std::string&)> observer) { Observer() = std::move(observer); }

void FailureNotice::Report(const std::string& message) {
    if (reported_) return;
    // Set before the observer runs, so a report it triggers on this same notice returns at once.
    reported_ = true;
    std::fprintf(stderr, "tavimo: %s\n", message.c_str());
    std::fflush(stderr);
    if (Observer()) Observer()(message);
}

}  // namespace engine
