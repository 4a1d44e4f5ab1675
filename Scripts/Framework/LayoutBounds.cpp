#include "Scripts/Framework/LayoutBounds.h"

#include <glm/common.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tavimo {
namespace {

struct Walk {
    bool includeInactive;
    bool any = false;
    engine::RectTransform::Rect box;

    // `origin`: where `go`'s pivot lies in the measured element's units.
    void Visit(const engine::GameObject& go, glm::vec2 origin) {
        for (int i = 0; i < go.GetChildCount(); ++i) {
            const engine::GameObject& part = go.GetChild(i);
            if (!includeInactive && !part.IsActiveSelf()) continue;
            const auto* rect = part.GetComponent<engine::RectTransform>();
            if (!rect) continue;
            const glm::vec2 pivot = origin + rect->GetPivotInParent();
            if (part.GetComponent<engine::Image>() || part.GetComponent<engine::Text>()) Add(pivot, rect->GetRect());
            Visit(part, pivot);
        }
    }

    void Add(glm::vec2 pivot, const engine::RectTransform::Rect& r) {
        box.min = any ? glm::min(box.min, pivot + r.min) : pivot + r.min;
        box.max = any ? glm::max(box.max, pivot + r.max) : pivot + r.max;
        any = true;
    }
};

}  // namespace

// Pivot to pivot down the tree, leaving out every transform's rotation and scale: the parts
// carry none (their animations pose them only as they are painted), and the element's own
// is what a caller of this wants to set.
engine::RectTransform::Rect LayoutBounds::Of(const engine::GameObject& element, bool includeInactive) {
    Walk walk{includeInactive, false, {}};
    walk.Visit(element, glm::vec2(0.0f));
    return walk.box;
}

}  // namespace tavimo
