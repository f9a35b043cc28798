/*
 * Sets up the factories for the program's windows and the exit they share. Each factory runs only
 * when its window is first needed.
 */
#include "menu/menu_windows.h"

#include "forms/services.h"
#include "menu/main_menu_window.h"
#include "menu/menu_start_window.h"
#include "menu/references_window.h"
#include "menu/user_files.h"
#include "menu/user_name_dialog.h"

#include <QtGlobal>

// The pictures live in this library; its users need not know.
static void initMenuResources() { Q_INIT_RESOURCE(menu); }

namespace menu {

MenuWindows::MenuWindows()
    : startWindow([this] { return std::make_unique<MenuStartWindow>(*this); }),
      nameDialog([this] { return std::make_unique<UserNameDialog>(*this); }),
      mainMenu([this] { return std::make_unique<MainMenuWindow>(*this); }),
      references([] { return std::make_unique<ReferencesWindow>(); })
{
    // Registers the pictures before any factory can run, as the window constructors load them.
    initMenuResources();
}

// Defined here because the header only forward declares the window classes.
MenuWindows::~MenuWindows() = default;

void exitSequence()
{
    deleteLaunchMarker();
    forms::endProgram();
}

} // namespace menu
