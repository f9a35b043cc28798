/*
 * Tests the reading chain from a single fixed-column line, through whole tables with their totals
 * and extremes, to the module arrays that storeTable fills. Tables come either as bytes written
 * out in a test or as files from the fixture and data folders. A parsed table counts its rows from
 * 0 while the module counts its cells from 1, so table row 0 is cell 1. Refusals are expected as
 * orbek::ReadError, whether the content is bad or the file is absent.
 */
#include <gtest/gtest.h>

#include "test_tables.h"
#include "xsec_viewer/cross_section_file.h"

namespace xsec {
namespace {

const std::string Fixtures = XSEC_FIXTURES;

struct RowCase {
    const char* line;
    CrossSectionRow want;
};

// Fields start every 10 characters and are 9 wide, so text behind the sixth one is ignored. A line
// that is cut short or holds no number is not an error at this level: it gives zeros, and refusing
// them is left to the table parser.
TEST(ParseRow, FixedColumnsByTheLenientRule)
{
    const RowCase cases[] = {
        {"1.000E-03 1.234E+00 5.678E-02 3.210E+02 0.000E+00 0.000E+00",
         {0.001, 1.234, 0.05678, 321, 0, 0}},
        // cut after column 30: photo-electric and both pair fields are 0
        {"1.000E-03 1.234E+00 5.678E-02", {0.001, 1.234, 0.05678, 0, 0, 0}},
        {"1.000E-03 1.234E+00 5.678E-02 3.210E+02 1.000E-05 2.000E-05 and more",
         {0.001, 1.234, 0.05678, 321, 1e-5, 2e-5}},
        // blanks inside a field are skipped; a field without a number gives 0
        {"1.0 0E-03 1 .234E+0 xxxxxxxxx 3.210E+02", {0.001, 1.234, 0, 321, 0, 0}},
        {"", {0, 0, 0, 0, 0, 0}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.line);
        CrossSectionRow r = parseRow(c.line);
        EXPECT_DOUBLE_EQ(r.energy, c.want.energy);
        EXPECT_DOUBLE_EQ(r.coherent, c.want.coherent);
        EXPECT_DOUBLE_EQ(r.incoherent, c.want.incoherent);
        EXPECT_DOUBLE_EQ(r.photoelectric, c.want.photoelectric);
        EXPECT_DOUBLE_EQ(r.pairNuclear, c.want.pairNuclear);
        EXPECT_DOUBLE_EQ(r.pairElectron, c.want.pairElectron);
    }
}

TEST(ReadTable, KeepsTitleAndRawRowsAndSumsTotalsInColumnOrder)
{
    CrossSectionTable t = readCrossSectionTable(Fixtures + "/small.mix3");
    EXPECT_EQ(t.title, "Small, test");
    EXPECT_DOUBLE_EQ(t.density, 0.5);
    ASSERT_EQ(t.pointCount, 6);
    EXPECT_EQ(t.lines[5], "1.000E+03 1.000E-04 1.000E-03 1.000E-06 1.000E-02 1.000E-02 extra text");
    // Compared exactly, without tolerance, so the additions must run in column order here and in
    // the parser; another order could round differently. This row adds up to 1001.01.
    EXPECT_EQ(t.totals[0], 1.0 + 1e-2 + 1e3 + 0.0 + 0.0);
    EXPECT_EQ(t.totals[5], 1e-4 + 1e-3 + 1e-6 + 1e-2 + 1e-2);
    EXPECT_EQ(t.totalMax, t.totals[0]);
    EXPECT_EQ(t.totalMin, t.totals[5]);
}

TEST(ReadTable, ExtremesStartAt10000AndZero)
{
    // Totals all above 10000 leave TotalMin at its start value.
    CrossSectionTable t = parseCrossSectionTable(
        "Heavy\r\n1\r\n1\r\n1.000E-03 1.000E+00 1.000E+00 2.000E+04 0.000E+00 0.000E+00\r\n");
    EXPECT_EQ(t.totalMin, 10000.0);
    // The one row sums to 1 + 1 + 20000. That is above the maximum's start of 0 and replaces it,
    // but not below the minimum's start of 10000.
    EXPECT_EQ(t.totalMax, 20002.0);
}

TEST(ReadTable, ElementFileAtomicWeightLineIsNotRead)
{
    const std::string body =
        "H\r\n8.375E-05\r\n1\r\n1.000E-03 6.235E-01 2.044E-01 7.217E+00 0.000E+00 0.000E+00\r\n";
    // Both inputs share the same header and row and differ just in the trailing weight line, so
    // equal lines and totals show that reading ends after row N.
    CrossSectionTable a = parseCrossSectionTable(body);
    CrossSectionTable b = parseCrossSectionTable(body + "1.00794\r\n");
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(a.totals, b.totals);
}

TEST(ReadTable, BadFilesAreRefused)
{
    const std::string row = "1.000E-03 1.000E+00 1.000E-02 1.000E+03 0.000E+00 0.000E+00\r\n";
    // The last four entries each spoil one value of a good row: energy, coherent and incoherent
    // must not be zero, and photoelectric must not be negative. The zero pair values appear in the
    // accepted row as well and are allowed.
    const std::string refused[] = {
        "T\r\n1\r\n0\r\n" + row,               // N = 0
        "T\r\n1\r\n151\r\n" + row,             // N above MaxRows
        "T\r\n1\r\n1.5\r\n" + row,             // N not whole
        "T\r\n1\r\n-1\r\n" + row,
        "T\r\n1\r\n2\r\n" + row,               // ends before row N
        "T\r\nabc\r\n1\r\n" + row,             // density not a number
        "T\r\n",                               // header cut
        "T\r\n1\r\n1\r\n0.000E+00 1.000E+00 1.000E-02 1.000E+03 0.000E+00 0.000E+00\r\n",
        "T\r\n1\r\n1\r\n1.000E-03 0.000E+00 1.000E-02 1.000E+03 0.000E+00 0.000E+00\r\n",
        "T\r\n1\r\n1\r\n1.000E-03 1.000E+00 0.000E+00 1.000E+03 0.000E+00 0.000E+00\r\n",
        "T\r\n1\r\n1\r\n1.000E-03 1.000E+00 1.000E-02 -1.00E+03 0.000E+00 0.000E+00\r\n",
    };
    for (const std::string& bytes : refused) {
        SCOPED_TRACE(bytes);
        EXPECT_THROW(parseCrossSectionTable(bytes), orbek::ReadError);
    }
    // 150 rows is the largest table accepted. They are all the same row, so this parser takes
    // repeated energies without complaint; the order of energies is not among its rules.
    EXPECT_NO_THROW(parseCrossSectionTable("T\r\n1\r\n150\r\n" + [&] {
        std::string s;
        for (int i = 0; i < 150; ++i)
            s += row;
        return s;
    }()));
    // A file that does not exist raises the same exception as a damaged one, so callers have one
    // type to catch.
    for (const char* f : {"ends_early.mix3", "zero_energy.mix3", "header_only.mix3", "missing.mix3"})
        EXPECT_THROW(readCrossSectionTable(Fixtures + "/" + f), orbek::ReadError) << f;
}

TEST(ReadHeader, TitleAndDensityOnly)
{
    // The full read refuses this same file. The header read succeeds because it does not depend on
    // the rows, so a title that can be shown does not mean that the table will load.
    CrossSectionHeader h = readCrossSectionHeader(Fixtures + "/ends_early.mix3");
    EXPECT_EQ(h.title, "Lead, bad");
    EXPECT_DOUBLE_EQ(h.density, 11.35);
    EXPECT_THROW(readCrossSectionHeader(Fixtures + "/header_only.mix3"), orbek::ReadError);
}

TEST(StoreTable, ShorterMaterialKeepsHigherCells)
{
    CrossSectionModule m = test::moduleFromFile(Fixtures + "/small.mix3");
    // The module first holds the six rows of small.mix3 and then takes a table of two.
    storeTable(parseCrossSectionTable(
                   "Two\r\n1\r\n2\r\n1.000E-03 2.000E+00 1.000E-02 1.000E+03 0.000E+00 0.000E+00\r\n"
                   "2.000E-03 2.000E+00 1.000E-02 1.000E+03 0.000E+00 0.000E+00\r\n"),
               m);
    EXPECT_EQ(m.PointCount, 2);
    EXPECT_EQ(m.CoherentCs[1], 2.0);
    // Cells above PointCount still hold the earlier material, here its third energy and its sixth
    // line. Code that walks the arrays must stop at PointCount and not at the first empty cell.
    EXPECT_EQ(m.Energy[3], 0.01);
    EXPECT_EQ(m.DataLines[6].substr(0, 9), "1.000E+03");
}

TEST(Fractions, PartialOverTotal)
{
    CrossSectionModule m = test::moduleFromFile(Fixtures + "/small.mix3");
    // Cell 1 is the first row, with photoelectric 1000 and total 1001.01.
    EXPECT_DOUBLE_EQ(m.PhotoelectricFraction[1], 1000.0 / 1001.01);
    // All five parts divide by the same total, so they add up to 1 apart from rounding.
    EXPECT_DOUBLE_EQ(m.CoherentFraction[4] + m.IncoherentFraction[4] +
                         m.PhotoelectricFraction[4] + m.PairNuclearFraction[4] +
                         m.PairElectronFraction[4],
                     1.0);
}

TEST(Caption, TitleAndDensity)
{
    // Three decimals are used for 1 and 19.3, but 0.001205 gets six, as three would leave just
    // 0.001.
    EXPECT_EQ(materialCaption("Water", 1), " Water   Density = 1.000 [g/cm3]");
    EXPECT_EQ(materialCaption("Air", 0.001205), " Air   Density = 0.001205 [g/cm3]");
    EXPECT_EQ(materialCaption("Gold", 19.3), " Gold   Density = 19.300 [g/cm3]");
}

TEST(DeliveredData, LeadLoads)
{
    CrossSectionTable t = readCrossSectionTable(std::string(XSEC_DATA) + "/ele/82_Pb.ele");
    EXPECT_EQ(t.title, "Lead");
    // Ties the test to the delivered row count, so a change of lead's energy grid has to be
    // followed here.
    EXPECT_EQ(t.pointCount, 102);
}

} // namespace
} // namespace xsec
