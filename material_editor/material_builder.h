#pragma once
// The editors' save: element files to a new material file by Bragg's additivity rule.
// No widgets: the windows collect the inputs and show the outcome.
#include <array>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

inline constexpr int MaxComponents = 15;
inline constexpr int MaxElementRows = 120; // rows of an element file
inline constexpr int MaxGridRows = 150;    // energies of the merged grid
inline constexpr int PartialCount = 5;     // coherent, incoherent, photo-electric, pair nuclear, pair electron

// Compound: atom counts, mass fraction from atomic weight x count. Mixture: weights.
enum class MaterialRoad { Compound, Mixture };

// The upper row of an edge pair is raised by this fraction of its energy.
double edgeOffsetFactor(MaterialRoad road);

// Any failure of the save after its input checks; the editors show one error message for all.
class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Partials = std::array<double, PartialCount>;

// One component as the editors read its element file, edges already offset.
struct ElementTable {
    std::string title;
    std::vector<double> energies; // MeV, strictly ascending
    std::vector<Partials> rows;   // cm2/g, one per energy
    double atomicWeight = 0.0;
};

// Free-format read: title item, density, row count, six numbers per row, atomic weight.
// Refuses fewer than 2 or more than MaxElementRows rows, energies not above 0 or not ascending
// after the offset, and anything missing or not a number.
ElementTable parseElementFile(std::string_view bytes, double edgeFactor);
ElementTable readElementFile(const std::filesystem::path& path, double edgeFactor);

// Mass fractions of the components, in component order. Refuses a compound count not above 0,
// a negative mixture weight and a sum of 0.
std::vector<double> massFractions(MaterialRoad road, std::span<const ElementTable> components,
                                  std::span<const double> amounts);

// A component's partials at energy e: a tabulated energy gives its row; between rows log-log
// interpolation, 0 when either row holds 0 for that partial; below the first row the line through
// rows 1 and 2. Refuses an energy above the last row and a negative value under a logarithm.
Partials partialsAt(const ElementTable& component, double e);

struct MaterialTable {
    std::vector<double> energies; // the merged grid, ascending
    std::vector<Partials> rows;   // the Bragg sums
};

// The union of the components' energies (exact equality), sorted, then the fraction-weighted
// sums. Refuses no component and a grid above MaxGridRows.
MaterialTable buildMaterial(std::span<const ElementTable> components, std::span<const double> fractions);

// The density line "##.######" keeps a digit other than 0 (below 0.0000005 it would read back as 0).
bool densityWritable(double density);

// The material file: title as given, density "##.######", row count "###", rows of
// "0.000E+00" and five " 0.000E+00". Refuses a value the columns cannot hold (negative,
// not finite, or outside 1.000E-99 to 9.999E+99 unless 0) and a density that is not writable.
std::string materialFileBytes(std::string_view title, double density, const MaterialTable& table);

// ".mix1" (Human tissues), ".mix2" (Phantom substances), ".mix3" (Others).
enum class MaterialCategory { HumanTissues, PhantomSubstances, Others };
std::string_view categoryExtension(MaterialCategory category);

// A typed file name that may stand in "mix\": no \ / : * ? " < > |, no control character,
// not "." or "..", and no device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9) before its first ".".
bool usableFileName(std::string_view name);

struct SaveRequest {
    MaterialRoad road = MaterialRoad::Mixture;
    double componentCount = 0.0;              // components 1 .. whole part
    std::span<const std::string> componentFiles; // element file names, index 0 unused
    std::span<const double> componentAmounts;    // counts or weights, index 0 unused
    std::string fileName;                     // without the extension
    std::string title;                        // line 1, bytes as typed
    double density = 0.0;
    MaterialCategory category = MaterialCategory::Others;
};

struct SaveResult {
    std::string workPath;        // "mix\" + file name + extension
    std::vector<double> grid;    // the new material's energies
};

// The whole save below `base` (the working folder): reads "ele\" + each component's file,
// builds the material and writes "mix\..." whole. Everything is settled before the file is
// written; on BuildError no file was created or changed.
SaveResult saveMaterial(const std::filesystem::path& base, const SaveRequest& request);

} // namespace editor
