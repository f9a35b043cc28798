/*
 * Builds the table window and the composition window and answers their clicks and keys. In the
 * table window a chosen list row, a typed energy or a typed coefficient leads to one point of the
 * material in the shared module; that point fills all four boxes and moves the cursor of the graph
 * window, form2. Typed numbers take effect on Enter only. The composition window is filled from
 * the same module by a button of the main window before it is shown.
 */
#include "coef_viewer/coef_windows.h"
#include "coef_viewer/graph_geometry.h"
#include "coef_viewer/pictures.h"
#include "common/lenient_number.h"
#include "common/number_format.h"
#include "forms/local_text.h"
#include "xsec_viewer/graph_player.h"

namespace coef {

namespace {
const char* const Serif = "Times New Roman";
// fromBgr takes blue from the higher byte: 0x00FFFFC0 is red C0, green FF and blue FF.
const forms::Color LightCyan = forms::Color::fromBgr(0x00FFFFC0);
} // namespace

CoefficientTableWindow::CoefficientTableWindow(Sub2Program& program) : forms::Form("Form7"), program_(program)
{
    setCaption("Form7");
    setClientSize(6990, 14400);
    setScreenPlace(17000, 0);
    auto label = [](forms::Label& l, const char* text, double left, double top, double size = 14.25) {
        l.setCaption(text);
        l.setFont(Serif, size);
        l.setTransparent(true);
        l.setPlace(left, top, 1500, 405);
    };
    label(Label3, "Photon", 360, 0);
    label(Label23, "energy", 420, 270);
    label(Label7, "MeV", 720, 720);
    label(Label8, "μ/ρ", 2220, 210);
    label(Label24, "μ  /ρ", 3555, 210);
    label(Label25, "tr", 3870, 300, 9.75);
    label(Label9, "μ  /ρ", 5115, 210);
    label(Label10, "en", 5370, 300, 9.75);
    // A full-width μ of the Gothic leaves the gap that the subscript is set into.
    Label24.setFont("MS PGothic", 14.25);
    Label9.setFont("MS PGothic", 14.25);
    // The unit cm2/g is put together from three labels, with the small 2 set 60 units higher than
    // its neighbours.
    label(Label17, "cm", 3465, 720);
    label(Label19, "2", 3885, 660, 9.75);
    label(Label18, "/g", 4035, 720);
    List1.setPlace(210, 1200, 6495, 8895);
    List1.setFont("ＭＳ Ｐゴシック", 14.25);

    // One entry for each input line, holding references to the window's own controls. On screen
    // muTrRho with Text6 stands above muEnRho with Text5, so the box numbers do not follow the
    // rows, and the handlers below must be paired by column.
    struct Row {
        forms::Label& label;
        const char* caption;
        forms::CommandButton& clear;
        forms::TextBox& box;
        const char* tip;
        forms::Label& unit;
        const char* unitText;
        double top;
    } rows[] = {
        {Label11, "Photon energy", Command1, Text3, " Input photon energy ", Label14, "MeV", 10440},
        {Label20, "μ/ρ", Command2, Text4, "Input mass attenuation coefficient", Label2, "cm2/g", 10920},
        {Label12, "μtr/ρ", Command3, Text6, " Input photon energy ", Label1, "cm2/g", 11400},
        {Label13, "μen/ρ", Command4, Text5, "Input mass energy absorption coefficient", Label16, "cm2/g", 11880},
    };
    for (Row& r : rows) {
        r.label.setCaption(r.caption);
        r.label.setFont(Serif, 14.25);
        r.label.setTransparent(true);
        r.label.setPlace(360, r.top, 2535, 405);
        r.clear.setCaption("⇒");
        r.clear.setPlace(2880, r.top, 495, 390);
        r.clear.setBackColor(forms::Color::fromBgr(0x0000FFFF));
        r.clear.setGraphicalStyle(true);
        r.box.setPlace(3360, r.top, 2175, 495);
        r.box.setBackColor(LightCyan);
        r.box.setFont("メイリオ", 14.25);
        r.box.setToolTip(r.tip);
        r.unit.setCaption(r.unitText);
        r.unit.setFont(Serif, 14.25);
        r.unit.setTransparent(true);
        r.unit.setPlace(5520, r.top, 1200, 405);
    }
    Command6.setCaption("Save in \"csv format\"");
    Command6.setPlace(360, 12840, 5295, 495);
    Command5.setCaption("Create data with equal energy intevals");
    Command5.setPlace(360, 13560, 5295, 495);
    for (forms::CommandButton* b : {&Command5, &Command6}) {
        b->setFont(Serif, 14.25);
        b->setBackColor(xsec::LightYellow);
        b->setGraphicalStyle(true);
    }
    Picture2.setPlace(6000, 13320, 480, 480);
    Picture2.setBorder(forms::PictureBorder::None);
    Picture2.setPicture(dogPicture());
    Picture2.setToolTip(" 触るな ! ");

    Command1.onClick = [this] { clearButton(Text3); };
    Command2.onClick = [this] { clearButton(Text4); };
    Command3.onClick = [this] { clearButton(Text6); };
    Command4.onClick = [this] { clearButton(Text5); };
    List1.onClick = [this] { List1_Click(); };
    Text3.onKeyDown = [this](int k, int s) { Text3_KeyDown(k, s); };
    // The three coefficient boxes share one handler; the column tells it which box was typed in.
    Text4.onKeyDown = [this](int k, int) { valueKeyDown(Column::MuRho, k); };
    Text5.onKeyDown = [this](int k, int) { valueKeyDown(Column::MuEnRho, k); };
    Text6.onKeyDown = [this](int k, int) { valueKeyDown(Column::MuTrRho, k); };
    Command5.onClick = [this] { Command5_Click(); };
    Command6.onClick = [this] { Command6_Click(); };
}

// Empties all four boxes, not just its own, because they show one point together and a leftover
// value would not belong to the next entry. The focus then goes to the box beside the pressed
// button.
void CoefficientTableWindow::clearButton(forms::TextBox& own)
{
    for (forms::TextBox* t : {&Text3, &Text4, &Text5, &Text6})
        t->setText("");
    own.setFocus();
}

void CoefficientTableWindow::List1_Click()
{
    const CoefficientModule& m = program_.module;
    // List rows count from 0 and the module's points from 1, so row 0 is point 1. An index of -1
    // gives k = 0 and ends here, as does a row past pointCount.
    const int k = List1.listIndex() + 1;
    if (k < 1 || k > m.pointCount)
        return;
    Text3.setText(orbek::formatNumber(m.energy[k], "0.0000E+00"));
    Text4.setText(orbek::formatNumber(m.muRho[k], "0.000E+00"));
    Text6.setText(orbek::formatNumber(m.muTrRho[k], "0.000E+00"));
    Text5.setText(orbek::formatNumber(m.muEnRho[k], "0.000E+00"));
    CoefficientGraphWindow& gw = *program_.form2;
    gw.placeCursor(m.energy[k], m.muRho[k], m.muTrRho[k], m.muEnRho[k]);
    gw.Text1.setText(orbek::formatNumber(m.muEnRho[k] / m.muTrRho[k], "0.000"));
}

void CoefficientTableWindow::Text3_KeyDown(int keyCode, int)
{
    if (keyCode != forms::key::Enter)
        return;
    // lenientValue drops blanks and stops at the first character that does not fit, so "1.25 MeV"
    // is taken as 1.25.
    const double e = orbek::lenientValue(Text3.text());
    const LookupResult r = energyLookup(program_.module, e);
    // Every outcome but Found gets the same message; the other boxes and the graph cursor keep the
    // previous point.
    if (r.outcome != LookupOutcome::Found) {
        forms::msgBox("This energy is out of range.", forms::MsgIcon::Exclamation);
        Text3.setText("");
        return;
    }
    Text3.setText(orbek::formatNumber(e, "0.0000E+00"));
    Text4.setText(orbek::formatNumber(r.values.muRho, "0.000E+00"));
    Text6.setText(orbek::formatNumber(r.values.muTrRho, "0.000E+00"));
    Text5.setText(orbek::formatNumber(r.values.muEnRho, "0.000E+00"));
    CoefficientGraphWindow& gw = *program_.form2;
    gw.placeCursor(e, r.values.muRho, r.values.muTrRho, r.values.muEnRho);
    gw.Text1.setText(orbek::formatNumber(r.values.muTrRho / r.values.muRho, "0.000"));
}

// Works the other way round from Text3_KeyDown: valueLookup searches the given column for the
// typed value and returns the energy with all three coefficients there.
void CoefficientTableWindow::valueKeyDown(Column column, int keyCode)
{
    if (keyCode != forms::key::Enter)
        return;
    forms::TextBox& typed = column == Column::MuRho ? Text4 : column == Column::MuEnRho ? Text5 : Text6;
    const double v = orbek::lenientValue(typed.text());
    const LookupResult r = valueLookup(program_.module, column, v);
    // A value outside the column and any other failure get different messages; both clear just the
    // typed box and leave the rest standing.
    if (r.outcome == LookupOutcome::ValueOutOfRange) {
        forms::msgBox("This value is out of range.", forms::MsgIcon::Exclamation);
        typed.setText("");
        return;
    }
    if (r.outcome != LookupOutcome::Found) {
        forms::msgBox("Calculation error", forms::MsgIcon::Exclamation);
        typed.setText("");
        return;
    }
    // The energy shows one more decimal when it was found from muTrRho or muEnRho: 0.5 reads
    // 5.0000E-01 from muRho and 5.00000E-01 from the other two.
    Text3.setText(orbek::formatNumber(r.energy, column == Column::MuRho ? "0.0000E+00" : "0.00000E+00"));
    Text4.setText(orbek::formatNumber(r.values.muRho, "0.000E+00"));
    Text6.setText(orbek::formatNumber(r.values.muTrRho, "0.000E+00"));
    Text5.setText(orbek::formatNumber(r.values.muEnRho, "0.000E+00"));
    CoefficientGraphWindow& gw = *program_.form2;
    gw.placeCursor(r.energy, r.values.muRho, r.values.muTrRho, r.values.muEnRho);
    gw.Text1.setText(orbek::formatNumber(r.values.muTrRho / r.values.muRho, "0.000"));
}

void CoefficientTableWindow::Command5_Click() { program_.form5->open(); }

// The dialog of form8 calls Sub2Program::writeCoefficientCsv, which reads the material file again
// instead of using this window's list.
void CoefficientTableWindow::Command6_Click() { program_.form8->open(); }

CompositionWindow::CompositionWindow(Sub2Program& program) : forms::Form("Form4"), program_(program)
{
    setCaption("Form4");
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setClientSize(4590, 6435);
    setDefaultFont(forms::font("Century", 11.25));
    Label1.setCaption("Composition of");
    Label1.setFont(Serif, 14.25);
    Label1.setTransparent(true);
    Label1.setPlace(240, 0, 2500, 375);
    Label2.setCaption("Label2");
    Label2.setFont(Serif, 14.25);
    Label2.setTransparent(true);
    Label2.setPlace(1920, 360, 2600, 375);
    Picture1.setPlace(120, 720, 4335, 5295);
    Picture1.setBackColor(forms::Color::palette(15));
    Picture1.setForeColor(forms::Color::palette(0));
    Picture1.setFont(Serif, 11.25);
    Picture1.setScale(-0.5, -0.5, 11, 17.094);
    Command1.setCaption("Close");
    Command1.setFont(Serif, 12);
    Command1.setBackColor(xsec::LightYellow);
    Command1.setGraphicalStyle(true);
    Command1.setPlace(3480, 6000, 975, 375);
    Command1.onClick = [this] { Command1_Click(); };
}

// Only hides the window, so Command4_Click can fill and show it again.
void CompositionWindow::Command1_Click() { hide(); }

void CoefficientMainWindow::Command4_Click()
{
    CompositionWindow& w = *program_.form4;
    // Caption, name and table are renewed on each click, since the window may still hold those of
    // an earlier material. show comes last so that the old content does not appear first.
    w.setCaption(program_.module.compositionCaption);
    w.Label2.setCaption(Text1.text());
    xsec::playSteps(w.Picture1, compositionTable(program_.module));
    w.show();
}

} // namespace coef
