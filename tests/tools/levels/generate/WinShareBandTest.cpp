/*
 * Tests the band of win shares that a generated level may fall in, from reading its text to asking
 * whether a share lies inside. Two units meet here: the text, the constructor and both ends are in
 * percent, while Holds takes a fraction, so 25 % is asked as 0.25.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/levels/generate/WinShareBand.h"

namespace tavimo {
namespace {

// The ends are in percent and go unread when `reads` is false, because the test returns before
// comparing them.
struct BandCase {
    const char* text;
    bool reads;
    double lowest, highest;
};

class WinShareBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(WinShareBandTest, ReadsMinToMaxInPercentOrSaysWhy) {
    std::string why;
    const auto band = WinShareBand::Parse(GetParam().text, why);
    ASSERT_EQ(band.has_value(), GetParam().reads) << GetParam().text;
    if (!band) {
        EXPECT_NE(why.find(GetParam().text), std::string::npos) << why;
        return;
    }
    EXPECT_DOUBLE_EQ(band->Lowest(), GetParam().lowest);
    EXPECT_DOUBLE_EQ(band->Highest(), GetParam().highest);
}

// Percent signs are optional and equal ends make a valid band. Refused are ends in the wrong
// order, above 100 or below 0, and a missing or third number. The nan case matters because common
// number parsers accept that word, and a NaN is false in every ordering comparison.
INSTANTIATE_TEST_SUITE_P(Texts, WinShareBandTest,
                         ::testing::Values(BandCase{"5-40", true, 5, 40}, BandCase{"0-100", true, 0, 100},
                                           BandCase{"2.5%-10%", true, 2.5, 10}, BandCase{"7-7", true, 7, 7},
                                           BandCase{"40-5", false, 0, 0}, BandCase{"5-140", false, 0, 0},
                                           BandCase{"-5-40", false, 0, 0}, BandCase{"5", false, 0, 0},
                                           BandCase{"a-b", false, 0, 0}, BandCase{"", false, 0, 0},
                                           BandCase{"5-40-60", false, 0, 0}, BandCase{"nan-5", false, 0, 0}));

TEST(WinShareBandHolds, AShareAtEitherEndIsInside) {
    const WinShareBand band(10, 25);
    EXPECT_TRUE(band.Holds(0.10));
    EXPECT_TRUE(band.Holds(1.0 / 4.0));
    EXPECT_TRUE(band.Holds(2.0 / 20.0));
    EXPECT_FALSE(band.Holds(0.0999));
    EXPECT_FALSE(band.Holds(0.2501));
    EXPECT_EQ(band.Text(), "10 % to 25 %");
}

}  // namespace
}  // namespace tavimo
