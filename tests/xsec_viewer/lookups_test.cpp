/*
 * Checks the three ways to find values in a table: by energy, by total and by pointer position.
 * Small tables are built as text and read by the same helper as the fixture files, so rows count
 * from 1 and totals come from the module. Between rows the look-ups interpolate on logarithms of
 * energy and value, while a tabulated energy returns its row unchanged. Results carry an outcome,
 * which must be Ok before the values mean anything, and the cursor position for the cross-hair.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "common/lenient_number.h"
#include "test_tables.h"
#include "xsec_viewer/lookups.h"

namespace xsec {
namespace {

const std::string Fixtures = XSEC_FIXTURES;

// Writes one table line with four significant digits in each column, so 0.002 becomes 2.000E-03.
// Finer energies are lost here and have to be set in the module afterwards.
std::string row(double e, double coh, double inc, double pe, double pn, double pel)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, "%9.3E %9.3E %9.3E %9.3E %9.3E %9.3E\r\n", e, coh, inc, pe, pn, pel);
    return buf;
}

// Title, a second header line, then the row count, which is taken from the list so that it always
// fits the rows.
std::string table(std::initializer_list<std::string> rows)
{
    std::string s = "T\r\n1\r\n" + std::to_string(rows.size()) + "\r\n";
    for (const std::string& r : rows)
        s += r;
    return s;
}

// Compares without tolerance: a tabulated row must come back untouched by any rounding from
// logarithms.
void expectRow(const RowValues& v, const CrossSectionModule& m, int r)
{
    EXPECT_EQ(v.energy, m.Energy[r]);
    EXPECT_EQ(v.coherent, m.CoherentCs[r]);
    EXPECT_EQ(v.incoherent, m.IncoherentCs[r]);
    EXPECT_EQ(v.photoelectric, m.PhotoelectricCs[r]);
    EXPECT_EQ(v.pairNuclear, m.PairNuclearCs[r]);
    EXPECT_EQ(v.pairElectron, m.PairElectronCs[r]);
    EXPECT_EQ(v.total, m.TotalCs[r]);
}

TEST(EnergyLookup, TabulatedEdgeAndThresholdEnergiesGiveTheRowExactly)
{
    CrossSectionModule m = test::moduleFromFile(Fixtures + "/small.mix3");
    // At 0.01 MeV rows 2 and 3 share one energy, and the lower row wins. At 2 MeV the pair value
    // of row 5 must survive although row 4 has 0 there.
    const struct {
        double e;
        int row;
    } cases[] = {{0.001, 1}, {1.0, 4}, {0.01, 2 /* edge: the row below it */}, {2.0, 5 /* pair just above its threshold */}, {1000, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e);
        LookupResult r = energyLookup(m, c.e);
        ASSERT_EQ(r.outcome, LookupOutcome::Ok);
        expectRow(r.values, m, c.row);
        EXPECT_EQ(r.cursorX, float(std::log(c.e) + 6.909));
        EXPECT_EQ(r.cursorY, float(std::log(m.TotalCs[c.row]) + 9.212));
    }
}

TEST(EnergyLookup, BetweenRowsIsLogLog)
{
    CrossSectionModule m = test::moduleFromFile(Fixtures + "/small.mix3");
    // 0.1 MeV is the log-midpoint of rows 3 and 4: every value is the geometric mean.
    LookupResult r = energyLookup(m, 0.1);
    ASSERT_EQ(r.outcome, LookupOutcome::Ok);
    // Rows 3 and 4 have coherent values of 0.5 and 0.1, and sqrt(0.05) = 0.2236.
    EXPECT_NEAR(r.values.coherent, std::sqrt(0.5 * 0.1), 1e-14);
    EXPECT_NEAR(r.values.photoelectric, std::sqrt(50 * 1e-3), 1e-14);
    EXPECT_NEAR(r.values.total, std::sqrt(m.TotalCs[3] * m.TotalCs[4]), 1e-13);
    // Both rows have 0 here, which has no logarithm, so the result must be a plain 0.
    EXPECT_EQ(r.values.pairNuclear, 0.0);
    // First interval above a threshold whose lower row is 0: the pair value is 0.
    r = energyLookup(m, 1.5);
    ASSERT_EQ(r.outcome, LookupOutcome::Ok);
    EXPECT_EQ(r.values.pairNuclear, 0.0);
    EXPECT_GT(r.values.coherent, m.CoherentCs[5]);
    EXPECT_LT(r.values.coherent, m.CoherentCs[4]);
}

TEST(EnergyLookup, BelowRowOneExtrapolatesFromRowsOneAndTwo)
{
    CrossSectionModule m = test::moduleFrom(
        table({row(0.002, 1, 1, 1, 0, 0), row(0.004, 0.5, 0.5, 0.25, 0, 0)}));
    LookupResult r = energyLookup(m, 0.001);
    ASSERT_EQ(r.outcome, LookupOutcome::Ok);
    // Doubling the energy halves this value, so going down from 0.002 to 0.001 doubles it to 2.
    // The photoelectric value falls by four per doubling and so rises to 4.
    EXPECT_NEAR(r.values.coherent, 2.0, 1e-14);
    EXPECT_NEAR(r.values.photoelectric, 4.0, 1e-13);
}

TEST(EnergyLookup, OutOfRange)
{
    CrossSectionModule m = test::moduleFromFile(Fixtures + "/small.mix3");
    // Text that is no number has to end up out of range as well, like values just outside either
    // end of the table.
    for (const char* typed : {"", "abc", "0.0009", "1000.5", "100001", "-1"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(energyLookup(m, orbek::lenientValue(typed)).outcome, LookupOutcome::OutOfRange);
    }
}

TEST(Lookups, OneRowMaterialAnswersOnlyItsOwnRow)
{
    // With one row there is no slope to interpolate or extrapolate with, so 0.04 is refused here
    // although a longer table would extrapolate down to it.
    CrossSectionModule m = test::moduleFrom(table({row(0.05, 1, 2, 3, 0, 0)}));
    EXPECT_EQ(energyLookup(m, 0.05).outcome, LookupOutcome::Ok);
    EXPECT_EQ(energyLookup(m, 0.04).outcome, LookupOutcome::OutOfRange);
    EXPECT_EQ(energyLookup(m, 0.06).outcome, LookupOutcome::OutOfRange);
    // The only total is 1 + 2 + 3 = 6, which is both the minimum and the maximum.
    LookupResult t = totalLookup(m, 6.0);
    ASSERT_EQ(t.outcome, LookupOutcome::Ok);
    expectRow(t.values, m, 1);
    EXPECT_EQ(totalLookup(m, 6.5).outcome, LookupOutcome::OutOfRange);
}

TEST(TotalLookup, FirstCrossingFromLowEnergies)
{
    CrossSectionModule m = test::moduleFromFile(Fixtures + "/small.mix3");
    // 30 lies between rows 1 and 2 and again between the edge row 3 and row 4.
    LookupResult r = totalLookup(m, 30.0);
    ASSERT_EQ(r.outcome, LookupOutcome::Ok);
    EXPECT_GT(r.values.energy, m.Energy[1]);
    EXPECT_LT(r.values.energy, m.Energy[2]);
    EXPECT_EQ(r.values.total, 30.0);
    // Looking up the energy found must lead back to the same total.
    EXPECT_NEAR(energyLookup(m, r.values.energy).values.total, 30.0, 1e-12);
    EXPECT_EQ(r.cursorY, float(std::log(30.0) + 9.212));
    EXPECT_EQ(r.cursorX, float(std::log(r.values.energy) + 6.909));
    // Both extremes are accepted.
    EXPECT_EQ(totalLookup(m, m.TotalMax).outcome, LookupOutcome::Ok);
    EXPECT_EQ(totalLookup(m, m.TotalMin).outcome, LookupOutcome::Ok);
    EXPECT_EQ(totalLookup(m, m.TotalMax * 1.001).outcome, LookupOutcome::OutOfRange);
    EXPECT_EQ(totalLookup(m, m.TotalMin * 0.999).outcome, LookupOutcome::OutOfRange);
}

TEST(TotalLookup, AboveRowOneTotalExtrapolatesBelowTheFirstEnergy)
{
    // Totals 3, 0.3, 30: a total between 3 and 30 brackets rows 1 and 2.
    CrossSectionModule m = test::moduleFrom(table(
        {row(0.002, 1, 1, 1, 0, 0), row(0.02, 0.1, 0.1, 0.1, 0, 0), row(0.2, 10, 10, 10, 0, 0)}));
    // From row 1 to row 2 the energy grows tenfold and the total falls tenfold, so energy times
    // total is constant: 0.002 x 3 / 3.6 = 0.00167 MeV.
    LookupResult r = totalLookup(m, 3.6);
    ASSERT_EQ(r.outcome, LookupOutcome::Ok);
    EXPECT_NEAR(r.values.energy, 0.002 * 3 / 3.6, 1e-15);
    // 7 is below the largest total, 30, so it passes the range check, but the energy would be
    // 0.002 x 3 / 7 = 0.00086 MeV.
    EXPECT_EQ(totalLookup(m, 7.0).outcome, LookupOutcome::CalculationError); // below 1 keV
}

TEST(TotalLookup, EqualBracketingTotalsAreACalculationError)
{
    CrossSectionModule m = test::moduleFrom(
        table({row(0.001, 1, 1, 1, 0, 0), row(0.002, 1, 1, 1, 0, 0), row(0.004, 0.1, 0.1, 0.1, 0, 0)}));
    // Rows 1 and 2 both total 3, so ln 3 - ln 3 = 0 would be the divisor of the interpolation.
    EXPECT_EQ(totalLookup(m, 3.0).outcome, LookupOutcome::CalculationError);
    // 1.0 lies between 3 and 0.3, the totals of rows 2 and 3, so the level interval before them
    // does no harm.
    EXPECT_EQ(totalLookup(m, 1.0).outcome, LookupOutcome::Ok);
}

TEST(TotalLookup, ATotalFallingAcrossTwoRowsOfOneEnergyTakesTheLowerRow)
{
    // Totals 6, then 3 and 0.3 at one energy: the crossing lies on that energy.
    CrossSectionModule m = test::moduleFrom(
        table({row(0.001, 2, 2, 2, 0, 0), row(0.002, 1, 1, 1, 0, 0), row(0.002, 0.1, 0.1, 0.1, 0, 0)}));
    LookupResult r = totalLookup(m, 1.0);
    ASSERT_EQ(r.outcome, LookupOutcome::Ok);
    EXPECT_EQ(r.values.energy, 0.002);
    // The partial values are those of row 2 and add up to 3, while the total reported is the 1.0
    // that was asked for.
    EXPECT_EQ(r.values.coherent, 1.0);
    EXPECT_EQ(r.values.photoelectric, 1.0);
    EXPECT_EQ(r.values.total, 1.0);
}

TEST(DeliveredLead, LookupsOnTheRealTable)
{
    CrossSectionModule m = test::moduleFromFile(std::string(XSEC_DATA) + "/ele/82_Pb.ele");
    // Finds the lower of the two rows that share lead's edge energy of 0.088 MeV; 0 means that
    // none was found.
    int edge = 0;
    for (int i = 2; i <= m.PointCount; ++i)
        if (m.Energy[i] == m.Energy[i - 1] && std::fabs(m.Energy[i] - 0.088) < 1e-9)
            edge = i - 1;
    ASSERT_GT(edge, 0);
    LookupResult k = energyLookup(m, 0.088);
    ASSERT_EQ(k.outcome, LookupOutcome::Ok);
    expectRow(k.values, m, edge);
    // The photoelectric value jumps upwards at the edge, so a smaller value proves that the lower
    // row was used.
    EXPECT_LT(k.values.photoelectric, m.PhotoelectricCs[edge + 1]);

    for (double mu : {1.0, 0.1, 50.0}) {
        LookupResult t = totalLookup(m, mu);
        ASSERT_EQ(t.outcome, LookupOutcome::Ok) << mu;
        // The ratio is tested instead of the difference, so that 0.1 and 50 are held to the same
        // relative accuracy.
        EXPECT_NEAR(energyLookup(m, t.values.energy).values.total / mu, 1.0, 1e-9) << mu;
    }
    EXPECT_EQ(energyLookup(m, m.Energy[m.PointCount] * 1.01).outcome, LookupOutcome::OutOfRange);
}

// An energy whose read-out position ln E + 6.909 is exactly `x` in double precision.
double energyAtCursor(double x)
{
    // exp gives a starting value that rounding may leave slightly off.
    double e = std::exp(x - 6.909);
    for (int step = 0; step < 2000; ++step) {
        const double got = std::log(e) + 6.909;
        if (got == x)
            return e;
        // Moves to the next representable double, up if the position is too small and down if it
        // is too large. The step limit keeps the loop from running for ever when no double fits.
        e = std::nextafter(e, got < x ? HUGE_VAL : 0.0);
    }
    ADD_FAILURE() << "no energy found for " << x;
    return e;
}

TEST(Readout, RegionEdgesRowChoiceAndStrip)
{
    CrossSectionModule m = test::moduleFromFile(Fixtures + "/small.mix3");
    // The position of row 4 itself, 6.909 as a float, for the case where the pointer is exactly on
    // a row.
    const float x4 = float(std::log(m.Energy[4]) + 6.909);
    // `upper` is the highest y that still counts as inside, which differs between the two graphs.
    // A row of 0 goes with both Outside and NoRow.
    struct Case {
        float x, y;
        double upper;
        ReadoutKind kind;
        int row;
    } cases[] = {
        {-0.0001f, 5, AbsoluteGraphUpperY, ReadoutKind::Outside, 0},
        {11.5001f, 5, AbsoluteGraphUpperY, ReadoutKind::Outside, 0},
        {5, -0.0001f, AbsoluteGraphUpperY, ReadoutKind::Outside, 0},
        {5, 18.5001f, AbsoluteGraphUpperY, ReadoutKind::Outside, 0},
        {5, 10.0001f, FractionGraphUpperY, ReadoutKind::Outside, 0},
        {0, 0, AbsoluteGraphUpperY, ReadoutKind::NoRow, 0},      // strip left of row 1
        {0.0012f, 5, AbsoluteGraphUpperY, ReadoutKind::NoRow, 0},
        {5, 18.5f, AbsoluteGraphUpperY, ReadoutKind::Row, 4},    // 18.5 is inside
        {5, 18.45f, AbsoluteGraphUpperY, ReadoutKind::Row, 4},   // above the frame
        {5, 10.0f, FractionGraphUpperY, ReadoutKind::Row, 4},
        {x4, 3, AbsoluteGraphUpperY, ReadoutKind::Row, 4},       // on a row: that row
        {11.5f, 0, AbsoluteGraphUpperY, ReadoutKind::Row, 6},    // nearest row above 100 MeV
        {0.5f, 3, FractionGraphUpperY, ReadoutKind::Row, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Readout r = readoutAt(m, c.x, c.y, c.upper);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.row, c.row);
    }
}

TEST(Readout, TieSelectsTheHigherEnergyRow)
{
    // Puts rows 2 and 3 at exactly 2.5 and 3.5, so that a pointer at 3.0 is 0.5 from both. An
    // error in the last digit would already decide the tie.
    const double e1 = energyAtCursor(2.5), e2 = energyAtCursor(3.5);
    char buf[256];
    std::snprintf(buf, sizeof buf, "T\r\n1\r\n3\r\n%s%s%s", row(0.001, 1, 1, 1, 0, 0).c_str(),
                  row(0.01, 1, 1, 1, 0, 0).c_str(), row(0.02, 1, 1, 1, 0, 0).c_str());
    CrossSectionModule m = test::moduleFrom(buf);
    m.Energy[2] = e1; // the file's columns cannot hold these energies exactly
    m.Energy[3] = e2;
    EXPECT_EQ(readoutAt(m, 3.0f, 1, AbsoluteGraphUpperY).row, 3);
    // A shift of 0.0001 to the left is enough to make row 2 the nearer one.
    EXPECT_EQ(readoutAt(m, 2.9999f, 1, AbsoluteGraphUpperY).row, 2);
    // No row right of the pointer.
    EXPECT_EQ(readoutAt(m, 4.0f, 1, AbsoluteGraphUpperY).kind, ReadoutKind::NoRow);
}

} // namespace
} // namespace xsec
