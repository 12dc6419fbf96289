// Starting values of the bosses, the second enemy group, drops, effects,
// scenery, pickups, the relic and the characters, as SpawnSprite creates them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Main.h"
#include "core/Math.h"
#include "core/Objects.h"
#include "platform/platform_fixture.h"
#include "sprites/SpawnSprite.h"

namespace {

// Every numeric field of each record, by name, for "all else stays 0" checks.
#define SPRITE_FIELDS(X)                                                                                          \
    X(Angle) X(AnimationDelay) X(Attacking) X(BoomerangSlot) X(Counter) X(Counter2)           \
    X(Damage) X(Direction) X(Flash) X(Flying) X(Frame) X(Frame2) X(Hostile) X(Health) X(Hurt) X(HurtMove)         \
    X(SegmentHealth) X(Jumping) X(LootGroup) X(Master) X(MaxDelay) X(MaxCount) X(MaxCount2) X(MaxFlash) X(Misc)   \
    X(ProbeTurns) X(MoveX) X(MoveY) X(HomeX) X(HomeY) X(ControlLoc) X(Paused) X(RadiusX) X(RadiusY) X(Segments)   \
    X(Size) X(SegmentGap) X(SnakeNum) X(TrailLength) X(Speed) X(Stage) X(Stunned) X(WalkBase) X(WalkRange)        \
    X(XPos) X(YPos)
#define SPECIAL_FIELDS(X)                                                                                       \
    X(AnimationDelay) X(Counter) X(Damage) X(Direction) X(Frame) X(Master) X(MaxCount) X(MaxDelay)              \
    X(MoveX) X(MoveY) X(Size) X(HalfWidth) X(HalfHeight) X(Speed) X(Stage) X(XPos) X(YPos) X(Extra)
#define PROJECTILE_FIELDS(X)                                                                                     \
    X(AnimationDelay) X(Counter) X(Damage) X(Direction) X(FlightLength) X(Frame) X(MaxDelay)                     \
    X(MobControl) X(MoveX) X(MoveY) X(ShieldClass) X(Size) X(HalfWidth) X(HalfHeight) X(Speed) X(Stage) X(XPos)  \
    X(YPos) X(FromPlayer)

using Fields = std::map<std::string, double>;
// The # stringizes the member name into the key, and the cast to double lets int16 and float
// fields be compared the same way.
#define READ_FIELD(f) out[#f] = static_cast<double>(r.f);
// Expands SPRITE_FIELDS so each listed field becomes one map entry keyed by its own name. Name and
// Active are not listed, so the tests check them separately.
Fields Read(const Sprite& r) {
    Fields out;
    SPRITE_FIELDS(READ_FIELD)
    return out;
}
// Same as the Sprite overload, over the Special field list, which includes Extra and the two half
// sizes.
Fields Read(const Special& r) {
    Fields out;
    SPECIAL_FIELDS(READ_FIELD)
    return out;
}
// Same again for Projectile records; FlightLength, MobControl, ShieldClass and FromPlayer exist
// only in this list.
Fields Read(const Projectile& r) {
    Fields out;
    PROJECTILE_FIELDS(READ_FIELD)
    return out;
}

// Chooses which table a row's code must land in; the switch in the main test and ActiveCount both
// branch on it.
enum class In { Sprites, Specials, Projectiles };

// One random draw of a branch: the field it lands in, from base to base + range - 1.
struct DrawOf {
    // The field is named by string so it matches the keys Read produces.
    std::string field;
    // Passed as RandomRange(range, base, 0); {"MaxCount", 50, 30} gives 30 to 79, the same range
    // RandomStartsStayInTheirRanges checks for Thurg.
    int range, base;
};

// One spawn call and the whole record it must leave behind; the main test turns each row into a
// full field-by-field comparison.
struct Row {
    // Passed to SpawnSprite unchanged, and compared to the stored Name through FixedText<5>, so
    // codes such as "Guy" and "Food " are compared in the same five-character form.
    const char* code;
    In table;
    // Switc, Grumb, GExRo and BBTre expect slot 50 even in an empty table; every other row expects
    // slot 1.
    int slot;  // the slot it takes in an empty table
    // Passed in this order to Spawn. The Wispo row gives master 2.5 and expects Master 2. The
    // MVesk row gives value2 7 and expects ControlLoc 7.
    float x, y, value, value2, master;
    Fields expected;             // every field not named here (or drawn) must be 0
    std::vector<DrawOf> draws = {};  // in the order the branch draws them
    enum Step { None, FourWay, Diagonal } step = None;  // MoveX/MoveY from Direction and Speed
    // In the Wispo row, Frame must equal the Direction value drawn for it, not a fixed number.
    std::map<std::string, std::string> copies = {};     // field -> the drawn field it equals
};

// Overworld grid: 46-pixel cells; S = 23; screen 1024 x 768; TileBase 80.
const std::vector<Row>& Rows() {
    // Built once on first call and shared by reference across every loop pass; rows are never
    // modified after construction.
    static const std::vector<Row> rows = {
        // ---- bosses
        {"Orbix", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Health", 12}, {"Damage", 4}, {"Size", 15}, {"Speed", 0.25}, {"MaxDelay", 2},
          {"Frame", 1}, {"WalkBase", 100}, {"WalkRange", 100}, {"Flying", 1}, {"LootGroup", 4}, {"Hostile", 1}},
         {{"MaxCount", 100, 100}, {"Direction", 4, 1}}, Row::FourWay},
        {"Kryg ", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Health", 5}, {"Damage", 2}, {"Size", 23}, {"Speed", 0.4f}, {"MaxDelay", 18},
          {"Frame2", 1}, {"LootGroup", 4}, {"Hostile", 1}},
         {{"Direction", 2, 1}, {"MaxCount", 300, 60}, {"MaxCount2", 50, 50}}},
        {"Thurg", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Health", 2}, {"Damage", 2}, {"Size", 23}, {"Speed", 1.8f}, {"MaxDelay", 10},
          {"Frame", 1}, {"MaxCount2", 60}, {"WalkBase", 50}, {"WalkRange", 70}, {"LootGroup", 4}, {"Hostile", 1}},
         {{"Direction", 4, 1}, {"MaxCount", 50, 30}}, Row::FourWay},
        {"Veska", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Health", 8}, {"Damage", 2}, {"Speed", 2}, {"Size", 58}, {"MaxDelay", 5},
          {"Frame", 1}, {"WalkBase", 50}, {"WalkRange", 100}, {"Hostile", 1}}},
        {"MVesk", In::Sprites, 1, 300, 400, 0, 7, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Health", 8}, {"Damage", 2}, {"Speed", 3}, {"Size", 23}, {"MaxDelay", 5},
          {"Frame", 1}, {"WalkBase", 50}, {"WalkRange", 100}, {"ControlLoc", 7}, {"LootGroup", 4}, {"Hostile", 1}}},
        {"RYove", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 512}, {"YPos", 400}, {"Health", 1}, {"Frame2", 1}, {"Damage", 2}, {"Speed", 2}, {"Size", 23},
          {"MaxDelay", 8}, {"Frame", 1}, {"Stage", -1}, {"LootGroup", 4}, {"Hostile", 1}}},
        {"BYove", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 512}, {"YPos", 400}, {"Health", 3}, {"Frame2", 2}, {"Damage", 2}, {"Speed", 2}, {"Size", 23},
          {"MaxDelay", 8}, {"Frame", 1}, {"Stage", -1}, {"LootGroup", 4}, {"Hostile", 1}}},
        {"XYove", In::Sprites, 1, 300, 400, 0, 0, 0,  // the family's shared values only
         {{"XPos", 512}, {"YPos", 400}, {"Damage", 2}, {"Speed", 2}, {"Size", 23}, {"MaxDelay", 8}, {"Frame", 1},
          {"Stage", -1}, {"LootGroup", 4}, {"Hostile", 1}}},
        {"Vrask", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 384}, {"YPos", 512}, {"Health", 4}, {"Damage", 2}, {"Speed", 3}, {"Size", 52}, {"MaxDelay", 100},
          {"MaxCount", 60}, {"Misc", 250}, {"Hostile", 1}},
         {{"Direction", 4, 1}}, Row::Diagonal},
        // ---- the second enemy group
        {"RMagr", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"Health", 4}, {"Damage", 2}, {"Size", 23}, {"MaxDelay", 5}, {"Frame", 1}, {"LootGroup", 2}, {"Hostile", 1}}},
        {"BMagr", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Health", 10}, {"Damage", 2}, {"Size", 23}, {"Speed", 2}, {"MaxDelay", 5},
          {"Frame", 1}, {"WalkBase", 30}, {"WalkRange", 50}, {"LootGroup", 1}, {"Hostile", 1}},
         {{"Direction", 4, 1}, {"MaxCount", 50, 30}}, Row::FourWay},
        {"Wispo", In::Sprites, 1, 300, 400, 0, 0, 2.5f,
         {{"XPos", 300}, {"YPos", 400}, {"Health", 9}, {"Damage", 1}, {"Size", 23}, {"Speed", 1}, {"WalkBase", 60},
          {"WalkRange", 100}, {"LootGroup", 3}, {"Hostile", 1}, {"Master", 2}},
         {{"Direction", 4, 1}, {"MaxCount", 100, 60}}, Row::FourWay, {{"Frame", "Direction"}}},
        {"RNurv", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"Health", 2}, {"Frame", 1}, {"Damage", 1}, {"Size", 23}, {"MaxDelay", 5}, {"Speed", 1}, {"MaxCount", 50},
          {"WalkRange", 100}, {"WalkBase", 60}, {"Hostile", 1}, {"Frame2", 1}, {"LootGroup", 3}}},
        {"BNurv", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Health", 2}, {"Frame", 1}, {"Damage", 1}, {"Size", 23}, {"MaxDelay", 5},
          {"Speed", 1}, {"MaxCount", 50}, {"WalkRange", 100}, {"WalkBase", 60}, {"Hostile", 1}, {"Frame2", 2},
          {"LootGroup", 1}},
         {{"Direction", 4, 1}}, Row::FourWay},
        {"RJuml", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Health", 1}, {"Damage", 1}, {"Size", 23}, {"Speed", 5}, {"MaxDelay", 20},
          {"Frame", 1}, {"MaxCount", 50}, {"Hostile", 1}, {"Frame2", 1}, {"LootGroup", 1}}},
        {"BJuml", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Health", 1}, {"Damage", 1}, {"Size", 23}, {"Speed", 5}, {"MaxDelay", 20},
          {"Frame", 1}, {"MaxCount", 50}, {"Hostile", 1}, {"Frame2", 2}, {"LootGroup", 3}}},
        {"GJuml", In::Sprites, 1, 300, 400, 0, 0, 0,  // the family's shared values only
         {{"XPos", 300}, {"YPos", 400}, {"Health", 1}, {"Damage", 1}, {"Size", 23}, {"Speed", 5}, {"MaxDelay", 20},
          {"Frame", 1}, {"MaxCount", 50}, {"Hostile", 1}}},
        {"Quor ", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"Health", 2}, {"Damage", 1}, {"Size", 23}, {"LootGroup", 4}, {"Hostile", 1}}},
        {"Bubbl", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Health", 1}, {"Damage", 0.1f}, {"Size", 23}, {"Speed", 3}, {"WalkBase", 60},
          {"WalkRange", 100}},
         {{"Direction", 4, 1}}},
        {"Gulpo", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Health", 9}, {"Damage", 2}, {"Size", 23}, {"Speed", 2}, {"MaxDelay", 15},
          {"Frame", 1}, {"WalkBase", 60}, {"WalkRange", 100}, {"Hostile", 1}},
         {{"Direction", 4, 1}}},
        {"Echor", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Health", 10}, {"Damage", 4}, {"Size", 23}, {"Speed", 2}, {"MaxDelay", 10},
          {"Frame", 1}, {"MaxCount", 50}, {"Counter", 50}, {"WalkBase", 60}, {"WalkRange", 100}, {"ProbeTurns", 1},
          {"LootGroup", 3}, {"Hostile", 1}},
         {{"Direction", 4, 1}}},
        // ---- drops and the puff
        {"Heart", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"MaxDelay", 12}, {"Health", 1}, {"Size", 10}, {"Frame", 1}}},
        {"Zirel", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"MaxDelay", 12}, {"Health", 1}, {"Size", 8}, {"Frame", 1}}},
        {"5Zire", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"MaxDelay", 12}, {"Health", 1}, {"Size", 8}, {"Frame", 2}}},
        {"Clock", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"MaxDelay", 12}, {"Health", 1}, {"Size", 19}, {"Frame", 1}}},
        {"Death", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"MaxDelay", 1}, {"Health", 1}, {"Size", 12}, {"Frame", 1}}},
        {"P-Bm4", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Size", 23}, {"Health", 1}}},
        {"Halph", In::Sprites, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Hostile", 1}, {"MaxDelay", 10}, {"Size", 23}, {"Frame", 1}, {"Health", 1}}},
        // ---- effects and dungeon scenery
        {"Cloud", In::Specials, 1, 300, 400, 12, 0, 1,
         {{"XPos", 300}, {"YPos", 400}, {"Size", 23}, {"Master", 1}, {"Extra", 12}, {"Frame", 1}, {"Damage", 4}}},
        {"Flash", In::Specials, 1, 300, 400, 0, 0, 1, {{"XPos", 300}, {"YPos", 400}}},
        {"MBloc", In::Specials, 1, 300, 400, 88, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"MaxCount", 15}, {"Speed", 1}, {"HalfWidth", 22}, {"HalfHeight", 22},
          {"Frame", 8}}},
        {"SBloc", In::Specials, 1, 300, 400, 90, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"MaxCount", 15}, {"Speed", 1}, {"HalfWidth", 22}, {"HalfHeight", 22},
          {"Frame", 10}}},
        {"Switc", In::Specials, 50, 300, 400, 87, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"HalfWidth", 22}, {"HalfHeight", 22}, {"Frame", 7}}},
        {"HStai", In::Specials, 1, 300, 400, 89, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"HalfWidth", 22}, {"HalfHeight", 22}, {"Frame", 9}}},
        {"Stair", In::Specials, 1, 300, 400, 86, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"HalfWidth", 22}, {"HalfHeight", 22}, {"Frame", 6}}},
        {"Ilvae", In::Specials, 1, 300, 400, 0, 0, 0,
         {{"XPos", 512}, {"YPos", 400}, {"Size", 23}, {"HalfHeight", 46}, {"Frame", 4}}},
        // ---- sword, potion, candle, ring, book and boomerang pickups
        {"P-Swo", In::Specials, 1, 300, 400, 66, 0, 0, {{"XPos", 300}, {"YPos", 400}, {"Size", 23}, {"Master", 66}}},
        {"P-WSw", In::Specials, 1, 300, 400, 68, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Size", 23}, {"Master", 68}, {"Extra", 10}, {"Damage", 1}}},
        {"P-MSw", In::Specials, 1, 300, 400, 58, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Size", 23}, {"Master", 58}, {"Extra", 24}, {"Damage", 2}}},
        {"P-QNT", In::Specials, 1, 300, 400, 69, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Size", 23}, {"Master", 69}, {"Extra", 30}, {"Damage", 3}}},
        {"P-RPo", In::Specials, 1, 300, 400, 0, 0, 0, {{"XPos", 300}, {"YPos", 400}, {"Size", 23}}},
        {"P-BCa", In::Specials, 1, 300, 400, 47, 0, 0, {{"XPos", 300}, {"YPos", 400}, {"Size", 23}, {"Master", 47}}},
        {"P-RRi", In::Specials, 1, 300, 400, 65, 0, 0, {{"XPos", 300}, {"YPos", 400}, {"Size", 23}, {"Master", 65}}},
        {"P-Boo", In::Specials, 1, 300, 400, 49, 0, 0, {{"XPos", 300}, {"YPos", 400}, {"Size", 23}, {"Master", 49}}},
        {"P-BBo", In::Specials, 1, 300, 400, 59, 0, 0, {{"XPos", 300}, {"YPos", 400}, {"Size", 12}, {"Master", 59}}},
        // ---- item pickups, hidden items, the bait, the shop item, the relic
        {"P-Bow", In::Specials, 1, 300, 400, 51, 0, 0, {{"XPos", 300}, {"YPos", 400}, {"Size", 23}, {"Master", 51}}},
        {"Food ", In::Specials, 1, 300, 400, 0, 0, 1, {{"XPos", 300}, {"YPos", 400}, {"Size", 23}, {"Stage", 1}}},
        {"HHear", In::Specials, 1, 300, 400, 0, 0, 0, {{"XPos", 300}, {"YPos", 400}, {"Size", 23}}},
        {"P-Key", In::Specials, 1, 300, 400, 54, 0, 0, {{"XPos", 300}, {"YPos", 400}, {"Size", 23}, {"Master", 54}}},
        {"HBomb", In::Specials, 1, 300, 400, 7, 0, 0, {{"XPos", 300}, {"YPos", 400}, {"Master", 7}}},
        {"P-Flu", In::Specials, 1, 300, 400, 63, 0, 0, {{"XPos", 300}, {"YPos", 400}, {"Size", 23}, {"Master", 63}}},
        {"P-Hal", In::Specials, 1, 300, 400, 67, 0, 1,
         {{"XPos", 512}, {"YPos", 400}, {"MaxDelay", 10}, {"Size", 19}, {"Frame", 1}, {"Master", 1}}},
        {"L-Hal", In::Specials, 1, 300, 400, 67, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"MaxDelay", 10}, {"Size", 19}, {"Frame", 1}}},
        {"ISold", In::Specials, 1, 300, 400, 5, 0, 0, {{"Frame", 5}, {"Size", 23}}},
        // ---- scenery objects and characters
        {"Garg1", In::Specials, 1, 300, 400, 95, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Stage", 1}, {"HalfWidth", 22}, {"HalfHeight", 22}, {"Size", 23},
          {"Master", 95}, {"Frame", 2}}},
        {"Garg2", In::Specials, 1, 300, 400, 96, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"Stage", 1}, {"HalfWidth", 22}, {"HalfHeight", 22}, {"Size", 23},
          {"Master", 96}, {"Frame", 3}}},
        {"OldMa", In::Specials, 1, 300, 400, 0, 0, 0, {{"XPos", 512}, {"YPos", 400}, {"Size", 23}}},
        {"Grumb", In::Specials, 50, 300, 400, 0, 0, 0, {{"XPos", 512}, {"YPos", 400}, {"Size", 23}}},
        {"GExRo", In::Specials, 50, 300, 400, 171, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"HalfWidth", 22}, {"HalfHeight", 22}, {"Frame", 91}}},
        {"BBTre", In::Projectiles, 50, 300, 400, 174, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"HalfWidth", 22}, {"HalfHeight", 22}, {"Frame", 94}}},
        {"RTrig", In::Specials, 1, 300, 400, 176, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"HalfWidth", 22}, {"HalfHeight", 22}, {"Frame", 56}}},
        {"Ladde", In::Specials, 1, 300, 400, 0, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"HalfWidth", 22}, {"HalfHeight", 22}}},
        {"Guy", In::Specials, 1, 300, 400, 0, 0, 0, {{"XPos", 512}, {"YPos", 400}, {"Size", 23}, {"Frame", 1}}},
        {"OldWo", In::Specials, 1, 300, 400, 0, 0, 0, {{"XPos", 512}, {"YPos", 400}, {"Size", 23}, {"Frame", 3}}},
        {"DLak7", In::Specials, 1, 300, 400, 183, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"HalfWidth", 23}, {"HalfHeight", 23}, {"Master", 183}, {"Frame", 7}}},
        {"DLakX", In::Specials, 1, 300, 400, 186, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"HalfWidth", 23}, {"HalfHeight", 23}, {"Master", 186}, {"Frame", 5}}},
        {"DLakS", In::Specials, 1, 300, 400, 186, 0, 0,
         {{"XPos", 300}, {"YPos", 400}, {"HalfWidth", 23}, {"HalfHeight", 23}, {"Master", 186}}},
        {"DLakx", In::Specials, 1, 300, 400, 186, 0, 0,  // only a capital X is the fifth piece
         {{"XPos", 300}, {"YPos", 400}, {"HalfWidth", 23}, {"HalfHeight", 23}, {"Master", 186}}},
    };
    // Returned by reference, so the static vector must outlive every caller, which a
    // function-local static does.
    return rows;
}

// Each test starts with globals reset, start values set, two 1024 by 768 images and 46-pixel
// tiles, the grid the Rows values were written for.
class SpawnValuesTest : public PlatformTest {
protected:
    // The base platform setup runs first. ResetGlobals comes before SetStartValues, the same order
    // each reset inside the tests repeats.
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        SetStartValues();
        // Both images match the 1024 by 768 screen that the centred XPos 512 values in the rows
        // assume.
        ScreenImage = ImageNew(1024, 768);
        SpriteLayer = ImageNew(1024, 768);
        // Debug level 0 keeps spawn logging off. The two tests that read the log raise it
        // themselves.
        Game.DebugLevel = 0;
        Game.TileWidth = 46;
        Game.TileHeight = 46;
    }
    // Globals are cleared before the platform teardown, the reverse of SetUp.
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }

    // The fourth SpawnSprite argument is always 0 here; value, value2 and master default to 0 for
    // calls that need only a position.
    static void Spawn(std::string_view code, float x, float y, float value = 0, float value2 = 0, float master = 0) {
        SpawnSprite(code, x, y, 0, value, value2, master);
    }
    // Counts the slots from 1 to kSlots whose Active is exactly 1. Any other nonzero value is not
    // counted.
    static int ActiveCount(In table) {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) {
            // Picks the table's record for slot i; the final branch covers In::Projectiles.
            const int16 active = table == In::Sprites    ? Sprites(i).Active
                                 : table == In::Specials ? Specials(i).Active
                                                         : Projectiles(i).Active;
            n += active == 1;
        }
        return n;
    }
};

// ---------------------------------------------------------------- one row per code

TEST_F(SpawnValuesTest, EveryCodeStartsWithItsValuesInItsSlotAndNothingElse) {
    // Every row runs inside this single test, so the globals and grid from SetUp are rebuilt per
    // row. SCOPED_TRACE tags each failure with the row's code.
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.code);
        // Without this reset the previous row's record would hold slot 1, and this row would land
        // in slot 2.
        ResetGlobals();
        SetStartValues();
        Game.DebugLevel = 0;
        Game.TileWidth = 46;
        Game.TileHeight = 46;

        // The draws the branch must make, replayed from the same seed.
        RandomSeed(77);
        // The draws are replayed in row order from seed 77 before the spawn. They match the
        // spawn's own values only if the branch draws the same fields in the same order. Thurg,
        // for example, draws Direction 1 to 4, then MaxCount 30 to 79.
        Fields drawn;
        // The range and base are cast to float because that is how they reach RandomRange; the
        // drawn results are stored under the field names the row lists.
        for (const DrawOf& d : row.draws) drawn[d.field] = RandomRange(static_cast<float>(d.range), static_cast<float>(d.base), 0);
        // Reseeding makes SpawnSprite see exactly the sequence just recorded.
        RandomSeed(77);
        Spawn(row.code, row.x, row.y, row.value, row.value2, row.master);

        // Filled by the switch below from whichever table the row names, together with the
        // record's name and Active flag.
        Fields got;
        std::string name;
        int16 active = 0;
        switch (row.table) {
            case In::Sprites:
                got = Read(Sprites(row.slot));
                name = Sprites(row.slot).Name.Str();
                active = Sprites(row.slot).Active;
                break;
            case In::Specials:
                got = Read(Specials(row.slot));
                name = Specials(row.slot).Name.Str();
                active = Specials(row.slot).Active;
                break;
            case In::Projectiles:
                got = Read(Projectiles(row.slot));
                name = Projectiles(row.slot).Name.Str();
                active = Projectiles(row.slot).Active;
                break;
        }
        // An ASSERT here returns from the whole test, so no later rows are checked once one lands
        // in the wrong slot.
        ASSERT_EQ(1, active) << "slot " << row.slot;
        EXPECT_EQ(FixedText<5>(row.code).Str(), name);
        // Codes that bring companions or parts would break this check; they are tested separately
        // below.
        EXPECT_EQ(1, ActiveCount(row.table)) << "one record only";

        // Fixed values go in first, then the draws, then the copies. Each later source overwrites
        // the earlier ones, so a drawn or copied field never needs a literal value.
        Fields expected = row.expected;
        for (const auto& [field, value] : drawn) expected[field] = value;
        for (const auto& [field, from] : row.copies) expected[field] = drawn.at(from);
        // A step row must list Speed and draw Direction, or at() throws. FourWay with Orbix Speed
        // 0.25 and Direction 3 gives MoveX 0 and MoveY 0.25. Diagonal with Vrask Speed 3 gives (3,
        // -3), (3, 3), (-3, 3) and (-3, -3) for directions 1 to 4.
        if (row.step != Row::None) {
            const double speed = expected.at("Speed");
            const int dir = static_cast<int>(expected.at("Direction"));
            double mx = 0, my = 0;
            if (row.step == Row::FourWay) {
                mx = dir == 2 ? speed : dir == 4 ? -speed : 0;
                my = dir == 1 ? -speed : dir == 3 ? speed : 0;
            } else {
                mx = (dir == 1 || dir == 2) ? speed : -speed;
                my = (dir == 2 || dir == 3) ? speed : -speed;
            }
            expected["MoveX"] = mx;
            expected["MoveY"] = my;
        }
        // Fields absent from expected must be exactly 0; listed fields are compared as floats
        // within gtest's four-ULP tolerance, so a 0.4f in a row matches a float field.
        for (const auto& [field, value] : got) {
            const auto want = expected.find(field);
            if (want == expected.end())
                EXPECT_EQ(0, value) << field;
            else
                EXPECT_FLOAT_EQ(static_cast<float>(want->second), static_cast<float>(value)) << field;
        }
        // Catches a name in expected that the Read lists lack, which the loop above would
        // otherwise skip silently.
        for (const auto& [field, value] : expected) EXPECT_TRUE(got.count(field)) << "no field " << field;
    }
}

// Each code is spawned 300 times from fresh globals without reseeding, so successive spawns see
// different draws. Every result must fall in range, and every value in the range must appear at
// least once.
TEST_F(SpawnValuesTest, RandomStartsStayInTheirRanges) {
    // get is generic so each call can read a different field from the record in slot 1.
    auto check = [](const char* code, auto get, int lo, int hi) {
        std::set<int> seen;
        for (int n = 0; n < 300; ++n) {
            ResetGlobals();
            SetStartValues();
            SpawnSprite(code, 300, 400, 0, 0, 0, 0);
            const int v = get(Sprites(1));
            EXPECT_GE(v, lo) << code;
            EXPECT_LE(v, hi) << code;
            seen.insert(v);
        }
        // For Thurg, 79 - 30 + 1 = 50 distinct MaxCount values must have been seen.
        EXPECT_EQ(static_cast<size_t>(hi - lo + 1), seen.size()) << code << ": every value is drawn";
    };
    // Kryg, Thurg and Vrask match their draws in Rows ({2,1}, {50,30} and {4,1}). FleuM is checked
    // only here, with 1 to 8.
    check("Kryg ", [](const Sprite& s) { return int(s.Direction); }, 1, 2);
    check("FleuM", [](const Sprite& s) { return int(s.Direction); }, 1, 8);
    check("Thurg", [](const Sprite& s) { return int(s.MaxCount); }, 30, 79);
    check("Vrask", [](const Sprite& s) { return int(s.Direction); }, 1, 4);
}

// ---------------------------------------------------------------- composite objects

TEST_F(SpawnValuesTest, TheFleurakCoreComesFirstThenItsFourHeadsInOrder) {
    // The core takes the first free slot, which is 2 here, and its four heads fill 3 to 6.
    Sprites(1).Active = 1;  // an object already there: the core takes slot 2
    Spawn("FleuM", 400, 450);
    const Sprite& core = Sprites(2);
    EXPECT_EQ("FleuM", core.Name.Str());
    EXPECT_EQ(69, core.Size);
    // The core starts with its counter already at its maximum.
    EXPECT_EQ(core.MaxCount, core.Counter);
    EXPECT_EQ(0, core.MoveX);
    EXPECT_EQ(0, core.MoveY);
    EXPECT_EQ(4, core.LootGroup);
    // The order gives each head its Frame2, 1 to 4, and ControlLoc 2 points each one at the core's
    // slot.
    const char* heads[] = {"FleuN", "FleuE", "FleuS", "FleuW"};
    for (int i = 0; i < 4; ++i) {
        const Sprite& h = Sprites(3 + i);
        SCOPED_TRACE(heads[i]);
        EXPECT_EQ(heads[i], h.Name.Str());
        EXPECT_EQ(2, h.ControlLoc);
        EXPECT_EQ(4, h.Health);
        EXPECT_EQ(2.0f, h.Damage);
        EXPECT_EQ(10, h.MaxDelay);
        EXPECT_EQ(1, h.Frame);
        EXPECT_EQ(i + 1, h.Frame2);
        EXPECT_GE(h.AnimationDelay, 1);
        EXPECT_LE(h.AnimationDelay, 8);
        EXPECT_GE(h.MaxCount2, 75);
        EXPECT_LE(h.MaxCount2, 124);
        EXPECT_EQ(0, h.Hostile) << "a head alone never keeps the room locked";
        EXPECT_EQ(0, h.LootGroup);
        EXPECT_EQ(0, h.XPos) << "a head is placed by its own procedure";
        EXPECT_EQ(0, h.YPos);
        EXPECT_EQ(0, h.Size);
        EXPECT_EQ(0, h.Direction);
    }
    // One occupied slot plus the core plus four heads makes 6.
    EXPECT_EQ(6, ActiveCount(In::Sprites)) << "never a fifth head";
}

// Debug level 2 writes a spawn line to stderr for each record, so the order of spawns can be read
// from the captured text.
TEST_F(SpawnValuesTest, TheFleuraksHeadsLogBeforeItsCore) {
    Game.DebugLevel = 2;
    testing::internal::CaptureStderr();
    Spawn("FleuM", 400, 450);
    const std::string log = testing::internal::GetCapturedStderr();
    // The west head logs direction 0, and its line must come before the core's, even though the
    // core holds the lower slot.
    const auto west = log.find("World -> Spawning FleuW facing direction: 0");
    const auto core = log.find("World -> Spawning FleuM facing direction:");
    ASSERT_NE(std::string::npos, west) << log;
    ASSERT_NE(std::string::npos, core) << log;
    // Besides west before core, north must also log before east.
    EXPECT_LT(log.find("FleuN"), log.find("FleuE"));
    EXPECT_LT(west, core);
}

TEST_F(SpawnValuesTest, AFleurakHeadToleratesAnOwnerItCannotUse) {
    // A core with a delay too short for the out-of-step draw, and an owner
    // number that is no slot at all: neither hangs nor reads beside the table.
    Sprites(5).Active = 1;
    // Slot 5 stands in for the core; its Health of 3 is what the head is expected to copy.
    Sprites(5).MaxDelay = 2;
    Sprites(5).Health = 3;
    // value2 5 names slot 5 as the owner; "FleuQ" has no side, so Frame2 stays 0.
    Spawn("FleuQ", 0, 0, 0, 5);
    EXPECT_EQ(3, Sprites(1).Health);
    EXPECT_EQ(1, Sprites(1).AnimationDelay);
    EXPECT_EQ(0, Sprites(1).Frame2) << "no side for a Q";
    // Owner 999 is outside the table. The head is still made in slot 2, with Health 0 and Frame2 1
    // for north.
    Spawn("FleuN", 0, 0, 0, 999);
    EXPECT_EQ(1, Sprites(2).Active);
    EXPECT_EQ(0, Sprites(2).Health);
    EXPECT_EQ(1, Sprites(2).Frame2);
}

// The core lands in slot 1. The satellite is given (10, 20) but starts at the core's (300, 350),
// and value2 2.4 becomes its Angle.
TEST_F(SpawnValuesTest, AnOrbixSatelliteStartsOnItsCoreWhateverItWasGiven) {
    Spawn("Orbix", 300, 350);
    Spawn("SOrbi", 10, 20, 1, 2.4f);
    const Sprite& sat = Sprites(2);
    EXPECT_EQ(300, sat.XPos);
    EXPECT_EQ(350, sat.YPos);
    EXPECT_EQ(1, sat.ControlLoc);
    EXPECT_FLOAT_EQ(2.4f, sat.Angle);
    EXPECT_GE(sat.Frame, 1);
    EXPECT_LE(sat.Frame, 2);
    EXPECT_EQ(4, sat.Health);
    EXPECT_EQ(4.0f, sat.Damage);
    EXPECT_EQ(10, sat.Size);
    EXPECT_FLOAT_EQ(0.075f, sat.Speed);
    EXPECT_EQ(2, sat.MaxDelay);
    EXPECT_EQ(1, sat.Flying);
    EXPECT_EQ(0, sat.Hostile);
    EXPECT_EQ(0, sat.LootGroup);
    EXPECT_EQ(0, sat.Direction);
    // Spawning a satellite leaves the core's Stage at 0.
    EXPECT_EQ(0, Sprites(1).Stage) << "the Orbix sends out its satellites on its first turn";
}

// The value argument is the head count, and it also becomes the body's Health.
TEST_F(SpawnValuesTest, TheZuvornBringsOneHeadPerHitPointBelowItself) {
    struct Case {
        float heads;
        int made;
    };
    // Zero heads leaves the body alone in the table; 8 heads fill slots 2 to 9.
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{8, 8}}) {
        SCOPED_TRACE(c.heads);
        ResetGlobals();
        SetStartValues();
        Spawn("ZuvoM", 100, 250, c.heads);
        const Sprite& body = Sprites(1);
        EXPECT_EQ("ZuvoM", body.Name.Str());
        // The given x of 100 is replaced by the screen centre, 512; y of 250 is kept.
        EXPECT_EQ(512, body.XPos);
        EXPECT_EQ(250, body.YPos);
        EXPECT_EQ(c.heads, body.Health);
        EXPECT_EQ(46, body.Size);
        EXPECT_EQ(1 + c.made, ActiveCount(In::Sprites));
        for (int i = 2; i <= 1 + c.made; ++i) {
            const Sprite& h = Sprites(i);
            EXPECT_EQ("ZuvoH", h.Name.Str());
            EXPECT_EQ(512, h.XPos);
            // Heads sit two 46-pixel cells below the body: 250 + 92 = 342.
            EXPECT_EQ(342, h.YPos);
            EXPECT_EQ(1, h.ControlLoc);
            EXPECT_EQ(1, h.Stage);
            EXPECT_EQ(10, h.Health);
            EXPECT_GE(h.MaxCount2, 75);
            EXPECT_LE(h.MaxCount2, 124);
            EXPECT_EQ(0, h.Hostile);
            EXPECT_EQ(0, h.LootGroup);
        }
    }
}

// From (500, 400) the clouds fill the centre, then plus and minus 46 on the same row, then plus
// and minus 23 across and 46 up and down. The flash follows in slot 8, and no sprite is made.
TEST_F(SpawnValuesTest, TheBombsExplosionIsSevenCloudsAndAFlash) {
    Spawn("7Clou", 500, 400);
    const std::pair<float, float> places[] = {{500, 400}, {454, 400}, {546, 400}, {477, 354},
                                              {523, 354}, {477, 446}, {523, 446}};
    for (int i = 0; i < 7; ++i) {
        const Special& c = Specials(i + 1);
        SCOPED_TRACE(i + 1);
        EXPECT_EQ("Cloud", c.Name.Str());
        EXPECT_EQ(places[i].first, c.XPos);
        EXPECT_EQ(places[i].second, c.YPos);
        EXPECT_EQ(1, c.Master);
        // Extra is 0 because value defaults to 0 here, while the Cloud row passes value 12 and
        // gets Extra 12.
        EXPECT_EQ(0, c.Extra);
        EXPECT_EQ(4, c.Damage);
        EXPECT_EQ(23, c.Size);
    }
    EXPECT_EQ("Flash", Specials(8).Name.Str());
    EXPECT_EQ(500, Specials(8).XPos);
    EXPECT_EQ(400, Specials(8).YPos);
    EXPECT_EQ(8, ActiveCount(In::Specials));
    EXPECT_EQ(0, ActiveCount(In::Sprites));
}

// Slot 1 of both tables is already taken, so the relic goes to Specials(2) and its companion to
// Sprites(2).
TEST_F(SpawnValuesTest, TheRelicBringsItsUnseenCompanionWhichLogsFirst) {
    Game.DebugLevel = 1;
    Specials(1).Active = 1;
    Sprites(1).Active = 1;
    testing::internal::CaptureStderr();
    // The four-letter code "Halp" is stored as "Halp ".
    Spawn("Halp", 600, 500);
    const std::string log = testing::internal::GetCapturedStderr();
    const Special& relic = Specials(2);
    EXPECT_EQ("Halp ", relic.Name.Str());
    EXPECT_EQ(600, relic.XPos);
    EXPECT_EQ(10, relic.MaxDelay);
    EXPECT_EQ(23, relic.Size);
    EXPECT_EQ(1, relic.Frame);
    const Sprite& companion = Sprites(2);
    EXPECT_EQ("Halph", companion.Name.Str());
    EXPECT_EQ(0, companion.XPos);
    EXPECT_EQ(0, companion.YPos);
    EXPECT_EQ(1, companion.Hostile);
    EXPECT_EQ(0, companion.Master);
    // The trailing newline keeps the relic's line from matching the "Halph" line, which must come
    // first.
    EXPECT_LT(log.find("World -> Spawning Halph"), log.find("World -> Spawning Halp\n")) << log;
}

// ---------------------------------------------------------------- what a reused slot passes on

TEST_F(SpawnValuesTest, TheFirstSwordAsksNothingEvenInASlotACloudLeft) {
    // A removal keeps a special's Damage and Extra; a cloud leaves 4 and its
    // target there, which would ask for a sword the hero cannot hold.
    Spawn("Cloud", 100, 300, 12, 0, 1);
    // Slot 1 becomes free again, with the cloud's Damage and Extra still in it, as the comment
    // above says.
    RemoveSpecial(1);
    // The sword reuses slot 1 and must clear both leftover fields while taking Master 66 from
    // value.
    Spawn("P-Swo", 200, 300, 66);
    EXPECT_EQ("P-Swo", Specials(1).Name.Str());
    EXPECT_EQ(0, Specials(1).Damage);
    EXPECT_EQ(0, Specials(1).Extra);
    EXPECT_EQ(66, Specials(1).Master);
}

// ---------------------------------------------------------------- grid-dependent boxes

TEST_F(SpawnValuesTest, DungeonCellsGiveTheirBoxesToBlocksSwitchesAndStairs) {
    // Cells of about 64.08 by 51.57 pixels must give half boxes of 31 and 25, where 46-pixel cells
    // give 22.
    Game.TileWidth = 769.0f / 12;
    Game.TileHeight = 361.0f / 7;
    for (const char* code : {"MBloc", "Switc", "Stair"}) {
        ResetGlobals();
        SetStartValues();
        // Set again after each reset, before the spawn reads them.
        Game.TileWidth = 769.0f / 12;
        Game.TileHeight = 361.0f / 7;
        Spawn(code, 200, 400, 86);
        // As in Rows, Switc takes slot 50; the others take slot 1.
        const int slot = std::string_view(code) == "Switc" ? 50 : 1;
        EXPECT_EQ(31, Specials(slot).HalfWidth) << code;
        EXPECT_EQ(25, Specials(slot).HalfHeight) << code;
    }
}

// ---------------------------------------------------------------- full tables

TEST_F(SpawnValuesTest, AFullTableStopsPlayAndKeepsWhatWasMadeBeforeIt) {
    // With every sprite slot busy, Vrask raises 98 and writes nothing: Health stays 0 everywhere.
    for (int i = 1; i <= kSlots; ++i) Sprites(i).Active = 1;
    EXPECT_EQ(98u, RaisedCode([] { SpawnSprite("Vrask", 0, 0, 0, 0, 0, 0); }));
    for (int i = 1; i <= kSlots; ++i) EXPECT_EQ(0, Sprites(i).Health);

    // Three free slots: the core and two heads, then the error.
    for (int i = 1; i <= kSlots; ++i) Sprites(i).Active = i <= 47 ? 1 : 0;
    EXPECT_EQ(98u, RaisedCode([] { SpawnSprite("FleuM", 300, 300, 0, 0, 0, 0); }));
    // The records made before the error remain in their slots.
    EXPECT_EQ("FleuM", Sprites(48).Name.Str());
    EXPECT_EQ("FleuN", Sprites(49).Name.Str());
    EXPECT_EQ("FleuE", Sprites(50).Name.Str());

    // Only special slot 3 is free. The first cloud takes it, and the second cloud raises 94.
    for (int i = 1; i <= kSlots; ++i) Specials(i).Active = i == 3 ? 0 : 1;
    EXPECT_EQ(94u, RaisedCode([] { SpawnSprite("7Clou", 300, 300, 0, 0, 0, 0); }));
    EXPECT_EQ("Cloud", Specials(3).Name.Str()) << "the first cloud stays";

    // A full projectile table raises 93, so each table has its own code: 98 for sprites, 94 for
    // specials and 93 for projectiles.
    for (int i = 1; i <= kSlots; ++i) Projectiles(i).Active = 1;
    EXPECT_EQ(93u, RaisedCode([] { SpawnSprite("BGTre", 300, 300, 0, 173, 0, 0); }));
}

}  // namespace
