/*
 * Lays out a fixed list of data sources, each entry marked by a red square, with one button to
 * close it. The texts come from menu_texts.h and the positions from a table that a single loop
 * applies.
 */
#include "menu/references_window.h"

#include "menu/menu_texts.h"
#include "menu/window_look.h"

namespace menu {

ReferencesWindow::ReferencesWindow() : forms::Form("Form2")
{
    setCaption(" Orbek-4  データ出典");
    setBorderStyle(forms::BorderStyle::None);
    setClientSize(9885, 6600);
    setStartCentered(true);
    setBackColor(White);
    setWindowIcon(*this, ":/menu/references.png");

    // The red squares that mark the three entries.
    const double markTops[] = {1200, 2280, 3960};
    // Pairs each square with its top by index. Each top is 120 twips below that of its entry's
    // title: 1200 for 1080, 2280 for 2160 and 3960 for 3840.
    forms::Shape* marks[] = {&Shape1, &Shape2, &Shape3};
    for (int i = 0; i < 3; ++i) {
        marks[i]->setPlace(360, markTops[i], 135, 135);
        marks[i]->setBorderColor(Red);
        marks[i]->setFillColor(Red);
        marks[i]->setFilled(true);
    }

    // The label is held by reference, so the loop styles the form's own members and not copies.
    struct Entry {
        forms::Label& label;
        const char* text;
        double size, left, top, width, height;
        bool oneLine;
    };
    // The rows marked false hold texts of several lines and keep their exact size: 630 twips, for
    // example, is two lines of 315.
    const Entry entries[] = {
        {Label1, "Data sources and References", 15.75, 480, 480, 3555, 345, true},
        {Label5, XcomTitle, 14.25, 720, 1080, 4470, 315, true},
        {Label6, XcomCitation, 14.25, 720, 1440, 7860, 315, true},
        {Label2, AttenuationTablesTitle, 14.25, 720, 2160, 8835, 1035, false},
        {Label3, AttenuationTablesAuthors, 14.25, 720, 3180, 3375, 315, true},
        {Label4, AttenuationTablesReport, 14.25, 4200, 3180, 4335, 315, true},
        {Label7, EnergyTransferTitle, 14.25, 720, 3840, 7935, 630, false},
        {Label8, EnergyTransferCitation, 14.25, 720, 4560, 7845, 675, false},
    };
    for (const Entry& e : entries) {
        styleLabel(e.label, e.text, forms::Color(), e.size);
        if (e.oneLine)
            placeOneLine(e.label, e.left, e.top, e.width, e.height);
        else
            e.label.setPlace(e.left, e.top, e.width, e.height);
    }

    styleButton(Command3, "Close", 14.25);
    Command3.setPlace(4320, 5640, 1215, 615);
    Command3.onClick = [this] { Command3_Click(); };
}

// Hides the window without ending the program; the menu's handle shows it again.
void ReferencesWindow::Command3_Click() { hide(); }

} // namespace menu
