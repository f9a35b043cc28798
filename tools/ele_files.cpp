/*
 * Turns each element's XCOM table into the text of an .ele file. readXcomElement checks the source
 * rows, elementRowTexts prints them and settles which rows survive the rounding to four digits,
 * and elementFileBytes puts the header and the atomic weight around them. Since edges appear in
 * the file as two rows of equal printed energy, much of the work is making sure that rounding
 * creates no such pair by accident.
 */
#include "tools/ele_files.h"

#include "common/number_format.h"
#include "common/text_writer.h"

namespace orbek::datagen {

namespace {

constexpr double FirstEnergy = 0.001;   // 1 keV: every graph starts there
constexpr double LastEnergy = 1.0e5;    // 100 GeV: the end of XCOM's grid
constexpr double DropTolerance = 0.001; // a dropped grid point must repeat its edge row within this

// The atomic number is padded to three digits here, "Z001_H.csv", unlike the two digits of the
// generated file's name.
std::string xcomFileName(const Element& e)
{
    return "Z" + formatNumber(e.z, "000") + "_" + e.symbol + ".csv";
}

bool isEdgePair(const XcomRow& a, const XcomRow& b)
{
    // Exact equality is intended: two energies that merely round to the same text are no edge and
    // are handled separately in elementRowTexts.
    return a.energy == b.energy;
}

bool sameValues(const XcomRow& a, const XcomRow& b)
{
    // All five partials must agree. Pair columns that are zero in both rows pass, because
    // agreeWithin accepts two zeros.
    for (std::size_t q = 0; q < a.partial.size(); ++q)
        if (!agreeWithin(a.partial[q], b.partial[q], DropTolerance))
            return false;
    return true;
}

} // namespace

std::vector<XcomRow> readXcomElement(const std::filesystem::path& sourceDir, const Element& element)
{
    CsvTable t = CsvTable::read(sourceDir / "xcom" / xcomFileName(element));
    const std::size_t ce = t.column("E_MeV"), cedge = t.column("edge");
    // The order must match XcomRow::partial, since the zero test below lets zeros through by
    // position, from index 3 on. Pair production has a threshold energy, so its columns are zero
    // at the low end.
    const std::size_t cq[5] = {t.column("coherent_cm2g"), t.column("incoherent_cm2g"),
                               t.column("photoelectric_cm2g"), t.column("pair_nuclear_cm2g"),
                               t.column("pair_electron_cm2g")};
    std::vector<XcomRow> rows;
    EnergyOrder order;
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        XcomRow row;
        row.where = t.where(r);
        row.energy = t.number(r, ce);
        row.edge = t.text(r, cedge);
        for (std::size_t q = 0; q < 5; ++q) {
            row.partial[q] = t.number(r, cq[q]);
            if (row.partial[q] < 0 || (q < 3 && row.partial[q] == 0))
                throw GenerateError(row.where + ": a value that is negative or, outside the pair columns, zero");
        }
        order.next(row.energy, row.edge, row.where);
        rows.push_back(std::move(row));
    }
    if (rows.empty() || rows.front().energy != FirstEnergy || rows.back().energy != LastEnergy)
        throw GenerateError(t.where(0) + ": the table must run from 1 keV to 100 GeV");
    return rows;
}

std::vector<std::string> elementRowTexts(const std::vector<XcomRow>& rows, const std::string& what)
{
    // All energies are printed first because the loop below compares each row's text with both
    // neighbours.
    std::vector<std::string> energyText;
    for (const XcomRow& r : rows)
        energyText.push_back(fixedField(r.energy, "0.000E+00", r.where + ": energy"));

    std::vector<std::string> out;
    std::vector<std::size_t> kept; // source index of each written row
    for (std::size_t i = 0; i < rows.size(); ++i) {
        bool likeNext = i + 1 < rows.size() && energyText[i] == energyText[i + 1];
        bool likePrev = i > 0 && energyText[i] == energyText[i - 1];
        bool inPair = (i + 1 < rows.size() && isEdgePair(rows[i], rows[i + 1])) ||
                      (i > 0 && isEdgePair(rows[i - 1], rows[i]));
        // For example, 0.0199995 and 0.0200000 MeV both print as 2.000E-02. If the first is an
        // edge pair, the single row after it has likePrev set and inPair clear, so it comes here;
        // the two edge rows do not.
        if ((likeNext || likePrev) && !inPair) {
            // A grid point next to an edge pair that prints alike: it repeats the edge row
            // beside it, so leaving it out loses nothing the columns could show.
            std::size_t beside = likePrev ? i - 1 : i + 1;
            bool besidePair = likePrev ? (i >= 2 && isEdgePair(rows[i - 2], rows[i - 1]))
                                       : (i + 2 < rows.size() && isEdgePair(rows[i + 1], rows[i + 2]));
            // The neighbour must itself belong to an edge pair. Two ordinary grid points that
            // print alike are refused even when their values agree.
            if (!besidePair || !sameValues(rows[i], rows[beside]))
                throw GenerateError(rows[i].where + ": prints with the energy " + energyText[i] +
                                    " of another row and is no edge");
            continue;
        }
        std::string text = energyText[i];
        for (std::size_t q = 0; q < 5; ++q)
            text += fixedField(rows[i].partial[q], " 0.000E+00", rows[i].where + ": partial " + std::to_string(q + 1));
        // Comparing with the last kept row, not the previous source row, also finds two separate
        // edges that print alike when a dropped grid point lies between them.
        if (!kept.empty() && energyText[kept.back()] == energyText[i] && !isEdgePair(rows[kept.back()], rows[i]))
            throw GenerateError(rows[i].where + ": prints with the energy " + energyText[i] +
                                " of an edge at another energy");
        out.push_back(std::move(text));
        kept.push_back(i);
    }
    if (out.size() > MaxElementRows)
        throw GenerateError(what + ": " + std::to_string(out.size()) + " rows, at most " +
                            std::to_string(MaxElementRows) + " can be read");
    return out;
}

std::string elementFileBytes(const Element& element, const std::vector<XcomRow>& rows)
{
    const std::string what = elementFileStem(element) + ".ele";
    if (element.title.find(',') != std::string::npos)
        throw GenerateError(what + ": the title holds a comma");
    std::string density = formatNumber(element.density, "##.######");
    // The pattern has six decimals, so a density such as 0.0000004 would round to zero and leave
    // no significant digit.
    if (density.find_first_of("123456789") == std::string::npos)
        throw GenerateError(what + ": the density " + density + " shows no digit");

    std::vector<std::string> rowTexts = elementRowTexts(rows, what);
    TextWriter w;
    w.line(element.title);
    w.line(density);
    // The count comes from the printed rows, which can be fewer than the source rows once a grid
    // point has been left out.
    w.line(formatNumber(static_cast<double>(rowTexts.size()), "###"));
    for (const std::string& r : rowTexts)
        w.line(r);
    w.line(formatNumber(element.atomicWeight, "#0.000###"));
    return w.bytes();
}

GeneratedFiles generateElementFiles(const std::filesystem::path& sourceDir)
{
    GeneratedFiles files;
    for (const Element& e : readElementTable(sourceDir))
        files.push_back({elementFileStem(e) + ".ele", elementFileBytes(e, readXcomElement(sourceDir, e))});
    return files;
}

} // namespace orbek::datagen
