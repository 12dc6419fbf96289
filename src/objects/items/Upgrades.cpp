// The upgrade pickups. All eleven follow one pattern: lying, touched, held up
// over the hero's head for MaxCount frames, then granted, removed, struck from
// the zone and saved. They differ only in the table below.
#include "objects/items/Upgrades.h"

#include <algorithm>
#include <string_view>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Objects.h"
#include "core/Save.h"
#include "objects/items/Items.h"
#include "objects/player/HoldUp.h"

namespace {

struct Upgrade {
    // The code of the lower level; any other code of the member is the higher.
    std::string_view lowCode;
    // The picture, by level (1 the lower code, 2 any other).
    Handle (*image)(int level);
    // Half width of the drawn picture as a share of Size.
    float widthShare;
    // Half size of the touch box as a multiple of Size.
    float boxShare;
    // What the hero gets, by level. A pickup never lowers what he already has.
    void (*grant)(int level);
    std::string_view reason;
};

int16 AtLeast(int16 have, int level) { return static_cast<int16>(std::max<int>(have, level)); }

void GrantRing(int level) {
    // Blue ring (level 1 here) gives Ring 2, red ring Ring 3; the red one stays.
    const int16 ring = level == 1 ? 2 : 3;
    if (Player.Ring >= ring) return;
    Player.Ring = ring;
    Player.DamageFactor = ring == 2 ? 0.5f : 0.25f;
}

const Upgrade kBow = {
    "P-Bow", [](int) { return BowImage; }, 1.0f, 1, [](int) { Player.HaveBow = 1; }, "Bow Upgrade"};
const Upgrade kSilverArrow = {
    "P-SAr", [](int) { return SilverArrowImage; }, 0.5f, 1, [](int) { Player.HaveSilverArrow = 1; },
    "Arrow Upgrade"};
const Upgrade kBook = {
    "P-Boo", [](int) { return BookImage; }, 0.5f, 1, [](int) { Player.HaveBook = 1; }, "Book Upgrade"};
const Upgrade kBoomerang = {
    "P-Bom", [](int level) { return BoomerangImages(1, level); }, 1.0f, 2,
    [](int level) { Player.HaveBoomerang = AtLeast(Player.HaveBoomerang, level); }, "Boomerang Upgrade"};
const Upgrade kCandle = {
    "P-BCa", [](int level) { return CandleImages(level); }, 0.5f, 1,
    [](int level) { Player.HaveCandle = AtLeast(Player.HaveCandle, level); }, "Candle Upgrade"};
const Upgrade kFlute = {
    "P-Flu", [](int) { return FluteImage; }, 1.0f, 1, [](int) { Player.HaveFlute = 1; }, "Flute Upgrade"};
const Upgrade kHeartContainer = {"P-Hea", [](int) { return HeartImages(3); }, 1.0f, 1,
                                 [](int) {
                                     Player.MaxHealth =
                                         static_cast<int16>(std::min(Player.MaxHealth + 2, kMostMaxHealth));
                                     Player.Health = Player.MaxHealth;
                                 },
                                 "Health Upgrade"};
const Upgrade kLadder = {
    "P-Lad", [](int) { return LadderImage; }, 1.0f, 1, [](int) { Player.HaveLadder = 1; }, "Ladder Upgrade"};
const Upgrade kRaft = {
    "P-Raf", [](int) { return RaftImages(1); }, 1.0f, 1, [](int) { Player.HaveRaft = 1; }, "Raft Upgrade"};
const Upgrade kRing = {
    "P-BRi", [](int level) { return RingImages(level); }, 0.5f, 1, GrantRing, "Ring Upgrade"};
const Upgrade kWand = {
    "P-Mwa", [](int) { return WandImages(1); }, 1.0f / 3.0f, 1, [](int) { Player.HaveWand = 1; }, "Wand Upgrade"};

void TakeUpgrade(int Index, const Upgrade& upgrade) {
    Special& item = Specials(Index);
    const int level = item.Name == upgrade.lowCode ? 1 : 2;
    if (HoldUpAndTake(Index, [&] { upgrade.grant(level); }, upgrade.reason)) return;
    const float size = item.Size;
    const float w = size * upgrade.widthShare;
    PutItemImage(upgrade.image(level), item.XPos - w, item.YPos - size, item.XPos + w, item.YPos + size);
    const float box = size * upgrade.boxShare;
    PaintItemBox(item.XPos - box, item.YPos - box, item.XPos + box, item.YPos + box,
                 ColorRgb(Collide::Item, 0, Index));
}

}  // namespace

void TakeBow(int Index) { TakeUpgrade(Index, kBow); }
void TakeSilverArrow(int Index) { TakeUpgrade(Index, kSilverArrow); }
void TakeBook(int Index) { TakeUpgrade(Index, kBook); }
void TakeBoomerang(int Index) { TakeUpgrade(Index, kBoomerang); }
void TakeCandle(int Index) { TakeUpgrade(Index, kCandle); }
void TakeFlute(int Index) { TakeUpgrade(Index, kFlute); }
void TakeHeartContainer(int Index) { TakeUpgrade(Index, kHeartContainer); }
void TakeLadder(int Index) { TakeUpgrade(Index, kLadder); }
void TakeRaft(int Index) { TakeUpgrade(Index, kRaft); }
void TakeRing(int Index) { TakeUpgrade(Index, kRing); }
void TakeWand(int Index) { TakeUpgrade(Index, kWand); }

// ---------------------------------------------------------------- start values

void InitCandlePickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitRingPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitBookPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }

void InitBoomerangPickup(Special& s, int, const SpawnArgs& a) {
    PlacedItem(s, a);
    s.Size = ToInt16(static_cast<float>(HeroSize()) / 2.0f);
}

void InitBowPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitHeartContainer(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitLadderPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitSilverArrowPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitWandPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitRaftPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
void InitFlutePickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }
