/*
 * Reads, checks and writes the list of extra seeds and their winning scripts that sits beside a
 * level file. Load finds that file, gives its text to Check and throws if a single problem comes
 * back, so a caller gets the whole list or an exception. Check collects faults in one problem list
 * shared with the parser and the JSON reader, and moves on past a bad entry to report several at
 * once. Write goes the other way and puts out the two keys Check asks for.
 */
#include "Scripts/Game/LevelFiles/LevelDealsFile.h"

#include <algorithm>
#include <limits>
#include <set>
#include <sstream>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelFileError.h"
#include "Scripts/Game/LevelFiles/LevelJsonReader.h"
#include "Scripts/Game/LevelFiles/StrictJsonParser.h"
#include "Scripts/Game/LevelSetup/LevelDeal.h"

namespace tavimo {
namespace {

constexpr std::int32_t kMinSeed = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxSeed = std::numeric_limits<std::int32_t>::max();

// A script is a list of pin taps and waits; what each action means is the game's to check
// when it plays, but a winning script always taps at least once.
void CheckScript(const LevelJson& script, const std::string& path, LevelJsonReader& json) {
    if (!json.Array(script, path)) return;
    if (script.empty()) return json.Fail(path, "a winning script needs at least one action");
    for (std::size_t i = 0; i < script.size(); ++i)
        if (!script[i].is_object()) json.Fail(LevelJsonReader::Child(path, i), "an action must be an object");
}

}  // namespace

// stem() drops the last extension before the suffix goes on: "levels/07.json" becomes
// "levels/07.deals.json" in the same folder.
std::filesystem::path LevelDealsFile::PathOf(const std::filesystem::path& levelFile) {
    return levelFile.parent_path() / (levelFile.stem().string() + kSuffix);
}

bool LevelDealsFile::IsDealsFileName(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string suffix = kSuffix;
    // The size test has to come first: sizes are unsigned, so for a name shorter than the suffix
    // the subtraction would wrap and compare would throw std::out_of_range.
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<ProvenDeal> LevelDealsFile::Load(const std::filesystem::path& levelFile, const LevelData* level) {
    const std::filesystem::path file = PathOf(levelFile);
    std::error_code ec;
    // With the error_code overload a failed lookup gives false instead of throwing, and the level
    // then has no extra deals.
    if (!std::filesystem::exists(file, ec)) return {};
    std::vector<ProvenDeal> deals;
    std::vector<LevelFileProblem> problems = Check(LevelFile::ReadText(file), level, &deals);
    if (!problems.empty()) throw LevelFileError(file.string(), std::move(problems));
    return deals;
}

std::vector<LevelFileProblem> LevelDealsFile::Check(const std::string& text, const LevelData* level,
                                                    std::vector<ProvenDeal>* deals) {
    std::vector<LevelFileProblem> problems;
    const std::optional<LevelJson> doc = StrictJsonParser::Parse(text, problems);
    if (!doc) return problems;
    LevelJsonReader json(problems);
    if (!json.Array(*doc, "")) return problems;
    // An empty list passes even for a level whose board is the same with every seed.
    if (level && !doc->empty() && !LevelDeal::Of(*level).DependsOnSeed())
        json.Fail("", "level " + level->name + " deals the same board with every seed, so it has no other deals to prove");
    std::vector<ProvenDeal> read;
    std::set<std::int32_t> seeds;
    for (std::size_t i = 0; i < doc->size(); ++i) {
        const std::string path = LevelJsonReader::Child("", i);
        const LevelJson& entry = (*doc)[i];
        // An entry with faulty keys is skipped whole, so its seed takes no part in the duplicate
        // test.
        if (!json.Object(entry, path, "a deal", {"seed", "script"}, {"seed", "script"})) continue;
        ProvenDeal proven;
        const bool seedRead = json.Int(entry["seed"], LevelJsonReader::Child(path, "seed"), kMinSeed, kMaxSeed, proven.seed);
        // Guarded by seedRead: a seed that was refused would otherwise be compared by whatever
        // proven.seed holds, 0 by default, and could raise a second, misleading fault.
        if (seedRead && !seeds.insert(proven.seed).second)
            json.Fail(LevelJsonReader::Child(path, "seed"), "seed " + std::to_string(proven.seed) + " is given twice");
        const auto& firstPass = level ? level->settings.seeds : std::vector<std::int32_t>{};
        if (seedRead && std::find(firstPass.begin(), firstPass.end(), proven.seed) != firstPass.end())
            json.Fail(LevelJsonReader::Child(path, "seed"), "seed " + std::to_string(proven.seed) +
                                                                " is a first-pass seed, whose win is NAME.solution.json");
        CheckScript(entry["script"], LevelJsonReader::Child(path, "script"), json);
        proven.script = entry["script"].dump();
        read.push_back(std::move(proven));
    }
    // All or nothing: after a fault the caller's vector keeps what it had.
    if (problems.empty() && deals) *deals = std::move(read);
    return problems;
}

std::string LevelDealsFile::Write(const std::vector<ProvenDeal>& deals) {
    std::ostringstream out;
    out << "[";
    for (std::size_t i = 0; i < deals.size(); ++i) {
        // The script must be valid JSON text, as Check stores it; parse throws on anything else.
        const LevelJson script = LevelJson::parse(deals[i].script);
        out << (i ? ",\n" : "\n") << "  {\"seed\": " << deals[i].seed << ", \"script\": [";
        for (std::size_t a = 0; a < script.size(); ++a) out << (a ? ",\n    " : "\n    ") << script[a].dump(-1, ' ', false);
        out << "\n  ]}";
    }
    // No newline has followed the opening bracket yet when there are no deals, so an empty list
    // comes out as "[]" on one line.
    out << (deals.empty() ? "]\n" : "\n]\n");
    return out.str();
}

}  // namespace tavimo
