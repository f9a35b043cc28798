/*
 * Greets the user and decides on loading whether registration is needed. If a name can be read and
 * the launch marker written, the menu window takes over at once; otherwise this window stays and
 * offers the name dialog or the exit. The exit button and the closing of the window both end in
 * exitSequence, which removes the marker.
 */
#include "menu/menu_start_window.h"

#include <QImage>

#include "forms/local_text.h"
#include "menu/main_menu_window.h"
#include "menu/menu_texts.h"
#include "menu/menu_windows.h"
#include "menu/user_files.h"
#include "menu/user_name_dialog.h"
#include "menu/window_look.h"

namespace menu {

MenuStartWindow::MenuStartWindow(MenuWindows& windows) : forms::Form("Form4"), windows_(windows)
{
    setCaption(" Orbek-V7");
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setClientSize(11025, 3960);
    setStartCentered(true);
    setWindowIcon(*this, ":/menu/atom.png");

    // Shadow lettering: the red copy 15 twips to the right of the yellow text.
    styleLabel(Label2, "Welcome to Orbek-V7", Yellow, 27.75, true);
    // A label is styled before it is placed, because placeOneLine measures the caption in the
    // label's current font.
    placeOneLine(Label2, 3000, 720, 4740, 645);
    styleLabel(Label4, "Welcome to Orbek-V7", Red, 27.75, true);
    placeOneLine(Label4, 3015, 720, 4740, 645);
    styleLabel(Label1, "Vestrel,  ver.7", Yellow, 18, true);
    placeOneLine(Label1, 2280, 1440, 6030, 405);
    styleLabel(Label3, "Vestrel,  ver.7", Red, 18, true);
    placeOneLine(Label3, 2295, 1455, 6030, 405);

    styleButton(Command1, "User-name registration ", 20.25);
    Command1.setPlace(1680, 2640, 4575, 735);
    styleButton(Command2, "Exit", 18);
    Command2.setPlace(7440, 2640, 1695, 735);

    Picture1.setPlace(9960, 2760, 480, 480);
    Picture1.setBorder(forms::PictureBorder::None);
    Picture1.setPicture(QImage(QStringLiteral(":/menu/atom.png")));

    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    onLoad = [this] { Form_Load(); };
    onUnload = [this] { Form_Unload(); };
}

void MenuStartWindow::Form_Load()
{
    // Any failure leaves this window as the only way on, without a message.
    const std::optional<std::string> name = readUserName();
    // Without a name the marker is not written either; the name dialog writes both files later.
    if (!name)
        return;
    // The file holds bytes in the local 8-bit encoding; the dialog converts the other way when it
    // saves.
    const std::string caption = forms::fromLocal8Bit(*name);
    // Replaces the "Label2" captions from the menu's constructor before the menu is first shown.
    windows_.mainMenu->setUserName(caption);
    // An empty text means success; any reason text keeps the menu from opening without its marker.
    if (!writeLaunchMarker().empty())
        return;
    windows_.mainMenu->show();
    hide();
}

void MenuStartWindow::Command1_Click()
{
    UserNameDialog& dialog = *windows_.nameDialog;
    // Fills in a sample name on each click, over whatever an earlier visit left in the box.
    dialog.Text1.setText(SampleUserName);
    dialog.show();
    dialog.Text1.setFocus();
}

void MenuStartWindow::Command2_Click() { exitSequence(); }

void MenuStartWindow::Form_Unload() { exitSequence(); }

} // namespace menu
