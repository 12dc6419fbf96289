// The status bar and the item panel behind it, and the item selection that
// slides the panel down over the play field.
//
// The panel is a 1024 x 500 picture painted completely from the hero record
// whenever something it shows changes (RedrawHUD); the status bar shows its
// lowest 200 rows. Its background (Images\Ui.png) leaves black places for the
// texts at the 20-pixel font's cells: the zone name at row 17, money, keys and
// bombs at rows 20, 22 and 24 from column 14.
#include "ui/UI.h"

#include <cstdint>
#include <string>

#include "controller/Controller.h"
#include "core/Actions.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "sound/Audio.h"
#include "ui/Store.h"

namespace {

constexpr int kBandHeight = 200;  // the status bar: screen rows 0 to 200
const Colour kBand = ColorRgb(1, 1, 1);  // near black: pure black is the layer's transparent colour

// ---------------------------------------------------------------- pictures

struct Rect {
    int x1, y1, x2, y2;
};

// A table entry that no loader filled (0) draws nothing; a failed load (-1)
// is the platform's invalid-handle error at first use, like every picture.
void Put(Handle image, Handle dest, const Rect& r) {
    if (image == 0) return;
    ImagePut(image, dest, r.x1, r.y1, r.x2, r.y2);
}

// A record field used as a picture number: values outside the table (a
// broken save file) draw nothing instead of reading beside it.
template <typename T, int Hi>
Handle Entry(const Table<T, Hi>& table, int i) {
    return i >= 1 && i <= Hi ? table(i) : 0;
}

// ---------------------------------------------------------------- the eight items

// What the selection steps through: owned as the selection sees it.
bool OwnedForSelection(int item) {
    switch (item) {
        case 1: return Player.HaveBoomerang > 0;
        case 2: return Player.Bombs >= 0;
        case 3: return Player.HaveBow == 1;
        case 4: return Player.HaveCandle > 0;
        case 5: return Player.HaveFlute == 1;
        case 6: return Player.HaveFood == 1;
        case 7: return Player.Potion > 0;
        case 8: return Player.HaveWand == 1;
        default: return false;
    }
}

Handle BoomerangPicture() {
    const int kind = Player.HaveBoomerang;
    return kind >= 1 && kind <= 2 ? BoomerangImages(5, kind) : 0;
}
Handle ArrowPicture() { return ArrowImages(1, Player.HaveSilverArrow == 1 ? 3 : 1); }

// The selected item in the box beside the sword, narrowed for slim pictures.
struct SelectedLook {
    Handle (*picture)();
    int dx, dy;
};
const SelectedLook kSelectedLooks[] = {
    {nullptr, 0, 0},
    {BoomerangPicture, 12, 10},
    {[] { return BombImage; }, 0, 0},
    {ArrowPicture, 12, 0},
    {[] { return Entry(CandleImages, Player.HaveCandle); }, 10, 0},
    {[] { return FluteImage; }, 4, 0},
    {[] { return FoodImage; }, 0, 0},
    {[] { return Entry(PotionImages, Player.Potion); }, 0, 0},
    {[] { return WandImages(1); }, 13, 0},
};

// The eight items in their two rows: owned as the panel sees it (the flute
// shows from HaveFlute 1 up), picture, its place and the selection box.
struct ItemSlot {
    bool (*owned)();
    Handle (*picture)();
    Rect place;
    Rect box;
};
const ItemSlot kItemSlots[] = {
    {nullptr, nullptr, {}, {}},
    {[] { return Player.HaveBoomerang > 0; }, BoomerangPicture, {519, 160, 533, 180}, {500, 145, 555, 200}},
    {[] { return Player.Bombs >= 0; }, [] { return BombImage; }, {584, 150, 643, 190}, {584, 145, 643, 200}},
    {[] { return Player.HaveBow == 1; }, [] { return BowImage; }, {706, 150, 765, 190}, {690, 145, 750, 200}},
    {[] { return Player.HaveCandle > 0; }, [] { return Entry(CandleImages, Player.HaveCandle); },
     {820, 150, 850, 190}, {805, 145, 865, 200}},
    {[] { return Player.HaveFlute > 0; }, [] { return FluteImage; }, {505, 205, 550, 255}, {500, 205, 555, 255}},
    {[] { return Player.HaveFood == 1; }, [] { return FoodImage; }, {595, 210, 630, 250}, {584, 205, 643, 255}},
    {[] { return Player.Potion > 0; }, [] { return Entry(PotionImages, Player.Potion); }, {702, 205, 737, 255},
     {690, 205, 750, 255}},
    {[] { return Player.HaveWand == 1; }, [] { return WandImages(1); }, {825, 205, 845, 255}, {805, 205, 865, 255}},
};
constexpr int kBowSlot = 3;
constexpr Rect kArrowOverBow{695, 150, 715, 190};

// The things that are owned but never selected, in the row above.
struct KeptThing {
    bool (*owned)();
    Handle (*picture)();
    Rect place;
};
const KeptThing kKeptThings[] = {
    {[] { return Player.HaveRaft == 1; }, [] { return RaftImages(1); }, {504, 80, 548, 130}},
    {[] { return Player.HaveBook == 1; }, [] { return BookImage; }, {564, 80, 608, 130}},
    {[] { return Player.Ring > 1; }, [] { return Entry(RingImages, Player.Ring - 1); }, {634, 90, 658, 120}},
    {[] { return Player.HaveLadder == 1; }, [] { return LadderImage; }, {684, 80, 728, 130}},
    {[] { return Player.HaveMasterKey == 1; }, [] { return KeyImages(2); }, {754, 80, 778, 130}},
};

// ---------------------------------------------------------------- the relic

// Six places, two above and four below; the two middle lower ones hold two
// pieces each: one shows shape 3, both shape 4.
struct RelicPlace {
    Rect place;
    int shapeFrom, fromCount;  // the shape shown from this many pieces on
    int fullShape, fullCount;  // and this shape from that many on (0: none)
};
const RelicPlace kRelicPlaces[] = {
    {{187, 145, 250, 195}, 1, 1, 0, 0},
    {{250, 145, 315, 195}, 2, 2, 0, 0},
    {{124, 195, 187, 246}, 1, 3, 0, 0},
    {{187, 195, 250, 246}, 3, 4, 4, 5},
    {{250, 195, 315, 246}, 3, 6, 4, 7},
    {{315, 195, 380, 246}, 2, 8, 0, 0},
};

void DrawRelic(int pieces) {
    for (const RelicPlace& r : kRelicPlaces) {
        int shape = 0;
        if (r.fullShape != 0 && pieces >= r.fullCount) shape = r.fullShape;
        else if (pieces >= r.fromCount) shape = r.shapeFrom;
        if (shape != 0) Put(HalvorinPanelImages(shape), PanelImage, r.place);
    }
}

// ---------------------------------------------------------------- the hearts

enum HeartPicture { kFullHeart = 2, kEmptyHeart = 4, kHalfHeart = 5, kThreeQuarterHeart = 6, kQuarterHeart = 7 };
constexpr int kHeartX = 730, kHeartY = 410, kHeartStep = 29, kHeartHalf = 12, kHeartsInFirstRow = 8;

// Which picture each heart shows takes from the remaining health in turn; a
// quarter heart is the last that shows anything.
int TakeHeart(float& rest) {
    if (rest >= 2) {
        rest -= 2;
        return kFullHeart;
    }
    if (rest >= 1.5f) {
        rest -= 1.5f;
        return kThreeQuarterHeart;
    }
    if (rest >= 1) {
        rest -= 1;
        return kHalfHeart;
    }
    if (rest >= 0.5f) {
        rest = 0;
        return kQuarterHeart;
    }
    return kEmptyHeart;
}

void DrawHearts() {
    const int hearts = Player.MaxHealth / 2;
    float rest = Player.Health;
    for (int i = 0; i < hearts; ++i) {
        const int row = i < kHeartsInFirstRow ? 0 : 1;
        const int x = kHeartX + kHeartStep * (row == 0 ? i : i - kHeartsInFirstRow);
        const int y = kHeartY + kHeartStep * row;
        if (x - kHeartHalf >= ImageWidth(PanelImage)) break;  // a broken save's thousand hearts
        const int picture = TakeHeart(rest);
        Put(HeartImages(picture), PanelImage, {x - kHeartHalf, y - kHeartHalf, x + kHeartHalf, y + kHeartHalf});
    }
}

// ---------------------------------------------------------------- texts

std::string Trim(const std::string& text) { return StringTrimLeft(StringTrimRight(text)); }

void PrintAt(int row, int column, const std::string& text) {
    TextLocate(row, column);
    TextPrint(text, false);
}

void DrawTexts() {
    ImageSetDest(PanelImage);
    if (Game.FontMedium != 0) FontSet(Game.FontMedium);
    TextSetColor(ColorRgb(255, 255, 255));
    const std::string area = Trim(ShownZoneName());
    if (area != "NULL") PrintAt(17, 1, area);
    PrintAt(20, 14, std::to_string(Player.Zirels));
    PrintAt(22, 14, Player.Keys < 200 ? std::to_string(Player.Keys) : "A");
    PrintAt(24, 14, Player.Bombs == -1 ? "0" : std::to_string(Player.Bombs));
}

// ---------------------------------------------------------------- selection screen

constexpr int kSlideStep = 5;
constexpr double kSlideRate = 60, kSelectRate = 30;
constexpr double kQuietMusic = 0.25;
constexpr int kTab = 9;

bool PadStartHeld() { return static_cast<std::uint8_t>(Pad.ButtonStart) == 255; }

void SetMusicVolume(double volume) {
    // A muted track stays muted.
    SoundVolume(MusicHandle, Game.MusicMuted != 0 ? 0.0 : volume);
}

void ShowSlideStep(int offset) {
    Game.PanelOffset = static_cast<int16>(offset);
    Game.RedrawHUD = 1;
    DrawFrame();
    CheckMusicLoop();
}

void SlideDown() {
    for (int offset = 0; offset <= -Game.PanelTop; offset += kSlideStep) {
        FrameLimit(kSlideRate);
        ShowSlideStep(offset);
    }
}

void SlideUp() {
    for (int offset = Game.PanelOffset; offset > 0; offset -= kSlideStep) {
        FrameLimit(kSlideRate);
        ShowSlideStep(offset);
    }
    FrameLimit(kSlideRate);
    ShowSlideStep(0);
}

// One step, first match wins. With the latch set, a held "1", "2" or axis
// falls through to the later tests; a held A or D ends the chain.
void TakeSelectionStep() {
    const bool free = Game.SelectLatch == 0;
    const auto axis = static_cast<std::uint8_t>(Pad.AxisX);
    if (KeyDown('1') && free) HandleAction("Prev");
    else if (KeyDown('2') && free) HandleAction("Next");
    else if (axis == 255 && free) HandleAction("Prev");
    else if (axis == 1 && free) HandleAction("Next");
    else if (KeyDown('A') || KeyDown('a')) {
        if (free) HandleAction("Prev");
    } else if (KeyDown('D') || KeyDown('d')) {
        if (free) HandleAction("Next");
    }
}

// A track that ended while the panel was down starts again from its loop start.
void KeepMusicGoing() {
    if (!SoundPlaying(MusicHandle) && Game.LoopStart != 0) {
        SoundSetPos(MusicHandle, Game.LoopStart);
        SoundPlay(MusicHandle);
    }
}

}  // namespace

void DrawHUD() {
    DrawInventoryPanel();
    ClearLayer(HudLayer, true);
    FillOpaqueBox(HudLayer, 0, 0, Game.ScreenWidth, kBandHeight, kBand);
    if (Game.AlphaEffect > 0)
        FillOpaqueBox(HudLayer, 0, kBandHeight, Game.ScreenWidth, Game.ScreenHeight,
                      ColorRgba(1, 1, 1, Game.AlphaEffect));
    // Pixel for pixel: the panel is as wide as the screen and its lowest row
    // ends the status bar.
    ImagePut(PanelImage, HudLayer, 0, Game.PanelTop + Game.PanelOffset, Game.ScreenWidth - 1,
             Game.PanelOffset + kBandHeight - 1);
    ImageSetDest(HudLayer);
}

void DrawInventoryPanel() {
    ImageSetDest(PanelImage);
    ImageClear();
    Put(PanelBackImage, PanelImage, {0, 0, ImageWidth(PanelImage) - 1, ImageHeight(PanelImage) - 1});

    // The sword: kinds 1 and 2 are the first two north pictures, 3 and 4 the fifth and sixth.
    const int sword = Player.PrimarySelected;
    if (sword >= 1 && sword <= 4) Put(SwordImages(1, sword <= 2 ? sword : sword + 2), PanelImage, {608, 400, 637, 450});

    const int selected = Player.SecondarySelected;
    if (selected >= 1 && selected <= 8) {
        const SelectedLook& look = kSelectedLooks[selected];
        Put(look.picture(), PanelImage, {504 + look.dx, 400 + look.dy, 548 - look.dx, 450 - look.dy});
    }

    for (const KeptThing& thing : kKeptThings)
        if (thing.owned()) Put(thing.picture(), PanelImage, thing.place);

    for (int item = 1; item <= 8; ++item) {
        const ItemSlot& slot = kItemSlots[item];
        if (!slot.owned()) continue;
        Put(slot.picture(), PanelImage, slot.place);
        if (item == kBowSlot) Put(ArrowPicture(), PanelImage, kArrowOverBow);
        if (selected == item) Put(CursorImage, PanelImage, slot.box);
    }

    DrawRelic(Player.HalvorinPieces);
    DrawTexts();
    DrawHearts();
    ImageSetDest(PanelImage);
}

int SelectNextItem(int Step) {
    constexpr int kGiveUpAfter = 100;
    int slot = Player.SecondarySelected;
    int found = 0;
    for (int tries = 1; tries <= kGiveUpAfter; ++tries) {
        slot += Step;
        if (slot == 0) slot = 8;
        if (slot == 9) slot = 1;
        if (slot >= 1 && slot <= 8 && OwnedForSelection(slot)) {
            found = slot;
            break;
        }
    }
    Game.RedrawHUD = 1;
    Game.SelectLatch = 1;
    PlaySound("Zirel", -1);
    return found;
}

void ShowItemSelect() {
    // While "GAME OVER" waits for its screen the hero is dead: nothing to choose.
    if (Game.GameOver == 1) return;
    const int16 lock = Game.InputLock;
    Game.InputLock = 0;
    SlideDown();
    SetMusicVolume(kQuietMusic);
    for (;;) {
        FrameLimit(kSelectRate);
        if (PadSetup.Enabled == 1) PollController();
        if (KeyDown(kTab) || PadStartHeld()) break;
        TakeSelectionStep();
        Game.RedrawHUD = 1;
        DrawFrame();
        KeepMusicGoing();
        if (!SoundPlaying(SoundHandles(kSoundZirel))) Game.SelectLatch = 0;
    }
    SlideUp();
    SetMusicVolume(1);
    Game.InputLock = lock;
}
