/*
 * Tells a pushed-in pin from a pulled-out one; Pin starts as Unknown.
 */
#pragma once
#include <cstdint>

namespace tavimo {

enum class PinState : std::int32_t {
    Unknown = -1,
    PushedIn = 0,
    PulledOut = 1,
};

const char* ToString(PinState state);

}  // namespace tavimo
