// The coefficient viewer's computations: file reading and writing, look-ups, read-out rows,
// the equal-interval grid and its files, the CSV, and the graph steps.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "coef_viewer/coefficient_csv.h"
#include "coef_viewer/coefficient_file.h"
#include "coef_viewer/equal_interval.h"
#include "coef_viewer/graph_geometry.h"
#include "coef_viewer/lookups.h"
#include "common/text_reader.h"

using namespace coef;

namespace {

// Ends every line with CRLF, the last one too, so lines({"A", "1"}) gives "A\r\n1\r\n". Expected
// file bytes built here therefore also pin the closing line end.
std::string lines(std::initializer_list<std::string> ls)
{
    std::string s;
    for (const auto& l : ls)
        s += l + "\r\n";
    return s;
}

std::string fixture(const std::string& name)
{
    return orbek::readFileBytes(std::filesystem::path(ORBEK_COEF_FIXTURES) / name);
}

// Starts from a fresh module each time, so no rows of an earlier table linger. A test that needs
// such leftovers calls loadIntoModule twice on one module itself.
CoefficientModule loaded(const std::string& bytes, bool composition = false)
{
    CoefficientModule m;
    loadIntoModule(m, parseCoefficientFile(bytes, composition));
    return m;
}

// A row is 41 characters: an 11-character energy in MeV, then three 9-character values, each after
// one blank. Column 12 is the first of those blanks. The energy is 1 keV.
const std::string Row1 = "1.00000E-03 1.234E+02 1.230E+02 1.220E+02";

} // namespace

TEST(CoefficientFile, ReadsRowFieldsHeaderAndComposition)
{
    const CoefficientTable t = parseCoefficientFile(fixture("mu_mix/Water.muc3"), true);
    EXPECT_EQ(t.title, "Water, Liquid");
    EXPECT_EQ(t.pointCount, 5);
    EXPECT_DOUBLE_EQ(t.density, 1.0);
    ASSERT_TRUE(t.composition);
    // The parsed table counts its entries from 0, so oxygen is entry 1 here. The module's arrays
    // count from 1 instead.
    ASSERT_EQ(t.composition->size(), 2u);
    EXPECT_EQ((*t.composition)[1].atomicNumber, 8);
    EXPECT_DOUBLE_EQ((*t.composition)[1].weightFraction, 0.888102);

    const CoefficientRow r = cutRow(Row1);
    EXPECT_DOUBLE_EQ(r.energy, 0.001);
    EXPECT_DOUBLE_EQ(r.muRho, 123.4);
    EXPECT_DOUBLE_EQ(r.muTrRho, 123.0);
    EXPECT_DOUBLE_EQ(r.muEnRho, 122.0);
    // The display form puts two blanks between the fields where the file has one, so 41 characters
    // grow to 44.
    EXPECT_EQ(rejoinedRow(Row1), "1.00000E-03  1.234E+02  1.230E+02  1.220E+02");
    EXPECT_EQ(rejoinedRow(Row1).size(), 44u);
}

// The title is taken as it stands, leading blank included, while the zero-padded density is read
// as a decimal number: "01.060000" is 1.06. A header without its third line, or with a density
// that is no number, throws.
TEST(CoefficientFile, HeaderReadsCountAndDensityWithLeadingZeros)
{
    const CoefficientHeader h = parseCoefficientHeader(lines({" A, b", "046", "01.060000"}));
    EXPECT_EQ(h.title, " A, b");
    EXPECT_DOUBLE_EQ(h.density, 1.06);
    EXPECT_THROW(parseCoefficientHeader(lines({"A", "046"})), CoefficientFileError);
    EXPECT_THROW(parseCoefficientHeader(lines({"A", "046", "x"})), CoefficientFileError);
}

TEST(CoefficientFile, ElementFileStopsAfterItsRows)
{
    // With composition off, reading ends after the N rows the header announces. "garbage" comes
    // after row 1 of 1 and never reaches a number conversion, so trailing text in an element file
    // does no harm.
    const CoefficientTable t = parseCoefficientFile(lines({"H", "001", "00.000084", Row1, "garbage", "01 1"}), false);
    EXPECT_EQ(t.rows.size(), 1u);
    EXPECT_FALSE(t.composition);
}

// Each case breaks one layout rule and must throw instead of giving a partial table. The flag says
// whether a composition block is expected after the rows, which is what makes the last three cases
// incomplete or out of range.
TEST(CoefficientFile, RefusesFilesThatBreakTheLayout)
{
    const std::string r2 = "1.00000E-02 1.000E+01 9.000E+00 8.000E+00";
    const std::string r3 = "2.00000E-02 5.000E+00 4.000E+00 3.000E+00";
    struct Case {
        const char* why;
        std::string bytes;
        bool composition;
    } cases[] = {
        {"empty file", "", false},
        {"ends before row N", lines({"T", "003", "1", Row1, r2}), false},
        {"N of 0", lines({"T", "000", "1", Row1}), false},
        {"N above 150", lines({"T", "151", "1", Row1}), false},
        {"N not whole", lines({"T", "1.5", "1", Row1}), false},
        {"N not a number", lines({"T", "abc", "1", Row1}), false},
        {"trailing blank", lines({"T", "001", "1", Row1 + " "}), false},
        {"column 12 not blank", lines({"T", "001", "1", "1.00000E-0311.234E+02 1.230E+02 1.220E+02"}), false},
        {"a zero value", lines({"T", "001", "1", "1.00000E-03 0.000E+00 1.230E+02 1.220E+02"}), false},
        {"a field not a number", lines({"T", "001", "1", "1.00000E-03 abcdefghi 1.230E+02 1.220E+02"}), false},
        {"energies descend", lines({"T", "002", "1", r2, Row1}), false},
        {"rows 1 and 2 of one energy", lines({"T", "002", "1", Row1, Row1}), false},
        {"three rows of one energy", lines({"T", "004", "1", Row1, r3, r3, r3}), false},
        {"no composition count", lines({"T", "001", "1", Row1}), true},
        {"16 entries", lines({"T", "001", "1", Row1, "16"}), true},
        {"entry missing", lines({"T", "001", "1", Row1, "02", "01 0.5"}), true},
    };
    // EXPECT rather than ASSERT lets the loop run through the remaining cases after a failure, and
    // the printed reason tells which one it was.
    for (const Case& c : cases)
        EXPECT_THROW(parseCoefficientFile(c.bytes, c.composition), CoefficientFileError) << c.why;
    // The accepted counterpart of the equal-energy cases: two rows of one energy are an absorption
    // edge and may stand from row 2 on. A pair in rows 1 and 2, or a third row of the same energy,
    // is refused above.
    EXPECT_NO_THROW(parseCoefficientFile(lines({"T", "003", "1", Row1, r3, r3}), false)) << "one edge pair";
}

// The writer pads to fixed widths: three digits for the row count, nine characters for the
// density, two digits for Z and six decimals for the fraction. So 0.5 becomes "00.500000" and Z =
// 8 becomes "08". Reading the bytes back checks that writer and parser agree.
TEST(CoefficientFile, WritesTheMaterialLayout)
{
    const std::string bytes =
        materialCoefficientFileBytes("Hydrogen, gas", 0.5, {{0.001, 123.4, 123.0, 122.0}}, {{1, 1.0}});
    EXPECT_EQ(bytes, lines({"Hydrogen, gas", "001", "00.500000", Row1, "01", "01 1.000000"}));
    const std::string dense = materialCoefficientFileBytes("x", 12.5, {{0.001, 1, 1, 1}}, {{8, 0.888102}});
    EXPECT_NE(dense.find("\r\n12.500000\r\n"), std::string::npos);
    EXPECT_NE(dense.find("\r\n08 0.888102\r\n"), std::string::npos);
    const CoefficientTable back = parseCoefficientFile(dense, true);
    EXPECT_EQ(back.title, "x");
    EXPECT_DOUBLE_EQ((*back.composition)[0].weightFraction, 0.888102);

    // A value must fit nine characters with a two-digit exponent. 1e100 and 1e-100 would need
    // three exponent digits and push the later columns out of place, and a zero would be refused
    // on reading, so the writer throws.
    EXPECT_THROW(coefficientRowText(0.001, 1e100, 1, 1), CoefficientFileError);
    EXPECT_THROW(coefficientRowText(0.001, 1e-100, 1, 1), CoefficientFileError);
    EXPECT_THROW(coefficientRowText(0.001, 0, 1, 1), CoefficientFileError);
    // The largest and smallest values that still fit, 9.999E+99 and 1.000E-99, keep the row at its
    // fixed length.
    EXPECT_EQ(coefficientRowText(0.001, 9.999e99, 1e-99, 1).size(), RowLength);
}

// The running minimum starts at 100000, so it stays there when the whole column lies higher: 2e5
// and 1.5e5 never undercut it. The maximum is found normally.
TEST(CoefficientFile, LoadKeepsLongerRowsAndStartsExtremesAt100000)
{
    CoefficientModule m;
    loadIntoModule(m, parseCoefficientFile(lines({"A", "002", "1", "1.00000E-03 2.000E+05 3.000E+05 4.000E+05",
                                                   "1.00000E-02 1.500E+05 2.500E+05 3.500E+05"}),
                                           false));
    EXPECT_DOUBLE_EQ(m.muRhoMax, 2e5);
    EXPECT_DOUBLE_EQ(m.muRhoMin, 100000);
    // A shorter table overwrites its own rows and leaves the rest of the arrays alone, so code
    // reading the module has to stop at pointCount. The extremes are worked out anew: with one
    // row, both become 123.4.
    loadIntoModule(m, parseCoefficientFile(lines({"B", "001", "1", Row1}), false));
    EXPECT_EQ(m.pointCount, 1);
    EXPECT_DOUBLE_EQ(m.muRho[2], 1.5e5) << "rows above N keep the earlier material";
    EXPECT_DOUBLE_EQ(m.muRhoMax, 123.4);
    EXPECT_DOUBLE_EQ(m.muRhoMin, 123.4);
    EXPECT_EQ(m.dataLines[1], rejoinedRow(Row1));
}

// Upper and lower case count the same, and the test looks at the end of the path without its dot:
// "mucm", "muc2", "muc3". A path shorter than four characters is simply no material.
TEST(CoefficientFile, MaterialPathsByTheirLastFourCharacters)
{
    EXPECT_TRUE(isMaterialPath("mu_mix\\a.mucm"));
    EXPECT_TRUE(isMaterialPath("mu_mix\\a.MUC2"));
    EXPECT_TRUE(isMaterialPath("mu_mix\\a.muc3"));
    EXPECT_FALSE(isMaterialPath("mu_ele\\01_H.mut"));
    EXPECT_FALSE(isMaterialPath("muc"));
}

TEST(CoefficientFile, EveryDeliveredElementFileReads)
{
    const std::filesystem::path dir = std::filesystem::path(ORBEK_DATA_DIR) / "mu_ele";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".mut")
            continue;
        EXPECT_NO_THROW(parseCoefficientFile(orbek::readFileBytes(entry.path()), false)) << entry.path();
        ++count;
    }
    // Without this count the test would pass on an empty folder or a wrong path, because the loop
    // would then check nothing.
    EXPECT_EQ(count, 92);
}

// Look-ups on the water fixture: rows 1 keV, 10 keV, an edge pair at 20 keV, 20 MeV.
class Lookups : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each one starts with a freshly
    // loaded table. Rows count from 1: rows 3 and 4 are the 20 keV edge, row 5 is 20 MeV.
    CoefficientModule m = loaded(fixture("mu_mix/Water.muc3"), true);
};

TEST_F(Lookups, EnergyCases)
{
    // The expected value by log-log interpolation, worked from the upper row back. For 0.005 MeV
    // between 4078 at 0.001 and 5.329 at 0.01 the slope is about -2.884, so ln v = 1.673 + 0.693 *
    // 2.884 = 3.672 and v is about 39.3.
    auto ll = [&](double e, int lo, int hi, const std::array<double, MaxRows + 1>& v) {
        return std::exp(std::log(v[hi]) - (std::log(m.energy[hi]) - std::log(e)) * (std::log(v[hi]) - std::log(v[lo])) /
                                              (std::log(m.energy[hi]) - std::log(m.energy[lo])));
    };
    // The limits themselves, 0.001 and 20 MeV, are found; a step outside either is refused, as is
    // 0, which has no logarithm. The mu of a refused case is a filler that is not compared.
    struct Case {
        double e;
        LookupOutcome outcome;
        double mu;
    } cases[] = {
        {0.001, LookupOutcome::Found, 4078},
        {0.01, LookupOutcome::Found, 5.329},
        {0.02, LookupOutcome::Found, 0.8096}, // an edge: the row below it
        {0.005, LookupOutcome::Found, ll(0.005, 1, 2, m.muRho)},
        {0.03, LookupOutcome::Found, ll(0.03, 4, 5, m.muRho)}, // above the edge: from the row above it
        {20, LookupOutcome::Found, 0.01813},
        {20.0001, LookupOutcome::EnergyOutOfRange, 0},
        {0.00099, LookupOutcome::EnergyOutOfRange, 0},
        {0, LookupOutcome::EnergyOutOfRange, 0},
    };
    for (const Case& c : cases) {
        const LookupResult r = energyLookup(m, c.e);
        EXPECT_EQ(r.outcome, c.outcome) << c.e;
        if (c.outcome == LookupOutcome::Found) {
            // The tolerance is relative because the values span from 4078 down to 0.01813.
            EXPECT_NEAR(r.values.muRho, c.mu, 1e-12 * c.mu) << c.e;
        }
    }
    // The edge rule holds for the other columns as well: this is row 3's value, not row 4's.
    EXPECT_DOUBLE_EQ(energyLookup(m, 0.02).values.muEnRho, 0.5503);
}

// The upper limit is the table's own last row, here 0.01 MeV, not a fixed 20 MeV. A one-row table
// still answers for its exact energy, but the search by value needs two rows to bracket with and
// reports a calculation error even for the row's own value.
TEST_F(Lookups, EnergyAboveTheLastRowAndOneRowTables)
{
    CoefficientModule s = loaded(lines({"S", "002", "1", Row1, "1.00000E-02 1.000E+01 9.000E+00 8.000E+00"}));
    EXPECT_EQ(energyLookup(s, 0.011).outcome, LookupOutcome::EnergyOutOfRange);
    CoefficientModule one = loaded(lines({"O", "001", "1", Row1}));
    EXPECT_EQ(energyLookup(one, 0.001).outcome, LookupOutcome::Found);
    EXPECT_EQ(energyLookup(one, 0.002).outcome, LookupOutcome::EnergyOutOfRange);
    EXPECT_EQ(valueLookup(one, Column::MuRho, 123.4).outcome, LookupOutcome::CalculationError);
}

TEST_F(Lookups, ValueCases)
{
    LookupResult r = valueLookup(m, Column::MuRho, 4078);
    ASSERT_EQ(r.outcome, LookupOutcome::Found);
    EXPECT_NEAR(r.energy, 0.001, 1e-15);
    EXPECT_NEAR(r.values.muEnRho, 4065, 1e-9);

    // 1.0 lies between 5.329 in row 2 and 0.8096 in row 3. On the log-log line that is 0.888 of
    // the way, which gives an energy of about 0.0185 MeV.
    r = valueLookup(m, Column::MuRho, 1.0);
    ASSERT_EQ(r.outcome, LookupOutcome::Found);
    EXPECT_GT(r.energy, 0.01);
    EXPECT_LT(r.energy, 0.02);
    EXPECT_DOUBLE_EQ(r.values.muRho, 1.0);
    // The other columns on the same bracket, rows 2 and 3.
    const double t = (std::log(r.energy) - std::log(0.01)) / (std::log(0.02) - std::log(0.01));
    EXPECT_NEAR(std::log(r.values.muEnRho), std::log(4.944) + t * (std::log(0.5503) - std::log(4.944)), 1e-12);

    EXPECT_EQ(valueLookup(m, Column::MuRho, 4078.1).outcome, LookupOutcome::ValueOutOfRange);
    EXPECT_EQ(valueLookup(m, Column::MuRho, 0.018).outcome, LookupOutcome::ValueOutOfRange);
    EXPECT_EQ(valueLookup(m, Column::MuRho, 0).outcome, LookupOutcome::ValueOutOfRange);
    // The limits belong to the chosen column: 0.01382 is found here, although 0.018 is already too
    // small for mu/rho.
    EXPECT_EQ(valueLookup(m, Column::MuEnRho, 0.01382).outcome, LookupOutcome::Found);
}

TEST_F(Lookups, ValueAboveRowOneButBelowALaterMaximumIsACalculationError)
{
    // A later maximum (row 3) above row 1: 50 brackets rows 1, 2 and leads below 1 keV.
    CoefficientModule s = loaded(lines({"S", "003", "1", "1.00000E-03 4.000E+01 4.000E+01 4.000E+01",
                                        "1.00000E-02 1.000E+01 9.000E+00 8.000E+00",
                                        "2.00000E-02 1.000E+02 9.000E+01 8.000E+01"}));
    // The column's maximum is 100, so 50 passes the range check. Extending the line through 40 at
    // 0.001 MeV and 10 at 0.01 MeV up to 50 gives about 0.00069 MeV, outside the bracket.
    EXPECT_EQ(valueLookup(s, Column::MuRho, 50).outcome, LookupOutcome::CalculationError);
    // Equal bracketing values: no energy.
    CoefficientModule flat = loaded(lines({"F", "002", "1", "1.00000E-03 4.000E+01 4.000E+01 4.000E+01",
                                           "1.00000E-02 4.000E+01 4.000E+01 4.000E+01"}));
    EXPECT_EQ(valueLookup(flat, Column::MuRho, 40).outcome, LookupOutcome::CalculationError);
}

TEST_F(Lookups, ReadoutRegionAndNearestRow)
{
    // The borders themselves lie outside the region. Coordinates are graph units, with x following
    // the logarithm of the energy.
    EXPECT_FALSE(inReadoutRegion(0.0f, 5.0f));
    EXPECT_FALSE(inReadoutRegion(9.903f, 5.0f));
    EXPECT_FALSE(inReadoutRegion(5.0f, 0.0f));
    EXPECT_FALSE(inReadoutRegion(5.0f, 16.1f));
    EXPECT_TRUE(inReadoutRegion(0.0001f, 1.01f));

    // With the offset 6.909 used in the tie test below, row 1 at 0.001 MeV sits at x = 0.001245,
    // just right of this pointer position.
    EXPECT_FALSE(nearestRow(m, 0.001f)) << "left of row 1's read-out place";
    const float x1 = cursorX(0.001), x2 = cursorX(0.01);
    EXPECT_EQ(nearestRow(m, x2), 2) << "exactly on a row";
    // The midpoint is rounded to float and may fall slightly to either side of the true middle, so
    // both neighbours are accepted.
    const float mid = static_cast<float>((double(x1) + double(x2)) / 2);
    auto n = nearestRow(m, mid);
    ASSERT_TRUE(n);
    EXPECT_TRUE(*n == 1 || *n == 2);
    const float edge = cursorX(0.02);
    // The largest float below the edge separates the two rows that share 20 keV: just left of the
    // edge gives row 3, on it row 4.
    EXPECT_EQ(nearestRow(m, std::nextafter(edge, 0.0f)), 3) << "left of an edge: the row below it";
    EXPECT_EQ(nearestRow(m, edge), 4) << "on the edge: the row above it";
    EXPECT_FALSE(nearestRow(m, 12.0f)) << "no row right of the pointer";
}

TEST(Readout, TieSelectsTheHigherRow)
{
    // Rows whose read-out places are 0 and 1 apart exactly representable: energies e^-6.909 and e^-5.909.
    CoefficientModule m;
    m.pointCount = 2;
    m.energy[1] = std::exp(-6.909 + 1.0);
    m.energy[2] = std::exp(-6.909 + 2.0);
    const double x1 = std::log(m.energy[1]) + 6.909, x2 = std::log(m.energy[2]) + 6.909;
    const float mid = static_cast<float>((x1 + x2) / 2);
    const double d2 = std::fabs(mid - x2), d1 = std::fabs(mid - x1);
    // The rows sit near x = 1 and x = 2 with the pointer near 1.5, but log and exp may leave a
    // rounding error. The expectation repeats the distance comparison in the same arithmetic;
    // equal distances give row 2.
    EXPECT_EQ(nearestRow(m, mid), d2 > d1 ? 1 : 2);
}

// The count is (end - start) / interval + 1. From 1 to 250.75 keV by 0.25 that is exactly 1000,
// the most allowed, and ending at 251 gives 1001. It need not be whole: 1 to 10.25 by 0.5 gives
// 19.5.
TEST(EqualInterval, GridChecks)
{
    struct Case {
        double start, end, interval;
        GridCheck check;
        double count;
    } cases[] = {
        {1.0, 500.0, 0.5, GridCheck::Accepted, 999},
        {1.0, 500.0, 0.1, GridCheck::TooManyPoints, 4991},
        {1.0, 250.75, 0.25, GridCheck::Accepted, 1000},
        {1.0, 251.0, 0.25, GridCheck::TooManyPoints, 1001},
        {1.0, 100.0, 0.1, GridCheck::Accepted, 991},
        {1.0, 100.0, 0.09, GridCheck::BadRange, 0},
        {1.0, 1.0, 0.5, GridCheck::BadRange, 0},
        {1.0, 500.1, 0.5, GridCheck::BadRange, 0},
        {0.9, 100.0, 0.5, GridCheck::BadRange, 0},
        {1.0, 10.25, 0.5, GridCheck::Accepted, 19.5},
        {1.0, 100.0, 0.0, GridCheck::BadRange, 0},
    };
    for (const Case& c : cases) {
        double count = 0;
        EXPECT_EQ(checkGrid(c.start, c.end, c.interval, count), c.check) << c.end << " " << c.interval;
        // The count is also filled in for a grid with too many points; for a bad range it is not
        // compared.
        if (c.check != GridCheck::BadRange) {
            EXPECT_NEAR(count, c.count, 1e-9) << c.end << " " << c.interval;
        }
    }
}

TEST(EqualInterval, SplineRequestAndPointCounts)
{
    // End energy and interval are written five characters wide, zero-padded, with one decimal:
    // 12.34 becomes "012.3" and 0.14 becomes "000.1". requestValue gives the number as the request
    // states it, so a grid can be built on the rounded value.
    EXPECT_EQ(splineRequestBytes("mu_ele\\01_H.mut", 500, 0.5), "mu_ele\\01_H.mut\r\n500.0\r\n000.5\r\n");
    EXPECT_EQ(splineRequestBytes("p", 12.34, 0.14), "p\r\n012.3\r\n000.1\r\n");
    EXPECT_DOUBLE_EQ(requestValue(0.14), 0.1);
    EXPECT_DOUBLE_EQ(requestValue(50.5), 50.5);
    EXPECT_EQ(resamplerPointCount(500.0, 0.5), 999);
    // (50 - 1) / 0.1 + 1 has to come to 491 although 0.1 has no exact binary form.
    EXPECT_EQ(resamplerPointCount(50.0, 0.1), 491);
}

TEST(EqualInterval, ReadsTheSplineResult)
{
    // Three points from 1 keV by 0.5 keV. The fourth row in the text lies beyond the grid and is
    // left out of the result.
    const Grid grid{3, 0.5};
    const std::string good = lines({"0.10000E+01 0.5210E+04 0.5197E+04 0.5197E+04",
                                    "0.15000E+01 0.1000E+04 0.9000E+03 0.8000E+03",
                                    "0.20000E+01 0.5000E+03 0.4000E+03 0.3000E+03", "0.25000E+01 1 1 1"});
    const auto t = parseSplineResult(good, grid);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_DOUBLE_EQ(t[0].muRho, 5210);
    EXPECT_DOUBLE_EQ(t[2].muEnRho, 300);
    EXPECT_THROW(parseSplineResult(lines({"0.10000E+01 0.5210E+04 0.5197E+04 0.5197E+04"}), grid), SplineResultError);
    // The second row's energy is 2.0 where this grid expects 1.5, so a result computed for another
    // interval is refused and not listed under wrong energies.
    EXPECT_THROW(parseSplineResult(lines({"0.10000E+01 1 1 1", "0.20000E+01 1 1 1", "0.30000E+01 1 1 1"}), grid),
                 SplineResultError)
        << "another grid's result";
}

TEST(EqualInterval, LinearRoadReproducesTabulatedRowsAndStopsAtTheTableEnd)
{
    CoefficientModule m = loaded(fixture("mu_mix/Water.muc3"), true);
    // Point i lies at 1 + 0.5 * i keV, so index 18 is 10 keV and index 38 is 20 keV, the last of
    // the 39.
    const auto t = linearTable(m, Grid{39, 0.5});
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ((*t)[0].muRho, 4078);
    EXPECT_DOUBLE_EQ((*t)[18].muRho, 5.329);   // 10 keV
    EXPECT_DOUBLE_EQ((*t)[38].muRho, 0.8096);  // 20 keV: the edge's lower row
    CoefficientModule s = loaded(lines({"S", "002", "1", Row1, "1.00000E-02 1.000E+01 9.000E+00 8.000E+00"}));
    // Twenty points reach 10.5 keV, past the last row at 10 keV. The outcome is then no table at
    // all, not a shortened one; nineteen points end exactly on that row.
    EXPECT_FALSE(linearTable(s, Grid{20, 0.5})) << "10.5 keV lies above the table";
    EXPECT_TRUE(linearTable(s, Grid{19, 0.5}));
}

TEST(EqualInterval, ListRowsAndCsv)
{
    const Coefficients c{5210, 5197, 5196.5};
    // 5196.5 is an exact tie at three decimals and has to round up to 5.197E+03; rounding halves
    // to the even digit would give 5.196E+03. The CSV has four decimals and shows 5.1965
    // unrounded.
    EXPECT_EQ(equalIntervalListRow(1.0, c), "1.000E+00   5.210E+03   5.197E+03   5.197E+03");
    const std::string csv = equalIntervalCsvBytes("H", Grid{2, 0.5}, {c, c});
    EXPECT_EQ(csv, lines({"H", " 1.000E+00, 5.2100E+03, 5.1970E+03, 5.1965E+03",
                          " 1.500E+00, 5.2100E+03, 5.1970E+03, 5.1965E+03"}));
}

TEST(CoefficientCsv, Layout)
{
    const CoefficientTable t = parseCoefficientFile(
        lines({"Water, Liquid", "001", "01.060000", "1.00000E-03 4.078E+03 4.065E+03 4.064E+03"}), false);
    EXPECT_EQ(coefficientCsvBytes(t), lines({"Water, Liquid", "1.06", "1", "1.000E-03, 4.078E+03, 4.065E+03, 4.064E+03"}));
    CoefficientTable half = t;
    half.density = 0.5;
    // The title takes 13 characters and its line end 2, so the density starts at offset 15. It is
    // written without a leading zero, ".5", and a whole number keeps its point, "1.".
    EXPECT_EQ(coefficientCsvBytes(half).substr(15, 4), ".5\r\n");
    half.density = 1;
    EXPECT_EQ(coefficientCsvBytes(half).substr(15, 4), "1.\r\n");
}

TEST(Graphs, CoefficientGraphSteps)
{
    CoefficientModule m = loaded(fixture("mu_mix/Water.muc3"), true);
    const GraphSteps s = coefficientGraph(m);
    using K = GraphStep::Kind;
    int grey = 0, points = 0;
    std::vector<Rgb> curveColors;
    for (const GraphStep& g : s) {
        if (g.kind == K::Line && g.color == xsec::colors::Grid)
            ++grey;
        if (g.kind == K::Point) {
            ++points;
            EXPECT_EQ(g.x1, 0.0);
        }
        // Collects a colour when it differs from the previous LineTo colour, so each run of
        // segments counts once. Exactly three entries prove that the curves are drawn one after
        // another and not interleaved.
        if (g.kind == K::LineTo && (curveColors.empty() || !(curveColors.back() == *g.color)))
            curveColors.push_back(*g.color);
    }
    EXPECT_EQ(grey, 120);
    EXPECT_EQ(points, 3);
    ASSERT_EQ(curveColors.size(), 3u);
    EXPECT_EQ(curveColors[0], xsec::colors::LightGreen);
    EXPECT_EQ(curveColors[1], xsec::colors::LightRed);
    EXPECT_EQ(curveColors[2], xsec::colors::Yellow);
    // Drawing adds 6.907755, which is -ln(0.001), to the logarithm, so 1 keV lies at x = 0. The
    // read-out tie test uses 6.909 instead, so the two scales differ by about 0.001.
    EXPECT_NEAR(graphX(1.0), 6.907755, 1e-6);
    EXPECT_NEAR(graphY(1e4), 16.118096, 1e-6);
}

TEST(Graphs, RatioAndEnlargedView)
{
    CoefficientModule m = loaded(fixture("mu_mix/Water.muc3"), true);
    const GraphSteps r = ratioGraph(m);
    using K = GraphStep::Kind;
    int lineTos = 0;
    for (const GraphStep& g : r) {
        if (g.kind == K::Point) {
            EXPECT_EQ(g.y1, 0.9);
        }
        if (g.kind == K::LineTo) {
            ++lineTos;
            EXPECT_EQ(*g.color, xsec::colors::Yellow);
        }
    }
    // Five rows joined by one curve make four segments.
    EXPECT_EQ(lineTos, 4);
    auto circles = [](const GraphSteps& s) {
        int n = 0;
        for (const GraphStep& g : s)
            n += g.kind == K::Circle;
        return n;
    };
    // The first material in the enlarged view gets no circles; one added to a view already in use
    // does, which tells its curves from the earlier ones.
    EXPECT_EQ(circles(enlargedAdd(m, 0)), 0);
    EXPECT_EQ(circles(enlargedAdd(m, 1)), 12);
    bool title = false;
    for (const GraphStep& g : enlargedReset())
        title = title || g.text == "Photon energy,    MeV";
    EXPECT_TRUE(title);
}

// Three headings and three texts for each of three components make twelve. The fractions here do
// not add up to 1 and are printed as they are, rounded to five decimals: 0.111898 gives "0.11190"
// and 0.000004 gives "0.00000".
TEST(Graphs, CompositionTable)
{
    CoefficientModule m;
    m.compositionCount = 3;
    m.atomicNumber[1] = 1, m.weightFraction[1] = 0.111898;
    m.atomicNumber[2] = 8, m.weightFraction[2] = 1;
    m.atomicNumber[3] = 92, m.weightFraction[3] = 0.000004;
    std::vector<std::pair<double, std::string>> texts;
    double x = 0;
    for (const GraphStep& g : compositionTable(m)) {
        // A Print step is recorded at the x of the MoveTo step before it, so the pen position has
        // to be tracked in drawing order. Z is printed further left, at 0.3 instead of 0.5, when
        // it has two digits.
        if (g.kind == GraphStep::Kind::MoveTo)
            x = g.x1;
        if (g.kind == GraphStep::Kind::Print)
            texts.emplace_back(x, g.text);
    }
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[3], (std::pair<double, std::string>{0.5, " 1"}));
    EXPECT_EQ(texts[4], (std::pair<double, std::string>{2.4, "H"}));
    EXPECT_EQ(texts[5], (std::pair<double, std::string>{6.0, "0.11190"}));
    EXPECT_EQ(texts[8].second, "1.00000");
    EXPECT_EQ(texts[9], (std::pair<double, std::string>{0.3, " 92"}));
    EXPECT_EQ(texts[10], (std::pair<double, std::string>{2.4, "U"}));
    EXPECT_EQ(texts[11].second, "0.00000");
    EXPECT_EQ(elementSymbol(26), "Fe");
    // Outside the known elements, or for a number that is not whole, the symbol is empty and no
    // neighbouring element is taken.
    EXPECT_EQ(elementSymbol(93), "");
    EXPECT_EQ(elementSymbol(2.5), "");
}
