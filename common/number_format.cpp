/*
 * Turns a double into text by way of a string of decimal digits, so the rounding is done on
 * decimal characters and not on binary fractions. The pattern is first split into prefix, digit
 * places, exponent and suffix. Depending on whether it has an exponent part, the number is then
 * laid out in scientific or fixed form. Both layouts round first and read the position of the
 * point afterwards, because a carry can move it.
 */
#include "common/number_format.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace orbek {

namespace {

// |value| as decimal digits: value = 0.d1d2d3... x 10^point, i.e. the point stands after
// `point` digits (point may be negative or beyond the digits).
struct Decimal {
    // 0.05 is held as "5" followed by 14 zeros with point = -1, that is 0.5 x 10^-1.
    std::string digits;
    int point = 0;
};

Decimal toDecimal15(double value)
{
    Decimal d;
    double a = std::fabs(value);
    if (a == 0.0 || !std::isfinite(a)) {
        d.digits = "0";
        d.point = 1;
        return d;
    }
    char buf[64];
    // One digit before the point and 14 after it make the 15 significant digits; to_chars writes
    // "." in every locale.
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    std::size_t e = s.find('e');
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    // The + 1 moves from d.ddd to 0.dddd: 123.45 is written 1.2345...e+02, so point becomes 3.
    d.point = std::stoi(s.substr(e + 1)) + 1;
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero; a carry may add a digit in front.
void roundTo(Decimal& d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // The first digit lies more than one place beyond the last one shown, so the value rounds to
    // zero. 0.0004 with two decimals has point -3 and keep -1, which would also be an invalid
    // index below.
    if (keep < 0) {
        d.digits = "0";
        d.point = 1;
        return;
    }
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        // The carry runs left through the nines: "996" kept to 2 digits becomes "00", then "100"
        // with the point one place further right. With keep = 0 the loop is skipped and a lone "1"
        // is inserted, so 0.5 with no decimals gives 1.
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    // Happens when keep is 0 and the first digit is below 5.
    if (d.digits.empty()) {
        d.digits = "0";
        d.point = 1;
    }
}

// Digit at position k counted from the first digit (0-based), zero outside the digits.
char digitAt(const Decimal& d, int k)
{
    return (k >= 0 && k < static_cast<int>(d.digits.size())) ? d.digits[k] : '0';
}

struct Pattern {
    std::string prefix;
    int intZeros = 0, intPlaces = 0;
    bool hasPoint = false;
    int fracZeros = 0, fracPlaces = 0;
    bool hasExponent = false;
    bool exponentPlus = false;
    int expDigits = 0;
    std::string suffix;
};

Pattern parsePattern(std::string_view p)
{
    Pattern pat;
    std::size_t i = 0;
    while (i < p.size() && p[i] != '0' && p[i] != '#' && p[i] != '.')
        pat.prefix += p[i++];
    while (i < p.size() && (p[i] == '0' || p[i] == '#')) {
        ++pat.intPlaces;
        if (p[i] == '0')
            ++pat.intZeros;
        ++i;
    }
    if (i < p.size() && p[i] == '.') {
        pat.hasPoint = true;
        ++i;
        while (i < p.size() && (p[i] == '0' || p[i] == '#')) {
            ++pat.fracPlaces;
            if (p[i] == '0')
                ++pat.fracZeros;
            ++i;
        }
    }
    // The exponent counts only with a sign after the E; otherwise the E stays in the suffix as
    // plain text.
    if (i + 1 < p.size() && (p[i] == 'E' || p[i] == 'e') && (p[i + 1] == '+' || p[i + 1] == '-')) {
        pat.hasExponent = true;
        pat.exponentPlus = p[i + 1] == '+';
        i += 2;
        while (i < p.size() && p[i] == '0') {
            ++pat.expDigits;
            ++i;
        }
    }
    pat.suffix = std::string(p.substr(i));
    return pat;
}

std::string formatScientific(double value, const Pattern& pat)
{
    Decimal d = toDecimal15(value);
    bool zero = value == 0.0;
    int lead = pat.intPlaces > 0 ? pat.intPlaces : 1;
    // All places of the pattern are significant digits here: "0.000E+00" keeps 4, so 12345 becomes
    // 1.235E+04.
    roundTo(d, lead + pat.fracPlaces);
    // Must follow roundTo: 9.9996 with "0.000E+00" carries to point 2 and gives 1.000E+01. Zero is
    // set apart because two or more integer places would give it a negative exponent.
    int exponent = zero ? 0 : d.point - lead;
    std::string out;
    for (int k = 0; k < lead; ++k)
        out += digitAt(d, k);
    if (pat.hasPoint)
        out += '.';
    std::string frac;
    for (int k = 0; k < pat.fracPlaces; ++k)
        frac += digitAt(d, lead + k);
    // Only places written "#" lose their trailing zeros; the "0" places remain.
    while (static_cast<int>(frac.size()) > pat.fracZeros && frac.back() == '0')
        frac.pop_back();
    out += frac;
    out += 'E';
    if (exponent < 0)
        out += '-';
    else if (pat.exponentPlus)
        out += '+';
    std::string ed = std::to_string(std::abs(exponent));
    while (static_cast<int>(ed.size()) < pat.expDigits)
        ed.insert(ed.begin(), '0');
    out += ed;
    // Significant digits never round to zero, so only a true zero has no sign.
    return (value < 0 ? "-" : "") + out;
}

std::string formatFixed(double value, const Pattern& pat)
{
    Decimal d = toDecimal15(value);
    // The digits kept are those before the point plus the decimals shown, a count that is negative
    // for very small values.
    roundTo(d, d.point + pat.fracPlaces);
    std::string whole;
    for (int k = 0; k < d.point; ++k)
        whole += digitAt(d, k);
    // Leading zeros go first and the "0" places put back what the pattern demands: 7.5 with
    // "000.0" gives 007.5, while 0.5 with "##.##" gives .5.
    std::size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? std::string() : whole.substr(nz);
    while (static_cast<int>(whole.size()) < pat.intZeros)
        whole.insert(whole.begin(), '0');
    std::string frac;
    for (int k = 0; k < pat.fracPlaces; ++k)
        frac += digitAt(d, d.point + k);
    // The sign depends on the digits shown, so -0.004 with "0.00" is written 0.00 without a minus.
    bool nonZero = whole.find_first_not_of('0') != std::string::npos ||
                   frac.find_first_not_of('0') != std::string::npos;
    while (static_cast<int>(frac.size()) > pat.fracZeros && frac.back() == '0')
        frac.pop_back();
    std::string out = whole;
    if (pat.hasPoint)
        out += '.' + frac;
    return (value < 0 && nonZero ? "-" : "") + out;
}

} // namespace

std::string formatNumber(double value, std::string_view pattern)
{
    Pattern pat = parsePattern(pattern);
    std::string body = pat.hasExponent ? formatScientific(value, pat) : formatFixed(value, pat);
    return pat.prefix + body + pat.suffix;
}

} // namespace orbek
