#pragma once
// Form11: the menu window. Starts either viewer, shows the data sources, and keeps the user's
// name in its two name labels.
#include <string>

#include "forms/form.h"

namespace menu {

struct MenuWindows;

class MainMenuWindow : public forms::Form {
public:
    explicit MainMenuWindow(MenuWindows& windows);

    // Shadow lettering: each red copy lies under its yellow text, so the yellow name label,
    // the one with the tool tip, also takes the pointer.
    forms::Label Label3{*this};
    forms::Label Label1{*this};
    forms::CommandButton Command1{*this};
    forms::CommandButton Command2{*this};
    forms::CommandButton Command4{*this};
    forms::CommandButton Command3{*this};
    forms::Label Label6{*this};
    forms::Label Label2{*this};
    forms::Label Label4{*this};

    // Both name labels show the name.
    void setUserName(const std::string& name);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Label2_DblClick();
    void Label4_DblClick();

private:
    void startViewer(const std::string& programFile);
    void editName(const std::string& name);

    MenuWindows& windows_;
};

} // namespace menu
