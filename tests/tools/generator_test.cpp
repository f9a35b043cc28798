// The generator's own rules: what the fixed columns can hold, the rows it writes or refuses.
#include "temp_dir.h"

#include "tools/ele_files.h"
#include "tools/mu_ele_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;
using namespace orbek::datagen;
using orbek::testing::TempDir;

namespace {

// The exponent has room for two digits, so 1.0e-99 still fits while 9.0e-100 does not. The range
// is judged after rounding: 9.9994e99 stays 9.999E+99, but 9.9995e99 would need a third exponent
// digit. Zero is accepted; negative, NaN and infinite values are refused. A blank at the head of
// the pattern comes out as a blank in the text.
TEST(FixedField, WritesWhatFitsAndRefusesTheRest)
{
    struct Case {
        double value;
        const char* pattern;
        const char* text; // nullptr: refused
    } cases[] = {
        {0.0, "0.000E+00", "0.000E+00"},
        {0.001, "0.00000E+00", "1.00000E-03"},
        {123.4, " 0.000E+00", " 1.234E+02"},
        {1.0e-99, "0.000E+00", "1.000E-99"},
        {9.9994e99, " 0.000E+00", " 9.999E+99"},
        {9.9995e99, " 0.000E+00", nullptr}, // rounds to 1.000E+100
        {9.0e-100, "0.000E+00", nullptr},
        {-1.0, " 0.000E+00", nullptr},
        {NAN, "0.000E+00", nullptr},
        {INFINITY, "0.000E+00", nullptr},
    };
    for (const Case& c : cases) {
        if (c.text)
            EXPECT_EQ(fixedField(c.value, c.pattern, "value"), c.text);
        else
            EXPECT_THROW(fixedField(c.value, c.pattern, "value"), GenerateError) << c.value;
    }
}

TEST(EnergyOrder, AcceptsAscendingRowsAndNamedEdgePairsOnly)
{
    struct Case {
        std::vector<std::pair<double, const char*>> rows;
        bool ok;
    } cases[] = {
        {{{1, ""}, {2, "K"}, {2, "K"}, {3, ""}}, true},
        {{{1, ""}, {2, "L1"}, {2, "L1"}, {3, "K"}, {3, "K"}}, true},
        {{{1, ""}, {0.5, ""}}, false},            // descending
        {{{1, ""}, {2, ""}, {2, ""}}, false},     // equal without an edge name
        {{{1, ""}, {2, "K"}, {2, "L1"}}, false},  // two names
        {{{2, "K"}, {2, "K"}, {2, "K"}}, false},  // three rows of one energy
    };
    for (const Case& c : cases) {
        // The order is judged across successive next() calls, so each case needs an object that
        // has seen no earlier rows.
        EnergyOrder order;
        // The whole sequence runs inside one call, so a refusal counts at whichever row it comes.
        // Two rows named K at energy 2 pass as an edge, and a third one is refused.
        auto run = [&] {
            for (const auto& [e, edge] : c.rows)
                order.next(e, edge, "row");
        };
        if (c.ok)
            EXPECT_NO_THROW(run());
        else
            EXPECT_THROW(run(), GenerateError);
    }
}

// Coherent and incoherent are fixed at 1.0 and 0.1 and both pair values at 0, so rows built here
// differ just in energy, edge name and photoelectric value. That is what decides in the tests
// below whether two rows count as alike.
XcomRow xrow(double e, const char* edge, double photo)
{
    XcomRow r;
    r.energy = e;
    r.edge = edge;
    r.partial = {1.0, 0.1, photo, 0.0, 0.0};
    r.where = "row at " + std::to_string(e);
    return r;
}

TEST(ElementRows, GridPointPrintingLikeItsEdgeIsLeftOut)
{
    // Molybdenum: K edge at 19.9995 keV, grid point 20.0000 keV with the values above the edge.
    std::vector<XcomRow> rows = {xrow(0.015, "", 27.0), xrow(0.0199995, "K", 12.0), xrow(0.0199995, "K", 78.462),
                                 xrow(0.02, "", 78.462), xrow(0.03, "", 27.43)};
    // With four digits 0.0199995 rounds to 2.000E-02, the same text as 0.02. The grid point
    // carries the photoelectric value of the upper edge row, 78.462, so dropping it loses nothing
    // and five rows become four.
    std::vector<std::string> texts = elementRowTexts(rows, "Mo");
    ASSERT_EQ(texts.size(), 4u);
    // Both edge rows must survive in their order, the one below the edge first, although their
    // energies print alike. The 3.000E-02 that follows shows that it was the grid point that went.
    EXPECT_EQ(texts[1], "2.000E-02 1.000E+00 1.000E-01 1.200E+01 0.000E+00 0.000E+00");
    EXPECT_EQ(texts[2], "2.000E-02 1.000E+00 1.000E-01 7.846E+01 0.000E+00 0.000E+00");
    EXPECT_EQ(texts[3].substr(0, 9), "3.000E-02");

    // The same point before an edge repeats the row below it.
    std::vector<XcomRow> below = {xrow(0.0029999, "", 630.0), xrow(0.003, "M5", 630.0),
                                  xrow(0.003, "M5", 1984.0), xrow(0.004, "", 900.0)};
    // Here 0.0029999 rounds to 3.000E-03 and its 630.0 equals the lower edge row, so the match is
    // also looked for on the row that follows. Four rows become three.
    EXPECT_EQ(elementRowTexts(below, "x").size(), 3u);
}

TEST(ElementRows, RowsThatWouldPrintAlikeOtherwiseAreRefused)
{
    // The grid point's values differ from the edge row beside it: leaving it out would lose them.
    std::vector<XcomRow> differ = {xrow(0.0199995, "K", 12.0), xrow(0.0199995, "K", 78.462), xrow(0.02, "", 79.0)};
    // The values print as 7.846E+01 and 7.900E+01, so the two rows share an energy text but not
    // their content.
    EXPECT_THROW(elementRowTexts(differ, "x"), GenerateError);
    // Two ordinary energies that round to one text.
    std::vector<XcomRow> plain = {xrow(0.0123401, "", 5.0), xrow(0.0123402, "", 5.0)};
    // Both print as 1.234E-02, and even equal partials do not help: a row is left out beside an
    // edge, not beside another grid point.
    EXPECT_THROW(elementRowTexts(plain, "x"), GenerateError);
    // Two edges 0.5 eV apart would show as four rows of one energy.
    std::vector<XcomRow> edges = {xrow(0.0199995, "L1", 5.0), xrow(0.0199995, "L1", 6.0), xrow(0.0200000, "K", 6.0),
                                  xrow(0.0200000, "K", 9.0)};
    EXPECT_THROW(elementRowTexts(edges, "x"), GenerateError);
}

// The limit is 120 rows. Energies grow by a tenth per row, which keeps their four-digit texts
// distinct and ascending, so the row count alone can cause the refusal. Taking one row off the
// same list then makes it pass.
TEST(ElementRows, MoreThanTheEditorsReadIsRefused)
{
    std::vector<XcomRow> rows;
    for (int i = 0; i < 121; ++i)
        rows.push_back(xrow(0.001 * std::pow(1.1, i), "", 1.0));
    EXPECT_THROW(elementRowTexts(rows, "x"), GenerateError);
    rows.pop_back();
    EXPECT_EQ(elementRowTexts(rows, "x").size(), 120u);
}

TEST(ElementFile, LayoutAndTitleRule)
{
    Element lead{82, "Pb", "Lead", 11.35, 207.199997};
    std::vector<XcomRow> rows = {xrow(0.001, "", 5196.7), xrow(1.0e5, "", 4.139e-8)};
    // The order is title, density, row count, rows and atomic weight, each line closed by CR LF.
    // The weight keeps all its digits, unlike the partials, which are rounded to four: 5196.7
    // becomes 5.197E+03.
    EXPECT_EQ(elementFileBytes(lead, rows), "Lead\r\n11.35\r\n2\r\n"
                                            "1.000E-03 1.000E+00 1.000E-01 5.197E+03 0.000E+00 0.000E+00\r\n"
                                            "1.000E+05 1.000E+00 1.000E-01 4.139E-08 0.000E+00 0.000E+00\r\n"
                                            "207.199997\r\n");
    Element gas{1, "H", "Hydrogen", 8.375e-05, 1.0079};
    // A density below 1 is written without a zero before the point and is rounded to six decimals,
    // 8.375e-05 giving .000084. The first 19 characters are the title line (10) and the density
    // line (9).
    EXPECT_EQ(elementFileBytes(gas, rows).substr(0, 19), "Hydrogen\r\n.000084\r\n");
    Element comma{6, "C", "Carbon, Graphite", 1.7, 12.011};
    // The same rows passed for lead, so the title is what gets refused. The readback test holds
    // delivered titles to the same rule of no comma.
    EXPECT_THROW(elementFileBytes(comma, rows), GenerateError);
}

// The published columns come as text, and their numbers are parsed from that same text so the two
// cannot disagree. The transfer value has just a number because it is computed, not published.
CoefficientSourceRow crow(const char* e, const char* mu, const char* en, double trComputed)
{
    CoefficientSourceRow r;
    r.energyText = e;
    r.energy = std::stod(e);
    r.muRhoText = mu;
    r.muRho = std::stod(mu);
    r.muEnRhoText = en;
    r.muEnRho = std::stod(en);
    r.muTrRhoComputed = trComputed;
    r.where = e;
    return r;
}

// The transfer column is the larger of the computed value and the published absorption: 3.9066e-02
// beats 3.654E-02 and prints as 3.907E-02, while 3.5256 gives way to 4.721. Published texts must
// match the column's digits exactly, so 7.1025E-02 has one digit too many and 1.000000E+00 one
// decimal too many.
TEST(CoefficientRow, PublishedColumnsAsPublishedAndTransferNeverBelowAbsorption)
{
    struct Case {
        CoefficientSourceRow row;
        const char* text; // nullptr: refused
    } cases[] = {
        {crow("1.00000E+00", "7.102E-02", "3.654E-02", 3.9066e-02), "1.00000E+00 7.102E-02 3.907E-02 3.654E-02"},
        // Thulium above K: computed 3.5256 lies below the published 4.721.
        {crow("5.93896E-02", "1.200E+01", "4.721E+00", 3.5256), "5.93896E-02 1.200E+01 4.721E+00 4.721E+00"},
        // Below by less than the last digit: still the published value.
        {crow("1.00000E-03", "7.217E+00", "6.820E+00", 6.8198), "1.00000E-03 7.217E+00 6.820E+00 6.820E+00"},
        // A published text the columns would not reproduce digit for digit.
        {crow("1.00000E+00", "7.1025E-02", "3.654E-02", 0.04), nullptr},
        {crow("1.000000E+00", "7.102E-02", "3.654E-02", 0.04), nullptr},
    };
    for (const Case& c : cases) {
        if (c.text) {
            EXPECT_EQ(coefficientRowText(c.row), c.text);
            // One field of 11 characters, three of 9 and three blanks between them make 41.
            EXPECT_EQ(std::string(c.text).size(), 41u);
        } else {
            EXPECT_THROW(coefficientRowText(c.row), GenerateError) << c.row.where;
        }
    }
}

TEST(CoefficientFile, HeaderPatternsAndHydrogenLimit)
{
    Element hydrogen{1, "H", "Hydrogen", 8.375e-05, 1.0079};
    std::vector<CoefficientSourceRow> rows = {crow("1.00000E-03", "7.217E+00", "6.820E+00", 6.8198)};
    // The count is padded to three digits and the density to two digits before the point. The
    // element file writes the same density as .000084, so the two headers are not interchangeable.
    EXPECT_EQ(elementCoefficientFileBytes(hydrogen, rows),
              "Hydrogen\r\n001\r\n00.000084\r\n1.00000E-03 7.217E+00 6.820E+00 6.820E+00\r\n");
    // The reference grid holds at most 50 rows; other elements up to what the resampler holds.
    auto ascending = [](int n) {
        // Energies climb in steps of 0.001 from 0.001, all distinct at five decimals, so nothing
        // but the number of rows is put to the test. A text such as 1.00000E-03 takes 11
        // characters and its terminator, which fit the buffer.
        std::vector<CoefficientSourceRow> out;
        char e[16];
        for (int i = 0; i < n; ++i) {
            std::snprintf(e, sizeof e, "%.5E", 0.001 * (1 + i));
            out.push_back(crow(e, "7.217E+00", "6.820E+00", 6.8198));
        }
        return out;
    };
    EXPECT_NO_THROW(elementCoefficientFileBytes(hydrogen, ascending(50)));
    EXPECT_THROW(elementCoefficientFileBytes(hydrogen, ascending(51)), GenerateError);
    Element lead{82, "Pb", "Lead", 11.35, 207.2};
    EXPECT_NO_THROW(elementCoefficientFileBytes(lead, ascending(100)));
    EXPECT_THROW(elementCoefficientFileBytes(lead, ascending(101)), GenerateError);
    // At most 19 edges, so 20 segments.
    std::vector<CoefficientSourceRow> edges = ascending(40);
    // Copying each even row over the one after it turns 40 rows into 20 equal pairs, one edge too
    // many, though 40 rows are well under the limit of 100. Cutting the list to 38 leaves 19
    // pairs, which pass.
    for (std::size_t i = 1; i < edges.size(); i += 2)
        edges[i] = edges[i - 1];
    EXPECT_THROW(elementCoefficientFileBytes(lead, edges), GenerateError);
    edges.resize(38);
    EXPECT_NO_THROW(elementCoefficientFileBytes(lead, edges));
}

TEST(CsvTable, QuotedFieldsCommentsAndRefusals)
{
    TempDir tmp;
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before its path is handed back. Binary mode keeps the line ends as given.
    auto write = [&](const char* name, const char* text) {
        std::ofstream(tmp.path() / name, std::ios::binary) << text;
        return tmp.path() / name;
    };
    CsvTable t = CsvTable::read(write("ok.csv", "# comment\nZ,name,density\n6,\"Carbon, Graphite\",1.7\n"));
    // Neither the comment line nor the header counts as a row. The comma inside the quotes must
    // not split the field, or density would no longer be found in its column.
    ASSERT_EQ(t.rowCount(), 1u);
    EXPECT_EQ(t.text(0, t.column("name")), "Carbon, Graphite");
    EXPECT_EQ(t.number(0, t.column("density")), 1.7);
    EXPECT_THROW(t.column("symbol"), GenerateError);

    EXPECT_THROW(CsvTable::read(write("short.csv", "a,b\n1\n")), GenerateError);
    EXPECT_THROW(CsvTable::read(write("quote.csv", "a\n\"open\n")), GenerateError);
    // Bad numbers are found late: the table loads, and number() refuses when asked for the cell,
    // be it for trailing text as in 1.5x or for an empty field. A short row or an open quote
    // already fails in read().
    CsvTable bad = CsvTable::read(write("bad.csv", "a,b\n1.5x,\n"));
    EXPECT_THROW(bad.number(0, 0), GenerateError);
    EXPECT_THROW(bad.number(0, 1), GenerateError);
    EXPECT_THROW(CsvTable::read(tmp.path() / "missing.csv"), GenerateError);
}

} // namespace
