#pragma once
// The cross-section viewer's element files ele/NN_Sym.ele, from the XCOM partials.
#include "tools/datagen.h"

#include <array>

namespace orbek::datagen {

// Rows an element file may hold: the editors read at most this many.
inline constexpr std::size_t MaxElementRows = 120;

struct XcomRow {
    double energy = 0.0;           // MeV
    std::string edge;              // "K", "L1", ... on both rows of an edge, else empty
    std::array<double, 5> partial{}; // coherent, incoherent, photo-electric, pair nuclear, pair electron (cm2/g)
    std::string where;             // source file and line, for messages
};

// One element's XCOM table, checked: 1 keV first, 100 GeV last, energies ascending, an edge
// as two rows of one energy with its name on both, no negative value and no zero outside the
// two pair columns.
std::vector<XcomRow> readXcomElement(const std::filesystem::path& sourceDir, const Element& element);

// The rows as they are written ("0.000E+00" then five " 0.000E+00"). A grid point that prints
// with the same energy as the neighbouring edge row (Mo: 19.9995 and 20.0000 keV) is left out
// when its values agree with that row within 0.1 %; any other two rows that would print the
// same energy are refused, so every equal pair in the file is an edge.
std::vector<std::string> elementRowTexts(const std::vector<XcomRow>& rows, const std::string& what);

// The whole file: title, density ("##.######"), N ("###"), the rows, the atomic weight.
std::string elementFileBytes(const Element& element, const std::vector<XcomRow>& rows);

// ele/NN_Sym.ele for Z = 1 to 92.
GeneratedFiles generateElementFiles(const std::filesystem::path& sourceDir);

} // namespace orbek::datagen
