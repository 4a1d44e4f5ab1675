#include "Scripts/Game/LevelFiles/LevelFile.h"

#include <fstream>
#include <sstream>

#include "Scripts/Game/LevelFiles/LevelFileReader.h"
#include "Scripts/Game/LevelFiles/LevelValidator.h"
#include "Scripts/Game/LevelFiles/StrictJsonParser.h"

namespace tavimo {

LevelData LevelFile::Load(const std::filesystem::path& path) { return Parse(ReadText(path), path.string()); }

LevelData LevelFile::Parse(const std::string& text, const std::string& fileName) {
    std::optional<LevelData> level;
    std::vector<LevelFileProblem> problems = Check(text, &level);
    if (!problems.empty()) throw LevelFileError(fileName, std::move(problems));
    level->fileName = fileName;
    return std::move(*level);
}

std::vector<LevelFileProblem> LevelFile::Check(const std::string& text, std::optional<LevelData>* level) {
    std::vector<LevelFileProblem> problems;
    const std::optional<LevelJson> doc = StrictJsonParser::Parse(text, problems);
    if (!doc) return problems;
    LevelData data;
    if (!LevelFileReader(problems).Read(*doc, data)) return problems;
    problems = LevelValidator::Validate(data);
    if (problems.empty() && level) *level = std::move(data);
    return problems;
}

std::string LevelFile::ReadText(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw LevelFileError(path.string(), {{"", "no such file"}});
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) throw LevelFileError(path.string(), {{"", "cannot read the file"}});
    return text.str();
}

}  // namespace tavimo
