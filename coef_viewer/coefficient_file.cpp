/*
 * Parses fixed-column coefficient tables, formats new material files in the same row layout, and
 * copies a parsed table into the viewer's shared module arrays. One reader goes through the bytes
 * in file order, so title, count, density, rows and composition must be taken in that sequence,
 * and a row's columns are checked before its numbers are trusted. Reader errors and failed checks
 * both reach the caller as CoefficientFileError. Loading checks nothing itself and relies on a
 * table that came through the parser.
 */
#include "coef_viewer/coefficient_file.h"

#include <cmath>

#include "common/lenient_number.h"
#include "common/number_format.h"
#include "common/text_reader.h"
#include "common/text_writer.h"

namespace coef {

namespace {

// The start counts from 0. A start past the end must be caught here because substr would throw; a
// length running past the end is merely cut short. For a 15-character line, start 12 and length 9
// give the last three characters, and start 22 gives nothing.
std::string_view field(std::string_view line, std::size_t start, std::size_t length)
{
    if (start >= line.size())
        return {};
    return line.substr(start, length);
}

// The ending must be four lower-case characters: only the path's side is folded, and the loop
// reads four characters of the ending without checking its length.
bool lastFourAre(std::string_view path, std::string_view ending)
{
    if (path.size() < 4)
        return false;
    std::string_view tail = path.substr(path.size() - 4);
    for (std::size_t i = 0; i < 4; ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != ending[i])
            return false;
    }
    return true;
}

int wholeCount(double value, int lowest, int highest, const char* what)
{
    // The negated test also refuses NaN, for which both comparisons are false. It must come before
    // the cast, since converting a double outside int's range is undefined. 12 passes, 12.5 fails
    // the floor test.
    if (!(value >= lowest && value <= highest) || value != std::floor(value))
        throw CoefficientFileError(std::string(what) + " out of range");
    return static_cast<int>(value);
}

double readNumberItem(orbek::TextReader& in)
{
    try {
        return in.readNumber();
    } catch (const orbek::ReadError& e) {
        // Reader errors are turned into this module's own type, so callers need to catch only one.
        throw CoefficientFileError(e.what());
    }
}

std::string readWholeLine(orbek::TextReader& in)
{
    try {
        return in.readLine();
    } catch (const orbek::ReadError& e) {
        throw CoefficientFileError(e.what());
    }
}

bool positive(double v)
{
    // Infinity is above 0 too, hence the separate finite test.
    return std::isfinite(v) && v > 0.0;
}

} // namespace

bool isMaterialPath(std::string_view dataPath)
{
    return lastFourAre(dataPath, "mucm") || lastFourAre(dataPath, "muc2") ||
           lastFourAre(dataPath, "muc3");
}

// Does no checking of its own; parseCoefficientFile tests length and blanks first. In a
// 41-character line the last nine characters start at offset 32, just after the blank at offset
// 31, so the fourth field lines up with the other three.
CoefficientRow cutRow(std::string_view line)
{
    CoefficientRow r;
    r.raw = std::string(line);
    r.energy = orbek::lenientValue(field(line, 0, 11));
    r.muRho = orbek::lenientValue(field(line, 12, 9));
    r.muTrRho = orbek::lenientValue(field(line, 22, 9));
    r.muEnRho = orbek::lenientValue(line.size() >= 9 ? line.substr(line.size() - 9) : line);
    return r;
}

std::string rejoinedRow(std::string_view line)
{
    // A full row comes out as 11 + 9 + 9 + 9 characters and three pairs of blanks, 44 in all.
    std::string s(field(line, 0, 11));
    s += "  ";
    s += field(line, 12, 9);
    s += "  ";
    s += field(line, 22, 9);
    s += "  ";
    s += line.size() >= 9 ? line.substr(line.size() - 9) : line;
    return s;
}

CoefficientTable parseCoefficientFile(std::string_view bytes, bool readComposition)
{
    orbek::TextReader in{std::string(bytes)};
    CoefficientTable t;
    t.title = readWholeLine(in);
    // The count is bounded before it sizes the reserve and drives the loop. MaxRows is also the
    // highest index of the module's arrays, so a parsed table fits them.
    t.pointCount = wholeCount(readNumberItem(in), 1, MaxRows, "row count");
    t.density = readNumberItem(in);
    if (!std::isfinite(t.density))
        throw CoefficientFileError("density");
    t.rows.reserve(static_cast<std::size_t>(t.pointCount));
    for (int i = 1; i <= t.pointCount; ++i) {
        const std::string line = readWholeLine(in);
        const std::string where = "row " + std::to_string(i);
        // mu_en/rho is read from the line's end: only a row of exactly 41 characters reads right.
        if (line.size() != RowLength || line[11] != ' ' || line[21] != ' ' || line[31] != ' ')
            throw CoefficientFileError(where + " is not in the fixed columns");
        CoefficientRow r = cutRow(line);
        if (!positive(r.energy) || !positive(r.muRho) || !positive(r.muTrRho) || !positive(r.muEnRho))
            throw CoefficientFileError(where + " holds a value not above 0");
        // Energies 1, 2, 2, 3 pass, with the two 2s forming an edge. In 1, 2, 2, 2 the last row
        // fails because the row before its neighbour also holds 2. The size test for rows 1 and 2
        // comes first, which keeps the index size - 2 from going below 0.
        if (!t.rows.empty()) {
            const double before = t.rows.back().energy;
            if (r.energy < before)
                throw CoefficientFileError(where + ": energies do not ascend");
            if (r.energy == before) {
                if (t.rows.size() == 1)
                    throw CoefficientFileError("rows 1 and 2 share one energy");
                if (t.rows[t.rows.size() - 2].energy == before)
                    throw CoefficientFileError(where + ": three rows of one energy");
            }
        }
        t.rows.push_back(std::move(r));
    }
    // Without this step the composition stays unset, which differs from an empty list: a count of
    // 0 gives an empty list, and loadIntoModule treats the two cases differently.
    if (readComposition) {
        const int count = wholeCount(readNumberItem(in), 0, MaxCompositionEntries, "element count");
        std::vector<CompositionEntry> entries;
        for (int j = 0; j < count; ++j) {
            CompositionEntry e;
            e.atomicNumber = readNumberItem(in);
            e.weightFraction = readNumberItem(in);
            entries.push_back(e);
        }
        t.composition = std::move(entries);
    }
    return t;
}

CoefficientHeader parseCoefficientHeader(std::string_view bytes)
{
    orbek::TextReader in{std::string(bytes)};
    CoefficientHeader h;
    h.title = readWholeLine(in);
    // The count has to be consumed here so that the next number read is the density.
    readNumberItem(in);
    h.density = readNumberItem(in);
    if (!std::isfinite(h.density))
        throw CoefficientFileError("density");
    return h;
}

namespace {

std::string fittedField(double value, std::string_view pattern)
{
    if (!positive(value))
        throw CoefficientFileError("a value not above 0 cannot be written");
    std::string text = orbek::formatNumber(value, pattern);
    // Text of another length would push the later fields out of their columns. A three-digit
    // exponent, as in 1E-100, is one character too long.
    if (text.size() != pattern.size())
        throw CoefficientFileError("a value beyond the columns: " + text);
    return text;
}

} // namespace

std::string coefficientRowText(double energy, double muRho, double muTrRho, double muEnRho)
{
    // The widths add up to 11 + 3 x 10 = 41, and the leading blanks of the last three patterns
    // fall on columns 12, 22 and 32, which the parser requires to be blank.
    return fittedField(energy, "0.00000E+00") + fittedField(muRho, " 0.000E+00") +
           fittedField(muTrRho, " 0.000E+00") + fittedField(muEnRho, " 0.000E+00");
}

std::string materialCoefficientFileBytes(std::string_view title, double density,
                                         const std::vector<MaterialRow>& rows,
                                         const std::vector<CompositionEntry>& composition)
{
    // These are the same limits that the parser puts on the two counts.
    if (rows.empty() || rows.size() > static_cast<std::size_t>(MaxRows))
        throw CoefficientFileError("row count out of range");
    if (composition.size() > static_cast<std::size_t>(MaxCompositionEntries))
        throw CoefficientFileError("element count out of range");
    if (!std::isfinite(density) || density <= 0.0)
        throw CoefficientFileError("density not above 0");
    orbek::TextWriter w;
    w.line(orbek::formatText(title, "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"));
    w.line(orbek::formatNumber(static_cast<double>(rows.size()), "000"));
    w.line(orbek::formatNumber(density, "00.000000"));
    for (const MaterialRow& r : rows)
        w.line(coefficientRowText(r.energy, r.muRho, r.muTrRho, r.muEnRho));
    w.line(orbek::formatNumber(static_cast<double>(composition.size()), "00"));
    for (const CompositionEntry& e : composition) {
        // Written as negations so that NaN is refused as well. A bad entry throws while the text
        // is still being built, so no partial file is returned.
        if (!(e.atomicNumber >= 1 && e.atomicNumber <= 99) || !(e.weightFraction >= 0.0 && e.weightFraction < 10.0))
            throw CoefficientFileError("composition entry out of range");
        w.line(orbek::formatNumber(e.atomicNumber, "00") + orbek::formatNumber(e.weightFraction, " 0.000000"));
    }
    return w.bytes();
}

// Moves 0-based table rows into 1-based module slots without bounds checks, so pointCount must
// match the rows and stay within MaxRows.
void loadIntoModule(CoefficientModule& m, const CoefficientTable& t)
{
    m.materialTitle = t.title;
    m.pointCount = t.pointCount;
    m.density = t.density;
    for (int i = 1; i <= t.pointCount; ++i) {
        const CoefficientRow& r = t.rows[static_cast<std::size_t>(i - 1)];
        m.energy[i] = r.energy;
        m.muRho[i] = r.muRho;
        m.muTrRho[i] = r.muTrRho;
        m.muEnRho[i] = r.muEnRho;
        // Built from the line as read, not from the parsed numbers, so the list shows the file's
        // own digits.
        m.dataLines[i] = rejoinedRow(r.raw);
    }
    // A table without a composition leaves the module's earlier count and entries as they were.
    if (t.composition) {
        m.compositionCount = static_cast<int>(t.composition->size());
        for (int j = 1; j <= m.compositionCount; ++j) {
            m.atomicNumber[j] = (*t.composition)[static_cast<std::size_t>(j - 1)].atomicNumber;
            m.weightFraction[j] = (*t.composition)[static_cast<std::size_t>(j - 1)].weightFraction;
        }
    }
    // With values 0.5 and then 3.2, the maximum goes 0, 0.5, 3.2 and the minimum goes 100000, 0.5.
    m.muRhoMax = 0;
    m.muRhoMin = 100000;
    m.muTrRhoMax = 0;
    m.muTrRhoMin = 100000;
    m.muEnRhoMax = 0;
    m.muEnRhoMin = 100000;
    auto extend = [](double v, double& max, double& min) {
        if (v > max)
            max = v;
        if (v < min)
            min = v;
    };
    // Stops at the table's count because the slots above it may still hold rows of an earlier
    // material.
    for (int i = 1; i <= t.pointCount; ++i) {
        extend(m.muRho[i], m.muRhoMax, m.muRhoMin);
        extend(m.muTrRho[i], m.muTrRhoMax, m.muTrRhoMin);
        extend(m.muEnRho[i], m.muEnRhoMax, m.muEnRhoMin);
    }
}

} // namespace coef
