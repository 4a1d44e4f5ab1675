// The game can be killed at any moment, also in the middle of saving its preferences.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/prefs/FilePrefsBackend.h"
#include "tests/support/CaptureStderr.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tavimo::test::TempDir;

// Saves without end, each save a new counter beside the progress that must survive.
[[noreturn]] void SaveForever(const fs::path& folder, int from) {
    FilePrefsBackend store(folder.string());
    for (int i = from;; ++i) store.Set("counter", i);
}

std::vector<fs::path> Temporaries(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp") != std::string::npos) found.push_back(entry.path());
    return found;
}

// 200 kills at moments drawn from a fixed seed, so that a failure repeats: every time, the
// file left is one complete save (the one before or the one being made), the last good
// save beside it is a complete older one, and the next start clears the temporary files a
// killed save leaves behind once they are old.
TEST(PrefsKillTest, AWriteKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    TempDir dir;
    const fs::path file = dir.Path() / FilePrefsBackend::kFileName;
    const fs::path previous = dir.Path() / FilePrefsBackend::kPreviousFileName;
    {
        FilePrefsBackend store(dir.Path().string());
        store.Set("pp_levels_cleared", 5);
        store.Set("counter", 0);
    }
    std::mt19937 random(15);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int last = 0;
    int midWrite = 0;  // kills that left a temporary file: the moments the test is about
    for (int kill = 0; kill < 200; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(dir.Path(), last + 1);
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const std::string text = TempDir::ReadText(file);
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "kill " << kill << " left: " << text;
        ASSERT_EQ(doc.value("pp_levels_cleared", -1), 5) << "kill " << kill << " lost the progress: " << text;
        const int counter = doc.value("counter", -1);
        ASSERT_GE(counter, last) << "kill " << kill << " went back to an older save";
        EXPECT_EQ(text, doc.dump(2) + "\n") << "kill " << kill << ": not one whole save";
        last = counter;

        const nlohmann::json last = nlohmann::json::parse(TempDir::ReadText(previous), nullptr, false);
        ASSERT_TRUE(last.is_object()) << "kill " << kill << " left a last good save of: " << TempDir::ReadText(previous);
        ASSERT_EQ(last.value("pp_levels_cleared", -1), 5) << "kill " << kill;
        ASSERT_LE(last.value("counter", -1), counter) << "kill " << kill;

        // What a killed save leaves is removed once it is old enough to be no one's write.
        const std::vector<fs::path> left = Temporaries(dir.Path());
        midWrite += left.empty() ? 0 : 1;
        for (const fs::path& temp : left) fs::last_write_time(temp, fs::file_time_type::clock::now() - std::chrono::minutes(2));
        tavimo::test::CaptureStderr quiet;
        FilePrefsBackend next(dir.Path().string());
        EXPECT_EQ(quiet.Text(), "") << "kill " << kill;
        ASSERT_TRUE(Temporaries(dir.Path()).empty()) << "kill " << kill;
    }
    EXPECT_GT(midWrite, 0) << "no kill fell inside a write";
}

}  // namespace
}  // namespace engine
