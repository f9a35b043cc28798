#pragma once
// Fonts by the names the windows give, mapped onto the installed fonts.
#include <string>
#include <string_view>

class QFont;

namespace forms {

struct Font {
    std::string name = "MS Sans Serif"; // the run time's default control font
    double size = 8.25;                 // points, fractions kept
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Convenience: Font{name, size}.
Font font(std::string_view name, double size);

// "Times New Roman", "Century" -> "Liberation Serif"; "MS PGothic", "ＭＳ Ｐゴシック", "メイリオ",
// any other name with non-ASCII characters -> "IPAPGothic"; "Courier New", "Terminal",
// "FixedSys", "MS Gothic", "ＭＳ ゴシック" and the name "fixed" -> "Liberation Mono";
// "MS Sans Serif", "Arial" -> "Liberation Sans"; other names are passed through.
std::string installedFamily(std::string_view name);

// A QFont of the installed family at the size in points as it renders at 96 dots per inch on
// this screen; Japanese glyphs fall back to IPAPGothic whatever the family.
QFont toQFont(const Font& f);
// The same for drawing into an image of 96 dots per inch (the picture boxes' images).
QFont toImageFont(const Font& f);

} // namespace forms
