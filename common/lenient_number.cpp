/*
 * Reads the number at the start of a text and ignores what follows it. parseLenient copies the
 * accepted characters into a string of its own and converts that, so from_chars sees nothing but a
 * well-formed number; lenientValue hands on just the value.
 */
#include "common/lenient_number.h"

#include <charconv>
#include <system_error>
#include <string>

namespace orbek {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}

LenientNumber parseLenient(std::string_view text)
{
    // Blanks and tabs are dropped wherever they stand, so "1 000" reads as 1000.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t')
            s += c;

    std::size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number += s[i++];
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) {
        number += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && isDigit(s[i])) {
            number += s[i++];
            digits = true;
        }
    }
    LenientNumber result;
    if (!digits)
        return result;
    // The exponent counts only with a digit behind it: "5e+" reads as 5, "5e+2" as 500.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                exponent += s[j++];
            number += exponent;
        }
    }
    result.found = true;
    // from_chars never looks at the locale, so "." is always the decimal point.
    const char* first = number.data();
    const char* last = first + number.size();
    // from_chars accepts no leading plus, so the sign is taken off here and applied at the end.
    bool negative = *first == '-';
    if (*first == '+' || *first == '-')
        ++first;
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    // A negative exponent marks an underflow: 1e-400 becomes 0, while 1e400 is reported as out of
    // range.
    if (ec == std::errc::result_out_of_range) {
        std::size_t e = number.find('e');
        bool tiny = e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-';
        if (!tiny) {
            result.outOfRange = true;
            return result;
        }
        v = 0.0;
    }
    result.value = negative ? -v : v;
    return result;
}

double lenientValue(std::string_view text)
{
    return parseLenient(text).value;
}

} // namespace orbek
