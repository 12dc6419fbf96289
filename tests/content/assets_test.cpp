// The built game folder: every file the content tool lists in its manifest
// exists, decodes through the platform layer with the size and key colours
// the manifest gives, and every picture, sound and track the game opens is
// there, with the exact colours the game recolours and the loop points it
// jumps between.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_dir.h"
#include "platform.h"
#include "platform/platform_fixture.h"

namespace fs = std::filesystem;

namespace {

// One usable manifest line: the first three words fill kind, file and size, and any further words
// go to extra in order. The tests read extra as "r,g,b" key colours for images and as "loop",
// start, end for looping music.
struct Entry {
    std::string kind;  // image, font, sound, loop, music
    std::string file;  // relative, '/' separated
    std::string size;  // WxH or seconds
    std::vector<std::string> extra;
};

// Blank lines and lines starting with '#' are skipped, and so is any line with fewer than three
// words. A missing manifest file makes the stream fail at once, so the result is empty; the
// fixture's SetUp turns that into a failure.
std::vector<Entry> ReadManifest() {
    std::vector<Entry> entries;
    std::ifstream in(kGameDir + "/Data/manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Entry e;
        if (!(words >> e.kind >> e.file >> e.size)) continue;
        for (std::string w; words >> w;) e.extra.push_back(w);
        entries.push_back(e);
    }
    return entries;
}

// Parsed on the first call only and kept in a function-local static. Every test in the run shares
// this one copy, so a change to the file during the run is not seen.
const std::vector<Entry>& Manifest() {
    static const std::vector<Entry> manifest = ReadManifest();
    return manifest;
}

// Linear search for an exact, case-sensitive match on the '/'-separated path. When a path is
// listed twice, only its first entry is ever returned. The result is nullptr when the path is
// absent.
const Entry* Find(const std::string& file) {
    for (const Entry& e : Manifest())
        if (e.file == file) return &e;
    return nullptr;
}

// Accepts exactly "r,g,b": with trailing text, sscanf also fills tail and returns 4, so "1,2,3x"
// yields 0. For example, "192,56,0" gives 0xFFC03800. The alpha byte is always FF, so a parsed
// colour is never 0, and callers treat 0 as "not a colour".
Colour ParseRgb(const std::string& text) {
    int r = -1, g = -1, b = -1;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d%c", &r, &g, &b, &tail) != 3) return 0;
    return 0xFF000000u | Colour(r) << 16 | Colour(g) << 8 | Colour(b);
}

// --------------------------------------------------------------- names

std::vector<std::string> Seq(const std::string& stem, int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back(stem + std::to_string(i));
    return v;
}

// Kind + N/E/S/W + frame, for frames 1 to `frames`.
std::vector<std::string> Dirs(const std::string& stem, int frames) {
    std::vector<std::string> v;
    for (const char* d : {"N", "E", "S", "W"})
        for (int f = 1; f <= frames; ++f) v.push_back(stem + d + std::to_string(f));
    return v;
}

// Appends in order and keeps duplicates; AllImageNames removes them later.
void Add(std::vector<std::string>& to, const std::vector<std::string>& more) { to.insert(to.end(), more.begin(), more.end()); }

// Every picture of a moving or standing object, the panel and the title screen.
std::vector<std::string> ObjectImages() {
    // Literal file stems, without "Images/" or ".png". The order here does not matter, since
    // AllImageNames sorts the combined list.
    std::vector<std::string> v = {"Ui", "Intro", "Waterfall4", "Waterfall5", "Waterfall6", "Waterfall7",
                                  "Waterfall8", "Waterfall81", "Waterfall82", "Waterfall83"};
    Add(v, {"KoviN1", "KoviN2", "KoviN3", "KoviE1", "KoviE2", "KoviE3", "KoviS1", "KoviS2", "KoviS3", "KoviS4",
            "KoviS5", "KoviW1", "KoviW2", "KoviW3"});
    Add(v, {"SwordN", "SwordE", "SwordS", "SwordW", "MagicSword"});
    Add(v, {"Spark11", "Spark21", "Spark31", "Spark41"});
    Add(v, Dirs("Pindrel", 2));
    Add(v, {"PindRock"});
    Add(v, Dirs("Fenkar", 2));
    Add(v, Seq("Boom", 1, 8));
    Add(v, Dirs("Grudlin", 2));
    Add(v, {"ArrowN", "ArrowE", "ArrowS", "ArrowW"});
    Add(v, Seq("Rope", 1, 4));
    Add(v, Dirs("Voskar", 2));
    Add(v, Dirs("Qarnel", 2));
    Add(v, Seq("Skrae", 1, 2));
    Add(v, Seq("Vrillo", 1, 2));
    Add(v, Seq("Rundo", 1, 2));
    Add(v, {"Tovak11", "Tovak12", "Tovak21", "Tovak22"});
    Add(v, Seq("Fire", 1, 2));
    Add(v, {"Fireball"});
    Add(v, Seq("Burwix", 1, 2));
    Add(v, Seq("Ossifar", 1, 2));
    Add(v, Seq("Gel", 1, 2));
    Add(v, Seq("Mub", 1, 2));
    Add(v, {"Trap", "Orbix11", "Orbix12", "Orbix21", "Orbix22"});
    Add(v, {"Magrusk11", "Magrusk12", "Magrusk13", "Magrusk21", "Magrusk22", "Magrusk23"});
    Add(v, {"MagicN", "MagicE", "MagicS", "MagicW"});
    Add(v, Seq("Wispo", 1, 4));
    Add(v, Seq("Nurvan", 1, 5));
    Add(v, Seq("Jumlor", 1, 2));
    Add(v, Seq("Waterfall", 1, 3));
    Add(v, Seq("Quor", 1, 3));
    Add(v, {"Skiv11", "Skiv12", "Skiv21", "Skiv22", "Bubble"});
    Add(v, Seq("Gulp", 1, 3));
    Add(v, Seq("Ech", 1, 2));
    Add(v, Seq("Kryg", 1, 4));
    Add(v, Dirs("Thurgol", 3));
    Add(v, Dirs("Fleurak", 2));
    Add(v, {"FleurakM"});
    Add(v, {"ZuvornM1", "ZuvornM2", "ZuvornM3", "ZuvornNeck", "ZuvornHead1", "ZuvornHead2", "ZuvornHead3"});
    Add(v, {"Veskadar11", "Veskadar12", "Veskadar21", "Veskadar22"});
    Add(v, Seq("Yovex", 1, 8));
    Add(v, Seq("Vraskon", 1, 6));
    Add(v, Seq("Water", 1, 4));
    Add(v, {"BigHeart", "Heart", "Heart2", "Heart3", "Heart4", "Zirel"});
    Add(v, Seq("Fairy", 1, 2));
    Add(v, Seq("Wand", 1, 4));
    Add(v, {"Candle"});
    Add(v, Seq("Death", 1, 3));
    Add(v, Seq("Cloud", 1, 4));
    Add(v, {"Potion", "Ring", "Key", "MasterKey", "Halvorin", "Halvorin2", "Halvorin3"});
    Add(v, {"Shield3", "Shield2", "Shield1"});
    Add(v, Seq("Raft", 1, 4));
    Add(v, {"Guy", "OldMan", "OldWoman", "Ilvae", "Ilvae2"});
    Add(v, Seq("UIHal", 1, 4));
    Add(v, {"HeartDrop"});
    Add(v, {"Bomb", "LaidBomb", "SilverArrow", "Flute", "Bow", "Clock", "Book", "Food", "Ladder2", "Cursor"});
    Add(v, {"ShopBomb", "ShopShield", "ShopCandle", "ShopKey", "ShopRing", "ShopPotion", "ShopFood"});
    return v;
}

// Overworld tile files: 47 x 47, the box of a cell (Dirt, the ground, is
// stretched over the whole field and is one colour).
std::vector<std::string> OverworldTileImages() {
    // 49 names: Tovak, 5 BTree, Dirt, Dock, 9 Dry, Hole, Ladder, 6 Rock, 13 Shore, Stairs, 6
    // Temple, and the last four.
    std::vector<std::string> v = {"Tovak"};
    Add(v, Seq("BTree", 1, 5));
    Add(v, {"Dirt", "Dock"});
    Add(v, Seq("Dry", 1, 9));
    Add(v, {"Hole", "Ladder"});
    Add(v, Seq("Rock", 1, 6));
    Add(v, Seq("Shore", 1, 13));
    Add(v, {"Stairs"});
    Add(v, Seq("Temple", 1, 6));
    Add(v, {"Tombstone", "Tree", "Turtle", "Cave"});
    return v;
}

std::vector<std::string> DungeonTileImages() {
    // Only the dungeon tiles that have a file of their own; the test checks each of these against
    // the 64 × 52 cell.
    return {"Block1", "Garg1", "Garg2", "DWater", "DDirt", "DStairs", "FloorSwitch", "DSand"};
}

std::vector<std::string> DoorImages() {
    // Six names per direction, direction-major. For "N" these are OpenN, LockedN, ClosedN, HoleN1,
    // HoleN2 and OpenNTop, which makes 24 names in all.
    std::vector<std::string> v;
    for (const char* d : {"N", "E", "S", "W"}) {
        for (const char* kind : {"Open", "Locked", "Closed"}) v.push_back(std::string(kind) + d);
        v.push_back(std::string("Hole") + d + "1");
        v.push_back(std::string("Hole") + d + "2");
        v.push_back(std::string("Open") + d + "Top");
    }
    return v;
}

std::vector<std::string> RoomImages() { return {"DungMain", "DungTop", "Loot", "Tunnel"}; }

// std::unique only drops adjacent repeats, so the sort must come first for every duplicate across
// the lists to go. The 353 checked by the manifest test is this count after duplicates are
// removed.
std::vector<std::string> AllImageNames() {
    std::vector<std::string> v = ObjectImages();
    Add(v, OverworldTileImages());
    Add(v, DungeonTileImages());
    Add(v, DoorImages());
    Add(v, RoomImages());
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// Each name is looked up as Sounds/<name>.mp3. Refill is checked on its own, as a .wav.
const std::vector<std::string> kEffects = {
    "Slash", "SwordShoot", "Hurt",   "Hit",    "Kill",      "Shield", "BossHit", "Boss3", "Magic",  "Bomb",
    "Expl",  "Flute",      "Text",   "Boomerang", "Door",   "Secret", "Heart",   "Candle", "Die",  "Fanfare",
    "LowHealth", "Zirel",  "Item",   "Stairs", "Flame",     "Switch", "Key",     "Vrakn"};  // and Refill.wav
// Boss3 is listed here and in kEffects, so the same Sounds/Boss3.mp3 is checked by both lists and
// must carry the manifest kind "loop".
const std::vector<std::string> kAmbientLoops = {"Boss1", "Shore", "Boss2", "Boss3"};

// The tests decide "plays once" on loopStart == 0 alone.
struct Track {
    const char* name;
    double loopStart, loopEnd;  // 0, 0: plays once
};
// Loop times are in seconds. For example, Overworld jumps from 39.6 back to 6.6, so its file must
// run longer than 40.6 s.
const Track kTracks[] = {
    {"Overworld", 6.6, 39.6}, {"Labyrinth", 0.15, 20.25}, {"Grimholt", 0.2, 23.05}, {"Death", 0, 0},
    {"GameOver", 0.1, 11.05}, {"Halvorin", 0, 0},          {"Intro", 0.1, 82.65},    {"IlvaeFanfare", 0, 0},
    {"Ending", 0, 0},         {"Cave", 0.1, 28.69},        {"Silence", 0, 0},
};

// --------------------------------------------------------------- colours

// Colours the game recolours or keys on. Each rule: the images, and colours
// of which at least `atLeast` must be present, opaque (all of them when 0).
struct ColourRule {
    // Used as the SCOPED_TRACE label, so a failure names the rule it broke.
    const char* why;
    std::vector<std::string> images;
    std::vector<Colour> colours;
    // With 0, every colour must be present. For example, the dungeon rule has six bases and
    // atLeast 1, so an image passes when any one base appears.
    int atLeast = 0;
};

// The same packing as ParseRgb, with the alpha forced to FF: Rgb(0, 156, 0) is 0xFF009C00.
// Compared in all 32 bits, it matches only fully opaque pixels.
constexpr Colour Rgb(int r, int g, int b) { return 0xFF000000u | Colour(r) << 16 | Colour(g) << 8 | Colour(b); }

const Colour kBrown = Rgb(192, 56, 0), kGreen = Rgb(0, 156, 0), kPink = Rgb(255, 192, 192);
const Colour kWaterBlue = Rgb(0, 26, 255), kSeeThrough = Rgb(2, 2, 2);
const Colour kRedKey1 = Rgb(248, 56, 0), kRedKey2 = Rgb(255, 160, 68);
const Colour kBlueKey1 = Rgb(0, 0, 188), kBlueKey2 = Rgb(104, 136, 255);
const Colour kTunic = Rgb(184, 248, 24);
// The six dungeon base colours, in base order 1 to 6.
const std::vector<Colour> kDungeonBases = {Rgb(0, 132, 132), Rgb(0, 255, 255), Rgb(33, 66, 66),
                                          Rgb(0, 33, 255),  Rgb(33, 66, 255), Rgb(255, 132, 0)};

// Concatenates the parts in the order given, keeping duplicates.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> v;
    for (const auto& p : parts) Add(v, p);
    return v;
}

// The 24 door names are appended to the dungeon list, so each door image must hold at least one
// base colour. Images named in a rule but absent from the manifest are skipped by the test.
std::vector<ColourRule> ColourRules() {
    std::vector<std::string> dungeonRecoloured = {"Block1", "Garg1", "Garg2", "DWater", "DDirt", "DStairs",
                                                  "FloorSwitch", "DSand", "DungMain", "DungTop"};
    Add(dungeonRecoloured, DoorImages());
    return {
        {"brown base of tiles made green and white",
         Join({{"Tovak", "Ladder"}, Seq("BTree", 1, 5), Seq("Rock", 1, 6), Seq("Temple", 1, 6)}),
         {kBrown}},
        {"green base of tiles made brown and white", {"Tree", "Turtle"}, {kGreen}},
        {"pale pink ground made grey", {"Dirt"}, {kPink}},
        {"water blue that shows the moving water", Seq("Shore", 1, 13), {kWaterBlue}},
        {"the colour through which the hero shows on stairs", {"Stairs", "DStairs", "Hole"}, {kSeeThrough}},
        {"dungeon palette bases", dungeonRecoloured, kDungeonBases, 1},
        {"the hero's tunic", Join({Dirs("Kovi", 3), {"KoviS4", "KoviS5"}}), {kTunic}},
        {"the heart's blue, made red and pale", {"Heart"}, {kBlueKey1}},
        {"red parts made blue",
         Join({Dirs("Pindrel", 2), Dirs("Fenkar", 2), Dirs("Voskar", 2), Dirs("Qarnel", 2), Seq("Burwix", 1, 2),
               {"Magrusk11", "Magrusk12", "Magrusk13", "Magrusk21", "Magrusk22", "Magrusk23"}, Seq("Jumlor", 1, 2),
               Seq("Yovex", 1, 8), Seq("Nurvan", 3, 5), {"Potion", "MagicSword"}}),
         {kRedKey1, kRedKey2},
         1},
        {"blue parts made red", {"Skrae1", "Skrae2", "Candle", "Ring"}, {kBlueKey1, kBlueKey2}, 1},
        {"the relic's blue, made orange", {"Halvorin"}, {kBlueKey2}},
        {"the coin's orange, made blue", {"Zirel"}, {kRedKey2}},
        {"the dark kind of Grudlin", Dirs("Grudlin", 2), {kRedKey1, kRedKey2, Rgb(255, 255, 255)}, 1},
        {"spark frames", {"Spark11", "Spark21", "Spark31", "Spark41"},
         {kRedKey1, Rgb(0, 136, 136), Rgb(254, 254, 254)}, 1},
        {"the second boomerang", Seq("Boom", 1, 8), {Rgb(252, 152, 56), Rgb(128, 208, 16), Rgb(200, 76, 12)}, 1},
        {"arrow kinds", {"ArrowN", "ArrowE", "ArrowS", "ArrowW"}, {kTunic, Rgb(228, 92, 16), kRedKey2}, 1},
        {"sword levels", {"SwordN", "SwordE", "SwordS", "SwordW"}, {Rgb(228, 92, 16), kTunic, kRedKey2}, 1},
    };
}

// Takes its own copy and removes every occurrence of name. The 49 overworld names without Dirt
// leave the 48 tiles that must be 47 × 47.
std::vector<std::string> Without(std::vector<std::string> names, const std::string& name) {
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
    return names;
}

// Sizes the drawing code relies on.
struct FixedSize {
    std::vector<std::string> images;
    int w, h;
};

// Each size is compared as the manifest's "WxH" text: 131 and 65 become "131x65". North and south
// doors share one size, while east doors are 82 wide and west doors 80.
std::vector<FixedSize> FixedSizes() {
    return {
        {Without(OverworldTileImages(), "Dirt"), 47, 47},
        {{"DungMain", "DungTop", "Loot", "Tunnel"}, 1025, 569},  // the box below the status bar, 1:1
        {{"OpenN", "LockedN", "ClosedN", "HoleN1", "HoleN2", "OpenNTop", "OpenS", "LockedS", "ClosedS", "HoleS1",
          "HoleS2", "OpenSTop"},
         131, 65},
        {{"OpenE", "LockedE", "ClosedE", "HoleE1", "HoleE2", "OpenETop"}, 82, 106},
        {{"OpenW", "LockedW", "ClosedW", "HoleW1", "HoleW2", "OpenWTop"}, 80, 106},
        {{"Ui"}, 1024, 500},
    };
}

// Builds the path under the game folder as the manifest lists it; for example, "Rock3" becomes
// "Images/Rock3.png".
std::string ImageFile(const std::string& name) { return "Images/" + name + ".png"; }

// --------------------------------------------------------------- fixture

class AssetsTest : public PlatformTest {
protected:
    // A fatal failure here stops the test body from running, so no test works on an empty
    // manifest.
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_FALSE(Manifest().empty()) << kGameDir << "/Data/manifest.txt is missing or empty: build the content";
    }

    // The decoded image, or -1.
    static Handle Load(const std::string& file) { return ImageLoad(kGameDir + "/" + file); }

    // Compares all 32 bits, so a pixel with the same red, green and blue but partial alpha does
    // not count. The pixel count is computed in size_t.
    static bool HasOpaque(Handle img, Colour c) {
        const std::uint32_t* px = ImagePixels(img);
        std::size_t n = std::size_t(ImageWidth(img)) * std::size_t(ImageHeight(img));
        return std::find(px, px + n, c) != px + n;
    }
};

// Missing files are collected rather than asserted one at a time, so a single run reports every
// gap in one message.
TEST_F(AssetsTest, EveryNamedFileIsInTheManifest) {
    std::vector<std::string> missing;
    std::vector<std::string> names = AllImageNames();
    EXPECT_EQ(names.size(), 353u);  // the object pictures, tiles, doors and rooms the game opens
    for (const std::string& n : names)
        if (!Find(ImageFile(n))) missing.push_back(ImageFile(n));
    for (const std::string& n : kEffects)
        if (!Find("Sounds/" + n + ".mp3")) missing.push_back("Sounds/" + n + ".mp3");
    if (!Find("Sounds/Refill.wav")) missing.push_back("Sounds/Refill.wav");
    for (const std::string& n : kAmbientLoops)
        if (!Find("Sounds/" + n + ".mp3")) missing.push_back("Sounds/" + n + ".mp3");
    for (const Track& t : kTracks)
        if (!Find(std::string("Music/") + t.name + ".mp3")) missing.push_back(std::string("Music/") + t.name + ".mp3");
    std::string list;
    for (const std::string& m : missing) list += " " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " files missing from the manifest:" << list;
}

TEST_F(AssetsTest, FontAndUserFileAreInPlace) {
    const Entry* font = Find("Data/Glyphon.ttf");  // made by the content tool; how it draws: font_test
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->kind, "font");
    EXPECT_GT(fs::file_size(kGameDir + "/Data/Glyphon.ttf"), 0u);
    // Opened in binary mode; only the first line is read, and it must not be empty.
    std::ifstream user(kGameDir + "/Data/User.txt", std::ios::binary);
    ASSERT_TRUE(user) << "Data/User.txt is missing";
    std::string first;
    std::getline(user, first);
    EXPECT_FALSE(first.empty());  // "EDITME" when new; the player's own text after that
}

// Each image entry must exist, decode, match its "WxH" size and hold each key colour from extra. A
// key that ParseRgb cannot read is reported as a bad key. Each ASSERT ends the whole test at the
// first entry that fails it.
TEST_F(AssetsTest, EveryImageDecodesWithItsSizeAndKeyColours) {
    int images = 0;
    for (const Entry& e : Manifest()) {
        if (e.kind != "image") continue;
        ++images;
        SCOPED_TRACE(e.file);
        ASSERT_TRUE(fs::exists(kGameDir + "/" + e.file));
        Handle img = Load(e.file);
        ASSERT_GT(img, 0) << "does not decode";
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(e.size.c_str(), "%dx%d", &w, &h), 2);
        EXPECT_EQ(ImageWidth(img), w);
        EXPECT_EQ(ImageHeight(img), h);
        for (const std::string& key : e.extra) {
            Colour c = ParseRgb(key);
            ASSERT_NE(c, 0u) << "bad key " << key;
            EXPECT_TRUE(HasOpaque(img, c)) << "key colour " << key << " missing";
        }
        ImageFree(img);
    }
    EXPECT_GT(images, 0);
}

TEST_F(AssetsTest, DrawnImagesHaveTheSizesTheGameDrawsThemAt) {
    for (const FixedSize& fixed : FixedSizes())
        for (const std::string& name : fixed.images) {
            const Entry* e = Find(ImageFile(name));
            if (!e) continue;  // reported by EveryNamedFileIsInTheManifest
            EXPECT_EQ(e->size, std::to_string(fixed.w) + "x" + std::to_string(fixed.h)) << name;
        }
    // Dungeon tiles fill a cell of 769/12 by 361/7 pixels.
    for (const std::string& name : DungeonTileImages()) {
        const Entry* e = Find(ImageFile(name));
        if (!e) continue;
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(e->size.c_str(), "%dx%d", &w, &h), 2);
        EXPECT_NEAR(w, 64, 2) << name;
        EXPECT_NEAR(h, 52, 2) << name;
    }
}

TEST_F(AssetsTest, RecolouredImagesHoldTheExactColoursSwapped) {
    for (const ColourRule& rule : ColourRules()) {
        SCOPED_TRACE(rule.why);
        for (const std::string& name : rule.images) {
            if (!Find(ImageFile(name))) continue;
            Handle img = Load(ImageFile(name));
            ASSERT_GT(img, 0) << name;
            int present = 0;
            for (Colour c : rule.colours) present += HasOpaque(img, c) ? 1 : 0;
            // For example, "red parts made blue" has two colours with atLeast 1, so one of them is
            // enough; "the hero's tunic" has one colour and atLeast 0, so that colour is required.
            int needed = rule.atLeast > 0 ? rule.atLeast : int(rule.colours.size());
            EXPECT_GE(present, needed) << name;
            ImageFree(img);
        }
    }
}

TEST_F(AssetsTest, MagruskCornerHoldsTheBackgroundThatFadesKeyOut) {
    // A fading Magrusk takes pixel (0, 0) as its background after giving
    // every pixel one alpha, and clears every pixel of that red, green and
    // blue: the corner must be background, and no visible pixel may share it.
    for (const char* name : {"Magrusk11", "Magrusk12", "Magrusk13", "Magrusk21", "Magrusk22", "Magrusk23"}) {
        if (!Find(ImageFile(name))) continue;
        Handle img = Load(ImageFile(name));
        ASSERT_GT(img, 0) << name;
        const std::uint32_t* px = ImagePixels(img);
        const std::uint32_t background = px[0];
        EXPECT_EQ(background >> 24, 0u) << name << ": the corner is not transparent background";
        std::size_t n = std::size_t(ImageWidth(img)) * std::size_t(ImageHeight(img));
        std::size_t lost = 0;
        for (std::size_t i = 0; i < n; ++i)
            if ((px[i] >> 24) != 0 && (px[i] & 0xFFFFFFu) == (background & 0xFFFFFFu)) ++lost;
        EXPECT_EQ(lost, 0u) << name << ": pixels of the figure would vanish while it fades";
        ImageFree(img);
    }
}

// The status bar is the panel's lowest 200 rows. Its top edge and the place
// under the zone name (which is blank outside the dungeons) are plain band:
// no rule of the panel's art shows there while the panel is closed.
TEST_F(AssetsTest, TheClosedStatusBarShowsNoRuleOfThePanel) {
    Handle img = Load(ImageFile("Ui"));
    ASSERT_GT(img, 0);
    const std::uint32_t* px = ImagePixels(img);
    // The panel is 1024 wide, so pixel (x, y) is at y * 1024 + x. The reference band colour is
    // taken at (1023, 300), the right end of the status bar's first row, since the bar is rows 300
    // to 499.
    const std::uint32_t band = px[300 * 1024 + 1023];
    struct Strip {
        int x0, x1, y0, y1;
    };
    // The bounds are inclusive: the bar's top four rows across the full width, and two blocks of
    // rows 340 to 360.
    for (const Strip& s : {Strip{0, 1023, 300, 303}, Strip{0, 80, 340, 360}, Strip{300, 480, 340, 360}}) {
        int ruled = 0;
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x) ruled += px[y * 1024 + x] != band;
        EXPECT_EQ(0, ruled) << "rows " << s.y0 << ".." << s.y1;
    }
    ImageFree(img);
}

TEST_F(AssetsTest, EverySoundDecodesWithItsLength) {
    int sounds = 0;
    for (const Entry& e : Manifest()) {
        // Covers all three audio kinds. The manifest's size field holds the length in seconds, and
        // the decoded length must be within 2 ms of it.
        if (e.kind != "sound" && e.kind != "loop" && e.kind != "music") continue;
        ++sounds;
        SCOPED_TRACE(e.file);
        Handle s = SoundOpen(kGameDir + "/" + e.file);
        ASSERT_GT(s, 0) << "does not decode";
        EXPECT_NEAR(SoundLength(s), std::stod(e.size), 0.002);
        SoundClose(s);
    }
    EXPECT_GT(sounds, 0);
}

TEST_F(AssetsTest, TimedEffectsFitHowTheGamePlaysThem) {
    // A letter's blip restarts every 0.07 s; the low-health beep repeats as
    // soon as it ends, so its length is the period of the beeping.
    const Entry* text = Find("Sounds/Text.mp3");
    ASSERT_NE(text, nullptr);
    // It must end before the next letter restarts it 0.07 s later.
    EXPECT_LT(std::stod(text->size), 0.07);
    const Entry* beep = Find("Sounds/LowHealth.mp3");
    ASSERT_NE(beep, nullptr);
    // The beep's own length sets how often it repeats, so it is kept between a quarter second and
    // one second.
    EXPECT_GE(std::stod(beep->size), 0.25);
    EXPECT_LE(std::stod(beep->size), 1.0);
    for (const std::string& loop : kAmbientLoops) {
        const Entry* e = Find("Sounds/" + loop + ".mp3");
        ASSERT_NE(e, nullptr) << loop;
        EXPECT_EQ(e->kind, "loop") << loop;
    }
}

TEST_F(AssetsTest, LoopingTracksRunPastTheirLoopEndAtTheGamesPoints) {
    for (const Track& t : kTracks) {
        SCOPED_TRACE(t.name);
        const Entry* e = Find(std::string("Music/") + t.name + ".mp3");
        ASSERT_NE(e, nullptr);
        // One-shot tracks must carry no extra words in the manifest.
        if (t.loopStart == 0) {
            EXPECT_TRUE(e->extra.empty());
            continue;
        }
        // A looping track carries exactly "loop", start and end. For example, Cave loops from 0.1
        // to 28.69, so its file must run longer than 29.69 s.
        ASSERT_EQ(e->extra.size(), 3u);
        EXPECT_EQ(e->extra[0], "loop");
        EXPECT_NEAR(std::stod(e->extra[1]), t.loopStart, 0.001);
        EXPECT_NEAR(std::stod(e->extra[2]), t.loopEnd, 0.001);
        // Room after the loop end for a jump back that comes a few frames late.
        EXPECT_GT(std::stod(e->size), t.loopEnd + 1.0);
    }
}

}  // namespace
