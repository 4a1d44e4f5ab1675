/*
 * Carries a settled file change into the running game. Poll asks the watch, Reload has the content
 * load the file, and Restart hands the new roots to the level setup before it starts play again. A
 * problem reported by the content ends the path before Restart, so the setup lists and the game
 * state stay untouched.
 */
#include "app/run/LevelReloader.h"

#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "app/scene/GameContent.h"
#include "engine/ui/Text.h"

namespace tavimo {

LevelReloader::LevelReloader(const std::string& levelFile, GameContent& content, MainScene::Managers managers,
                             std::FILE* terminal)
    : watch_(levelFile), content_(content), managers_(std::move(managers)), terminal_(terminal) {}

void LevelReloader::Poll() {
    if (watch_.Changed()) Reload();
}

bool LevelReloader::Reload() {
    // Marking comes before reading, so a save that lands during the load still differs from the
    // stamp and is noticed later. It also keeps a file that fails to load from being tried again
    // at every look.
    watch_.MarkLoaded();
    const std::string problem = content_.ReloadSingleLevel(watch_.File());
    if (!problem.empty()) {
        std::fprintf(terminal_, "tavimo: %s\ntavimo: the last level that loaded stays on screen\n", problem.c_str());
        Show(problem + "\n(the last level that loaded stays on screen)");
        return false;
    }
    Show("");
    Restart();
    std::fprintf(terminal_, "tavimo: reloaded %s\n", watch_.File().string().c_str());
    return true;
}

// The new template takes the old one's place in both lists, and the level starts again as a
// retry would, or as the next level would from an end panel.
void LevelReloader::Restart() {
    LevelSetup* setup = managers_.levelSetup.Get();
    if (!setup) return;
    // Both lists are replaced before the state is examined, so they hold the new roots even during
    // Loading, when neither branch below restarts anything.
    setup->TutorialLevelPrefabs = content_.Levels().TutorialRoots();
    setup->LevelPrefabs = content_.Levels().LevelRoots();
    GameStateManager* state = managers_.gameState.Get();
    InGameManager* inGame = managers_.inGame.Get();
    if (!state || !inGame) return;
    // A level in play restarts with its retry count unchanged.
    if (state->CurGameState == GameState::InGame)
        inGame->StartNewGame(state->RetryCt);
    else if (state->CurGameState != GameState::Loading)
        state->SetCurGameState(GameState::InGame);
}

void LevelReloader::Show(const std::string& note) {
    if (engine::Text* text = managers_.designerNote.Get()) text->SetText(note);
}

}  // namespace tavimo
