/*
 * Checks the spline against fixed reference values, against cubics it must return unchanged, with
 * unsorted points and with input it has to refuse. Each test builds a spline from one vector of
 * abscissas and one of ordinates and then evaluates it by calling it, also outside the abscissas,
 * so extrapolation is held to the same tolerances. The tests share no state.
 */
#include "spline_resampler/not_a_knot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using orbek::spline::NotAKnotSpline;
using orbek::spline::SplineError;

namespace {

struct ReferenceCase {
    std::vector<double> x, y;
    std::vector<std::pair<double, double>> values; // (t, spline value)
};

// Values of an independent not-a-knot solution (exact rational arithmetic on the full system
// of piece coefficients), outside the abscissas included.
TEST(NotAKnotSpline, MatchesReferenceValues)
{
    // Small inputs reduce to simple curves: two points give a straight line (slope 2 through (2,
    // 1) and (5, 7), so 9 at t = 6), three a parabola (5 at t = 5) and four a single cubic.
    const ReferenceCase cases[] = {
        {{0, 0.5, 1.5, 2}, {1, 2, 0.5, 1.5}, {{-0.5, -3.5}, {0.25, 1.828125}, {1.75, 0.671875}, {2.5, 6.0}}},
        {{0, .4, .7, 1.1, 1.6, 2.3, 3.0},
         {7.9, 6.6, 5.8, 4.6, 3.3, 1.6, 0.2},
         {{-0.2, 8.860747778738}, {0.55, 6.205398182980}, {1.35, 3.922975225805}, {3.4, -0.3235740422935}}},
        {{1, 2, 4}, {3, 1, 2}, {{0, 6.666666666667}, {1.5, 1.791666666667}, {5, 5.0}}},
        {{0, 1, 2, 3, 4}, {0, 1, 0, 1, 0}, {{-0.5, -3.125}, {0.5, 1.125}, {1.5, 0.375}, {2.5, 0.375}, {4.5, -3.125}}},
        // very uneven spacing
        {{0, 0.001, 1, 1.001, 3, 10},
         {1, 1.001, 2, 2.1, 0, 5},
         {{-1, -198.17334109836386},
          {0.0005, 1.0005247345472563},
          {0.5, -10.848713437572872},
          {1.0005, 2.0499829952410495},
          {2, 45.933630336173188},
          {7, -405.54581875908923},
          {12, 1126.6796451637351}}},
        {{2, 5}, {1, 7}, {{0, -3}, {3, 3}, {6, 9}}},
    };
    for (const ReferenceCase& c : cases) {
        NotAKnotSpline spline(c.x, c.y);
        for (auto [t, expected] : c.values) {
            SCOPED_TRACE("n = " + std::to_string(c.x.size()) + ", t = " + std::to_string(t));
            // The relative part lets the error grow with the value, about 1.1e-8 at 1126.68; the
            // absolute part keeps a floor for values near zero.
            EXPECT_NEAR(spline(t), expected, 1e-11 * std::fabs(expected) + 1e-12);
        }
    }
}

// A not-a-knot spline through the points of a cubic is that cubic, everywhere: a natural or
// clamped end condition would not be.
TEST(NotAKnotSpline, ReproducesCubicsExactly)
{
    std::mt19937 random(7);
    // A gap of at least 0.05 keeps the abscissas distinct and increasing.
    std::uniform_real_distribution<double> gap(0.05, 2.0);
    auto cubic = [](double t) { return 0.3 - 1.7 * t + 0.45 * t * t - 0.08 * t * t * t; };
    // Fewer than four points do not determine a cubic, so the property holds from n = 4 on.
    for (int n = 4; n <= 12; ++n) {
        std::vector<double> x(static_cast<std::size_t>(n)), y(x.size());
        double at = -1.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            x[i] = at;
            y[i] = cubic(at);
            at += gap(random);
        }
        NotAKnotSpline spline(x, y);
        for (double t = x.front() - 1.0; t <= x.back() + 1.0; t += 0.137) {
            SCOPED_TRACE("n = " + std::to_string(n) + ", t = " + std::to_string(t));
            // The added 1.0 keeps the tolerance from vanishing where the cubic crosses zero.
            EXPECT_NEAR(spline(t), cubic(t), 1e-10 * (1.0 + std::fabs(cubic(t))));
        }
    }
}

TEST(NotAKnotSpline, TakesThePointsInAnyOrderAndGoesThroughThem)
{
    // The seven points of the second reference case, shuffled; each ordinate moves with its
    // abscissa, so the same reference values must come out.
    const std::vector<double> x = {1.1, 0.0, 3.0, 0.7, 2.3, 0.4, 1.6};
    const std::vector<double> y = {4.6, 7.9, 0.2, 5.8, 1.6, 6.6, 3.3};
    NotAKnotSpline spline(x, y);
    EXPECT_NEAR(spline(0.55), 6.205398182980, 1e-11);
    EXPECT_NEAR(spline(3.4), -0.3235740422935, 1e-11);
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(spline(x[i]), y[i], 1e-14);
}

TEST(NotAKnotSpline, RefusesTooFewPointsAndRepeatedAbscissas)
{
    // Returns the text of the error after checking its kind; an exception of another type passes
    // through and fails the test.
    auto message = [](std::vector<double> x, std::vector<double> y, SplineError::Kind kind) {
        try {
            NotAKnotSpline spline(x, y);
        } catch (const SplineError& e) {
            EXPECT_EQ(e.kind(), kind);
            return std::string(e.what());
        }
        ADD_FAILURE() << "no error";
        return std::string();
    };
    EXPECT_EQ(message({1.0}, {2.0}, SplineError::Kind::TooFewPoints),
              "The number of data points must be 2 or more while NDATA = 1 is given.");
    EXPECT_EQ(message({}, {}, SplineError::Kind::TooFewPoints),
              "The number of data points must be 2 or more while NDATA = 0 is given.");
    // The positions in the message count from 1 in the order given: the second and fourth
    // abscissas are both 1.0.
    EXPECT_EQ(message({0.0, 1.0, 3.0, 1.0, 4.0}, {1, 2, 3, 4, 5}, SplineError::Kind::RepeatedAbscissa),
              "Points in the data point abscissas array, XDATA, must be distinct, but XDATA(2) = XDATA(4) = 1.");
}

} // namespace
