#pragma once
// The table window's look-ups, the read-out's nearest row and the cursor positions.
#include <optional>

#include "coef_viewer/coefficient_module.h"

namespace coef {

struct Coefficients {
    double muRho = 0, muTrRho = 0, muEnRho = 0;
};

enum class Column { MuRho, MuTrRho, MuEnRho };

// The three coefficients at energy e (MeV) by the bracket "first row with energy >= e" over
// rows 1..PointCount and log-log interpolation; a tabulated energy gives that row (at an edge
// the row below it). Nothing when e lies above the last row (or, in a table of one row, is
// not its energy).
std::optional<Coefficients> coefficientsAtEnergy(const CoefficientModule& m, double e);

enum class LookupOutcome { Found, EnergyOutOfRange, ValueOutOfRange, CalculationError };

struct LookupResult {
    LookupOutcome outcome = LookupOutcome::Found;
    double energy = 0;
    Coefficients values;
};

// Enter in the energy box: 0.001 to 20 MeV, both accepted.
LookupResult energyLookup(const CoefficientModule& m, double e);

// Enter in a coefficient box: the value between the column's extremes (both accepted), the
// energy of the first crossing counted from row 1, the other two columns there.
LookupResult valueLookup(const CoefficientModule& m, Column c, double v);

// Cursor places: ln E + 6.909 and ln v + 6.909, in single precision as the lines hold them.
float cursorX(double energyMeV);
float cursorY(double value);

// The read-out's active region, bounds exclusive: 0 < X < 9.903 and 0 < Y < 16.1.
bool inReadoutRegion(float x, float y);

// The row (1-based) nearest to X: the first row whose cursor x exceeds X and the row before
// it, the higher one on a tie. Nothing when row 1 already lies right of X or no row does.
std::optional<int> nearestRow(const CoefficientModule& m, float x);

} // namespace coef
