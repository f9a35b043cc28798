#include "common/loglog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const std::vector<double> kEnergy = {0.001, 0.002, 0.002, 0.01, 1.022, 2.0};
const std::vector<double> kPhoto = {100.0, 20.0, 80.0, 5.0, 0.01, 0.001};
const std::vector<double> kPair = {0.0, 0.0, 0.0, 0.0, 0.0, 0.05};

TEST(Bracket, FirstRowMeansSecond)
{
    auto at = [](double e) {
        return orbek::bracketUpperRow(kEnergy.size(), [&](std::size_t i) { return kEnergy[i] >= e; });
    };
    EXPECT_EQ(at(0.0005), 1u);
    EXPECT_EQ(at(0.001), 1u);
    EXPECT_EQ(at(0.0015), 1u);
    EXPECT_EQ(at(0.002), 1u); // an edge stops at the first of its two rows
    EXPECT_EQ(at(0.005), 3u);
    EXPECT_EQ(at(2.0), 5u);
    EXPECT_FALSE(at(2.5));
    EXPECT_FALSE(orbek::bracketUpperRow(1, [](std::size_t) { return true; }));
}

TEST(Interpolate, TabulatedEnergiesGiveTheirRows)
{
    for (std::size_t i = 0; i < kEnergy.size(); ++i) {
        double expected = (i == 2) ? kPhoto[1] : kPhoto[i]; // an edge answers with its lower row
        EXPECT_EQ(orbek::interpolateAtEnergy(kEnergy, kPhoto, kEnergy[i]), expected) << i;
    }
    // The first pair value above its threshold is kept although the row before it is 0.
    EXPECT_EQ(orbek::interpolateAtEnergy(kEnergy, kPair, 2.0, orbek::ZeroRule::PairProduction), 0.05);
}

TEST(Interpolate, BetweenRowsIsLinearInLogLog)
{
    double e = std::sqrt(0.01 * 1.022);
    double expected = std::sqrt(5.0 * 0.01);
    EXPECT_NEAR(*orbek::interpolateAtEnergy(kEnergy, kPhoto, e), expected, 1e-12);
    EXPECT_EQ(orbek::interpolateAtEnergy(kEnergy, kPair, 1.5, orbek::ZeroRule::PairProduction), 0.0);
    // Below row 1 the first pair extrapolates.
    EXPECT_NEAR(*orbek::interpolateAtEnergy(kEnergy, kPhoto, 0.0005), 500.0, 1e-9);
    EXPECT_FALSE(orbek::interpolateAtEnergy(kEnergy, kPhoto, 2.01));
}

TEST(Interpolate, OneRowAnswersOnlyItsOwnEnergy)
{
    std::vector<double> e = {0.5}, v = {3.0};
    EXPECT_EQ(orbek::interpolateAtEnergy(e, v, 0.5), 3.0);
    EXPECT_FALSE(orbek::interpolateAtEnergy(e, v, 0.4));
}

TEST(Inverse, SolvesTheSameLine)
{
    double e = 0.003;
    double v = orbek::logLogForward(e, 0.002, 80.0, 0.01, 5.0);
    EXPECT_NEAR(orbek::logLogInverse(v, 0.002, 80.0, 0.01, 5.0), e, 1e-15);
    // Equal totals have no line: the result is never a usable positive energy.
    for (double v : {2.0, 3.0, 1.0}) {
        double r = orbek::logLogInverse(v, 0.1, 2.0, 0.2, 2.0);
        EXPECT_FALSE(r > 0.0 && std::isfinite(r)) << v;
    }
}

} // namespace
