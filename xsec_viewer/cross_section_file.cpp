/*
 * Reads fixed-column material files, checks them and fills the module data that the graphs use. A
 * full load goes from readCrossSectionTable through parseCrossSectionTable to storeTable, and
 * computeFractions must follow, since it divides what storeTable has put into the module. The
 * table is built apart from the module, so a ReadError during parsing leaves the module as it was.
 */
#include "xsec_viewer/cross_section_file.h"

#include <cmath>

#include "common/lenient_number.h"
#include "common/number_format.h"
#include "common/system_path.h"

namespace xsec {

namespace {

double field(std::string_view line, std::size_t start)
{
    // substr throws for a start beyond the end, so this test must precede it. A field that is cut
    // short still counts: a line of 25 characters gives 5 of them to the field at 20 and 0 to the
    // field at 30.
    if (start >= line.size())
        return 0.0;
    return orbek::lenientValue(line.substr(start, 9));
}

} // namespace

CrossSectionRow parseRow(std::string_view line)
{
    CrossSectionRow r;
    r.energy = field(line, 0);
    r.coherent = field(line, 10);
    r.incoherent = field(line, 20);
    r.photoelectric = field(line, 30);
    r.pairNuclear = field(line, 40);
    r.pairElectron = field(line, 50);
    return r;
}

double rowTotal(const CrossSectionRow& r)
{
    return r.coherent + r.incoherent + r.photoelectric + r.pairNuclear + r.pairElectron;
}

std::filesystem::path resolveDataPath(std::string_view dataPath)
{
    auto p = orbek::resolveSystemPath(dataPath);
    if (!p)
        throw orbek::ReadError("not a path of the installation folder: " + std::string(dataPath));
    return *p;
}

// N is not range-checked here, so a file whose header reads well can still be refused by
// parseCrossSectionTable.
CrossSectionHeader readCrossSectionHeader(const std::filesystem::path& file)
{
    orbek::TextReader in = orbek::TextReader::fromFile(file);
    CrossSectionHeader h;
    h.title = in.readLine();
    h.density = in.readNumber();
    in.readNumber(); // N, not used here
    return h;
}

CrossSectionTable parseCrossSectionTable(std::string bytes)
{
    orbek::TextReader in(std::move(bytes));
    CrossSectionTable t;
    t.title = in.readLine();
    t.density = in.readNumber();
    const double n = in.readNumber();
    // The negated form also refuses NaN, and the test must precede the conversion to int, which is
    // undefined for values an int cannot hold. A count of 12.5 fails because its floor is 12.
    if (!(n >= 1 && n <= MaxRows) || n != std::floor(n))
        throw orbek::ReadError("row count outside 1.." + std::to_string(MaxRows));
    t.pointCount = int(n);
    t.lines.reserve(std::size_t(t.pointCount));
    t.rows.reserve(std::size_t(t.pointCount));
    t.totals.reserve(std::size_t(t.pointCount));
    for (int i = 1; i <= t.pointCount; ++i) {
        std::string line = in.readLine();
        CrossSectionRow r = parseRow(line);
        const double total = rowTotal(r);
        // The pair partials are not tested one by one, because pair production is zero below its
        // threshold energy. A line too short to reach the photoelectric field yields 0 there and
        // is refused. A total above 0 is what lets computeFractions divide.
        if (!(r.energy > 0 && r.coherent > 0 && r.incoherent > 0 && r.photoelectric > 0 &&
              total > 0))
            throw orbek::ReadError("row " + std::to_string(i) + ": a value of 0 or below");
        if (total > t.totalMax)
            t.totalMax = total;
        if (total < t.totalMin)
            t.totalMin = total;
        t.lines.push_back(std::move(line));
        t.rows.push_back(r);
        t.totals.push_back(total);
    }
    return t;
}

CrossSectionTable readCrossSectionTable(const std::filesystem::path& file)
{
    return parseCrossSectionTable(orbek::readFileBytes(file));
}

void storeTable(const CrossSectionTable& t, CrossSectionModule& m)
{
    m.MaterialTitle = t.title;
    m.PointCount = t.pointCount;
    // Row i of the module is element i - 1 of the table, as cell 0 of the module arrays is unused.
    // A pointCount of at most MaxRows keeps i inside them.
    for (int i = 1; i <= t.pointCount; ++i) {
        const CrossSectionRow& r = t.rows[std::size_t(i - 1)];
        m.DataLines[std::size_t(i)] = t.lines[std::size_t(i - 1)];
        m.Energy[std::size_t(i)] = r.energy;
        m.CoherentCs[std::size_t(i)] = r.coherent;
        m.IncoherentCs[std::size_t(i)] = r.incoherent;
        m.PhotoelectricCs[std::size_t(i)] = r.photoelectric;
        m.PairNuclearCs[std::size_t(i)] = r.pairNuclear;
        m.PairElectronCs[std::size_t(i)] = r.pairElectron;
        m.TotalCs[std::size_t(i)] = t.totals[std::size_t(i - 1)];
    }
    m.TotalMin = t.totalMin;
    m.TotalMax = t.totalMax;
}

void computeFractions(CrossSectionModule& m)
{
    for (int i = 1; i <= m.PointCount && i <= MaxRows; ++i) {
        const std::size_t k = std::size_t(i);
        const double total = m.TotalCs[k];
        m.CoherentFraction[k] = m.CoherentCs[k] / total;
        m.IncoherentFraction[k] = m.IncoherentCs[k] / total;
        m.PhotoelectricFraction[k] = m.PhotoelectricCs[k] / total;
        m.PairNuclearFraction[k] = m.PairNuclearCs[k] / total;
        m.PairElectronFraction[k] = m.PairElectronCs[k] / total;
    }
}

std::string materialCaption(std::string_view title, double density)
{
    std::string c = " ";
    c += title;
    c += "   Density = ";
    c += orbek::formatNumber(density, "#0.000###");
    c += " [g/cm3]";
    return c;
}

} // namespace xsec
