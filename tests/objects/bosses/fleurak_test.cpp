// The four-headed plant: the heads' boxes on the core's square (the core
// itself untouchable), the core's speed growing by 1.4 at each head's death
// and the core dying with the fourth, and a head that flashes but fights on.
#include <algorithm>
#include <cmath>

#include "core/Loot.h"
#include "objects/bosses/Fleurak.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

constexpr int kCore = 1;
constexpr int kPlantId = 40;
constexpr int kCol = 6, kRow = 4;  // the plant's cell in the room

class FleurakTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        DungeonRoom();
        CurrentZone.Name = "Test";
        ActiveFile = "World\\Test.qlz";
        BuildLootTable();
        for (int side = 1; side <= 5; ++side)
            for (int f = 1; f <= 2; ++f) FleurakImages(side, f) = Solid(ColorRgb(104, 136, 255));
        for (int i = 1; i <= 3; ++i) DeathImages(i) = Solid(ColorRgb(1, 1, 1));  // a kill leaves a puff
        SoundHandles(kKillSound) = SoundOpen("silence.wav");
        AmbientHandles(4) = SoundOpen("silence.wav");
        Player.XPos = 160;
        Player.YPos = 330;
        RandomSeed(5);
        SpawnMatrix(kCol, kRow) = kPlantId;
        SpawnSprite("FleuM", Centre(kCol, Game.TileWidth, Game.FieldLeft), Centre(kRow, Game.TileHeight, Game.FieldTop),
                    0, kPlantId, 0, 0);
    }

    static float Centre(int cell, float tile, int edge) { return edge + tile * (cell - 1) + tile / 2 - 1; }

    // A pass of the sprite table as the frame runs it, shots of earlier passes gone.
    static void Pass() {
        for (int i = 1; i <= kSlots; ++i) Projectiles(i).Active = 0;
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Fill(SpriteLayer, 0);
        UpdateSprites();
    }

    static Sprite& Core() { return Sprites(kCore); }
    static int HeadSlot(const char* name) {
        for (int i = 1; i <= kSlots; ++i)
            if (Sprites(i).Active == 1 && Sprites(i).Name == name) return i;
        return 0;
    }
    static int Fireballs() {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += Projectiles(i).Active == 1 && Projectiles(i).Name == "FireB";
        return n;
    }
};

struct HeadBox {
    const char* name;
    float x1, y1, x2, y2;  // in thirds of the core's half size, from its centre
};
// clang-format off
constexpr HeadBox kHeadBoxes[] = {
    {"FleuN", -1, -3,  1, -1},
    {"FleuE",  1, -1,  3,  1},
    {"FleuS", -1,  1,  1,  3},
    {"FleuW", -3, -1, -1,  1},
};
// clang-format on

// The core spawns its heads in the slots after its own; each head paints its
// box from the square's edge to a third of the way in, while the centre and
// the four corners between the heads stay free: the core paints nothing.
TEST_F(FleurakTest, EachHeadPaintsItsBoxOnItsSideOfTheCore) {
    Pass();
    EXPECT_TRUE(SoundPlaying(AmbientHandles(4)));
    const Sprite& c = Core();
    ASSERT_EQ(69, c.Size);
    const float r = c.Size / 3.0f;
    const Colour none = ColorRgb(0, 0, 0);
    int slot = kCore;
    for (const HeadBox& b : kHeadBoxes) {
        ++slot;
        ASSERT_EQ(slot, HeadSlot(b.name)) << b.name;
        const Colour mine = ColorRgb(254, 1, slot);
        const float x1 = c.XPos + b.x1 * r, y1 = c.YPos + b.y1 * r, x2 = c.XPos + b.x2 * r, y2 = c.YPos + b.y2 * r;
        // Inside, near each corner of the box, and just outside its outer edge.
        EXPECT_EQ(mine, Collision(x1 + 2, y1 + 2)) << b.name;
        EXPECT_EQ(mine, Collision(x2 - 2, y2 - 2)) << b.name;
        EXPECT_EQ(mine, Collision((x1 + x2) / 2, (y1 + y2) / 2)) << b.name;
        EXPECT_EQ(none, Collision(c.XPos + (b.x1 + b.x2) / 2 * r * 1.6f, c.YPos + (b.y1 + b.y2) / 2 * r * 1.6f))
            << b.name;
        EXPECT_EQ(c.XPos, Sprites(slot).XPos);
        EXPECT_EQ(c.Size, Sprites(slot).Size);
    }
    EXPECT_EQ(none, Collision(c.XPos, c.YPos));
    for (const float dx : {-1.0f, 1.0f})
        for (const float dy : {-1.0f, 1.0f}) EXPECT_EQ(none, Collision(c.XPos + dx * 2.5f * r, c.YPos + dy * 2.5f * r));
}

// Every head's death takes one health from the core and multiplies its speed
// by 1.4, which it walks at from its next new walk; the core dies in the pass
// after its fourth head, for good, ending the fight's loop.
TEST_F(FleurakTest, EachHeadSpeedsTheCoreUpAndItDiesWithTheFourth) {
    Pass();
    constexpr float kSpeeds[] = {2.52f, 3.528f, 4.9392f, 6.91488f};
    float speed = 1.8f;
    int lost = 0;
    for (const HeadBox& b : kHeadBoxes) {
        const int head = HeadSlot(b.name);
        ASSERT_NE(0, head) << b.name;
        Sprites(head).Health = 0;
        Pass();
        ++lost;
        EXPECT_EQ(0, HeadSlot(b.name)) << b.name;
        speed = static_cast<float>(static_cast<double>(speed) * 1.4);
        EXPECT_FLOAT_EQ(kSpeeds[lost - 1], speed);
        if (lost < 4) {
            EXPECT_EQ(4 - lost, Core().Health) << b.name;
            EXPECT_EQ(speed, Core().Speed) << b.name;
            Core().Counter = Core().MaxCount;  // a new walk
            Pass();
            EXPECT_EQ(speed, std::max(std::abs(Core().MoveX), std::abs(Core().MoveY))) << b.name;
        } else {
            EXPECT_EQ(0, Core().Health);
        }
    }
    EXPECT_TRUE(SoundPlaying(AmbientHandles(4)));
    Pass();
    EXPECT_NE(1, Core().Active);
    EXPECT_EQ(0, SpawnMatrix(kCol, kRow));
    EXPECT_FALSE(SoundPlaying(AmbientHandles(4)));
    EXPECT_EQ(0, Game.LootRow);  // a boss and its heads drop nothing
}

// A struck head flashes for 16 passes without its box, so a second stroke
// passes through it, yet it keeps counting to its next shot and firing; its
// brothers keep their boxes.
TEST_F(FleurakTest, AFlashingHeadHasNoBoxButFightsOn) {
    Pass();
    const int north = HeadSlot("FleuN"), east = HeadSlot("FleuE");
    Sprite& h = Sprites(north);
    h.Counter2 = static_cast<int16>(h.MaxCount2 - 8);  // it fires during the flash
    h.Health = static_cast<int16>(h.Health - 1);
    h.Hurt = 1;
    Hush();
    bool fired = false;
    for (int pass = 1; pass <= 16; ++pass) {
        Pass();
        const Sprite& c = Core();
        const float r = c.Size / 3.0f;
        EXPECT_EQ(ColorRgb(0, 0, 0), Collision(c.XPos, c.YPos - 2 * r)) << pass;
        EXPECT_EQ(ColorRgb(254, 1, east), Collision(c.XPos + 2 * r, c.YPos)) << pass;
        fired = fired || Fireballs() > 0;
        if (pass == 1) {
            EXPECT_TRUE(Played(kBossHitSound));
        }
    }
    EXPECT_TRUE(fired);
    EXPECT_EQ(0, h.Hurt);
    EXPECT_EQ(3, h.Health);
    Pass();
    const Sprite& c = Core();
    EXPECT_EQ(ColorRgb(254, 1, north), Collision(c.XPos, c.YPos - 2 * c.Size / 3.0f));
}

// The hero touching a head's contact corner is hurt by the head's damage.
TEST_F(FleurakTest, TouchingAHeadHurtsTheHero) {
    Pass();
    const Sprite& c = Core();
    const float r = c.Size / 3.0f;
    // The hero's colour under the south head's lower corner, where its probe
    // will read next pass once the core stands still.
    Core().Stunned = 5;
    Paint(static_cast<int>(c.XPos + r) - 4, static_cast<int>(c.YPos + 3 * r) - 4, static_cast<int>(c.XPos + r) + 4,
          static_cast<int>(c.YPos + 3 * r) + 4, ColorRgb(0, Collide::HeroGreen, 3));
    Player.IsHurt = 0;
    Game.HurtCooldown = 0;
    UpdateSprites();
    EXPECT_EQ(2, Player.IsHurt);
}

}  // namespace
