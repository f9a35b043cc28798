// A window with a picture, a list, a button and a line control: the layer at work.
#include <cmath>
#include <cstdio>
#include <memory>

#include "forms/form.h"
#include "forms/program.h"

namespace {

using forms::Color;

// The controls are members and exist before the constructor body runs, which places them and
// connects their hooks. Drawing and the first list selection wait for onLoad. After that the mouse
// moves the two lines over the graph, and list clicks and mouse positions both write to Text1.
class DemoWindow : public forms::Form {
public:
    DemoWindow() : forms::Form("Form1")
    {
        setCaption("  Forms demo");
        setBorderStyle(forms::BorderStyle::FixedSingle);
        setClientSize(15600, 10000);
        setDefaultFont(forms::font("Times New Roman", 14.25));

        Picture1.setPlace(120, 120, 9975, 9495);
        Picture1.setFont("Times New Roman", 14.25);
        // Read as left, top, width and height, x runs from -1.5 to 12 and y from 19.1 at the top
        // down to -1.9, the same limits the bands in drawGraph use. The negative height makes y
        // grow upwards.
        Picture1.setScale(-1.5, 19.1, 13.5, -21);
        Picture1.onMouseMove = [this](int b, int s, float x, float y) { Picture1_MouseMove(b, s, x, y); };

        Line1.setColor(Color::fromBgr(0x0000FFFF));
        Line1.setPoints(6.9f, 18.4f, 6.9f, 0.0f);
        Line2.setColor(Color::fromBgr(0x0000FFFF));
        Line2.setPoints(0.0f, 9.2f, 11.5f, 9.2f);

        Label1.setPlace(10300, 120, 5100, 465);
        Label1.setCaption("Photon Cross Sections Database");
        Label1.setFont("Times New Roman", 15.75);
        Label1.setForeColor(Color::fromBgr(0x00C00000));
        Label1.setTransparent(true);

        List1.setPlace(10300, 700, 5100, 3600);
        List1.setFont("MS PGothic", 14.25);
        for (const char* row : {"Water.mix1", "Bone (ICRU).mix1", "水 (みず).mix1", "人体組織 Soft tissue.mix1",
                                "アクリル PMMA.mix2", "Lead glass.mix3"})
            List1.addItem(row);
        // Must be connected before Form_Load selects a row, since that selection is meant to run
        // the handler.
        List1.onClick = [this] { List1_Click(); };

        Text1.setPlace(10300, 4450, 5100, 330);
        Text1.setBackColor(Color::fromBgr(0x00FFFFC0));

        Label2.setPlace(10300, 4950, 5100, 345);
        Label2.setCaption(" 0.000E+00  1.234E-03  fixed pitch");
        Label2.setFont("Courier New", 12);
        Label2.setBackColor(Color::fromBgr(0x00C0FFFF));

        Command4.setPlace(10300, 5500, 5100, 555);
        Command4.setCaption("Create New Data  データの作成");
        Command4.setFont("Times New Roman", 14.25);
        Command4.setToolTip("化合物・混合物データの作成");
        Command4.setBackColor(Color::fromBgr(0x00C0FFFF));
        // Needed for the back colour set above: without it CommandButton::applyLook() paints the
        // button light grey.
        Command4.setGraphicalStyle(true);
        Command4.onClick = [this] { Command4_Click(); };

        Option1.setPlace(10300, 6200, 3255, 315);
        Option1.setCaption("Human tissues");
        Option1.setFont("Times New Roman", 15.75);
        Option2.setPlace(10300, 6560, 3255, 315);
        Option2.setCaption("Phantom substances");
        Option2.setFont("Times New Roman", 15.75);
        Option2.setValue(true);

        Shape1.setPlace(10240, 7100, 5220, 855);
        Shape1.setBorderColor(Color::fromBgr(0x000000FF));
        Label3.setPlace(10300, 7300, 5250, 405);
        Label3.setCaption("Please start from \"OrbekMenu.exe\"");
        Label3.setFont("Times New Roman", 18);
        Label3.setTransparent(true);

        onLoad = [this] { Form_Load(); };
        onUnload = [] { forms::endProgram(); };
    }

    // The order of these members matters. Picture1 comes before the lines that take it as their
    // container, and since members are destroyed in reverse, the lines go first. The options also
    // sign off from the form before its base class is destroyed.
    forms::PictureBox Picture1{*this};
    forms::Line Line1{Picture1};
    forms::Line Line2{Picture1};
    forms::Label Label1{*this};
    forms::ListBox List1{*this};
    forms::TextBox Text1{*this};
    forms::Label Label2{*this};
    forms::CommandButton Command4{*this};
    forms::OptionButton Option1{*this};
    forms::OptionButton Option2{*this};
    forms::Shape Shape1{*this};
    forms::Label Label3{*this};

private:
    void Form_Load()
    {
        drawGraph();
        // Selecting from code runs onClick like a user's click, so Text1 shows the third entry
        // from the start.
        List1.setListIndex(2);
    }

    // Later drawing covers earlier drawing, so the order is part of the result: grid, curves, the
    // bands that trim them, frame, legend, and the labels last.
    void drawGraph()
    {
        auto& p = Picture1;
        p.setBackColor(Color::fromBgr(0x00800000));
        p.setForeColor(Color::fromBgr(0x00FFFFFF));
        p.cls();
        p.setDrawWidth(1);
        // Both axes are logarithmic in natural-log units, so a decade is about 2.303 long. Five
        // decades give 11.5 across and eight give 18.4 up, the size of the frame.
        const double ln10 = std::log(10.0);
        // For k = 1 and j = 2 the line lies at 2.303 + 0.693 = 2.996. j = 10 falls on the j = 1
        // line of the next decade and closes the last one.
        for (int k = 0; k <= 7; ++k)
            for (int j = 1; j <= 10; ++j)
                p.line(0, k * ln10 + std::log(j), 11.5, k * ln10 + std::log(j), forms::GridGrey);
        for (int k = 0; k <= 4; ++k)
            for (int j = 1; j <= 10; ++j)
                p.line(k * ln10 + std::log(j), 0, k * ln10 + std::log(j), 18.4, forms::GridGrey);
        p.setDrawWidth(2);
        // Indexed by curve number here and again in the legend, so the legend colours follow the
        // curves.
        const int colours[] = {13, 14, 12, 11, 10, 15};
        for (int c = 0; c < 6; ++c) {
            // Sets the starting point for lineTo. It equals the curve formula at x = 0, where the
            // sine term is zero: 16 for the first curve, 5 for the last.
            p.pset(0, 16.0 - 2.2 * c);
            for (int i = 1; i <= 150; ++i) {
                const double x = i * 11.5 / 150;
                p.lineTo(x, 16.0 - 2.2 * c - 0.9 * x + 1.5 * std::sin(x * (1 + c * 0.3)), Color::palette(colours[c]));
            }
        }
        // These bands hide what leaves the frame: the last curve falls to about 5 - 10.35 = -5.35,
        // give or take the sine term, far below the axis. The frame is drawn after them so that
        // its edges stay visible.
        p.filledBox(0, 18.4, 12, 19.1, Color::palette(1));
        p.filledBox(0, 0, 12, -1.9, Color::palette(1));
        p.box(0, 0, 11.5, 18.4, Color::palette(15));
        // The filled box clears grid and curves from behind the legend.
        p.filledBox(4.5, 11.8, 11.2, 18.2, Color::palette(1));
        const char* legend[] = {"Coherent scattering", "Incoherent scattering", "Photo-electric absorption",
                                "Pair production in nuclear field", "Pair production in electron field",
                                "Total mass attenuation coefficient"};
        for (int c = 0; c < 6; ++c)
            p.line(4.7, 12.8 + c, 8.2, 12.8 + c, Color::palette(colours[c]));
        p.box(4.5, 11.8, 11.2, 18.1, Color::palette(15));
        p.setFontSize(16);
        for (int c = 0; c < 6; ++c) {
            p.setCurrent(4.8, 12.8 + c);
            p.print(legend[c]);
        }
        // Exponents of the decade labels. The positions are one decade, 2.3, apart and start 0.4
        // left of the axis, so that the text sits roughly centred below its grid line.
        const struct { double x; const char* e; } xs[] = {{-0.4, "-3"}, {1.9, "-2"}, {4.2, "-1"}, {6.5, "0"}, {8.8, "1"}, {11.1, "2"}};
        for (const auto& a : xs) {
            p.setFontSize(16);
            p.setCurrent(a.x, -0.1);
            // No line end, so the smaller exponent continues right after the "10"; the "cm", "2",
            // "/g" label below works the same way.
            p.printNoLineEnd("10");
            p.setFontSize(10);
            p.print(a.e);
        }
        p.setFontSize(16);
        p.setCurrent(6.0, -0.8);
        p.print("Photon energy,    MeV");
        p.setCurrent(-1.4, 17.4);
        p.printNoLineEnd("cm");
        p.setFontSize(10);
        p.printNoLineEnd("2");
        p.setFontSize(16);
        p.print("/g");
        p.setCurrent(0.5, 1.5);
        p.print("日本語の文字: 光子 断面積");
        p.circle(6.9, 9.2, 0.3, Color::palette(14));
    }

    void Picture1_MouseMove(int, int, float x, float y)
    {
        // In the margins, for example at x = -0.5, the cross lines are hidden and the normal
        // pointer returns.
        if (x < 0 || x > 11.5 || y < 0 || y > 18.5) {
            Picture1.setMousePointer(forms::MousePointer::Default);
            Line1.setVisible(false);
            Line2.setVisible(false);
            return;
        }
        Picture1.setMousePointer(forms::MousePointer::Cross);
        // Both ends get the same coordinate, so the lines stay upright and level. They are moved
        // before being shown, so they do not appear at their old place first.
        Line1.setX1(x);
        Line1.setX2(x);
        Line2.setY1(y);
        Line2.setY2(y);
        Line1.setVisible(true);
        Line2.setVisible(true);
        char buf[64];
        std::snprintf(buf, sizeof buf, "x = %.3f  y = %.3f", double(x), double(y));
        Text1.setText(buf);
    }

    // Needs a selected row: with listIndex() at -1, list() would throw. setListIndex(-1) runs no
    // handler, so clearing the selection does not lead here.
    void List1_Click() { Text1.setText(" " + List1.list(List1.listIndex())); }

    void Command4_Click() { forms::msgBox(" The graph is not drawn ", forms::MsgIcon::Exclamation); }
};

// The handle gets a function that builds the window, not a finished window.
struct DemoProgram {
    forms::FormHandle<DemoWindow> form1{[] { return std::make_unique<DemoWindow>(); }};
};

} // namespace

int main(int argc, char** argv)
{
    return forms::runProgram(argc, argv, "OrbekFormsDemo", [] {
        // Created inside the callback and not before runProgram, because Qt widgets need the
        // application object first. The returned pointer lets the caller keep the form handle
        // alive.
        auto program = std::make_shared<DemoProgram>();
        program->form1.showAsStartup();
        return program;
    });
}
