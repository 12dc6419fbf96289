// The eye boss and its ring of satellites: the set-up frame, the orbit
// patterns, the eye's box that only the opening ring shows, and the ends of
// the satellites and of the eye.
#include "objects/bosses/Orbix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/Objects.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

const Colour kEyePicture = ColorRgb(104, 136, 255);
const Colour kSatellitePicture = ColorRgb(255, 160, 68);

constexpr std::array<float, 8> kStartAngles = {0.0f, 0.9f, 1.65f, 2.4f, 3.15f, 3.9f, 4.65f, 5.4f};
constexpr float kSatelliteStep = 0.075f;

class OrbixTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        DungeonRoom();
        for (int f = 1; f <= 2; ++f) {
            OrbixImages(1, f) = Solid(kEyePicture);
            OrbixImages(2, f) = Solid(kSatellitePicture);
        }
        for (int i = 1; i <= 3; ++i) DeathImages(i) = Solid(ColorRgb(1, 1, 1));
        Player.SpriteSize = 23;
        Player.XPos = 160;  // a corner of the room, out of the ring's way
        Player.YPos = 640;
        Player.Direction = kEast;
        RandomSeed(7);
    }

    // One pass of the sprites as a frame runs it, on freshly cleared layers.
    static void Pass() {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Fill(SpriteLayer, ColorRgb(0, 0, 0));
        UpdateSprites();
    }

    static int SlotOf(const char* name) {
        for (int i = 1; i <= kSlots; ++i)
            if (Sprites(i).Active == 1 && Sprites(i).Name == name) return i;
        return 0;
    }
    static std::vector<int> Satellites() {
        std::vector<int> slots;
        for (int i = 1; i <= kSlots; ++i)
            if (Sprites(i).Active == 1 && Sprites(i).Name == "SOrbi") slots.push_back(i);
        return slots;
    }

    // An eye past its set-up, by hand: its ring at (rx, ry) in pattern p,
    // mid-walk so that no new walk is drawn.
    static Sprite& DriftingEye(int slot, int pattern, float rx, float ry, float angle = 0) {
        Sprite& s = PutSprite(slot, "Orbix", 500, 480, 15, kEast);
        s.Stage = 1;
        s.Frame = 1;
        s.MaxDelay = 2;
        s.Health = 12;
        s.Hostile = 1;
        s.Flying = 1;
        s.Speed = 0.25f;
        s.MoveX = 0.25f;
        s.MaxCount = 1000;
        s.Segments = 8;
        s.Frame2 = static_cast<int16>(pattern);
        s.RadiusX = rx;
        s.RadiusY = ry;
        s.Angle = angle;
        return s;
    }

    static bool EyeBoxed(const Sprite& eye) { return Collision(eye.XPos, eye.YPos) == EnemyColour(SlotOf("Orbix")); }
};

// Scripted outcomes of the pattern's percent draws, and how many were drawn.
std::vector<bool> g_draws;
std::size_t g_drawn = 0;
float Scripted(float) {
    const bool hit = g_drawn < g_draws.size() && g_draws[g_drawn];
    ++g_drawn;
    return hit ? 1.0f : 0.0f;
}

// ---------------------------------------------------------------- set-up

TEST_F(OrbixTest, FirstFrameSendsOutEightSatellitesAtTheirStartingAngles) {
    SpawnSprite("Orbix", 500, 480, 0, 0, 0, 0);
    Pass();

    const Sprite& eye = Sprites(1);
    EXPECT_EQ(eye.Stage, 1);
    EXPECT_EQ(eye.XPos, 500) << "no walk on the set-up frame";
    EXPECT_EQ(eye.YPos, 480);
    EXPECT_EQ(eye.RadiusX, 100);
    EXPECT_EQ(eye.RadiusY, 100);
    EXPECT_EQ(eye.Segments, 8);
    EXPECT_EQ(eye.Frame2, 0);

    // Sent out in angle order into slots 2 to 9, each placed on the ring in
    // the same pass, having stepped once.
    ASSERT_EQ(Satellites(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    for (std::size_t i = 0; i < kStartAngles.size(); ++i) {
        const Sprite& s = Sprites(static_cast<int>(i) + 2);
        SCOPED_TRACE(i);
        EXPECT_EQ(s.ControlLoc, 1);
        EXPECT_FLOAT_EQ(s.Angle, kStartAngles[i] + kSatelliteStep);
        EXPECT_EQ(s.XPos, 500 + 100 * std::cos(kStartAngles[i]));
        EXPECT_EQ(s.YPos, 480 + 100 * std::sin(kStartAngles[i]));
        EXPECT_EQ(s.Direction, kWest) << "facing the hero's facing back";
        EXPECT_EQ(s.Hostile, 0) << "satellites never keep the room locked";
        EXPECT_EQ(Collision(s.XPos, s.YPos), EnemyColour(static_cast<int>(i) + 2));
    }
    EXPECT_NE(Collision(eye.XPos, eye.YPos), EnemyColour(1)) << "the resting ring hides the eye";
}

TEST_F(OrbixTest, SatellitesInSlotsBelowTheEyeStartOnTheNextFrame) {
    for (int i = 1; i <= 3; ++i) PutSprite(i, "Dummy", 0, 0).Health = 1;
    SpawnSprite("Orbix", 500, 480, 0, 0, 0, 0);
    ASSERT_EQ(SlotOf("Orbix"), 4);
    RemoveSprite(1);
    RemoveSprite(2);
    Pass();

    ASSERT_EQ(Satellites(), (std::vector<int>{1, 2, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Sprites(1).Angle, kStartAngles[0]) << "not yet turned";
    EXPECT_EQ(Sprites(2).Angle, kStartAngles[1]);
    EXPECT_FLOAT_EQ(Sprites(5).Angle, kStartAngles[2] + kSatelliteStep);

    // The next frame places the low ones around the eye as it stood before
    // its own walk of that frame.
    const Sprite& eye = Sprites(4);
    const float x = eye.XPos, y = eye.YPos;
    Pass();
    EXPECT_TRUE(eye.XPos != x || eye.YPos != y) << "the eye drifts from its second frame on";
    EXPECT_EQ(Sprites(2).XPos, x + 100 * std::cos(kStartAngles[1]));
    EXPECT_EQ(Sprites(2).YPos, y + 100 * std::sin(kStartAngles[1]));
    EXPECT_EQ(Sprites(5).XPos, eye.XPos + 100 * std::cos(kStartAngles[2] + kSatelliteStep));
}

// ---------------------------------------------------------------- orbit patterns

TEST_F(OrbixTest, PatternTableMovesTheRadiiAndMovesOn) {
    struct Case {
        const char* what;
        int pattern;
        float rx, ry, angle;
        std::vector<bool> draws;
        int next;
        float nextRx, nextRy, nextAngle;
        std::size_t drawn;
    };
    const std::vector<bool> none, all = {true, true, true};
    const Case cases[] = {
        {"resting holds", 0, 100, 100, 0, all, 0, 100, 100, 0, 0},
        {"widening", 1, 150, 150, 0, none, 1, 152, 152, 0, 0},
        {"widening reaches 200", 1, 198, 198, 0, none, 2, 200, 200, 0, 0},
        {"wide holds", 2, 200, 200, 0, none, 2, 200, 200, 0, 3},
        {"wide: first draw narrows", 2, 200, 200, 0, {true, false, false}, 3, 200, 200, 0, 3},
        {"wide: second draw flattens", 2, 200, 200, 0, {true, true, false}, 4, 200, 200, 0, 3},
        {"wide: all three close sideways", 2, 200, 200, 0, all, 8, 200, 200, 0, 3},
        {"narrowing back to rest", 3, 102, 102, 0, none, 0, 100, 100, 0, 0},
        {"flattening", 4, 200, 102, 0, none, 5, 200, 100, 0, 0},
        {"flat holds", 5, 200, 100, 0, none, 5, 200, 100, 0, 2},
        {"flat: first draw unflattens", 5, 200, 100, 0, {true, false}, 6, 200, 100, 0, 2},
        {"flat: both narrow sideways", 5, 200, 100, 0, all, 7, 200, 100, 0, 2},
        {"unflattening", 6, 200, 198, 0, none, 2, 200, 200, 0, 0},
        {"narrowing sideways", 7, 102, 200, 0, none, 0, 100, 200, 0, 0},
        {"closing starts the swing down", 8, 150, 200, 0, none, 8, 148, 200, -2, 0},
        {"closing reaches rest", 8, 102, 200, 0, none, 9, 100, 200, -2, 0},
        {"collapsing", 9, 100, 200, -2, all, 9, 98, 198, -2, 1},
        {"collapsing breaks off past rest", 9, 150, 150, -2, all, 11, 148, 148, -2, 1},
        {"collapsing swings up at 0", 9, 50, 2, -2, none, 9, 48, 0, 2, 1},
        {"collapsing swings down at 200", 9, 50, 198, 2, none, 9, 48, 200, -2, 1},
        {"collapsed: the ring opens", 9, 2, 150, -2, all, 10, 0, 148, -2, 1},
        {"opening", 10, 0, 100, -2, all, 10, 2, 98, -2, 1},
        {"opening reaches 200: collapses", 10, 198, 50, 2, none, 9, 200, 52, 2, 1},
        {"opening breaks off after the turn", 10, 198, 150, 2, all, 11, 200, 152, 2, 1},
        {"settling", 11, 150, 104, 0, none, 11, 148, 102, 0, 0},
        {"settling stops each radius at rest", 11, 102, 100, 0, none, 0, 100, 100, 0, 0},
        {"settling from narrow", 11, 100, 102, 0, none, 0, 100, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite eye;
        eye.Frame2 = static_cast<int16>(c.pattern);
        eye.RadiusX = c.rx;
        eye.RadiusY = c.ry;
        eye.Angle = c.angle;
        g_draws = c.draws;
        g_drawn = 0;
        StepOrbitPattern(eye, Scripted);
        EXPECT_EQ(eye.Frame2, c.next);
        EXPECT_EQ(eye.RadiusX, c.nextRx);
        EXPECT_EQ(eye.RadiusY, c.nextRy);
        EXPECT_EQ(eye.Angle, c.nextAngle);
        EXPECT_EQ(g_drawn, c.drawn) << "every draw is made whether or not it can matter";
    }
}

TEST_F(OrbixTest, TheRestingRingWakesOnTheWalksDraw) {
    // About one frame in a thousand; the seed makes it come.
    Sprite& eye = DriftingEye(1, 0, 100, 100);
    int frames = 0;
    while (eye.Frame2 == 0 && frames < 20000) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        eye.Counter = 0;
        UpdateOrbix(1);
        ++frames;
    }
    EXPECT_EQ(eye.Frame2, 1);
    EXPECT_EQ(eye.RadiusX, 102) << "the ring widens in the frame it wakes";
    EXPECT_GT(frames, 1);
}

// The satellites turn by their Speed while the ring is at rest or within it;
// a wider ring turns them no faster along its rim than at rest, so that no
// frame carries a satellite farther than its half size (the blade tests a
// point every second frame, and a satellite's box is 21 px).
TEST_F(OrbixTest, AWideRingTurnsNoFasterAlongItsRimThanAtRest) {
    struct Case {
        float rx, ry, step;
    };
    const Case cases[] = {
        {100, 100, kSatelliteStep},     {40, 100, kSatelliteStep},      {0, 60, kSatelliteStep},
        {200, 200, kSatelliteStep / 2}, {200, 0, kSatelliteStep / 2},   {150, 100, kSatelliteStep * 2 / 3},
        {100, 200, kSatelliteStep / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radii " << c.rx << ", " << c.ry);
        DriftingEye(1, 0, c.rx, c.ry);
        SpawnSprite("SOrbi", 500, 480, 0, 1, 0.9f, 0);
        UpdateOrbixSatellite(2);
        EXPECT_FLOAT_EQ(Sprites(2).Angle, 0.9f + c.step);
        RemoveSprite(2);
    }

    // Widening from rest to the wide ring and held there.
    DriftingEye(1, 1, 100, 100);
    for (const float angle : kStartAngles) SpawnSprite("SOrbi", 500, 480, 0, 1, angle, 0);
    for (int i = 0; i < 2; ++i) Pass();
    std::array<float, kSlots + 1> x{}, y{};
    float farthest = 0, widest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        for (int slot : Satellites()) {
            x[static_cast<std::size_t>(slot)] = Sprites(slot).XPos;
            y[static_cast<std::size_t>(slot)] = Sprites(slot).YPos;
        }
        Pass();
        for (int slot : Satellites())
            farthest = std::max({farthest, std::abs(Sprites(slot).XPos - x[static_cast<std::size_t>(slot)]),
                                 std::abs(Sprites(slot).YPos - y[static_cast<std::size_t>(slot)])});
        widest = std::max(widest, Sprites(1).RadiusX);
    }
    EXPECT_EQ(widest, 200) << "the ring has widened";
    EXPECT_EQ(Satellites().size(), 8u);
    EXPECT_LE(farthest, 10) << "a satellite's half size";
}

// ---------------------------------------------------------------- the eye's box

TEST_F(OrbixTest, TheEyePaintsItsBoxOnlyWhileTheRingOpens) {
    struct Case {
        int pattern;
        float rx, ry, angle;
    };
    // Radii at which each pattern holds for a frame.
    const Case cases[] = {
        {0, 100, 100, 0},  {1, 150, 150, 0}, {2, 200, 200, 0}, {3, 150, 150, 0},
        {4, 200, 150, 0},  {5, 200, 100, 0}, {6, 200, 150, 0}, {7, 150, 200, 0},
        {8, 150, 200, 0},  {9, 50, 50, -2},  {10, 50, 50, 2},  {11, 150, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        Sprite& eye = DriftingEye(1, c.pattern, c.rx, c.ry, c.angle);
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Fill(SpriteLayer, ColorRgb(0, 0, 0));
        UpdateOrbix(1);
        ASSERT_EQ(eye.Frame2, c.pattern);
        EXPECT_EQ(EyeBoxed(eye), c.pattern == 10);
        EXPECT_EQ(Layer(eye.XPos - eye.Size - 3, eye.YPos), kEyePicture) << "drawn wider than its box";
    }
}

TEST_F(OrbixTest, AHurtEyeFlashesAndPaintsNothingEvenWhileOpen) {
    Sprite& eye = DriftingEye(1, 10, 50, 50, 2);
    eye.Hurt = 1;
    for (int frame = 1; frame <= 16; ++frame) {
        SCOPED_TRACE(frame);
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Fill(SpriteLayer, ColorRgb(0, 0, 0));
        UpdateOrbix(1);
        EXPECT_FALSE(EyeBoxed(eye));
        EXPECT_NE(Layer(eye.XPos, eye.YPos), ColorRgb(0, 0, 0)) << "the flash shows";
    }
    EXPECT_EQ(eye.Hurt, 0);
    EXPECT_EQ(eye.RadiusX, 50 + 16 * 2) << "the ring goes on while the eye flashes";
    Fill(CollisionImage, ColorRgb(0, 0, 0));
    UpdateOrbix(1);
    EXPECT_TRUE(EyeBoxed(eye));
}

TEST_F(OrbixTest, WithNoSatelliteLeftTheRingIsForcedOpen) {
    SpawnSprite("Orbix", 500, 480, 0, 0, 0, 0);
    Pass();
    for (int slot : Satellites()) Sprites(slot).Health = 0;
    Pass();  // the eye's turn comes before the satellites' kills
    const Sprite& eye = Sprites(1);
    EXPECT_TRUE(Satellites().empty());
    EXPECT_EQ(eye.Segments, 0);

    int boxed = 0;
    for (int frame = 0; frame < 400; ++frame) {
        Pass();
        SCOPED_TRACE(frame);
        // Open in every frame, but for one in which the step itself just
        // moved on; the next frame forces it open again.
        if (eye.Frame2 == 10) {
            EXPECT_TRUE(EyeBoxed(eye));
            ++boxed;
        } else {
            EXPECT_TRUE(eye.Frame2 == 9 || eye.Frame2 == 11) << eye.Frame2;
            EXPECT_FALSE(EyeBoxed(eye));
        }
    }
    EXPECT_GT(boxed, 100);
    EXPECT_GT(eye.RadiusX, 200) << "with no satellite to show it the ring keeps growing";
}

// ---------------------------------------------------------------- deaths

TEST_F(OrbixTest, ASatellitesDeathLowersItsEyesCount) {
    SpawnSprite("Orbix", 500, 480, 0, 0, 0, 0);
    Pass();
    Sprites(5).Health = 0;
    Pass();
    EXPECT_EQ(Sprites(1).Segments, 7);
    EXPECT_EQ(Satellites().size(), 7u);
    EXPECT_EQ(Live("Death"), 1);
}

TEST_F(OrbixTest, ABlastHurtsASatelliteByTheDamageOfItsCloud) {
    SpawnSprite("Orbix", 500, 480, 0, 0, 0, 0);
    Pass();
    PutSpecial(6, "Cloud", 3).Active = 1;
    Fill(CollisionImage, ColorRgb(0, 0, 0));
    Paint(123, 306, 892, 667, ColorRgb(70, 0, 6));
    UpdateOrbixSatellite(2);
    EXPECT_EQ(Sprites(2).Health, 4 - 3);
    EXPECT_EQ(Sprites(2).Hurt, 10) << "its flash begins at once";
}

TEST_F(OrbixTest, TheEyeKilledWithSatellitesLeftDiesOnceForEachAndTakesThemWithIt) {
    SpawnSprite("Orbix", 500, 480, 0, 0, 0, 0);
    Pass();
    Sprites(9).Health = 0;  // one satellite gone: seven left, the eye counts seven
    Pass();
    ASSERT_EQ(Sprites(1).Segments, 7);
    Game.LootRow = 1;
    Sprites(1).Health = 0;
    for (int kill = 1; kill <= 7; ++kill) {
        Pass();
        ASSERT_EQ(SlotOf("Orbix"), 1) << "kill " << kill << " only takes one from its count";
        EXPECT_EQ(Sprites(1).Segments, 7 - kill);
    }
    EXPECT_EQ(Satellites().size(), 7u);
    Pass();
    EXPECT_EQ(SlotOf("Orbix"), 0);
    EXPECT_TRUE(Satellites().empty()) << "no satellite outlives its eye";
    EXPECT_EQ(Game.LootRow, 9) << "eight kills, each moving the loot row on";
}

TEST_F(OrbixTest, SatellitesBelowADeadEyeNeverReachWhateverTakesItsSlot) {
    // The eye in slot 3, two satellites below it.
    for (int i = 1; i <= 2; ++i) PutSprite(i, "Dummy", 0, 0).Health = 1;
    SpawnSprite("Orbix", 500, 480, 0, 0, 0, 0);
    RemoveSprite(1);
    RemoveSprite(2);
    Pass();
    ASSERT_EQ(SlotOf("Orbix"), 3);
    Sprites(3).Segments = 0;
    Sprites(3).Health = 0;
    Pass();
    ASSERT_EQ(SlotOf("Orbix"), 0);
    ASSERT_EQ(Satellites(), (std::vector<int>{1, 2})) << "the higher ones went in the same pass";

    // Something else takes the eye's slot. The satellite killed there does
    // not touch its count, and the other one goes rather than circle it.
    Sprite& other = PutSprite(3, "Dummy", 300, 400);
    other.Health = 1;
    other.Segments = 5;
    Sprites(1).Health = 0;
    Pass();
    EXPECT_TRUE(Satellites().empty());
    EXPECT_EQ(other.Segments, 5);
    EXPECT_EQ(Collision(10, 10), ColorRgb(0, 0, 0)) << "nothing painted around the page's corner";
}

}  // namespace
