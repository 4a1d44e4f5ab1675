/*
 * Makes the packaged copy of a level folder, in which each readable level has its stored bake
 * replaced by a mark that makes the loader bake it afresh. Write walks the folder, Compact makes
 * one copy and parses it back, and BitDifference looks for the first place where the fresh bake
 * parts from the stored one. Any difference stops the run with a LevelFileError, while a level
 * that does not parse is passed on unchanged.
 */
#include "tools/levelindex/LevelPackage.h"

#include <cstring>
#include <fstream>

#include "Scripts/Game/LevelFiles/LevelDealsFile.h"
#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelFileError.h"
#include "Scripts/Game/LevelFiles/LevelFileReader.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "Scripts/Game/LevelFiles/StrictJsonParser.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

// Bits, not values: 0.0 and -0.0 are one value but not one stored number.
template <class V>
std::optional<std::string> ListBits(const std::string& what, const std::vector<V>& a, const std::vector<V>& b) {
    // Comparing sizes first also keeps the loop below from reading past the end of `b`.
    if (a.size() != b.size())
        return what + " holds " + std::to_string(a.size()) + " points stored, " + std::to_string(b.size()) + " baked at load";
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(V)) != 0) return what + "/" + std::to_string(i) + " differs";
    return std::nullopt;
}

// Gives the first difference as a path, such as /baked/<track>/mesh/vertices/0, or nothing when
// the two agree.
std::optional<std::string> BakeBits(const TrackBakeData& a, const TrackBakeData& b) {
    const std::string at = "/baked/" + a.track;
    if (a.colliders.size() != b.colliders.size()) return at + "/colliders: another count of lines";
    for (std::size_t i = 0; i < a.colliders.size(); ++i)
        if (auto d = ListBits(at + "/colliders/" + std::to_string(i), a.colliders[i], b.colliders[i])) return d;
    if (auto d = ListBits(at + "/mesh/vertices", a.mesh.vertices, b.mesh.vertices)) return d;
    if (auto d = ListBits(at + "/mesh/normals", a.mesh.normals, b.mesh.normals)) return d;
    if (auto d = ListBits(at + "/mesh/uvs", a.mesh.uvs, b.mesh.uvs)) return d;
    for (std::size_t s = 0; s < a.mesh.triangles.size(); ++s)
        if (a.mesh.triangles[s] != b.mesh.triangles[s]) return at + "/mesh/triangles/" + std::to_string(s) + " differs";
    return std::nullopt;
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes what is still buffered, so a full disk may show only now; testing the stream
    // earlier would miss it. A file that failed to open is caught here too.
    out.close();
    if (!out) throw std::runtime_error(file.string() + ": cannot write the packaged level file");
}

// Only the last extension counts, so deals files match as well.
bool IsPackaged(const fs::path& file) { return file.extension() == ".json"; }

}  // namespace

std::string LevelPackage::CompactText(const std::string& text, const std::string& fileName) {
    return Compact(LevelFile::Parse(text, fileName), text);
}

// `stored` must be the parse of this same `text`. The JSON itself is edited, not rebuilt from the
// level, so the sections other than the bake carry over.
std::string LevelPackage::Compact(const LevelData& stored, const std::string& text) {
    std::vector<LevelFileProblem> problems;
    LevelJson doc = *StrictJsonParser::Parse(text, problems);  // it parsed as a level already
    doc["baked"] = LevelFileReader::kBakeAtLoad;
    std::string compact = doc.dump();
    const LevelData loaded = LevelFile::Parse(compact, stored.fileName);
    if (const auto difference = BitDifference(stored, loaded))
        throw LevelFileError(stored.fileName, {{"", "its bake made at load is not the stored one bit for bit (" +
                                                        *difference + "); the package would play another board"}});
    return compact;
}

int LevelPackage::Write(const fs::path& from, const fs::path& into) {
    fs::create_directories(into);
    for (const auto& entry : fs::directory_iterator(into))
        if (IsPackaged(entry.path())) fs::remove(entry.path());
    int written = 0;
    for (const fs::path& file : LevelLibrary::ListFiles(from)) {
        const std::string text = LevelFile::ReadText(file);
        std::optional<LevelData> stored;
        try {
            stored = LevelFile::Parse(text, file.string());
        } catch (const LevelFileError&) {
            // The game names the fault of the file itself, as it does without a package.
        }
        // Compact runs outside the try, so its error for a differing bake reaches the caller and
        // is not taken for a broken level.
        WriteText(into / file.filename(), stored ? Compact(*stored, text) : text);
        ++written;
        const fs::path deals = LevelDealsFile::PathOf(file);
        if (!fs::exists(deals)) continue;
        fs::copy_file(deals, into / deals.filename(), fs::copy_options::overwrite_existing);
        ++written;
    }
    return written;
}

std::optional<std::string> LevelPackage::BitDifference(const LevelData& stored, const LevelData& loaded) {
    // With equal counts and distinct track names, looking up each loaded bake is enough: a stored
    // bake without a partner would leave some loaded one without a match.
    if (stored.baked.size() != loaded.baked.size())
        return std::to_string(stored.baked.size()) + " tracks baked and stored, " + std::to_string(loaded.baked.size()) +
               " at load";
    // The stored section is in its file's order, the loader's in track order: the game
    // finds a track's bake by name.
    for (const TrackBakeData& bake : loaded.baked) {
        const TrackBakeData* kept = stored.FindBake(bake.track);
        if (!kept) return "track '" + bake.track + "' has no stored bake";
        if (auto d = BakeBits(*kept, bake)) return d;
    }
    return std::nullopt;
}

}  // namespace tavimo
