#pragma once
// The CSV of a material's table: title, density "##.######", N "###", then per row the energy
// "0.000E+00" and the five partials "," + " 0.000E+00"; CR LF lines, no column names.
#include <string>

#include "xsec_viewer/cross_section_file.h"

namespace xsec {

std::string crossSectionCsv(const CrossSectionTable& table);

} // namespace xsec
