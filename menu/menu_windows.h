#pragma once
// The menu program's four windows, each one instance created on first use.
#include "forms/form.h"

namespace menu {

class MenuStartWindow;
class UserNameDialog;
class MainMenuWindow;
class ReferencesWindow;

struct MenuWindows {
    MenuWindows();
    ~MenuWindows();
    MenuWindows(const MenuWindows&) = delete;
    MenuWindows& operator=(const MenuWindows&) = delete;

    forms::FormHandle<MenuStartWindow> startWindow; // Form4, the start-up window
    forms::FormHandle<UserNameDialog> nameDialog;   // Form5
    forms::FormHandle<MainMenuWindow> mainMenu;     // Form11
    forms::FormHandle<ReferencesWindow> references; // Form2
};

// Deletes the launch marker, every error ignored, and ends the program.
void exitSequence();

} // namespace menu
