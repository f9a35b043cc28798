#pragma once
// Form4: the start-up window. Shows the menu when the user's name is known, otherwise offers
// the registration of a name.
#include "forms/form.h"

namespace menu {

struct MenuWindows;

class MenuStartWindow : public forms::Form {
public:
    explicit MenuStartWindow(MenuWindows& windows);

    // Shadow lettering: each red copy lies under its yellow text.
    forms::Label Label4{*this};
    forms::Label Label2{*this};
    forms::Label Label3{*this};
    forms::Label Label1{*this};
    forms::CommandButton Command1{*this};
    forms::CommandButton Command2{*this};
    forms::PictureBox Picture1{*this};

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Form_Unload();

private:
    MenuWindows& windows_;
};

} // namespace menu
