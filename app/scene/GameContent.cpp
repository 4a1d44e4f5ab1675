/*
 * Turns level files into a playable library, built against the templates this object owns. Both
 * first-time loaders construct the object, fill its library from the shared asset bundle, then
 * throw unless a tutorial and a regular level came out. A reload reports failure as text instead,
 * and swaps libraries only once the new one has a level.
 */
#include "app/scene/GameContent.h"

#include <optional>
#include <stdexcept>

namespace tavimo {

std::filesystem::path GameContent::DefaultFolder() { return TAVIMO_CONTENT_DIR; }
std::filesystem::path GameContent::DefaultIndex() { return TAVIMO_LEVEL_INDEX; }

LevelAssets GameContent::Assets() {
    return {templates_.ball.Root(),       templates_.dropperTile.Root(),     templates_.ballMaterials, templates_.trackMaterial,
            templates_.trackUndersideMaterial, templates_.pinMaterial, &templates_.pinRemoval.Root(), &templates_.pinGrip.Root(),
            templates_.trackRimMaterial};
}

void GameContent::RequirePlayable(const std::string& headline) const {
    // One kind alone is not enough: three regular levels and no tutorial still throw, with each
    // refused file's error on its own indented line.
    if (!levels_.TutorialRoots().empty() && !levels_.LevelRoots().empty()) return;
    std::string reasons;
    for (const LevelFileError& error : levels_.Refused()) reasons += std::string("\n  ") + error.what();
    throw std::runtime_error(headline + reasons);
}

std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& levelsFolder,
                                               const std::filesystem::path& index) {
    std::unique_ptr<GameContent> content(new GameContent());
    // An empty path skips the index, so the library gets a null pointer rather than verdicts.
    const std::optional<LevelIndex> verdicts = index.empty() ? std::nullopt : LevelIndex::Read(index);
    content->levels_ = LevelLibrary::Load(levelsFolder, content->Assets(), verdicts ? &*verdicts : nullptr);
    content->RequirePlayable("no playable levels in '" + levelsFolder.string() +
                             "': the game needs at least one tutorial level (tutorial-*.json) and one regular level");
    return content;
}

std::unique_ptr<GameContent> GameContent::LoadSingleLevel(const std::filesystem::path& levelFile) {
    std::unique_ptr<GameContent> content(new GameContent());
    content->levels_ = LevelLibrary::LoadSingle(levelFile, content->Assets());
    content->RequirePlayable("cannot play the level file '" + levelFile.string() + "'");
    return content;
}

std::string GameContent::ReloadSingleLevel(const std::filesystem::path& levelFile) {
    LevelLibrary fresh = LevelLibrary::LoadSingle(levelFile, Assets());
    // Returning from here leaves both libraries untouched, so the current level plays on.
    if (fresh.LevelRoots().empty()) {
        std::string message;
        for (const LevelFileError& error : fresh.Refused())
            for (const LevelFileProblem& problem : error.Problems())
                message += (message.empty() ? "" : "\n") + problem.Format(error.FileName());
        return message.empty() ? levelFile.string() + ": does not load" : message;
    }
    // Order matters: assigning the fresh library first would destroy templates that a level in
    // play may still use.
    replaced_ = std::move(levels_);
    levels_ = std::move(fresh);
    return "";
}

}  // namespace tavimo
