#pragma once
// The CoefficientCsv: a material's table as the table window's CSV export writes it.
#include <string>

#include "coef_viewer/coefficient_file.h"

namespace coef {

// Title as read; density "##.######"; N "###"; per row the energy "0.000E+00" and three
// "," + " 0.000E+00". CR LF after every line.
std::string coefficientCsvBytes(const CoefficientTable& t);

} // namespace coef
