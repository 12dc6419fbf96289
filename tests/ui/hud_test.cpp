// The status bar and item panel drawn from hero records (hearts, counts,
// items, relic, zone name, the panel's scroll), and the item selection: the
// step through the owned items and the sliding selection screen.
#include <string>
#include <vector>

#include "core/Engine.h"
#include "sound/Audio.h"
#include "headless.h"
#include "ui/UI.h"
#include "ui/ui_fixture.h"

namespace {

const Colour kFull = ColorRgb(248, 56, 0), kEmpty = ColorRgb(252, 188, 176), kHalf = ColorRgb(0, 200, 0),
             kThreeQuarter = ColorRgb(0, 0, 200), kQuarter = ColorRgb(200, 200, 0);
// Each picture the panel draws is replaced by a solid square of its own colour, so one pixel read
// tells which picture landed there.
const Colour kBomb = ColorRgb(40, 40, 160), kCursor = ColorRgb(250, 250, 250), kSword = ColorRgb(120, 120, 120),
             kSword5 = ColorRgb(130, 30, 130), kBoomerang = ColorRgb(150, 90, 20), kWand = ColorRgb(90, 150, 20);
// Entry 0 is a placeholder so that entries 1 to 4 line up with HalvorinPanelImages(1..4) and with
// the shape numbers in the relic table, where 0 means an empty place.
const Colour kShape[5] = {0, ColorRgb(10, 20, 30), ColorRgb(20, 30, 40), ColorRgb(30, 40, 50), ColorRgb(40, 50, 60)};
const Colour kBlack = ColorRgb(0, 0, 0);

class HudTest : public UiTest {
protected:
    // Heart pictures 2, 4, 5, 6 and 7 stand for full, empty, half, three-quarter and quarter. The
    // zone name "NULL" and Bombs -1 give the blank name and the missing bomb bag that the tests
    // treat as a new game.
    void SetUp() override {
        UiTest::SetUp();
        HeartImages(2) = Solid(kFull);
        HeartImages(4) = Solid(kEmpty);
        HeartImages(5) = Solid(kHalf);
        HeartImages(6) = Solid(kThreeQuarter);
        HeartImages(7) = Solid(kQuarter);
        BombImage = Solid(kBomb);
        CursorImage = Solid(kCursor);
        SwordImages(1, 1) = Solid(kSword);
        SwordImages(1, 5) = Solid(kSword5);
        BoomerangImages(5, 1) = Solid(kBoomerang);
        WandImages(1) = Solid(kWand);
        for (int i = 1; i <= 4; ++i) HalvorinPanelImages(i) = Solid(kShape[i]);
        CurrentZone.Name = "NULL";
        Player.Bombs = -1;
    }

    // Panel reads the item panel image in its own coordinates; Hud reads the status bar layer as
    // it reaches the screen.
    static Colour Panel(int x, int y) { return Pixel(PanelImage, x, y); }
    static Colour Hud(int x, int y) { return Pixel(HudLayer, x, y); }
    bool PanelText(int row, int column, const std::string& text, int span = 6) {
        return CellsShow(PanelImage, Game.FontMedium, row, column, text, span);
    }
};

// ---------------------------------------------------------------- hearts

struct HeartCase {
    float health;
    int maxHealth;
    std::vector<Colour> hearts;  // left to right, then the second row
};

// Each heart is worth two health, and the one after the full hearts is chosen from the remainder:
// 1.5 or more is three-quarter, 1 or more half, 0.5 or more quarter, less is empty. For example,
// 3.75 of 6 gives one full heart, a remainder of 1.75 and so three-quarter, then empty.
TEST_F(HudTest, HeartsShowHealthInHalvesAndQuarters) {
    const HeartCase cases[] = {
        {6, 6, {kFull, kFull, kFull}},
        {3.75f, 6, {kFull, kThreeQuarter, kEmpty}},
        {5, 6, {kFull, kFull, kHalf}},
        {4.5f, 6, {kFull, kFull, kQuarter}},
        {2.5f, 8, {kFull, kQuarter, kEmpty, kEmpty}},  // nothing after a quarter
        {0.25f, 6, {kEmpty, kEmpty, kEmpty}},
        // each threshold exactly, and just below it
        {3.5f, 6, {kFull, kThreeQuarter, kEmpty}},
        {1.5f, 4, {kThreeQuarter, kEmpty}},
        {1.49f, 4, {kHalf, kEmpty}},
        {1, 4, {kHalf, kEmpty}},
        {0.99f, 4, {kQuarter, kEmpty}},
        {0.5f, 4, {kQuarter, kEmpty}},
        {0.49f, 4, {kEmpty, kEmpty}},
        {0, 7, {kEmpty, kEmpty, kEmpty}},              // an odd maximum adds no heart
        {-2, 4, {kEmpty, kEmpty}},
    };
    for (const HeartCase& c : cases) {
        Player.Health = c.health;
        Player.MaxHealth = static_cast<int16>(c.maxHealth);
        DrawHUD();
        int i = 0;
        for (Colour expected : c.hearts) {
            // Hearts sit 29 pixels apart from x 730 on row 410.
            EXPECT_EQ(expected, Panel(730 + 29 * i, 410)) << "health " << c.health << ", heart " << i + 1;
            ++i;
        }
        // The slot just past the last expected heart must stay black, so the heart count is
        // MaxHealth / 2 rounded down: 7 gives three.
        EXPECT_EQ(kBlack, Panel(730 + 29 * i, 410)) << "health " << c.health << ": no heart " << i + 1;
    }
}

// A maximum of 18 makes nine hearts: x 730 to 730 + 7 * 29 on row 410, then the ninth at x 730 on
// row 439, 29 pixels lower.
TEST_F(HudTest, HeartsFillTheFirstRowOfEightThenGoOnBelow) {
    Player.MaxHealth = 18;
    Player.Health = 18;
    DrawHUD();
    // Each heart is the 25 x 25 square around its centre.
    EXPECT_EQ(kFull, Panel(730 - 12, 410 - 12));
    EXPECT_EQ(kFull, Panel(730 + 12, 410 + 12));
    EXPECT_EQ(kBlack, Panel(730 - 13, 410));
    EXPECT_EQ(kFull, Panel(730 + 7 * 29, 410));
    EXPECT_EQ(kBlack, Panel(730 + 8 * 29, 410));  // the ninth does not go on the first row
    EXPECT_EQ(kFull, Panel(730, 439));
    EXPECT_EQ(kBlack, Panel(730 + 29, 439));
}

// x 1020 is 730 + 10 * 29, the eleventh slot of the second row, which must still be drawn when the
// count is far too large for the panel.
TEST_F(HudTest, AHugeMaximumFromABrokenSaveStopsAtThePanelsEdge) {
    Player.MaxHealth = 32000;
    Player.Health = 32000;
    DrawHUD();
    EXPECT_EQ(kFull, Panel(1020, 439));
}

// ---------------------------------------------------------------- counts and name

struct CountCase {
    int zirels, keys, bombs;
    std::string money, keyText, bombText;
};

// Zirels, keys and bombs print at rows 20, 22 and 24 from column 14. Any key count of 200 or more
// prints "A", and Bombs -1 prints "0".
TEST_F(HudTest, CountsPrintWithoutLeadingBlankAndKeysReadAFrom200) {
    const CountCase cases[] = {
        {0, 0, -1, "0", "0", "0"},        // a new game: no bomb bag yet
        {255, 199, 0, "255", "199", "0"},
        {7, 200, 4, "7", "A", "4"},
        {9999, 999, 12, "9999", "A", "12"},  // the master key's 999
    };
    for (const CountCase& c : cases) {
        Player.Zirels = static_cast<int16>(c.zirels);
        Player.Keys = static_cast<int16>(c.keys);
        Player.Bombs = static_cast<int16>(c.bombs);
        DrawHUD();
        EXPECT_TRUE(PanelText(20, 14, c.money)) << c.zirels;
        EXPECT_TRUE(PanelText(22, 14, c.keyText)) << c.keys;
        EXPECT_TRUE(PanelText(24, 14, c.bombText)) << c.bombs;
    }
}

// The name "NULL" leaves all 16 cells of row 17 blank, and leading blanks of a real name are not
// printed.
TEST_F(HudTest, ZoneNameAtRow17UnlessNull) {
    DrawHUD();
    EXPECT_TRUE(PanelText(17, 1, "", 16));
    CurrentZone.Name = "  Level-3";
    DrawHUD();
    EXPECT_TRUE(PanelText(17, 1, "Level-3", 16));
}

// With ZoneType 4 the shop's full name appears only once ShopReady is 1. The zone record keeps
// "P", so the shown name is not written back to it.
TEST_F(HudTest, ShopShowsItsOwnNameOnceSetUp) {
    CurrentZone.ZoneType = 4;
    CurrentZone.Name = "P";
    DrawHUD();
    EXPECT_TRUE(PanelText(17, 1, "P", 16));
    Game.ShopReady = 1;
    DrawHUD();
    EXPECT_TRUE(PanelText(17, 1, "Potion Shop", 16));
    EXPECT_EQ("P", CurrentZone.Name.Trimmed());
}

// ---------------------------------------------------------------- items

TEST_F(HudTest, ANewGameShowsNoSwordNoSelectedItemAndNoBomb) {
    DrawHUD();
    EXPECT_EQ(kBlack, Panel(622, 425));  // sword box
    EXPECT_EQ(kBlack, Panel(526, 425));  // selected item box
    EXPECT_EQ(kBlack, Panel(613, 170));  // bomb among the items
    EXPECT_EQ(kFull, Panel(730 + 2 * 29, 410));
}

// Bombs 0 still counts as owning the bag, so its picture shows at 613,170; the box at 586,147
// appears only when the bomb is the selected item.
TEST_F(HudTest, TheLastBombStillShowsTheBombAmongTheItems) {
    Player.Bombs = 0;
    DrawHUD();
    EXPECT_EQ(kBomb, Panel(613, 170));
    EXPECT_EQ(kBlack, Panel(586, 147));  // not selected: no box
}

// SecondarySelected 2 is the bomb, drawn in the selected box spanning at least 504 to 548, with
// the sword at 608. The cursor drawn over the bomb's place in the item grid hides the bomb there.
TEST_F(HudTest, SelectedItemShowsBesideTheSwordAndGetsTheBox) {
    Player.Bombs = 3;
    Player.SecondarySelected = 2;
    Player.PrimarySelected = 1;
    DrawHUD();
    EXPECT_EQ(kBomb, Panel(504, 400));
    EXPECT_EQ(kBomb, Panel(548, 450));
    EXPECT_EQ(kSword, Panel(608, 400));
    EXPECT_EQ(kCursor, Panel(613, 170));  // the box lies over the bomb's place
    EXPECT_EQ(kCursor, Panel(584, 145));
}

// The boomerang (item 1) and the wand (item 8) are drawn narrower than the box, so pixels just
// outside their picture stay black.
TEST_F(HudTest, SlimPicturesAreNarrowedInTheSelectedBox) {
    Player.HaveBoomerang = 1;
    Player.SecondarySelected = 1;
    DrawHUD();
    EXPECT_EQ(kBoomerang, Panel(516, 410));
    EXPECT_EQ(kBlack, Panel(515, 425));
    EXPECT_EQ(kBlack, Panel(526, 409));

    Player.HaveWand = 1;
    Player.SecondarySelected = 8;
    DrawHUD();
    EXPECT_EQ(kWand, Panel(517, 400));
    EXPECT_EQ(kBlack, Panel(516, 425));
    EXPECT_EQ(kCursor, Panel(805, 205));  // its box among the items
}

// PrimarySelected 3 draws SwordImages(1, 5), not a picture numbered by the kind.
TEST_F(HudTest, SwordKindsThreeAndFourUseTheLaterPictures) {
    Player.PrimarySelected = 3;
    DrawHUD();
    EXPECT_EQ(kSword5, Panel(620, 425));
}

// Out-of-range sword, item, boomerang, potion and ring values must leave both boxes black rather
// than index a picture.
TEST_F(HudTest, FieldsOutsideTheirTablesDrawNothing) {
    Player.PrimarySelected = 9;
    Player.SecondarySelected = 12;
    Player.HaveBoomerang = 7;
    Player.Potion = 5;
    Player.Ring = 9;
    DrawHUD();
    EXPECT_EQ(kBlack, Panel(622, 425));
    EXPECT_EQ(kBlack, Panel(526, 425));
}

// ---------------------------------------------------------------- relic

TEST_F(HudTest, RelicPiecesFillTheTriangle) {
    struct Place {
        int x, y;
    };
    // The six triangle places, top row first.
    const Place places[6] = {{218, 170}, {282, 170}, {155, 220}, {218, 220}, {282, 220}, {347, 220}};
    // Row n gives the shape expected at each place with n pieces. A place fills in two steps: the
    // fourth piece puts shape 3 at place 4, and the fifth turns it into shape 4.
    const int shown[9][6] = {
        {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0}, {1, 2, 1, 0, 0, 0}, {1, 2, 1, 3, 0, 0},
        {1, 2, 1, 4, 0, 0}, {1, 2, 1, 4, 3, 0}, {1, 2, 1, 4, 4, 0}, {1, 2, 1, 4, 4, 2},
    };
    for (int n = 0; n <= 8; ++n) {
        Player.HalvorinPieces = static_cast<int16>(n);
        DrawHUD();
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ(shown[n][p] == 0 ? kBlack : kShape[shown[n][p]], Panel(places[p].x, places[p].y))
                << n << " pieces, place " << p + 1;
    }
}

// ---------------------------------------------------------------- the layer

TEST_F(HudTest, TheStatusBarShowsThePanelsLowestRowsAndDimsThePlayField) {
    Player.MaxHealth = 6;
    Player.Health = 6;
    DrawHUD();
    // DrawHUD leaves HudLayer as the drawing target.
    EXPECT_EQ(HudLayer, ImageGetDest());
    // Panel row 410 (the hearts) shows at screen row 110.
    EXPECT_EQ(kFull, Hud(730, 110));
    EXPECT_EQ(0, ColorAlpha(Hud(500, 400)));  // the play field shows through

    // AlphaEffect becomes the alpha of the play field area, with a red of 1.
    Game.AlphaEffect = 250;
    DrawHUD();
    EXPECT_EQ(250, ColorAlpha(Hud(500, 400)));
    EXPECT_EQ(1, ColorRed(Hud(500, 400)));
}

TEST_F(HudTest, SlidDownThePanelCoversTheTopOfTheScreen) {
    Player.HalvorinPieces = 1;
    // With PanelOffset 300 the panel is drawn at its own coordinates, and only the area below it
    // stays clear.
    Game.PanelOffset = 300;
    DrawHUD();
    EXPECT_EQ(kShape[1], Hud(218, 170));
    EXPECT_EQ(kFull, Hud(730, 410));
    EXPECT_EQ(0, ColorAlpha(Hud(500, 600)));
}

// ---------------------------------------------------------------- item selection

struct StepCase {
    const char* owned;  // the owned item numbers
    int selected;
    float step;
    float expected;
};

class SelectTest : public UiTest {
protected:
    // Bombs is reset to -1 first, so the bomb is owned only when '2' is listed. Other characters
    // are ignored, and the candle is marked with 2.
    static void Own(const std::string& items) {
        Player.Bombs = -1;
        for (char c : items) {
            switch (c) {
                case '1': Player.HaveBoomerang = 1; break;
                case '2': Player.Bombs = 0; break;  // the last bomb used still counts
                case '3': Player.HaveBow = 1; break;
                case '4': Player.HaveCandle = 2; break;
                case '5': Player.HaveFlute = 1; break;
                case '6': Player.HaveFood = 1; break;
                case '7': Player.Potion = 1; break;
                case '8': Player.HaveWand = 1; break;
            }
        }
    }
};

// SelectNextItem returns the next owned item number in the step's direction and wraps around.
// Stepping back from 0 finds nothing and returns 0.
TEST_F(SelectTest, StepsToTheNextOwnedItemAndWraps) {
    const StepCase cases[] = {
        {"124", 1, 1, 2}, {"124", 1, -1, 4}, {"124", 4, 1, 1},
        {"8", 8, 1, 8},   {"8", 8, -1, 8},                     // the only item comes back to itself
        {"357", 0, 1, 3}, {"357", 0, -1, 0},                   // from nothing: forward finds, back runs out
        {"", 0, 1, 0},    {"", 3, -1, 0},
        {"56", 5, 1, 6},  {"56", 6, 1, 5},
    };
    for (const StepCase& c : cases) {
        // Each case starts from reset globals so items owned in an earlier case do not count.
        ResetGlobals();
        SetStartValues();
        Own(c.owned);
        Player.SecondarySelected = static_cast<int16>(c.selected);
        Game.SelectLatch = 0;
        Game.RedrawHUD = 0;
        EXPECT_EQ(c.expected, SelectNextItem(c.step)) << "owned " << c.owned << " from " << c.selected;
        EXPECT_EQ(1, Game.SelectLatch);
        EXPECT_EQ(1, Game.RedrawHUD);
        // The test expects the call to set SelectLatch and RedrawHUD but leave the selection
        // unchanged.
        EXPECT_EQ(c.selected, Player.SecondarySelected);  // storing is the caller's
    }
}

// A flute only counts as owned when HaveFlute is exactly 1.
TEST_F(SelectTest, BombsMinusOneAndAFluteAbove1AreNotOwned) {
    Own("");
    Player.HaveFlute = 2;
    EXPECT_EQ(0, SelectNextItem(1));
}

TEST_F(SelectTest, ScreenSlidesDownStepsAndSlidesBackOnTab) {
    Own("124");
    Player.SecondarySelected = 1;
    Game.InputLock = 1;
    const int start = headless::Frame();
    // 61 passes of sliding down; then "2" steps forward once, D once more.
    headless::ScriptKey(start + 65, '2', true);
    headless::ScriptKey(start + 66, '2', false);
    headless::ScriptKey(start + 70, 'D', true);
    headless::ScriptKey(start + 71, 'D', false);
    headless::ScriptKey(start + 75, 9, true);
    // -1 makes a callback that never ran fail both checks.
    int offsetDown = -1, lockInside = -1;
    headless::OnFrameDo(start + 63, [&] {
        offsetDown = Game.PanelOffset;
        lockInside = Game.InputLock;
    });
    ShowItemSelect();
    EXPECT_EQ(300, offsetDown);
    // The lock is 0 while the screen is open and is set back to 1 once it closes.
    EXPECT_EQ(0, lockInside);
    EXPECT_EQ(4, Player.SecondarySelected);
    EXPECT_EQ(0, Game.PanelOffset);
    EXPECT_EQ(1, Game.InputLock);
    // 61 passes down, 61 back up, 30 passes a second in between.
    EXPECT_GE(headless::Frame() - start, 75 + 61);
}

TEST_F(SelectTest, AHeldKeyStepsOncePerPlayingOfTheSelectionSound) {
    // A real sound file is needed because the step pace is tied to the sound's measured length.
    SoundHandles(kSoundZirel) = SoundOpen(std::string(QUENHOLT_GAME_DIR) + "/Sounds/Zirel.mp3");
    const double length = SoundLength(SoundHandles(kSoundZirel));
    ASSERT_GT(length, 0.05);
    Own("12345678");
    Player.SecondarySelected = 1;
    const int start = headless::Frame();
    constexpr int kHeld = 30;  // one second of the selection loop
    headless::ScriptKey(start + 65, 'D', true);
    headless::ScriptKey(start + 65 + kHeld, 'D', false);
    headless::ScriptKey(start + 100, 9, true);
    int steps = 0, last = 1;
    // A callback on every frame of the hold, plus one, counts each change of selection.
    for (int f = start + 65; f <= start + 66 + kHeld; ++f)
        headless::OnFrameDo(f, [&] {
            steps += Player.SecondarySelected != last;
            last = Player.SecondarySelected;
        });
    ShowItemSelect();
    // At most one step per playing of the sound over one second, plus 2 for the first step and
    // frame edges. For example, 0.25 s gives 4 + 2 = 6.
    const int most = static_cast<int>(1.0 / length) + 2;
    EXPECT_GE(steps, 1);
    EXPECT_LE(steps, most) << "sound of " << length << " s";
}

// While game over is pending the screen returns without running a single frame.
TEST_F(SelectTest, NothingToChooseWhileGameOverWaits) {
    Game.GameOver = 1;
    const int start = headless::Frame();
    ShowItemSelect();
    EXPECT_EQ(start, headless::Frame());
}

}  // namespace
