/*
 * Tests the graph window, the value window and the main window together, from a loaded table to
 * drawn operations, pixels, text boxes and cross-hair lines. The drawing tests walk the recorded
 * operations in order, since later ones paint over earlier ones. The interaction tests follow one
 * row through both windows: a mouse position or a typed value selects or computes a row, fills the
 * boxes and moves Line1 to Line4. List indexes count from 0 and table rows from 1, so row 4 is
 * index 3. The last test checks that events run in the middle of "OK" cannot start another action.
 */
#include <cmath>

#include <QImage>
#include <QMetaObject>
#include <QTest>

#include "sub1_fixture.h"
#include "common/number_format.h"
#include "xsec_viewer/graph_geometry.h"

namespace xsec {
namespace {

using test::Sub1Test;
using Op = forms::DrawOp;
using OpKind = forms::DrawOp::Kind;

const forms::Color Grey = forms::Color::rgb(100, 100, 100);
const forms::Color White = forms::Color::rgb(255, 255, 255);
const forms::Color DarkBlue = forms::Color::rgb(0, 0, 128);

forms::Color palette(int n) { return forms::Color::palette(n); }

// One recorded text with its position and font size. lineEnd is false when the next text continues
// on the same line, as an exponent does after its "10".
struct TextSeen {
    std::string text;
    double x, y, size;
    bool lineEnd;
};

TEST_F(Sub1Test, AbsoluteGraphDrawnOperations)
{
    install();
    start();
    load("82_Pb.ele");
    const CrossSectionModule& m = program->module;
    const std::vector<Op>& ops = graphs().Picture1.drawnOps();
    // The list must be longer than the grid before the fixed indexes below may be used.
    ASSERT_GT(ops.size(), 130u);
    const double l10 = std::log(10.0);
    // The grid comes first: 80 horizontal lines, ten for each of eight decades, then 50 vertical
    // ones, ten for each of five.
    for (int k = 0; k < 130; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ops[k].kind, OpKind::Line);
        EXPECT_EQ(ops[k].color, Grey);
        EXPECT_EQ(ops[k].width, 1);
    }
    // 8 ln 10 is 18.42, just over the frame's top at 18.4; the last vertical line likewise lies at
    // 11.51, past the right edge at 11.5.
    EXPECT_DOUBLE_EQ(ops[79].p1.y, 8 * l10); // k = 7, j = 10: above the frame
    EXPECT_EQ(ops[79].p2.x, 11.5);
    EXPECT_DOUBLE_EQ(ops[129].p1.x, 5 * l10);
    EXPECT_EQ(ops[129].p2.y, 18.4);

    // Six curves: a white start point at x = 0, then one line per row 2..78 (the last row at or
    // below 100 MeV of the 102).
    const int colours[6] = {13, 14, 12, 11, 10, 15};
    // From here `at` is a cursor that moves through the rest of the list. Each curve takes 78
    // operations, one point and 77 lines, so curve c starts at 130 + 78c and the first line of the
    // nuclear pair curve is operation 365.
    std::size_t at = 130;
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(ops[at].kind, OpKind::Point);
        EXPECT_EQ(ops[at].color, White);
        EXPECT_EQ(ops[at].p1.x, 0.0);
        EXPECT_EQ(ops[at].width, 2);
        if (c == 3 || c == 4) {
            EXPECT_EQ(ops[at].p1.y, -0.5);
        }
        ++at;
        for (int i = 2; i <= 78; ++i, ++at) {
            ASSERT_EQ(ops[at].kind, OpKind::Line);
            EXPECT_EQ(ops[at].color, palette(colours[c]));
        }
        // `at` already stands behind the curve, so its last line is one back.
        EXPECT_DOUBLE_EQ(ops[at - 1].p2.x, std::log(m.Energy[78]) + 3 * l10);
        EXPECT_EQ(m.Energy[78], 100.0);
    }
    // The pair floor: lead's nuclear pair values are 0 at low energies.
    EXPECT_DOUBLE_EQ(ops[130 + 3 * 78 + 1].p2.y, std::log(0.1));

    // Checks the operation under the cursor and steps on, so the calls must follow the drawing
    // order. A failed ASSERT leaves only this lambda, not the whole test.
    auto expectBox = [&](OpKind kind, double x1, double y1, double x2, double y2, forms::Color c) {
        ASSERT_LT(at, ops.size());
        EXPECT_EQ(ops[at].kind, kind);
        EXPECT_EQ(ops[at].p1, (forms::UserPoint{x1, y1}));
        EXPECT_EQ(ops[at].p2, (forms::UserPoint{x2, y2}));
        EXPECT_EQ(ops[at].color, c);
        ++at;
    };
    // The two masks come after the curves and cover what ran out of the frame, such as the pair
    // curves' starts at -0.5. The frame follows, because the masks touch its edges.
    expectBox(OpKind::FilledBox, 0, 18.4, 12, 19.1, DarkBlue);
    expectBox(OpKind::FilledBox, 0, 0, 12, -1.9, DarkBlue);
    expectBox(OpKind::Box, 0, 0, 11.5, 18.4, White);
    // The legend's filled box hides the curves behind it, so its samples and border can only come
    // afterwards.
    expectBox(OpKind::FilledBox, 4.5, 11.8, 11.2, 18.2, DarkBlue);
    for (int k = 0; k < 6; ++k)
        expectBox(OpKind::Line, 4.7, 12.8 + k, 8.2, 12.8 + k, palette(colours[k]));
    expectBox(OpKind::Box, 4.5, 11.8, 11.2, 18.1, White);

    std::vector<TextSeen> texts;
    // Lettering must be the last thing drawn: the axis labels at y = -0.1 and -0.8 lie inside the
    // bottom mask and would vanish under it.
    for (; at < ops.size(); ++at) {
        ASSERT_EQ(ops[at].kind, OpKind::Text);
        texts.push_back({ops[at].text, ops[at].p1.x, ops[at].p1.y, ops[at].fontSize, ops[at].lineEnd});
    }
    // In order: legend 0 to 5, x-axis pairs 6 to 17, axis title 18, y-axis pairs 19 to 36, unit 37
    // to 39.
    ASSERT_EQ(texts.size(), 6u + 12u + 1u + 18u + 3u);
    const char* legend[6] = {"Coherent scattering", "Incoherent scattering",
                             "Photo-electric absorption", "Pair production in nuclear field",
                             "Pair production in electron field", "Total mass attenuation coefficient"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(texts[k].text, legend[k]);
        EXPECT_EQ(texts[k].x, 4.8);
        EXPECT_EQ(texts[k].y, 12.8 + k);
        EXPECT_EQ(texts[k].size, 16);
        EXPECT_TRUE(texts[k].lineEnd);
    }
    // The labels are 2.3 apart, about ln 10, and begin 0.4 left of their grid line so that they
    // look centred.
    const double ex[6] = {-0.4, 1.9, 4.2, 6.5, 8.8, 11.1};
    const char* ee[6] = {"-3", "-2", "-1", "0", "1", "2"};
    for (int k = 0; k < 6; ++k) {
        const TextSeen& ten = texts[6 + 2 * k];
        const TextSeen& exp = texts[7 + 2 * k];
        EXPECT_EQ(ten.text, "10");
        EXPECT_EQ(ten.x, ex[k]);
        EXPECT_EQ(ten.y, -0.1);
        EXPECT_EQ(ten.size, 16);
        EXPECT_FALSE(ten.lineEnd);
        EXPECT_EQ(exp.text, ee[k]);
        EXPECT_GT(exp.x, ten.x); // right after the "10", on the same top line
        EXPECT_EQ(exp.y, -0.1);
        EXPECT_EQ(exp.size, 10);
        EXPECT_TRUE(exp.lineEnd);
    }
    EXPECT_EQ(texts[18].text, "Photon energy,    MeV");
    EXPECT_EQ(texts[18].x, 6.0);
    EXPECT_EQ(texts[18].y, -0.8);
    // Nine decades from 1e-4 to 1e4; the exponent is k - 4.
    const double vy[9] = {0.4, 2.6, 4.9, 7.2, 9.5, 11.8, 14.1, 16.4, 18.7};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(texts[19 + 2 * k].text, "10");
        EXPECT_EQ(texts[19 + 2 * k].x, -0.8);
        EXPECT_EQ(texts[19 + 2 * k].y, vy[k]);
        EXPECT_EQ(texts[20 + 2 * k].text, std::to_string(k - 4));
    }
    // The unit is printed in three parts, because the raised 2 needs the smaller font.
    EXPECT_EQ(texts[37].text, "cm");
    EXPECT_EQ(texts[37].x, -1.4);
    EXPECT_EQ(texts[37].y, 17.4);
    EXPECT_EQ(texts[38].text, "2");
    EXPECT_EQ(texts[38].size, 10);
    EXPECT_FALSE(texts[38].lineEnd);
    EXPECT_EQ(texts[39].text, "/g");
    EXPECT_EQ(texts[39].size, 16);
    EXPECT_TRUE(texts[39].lineEnd);

    const QImage& img = graphs().Picture1.image();
    // Converts graph coordinates to the nearest whole pixel, so that the painted image can be
    // compared as well as the list of operations.
    auto pixel = [&](double x, double y) {
        const QPointF p = graphs().Picture1.toPixels(x, y);
        return QColor(img.pixel(int(std::lround(p.x())), int(std::lround(p.y()))));
    };
    EXPECT_EQ(pixel(0, 9), QColor(255, 255, 255));     // frame
    EXPECT_EQ(pixel(6, 18.8), QColor(0, 0, 128));      // top mask
    // x = ln 2 is the line for 0.002 MeV. The height 0.85 falls between the horizontal lines at ln
    // 2 = 0.693 and ln 3 = 1.099, so only the vertical line can make this pixel grey.
    EXPECT_EQ(pixel(std::log(2.0), 0.85), QColor(100, 100, 100)); // a vertical grid line
}

TEST_F(Sub1Test, FractionGraphAndRedrawing)
{
    install();
    start();
    load("82_Pb.ele");
    loadMaterial("Small.mix3"); // drawing a second material leaves no trace of the first
    const std::vector<Op>& ops = graphs().Picture2.drawnOps();
    int grid = 0, curves = 0, lines = 0;
    for (const Op& o : ops) {
        // Each comparison adds 0 or 1. Grey separates the grid from the curves, as both are drawn
        // as lines.
        grid += o.kind == OpKind::Line && o.color == Grey;
        curves += o.kind == OpKind::Point;
        lines += o.kind == OpKind::Line && o.color != Grey;
    }
    // If lead's drawing were still there, the grid and the curves would be counted twice.
    EXPECT_EQ(grid, 50 + 9);
    EXPECT_EQ(curves, 5);
    EXPECT_EQ(lines, 5 * 4); // rows 2..5; row 6 is above 100 MeV
    const std::vector<Op>& abs = graphs().Picture1.drawnOps();
    int points = 0;
    for (const Op& o : abs)
        points += o.kind == OpKind::Point;
    EXPECT_EQ(points, 6);
    // The label for 0.0 is the last operation of this picture.
    EXPECT_EQ(ops.back().text, "0.0");
    EXPECT_EQ(ops.back().p1, (forms::UserPoint{-0.7, 0.5}));
    EXPECT_EQ(ops.back().fontSize, 15.75);
}

TEST_F(Sub1Test, ReadOutMovesTheCrossHairAndSelectsTheNearestRow)
{
    install();
    start();
    loadMaterial("Small.mix3");
    CrossSectionGraphWindow& g = graphs();
    for (forms::Line* l : {&g.Line1, &g.Line2, &g.Line3, &g.Line4})
        EXPECT_FALSE(l->visible());

    g.Picture1_MouseMove(0, 0, 5.0f, 18.5f); // the upper edge counts as inside
    EXPECT_EQ(g.Picture1.mousePointer(), forms::MousePointer::Cross);
    // Row 4 sits at 6.909 and the rows at 0.01 MeV at 2.304. From x = 5 the distances are 1.909
    // and 2.696, so row 4 wins.
    EXPECT_EQ(values().List1.listIndex(), 3);
    EXPECT_EQ(values().Text3.text(), "1.000E+00");
    // Read-out positions use the rounded constant 6.909, not the 3 ln 10 of the drawing, and the
    // lines hold floats, so the expected value is narrowed the same way.
    EXPECT_EQ(g.Line1.x1(), float(std::log(1.0) + 6.909)); // the row handler's x
    EXPECT_EQ(g.Line3.x2(), float(std::log(1.0) + 6.909));
    EXPECT_EQ(g.Line2.y1(), 18.5f);
    EXPECT_EQ(g.Line2.y2(), 18.5f);
    EXPECT_EQ(g.Line1.y1(), 18.4f); // the fixed ends stay
    EXPECT_TRUE(g.Line1.visible() && g.Line2.visible() && g.Line3.visible());
    EXPECT_FALSE(g.Line4.visible());

    // The strip left of row 1: cross-hair pointer, nothing else moves.
    g.Picture1.setMousePointer(forms::MousePointer::Default);
    // Row 1 lies at ln 0.001 + 6.909 = 0.0012, so x = 0 is inside the graph but left of every row.
    // The pointer was reset first, so the cross can only come from this call.
    g.Picture1_MouseMove(0, 0, 0.0f, 0.0f);
    EXPECT_EQ(g.Picture1.mousePointer(), forms::MousePointer::Cross);
    EXPECT_EQ(values().List1.listIndex(), 3);
    EXPECT_EQ(g.Line2.y1(), 18.5f);

    // Nearest row above 100 MeV: selected, the vertical lines stay at the pointer.
    g.Picture1_MouseMove(0, 0, 11.5f, 0.0f);
    // Row 6 lies at 13.817, outside the graph but only 2.317 away, while row 5 at 7.602 is 3.898
    // away.
    EXPECT_EQ(values().List1.listIndex(), 5);
    EXPECT_EQ(values().Text3.text(), "1.000E+03");
    EXPECT_EQ(g.Line1.x1(), 11.5f);
    EXPECT_EQ(g.Line3.x1(), 11.5f);

    // The fraction graph moves its own horizontal line; going straight back leaves it shown.
    g.Picture2_MouseMove(0, 0, 2.0f, 10.0f);
    EXPECT_EQ(g.Picture2.mousePointer(), forms::MousePointer::Cross);
    EXPECT_TRUE(g.Line4.visible());
    EXPECT_EQ(g.Line4.y1(), 10.0f);
    // Line2 belongs to the absolute graph and keeps the height of the last move there.
    EXPECT_EQ(g.Line2.y1(), 0.0f);
    g.Picture1_MouseMove(0, 0, 3.0f, 4.0f);
    EXPECT_TRUE(g.Line4.visible());
    EXPECT_EQ(g.Line4.y1(), 10.0f);

    // The margin of either picture hides all four.
    g.Picture2_MouseMove(0, 0, -0.5f, 5.0f);
    EXPECT_EQ(g.Picture2.mousePointer(), forms::MousePointer::Default);
    for (forms::Line* l : {&g.Line1, &g.Line2, &g.Line3, &g.Line4})
        EXPECT_FALSE(l->visible());
    // The lines are shown again first, otherwise the next move would have nothing to hide.
    g.Picture1_MouseMove(0, 0, 3.0f, 4.0f);
    g.Picture1_MouseMove(0, 0, 3.0f, 18.51f);
    for (forms::Line* l : {&g.Line1, &g.Line2, &g.Line3, &g.Line4})
        EXPECT_FALSE(l->visible());
}

TEST_F(Sub1Test, ValueWindowLookUpsAndRowDisplay)
{
    install();
    start();
    loadMaterial("Small.mix3");
    CrossSectionValueWindow& v = values();
    CrossSectionGraphWindow& g = graphs();
    v.Text3.setText("0.1");
    v.Text3_KeyPress(forms::key::Enter);
    EXPECT_EQ(v.Text3.text(), "1.000E-01");
    EXPECT_EQ(v.Text5.text(), "2.236E-01"); // sqrt(0.5 x 0.1)
    EXPECT_EQ(v.Text8.text(), "0.000E+00");
    // 0.1 MeV is halfway between rows 3 and 4 on a logarithmic scale, so the total is the
    // geometric mean of theirs.
    const double total = std::sqrt(program->module.TotalCs[3] * program->module.TotalCs[4]);
    EXPECT_EQ(v.Text4.text(), orbek::formatNumber(total, "0.000E+00"));
    EXPECT_EQ(g.Line1.x1(), float(std::log(0.1) + 6.909));
    EXPECT_EQ(g.Line3.x1(), g.Line1.x1());
    // Unlike a row picked from the list, a look-up also sets the horizontal line, here to the
    // height of the total found.
    EXPECT_NEAR(g.Line2.y1(), std::log(total) + 9.212, 1e-5);
    EXPECT_TRUE(g.Line1.visible() && g.Line2.visible() && g.Line3.visible());

    // Typed keys: only Enter looks up.
    v.Text3.setText("");
    // Real key events go through the widget, which also proves that the handler is connected; the
    // calls above go to it directly.
    QTest::keyClicks(v.Text3.widget(), "0.1");
    EXPECT_EQ(v.Text3.text(), "0.1");
    QTest::keyClick(v.Text3.widget(), Qt::Key_Return);
    EXPECT_EQ(v.Text3.text(), "1.000E-01");

    v.Text3.setText("abc");
    v.Text3_KeyPress('a'); // other keys only edit the box
    EXPECT_TRUE(rec->messages->calls.empty());
    v.Text3_KeyPress(forms::key::Enter);
    EXPECT_EQ(messages().back(), "This value is out of range.");
    // A failed energy look-up empties only the energy and total boxes. A failed look-up by total,
    // further down, empties every box.
    EXPECT_EQ(v.Text3.text(), "");
    EXPECT_EQ(v.Text4.text(), "");
    EXPECT_EQ(v.Text5.text(), "2.236E-01"); // the partials keep the last answer

    v.Text4.setText("30");
    v.Text4_KeyPress(forms::key::Enter);
    EXPECT_EQ(v.Text4.text(), "3.000E+01");
    EXPECT_NE(v.Text3.text(), "");
    // 5000 is above the largest total in the table.
    v.Text4.setText("5000");
    v.Text4_KeyPress(forms::key::Enter);
    EXPECT_EQ(messages().back(), "This value is out of range.");
    for (forms::TextBox* t : v.boxes())
        EXPECT_EQ(t->text(), "");

    // The position is kept because row 6 must not change it.
    const float before = g.Line1.x1();
    v.List1.setListIndex(5); // above 100 MeV: boxes filled, vertical lines left where they were
    EXPECT_EQ(v.Text3.text(), "1.000E+03");
    EXPECT_EQ(v.Text9.text(), "1.000E-02");
    EXPECT_EQ(g.Line1.x1(), before);
    v.List1.setListIndex(1);
    // Row 2 is back within the graph, so the line moves again, to 2.304.
    EXPECT_EQ(g.Line1.x1(), float(std::log(0.01) + 6.909));

    v.Command3_Click();
    for (forms::TextBox* t : v.boxes())
        EXPECT_EQ(t->text(), "");
}

TEST_F(Sub1Test, PendingEventsInsideOkDoNotStartASecondOk)
{
    install();
    start();
    pick(main().File2, "Water.mix3");
    // Queued now, run by the pending-events step inside "OK".
    QMetaObject::invokeMethod(
        main().widget(),
        [this] {
            // This pick takes effect and changes DataPath, but the click after it must be ignored,
            // because the outer "OK" is still running.
            pick(main().File2, "Small.mix3");
            main().Command2.click();
        },
        Qt::QueuedConnection);
    main().Command2.click();
    // Title, row count, caption and list all have to come from Water; a mixture would mean that
    // the inner "OK" had got through.
    EXPECT_EQ(program->module.MaterialTitle, "Water");
    EXPECT_EQ(program->module.PointCount, 40);
    EXPECT_EQ(graphs().caption(), " Water   Density = 1.000 [g/cm3]");
    EXPECT_EQ(values().List1.listCount(), 40);
    EXPECT_EQ(program->module.DataPath, "mix\\Small.mix3"); // the pick itself did happen

    // Nor an add to the enlarged view or "Create New Data" with the windows half updated.
    pick(main().File2, "Water.mix3");
    QMetaObject::invokeMethod(
        main().widget(),
        [this] {
            graphs().Command1.click();
            main().Command4.click();
        },
        Qt::QueuedConnection);
    // Both queued clicks run inside this "OK" and must do nothing: no material is added and the
    // main window stays open.
    main().Command2.click();
    EXPECT_FALSE(program->form3->isVisible());
    EXPECT_EQ(program->module.EnlargedViewInUse, 0);
    EXPECT_TRUE(main().isVisible());
    // The button must be usable again once "OK" has finished.
    EXPECT_TRUE(graphs().Command1.enabled());
}

} // namespace
} // namespace xsec
