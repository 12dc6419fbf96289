/*
 * Tests for LoadSpriteImages run against the built game folder. They check that every image table
 * gets its own live image, that each recoloured variant matches its source after ordered colour
 * swaps, and that shared files still load as separate images. They also check that Recoloured
 * changes only exact colours and leaves one new image, and that a missing or unreadable file
 * raises a code naming the file and stops loading there. LiveImages counts store entries by
 * probing every slot and generation handle, so a test can compare the count before and after a
 * load. BrokenImagesTest builds a scratch Images folder of symlinks, so one file can be removed or
 * replaced without touching the game folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Main.h"
#include "core/scratch_dir.h"
#include "image_store.h"
#include "platform/platform_fixture.h"
#include "sprites/SpriteImages.h"
#include "world/Tiles.h"

namespace {

namespace fs = std::filesystem;

// Images alive in the platform's store, whatever their handles.
int LiveImages() {
    // A handle is its generation shifted left 20 bits, ORed with its slot. Slot 0 is skipped, and
    // the break counts a slot once even if two generations find something. For example, generation
    // 3 of slot 5 is 0x300005.
    constexpr int kSlots = 4096, kGenerations = 2048;
    int live = 0;
    for (int slot = 1; slot < kSlots; ++slot)
        for (int gen = 0; gen < kGenerations; ++gen)
            if (images::Find(static_cast<Handle>((gen << 20) | slot)) != nullptr) {
                ++live;
                break;
            }
    return live;
}

class ImagesTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Globals are reset before the start values are set, so no earlier test's handles or state
        // carry over.
        ResetGlobals();
        SetStartValues();
        Game.DebugLevel = 0;
        // The 1024 by 768 screen image is both the screen and the drawing target that the loader
        // starts from.
        ScreenImage = ImageNew(1024, 768);
        ScreenSet(ScreenImage);
        ImageSetDest(ScreenImage);
    }
    void TearDown() override {
        // Globals are cleared before the platform fixture tears down.
        ResetGlobals();
        PlatformTest::TearDown();
    }

    // Loads from the built game folder, read only; the working directory comes back.
    static void LoadFromGame() {
        // The old directory is restored on the normal path and before a rethrow, so a failing load
        // leaves later tests in the directory they expect.
        const fs::path old = fs::current_path();
        fs::current_path(QUENHOLT_GAME_DIR);
        try {
            LoadSpriteImages();
        } catch (...) {
            fs::current_path(old);
            throw;
        }
        fs::current_path(old);
    }

    // Every entry of a table: filled unless listed as staying empty; index 0 never.
    std::set<Handle> handles;
    // Counts entries that hold a positive handle; compared below with the expected load count and
    // with the live images.
    int filled = 0;
    // Only positive handles are inserted and counted, so a zero entry that was expected to be
    // filled fails once and does not also report a shared image.
    void Entry(Handle h, bool expected, const std::string& where) {
        if (expected) {
            EXPECT_GT(h, 0) << where;
            if (h > 0) {
                EXPECT_TRUE(handles.insert(h).second) << where << " shares its image";
                ++filled;
            }
        } else {
            EXPECT_EQ(0, h) << where;
        }
    }
    template <typename T, int N>
    void Check(const char* name, Table<T, N>& t, std::initializer_list<int> empty = {}) {
        // Indexes run from 0 to N inclusive, so index 0 is checked to stay 0. For example,
        // ShieldImages with {1} expects entry 1 empty and entries 2 to N filled.
        for (int i = 0; i <= N; ++i)
            Entry(t(i), i > 0 && std::find(empty.begin(), empty.end(), i) == empty.end(),
                  std::string(name) + "(" + std::to_string(i) + ")");
    }
    template <typename T, int A, int B>
    void Check(const char* name, Table2<T, A, B>& t, std::function<bool(int, int)> empty = nullptr) {
        // Both indexes start at 0, and any row or column 0 must stay empty. The optional predicate
        // marks further pairs that stay empty.
        for (int i = 0; i <= A; ++i)
            for (int j = 0; j <= B; ++j)
                Entry(t(i, j), i > 0 && j > 0 && !(empty && empty(i, j)),
                      std::string(name) + "(" + std::to_string(i) + "," + std::to_string(j) + ")");
    }
    void Single(const char* name, Handle h) { Entry(h, true, name); }
};

TEST_F(ImagesTest, EveryTableIsFilledWithImagesOfTheirOwn) {
    // Taken before the load, so the last check counts only what the load left alive.
    const int before = LiveImages();
    LoadFromGame();

    Single("PanelBackImage", PanelBackImage);
    Single("TitleImage", TitleImage);
    Check("TitleWaterImages", TitleWaterImages);
    Check("TitleFallImages", TitleFallImages);
    for (int d = 0; d <= 4; ++d)
        for (int f = 0; f <= 5; ++f)
            for (int t = 0; t <= 3; ++t) {
                // Frames 1 to 3 exist for every direction, and frames 4 and 5 only for direction
                // 3. So PlayerImages(3,5,1) must be filled, while (2,4,1) must stay 0.
                const bool frameExists = f >= 1 && (f <= 3 || d == 3);
                Entry(PlayerImages(d, f, t), d > 0 && t > 0 && frameExists,
                      "PlayerImages(" + std::to_string(d) + "," + std::to_string(f) + "," + std::to_string(t) + ")");
            }
    // Sword variants 5 and up exist only for direction 1.
    Check("SwordImages", SwordImages, [](int d, int v) { return v >= 5 && d >= 2; });
    Check("SparkImages", SparkImages);
    Check("PindrelImages", PindrelImages);
    Single("PindRockImage", PindRockImage);
    Check("FenkarImages", FenkarImages);
    Check("BoomerangImages", BoomerangImages);
    Check("GrudlinImages", GrudlinImages);
    Check("ArrowImages", ArrowImages);
    Check("RopeImages", RopeImages);
    Check("VoskarImages", VoskarImages);
    Check("QarnelImages", QarnelImages);
    Check("SkraeImages", SkraeImages);
    Check("VrilloImages", VrilloImages);
    Check("RundoImages", RundoImages);
    Check("TovakImages", TovakImages);
    Check("FireImages", FireImages);
    Single("FireballImage", FireballImage);
    Check("BurwixImages", BurwixImages);
    Check("OssifarImages", OssifarImages);
    Check("GelImages", GelImages);
    Check("MubImages", MubImages);
    Single("TrapImage", TrapImage);
    Check("OrbixImages", OrbixImages);
    Check("MagruskImages", MagruskImages);
    Check("MagicImages", MagicImages);
    Check("WispoImages", WispoImages);
    Check("NurvanImages", NurvanImages);
    Check("JumlorImages", JumlorImages);
    Check("WaterfallImages", WaterfallImages);
    Check("QuorImages", QuorImages);
    Check("SkivImages", SkivImages);
    Single("BubbleImage", BubbleImage);
    Check("GulporumImages", GulporumImages);
    Check("EchorinImages", EchorinImages);
    Check("KrygorathImages", KrygorathImages);
    Check("ThurgolImages", ThurgolImages);
    // Only the pair (5, 2) has no image.
    Check("FleurakImages", FleurakImages, [](int h, int f) { return h == 5 && f == 2; });
    // Part 2 has only frame 1.
    Check("ZuvornImages", ZuvornImages, [](int p, int f) { return p == 2 && f >= 2; });
    Check("VeskadarImages", VeskadarImages);
    Check("YovexImages", YovexImages);
    Check("VraskonImages", VraskonImages);
    Check("WaterImages", WaterImages);
    Check("HeartImages", HeartImages);
    Check("HeartDropImages", HeartDropImages);
    Check("ZirelImages", ZirelImages);
    Check("FairyImages", FairyImages);
    Check("WandImages", WandImages);
    Check("CandleImages", CandleImages);
    Check("DeathImages", DeathImages);
    Check("CloudImages", CloudImages);
    Check("PotionImages", PotionImages);
    Check("RingImages", RingImages);
    Check("KeyImages", KeyImages);
    Check("HalvorinImages", HalvorinImages);
    Check("ShieldImages", ShieldImages, {1});
    Check("RaftImages", RaftImages);
    Check("CharacterImages", CharacterImages);
    Check("HalvorinPanelImages", HalvorinPanelImages);
    for (auto [name, h] : {std::pair{"BombImage", BombImage}, {"FluteImage", FluteImage}, {"BowImage", BowImage},
                           {"ClockImage", ClockImage}, {"BookImage", BookImage}, {"FoodImage", FoodImage},
                           {"LadderImage", LadderImage}, {"CursorImage", CursorImage},
                           {"LaidBombImage", LaidBombImage}, {"SilverArrowImage", SilverArrowImage}})
        Single(name, h);
    Check("ShopItemImages", ShopItemImages);

    // 270 loads and the variants and copies made from them.
    EXPECT_EQ(270 + 146, filled);
    // Nothing else is left alive: the steps between the recolours are freed.
    EXPECT_EQ(before + filled, LiveImages());
}

// What a list of substitutions makes of one pixel, applied one after the other.
struct Swap {
    Colour from, to;
};
// Steps run in order, and each sees the result of the one before. In the dark Grudlin case a white
// pixel becomes red at step 3, while a red pixel became (1,1,1) at step 1, which no later step
// matches.
Colour Apply(Colour c, std::initializer_list<Swap> steps) {
    for (const Swap& s : steps)
        if (c == s.from) c = s.to;
    return c;
}

constexpr Colour kTunicGreen = Opaque(184, 248, 24);
constexpr Colour kRed = Opaque(248, 56, 0);
constexpr Colour kOrange = Opaque(255, 160, 68);
constexpr Colour kBlue = Opaque(0, 0, 188);
constexpr Colour kPaleBlue = Opaque(104, 136, 255);
constexpr Colour kWhite = Opaque(255, 255, 255);

TEST_F(ImagesTest, VariantsAreExactRecoloursOfTheirSource) {
    LoadFromGame();
    const std::initializer_list<Swap> blue = {{kRed, kBlue}, {kOrange, kPaleBlue}};
    const std::initializer_list<Swap> red = {{kBlue, kRed}, {kPaleBlue, kOrange}};
    struct Case {
        const char* what;
        Handle source, variant;
        std::initializer_list<Swap> steps;
        Colour mustChange;  // a colour the art holds, so the check is not empty; 0 for none
    };
    // An empty step list states that the variant is a plain copy, pixel for pixel.
    const Case cases[] = {
        {"blue-ring tunic", PlayerImages(3, 1, 1), PlayerImages(3, 1, 2), {{kTunicGreen, Opaque(184, 184, 248)}},
         kTunicGreen},
        {"red-ring tunic", PlayerImages(2, 2, 1), PlayerImages(2, 2, 3), {{kTunicGreen, kRed}}, kTunicGreen},
        {"south frame 5 tunic", PlayerImages(3, 5, 1), PlayerImages(3, 5, 2), {{kTunicGreen, Opaque(184, 184, 248)}},
         kTunicGreen},
        {"blue Pindrel", PindrelImages(1, 1), PindrelImages(1, 3), blue, kRed},
        {"blue Voskar", VoskarImages(4, 2), VoskarImages(4, 4), blue, kRed},
        {"blue Magrusk", MagruskImages(3, 2), MagruskImages(7, 2), blue, 0},
        {"dark Grudlin", GrudlinImages(2, 1), GrudlinImages(2, 3),
         {{kRed, Opaque(1, 1, 1)}, {kOrange, Opaque(0, 136, 136)}, {kWhite, kRed}}, 0},
        {"spark frame 2", SparkImages(1, 1), SparkImages(1, 2),
         {{kRed, kWhite}, {Opaque(0, 136, 136), kOrange}, {Opaque(254, 254, 254), kRed}}, 0},
        {"white sword", SwordImages(2, 1), SwordImages(2, 2),
         {{Opaque(228, 92, 16), kWhite}, {kTunicGreen, kBlue}, {kOrange, kPaleBlue}}, 0},
        {"blue boomerang", BoomerangImages(3, 1), BoomerangImages(3, 2),
         {{Opaque(252, 152, 56), Opaque(92, 148, 252)}, {Opaque(128, 208, 16), kBlue}, {Opaque(200, 76, 12), kWhite}},
         0},
        {"blue arrow", ArrowImages(1, 1), ArrowImages(1, 3),
         {{kTunicGreen, kBlue}, {Opaque(228, 92, 16), kWhite}, {kOrange, kPaleBlue}}, 0},
        {"red Skrae", SkraeImages(1), SkraeImages(3), red, 0},
        {"blue potion from the red file", PotionImages(2), PotionImages(1), blue, 0},
        {"red candle", CandleImages(1), CandleImages(2), red, 0},
        {"panel heart", HeartImages(1), HeartImages(2), {{kBlue, kRed}}, 0},
        {"five money", ZirelImages(1), ZirelImages(2), {{kOrange, kPaleBlue}}, 0},
        {"blue Nurvan frame 1, a plain copy", NurvanImages(1, 1), NurvanImages(2, 1), {}, 0},
        {"blue Nurvan frame 4", NurvanImages(1, 4), NurvanImages(2, 4), blue, 0},
        {"dropped heart", HeartDropImages(1), HeartDropImages(2), {{kBlue, kRed}}, kBlue},
        {"shop blue potion", ShopItemImages(8), ShopItemImages(7), blue, kRed},
        {"shop heart, a plain copy", HeartImages(2), ShopItemImages(4), {}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<Colour> src = PixelsOf(c.source);
        const std::vector<Colour> got = PixelsOf(c.variant);
        // The widths and pixel counts must match first, or the index-by-index comparison below
        // would be meaningless.
        ASSERT_EQ(ImageWidth(c.source), ImageWidth(c.variant)) << c.what;
        ASSERT_EQ(src.size(), got.size()) << c.what;
        std::size_t wrong = 0, changed = 0;
        for (std::size_t i = 0; i < src.size(); ++i) {
            // Counts the pixels that differ from the source after every swap.
            if (got[i] != Apply(src[i], c.steps)) ++wrong;
            // Counts source pixels of the required colour, to show that the swaps were really
            // exercised.
            if (src[i] == c.mustChange) ++changed;
        }
        EXPECT_EQ(0u, wrong) << c.what;
        if (c.mustChange != 0) {
            EXPECT_GT(changed, 0u) << c.what << ": the art lacks the colour to recolour";
        }
    }
}

TEST_F(ImagesTest, SharedFilesAreLoadedTwiceAsImagesOfTheirOwn) {
    LoadFromGame();
    for (int f = 1; f <= 2; ++f) {
        // The two entries are different handles with the same pixels, so the shared file was
        // loaded twice.
        EXPECT_NE(MagruskImages(2, f), MagruskImages(3, f));
        EXPECT_EQ(PixelsOf(MagruskImages(2, f)), PixelsOf(MagruskImages(3, f)));
        EXPECT_NE(MagruskImages(6, f), MagruskImages(7, f));
        EXPECT_EQ(PixelsOf(MagruskImages(6, f)), PixelsOf(MagruskImages(7, f)));
    }
}

// A substitution takes only the exact colour: another alpha or one channel off stays.
TEST_F(ImagesTest, RecolourMatchesWholeColoursOnlyAndFreesItsSteps) {
    Handle image = ImageNew(4, 1);
    // The four pixels are exact red, the same red half transparent, red one step off in blue, and
    // exact orange. So only pixels 0 and 3 match a swap.
    Colour* px = ImagePixels(image);
    px[0] = kRed;
    px[1] = (kRed & 0x00FFFFFF) | 0x80000000;  // the same red, half transparent
    px[2] = Opaque(248, 56, 1);
    px[3] = kOrange;
    const int before = LiveImages();
    const Handle blue = Recoloured(image, BlueRecolour());
    // Exactly one more live image: any intermediate images made while recolouring were freed.
    EXPECT_EQ(before + 1, LiveImages());
    EXPECT_EQ((std::vector<Colour>{kBlue, px[1], px[2], kPaleBlue}), PixelsOf(blue));
    EXPECT_EQ(kRed, px[0]);  // the source is left alone
    // Recolouring back restores the two swapped pixels and leaves the two near misses as they
    // were.
    const Handle back = Recoloured(blue, RedRecolour());
    EXPECT_EQ((std::vector<Colour>{kRed, px[1], px[2], kOrange}), PixelsOf(back));
}

// A game folder whose images are the built game's, but for one file.
class BrokenImagesTest : public ImagesTest {
protected:
    void SetUp() override {
        ImagesTest::SetUp();
        // Every built image is linked into the scratch folder, so a test changes only the one file
        // it removes or rewrites.
        fs::create_directory(dir.Path("Images"));
        for (const auto& file : fs::directory_iterator(fs::path(QUENHOLT_GAME_DIR) / "Images"))
            fs::create_symlink(file.path(), dir.Path("Images") / file.path().filename());
    }
    std::uint32_t LoadCode() {
        // Calls the loader in the current directory and returns the code RaisedCode reports.
        return RaisedCode([] { LoadSpriteImages(); });
    }
    ScratchDir dir;
};

TEST_F(BrokenImagesTest, AMissingFileStopsStartUpAndIsNamed) {
    fs::remove(dir.Path("Images/Ring.png"));
    // The missing file is named in SubData, padded with spaces to 15 characters, since "Ring.png"
    // has 8.
    EXPECT_EQ(53u, LoadCode());
    EXPECT_EQ("Ring.png       ", Game.SubData.Str());
    EXPECT_NE(0, PotionImages(1));  // what came before is loaded...
    EXPECT_EQ(0, RingImages(2));    // ...nothing is made from the missing file...
    EXPECT_EQ(0, KeyImages(1));     // ...and nothing after it is tried
}

TEST_F(BrokenImagesTest, AFileThatIsNoImageIsNamedToo) {
    fs::remove(dir.Path("Images/ZuvornHead1.png"));
    // A text file under an image's name makes loading fail with a different code from a missing
    // file. The name fills all 15 characters, so no padding follows it.
    std::ofstream(dir.Path("Images/ZuvornHead1.png")) << "not a picture";
    EXPECT_EQ(75u, LoadCode());
    EXPECT_EQ("ZuvornHead1.png", Game.SubData.Str());
}

}  // namespace
