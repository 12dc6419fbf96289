// The eye boss in its own room of the built world, L2-7, played by main-loop
// passes: a hero with the first sword at full health, put level with the eye
// where the ring crosses its row, thrusts at it, his blade and beams meeting
// the satellites. The satellites fall, the ring opens for good, the eye
// falls, the shutters open, and the room east of it holds the relic.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Global.h"
#include "core/Main.h"
#include "core/Names.h"
#include "core/StartInZone.h"
#include "core/started_game_fixture.h"
#include "headless.h"

namespace {

constexpr int kKeyEast = 68;

class OrbixPlayTest : public StartedGameTest {
protected:
    void SetUp() override {
        StartedGameTest::SetUp();
        BeginPlayInZone("L2-7", 170, 480);
        // A hero who has come this far: the first sword, and hearts to spare.
        Player.PrimarySelected = 1;
        Player.SwordDamage = 1;
        Player.MaxHealth = 32;
        Player.Health = 32;
    }
    static const Sprite* Eye() { return FirstLive("Orbix"); }

    // One pass of the bot: on the eye's row, just outside where the ring
    // crosses it (west of the eye while there is room, else east), facing the
    // eye and thrusting, so that his blade and beams meet each satellite as it
    // comes by, and the eye once the ring stays open.
    static void Fight(int pass) {
        const Sprite* eye = Eye();
        Player.Health = static_cast<float>(Player.MaxHealth);  // full health sends out beams
        if (eye == nullptr) return;
        // With no satellite left the ring's radius grows on unseen: the eye
        // itself is the target then.
        const float reach = LiveSprites("SOrbi") == 0 ? 80 : eye->RadiusX + 50;
        const bool fromWest = eye->XPos - reach >= 160;
        const float spotX = fromWest ? eye->XPos - reach : std::min(eye->XPos + reach, 855.0f);
        const int facing = fromWest ? kEast : kWest;
        // He is put there: his walk round the blocks is not what is tried here.
        Player.XPos = spotX;
        Player.YPos = eye->YPos;
        Player.Direction = static_cast<int16>(facing);
        Hold(kKeySword, pass % 4 < 2);
    }
};

TEST_F(OrbixPlayTest, TheEyeIsBeatenAndItsRoomOpensOnTheRelicRoom) {
    ASSERT_EQ(LiveSprites("Orbix"), 1);
    for (int i = 0; i < 5; ++i) MainLoopPass();
    EXPECT_EQ(LiveSprites("SOrbi"), 8);
    EXPECT_EQ(Game.Lockdown, 1) << "the shutters close on the hero";

    int pass = 0;
    bool ringOpened = false;
    for (; pass < 6000 && Eye() != nullptr; ++pass) {
        Fight(pass);
        MainLoopPass();
        if (LiveSprites("SOrbi") == 0 && Eye() != nullptr && Eye()->Frame2 == 10) ringOpened = true;
    }
    Hold(kKeySword, false);
    ASSERT_EQ(Eye(), nullptr) << "the eye still stands after " << pass << " passes";
    EXPECT_TRUE(ringOpened);
    EXPECT_EQ(LiveSprites("SOrbi"), 0);

    for (int i = 0; i < 10; ++i) MainLoopPass();
    EXPECT_EQ(Game.Lockdown, -1) << "the shutters open once the eye is beaten";

    // Through the east door into the relic room.
    Player.XPos = 800;
    Player.YPos = 480;
    Hold(kKeyEast, true);
    for (int i = 0; i < 400 && Game.ZoneName.Trimmed() == "L2-7"; ++i) MainLoopPass();
    Hold(kKeyEast, false);
    for (int i = 0; i < 5; ++i) MainLoopPass();
    EXPECT_EQ(Game.ZoneName.Trimmed(), "L2-8");
    int relics = 0;
    for (int i = 1; i <= kSlots; ++i) relics += Specials(i).Active == 1 && Specials(i).Name == "P-Hal";
    EXPECT_EQ(relics, 1);
}

}  // namespace
