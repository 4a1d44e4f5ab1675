// How a search's figures read: a share keeps the precision it has, and every undecided order
// says why it was left so.
#include <gtest/gtest.h>

#include <string>

#include "tools/levels/SolveReport.h"

namespace tavimo {
namespace {

TEST(SolveReportTest, SharesKeepTheirPrecision) {
    // Below 10 % two significant digits are expected: 1/5040 is 0.0198 %, so it reads 0.020 %.
    // 0.0999 is 9.99 %, whose one decimal rounds it up to 10.0 %. Shares just under one keep
    // enough decimals not to read as 100 %.
    const struct {
        double share;
        const char* text;
    } cases[] = {
        {0.0, "0 %"},           {1.0, "100 %"},         {0.42, "42 %"},        {1.0 / 12.0, "8.3 %"},
        {0.05, "5.0 %"},        {1.0 / 420.0, "0.24 %"}, {1.0 / 5040.0, "0.020 %"}, {0.996, "99.6 %"},
        {0.99999, "99.999 %"}, {0.0999, "10.0 %"},
    };
    for (const auto& c : cases) EXPECT_EQ(SolveReport::Percent(c.share), c.text) << c.share;
}

TEST(SolveReportTest, TheSummaryNamesEachKindOfUndecidedOrderAndASample) {
    SolveReport report;
    report.tapsPerOrder = 4;
    // Four taps can be ordered in 4! = 24 ways.
    report.possibleOrders = 24;
    report.tried = 6;
    report.sampled = true;
    report.wins = 1;
    report.losses = 2;
    report.runLimit = 60.0;
    // The two kinds get different counts, so swapping them would change the text; with 1 win and 2
    // losses they add up to the 6 tried.
    report.Count(SolveReport::Undecided::AtRest);
    report.Count(SolveReport::Undecided::StillMoving);
    report.Count(SolveReport::Undecided::StillMoving);
    EXPECT_EQ(report.Summary(),
              "6 order(s) of 4 tap(s) tried (a fixed sample of the 24), 1 win, 2 lose, 3 undecided (1 came to rest with balls "
              "on the board, 2 still moving 60 s after the last tap)");
}

}  // namespace
}  // namespace tavimo
