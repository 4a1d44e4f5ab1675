/*
 * Keeps the outcome of a full level check as a tab-separated text file, so that a later run can
 * look a level up instead of parsing it. Of pairs the folder's files with the sources a loaded
 * library accepted, Write stores the result, and Read takes it back only if the header and every
 * line parse. Trusted then hashes the level again and hands out an entry only when the hash
 * agrees.
 */
#include "Scripts/Game/LevelFiles/LevelIndex.h"

#include <sstream>
#include <stdexcept>

#include "Scripts/Game/LevelFiles/Fnv1a.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "Scripts/Game/LevelFiles/StrictJsonParser.h"
#include "engine/platform/io/AtomicFile.h"
#include "engine/platform/io/RegularFile.h"

namespace tavimo {
namespace {

constexpr const char* kHeader = "tavimo level index 1";
constexpr const char* kDealsSuffix = ".deals.json";
// An index holds a line per level file; anything much larger is not one of ours.
constexpr std::size_t kMaxIndexBytes = 1u << 20;

}  // namespace

LevelIndex LevelIndex::Of(const LevelLibrary& library, const std::filesystem::path& folder) {
    LevelIndex index;
    const std::vector<LevelLibrary::Source> loaded = library.PlayOrder();
    const std::vector<std::filesystem::path> files = LevelLibrary::ListFiles(folder);
    // The position counts through ListFiles, which sorts by file name alone, so it can differ from
    // the library's play order, where tutorials come first.
    for (size_t i = 0; i < files.size(); ++i) {
        Entry entry{files[i].filename().string(), static_cast<int>(i), HashOf(files[i]), false, ""};
        // A file with no matching source stays refused with an empty name. Whole paths are
        // compared, so the library must have been loaded from the same folder path as the one
        // given here.
        for (const LevelLibrary::Source& source : loaded)
            if (source.file == files[i]) entry.playable = true, entry.name = source.name;
        index.entries_.push_back(std::move(entry));
    }
    return index;
}

std::optional<LevelIndex> LevelIndex::Read(const std::filesystem::path& file) {
    const engine::RegularFileRead read = engine::ReadRegularFile(file, kMaxIndexBytes);
    if (!read.text) return std::nullopt;
    std::istringstream lines(*read.text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) return std::nullopt;
    LevelIndex index;
    while (std::getline(lines, line)) {
        std::optional<Entry> entry = ParseLine(line);
        if (!entry) return std::nullopt;
        index.entries_.push_back(std::move(*entry));
    }
    return index;
}

// hash, verdict ("ok" or "refused"), position, file name, template name; tab-separated.
std::optional<LevelIndex::Entry> LevelIndex::ParseLine(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    // Reading up to tabs yields no field after a final tab, so a refused line, which ends in an
    // empty name, splits into four fields. The fifth is put back here.
    if (fields.size() == 4) fields.emplace_back();
    if (fields.size() != 5 || fields[0].size() != 16 || fields[3].empty()) return std::nullopt;
    if (fields[1] != "ok" && fields[1] != "refused") return std::nullopt;
    Entry entry{fields[3], 0, fields[0], fields[1] == "ok", fields[4]};
    try {
        size_t used = 0;
        entry.position = std::stoi(fields[2], &used);
        // stoi stops at the first character that is no digit: "3x" gives 3 with one character used
        // out of two, and is refused here.
        if (used != fields[2].size() || entry.position < 0) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A playable entry must have a name and a refused one must not; both mismatches are rejected.
    if (entry.playable == entry.name.empty()) return std::nullopt;
    return entry;
}

void LevelIndex::Write(const std::filesystem::path& file) const {
    std::string text = std::string(kHeader) + "\n";
    for (const Entry& e : entries_)
        text += e.hash + "\t" + (e.playable ? "ok" : "refused") + "\t" + std::to_string(e.position) + "\t" + e.file +
                "\t" + e.name + "\n";
    if (const std::error_code ec = engine::WriteFileAtomically(file, text))
        throw std::runtime_error(file.string() + ": cannot write the level index: " + ec.message());
}

const LevelIndex::Entry* LevelIndex::Trusted(const std::filesystem::path& levelFile) const {
    const std::string name = levelFile.filename().string();
    // Only the file name is compared, not the folder, and the first entry with that name decides.
    // The returned pointer refers into entries_, so it lasts no longer than this index.
    for (const Entry& entry : entries_) {
        if (entry.file != name) continue;
        if (!entry.playable) return nullptr;
        return HashOf(levelFile) == entry.hash ? &entry : nullptr;
    }
    return nullptr;
}

std::string LevelIndex::HashOf(const std::filesystem::path& levelFile) {
    const std::size_t limit = StrictJsonParser::LevelFileLimits().maxBytes;
    const engine::RegularFileRead level = engine::ReadRegularFile(levelFile, limit);
    if (!level.text) return "";
    Fnv1a hash;
    hash.Add(*level.text);
    // For "a.json" this is "a.deals.json" in the same folder.
    const std::filesystem::path deals = levelFile.parent_path() / (levelFile.stem().string() + kDealsSuffix);
    const engine::RegularFileRead dealsRead = engine::ReadRegularFile(deals, limit);
    // A deals file that appears, changes or goes away changes the level as well.
    hash.Add(dealsRead.text ? "deals:" + *dealsRead.text : std::string("no deals"));
    return hash.Hex();
}

}  // namespace tavimo
