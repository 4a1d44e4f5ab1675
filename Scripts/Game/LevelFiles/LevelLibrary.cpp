/*
 * Loads level files into templates and keeps the ones that fail in a refused list, so one bad file
 * does not stop the rest. Load lists a folder, sorts it into play order and passes each file to
 * Add, which reads it, claims its name, reads its deals and builds the template. Tutorials and
 * regular levels go into separate lists, each with a list of sources that grows in step. The
 * static helpers decide from file names what counts as a level and which plays first.
 */
#include "Scripts/Game/LevelFiles/LevelLibrary.h"

#include <algorithm>

#include "Scripts/Game/LevelFiles/LevelDealsFile.h"
#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelTemplateBuilder.h"

namespace tavimo {

LevelLibrary LevelLibrary::Load(const std::filesystem::path& folder, const LevelAssets& assets) {
    LevelLibrary library;
    std::error_code ec;
    // With the error code, a folder that is missing or cannot be examined gives false instead of
    // throwing, and the library comes back with one refusal and no levels.
    if (!std::filesystem::is_directory(folder, ec)) {
        library.refused_.emplace_back(folder.string(), std::vector<LevelFileProblem>{{"", "no such folder of levels"}});
        return library;
    }
    // In play order, so that of two levels with one name the later one is left out.
    std::vector<std::filesystem::path> files = ListFiles(folder);
    std::stable_sort(files.begin(), files.end(), PlaysBefore);
    for (const std::filesystem::path& file : files) {
        if (IsTutorial(file))
            library.Add(file, assets, library.tutorials_, library.tutorialSources_);
        else
            library.Add(file, assets, library.levels_, library.levelSources_);
    }
    return library;
}

LevelLibrary LevelLibrary::LoadSingle(const std::filesystem::path& file, const LevelAssets& assets) {
    LevelLibrary library;
    // The file goes into the regular list even if it is named as a tutorial, and PlayOrder then
    // returns that list alone.
    library.single_ = true;
    library.Add(file, assets, library.levels_, library.levelSources_);
    return library;
}

void LevelLibrary::Add(const std::filesystem::path& file, const LevelAssets& assets,
                       std::vector<std::unique_ptr<engine::Template>>& list, std::vector<Source>& sources) {
    try {
        LevelData level = LevelFile::Load(file);
        // The name is claimed before the deals are read and the template is built, so a level that
        // fails in those later steps has already made its claim.
        if (std::optional<LevelFileError> clash = names_.Claim(level.name, file)) {
            refused_.push_back(std::move(*clash));
            return;
        }
        level.deals = LevelDealsFile::Load(file, &level);
        list.push_back(LevelTemplateBuilder::Build(level, assets));
        // Reached only once the template is in the list, so a throw further up adds to neither
        // list and their indexes stay matched. The name recorded is that of the built root object.
        sources.push_back({list.back()->Root().GetName(), file});
    } catch (const LevelFileError& e) {
        refused_.push_back(e);
    } catch (const std::exception& e) {
        // Whatever else goes wrong building one level leaves that level out, not the game.
        refused_.emplace_back(file.string(), std::vector<LevelFileProblem>{{"", std::string("cannot build the level: ") + e.what()}});
    }
}

std::vector<LevelLibrary::Source> LevelLibrary::PlayOrder() const {
    if (single_) return levelSources_;
    std::vector<Source> order = tutorialSources_;
    order.insert(order.end(), levelSources_.begin(), levelSources_.end());
    return order;
}

std::filesystem::path LevelLibrary::SolutionOf(const std::filesystem::path& levelFile) {
    return levelFile.parent_path() / (levelFile.stem().string() + kSolutionSuffix);
}

// A folder that cannot be opened gives an empty list. Directory iteration has no fixed order,
// hence the sort; LevelIndex takes its positions from this order.
std::vector<std::filesystem::path> LevelLibrary::ListFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (IsLevelFileName(entry.path()) && entry.is_regular_file(ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

bool LevelLibrary::IsSolutionFileName(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string solution = kSolutionSuffix;
    // The length is compared first because the subtraction would wrap around for a name shorter
    // than the suffix.
    return name.size() >= solution.size() && name.compare(name.size() - solution.size(), solution.size(), solution) == 0;
}

bool LevelLibrary::IsLevelFileName(const std::filesystem::path& file) {
    // extension() sees only the last part, so "a.deals.json" also ends in ".json" and has to be
    // excluded by name.
    return file.extension() == ".json" && !IsSolutionFileName(file) && !LevelDealsFile::IsDealsFileName(file);
}

bool LevelLibrary::PlaysBefore(const std::filesystem::path& a, const std::filesystem::path& b) {
    // Names are compared only within the same kind; otherwise the tutorial goes first, whatever
    // the names.
    if (IsTutorial(a) != IsTutorial(b)) return IsTutorial(a);
    return a.filename() < b.filename();
}

bool LevelLibrary::IsTutorial(const std::filesystem::path& file) {
    // Searching backwards from position 0 can match only at the start, so the prefix elsewhere in
    // the name does not count.
    return file.filename().string().rfind(kTutorialPrefix, 0) == 0;
}

std::vector<engine::Ref<engine::GameObject>> LevelLibrary::Roots(
    const std::vector<std::unique_ptr<engine::Template>>& list) {
    std::vector<engine::Ref<engine::GameObject>> roots;
    for (const auto& level : list) roots.emplace_back(&level->Root());
    return roots;
}

}  // namespace tavimo
