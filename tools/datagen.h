#pragma once
// Shared pieces of the data generator: the source CSV tables, the element table, the
// fixed-column fields and the writing of a whole set of generated files.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbek::datagen {

// A source table that breaks its own rules, or a value that the delivered layout cannot hold.
class GenerateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A CSV source table: lines starting with '#' are comments, the first other line names the
// columns, fields may be quoted ("Carbon, Graphite").
class CsvTable {
public:
    static CsvTable read(const std::filesystem::path& path);

    std::size_t rowCount() const { return rows_.size(); }
    // Index of a named column; throws GenerateError when the table has none.
    std::size_t column(std::string_view name) const;
    const std::string& text(std::size_t row, std::size_t column) const;
    // The whole field must be a finite number.
    double number(std::size_t row, std::size_t column) const;
    // "file, line n" of a row, for messages.
    std::string where(std::size_t row) const;

private:
    std::string path_;
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<int> lines_;
};

// One chemical element of the delivered sets, Z = 1 to 92.
struct Element {
    int z = 0;
    std::string symbol;
    std::string title;      // English name up to any comma ("Carbon, Graphite" gives "Carbon")
    double density = 0.0;   // g/cm3, Hubbell and Seltzer Table 1
    double atomicWeight = 0.0; // XCOM's A_mdatx3, the weight its cm2/g values rest on
};

inline constexpr int FirstElement = 1;
inline constexpr int LastElement = 92;

// Joins Table 1 and XCOM's atomic weights; refuses a table whose Z or symbols disagree.
std::vector<Element> readElementTable(const std::filesystem::path& sourceDir);

// One element of a Table 2 composition and its fraction by weight.
struct CompositionPart {
    int z = 0;
    double fraction = 0.0;
};

// Table 2's "1:0.111898;8:0.888102"; refuses a malformed entry, an element outside 1..92, a
// fraction not above 0, and more than `maxParts` entries.
std::vector<CompositionPart> parseComposition(const std::string& text, const std::string& where,
                                              std::size_t maxParts);

// The delivered category of a material in materials_index.csv.
enum class IndexCategory { HumanTissue, Phantom, Other };

// "human_tissue", "phantom" or "other"; anything else is refused.
IndexCategory indexCategory(const std::string& text, const std::string& where);

// "01_H": two-digit atomic number, underscore, symbol.
std::string elementFileStem(const Element& element);

// The value written with a fixed-width pattern ("0.000E+00", " 0.000E+00", "0.00000E+00");
// refuses a negative or non-finite value and one whose text would not fit the pattern's width
// (an exponent of three digits).
std::string fixedField(double value, std::string_view pattern, std::string_view what);

// Checks a source table's energies row by row: ascending, and an absorption edge as exactly two
// rows of one energy that carry the same edge name.
class EnergyOrder {
public:
    void next(double energy, const std::string& edge, const std::string& where);

private:
    double last_ = -1.0;
    std::string lastEdge_;
    int run_ = 0; // rows of the current energy
};

// Two values agree within a relative tolerance (both 0 counts as agreeing).
bool agreeWithin(double a, double b, double relative);

// A generated file: its name in the output folder and its bytes.
struct GeneratedFile {
    std::string name;
    std::string bytes;
};
using GeneratedFiles = std::vector<GeneratedFile>;

// Writes every file whole into an existing folder; refuses a missing folder.
void writeAll(const std::filesystem::path& outDir, const GeneratedFiles& files);

} // namespace orbek::datagen
