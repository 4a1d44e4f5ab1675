#pragma once
#include "engine/core/Ref.h"

namespace engine {
class Scene;
class GameObject;
class Text;
}  // namespace engine

namespace tavimo {

class GameContent;
class GameStateManager;
class InGameManager;
class AudioManager;
class LocalDataManager;
class BallsManager;
class LevelSetup;
class PlayerHand;
class NuxManager;
class GoalLogicManager;
class GoalUiManager;
class GameRater;

// The one scene of the game, built in code: the managers with their scene references, the
// interface roots and the sound collections. It is built under an inactive root, so every
// reference is set before the first Awake runs, as when a saved scene loads.
class MainScene {
public:
    struct Managers {
        engine::Ref<engine::GameObject> root;
        engine::Ref<GameStateManager> gameState;
        engine::Ref<InGameManager> inGame;
        engine::Ref<AudioManager> audio;
        engine::Ref<LocalDataManager> localData;
        engine::Ref<BallsManager> balls;
        engine::Ref<LevelSetup> levelSetup;
        engine::Ref<PlayerHand> tray;
        engine::Ref<NuxManager> nux;
        engine::Ref<engine::Text> designerNote;
        engine::Ref<GoalLogicManager> goalLogic;
        engine::Ref<GoalUiManager> goalPanel;
        engine::Ref<GameRater> rater;
    };

    // Builds the scene and returns its managers, still dormant: switching `root` on wakes
    // them, in hierarchy order.
    static Managers Build(engine::Scene& scene, GameContent& content);

    // World height of the tray: near the bottom of the 24-unit board.
    static constexpr float kTrayY = -10.0f;
    // The camera's distance once fitted to a 9:16 screen, and how far above the origin the
    // middle of the view is then.
    static constexpr float kFittedDistance = 20.78f;
    static constexpr float kViewLift = 0.5f;
};

}  // namespace tavimo
