#include "app/run/LevelFileWatch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

class LevelFileWatchTest : public ::testing::Test {
protected:
    // A look on every call: the wall clock moves a whole interval each time.
    bool Look() {
        wall += LevelFileWatch::kInterval;
        return watch.Changed();
    }

    TempDir dir;
    fs::path file = [this] {
        TempDir::WriteText(dir.Path() / "level.json", "{}");
        return dir.Path() / "level.json";
    }();
    double wall = 0.0;
    LevelFileWatch watch{file, [this] { return wall; }};
};

TEST_F(LevelFileWatchTest, AChangeCountsOnceTwoLooksFindTheFileTheSame) {
    EXPECT_FALSE(Look());
    TempDir::WriteText(file, "{\"name\": ");
    EXPECT_FALSE(Look()) << "seen once: it may still be being written";
    TempDir::WriteText(file, "{\"name\": \"x\"}");
    EXPECT_FALSE(Look()) << "it grew since";
    EXPECT_TRUE(Look());
    EXPECT_FALSE(Look()) << "once per change";
}

TEST_F(LevelFileWatchTest, BetweenLooksNothingIsSeenHoweverOftenItIsAsked) {
    TempDir::WriteText(file, "{\"a\": 1}");
    EXPECT_FALSE(watch.Changed());  // the first look
    for (int i = 0; i < 1000; ++i) ASSERT_FALSE(watch.Changed());
    wall += LevelFileWatch::kInterval;
    EXPECT_TRUE(watch.Changed());
}

// Editors that save a copy and rename it over the file leave it missing for a moment.
TEST_F(LevelFileWatchTest, AFileMissingForAMomentIsNoChange) {
    fs::remove(file);
    EXPECT_FALSE(Look());
    EXPECT_FALSE(Look());
    TempDir::WriteText(file, "{}");
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
    EXPECT_FALSE(Look());
    EXPECT_TRUE(Look()) << "back, and changed";
}

TEST_F(LevelFileWatchTest, AFileLoadedMeanwhileIsNoChange) {
    TempDir::WriteText(file, "{\"b\": 2}");
    EXPECT_FALSE(Look());
    watch.MarkLoaded();
    EXPECT_FALSE(Look());
    EXPECT_FALSE(Look());
}

}  // namespace
}  // namespace tavimo
