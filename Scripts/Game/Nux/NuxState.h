/*
 * Defines the hint's states with fixed numbers and their text form.
 */
#pragma once
#include <cstdint>

namespace tavimo {

enum class NuxState : std::int32_t {
    Unknown = -1,
    Hidden = 0,
    Shown = 1,
};

const char* ToString(NuxState state);

}  // namespace tavimo
