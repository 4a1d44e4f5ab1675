/*
 * Keeps debug lines in one process-wide list until Clear; reading them through Lines does not
 * empty it.
 */
#include "engine/render/DebugLines.h"

namespace engine {
namespace {

bool enabled = false;
std::vector<DebugLines::Line> lines;

}  // namespace

void DebugLines::SetEnabled(bool on) {
    enabled = on;
    // Lines already queued must not outlive switching off.
    if (!on) lines.clear();
}

bool DebugLines::IsEnabled() { return enabled; }

void DebugLines::DrawLine(const glm::vec3& from, const glm::vec3& to, const Color& color) {
    if (enabled) lines.push_back({from, to, color});
}

const std::vector<DebugLines::Line>& DebugLines::Lines() { return lines; }

void DebugLines::Clear() { lines.clear(); }

}  // namespace engine
