/*
 * Lays out the main menu and reacts to its buttons and name labels. Two buttons start a viewer
 * program and end the menu, one opens the references window, and "Exit" runs the shared exit
 * sequence. The user's name arrives through setUserName; a double click on it opens the name
 * dialog with that name filled in. Other windows are reached through the shared MenuWindows
 * reference, which must outlive this form.
 */
#include "menu/main_menu_window.h"

#include "forms/errors.h"
#include "menu/menu_texts.h"
#include "menu/menu_windows.h"
#include "menu/references_window.h"
#include "menu/user_name_dialog.h"
#include "menu/window_look.h"

namespace menu {

namespace {
// The least width of both name labels, in twips; placeOneLine widens them for a longer name.
constexpr double NameLabelWidth = 1005;
}

MainMenuWindow::MainMenuWindow(MenuWindows& windows) : forms::Form("Form11"), windows_(windows)
{
    setCaption("Form11");
    setBorderStyle(forms::BorderStyle::None);
    setClientSize(12270, 9210);
    setStartCentered(true);
    // Needs the client size set above: at 15 twips to the pixel, 12270 by 9210 makes an area of
    // 818 by 614 pixels.
    setWindowPicture(*this, ":/menu/background.png");

    styleLabel(Label1, "Vestrel,  ver.7", Yellow, 27.75, true);
    placeOneLine(Label1, 1440, 1800, 9135, 645);
    styleLabel(Label3, "Vestrel,  ver.7", Red, 27.75, true);
    placeOneLine(Label3, 1455, 1815, 9135, 645);

    styleButton(Command1, "Vestrel", 14.25, true);
    Command1.setPlace(1320, 5520, 4335, 735);
    styleButton(Command2, "Mass Attenuation, Energy transfer and Energy absorption coefficients",
                14.25, true);
    Command2.setPlace(1320, 6360, 4335, 735);
    styleButton(Command4, "Data sources and References", 14.25, true);
    Command4.setPlace(1320, 7200, 4335, 735);
    styleButton(Command3, "Exit", 14.25, true);
    Command3.setPlace(1320, 8040, 1335, 615);

    styleLabel(Label2, "Label2", Red, 18, true);
    placeOneLine(Label2, 9480, 8520, NameLabelWidth, 405);
    styleLabel(Label4, "Label2", Yellow, 18, true);
    placeOneLine(Label4, 9465, 8505, NameLabelWidth, 405);
    Label4.setToolTip(" double click ");

    styleLabel(Label6, FooterText, White, 9.75);
    placeOneLine(Label6, 3480, 8640, 2085, 225);

    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
    Label2.onDblClick = [this] { Label2_DblClick(); };
    Label4.onDblClick = [this] { Label4_DblClick(); };
    // No close box; a close by the keyboard leaves as "Exit" does.
    onUnload = [this] { Command3_Click(); };
}

void MainMenuWindow::setUserName(const std::string& name)
{
    // Each label is placed again after its caption changes, because its width is measured from the
    // text. Starting from the designed width also lets it shrink after a long name.
    Label2.setCaption(name);
    placeOneLine(Label2, 9480, 8520, NameLabelWidth, 405);
    Label4.setCaption(name);
    placeOneLine(Label4, 9465, 8505, NameLabelWidth, 405);
}

void MainMenuWindow::Command1_Click() { startViewer("OrbekSub1.exe"); }

void MainMenuWindow::Command2_Click() { startViewer("OrbekSub2.exe"); }

void MainMenuWindow::Command3_Click() { exitSequence(); }

void MainMenuWindow::Command4_Click() { windows_.references->show(); }

void MainMenuWindow::Label2_DblClick() { editName(Label2.caption()); }

void MainMenuWindow::Label4_DblClick() { editName(Label4.caption()); }

void MainMenuWindow::startViewer(const std::string& programFile)
{
    // The launch marker stays for the viewer; the menu ends once the viewer is on its way.
    try {
        forms::startProgram(programFile, forms::WindowStyle::Normal);
    } catch (const forms::Error&) {
        // The menu stays open after a failed start, so the user can choose again.
        forms::msgBox(CannotStartMessage, forms::MsgIcon::Exclamation, forms::MsgButtons::Ok);
        return;
    }
    forms::endProgram();
}

void MainMenuWindow::editName(const std::string& name)
{
    UserNameDialog& dialog = *windows_.nameDialog;
    // Set after the handle has created the dialog, since the dialog's constructor puts "Text1" in
    // the box.
    dialog.Text1.setText(name);
    dialog.show();
}

} // namespace menu
