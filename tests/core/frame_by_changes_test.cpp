// The frame and the collision image are redone each pass only where
// something changed. A busy stretch of real play is replayed, and every pass
// its shown page is checked against the layers composed whole, and its
// collision image against the same replay with the terrain painted anew every
// pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Main.h"
#include "core/Names.h"
#include "core/StartInZone.h"
#include "core/game_folder.h"
#include "headless.h"
#include "image_store.h"

namespace {

// Pixels read straight from the store: ImagePixels would mark the image as
// written, and so change what is checked.
const images::PixelBuffer& Pixels(Handle image) { return images::Get(image).px; }

// The first pixel in which two images of one size differ, or -1.
long long FirstDifference(Handle a, Handle b) {
    const images::PixelBuffer &pa = Pixels(a), &pb = Pixels(b);
    if (pa.size() != pb.size()) return 0;
    for (std::size_t i = 0; i < pa.size(); ++i)
        if (pa[i] != pb[i]) return static_cast<long long>(i);
    return -1;
}

std::uint64_t Hash(Handle image) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint32_t p : Pixels(image)) h = (h ^ p) * 1099511628211ull;
    return h;
}

// The page as the layers make it, composed whole into an image of its own.
Handle ComposedWhole(Handle into) {
    const Handle dest = ImageGetDest();
    if (CurrentZone.ZoneType == kZoneOverworld) {
        ImagePutAllOnBlack(WaterLayer, into);
        ImagePutAll(MapLayer, into);
    } else {
        ImagePutAllOnBlack(MapLayer, into);
    }
    ImagePutAll(SpriteLayer, into);
    if (CurrentZone.ZoneType == kZoneDungeonRoom) ImagePutAll(TopLayer, into);
    ImagePutAll(HudLayer, into);
    ImageSetDest(dest);
    return into;
}

struct Step {
    int frame;
    int key;
    bool down;
};

struct Stretch {
    const char* name;
    const char* zone;
    int passes;
    std::vector<Step> keys;  // W A S D walk, E swings the sword
};

const Stretch kStretches[] = {
    {"Dungeon", "L9-12", 360, {{5, 'E', true}, {40, 'E', false}, {20, 'A', true}, {120, 'A', false}, {121, 'W', true},
                               {200, 'W', false}, {201, 'D', true}, {300, 'D', false}, {260, 'E', true}, {300, 'S', true}}},
    {"Overworld", "Dune75", 360, {{5, 'D', true}, {90, 'D', false}, {30, 'E', true}, {60, 'E', false}, {91, 'S', true},
                                  {200, 'S', false}, {201, 'A', true}, {330, 'A', false}, {331, 'W', true}}},
    // Into the cave and back out: zone changes with their transitions.
    {"ZoneChanges", "Start32", 360, {{1, 'W', true}, {150, 'W', false}, {160, 'S', true}}},
};

void PrintTo(const Stretch& s, std::ostream* os) { *os << s.zone; }

struct Shot {
    std::uint64_t page, collision;
};

class FrameByChangesTest : public ::testing::TestWithParam<Stretch> {
protected:
    // The stretch played from start-up; with `paintAnew` the collision image
    // is a new image every pass, so its terrain cannot be kept. Every pass
    // the shown page must equal the layers composed whole.
    std::vector<Shot> Replay(bool paintAnew) {
        const Stretch& s = GetParam();
        GameFolder folder;
        folder.Write("Data/User.txt", "Tester\r\n");
        headless::Start();
        ResetGlobals();
        // No score server: port 0 is no address, so the start-up's download
        // fails without a look-up, whose real time the headless clock counts.
        Tools.ScoreServerHost = "127.0.0.1";
        Tools.ScoreServerPort = 0;
        StartUp();
        Game.ShowTitle = 0;
        Game.ShowMenu = 0;
        BeginPlayInZone(s.zone, -1, -1);
        Player.MaxHealth = 30000;
        Player.Health = 30000;
        const int start = headless::Frame();
        for (const Step& k : s.keys) headless::ScriptKey(start + k.frame, k.key, k.down);
        const Handle whole = ImageNew(ImageWidth(ScreenImage), ImageHeight(ScreenImage));
        std::vector<Shot> shots;
        int zoneChanges = 0;
        std::string zone = Game.ZoneName.Str();
        for (int pass = 0; pass < s.passes && !HasFailure(); ++pass) {
            if (paintAnew) Renew(CollisionImage);
            Player.Health = 30000;
            MainLoopPass();
            zoneChanges += Game.ZoneName.Str() != zone;
            zone = Game.ZoneName.Str();
            EXPECT_EQ(-1, FirstDifference(ComposedWhole(whole), ScreenImage)) << "pass " << pass << " in " << zone;
            shots.push_back({Hash(ScreenImage), Hash(CollisionImage)});
        }
        if (std::string(s.name) == "ZoneChanges") {
            EXPECT_GE(zoneChanges, 2);
        }
        ResetGlobals();
        headless::Stop();
        return shots;
    }

    // The same pixels, font and cursor in a new image under the same name.
    static void Renew(Handle& image) {
        const Handle copy = ImageCopy(image);
        const bool dest = ImageGetDest() == image, source = ImageGetSource() == image;
        ImageFree(image);
        image = copy;
        if (dest) ImageSetDest(copy);
        if (source) ImageSetSource(copy);
    }
};

TEST_P(FrameByChangesTest, EveryPassShowsTheWholeCompositionAndTheFreshlyPaintedCollisionImage) {
    const std::vector<Shot> kept = Replay(false);
    const std::vector<Shot> anew = Replay(true);
    ASSERT_EQ(kept.size(), anew.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        ASSERT_EQ(kept[i].collision, anew[i].collision) << "pass " << i;
        ASSERT_EQ(kept[i].page, anew[i].page) << "pass " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(BusyZones, FrameByChangesTest, ::testing::ValuesIn(kStretches),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
