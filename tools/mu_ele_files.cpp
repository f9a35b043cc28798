/*
 * Builds the coefficient files in memory, one per element, and stops with GenerateError at the
 * first check that fails, so a partial list is not returned. Each element's table is read and
 * checked row by row, then turned into text by elementCoefficientFileBytes, which calls
 * coefficientRowText for each row. A row carries its published texts beside the parsed numbers,
 * because the written digits are compared with them at the end of that path. Hydrogen's energies
 * are kept across the element loop and tested against the elements that follow it.
 */
#include "tools/mu_ele_files.h"

#include "common/number_format.h"
#include "common/text_writer.h"

#include <algorithm>
#include <set>

namespace orbek::datagen {

namespace {

constexpr double FirstEnergy = 0.001; // 1 keV
constexpr double LastEnergy = 20.0;   // 20 MeV, the end of Table 3

std::string tableFileName(const Element& e)
{
    return "Z" + formatNumber(e.z, "00") + "_" + e.symbol + ".csv";
}

// Compares texts and not numbers: 1.50E+00 and 1.500E+00 are one value but count as different
// here.
void requireAsPublished(const std::string& written, const std::string& published, const std::string& what)
{
    if (written != published)
        throw GenerateError(what + ": written as " + written + ", published as " + published);
}

} // namespace

std::vector<CoefficientSourceRow> readHubbellSeltzerElement(const std::filesystem::path& sourceDir,
                                                            const Element& element)
{
    CsvTable t = CsvTable::read(sourceDir / "hubbell_seltzer" / "elements" / tableFileName(element));
    const std::size_t ce = t.column("E_MeV"), cedge = t.column("edge"), cmu = t.column("mu_rho_cm2g"),
                      cen = t.column("mu_en_rho_cm2g"), ctr = t.column("mu_tr_rho_computed_cm2g");
    std::vector<CoefficientSourceRow> rows;
    // One EnergyOrder serves the whole table, because the order of energies and the pairing of
    // edge rows can be judged only against earlier rows.
    EnergyOrder order;
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        CoefficientSourceRow row;
        row.where = t.where(r);
        row.energy = t.number(r, ce);
        row.energyText = t.text(r, ce);
        row.muRho = t.number(r, cmu);
        row.muRhoText = t.text(r, cmu);
        row.muEnRho = t.number(r, cen);
        row.muEnRhoText = t.text(r, cen);
        row.muTrRhoComputed = t.number(r, ctr);
        if (row.muRho <= 0 || row.muEnRho <= 0 || row.muTrRhoComputed <= 0)
            throw GenerateError(row.where + ": a coefficient that is not positive");
        // Equality is allowed. Since both values are held at or below mu/rho here,
        // writtenTransfer, which returns one of the two, cannot exceed mu/rho either.
        if (row.muEnRho > row.muRho || row.muTrRhoComputed > row.muRho)
            throw GenerateError(row.where + ": mu_en/rho or mu_tr/rho above mu/rho");
        order.next(row.energy, t.text(r, cedge), row.where);
        rows.push_back(std::move(row));
    }
    // The empty test must come first, as front() and back() of an empty vector are undefined. The
    // end energies are compared exactly, without a tolerance.
    if (rows.empty() || rows.front().energy != FirstEnergy || rows.back().energy != LastEnergy)
        throw GenerateError(t.where(0) + ": the table must run from 1 keV to 20 MeV");
    return rows;
}

constexpr double LowEnergyLimit = 0.03;     // MeV
constexpr double LowEnergyTolerance = 0.01;

// With mu_en/rho 0.5 at 0.02 MeV, a computed 0.49 is raised to 0.5, 0.504 is kept because it is
// within the limit of 0.505, and 0.51 is replaced by 0.5. At exactly 0.03 MeV or above, 0.51 is
// kept.
double writtenTransfer(const CoefficientSourceRow& row)
{
    // The computed value falls slightly below mu_en/rho near some edges, which cannot be.
    double value = std::max(row.muTrRhoComputed, row.muEnRho);
    // Below 30 keV radiative losses are far below 1 %, so mu_tr/rho equals mu_en/rho there; a
    // computed value more than 1 % above it comes from edges placed apart in the two libraries.
    if (row.energy < LowEnergyLimit && value > row.muEnRho * (1.0 + LowEnergyTolerance))
        value = row.muEnRho;
    return value;
}

std::string coefficientRowText(const CoefficientSourceRow& row)
{
    std::string energy = fixedField(row.energy, "0.00000E+00", row.where + ": energy");
    std::string mu = fixedField(row.muRho, " 0.000E+00", row.where + ": mu/rho");
    std::string tr = fixedField(writtenTransfer(row), " 0.000E+00", row.where + ": mu_tr/rho");
    std::string en = fixedField(row.muEnRho, " 0.000E+00", row.where + ": mu_en/rho");
    // The published texts have no leading blank, while the masks of the coefficients begin with
    // one as column separator, so it is added before comparing. mu_tr/rho is computed and has no
    // published text to be held against.
    requireAsPublished(energy, row.energyText, row.where + ": energy");
    requireAsPublished(mu, " " + row.muRhoText, row.where + ": mu/rho");
    requireAsPublished(en, " " + row.muEnRhoText, row.where + ": mu_en/rho");
    return energy + mu + tr + en;
}

std::string elementCoefficientFileBytes(const Element& element, const std::vector<CoefficientSourceRow>& rows)
{
    const std::string what = elementFileStem(element) + ".mut";
    const std::size_t limit = element.z == 1 ? MaxReferenceRows : MaxCoefficientRows;
    if (rows.size() > limit)
        throw GenerateError(what + ": " + std::to_string(rows.size()) + " rows, at most " + std::to_string(limit));
    // An edge is a pair of neighbouring rows with equal energy: 0.001, 0.002, 0.002, 0.003 holds
    // one edge.
    std::size_t edges = 0;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].energy == rows[i - 1].energy)
            ++edges;
    if (edges > MaxEdges)
        throw GenerateError(what + ": " + std::to_string(edges) + " edges, at most " + std::to_string(MaxEdges));
    // The check is made on the formatted text because a small positive density can still round
    // away: 0.0000004 becomes 00.000000 and is refused.
    std::string density = formatNumber(element.density, "00.000000");
    if (density.find_first_of("123456789") == std::string::npos)
        throw GenerateError(what + ": the density " + density + " shows no digit");

    TextWriter w;
    w.line(element.title);
    w.line(formatNumber(static_cast<double>(rows.size()), "000"));
    w.line(density);
    for (const CoefficientSourceRow& r : rows)
        w.line(coefficientRowText(r));
    return w.bytes();
}

GeneratedFiles generateElementCoefficientFiles(const std::filesystem::path& sourceDir)
{
    GeneratedFiles files;
    // Filled when hydrogen is met, so hydrogen must come ahead of the elements that are to be
    // checked against it.
    std::vector<std::string> reference; // energy texts of hydrogen, the editor's reference grid
    for (const Element& e : readElementTable(sourceDir)) {
        std::vector<CoefficientSourceRow> rows = readHubbellSeltzerElement(sourceDir, e);
        // The set merges the two rows of an edge into one text. Its order is that of the
        // characters, not of the energies, which is enough because only membership is tested.
        std::set<std::string> energies;
        for (const CoefficientSourceRow& r : rows)
            energies.insert(fixedField(r.energy, "0.00000E+00", r.where));
        if (e.z == 1) {
            reference.assign(energies.begin(), energies.end());
        } else {
            // The test runs one way: an element may have energies that hydrogen lacks, such as
            // those of its edges.
            for (const std::string& ref : reference)
                if (!energies.count(ref))
                    throw GenerateError(elementFileStem(e) + ".mut: lacks the reference energy " + ref +
                                        " of 01_H.mut");
        }
        files.push_back({elementFileStem(e) + ".mut", elementCoefficientFileBytes(e, rows)});
    }
    return files;
}

} // namespace orbek::datagen
