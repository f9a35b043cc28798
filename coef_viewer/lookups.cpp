/*
 * Answers the table window's look-ups by log-log interpolation and maps the pointer to table rows
 * for the graph read-out. An energy look-up interpolates the three columns at that energy; a value
 * look-up first inverts one column to an energy and then reads the other two in the same pair of
 * rows. Failures come back as an outcome or an empty optional, so callers must test those before
 * using the numbers. The arrays count from row 1 and the shared helpers from 0, which explains the
 * shifts by one.
 */
#include "coef_viewer/lookups.h"

#include <cmath>
#include <span>

#include "common/loglog.h"

namespace coef {

namespace {

// Skips the unused element 0, so span index i is table row i + 1. The caller must have checked
// pointCount first: a negative count would turn into a huge length.
std::span<const double> rows(const std::array<double, MaxRows + 1>& a, const CoefficientModule& m)
{
    return std::span<const double>(a.data() + 1, static_cast<std::size_t>(m.pointCount));
}

const std::array<double, MaxRows + 1>& columnOf(const CoefficientModule& m, Column c)
{
    switch (c) {
    case Column::MuRho:
        return m.muRho;
    case Column::MuTrRho:
        return m.muTrRho;
    case Column::MuEnRho:
        break;
    }
    return m.muEnRho;
}

bool energyInRange(double e)
{
    return e >= 0.001 && e <= 20.0;
}

} // namespace

std::optional<Coefficients> coefficientsAtEnergy(const CoefficientModule& m, double e)
{
    if (m.pointCount < 1 || m.pointCount > MaxRows)
        return std::nullopt;
    auto energies = rows(m.energy, m);
    auto mu = orbek::interpolateAtEnergy(energies, rows(m.muRho, m), e);
    auto tr = orbek::interpolateAtEnergy(energies, rows(m.muTrRho, m), e);
    auto en = orbek::interpolateAtEnergy(energies, rows(m.muEnRho, m), e);
    if (!mu || !tr || !en)
        return std::nullopt;
    return Coefficients{*mu, *tr, *en};
}

// The energy is stored even when the look-up fails. A missing or non-finite result is reported as
// EnergyOutOfRange, the same as an energy outside the limits.
LookupResult energyLookup(const CoefficientModule& m, double e)
{
    LookupResult r;
    r.energy = e;
    if (!energyInRange(e)) {
        r.outcome = LookupOutcome::EnergyOutOfRange;
        return r;
    }
    auto c = coefficientsAtEnergy(m, e);
    if (!c || !std::isfinite(c->muRho) || !std::isfinite(c->muTrRho) || !std::isfinite(c->muEnRho)) {
        r.outcome = LookupOutcome::EnergyOutOfRange;
        return r;
    }
    r.values = *c;
    return r;
}

LookupResult valueLookup(const CoefficientModule& m, Column c, double v)
{
    LookupResult r;
    double lo = 0, hi = 0;
    switch (c) {
    case Column::MuRho:
        lo = m.muRhoMin, hi = m.muRhoMax;
        break;
    case Column::MuTrRho:
        lo = m.muTrRhoMin, hi = m.muTrRhoMax;
        break;
    case Column::MuEnRho:
        lo = m.muEnRhoMin, hi = m.muEnRhoMax;
        break;
    }
    // Written as a negation so that NaN is refused as well.
    if (!(v >= lo && v <= hi)) {
        r.outcome = LookupOutcome::ValueOutOfRange;
        return r;
    }
    const auto& col = columnOf(m, c);
    const std::size_t n = m.pointCount >= 1 && m.pointCount <= MaxRows ? static_cast<std::size_t>(m.pointCount) : 0;
    auto upper = orbek::bracketUpperRow(n, [&](std::size_t i) { return col[i + 1] <= v; });
    if (!upper) {
        r.outcome = LookupOutcome::CalculationError;
        return r;
    }
    // Index 4 from the helper becomes row 5, paired with row 4 below.
    const int j = static_cast<int>(*upper) + 1; // 1-based upper row of the bracket
    const double e = orbek::logLogInverse(v, m.energy[j - 1], col[j - 1], m.energy[j], col[j]);
    if (!std::isfinite(e) || !energyInRange(e)) {
        r.outcome = LookupOutcome::CalculationError;
        return r;
    }
    // Reads the other columns between the same two rows that gave e; a new search by energy could
    // pick another pair at an edge.
    auto at = [&](const std::array<double, MaxRows + 1>& a) {
        return orbek::logLogForward(e, m.energy[j - 1], a[j - 1], m.energy[j], a[j]);
    };
    r.energy = e;
    // The searched column returns v itself, so the typed value is not altered by rounding on the
    // way through the energy.
    r.values.muRho = c == Column::MuRho ? v : at(m.muRho);
    r.values.muTrRho = c == Column::MuTrRho ? v : at(m.muTrRho);
    r.values.muEnRho = c == Column::MuEnRho ? v : at(m.muEnRho);
    if (!std::isfinite(r.values.muRho) || !std::isfinite(r.values.muTrRho) || !std::isfinite(r.values.muEnRho))
        r.outcome = LookupOutcome::CalculationError;
    return r;
}

// 6.909 is 3 ln 10 (6.9078) rounded up, so cursor places lie about 0.001 to the right of graphX.
// nearestRow uses the same number and must keep doing so.
float cursorX(double energyMeV)
{
    return static_cast<float>(std::log(energyMeV) + 6.909);
}

float cursorY(double value)
{
    return static_cast<float>(std::log(value) + 6.909);
}

// The right bound lies just inside 20 MeV, whose cursor place is 2.9957 + 6.909 = 9.9047.
bool inReadoutRegion(float x, float y)
{
    return !(x <= 0.0f || x >= 9.903f || y <= 0.0f || y >= 16.1f);
}

// Needs rows in rising energy. With rows at 1 MeV (6.909) and 1.5 MeV (7.314), x = 7.0 stops at
// the second; the distances 0.314 and 0.091 then choose the first. If two rows share an energy, a
// pointer just left of it gets the first and one just right of it the second.
std::optional<int> nearestRow(const CoefficientModule& m, float x)
{
    const int n = m.pointCount >= 1 && m.pointCount <= MaxRows ? m.pointCount : 0;
    int i = 0;
    for (int r = 1; r <= n; ++r)
        if (static_cast<float>(std::log(m.energy[r]) + 6.909) > x) {
            i = r;
            break;
        }
    if (i <= 1)
        return std::nullopt;
    const double di = std::fabs(static_cast<double>(x) - (std::log(m.energy[i]) + 6.909));
    const double dPrev = std::fabs(static_cast<double>(x) - (std::log(m.energy[i - 1]) + 6.909));
    return di > dPrev ? i - 1 : i;
}

} // namespace coef
