#pragma once
// The lenient rule for typed numbers and fixed-column fields.
#include <string_view>

namespace orbek {

struct LenientNumber {
    double value = 0.0;     // 0 when no number leads the text or it is out of range
    bool found = false;     // a leading number was there
    bool outOfRange = false; // it lies beyond the range of a double
};

// Blanks anywhere are skipped; the longest leading run that forms a number counts
// (sign, digits, one ".", an exponent with E or e); "." is the decimal point whatever the locale.
LenientNumber parseLenient(std::string_view text);

// The value alone: no leading number gives 0.
double lenientValue(std::string_view text);

} // namespace orbek
