#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tavimo {

struct SceneInterface;
class LevelFailManager;
class SafeAreaFit;

// The end-of-level panels: the complete panel (its tutorial and regular variants) and the
// failed panel. Each dims the board and shows an opaque framed card under a ribbon with its
// headline; the card springs in and the dim fades in whenever the panel is shown (the
// "TriggerShow" clips of content/interface/motion.json), and their buttons are large. The
// card shrinks to fit inside the screen's safe area where the reference layout would not.
class EndPanels {
public:
    EndPanels() = delete;

    static void BuildComplete(engine::GameObject& canvas, SceneInterface& ui);
    static void BuildFailed(engine::GameObject& canvas, SceneInterface& ui);

private:
    struct CardLook {
        glm::vec2 size;
        float y;
        engine::Color ribbon;
        engine::Color ribbonShade;
        std::string headline;
    };

    static engine::GameObject& Root(engine::GameObject& canvas, const char* name);
    static engine::GameObject& Card(engine::GameObject& root, const CardLook& look);
    static void Ribbon(engine::GameObject& card, const CardLook& look);
    static engine::GameObject& Shape(engine::GameObject& parent, const char* name, const char* sprite, glm::vec2 position,
                                     glm::vec2 size, const engine::Color& color);
    static engine::Text& Caption(engine::GameObject& parent, const char* name, const std::string& text, float y, float fontSize,
                                 const engine::Color& color);
    static void Stars(engine::GameObject& card, float y);
    static void SymbolsOffer(engine::GameObject& card, LevelFailManager& panel);
    static void PanelTray(engine::GameObject& card, float y, LevelFailManager& panel);
    static SafeAreaFit& FitToScreen(engine::GameObject& card);
    static engine::Button& BigButton(engine::GameObject& card, const char* name, const char* caption, float y, const engine::Color& color);
};

}  // namespace tavimo
