/*
 * Builds the window of numeric cross sections and handles three ways to pick a row of values: a
 * click in the list, Enter in the energy box, or Enter in the total box. Each path gets a
 * RowValues from the program's module, writes it through showValues and moves the cursor lines in
 * form2's graphs. The arrow buttons only empty the boxes and set the focus; the look-up itself
 * waits for Enter. The CSV button opens form8, whose "OK" runs in Sub1Program.
 */
#include "common/lenient_number.h"
#include "common/number_format.h"
#include "forms/controls.h"
#include "xsec_viewer/lookups.h"
#include "xsec_viewer/pictures.h"
#include "xsec_viewer/xsec_windows.h"

namespace xsec {

namespace {

const char* const Serif = "Times New Roman";
const forms::Color DarkBlue = forms::Color::fromBgr(0x00800000);
const forms::Color LightCyan = forms::Color::fromBgr(0x00FFFFC0);

// Three decimals and a two-digit exponent: 0.01234 is shown as 1.234E-02.
std::string e3(double v) { return orbek::formatNumber(v, "0.000E+00"); }

void heading(forms::Label& l, const char* text, double left, double top, double width)
{
    l.setCaption(text);
    l.setFont(Serif, 11.25);
    l.setForeColor(DarkBlue);
    l.setTransparent(true);
    l.setAlignment(forms::Alignment::Center);
    l.setPlace(left, top, width, 255);
}

void outOfRange() { forms::msgBox("This value is out of range.", forms::MsgIcon::Exclamation); }

} // namespace

CrossSectionValueWindow::CrossSectionValueWindow(Sub1Program& program)
    : forms::Form("Form10"), program_(program)
{
    setCaption("Form10");
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setClientSize(9480, 11520);
    setScreenPlace(16470, 0);

    Label1.setCaption("Photon Cross Sections");
    Label1.setFont(Serif, 18);
    Label1.setForeColor(DarkBlue);
    Label1.setTransparent(true);
    Label1.setPlace(240, 120, 5000, 450);

    // Column headings over the list's fixed columns: one blank, then 9 characters a field
    // and one between (144 twips a character at 12 pt fixed pitch).
    const double list = 300, ch = 144;
    // Left edge of a list field, counted from 0: field 0 starts at 300 + 144 * 1 = 444, field 1 at
    // 300 + 144 * 11 = 1884. The headings line up only while the list keeps its fixed-pitch font
    // and column widths.
    auto col = [&](int field) { return list + ch * (1 + 10 * field); };
    const double w = 9 * ch;
    heading(Label23, "Photon", col(0), 660, w);
    heading(Label8, "energy", col(0), 900, w);
    heading(Label7, "MeV", col(0), 1140, w);
    heading(Label10, "Coherent", col(1), 660, w);
    heading(Label12, "Incoherent", col(2), 660, w);
    // 19 characters are two fields of 9 and the blank between them, so the text is centred over
    // both scattering columns.
    heading(Label9, "Scattering", col(1), 900, 19 * ch);
    heading(Label13, "Photo-Electric", col(3), 660, w + 2 * ch);
    heading(Label15, "Absorption", col(3), 900, w);
    heading(Label16, "Pair Production", col(4), 660, 19 * ch);
    heading(Label20, "in Nuclear  in Electron", col(4), 900, 19 * ch);
    heading(Label22, "Field", col(4), 1140, w);
    heading(Label24, "Field", col(5), 1140, w);
    // Fields 1 to 5 get their unit here; field 0 is the energy and has "MeV" instead. The unit is
    // put together from three labels because the "2" sits 40 twips higher and is smaller.
    for (int i = 0; i < 5; ++i) {
        const double left = col(i + 1) + 3 * ch;
        heading(Label17[i], "cm", left, 1380, 300);
        heading(Label19[i], "2", left + 300, 1340, 120);
        // Has to follow heading(), which sets 11.25 for its label.
        Label19[i].setFontSize(7.5);
        heading(Label18[i], "/g", left + 420, 1380, 300);
    }

    List1.setFont("fixed", 12);
    List1.setPlace(240, 1680, 9000, 5700);

    // Holds references, so the loop below sets up the window's own controls and not copies.
    struct Row {
        forms::Label& label;
        const char* caption;
        forms::TextBox& box;
        forms::Label& unit;
        const char* unitText;
    };
    // Listed in screen order, with the total last although its box is Text4. The loop's extra gap
    // and the place of Command3 both count on the total being row 6.
    const Row rows[7] = {
        {Label11, "Photon energy            ", Text3, Label26, "MeV"},
        {Label25, "Coherent scattering", Text5, Label6, "cm2/g"},
        {Label28, "Incoherent scattering", Text6, Label5, "cm2/g"},
        {Label29, "Photo-Electric absorption", Text7, Label4, "cm2/g"},
        {Label30, "Pair production in nuclear field", Text8, Label3, "cm2/g"},
        {Label31, "Pair production in electron field", Text9, Label2, "cm2/g"},
        {Label32, "Total mass attenuation coefficient", Text4, Label35, "cm2/g"},
    };
    for (int k = 0; k < 7; ++k) {
        // Rows are 420 twips apart, and the total is set off by 120 more: row 0 is at 7620, row 5
        // at 9720, row 6 at 10260.
        const double top = 7620 + 420 * k + (k == 6 ? 120 : 0);
        const Row& r = rows[k];
        r.label.setCaption(r.caption);
        r.label.setFont(Serif, 12);
        r.label.setBackColor(LightYellow);
        r.label.setPlace(240, top, 4215, 330);
        r.box.setFont(Serif, 12);
        r.box.setBackColor(LightCyan);
        r.box.setToolTip(" Input μ/ρ ");
        r.box.setPlace(4560, top, 2295, 330);
        r.unit.setCaption(r.unitText);
        r.unit.setFont(Serif, 12);
        r.unit.setTransparent(true);
        r.unit.setPlace(6960, top, 900, 330);
    }
    // Replaces the μ/ρ tip that the loop gave to all seven boxes, so it must come after it.
    Text3.setToolTip(" Input photon energy ");
    Command1.setPlace(7920, 7620, 495, 330);
    Command1.setToolTip(" input photon energy ");
    // Same sum as the loop's for row 6, which keeps the arrow level with the total box; change
    // both together.
    Command3.setPlace(7920, 7620 + 420 * 6 + 120, 495, 330);
    Command3.setToolTip(" input μ/ρ ");
    for (forms::CommandButton* b : {&Command1, &Command3}) {
        b->setCaption("⇒");
        b->setFont(Serif, 12);
        b->setBackColor(forms::Color::fromBgr(0x0000FFFF));
        b->setGraphicalStyle(true);
    }
    Command5.setCaption("Save in \"csv format\"");
    Command5.setToolTip("エクセル CSV形式で保存");
    Command5.setFont(Serif, 14.25);
    Command5.setBackColor(LightYellow);
    Command5.setGraphicalStyle(true);
    Command5.setPlace(240, 10920, 3255, 495);
    Picture2.setBorder(forms::PictureBorder::None);
    Picture2.setPlace(8640, 10920, 480, 480);
    Picture2.setToolTip("　触るな！　");
    Picture2.setPicture(logoPicture());

    List1.onClick = [this] { List1_Click(); };
    // Only the energy and the total can start a look-up; the other five boxes have no key handler.
    Text3.onKeyPress = [this](int k) { Text3_KeyPress(k); };
    Text4.onKeyPress = [this](int k) { Text4_KeyPress(k); };
    Command1.onClick = [this] { Command1_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command5.onClick = [this] { Command5_Click(); };
}

std::vector<forms::TextBox*> CrossSectionValueWindow::boxes()
{
    return {&Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9};
}

// Screen order, which is not the order of boxes(): index 1 is the coherent label here but the
// total's box there, so the two lists cannot be paired by index.
std::vector<forms::Label*> CrossSectionValueWindow::valueLabels()
{
    return {&Label11, &Label25, &Label28, &Label29, &Label30, &Label31, &Label32};
}

// All seven arguments are doubles, so a swapped pair would compile unnoticed. The total comes last
// here but goes to Text4, the second box.
void CrossSectionValueWindow::showValues(double energy, double coherent, double incoherent,
                                         double photoelectric, double pairNuclear,
                                         double pairElectron, double total)
{
    Text3.setText(e3(energy));
    Text4.setText(e3(total));
    Text5.setText(e3(coherent));
    Text6.setText(e3(incoherent));
    Text7.setText(e3(photoelectric));
    Text8.setText(e3(pairNuclear));
    Text9.setText(e3(pairElectron));
}

void CrossSectionValueWindow::clearBoxes()
{
    for (forms::TextBox* t : boxes())
        t->setText("");
}

void CrossSectionValueWindow::List1_Click()
{
    // Module rows count from 1 and list entries from 0; an index of -1 becomes row 0 and is
    // dropped by the check below.
    const int r = List1.listIndex() + 1;
    if (r < 1 || r > MaxRows)
        return;
    const RowValues v = rowValues(program_.module, r);
    showValues(v.energy, v.coherent, v.incoherent, v.photoelectric, v.pairNuclear, v.pairElectron,
               v.total);
    // A row above 100 still fills the boxes but leaves the cursor lines as they were.
    if (v.energy <= 100) {
        CrossSectionGraphWindow& g = *program_.form2;
        const float x = cursorX(v.energy);
        // One x for both ends makes a vertical line, and the same x in Line1 and Line3 marks the
        // energy in both graphs. Line2, the horizontal one, is not moved by a list click.
        g.Line1.setX1(x);
        g.Line1.setX2(x);
        g.Line3.setX1(x);
        g.Line3.setX2(x);
        g.Line1.setVisible(true);
        g.Line3.setVisible(true);
    }
}

namespace {

// Marks a look-up's result: a cross of Line1 and Line2 in the upper picture, and in the other
// picture only the vertical Line3 at the same x. Line4 is left alone.
void placeCursor(CrossSectionGraphWindow& g, const LookupResult& r)
{
    g.Line1.setX1(r.cursorX);
    g.Line1.setX2(g.Line1.x1());
    g.Line2.setY1(r.cursorY);
    g.Line2.setY2(g.Line2.y1());
    g.Line1.setVisible(true);
    g.Line2.setVisible(true);
    g.Line3.setX1(g.Line1.x1());
    g.Line3.setX2(g.Line1.x1());
    g.Line3.setVisible(true);
}

} // namespace

void CrossSectionValueWindow::Text3_KeyPress(int keyAscii)
{
    if (keyAscii != forms::key::Enter)
        return;
    const LookupResult r = energyLookup(program_.module, orbek::lenientValue(Text3.text()));
    // Every outcome other than Ok gets the same message here, and r.values is read only after this
    // check.
    if (r.outcome != LookupOutcome::Ok) {
        outOfRange();
        Text3.setText("");
        Text4.setText("");
        return;
    }
    const RowValues& v = r.values;
    showValues(v.energy, v.coherent, v.incoherent, v.photoelectric, v.pairNuclear, v.pairElectron,
               v.total);
    placeCursor(*program_.form2, r);
}

void CrossSectionValueWindow::Text4_KeyPress(int keyAscii)
{
    if (keyAscii != forms::key::Enter)
        return;
    // The reverse look-up, from a total to its row, can fail in two ways: out of range empties all
    // the boxes, while a calculation error empties only the typed one. Both return before the
    // values or the cursor are touched.
    const LookupResult r = totalLookup(program_.module, orbek::lenientValue(Text4.text()));
    if (r.outcome == LookupOutcome::OutOfRange) {
        outOfRange();
        clearBoxes();
        return;
    }
    if (r.outcome == LookupOutcome::CalculationError) {
        forms::msgBox("Calculation error", forms::MsgIcon::Exclamation);
        Text4.setText("");
        return;
    }
    const RowValues& v = r.values;
    showValues(v.energy, v.coherent, v.incoherent, v.photoelectric, v.pairNuclear, v.pairElectron,
               v.total);
    placeCursor(*program_.form2, r);
}

void CrossSectionValueWindow::Command1_Click()
{
    clearBoxes();
    Text3.setFocus();
}

void CrossSectionValueWindow::Command3_Click()
{
    clearBoxes();
    Text4.setFocus();
}

void CrossSectionValueWindow::Command5_Click() { program_.form8->open(); }

} // namespace xsec
