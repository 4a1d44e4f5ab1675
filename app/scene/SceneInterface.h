#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tavimo {

class LevelCompleteManager;
class LevelFailManager;
class NuxHand;

// The four interface roots of the main scene with their captions and buttons, and the
// settings pop-up template. Buttons carry the names that scripts press them by; MainScene
// binds them to the managers.
struct SceneInterface {
    engine::GameObject* loading = nullptr;
    engine::GameObject* inGame = nullptr;
    engine::GameObject* levelComplete = nullptr;
    engine::GameObject* levelFailed = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* movesText = nullptr;
    engine::GameObject* tutorial = nullptr;
    engine::Text* tutorialNumber = nullptr;
    engine::Text* tutorialDetails = nullptr;
    engine::GameObject* popUpParent = nullptr;
    LevelCompleteManager* completePanel = nullptr;
    LevelFailManager* failedPanel = nullptr;
    engine::Button* retry = nullptr;          // "Retry", in play
    engine::Button* settings = nullptr;       // "Settings", in play
    engine::Button* nextLevel = nullptr;      // "NextLevel", complete panel
    engine::Button* completeRetry = nullptr;  // "LCRetry", complete panel
    engine::Button* failedRetry = nullptr;    // "LCRetry", failed panel
    engine::Canvas* canvas = nullptr;
    // The first-use hint: a container over the board, the rectangle placed at the pin's grip
    // and the hand that presses and drags.
    engine::GameObject* nuxContainer = nullptr;
    engine::RectTransform* nuxHandRect = nullptr;
    NuxHand* nuxHand = nullptr;
    engine::Text* designerNote = nullptr;     // what --watch has to say, over every panel

    // Builds everything under a "Canvas" child of `root`; the panels start hidden.
    static SceneInterface Build(engine::GameObject& root);
    // The settings pop-up, with its toggles, developer panel and buttons bound to its
    // SettingsUIManager.
    static void BuildSettingsPopUp(engine::GameObject& root);
};

}  // namespace tavimo
