// The statue knight: woken by the hero's touch, it flickers in place as a wall
// for 100 frames, redraws the map without its statue and walks off; while it
// wakes, the hero is kept out of it and nothing else of his contact chain runs
// a second time in the frame.
#include "objects/enemies/Tovak.h"
#include "core/Actions.h"
#include "core/Objects.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "objects/player/Kovi.h"
#include "objects/player/ObjectContact.h"
#include "sprites/SpawnSprite.h"
#include "world/Draw.h"

namespace {

const Colour kKnight = ColorRgb(1, 2, 3);       // TovakImages(1, 1): the waking picture, walk frame 1
const Colour kWalking = ColorRgb(1, 2, 4);      // TovakImages(1, 2)
const Colour kNorthward = ColorRgb(1, 2, 5);    // TovakImages(2, 1) and (2, 2)
const Colour kStatue = ColorRgb(192, 56, 0);    // overworld tiles 1 to 3
const Colour kDirt = ColorRgb(255, 192, 192);   // tile 19
const Colour kGreyDirt = ColorRgb(122, 122, 123);  // tile 20 (not the grey fill's 122, 122, 122)
const Colour kUnloaded = ColorRgb(9, 9, 9);     // tile 0, which no palette should ever show
const Colour kOtherTile = ColorRgb(40, 40, 40);
const Colour kWallBox = ColorRgb(20, 0, 0);

constexpr int kCol = 10, kRow = 5;  // the statue's cell: centre (436, 406)
constexpr float kCx = 22 + 46 * (kCol - 1), kCy = 222 + 46 * (kRow - 1);

class TovakTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        OverworldTiles.Fill(Solid(kOtherTile));
        OverworldTiles(0) = Solid(kUnloaded);
        for (int t = 1; t <= 3; ++t) OverworldTiles(t) = Solid(kStatue);
        OverworldTiles(19) = Solid(kDirt);
        OverworldTiles(20) = Solid(kGreyDirt);
        WaterfallImages.Fill(Solid(kOtherTile));
        TovakImages(1, 1) = Solid(kKnight);
        TovakImages(1, 2) = Solid(kWalking);
        TovakImages(2, 1) = TovakImages(2, 2) = Solid(kNorthward);
        for (int i = 1; i <= 3; ++i) DeathImages(i) = Solid(kOtherTile);
        Player.Health = 6;  // a dead hero's palette-1 zone is drawn red
    }

    // A zone of the palette with one statue, drawn; the hero's touch wakes it.
    int WakeStatueIn(int palette) {
        CurrentZone.SubType = static_cast<int16>(palette);
        SpawnMatrix(kCol, kRow) = Game.TileBase + 1;
        DrawZone(MapLayer, TopLayer, 0, 0);
        ContactSamples touch;
        touch.Colour1 = touch.Colour2 = ColorRgb(Collide::Statue, kCol, kRow);
        WakeStatue(touch);
        const int slot = KnightSlot();
        if (slot == 0) ADD_FAILURE() << "no knight";
        return slot == 0 ? 1 : slot;
    }

    static int KnightSlot() {
        for (int i = 1; i <= kSlots; ++i)
            if (Sprites(i).Active == 1 && Sprites(i).Name == "Tovak") return i;
        return 0;
    }

    // One frame as the update runs it: both layers cleared first.
    static void Frame(int slot) {
        Fill(SpriteLayer, 0);
        Frames(UpdateTovak, slot, 1);
    }

    static Colour Map(float x, float y) { return Pixel(MapLayer, static_cast<int>(x), static_cast<int>(y)); }
};

// ---------------------------------------------------------------- waking

struct PaletteCase {
    int palette;
    Colour ground;     // what the sprite layer shows in two frames of three
    Colour mapAfter;   // the map at the statue's spot once it has woken
};

TEST_F(TovakTest, ItFlickersAsAWallForAHundredFramesThenTheMapLosesItsStatue) {
    const PaletteCase cases[] = {
        {1, kDirt, kDirt},                           // the dirt background under the tiles
        {2, kGreyDirt, ColorRgb(122, 122, 122)},     // the grey fill
    };
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.palette);
        ClearAllObjects();
        const int slot = WakeStatueIn(c.palette);
        const Sprite& s = Sprites(slot);
        ASSERT_EQ(kCx, s.XPos);
        ASSERT_EQ(kCy, s.YPos);
        for (int f = 1; f <= 100; ++f) {
            Frame(slot);
            ASSERT_EQ(f % 3 == 0 ? kKnight : c.ground, Layer(kCx, kCy)) << "frame " << f;
            ASSERT_EQ(kWallBox, Collision(kCx - 23, kCy - 23)) << "frame " << f;
            ASSERT_EQ(kWallBox, Collision(kCx + 23, kCy + 23)) << "frame " << f;
            ASSERT_EQ(kStatue, Map(kCx, kCy)) << "frame " << f << ": the map still shows the statue";
            ASSERT_EQ(f < 100 ? 0 : 1, s.Stage) << "frame " << f;
            ASSERT_EQ(kCx, s.XPos) << "it stands still while it wakes";
        }

        Frame(slot);  // the wake frame
        EXPECT_EQ(c.ground, Layer(kCx, kCy));
        EXPECT_EQ(ColorRgb(0, 0, 0), Collision(kCx, kCy)) << "no box in the wake frame";
        EXPECT_EQ(c.mapAfter, Map(kCx, kCy));
        EXPECT_EQ(2, s.Stage);
        EXPECT_EQ(0, s.SnakeNum);
        EXPECT_EQ(10, s.MaxDelay);
        EXPECT_EQ(0, s.AnimationDelay);

        Frame(slot);  // the first step of the walk: an ordinary enemy now
        EXPECT_EQ(EnemyColour(slot), Collision(s.XPos, s.YPos));
        EXPECT_EQ(s.Direction == kNorth ? kNorthward : kKnight, Layer(s.XPos, s.YPos)) << "walk frame 1";
    }
}

TEST_F(TovakTest, WithoutAGroundTileItsPaletteShowsTheBackgroundNeverTileZero) {
    const int slot = WakeStatueIn(3);
    EXPECT_EQ(0, Sprites(slot).SnakeNum);
    for (int f = 1; f <= 101; ++f) {
        Frame(slot);
        ASSERT_NE(kUnloaded, Layer(kCx, kCy)) << "frame " << f;
        ASSERT_EQ(f % 3 == 0 && f <= 100 ? kKnight : 0u, Layer(kCx, kCy)) << "frame " << f << ": the map shows";
        ASSERT_NE(kStatue, Map(kCx, kCy)) << "frame " << f << ": the map is drawn without the statue at once";
    }
    EXPECT_EQ(2, Sprites(slot).Stage);
}

TEST_F(TovakTest, TheHeroWalkingIntoAStatueWakesItAndCannotWalkThroughIt) {
    PlayerImages.Fill(Solid(kOtherTile));
    ShieldImages.Fill(Solid(kOtherTile));
    CurrentZone.SubType = 1;
    SpawnMatrix(kCol, kRow) = Game.TileBase + 1;
    DrawZone(MapLayer, TopLayer, 0, 0);
    Player.XPos = kCx - 80;
    Player.YPos = kCy;
    const float westSide = kCx - 23;
    for (int f = 0; f < 60; ++f) {
        HandleAction("East");
        UpdateFrame();
        ASSERT_LE(Player.XPos + Player.SpriteSize, westSide + Player.MovementSpeed) << "frame " << f;
    }
    EXPECT_EQ(1, Live("Tovak"));
    EXPECT_EQ(0, SpawnMatrix(kCol, kRow));
    for (int f = 0; f < 60; ++f) UpdateFrame();
    const int slot = KnightSlot();
    ASSERT_NE(0, slot);
    EXPECT_EQ(2, Sprites(slot).Stage) << "awake after 100 frames";
}

// ---------------------------------------------------------------- walking

TEST_F(TovakTest, WalkingItFacesItsWayAndStepsItsPictureEveryElevenFrames) {
    for (int direction : {kNorth, kEast, kSouth, kWest}) {
        SCOPED_TRACE(direction);
        Sprite& s = PutSprite(4, "Tovak", 500, 450, 23, direction);
        s.Stage = 2;
        s.Frame = 1;
        s.MaxDelay = 10;
        s.MaxCount = 1000;
        s.Speed = 1;
        s.Health = 3;
        s.Damage = 1;
        s.MoveX = direction == kEast ? 1.0f : direction == kWest ? -1.0f : 0.0f;
        s.MoveY = direction == kSouth ? 1.0f : direction == kNorth ? -1.0f : 0.0f;
        Frames(UpdateTovak, 4, 10);
        EXPECT_EQ(direction == kNorth ? 2 : 1, s.Frame2);
        EXPECT_EQ(1, s.Frame) << "ten frames of delay, then the step";
        Frames(UpdateTovak, 4, 1);
        EXPECT_EQ(2, s.Frame);
        EXPECT_EQ(direction == kNorth ? kNorthward : kWalking, Layer(s.XPos, s.YPos));
        Frames(UpdateTovak, 4, 11);
        EXPECT_EQ(1, s.Frame);
        EXPECT_EQ(500 + 22 * s.MoveX, s.XPos);
        EXPECT_EQ(450 + 22 * s.MoveY, s.YPos);
    }
}

TEST_F(TovakTest, AHurtKnightPaintsNoBoxUntilItsFlashEnds) {
    Sprite& s = PutSprite(4, "Tovak", 500, 450, 23, kEast);
    s.Stage = 2;
    s.Frame = s.Frame2 = 1;
    s.MaxDelay = 10;
    s.MaxCount = 1000;
    s.Health = 2;
    s.Hurt = 1;
    for (int f = 1; f <= 16; ++f) {
        Frames(UpdateTovak, 4, 1);
        ASSERT_EQ(ColorRgb(0, 0, 0), Collision(s.XPos, s.YPos)) << "frame " << f;
    }
    EXPECT_EQ(0, s.Hurt);
    Frames(UpdateTovak, 4, 1);
    EXPECT_EQ(EnemyColour(4), Collision(s.XPos, s.YPos));
}

// ---------------------------------------------------------------- the hero while it wakes

TEST_F(TovakTest, WhileItWakesAHeroWhoStepsIntoItIsPushedBackAtOnce) {
    struct Case {
        int invincible;
        bool pushed;
    };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.invincible);
        ClearAllObjects();
        const int slot = WakeStatueIn(1);
        Player.Direction = kEast;
        Player.XPos = kCx - 46 + 2;  // his leading edge two pixels inside its west side
        Player.YPos = kCy;
        Player.Invincible = static_cast<int16>(c.invincible);
        Frame(slot);
        EXPECT_EQ(c.pushed ? kCx - 46 + 2 - Player.MovementSpeed : kCx - 46 + 2, Player.XPos);
        EXPECT_EQ(kCy, Player.YPos);
    }
}

// The colours ahead of the hero that his contact chain acts on: the run made
// while a knight wakes leaves each of them to his own turn later in the pass.
struct AheadCase {
    const char* what;
    Colour colour;
};

// What any branch of the chain would change.
struct Outcome {
    float x;
    float hurt;
    int statueCell, knights, heart, itemStage, soldOut, cashPending;
    bool operator==(const Outcome&) const = default;
};

class TovakContactTest : public TovakTest {
protected:
    // A knight waking at the statue's cell, and one of everything the chain
    // can take, each named by the colour of its case.
    int SetUpRoom() {
        ClearAllObjects();
        const int knight = WakeStatueIn(1);
        SpawnMatrix(20, 10) = Game.TileBase + 1;
        PutSprite(9, "Heart", 900, 700);
        PutSprite(7, "Rope ", 900, 300).Damage = 1;
        PutSpecial(9, "I-Bow", 0);
        PutSpecial(8, "Cloud", 4);
        SpawnSprite("P-Bow", 100, 300, 0, 51, 0, 0);  // stands for the shopkeeper's wares
        Game.ShopSoldOut = 0;
        Game.ShopPrice2 = 20;
        Game.ShopItem2 = 7;
        Player.Zirels = 30;
        Game.CashPending = 0;
        Game.HurtCooldown = 0;
        Player.Direction = kEast;
        Player.XPos = 200;
        Player.YPos = 400;
        Player.IsHurt = 0;
        Player.Health = 6;
        Fill(SpriteLayer, 0);
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        return knight;
    }
    static void Ahead(Colour c) { Paint(223, 377, 223, 423, c); }  // under both probes of his east edge
    static Outcome Now() {
        return {Player.XPos,          Player.IsHurt,        SpawnMatrix(20, 10), Live("Tovak"),
                Sprites(9).Active,    Specials(9).Stage,    Game.ShopSoldOut,    Game.CashPending};
    }
};

TEST_F(TovakContactTest, ItsRunOfTheHerosContactTakesNothingButTheStepBack) {
    const AheadCase cases[] = {
        {"an exit band that leads nowhere, which steps him back", ColorRgb(Collide::Exit, 0, kEast)},
        {"a second statue", ColorRgb(Collide::Statue, 20, 10)},
        {"a heart", ColorRgb(Collide::Drop, 20, 9)},
        {"an item", ColorRgb(Collide::Item, 0, 9)},
        {"a blast", ColorRgb(Collide::Blast, 0, 8)},
        {"a shop offer", ColorRgb(Collide::ShopSlot, 0, 2)},
        {"water", ColorRgb(Collide::Water, 0, 20)},
        {"an enemy", ColorRgb(Collide::Enemy, 1, 7)},
    };
    for (const AheadCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpRoom();
        const Outcome before = Now();
        Ahead(c.colour);
        HandlePlayerContact();
        ASSERT_NE(before, Now()) << "the hero's own turn takes it";

        const int knight = SetUpRoom();
        Ahead(c.colour);
        UpdateTovak(knight);
        EXPECT_EQ(before, Now()) << "the knight's run does not";
    }
}

TEST_F(TovakContactTest, ItsRunOfTheHerosContactLeavesPendingDamageToHisOwnTurn) {
    const int knight = WakeStatueIn(1);
    Player.IsHurt = 2;
    Player.Health = 6;
    Player.ThrowbackDirection = kWest;
    const float x = Player.XPos;
    Frame(knight);
    EXPECT_EQ(2, Player.IsHurt);
    EXPECT_EQ(6, Player.Health);
    EXPECT_EQ(x, Player.XPos) << "no throw-back step of his own yet";
}

}  // namespace
