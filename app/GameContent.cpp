/*
 * Builds the game's content from a level folder, loading the levels against the templates of the
 * same object, and throws instead of returning content that lacks tutorials or regular levels.
 */
#include "app/GameContent.h"

#include <stdexcept>

namespace tavimo {

std::filesystem::path GameContent::DefaultFolder() { return TAVIMO_CONTENT_DIR; }

std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& levelsFolder) {
    std::unique_ptr<GameContent> content(new GameContent());
    // A reference, not a copy: the assets below must come from the templates this content keeps.
    GameTemplates& t = content->templates_;
    const LevelAssets assets{t.ball.Root(), t.dropperTile.Root(), t.ballMaterials, nullptr, nullptr, nullptr};
    content->levels_ = LevelLibrary::Load(levelsFolder, assets);
    if (content->levels_.TutorialRoots().empty() || content->levels_.LevelRoots().empty())
        throw std::runtime_error("no playable levels in '" + levelsFolder.string() +
                                 "': the game needs at least one tutorial level (tutorial-*.json) and one regular level");
    return content;
}

}  // namespace tavimo
