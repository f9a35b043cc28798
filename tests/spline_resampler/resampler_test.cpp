/*
 * Tests the steps of the resampler one at a time, in the order the data takes: the request text,
 * the number and energies of the grid points, the path of the coefficient file, its rows and
 * header, the split at edges and finally the resampling. Most work on strings and numbers in
 * memory; the path tests build a small folder tree and a few others read fixture files. Refusals
 * are compared by their failure kind through one shared helper, not by message.
 */
#include "spline_resampler/fixed_format.h"
#include "spline_resampler/resampler.h"

#include "common/text_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace orbek::spline;

namespace {

// Runs the action and returns the kind of failure it threw, or the value 0 if it threw nothing,
// which then differs from the kind the test expects. Exceptions of other types pass through and
// fail the test.
Failure failureOf(auto&& action)
{
    try {
        action();
    } catch (const ResampleError& e) {
        return e.failure();
    }
    return Failure{0};
}

std::string fixture(const char* name) { return orbek::readFileBytes(fs::path(ORBEK_SPLINE_FIXTURES) / name); }

TEST(SplineRequest, ThreeLinesPathCutAtThirtyCharacters)
{
    SplineRequest r = parseSplineRequest("mu_ele\\01_H.mut\r\n500.0\r\n000.5\r\n");
    EXPECT_EQ(r.path, "mu_ele\\01_H.mut");
    EXPECT_EQ(r.gridEnd, 500.0f);
    EXPECT_EQ(r.step, 0.5f);

    const std::string thirty = "mu_mix\\abcdefghijklmnopqr.mucm"; // 18-character name
    ASSERT_EQ(thirty.size(), 30u);
    // The last line needs no line end.
    EXPECT_EQ(parseSplineRequest(thirty + "\r\n012.3\r\n000.1").path, thirty);
    // The 31st character is cut off without an error, and line ends without CR are accepted.
    EXPECT_EQ(parseSplineRequest(thirty + "x\n012.3\n000.1\n").path, thirty);
    EXPECT_EQ(parseSplineRequest("mu_ele\\01_H.mut    \r\n1\r\n1\r\n").path, "mu_ele\\01_H.mut");

    // In turn: no lines at all, a missing third line, an empty number and a word in place of a
    // number.
    for (const char* bad : {"", "mu_ele\\01_H.mut\r\n500.0\r\n", "mu_ele\\01_H.mut\r\n\r\n000.5\r\n",
                            "mu_ele\\01_H.mut\r\n500.0\r\nhalf\r\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(failureOf([&] { parseSplineRequest(bad); }), Failure::RequestUnreadable);
    }
}

TEST(GridPointCount, SinglePrecisionWithTheConstant0989)
{
    struct Case {
        float end, step;
        int count;
    };
    // 500 with step 0.5 makes 998 steps and so 999 points. An end below the first energy of 1 keV
    // can still give one point, as 0.5 does, and 1000 points are the most accepted.
    const Case cases[] = {{500.0f, 0.5f, 999}, {1.3f, 0.1f, 4},   {12.3f, 0.1f, 114}, {1.0f, 0.5f, 1},
                          {0.5f, 0.5f, 1},     {1000.0f, 1.0f, 1000}, {2.0f, 1.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.end) + " / " + std::to_string(c.step));
        ASSERT_EQ(gridPointCount(c.end, c.step), c.count);
    }
    // Points count from 1: number 999 is 1 + 998 x 0.5 = 500. Both comparisons are exact, so the
    // last point meets the requested end without a rounding remainder.
    EXPECT_EQ(gridEnergy(999, 0.5f), 500.0f);
    EXPECT_EQ(gridEnergy(114, 0.1f), 12.3f);

    EXPECT_EQ(failureOf([] { gridPointCount(1001.0f, 1.0f); }), Failure::PointCountOutOfRange);
    EXPECT_EQ(failureOf([] { gridPointCount(600.0f, 0.5f); }), Failure::PointCountOutOfRange);
    EXPECT_EQ(failureOf([] { gridPointCount(-5.0f, 0.5f); }), Failure::PointCountOutOfRange);
    // 499 / 1e-30 is far beyond the range of int, so this must be refused as a count and not
    // converted into one.
    EXPECT_EQ(failureOf([] { gridPointCount(500.0f, 1e-30f); }), Failure::PointCountOutOfRange);
    const float inf = std::numeric_limits<float>::infinity();
    // Infinity is positive and NaN fails every ordered comparison, so testing for a step of zero
    // or less would let both through.
    for (float step : {0.0f, -0.5f, inf, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(failureOf([&] { gridPointCount(500.0f, step); }), Failure::StepInvalid) << step;
}

class RequestPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = fs::temp_directory_path() / ("orbek_request_path_" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "mu_ele");
        // Deliberately spelled in mixed case, to show that the path returned uses the name on disk
        // and not the one requested.
        fs::create_directories(base / "Mu_Mix");
        std::ofstream(base / "mu_ele" / "01_H.mut") << "x";
    }
    void TearDown() override { fs::remove_all(base); }
    fs::path base;
};

TEST_F(RequestPath, OnlyAFileDirectlyInTheCoefficientFolders)
{
    EXPECT_EQ(resolveRequestPath(base, "mu_ele\\01_H.mut"), base / "mu_ele" / "01_H.mut");
    EXPECT_EQ(resolveRequestPath(base, "MU_ELE\\01_h.MUT"), base / "mu_ele" / "01_H.mut");
    // This file does not exist: resolving checks the form of the path and its folder, while a
    // missing file is found out later, on reading. A forward slash separates as well as a
    // backslash.
    EXPECT_EQ(resolveRequestPath(base, "mu_mix/water.mucm"), base / "Mu_Mix" / "water.mucm");
    // Each entry breaks the form of one folder and one plain name: a missing folder, dot names, an
    // empty name, a deeper path, a root or drive, a colon, or a folder that only resembles an
    // accepted one, such as mu_ele2 or one with a leading blank.
    for (const char* refused :
         {"01_H.mut", "..\\01_H.mut", "mu_ele\\..", "mu_ele\\.", "mu_ele\\", "mu_ele\\\\01_H.mut",
          "mu_ele\\sub\\01_H.mut", "mu_ele\\..\\..\\etc\\passwd", "ele\\01_H.ele", "\\mu_ele\\01_H.mut",
          "/etc/passwd", "C:\\mu_ele\\01_H.mut", "mu_ele\\01_H.mut:x", "mu_ele2\\01_H.mut", " mu_ele\\01_H.mut"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(failureOf([&] { resolveRequestPath(base, refused); }), Failure::PathRefused);
    }
    // An empty path names no file at all and is reported as an unreadable table, not as a refused
    // path.
    EXPECT_EQ(failureOf([&] { resolveRequestPath(base, ""); }), Failure::TableUnreadable);
}

TEST(CoefficientRow, FourFixedFieldsOf11And10Characters)
{
    const std::string row = "1.00000E-03 1.234E+02 1.230E+02 1.220E+02";
    // 11 characters of energy and three fields of 10 make 41; text after them is ignored, as the
    // two longer lines below show.
    ASSERT_EQ(row.size(), 41u);
    for (const std::string& line : {row, row + " ", row + "\t9.999E+99"}) {
        CoefficientRow r = parseCoefficientRow(line);
        EXPECT_EQ(r.energy, 0.001f);
        EXPECT_EQ(r.values[0], 123.4f);
        EXPECT_EQ(r.values[1], 123.0f);
        EXPECT_EQ(r.values[2], 122.0f);
    }
    // A short line reads as padded with blanks.
    CoefficientRow shortRow = parseCoefficientRow("1.00000E-03 1.234E+02");
    EXPECT_EQ(shortRow.values[0], 123.4f);
    EXPECT_EQ(shortRow.values[1], 0.0f);
    EXPECT_EQ(shortRow.values[2], 0.0f);
    // The fields join without blanks too.
    CoefficientRow packed = parseCoefficientRow("1.00000E-031.2340E+021.2300E+021.2200E+02");
    EXPECT_EQ(packed.values[2], 122.0f);
    // A single row throws FieldError; parseCoefficientTable reports the same text as an unreadable
    // table, which the next test checks.
    EXPECT_THROW(parseCoefficientRow("1.00000E-03 1.2x4E+02 1.230E+02 1.220E+02"), FieldError);
}

TEST(CoefficientTable, HeaderRowsAndLimits)
{
    CoefficientTable t = parseCoefficientTable(fixture("material.mucm"), "mu_mix\\material.mucm");
    EXPECT_EQ(t.title, "Water-like test material");
    EXPECT_EQ(t.rowCount, 5);
    EXPECT_EQ(t.density, 1.0f);
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[4].energy, 0.5f);
    EXPECT_EQ(t.rows[4].values[2], 0.03f);

    const std::string row = "1.00000E-03 1.234E+02 1.230E+02 1.220E+02\r\n";
    // Repeats one row, energy included: the parser takes equal energies as they come, and their
    // meaning is left to the split at edges.
    auto rows = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += row;
        return s;
    };
    EXPECT_EQ(parseCoefficientTable("T\r\n046\r\n01.060000\r\n" + rows(46), "x").rowCount, 46);
    struct Case {
        std::string bytes;
        Failure failure;
    };
    // The declared count decides: 5 declared with 3 present is unreadable, whereas 101, 1, 0 and
    // -2 are readable but outside the limits of 2 to 100 rows.
    const Case cases[] = {
        {"", Failure::TableUnreadable},
        {"T\r\n", Failure::TableUnreadable},
        {"T\r\n4.6e1\r\n1.0\r\n" + rows(46), Failure::TableUnreadable},
        {"T\r\n2\r\nheavy\r\n" + rows(2), Failure::TableUnreadable},
        {"T\r\n5\r\n1.0\r\n" + rows(3), Failure::TableUnreadable},
        {"T\r\n2\r\n1.0\r\n" + row + "1.00000E-03 1.2x4E+02 1.230E+02 1.220E+02\r\n", Failure::TableUnreadable},
        {"T\r\n101\r\n1.0\r\n" + rows(101), Failure::TooManyRows},
        {"T\r\n1\r\n1.0\r\n" + rows(1), Failure::TooFewRows},
        {"T\r\n0\r\n1.0\r\n", Failure::TooFewRows},
        {"T\r\n-2\r\n1.0\r\n", Failure::TooFewRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 30));
        EXPECT_EQ(failureOf([&] { parseCoefficientTable(c.bytes, "x"); }), c.failure);
    }
    EXPECT_EQ(parseCoefficientTable("T\r\n100\r\n1.0\r\n" + rows(100), "x").rows.size(), 100u);
}

TEST(EdgeSegments, SplitAtEveryPairOfEqualEnergies)
{
    auto split = [](std::vector<float> x) {
        std::vector<std::tuple<int, int, float>> r;
        for (const EdgeSegment& s : splitAtEdges(x))
            r.emplace_back(s.first, s.count, s.lastEnergy);
        return r;
    };
    using T = std::vector<std::tuple<int, int, float>>;
    // The cut falls between the two equal energies: rows 0 to 2 end at 3, and the second segment
    // starts at row 3 with the same energy.
    EXPECT_EQ(split({1, 2, 3, 3, 4, 5}), (T{{0, 3, 3.f}, {3, 3, 5.f}}));
    EXPECT_EQ(split({1, 2, 3, 4}), (T{{0, 4, 4.f}}));
    EXPECT_EQ(split({1, 1, 2}), (T{{0, 1, 1.f}, {1, 2, 2.f}}));
    // Three equal energies are two pairs, so the middle row becomes a segment of its own. The
    // split allows this; the spline refuses such a segment later.
    EXPECT_EQ(split({1, 2, 2, 2, 3}), (T{{0, 2, 2.f}, {2, 1, 2.f}, {3, 2, 3.f}}));
    EXPECT_EQ(split({1, 2, 3, 3}), (T{{0, 3, 3.f}, {3, 1, 3.f}}));

    // The pairs from 2 to 20 make 19 edges and 20 segments, the most accepted. Repeating 21
    // afterwards adds the twentieth edge and the segment too many.
    std::vector<float> edges = {1};
    for (int e = 2; e <= 20; ++e) {
        edges.push_back(static_cast<float>(e));
        edges.push_back(static_cast<float>(e));
    }
    edges.push_back(21);
    EXPECT_EQ(splitAtEdges(edges).size(), 20u);
    edges.push_back(21);
    edges.push_back(22);
    EXPECT_EQ(failureOf([&] { splitAtEdges(edges); }), Failure::TooManySegments);
}

// "2.80000E-03" MeV is 2.79999995 keV in single precision, and the grid point 1.0 + 18 x 0.1
// is 2.80000019 keV: it lies above the edge and gets the value above it, while with a step
// of 0.9 the grid point 2.79999995 equals the edge and gets the value below it.
TEST(Resample, SinglePrecisionDecidesTheSideOfAnEdge)
{
    const CoefficientTable t = parseCoefficientTable(fixture("edges.mut"), "mu_ele\\edges.mut");
    ASSERT_EQ(t.rows[4].energy, t.rows[5].energy);
    const float below = t.rows[4].values[0], above = t.rows[5].values[0];

    std::vector<ResultRow> fine = resample(t, 0.1f, gridPointCount(3.0f, 0.1f), "e");
    // Checks the premise first: the test says something only if rounding really puts this point
    // above the edge.
    ASSERT_GT(fine[18].energy, t.rows[4].energy * 1000.0f);
    EXPECT_EQ(formatFortranE(fine[18].energy, 11, 5), "0.28000E+01");
    EXPECT_NEAR(fine[18].values[0], above, 1e-3f * above);

    std::vector<ResultRow> coarse = resample(t, 0.9f, gridPointCount(2.8f, 0.9f), "e");
    ASSERT_EQ(coarse.size(), 3u);
    ASSERT_EQ(coarse[2].energy, t.rows[4].energy * 1000.0f);
    // Compared as printed, to four digits, because passing through the spline may change the last
    // bits of the tabulated value.
    EXPECT_EQ(formatFortranE(coarse[2].values[0], 11, 4), formatFortranE(below, 11, 4));
}

} // namespace
