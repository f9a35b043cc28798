/*
 * Interpolates table columns along straight lines in log-log space: a tabulated energy is answered
 * by its own row, any other by the pair of rows that brackets it.
 */
#include "common/loglog.h"

#include <algorithm>
#include <cmath>

namespace orbek {

double logLogForward(double e, double eLow, double vLow, double eHigh, double vHigh)
{
    // Anchored at the upper row, so e = eHigh gives vHigh. Rows (1, 100) and (100, 1) at e = 10
    // give exp(0 + 2.303) = 10.
    return std::exp(std::log(vHigh) - (std::log(eHigh) - std::log(e)) *
                                          (std::log(vHigh) - std::log(vLow)) /
                                          (std::log(eHigh) - std::log(eLow)));
}

double logLogForwardGuarded(double e, double eLow, double vLow, double eHigh, double vHigh)
{
    // Without this a zero in the upper row would make the sum minus infinity plus infinity, which
    // is NaN.
    if (vHigh * vLow == 0.0)
        return 0.0;
    return logLogForward(e, eLow, vLow, eHigh, vHigh);
}

double logLogInverse(double v, double eLow, double tLow, double eHigh, double tHigh)
{
    return std::exp(std::log(eLow) - (std::log(tLow) - std::log(v)) *
                                         (std::log(eLow) - std::log(eHigh)) /
                                         (std::log(tLow) - std::log(tHigh)));
}

std::optional<double> interpolateAtEnergy(std::span<const double> energies,
                                          std::span<const double> values, double e, ZeroRule rule)
{
    std::size_t n = std::min(energies.size(), values.size());
    for (std::size_t i = 0; i < n; ++i)
        if (energies[i] == e)
            return values[i];
    // An energy below the first row is extrapolated: with energies 1, 2, 5, e = 3 uses rows 1 and
    // 2, and e = 0.5 uses rows 0 and 1.
    auto upper = bracketUpperRow(n, [&](std::size_t i) { return energies[i] >= e; });
    if (!upper)
        return std::nullopt;
    std::size_t i = *upper;
    if (rule == ZeroRule::PairProduction)
        return logLogForwardGuarded(e, energies[i - 1], values[i - 1], energies[i], values[i]);
    return logLogForward(e, energies[i - 1], values[i - 1], energies[i], values[i]);
}

} // namespace orbek
