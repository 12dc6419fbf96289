/*
 * Checks the text and number helpers from platform.h against tables of expected results:
 * number-to-text for singles, integers and doubles, template formatting, text-to-number parsing,
 * half-to-even integer conversion with range checks, and substring and trim helpers. Each table is
 * looped with the input streamed into any failure message, and RaisedCode captures the error code
 * that a bad argument raises.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform.h"
#include "platform/platform_fixture.h"

namespace {

TEST(Strings, SingleTexts) {
    // A value that is not negative gets a leading blank, and a negative one gets a minus; the zero
    // before the point is dropped. E notation with a two-digit exponent takes over once plain text
    // would need more than seven digits: 9999999 stays plain but 12345678 becomes 1.234568E+07,
    // and 1e-7 stays .0000001 while 1e-8 becomes 1E-08.
    const std::pair<float, const char*> cases[] = {
        {0, " 0"},           {-0.0f, " 0"},          {5, " 5"},
        {-5, "-5"},          {0.5f, " .5"},          {-0.25f, "-.25"},
        {1.5f, " 1.5"},      {0.1f, " .1"},          {3.14159265f, " 3.141593"},
        {100, " 100"},       {1234567, " 1234567"},  {9999999, " 9999999"},
        {1e7f, " 1E+07"},    {12345678, " 1.234568E+07"}, {-1.5e10f, "-1.5E+10"},
        {0.001f, " .001"},   {0.0012345f, " .0012345"}, {0.0001f, " .0001"},
        {2.5e-5f, " .000025"}, {1e-7f, " .0000001"}, {1e-8f, " 1E-08"},
        {1.5e-8f, " 1.5E-08"}, {1e-10f, " 1E-10"},    {65.5f, " 65.5"},
        // Plain only while it needs at most 7 decimals.
        {1.0f / 81, " 1.234568E-02"}, {0.1234567f, " .1234567"},
        {-0.07845913f, "-7.845913E-02"}, {-0.0784591f, "-.0784591"},
    };
    for (auto [v, text] : cases) EXPECT_EQ(StringFromSingle(v), text) << v;
}

// Doubles write D where singles write E and stay plain up to 15 digits, so 123456789012345 prints
// in full while 1e16 becomes 1D+16.
TEST(Strings, IntegerAndDoubleTexts) {
    EXPECT_EQ(StringFromInt16(0), " 0");
    EXPECT_EQ(StringFromInt16(-5), "-5");
    EXPECT_EQ(StringFromInt16(32767), " 32767");
    EXPECT_EQ(StringFromInt16(-32768), "-32768");
    EXPECT_EQ(StringFromInt32(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(StringFromDouble(0.1), " .1");
    EXPECT_EQ(StringFromDouble(123456789012345.0), " 123456789012345");
    EXPECT_EQ(StringFromDouble(1e16), " 1D+16");
    EXPECT_EQ(StringFromDouble(-2.5e-7), "-2.5D-07");
}

// Each # is a right-aligned digit position, and halves round away from zero (2.5 gives 3). A minus
// takes a position, and a value too wide for the field, such as 1234 in ###, gets a leading %. An
// underscore makes the next character literal, and other template text is copied as it stands.
TEST(Strings, FormatUsing) {
    const std::tuple<const char*, double, const char*> cases[] = {
        {"### ", 5, "  5 "},      {"### ", 123, "123 "},    {"### ", 1234, "%1234 "},
        {"### ", -5, " -5 "},     {"### ", -123, "%-123 "}, {"### ", 2.5, "  3 "},
        {"### ", -2.5, " -3 "},   {"### ", 0, "  0 "},      {"### ", 0.4, "  0 "},
        {"#.##", 0.5, "0.50"},    {".##", 0.5, ".50"},      {"##.#", 3.14159, " 3.1"},
        {"##.#", 9.96, "10.0"},   {"#,###", 1234, "1,234"}, {"+##", 5, " +5"},
        {"+##", -5, " -5"},       {"##-", -5, " 5-"},       {"##-", 5, " 5 "},
        {"Score: ###!", 42, "Score:  42!"},                 {"$$##", 12, " $12"},
        {"**##", 12, "**12"},     {"_#: ##", 7, "#:  7"},
    };
    for (auto [templ, v, text] : cases) EXPECT_EQ(StringFormatUsing(templ, v), text) << templ << " " << v;
    // A template with no digit field raises code 5.
    EXPECT_EQ(RaisedCode([] { StringFormatUsing("no field", 1); }), 5u);
}

// Blanks and tabs before the number are skipped, and parsing stops at the first character that
// cannot continue it, so "1 2" gives 1. An exponent marker without digits is ignored, &H reads
// hex, and text with no digits gives 0.
TEST(Strings, ToNumber) {
    const std::pair<const char*, double> cases[] = {
        {"12", 12},      {"  12", 12},    {"\t-3.5", -3.5}, {"+7", 7},
        {".5", 0.5},     {"1E3", 1000},   {"1e-2", 0.01},   {"1D2", 100},
        {"2.5e", 2.5},   {"2.5E+", 2.5},  {"1e+2x", 100},   {"12abc", 12},
        {"1 2", 1},      {"abc", 0},      {"", 0},          {"-", 0},
        {".", 0},        {"&HFF", 255},   {"&h1a", 26},     {" 1234.5 ", 1234.5},
        {"TIMEOUT", 0},  {"-0.25", -0.25},
    };
    for (auto [text, v] : cases) EXPECT_EQ(StringToNumber(text), v) << '"' << text << '"';
}

// Rounding happens before the range check: 32767.5 rounds to the even 32768 and raises code 6,
// while -32768.5 rounds to the even -32768 and is accepted.
TEST(Strings, ToIntRoundsHalvesToEvenAndChecksRange) {
    const std::pair<double, int> cases16[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {0.5, 0}, {32767.4, 32767}, {-32768.5, -32768},
    };
    for (auto [v, n] : cases16) EXPECT_EQ(ToInt16(v), n) << v;
    for (double v : {32767.5, 40000.0, -32768.6, -1e10, double(NAN), double(INFINITY)})
        EXPECT_EQ(RaisedCode([v] { ToInt16(v); }), 6u) << v;
    EXPECT_EQ(ToInt32(2147483647.4), 2147483647);
    EXPECT_EQ(ToInt32(-2147483648.5), -2147483647 - 1);
    // 1000000.5 goes down to the even 1000000, while 2147483647.5 goes up to 2147483648, which is
    // past the Int32 range.
    EXPECT_EQ(ToInt32(1e6 + 0.5), 1000000);
    EXPECT_EQ(RaisedCode([] { ToInt32(2147483647.5); }), 6u);
}

// StringMid counts from 1, clips the length to the text and returns empty when the start is past
// the end; a start of 0 or a negative length raises code 5.
TEST(Strings, Pieces) {
    EXPECT_EQ(StringMid("Hello", 2, 3), "ell");
    EXPECT_EQ(StringMid("Hello", 4), "lo");
    EXPECT_EQ(StringMid("Hello", 4, 10), "lo");
    EXPECT_EQ(StringMid("Hello", 9), "");
    EXPECT_EQ(StringMid("12:34:56", 4, 2), "34");
    EXPECT_EQ(StringLeft("Hello", 2), "He");
    EXPECT_EQ(StringLeft("Hi", 5), "Hi");
    EXPECT_EQ(StringRight("Hello", 3), "llo");
    EXPECT_EQ(StringRight("Hi", 5), "Hi");
    EXPECT_EQ(StringTrimRight("  a b  "), "  a b");
    EXPECT_EQ(StringTrimLeft("  a b  "), "a b  ");
    EXPECT_EQ(StringTrimRight("   "), "");
    EXPECT_EQ(StringUpper("abc XYZ 1_z"), "ABC XYZ 1_Z");
    EXPECT_EQ(RaisedCode([] { StringMid("abc", 0); }), 5u);
    EXPECT_EQ(RaisedCode([] { StringLeft("abc", -1); }), 5u);
}

}  // namespace
