/*
 * Compares formatNumber's output, character for character, with a table of values and patterns,
 * and checks that formatText leaves text unchanged under an ampersand pattern.
 */
#include "common/number_format.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    double value;
    const char* pattern;
    const char* expected;
};

class FormatTest : public ::testing::TestWithParam<Case> {};

TEST_P(FormatTest, Formats)
{
    const Case& c = GetParam();
    EXPECT_EQ(orbek::formatNumber(c.value, c.pattern), c.expected)
        << c.value << " with \"" << c.pattern << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatTest,
    ::testing::Values(
        Case{0.001, "0.000E+00", "1.000E-03"}, Case{0.001, "0.0000E+00", "1.0000E-03"},
        Case{0.001, "0.00000E+00", "1.00000E-03"}, Case{0.0, "0.000E+00", "0.000E+00"},
        Case{0.5, "0.000E+00", "5.000E-01"}, Case{9.9996, "0.000E+00", "1.000E+01"},
        Case{9.9994, "0.000E+00", "9.999E+00"}, Case{1.2345, "0.000E+00", "1.235E+00"},
        Case{-1.2345, "0.000E+00", "-1.235E+00"}, Case{0.001, " 0.000E+00", " 1.000E-03"},
        Case{-0.001, " 0.000E+00", " -1.000E-03"}, Case{0.001, " 0.0000E+00", " 1.0000E-03"},
        Case{0.001, "   0.000E+00", "   1.000E-03"}, Case{321.0, " 0.000E+00", " 3.210E+02"},
        Case{1.0e100, "0.000E+00", "1.000E+100"}, Case{0.07102, "0.00000E+00", "7.10200E-02"},
        Case{1.0, "#0.000###", "1.000"}, Case{0.00125, "#0.000###", "0.00125"},
        Case{0.0012345678, "#0.000###", "0.001235"}, Case{0.0, "#0.000###", "0.000"},
        Case{1.0, "#0.000####", "1.000"}, Case{0.00123456789, "#0.000####", "0.0012346"},
        Case{0.5, "##.######", ".5"}, Case{2.0, "##.######", "2."},
        Case{1.06, "##.######", "1.06"}, Case{11.35, "##.######", "11.35"},
        Case{0.0000004, "##.######", "."}, Case{0.0000005, "##.######", ".000001"},
        Case{123.0, "##.######", "123."}, Case{-0.5, "##.######", "-.5"},
        Case{0.0, "###", ""}, Case{46.0, "###", "46"}, Case{150.0, "###", "150"},
        Case{46.0, "000", "046"}, Case{8.0, "00", "08"}, Case{0.0, "000", "000"},
        Case{1234.0, "000", "1234"}, Case{0.5, "000.0", "000.5"}, Case{500.0, "000.0", "500.0"},
        Case{0.25, "000.0", "000.3"}, Case{0.35, "000.0", "000.4"},
        Case{1.06, "00.000000", "01.060000"}, Case{1.06, " 0.000000", " 1.060000"},
        Case{0.95, "0.000", "0.950"}, Case{0.95, " 0.000", " 0.950"},
        Case{0.285, "0.00", "0.29"}, Case{0.2855, "0.000", "0.286"},
        Case{2.5, "0", "3"}, Case{-2.5, "0", "-3"}, Case{-0.0001, "0.000", "0.000"},
        Case{0.000123456, "0.00000", "0.00012"}, Case{999.96, "000.0", "1000.0"}));

// The text has 16 characters against four ampersands, so the pattern neither truncates it nor
// trims its outer blanks.
TEST(FormatText, AmpersandPatternKeepsTheText)
{
    EXPECT_EQ(orbek::formatText("  Water, liquid ", "&&&&"), "  Water, liquid ");
}

} // namespace
