/*
 * Exercises the object tables of sprites, specials, projectiles and snake slots through their
 * free-slot searches and removals. SetUp resets the globals, applies the start values and makes
 * fresh screen and sprite-layer images, so each test begins with every table empty. Live builds
 * in-use records, and the removal tests check that only the name survives, with a dash marked at
 * its front. The tests also check that side effects on the hero, the HUD flag and room lighting
 * follow from the removed record's name and FromPlayer. UnlitRoomTest adds every layer image and
 * an unlit room so a bolt's removal can run the fade-in.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Global.h"
#include "core/Main.h"
#include "core/Objects.h"
#include "core/Transitions.h"
#include "core/unlit_room_fixture.h"
#include "platform/platform_fixture.h"

namespace {

// Every field of each record but Name, for checking what a removal keeps.
#define SPRITE_FIELDS(X)                                                                                          \
    X(Active) X(Angle) X(AnimationDelay) X(Attacking) X(BoomerangSlot) X(Counter) X(Counter2) \
    X(Damage) X(Direction) X(Flash) X(Flying) X(Frame) X(Frame2) X(Hostile) X(Health) X(Hurt) X(HurtMove)         \
    X(SegmentHealth) X(Jumping) X(LootGroup) X(Master) X(MaxDelay) X(MaxCount) X(MaxCount2) X(MaxFlash) X(Misc)   \
    X(ProbeTurns) X(MoveX) X(MoveY) X(HomeX) X(HomeY) X(ControlLoc) X(Paused) X(RadiusX) X(RadiusY) X(Segments)   \
    X(Size) X(SegmentGap) X(SnakeNum) X(TrailLength) X(Speed) X(Stage) X(Stunned) X(WalkBase) X(WalkRange)        \
    X(XPos) X(YPos)
// Special's fields without Name, shared by FillAll and ExpectZeroButName; a field left out of this
// list is neither filled nor checked.
#define SPECIAL_FIELDS(X)                                                                                       \
    X(Active) X(AnimationDelay) X(Counter) X(Damage) X(Direction) X(Frame) X(Master) X(MaxCount) X(MaxDelay)    \
    X(MoveX) X(MoveY) X(Size) X(HalfWidth) X(HalfHeight) X(Speed) X(Stage) X(XPos) X(YPos) X(Extra)
// Projectile's fields without Name, used the same way as the two lists above.
#define PROJECTILE_FIELDS(X)                                                                                     \
    X(Active) X(AnimationDelay) X(Counter) X(Damage) X(Direction) X(FlightLength) X(Frame) X(MaxDelay)           \
    X(MobControl) X(MoveX) X(MoveY) X(ShieldClass) X(Size) X(HalfWidth) X(HalfHeight) X(Speed) X(Stage) X(XPos)  \
    X(YPos) X(FromPlayer)

// Any nonzero value works here: a field that a removal leaves untouched then fails EXPECT_ZERO.
#define SET_FIELD(f) r.f = 7;
// Streams the field's name into the failure message, so a failure says which field kept its value.
#define EXPECT_ZERO(f) EXPECT_EQ(0, r.f) << #f;

// Declared only: each record type gets its own specialization below, and using any other type
// fails at link time.
template <typename R>
void FillAll(R& r);
template <>
void FillAll(Sprite& r) { SPRITE_FIELDS(SET_FIELD) }
template <>
void FillAll(Special& r) { SPECIAL_FIELDS(SET_FIELD) }
template <>
void FillAll(Projectile& r) { PROJECTILE_FIELDS(SET_FIELD) }

// Plain overloads rather than template specializations; each one expands its record's list into
// one expectation per field.
void ExpectZeroButName(const Sprite& r) { SPRITE_FIELDS(EXPECT_ZERO) }
void ExpectZeroButName(const Special& r) { SPECIAL_FIELDS(EXPECT_ZERO) }
void ExpectZeroButName(const Projectile& r) { PROJECTILE_FIELDS(EXPECT_ZERO) }

// Builds a record as it stands in use: every listed field 7, Active 1 and the given name, which
// the record's fixed text holds.
template <typename R>
R Live(const char* name) {
    R r;
    FillAll(r);
    // FillAll left Active at 7; the tests compare Active with 1, so it is set to exactly 1.
    r.Active = 1;
    r.Name = name;
    return r;
}

}  // namespace

class ObjectsTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Globals are reset before the start values are applied, so the start values are not wiped
        // by the reset.
        ResetGlobals();
        SetStartValues();
        // ClearAllObjects draws into SpriteLayer (see the ClearAllObjects test), so both images
        // must exist before any test runs.
        ScreenImage = ImageNew(1024, 768);
        SpriteLayer = ImageNew(1024, 768);
    }
    void TearDown() override {
        // Resets the globals again so the tables filled by one test never reach the next.
        ResetGlobals();
        PlatformTest::TearDown();
    }
    static void FillSprites() {
        // Marks slots 1 to kSlots only; slot 0 stays free, which the slot-zero test relies on.
        for (int i = 1; i <= kSlots; ++i) Sprites(i).Active = 1;
    }
};

// ---------------------------------------------------------------- searches

TEST_F(ObjectsTest, SpriteSearchTakesTheLowestFreeSlotAndFailsWhenFull) {
    EXPECT_EQ(1, FindFreeSprite());
    FillSprites();
    // RaisedCode runs the lambda and returns the code it raises; a full sprite table raises 98.
    EXPECT_EQ(98u, RaisedCode([] { FindFreeSprite(); }));
    Sprites(50).Active = 0;
    // Freeing one slot in a full table makes that slot the answer.
    EXPECT_EQ(50, FindFreeSprite());
    Sprites(3).Active = 0;  // freed between slots in use
    EXPECT_EQ(3, FindFreeSprite());
    EXPECT_EQ(3, FindFreeSprite());  // the search marks nothing itself
}

TEST_F(ObjectsTest, ProjectileAndSpecialSearchesScanByOrder) {
    struct Case {
        int order;
        int expected;
    };
    // Order 1 returns the highest free slot, 50 here; orders 0, 2 and -1 all return the lowest, so
    // only 1 selects the top-down scan.
    for (const Case c : {Case{1, 50}, Case{0, 1}, Case{2, 1}, Case{-1, 1}}) {
        EXPECT_EQ(c.expected, FindFreeProjectile(c.order)) << c.order;
        EXPECT_EQ(c.expected, FindFreeSpecial(c.order)) << c.order;
    }
    Projectiles(50).Active = 1;
    Specials(1).Active = 1;
    // With slot 50 taken, the top-down scan moves to 49; with slot 1 taken, the bottom-up scan
    // moves to 2.
    EXPECT_EQ(49, FindFreeProjectile(1));
    EXPECT_EQ(2, FindFreeSpecial(0));
}

TEST_F(ObjectsTest, FullTablesRaiseTheirOwnErrors) {
    for (int i = 1; i <= kSlots; ++i) {
        Projectiles(i).Active = 1;
        Specials(i).Active = 1;
    }
    // Both scan directions must reach the full-table error: 93 for projectiles and 94 for
    // specials.
    for (int order : {0, 1}) {
        EXPECT_EQ(93u, RaisedCode([&] { FindFreeProjectile(order); }));
        EXPECT_EQ(94u, RaisedCode([&] { FindFreeSpecial(order); }));
    }
}

TEST_F(ObjectsTest, SlotZeroIsNeverHandedOut) {
    for (int i = 1; i <= kSlots; ++i) Sprites(i).Active = 1;
    // A free slot 0 does not count: the search looks only at slots 1 to kSlots, so the table still
    // reads as full.
    Sprites(0).Active = 0;
    EXPECT_EQ(98u, RaisedCode([] { FindFreeSprite(); }));
}

TEST_F(ObjectsTest, SnakeSearchFindsFreeSnakeSlots) {
    EXPECT_EQ(1, FindFreeSnake());
    // Repeating the call gives the same slot, because the search marks nothing.
    EXPECT_EQ(1, FindFreeSnake());
    for (int s = 1; s <= 4; ++s) SnakeSlots(s) = 1;
    // The snake search covers slots 1 to 4 and raises 96 when all four are taken.
    EXPECT_EQ(96u, RaisedCode([] { FindFreeSnake(); }));
    SnakeSlots(3) = 0;
    EXPECT_EQ(3, FindFreeSnake());
}

// ---------------------------------------------------------------- single removals

TEST_F(ObjectsTest, RemovedSpriteKeepsOnlyItsMarkedName) {
    Sprites(5) = Live<Sprite>("Rope ");
    RemoveSprite(5);
    // The dash is put in front and the name is cut back to its five-character width, so the
    // trailing space of "Rope " drops off.
    EXPECT_EQ("-Rope", Sprites(5).Name.Str());
    ExpectZeroButName(Sprites(5));
    RemoveSprite(5);  // a second removal keeps the single mark
    EXPECT_EQ("-Rope", Sprites(5).Name.Str());
}

TEST_F(ObjectsTest, RemovedSpecialAndProjectileKeepOnlyTheirMarkedNames) {
    Specials(4) = Live<Special>("Cloud");
    RemoveSpecial(4);
    EXPECT_EQ("-Clou", Specials(4).Name.Str());
    ExpectZeroButName(Specials(4));
    RemoveSpecial(4);  // specials take one more mark each time
    EXPECT_EQ("--Clo", Specials(4).Name.Str());

    Projectiles(7) = Live<Projectile>("Arrow");
    // FromPlayer 0 keeps this removal from touching the hero's secondary attack.
    Projectiles(7).FromPlayer = 0;
    RemoveProjectile(7);
    EXPECT_EQ("-Arro", Projectiles(7).Name.Str());
    ExpectZeroButName(Projectiles(7));
    RemoveProjectile(7);
    // Unlike a special, a projectile removed twice keeps a single dash.
    EXPECT_EQ("-Arro", Projectiles(7).Name.Str());
}

TEST_F(ObjectsTest, SpriteRemovalLogsOnlyFromDebugLevelTwo) {
    Sprites(5) = Live<Sprite>("Rope ");
    Game.DebugLevel = 1;
    testing::internal::CaptureStderr();
    RemoveSprite(5);
    // At level 1 a removal writes nothing to stderr.
    EXPECT_EQ("", testing::internal::GetCapturedStderr());

    Sprites(5) = Live<Sprite>("Rope ");
    Game.DebugLevel = 2;
    testing::internal::CaptureStderr();
    RemoveSprite(5);
    RemoveSprite(5);  // already free: nothing more
    // At level 2 exactly one line is logged; the second call on the already free slot adds
    // nothing.
    EXPECT_EQ("World -> Removing sprite#: 5: Rope \n", testing::internal::GetCapturedStderr());
}

TEST_F(ObjectsTest, RemovingTheHoldingBlobFreesTheHero) {
    Sprites(8) = Live<Sprite>("Gulpo");
    Sprites(9) = Live<Sprite>("Gulpo");
    // GulporumLocked holds the slot of the sprite holding the hero; removing a different Gulpo
    // (slot 9) leaves it set, and removing slot 8 clears it to 0.
    Player.GulporumLocked = 8;
    RemoveSprite(9);
    EXPECT_EQ(8, Player.GulporumLocked);
    RemoveSprite(8);
    EXPECT_EQ(0, Player.GulporumLocked);
}

TEST_F(ObjectsTest, OnlyTheHerosProjectileEndsHisSecondaryAttack) {
    Player.SecondaryAttacking = 1;
    Projectiles(2) = Live<Projectile>("Rock ");
    Projectiles(2).FromPlayer = 0;
    // A removal with FromPlayer 0 leaves SecondaryAttacking at 1; only FromPlayer 1 clears it.
    RemoveProjectile(2);
    EXPECT_EQ(1, Player.SecondaryAttacking);
    Projectiles(3) = Live<Projectile>("Arrow");
    Projectiles(3).FromPlayer = 1;
    RemoveProjectile(3);
    EXPECT_EQ(0, Player.SecondaryAttacking);
}

TEST_F(ObjectsTest, MagicBoltLeavesAFlameOnlyForTheHeroWithTheBook) {
    struct Case {
        int16 haveBook;
        int16 fromPlayer;
        bool flame;
    };
    // A flame appears only when HaveBook and FromPlayer are both 1; either one at 0 gives no
    // flame.
    for (const Case c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}}) {
        // Each case starts from an empty projectile table, so a flame left by an earlier case
        // cannot pass the check.
        for (int i = 1; i <= kSlots; ++i) Projectiles(i) = Projectile{};
        Player.HaveBook = c.haveBook;
        Projectiles(5) = Live<Projectile>("Magic");
        Projectiles(5).FromPlayer = c.fromPlayer;
        Projectiles(5).XPos = 300;
        Projectiles(5).YPos = 400;
        RemoveProjectile(5);
        // The flame is expected in slot 1, the lowest free slot here.
        EXPECT_EQ(c.flame, Projectiles(1).Active == 1) << c.haveBook << c.fromPlayer;
        if (c.flame) {
            EXPECT_EQ("Flame", Projectiles(1).Name.Str());
            // The flame is placed where the bolt ended, at 300 and 400.
            EXPECT_EQ(300, Projectiles(1).XPos);
            EXPECT_EQ(400, Projectiles(1).YPos);
        }
    }
}

TEST_F(ObjectsTest, ItemPickupRemovalRedrawsTheStatusBar) {
    Specials(1) = Live<Special>("Cloud");
    RemoveSpecial(1);
    // Removing "Cloud" leaves RedrawHUD at 0, while removing "P-Bow" sets it to 1.
    EXPECT_EQ(0, Game.RedrawHUD);
    Specials(2) = Live<Special>("P-Bow");
    RemoveSpecial(2);
    EXPECT_EQ(1, Game.RedrawHUD);
}

// ---------------------------------------------------------------- bulk removals

TEST_F(ObjectsTest, RemoveByNameTakesEverySpriteOfThatName) {
    for (int i : {2, 6, 9}) Sprites(i) = Live<Sprite>("Wispo");
    Sprites(4) = Live<Sprite>("Rope ");
    // The argument is a slot: the name is taken from slot 6, and every sprite with that name is
    // removed, slot 6 included.
    RemoveSpritesByName(6);
    for (int i : {2, 6, 9}) EXPECT_EQ(0, Sprites(i).Active) << i;
    EXPECT_EQ(1, Sprites(4).Active);
}

TEST_F(ObjectsTest, RemoveByMasterTakesTheHeads) {
    Sprites(3) = Live<Sprite>("ZuvoM");
    // Live set Master to 7; it is cleared here so slot 3 points at no other slot.
    Sprites(3).Master = 0;
    for (int i : {4, 5, 6}) {
        Sprites(i) = Live<Sprite>("ZuvoH");
        Sprites(i).Master = 3;
    }
    RemoveSpritesByMaster(3);
    // Only the sprites whose Master is 3 go; slot 3 itself stays active.
    EXPECT_EQ(1, Sprites(3).Active);
    for (int i : {4, 5, 6}) EXPECT_EQ(0, Sprites(i).Active) << i;
}

TEST_F(ObjectsTest, RemoveAllSpritesAndSpecialsLeaveTheOtherTables) {
    Sprites(1) = Live<Sprite>("Rope ");
    Specials(1) = Live<Special>("Cloud");
    Projectiles(1) = Live<Projectile>("Rock ");
    RemoveAllSprites();
    EXPECT_EQ(0, Sprites(1).Active);
    EXPECT_EQ(1, Specials(1).Active);
    RemoveAllSpecials();
    EXPECT_EQ(0, Specials(1).Active);
    EXPECT_EQ(1, Projectiles(1).Active);
    RemoveAllSpecials();  // free slots are not marked again
    // The name still carries a single dash after the second call.
    EXPECT_EQ("-Clou", Specials(1).Name.Str());
}

TEST_F(ObjectsTest, ClearAllObjectsEmptiesEverythingButTheSwordThrust) {
    for (int i = 1; i <= kSlots; ++i) {
        Sprites(i) = Live<Sprite>("Rope ");
        Specials(i) = Live<Special>("Cloud");
        Projectiles(i) = Live<Projectile>("Rock ");
        Projectiles(i).FromPlayer = 0;
    }
    for (int s = 1; s <= 4; ++s) SnakeSlots(s) = 1;
    // Weapons 1 to 3 are all active beforehand; afterwards only weapon 1 is still active.
    for (int w = 1; w <= 3; ++w) Weapons(w).Active = 1;
    ImageSetDest(SpriteLayer);
    // A red pixel on SpriteLayer shows whether the layer is cleared.
    DrawPixel(10, 10, ColorRgb(200, 0, 0));

    ClearAllObjects();

    for (int i = 1; i <= kSlots; ++i) {
        EXPECT_EQ(0, Sprites(i).Active) << i;
        EXPECT_EQ(0, Specials(i).Active) << i;
        EXPECT_EQ(0, Projectiles(i).Active) << i;
    }
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(0, SnakeSlots(s));
    EXPECT_EQ(1, Weapons(1).Active);
    EXPECT_EQ(0, Weapons(2).Active);
    EXPECT_EQ(0, Weapons(3).Active);
    // The clear leaves SpriteLayer as the draw target.
    EXPECT_EQ(SpriteLayer, ImageGetDest());
    ImageSetSource(SpriteLayer);
    EXPECT_EQ(0, ColorAlpha(PixelRead(10, 10)));  // cleared, black made transparent
}

// A bolt in a high slot drops its flame into a slot the sweep has passed; the
// clearing must still leave no object behind.
TEST_F(ObjectsTest, ClearAllObjectsAlsoRemovesTheFlameOfAMagicBolt) {
    // In both cases every projectile slot must end free, and the FromPlayer bolt must also clear
    // SecondaryAttacking.
    for (int boltSlot : {1, 20}) {
        for (int i = 1; i <= kSlots; ++i) Projectiles(i) = Projectile{};
        Player.HaveBook = 1;
        Player.SecondaryAttacking = 1;
        Projectiles(boltSlot) = Live<Projectile>("Magic");
        Projectiles(boltSlot).FromPlayer = 1;
        ClearAllObjects();
        for (int i = 1; i <= kSlots; ++i) EXPECT_EQ(0, Projectiles(i).Active) << boltSlot << " " << i;
        EXPECT_EQ(0, Player.SecondaryAttacking);
    }
}

// The hero's bolt that ends in an unlit room lights it with the fade-in.
class UnlitRoomTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // Every global layer gets a screen-sized image, and the panel a shorter one, before
        // MakeUnlitStart32 builds the unlit room.
        for (Handle* layer : {&TopLayer, &ComposeImage, &MapLayer, &CollisionImage, &HudLayer, &WaterLayer,
                              &NextMapImage, &DebugImage})
            *layer = ImageNew(1024, 768);
        PanelImage = ImageNew(1024, 500);
        ScreenSet(ScreenImage);
        CurrentZone.ZoneType = 1;
        CurrentZone.SpriteLimitX = 23;
        CurrentZone.SpriteLimitY = 13;
        MakeUnlitStart32();
    }
};

TEST_F(UnlitRoomTest, HerosBoltWithTheBookLightsTheRoom) {
    Player.HaveBook = 1;
    Projectiles(6) = Live<Projectile>("Magic");
    Projectiles(6).FromPlayer = 1;
    RemoveProjectile(6);
    // The hero's bolt clears RoomUnlit and AlphaEffect, and the transition records 51 steps shown;
    // an enemy bolt leaves the room unlit with 0 steps shown.
    EXPECT_EQ(0, Game.RoomUnlit);
    EXPECT_EQ(0, Game.AlphaEffect);
    EXPECT_EQ(51, Transition.StepsShown);
    EXPECT_EQ(1, Projectiles(1).Active);  // the flame
    EXPECT_EQ(0, Projectiles(6).Active);
}

TEST_F(UnlitRoomTest, EnemyBoltLeavesTheRoomDark) {
    Player.HaveBook = 1;
    Projectiles(6) = Live<Projectile>("Magic");
    Projectiles(6).FromPlayer = 0;
    RemoveProjectile(6);
    EXPECT_EQ(1, Game.RoomUnlit);
    EXPECT_EQ(0, Transition.StepsShown);
}
