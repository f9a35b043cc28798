/*
 * Checks the step lists that describe the graphs, without opening a window. A table is read into a
 * CrossSectionModule, a graph function turns it into GraphSteps, and the tests pick out curves,
 * circles or printed texts from the list. Positions are natural logarithms: x is ln E + 3 ln 10,
 * so 0.001 MeV lies at 0, and on the absolute graph y is ln of the value + 4 ln 10, so 1e-4 lies
 * at 0. The fraction graph has a linear y of ten times the fraction.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "test_tables.h"
#include "xsec_viewer/graph_geometry.h"

namespace xsec {
namespace {

using K = GraphStep::Kind;
const std::string Fixtures = XSEC_FIXTURES;

// The curves of a step list: each starts at a Point and runs over the LineTo steps after it.
struct CurveSeen {
    GraphStep start;
    std::vector<GraphStep> lines;
};

// Steps of other kinds are skipped, and a LineTo before the first Point belongs to no curve and is
// dropped. As row 1 is the Point, lines[j] leads to row j + 2.
std::vector<CurveSeen> curves(const GraphSteps& s)
{
    std::vector<CurveSeen> out;
    for (const GraphStep& g : s) {
        if (g.kind == K::Point)
            out.push_back({g, {}});
        else if (g.kind == K::LineTo && !out.empty())
            out.back().lines.push_back(g);
    }
    return out;
}

TEST(AbsoluteGraph, CurvesStopAtTheLastRowUpTo100MeVAndPairsHaveTheirFloor)
{
    CrossSectionModule m = test::moduleFromFile(Fixtures + "/small.mix3"); // row 6 is 1000 MeV
    GraphSteps s = absoluteGraph(m);
    std::vector<CurveSeen> c = curves(s);
    ASSERT_EQ(c.size(), 6u);
    // Curve order is coherent, incoherent, photoelectric, pair nuclear, pair electron, total; the
    // indexes used below depend on it.
    const Rgb want[6] = {colors::LightMagenta, colors::Yellow,     colors::LightRed,
                         colors::LightCyan,    colors::LightGreen, colors::White};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(c[k].start.x1, 0.0);
        EXPECT_FALSE(c[k].start.color.has_value()); // the fore colour
        ASSERT_EQ(c[k].lines.size(), 4u);           // rows 2..5
        for (const GraphStep& g : c[k].lines)
            EXPECT_EQ(g.color, want[k]);
        // Row 5 is 2 MeV: 0.693 + 6.908 = 7.601.
        EXPECT_DOUBLE_EQ(c[k].lines.back().x1, std::log(2.0) + 3 * std::log(10.0));
    }
    EXPECT_DOUBLE_EQ(c[0].start.y1, std::log(1.0) + 4 * std::log(10.0));
    // The pair curves start at a fixed height just below the axis, since the logarithm of a pair
    // value of 0 does not exist.
    EXPECT_EQ(c[3].start.y1, -0.5);
    EXPECT_EQ(c[4].start.y1, -0.5);
    // ln 1e-5 + 4 ln 10 = ln 0.1 = -2.303, well below the axis.
    EXPECT_DOUBLE_EQ(c[3].lines[0].y1, std::log(0.1)); // 0 drawn at 1e-5
    EXPECT_DOUBLE_EQ(c[3].lines[3].y1, std::log(1e-3) + 4 * std::log(10.0));
    EXPECT_DOUBLE_EQ(c[5].lines[0].y1, std::log(m.TotalCs[2]) + 4 * std::log(10.0));
}

TEST(AbsoluteGraph, OneRowIsStartPointsOnly)
{
    // The third header line is the row count. Lines begin at row 2, so with one row there is
    // nothing to connect.
    CrossSectionModule m = test::moduleFrom(
        "T\r\n1\r\n1\r\n1.000E-03 1.000E+00 1.000E-02 1.000E+03 0.000E+00 0.000E+00\r\n");
    for (const CurveSeen& c : curves(absoluteGraph(m)))
        EXPECT_TRUE(c.lines.empty());
    for (const CurveSeen& c : curves(fractionGraph(m)))
        EXPECT_TRUE(c.lines.empty());
}

TEST(FractionGraph, FiveCurvesOfTenTimesTheFraction)
{
    CrossSectionModule m = test::moduleFromFile(Fixtures + "/small.mix3");
    std::vector<CurveSeen> c = curves(fractionGraph(m));
    ASSERT_EQ(c.size(), 5u);
    // Row 1 has a photoelectric value of 1000 in a total of 1001.01, which puts the point at 9.990
    // on the scale of 10.
    EXPECT_DOUBLE_EQ(c[2].start.y1, 10 * 1000 / 1001.01);
    EXPECT_DOUBLE_EQ(c[3].lines[3].y1, 10 * m.PairNuclearFraction[5]);
    EXPECT_EQ(c[4].lines[0].color, colors::LightGreen);
}

TEST(EnlargedView, CirclesOnlyWhenAMaterialWasAddedBefore)
{
    CrossSectionModule m = test::moduleFromFile(Fixtures + "/small.mix3");
    auto circles = [](const GraphSteps& s) {
        std::vector<GraphStep> out;
        for (const GraphStep& g : s)
            if (g.kind == K::Circle)
                out.push_back(g);
        return out;
    };
    // The second argument is the in-use flag: 0 means that the view is still empty.
    EXPECT_TRUE(circles(enlargedAdd(m, 0)).empty());
    std::vector<GraphStep> c = circles(enlargedAdd(m, 1));
    ASSERT_EQ(c.size(), 6u * 4u); // rows 2..5 of six curves
    EXPECT_EQ(c[0].color, colors::White);
    EXPECT_EQ(c[23].color, colors::Black); // the total's
    EXPECT_EQ(c[0].radius, 0.03);
    EXPECT_DOUBLE_EQ(c[0].x1, std::log(0.01) + 3 * std::log(10.0));
    EXPECT_EQ(enlargedAdd(m, 0).front().kind, K::InsideSolid);
}

TEST(EnlargedView, XAxisLabelsOnlyWithAMaterial)
{
    auto prints = [](const GraphSteps& s) {
        std::vector<std::string> out;
        for (const GraphStep& g : s)
            if (g.kind == K::Print)
                out.push_back(g.text);
        return out;
    };
    auto has = [](const std::vector<std::string>& v, const std::string& t) {
        return std::find(v.begin(), v.end(), t) != v.end();
    };
    CrossSectionModule m = test::moduleFromFile(Fixtures + "/small.mix3");
    EXPECT_FALSE(has(prints(enlargedReset()), "Photon energy,    MeV"));
    EXPECT_TRUE(has(prints(enlargedReset()), "-4"));
    // Texts alone cannot prove the x-axis labels, because "-3" is printed on the y axis too. The
    // labels below the x axis all start with a move to y = -0.1, so those moves are counted: one
    // for each exponent from -3 to 2.
    auto onXAxis = [](const GraphSteps& s) {
        return std::count_if(s.begin(), s.end(),
                             [](const GraphStep& g) { return g.kind == K::MoveTo && g.y1 == -0.1; });
    };
    EXPECT_EQ(onXAxis(enlargedReset()), 0);
    EXPECT_EQ(onXAxis(enlargedAdd(m, 0)), 6);
    EXPECT_TRUE(has(prints(enlargedAdd(m, 0)), "Photon energy,    MeV"));
    EXPECT_TRUE(has(prints(enlargedAdd(m, 0)), "-3"));
}

} // namespace
} // namespace xsec
