/*
 * Runs the game with chosen command-line options and judges it from outside: by its exit code, its
 * error text and the events it logs. A fixture gives each test its own temporary folder, so tests
 * share nothing, while runs within one test can share a data folder, which is how a second launch
 * meets what the first one saved. Some tests damage or block that folder before a run and expect
 * play to reach its end event. Others pass bad options or files and expect a non-zero exit code
 * with a message that names the culprit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;
using test::RunGame;

class LaunchScenarioTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so temp has to stay above the two
    // paths built from it.
    test::TempDir temp;
    fs::path data = temp.Path() / "data";
    fs::path events = temp.Path() / "events.jsonl";

    // Every call uses the same data folder, so preferences saved by one run are read by the next.
    // The event log path is the same too: a test that compares two runs has to read the first log
    // before it plays again.
    test::GameRun Play(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--data-dir", data.string(), "--max-seconds", "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args, events);
    }
};

TEST_F(LaunchScenarioTest, AFreshInstallCountsTheLaunchAndStartsTheFirstTutorial) {
    const test::GameRun run = Play();
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Four kinds of event go into one list, so the order between kinds is checked as well as their
    // contents. Events of other kinds are passed over and may appear anywhere without failing the
    // test.
    std::vector<std::string> sequence;
    for (const auto& e : run.events) {
        const std::string ev = e["ev"];
        // The value is compared as JSON text, which keeps number types apart: a whole 1 gives "1"
        // and a volume of 1.0 gives "1.0".
        if (ev == "prefs") sequence.push_back("prefs " + e["key"].get<std::string>() + "=" + e["value"].dump());
        if (ev == "game_state") sequence.push_back("state " + e["state"].get<std::string>());
        if (ev == "analytics") sequence.push_back(e["call"].get<std::string>() + " " + e["level"].get<std::string>());
        if (ev == "level_start") sequence.push_back("level_start " + e["idx"].dump());
    }
    // The launch is counted before the Loading state is entered, and InGame comes only after
    // level_start. Index -3 is the first tutorial, in step with the name Tutorial_1.
    EXPECT_EQ(sequence, (std::vector<std::string>{"prefs pp_launch_count=1", "state Loading", "prefs music_volume=1.0",
                                                  "prefs sfx_volume=1.0", "game_started Tutorial_1", "level_start -3",
                                                  "state InGame"}));
    const auto& end = run.events.back();
    EXPECT_EQ(end["ev"], "end");
    EXPECT_EQ(end["game_state"], "InGame");
    EXPECT_EQ(end["level"], -3);
    EXPECT_TRUE(fs::exists(data / "analytics.jsonl"));
}

TEST_F(LaunchScenarioTest, TheLaunchCountSurvivesARelaunch) {
    Play();
    const test::GameRun second = Play();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Stops here if no preference was logged, since front() on an empty list is undefined. The
    // launch count is the first preference a run writes, so front() is that one.
    ASSERT_FALSE(second.Of("prefs").empty());
    EXPECT_EQ(second.Of("prefs").front()["value"], 2);
}

TEST_F(LaunchScenarioTest, TwoRunsWithTheSameInputsLogTheSameBytes) {
    Play();
    const std::string first = test::ReadFile(events);
    // With the old data left in place the second run would log a launch count of 2 instead of 1,
    // and the logs would differ.
    fs::remove_all(data);
    Play();
    EXPECT_EQ(test::ReadFile(events), first);
}

TEST_F(LaunchScenarioTest, ADamagedPreferenceFileIsSetAsideAndPlayGoesOn) {
    Play();
    const fs::path prefsFile = data / "prefs.json";
    ASSERT_TRUE(fs::exists(prefsFile));
    {
        // Truncating leaves just an unclosed object in the file. Its count of 4 must not be used:
        // the good save from the first run holds 1, so this launch has to log 2.
        std::ofstream damaged(prefsFile, std::ios::trunc);
        damaged << "{\"pp_launch_count\": 4, ";
    }
    const test::GameRun run = Play();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("prefs.json"), std::string::npos) << run.err;
    EXPECT_EQ(run.Of("prefs").front()["value"], 2) << "counting goes on from the last good save";
    EXPECT_NE(run.err.find("which may be one save behind"), std::string::npos) << run.err;
    // Any file name containing "damaged" will do, so the test does not depend on the exact name
    // the game gives the file it sets aside.
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(data))
        setAside |= entry.path().filename().string().find("damaged") != std::string::npos;
    EXPECT_TRUE(setAside);
    EXPECT_EQ(run.events.back()["ev"], "end");
}

// The parse error quotes the bytes it stopped at; written into the event log as they were,
// a byte that is not UTF-8 once ended the game at start-up. The warning shows it escaped.
TEST_F(LaunchScenarioTest, ADamagedPreferenceFileThatIsNotTextIsSetAsideAndLogged) {
    fs::create_directories(data);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // game starts. Byte 0xDD opens a two-byte UTF-8 sequence that the brace after it cannot
    // finish, which makes the text invalid.
    std::ofstream(data / "prefs.json", std::ios::binary) << "{\"pp_levels_clear\": [[1]\xdd}\n";
    const test::GameRun run = Play();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.Of("warning").empty()) << run.err;
    const std::string message = run.Of("warning").front()["message"];
    EXPECT_NE(message.find("is damaged"), std::string::npos) << message;
    // The doubled backslash makes this search for four plain characters, a backslash, x, D and D,
    // and not for the byte itself.
    EXPECT_NE(message.find("\\xDD"), std::string::npos) << "the byte is shown as its escape: " << message;
    EXPECT_EQ(run.events.back()["ev"], "end");
}

// A stored index below the first tutorial once played an empty level that counted as won.
TEST_F(LaunchScenarioTest, AStoredLevelIndexOutsideTheLevelsIsBroughtInWithAWarning) {
    fs::create_directories(data);
    // The lowest index is -3, so -6 lies outside. The stored launch count of 2 has to become 3,
    // which shows that correcting one value does not reset the others.
    std::ofstream(data / "prefs.json") << "{\"pp_levels_cleared\": -6, \"pp_launch_count\": 2}";
    const test::GameRun run = Play();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("the stored level index -6 is outside the levels there are; playing level index -3"),
              std::string::npos)
        << run.err;
    ASSERT_FALSE(run.Of("warning").empty()) << "the warning is in the event log too";
    ASSERT_FALSE(run.Of("level_start").empty());
    EXPECT_EQ(run.Of("level_start").front()["idx"], -3);
    EXPECT_EQ(run.Of("prefs").front()["value"], 3) << "the launch count is kept";
}

TEST_F(LaunchScenarioTest, AnUnwritableDataFolderIsReportedAndPlayGoesOn) {
    // A plain file stands where the parent folder should be, so no folder can be made beneath it.
    // Unlike removed permissions, this also holds when the tests run as root.
    const fs::path blocker = temp.Path() / "file";
    std::ofstream(blocker) << "not a folder";
    const test::GameRun run = RunGame({"--data-dir", (blocker / "data").string(), "--max-seconds", "1"}, events);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find((blocker / "data").string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("progress is not being saved"), std::string::npos) << run.err;
    int notSaved = 0;  // the analytics log has its own warning
    for (const auto& warning : run.Of("warning"))
        notSaved += warning["message"].get<std::string>().find("progress is not being saved") != std::string::npos;
    EXPECT_EQ(notSaved, 1) << "said once, also in the event log";
    EXPECT_EQ(run.events.back()["ev"], "end");
    EXPECT_EQ(run.events.back()["game_state"], "InGame");
}

// Bytes that are not UTF-8 reach warnings from a damaged file and from the folder's name;
// the event log writes them as valid text, and play goes on.
TEST_F(LaunchScenarioTest, BytesThatAreNotUtf8NeverStopTheEventLog) {
    struct Case {
        std::string what;
        std::string folder;   // under the temporary folder
        std::string content;  // of prefs.json
    };
    // The UTF-16 text holds zero bytes, so its length of 16 is given; without it the string would
    // end at the first zero. In \0001 the escape takes three octal digits and leaves the 1 as a
    // character. The last case has plain ASCII content, so its bad byte can only come from the
    // folder's name.
    const Case cases[] = {
        {"random bytes", "data", "\x9c\xff\x01{\xfe"},
        {"UTF-16", "data", std::string("\xff\xfe{\0\"\0a\0\"\0:\0001\0}\0", 16)},
        {"a bad byte in a key", "data", "{\"pp_launch_count\": 4, \"k\xe9y\": 1}"},
        {"a bad byte in the folder's path", "d\xe9ta", "[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's name is part of the path, so no case finds preferences or saved copies left
        // by another.
        const fs::path folder = temp.Path() / c.what / c.folder;
        fs::create_directories(folder);
        test::TempDir::WriteText(folder / "prefs.json", c.content);
        const test::GameRun run = RunGame({"--data-dir", folder.string(), "--max-seconds", "1"}, events);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_FALSE(run.Of("warning").empty()) << run.err;
        EXPECT_NE(run.Of("warning").front()["message"].get<std::string>().find("\\x"), std::string::npos)
            << "the bad byte is shown, escaped: " << run.Of("warning").front();
        EXPECT_EQ(run.events.back()["ev"], "end") << "the whole run is logged";
    }
}

// An output named on the command line that cannot be written fails the run, naming it. The
// event log goes through a link to /dev/full, since the runner names it itself.
TEST_F(LaunchScenarioTest, AnOutputThatCannotBeWrittenFailsTheRunNamingIt) {
    const fs::path fullEvents = temp.Path() / "full-events.jsonl";
    // Opening /dev/full succeeds and each write to it fails with "No space left on device", so the
    // failure shows up on writing, not on opening.
    fs::create_symlink("/dev/full", fullEvents);
    struct Case {
        fs::path eventsFile;
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {fullEvents, {}, fullEvents.string() + ": cannot write the event log: No space left on device"},
        {events,
         {"--autoplay", "--attempts", "1", "--max-seconds", "60", "--soak-report", "/dev/full"},
         "/dev/full: cannot write the soak report: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"--data-dir", data.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The soak case brings its own --max-seconds, so the one-second limit is added just for
        // the case without options.
        if (c.args.empty()) args.insert(args.end(), {"--max-seconds", "1"});
        const test::GameRun run = RunGame(args, c.eventsFile);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// The analytics log is the game's own: a full disk there is said once and play goes on.
TEST_F(LaunchScenarioTest, AFullAnalyticsLogWarnsOnceAndPlayGoesOn) {
    fs::create_directories(data);
    // The link has to be there before the game starts, so that opening the analytics log leads to
    // /dev/full. The folder is created first because a link needs an existing parent.
    fs::create_symlink("/dev/full", data / "analytics.jsonl");
    const test::GameRun run = RunGame({"--data-dir", data.string(), "--max-seconds", "3"}, events);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Each matching warning adds one, so the expected total of 1 rules out both silence and a
    // warning repeated for every failed write.
    int warned = 0;
    for (const auto& warning : run.Of("warning"))
        warned += warning["message"].get<std::string>().find("analytics") != std::string::npos;
    EXPECT_EQ(warned, 1) << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    EXPECT_EQ(run.events.back()["ev"], "end");
}

TEST_F(LaunchScenarioTest, ABadOptionIsRefusedWithItsReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;  // part of the message
    };
    // Several values sit just past a limit: 0 and 16385 for a range of 1 to 16384, or -4 for one
    // that starts at -3. The last case mixes "--fps 30" with "--fps=20", so both spellings must
    // count as the same option.
    const Case cases[] = {
        {{"--screen", "wide"}, "WIDTHxHEIGHT"},
        {{"--screen", "99999999999x1"}, "each from 1 to 16384"},
        {{"--screen", "1080x0"}, "each from 1 to 16384"},
        {{"--screen", "16385x100"}, "each from 1 to 16384"},
        {{"--fps", "0"}, "not in range 1 to 1000"},
        {{"--max-seconds", "nan"}, "game seconds from 0 to 10000000, not 'nan'"},
        {{"--max-seconds", "inf"}, "not 'inf'"},
        {{"--start-level", "-4"}, "not in range -3 to 2147483646"},
        {{"--start-level", "2147483647"}, "not in range -3 to 2147483646"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--fps", "30", "--fps=20"}, "--fps is given more than once"},
    };
    for (const Case& c : cases) {
        const test::GameRun bad = RunGame(c.args, events);
        EXPECT_NE(bad.exitCode, 0) << c.args[0];
        // The first argument is the option at fault in every case, so the message has to name it
        // as well as give the reason.
        EXPECT_NE(bad.err.find(c.args[0]), std::string::npos) << bad.err;
        EXPECT_NE(bad.err.find(c.reason), std::string::npos) << bad.err;
        EXPECT_TRUE(bad.events.empty()) << "nothing was played";
    }
}

// A window draws at its own size, and once dropped a --screen without a word.
TEST_F(LaunchScenarioTest, AScreenSizeIsRefusedInAWindow) {
    // --max-seconds: a window that did start would otherwise play on until closed.
    const test::GameRun run = test::RunGameInWindow(
        {"--screen", "1080x1920", "--max-seconds", "1", "--data-dir", data.string()}, events, "offscreen");
    EXPECT_NE(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("--screen: sets the screen of a --headless run; a window's screen is the window: size it "
                           "with --window WIDTHxHEIGHT"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.events.empty()) << "nothing was played";
}

// A development build reports a 0.0 version: it shows the developer panel.
TEST_F(LaunchScenarioTest, VersionAlonePrintsTheBuildsVersion) {
    const test::GameRun run = RunGame({"--version"}, events);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix and leaves the rest of the version open.
    EXPECT_EQ(run.out.rfind("tavimo 0.0.", 0), 0u) << run.out;
}

}  // namespace
}  // namespace tavimo

namespace tavimo {
namespace {

// Reopening the unnamed namespace in the same source file continues the earlier one, so fs and
// RunGame are known here too.
class RefusalScenarioTest : public ::testing::Test {
protected:
    test::TempDir temp;
    fs::path events = temp.Path() / "events.jsonl";

    fs::path Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes before the path is returned, so the game reads a
        // finished file.
        const fs::path file = temp.Path() / name;
        std::ofstream(file) << text;
        return file;
    }
};

TEST_F(RefusalScenarioTest, ADamagedLevelFileIsRefusedWithItsPlaceAndReason) {
    const fs::path level = Write("level.json", "{\"format\": 1, \"name\": \"x\", \"settings\": {\"seeds\": []}}");
    const test::GameRun run = RunGame({"--level-file", level.string(), "--data-dir", (temp.Path() / "d").string()}, events);
    EXPECT_EQ(run.exitCode, 1);
    // The message must hold the file's path and the place inside it, /settings; the wording of the
    // reason is left free.
    EXPECT_NE(run.err.find(level.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("/settings"), std::string::npos) << run.err;
}

TEST_F(RefusalScenarioTest, ABadScriptIsRefusedBeforePlayWithItsLine) {
    const fs::path script = Write("script.json", "[\n  {\"tap\": [10, 20]},\n  {\"jump\": true}\n]\n");
    const test::GameRun run = RunGame({"--script", script.string(), "--data-dir", (temp.Path() / "d").string()}, events);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(script.string() + ":3: unknown key \"jump\""), std::string::npos) << run.err;
    EXPECT_TRUE(run.events.empty()) << "nothing was played";
}

}  // namespace
}  // namespace tavimo
