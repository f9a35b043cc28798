#pragma once
// The cross-section graphs as data: every drawing step with its user coordinates, colour,
// width and text, in drawing order. The windows play them onto their picture boxes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "xsec_viewer/cross_section_module.h"

namespace xsec {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The classic palette entries the graphs use, and the grid grey.
namespace colors {
inline constexpr Rgb Black{0, 0, 0};          // 0
inline constexpr Rgb DarkBlue{0, 0, 128};     // 1
inline constexpr Rgb LightGreen{0, 255, 0};   // 10
inline constexpr Rgb LightCyan{0, 255, 255};  // 11
inline constexpr Rgb LightRed{255, 0, 0};     // 12
inline constexpr Rgb LightMagenta{255, 0, 255}; // 13
inline constexpr Rgb Yellow{255, 255, 0};     // 14
inline constexpr Rgb White{255, 255, 255};    // 15
inline constexpr Rgb Grid{100, 100, 100};
} // namespace colors

struct GraphStep {
    enum class Kind {
        Clear,       // picture cleared to its back colour
        DrawWidth,   // width
        InsideSolid, // draw style inside-solid from now on
        Point,       // at p1, colour or fore colour; becomes the current position
        LineTo,      // from the current position to p1
        Line,        // p1 to p2
        Box,         // outline p1..p2
        FilledBox,   // p1..p2
        Circle,      // centre p1, radius in x units
        FontSize,    // fontSize
        MoveTo,      // current position p1
        Print,       // text at the current position, with or without a line end
    };
    Kind kind = Kind::Clear;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::optional<Rgb> color; // none: the picture's fore colour
    int width = 0;
    double fontSize = 0;
    double radius = 0;
    std::string text;
    bool lineEnd = false;
};

using GraphSteps = std::vector<GraphStep>;

// x = ln E + 3 ln 10 (E in MeV); y = ln v + 4 ln 10 (v in cm2/g).
double graphX(double energyMeV);
double graphY(double value);

// The absolute graph (Picture1 of the graph window) and the fraction graph (Picture2).
GraphSteps absoluteGraph(const CrossSectionModule& m);
GraphSteps fractionGraph(const CrossSectionModule& m);

// The enlarged view: the empty graph, and one material added (circles when inUse is 1).
GraphSteps enlargedReset();
GraphSteps enlargedAdd(const CrossSectionModule& m, int inUse);

} // namespace xsec
