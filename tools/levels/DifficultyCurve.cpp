/*
 * Checks the levels' win shares against the rules of the difficulty curve and words each breach as
 * a sentence. Faults sorts the points into play order, puts each regular level through three
 * checks of its own, then lets CheckRelief compare neighbours; all of them append to one list. The
 * comparisons go through Below on whole-number fractions, and floating point appears only in
 * Figure, for the text of a message.
 */
#include "tools/levels/DifficultyCurve.h"

#include <algorithm>

#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "tools/levels/SolveReport.h"

namespace tavimo {
namespace {

// A share as the fraction it is, so that the rules compare whole numbers of orders.
struct Share {
    long long part = 0;
    long long whole = 0;
};

// Undecided orders are not part of the whole: 3 wins and 1 loss are 3 of 4, however many orders
// stayed open.
Share Of(const CurvePoint& point) { return {point.wins, point.wins + point.losses}; }
Share Percent(int percent) { return {percent, 100}; }
bool Decided(const CurvePoint& point) { return point.wins + point.losses > 0; }

// a < b * factorTenths / 10
bool Below(Share a, Share b, long long factorTenths = 10) {
    // Multiplied crosswise, so nothing is divided or rounded. 1 of 20 against 10 %: 1 * 100 * 10 =
    // 1000 < 10 * 20 * 10 = 2000, so it is below; 2 of 20 gives 2000 < 2000, so a share on the
    // bound is not.
    return a.part * b.whole * 10 < b.part * a.whole * factorTenths;
}

// Call only for a point that is Decided; otherwise this divides zero by zero.
std::string Figure(const CurvePoint& point) {
    return SolveReport::Percent(static_cast<double>(point.wins) / static_cast<double>(point.wins + point.losses));
}

std::string Bound(int percent) { return std::to_string(percent) + " %"; }

bool PlaysBefore(const CurvePoint& a, const CurvePoint& b) {
    // The library orders file names, so the extension the table leaves out is put back.
    return LevelLibrary::PlaysBefore(a.level + ".json", b.level + ".json");
}

bool IsTutorial(const CurvePoint& point) { return LevelLibrary::IsTutorial(point.level + ".json"); }

bool IsSpike(const CurvePoint& before, const CurvePoint& point) {
    if (!Decided(before) || !Decided(point)) return false;
    // The factor of 5 tenths means half. After a level at 30 %, one at 9 % is a spike; after one
    // at 15 % it is not, as half of that is 7.5 %.
    return Below(Of(point), Percent(DifficultyCurve::kSpikeShare)) && Below(Of(point), Of(before), 5);
}

bool IsRelief(const CurvePoint& spike, const CurvePoint& after) {
    if (!Decided(after)) return false;
    // "At least" is written as not Below. After a spike of 8 % the next level needs 12 %, which
    // passes exactly on the bound.
    return !Below(Of(after), Percent(DifficultyCurve::kSpikeShare)) &&
           !Below(Of(after), Of(spike), DifficultyCurve::kReliefFactorTenths);
}

}  // namespace

// Searching from position 0 only makes this a test of how the note begins; the mark further on
// does not count.
bool DifficultyCurve::MarkedHard(const CurvePoint& point) { return point.note.rfind(kHardMark, 0) == 0; }

std::vector<std::string> DifficultyCurve::Faults(std::vector<CurvePoint> points) {
    std::stable_sort(points.begin(), points.end(), PlaysBefore);
    std::vector<std::string> faults;
    int number = 0;
    for (const CurvePoint& point : points) {
        if (IsTutorial(point)) continue;
        // Counts regular levels by their place in play order, not by the number in their name.
        // Tutorials do not count here, yet they remain in the list CheckRelief reads.
        ++number;
        CheckLosable(point, number, faults);
        CheckHighest(point, number, faults);
        CheckLowest(point, faults);
    }
    CheckRelief(points, faults);
    return faults;
}

void DifficultyCurve::CheckLosable(const CurvePoint& point, int number, std::vector<std::string>& faults) {
    // Decided is not asked: a level without any decided order has no losses either and is reported
    // too.
    if (number <= kLastLevelThatMayNotLose || point.losses > 0) return;
    faults.push_back(point.level + ": no order loses (0 lose), but from regular level " +
                     std::to_string(kLastLevelThatMayNotLose + 1) + " on every level must be losable");
}

void DifficultyCurve::CheckHighest(const CurvePoint& point, int number, std::vector<std::string>& faults) {
    // Strictly above: 12 of 20 is 60 % and passes, 13 of 20 is reported.
    if (number <= kLastLevelAboveHighestShare || !Decided(point) || !Below(Percent(kHighestShare), Of(point))) return;
    faults.push_back(point.level + ": win share " + Figure(point) + " is above " + Bound(kHighestShare) +
                     ", the most a level may have from regular level " +
                     std::to_string(kLastLevelAboveHighestShare + 1) + " on");
}

void DifficultyCurve::CheckLowest(const CurvePoint& point, std::vector<std::string>& faults) {
    if (!Decided(point) || !Below(Of(point), Percent(kLowestShare)) || MarkedHard(point)) return;
    faults.push_back(point.level + ": win share " + Figure(point) + " is below " + Bound(kLowestShare) +
                     ", which only a level marked hard may be (its note begins \"" + kHardMark + "\")");
}

// The last level may end on a spike: nothing comes after it to relieve.
void DifficultyCurve::CheckRelief(const std::vector<CurvePoint>& points, std::vector<std::string>& faults) {
    // Written as i + 1 < size() because size() - 1 would wrap round on an empty list. A spike
    // needs a level on both sides.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const CurvePoint& spike = points[i];
        const CurvePoint& after = points[i + 1];
        // An undecided level after a spike is no relief, so it is reported, with its share as
        // "unknown".
        if (!IsSpike(points[i - 1], spike) || IsRelief(spike, after)) continue;
        faults.push_back(after.level + ": win share " + (Decided(after) ? Figure(after) : "unknown") +
                         " gives no relief after the spike " + spike.level + " (" + Figure(spike) + ", below " +
                         Bound(kSpikeShare) + " and half the level before it); the level after a spike must win at least " +
                         Bound(kSpikeShare) + " and " + std::to_string(kReliefFactorTenths / 10) + "." +
                         std::to_string(kReliefFactorTenths % 10) + " times the spike's share");
    }
}

}  // namespace tavimo
