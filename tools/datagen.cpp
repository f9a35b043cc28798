/*
 * Reads the source tables for the generated data files, checks them strictly and offers the pieces
 * from which those files are put together. CsvTable turns a file into rows of text and remembers
 * the line each row came from; readElementTable joins two such tables into a list of elements. The
 * other functions format and compare values, check the order of energies, parse compositions and
 * write the results. Bad data is reported by throwing GenerateError, so no value is silently
 * repaired or skipped.
 */
#include "tools/datagen.h"

#include "common/number_format.h"
#include "common/text_reader.h"
#include "common/text_writer.h"

#include <charconv>
#include <cmath>
#include <map>

namespace orbek::datagen {

namespace {

// Takes one field per round and stops on the comma or at the end of the line. A field in quotes
// may contain commas, and a doubled quote stands for one: 82,"Lead, ""soft""" gives 82 and Lead,
// "soft". A quote has this meaning only as a field's first character, and a quoted field cannot
// run on to the next line.
std::vector<std::string> splitCsvLine(const std::string& line, const std::string& where)
{
    std::vector<std::string> fields;
    std::string field;
    std::size_t i = 0;
    while (true) {
        field.clear();
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (true) {
                if (i >= line.size())
                    throw GenerateError(where + ": quote not closed");
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < line.size() && line[i] != ',')
                throw GenerateError(where + ": text after a closing quote");
        } else {
            while (i < line.size() && line[i] != ',')
                field += line[i++];
        }
        fields.push_back(field);
        // Tested before the comma is stepped over, so a comma at the end of the line yields one
        // more, empty field. At least one field is returned.
        if (i >= line.size())
            return fields;
        ++i; // the comma
    }
}

} // namespace

CsvTable CsvTable::read(const std::filesystem::path& path)
{
    CsvTable table;
    table.path_ = path.string();
    std::string bytes;
    // Read errors are passed on as GenerateError, so callers have one type to catch.
    try {
        bytes = readFileBytes(path);
    } catch (const ReadError& e) {
        throw GenerateError(e.what());
    }
    TextReader reader(std::move(bytes));
    int lineNumber = 0;
    while (!reader.atEnd()) {
        std::string line = reader.readLine();
        // Counted before blank lines and # lines are skipped, so messages give the line number an
        // editor shows.
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;
        std::string where = table.path_ + ", line " + std::to_string(lineNumber);
        std::vector<std::string> fields = splitCsvLine(line, where);
        // A split line has at least one field, so an empty header means that none has been read
        // yet: the first line that is not skipped becomes the header.
        if (table.header_.empty()) {
            table.header_ = std::move(fields);
            continue;
        }
        // Every row has as many fields as the header, so an index from column() is valid in each
        // of them.
        if (fields.size() != table.header_.size())
            throw GenerateError(where + ": " + std::to_string(fields.size()) + " fields, the header has " +
                                std::to_string(table.header_.size()));
        table.rows_.push_back(std::move(fields));
        // rows_ and lines_ grow together; where() relies on the same index in both.
        table.lines_.push_back(lineNumber);
    }
    if (table.header_.empty())
        throw GenerateError(table.path_ + ": no header line");
    return table;
}

// The name has to match exactly. If two columns share it, the first one counts.
std::size_t CsvTable::column(std::string_view name) const
{
    for (std::size_t c = 0; c < header_.size(); ++c)
        if (header_[c] == name)
            return c;
    throw GenerateError(path_ + ": no column " + std::string(name));
}

const std::string& CsvTable::text(std::size_t row, std::size_t column) const
{
    return rows_.at(row).at(column);
}

double CsvTable::number(std::size_t row, std::size_t column) const
{
    const std::string& t = text(row, column);
    double value = 0.0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars stops at the first character it cannot use, so the end pointer shows whether the
    // whole field was a number: "12 " and "1,5" are refused. It also accepts "inf" and "nan",
    // which the last test rejects.
    if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(value))
        throw GenerateError(where(row) + ": column " + header_.at(column) + " is not a number: \"" + t + "\"");
    return value;
}

std::string CsvTable::where(std::size_t row) const
{
    return path_ + ", line " + std::to_string(lines_.at(row));
}

// Joins the element table with the atomic weights by Z. The result has one entry for each Z from
// FirstElement to LastElement in rising order, so Z - FirstElement is an element's index.
std::vector<Element> readElementTable(const std::filesystem::path& sourceDir)
{
    CsvTable table1 = CsvTable::read(sourceDir / "hubbell_seltzer" / "table1_elements.csv");
    CsvTable weights = CsvTable::read(sourceDir / "xcom" / "atomic_weights.csv");

    // The symbol is kept beside the weight so that it can be compared when the tables are joined.
    std::map<int, std::pair<std::string, double>> weightByZ;
    {
        std::size_t cz = weights.column("Z"), cs = weights.column("symbol"), ca = weights.column("A_mdatx3");
        for (std::size_t r = 0; r < weights.rowCount(); ++r) {
            double z = weights.number(r, cz);
            double a = weights.number(r, ca);
            if (a <= 0)
                throw GenerateError(weights.where(r) + ": atomic weight not positive");
            weightByZ[static_cast<int>(z)] = {weights.text(r, cs), a};
        }
    }

    std::size_t cz = table1.column("Z"), cs = table1.column("symbol"), cn = table1.column("name"),
                cd = table1.column("density_g_cm3");
    std::vector<Element> elements;
    for (std::size_t r = 0; r < table1.rowCount(); ++r) {
        Element e;
        e.z = static_cast<int>(table1.number(r, cz));
        // Requires row r to hold Z = FirstElement + r, which rules out gaps, duplicates and a
        // wrong order in one test.
        if (e.z != FirstElement + static_cast<int>(r))
            throw GenerateError(table1.where(r) + ": expected Z = " + std::to_string(FirstElement + r));
        e.symbol = table1.text(r, cs);
        const std::string& name = table1.text(r, cn);
        // The title is the part before the first comma, so "Carbon, graphite" becomes "Carbon".
        // Without a comma find() returns npos and the whole name is taken.
        e.title = name.substr(0, name.find(','));
        while (!e.title.empty() && e.title.back() == ' ')
            e.title.pop_back();
        if (e.title.empty() || e.symbol.empty())
            throw GenerateError(table1.where(r) + ": empty name or symbol");
        e.density = table1.number(r, cd);
        if (e.density <= 0)
            throw GenerateError(table1.where(r) + ": density not positive");
        auto w = weightByZ.find(e.z);
        // Agreement in Z is not enough: a different symbol shows that the two tables do not mean
        // the same element.
        if (w == weightByZ.end() || w->second.first != e.symbol)
            throw GenerateError(weights.where(0) + ": no atomic weight for Z = " + std::to_string(e.z) + " " +
                                e.symbol);
        e.atomicWeight = w->second.second;
        elements.push_back(std::move(e));
    }
    // The rows are already known to start at FirstElement without gaps, so the count alone reveals
    // a table that ends too early or too late.
    if (elements.size() != static_cast<std::size_t>(LastElement - FirstElement + 1))
        throw GenerateError(table1.where(0) + ": expected elements " + std::to_string(FirstElement) + " to " +
                            std::to_string(LastElement));
    return elements;
}

std::string elementFileStem(const Element& element)
{
    // Z = 82 with the symbol Pb gives 82_Pb.
    return formatNumber(element.z, "00") + "_" + element.symbol;
}

// Formats a value for a file with fixed columns, where the length of the pattern is the width of
// the field. With "0.000E+00" that is 9 characters; a text such as 1.000E-100 has 10 and would
// push the following columns aside, so it is refused instead of cut.
std::string fixedField(double value, std::string_view pattern, std::string_view what)
{
    if (!std::isfinite(value))
        throw GenerateError(std::string(what) + ": not a finite number");
    if (value < 0)
        throw GenerateError(std::string(what) + ": " + formatNumber(value, "0.000E+00") +
                            " is negative, the columns have no sign");
    std::string text = formatNumber(value, pattern);
    if (text.size() != pattern.size())
        throw GenerateError(std::string(what) + ": " + text + " does not fit the " +
                            std::to_string(pattern.size()) + " columns of \"" + std::string(pattern) + "\"");
    return text;
}

// Called once per row in file order. Energies may not fall, and may repeat only as the two rows of
// one absorption edge, both with the same name. Two rows at 0.088 named K bring run_ to 2 and
// pass; a third makes it 3 and throws, and so does a pair without a name.
void EnergyOrder::next(double energy, const std::string& edge, const std::string& where)
{
    if (energy < last_)
        throw GenerateError(where + ": energy below the row before");
    if (energy == last_) {
        if (++run_ > 2 || edge.empty() || edge != lastEdge_)
            throw GenerateError(where + ": equal energies that are not one named edge");
    } else {
        run_ = 1;
    }
    last_ = energy;
    lastEdge_ = edge;
}

// The tolerance is relative to the larger of the two, so the order of the arguments does not
// matter: 100 and 101 agree within 0.01, since 1 <= 1.01. Two zeros agree; a NaN agrees with
// nothing.
bool agreeWithin(double a, double b, double relative)
{
    return std::fabs(a - b) <= relative * std::fmax(std::fabs(a), std::fabs(b));
}

// The folder must already exist; it is not created here. Writing stops at the first failure, and
// the files written before it remain.
void writeAll(const std::filesystem::path& outDir, const GeneratedFiles& files)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(outDir, ec))
        throw GenerateError(outDir.string() + " is not a folder");
    for (const GeneratedFile& f : files) {
        std::string error = writeFileWhole(outDir / f.name, f.bytes);
        if (!error.empty())
            throw GenerateError(error);
    }
}

// Parses text such as "1:0.111;8:0.889" into pairs of Z and fraction, in the order given. No
// blanks are allowed around the numbers.
std::vector<CompositionPart> parseComposition(const std::string& text, const std::string& where,
                                              std::size_t maxParts)
{
    std::vector<CompositionPart> out;
    std::size_t start = 0;
    // The <= lets an empty last entry be seen: after a closing ";" start equals the size, the
    // entry is empty and is refused. Without one, end + 1 lies beyond the size and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        const std::size_t colon = pair.find(':');
        CompositionPart c;
        const char* f = pair.data();
        const char* l = f + pair.size();
        bool ok = colon != std::string::npos;
        // The colon's position is used only if there is one. Both numbers must fill their side
        // completely: in "8:0.889" the first has to end exactly at the colon and the second at the
        // end of the entry.
        if (ok) {
            auto [p1, e1] = std::from_chars(f, f + colon, c.z);
            auto [p2, e2] = std::from_chars(f + colon + 1, l, c.fraction);
            ok = e1 == std::errc() && p1 == f + colon && e2 == std::errc() && p2 == l;
        }
        // Written as "not greater than zero" so that a NaN fraction is refused too.
        if (!ok || c.z < FirstElement || c.z > LastElement || !(c.fraction > 0.0))
            throw GenerateError(where + ": composition entry \"" + pair + "\"");
        out.push_back(c);
        start = end + 1;
    }
    if (out.empty() || out.size() > maxParts)
        throw GenerateError(where + ": " + std::to_string(out.size()) + " components");
    return out;
}

// The spelling has to match exactly, capitals included; an unknown word is an error and does not
// fall back to Other.
IndexCategory indexCategory(const std::string& text, const std::string& where)
{
    if (text == "human_tissue")
        return IndexCategory::HumanTissue;
    if (text == "phantom")
        return IndexCategory::Phantom;
    if (text == "other")
        return IndexCategory::Other;
    throw GenerateError(where + ": unknown category \"" + text + "\"");
}

} // namespace orbek::datagen
