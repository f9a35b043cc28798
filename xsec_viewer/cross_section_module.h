#pragma once
// The cross-section viewer's module data: one set for all its windows and its material editor.
#include <array>
#include <string>

namespace xsec {

inline constexpr int MaxRows = 150;        // rows of a material; arrays are 0..MaxRows, row 0 unused
inline constexpr int MaxElementRows = 120; // rows of an element file the editors read

using RowArray = std::array<double, MaxRows + 1>;

struct CrossSectionModule {
    std::string DataPath;      // "ele\..." or "mix\..."; empty = nothing selected
    std::string MaterialTitle; // line 1 of the loaded file, as bytes
    int PointCount = 0;
    std::array<std::string, MaxRows + 1> DataLines{};
    RowArray Energy{};
    RowArray CoherentCs{}, IncoherentCs{}, PhotoelectricCs{}, PairNuclearCs{}, PairElectronCs{};
    RowArray TotalCs{};
    RowArray CoherentFraction{}, IncoherentFraction{}, PhotoelectricFraction{},
        PairNuclearFraction{}, PairElectronFraction{};
    double TotalMin = 0.0;
    double TotalMax = 0.0;
    int EnlargedViewInUse = 0;
};

} // namespace xsec
