/*
 * Checks which folders the writer of generated levels turns down and what it clears away before a
 * run. Refusal is a static question about a path, answered with the reason or with an empty text
 * when the folder will do; clearing needs a writer tied to one folder. Both cases work on real
 * files in a TempDir.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tests/support/TempDir.h"
#include "tools/levels/generate/CandidateWriter.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

// The shipped levels are a designer's choice: the generator never writes among them.
TEST(CandidateWriter, RefusesTheShippedLevelFolderHoweverItIsNamed) {
    const test::TempDir dir;
    fs::create_directories(dir.Path() / "content" / "levels");
    // A link whose own name gives nothing away, so a comparison of path texts alone would let it
    // through.
    fs::create_directory_symlink(TAVIMO_SHIPPED_LEVEL_DIR, dir.Path() / "shipped");
    const fs::path shipped = TAVIMO_SHIPPED_LEVEL_DIR;
    // Covers a trailing separator, a folder inside, a detour through `..`, the link, and a
    // content/levels folder that is not the shipped one but is refused for its place.
    for (const fs::path& refused :
         {shipped, shipped / "", shipped / "new", shipped / ".." / "levels", dir.Path() / "shipped",
          dir.Path() / "content" / "levels", dir.Path() / "content" / "levels" / ""}) {
        const std::string why = CandidateWriter::Refusal(refused);
        EXPECT_NE(why.find("refused: the generator never writes into the shipped levels' folder"), std::string::npos)
            << refused;
    }
    // Either half of content/levels alone is no reason to refuse.
    for (const fs::path& allowed : {dir.Path() / "generated-levels", dir.Path() / "content", dir.Path() / "levels",
                                    fs::path("build/generated-levels")})
        EXPECT_EQ(CandidateWriter::Refusal(allowed), "") << allowed;
}

// A second run leaves the folder with its own candidates only, and keeps what is not its own.
TEST(CandidateWriter, PrepareRemovesAnEarlierRunsCandidatesAlone) {
    const test::TempDir dir;
    for (const char* name :
         {"gen-1-01.json", "gen-1-01.solution.json", "candidates.md", "sheet.png", "notes.txt", "level-041-mine.json"})
        test::TempDir::WriteText(dir.Path() / name, "x");
    std::ostringstream out;
    CandidateWriter writer(dir.Path(), out);
    ASSERT_TRUE(writer.Prepare());
    EXPECT_TRUE(fs::is_directory(writer.WorkFolder()));
    std::vector<std::string> left;
    // Only files are listed, so a work folder made inside this one does not count as a leftover.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
    // Directory iteration has no promised order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"level-041-mine.json", "notes.txt"}));
}

}  // namespace
}  // namespace tavimo
