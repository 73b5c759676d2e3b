#include "screens/number_text.hpp"

#include <gtest/gtest.h>

namespace ardessa {

TEST(NumberText, MoneyReadsToTheCent) {
    struct Case {
        double dollars;
        const char* text;
    } cases[] = {
        {500, "500"},    {0, "0"},         {1.3, "1.30"},        {-1.3, "-1.30"},   {12.5, "12.50"},
        {-0.004, "0"},   {0.005, "0.01"},  {20.21 - 0.21, "20"}, {1e7, "10000000"}, {-1234.56, "-1234.56"},
        {0.07, "0.07"},  {99999.999, "100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dollars);
        EXPECT_EQ(money_text(c.dollars), c.text);
    }
}

TEST(NumberText, WholeValuesHaveNoFractionOrExponent) {
    EXPECT_EQ(whole_text(10000000), "10000000");
    EXPECT_EQ(whole_text(246.8), "247");
    EXPECT_EQ(whole_text(0), "0");
    EXPECT_EQ(whole_text(-3), "-3");
}

TEST(NumberText, SharesShowOneDecimalOnlyWhenNeeded) {
    EXPECT_EQ(percent_text(100.0 / 3), "33.3");
    EXPECT_EQ(percent_text(100), "100");
    EXPECT_EQ(percent_text(0), "0");
    EXPECT_EQ(percent_text(99.96), "100");
    EXPECT_EQ(percent_text(2.0 / 3 * 100), "66.7");
}

TEST(NumberText, ChancesReadAsOneInSoMany) {
    struct Case {
        Fraction chance;
        const char* text;
    } cases[] = {
        {{19, 316}, "1 in 16.6"},    {{1, 2}, "1 in 2.0"},      {{2, 3}, "1 in 1.5"},     {{1, 1}, "1 in 1.0"},
        {{10, 999}, "1 in 99.9"},    {{20, 1999}, "1 in 100"},  {{2, 9}, "1 in 4.5"},     {{0, 1}, "never"},
        {{1, 8911711}, "1 in 8911711"}, {{2, 17823423}, "1 in 8911712"},  // 8911711.5: halves go up
        {{1, 3535316142212174320ULL}, "1 in 3535316142212174320"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(chance_text(c.chance), c.text);
    }
    // As a table of odds shows them.
    EXPECT_EQ(chance_text(spot_odds(4).by_hits[2].chance), "1 in 4.7");
    EXPECT_EQ(chance_text(spot_odds(10).by_hits[10].chance), "1 in 8911711");
}

TEST(NumberText, ReturnsReadInPercentWithTwoDecimals) {
    struct Case {
        Fraction rtp;
        const char* text;
    } cases[] = {
        {{1, 1}, "100.00 %"}, {{0, 1}, "0.00 %"},      {{1, 3}, "33.33 %"},
        {{2, 3}, "66.67 %"},  {{1, 8}, "12.50 %"},     {{1, 20000}, "0.01 %"},  // 0.005 %: halves go up
        {{1, 20001}, "0.00 %"}, {{285, 316}, "90.19 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(return_text(c.rtp), c.text);
    }
    EXPECT_EQ(return_text(spot_odds(6).rtp), "94.99 %");
    EXPECT_EQ(return_text(spot_odds(10).rtp), "93.20 %");
}

}  // namespace ardessa
