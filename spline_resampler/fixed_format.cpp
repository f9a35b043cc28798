#include "spline_resampler/fixed_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orbek::spline {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

} // namespace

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
                if (exponent < 100000)
                    exponent = exponent * 10 + (c - '0');
            } else {
                throw FieldError("not a number: " + inQuotes(field));
            }
        }
        anything = true;
    }
    if (!anything)
        return 0.0f;
    if (digits.empty() || (seenExponent && !exponentDigits))
        throw FieldError("not a number: " + inQuotes(field));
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
    return readFixedReal(item, 0);
}

std::int32_t readFreeInteger(std::string_view line)
{
    std::string_view item = firstFreeItem(line);
    if (item.empty())
        throw FieldError("no number in " + inQuotes(line));
    std::string_view digits = item;
    if (digits.front() == '+')
        digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || digits.front() == '+' || ec != std::errc() || end != digits.data() + digits.size())
        throw FieldError("not a whole number: " + inQuotes(item));
    return value;
}

std::string formatFortranE(double value, int width, int digits)
{
    if (!std::isfinite(value) || digits < 1 || width < 1)
        return std::string(static_cast<std::size_t>(width > 0 ? width : 0), '*');
    std::string mantissa;
    int exponent = 0;
    if (value == 0.0) {
        mantissa.assign(static_cast<std::size_t>(digits), '0');
    } else {
        // "%.*e" rounds the exact binary value to the digits wanted, carrying into the exponent.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(value));
        std::string_view text(buffer);
        std::size_t e = text.find('e');
        mantissa += text[0];
        if (digits > 1)
            mantissa += text.substr(2, e - 2);
        exponent = std::atoi(buffer + e + 1) + 1;
    }
    std::string exponentText;
    int magnitude = exponent < 0 ? -exponent : exponent;
    char sign = exponent < 0 ? '-' : '+';
    if (magnitude <= 99) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "E%c%02d", sign, magnitude);
        exponentText = buffer;
    } else if (magnitude <= 999) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%c%03d", sign, magnitude);
        exponentText = buffer;
    } else {
        return std::string(static_cast<std::size_t>(width), '*');
    }
    std::string body = value < 0.0 ? "-" : "";
    std::string withZero = body + "0." + mantissa + exponentText;
    std::string withoutZero = body + "." + mantissa + exponentText;
    const std::string& chosen = static_cast<int>(withZero.size()) <= width ? withZero : withoutZero;
    if (static_cast<int>(chosen.size()) > width)
        return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - chosen.size(), ' ') + chosen;
}

} // namespace orbek::spline
