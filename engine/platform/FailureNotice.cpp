#include "engine/platform/FailureNotice.h"

#include <cstdio>

namespace engine {

void FailureNotice::Report(const std::string& message) {
    if (reported_) return;
    reported_ = true;
    std::fprintf(stderr, "tavimo: %s\n", message.c_str());
    std::fflush(stderr);
}

}  // namespace engine
