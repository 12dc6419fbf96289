#include <gtest/gtest.h>

#include <string>

#include "sprites/CodeMatch.h"

namespace {

// The one matcher of the spawn chain (codes of any length, "|" lists) and the
// dispatch tables (five-character record names).
TEST(CodeMatch, EachKindReadsTheCodeAsItsTablesExpect) {
    struct Case {
        CodeMatch match;
        const char* code;
        bool matches;
    };
    const Case cases[] = {
        {Whole("Rope |Rundo"), "Rope ", true},
        {Whole("Rope |Rundo"), "Rundo", true},
        {Whole("Rope |Rundo"), "Rope", false},    // blanks count
        {Whole("Rope |Rundo"), "rundo", false},   // and case
        {Whole("Rope |Rundo"), "Rope |Rundo", false},
        {Whole("Guy|OldWo"), "Guy", true},        // a listed code of another length
        {Whole("Guy|OldWo"), "Guy  ", false},
        {Whole("FlyingSword"), "FlyingSword", true},
        {Whole("Sword"), "", false},
        {Whole(""), "", false},                   // an unused key takes nothing
        {LastFour("Arro"), "RArro", true},
        {LastFour("Arro"), "Arro", true},         // the last four of a four-character code
        {LastFour("Arro"), "XRArro", true},
        {LastFour("Arro"), "rro", false},
        {LastFour("Arro"), "RArr ", false},
        {FirstFour("Fleu"), "FleuN", true},
        {FirstFour("Fleu"), "Fleu", true},
        {FirstFour("Fleu"), "Fle", false},
        {FirstFour("DLak"), "dLak1", false},
        {Trimmed("Guy"), "Guy  ", true},
        {Trimmed("Guy"), "Guy", true},
        {Trimmed("Guy"), " Guy ", false},         // only trailing blanks go
        {Trimmed(""), "     ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matches, CodeMatches(c.match, c.code)) << c.match.key << " / \"" << c.code << "\"";
}

TEST(CodeMatch, ZeroBytesAreNotBlanks) {
    EXPECT_FALSE(CodeMatches(Trimmed("Guy"), std::string_view("Guy\0\0", 5)));
    EXPECT_FALSE(CodeMatches(Whole("Gel  "), std::string_view("Gel\0\0", 5)));
}

}  // namespace
