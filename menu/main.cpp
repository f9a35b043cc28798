// OrbekMenu: the program the user starts.
#include <memory>

#include "forms/program.h"
#include "menu/menu_start_window.h"
#include "menu/menu_texts.h"
#include "menu/menu_windows.h"

// Builds the window set, shows the start window and returns shared ownership of the set, so the
// windows outlive the lambda.
int main(int argc, char** argv)
{
    return forms::runProgram(argc, argv, menu::DefaultTitle, [] {
        auto windows = std::make_shared<menu::MenuWindows>();
        windows->startWindow.showAsStartup();
        return std::static_pointer_cast<void>(windows);
    });
}
