/*
 * Draws on picture boxes and windows, then checks the result in three ways: by pixels of the
 * image, by the list of recorded drawing operations, and by what the widget shows when grabbed.
 * User coordinates pass through the scale to pixels, and the same scale turns mouse positions
 * back. Drawing methods share a current position, a font and pen settings, so later calls depend
 * on earlier ones. Line controls are laid over the picture on the screen but are no part of its
 * image or of a saved file.
 */
#include <cstdint>
#include <fstream>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "forms/errors.h"
#include "forms/form.h"
#include "test_util.h"

namespace {

using forms::Color;
using Kind = forms::DrawOp::Kind;

QColor px(const QImage& img, int x, int y) { return img.pixelColor(x, y); }
QColor qc(Color c) { return c.toQColor(); }

// The graph window's absolute graph: 9975 x 9495 twips, scale -1.5, 19.1, 13.5, -21.
struct GraphPicture : ::testing::Test {
    forms::Form form{"Form2"};
    forms::PictureBox pic{form};
    GraphPicture()
    {
        form.setClientSize(10230, 14400);
        pic.setPlace(120, 0, 9975, 9495);
        // Left, top, width and height: x runs from -1.5 to -1.5 + 13.5 = 12, y from 19.1 at the
        // top to 19.1 - 21 = -1.9 at the bottom. The negative height makes y grow upwards.
        pic.setScale(-1.5, 19.1, 13.5, -21);
        pic.setBackColor(Color::fromBgr(0x00800000));
        pic.setForeColor(Color::palette(15));
        pic.setFont("Times New Roman", 14.25);
    }
};

TEST_F(GraphPicture, InnerAreaIsThePlaceLessTheBorder)
{
    // 9975 twips are 665 pixels and 9495 are 633. The border takes 4 in each direction, 2 on each
    // side, which leaves 661 by 629, the size of the image.
    EXPECT_EQ(pic.innerWidthPixels(), 9975 / 15 - 4);
    EXPECT_EQ(pic.innerHeightPixels(), 9495 / 15 - 4);
    EXPECT_EQ(pic.image().width(), 661);
    EXPECT_EQ(pic.image().height(), 629);
}

TEST_F(GraphPicture, PlotCornersLandOnThePixelsTheTwipsGive)
{
    // One x unit is 661 * 15 / 13.5 twips, one y unit 629 * 15 / 21 twips.
    const double xUnit = 661.0 * 15 / 13.5, yUnit = 629.0 * 15 / 21;
    struct Case { double x, y; int px, py; } cases[] = {
        {0, 0, forms::twipsToPixels(1.5 * xUnit), forms::twipsToPixels(19.1 * yUnit)},
        {11.5, 18.4, forms::twipsToPixels(13.0 * xUnit), forms::twipsToPixels(0.7 * yUnit)},
    };
    // 1.5 x units are 1.5 * 661 / 13.5 = 73.44 pixels, rounded to 73, and 19.1 y units are 19.1 *
    // 629 / 21 = 572.09, rounded to 572. The far corner gives 636.52 and 20.97, so 637 and 21.
    EXPECT_EQ(cases[0].px, 73);
    EXPECT_EQ(cases[0].py, 572);
    EXPECT_EQ(cases[1].px, 637);
    EXPECT_EQ(cases[1].py, 21);
    pic.box(0, 0, 11.5, 18.4, Color::palette(15));
    for (const Case& c : cases) {
        const QPointF p = pic.toPixels(c.x, c.y);
        // toPixels does not round, so it may differ from the whole pixel by up to half of one. The
        // way back below starts from the unrounded point and so returns the user coordinates
        // almost exactly.
        EXPECT_NEAR(p.x(), c.px, 0.5);
        EXPECT_NEAR(p.y(), c.py, 0.5);
        EXPECT_EQ(px(pic.image(), c.px, c.py), qc(Color::palette(15))) << c.x << "," << c.y;
        const forms::UserPoint back = pic.fromPixels(p.x(), p.y());
        EXPECT_NEAR(back.x, c.x, 1e-12);
        EXPECT_NEAR(back.y, c.y, 1e-12);
    }
    // The outline only: inside and outside keep the background.
    EXPECT_EQ(px(pic.image(), 74, 300), qc(Color::fromBgr(0x00800000)));
    // Columns 72 and 74 keep the background, so the left edge is one pixel wide and sits exactly
    // on column 73.
    EXPECT_EQ(px(pic.image(), 72, 300), qc(Color::fromBgr(0x00800000)));
    EXPECT_EQ(px(pic.image(), 73, 300), qc(Color::palette(15)));
}

TEST_F(GraphPicture, ScaleRoundTripsAcrossThePicture)
{
    for (double x : {-1.5, -0.3, 0.0, 4.7, 11.5, 12.0})
        for (double y : {19.1, 18.4, 9.5, 0.0, -1.9}) {
            const QPointF p = pic.toPixels(x, y);
            const forms::UserPoint u = pic.fromPixels(p.x(), p.y());
            EXPECT_NEAR(u.x, x, 1e-12);
            EXPECT_NEAR(u.y, y, 1e-12);
        }
    // The scale's top left is the inner area's corner, its far corner the inner size.
    EXPECT_EQ(pic.toPixels(-1.5, 19.1), QPointF(0, 0));
    EXPECT_EQ(pic.toPixels(12.0, -1.9), QPointF(661, 629));
}

TEST_F(GraphPicture, PrintWithoutLineEndStaysOnTheTopLine)
{
    pic.setCurrent(-0.4, -0.1);
    pic.setFontSize(16);
    // Measured after the font size is set, since the width depends on it. It is in user units and
    // can be added to the x position directly.
    const double w10 = pic.textWidth("10");
    pic.printNoLineEnd("10");
    EXPECT_NEAR(pic.currentX(), -0.4 + w10, 1e-12);
    EXPECT_DOUBLE_EQ(pic.currentY(), -0.1);
    pic.setFontSize(10);
    // The step down at the line end follows the font in use at that moment, size 10, not the
    // larger size 16 used earlier on the same line.
    const double h10 = pic.textHeight("-3");
    pic.print("-3");
    // With a line end: left edge of the scale, one text line further down (y grows upwards).
    EXPECT_DOUBLE_EQ(pic.currentX(), -1.5);
    EXPECT_NEAR(pic.currentY(), -0.1 - h10, 1e-12);

    const auto& ops = pic.drawnOps();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].kind, Kind::Text);
    EXPECT_EQ(ops[0].text, "10");
    // A text operation records the position where it began, its top left, not where it left the
    // current position.
    EXPECT_EQ(ops[0].p1, (forms::UserPoint{-0.4, -0.1}));
    EXPECT_EQ(ops[0].fontSize, 16);
    EXPECT_FALSE(ops[0].lineEnd);
    EXPECT_EQ(ops[1].p1, (forms::UserPoint{-0.4 + w10, -0.1}));
    EXPECT_EQ(ops[1].fontSize, 10);
    EXPECT_TRUE(ops[1].lineEnd);
}

TEST_F(GraphPicture, TextSizesFollowTheFontSizeInUserUnits)
{
    pic.setFontSize(10);
    const double small = pic.textHeight();
    pic.setFontSize(20);
    const double large = pic.textHeight();
    // Font metrics are rounded to whole pixels, so double the size gives only roughly double the
    // height.
    EXPECT_GT(small, 0);
    EXPECT_NEAR(large / small, 2.0, 0.25);
    // The text's pixels sit right of and below its top left.
    pic.cls();
    pic.setCurrent(6.0, -0.8);
    pic.print("Photon energy,    MeV");
    const QPointF tl = pic.toPixels(6.0, -0.8);
    // The width in user units times 661 / 13.5, the pixels of one x unit, gives the number of
    // columns to search.
    const double wPx = pic.textWidth("Photon energy,    MeV") * 661 / 13.5;
    bool white = false;
    // The search covers 25 rows from the text's top, stopping at the image's edges so that no
    // pixel outside it is read. Any pixel unlike the background counts as text, because smoothed
    // letters may hold few pure white ones.
    for (int y = int(tl.y()); y < int(tl.y()) + 25 && y < 629; ++y)
        for (int x = int(tl.x()); x < int(tl.x() + wPx) && x < 661; ++x)
            white = white || px(pic.image(), x, y) != qc(Color::fromBgr(0x00800000));
    EXPECT_TRUE(white);
    for (int y = 0; y < int(tl.y()) - 1; ++y)
        EXPECT_EQ(px(pic.image(), int(tl.x()) + 5, y), qc(Color::fromBgr(0x00800000))) << y;
}

TEST_F(GraphPicture, ClsForgetsTheDrawingAndHomesThePosition)
{
    pic.setDrawWidth(2);
    pic.pset(0, 5);
    // The line starts where pset left the current position, (0, 5), and moves it to its own end,
    // (3, 7). The second operation below shows the start point.
    pic.lineTo(3, 7, Color::palette(13));
    EXPECT_EQ(pic.currentX(), 3);
    pic.filledBox(0, 18.4, 12, 19.1, Color::palette(1));
    pic.circle(3, 7, 0.03, Color::palette(0));
    ASSERT_EQ(pic.drawnOps().size(), 4u);
    EXPECT_EQ(pic.drawnOps()[0].color, Color::palette(15)); // the fore colour
    EXPECT_EQ(pic.drawnOps()[1].p1, (forms::UserPoint{0, 5}));
    EXPECT_EQ(pic.drawnOps()[1].width, 2);
    EXPECT_EQ(pic.drawnOps()[3].radius, 0.03);
    pic.cls();
    EXPECT_TRUE(pic.drawnOps().empty());
    // Home is the top left corner of the scale, (-1.5, 19.1), and not the origin (0, 0).
    EXPECT_EQ(pic.currentX(), -1.5);
    EXPECT_EQ(pic.currentY(), 19.1);
    const QImage& img = pic.image();
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            ASSERT_EQ(px(img, x, y), qc(Color::fromBgr(0x00800000)));
}

TEST_F(GraphPicture, LinesCoverBothEndsWhateverTheirDirection)
{
    const Color grey = forms::GridGrey, blue = Color::fromBgr(0x00800000);
    const QPoint a = pic.toPixels(0, 9).toPoint(), b = pic.toPixels(11.5, 9).toPoint();
    const QPoint c = pic.toPixels(3, 0).toPoint(), d = pic.toPixels(3, 18.4).toPoint();
    pic.line(0, 9, 11.5, 9, grey);
    pic.line(3, 0, 3, 18.4, grey);
    // Drawn from right to left and upwards, so both of its ends must be covered in that direction
    // too.
    pic.line(11.5, 0, 5, 18.4, grey);
    for (QPoint p : {a, b, c, d, pic.toPixels(11.5, 0).toPoint(), pic.toPixels(5, 18.4).toPoint()})
        EXPECT_EQ(px(pic.image(), p.x(), p.y()), qc(grey)) << p.x() << "," << p.y();
    EXPECT_EQ(px(pic.image(), a.x() - 1, a.y()), qc(blue));
    EXPECT_EQ(px(pic.image(), b.x() + 1, b.y()), qc(blue));
    EXPECT_EQ(px(pic.image(), a.x() + 1, a.y() + 1), qc(blue));
    // y grows upwards, so (3, 0) is the lower end and the pixel beyond it is one row further down.
    // At the upper end the pixel beyond is one row up.
    EXPECT_EQ(px(pic.image(), c.x(), c.y() + 1), qc(blue));
    EXPECT_EQ(px(pic.image(), d.x(), d.y() - 1), qc(blue));
}

TEST_F(GraphPicture, CircleRadiusIsInXUnits)
{
    // 1 x unit = 661 / 13.5 = 48.96 pixels, the y unit is smaller: still a round circle.
    pic.circle(5, 9, 1.0, Color::palette(14));
    const QPoint c = pic.toPixels(5, 9).toPoint();
    // Walks outwards from the centre and returns the distance to the first outline pixel, or -1
    // when there is none within 79 steps.
    auto firstYellow = [&](int dx, int dy) {
        for (int k = 1; k < 80; ++k)
            if (px(pic.image(), c.x() + k * dx, c.y() + k * dy) == qc(Color::palette(14)))
                return k;
        return -1;
    };
    // A radius scaled by each axis on its own would give about 30 pixels up and down, 629 / 21,
    // instead of 49.
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        EXPECT_NEAR(firstYellow(dx, dy), 661 / 13.5, 1.0) << dx << "," << dy;
    // The centre keeps the background: the circle is an outline.
    EXPECT_EQ(px(pic.image(), c.x(), c.y()), qc(Color::fromBgr(0x00800000)));
}

TEST_F(GraphPicture, InsideSolidKeepsAWideOutlineWithinTheBox)
{
    pic.setDrawWidth(3);
    const QPoint a = pic.toPixels(1, 10).toPoint(), b = pic.toPixels(3, 5).toPoint();
    pic.box(1, 10, 3, 5, Color::palette(12));
    // A solid outline 3 pixels wide is centred on the edge and covers one pixel outside the box.
    // The point 20 rows below the corner lies on the left side, clear of the top edge.
    EXPECT_EQ(px(pic.image(), a.x() - 1, a.y() + 20), qc(Color::palette(12))); // solid: centred
    pic.cls();
    pic.setDrawStyle(forms::DrawStyle::InsideSolid);
    pic.box(1, 10, 3, 5, Color::palette(12));
    EXPECT_EQ(px(pic.image(), a.x() - 1, a.y() + 20), qc(Color::fromBgr(0x00800000)));
    // The same width now covers a.x() to a.x() + 2, so a.x() + 3 is background again. The width
    // also has to survive the cls above.
    EXPECT_EQ(px(pic.image(), a.x() + 2, a.y() + 20), qc(Color::palette(12)));
    EXPECT_EQ(px(pic.image(), a.x() + 3, a.y() + 20), qc(Color::fromBgr(0x00800000)));
    EXPECT_EQ(px(pic.image(), b.x(), b.y()), qc(Color::palette(12)));
}

TEST_F(GraphPicture, DrawnWhileHiddenShowsWhenShown)
{
    forms::Line line1(pic);
    line1.setPoints(5, 18.4, 5, 0);
    line1.setColor(Color::fromBgr(0x0000FFFF));
    ASSERT_FALSE(form.isVisible());
    pic.box(0, 0, 11.5, 18.4, Color::palette(15));
    form.show();
    // The grab takes what the widget paints, which includes the line controls; pic.image() holds
    // the drawing alone.
    const QImage shown = pic.hostWidget()->grab().toImage();
    EXPECT_EQ(px(shown, 73, 300), qc(Color::palette(15)));
    // The line control shows on the screen, not in the image.
    const int lx = pic.toPixels(5, 0).toPoint().x();
    EXPECT_EQ(px(shown, lx, 300), qc(Color::fromBgr(0x0000FFFF)));
    EXPECT_EQ(px(pic.image(), lx, 300), qc(Color::fromBgr(0x00800000)));
    line1.setVisible(false);
    // Hiding the line brings back the picture beneath it without drawing again, since the line
    // never changed the image.
    EXPECT_EQ(px(pic.hostWidget()->grab().toImage(), lx, 300), qc(Color::fromBgr(0x00800000)));
    form.hide();
}

// Puts four bytes together with the lowest first; at + 3 must be inside the vector. Each char
// passes through uint8_t because a signed char of 0x80 or more would fill the upper bits with
// ones. The width 661 is such a case: bytes 0x95 and 0x02, 149 + 2 * 256.
std::uint32_t le32(const std::vector<char>& b, std::size_t at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

TEST_F(GraphPicture, SavedBitmapIs24BitOfTheInnerSizeWithoutLineControls)
{
    forms_test::TempFolder dir;
    forms::Line line2(pic);
    line2.setPoints(0, 9, 11.5, 9);
    line2.setColor(Color::fromBgr(0x0000FFFF));
    pic.box(0, 0, 11.5, 18.4, Color::palette(15));
    const std::string file = (dir.path() / "graph.bmp").string();
    pic.savePicture(file);

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // The two headers of a bitmap take 14 + 40 = 54 bytes. Checking the size first keeps the reads
    // below inside the vector.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    // The header holds the width at offset 18, the height at 22 and the bits per pixel at 28. A
    // positive height means that the rows are stored from the bottom up.
    EXPECT_EQ(le32(bytes, 18), 661u);
    EXPECT_EQ(le32(bytes, 22), 629u);
    EXPECT_EQ(std::uint8_t(bytes[28]) | std::uint8_t(bytes[29]) << 8, 24);

    const QImage back(QString::fromStdString(file));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(px(back, 73, 300), qc(Color::palette(15)));
    EXPECT_EQ(px(back, 637, 21), qc(Color::palette(15)));
    const int ly = pic.toPixels(0, 9).toPoint().y();
    // The yellow line control crosses this point on the screen, so the background colour here
    // proves it was left out of the file.
    EXPECT_EQ(px(back, 300, ly), qc(Color::fromBgr(0x00800000)));
}

TEST_F(GraphPicture, SavingIntoAMissingFolderFailsAndLeavesNothing)
{
    forms_test::TempFolder dir;
    const std::string file = (dir.path() / "no" / "graph.bmp").string();
    // The missing folder is not created on the way; the failure is reported as an error.
    EXPECT_THROW(pic.savePicture(file), forms::Error);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(GraphPicture, MouseMoveDeliversUserCoordinatesAndMovesALine)
{
    forms::Line line1(pic);
    line1.setPoints(0, 18.4, 0, 0);
    std::vector<std::pair<float, float>> seen;
    pic.onMouseMove = [&](int button, int shift, float x, float y) {
        EXPECT_EQ(button, 0);
        EXPECT_EQ(shift, 0);
        seen.emplace_back(x, y);
        pic.setMousePointer(forms::MousePointer::Cross);
        line1.setX1(x);
        line1.setX2(x);
    };
    // A point within the inner area, where the drawing's pixel (0, 0) is the widget's corner, so
    // fromPixels can be applied to it directly.
    const QPointF at(300, 200);
    QMouseEvent move(QEvent::MouseMove, at, pic.hostWidget()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers at once, so the handler has run by the time the next line looks at the
    // results.
    QCoreApplication::sendEvent(pic.hostWidget(), &move);
    ASSERT_EQ(seen.size(), 1u);
    const forms::UserPoint u = pic.fromPixels(300, 200);
    // The handler receives floats, so the expected doubles are narrowed the same way; compared as
    // doubles they would differ in the last digits.
    EXPECT_EQ(seen[0].first, float(u.x));
    EXPECT_EQ(seen[0].second, float(u.y));
    EXPECT_EQ(line1.x1(), float(u.x));
    EXPECT_EQ(pic.mousePointer(), forms::MousePointer::Cross);
    EXPECT_EQ(pic.hostWidget()->cursor().shape(), Qt::CrossCursor);
}

TEST(Picture, DefaultScaleIsTwipsAndChildControlsSitInTheInnerArea)
{
    forms::Form form("Form1");
    forms::PictureBox pic(form);
    pic.setPlace(0, 0, 3000, 1500);
    // Without a scale of its own the box counts in twips of the inner area: 3000 / 15 - 4 = 196
    // pixels, so 2940 twips and not 3000.
    EXPECT_EQ(pic.scaleWidth(), (200 - 4) * 15);
    EXPECT_EQ(pic.scaleHeight(), (100 - 4) * 15);
    forms::CommandButton inside(pic);
    inside.setPlace(150, 300, 600, 300);
    // The child hangs on the inner widget, so its place counts from inside the border: 150 twips
    // are 10 pixels from there.
    EXPECT_EQ(inside.widget()->parentWidget(), pic.hostWidget());
    EXPECT_EQ(inside.widget()->geometry(), QRect(10, 20, 40, 20));
}

TEST(WindowGraphics, ShapesAndLinesOnAWindowAreInTwipsUnderTheControls)
{
    forms::Form form("Form9");
    form.setClientSize(6450, 2265);
    forms::Shape Shape1(form);
    Shape1.setPlace(360, 240, 5775, 855);
    Shape1.setBorderColor(Color::fromBgr(0x000000FF));
    forms::Line Line1(form);
    Line1.setPoints(480, 1500, 5880, 1500);
    Line1.setColor(Color::fromBgr(0x000000FF));
    const QImage shot = form.widget()->grab().toImage();
    const QColor red(255, 0, 0), back(240, 240, 240);
    // Row 30 is inside the shape's height, which runs from pixel 16 over 855 / 15 = 57 rows, and
    // clear of its top and bottom edges.
    EXPECT_EQ(px(shot, 24, 30), red);           // left edge of the shape at 360 twips
    EXPECT_EQ(px(shot, 24 + 384, 30), red);     // right edge: 360 + 5775 twips, less one pixel
    // Two pixels in from the edge the window's colour shows, so the shape is not filled.
    EXPECT_EQ(px(shot, 26, 30), back);
    EXPECT_EQ(px(shot, 100, 100), red);         // the line at y 1500 twips
    EXPECT_EQ(px(shot, 100, 99), back);
    Shape1.setVisible(false);
    EXPECT_EQ(px(form.widget()->grab().toImage(), 24, 30), back);
}

TEST(Picture, SettingTheBackColourClearsIt)
{
    forms::Form form("Form1");
    forms::PictureBox pic(form);
    pic.setPlace(0, 0, 1500, 1500);
    pic.pset(750, 750, Color::palette(12));
    // A new back colour wipes the picture and its recorded operations, so it has to be set before
    // anything is drawn.
    pic.setBackColor(Color::palette(1));
    EXPECT_TRUE(pic.drawnOps().empty());
    EXPECT_EQ(px(pic.image(), 48, 48), qc(Color::palette(1)));
}

} // namespace
