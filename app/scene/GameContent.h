#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "app/look/GameSounds.h"
#include "app/scene/GameTemplates.h"

namespace tavimo {

// Everything the scene copies from: the built-in templates and palette, and every shipped
// level built into a template once (with the build's index, when it is first played). It
// outlives the scene.
class GameContent {
public:
    // Loads the levels of `levelsFolder`. Files that do not load are left out and listed
    // in Refused(); a folder without at least one tutorial and one regular level is an error.
    // With `index` (the build's verdicts on the folder, see LevelIndex), the files it vouches
    // for are only built when played.
    static std::unique_ptr<GameContent> Load(const std::filesystem::path& levelsFolder,
                                             const std::filesystem::path& index = {});
    // One level file as the only level, tutorial and regular alike.
    static std::unique_ptr<GameContent> LoadSingleLevel(const std::filesystem::path& levelFile);

    // Loads `levelFile` again in place of the single level. On a file that does not load,
    // keeps the level it had and returns the loader's message (file, JSON path, reason);
    // empty on success. The replaced level's templates stay alive until the next reload, so a
    // level copied from them can finish its frame.
    std::string ReloadSingleLevel(const std::filesystem::path& levelFile);

    // The content folder of this build: --content-dir, else the source tree's content/.
    static std::filesystem::path DefaultFolder();
    // The index this build made of DefaultFolder()'s levels.
    static std::filesystem::path DefaultIndex();

    GameTemplates& Templates() { return templates_; }
    // Silent until LoadFrom is called on it, which only a run that is heard does.
    GameSounds& Sounds() { return sounds_; }
    const LevelLibrary& Levels() const { return levels_; }

private:
    GameContent() = default;
    LevelAssets Assets();
    void RequirePlayable(const std::string& headline) const;
    GameTemplates templates_;
    GameSounds sounds_;
    LevelLibrary levels_;
    LevelLibrary replaced_;
};

}  // namespace tavimo
