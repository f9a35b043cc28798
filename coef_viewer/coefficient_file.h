#pragma once
// The CoefficientFile: reading and checking it whole, its header, the table row texts, and
// writing a MaterialCoefficientFile.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "coef_viewer/coefficient_module.h"

namespace coef {

// A file that cannot be read as a CoefficientFile, or a table the layout cannot hold.
class CoefficientFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t RowLength = 41;

struct CoefficientRow {
    double energy = 0;  // MeV
    double muRho = 0;   // cm2/g
    double muTrRho = 0;
    double muEnRho = 0;
    std::string raw;    // the line as read
};

struct CompositionEntry {
    double atomicNumber = 0;
    double weightFraction = 0;
};

struct CoefficientTable {
    std::string title; // line 1, bytes as read
    int pointCount = 0;
    double density = 0;
    std::vector<CoefficientRow> rows;
    std::optional<std::vector<CompositionEntry>> composition; // material files only
};

struct CoefficientHeader {
    std::string title;
    double density = 0;
};

// The last four characters of the path are "mucm", "muc2" or "muc3" (letter case ignored).
bool isMaterialPath(std::string_view dataPath);

// A row cut into its fields the viewer's way: characters 1-11, 9 from column 13, 9 from
// column 23, and the last 9 of the line, each by the lenient rule.
CoefficientRow cutRow(std::string_view line);

// The row as the table list shows it: the four fields joined by two blanks.
std::string rejoinedRow(std::string_view line);

// Reads the whole file and checks it: N a whole number from 1 to MaxRows, every row present,
// 41 characters with columns 12, 22 and 32 blank, every value above 0, energies ascending with
// an edge as exactly two rows of one energy, rows 1 and 2 apart; with `readComposition`, a
// count from 0 to 15 and every entry present. Anything after that is not read.
CoefficientTable parseCoefficientFile(std::string_view bytes, bool readComposition);

// Lines 1 to 3: title, N (read, not used) and density.
CoefficientHeader parseCoefficientHeader(std::string_view bytes);

// One row in the file layout: "0.00000E+00" then three " 0.000E+00", 41 characters.
// Refuses a value that is not above 0 or whose text would not fit (an exponent beyond 99).
std::string coefficientRowText(double energy, double muRho, double muTrRho, double muEnRho);

// A MaterialCoefficientFile: title as given, N "000", density "00.000000", the rows, NE "00"
// and one entry "00" + " 0.000000" per element; CR LF after every line.
struct MaterialRow {
    double energy = 0, muRho = 0, muTrRho = 0, muEnRho = 0;
};
std::string materialCoefficientFileBytes(std::string_view title, double density,
                                         const std::vector<MaterialRow>& rows,
                                         const std::vector<CompositionEntry>& composition);

// "OK" loads a checked table into the module data: rows 1..N, title, count, density, the
// re-joined row texts, the extremes (from 0 and 100000, strict comparisons) and, when the
// table has one, the composition. Rows above N keep what they held.
void loadIntoModule(CoefficientModule& m, const CoefficientTable& t);

} // namespace coef
