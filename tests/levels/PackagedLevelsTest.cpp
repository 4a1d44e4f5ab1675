#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"
#include "tools/levelindex/LevelPackage.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

// The browser's package plays what the shipped files play: every level autoplayed from its
// stored solution, in play order, writes the same event log, board hashes and all, from the
// compact copies (baked at load) as from the source files (their stored bakes).
TEST(PackagedLevelsTest, EveryStoredSolutionPlaysTheSameFromThePackage) {
    test::TempDir dir;
    const fs::path shipped = fs::path(TAVIMO_CONTENT_DIR) / "levels";
    const fs::path packaged = dir.Path() / "package" / "levels";
    LevelPackage::Write(shipped, packaged);
    // The autoplay reads each level's solution beside it; the package itself has none.
    for (const fs::path& level : LevelLibrary::ListFiles(shipped))
        if (fs::exists(LevelLibrary::SolutionOf(level)))
            fs::copy_file(LevelLibrary::SolutionOf(level), packaged / LevelLibrary::SolutionOf(level).filename());

    const auto play = [&](const fs::path& content, const std::string& name) {
        return test::RunGame({"--autoplay", "--max-seconds", "100000", "--content-dir", content.string(), "--data-dir",
                              dir.Sub(name + "-data")},
                             dir.Path() / (name + ".log"));
    };
    const test::GameRun fromSource = play(TAVIMO_CONTENT_DIR, "source");
    const test::GameRun fromPackage = play(dir.Path() / "package", "package");
    ASSERT_EQ(fromSource.exitCode, 0) << fromSource.err;
    EXPECT_EQ(fromPackage.exitCode, 0) << fromPackage.err;
    EXPECT_EQ(fromPackage.out, fromSource.out);
    EXPECT_EQ(test::ReadFile(dir.Path() / "package.log"), test::ReadFile(dir.Path() / "source.log"));
    EXPECT_NE(fromSource.out.find("level-040-grand-finale won"), std::string::npos) << fromSource.out;
}

}  // namespace
}  // namespace tavimo
