// Damage to the preference file costs at most one save, and two games on one folder never
// break each other's saves.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/io/AtomicFile.h"
#include "engine/platform/prefs/FilePrefsBackend.h"
#include "tests/support/CaptureStderr.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tavimo::test::CaptureStderr;
using tavimo::test::TempDir;

class PrefsRecoveryTest : public ::testing::Test {
protected:
    void TearDown() override { SetAtomicWriteHooksForTests(nullptr, nullptr); }

    // Two saves: the last good one holds level 5, the current one level 6.
    void SaveTwice() {
        FilePrefsBackend store(dir.Path().string());
        store.Set("pp_levels_cleared", 5);
        store.Set("pp_levels_cleared", 6);
    }

    static int ExitStatus(pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            if (entry.path().filename().string().find(".tmp") != std::string::npos) found.push_back(entry.path().filename());
        return found;
    }

    TempDir dir;
    fs::path file = dir.Path() / FilePrefsBackend::kFileName;
    fs::path previous = dir.Path() / FilePrefsBackend::kPreviousFileName;
};

TEST_F(PrefsRecoveryTest, EachSaveKeepsTheOneBeforeAsTheLastGoodSave) {
    SaveTwice();
    EXPECT_EQ(nlohmann::json::parse(TempDir::ReadText(file)), (nlohmann::json{{"pp_levels_cleared", 6}}));
    EXPECT_EQ(nlohmann::json::parse(TempDir::ReadText(previous)), (nlohmann::json{{"pp_levels_cleared", 5}}));
}

// The game killed right after each step of a save: the next start finds the old or the new
// save whole, says nothing, and still has a last good save.
TEST_F(PrefsRecoveryTest, AGameKilledBetweenTheStepsOfASaveLosesNothing) {
    struct Case {
        const char* step;
        int expected;
    };
    for (const Case& c : {Case{"written", 6}, Case{"previous kept", 6}, Case{"renamed", 7}}) {
        SCOPED_TRACE(c.step);
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        SaveTwice();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string step = c.step;
            SetAtomicWriteHooksForTests(nullptr, [step](const char* done) {
                if (step == done) ::kill(::getpid(), SIGKILL);
            });
            FilePrefsBackend store(dir.Path().string());
            store.Set("pp_levels_cleared", 7);
            ::_exit(0);
        }
        ASSERT_TRUE(WIFSIGNALED(ExitStatus(child))) << "the child was to be killed at " << c.step;

        CaptureStderr err;
        FilePrefsBackend next(dir.Path().string());
        EXPECT_EQ(err.Text(), "");
        EXPECT_EQ(next.Get("pp_levels_cleared"), std::optional<PrefValue>(c.expected));
        const nlohmann::json last = nlohmann::json::parse(TempDir::ReadText(previous), nullptr, false);
        ASSERT_TRUE(last.is_object()) << TempDir::ReadText(previous);
        EXPECT_GE(last.value("pp_levels_cleared", -1), 5);
    }
}

// A file cut short, or one byte that is not UTF-8: play goes on from the save before it.
TEST_F(PrefsRecoveryTest, AnUnreadableFileStartsFromTheLastGoodSaveWithOneWarning) {
    for (const std::string damage : {"{\"pp_levels_cleared\": 6, \"pp_la", "{\"pp_levels_cleared\": 6, \"\xff\": 1}"}) {
        SCOPED_TRACE(damage);
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        SaveTwice();
        TempDir::WriteText(file, damage);

        CaptureStderr err;
        FilePrefsBackend store(dir.Path().string());
        EXPECT_EQ(store.Get("pp_levels_cleared"), std::optional<PrefValue>(5));
        EXPECT_EQ(err.LineCount(), 1) << err.Text();
        EXPECT_NE(err.Text().find("starting from the last good save \"" + previous.string() + "\", which may be one save behind"),
                  std::string::npos)
            << err.Text();
        EXPECT_EQ(TempDir::ReadText(dir.Path() / "prefs.json.damaged"), damage) << "the damaged file is set aside as it was";

        store.Set("pp_launch_count", 3);
        EXPECT_EQ(TempDir::ReadText(dir.Path() / "prefs.json.damaged"), damage) << "and never written over";
        EXPECT_EQ(nlohmann::json::parse(TempDir::ReadText(file)),
                  (nlohmann::json{{"pp_launch_count", 3}, {"pp_levels_cleared", 5}}));
    }
}

TEST_F(PrefsRecoveryTest, AFileThatCannotBeOpenedPlaysFromTheLastGoodSaveAndIsLeftAlone) {
    SaveTwice();
    fs::remove(file);
    fs::create_directory(file);
    CaptureStderr err;
    FilePrefsBackend store(dir.Path().string());
    EXPECT_EQ(store.Get("pp_levels_cleared"), std::optional<PrefValue>(5));
    store.Set("pp_levels_cleared", 8);
    EXPECT_EQ(err.LineCount(), 1) << err.Text();
    EXPECT_NE(err.Text().find("cannot be read (not a regular file); starting from the last good save"), std::string::npos)
        << err.Text();
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(nlohmann::json::parse(TempDir::ReadText(previous)), (nlohmann::json{{"pp_levels_cleared", 5}}));
}

// Without a last good save an unreadable file still starts from empty preferences.
TEST_F(PrefsRecoveryTest, ADamagedLastGoodSaveGivesEmptyPreferences) {
    TempDir::WriteText(file, "{\"pp_levels_cleared\": ");
    TempDir::WriteText(previous, "[1]");
    CaptureStderr err;
    FilePrefsBackend store(dir.Path().string());
    EXPECT_TRUE(store.Values().empty());
    EXPECT_NE(err.Text().find("starting from empty preferences"), std::string::npos) << err.Text();
}

// A save with keys left out is not a good one: the last good save stays the one before it.
TEST_F(PrefsRecoveryTest, AFileWithABadKeyDoesNotBecomeTheLastGoodSave) {
    SaveTwice();
    TempDir::WriteText(file, "{\"pp_levels_cleared\": 6, \"music_volume\": NaN}");
    CaptureStderr quiet;
    FilePrefsBackend store(dir.Path().string());
    store.Set("pp_launch_count", 1);
    EXPECT_EQ(nlohmann::json::parse(TempDir::ReadText(previous)), (nlohmann::json{{"pp_levels_cleared", 5}}));
    store.Set("pp_launch_count", 2);
    EXPECT_EQ(nlohmann::json::parse(TempDir::ReadText(previous)),
              (nlohmann::json{{"pp_launch_count", 1}, {"pp_levels_cleared", 6}}));
}

// Two games on one folder, each saving as fast as it can: neither ever fails a save, and
// the file left is one game's last save, whole.
TEST_F(PrefsRecoveryTest, TwoGamesOnOneFolderNeverBreakEachOthersSaves) {
    const fs::path errors[] = {dir.Path() / "err-1", dir.Path() / "err-2"};
    pid_t children[2];
    for (int writer = 1; writer <= 2; ++writer) {
        children[writer - 1] = ::fork();
        ASSERT_GE(children[writer - 1], 0);
        if (children[writer - 1] != 0) continue;
        std::freopen(errors[writer - 1].c_str(), "w", stderr);
        FilePrefsBackend store(dir.Path().string());
        store.Set("writer", writer);
        for (int round = 0; round < 200; ++round) store.Set("round", round);
        ::_exit(store.IsSaved() ? 0 : 1);
    }
    for (const pid_t child : children) EXPECT_EQ(ExitStatus(child), 0);
    for (const fs::path& err : errors) EXPECT_EQ(TempDir::ReadText(err), "") << err;
    const nlohmann::json doc = nlohmann::json::parse(TempDir::ReadText(file));
    EXPECT_EQ(doc["round"], 199) << doc;
    EXPECT_TRUE(doc["writer"] == 1 || doc["writer"] == 2) << doc;
    EXPECT_EQ(Temporaries(), std::vector<std::string>{}) << "every write renamed or removed its own file";
}

// A temporary file a minute old is a killed write's; a younger one may be another game's
// write in progress. The fixed name of earlier versions is always a leftover.
TEST_F(PrefsRecoveryTest, StartRemovesOnlyTemporariesOlderThanAMinute) {
    const auto twoMinutesAgo = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const char* name : {"prefs.json.tmp.12.ab", "prefs.json.previous.tmp.13.cd", "prefs.json.tmp.14.ef"}) {
        TempDir::WriteText(dir.Path() / name, "{");
        fs::last_write_time(dir.Path() / name, twoMinutesAgo);
    }
    for (const char* name : {"prefs.json.tmp", "prefs.json.tmp.15.young", "prefs.json.tmpfile"})
        TempDir::WriteText(dir.Path() / name, "{");
    CaptureStderr quiet;
    FilePrefsBackend store(dir.Path().string());
    std::vector<std::string> left = Temporaries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"prefs.json.tmp.15.young", "prefs.json.tmpfile"}));
}

}  // namespace
}  // namespace engine
