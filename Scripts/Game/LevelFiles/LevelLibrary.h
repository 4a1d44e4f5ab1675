#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelAssets.h"
#include "Scripts/Game/LevelFiles/LevelFileError.h"
#include "Scripts/Game/LevelFiles/LevelNames.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"

namespace tavimo {

// Every shipped level, loaded once at start-up into templates. The files of the folder are
// played in the order of their names; those whose name starts with "tutorial-" are the
// tutorial levels, every other .json file a regular one, except the winning scripts kept
// beside them (NAME.solution.json) and their proven deals (NAME.deals.json, read with their
// level). A file that does not load is left out, with its error kept for the caller to
// report, so no broken level is ever dealt; so is a level whose name a level before it in
// play order already has.
class LevelLibrary {
public:
    static constexpr const char* kTutorialPrefix = "tutorial-";
    // NAME.solution.json beside NAME.json is the level's winning script, not a level.
    static constexpr const char* kSolutionSuffix = ".solution.json";

    // Where a loaded template came from: its level name (the template's name) and file.
    struct Source {
        std::string name;
        std::filesystem::path file;
    };

    static LevelLibrary Load(const std::filesystem::path& folder, const LevelAssets& assets);
    // One file that serves as the only level, tutorial and regular alike (--level-file).
    static LevelLibrary LoadSingle(const std::filesystem::path& file, const LevelAssets& assets);
    // The level files of a folder in play order (every .json file but the solutions, sorted
    // by name).
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder);
    static bool IsLevelFileName(const std::filesystem::path& file);
    static bool IsSolutionFileName(const std::filesystem::path& file);
    static bool IsTutorial(const std::filesystem::path& file);
    // Play order across both lists: every tutorial before every regular level, each by name.
    static bool PlaysBefore(const std::filesystem::path& a, const std::filesystem::path& b);
    // NAME.solution.json beside NAME.json.
    static std::filesystem::path SolutionOf(const std::filesystem::path& levelFile);

    // The templates' roots, as LevelSetup's lists take them.
    std::vector<engine::Ref<engine::GameObject>> TutorialRoots() const { return Roots(single_ ? levels_ : tutorials_); }
    std::vector<engine::Ref<engine::GameObject>> LevelRoots() const { return Roots(levels_); }
    const std::vector<LevelFileError>& Refused() const { return refused_; }
    // The loaded levels in play order: the tutorials, then the regular levels.
    std::vector<Source> PlayOrder() const;

private:
    void Add(const std::filesystem::path& file, const LevelAssets& assets,
             std::vector<std::unique_ptr<engine::Template>>& list, std::vector<Source>& sources);
    static std::vector<engine::Ref<engine::GameObject>> Roots(
        const std::vector<std::unique_ptr<engine::Template>>& list);

    std::vector<std::unique_ptr<engine::Template>> tutorials_;
    std::vector<std::unique_ptr<engine::Template>> levels_;
    std::vector<Source> tutorialSources_;
    std::vector<Source> levelSources_;
    std::vector<LevelFileError> refused_;
    LevelNames names_;
    bool single_ = false;
};

}  // namespace tavimo
