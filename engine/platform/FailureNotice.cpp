#include "engine/platform/FailureNotice.h"

#include <cstdio>
#include <utility>

#include "engine/platform/io/Utf8Text.h"

namespace engine {
namespace {

std::function<void(const std::string&)>& Observer() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

}  // namespace

void FailureNotice::SetObserver(std::function<void(const std::string&)> observer) { Observer() = std::move(observer); }

// A message can quote a damaged file or a folder's name, bytes that need not be UTF-8: the
// event log and the terminal are given valid text, with each bad byte written as \xNN.
void FailureNotice::Report(const std::string& message) {
    if (reported_) return;
    reported_ = true;
    const std::string text = Utf8Text::Valid(message);
    std::fprintf(stderr, "tavimo: %s\n", text.c_str());
    std::fflush(stderr);
    if (Observer()) Observer()(text);
}

}  // namespace engine
