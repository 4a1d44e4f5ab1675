// Level files as an attacker or a broken editor might leave them: each is refused with the
// file, the place and a short reason, and nothing of the file is echoed whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelValidator.h"
#include "tests/game/levelfiles/LevelFilePaths.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

std::string Minimal() { return test::TempDir::ReadText(test::LevelFilePath("valid/minimal.json")); }

// The minimal level with `extra` as one more top-level member.
std::string WithMember(const std::string& extra) {
    // The new member goes right after the opening brace, followed by a comma, so it must be a
    // complete key and value. This gives valid JSON only because the minimal level has members of
    // its own.
    std::string text = Minimal();
    return text.insert(text.find('{') + 1, extra + ",");
}

// Changes the first match only. If the searched text is missing, the level comes back unchanged,
// loads, and the case fails as "loaded" instead of passing unnoticed.
std::string Replaced(const std::string& from, const std::string& to) {
    std::string text = Minimal();
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string Repeat(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// ManyKeys(2) gives "k0": 1,"k1": 1. The keys all differ, so the limit on their number is met and
// not a complaint about duplicates.
std::string ManyKeys(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 1";
    return keys;
}

// The text is a function so that a huge input is built only when its case runs. The path is
// compared as a prefix; an empty one leaves the place unchecked, as for errors found before there
// is a path to name.
struct HostileCase {
    const char* what;
    std::function<std::string()> text;
    const char* path;
    const char* reason;
};

TEST(LevelFileLimitsTest, AHostileTextIsRefusedWithItsPlaceAndAShortReason) {
    // The sizes are chosen to pass one limit clearly: "1," repeated 25 * 2^20 times is 52428800
    // bytes against the allowed 4194304, and 1e400 is far above the largest double, about 1.8e308.
    const HostileCase cases[] = {
        {"1e400", [] { return Replaced("\"seeds\": [3]", "\"seeds\": [1e400]"); }, "", "beyond the range of a double"},
        {"a 400-digit integer", [] { return Replaced("\"seeds\": [3]", "\"seeds\": [" + std::string(400, '7') + "]"); },
         "", "beyond the range of a double"},
        {"1e400 as a coordinate", [] { return Replaced("[-0.3, 0.5]", "[-1e400, 0.5]"); }, "", "line 23, column 20: the number -1e400"},
        {"nesting 100000 deep",
         [] { return WithMember("\"deep\": " + std::string(100000, '[') + std::string(100000, ']')); }, "",
         "nesting deeper than 32 levels"},
        {"20000 nested objects with duplicate keys",
         [] { return WithMember("\"deep\": " + Repeat("{\"a\": 1, \"a\": ", 20000) + "1" + std::string(20000, '}')); },
         "", "nesting deeper than 32"},
        {"87000 unknown keys", [] { return WithMember(ManyKeys(87000)); }, "", "more than 1024 keys"},
        {"a 50 MB list", [] { return WithMember("\"list\": [" + Repeat("1,", 25u << 20) + "1]"); }, "",
         "more than the 4194304 this file may hold"},
        {"a point of 300000 numbers",
         [] { return Replaced("[-0.3, 0.5]", "[" + Repeat("0.5, ", 300000) + "0.5]"); }, "/balls/0/position",
         "expected a point [x, y], found [0.5,0.5,"},
        {"a 1 MB key", [] { return WithMember("\"" + std::string(1u << 20, 'k') + "\": 1"); }, "/kkkk",
         "unknown key 'kkkk"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The second argument is only the name used in messages; no file of that name is read.
            LevelFile::Parse(c.text(), "hostile.json");
            ADD_FAILURE() << "loaded";
        } catch (const LevelFileError& e) {
            // The key of a million letters is why a prefix is compared: only the start of such a
            // path can sensibly be written in a case.
            EXPECT_EQ(e.JsonPath().substr(0, std::string(c.path).size()), c.path) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << std::string(e.what()).substr(0, 400);
            // rfind with position 0 looks at the very start, so the message has to begin with the
            // file name.
            EXPECT_EQ(std::string(e.what()).rfind("hostile.json:", 0), 0u);
            // The bound holds for the megabyte inputs too, so a quoted value or key must be cut
            // short.
            EXPECT_LT(std::string(e.what()).size(), 700u) << "the message echoes the file";
        }
    }
}

TEST(LevelFileLimitsTest, OnlyARegularFileIsRead) {
    test::TempDir dir;
    const fs::path fifo = dir.Path() / "fifo.json";
    // Opening a FIFO for reading normally waits for a writer, and none comes here. The type has to
    // be checked before such an open, or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir.Path() / "folder.json");
    for (const fs::path& file : {fifo, dir.Path() / "folder.json"}) {
        try {
            LevelFile::Load(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const LevelFileError& e) {
            EXPECT_EQ(std::string(e.what()), file.string() + ": not a regular file");
        }
    }
}

// --- What a level may hold ---

struct CapCase {
    const char* what;
    std::function<void(LevelData&)> change;
    const char* path;
    const char* reason;
    bool alone = false;  // refused for that alone: nothing else is checked on such a board
};

// The minimal level changed as the case says, validated; the first problem must be the
// case's own.
std::vector<LevelFileProblem> ExpectRefused(const CapCase& c) {
    // The file must load unchanged, so what is refused afterwards comes from the change. Changing
    // the data rather than the text passes by the parser and puts the validator itself to the
    // test.
    LevelData level = LevelFile::Load(test::LevelFilePath("valid/minimal.json"));
    c.change(level);
    const std::vector<LevelFileProblem> problems = LevelValidator::Validate(level);
    // ADD_FAILURE does not end the function, and reading problems[0] of an empty list would be
    // undefined.
    if (problems.empty()) {
        ADD_FAILURE() << "accepted";
        return problems;
    }
    EXPECT_EQ(problems[0].jsonPath, c.path) << problems[0].reason;
    EXPECT_NE(problems[0].reason.find(c.reason), std::string::npos) << problems[0].reason;
    return problems;
}

TEST(LevelFileLimitsTest, ABoardBeyondWhatThePhysicsCanPlayIsRefused) {
    // Lays the balls out in rows of ten: with spread 0.5, ball 23 is at x = 0.5 * 3 - 2.5 = -1 and
    // y = 2 + 0.5 * 2 = 3. A spread of 0 puts them all at (-2.5, 2). Each name also joins the
    // first group, so a ball without a group is not an extra problem.
    const auto balls = [](LevelData& level, int count, float spread) {
        for (int i = 0; i < count; ++i) {
            const std::string name = "X" + std::to_string(i);
            level.balls.push_back({name, {spread * static_cast<float>(i % 10) - 2.5f, 2.0f + spread * (i / 10)}, 0});
            level.groups[0].balls.push_back(name);
        }
    };
    // The minimal level brings 3 balls, which count too: 30000 more make 30003. With 147 more, the
    // 150 placed ones just fit, and 3 * 3 from the dropper make 159. That sum belongs to no single
    // list, so its path is empty.
    const CapCase cases[] = {
        {"30000 balls", [&](LevelData& l) { balls(l, 30000, 0.5f); }, "/balls", "at most 150 balls, this one 30003", true},
        {"1200 balls in one spot", [&](LevelData& l) { balls(l, 1200, 0.0f); }, "/balls", "at most 150 balls", true},
        {"150 placed and 9 from a dropper",
         [&](LevelData& l) {
             balls(l, 147, 0.5f);
             l.droppers.push_back({"D", {0.0f, 0.0f}, 3, 3, true});
         },
         "", "at most 150 balls, placed and from droppers; this one 159"},
        {"two balls in one spot", [&](LevelData& l) { l.balls[1].position = l.balls[0].position + glm::vec2(0.1f); },
         "/balls/1/position", "sits inside ball 'B1'"},
        {"33 pins", [](LevelData& l) { l.pins.resize(33, l.pins[0]); }, "/pins", "at most 32 pins, this one 33"},
        {"65 tracks", [](LevelData& l) { l.tracks.resize(65, l.tracks[0]); }, "/tracks", "at most 64 tracks"},
        {"17 droppers", [](LevelData& l) { l.droppers.resize(17, {"D", {0.0f, 0.0f}, 1, 1, true}); }, "/droppers",
         "at most 16 droppers"},
        {"a pin far off", [](LevelData& l) { l.pins[0].position = {0.0f, 25.5f}; }, "/pins/0/position",
         "too far off the board"},
        {"a track point far off", [](LevelData& l) { l.tracks[0].path.anchors[1].position.x = -900.0f; },
         "/tracks/0/path/1", "too far off the board"},
        {"a handle far off", [](LevelData& l) { l.tracks[0].path.anchors[0].outHandle.y = 30.0f; },
         "/tracks/0/path/0", "too far off the board"},
        {"257 path points", [](LevelData& l) { l.tracks[0].path.anchors.resize(257, l.tracks[0].path.anchors[0]); },
         "/tracks/0/path", "at most 256 points, this one 257"},
        {"a long path finely sampled",
         [](LevelData& l) {
             // The ends are at least 56.5 apart, and at a spacing of 0.005 that is more than 11000
             // points. Both ends stay near enough to the board that the distance check does not
             // refuse them first.
             l.tracks[0].path.anchors[0].position = {-20.0f, -20.0f, 0.0f};
             l.tracks[0].path.anchors[1].position = {20.0f, 20.0f, 0.0f};
             l.tracks[0].spacing = 0.005f;
         },
         "/tracks/0/path", "more than 10000 points"},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<LevelFileProblem> problems = ExpectRefused(c);
        // With 1200 balls in one spot, a check of each pair would add a flood of overlaps; a
        // single problem shows that the count is judged first and ends the validation.
        if (c.alone) {
            EXPECT_EQ(problems.size(), 1u);
        }
    }
}

// A hand edit that keeps the input hash is still a bake the track does not make.
TEST(LevelFileLimitsTest, ABakeEditedByHandIsRefused) {
    // The cases touch only the stored result, never the track it was made from. The validator
    // therefore has to bake again and compare points, normals and triangles, and its message names
    // the place where the two differ.
    const CapCase cases[] = {
        {"an emptied mesh",
         [](LevelData& l) {
             l.baked[0].mesh = {};
         },
         "/baked/Floor", "mesh/vertices holds 0 points, a fresh bake 24"},
        {"a moved collider", [](LevelData& l) { l.baked[0].colliders[0][1].y = 0.5f; }, "/baked/Floor",
         "colliders/0/1 is (1, 0.5), a fresh bake has (1, 0)"},
        {"a vertex of 1.8e19", [](LevelData& l) { l.baked[0].mesh.vertices[3].x = 1.8e19f; }, "/baked/Floor",
         "mesh/vertices/3 is (1.8e+19, 0.1, -0.15)"},
        {"a turned normal", [](LevelData& l) { l.baked[0].mesh.normals[0] *= -1.0f; }, "/baked/Floor",
         "mesh/normals/0"},
        {"a swapped triangle", [](LevelData& l) { std::swap(l.baked[0].mesh.triangles[0][0], l.baked[0].mesh.triangles[0][1]); },
         "/baked/Floor", "mesh/triangles/0 is not the list a fresh bake makes"},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<LevelFileProblem> problems = ExpectRefused(c);
        // One problem per bake is enough: an emptied mesh differs in its normals and triangles as
        // well, yet only the vertices are reported.
        EXPECT_EQ(problems.size(), 1u);
        // The size check above lets the test go on after a failure, so the list may still be empty
        // here.
        if (!problems.empty()) {
            EXPECT_NE(problems[0].reason.find("run tavimo-levels bake"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tavimo
