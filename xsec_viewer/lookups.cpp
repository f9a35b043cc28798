/*
 * Answers the typed look-ups and the pointer read-out from the loaded table, whose rows count from
 * 1. A look-up scans for the first row that reaches the value, then copies a row or interpolates
 * on logarithmic scales between that row and the one before it. The result carries the values and
 * the cursor position together, while a refusal carries only its outcome. The energy scans need
 * the rows in ascending energy.
 */
#include "xsec_viewer/lookups.h"

#include <cmath>

#include "common/loglog.h"

namespace xsec {

namespace {

// Accepted energies in MeV, both ends included.
constexpr double LowestEnergy = 0.001;
constexpr double HighestEnergy = 100000.0;

std::size_t at(int row) { return std::size_t(row); }

// Forward formula between rows i - 1 and i.
RowValues interpolate(const CrossSectionModule& m, int i, double e)
{
    const std::size_t lo = at(i - 1), hi = at(i);
    const double e0 = m.Energy[lo], e1 = m.Energy[hi];
    RowValues v;
    v.energy = e;
    // Pair production has a threshold energy, so its columns can hold zeros, which have no
    // logarithm; these two go through the guarded formula.
    v.pairElectron = orbek::logLogForwardGuarded(e, e0, m.PairElectronCs[lo], e1, m.PairElectronCs[hi]);
    v.pairNuclear = orbek::logLogForwardGuarded(e, e0, m.PairNuclearCs[lo], e1, m.PairNuclearCs[hi]);
    v.photoelectric = orbek::logLogForward(e, e0, m.PhotoelectricCs[lo], e1, m.PhotoelectricCs[hi]);
    v.incoherent = orbek::logLogForward(e, e0, m.IncoherentCs[lo], e1, m.IncoherentCs[hi]);
    v.coherent = orbek::logLogForward(e, e0, m.CoherentCs[lo], e1, m.CoherentCs[hi]);
    v.total = orbek::logLogForward(e, e0, m.TotalCs[lo], e1, m.TotalCs[hi]);
    return v;
}

int rowCount(const CrossSectionModule& m)
{
    // Clamped to 0..MaxRows, so a negative count acts as an empty table and no scan runs past
    // MaxRows.
    return m.PointCount < 0 ? 0 : m.PointCount > MaxRows ? MaxRows : m.PointCount;
}

LookupResult answer(const RowValues& v, double cursorTotal)
{
    LookupResult r;
    r.outcome = LookupOutcome::Ok;
    r.values = v;
    r.cursorX = cursorX(v.energy);
    r.cursorY = float(std::log(cursorTotal) + CursorValueOffset);
    return r;
}

LookupResult refused(LookupOutcome o)
{
    LookupResult r;
    r.outcome = o;
    return r;
}

} // namespace

RowValues rowValues(const CrossSectionModule& m, int row)
{
    const std::size_t k = at(row);
    return {m.Energy[k],          m.CoherentCs[k],     m.IncoherentCs[k], m.PhotoelectricCs[k],
            m.PairNuclearCs[k],   m.PairElectronCs[k], m.TotalCs[k]};
}

float cursorX(double energy) { return float(std::log(energy) + CursorEnergyOffset); }

LookupResult energyLookup(const CrossSectionModule& m, double e)
{
    if (e < LowestEnergy || e > HighestEnergy)
        return refused(LookupOutcome::OutOfRange);
    const int n = rowCount(m);
    int i = 0;
    // Where two rows share an energy, as at an absorption edge, the earlier one is found, so an
    // exact hit answers with the values below the edge.
    for (int r = 1; r <= n; ++r)
        if (m.Energy[at(r)] >= e) {
            i = r;
            break;
        }
    if (i == 0)
        return refused(LookupOutcome::OutOfRange); // above row N
    if (m.Energy[at(i)] == e) {
        RowValues v = rowValues(m, i);
        return answer(v, v.total);
    }
    if (n < 2)
        return refused(LookupOutcome::OutOfRange);
    // An energy below row 1 has no row before it, so the line through rows 1 and 2 is extended.
    // With rows at 0.01 and 0.015, a typed 0.005 is worked out from those two.
    if (i == 1)
        i = 2;
    RowValues v = interpolate(m, i, e);
    return answer(v, v.total);
}

LookupResult totalLookup(const CrossSectionModule& m, double mu)
{
    if (mu < m.TotalMin || mu > m.TotalMax)
        return refused(LookupOutcome::OutOfRange);
    const int n = rowCount(m);
    int i = 0;
    // The first row at or below mu wins, which picks the crossing of lowest energy when the total
    // rises again at an edge. With totals 10, 6, 8, 3 and mu 7, row 2 is found and rows 1 and 2
    // bracket the answer.
    for (int r = 1; r <= n; ++r)
        if (m.TotalCs[at(r)] <= mu) {
            i = r;
            break;
        }
    if (i == 0)
        return refused(LookupOutcome::OutOfRange);
    if (n < 2) {
        if (m.TotalCs[1] != mu)
            return refused(LookupOutcome::OutOfRange);
        RowValues v = rowValues(m, 1);
        return answer(v, mu);
    }
    if (i == 1)
        i = 2;
    const double t0 = m.TotalCs[at(i - 1)], t1 = m.TotalCs[at(i)];
    // Equal totals give the inverse formula no slope to solve for an energy.
    if (t0 == t1)
        return refused(LookupOutcome::CalculationError);
    const double e = orbek::logLogInverse(mu, m.Energy[at(i - 1)], t0, m.Energy[at(i)], t1);
    if (!std::isfinite(e) || e < LowestEnergy || e > HighestEnergy)
        return refused(LookupOutcome::CalculationError);
    // Two bracketing rows of one energy leave the forward formula nothing to divide by: the
    // crossing lies on that energy, and the lower row answers, as a typed edge energy does.
    RowValues v = m.Energy[at(i - 1)] == m.Energy[at(i)] ? rowValues(m, i - 1) : interpolate(m, i, e);
    v.total = mu;
    return answer(v, mu);
}

Readout readoutAt(const CrossSectionModule& m, float x, float y, double upperY)
{
    if (x < 0 || x > 11.5 || y < 0 || y > upperY)
        return {};
    const int n = rowCount(m);
    int i = 0;
    // Compared in single precision, like the pointer's x. A pointer exactly on row 3 passes it and
    // stops at row 4; the distance test below then returns row 3.
    for (int r = 1; r <= n; ++r)
        if (float(std::log(m.Energy[at(r)]) + CursorEnergyOffset) > x) {
            i = r;
            break;
        }
    if (i <= 1)
        return {ReadoutKind::NoRow, 0}; // no row right of the pointer, or none left of it
    const double X = x;
    const double di = std::fabs(X - (std::log(m.Energy[at(i)]) + CursorEnergyOffset));
    const double dprev = std::fabs(X - (std::log(m.Energy[at(i - 1)]) + CursorEnergyOffset));
    // The nearer row wins and a tie goes to the right one. With rows at 2.0 and 3.0 and the
    // pointer at 2.4, the distances are 0.6 and 0.4, so the left row is chosen.
    return {ReadoutKind::Row, di > dprev ? i - 1 : i};
}

} // namespace xsec
