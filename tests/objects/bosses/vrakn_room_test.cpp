// The final boss in its room of the built world, L9-19, played by main-loop
// passes: a hero with all eight pieces, the fourth sword, the bow and the
// silver arrows walks in; the intro freezes him; then, put north of the boss
// facing it, he sends a beam just before each window ends and a silver arrow
// into the weakened one. The boss dies, leaves the relic, the hero walks to
// it, and the room opens.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/Global.h"
#include "core/Main.h"
#include "core/Names.h"
#include "core/StartInZone.h"
#include "core/started_game_fixture.h"
#include "headless.h"

namespace {

constexpr int kKeyNorth = 87, kKeySouth = 83, kKeyBow = 81;
constexpr float kReach = 130;      // from the hero to the boss he strikes
constexpr float kMiddleRow = 486;  // the room's row without blocks

class VraknRoomTest : public StartedGameTest {
protected:
    void SetUp() override {
        StartedGameTest::SetUp();
        BeginPlayInZone("L9-19", 507, 470);
        // A hero at the end of his journey.
        Player.HalvorinPieces = 8;
        Player.PrimarySelected = 4;
        Player.SwordDamage = 4;
        Player.HaveBow = 1;
        Player.HaveSilverArrow = 1;
        Player.SecondarySelected = 3;
        Player.Zirels = 200;
        Player.MaxHealth = 30;
        Player.Health = 30;
    }
    static Sprite* Boss() { return FirstLive("Vrask"); }
    static const Special* Relic() {
        for (int i = 1; i <= kSlots; ++i)
            if (Specials(i).Active == 1 && Specials(i).Name == "Halp ") return &Specials(i);
        return nullptr;
    }
    static void Tap(int key) {
        headless::ScriptKey(headless::Frame(), key, true);
        headless::ScriptKey(headless::Frame() + 2, key, false);
    }
    // A pass with the hero kept at full health: the gargoyles' fire is not
    // what is tried here.
    static void Pass() {
        Player.Health = static_cast<float>(Player.MaxHealth);
        MainLoopPass();
    }

    // He is put 130 pixels north of the boss facing south, or south of it
    // facing north where the field ends; his walk there is not what is tried.
    static void FaceTheBoss(const Sprite& boss) {
        const bool fromNorth = boss.YPos - kReach > Game.FieldTop + 2 * Player.SpriteSize;
        Player.XPos = boss.XPos;
        Player.YPos = fromNorth ? boss.YPos - kReach : boss.YPos + kReach;
        Player.Direction = static_cast<int16>(fromNorth ? kSouth : kNorth);
    }

    // One pass of the fight: a beam now and then while it roams, and one
    // timed to meet it as a window closes; the silver arrow into the
    // weakened window.
    static void Fight(bool& arrowSent) {
        const Sprite* boss = Boss();
        if (boss == nullptr || Player.PrimaryAttacking != 0 || Player.SecondaryAttacking != 0) return;
        const bool roaming = boss->Stage == 2 && boss->Misc == 251;
        const bool closing = boss->Stage == 9 && boss->AnimationDelay == boss->MaxDelay - 8;
        const bool now = headless::Frame() % 16 == 0;
        if (boss->Health == 1 && boss->Stage == 9 && now) {
            FaceTheBoss(*boss);
            Tap(kKeyBow);
            arrowSent = true;
        } else if (boss->Health > 1 && (closing || (roaming && now))) {
            FaceTheBoss(*boss);
            Tap(kKeySword);
        }
    }

    // He is put on the relic's column in the middle row, free of blocks, and
    // walks up or down to it.
    static void WalkTo(const Special& relic) {
        Player.XPos = relic.XPos;
        Player.YPos = kMiddleRow;
        Hold(relic.YPos < kMiddleRow ? kKeyNorth : kKeySouth, true);
    }

    static std::string ZoneFile() {
        std::ifstream in("World/L9-19.qlz", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(VraknRoomTest, TheFinalBossFallsLeavesTheRelicAndTheRoomOpens) {
    ASSERT_NE(std::string::npos, ZoneFile().find(" 45 "));
    ASSERT_NE(nullptr, Boss());

    // The intro: the hero frozen, the raised relic over him, until the boss's cry ends.
    int intro = 0;
    for (int pass = 0; pass < 400 && (Boss()->Misc == 250 || Boss()->Stage == 1); ++pass) {
        Pass();
        if (Boss()->Stage == 1) {
            ++intro;
            EXPECT_EQ(1, Game.InputLock);
        }
    }
    EXPECT_EQ(100, intro);
    EXPECT_EQ(0, Game.InputLock);
    EXPECT_EQ(1, Player.Frame);

    // The fight, then the death.
    bool arrowSent = false;
    int fight = 0, death = 0;
    for (; fight < 3000 && Boss() != nullptr; ++fight) {
        Fight(arrowSent);
        const bool dying = Boss()->Health <= 0;
        Pass();
        if (dying) ++death;
    }
    ASSERT_EQ(nullptr, Boss()) << "the boss still stands after " << fight << " passes";
    EXPECT_TRUE(arrowSent);
    EXPECT_EQ(180, death);
    EXPECT_EQ(std::string::npos, ZoneFile().find(" 45 ")) << "gone for good";
    EXPECT_EQ(4, LiveSprites("Spark"));
    ASSERT_NE(nullptr, Relic());
    EXPECT_EQ(1, LiveSprites("Halph"));
    Pass();
    EXPECT_EQ(1, Game.Lockdown) << "the relic's companion keeps the room shut";

    // To the relic, which clears the room.
    WalkTo(*Relic());
    for (int pass = 0; pass < 300 && Relic() != nullptr; ++pass) Pass();
    Hold(kKeyNorth, false);
    Hold(kKeySouth, false);
    EXPECT_EQ(nullptr, Relic()) << "the hero never reached the relic";
    EXPECT_EQ(0, LiveSprites("Halph"));
    for (int pass = 0; pass < 5; ++pass) Pass();
    EXPECT_EQ(-1, Game.Lockdown) << "the room opens";
    EXPECT_FALSE(std::ifstream("Error.txt").good());
}

}  // namespace
