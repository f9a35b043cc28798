#pragma once
// Fortran-style reading and writing of numbers: fixed-width fields read by "Ew.d", free-format
// items of a line, and fields written by "Ew.d".
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orbek::spline {

// A field or item that does not hold a number of the expected kind.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One field read by "Ew.d", in single precision. Blanks anywhere are ignored and an all-blank
// field is 0; the mantissa is an optionally signed run of digits with at most one point, and
// without a point the last `decimals` digits are its fraction; the exponent, if any, is E, e,
// D or d with an optionally signed run of digits. Anything else, or a value beyond the range
// of a single-precision number, throws FieldError.
float readFixedReal(std::string_view field, int decimals);

// The first free-format item of a line: leading blanks skipped, ended by a blank, a comma, a
// slash or the line end. Empty when the line holds no item.
std::string_view firstFreeItem(std::string_view line);

// The first item of the line as a real (the rule of readFixedReal without implied decimals).
// A missing item throws FieldError.
float readFreeReal(std::string_view line);

// The first item of the line as a 32-bit integer: an optional sign and digits only.
std::int32_t readFreeInteger(std::string_view line);

// `value` written by "Ew.d": right-justified in `width` characters, an optional "-", "0." when
// there is room for it, `digits` rounded mantissa digits, then "E" with the sign and two
// exponent digits (or a sign and three digits without the "E" beyond two). A value that does
// not fit, or is not finite, gives `width` asterisks.
std::string formatFortranE(double value, int width, int digits);

// The same, appended to `out`.
void appendFortranE(std::string& out, double value, int width, int digits);

} // namespace orbek::spline
