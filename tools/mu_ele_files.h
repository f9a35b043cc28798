#pragma once
// The coefficient viewer's element files mu_ele/NN_Sym.mut, from Hubbell and Seltzer Table 3.
#include "tools/datagen.h"

namespace orbek::datagen {

inline constexpr std::size_t MaxCoefficientRows = 100; // the spline resampler holds no more
inline constexpr std::size_t MaxEdges = 19;            // 20 segments between edges
inline constexpr std::size_t MaxReferenceRows = 50;    // 01_H.mut, the editor's reference grid

struct CoefficientSourceRow {
    double energy = 0.0;     // MeV
    std::string energyText;  // as published, six significant digits
    double muRho = 0.0;      // published
    std::string muRhoText;
    double muEnRho = 0.0;    // published
    std::string muEnRhoText;
    double muTrRhoComputed = 0.0; // computed from XCOM, EPDL97 and EADL, not published
    std::string where;
};

// One element's Table 3, checked: 1 keV to 20 MeV, energies ascending, edges as two rows of one
// named energy, every value positive and mu_en/rho and mu_tr/rho not above mu/rho.
std::vector<CoefficientSourceRow> readHubbellSeltzerElement(const std::filesystem::path& sourceDir,
                                                            const Element& element);

// mu_tr/rho as written: the computed value, but never below the published mu_en/rho.
double writtenTransfer(const CoefficientSourceRow& row);

// One row, exactly 41 characters: "0.00000E+00" then mu/rho, mu_tr/rho, mu_en/rho each
// " 0.000E+00". The energy, mu/rho and mu_en/rho must come out as published, digit for digit.
std::string coefficientRowText(const CoefficientSourceRow& row);

// The whole file: title, N ("000"), density ("00.000000"), the rows; nothing after them.
std::string elementCoefficientFileBytes(const Element& element, const std::vector<CoefficientSourceRow>& rows);

// mu_ele/NN_Sym.mut for Z = 1 to 92; also checks that every energy of 01_H.mut is written,
// as the same text, in every other file.
GeneratedFiles generateElementCoefficientFiles(const std::filesystem::path& sourceDir);

} // namespace orbek::datagen
