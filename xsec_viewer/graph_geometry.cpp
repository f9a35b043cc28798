/*
 * Turns the module data into ordered lists of drawing steps; nothing is drawn here. The public
 * functions fill a Builder, whose helpers append grid, curves, masks, legend and labels. The order
 * of steps matters because later ones paint over earlier ones: curves may leave the field, the
 * masks then cover the bands above and below it, and labels in those bands come last. The enlarged
 * view is split in two, enlargedReset for the empty picture and enlargedAdd for each set of curves
 * laid on it.
 */
#include "xsec_viewer/graph_geometry.h"

#include <cmath>

namespace xsec {

namespace {

using K = GraphStep::Kind;

// The length of one decade on the logarithmic axes, about 2.303 units.
double ln10() { return std::log(10.0); }

GraphStep step(K kind, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0,
               std::optional<Rgb> color = std::nullopt)
{
    GraphStep g;
    g.kind = kind;
    g.x1 = x1;
    g.y1 = y1;
    g.x2 = x2;
    g.y2 = y2;
    g.color = color;
    return g;
}

struct Builder {
    GraphSteps s;

    void clear() { s.push_back(step(K::Clear)); }
    void width(int w)
    {
        GraphStep g = step(K::DrawWidth);
        g.width = w;
        s.push_back(g);
    }
    void insideSolid() { s.push_back(step(K::InsideSolid)); }
    // Sets where a curve begins; the lineTo steps after it carry only their end points.
    void point(double x, double y)
    {
        GraphStep g = step(K::Point);
        g.x1 = x;
        g.y1 = y;
        s.push_back(g);
    }
    void lineTo(double x, double y, Rgb c)
    {
        GraphStep g = step(K::LineTo);
        g.x1 = x;
        g.y1 = y;
        g.color = c;
        s.push_back(g);
    }
    void line(double x1, double y1, double x2, double y2, Rgb c)
    {
        GraphStep g = step(K::Line, x1, y1, x2, y2, c);
        s.push_back(g);
    }
    void box(double x1, double y1, double x2, double y2, Rgb c)
    {
        GraphStep g = step(K::Box, x1, y1, x2, y2, c);
        s.push_back(g);
    }
    void filledBox(double x1, double y1, double x2, double y2, Rgb c)
    {
        GraphStep g = step(K::FilledBox, x1, y1, x2, y2, c);
        s.push_back(g);
    }
    void circle(double x, double y, double r, Rgb c)
    {
        GraphStep g = step(K::Circle, x, y, 0, 0, c);
        g.radius = r;
        s.push_back(g);
    }
    void fontSize(double size)
    {
        GraphStep g = step(K::FontSize);
        g.fontSize = size;
        s.push_back(g);
    }
    void moveTo(double x, double y)
    {
        GraphStep g = step(K::MoveTo, x, y);
        s.push_back(g);
    }
    // With lineEnd false the next print continues on the same line, which is how an exponent gets
    // behind its 10.
    void print(const std::string& text, bool lineEnd = true)
    {
        GraphStep g = step(K::Print);
        g.text = text;
        g.lineEnd = lineEnd;
        s.push_back(g);
    }
    void printAt(double x, double y, const std::string& text)
    {
        moveTo(x, y);
        print(text);
    }
};

// Points into the module without owning anything, so a Curve must not outlive the module it was
// made from.
struct Curve {
    const RowArray* values;
    Rgb color;
    Rgb circleColor;
    // Set for the two pair curves, whose values can be 0 and so have no logarithm.
    bool pairFloor;
};

// The six curves of the absolute graph and the enlarged view, in drawing order.
std::vector<Curve> sixCurves(const CrossSectionModule& m)
{
    using namespace colors;
    return {{&m.CoherentCs, LightMagenta, White, false},
            {&m.IncoherentCs, Yellow, White, false},
            {&m.PhotoelectricCs, LightRed, White, false},
            {&m.PairNuclearCs, LightCyan, White, true},
            {&m.PairElectronCs, LightGreen, White, true},
            {&m.TotalCs, White, Black, false}};
}

// Entry k belongs to LegendTexts[k] and to curve k of sixCurves; a change of order in one has to
// be made in all three.
const std::vector<Rgb>& legendColors()
{
    using namespace colors;
    static const std::vector<Rgb> c{LightMagenta, Yellow, LightRed, LightCyan, LightGreen, White};
    return c;
}

const char* const LegendTexts[6] = {
    "Coherent scattering",
    "Incoherent scattering",
    "Photo-electric absorption",
    "Pair production in nuclear field",
    "Pair production in electron field",
    "Total mass attenuation coefficient",
};

// The floor of 1e-5 lies one decade below the axis, at graphY -2.303, so a pair curve enters the
// field from below where its values start to count. The other curves need values above 0.
double curveValue(const Curve& c, int i)
{
    double v = (*c.values)[std::size_t(i)];
    if (c.pairFloor && v < 1e-5)
        v = 1e-5;
    return v;
}

// The rows a curve draws after its start point: 2.. while at or below 100 MeV, never past N.
int lastDrawnRow(const CrossSectionModule& m)
{
    const int n = m.PointCount > MaxRows ? MaxRows : m.PointCount;
    int last = 1;
    // Stops at the first energy above 100 MeV, which is the right edge of the field: with 50, 100
    // and 150 in rows 2 to 4 the result is 3. With fewer than two rows it stays 1, and the loops
    // that start at row 2 draw nothing.
    for (int i = 2; i <= n && m.Energy[std::size_t(i)] <= 100; ++i)
        last = i;
    return last;
}

void logCurve(Builder& b, const CrossSectionModule& m, const Curve& c, int last, bool circles)
{
    // Row 1 is placed at x = 0, the position of 0.001 MeV, without looking at its energy. A pair
    // curve starts just below the axis instead of at its first value, which may be 0.
    const double y1 = c.pairFloor ? -0.5 : graphY((*c.values)[1]);
    b.point(0, y1);
    for (int i = 2; i <= last; ++i)
        b.lineTo(graphX(m.Energy[std::size_t(i)]), graphY(curveValue(c, i)), c.color);
    // A second pass, so that the circles lie on top of the finished line. The start point gets
    // none.
    if (circles)
        for (int i = 2; i <= last; ++i)
            b.circle(graphX(m.Energy[std::size_t(i)]), graphY(curveValue(c, i)), 0.03,
                     c.circleColor);
}

// Eight decades upward and five across. For k = 1 and j = 2 the height is 2.303 + 0.693 = 2.996,
// which is graphY(0.002). Line j = 10 coincides with j = 1 of the next decade and is needed to
// close the last one.
void logGrid(Builder& b)
{
    const double l = ln10();
    for (int k = 0; k <= 7; ++k)
        for (int j = 1; j <= 10; ++j) {
            const double y = k * l + std::log(double(j));
            b.line(0, y, 11.5, y, colors::Grid);
        }
    for (int k = 0; k <= 4; ++k)
        for (int j = 1; j <= 10; ++j) {
            const double x = k * l + std::log(double(j));
            b.line(x, 0, x, 18.4, colors::Grid);
        }
}

// Must follow the curves, whose overshoot the two bands hide, and precede any label in those
// bands. The frame comes last because the bands touch its edges.
void masksAndFrame(Builder& b)
{
    b.filledBox(0, 18.4, 12, 19.1, colors::DarkBlue);
    b.filledBox(0, 0, 12, -1.9, colors::DarkBlue);
    b.box(0, 0, 11.5, 18.4, colors::White);
}

// The filled box clears grid and curves from behind the samples. They stand at heights 12.8 to
// 17.8, and callers print the texts at the same heights.
void legendBoxAndSamples(Builder& b)
{
    b.filledBox(4.5, 11.8, 11.2, 18.2, colors::DarkBlue);
    for (int k = 0; k < 6; ++k)
        b.line(4.7, 12.8 + k, 8.2, 12.8 + k, legendColors()[std::size_t(k)]);
    b.box(4.5, 11.8, 11.2, 18.1, colors::White);
}

// "10" at the label size, then the exponent at size 10 with a line end.
void powerLabel(Builder& b, double x, double y, const char* exponent, double size)
{
    b.fontSize(size);
    b.moveTo(x, y);
    b.print("10", false);
    // The size stays at 10 on return, so whoever prints next must set its own.
    b.fontSize(10);
    b.print(exponent);
}

// "cm" with a raised 2, then "/g".
void unitLabel(Builder& b, double x, double size)
{
    b.fontSize(size);
    b.moveTo(x, 17.4);
    b.print("cm", false);
    b.fontSize(10);
    b.print("2", false);
    b.fontSize(size);
    b.print("/g");
}

struct Label {
    double at;
    const char* exponent;
};
// Each position is about 0.3 to 0.4 above the grid line it names: the line for 1 is at 9.21 and
// its label at 9.5.
const Label ValueLabels[9] = {{0.4, "-4"}, {2.6, "-3"},  {4.9, "-2"},  {7.2, "-1"}, {9.5, "0"},
                              {11.8, "1"}, {14.1, "2"}, {16.4, "3"}, {18.7, "4"}};

} // namespace

// The offsets move the lower ends of the axes to 0: 0.001 MeV gives x = 0, 1 MeV 6.91 and 100 MeV
// 11.51, while 0.0001 gives y = 0 and 10000 gives 18.42. Arguments must be above 0.
double graphX(double energyMeV) { return std::log(energyMeV) + 3 * ln10(); }
double graphY(double value) { return std::log(value) + 4 * ln10(); }

GraphSteps absoluteGraph(const CrossSectionModule& m)
{
    Builder b;
    // Enough for a full table of 150 rows: 130 grid steps, 6 x 150 curve steps and about 110
    // others.
    b.s.reserve(1200);
    b.clear();
    b.width(1);
    logGrid(b);
    b.width(2);
    const int last = lastDrawnRow(m);
    for (const Curve& c : sixCurves(m))
        logCurve(b, m, c, last, false);
    masksAndFrame(b);
    legendBoxAndSamples(b);
    b.fontSize(16);
    for (int k = 0; k < 6; ++k)
        b.printAt(4.8, 12.8 + k, LegendTexts[k]);
    const Label energyLabels[6] = {{-0.4, "-3"}, {1.9, "-2"}, {4.2, "-1"},
                                   {6.5, "0"},   {8.8, "1"},  {11.1, "2"}};
    for (const Label& l : energyLabels)
        powerLabel(b, l.at, -0.1, l.exponent, 16);
    b.fontSize(16);
    b.printAt(6.0, -0.8, "Photon energy,    MeV");
    for (const Label& l : ValueLabels)
        powerLabel(b, -0.8, l.at, l.exponent, 16);
    unitLabel(b, -1.4, 16);
    return b.s;
}

GraphSteps fractionGraph(const CrossSectionModule& m)
{
    using namespace colors;
    Builder b;
    b.s.reserve(800);
    b.clear();
    b.width(1);
    const double l = ln10();
    for (int k = 0; k <= 4; ++k)
        for (int j = 1; j <= 10; ++j) {
            const double x = k * l + std::log(double(j));
            b.line(x, 0, x, 10, Grid);
        }
    for (int k = 1; k <= 9; ++k)
        b.line(0, k, 11.5, k, Grid);
    b.width(2);
    const int last = lastDrawnRow(m);
    const struct {
        const RowArray* v;
        Rgb c;
    } curves[5] = {{&m.CoherentFraction, LightMagenta},
                   {&m.IncoherentFraction, Yellow},
                   {&m.PhotoelectricFraction, LightRed},
                   {&m.PairNuclearFraction, LightCyan},
                   {&m.PairElectronFraction, LightGreen}};
    for (const auto& c : curves) {
        b.point(0, 10 * (*c.v)[1]);
        for (int i = 2; i <= last; ++i)
            b.lineTo(graphX(m.Energy[std::size_t(i)]), 10 * (*c.v)[std::size_t(i)], c.c);
    }
    b.box(0, 0, 11.5, 10, White);
    b.printAt(-1.5, 8.5, "Relative");
    b.printAt(-1.5, 7.5, "Fraction");
    b.printAt(-0.7, 10.5, "1.0");
    b.printAt(-0.7, 5.5, "0.5");
    b.printAt(-0.7, 0.5, "0.0");
    return b.s;
}

// Leaves out the energy labels, because enlargedAdd paints over the lower band and has to write
// them again each time.
GraphSteps enlargedReset()
{
    Builder b;
    b.clear();
    b.width(1);
    logGrid(b);
    masksAndFrame(b);
    b.width(2);
    legendBoxAndSamples(b);
    b.width(1);
    b.fontSize(20);
    for (int k = 0; k < 6; ++k)
        b.printAt(5.5, 12.8 + k, LegendTexts[k]);
    for (const Label& l : ValueLabels)
        powerLabel(b, -0.8, l.at, l.exponent, 20);
    unitLabel(b, -1.2, 20);
    return b.s;
}

// Has no clear step, so each call lays its curves over those already in the picture. Circles are
// added only when inUse is 1.
GraphSteps enlargedAdd(const CrossSectionModule& m, int inUse)
{
    Builder b;
    b.s.reserve(2000);
    b.insideSolid();
    b.width(2);
    const int last = lastDrawnRow(m);
    for (const Curve& c : sixCurves(m))
        logCurve(b, m, c, last, inUse == 1);
    // Also wipes the energy labels of an earlier call, hence the labels below.
    masksAndFrame(b);
    const Label energyLabels[6] = {{-0.3, "-3"}, {2.0, "-2"}, {4.3, "-1"},
                                   {6.6, "0"},   {8.9, "1"},  {11.2, "2"}};
    for (const Label& l : energyLabels) {
        powerLabel(b, l.at, -0.1, l.exponent, 20);
        b.fontSize(20);
    }
    b.fontSize(20);
    b.printAt(6.0, -0.8, "Photon energy,    MeV");
    return b.s;
}

} // namespace xsec
