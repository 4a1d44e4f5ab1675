#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "Scripts/Game/LevelFiles/LevelData.h"

namespace tavimo {

// The level files as the browser's package holds them: each level without its stored bake
// (`"baked": "at load"`, the loader bakes it), written without indents, and its deals file
// beside it as it is. The stored meshes are nine tenths of a shipped level's bytes and
// the loader makes them again anyway to check them, so leaving them out costs the page
// nothing but the download it saves. The source files stay as designers keep them.
class LevelPackage {
public:
    // The compact text of a level file that loads; throws LevelFileError naming the file
    // when it does not load, or when its compact copy would not read back to the very bits
    // of its stored bake (the package would then play another board).
    static std::string CompactText(const std::string& text, const std::string& fileName);

    // Writes the package of every level file of `from` into `into`, replacing the level,
    // deals and solution files an earlier package left there. A file that does not load is
    // copied as it is, so that the game leaves it out with the same message. Returns how
    // many files were written; throws std::runtime_error naming a file it cannot write.
    static int Write(const std::filesystem::path& from, const std::filesystem::path& into);

    // The first place where two bakes differ in a single bit (a count, a float's bits, a
    // triangle), or nothing: the loader's bake against a stored one.
    static std::optional<std::string> BitDifference(const LevelData& stored, const LevelData& loaded);

private:
    // `text` is the file `stored` was loaded from.
    static std::string Compact(const LevelData& stored, const std::string& text);
};

}  // namespace tavimo
