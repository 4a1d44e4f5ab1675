/*
 * Exercises typed preferences through the static PlayerPrefs calls and through the JSON file store
 * that can sit behind them. The file tests install a FilePrefsBackend on a folder under the
 * fixture's TempDir, write through PlayerPrefs, then read prefs.json back as text, as parsed JSON
 * or through a second backend on the same folder. A backend loads its file when it is constructed,
 * so tests of damaged files put the file in place first and start capturing stderr before opening
 * the store. The backend, the write observer and the atomic-write hooks outlive a test, so the
 * fixture clears them afterwards. The closing test needs no fixture and checks how the data folder
 * follows from the environment.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/platform/io/AtomicFile.h"
#include "engine/platform/prefs/PlayerPrefs.h"
#include "tests/support/CaptureStderr.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tavimo::test::CaptureStderr;
using tavimo::test::TempDir;

class PrefsTest : public ::testing::Test {
protected:
    // Runs before `dir` is destroyed, so the file store is replaced while its folder still exists.
    // Clearing the observer matters because one test installs a lambda that refers to a local
    // vector, which is gone once the test body returns.
    void TearDown() override {
        PlayerPrefs::UseBackend(nullptr);
        PlayerPrefs::SetWriteObserver(nullptr);
        SetAtomicWriteHooksForTests(nullptr, nullptr);
    }

    // Opens the file store on `folder` as the game does at launch.
    static FilePrefsBackend* UseFileStore(const fs::path& folder) {
        auto backend = std::make_unique<FilePrefsBackend>(folder.string());
        // Taken before the move, which leaves `backend` empty. PlayerPrefs owns the store from
        // then on, so the returned pointer is for use only while this store stays installed.
        FilePrefsBackend* raw = backend.get();
        PlayerPrefs::UseBackend(std::move(backend));
        return raw;
    }

    // The parser throws on malformed text, so a truncated file fails the calling test instead of
    // comparing as some other value.
    static nlohmann::json ReadJson(const fs::path& file) { return nlohmann::json::parse(TempDir::ReadText(file)); }

    // Writes go through "<file>.tmp", so a test can put something in its way.
    static void UseFixedTemporaryName() {
        // Only the naming hook is set; the second stays null, as after TearDown. It has to be
        // installed before the write it is meant to steer.
        SetAtomicWriteHooksForTests([](const fs::path& path) { return fs::path(path.string() + ".tmp"); }, nullptr);
    }

    TempDir dir;
};

// Reads are not symmetric: a float read of an int key falls back to the caller's default, while an
// int read of a float key converts, as the next test shows. "level" holds 7 here, yet the float
// read gives 2.5 and not 7.0.
TEST_F(PrefsTest, ValuesAreTyped) {
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetFloat("volume", 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("level", 2.5f), 2.5f) << "a float read of an int key finds nothing";
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 3.0f), 3.0f);
    EXPECT_TRUE(PlayerPrefs::HasKey("volume"));

    // The default of 9 tells the two outcomes apart: it would come back if the key had kept its
    // int type.
    PlayerPrefs::SetFloat("level", 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("level", 9.0f), 1.0f) << "a write replaces the type too";
}

// A count stored as a float (by hand, by another tool) keeps the player's progress.
TEST_F(PrefsTest, AnIntReadOfAFloatKeepsItsWholeNumber) {
    struct Case {
        float stored;
        int read;
        const char* warning;  // "" for none
    };
    // Fractions are cut toward zero, so -2.75 reads as -2 and not -3. Values outside the int range
    // stop at the nearest limit, and NaN, which has no nearest int, gives the caller's default of
    // -1. 1e9 is exactly representable as a float, so it converts without a warning.
    const Case cases[] = {
        {12.0f, 12, ""},
        {-3.0f, -3, ""},
        {1e9f, 1000000000, ""},
        {12.5f, 12, "preference \"n\" holds 12.5, not a whole number; reading its whole part 12"},
        {-2.75f, -2, "not a whole number; reading its whole part -2"},
        {1e20f, INT_MAX, "holds 1e+20, beyond the range of an int; reading 2147483647"},
        {-1e20f, INT_MIN, "beyond the range of an int; reading -2147483648"},
        {INFINITY, INT_MAX, "beyond the range of an int"},
        {std::nanf(""), -1, "not a number; reading -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetFloat("n", c.stored);
        // Starts after the write, so only the read's output is counted. The key is the same in
        // each case, so a warning about an earlier value must not silence the one for a new value.
        CaptureStderr err;
        EXPECT_EQ(PlayerPrefs::GetInt("n", -1), c.read);
        EXPECT_EQ(err.LineCount(), c.warning[0] ? 1 : 0) << err.Text();
        // Finding an empty string succeeds at position 0, so for the silent cases this check
        // passes and the line count above does the work.
        EXPECT_NE(err.Text().find(c.warning), std::string::npos) << err.Text();
        // NaN never equals itself, so it is excused from the comparison. For the rest, converting
        // on read must not rewrite the stored float as an int.
        EXPECT_TRUE(std::isnan(c.stored) || PlayerPrefs::GetFloat("n") == c.stored) << "the float itself stays";
    }
}

TEST_F(PrefsTest, DeleteRemovesKeys) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

// Deletions are not reported: three calls are made and two entries are expected. PrefValue
// compares its held type as well as its number, so a 3 passed on as a float would fail.
TEST_F(PrefsTest, TheObserverSeesEveryWriteWithItsType) {
    std::vector<std::pair<std::string, PrefValue>> writes;
    PlayerPrefs::SetWriteObserver([&](const std::string& key, const PrefValue& v) { writes.emplace_back(key, v); });
    PlayerPrefs::SetInt("pp_launch_count", 3);
    PlayerPrefs::SetFloat("sfx_volume", 0.8f);
    PlayerPrefs::DeleteKey("pp_launch_count");
    EXPECT_EQ(writes, (std::vector<std::pair<std::string, PrefValue>>{{"pp_launch_count", 3}, {"sfx_volume", 0.8f}}));
}

TEST_F(PrefsTest, AReloadGivesTheSameTypedValues) {
    // Picked for what a text format can lose: the int limits, a float with no fraction that could
    // return as an int, 0.8 and -0.3 which binary floats only approximate, a very small value, one
    // close to the largest float, and a key outside ASCII.
    const std::vector<std::pair<std::string, PrefValue>> values = {
        {"zero", 0},         {"negative", -3},       {"max", INT_MAX},       {"min", INT_MIN},
        {"volume", 0.8f},    {"whole float", 1.0f},  {"below zero", -0.3f},  {"tiny", 1e-7f},
        {"huge", 3.4e38f},   {"ünïcode key", 12},
    };
    UseFileStore(dir.Path());
    for (const auto& [key, value] : values) {
        // The setter is chosen by the type the variant holds, so the file receives the same int or
        // float that is compared after the reload.
        if (const int* i = std::get_if<int>(&value)) PlayerPrefs::SetInt(key, *i);
        else PlayerPrefs::SetFloat(key, std::get<float>(value));
    }

    // A separate backend shares no memory with the installed one, so its values can only have come
    // from the file.
    FilePrefsBackend reloaded(dir.Path().string());
    for (const auto& [key, value] : values) EXPECT_EQ(reloaded.Get(key), std::optional<PrefValue>(value)) << key;
    // The loop above would not notice extra keys; the count does.
    EXPECT_EQ(reloaded.Values().size(), values.size());
}

TEST_F(PrefsTest, TheFileHoldsIntsAsIntegersAndFloatsAsFloats) {
    UseFileStore(dir.Path());
    PlayerPrefs::SetInt("pp_levels_cleared", 5);
    PlayerPrefs::SetFloat("music_volume", 1.0f);
    PlayerPrefs::SetFloat("sfx_volume", 0.8f);

    const std::string text = TempDir::ReadText(dir.Path() / "prefs.json");
    const auto doc = nlohmann::json::parse(text);
    EXPECT_TRUE(doc["pp_levels_cleared"].is_number_integer());
    EXPECT_TRUE(doc["music_volume"].is_number_float());
    // The ".0" carries the type: a bare 1 would parse as an integer and come back as an int key.
    EXPECT_NE(text.find("1.0"), std::string::npos) << text;
    EXPECT_NE(text.find("0.8"), std::string::npos) << "the shortest form that reloads the same float\n" << text;
    // As a double, 0.8f is about 0.800000011920929. Printing it at that width would contain the
    // text rejected here.
    EXPECT_EQ(text.find("0.800000"), std::string::npos) << text;
}

TEST_F(PrefsTest, EveryWriteLeavesACompleteFileAndNoTemporaryOne) {
    // None of these three levels exists yet, so the store has to create the whole path by the
    // first write.
    const fs::path folder = dir.Path() / "not" / "yet" / "there";
    UseFileStore(folder);
    for (int i = 0; i < 5; ++i) {
        PlayerPrefs::SetInt("key" + std::to_string(i), i);
        // Read after each single write, so no later flush or shutdown is needed for a value to
        // reach the disk. After i = 2 the file must already hold exactly three keys.
        const auto doc = ReadJson(folder / "prefs.json");
        EXPECT_EQ(doc.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(doc["key" + std::to_string(i)], i);
    }
    PlayerPrefs::DeleteKey("key0");
    EXPECT_FALSE(ReadJson(folder / "prefs.json").contains("key0"));
    // No naming hook is installed here, so the exact temporary name is not assumed; ".tmp" is
    // searched for anywhere in each name.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// Nested(3) gives "[[[]]]". The result is well-formed JSON, so a depth of 100000 tests the
// reader's use of the stack: one call per level could exhaust it.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Nothing in the file can be used: it is moved aside as it was and play starts empty.
TEST_F(PrefsTest, AnUnusableFileIsSetAsideWithOneWarningAndPlayStartsEmpty) {
    struct Case {
        std::string what;
        std::string content;
        const char* reason;  // part of the warning
    };
    // Some of these are valid JSON and fail for other reasons: an array has no keys to read, and
    // the last case is a proper object padded with 2097152 spaces, refused for its size.
    const Case cases[] = {
        {"cut short", "{\"pp_launch_count\": 3,", "line 1, column"},
        {"empty", "", "unexpected end of input"},
        {"garbage", "\x01\x02 not json", "parse error"},
        {"an array", "[1, 2]", "found an array"},
        {"nested 100000 deep", Nested(100000), "found an array"},
        {"larger than a megabyte", "{\"a\": 1" + std::string(2u << 20, ' ') + "}", "bytes it may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir.Path() / c.what;
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.json";
        TempDir::WriteText(file, c.content);

        // Spans both the opening and the first write, so the single expected line also proves that
        // the write adds no second warning.
        CaptureStderr err;
        UseFileStore(folder);
        // The oversized object does contain "a", so this shows that its content was not used
        // despite the warning.
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        PlayerPrefs::SetInt("pp_launch_count", 1);
        EXPECT_EQ(err.LineCount(), 1) << err.Text();
        EXPECT_NE(err.Text().find(file.string()), std::string::npos) << err.Text();
        EXPECT_NE(err.Text().find(c.reason), std::string::npos) << err.Text();
        EXPECT_LT(err.Text().size(), 1000u) << "nothing of the file is echoed whole";

        EXPECT_EQ(TempDir::ReadText(folder / "prefs.json.damaged"), c.content) << "the bad file is kept as it was";
        // Only the new key is present: nothing is merged back from the file that was set aside.
        EXPECT_EQ(ReadJson(file), (nlohmann::json{{"pp_launch_count", 1}}));
    }
}

// One bad value costs only its own key: the player's progress stays, and the file as it was
// is copied aside before the next write replaces it.
TEST_F(PrefsTest, ABadValueLeavesOutOnlyItsKey) {
    struct Case {
        std::string what;
        std::string value;
        const char* reason;  // part of the warning, beside the key's name
    };
    // Limits follow the type as written: 3000000000 is an integer above 2147483647 and is dropped,
    // neither clamped nor turned into a float. 1e300 fits a double but not a float, whose largest
    // value is about 3.4e38. Long values are shortened in the warning, the 400-digit one to ten
    // digits and dots.
    const Case cases[] = {
        {"a string", "\"x\"", "a string"},
        {"a boolean", "true", "a boolean"},
        {"null", "null", "null"},
        {"an int out of range", "3000000000", "3000000000"},
        {"an object", "{\"b\": 1}", "an object"},
        {"1e400", "1e400", "1e400 (beyond the range of a double)"},
        {"a 400-digit integer", std::string(400, '9'), "9999999999..."},
        {"1e300, beyond a float", "1e300", "beyond the range of a float"},
        {"NaN", "NaN", "NaN (not a finite number)"},
        {"Infinity", "Infinity", "Infinity (not a finite number)"},
        {"-Infinity", "-Infinity", "-Infinity (not a finite number)"},
        {"nested 100000 deep", Nested(100000), "an array"},
        {"a long string", "\"" + std::string(100000, 'x') + "\"", "a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir.Path() / c.what;
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.json";
        // The bad value stands between two good ones, so the reader must find where it ends and
        // carry on; stopping there would lose "music_volume". NaN and Infinity are not JSON, yet
        // they too cost only their key.
        const std::string content = "{\"pp_levels_cleared\": 7, \"bad\": " + c.value + ", \"music_volume\": 0.5}";
        TempDir::WriteText(file, content);

        CaptureStderr err;
        UseFileStore(folder);
        EXPECT_EQ(PlayerPrefs::GetInt("pp_levels_cleared"), 7);
        EXPECT_EQ(PlayerPrefs::GetFloat("music_volume"), 0.5f);
        EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
        EXPECT_EQ(err.LineCount(), 1) << err.Text();
        EXPECT_NE(err.Text().find("\"bad\": "), std::string::npos) << err.Text();
        EXPECT_NE(err.Text().find(c.reason), std::string::npos) << err.Text();
        EXPECT_LT(err.Text().size(), 1000u);
        // Checked before any write, so the copy must already exist once loading is done.
        EXPECT_EQ(TempDir::ReadText(folder / "prefs.json.damaged"), content) << "a copy of the file as it was";

        PlayerPrefs::SetInt("pp_launch_count", 1);
        // The write saves the values that loaded together with the new one, and "bad" is gone from
        // the file. 0.5 is exact in binary, so the float and the double compare equal.
        EXPECT_EQ(ReadJson(file), (nlohmann::json{{"music_volume", 0.5}, {"pp_launch_count", 1}, {"pp_levels_cleared", 7}}));
    }
}

// Many keys parse in linear time; a key given twice keeps its last value, as JSON readers do.
TEST_F(PrefsTest, AFileOfManyKeysLoadsWhole) {
    std::string content = "{";
    for (int i = 0; i < 50000; ++i) content += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    // Closes the object after the loop's trailing comma and repeats a key from early in the file.
    // The text comes to roughly 778 KB, large but still accepted.
    content += "\"k7\": -7}";
    TempDir::WriteText(dir.Path() / "prefs.json", content);
    CaptureStderr err;
    UseFileStore(dir.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("k49999"), 49999);
    EXPECT_EQ(PlayerPrefs::GetInt("k7"), -7);
    // The repeated key is taken silently; it does not count as damage.
    EXPECT_EQ(err.Text(), "");
}

// Something that is not a regular file in the file's place (a FIFO would block the start)
// is said once, and never written over: it may be the player's progress behind a fault.
TEST_F(PrefsTest, AFileThatCannotBeReadIsSaidAndNeverWrittenOver) {
    const fs::path fifo = dir.Path() / "fifo";
    fs::create_directories(fifo);
    ASSERT_EQ(::mkfifo((fifo / "prefs.json").c_str(), 0600), 0);
    const fs::path folder = dir.Path() / "folder";
    fs::create_directories(folder / "prefs.json");
    // Both paths must be recognised by their type before any attempt to open them as a file, and
    // both lead to the same warning.
    for (const fs::path& where : {fifo, folder}) {
        SCOPED_TRACE(where.string());
        CaptureStderr err;
        FilePrefsBackend* store = UseFileStore(where);
        PlayerPrefs::SetInt("pp_launch_count", 1);
        EXPECT_EQ(PlayerPrefs::GetInt("pp_launch_count"), 1) << "play goes on from memory";
        EXPECT_EQ(err.LineCount(), 1) << err.Text();
        EXPECT_NE(err.Text().find("cannot be read (not a regular file)"), std::string::npos) << err.Text();
        // Renaming a temporary file into place would succeed over a FIFO and leave a regular file
        // here, so this check would catch such a write.
        EXPECT_FALSE(fs::is_regular_file(where / "prefs.json")) << "left as it was";
        EXPECT_FALSE(fs::exists(where / "prefs.json.damaged"));
        // IsSaved turns false when a write fails. Here the write is skipped, so it stays true
        // although the new value lives only in memory.
        EXPECT_TRUE(store->IsSaved()) << "no write was tried";
    }
}

TEST_F(PrefsTest, ATemporaryFileLeftByAKilledWriteIsRemovedAtStart) {
    TempDir::WriteText(dir.Path() / "prefs.json", "{\"pp_levels_cleared\": 3}");
    // Half a key, as an interrupted write would leave it. It is deleted and not used for recovery,
    // because prefs.json itself is still complete.
    TempDir::WriteText(dir.Path() / "prefs.json.tmp", "{\"pp_levels_cle");
    CaptureStderr err;
    UseFileStore(dir.Path());
    EXPECT_FALSE(fs::exists(dir.Path() / "prefs.json.tmp"));
    EXPECT_EQ(PlayerPrefs::GetInt("pp_levels_cleared"), 3);
    EXPECT_EQ(err.Text(), "");
}

TEST_F(PrefsTest, LaterDamagedFilesNeverReplaceEarlierOnes) {
    const fs::path file = dir.Path() / "prefs.json";
    // None of these is JSON, so each opening moves the file aside and frees the name for the next
    // round. The first copy has no number and the following ones count from 2.
    for (const char* content : {"first", "second", "third"}) {
        TempDir::WriteText(file, content);
        // Keeps the expected warnings out of the test output; they are checked elsewhere.
        CaptureStderr quiet;
        FilePrefsBackend store(dir.Path().string());
    }
    EXPECT_EQ(TempDir::ReadText(dir.Path() / "prefs.json.damaged"), "first");
    EXPECT_EQ(TempDir::ReadText(dir.Path() / "prefs.json.damaged-2"), "second");
    EXPECT_EQ(TempDir::ReadText(dir.Path() / "prefs.json.damaged-3"), "third");
}

// Running as root, permissions do not stop a write, so the folder is made impossible to
// create: its parent is a regular file.
TEST_F(PrefsTest, AFolderThatCannotBeCreatedWarnsOnceAndPlayGoesOn) {
    TempDir::WriteText(dir.Path() / "file", "");
    const fs::path folder = dir.Path() / "file" / "data";

    // Begins before the store is opened, so the one warning is counted whether it comes from the
    // opening or from the first of the three writes.
    CaptureStderr err;
    FilePrefsBackend* store = UseFileStore(folder);
    PlayerPrefs::SetInt("pp_launch_count", 1);
    PlayerPrefs::SetInt("pp_levels_cleared", 4);
    PlayerPrefs::SetFloat("music_volume", 1.0f);
    EXPECT_EQ(err.LineCount(), 1) << err.Text();
    EXPECT_NE(err.Text().find(folder.string()), std::string::npos) << err.Text();
    EXPECT_NE(err.Text().find("Not a directory"), std::string::npos) << err.Text();

    EXPECT_EQ(PlayerPrefs::GetInt("pp_levels_cleared"), 4) << "values are kept in memory";
    EXPECT_EQ(PlayerPrefs::GetFloat("music_volume"), 1.0f);
    EXPECT_FALSE(store->IsSaved());
}

// A folder named like the temporary file makes every write fail, root or not.
TEST_F(PrefsTest, FailedWritesKeepTheStoredFileAndLaterWritesRetry) {
    UseFixedTemporaryName();
    FilePrefsBackend* store = UseFileStore(dir.Path());
    // Saved while the way is still clear, to give the later failures a good file that they could
    // harm.
    PlayerPrefs::SetInt("pp_levels_cleared", 5);
    const fs::path file = dir.Path() / "prefs.json";
    const std::string stored = TempDir::ReadText(file);
    const fs::path blocker = dir.Path() / "prefs.json.tmp";
    fs::create_directory(blocker);

    {
        CaptureStderr err;
        // Two different keys fail for the same reason, and one warning covers both.
        PlayerPrefs::SetInt("pp_launch_count", 2);
        PlayerPrefs::SetFloat("sfx_volume", 0.8f);
        EXPECT_EQ(err.LineCount(), 1) << err.Text();
        EXPECT_NE(err.Text().find(file.string()), std::string::npos) << err.Text();
        EXPECT_NE(err.Text().find("Is a directory"), std::string::npos) << err.Text();
    }
    EXPECT_EQ(TempDir::ReadText(file), stored) << "nothing already stored is lost or truncated";
    EXPECT_TRUE(fs::is_directory(blocker)) << "a failed write removes only its own temporary file";
    EXPECT_FALSE(store->IsSaved());

    // The directory is empty, so a plain remove is enough. From here on the temporary name can be
    // opened again.
    fs::remove(blocker);
    PlayerPrefs::SetInt("vibrate", 0);
    EXPECT_TRUE(store->IsSaved());
    // One successful write stores the whole set in memory, so the two values whose own writes
    // failed are saved along with "vibrate". 0.8 matches the double literal because the file holds
    // the short form.
    EXPECT_EQ(ReadJson(file), (nlohmann::json{
                                  {"pp_levels_cleared", 5}, {"pp_launch_count", 2}, {"sfx_volume", 0.8}, {"vibrate", 0}}));
}

// The temporary file written through to /dev/full: the write fails as on a full disk.
TEST_F(PrefsTest, AFullDiskIsSaidOnceAndTheStoredFileKept) {
    UseFixedTemporaryName();
    FilePrefsBackend* store = UseFileStore(dir.Path());
    PlayerPrefs::SetInt("pp_levels_cleared", 5);
    const fs::path file = dir.Path() / "prefs.json";
    const std::string stored = TempDir::ReadText(file);
    CaptureStderr err;
    for (int i = 0; i < 3; ++i) {
        // Opening /dev/full works and writing to it reports a full disk. The link is made anew in
        // each round because the failed write removes its temporary file; if one were left behind,
        // this call would throw.
        fs::create_symlink("/dev/full", dir.Path() / "prefs.json.tmp");
        PlayerPrefs::SetInt("pp_levels_cleared", 6 + i);
        EXPECT_FALSE(store->IsSaved());
    }
    EXPECT_EQ(err.LineCount(), 1) << err.Text();
    EXPECT_NE(err.Text().find("No space left on device; progress is not being saved"), std::string::npos) << err.Text();
    EXPECT_EQ(TempDir::ReadText(file), stored);
    // The last round set 6 + 2, and memory has it although the file still says 5.
    EXPECT_EQ(PlayerPrefs::GetInt("pp_levels_cleared"), 8) << "play goes on from memory";
    // Nothing has to be unblocked first: the last failed write already took the link away.
    PlayerPrefs::SetInt("vibrate", 1);
    EXPECT_TRUE(store->IsSaved()) << "the next change saves everything";
    EXPECT_EQ(ReadJson(file), (nlohmann::json{{"pp_levels_cleared", 8}, {"vibrate", 1}}));
}

TEST_F(PrefsTest, ANonFiniteFloatIsNotWrittenSoTheFileStaysReadable) {
    UseFileStore(dir.Path());
    PlayerPrefs::SetInt("pp_levels_cleared", 5);
    {
        CaptureStderr err;
        // JSON has no form for NaN or infinity. These keys are left out of the file while the rest
        // is saved, with one warning for both.
        PlayerPrefs::SetFloat("music_volume", std::nanf(""));
        PlayerPrefs::SetFloat("sfx_volume", INFINITY);
        EXPECT_EQ(err.LineCount(), 1) << err.Text();
    }
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("music_volume"))) << "memory still has it";

    // A silent reload shows that the entries were left out altogether and not stored as something
    // the loader would complain about.
    CaptureStderr err;
    FilePrefsBackend reloaded(dir.Path().string());
    EXPECT_EQ(err.Text(), "");
    EXPECT_EQ(reloaded.Get("pp_levels_cleared"), std::optional<PrefValue>(5));
    EXPECT_FALSE(reloaded.Get("music_volume").has_value());
}

// Sets an environment variable for the length of a scope, or removes it when the value is null,
// and puts the earlier state back on destruction. It keeps the name as a pointer, so the name must
// outlive the object; string literals do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied at once, since the text getenv points to may change with the setenv below. An
        // empty optional means the variable was not set, which differs from set but empty.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME counts; unset, empty and relative values all fall back to
    // .local/share under HOME. With neither variable set, the result is a folder relative to the
    // working directory.
    for (const Case& c : {Case{"/data", "/home/p", "/data/tavimo"}, Case{nullptr, "/home/p", "/home/p/.local/share/tavimo"},
                          Case{"", "/home/p", "/home/p/.local/share/tavimo"},
                          Case{"relative", "/home/p", "/home/p/.local/share/tavimo"},
                          Case{nullptr, nullptr, "tavimo-data"}}) {
        // Both variables are overridden in each round, so the settings of the machine running the
        // test have no influence. The environment must be read on each call, as a remembered first
        // answer would fail the second case.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace engine
