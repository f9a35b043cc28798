#pragma once
// The equal-interval table: the grid check, the log-log road, the spline request and result
// files (B2F.dat, F2B.dat), the list rows and the EqualIntervalCsv.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "coef_viewer/coefficient_module.h"
#include "coef_viewer/lookups.h"

namespace coef {

enum class GridCheck { Accepted, BadRange, TooManyPoints };

// start >= 1.0, end <= 500.0, end > start, interval >= 0.1, then (end - start) / interval + 1
// points at most 1000. `count` receives the point count whenever the range test passes.
GridCheck checkGrid(double start, double end, double interval, double& count);

// The grid that a table is made on: point i (1-based) at 1.0 + (i - 1) x interval keV.
struct Grid {
    int points = 0;       // whole part of the point count
    double interval = 0;  // keV
    double energyKeV(int i) const { return 1.0 + (i - 1) * interval; }
};

// The log-log road on the loaded table. Nothing when a grid energy lies above the last row.
std::optional<std::vector<Coefficients>> linearTable(const CoefficientModule& m, const Grid& grid);

// The value as the request writes it ("000.0") and reads it back.
double requestValue(double keV);

// Points of the resampler's grid: whole part of ((end - 0.989) / step) + 1 in single precision.
int resamplerPointCount(double endKeV, double stepKeV);

// B2F.dat: the path as held, the end and the step "000.0"; CR LF after each line.
std::string splineRequestBytes(std::string_view dataPath, double endKeV, double intervalKeV);

class SplineResultError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// F2B.dat: `grid.points` lines of four free-format numbers; each line's energy must be the
// grid's within the five digits it is written with, and every value positive. Lines after them
// are not read.
std::vector<Coefficients> parseSplineResult(std::string_view bytes, const Grid& grid);

// A list row: the energy "0.000E+00" and the three values "   0.000E+00".
std::string equalIntervalListRow(double energyKeV, const Coefficients& c);

// The header line of the EqualIntervalCsv, in UTF-8 (the window writes it in the system's code page).
inline constexpr std::string_view EqualIntervalCsvHeader = "   keV    ,   μ/ρ   ,  μtr/ρ  ,  μen/ρ";

// The whole file: the header bytes as given, then one line per point: energy " 0.000E+00" and
// three "," + " 0.0000E+00".
std::string equalIntervalCsvBytes(std::string_view headerBytes, const Grid& grid,
                                  const std::vector<Coefficients>& table);

} // namespace coef
