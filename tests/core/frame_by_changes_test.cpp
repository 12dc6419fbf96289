// The frame and the collision image are redone each pass only where
// something changed. A stretch of real play is replayed, and every pass its
// shown page is checked against the layers composed whole. The stretch is then
// replayed once more with every frame composed whole (the sprite layer marked
// changed all over at every page shown, so nothing of the page is kept) and
// the terrain painted anew every pass: every page shown, those of the waits
// within a pass (typed text, transitions, the death, the ending) included, and
// every collision image must be the same in both.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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

// The bytes of an image's pixels: compared and hashed by the library's own
// routines, which stay fast in the unoptimised sanitizer build.
std::string_view Bytes(Handle image) {
    const images::PixelBuffer& px = Pixels(image);
    return {reinterpret_cast<const char*>(px.data()), px.size() * sizeof(std::uint32_t)};
}

// The first pixel in which two images of one size differ, or -1.
long long FirstDifference(Handle a, Handle b) {
    const images::PixelBuffer &pa = Pixels(a), &pb = Pixels(b);
    if (pa.size() != pb.size()) return 0;
    if (Bytes(a) == Bytes(b)) return -1;
    for (std::size_t i = 0; i < pa.size(); ++i)
        if (pa[i] != pb[i]) return static_cast<long long>(i);
    return -1;
}

std::uint64_t Hash(Handle image) { return std::hash<std::string_view>{}(Bytes(image)); }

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

constexpr int kTab = 9, kEnter = 13, kEsc = 27;
constexpr int kCandle = 4;  // the candle's place among the selectable items

// The hero cannot die unless the stretch kills him.
void Immortal(int) { Player.Health = Player.MaxHealth = 30000; }

struct Stretch {
    const char* name;
    const char* zone;
    int passes;
    std::vector<Step> keys;  // W A S D walk, E swings the sword
    std::function<void(int pass)> everyPass = Immortal;
    float x = -1, y = -1;  // where the hero begins; -1: the zone's arrival cell
};

// The item panel slid down and back up twice.
const std::vector<Step> kPanelTwice = {{30, kTab, true}, {32, kTab, false}, {90, kTab, true}, {92, kTab, false},
                                       {120, kTab, true}, {122, kTab, false}, {180, kTab, true}, {182, kTab, false}};

const Stretch kStretches[] = {
    {"Dungeon", "L9-12", 360, {{5, 'E', true}, {40, 'E', false}, {20, 'A', true}, {120, 'A', false}, {121, 'W', true},
                               {200, 'W', false}, {201, 'D', true}, {300, 'D', false}, {260, 'E', true}, {300, 'S', true}}},
    {"Overworld", "Dune75", 360, {{5, 'D', true}, {90, 'D', false}, {30, 'E', true}, {60, 'E', false}, {91, 'S', true},
                                  {200, 'S', false}, {201, 'A', true}, {330, 'A', false}, {331, 'W', true}}},
    // Into the cave and back out: zone changes with their transitions.
    {"ZoneChanges", "Start32", 360, {{1, 'W', true}, {150, 'W', false}, {160, 'S', true}}},
    {"PanelInADungeon", "L1", 260, kPanelTwice},
    {"PanelOverTheOverworld", "Wood41", 260, kPanelTwice},
    // The greeting typed as the shop is entered, then the panel over it.
    {"PanelInAShop", "Shop1", 260, kPanelTwice},
    {"SwordCave", "Sword2", 120, {}},
    {"OldMan", "L9-2", 120, {}},
    {"Grumble", "Dune64", 120, {}},
    // Over the zone's edge: the scroll to the next one.
    {"Scroll", "Start32", 240, {{1, 'A', true}}},
    // Killed: the death, game over and CONTINUE from the menu.
    {"Death", "L1", 400, {{150, kEnter, true}, {152, kEnter, false}, {250, kEnter, true}, {252, kEnter, false}},
     [](int pass) {
         if (pass < 20) Immortal(pass);
         if (pass == 20) Player.Health = 0;
     }},
    // The menu over play, and a game begun from it.
    {"MenuOverPlay", "L1", 200, {{30, kEsc, true}, {32, kEsc, false}, {90, kEnter, true}, {92, kEnter, false}}},
    // Out of an unlit room and back in, darkened with a fade; the candle's
    // flame lights it with another.
    {"DarkRoomLitByTheCandle", "L2-3", 420,
     {{1, 'S', true}, {100, 'S', false}, {130, 'W', true}, {250, 'W', false}, {300, 'Q', true}, {302, 'Q', false}},
     [](int pass) {
         Immortal(pass);
         Player.HaveCandle = 1;
         Player.SecondarySelected = kCandle;
     }},
    // Into the princess with every relic piece: the ending, to the title.
    {"Ending", "L9-20", 900, {{1, 'D', true}, {90, 'D', false}},
     [](int) {
         Immortal(0);
         Player.HalvorinPieces = 8;
     },
     200, 485},
};

void PrintTo(const Stretch& s, std::ostream* os) { *os << s.zone; }

// The hash of every page shown and where it was shown.
struct Page {
    std::uint64_t hash;
    int pass, page;  // the pass, and the page within the pass from 0
    std::string zone;
};

struct Shot {
    std::uint64_t page, collision;
};

struct Played {
    std::vector<Shot> shots;  // as each pass ends
    std::vector<Page> pages;
};

class FrameByChangesTest : public ::testing::TestWithParam<Stretch> {
protected:
    // The stretch played from start-up; with `whole` every frame is composed
    // whole and the collision image is a new image every pass, so its terrain
    // cannot be kept. Every pass the shown page must equal the layers
    // composed whole.
    Played Replay(bool whole) {
        const Stretch& s = GetParam();
        GameFolder folder;
        folder.Write("Data/User.txt", "Tester\r\n");
        // A stretch that waits for keys it is not given ends with the budget.
        headless::Config config;
        config.frameBudget = 4000;
        headless::Start(config);
        ResetGlobals();
        // No score server: port 0 is no address, so the start-up's download
        // fails without a look-up, whose real time the headless clock counts.
        Tools.ScoreServerHost = "127.0.0.1";
        Tools.ScoreServerPort = 0;
        StartUp();
        Game.ShowTitle = 0;
        Game.ShowMenu = 0;
        BeginPlayInZone(s.zone, s.x, s.y);
        s.everyPass(0);
        const int start = headless::Frame();
        for (const Step& k : s.keys) headless::ScriptKey(start + k.frame, k.key, k.down);
        const Handle wholePage = ImageNew(ImageWidth(ScreenImage), ImageHeight(ScreenImage));
        Played run;
        int pass = 0, page = 0;
        headless::OnPresentDo([&] {
            run.pages.push_back({Hash(ScreenGet()), pass, page++, Game.ZoneName.Str()});
            if (whole) ImagePixels(SpriteLayer);
            if (Game.ShowTitle != 0) headless::CloseWindow();  // the ending is over
        });
        int zoneChanges = 0;
        std::string zone = Game.ZoneName.Str();
        bool ended = false;
        for (; pass < s.passes && !HasFailure() && !ended; ++pass, page = 0) {
            if (whole) Renew(CollisionImage);
            s.everyPass(pass);
            try {
                MainLoopPass();
            } catch (const ProgramExit&) {
                ended = true;
            }
            zoneChanges += Game.ZoneName.Str() != zone;
            zone = Game.ZoneName.Str();
            // GAME OVER is printed over the composed frame, outside the layers.
            if (!ended && Game.GameOver == 0) {
                EXPECT_EQ(-1, FirstDifference(ComposedWhole(wholePage), ScreenImage)) << "pass " << pass << " in " << zone;
            }
            run.shots.push_back({Hash(ScreenImage), Hash(CollisionImage)});
        }
        headless::OnPresentDo(nullptr);
        if (std::string(s.name) == "ZoneChanges") {
            EXPECT_GE(zoneChanges, 2);
        }
        ResetGlobals();
        headless::Stop();
        return run;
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

TEST_P(FrameByChangesTest, EveryPageShowsTheWholeCompositionAndTheFreshlyPaintedCollisionImage) {
    const Played kept = Replay(false);
    const Played anew = Replay(true);
    ASSERT_EQ(kept.shots.size(), anew.shots.size());
    for (std::size_t i = 0; i < kept.shots.size(); ++i) {
        ASSERT_EQ(kept.shots[i].collision, anew.shots[i].collision) << "pass " << i;
        ASSERT_EQ(kept.shots[i].page, anew.shots[i].page) << "pass " << i;
    }
    ASSERT_EQ(kept.pages.size(), anew.pages.size());
    for (std::size_t i = 0; i < kept.pages.size(); ++i) {
        const Page& p = kept.pages[i];
        ASSERT_EQ(p.hash, anew.pages[i].hash)
            << GetParam().name << ": pass " << p.pass << " page " << p.page << " in " << p.zone;
    }
}

INSTANTIATE_TEST_SUITE_P(BusyZones, FrameByChangesTest, ::testing::ValuesIn(kStretches),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
