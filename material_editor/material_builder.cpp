/*
 * Turns element files and amounts into one material file. saveMaterial reads each component
 * through readElementFile, massFractions normalises the amounts, buildMaterial merges the energies
 * and sums what partialsAt gives, and materialFileBytes lays the table out as text before anything
 * is written. Files, amounts and fractions are matched by position alone, so their order must not
 * change on the way. Failed checks and reader errors leave as BuildError.
 */
#include "material_editor/material_builder.h"

#include "common/number_format.h"
#include "common/system_path.h"
#include "common/text_reader.h"
#include "common/text_writer.h"

#include <algorithm>
#include <cmath>

namespace editor {

// An edge at 0.01 MeV has its upper row moved to 0.010001 for a compound and to 0.0100001 for a
// mixture.
double edgeOffsetFactor(MaterialRoad road)
{
    return road == MaterialRoad::Compound ? 0.0001 : 0.00001;
}

ElementTable parseElementFile(std::string_view bytes, double edgeFactor)
{
    ElementTable t;
    try {
        orbek::TextReader in{std::string(bytes)};
        t.title = in.readItem();
        in.readNumber(); // density, not needed
        const double n = in.readNumber();
        // Tested as a double before the cast; NaN differs from its own floor and is refused here
        // too.
        if (n != std::floor(n) || n < 2 || n > MaxElementRows)
            throw BuildError("row count " + orbek::formatNumber(n, "0.######") + " outside 2 to 120");
        const int rows = static_cast<int>(n);
        t.energies.reserve(rows);
        t.rows.reserve(rows);
        double previous = 0.0;
        for (int j = 0; j < rows; ++j) {
            double e = in.readNumber();
            Partials p{};
            for (double& v : p)
                v = in.readNumber();
            // Two rows of one energy are an edge: the upper one moves just above it.
            if (e == previous)
                e = e + e * edgeFactor;
            // Written as a negated comparison so that NaN fails as well. A first energy of 0
            // equals the starting previous, but the offset leaves it at 0 and it is refused here.
            if (!(e > 0.0) || (j > 0 && !(e > t.energies.back())))
                throw BuildError("energies do not ascend at row " + std::to_string(j + 1));
            // Keeps the raised energy. With 0.01 three times, the second becomes 0.010001 and the
            // third no longer matches it, so it fails the ascending check: an edge is two rows,
            // not more.
            previous = e;
            t.energies.push_back(e);
            t.rows.push_back(p);
        }
        // Read for mixtures too, although massFractions uses it for compounds alone, so a file
        // that ends early fails for both.
        t.atomicWeight = in.readNumber();
    } catch (const orbek::ReadError& e) {
        throw BuildError(e.what());
    }
    return t;
}

ElementTable readElementFile(const std::filesystem::path& path, double edgeFactor)
{
    std::string bytes;
    try {
        bytes = orbek::readFileBytes(path);
    } catch (const orbek::ReadError& e) {
        throw BuildError(e.what());
    }
    try {
        return parseElementFile(bytes, edgeFactor);
    } catch (const BuildError& e) {
        // Parse errors know at most a row number; the file name goes in front here, since a
        // material can have several components.
        throw BuildError(path.filename().string() + ": " + e.what());
    }
}

// Atomic weights 1 and 16 with counts 2 and 1 give shares 2 and 16, sum 18, fractions 0.111 and
// 0.889. Mixture weights need not add up to 100: 3 and 1 give 0.75 and 0.25.
std::vector<double> massFractions(MaterialRoad road, std::span<const ElementTable> components,
                                  std::span<const double> amounts)
{
    if (amounts.size() < components.size())
        throw BuildError("an amount is missing");
    const std::size_t n = components.size();
    std::vector<double> share(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (road == MaterialRoad::Compound) {
            if (!(amounts[i] > 0.0))
                throw BuildError("component " + std::to_string(i + 1) + " has no count");
            share[i] = components[i].atomicWeight * amounts[i];
        } else {
            // A weight of 0 is accepted: the component adds nothing to the sums, but its energies
            // still join the grid. NaN passes this test and is caught by the check of the sum.
            if (amounts[i] < 0.0)
                throw BuildError("component " + std::to_string(i + 1) + " has a negative weight");
            share[i] = amounts[i];
        }
    }
    double sum = 0.0;
    for (double s : share)
        sum += s;
    if (sum == 0.0 || !std::isfinite(sum))
        throw BuildError("the amounts add up to " + orbek::formatNumber(sum, "0.000E+00"));
    for (double& s : share)
        s = s / sum;
    return share;
}

Partials partialsAt(const ElementTable& c, double g)
{
    const std::size_t n = c.energies.size();
    if (n < 2)
        throw BuildError("a component has fewer than two rows");
    // Starting at 1 keeps a row below j at all times. For g under the first energy the loop stops
    // at once, b comes out negative and the same formula extends the line downwards.
    std::size_t j = 1;
    while (c.energies[j] < g) {
        if (++j == n)
            throw BuildError("grid energy " + orbek::formatNumber(g, "0.000E+00") +
                             " lies above a component's last energy");
    }
    // Exact comparison works because the grid energies are copies of table energies. It returns
    // both rows of an edge untouched, without a trip through the logarithms.
    if (c.energies[j] == g)
        return c.rows[j];
    if (c.energies[j - 1] == g)
        return c.rows[j - 1];
    const double e1 = c.energies[j - 1];
    const double e2 = c.energies[j];
    Partials out{};
    for (int q = 0; q < PartialCount; ++q) {
        const double x1 = c.rows[j - 1][q];
        const double x2 = c.rows[j][q];
        // The logarithm of 0 has no finite value. A partial that is 0 in one row and positive in
        // the next therefore stays 0 right up to the second row.
        if (x1 == 0.0 || x2 == 0.0) {
            out[q] = 0.0;
            continue;
        }
        if (x1 < 0.0 || x2 < 0.0)
            throw BuildError("a negative cross section");
        const double a = std::log(x1);
        const double b = std::log(g) - std::log(e1);
        const double cc = std::log(e2) - std::log(e1);
        const double d = std::log(x2) - std::log(x1);
        // Halfway in log energy, b / cc is 0.5; x1 = 10 and x2 = 0.1 then give 1, their geometric
        // mean.
        out[q] = std::exp(a + (b / cc) * d);
    }
    return out;
}

MaterialTable buildMaterial(std::span<const ElementTable> components, std::span<const double> fractions)
{
    if (components.empty())
        throw BuildError("no component");
    if (components.size() > static_cast<std::size_t>(MaxComponents))
        throw BuildError("more than 15 components");
    if (fractions.size() < components.size())
        throw BuildError("a mass fraction is missing");
    MaterialTable t;
    // The grid's top is the highest last energy of the components, and partialsAt refuses anything
    // above a component's end, so they must all end at the same energy. Starting lower or higher
    // is allowed: {1, 2, 5} and {2, 5} merge to {1, 2, 5}.
    t.energies = components[0].energies;
    for (std::size_t i = 1; i < components.size(); ++i)
        for (double e : components[i].energies)
            if (std::find(t.energies.begin(), t.energies.end(), e) == t.energies.end())
                t.energies.push_back(e);
    if (t.energies.size() > static_cast<std::size_t>(MaxGridRows))
        throw BuildError("the grid holds " + std::to_string(t.energies.size()) + " energies, more than 150");
    // Every energy is distinct here, so any sort gives the one ascending order.
    std::sort(t.energies.begin(), t.energies.end());

    t.rows.assign(t.energies.size(), Partials{});
    for (std::size_t i = 0; i < components.size(); ++i) {
        for (std::size_t k = 0; k < t.energies.size(); ++k) {
            const Partials p = partialsAt(components[i], t.energies[k]);
            for (int q = 0; q < PartialCount; ++q)
                t.rows[k][q] += fractions[i] * p[q];
        }
    }
    return t;
}

namespace {

std::string fixedColumn(double v, std::string_view pattern)
{
    if (!std::isfinite(v) || v < 0.0)
        throw BuildError("a value the file's columns cannot hold");
    std::string text = orbek::formatNumber(v, pattern);
    // A three-digit exponent makes the text longer than its pattern; refusing it keeps the columns
    // aligned. The blank that leads the partials' pattern is the separator between columns.
    if (text.size() != pattern.size())
        throw BuildError("a value the file's columns cannot hold: " + text);
    return text;
}

} // namespace

bool densityWritable(double density)
{
    // Judges the printed text, so this pattern must stay the same as the one for the density line
    // in materialFileBytes.
    return std::isfinite(density) && density > 0.0 &&
           orbek::formatNumber(density, "##.######").find_first_of("123456789") != std::string::npos;
}

std::string materialFileBytes(std::string_view title, double density, const MaterialTable& table)
{
    if (!densityWritable(density))
        throw BuildError("a density the file cannot hold");
    orbek::TextWriter w;
    w.line(orbek::formatText(title, "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"));
    w.line(orbek::formatNumber(density, "##.######"));
    w.line(orbek::formatNumber(static_cast<double>(table.energies.size()), "###"));
    for (std::size_t k = 0; k < table.energies.size(); ++k) {
        // Three decimals drop a small edge offset: 0.010001 is written as 1.000E-02, like the row
        // below the edge.
        w.put(fixedColumn(table.energies[k], "0.000E+00"));
        for (double v : table.rows[k])
            w.put(fixedColumn(v, " 0.000E+00"));
        w.line();
    }
    return w.bytes();
}

std::string_view categoryExtension(MaterialCategory category)
{
    switch (category) {
    case MaterialCategory::HumanTissues:
        return ".mix1";
    case MaterialCategory::PhantomSubstances:
        return ".mix2";
    case MaterialCategory::Others:
        break;
    }
    return ".mix3";
}

bool usableFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // Unsigned, so that bytes from 0x80 up do not turn negative and count as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    // With no dot, find gives npos and the stem is the whole name. "con.txt" is refused, "console"
    // is not.
    const std::string_view stem = name.substr(0, name.find('.'));
    static constexpr std::string_view devices[] = {"CON", "PRN", "AUX", "NUL"};
    for (std::string_view d : devices)
        if (orbek::sameNameIgnoringCase(stem, d))
            return false;
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9' &&
        (orbek::sameNameIgnoringCase(stem.substr(0, 3), "COM") ||
         orbek::sameNameIgnoringCase(stem.substr(0, 3), "LPT")))
        return false;
    return true;
}

SaveResult saveMaterial(const std::filesystem::path& base, const SaveRequest& r)
{
    // The negated test also refuses NaN, which must not reach the cast below. A count of 15.7
    // passes and is cut to 15.
    if (!(r.componentCount >= 1.0))
        throw BuildError("no component");
    if (r.componentCount >= MaxComponents + 1.0)
        throw BuildError("more than 15 components");
    const std::size_t n = static_cast<std::size_t>(r.componentCount);
    // Index 0 is unused, so n components need n + 1 entries.
    if (r.componentFiles.size() <= n || r.componentAmounts.size() <= n)
        throw BuildError("the input state holds fewer components");
    if (!usableFileName(r.fileName))
        throw BuildError("the file name cannot be used");

    const double f = edgeOffsetFactor(r.road);
    std::vector<ElementTable> components;
    components.reserve(n);
    for (std::size_t i = 1; i <= n; ++i) {
        const std::string path = "ele\\" + r.componentFiles[i];
        const auto file = orbek::resolveSystemPath(base, path);
        if (!file)
            throw BuildError("cannot open " + path);
        components.push_back(readElementFile(*file, f));
    }
    // Drops the unused entry 0, so that amount i lines up with components[i], which counts from 0.
    const std::vector<double> fractions =
        massFractions(r.road, components, r.componentAmounts.subspan(1, n));
    const MaterialTable table = buildMaterial(components, fractions);
    const std::string bytes = materialFileBytes(r.title, r.density, table);

    SaveResult result;
    result.workPath = "mix\\" + r.fileName + std::string(categoryExtension(r.category));
    const auto target = orbek::resolveSystemPath(base, result.workPath);
    if (!target)
        throw BuildError("the file name cannot be used");
    if (const std::string error = orbek::writeFileWhole(*target, bytes); !error.empty())
        throw BuildError(error);
    // These energies keep the edge offset and full precision, unlike the rounded ones in the file.
    result.grid = table.energies;
    return result;
}

} // namespace editor
