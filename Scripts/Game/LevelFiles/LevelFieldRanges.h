#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavimo {

// One number of the level format and the values a playable level may give it.
struct LevelFieldRange {
    std::string_view field;  // where it sits in a file, as content/levels/README.md names it
    std::string_view what;   // what it is, in a message: "expected a ramp force from 0 to 12"
    double min = 0.0;
    double max = 0.0;
    bool whole = false;  // a whole number

    // As the float the game keeps, against the bounds as floats: 0.1 is 0.1f either way.
    bool Holds(double value) const;
    // "from 0 to 12"
    std::string Span() const;
    // Its row in the README's table: "| tracks[].ramp.force | 0 | 12 |"
    std::string TableRow() const;
};

// Every number a level file holds, with the range a playable level needs: about ten times
// beyond what the shipped levels use, and inside what the game plays to a win or a loss.
// A ramp pushing 1e30 throws the balls off the board and the level never ends; a thousand
// releases take longer than any player waits. The loader refuses a value outside its range
// with the field's own limit, and content/levels/README.md shows this same table.
class LevelFieldRanges {
public:
    // Values
    static constexpr LevelFieldRange kBallType{"balls[].type, settings.ballTypes[]", "a ball type", 0, 7, true};
    static constexpr LevelFieldRange kSeed{"settings.seeds[]", "a seed", -2147483648.0, 2147483647.0, true};
    static constexpr LevelFieldRange kSlots{"settings.slots, settings.firstTimeSlots", "a slot count", 1, 7, true};
    static constexpr LevelFieldRange kCoordinate{"track points and handles, pins[].position", "a coordinate", -25, 25};
    static constexpr LevelFieldRange kSpacing{"tracks[].path.spacing", "a spacing", 0.01, 1};
    // A ramp pushes along its samples, and a ball within the last step of an open ramp is
    // pushed back towards its start: with steps of 1 a ball rocks at the end for ever.
    static constexpr LevelFieldRange kRampSpacing{"tracks[].path.spacing of a ramp", "a ramp's spacing", 0.01, 0.5};
    static constexpr LevelFieldRange kRampForce{"tracks[].ramp.force", "a ramp force", 0, 12};
    static constexpr LevelFieldRange kReleases{"droppers[].releases", "a release count", 1, 30, true};
    // One release becomes one group, and a group must fit into the tray at once.
    static constexpr LevelFieldRange kBallsPerRelease{"droppers[].ballsPerRelease", "a ball count", 1, 7, true};
    static constexpr LevelFieldRange kPinAngle{"pins[].angle", "an angle in degrees", -360, 360};
    static constexpr LevelFieldRange kPinLength{"pins[].length", "a pin length", 0.1, 40};
    static constexpr LevelFieldRange kHintRank{"pins[].hint", "a hint rank", 1, 1000, true};
    // Counts: what the physics steps in time on a phone (30,000 balls break its broad
    // phase; 1,200 balls in one spot take a minute for three seconds of play).
    static constexpr LevelFieldRange kBalls{"balls, placed and from droppers", "a ball count", 0, 150, true};
    static constexpr LevelFieldRange kPins{"pins", "a pin count", 0, 32, true};
    static constexpr LevelFieldRange kTracks{"tracks", "a track count", 0, 64, true};
    static constexpr LevelFieldRange kDroppers{"droppers", "a dropper count", 0, 16, true};
    static constexpr LevelFieldRange kGroups{"groups", "a group count", 0, 150, true};
    static constexpr LevelFieldRange kPathPoints{"points of a path", "a point count", 2, 256, true};
    // A path's length over its spacing: the samples its mesh and a ramp's push walk.
    static constexpr LevelFieldRange kPathSamples{"samples of a path", "a sample count", 2, 10000, true};

    static std::span<const LevelFieldRange> All();
};

}  // namespace tavimo
