/*
 * Builds the window with the two graph pictures and turns pointer movement over them into a cursor
 * read-out. Both mouse handlers feed one routine, which asks readoutAt for the nearest table row,
 * moves the yellow lines to the pointer and selects that row in the value window's list. The
 * button hands the current material to the enlarged view.
 */
#include <exception>

#include "xsec_viewer/lookups.h"
#include "xsec_viewer/xsec_windows.h"

namespace xsec {

namespace {
const char* const Serif = "Times New Roman";
const forms::Color Yellow = forms::Color::fromBgr(0x0000FFFF);
} // namespace

CrossSectionGraphWindow::CrossSectionGraphWindow(Sub1Program& program)
    : forms::Form("Form2"), program_(program)
{
    setClientSize(10230, 14400);
    setScreenPlace(6090, 0);
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setCaption("");
    Picture1.setPlace(120, 0, 9975, 9495);
    Picture1.setScale(-1.5, 19.1, 13.5, -21);
    Picture1.setFont(Serif, 14.25);
    Picture2.setPlace(120, 10080, 9975, 4215);
    Picture2.setScale(-1.5, 10.5, 13.5, -11);
    Picture2.setFont(Serif, 15.75);
    for (forms::PictureBox* p : {&Picture1, &Picture2}) {
        p->setForeColor(forms::Color::fromBgr(0x00FFFFFF));
        p->setBackColor(forms::Color::fromBgr(0x00800000));
    }
    Command1.setPlace(240, 9480, 2655, 450);
    Command1.setCaption("Enlarged View");
    Command1.setFont(Serif, 14.25);
    Command1.setBackColor(LightYellow);
    Command1.setGraphicalStyle(true);

    Line1.setPoints(0, 18.4f, 0, 0);
    Line2.setPoints(0, 0, 11.5f, 0);
    Line3.setPoints(0, 10, 0, 0);
    Line4.setPoints(0, 0, 11.5f, 0);
    for (forms::Line* l : {&Line1, &Line2, &Line3, &Line4}) {
        l->setColor(Yellow);
        l->setWidth(1);
        l->setVisible(false);
    }

    Picture1.onMouseMove = [this](int b, int s, float x, float y) { Picture1_MouseMove(b, s, x, y); };
    Picture2.onMouseMove = [this](int b, int s, float x, float y) { Picture2_MouseMove(b, s, x, y); };
    Command1.onClick = [this] { Command1_Click(); };
}

void CrossSectionGraphWindow::readout(forms::PictureBox& picture, float x, float y, double upperY,
                                      bool absolute)
{
    try {
        const Readout r = readoutAt(program_.module, x, y, upperY);
        if (r.kind == ReadoutKind::Outside) {
            picture.setMousePointer(forms::MousePointer::Default);
            for (forms::Line* l : {&Line1, &Line2, &Line3, &Line4})
                l->setVisible(false);
            return;
        }
        picture.setMousePointer(forms::MousePointer::Cross);
        // The pointer is already a cross here, but lines and list selection keep their earlier
        // state.
        if (r.kind == ReadoutKind::NoRow)
            return;
        Line1.setX1(x);
        Line1.setX2(x);
        if (absolute) {
            Line2.setY1(y);
            Line2.setY2(y);
        }
        Line3.setX1(x);
        Line3.setX2(x);
        if (!absolute) {
            Line4.setY1(y);
            Line4.setY2(y);
        }
        Line1.setVisible(true);
        (absolute ? Line2 : Line3).setVisible(true);
        (absolute ? Line3 : Line4).setVisible(true);
        // Table rows count from 1 and list entries from 0, so row 5 selects entry 4.
        program_.form10->List1.setListIndex(r.row - 1);
    } catch (const std::exception&) {
        // The read-out leaves its handler; what it did so far stays.
    }
}

void CrossSectionGraphWindow::Picture1_MouseMove(int, int, float x, float y)
{
    readout(Picture1, x, y, AbsoluteGraphUpperY, true);
}

void CrossSectionGraphWindow::Picture2_MouseMove(int, int, float x, float y)
{
    readout(Picture2, x, y, FractionGraphUpperY, false);
}

void CrossSectionGraphWindow::Command1_Click()
{
    if (program_.loading)
        return; // the caption it would copy is not the new material's yet
    // Disabling the button afterwards keeps one material from being added twice; the main window
    // enables it again when it loads the next one.
    program_.AddToEnlargedView();
    Command1.setEnabled(false);
}

} // namespace xsec
