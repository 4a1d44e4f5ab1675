#pragma once
#include "engine/core/Behaviour.h"

namespace tavimo {

// Keeps a stretched interface element over the screen's safe area, so what it holds stays
// clear of notches, rounded corners and the home indicator. The insets are read every frame:
// a phone turned round or a browser window resized moves them.
class SafeAreaPanel : public engine::Behaviour {
public:
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
    void Follow();
};

}  // namespace tavimo
