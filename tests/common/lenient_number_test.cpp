/*
 * Runs a table of texts through parseLenient and compares the value and both flags, then checks
 * that lenientValue still takes the point as decimal mark under a comma-decimal locale.
 */
#include "common/lenient_number.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

struct Case {
    const char* text;
    double value;
    bool found;
    bool outOfRange;
};

class LenientTest : public ::testing::TestWithParam<Case> {};

TEST_P(LenientTest, Reads)
{
    const Case& c = GetParam();
    orbek::LenientNumber n = orbek::parseLenient(c.text);
    EXPECT_DOUBLE_EQ(n.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(n.found, c.found) << '"' << c.text << '"';
    EXPECT_EQ(n.outOfRange, c.outOfRange) << '"' << c.text << '"';
}

// Blanks inside a number are skipped, so "  1 . 5E-3xyz" is read as 1.5E-3 = 0.0015 and "1 2 3" as
// 123. An exponent without digits is dropped: "1E+" gives 1. Overflow keeps found true but yields
// 0 with outOfRange set, whereas the underflow of 1E-999 is a plain 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, LenientTest,
    ::testing::Values(Case{"  1 . 5E-3xyz", 0.0015, true, false}, Case{"1,5", 1.0, true, false},
                      Case{".5", 0.5, true, false}, Case{"", 0.0, false, false},
                      Case{"abc", 0.0, false, false}, Case{"-3", -3.0, true, false},
                      Case{"+2.5e2", 250.0, true, false}, Case{"1E999", 0.0, true, true},
                      Case{"-1E999", 0.0, true, true}, Case{"1E-999", 0.0, true, false},
                      Case{"1E", 1.0, true, false}, Case{"1E+", 1.0, true, false},
                      Case{"2.5.3", 2.5, true, false}, Case{"1.000E-03", 0.001, true, false},
                      Case{" 5.678E-02", 0.05678, true, false}, Case{".", 0.0, false, false},
                      Case{"-", 0.0, false, false}, Case{"1 2 3", 123.0, true, false},
                      Case{"12abc3", 12.0, true, false}));

TEST(Lenient, PointIsDecimalWhateverTheLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string behind the returned pointer.
    std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_DOUBLE_EQ(orbek::lenientValue("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(orbek::lenientValue("1,5"), 1.0);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
