/*
 * Builds the coefficient files of the materials: mu/rho and mu_en/rho are taken from the published
 * Table 4, while mu_tr/rho is computed by weighting the elements' .mut tables with the
 * composition. For each Table 4 row, generateMuMixFiles works out whether it lies on an edge,
 * transferAt interpolates each element on the matching side, and the sum is held between mu_en/rho
 * and mu/rho. Each finished row is compared with the published text and each file is parsed again
 * before it joins the set. The .mut files must therefore exist first, and a summary of the
 * adjustments is gathered along the way.
 */
#include "tools/make_mu_mix.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "coef_viewer/coefficient_file.h"
#include "coef_viewer/material_save.h"
#include "common/loglog.h"
#include "common/number_format.h"
#include "common/text_reader.h"
#include "material_editor/material_builder.h"

namespace orbek::datagen {

namespace {

// Lets a published "1.035e-03" compare equal to the "1.035E-03" that the formatter writes.
// Characters other than a to z stay as they are.
std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The published text is kept beside each parsed number so that the writer's output can later be
// compared with it character by character.
struct Table4Row {
    double energy = 0, muRho = 0, muEnRho = 0;
    std::string energyText, muText, muEnText;
    std::string where;
};

// Table 4: comment lines, then "energy,mu/rho,mu_en/rho" per line, edges as repeated energies.
std::vector<Table4Row> readTable4(const std::filesystem::path& path)
{
    std::string bytes;
    try {
        bytes = readFileBytes(path);
    } catch (const ReadError& e) {
        throw GenerateError(e.what());
    }
    std::vector<Table4Row> rows;
    std::stringstream in(bytes);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // line's real position in the file.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        Table4Row r;
        r.where = path.filename().string() + ", line " + std::to_string(number);
        std::vector<std::string> fields;
        std::stringstream fs(line);
        std::string f;
        while (std::getline(fs, f, ','))
            fields.push_back(f);
        if (fields.size() != 3)
            throw GenerateError(r.where + ": not three fields");
        double* targets[] = {&r.energy, &r.muRho, &r.muEnRho};
        for (int k = 0; k < 3; ++k) {
            const std::string& t = fields[static_cast<std::size_t>(k)];
            auto [p, e] = std::from_chars(t.data(), t.data() + t.size(), *targets[k]);
            // The number must fill the whole field, so a blank or a unit beside it is refused.
            // from_chars also accepts "inf" and "nan": the negated comparison refuses nan, and
            // isfinite refuses infinity.
            if (e != std::errc() || p != t.data() + t.size() || !(*targets[k] > 0.0) || !std::isfinite(*targets[k]))
                throw GenerateError(r.where + ": \"" + t + "\" is not a positive number");
        }
        r.energyText = fields[0];
        r.muText = fields[1];
        r.muEnText = fields[2];
        // The later limiting of mu_tr/rho needs mu_en/rho <= mu/rho, otherwise no value could lie
        // between them.
        if (r.muEnRho > r.muRho)
            throw GenerateError(r.where + ": mu_en/rho above mu/rho");
        if (!rows.empty()) {
            // Equal energies pass this test because two rows of one energy form an edge. A third
            // is refused below, since it would have no clear side.
            if (r.energy < rows.back().energy)
                throw GenerateError(r.where + ": energies do not ascend");
            if (r.energy == rows.back().energy && rows.size() >= 2 && rows[rows.size() - 2].energy == r.energy)
                throw GenerateError(r.where + ": three rows of one energy");
        }
        rows.push_back(r);
    }
    // Concrete's table begins at 1.035 keV: it is delivered as published, not extended.
    if (rows.empty() || rows.front().energy < 0.001 || rows.front().energy > 0.0011)
        throw GenerateError(path.filename().string() + ": does not begin at 1 keV");
    return rows;
}

// Below marks the first row of an edge pair and Above the second; None is a row whose energy
// occurs once.
enum class Side { None, Below, Above };

// One element's mu_tr/rho at energy e. At a material's edge row that the element owns (an
// edge of the element within 0.1 %), the segment below or above that edge is used; otherwise
// the segment that holds e. Log-log between the two rows of the segment around e, or through
// its two end rows beyond them.
double transferAt(const coef::CoefficientTable& t, double e, Side side, bool& owner, const std::string& where)
{
    const auto& rows = t.rows;
    // Segments: index ranges [a, b] between edges.
    std::vector<std::pair<std::size_t, std::size_t>> segments;
    // Each repeated energy closes one segment and opens the next: energies 1, 5, 5, 20 give the
    // index ranges [0, 1] and [2, 3]. Interpolation then never runs across the jump at an edge.
    std::size_t a = 0;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].energy == rows[i - 1].energy) {
            segments.push_back({a, i - 1});
            a = i;
        }
    segments.push_back({a, rows.size() - 1});
    owner = false;
    std::optional<std::size_t> chosen;
    if (side != Side::None)
        for (std::size_t s = 0; s + 1 < segments.size(); ++s) {
            // Each segment but the last ends at an edge. The tolerance allows for tables that
            // round an edge differently: 0.00711 against 0.007112 differs by about 0.00028, so the
            // element still owns the row.
            const double edge = rows[segments[s].second].energy;
            if (std::fabs(edge / e - 1.0) < 1e-3) {
                owner = true;
                chosen = side == Side::Below ? s : s + 1;
            }
        }
    if (!chosen) {
        for (std::size_t s = 0; s < segments.size(); ++s) {
            const double lo = rows[segments[s].first].energy, hi = rows[segments[s].second].energy;
            // The first segment has no lower limit and the last no upper one, so an energy outside
            // the element's table is served by the nearest end segment.
            const bool inside = (s == 0 || e > lo) && (s + 1 == segments.size() || e < hi);
            if (inside) {
                chosen = s;
                break;
            }
            // With no side chosen, an energy exactly on an element's edge has two possible values,
            // and nothing in the row says which to take.
            if (e == hi && s + 1 < segments.size())
                throw GenerateError(where + ": an element edge at a single row's energy");
        }
    }
    if (!chosen)
        throw GenerateError(where + ": energy outside an element's table");
    auto [first, last] = segments[*chosen];
    // A segment of one row gives no slope to interpolate with, so its value is used unchanged.
    if (last == first)
        return rows[first].muTrRho;
    // Stops at the segment's last row even when e lies beyond it. With energies 1, 2, 4, an e of 3
    // uses the rows 2 and 4, and so does an e of 5, which extends that line. This covers an edge
    // row whose energy is slightly off the element's own edge.
    std::size_t hi = first + 1;
    while (hi < last && rows[hi].energy < e)
        ++hi;
    return orbek::logLogForward(e, rows[hi - 1].energy, rows[hi - 1].muTrRho, rows[hi].energy, rows[hi].muTrRho);
}

// Same categories as in the mixture files, but the extensions are those of the coefficient viewer.
std::string_view extensionOf(const std::string& category, const std::string& where)
{
    switch (indexCategory(category, where)) {
    case IndexCategory::HumanTissue:
        return coef::categoryExtension(coef::CoefficientCategory::HumanTissues);
    case IndexCategory::Phantom:
        return coef::categoryExtension(coef::CoefficientCategory::PhantomSubstances);
    case IndexCategory::Other:
        break;
    }
    return coef::categoryExtension(coef::CoefficientCategory::Others);
}

} // namespace

GeneratedFiles generateMuMixFiles(const std::filesystem::path& sourceDir, const std::filesystem::path& muEleDir,
                                  MuMixSummary* summary)
{
    const std::filesystem::path hs = sourceDir / "hubbell_seltzer";
    const CsvTable table2 = CsvTable::read(hs / "table2_materials.csv");
    const CsvTable index = CsvTable::read(hs / "materials_index.csv");
    const std::vector<Element> elements = readElementTable(sourceDir);
    std::map<std::string, std::size_t> byKey;
    for (std::size_t r = 0; r < table2.rowCount(); ++r)
        if (!byKey.emplace(table2.text(r, table2.column("key")), r).second)
            throw GenerateError(table2.where(r) + ": key listed twice");
    if (index.rowCount() != table2.rowCount())
        throw GenerateError("materials_index.csv and table2_materials.csv list different materials");

    // Holds each parsed element table by atomic number across all materials, so an element that
    // many compositions share is read once.
    std::map<int, coef::CoefficientTable> elementTables;
    MuMixSummary sum;
    GeneratedFiles files;
    for (std::size_t r = 0; r < index.rowCount(); ++r) {
        const std::string where = index.where(r);
        auto found = byKey.find(index.text(r, index.column("key")));
        if (found == byKey.end())
            throw GenerateError(where + ": not in table2_materials.csv");
        const std::size_t t = found->second;
        const std::string& name = table2.text(t, table2.column("name"));
        if (index.text(r, index.column("name")) != name)
            throw GenerateError(where + ": the name differs from Table 2's");
        const std::string fileName = index.text(r, index.column("file_name"));
        // The editor's rule for names is not enough here: a name that passes it can still be too
        // long for this limit.
        if (!editor::usableFileName(fileName) || fileName.size() > 18)
            throw GenerateError(where + ": file name \"" + fileName + "\" cannot be used");
        const double density = table2.number(t, table2.column("density_g_cm3"));
        if (!coef::densityWritable(density))
            throw GenerateError(where + ": density cannot be written");

        const std::vector<CompositionPart> parts =
            parseComposition(table2.text(t, table2.column("composition")), table2.where(t),
                             static_cast<std::size_t>(coef::MaxCompositionEntries));
        // The weights are divided by their sum so that rounded fractions still add up to one: 0.60
        // and 0.39 become about 0.606 and 0.394. The composition entries passed to the file writer
        // keep the fractions as listed.
        double total = 0;
        for (const CompositionPart& p : parts)
            total += p.fraction;
        std::vector<coef::CompositionEntry> entries;
        for (const CompositionPart& p : parts) {
            entries.push_back({double(p.z), p.fraction});
            if (!elementTables.count(p.z)) {
                const Element& e = elements.at(static_cast<std::size_t>(p.z - FirstElement));
                const std::filesystem::path path = muEleDir / (elementFileStem(e) + ".mut");
                try {
                    // Reading and parsing can fail with different exception types, so the handler
                    // takes std::exception and adds the path.
                    elementTables.emplace(p.z, coef::parseCoefficientFile(readFileBytes(path), false));
                } catch (const std::exception& ex) {
                    throw GenerateError(path.string() + ": " + ex.what());
                }
            }
        }

        const std::vector<Table4Row> t4 = readTable4(hs / "materials" / index.text(r, index.column("file")));
        if (t4.size() > static_cast<std::size_t>(coef::MaxSplineRows))
            throw GenerateError(where + ": more than 100 rows");
        int edges = 0;
        std::vector<coef::MaterialRow> rows;
        for (std::size_t k = 0; k < t4.size(); ++k) {
            const Table4Row& row = t4[k];
            Side side = Side::None;
            // The first row of a pair looks ahead and the second looks back. The edge is counted
            // on the first row alone, so each pair adds one.
            if (k + 1 < t4.size() && t4[k + 1].energy == row.energy)
                side = Side::Below, ++edges;
            else if (k > 0 && t4[k - 1].energy == row.energy)
                side = Side::Above;
            double transfer = 0;
            bool anyOwner = false;
            // Elements that do not own the edge still contribute, with the ordinary value at that
            // energy; the owner is the one that makes the sum jump between the two rows.
            for (const CompositionPart& p : parts) {
                bool owner = false;
                transfer += p.fraction / total * transferAt(elementTables.at(p.z), row.energy, side, owner, row.where);
                anyOwner = anyOwner || owner;
            }
            // Without an owner, both rows of the pair would get the same mu_tr/rho although the
            // published values mark an edge there.
            if (side != Side::None && !anyOwner)
                throw GenerateError(row.where + ": an edge of none of the material's elements");
            // Interpolation and mixing can push the sum slightly outside its physical range,
            // mu_en/rho <= mu_tr/rho <= mu/rho. A sum of 0.99 against a mu_en/rho of 1.00 is
            // raised to 1.00 and recorded as a raise of 0.01. One adjustment is enough, because
            // readTable4 has ensured that the lower limit does not exceed the upper.
            if (transfer < row.muEnRho) {
                if (1 - transfer / row.muEnRho > sum.largestRaise) {
                    sum.largestRaise = 1 - transfer / row.muEnRho;
                    sum.largestRaiseWhere = row.where;
                }
                if (transfer < row.muEnRho * 0.999)
                    ++sum.raisedByMoreThanAPermille;
                transfer = row.muEnRho;
                ++sum.raisedToMuEn;
            } else if (transfer > row.muRho) {
                transfer = row.muRho;
                ++sum.loweredToMu;
            }
            rows.push_back({row.energy, row.muRho, transfer, row.muEnRho});
            // The offsets 12 and 32 are where the mu/rho and mu_en/rho fields start in the row
            // text, nine characters each, and must follow any change to coefficientRowText. The
            // comparison is of text, so a published energy "1.5E-03" is refused although
            // "1.500E-03" has the same value.
            const std::string text = coef::coefficientRowText(row.energy, row.muRho, transfer, row.muEnRho);
            if (upper(row.energyText) != formatNumber(row.energy, "0.000E+00") ||
                text.substr(12, 9) != upper(row.muText) || text.substr(32, 9) != upper(row.muEnText))
                throw GenerateError(row.where + ": a published value would be written otherwise");
        }
        if (edges > coef::MaxSplineEdges)
            throw GenerateError(where + ": more than 19 edges");
        sum.rows += static_cast<int>(rows.size());

        GeneratedFile file;
        file.name = fileName + std::string(extensionOf(index.text(r, index.column("category")), where));
        try {
            file.bytes = coef::materialCoefficientFileBytes(name, density, rows, entries);
            // The result is discarded: the call is there to throw if the bytes just made cannot be
            // read back as a coefficient file.
            coef::parseCoefficientFile(file.bytes, true);
        } catch (const coef::CoefficientFileError& e) {
            throw GenerateError(where + ": " + e.what());
        }
        for (const GeneratedFile& f : files)
            if (f.name == file.name)
                throw GenerateError(where + ": " + file.name + " made twice");
        files.push_back(std::move(file));
    }
    sum.files = static_cast<int>(files.size());
    // Filled in after all materials have succeeded; on an exception the caller's summary is
    // unchanged. A null pointer means the caller does not want it.
    if (summary)
        *summary = sum;
    return files;
}

int runMakeMuMix(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 3) {
        err << "usage: orbek_make_mu_mix <source dir> <mu_ele dir> <out dir>\n";
        return 2;
    }
    try {
        MuMixSummary s;
        const GeneratedFiles files = generateMuMixFiles(args[0], args[1], &s);
        writeAll(args[2], files);
        // largestRaise is a fraction, so it is multiplied by 100 for the message: 0.01 is reported
        // as 1 %.
        out << "mu_mix: " << files.size() << " files, " << s.rows << " rows written to " << args[2] << "; mu_tr/rho raised to mu_en/rho on "
            << s.raisedToMuEn << " rows (" << s.raisedByMoreThanAPermille << " by more than 0.1 %, at most by " << s.largestRaise * 100 << " %, " << s.largestRaiseWhere
            << "), lowered to mu/rho on " << s.loweredToMu << '\n';
        return 0;
    } catch (const GenerateError& e) {
        err << "orbek_make_mu_mix: " << e.what() << '\n';
        return 1;
    }
}

} // namespace orbek::datagen
