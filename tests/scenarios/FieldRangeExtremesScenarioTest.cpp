// Each number of the level format at either end of its range still makes a level that ends:
// pulling every pin in turn reaches a win or a loss within a minute of game time. A value
// that puts a pin out of the player's sight makes a level the loader refuses instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/LevelFiles/LevelFieldRanges.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Pin/Pin.h"
#include "app/run/GameSession.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

constexpr double kMinute = 60.0;
constexpr float kStep = 1.0f / 60.0f;
constexpr double kPullEvery = 1.5;  // game seconds between two pulls

struct ExtremeCase {
    const char* name;
    const char* level;  // a shipped level
    const char* field;  // a JSON pointer below every element of a list, "*" for each index
    double value;
    // What the loader says of a level this value puts out of the player's reach, which never
    // reaches play; empty for a level that loads.
    const char* refused = "";
};

// A pin 40 long reaches far past the screen's side, so its level is refused before play
// (the view every screen shows is 11 wide): no player meets it.
constexpr const char* kOutOfView = "outside the view every screen shows";

// The shipped levels with a ramp (006), a belt (040) and a dropper (tutorial 3) carry every
// kind of number.
constexpr const char* kRamp = "level-006-first-ramp";
constexpr const char* kDropper = "tutorial-3-dropper";

const ExtremeCase kCases[] = {
    {"ramp_force_min", kRamp, "/tracks/6/ramp/force", LevelFieldRanges::kRampForce.min},
    {"ramp_force_max", kRamp, "/tracks/6/ramp/force", LevelFieldRanges::kRampForce.max},
    {"ramp_spacing_min", kRamp, "/tracks/6/path/spacing", LevelFieldRanges::kSpacing.min},
    {"ramp_spacing_max", kRamp, "/tracks/6/path/spacing", LevelFieldRanges::kRampSpacing.max},
    {"belt_force_min", "level-040-grand-finale", "/tracks/5/ramp/force", LevelFieldRanges::kRampForce.min},
    {"belt_force_max", "level-040-grand-finale", "/tracks/5/ramp/force", LevelFieldRanges::kRampForce.max},
    // Tutorial 3's pin lies at 0 degrees, so a whole turn either way still holds its balls
    // back (a pin that touches no track is refused).
    {"pin_angle_min", kDropper, "/pins/*/angle", LevelFieldRanges::kPinAngle.min},
    {"pin_angle_max", kDropper, "/pins/*/angle", LevelFieldRanges::kPinAngle.max},
    {"pin_length_min", kRamp, "/pins/*/length", LevelFieldRanges::kPinLength.min},
    {"pin_length_max", kRamp, "/pins/*/length", LevelFieldRanges::kPinLength.max, kOutOfView},
    {"slots_min", kRamp, "/settings/slots", LevelFieldRanges::kSlots.min},
    {"slots_max", kRamp, "/settings/slots", LevelFieldRanges::kSlots.max},
    {"dropper_pin_length_max", kDropper, "/pins/*/length", LevelFieldRanges::kPinLength.max, kOutOfView},
    // 3 releases: the dropper's balls stay a multiple of three.
    {"balls_per_release_min", kDropper, "/droppers/0/ballsPerRelease", LevelFieldRanges::kBallsPerRelease.min},
    {"balls_per_release_max", kDropper, "/droppers/0/ballsPerRelease", LevelFieldRanges::kBallsPerRelease.max},
    {"releases_min", kDropper, "/droppers/0/releases", LevelFieldRanges::kReleases.min},
    {"releases_max", kDropper, "/droppers/0/releases", LevelFieldRanges::kReleases.max},
};

void Set(ordered_json& level, const std::string& field, double value) {
    const ordered_json number = value == static_cast<double>(static_cast<int>(value))
                                    ? ordered_json(static_cast<int>(value))
                                    : ordered_json(value);
    const auto star = field.find('*');
    if (star == std::string::npos) {
        level[ordered_json::json_pointer(field)] = number;
        return;
    }
    ordered_json& list = level[ordered_json::json_pointer(field.substr(0, star - 1))];
    for (std::size_t i = 0; i < list.size(); ++i)
        level[ordered_json::json_pointer(field.substr(0, star) + std::to_string(i) + field.substr(star + 1))] = number;
}

// The shipped level with the case's field at its extreme, baked again (spacing changes the
// mesh), written into `dir`.
fs::path WriteLevel(const ExtremeCase& c, const test::TempDir& dir) {
    ordered_json level = ordered_json::parse(test::TempDir::ReadText(fs::path(TAVIMO_SHIPPED_LEVELS) /
                                                                     (std::string(c.level) + ".json")));
    Set(level, c.field, c.value);
    // One release of three balls from the start leaves nothing for the dropper's pin to hold.
    if (std::string(c.field) == "/droppers/0/releases" && c.value == 1) level["droppers"][0]["ballsPerRelease"] = 3;
    if (std::string(c.field) == "/droppers/0/ballsPerRelease") level["droppers"][0]["releases"] = 3;
    const fs::path file = dir.Path() / (std::string(c.name) + ".json");
    test::TempDir::WriteText(file, level.dump(2));
    const fs::path said = dir.Path() / "bake.out";
    const std::string bake =
        std::string(TAVIMO_LEVELS_BINARY) + " bake '" + file.string() + "' >'" + said.string() + "' 2>&1";
    const bool baked = std::system(bake.c_str()) == 0;
    if (std::string(c.refused).empty()) {
        EXPECT_TRUE(baked) << "tavimo-levels bake refused " << file << ": " << test::TempDir::ReadText(said);
    } else {
        EXPECT_FALSE(baked) << file << " was baked";
        EXPECT_NE(test::TempDir::ReadText(said).find(c.refused), std::string::npos) << test::TempDir::ReadText(said);
    }
    return file;
}

// The next pin after `last` (round the level's list) that is in and can be pulled.
Pin* NextPin(const Level& level, std::size_t& last) {
    const std::size_t n = level.AllPins.size();
    for (std::size_t k = 1; k <= n; ++k) {
        Pin* pin = level.AllPins[(last + k) % n].Get();
        if (!pin || pin->IsDestroying || pin->GetCurPinState() != PinState::PushedIn) continue;
        last = (last + k) % n;
        return pin;
    }
    return nullptr;
}

class FieldRangeExtremesTest : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(FieldRangeExtremesTest, EveryPinPulledInTurnEndsTheLevelWithinAMinute) {
    test::TempDir dir;
    RunOptions options;
    options.headless = true;
    options.dataDir = dir.Sub("data");
    options.levelFile = WriteLevel(GetParam(), dir).string();
    if (!std::string(GetParam().refused).empty()) return;  // refused before play, as checked
    options.startLevel = 0;
    options.maxSeconds = 10 * kMinute;
    GameSession session(options);
    session.Start();
    const MainScene::Managers& game = session.GetManagers();
    while (game.inGame->GetCurInGameState() != InGameState::InGame) session.Step(kStep);

    std::size_t last = static_cast<std::size_t>(-1);
    double played = 0.0;
    double untilPull = 0.0;
    InGameState state = InGameState::InGame;
    while (played < kMinute && state == InGameState::InGame) {
        if ((untilPull -= kStep) <= 0.0) {
            if (Pin* pin = NextPin(*game.levelSetup->GetCurLvl(), last)) pin->TogglePushAndPull();
            untilPull = kPullEvery;
        }
        session.Step(kStep);
        played += kStep;
        state = game.inGame->GetCurInGameState();
    }
    EXPECT_TRUE(state == InGameState::LevelComplete || state == InGameState::LevelFailed)
        << GetParam().field << " = " << GetParam().value << ": no win or loss after " << played << " s, still "
        << ToString(state);
    std::cout << GetParam().name << ": " << ToString(state) << " after " << played << " s\n";
}

INSTANTIATE_TEST_SUITE_P(Extremes, FieldRangeExtremesTest, ::testing::ValuesIn(kCases),
                         test::CaseNames([](const ExtremeCase& c) { return std::string(c.name); }));

}  // namespace
}  // namespace tavimo
