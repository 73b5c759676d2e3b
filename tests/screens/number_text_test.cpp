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

}  // namespace ardessa
