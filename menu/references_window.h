#pragma once
// Form2: the published sources of the data that come with the system.
#include "forms/form.h"

namespace menu {

class ReferencesWindow : public forms::Form {
public:
    ReferencesWindow();

    forms::Shape Shape1{*this};
    forms::Shape Shape2{*this};
    forms::Shape Shape3{*this};
    forms::Label Label1{*this};
    forms::Label Label5{*this};
    forms::Label Label6{*this};
    forms::Label Label2{*this};
    forms::Label Label3{*this};
    forms::Label Label4{*this};
    forms::Label Label7{*this};
    forms::Label Label8{*this};
    forms::CommandButton Command3{*this};

    void Command3_Click();
};

} // namespace menu
