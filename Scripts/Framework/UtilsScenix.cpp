#include "Scripts/Framework/UtilsScenix.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tavimo {
namespace {

// Nearest whole number, an exact half going to the even neighbour; independent of the
// floating-point rounding mode.
double RoundHalfToEven(double v) {
    const double lower = std::floor(v);
    const double frac = v - lower;
    if (frac > 0.5) return lower + 1.0;
    if (frac < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

}  // namespace

bool UtilsScenix::IsDebugBuild() { return engine::Application::GetVersion().starts_with("0.0"); }

std::string UtilsScenix::GetBuildVerStr() {
    if (IsDebugBuild()) return "Debug";
    std::string version = engine::Application::GetVersion();
    std::replace(version.begin(), version.end(), '.', '_');
    return version;
}

float UtilsScenix::RoundFloat(float value, int digits) {
    const float p = static_cast<float>(std::pow(10.0, digits));
    const float v = p * value;
    const float whole = static_cast<float>(RoundHalfToEven(static_cast<double>(v)));
    return whole / p;
}

void UtilsScenix::SetTextAlpha(engine::Text* text, float alpha) {
    if (!text) return;
    engine::Color color = text->GetColor();
    color.a = alpha;
    text->SetColor(color);
}

void UtilsScenix::SetImageAlpha(engine::Image* img, float alpha) {
    if (!img) return;
    engine::Color color = img->GetColor();
    color.a = alpha;
    img->SetColor(color);
}

glm::vec3 UtilsScenix::GetScreenToUISpace(const engine::Canvas& canvas, const glm::vec3& screenPos) {
    const auto* rect = canvas.GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) return glm::vec3(0.0f);
    glm::vec2 local(0.0f);
    // The conversion's success is not tested: an edge-on canvas gives the origin.
    engine::RectTransform::ScreenPointToLocalPointInRectangle(*rect, glm::vec2(screenPos), nullptr, local);
    return glm::vec3(local, 0.0f);
}

}  // namespace tavimo
