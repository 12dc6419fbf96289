/*
 * Checks the layout of FixedText and PlayerState. FixedText starts zeroed, cuts long input and
 * pads short input with spaces. PlayerState's bytes match the save record at the offsets checked.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/Records.h"

TEST(FixedText, PadsCutsAndStartsZeroed) {
    FixedText<5> name;
    EXPECT_EQ(std::string(5, '\0'), name.Str());  // nothing written yet
    name = "FlyingSword";
    EXPECT_EQ("Flyin", name.Str());
    name = "Rope";
    EXPECT_EQ("Rope ", name.Str());
    EXPECT_EQ("Rope", name.Trimmed());
    EXPECT_TRUE(name == "Rope ");
}

TEST(PlayerState, IsTheSaveRecordByteForByte) {
    PlayerState p;
    p.Bombs = -1;
    p.DamageFactor = 0.5f;
    p.PlayTime = 0x1234;
    p.YPos = 1.0f;
    unsigned char bytes[128];
    std::memcpy(bytes, &p, sizeof bytes);
    // Bombs at -1 fills bytes 8 and 9 with 0xFF.
    EXPECT_EQ(0xFF, bytes[8]);
    EXPECT_EQ(0xFF, bytes[9]);
    float f;
    std::memcpy(&f, bytes + 30, 4);
    EXPECT_EQ(0.5f, f);
    // PlayTime's low byte comes first, so the record is laid out little-endian.
    EXPECT_EQ(0x34, bytes[104]);
    EXPECT_EQ(0x12, bytes[105]);
    std::memcpy(&f, bytes + 124, 4);
    EXPECT_EQ(1.0f, f);
}
