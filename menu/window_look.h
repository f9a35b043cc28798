#pragma once
// Looks that the menu's windows share.
#include <string>

#include "forms/form.h"

namespace menu {

inline constexpr forms::Color Yellow = forms::Color::fromBgr(0x0000FFFF);
inline constexpr forms::Color Red = forms::Color::fromBgr(0x000000FF);
inline constexpr forms::Color Blue = forms::Color::fromBgr(0x00FF0000);
inline constexpr forms::Color White = forms::Color::fromBgr(0x00FFFFFF);
inline constexpr forms::Color ButtonYellow = forms::Color::fromBgr(0x00C0FFFF);

forms::Font timesFont(double size, bool italic = false);

// A command button of the menu: light yellow, graphical style, Times New Roman.
void styleButton(forms::CommandButton& button, const std::string& caption, double size,
                 bool italic = false);

// A transparent label in Times New Roman.
void styleLabel(forms::Label& label, const std::string& caption, forms::Color color,
                double size, bool italic = false);

// The window icon, from the program's pictures (":/menu/atom.png").
void setWindowIcon(forms::Form& window, const char* resource);

// The window's background picture from its top left corner; the client size is set before.
void setWindowPicture(forms::Form& window, const char* resource);

// Places a label that holds one line: the text does not wrap, and the label grows to the
// right where the installed font runs a little wider than the designed width.
void placeOneLine(forms::Label& label, double left, double top, double width, double height);

} // namespace menu
