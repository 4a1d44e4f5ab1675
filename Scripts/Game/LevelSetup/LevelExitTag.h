#pragma once
#include "engine/core/Component.h"

namespace tavimo {

// Marks a level's exit in a template; no code looks for it.
class LevelExitTag : public engine::Component {};

}  // namespace tavimo
