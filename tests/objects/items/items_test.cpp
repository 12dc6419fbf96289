// A pickup that strikes itself from its zone writes two files: the save, then
// the zone. Whichever write fails, the item is never lost: it stays in the
// world, or the hero has it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"

namespace {

struct Pickup {
    const char* code;
    int spawnId;
    void (*take)(int);
    std::function<bool(const PlayerState&)> has;
};

const Pickup kPickups[] = {
    {"P-Swo", 66, TakeSword, [](const PlayerState& p) { return p.PrimarySelected == 1 && p.SwordDamage == 1; }},
    {"P-Hea", 53, TakeHeartContainer, [](const PlayerState& p) { return p.MaxHealth == 8; }},
    {"P-Key", 54, TakeKey, [](const PlayerState& p) { return p.Keys == 3; }},
    {"P-MKe", 60, TakeKey, [](const PlayerState& p) { return p.Keys == 999; }},
};

constexpr int kColumn = 4, kRow = 3;

class PickupWritesTest : public ItemsTest {
protected:
    // The pickup lies in its cell and in the zone file; no save exists yet.
    void Lay(const Pickup& p) {
        SetStartValues();
        Player.Keys = 2;
        SpawnMatrix.Fill(0);
        SpawnMatrix(kColumn, kRow) = static_cast<int16>(p.spawnId);
        SaveZone();
        std::filesystem::remove(dir_.Path("Data/Save.qls"));
        PutSpecial(7, p.code, kColumn, kRow, p.spawnId).Stage = 1;
    }
    // Runs the pickup's frames until it is gone; the code of the error that
    // ended them, 0 when none did.
    static std::uint32_t TakeToTheEnd(const Pickup& p) {
        for (int frame = 0; frame < 400 && Specials(7).Active == 1; ++frame) {
            const std::uint32_t code = RaisedCode([&] { p.take(7); });
            if (code != 0) return code;
        }
        return 0;
    }
    // Lays the pickup and takes it while the temporary file at blocked cannot
    // be written: the error of that write ends the taking.
    void TakeFailingToWrite(const Pickup& p, const std::string& blocked) {
        Lay(p);
        dir_.Block(blocked);
        EXPECT_NE(0u, TakeToTheEnd(p));
        dir_.Unblock(blocked);
    }
};

TEST_F(PickupWritesTest, AFailedSaveLeavesThePickupInTheZoneFile) {
    for (const Pickup& p : kPickups) {
        SCOPED_TRACE(p.code);
        TakeFailingToWrite(p, "Data/Save.tmp");
        EXPECT_EQ(p.spawnId, GridOnFile()(kColumn, kRow));
    }
}

TEST_F(PickupWritesTest, AFailedZoneWriteLeavesThePickupWithTheHero) {
    for (const Pickup& p : kPickups) {
        SCOPED_TRACE(p.code);
        TakeFailingToWrite(p, "World/Test.tmp");
        ASSERT_TRUE(SaveWritten());
        EXPECT_TRUE(p.has(Saved()));
        EXPECT_EQ(p.spawnId, GridOnFile()(kColumn, kRow));
    }
}

// With its id gone from the grid only the pickup's own save is written.
TEST_F(PickupWritesTest, APickupWhoseIdIsGoneIsStillSaved) {
    for (const Pickup& p : kPickups) {
        SCOPED_TRACE(p.code);
        Lay(p);
        std::filesystem::remove(dir_.Path("World/Test.qlz"));
        SpawnMatrix(kColumn, kRow) = 0;
        EXPECT_EQ(0u, TakeToTheEnd(p));
        EXPECT_FALSE(ZoneWritten());
        EXPECT_TRUE(p.has(Saved()));
    }
}

}  // namespace
