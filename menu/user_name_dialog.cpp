/*
 * Lets the user enter a name, saves it and moves on to the menu. "OK" stores the name, then the
 * launch marker, and only then shows the menu under that name and hides the dialog and the start
 * window. "Cancel" saves nothing and goes back to the start window. The caller sets the text of
 * the box before showing the dialog.
 */
#include "menu/user_name_dialog.h"

#include "forms/local_text.h"
#include "menu/main_menu_window.h"
#include "menu/menu_start_window.h"
#include "menu/menu_texts.h"
#include "menu/menu_windows.h"
#include "menu/user_files.h"
#include "menu/window_look.h"

namespace menu {

UserNameDialog::UserNameDialog(MenuWindows& windows) : forms::Form("Form5"), windows_(windows)
{
    setCaption("User Name ");
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setClientSize(6375, 4050);
    setStartCentered(true);
    const forms::Font windowFont = timesFont(15.75);
    setDefaultFont(windowFont);

    styleLabel(Label1, "Enter your username in alphabets", Blue, 18);
    placeOneLine(Label1, 840, 480, 4830, 405);
    Line1.setPoints(480, 960, 5880, 960);
    Line1.setColor(Red);
    Text1.setFont(windowFont);
    // A filler text; the start window and the menu both replace it before they show the dialog.
    Text1.setText("Text1");
    Text1.setPlace(1320, 1320, 3615, 480);
    styleLabel(Label2, "This username can be changed by double-", forms::Color(), 15.75);
    placeOneLine(Label2, 240, 2040, 5130, 345);
    styleLabel(Label3, "clicking on the username in the menu window.", forms::Color(), 15.75);
    placeOneLine(Label3, 240, 2400, 5775, 345);
    styleButton(Command1, "OK", 15.75);
    Command1.setPlace(480, 3120, 2535, 615);
    styleButton(Command2, "Cancel", 15.75);
    Command2.setPlace(3360, 3120, 2535, 615);

    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    // Closed by its frame, the dialog goes as by "Cancel".
    onUnload = [this] { Command2_Click(); };
}

void UserNameDialog::Command1_Click()
{
    const std::string name = Text1.text();
    // Refused before any file is touched, so the stored name survives an empty entry.
    if (name.empty()) {
        forms::msgBox(EnterUserNameMessage, forms::MsgIcon::Exclamation, forms::MsgButtons::Ok);
        return;
    }
    // Both files are written whole or not at all; the dialog stays open when either fails.
    if (!writeUserName(forms::toLocal8Bit(name)).empty() || !writeLaunchMarker().empty()) {
        // The name is written first, and the marker is not tried if that fails. If only the marker
        // fails, the new name is already stored.
        forms::msgBox(FileNotSavedMessage, forms::MsgIcon::Exclamation, forms::MsgButtons::Ok);
        return;
    }
    // Creates the menu if it does not exist yet, as on a first registration.
    MainMenuWindow& menuWindow = *windows_.mainMenu;
    menuWindow.setUserName(name);
    menuWindow.show();
    hide();
    windows_.startWindow->hide();
}

void UserNameDialog::Command2_Click()
{
    hide();
    windows_.startWindow->show();
}

} // namespace menu
