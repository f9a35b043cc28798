#pragma once
// The coefficient editor's save: element coefficient files to a new material on the reference
// grid of mu_ele\01_H.mut, by Bragg's additivity rule. No widgets.
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "coef_viewer/coefficient_file.h"

namespace coef {

inline constexpr int MaxReferenceRows = 50;
inline constexpr std::string_view ReferenceGridPath = "mu_ele\\01_H.mut";

// Any failure of the save; the editor shows one error message for all.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class CoefficientCategory { HumanTissues, PhantomSubstances, Others };
// ".mucm", ".muc2", ".muc3".
std::string_view categoryExtension(CoefficientCategory c);

// The density line "00.000000" keeps a digit other than 0.
bool densityWritable(double density);

struct Component {
    CoefficientTable table;
    double fraction = 0; // by weight
};

// The new table: the reference energies with the fraction-weighted sums of the components'
// values at the same energies (each component must hold every one of them), then every
// component row at another energy (an edge's two rows among them) with that component's own
// values and the others interpolated there, sorted by energy with equal energies in file order.
std::vector<MaterialRow> buildOnReferenceGrid(const CoefficientTable& reference,
                                              std::span<const Component> components);

struct CoefficientSaveRequest {
    double componentCount = 0;                  // the number box: components 1 .. whole part
    std::span<const std::string> componentFiles; // element file names, index 0 unused
    std::span<const double> componentAmounts;    // weight %, index 0 unused
    std::string fileName;                        // without the extension
    std::string title;                           // line 1, bytes as typed
    double density = 0;
    CoefficientCategory category = CoefficientCategory::Others;
};

struct CoefficientSaveResult {
    std::string dataPath; // "mu_mix\" + file name + extension
    int rowCount = 0;
};

// Reads "mu_ele\" + each component file and the reference grid below `base`, builds the
// material and writes it whole. Components of the same file count as one with their weights
// added; the composition lists the rows as entered. On SaveError nothing was written.
CoefficientSaveResult saveCoefficientMaterial(const std::filesystem::path& base,
                                              const CoefficientSaveRequest& request);

} // namespace coef
