#pragma once
// The system's number format patterns ("0.000E+00", "##.######", "000.0", ...), independent of the locale.
#include <string>
#include <string_view>

namespace orbek {

// Formats a value by a pattern of "0" (digit always shown), "#" (digit shown when needed), one
// ".", an optional exponent part "E+00" or "E-00", and blanks written as they stand. The value is
// first rounded to 15 significant digits, then half away from zero at the last place shown.
std::string formatNumber(double value, std::string_view pattern);

// A pattern of "&" characters writes a text unchanged.
inline std::string formatText(std::string_view text, std::string_view /*ampersandPattern*/)
{
    return std::string(text);
}

} // namespace orbek
