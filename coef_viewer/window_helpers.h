#pragma once
// Small helpers of the coefficient viewer's windows.
#include "forms/form.h"

namespace coef {

// A transparent Times New Roman label of one text line.
inline void label(forms::Label& l, const char* text, double left, double top, double width, double size = 12)
{
    l.setCaption(text);
    l.setFont("Times New Roman", size);
    l.setTransparent(true);
    l.setPlace(left, top, width, 345);
}

} // namespace coef
