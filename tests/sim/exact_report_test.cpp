// ardessa-sim --exact --json: the exact odds of every spot count agree with
// the hypergeometric formula, computed here another way, and with the
// paytable; the fractions say the same as the numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "play/paytable.hpp"
#include "support/binary.hpp"

namespace ardessa::test {
namespace {

long double choose_by_gamma(int n, int k) {
    return std::exp(std::lgamma(static_cast<long double>(n + 1)) - std::lgamma(static_cast<long double>(k + 1)) -
                    std::lgamma(static_cast<long double>(n - k + 1)));
}

double fraction_value(const std::string& text) {
    const auto slash = text.find('/');
    return std::stod(text.substr(0, slash)) / std::stod(text.substr(slash + 1));
}

TEST(ExactReport, TheBinarysFiguresAreTheFormulas) {
    const BinaryRun r = run({sim_command({"--exact", "--json"})});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["draws"].get<std::uint64_t>(), 3535316142212174320ULL);
    ASSERT_EQ(j["spots"].size(), 9u);
    for (int spots = 2; spots <= 10; ++spots) {
        SCOPED_TRACE("spots " + std::to_string(spots));
        const auto& s = j["spots"][std::to_string(spots)];
        ASSERT_EQ(s["hits"].size(), static_cast<std::size_t>(spots + 1));
        long double rtp = 0, win = 0;
        std::uint64_t ways = 0;
        for (int h = 0; h <= spots; ++h) {
            const auto& line = s["hits"][static_cast<std::size_t>(h)];
            // h of the twenty drawn among the s marked.
            const long double p = choose_by_gamma(20, h) * choose_by_gamma(60, spots - h) / choose_by_gamma(80, spots);
            EXPECT_EQ(line["hits"], h);
            EXPECT_NEAR(line["probability"].get<double>() / static_cast<double>(p), 1, 1e-12) << h;
            EXPECT_NEAR(fraction_value(line["probability_fraction"]) / static_cast<double>(p), 1, 1e-12) << h;
            EXPECT_NEAR(line["one_in"].get<double>() * static_cast<double>(p), 1, 1e-12) << h;
            EXPECT_EQ(line["multiplier"], multiplier(spots, h).value_or(0)) << h;
            ways += line["ways"].get<std::uint64_t>();
            rtp += p * line["multiplier"].get<int>();
            if (line["multiplier"].get<int>() > 0) win += p;
        }
        EXPECT_EQ(ways, 3535316142212174320ULL);
        EXPECT_NEAR(s["rtp_exact"].get<double>(), static_cast<double>(rtp), 1e-12);
        EXPECT_NEAR(fraction_value(s["rtp_exact_fraction"]), static_cast<double>(rtp), 1e-12);
        EXPECT_NEAR(s["win_probability"].get<double>(), static_cast<double>(win), 1e-12);
        EXPECT_NEAR(fraction_value(s["win_probability_fraction"]), static_cast<double>(win), 1e-12);
    }
    EXPECT_EQ(j["spots"]["2"]["rtp_exact_fraction"], "285/316");
}

TEST(ExactReport, TheTableReadsAsTheGameSaysIt) {
    const BinaryRun r = run({sim_command({"--exact"})});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("6 spots: a win 1 in "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("return to player 94.99 % (10731/11297)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("    2   2x       1 in 4.7 "), std::string::npos) << r.out;  // 4 spots, 2 hits
}

}  // namespace
}  // namespace ardessa::test
