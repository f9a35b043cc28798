/*
 * Builds the graph window and the enlarged view and ties both to the shared program state.
 * drawGraphs plays the current module's steps into the two pictures; a mouse move over either goes
 * through readout, which finds the nearest table row, moves the cursor lines, shows the ratio and
 * selects the row in form7's list. Command1 adds the current curves to the enlarged view, and that
 * view's Command2 resets it. The module's enlargedViewInUse flag links the two windows and has to
 * change in step with their captions and buttons.
 */
#include "coef_viewer/coef_windows.h"
#include "coef_viewer/graph_geometry.h"
#include "coef_viewer/pictures.h"
#include "common/number_format.h"
#include "xsec_viewer/graph_player.h"

namespace coef {

namespace {
const char* const Serif = "Times New Roman";
const forms::Color DarkBlue = forms::Color::palette(1);
} // namespace

CoefficientGraphWindow::CoefficientGraphWindow(Sub2Program& program) : forms::Form("Form2"), program_(program)
{
    setCaption("");
    setClientSize(10830, 14400);
    setScreenPlace(6100, 0);
    setDefaultFont(forms::font(Serif, 12));
    Picture1.setPlace(120, 120, 10575, 10215);
    Picture2.setPlace(120, 10440, 10575, 3855);
    for (forms::PictureBox* p : {&Picture1, &Picture2}) {
        p->setBackColor(DarkBlue);
        p->setForeColor(forms::Color::palette(15));
        p->setFont(Serif, 12);
    }
    Picture2.setFont(Serif, 15.75);
    // The enlarged view's picture uses the same four numbers, so the same steps fit both. They
    // leave a margin around the 11.5 by 16.1 plot for the axis labels at negative coordinates.
    Picture1.setScale(-1.5, 16.6, 13.5, -18.5);
    // The horizontal numbers and the width of 10575 match Picture1, so an energy stands at the
    // same place in both pictures.
    Picture2.setScale(-1.5, 1.02, 13.5, -1.1);
    Command1.setPlace(0, 9720, 2775, 375);
    Command1.setCaption("Add to Enlaged View");
    Command1.setFont(Serif, 14.25);
    Command1.setBackColor(xsec::LightYellow);
    Command1.setGraphicalStyle(true);
    Picture3.setPlace(0, 720, 735, 690);
    Picture3.setBorder(forms::PictureBorder::None);
    Picture3.setPicture(ratioPicture(49, 46));
    Text1.setPlace(58, 1440, 735, 390);
    Text1.setFont(Serif, 12);
    Text1.setLocked(true);
    // Cursor lines: the horizontal ones span the plot's width, the vertical ones its height.
    Line1.setPoints(0, 0, 0, 16.1f);
    Line1.setColor(forms::Color::palette(15));
    // The cursor lines take the colours of their curves: 14 for muRho on Line2, 10 for muTrRho on
    // Line4, 12 for muEnRho on Line3.
    Line2.setPoints(0, 0, 11.5f, 0);
    Line2.setColor(forms::Color::palette(14));
    Line4.setPoints(0, 0, 11.5f, 0);
    Line4.setColor(forms::Color::palette(10));
    Line3.setPoints(0, 0, 11.5f, 0);
    Line3.setColor(forms::Color::palette(12));
    Line5.setPoints(0, 0, 0, 1.0f);
    Line5.setColor(forms::Color::palette(15));
    hideCursor();
    Picture1.onMouseMove = [this](int b, int s, float x, float y) { Picture1_MouseMove(b, s, x, y); };
    Picture2.onMouseMove = [this](int b, int s, float x, float y) { Picture2_MouseMove(b, s, x, y); };
    Command1.onClick = [this] { Command1_Click(); };
}

void CoefficientGraphWindow::hideCursor()
{
    for (forms::Line* l : {&Line1, &Line2, &Line4, &Line3, &Line5})
        l->setVisible(false);
}

// Call it once the module holds the new table. The cursor is hidden because its lines still stand
// at a row of the table drawn before.
void CoefficientGraphWindow::drawGraphs()
{
    xsec::playSteps(Picture1, coefficientGraph(program_.module));
    xsec::playSteps(Picture2, ratioGraph(program_.module));
    hideCursor();
}

void CoefficientGraphWindow::placeCursor(double energy, double mu, double muTr, double muEn)
{
    const float x = cursorX(energy);
    Line1.setX1(x);
    Line1.setX2(x);
    Line2.setY1(cursorY(mu));
    Line2.setY2(cursorY(mu));
    Line4.setY1(cursorY(muTr));
    Line4.setY2(cursorY(muTr));
    Line3.setY1(cursorY(muEn));
    Line3.setY2(cursorY(muEn));
    for (forms::Line* l : {&Line1, &Line2, &Line4, &Line3})
        l->setVisible(true);
    // Line5 copies Line1's position, so the cursor in the ratio plot stands at the very same
    // energy.
    Line5.setX1(Line1.x1());
    Line5.setX2(Line1.x1());
    Line5.setVisible(true);
}

// Serves both pictures, which share the energy axis. y matters just for the region test; the row
// is chosen by x alone.
void CoefficientGraphWindow::readout(forms::PictureBox& picture, float x, float y, const char* ratioPattern)
{
    const CoefficientModule& m = program_.module;
    if (!inReadoutRegion(x, y)) {
        picture.setMousePointer(forms::MousePointer::Default);
        hideCursor();
        Text1.setText("");
        return;
    }
    picture.setMousePointer(forms::MousePointer::Cross);
    const std::optional<int> n = nearestRow(m, x);
    if (!n)
        return; // no row on one side of the pointer: nothing moves
    placeCursor(m.energy[*n], m.muRho[*n], m.muTrRho[*n], m.muEnRho[*n]);
    Text1.setText(orbek::formatNumber(m.muEnRho[*n] / m.muTrRho[*n], ratioPattern));
    CoefficientTableWindow& tw = *program_.form7;
    // List entries count from 0 and rows from 1, so row 5 selects entry 4. The test skips the
    // selection when the list is shorter than the table.
    if (*n - 1 < tw.List1.listCount())
        tw.List1.setListIndex(*n - 1);
}

void CoefficientGraphWindow::Picture1_MouseMove(int, int, float x, float y) { readout(Picture1, x, y, " 0.000"); }

void CoefficientGraphWindow::Picture2_MouseMove(int, int, float x, float y) { readout(Picture2, x, y, "0.000"); }

// The first material replaces the enlarged view's caption and later ones are appended with "&".
// The flag is set after AddToEnlargedView, so that call still finds 0 for the first material.
// Disabling the button keeps the same table from being added twice; loading a table or resetting
// the view enables it again.
void CoefficientGraphWindow::Command1_Click()
{
    EnlargedViewWindow& ev = *program_.form3;
    if (program_.module.enlargedViewInUse == 0)
        ev.setCaption(caption());
    else
        ev.setCaption(ev.caption() + "  & " + caption());
    program_.AddToEnlargedView();
    program_.module.enlargedViewInUse = 1;
    Command1.setEnabled(false);
    ev.show();
}

// The two lambdas given to the base capture the constructor's parameter, because program_ is not
// yet initialised while the base is being built.
EnlargedViewWindow::EnlargedViewWindow(Sub2Program& program)
    : xsec::EnlargedViewFrame(
          "Form3", 12405, 12975, [&program] { return program.module.enlargedViewInUse; },
          [&program]() -> xsec::ImageSaveDialog& { return *program.form9; }),
      program_(program)
{
    Picture1.setPlace(0, 0, 12375, 12975);
    Picture1.setBackColor(DarkBlue);
    Picture1.setForeColor(forms::Color::palette(15));
    Picture1.setFont(Serif, 15.75);
    Picture1.setScale(-1.5, 16.6, 13.5, -18.5);
    Command1.setPlace(120, 12480, 3255, 450);
    Command2.setPlace(10800, 12480, 1455, 450);
    Command1.setFont(Serif, 15.75);
    Command2.setFont(Serif, 15.75);
    Command2.onClick = [this] { Command2_Click(); };
}

// Puts the flag back to 0, so the next material starts a fresh caption, and frees the graph
// window's button for the table it still shows.
void EnlargedViewWindow::Command2_Click()
{
    CoefficientGraphWindow& gw = *program_.form2;
    gw.Command1.setCaption("Enlarded View");
    gw.Command1.setEnabled(true);
    program_.module.enlargedViewInUse = 0;
    program_.ResetEnlargedView();
    hide();
}

} // namespace coef
