/*
 * Converts between numbers and the text fields of Fortran style data files. Fixed fields are read
 * by readFixedReal; the free-format readers first cut out one item with firstFreeItem, and the one
 * for reals then hands it to readFixedReal. Text that is no valid number, or is out of range,
 * throws FieldError. Output goes through appendFortranE, which takes its digits from roundDecimal,
 * or from std::to_chars where that gives up, and fills the field with stars when the number cannot
 * be shown.
 */
#include "spline_resampler/fixed_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace orbek::spline {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

using Wide = unsigned __int128;

// The number of bits up to the highest one set: 10 gives 4, and 0 gives 0. Zero is tested apart
// because __builtin_clzll is undefined for it.
int bitLength(Wide x)
{
    const std::uint64_t high = static_cast<std::uint64_t>(x >> 64), low = static_cast<std::uint64_t>(x);
    return high ? 128 - __builtin_clzll(high) : low ? 64 - __builtin_clzll(low) : 0;
}

struct PowersOfTen {
    // Holds 10^0 to 10^38, the largest power of ten that fits in 128 bits.
    Wide value[39];
    constexpr PowersOfTen() : value()
    {
        value[0] = 1;
        for (int i = 1; i < 39; ++i)
            value[i] = value[i - 1] * 10;
    }
};
constexpr PowersOfTen Powers;

// The exact binary value v = m 2^q rounded to `digits` significant decimal digits, half to
// even, in 128-bit integers: the digits and the exponent of "0.ddd...E". False when the
// numbers do not fit, for the caller's general path (this one is the faster).
bool roundDecimal(double v, int digits, char* out, int& exponent)
{
    // Keeps low and high, at most 10^17 and 10^18, within 64 bits. The caller makes sure that
    // digits is at least 1.
    if (digits > 18)
        return false;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    // The exponent for subnormal numbers, which have no hidden leading bit; normal ones get the
    // bit and their own exponent below.
    int q = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        q = biased - 1075;
    }
    if (m == 0)
        return false;
    // The zero test must come first, as __builtin_ctzll is undefined for 0. Dropping trailing zero
    // bits keeps the products small: 1.5 becomes m = 3, q = -1.
    const int zeros = __builtin_ctzll(m);
    m >>= zeros;
    q += zeros;
    // v lies in [2^(e2-1), 2^e2); floor((e2-1) log10 2) is its decimal exponent or one below.
    const int e2 = bitLength(m) + q;
    int k = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120));
    const std::uint64_t low = static_cast<std::uint64_t>(Powers.value[digits - 1]);
    const std::uint64_t high = low * 10;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int s = digits - 1 - k; // v 10^s has `digits` digits before the point
        // Keeps the table index within 38 and the shift counts below the 128 bits of Wide.
        if (s > 38 || s < -38 || q > 120 || q < -120)
            return false;
        const Wide ten = Powers.value[s < 0 ? -s : s];
        Wide whole = 0, rest = 0, den = 1;
        if (s >= 0) {
            Wide num = m;
            // A product has at most as many bits as its factors together, so this rules out
            // overflow beforehand.
            if (bitLength(num) + bitLength(ten) > 126)
                return false;
            num *= ten;
            if (q >= 0) {
                if (bitLength(num) + q > 126)
                    return false;
                whole = num << q;
            } else {
                // Dividing by a power of two is a shift, and the bits shifted out are the
                // remainder. For 1.5 to three digits, 3 * 100 = 300 shifted by one gives 150,
                // remainder 0.
                whole = num >> -q;
                rest = num & ((Wide{1} << -q) - 1);
                den = Wide{1} << -q;
            }
        } else {
            Wide num = m;
            // Here v is scaled down, so the power of ten is the divisor, and a negative q moves to
            // the divisor as well.
            den = ten;
            if (q >= 0) {
                if (bitLength(num) + q > 126)
                    return false;
                num <<= q;
            } else {
                if (bitLength(den) - q > 126)
                    return false;
                den <<= -q;
            }
            // Division in 64 bits is much quicker than in 128 and gives the same result.
            if (num >> 64 == 0 && den >> 64 == 0) {
                const std::uint64_t n64 = static_cast<std::uint64_t>(num), d64 = static_cast<std::uint64_t>(den);
                whole = n64 / d64;
                rest = n64 % d64;
            } else {
                whole = num / den;
                rest = num % den;
            }
        }
        // One digit too many means k was one too low. For 10 to three digits, k = 0 gives 1000;
        // the next attempt with k = 1 gives 100.
        if (whole >= high) {
            ++k;
            continue;
        }
        if (whole < low) {
            --k;
            continue;
        }
        std::uint64_t n = static_cast<std::uint64_t>(whole);
        // Compares the remainder with half the divisor; on a tie only an odd n goes up. To one
        // digit, 2.5 stays 2 and 3.5 becomes 4.
        if (2 * rest > den || (2 * rest == den && (n & 1)))
            ++n;
        if (n == high) { // the rounding carried into the next power of ten
            n = low;
            ++k;
        }
        for (int i = digits - 1; i >= 0; --i) {
            out[i] = static_cast<char>('0' + n % 10);
            n /= 10;
        }
        // The digits stand after the point, as in 0.150E+01 for 1.5, so the exponent is one more
        // than k.
        exponent = k + 1;
        return true;
    }
    return false;
}

} // namespace

// Collects the digits without their point and works out a power of ten for them, then converts
// once. Without a point, the last `decimals` digits are the fraction: "12345" with 2 is 123.45. A
// written point overrides that: "1.5E2" gives digits 15 and scale 1, so 150.
float readFixedReal(std::string_view field, int decimals)
{
    bool negative = false;
    std::string digits;
    bool seenPoint = false;
    int fractionDigits = 0;
    bool seenExponent = false;
    bool exponentSigned = false;
    bool exponentNegative = false;
    bool exponentDigits = false;
    long exponent = 0;
    bool anything = false;
    for (char c : field) {
        // Blanks count for nothing even inside a number, so "1 2" reads as 12.
        if (c == ' ')
            continue;
        if (!seenExponent) {
            if ((c == '+' || c == '-') && !anything) {
                negative = c == '-';
            } else if (isDigit(c)) {
                digits += c;
                if (seenPoint)
                    ++fractionDigits;
            } else if (c == '.' && !seenPoint) {
                seenPoint = true;
            } else if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') && !digits.empty()) {
                seenExponent = true;
            } else {
                throw FieldError("not a number: " + inQuotes(field));
            }
        } else {
            if ((c == '+' || c == '-') && !exponentDigits && !exponentSigned) {
                exponentSigned = true;
                exponentNegative = c == '-';
            } else if (isDigit(c)) {
                exponentDigits = true;
                // Stops the exponent growing before it can overflow; what is kept is still large
                // enough to fail the range check.
                if (exponent < 100000)
                    exponent = exponent * 10 + (c - '0');
            } else {
                throw FieldError("not a number: " + inQuotes(field));
            }
        }
        anything = true;
    }
    // A blank field reads as zero, while a lone sign or point is an error.
    if (!anything)
        return 0.0f;
    if (digits.empty() || (seenExponent && !exponentDigits))
        throw FieldError("not a number: " + inQuotes(field));
    // Real zeros leave here with their sign, so a zero after the conversion can only mean
    // underflow.
    if (digits.find_first_not_of('0') == std::string::npos)
        return negative ? -0.0f : 0.0f;
    long scale = (exponentNegative ? -exponent : exponent) - (seenPoint ? fractionDigits : decimals);
    std::string text = digits + "e" + std::to_string(scale);
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value == 0.0f)
        throw FieldError("out of the range of single precision: " + inQuotes(field));
    return negative ? -value : value;
}

// Skips leading blanks and tabs and stops at a blank, tab, comma or slash, so a line starting with
// a comma gives an empty item. The result points into the line and is valid only as long as the
// line's text.
std::string_view firstFreeItem(std::string_view line)
{
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    std::size_t end = start;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ',' && line[end] != '/')
        ++end;
    return line.substr(start, end - start);
}

float readFreeReal(std::string_view line)
{
    std::string_view item = firstFreeItem(line);
    if (item.empty())
        throw FieldError("no number in " + inQuotes(line));
    // With 0 decimals, digits without a point are a whole number: "12" is 12.
    return readFixedReal(item, 0);
}

std::int32_t readFreeInteger(std::string_view line)
{
    std::string_view item = firstFreeItem(line);
    if (item.empty())
        throw FieldError("no number in " + inQuotes(line));
    std::string_view digits = item;
    // std::from_chars does not accept a leading plus sign.
    if (digits.front() == '+')
        digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole item must be used up, so "12.5" is refused, as is a value beyond 32 bits.
    if (digits.empty() || digits.front() == '+' || ec != std::errc() || end != digits.data() + digits.size())
        throw FieldError("not a whole number: " + inQuotes(item));
    return value;
}

void appendFortranE(std::string& out, double value, int width, int digits)
{
    const std::size_t w = static_cast<std::size_t>(width > 0 ? width : 0);
    auto stars = [&] { out.append(w, '*'); };
    // The upper limit keeps the digits within mantissa and the scientific form within buffer.
    if (!std::isfinite(value) || digits < 1 || digits > 40)
        return stars();
    const std::size_t d = static_cast<std::size_t>(digits);
    char mantissa[48];
    int exponent = 0;
    if (value == 0.0) {
        std::fill(mantissa, mantissa + d, '0');
    } else if (!roundDecimal(std::fabs(value), digits, mantissa, exponent)) {
        // Rounds the exact binary value to the digits wanted, carrying into the exponent: "d.ddde+XX".
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                       digits - 1);
        if (ec != std::errc())
            return stars();
        const char* e = std::find(buffer, end, 'e');
        mantissa[0] = buffer[0];
        // Skips the first digit and the point; with a single digit there is no point to skip.
        if (d > 1)
            std::copy(static_cast<const char*>(buffer) + 2, e, mantissa + 1);
        int decimalExponent = 0;
        // Steps over a plus sign, which std::from_chars would refuse, but leaves a minus sign for
        // it to read.
        std::from_chars(e + (e[1] == '+' ? 2 : 1), end, decimalExponent);
        exponent = decimalExponent + 1;
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude > 999)
        return stars();
    // "E+dd" up to two digits, "+ddd" beyond.
    char exponentText[5];
    // Dropping the E for three digits keeps both forms four characters long: "E+05" and "+105".
    std::size_t e = 0;
    if (magnitude <= 99)
        exponentText[e++] = 'E';
    exponentText[e++] = exponent < 0 ? '-' : '+';
    if (magnitude > 99)
        exponentText[e++] = static_cast<char>('0' + magnitude / 100);
    exponentText[e++] = static_cast<char>('0' + magnitude / 10 % 10);
    exponentText[e++] = static_cast<char>('0' + magnitude % 10);

    const bool negative = value < 0.0;
    // Sign, point, digits and exponent are the least that must fit. For 1.5 with width 10 and 3
    // digits that is 8, leaving room for a leading zero and one blank: " 0.150E+01".
    const std::size_t bare = (negative ? 1 : 0) + 1 + d + e;
    if (bare > w)
        return stars();
    const bool zero = bare < w; // the optional leading zero, when there is room
    out.append(w - bare - (zero ? 1 : 0), ' ');
    if (negative)
        out += '-';
    if (zero)
        out += '0';
    out += '.';
    out.append(mantissa, d);
    out.append(exponentText, e);
}

std::string formatFortranE(double value, int width, int digits)
{
    std::string text;
    appendFortranE(text, value, width, digits);
    return text;
}

} // namespace orbek::spline
