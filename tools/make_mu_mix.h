#pragma once
// The delivered materials of the coefficient viewer (mu_mix/): the 48 materials of Hubbell and
// Seltzer's Tables 2 and 4 in the MaterialCoefficientFile layout.
#include <iosfwd>

#include "tools/datagen.h"

namespace orbek::datagen {

struct MuMixSummary {
    int files = 0;
    int rows = 0;
    int raisedToMuEn = 0;  // Bragg mu_tr/rho below the published mu_en/rho
    int loweredToMu = 0;   // Bragg mu_tr/rho above the published mu/rho
    int raisedByMoreThanAPermille = 0;
    double largestRaise = 0; // relative
    std::string largestRaiseWhere;
};

// Reads table2_materials.csv, materials_index.csv and materials/*.csv under
// <source>/hubbell_seltzer and the element files of muEleDir; builds every file in memory.
// mu/rho and mu_en/rho are Table 4's, digit for digit; mu_tr/rho is the mass-fraction-weighted
// sum of the element files' mu_tr/rho at the same energy (on the element's own side of an edge),
// kept between mu_en/rho and mu/rho.
GeneratedFiles generateMuMixFiles(const std::filesystem::path& sourceDir, const std::filesystem::path& muEleDir,
                                  MuMixSummary* summary = nullptr);

// orbek_make_mu_mix <source dir> <mu_ele dir> <out dir>: exit status, messages to err.
int runMakeMuMix(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace orbek::datagen
