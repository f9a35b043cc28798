/*
 * Turns a coefficient table into CSV text: title, density and row count on a line each, then one
 * comma-separated line per energy.
 */
#include "coef_viewer/coefficient_csv.h"

#include "common/number_format.h"
#include "common/text_writer.h"

namespace coef {

std::string coefficientCsvBytes(const CoefficientTable& t)
{
    orbek::TextWriter w;
    w.line(t.title);
    w.line(orbek::formatNumber(t.density, "##.######"));
    // Comes from pointCount, while the loop follows rows, so the two must agree.
    w.line(orbek::formatNumber(static_cast<double>(t.pointCount), "###"));
    for (const CoefficientRow& r : t.rows)
        w.line(orbek::formatNumber(r.energy, "0.000E+00") + "," + orbek::formatNumber(r.muRho, " 0.000E+00") +
               "," + orbek::formatNumber(r.muTrRho, " 0.000E+00") + "," +
               orbek::formatNumber(r.muEnRho, " 0.000E+00"));
    return w.bytes();
}

} // namespace coef
