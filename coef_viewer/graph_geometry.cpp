/*
 * Turns a loaded coefficient table into lists of drawing steps and does no drawing itself. Each
 * public picture function fills a local Builder in painting order and returns its list, so later
 * steps lie over earlier ones. Energies and coefficients go on logarithmic axes where 0.001 falls
 * at 0 and a decade takes ln 10, about 2.303 units. Tables are read from row 1, and a count
 * outside its bounds is treated as an empty table. enlargedReset lays down the empty graph that
 * enlargedAdd draws over, so the reset has to be played first.
 */
#include "coef_viewer/graph_geometry.h"

#include <array>
#include <cmath>

#include "common/number_format.h"

namespace coef {

namespace {

using K = GraphStep::Kind;
namespace colors = xsec::colors;

double ln10() { return std::log(10.0); }

// Collects steps in playing order. The helpers set just the fields their kind uses and leave the
// rest of the step at its defaults.
struct Builder {
    GraphSteps s;

    // The returned reference points into s, so finish filling the step before the next add, which
    // may move the stored steps.
    GraphStep& add(K kind)
    {
        s.emplace_back();
        s.back().kind = kind;
        return s.back();
    }
    void clear() { add(K::Clear); }
    void width(int w) { add(K::DrawWidth).width = w; }
    void point(double x, double y)
    {
        GraphStep& g = add(K::Point);
        g.x1 = x;
        g.y1 = y;
    }
    void lineTo(double x, double y, Rgb c)
    {
        GraphStep& g = add(K::LineTo);
        g.x1 = x;
        g.y1 = y;
        g.color = c;
    }
    void shape(K kind, double x1, double y1, double x2, double y2, std::optional<Rgb> c)
    {
        GraphStep& g = add(kind);
        g.x1 = x1;
        g.y1 = y1;
        g.x2 = x2;
        g.y2 = y2;
        g.color = c;
    }
    // Without a colour the step keeps an empty optional, distinct from a chosen colour;
    // compositionTable draws its lines this way.
    void line(double x1, double y1, double x2, double y2, std::optional<Rgb> c = std::nullopt)
    {
        shape(K::Line, x1, y1, x2, y2, c);
    }
    void box(double x1, double y1, double x2, double y2, std::optional<Rgb> c = std::nullopt)
    {
        shape(K::Box, x1, y1, x2, y2, c);
    }
    void filledBox(double x1, double y1, double x2, double y2, Rgb c) { shape(K::FilledBox, x1, y1, x2, y2, c); }
    void circle(double x, double y, double r, Rgb c)
    {
        GraphStep& g = add(K::Circle);
        g.x1 = x;
        g.y1 = y;
        g.radius = r;
        g.color = c;
    }
    void fontSize(double size) { add(K::FontSize).fontSize = size; }
    void moveTo(double x, double y)
    {
        GraphStep& g = add(K::MoveTo);
        g.x1 = x;
        g.y1 = y;
    }
    // With lineEnd false the next print carries on behind this text, which is how labels sets a
    // small exponent after "10" without a second moveTo.
    void print(const std::string& text, bool lineEnd = true)
    {
        GraphStep& g = add(K::Print);
        g.text = text;
        g.lineEnd = lineEnd;
    }
    void printAt(double x, double y, const std::string& text)
    {
        moveTo(x, y);
        print(text);
    }
};

// Borrows a column of the module, so a Curve must not outlive the module it came from.
struct Curve {
    const std::array<double, MaxRows + 1>* values;
    Rgb color;
};

// The list order is the painting order: muRho comes last, so its yellow line lies on top where
// curves run together.
std::array<Curve, 3> curves(const CoefficientModule& m)
{
    return {Curve{&m.muTrRho, colors::LightGreen}, Curve{&m.muEnRho, colors::LightRed},
            Curve{&m.muRho, colors::Yellow}};
}

// Lines stand at 1, 2 .. 10 times a power of ten on both axes. For k = 3 and j = 2, y = 6.908 +
// 0.693 = 7.601, just where graphY puts the value 2. j = 10 coincides with j = 1 of the next
// decade and also closes the last one, at 7 ln 10 = 16.118 beside the frame's 16.1.
void coefficientGrid(Builder& b)
{
    for (int k = 0; k <= 6; ++k)
        for (int j = 1; j <= 10; ++j) {
            const double y = k * ln10() + std::log(double(j));
            b.line(0, y, 11.5, y, colors::Grid);
        }
    for (int k = 0; k <= 4; ++k)
        for (int j = 1; j <= 10; ++j) {
            const double x = k * ln10() + std::log(double(j));
            b.line(x, 0, x, 16.1, colors::Grid);
        }
}

// The filled box goes first, or it would paint over the colour samples. The samples sit 0.1 above
// the matching text heights in labels (13.9 against 13.8), so both functions have to be moved
// together.
void legendBox(Builder& b)
{
    b.filledBox(3.8, 11.0, 11.0, 14.2, colors::DarkBlue);
    b.line(4, 13.9, 8, 13.9, colors::Yellow);
    b.line(4, 12.9, 8, 12.9, colors::LightGreen);
    b.line(4, 11.9, 8, 11.9, colors::LightRed);
    b.box(3.8, 11.0, 11.0, 14.2, colors::White);
}

// Legend texts, axis labels and the unit, at the given large and small font sizes.
void labels(Builder& b, double big, double small)
{
    b.fontSize(big);
    b.printAt(4, 13.8, "Mass attenuation coefficient");
    b.printAt(4, 12.8, "Mass energy-transfer coefficient");
    b.printAt(4, 11.8, "Mass energy-absorption coefficient");
    // The positions step by 2.3, about ln 10, to follow the decades, and start left of the grid
    // line so the text stands around it: "0" begins at 6.5 while 1 MeV lies at 6.908.
    static const std::pair<double, const char*> xs[] = {{-0.4, "-3"}, {1.9, "-2"}, {4.2, "-1"},
                                                        {6.5, "0"},   {8.8, "1"},  {11.1, "2"}};
    for (auto [x, exponent] : xs) {
        b.fontSize(big);
        b.moveTo(x, -0.1);
        b.print("10", false);
        b.fontSize(small);
        b.print(exponent);
    }
    b.fontSize(big);
    b.printAt(6.0, -0.8, "Photon energy,    MeV");
    static const std::pair<double, const char*> ys[] = {{0.4, "-3"}, {2.6, "-2"}, {4.9, "-1"}, {7.2, "0"},
                                                        {9.5, "1"},  {11.8, "2"}, {14.1, "3"}, {16.4, "4"}};
    for (auto [y, exponent] : ys) {
        b.fontSize(big);
        b.moveTo(-0.8, y);
        b.print("10", false);
        b.fontSize(small);
        b.print(exponent);
    }
    b.fontSize(big);
    b.moveTo(-1.2, 15.1);
    b.print("cm", false);
    b.fontSize(small);
    b.print("2", false);
    b.fontSize(big);
    b.print("/g");
}

// A count outside 0..MaxRows becomes 0, which keeps the drawing loops inside the fixed arrays.
int rowsOf(const CoefficientModule& m)
{
    return m.pointCount >= 0 && m.pointCount <= MaxRows ? m.pointCount : 0;
}

void drawCurves(Builder& b, const CoefficientModule& m, bool rings)
{
    const int n = rowsOf(m);
    if (n < 1)
        return;
    for (const Curve& c : curves(m)) {
        const auto& v = *c.values;
        // Row 1 goes to x = 0 without a look at its energy, which fits a table starting at 0.001
        // MeV: ln 0.001 + 3 ln 10 = 0. The lineTo steps carry no start of their own and continue
        // from this point.
        b.point(0, 3 * ln10() + std::log(v[1]));
        for (int i = 2; i <= n; ++i)
            b.lineTo(graphX(m.energy[i]), graphY(v[i]), c.color);
        // The rings come after the whole curve so that its line does not cross them.
        if (rings)
            for (int i = 2; i <= n; ++i)
                b.circle(graphX(m.energy[i]), graphY(v[i]), 0.03, colors::DarkBlue);
    }
}

} // namespace

double graphX(double energyMeV)
{
    return std::log(energyMeV) + 3 * ln10();
}

double graphY(double value)
{
    return std::log(value) + 3 * ln10();
}

// The legend follows the curves so that its filled box hides whatever runs beneath it; the frame
// and labels then go over the ends of grid and curves.
GraphSteps coefficientGraph(const CoefficientModule& m)
{
    Builder b;
    b.clear();
    b.width(1);
    coefficientGrid(b);
    b.width(2);
    drawCurves(b, m, false);
    legendBox(b);
    b.box(0, 0, 11.5, 16.1, colors::White);
    labels(b, 16, 10);
    return b.s;
}

// Plots the ratio minus 0.1, so the floor y = 0 stands for 0.1 and the grid lines still mark whole
// tenths. A ratio of 0.5 lies at 0.4, with its label starting slightly higher at 0.44.
GraphSteps ratioGraph(const CoefficientModule& m)
{
    Builder b;
    b.clear();
    b.width(1);
    for (int k = 0; k <= 4; ++k)
        for (int j = 1; j <= 10; ++j) {
            const double x = k * ln10() + std::log(double(j));
            b.line(x, 0, x, 1.0, colors::Grid);
        }
    for (int k = 0; k <= 10; ++k)
        b.line(0, 0.1 * k, 11.5, 0.1 * k, colors::Grid);
    b.width(2);
    // The curve starts at ratio 1.0 (1.0 - 0.1 = 0.9) whatever row 1 holds; the table is read from
    // row 2 on.
    b.point(0, 0.9);
    const int n = rowsOf(m);
    for (int i = 2; i <= n; ++i)
        b.lineTo(graphX(m.energy[i]), m.muEnRho[i] / m.muTrRho[i] - 0.1, colors::Yellow);
    b.box(0, 0, 11.5, 1.0, colors::White);
    b.printAt(-0.7, 0.92, "1.0");
    b.printAt(-0.7, 0.44, "0.5");
    b.printAt(-0.7, 0.08, "0.1");
    return b.s;
}

// Here the legend is laid down before the curves, which arrive later through enlargedAdd and may
// run across it. Coordinates equal those of coefficientGraph; the fonts grow from 16 and 10 to 20
// and 12.
GraphSteps enlargedReset()
{
    Builder b;
    b.clear();
    b.width(1);
    coefficientGrid(b);
    b.width(2);
    legendBox(b);
    b.box(0, 0, 11.5, 16.1, colors::White);
    labels(b, 20, 12);
    return b.s;
}

// Has no clear step, so the curves of several materials gather on one picture.
GraphSteps enlargedAdd(const CoefficientModule& m, int inUse)
{
    Builder b;
    b.width(2);
    drawCurves(b, m, inUse == 1);
    return b.s;
}

// The band from y = 0 to 1 holds the headings and entry j fills the band from j to j + 1, its text
// starting 0.2 into it.
GraphSteps compositionTable(const CoefficientModule& m)
{
    Builder b;
    b.clear();
    b.width(2);
    b.box(0, 0, 10, 16);
    b.line(4, 0, 4, 16);
    b.line(0, 1, 10, 1);
    b.width(1);
    for (int y = 2; y <= 15; ++y)
        b.line(0, y, 10, y);
    b.line(1.5, 0, 1.5, 16);
    b.printAt(0.6, 0.2, "Z");
    b.printAt(1.8, 0.2, "Element");
    b.printAt(4.6, 0.2, "Fraction by weight");
    const int n = m.compositionCount >= 0 && m.compositionCount <= MaxCompositionEntries ? m.compositionCount : 0;
    for (int j = 1; j <= n; ++j) {
        const double y = j + 0.2;
        const double z = m.atomicNumber[j];
        // A number prints with a blank where its sign would stand.
        std::string number = z < 0 ? "-" : " ";
        number += orbek::formatNumber(std::fabs(z), "0.##########");
        // Drops a decimal point left without digits, so 8 reads " 8" and not " 8.".
        if (!number.empty() && number.back() == '.')
            number.pop_back();
        // Longer text starts further left, which keeps short and long entries roughly centred in
        // the column.
        b.printAt(z < 10 ? 0.5 : 0.3, y, number);
        const std::string symbol = elementSymbol(z);
        b.printAt(symbol.size() == 2 ? 2.3 : 2.4, y, symbol);
        b.printAt(6.0, y, orbek::formatNumber(m.weightFraction[j], "0.00000"));
    }
    return b.s;
}

std::string elementSymbol(double atomicNumber)
{
    static const char* const symbols[] = {
        "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",
        "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge",
        "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd",
        "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd",
        "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg",
        "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U"};
    // The negated range test also turns away NaN, and both tests come before the cast, so the
    // index stays within 0..91: 92 gives index 91, "U", while 6.5 gives an empty string.
    if (!(atomicNumber >= 1 && atomicNumber <= 92) || atomicNumber != std::floor(atomicNumber))
        return "";
    return symbols[static_cast<int>(atomicNumber) - 1];
}

} // namespace coef
