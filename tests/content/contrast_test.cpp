// The objects against the floors they move over, as the game colours both:
// the pictures as the game's own loader makes them (the ring tunics and the
// blue kinds included), the grounds of the overworld and the floor of every
// dungeon palette. A pixel within a glance's difference of the floor (CIE76
// 25 in L*a*b*, the measure of `quenholt_content floors`, whose sheet shows
// every sprite on every floor) does not stand out of it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/lab.h"
#include "core/Global.h"
#include "core/Main.h"
#include "platform/platform_fixture.h"
#include "sprites/SpriteImages.h"
#include "world/Tiles.h"

namespace {

namespace fs = std::filesystem;

using content::Lab;
using content::kGlance;

Lab ToLab(Colour c) { return content::ToLab(ColorRed(c), ColorGreen(c), ColorBlue(c)); }

// The most frequent colour of an image's pixels in a rectangle.
Colour MainColour(Handle image, int x0, int y0, int x1, int y1) {
    std::map<Colour, int> count;
    const Colour* px = ImagePixels(image);
    const int w = ImageWidth(image);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ++count[px[y * w + x]];
    return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// The share of a picture's opaque pixels within a glance of any of `colours`.
double HiddenShare(Handle image, const std::vector<Colour>& colours) {
    std::vector<Lab> labs;
    for (Colour c : colours) labs.push_back(ToLab(c));
    const Colour* px = ImagePixels(image);
    long opaque = 0, near = 0;
    for (int i = 0; i < ImageWidth(image) * ImageHeight(image); ++i) {
        if (ColorAlpha(px[i]) < 128) continue;
        ++opaque;
        const Lab p = ToLab(px[i]);
        near += std::any_of(labs.begin(), labs.end(), [&](const Lab& q) { return content::Difference(p, q) < kGlance; });
    }
    return opaque ? double(near) / double(opaque) : 0;
}

class ContrastTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        SetStartValues();
        ScreenImage = ImageNew(1024, 768);
        ScreenSet(ScreenImage);
        ImageSetDest(ScreenImage);
        const fs::path old = fs::current_path();
        fs::current_path(QUENHOLT_GAME_DIR);
        LoadSpriteImages();
        LoadTileSets();
        LoadDoorSprites();
        fs::current_path(old);
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }

    // The floor the objects stand on: the overworld's two grounds, or the
    // middle of a dungeon room's floor in a palette.
    static Colour Ground() { return MainColour(OverworldTiles(19), 8, 8, 40, 40); }
    static Colour StoneGround() { return MainColour(OverworldTiles(20), 8, 8, 40, 40); }
    static Colour DungeonFloor(int palette) {
        PrepareDungeonPalette(palette);
        return MainColour(DungeonBackImages(1, palette), 300, 200, 700, 360);
    }
};

// The objects the world puts on grey stone stand out of it; so do the
// seventh level's hooded wizards and its other kinds on its green floor, and
// the hero in every tunic on the pale ground.
TEST_F(ContrastTest, ObjectsStandOutOfTheirFloors) {
    struct Case {
        const char* what;
        std::vector<Handle> pictures;
        std::vector<int> palettes;  // dungeon floors; 0 the overworld's ground, -1 its stone ground
    };
    std::vector<Handle> hero;
    for (int dir = 1; dir <= 4; ++dir)
        for (int frame = 1; frame <= 3; ++frame)
            for (int tunic = 1; tunic <= 3; ++tunic) hero.push_back(PlayerImages(dir, frame, tunic));
    // The seventh level's own: the blue wizards, the blue hoppers and burrowers, its ghosts.
    std::vector<Handle> seventh;
    for (int dir = 5; dir <= 8; ++dir)
        for (int frame = 1; frame <= 2; ++frame) seventh.push_back(MagruskImages(dir, frame));
    for (int frame = 1; frame <= 2; ++frame) seventh.push_back(JumlorImages(2, frame));
    for (int frame = 1; frame <= 5; ++frame) seventh.push_back(NurvanImages(2, frame));
    for (int frame = 1; frame <= 4; ++frame) seventh.push_back(WispoImages(frame));
    const Case cases[] = {
        {"the Mub", {MubImages(1), MubImages(2)}, {8, 9, -1}},
        {"the blade trap", {TrapImage}, {8, 9}},
        {"the thrown rock", {PindRockImage}, {8, 9, -1}},
        {"the seventh level's blue kinds and ghosts", seventh, {7}},
        {"the hero", hero, {0, -1}},
    };
    for (const Case& c : cases)
        for (int palette : c.palettes) {
            const Colour floor = palette == 0 ? Ground() : palette < 0 ? StoneGround() : DungeonFloor(palette);
            for (Handle picture : c.pictures) {
                ASSERT_GT(picture, 0) << c.what;
                const double hidden = HiddenShare(picture, {floor});
                EXPECT_LE(hidden, 0.35) << c.what << " on floor " << palette << ": " << 100 * hidden
                                        << " % of it within a glance of the floor";
            }
        }
}

// The share of a picture's opaque pixels that are pale: light (L* over 70)
// and nearly grey (chroma under 35), as bone and pale cloth are.
double PaleShare(Handle image) {
    const Colour* px = ImagePixels(image);
    long opaque = 0, pale = 0;
    for (int i = 0; i < ImageWidth(image) * ImageHeight(image); ++i) {
        if (ColorAlpha(px[i]) < 128) continue;
        ++opaque;
        const Lab p = ToLab(px[i]);
        pale += p.l > 70 && std::hypot(p.a, p.b) < 35;
    }
    return opaque ? double(pale) / double(opaque) : 0;
}

// However his ring colours his tunic, the hero does not look like the white
// skeletons he meets on the same pale ground: at most half as much of him is
// pale as of them (with the blue ring's pale tunic, his hair, scarf, trousers
// and boots carry him).
TEST_F(ContrastTest, TheHeroIsNoSkeleton) {
    const double skeleton = std::min(PaleShare(OssifarImages(1)), PaleShare(OssifarImages(2)));
    EXPECT_GE(skeleton, 0.5);
    for (int tunic = 1; tunic <= 3; ++tunic)
        for (int dir = 1; dir <= 4; ++dir)
            for (int frame = 1; frame <= 3; ++frame) {
                const double pale = PaleShare(PlayerImages(dir, frame, tunic));
                EXPECT_LE(pale, skeleton / 2) << "tunic " << tunic << ", direction " << dir << ", frame " << frame
                                              << ": " << 100 * pale << " % of the hero is pale";
            }
}

// Nothing that moves over a floor of the world all but vanishes on it: the
// content tool's table of every sprite picture on every floor. The tool also
// draws that sheet, into a file of this run's own.
class FloorSheetTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove(sheet_); }

    const fs::path sheet_ = fs::temp_directory_path() / ("quenholt_floors_" + std::to_string(::getpid()) + ".png");
};

TEST_F(FloorSheetTest, NoSpriteAllButVanishesOnAnyFloor) {
    const std::string cmd = std::string("'") + QUENHOLT_CONTENT_TOOL + "' floors '" + QUENHOLT_SOURCE_DIR +
                            "/content' '" + QUENHOLT_GAME_DIR + "' '" + sheet_.string() + "'";
    // Read whole before it is judged, so that no failure leaves the tool writing into an open pipe.
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> lines;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) lines.emplace_back(line);
    EXPECT_EQ(::pclose(pipe), 0) << cmd;
    int rows = 0;
    for (const std::string& text : lines) {
        if (text[0] == '#') continue;
        char name[128], floor[128];
        double hidden = 0;
        if (std::sscanf(text.c_str(), "%127[^\t]\t%127[^\t]\t%lf", name, floor, &hidden) != 3) {
            ADD_FAILURE() << "not a row of the table: " << text;
            continue;
        }
        ++rows;
        EXPECT_LE(hidden, 0.65) << name << " on the " << floor << ": " << 100 * hidden << " % within a glance of it";
    }
    EXPECT_GT(rows, 2000) << "every sprite on eleven floors";
}

}  // namespace
