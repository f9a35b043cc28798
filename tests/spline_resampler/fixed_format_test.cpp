/*
 * Pins down how numbers are read from and written to text by Fortran's rules: fixed-width fields,
 * the first item of a free-format line, and the E layout. Tables of cases cover the rules and
 * their edges, with refused input expected to throw FieldError. The writer is then compared with a
 * second implementation built on snprintf, over a large number of random bit patterns and some
 * exact ties.
 */
#include "spline_resampler/fixed_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <limits>
#include <optional>

using namespace orbek::spline;

namespace {

struct FixedCase {
    const char* field;
    int decimals;
    std::optional<float> value; // nothing: the field is refused
};

TEST(ReadFixedReal, FortranEditingRules)
{
    // decimals counts only when the field has no point: "12345E-2" with 3 is read as 12.345 and
    // then scaled to 0.12345, while "1.00000E-03" ignores its 5. A blank or empty field is zero,
    // not an error.
    const FixedCase cases[] = {
        {"1.00000E-03", 5, 0.001f},
        {" 1.234E+02", 3, 123.4f},
        {"2.80000E-03", 5, 0.0028f},
        {"          ", 3, 0.0f},
        {"", 3, 0.0f},
        {"1 . 2 3 4E+0 2", 3, 123.4f}, // blanks anywhere are ignored
        {"1234", 3, 1.234f},           // implied point before the last 3 digits
        {"  12345E-2", 3, 0.12345f},   // implied point applies before the exponent
        {"1000000", 5, 10.0f},
        {"-1.5e1", 0, -15.0f},
        {"1.5D+01", 3, 15.0f},
        {"1.5d1", 3, 15.0f},
        {"+.5", 3, 0.5f},
        {"5.", 3, 5.0f},
        {"0.000E+00", 3, 0.0f},
        {"1.0E-40", 3, 1.0e-40f}, // below the normal range, still representable
        {"1.0E+50", 3, std::nullopt},
        {"1.0E-50", 3, std::nullopt},
        {"1.0x0E-03", 5, std::nullopt},
        {"1.2.3", 3, std::nullopt},
        {"E5", 3, std::nullopt},
        {".", 3, std::nullopt},
        {"1.0E", 3, std::nullopt},
        {"1.0E+", 3, std::nullopt},
        {"1.0E+-3", 3, std::nullopt},
        {"--1", 3, std::nullopt},
        {"1-", 3, std::nullopt},
        {"1.0+03", 3, std::nullopt},
        {"1,0", 3, std::nullopt},
        {"\t1.0", 3, std::nullopt},
        {"inf", 3, std::nullopt},
        {"nan", 3, std::nullopt},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(std::string("field \"") + c.field + "\"");
        if (c.value) {
            // Exact equality: the result must be the same float that the compiler makes of the
            // literal, not just a near one.
            EXPECT_EQ(readFixedReal(c.field, c.decimals), *c.value);
        } else {
            // Values outside the float range are refused and not turned into infinity or zero:
            // 1.0E-50 throws, while 1.0E-40 above can still be held as a subnormal.
            EXPECT_THROW(readFixedReal(c.field, c.decimals), FieldError);
        }
    }
}

TEST(ReadFree, FirstItemOfTheLine)
{
    // An item ends at a blank, comma or slash, and what follows is ignored. So "12 keV" gives 12,
    // but "12abc" below is refused because nothing separates the letters from the number.
    EXPECT_EQ(readFreeReal("500.0"), 500.0f);
    EXPECT_EQ(readFreeReal("  000.5  "), 0.5f);
    EXPECT_EQ(readFreeReal("500.0,junk"), 500.0f);
    EXPECT_EQ(readFreeReal("5e2/"), 500.0f);
    EXPECT_EQ(readFreeReal("\t12 keV"), 12.0f);
    EXPECT_EQ(readFreeReal("0.1"), 0.1f);
    // Fortran itself would take ",5" or "/" as an item left out and "2*500.0" as a repeat; here
    // they are refused.
    for (const char* bad : {"", "   ", ",5", "/", "abc", "12abc", "1.0e99", "2*500.0"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(readFreeReal(bad), FieldError);
    }

    // A leading zero does not mean octal: "046" is 46.
    EXPECT_EQ(readFreeInteger("046"), 46);
    EXPECT_EQ(readFreeInteger(" 27 rows"), 27);
    EXPECT_EQ(readFreeInteger("+5"), 5);
    EXPECT_EQ(readFreeInteger("-3"), -3);
    EXPECT_EQ(readFreeInteger("5,6"), 5);
    // An integer takes no point or exponent, even for a whole value such as "46.0", and
    // 99999999999 lies beyond 32 bits.
    for (const char* bad : {"", "46.0", "4.6e1", "46E0", "99999999999", "++5", "+", "x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(readFreeInteger(bad), FieldError);
    }
}

// digits counts the places after the point, and width is the full length of the text, padding
// included.
struct FormatCase {
    double value;
    int width;
    int digits;
    const char* text;
};

TEST(FormatFortranE, ByteExact)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The first significant digit stands after the point, so the exponent is one higher than in C:
    // 123.45678 gives 0.12346E+03, not 1.2346e+02. In width 11, -1.0 with 5 digits would need 12
    // characters and drops its zero; in width 10 even that does not fit and the field fills with
    // stars. The casts to float test values already rounded to single precision.
    const FormatCase cases[] = {
        {1.0, 11, 5, "0.10000E+01"},
        {1.0, 11, 4, " 0.1000E+01"},
        {500.0, 11, 5, "0.50000E+03"},
        {static_cast<float>(123.45678), 11, 5, "0.12346E+03"},
        {static_cast<float>(123.45678), 11, 4, " 0.1235E+03"},
        {static_cast<float>(0.099999), 11, 4, " 0.1000E+00"},
        {9.99996, 11, 4, " 0.1000E+02"},  // rounding carries into the exponent
        {0.999996, 11, 5, "0.10000E+01"}, // and across the point
        {static_cast<float>(0.1), 11, 5, "0.10000E+00"},
        {static_cast<float>(1.5), 11, 5, "0.15000E+01"},
        {static_cast<float>(3.0e-5), 11, 4, " 0.3000E-04"},
        {0.0, 11, 4, " 0.0000E+00"},
        {1.5e-40, 11, 4, " 0.1500E-39"},
        {-1.0, 11, 4, "-0.1000E+01"},
        {-1.0, 11, 5, "-.10000E+01"}, // the optional zero gives way to the sign
        {-1.0, 10, 5, "**********"},
        {1e100, 11, 4, " 0.1000+101"}, // a three-digit exponent drops the E
        {1e-100, 11, 4, " 0.1000E-99"},
        {1e-101, 11, 4, " 0.1000-100"},
        {inf, 11, 4, "***********"},
        {std::nan(""), 11, 5, "***********"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatFortranE(c.value, c.width, c.digits), c.text);
    }
}

} // namespace

namespace {

// The same layout from the C library's correctly rounded "%.*e", as an independent reference.
std::string referenceE(double value, int width, int digits)
{
    char buffer[64];
    // C puts one digit before the point, so one fewer is asked for after it. The sign is left out
    // here and added later.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(value));
    std::string text(buffer);
    std::size_t e = text.find('e');
    // For 123.45678 and 5 digits the text is "1.2346e+02", which gives the mantissa "12346" and
    // the exponent 2 + 1 = 3. With one digit C prints no point, so there is nothing more to take.
    std::string mantissa = text.substr(0, 1) + (digits > 1 ? text.substr(2, e - 2) : "");
    // Zero is kept apart because adding one to its "e+00" would give E+01.
    int exponent = value == 0.0 ? 0 : std::atoi(buffer + e + 1) + 1;
    char tail[16];
    // A third exponent digit takes the place of the E, so the tail is four characters long either
    // way.
    if (std::abs(exponent) <= 99)
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    else
        std::snprintf(tail, sizeof tail, "%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string body = (value < 0 ? "-" : "") + std::string(".") + mantissa + tail;
    // The zero goes in only if a place is free, and after the sign: "-.1000E+01" has 10 characters
    // and becomes "-0.1000E+01" in width 11, while "-.10000E+01" fills the width already.
    if (static_cast<int>(body.size()) < width)
        body.insert(value < 0 ? 1 : 0, "0");
    if (static_cast<int>(body.size()) > width)
        return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

TEST(FormatFortranE, AgreesWithCorrectRoundingEverywhere)
{
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(2024);
    for (int i = 0; i < 300000; ++i) {
        // Random bits, not random numbers in a range, spread the values over all exponents, both
        // signs and the subnormals.
        const std::uint32_t bits = static_cast<std::uint32_t>(random());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Infinity and NaN have no exponent in C's output for referenceE to find; the table above
        // covers them.
        if (!std::isfinite(f))
            continue;
        // The value is reported in hexadecimal, which shows it exactly where a decimal print could
        // be rounded.
        for (int digits : {4, 5})
            ASSERT_EQ(formatFortranE(f, 11, digits), referenceE(f, 11, digits)) << std::hexfloat << f;
    }
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v) || std::fabs(v) > 1e300 || (std::fabs(v) < 1e-300 && v != 0.0))
            continue;
        // From 1 to 17 digits. The longest text, with sign, "0.", 17 digits and a four-character
        // tail, has 24 characters, so width 30 leaves room and no case ends in stars.
        const int digits = 1 + static_cast<int>(random() % 17);
        ASSERT_EQ(formatFortranE(v, 30, digits), referenceE(v, 30, digits)) << std::hexfloat << v << " " << digits;
    }
    // Exact ties go to the even digit, as the C library rounds them.
    EXPECT_EQ(formatFortranE(0.15625, 11, 4), " 0.1562E+00");
    // Looks like a tie but is none, as 0.15635 has no exact binary form; the reference decides
    // which side it falls on.
    EXPECT_EQ(formatFortranE(0.15635, 11, 4), referenceE(0.15635, 11, 4));
    EXPECT_EQ(formatFortranE(2.5, 11, 1), "    0.2E+01");
    EXPECT_EQ(formatFortranE(3.5, 11, 1), "    0.4E+01");
    // A tie between 99999 and 100000 goes to the even one, and the carry runs through all five
    // digits into the exponent.
    EXPECT_EQ(formatFortranE(99999.5, 11, 5), "0.10000E+06");
}

} // namespace
