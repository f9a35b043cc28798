#pragma once
// Form5: the user-name dialog. "OK" keeps the name and writes the launch marker.
#include "forms/form.h"

namespace menu {

struct MenuWindows;

class UserNameDialog : public forms::Form {
public:
    explicit UserNameDialog(MenuWindows& windows);

    forms::Label Label1{*this};
    forms::Line Line1{*this};
    forms::TextBox Text1{*this};
    forms::Label Label2{*this};
    forms::Label Label3{*this};
    forms::CommandButton Command1{*this};
    forms::CommandButton Command2{*this};

    void Command1_Click();
    void Command2_Click();

private:
    MenuWindows& windows_;
};

} // namespace menu
