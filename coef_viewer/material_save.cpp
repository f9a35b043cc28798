/*
 * Turns a list of element files with weights into one material file. saveCoefficientMaterial
 * checks the request, turns the weights into fractions of their total, loads each distinct element
 * file once through readTable, lets buildOnReferenceGrid merge the tables into one list sorted by
 * energy, and writes the bytes as its last step. Refusals on the way are thrown as SaveError, so a
 * request that fails a check never reaches the disk.
 */
#include "coef_viewer/material_save.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/lenient_number.h"
#include "common/loglog.h"
#include "common/number_format.h"
#include "common/system_path.h"
#include "common/text_reader.h"
#include "common/text_writer.h"
#include "material_editor/material_builder.h"

namespace coef {

namespace {

// A refused path, a read error and a parse error all become a SaveError that names the relative
// path, which tells the element files apart.
CoefficientTable readTable(const std::filesystem::path& base, const std::string& relative)
{
    auto path = orbek::resolveSystemPath(base, relative);
    if (!path)
        throw SaveError("path refused: " + relative);
    try {
        return parseCoefficientFile(orbek::readFileBytes(*path), false);
    } catch (const orbek::ReadError& e) {
        throw SaveError(relative + ": " + e.what());
    } catch (const CoefficientFileError& e) {
        throw SaveError(relative + ": " + e.what());
    }
}

double valueOf(const CoefficientRow& r, int q)
{
    return q == 0 ? r.muRho : q == 1 ? r.muTrRho : r.muEnRho;
}

// Component c at energy e, which is none of its own energies: bracket from row 2 upwards,
// within its rows only.
double interpolated(const CoefficientTable& t, double e, int q)
{
    const auto& rows = t.rows;
    // Starts at 1 so that rows[jj - 1] exists; the energies must rise. With rows at 1, 2, 2 and 4,
    // e = 3 stops at jj = 3 and uses the second row of the edge with 4, while e = 1.5 stops at jj
    // = 1 and uses 1 with the first row of the edge.
    std::size_t jj = 1;
    while (jj < rows.size() && e > rows[jj].energy)
        ++jj;
    if (jj >= rows.size())
        throw SaveError("an inserted energy lies above a component's table");
    const double lo = valueOf(rows[jj - 1], q);
    const double hi = valueOf(rows[jj], q);
    // A log-log line cannot pass through 0, which has no logarithm, so a zero at either end gives
    // 0 for the whole interval.
    if (lo == 0.0 || hi == 0.0)
        return 0.0;
    return orbek::logLogForward(e, rows[jj - 1].energy, lo, rows[jj].energy, hi);
}

} // namespace

std::string_view categoryExtension(CoefficientCategory c)
{
    switch (c) {
    case CoefficientCategory::HumanTissues:
        return ".mucm";
    case CoefficientCategory::PhantomSubstances:
        return ".muc2";
    case CoefficientCategory::Others:
        break;
    }
    return ".muc3";
}

bool densityWritable(double density)
{
    // Judges the rounded text, not the number: 0.0000001 is above 0 but is written as 00.000000,
    // reads back as 0 and is refused.
    return std::isfinite(density) && density > 0.0 &&
           orbek::lenientValue(orbek::formatNumber(density, "00.000000")) > 0.0;
}

std::vector<MaterialRow> buildOnReferenceGrid(const CoefficientTable& reference,
                                              std::span<const Component> components)
{
    if (components.empty())
        throw SaveError("no component");
    if (reference.rows.size() > static_cast<std::size_t>(MaxReferenceRows))
        throw SaveError("the reference grid has more than 50 rows");
    for (const Component& c : components)
        if (c.table.rows.size() < 2)
            throw SaveError("a component of fewer than two rows");

    std::vector<MaterialRow> rows;
    std::vector<double> refEnergies;
    for (const CoefficientRow& ref : reference.rows) {
        refEnergies.push_back(ref.energy);
        double sum[3] = {0, 0, 0};
        for (const Component& c : components) {
            // Energies are compared exactly, without a tolerance. Of two rows at one reference
            // energy the first match supplies the values, and isReference below passes over the
            // second.
            auto found = std::find_if(c.table.rows.begin(), c.table.rows.end(),
                                      [&](const CoefficientRow& r) { return r.energy == ref.energy; });
            if (found == c.table.rows.end())
                throw SaveError("a component lacks a reference energy");
            for (int q = 0; q < 3; ++q)
                sum[q] += c.fraction * valueOf(*found, q);
        }
        rows.push_back({ref.energy, sum[0], sum[1], sum[2]});
    }
    auto isReference = [&](double e) {
        return std::find(refEnergies.begin(), refEnergies.end(), e) != refEnergies.end();
    };
    for (std::size_t i = 0; i < components.size(); ++i) {
        for (const CoefficientRow& own : components[i].table.rows) {
            if (isReference(own.energy))
                continue;
            // Component i enters with its own row, so the two rows of an edge stay different,
            // while the other components add the same interpolated amount to both.
            double sum[3];
            for (int q = 0; q < 3; ++q)
                sum[q] = components[i].fraction * valueOf(own, q);
            for (std::size_t k = 0; k < components.size(); ++k) {
                if (k == i)
                    continue;
                for (int q = 0; q < 3; ++q)
                    sum[q] += components[k].fraction * interpolated(components[k].table, own.energy, q);
            }
            rows.push_back({own.energy, sum[0], sum[1], sum[2]});
            if (rows.size() > static_cast<std::size_t>(MaxRows))
                throw SaveError("more than 150 rows");
        }
    }
    // Stability matters at an edge: its two rows have the same energy, and a plain sort could swap
    // the low and the high side.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const MaterialRow& a, const MaterialRow& b) { return a.energy < b.energy; });
    return rows;
}

CoefficientSaveResult saveCoefficientMaterial(const std::filesystem::path& base,
                                              const CoefficientSaveRequest& request)
{
    // Written as a negated range so that NaN fails too. The limit is one above
    // MaxCompositionEntries because the fraction is cut off next: 2.7 means 2 components.
    if (!(request.componentCount >= 1 && request.componentCount < MaxCompositionEntries + 1))
        throw SaveError("number of elements out of range");
    const int n = static_cast<int>(std::floor(request.componentCount));
    // Entry 0 is skipped, so n = 2 needs three entries in each span.
    if (static_cast<int>(request.componentFiles.size()) <= n || static_cast<int>(request.componentAmounts.size()) <= n)
        throw SaveError("fewer rows than elements");
    if (!editor::usableFileName(request.fileName))
        throw SaveError("file name cannot be used");
    if (!densityWritable(request.density))
        throw SaveError("density cannot be written");

    // The amounts need not add up to 100: each is divided by the total, so 2 and 6 become 0.25 and
    // 0.75. Single weights may be 0, but not all of them.
    double total = 0;
    for (int i = 1; i <= n; ++i) {
        const double w = request.componentAmounts[static_cast<std::size_t>(i)];
        if (!std::isfinite(w) || w < 0.0)
            throw SaveError("a weight below 0");
        if (request.componentFiles[static_cast<std::size_t>(i)].empty())
            throw SaveError("a row without an element");
        total += w;
    }
    if (!(total > 0.0) || !std::isfinite(total))
        throw SaveError("weights add up to 0");

    // One component per file: the same element in two rows counts once with both weights.
    std::map<std::string, std::size_t> byFile;
    std::vector<Component> components;
    std::vector<CompositionEntry> composition;
    for (int i = 1; i <= n; ++i) {
        const std::string& file = request.componentFiles[static_cast<std::size_t>(i)];
        const double fraction = request.componentAmounts[static_cast<std::size_t>(i)] / total;
        // The first two characters give the atomic number, 1 for 01_H.mut. A shorter name leaves z
        // at 0, which the range test refuses.
        const double z = file.size() >= 2 ? orbek::lenientValue(std::string_view(file).substr(0, 2)) : 0.0;
        if (!(z >= 1 && z <= 99) || z != std::floor(z))
            throw SaveError("an element file name without its atomic number: " + file);
        composition.push_back({z, fraction});
        // Stores the index that the next component will get. For a file already known, emplace
        // changes nothing and returns the old entry, so weights of 20 and 30 in 100 end as one
        // component of 0.5, while composition keeps both lines.
        auto [it, added] = byFile.emplace(file, components.size());
        if (added)
            components.push_back({readTable(base, "mu_ele\\" + file), fraction});
        else
            components[it->second].fraction += fraction;
    }
    const CoefficientTable reference = readTable(base, std::string(ReferenceGridPath));
    const std::vector<MaterialRow> rows = buildOnReferenceGrid(reference, components);

    std::string bytes;
    try {
        bytes = materialCoefficientFileBytes(request.title, request.density, rows, composition);
    } catch (const CoefficientFileError& e) {
        throw SaveError(e.what());
    }
    CoefficientSaveResult result;
    result.dataPath = "mu_mix\\" + request.fileName + std::string(categoryExtension(request.category));
    auto target = orbek::resolveSystemPath(base, result.dataPath);
    if (!target)
        throw SaveError("path refused: " + result.dataPath);
    const std::string failure = orbek::writeFileWhole(*target, bytes);
    if (!failure.empty())
        throw SaveError(failure);
    result.rowCount = static_cast<int>(rows.size());
    return result;
}

} // namespace coef
