/*
 * Takes a level from disk to LevelData in three stages: strict JSON parsing, reading into the
 * structs, then validation and baking. Check runs them and stops at the first stage that fails,
 * because the next one needs its result. Load and Parse are built on Check and throw where it
 * returns problems.
 */
#include "Scripts/Game/LevelFiles/LevelFile.h"


#include "Scripts/Game/LevelFiles/LevelFileReader.h"
#include "Scripts/Game/LevelFiles/LevelValidator.h"
#include "Scripts/Game/LevelFiles/StrictJsonParser.h"
#include "engine/platform/io/RegularFile.h"

namespace tavimo {
namespace {

// A file of a million bad values would otherwise give a million messages.
std::vector<LevelFileProblem> Capped(std::vector<LevelFileProblem> problems) {
    constexpr std::size_t kMax = 100;
    if (problems.size() <= kMax) return problems;
    // Counted before the list is cut: of 250 problems the first 100 stay and the added entry says
    // "and 150 more problems".
    const std::size_t more = problems.size() - kMax;
    problems.resize(kMax);
    problems.push_back({"", "and " + std::to_string(more) + " more problems"});
    return problems;
}

}  // namespace

LevelData LevelFile::Load(const std::filesystem::path& path) { return Parse(ReadText(path), path.string()); }

LevelData LevelFile::Parse(const std::string& text, const std::string& fileName) {
    std::optional<LevelData> level;
    std::vector<LevelFileProblem> problems = Check(text, &level);
    // Past this line `level` is set, since Check fills it whenever it returns no problems.
    if (!problems.empty()) throw LevelFileError(fileName, std::move(problems));
    level->fileName = fileName;
    return std::move(*level);
}

std::vector<LevelFileProblem> LevelFile::Check(const std::string& text, std::optional<LevelData>* level) {
    std::vector<LevelFileProblem> problems;
    const std::optional<LevelJson> doc = StrictJsonParser::Parse(text, problems);
    if (!doc) return Capped(std::move(problems));
    LevelData data;
    if (!LevelFileReader(problems).Read(*doc, data)) return Capped(std::move(problems));
    problems = Capped(LevelValidator::ValidateAndBake(data));
    if (problems.empty() && level) *level = std::move(data);
    return problems;
}

std::string LevelFile::ReadText(const std::filesystem::path& path) {
    // The parser's own byte limit is applied while reading, so an oversized file is turned away
    // before its text reaches the parser.
    engine::RegularFileRead read = engine::ReadRegularFile(path, StrictJsonParser::LevelFileLimits().maxBytes);
    if (!read.text) throw LevelFileError(path.string(), {{"", read.reason}});
    return std::move(*read.text);
}

}  // namespace tavimo
