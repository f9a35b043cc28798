#pragma once
// The value window's look-ups on the loaded table, and the graph read-out's choice of a row.
#include "xsec_viewer/cross_section_module.h"

namespace xsec {

// The cursor offsets of the read-out and the look-ups; the graphs themselves use 3 ln 10 and
// 4 ln 10, so a cursor sits a little right of and above its drawn point.
inline constexpr double CursorEnergyOffset = 6.909;
inline constexpr double CursorValueOffset = 9.212;

struct RowValues {
    double energy = 0;
    double coherent = 0;
    double incoherent = 0;
    double photoelectric = 0;
    double pairNuclear = 0;
    double pairElectron = 0;
    double total = 0;
};

RowValues rowValues(const CrossSectionModule& m, int row);

// x of a row's cursor, stored on a line in single precision.
float cursorX(double energy);

enum class LookupOutcome { Ok, OutOfRange, CalculationError };

struct LookupResult {
    LookupOutcome outcome = LookupOutcome::OutOfRange;
    RowValues values;   // Ok only
    float cursorX = 0;  // Ok only
    float cursorY = 0;
};

// Partials and total at a typed energy (MeV).
LookupResult energyLookup(const CrossSectionModule& m, double energy);
// Energy and partials where the total reaches a typed value; values.total is the typed value.
LookupResult totalLookup(const CrossSectionModule& m, double total);

// Active regions of the two graphs: x 0..11.5, y 0..upper, ends included.
inline constexpr double AbsoluteGraphUpperY = 18.5;
inline constexpr double FractionGraphUpperY = 10.0;

enum class ReadoutKind {
    Outside, // pointer off the plot: default pointer, all four lines hidden
    NoRow,   // inside, but no row left and right of the pointer: nothing moves
    Row,     // inside: lines to the pointer, `row` selected
};

struct Readout {
    ReadoutKind kind = ReadoutKind::Outside;
    int row = 0; // 1..PointCount
};

Readout readoutAt(const CrossSectionModule& m, float x, float y, double upperY);

} // namespace xsec
