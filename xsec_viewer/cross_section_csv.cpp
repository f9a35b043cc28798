/*
 * Formats a checked table as CSV text. The count line comes from pointCount while the loop follows
 * rows, so the two must agree, as parseCrossSectionTable leaves them.
 */
#include "xsec_viewer/cross_section_csv.h"

#include "common/number_format.h"
#include "common/text_writer.h"

namespace xsec {

std::string crossSectionCsv(const CrossSectionTable& t)
{
    orbek::TextWriter w;
    w.line(t.title);
    w.line(orbek::formatNumber(t.density, "##.######"));
    w.line(orbek::formatNumber(t.pointCount, "###"));
    for (const CrossSectionRow& r : t.rows) {
        // Each comma precedes its value, so no row ends in one.
        w.put(orbek::formatNumber(r.energy, "0.000E+00"));
        for (double v : {r.coherent, r.incoherent, r.photoelectric, r.pairNuclear, r.pairElectron})
            w.put(",").put(orbek::formatNumber(v, " 0.000E+00"));
        w.line();
    }
    return w.bytes();
}

} // namespace xsec
