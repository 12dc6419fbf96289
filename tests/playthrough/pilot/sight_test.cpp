// The pilot's sight of a foe as the game judges it: a worm's box reaches the
// head of its trail, which bites ahead of the segments it paints; and the
// blade, which reads one point at a time, meets a worm's paint and not its
// head, and is no use on a still foe's box where something lies painted over
// it; and how long an armoured body's open part has shown, and at most stays.
#include <gtest/gtest.h>

#include "core/Collide.h"
#include "core/Names.h"
#include "playthrough/pilot/Geometry.h"
#include "playthrough/pilot/pilot_fixture.h"

namespace {

using playthrough::pilot::Foe;
using playthrough::pilot::Sight;
using playthrough::pilot::ThrustMissesPaint;

constexpr int kSlot = 3;

class PilotSight : public PilotTest {
protected:
    void SetUp() override {
        PilotTest::SetUp();
        FreeGround();
    }

    static void Paint(int left, int top, int right, int bottom, Colour c) {
        ImageFillBox(CollisionImage, left, top, right, bottom, c);
    }

    static Sprite& Put(std::string_view name, float x, float y, int size) {
        Sprite& s = Sprites(kSlot);
        s.Active = 1;
        s.Hostile = 1;
        s.Name = name;
        s.XPos = x;
        s.YPos = y;
        s.Size = static_cast<int16>(size);
        return s;
    }

    static const Foe* Seen(const Sight& see) {
        for (const Foe& f : see.foes)
            if (f.slot == kSlot) return &f;
        return nullptr;
    }
};

TEST_F(PilotSight, AWormsBoxReachesTheHeadThatLeadsItsPaint) {
    // Segments painted from y 364 to 444; the head of the trail 30 pixels
    // below the last, its probes a half size beyond.
    Paint(484, 364, 516, 444, ColorRgb(Collide::Enemy, 0, kSlot));
    Sprite& worm = Put("BBurw", 500, 470, 15);
    worm.SnakeNum = 1;
    Sight see;
    see.Read();
    worm.YPos = 475;  // on its way south, at him
    SegX(1, 1) = 500;
    SegY(1, 1) = 475;
    see.Read();
    const Foe* f = Seen(see);
    ASSERT_NE(nullptr, f);
    EXPECT_GE(f->y + f->halfH, 490.0f) << "down to the head's probes";
    EXPECT_LE(f->y - f->halfH, 364.0f) << "and still over the segments";
    // Its paint stays on its trail: the blade meets it there, not at the head.
    EXPECT_TRUE(ThrustMissesPaint(see, 500, 530, kNorth, *f)) << "head on";
    EXPECT_FALSE(ThrustMissesPaint(see, 500, 490, kNorth, *f)) << "at its last segment";

    // Any other foe is its paint.
    worm.SnakeNum = 0;
    see.Read();
    ASSERT_NE(nullptr, Seen(see));
    EXPECT_LT(Seen(see)->y + Seen(see)->halfH, 460.0f);
}

TEST_F(PilotSight, TheThrustWantsAStillFoesPaintOnItsLine) {
    struct Case {
        const char* what;
        float heroX;
        bool dropOver;  // a drop painted over the foe's west half, top to bottom
        float moved;    // how far the foe went since the pass before
        bool misses;
    };
    const Case cases[] = {
        {"under the drop", 488, true, 0, true},
        {"under the foe's own paint, beside the drop", 514, true, 0, false},
        {"nothing over it", 488, false, 0, false},
        {"on the move, it is judged by its box", 488, true, 2, false},
    };
    for (const Case& c : cases) {
        ImageClear();
        Paint(477, 377, 523, 423, ColorRgb(Collide::Enemy, 0, kSlot));
        if (c.dropOver) Paint(470, 370, 500, 430, ColorRgb(Collide::Drop, 0, 1));
        Sight see;
        Put("Ossif", 500 - c.moved, 400, 23);
        see.Read();
        Sprites(kSlot).XPos = 500;
        Player.XPos = c.heroX;
        Player.YPos = 460;  // the thrust north reads from 418 to 409: inside the foe
        see.Read();
        const Foe* f = Seen(see);
        ASSERT_NE(nullptr, f) << c.what;
        EXPECT_EQ(c.misses, ThrustMissesPaint(see, see.x, see.y, kNorth, *f)) << c.what;
    }
}

TEST_F(PilotSight, AnOpenPartIsTimedFromOneOpeningToTheNext) {
    Put("BYove", 500, 400, 24);
    const auto look = [](bool open) {
        ImageClear();
        Paint(428, 376, 572, 424, ColorRgb(Collide::Armoured, 1, kSlot));
        if (open) Paint(476, 400, 524, 425, ColorRgb(Collide::WeakPoint, 50, kSlot));
    };
    Sight see;
    for (int pass = 1; pass <= 5; ++pass) {
        look(true);
        see.Read();
        EXPECT_EQ(pass, Seen(see)->openFor);
        EXPECT_EQ(0, Seen(see)->openLongest) << "never yet seen shut";
    }
    // A pass it paints nothing (flashing from a hit) neither opens nor shuts it.
    ImageClear();
    see.Read();
    EXPECT_EQ(5, Seen(see)->openFor);
    look(false);
    see.Read();
    EXPECT_EQ(0, Seen(see)->openFor);
    EXPECT_EQ(5, Seen(see)->openLongest);
    // A shorter opening keeps the longest.
    for (int pass = 1; pass <= 3; ++pass) look(true), see.Read();
    look(false);
    see.Read();
    EXPECT_EQ(5, Seen(see)->openLongest);
}

}  // namespace
