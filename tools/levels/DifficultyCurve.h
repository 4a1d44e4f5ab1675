#pragma once
#include <string>
#include <vector>

namespace tavimo {

// One level's place on the curve, as its row of the difficulty table gives it: how many of
// the decided orders won and lost, and the designer's note.
struct CurvePoint {
    std::string level;  // the file's name without ".json"
    long long wins = 0;
    long long losses = 0;
    std::string note;
};

// The shape the shipped levels' win shares must keep, read in play order (the tutorials,
// then the regular levels by number): a gentle start, then a saw-tooth of hard levels each
// followed by an easier one. Every share is compared as a fraction of whole orders, so a
// share exactly on a bound (12 of 20 is 60 %) is on the side the rule names.
class DifficultyCurve {
public:
    // From the fourth regular level on, some order must lose.
    static constexpr int kLastLevelThatMayNotLose = 3;
    // From the eleventh regular level on, no share above kHighestShare.
    static constexpr int kLastLevelAboveHighestShare = 10;
    static constexpr int kHighestShare = 60;  // percent
    // Below kLowestShare only a level whose note marks it hard.
    static constexpr int kLowestShare = 1;  // percent
    static constexpr const char* kHardMark = "Hard:";
    // A spike: a share below kSpikeShare and below half the level's before it. Its relief,
    // the level after it, wins at least kSpikeShare of its orders and at least kReliefFactor
    // times the spike's share.
    static constexpr int kSpikeShare = 10;  // percent
    static constexpr int kReliefFactorTenths = 15;

    // Why the curve breaks its rules, one line a fault naming the level, its figure and the
    // rule; empty when it keeps them. `points` may come in any order.
    static std::vector<std::string> Faults(std::vector<CurvePoint> points);
    // A level the designer meant to be hard says so at the start of its note.
    static bool MarkedHard(const CurvePoint& point);

private:
    static void CheckLosable(const CurvePoint& point, int number, std::vector<std::string>& faults);
    static void CheckHighest(const CurvePoint& point, int number, std::vector<std::string>& faults);
    static void CheckLowest(const CurvePoint& point, std::vector<std::string>& faults);
    static void CheckRelief(const std::vector<CurvePoint>& points, std::vector<std::string>& faults);
};

}  // namespace tavimo
