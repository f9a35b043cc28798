#pragma once
// Log-log interpolation between the two table rows that bracket a wanted value.
#include <cstddef>
#include <optional>
#include <span>

namespace orbek {

// The first row (0-based, below `rowCount`) that satisfies `condition`, where finding row 0
// gives row 1, so that the pair is always rows i - 1 and i. No row satisfying it, or a table
// of fewer than two rows: nothing.
template <class Condition>
std::optional<std::size_t> bracketUpperRow(std::size_t rowCount, Condition condition)
{
    if (rowCount < 2)
        return std::nullopt;
    for (std::size_t i = 0; i < rowCount; ++i)
        if (condition(i))
            return i == 0 ? 1 : i;
    return std::nullopt;
}

// v(E) = exp( ln v(i) - (ln E(i) - ln E) (ln v(i) - ln v(i-1)) / (ln E(i) - ln E(i-1)) ).
double logLogForward(double e, double eLow, double vLow, double eHigh, double vHigh);

// The same with the zero rule of the pair-production columns: a zero at either row gives 0.
double logLogForwardGuarded(double e, double eLow, double vLow, double eHigh, double vHigh);

// E(v) = exp( ln E(i-1) - (ln T(i-1) - ln v) (ln E(i-1) - ln E(i)) / (ln T(i-1) - ln T(i)) ).
double logLogInverse(double v, double eLow, double tLow, double eHigh, double tHigh);

enum class ZeroRule { None, PairProduction };

// A column at energy e by the bracket "first row with energy >= e". A tabulated energy gives
// that row's value (at an edge, the first of its two rows). Nothing when e lies above the last
// row, or when a table of one row is asked for any energy but its own.
std::optional<double> interpolateAtEnergy(std::span<const double> energies,
                                          std::span<const double> values, double e,
                                          ZeroRule rule = ZeroRule::None);

} // namespace orbek
