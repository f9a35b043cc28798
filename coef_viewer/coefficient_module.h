#pragma once
// The coefficient viewer's module data: one set per program run, shared by every window.
#include <array>
#include <string>

namespace coef {

inline constexpr int MaxRows = 150;             // rows of a material the viewer loads
inline constexpr int MaxCompositionEntries = 15; // elements of a material
inline constexpr int MaxGridPoints = 1000;      // points of an equal-interval grid
inline constexpr int MaxSplineRows = 100;       // rows the spline resampler holds
inline constexpr int MaxSplineEdges = 19;       // edges it holds (20 segments)
inline constexpr int MaxSplinePathLength = 30;  // characters of the path it reads

// Arrays are indexed from 0; rows and entries count from 1 and index 0 is not used.
struct CoefficientModule {
    std::string dataPath; // "mu_ele\01_H.mut"; empty: nothing selected
    std::string materialTitle;
    int pointCount = 0;
    double density = 0.0;
    std::array<std::string, MaxRows + 1> dataLines{};
    std::array<double, MaxRows + 1> energy{};  // MeV
    std::array<double, MaxRows + 1> muRho{};   // cm2/g
    std::array<double, MaxRows + 1> muTrRho{};
    std::array<double, MaxRows + 1> muEnRho{};
    double muRhoMax = 0, muRhoMin = 0;
    double muTrRhoMax = 0, muTrRhoMin = 0;
    double muEnRhoMax = 0, muEnRhoMin = 0;
    int compositionCount = 0;
    std::array<double, MaxCompositionEntries + 1> atomicNumber{};
    std::array<double, MaxCompositionEntries + 1> weightFraction{};
    std::string compositionCaption;
    int enlargedViewInUse = 0;
};

} // namespace coef
