#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sprites/Sprites.h"
#include "sprites/sprites_fixture.h"

namespace {

// ---- which procedure a code runs, in the game's own tables

struct MatchCase {
    std::span<const DispatchEntry> (*table)();
    const char* name;  // five characters, as the record holds it
    const char* proc;  // "" for no entry
};

TEST(DispatchMatch, FirstMatchingEntryNamesTheProcedure) {
    const MatchCase cases[] = {
        {SpriteDispatch, "FleuM", "UpdateFleurak"},  // stands before the heads' "Fleu"
        {SpriteDispatch, "FleuN", "UpdateFleurakHead"},
        {SpriteDispatch, "FleuW", "UpdateFleurakHead"},
        {SpriteDispatch, "RPind", "UpdatePindrel"},
        {SpriteDispatch, "BPind", "UpdatePindrel"},
        {SpriteDispatch, "FSnak", "UpdateSnake"},
        {SpriteDispatch, "BBurw", "UpdateSnake"},
        {SpriteDispatch, "Vrill", "UpdateFlyer"},
        {SpriteDispatch, "BYove", "UpdateYovex"},
        {SpriteDispatch, "5Zire", "UpdateZirel"},
        {SpriteDispatch, "Gel  ", "UpdateGel"},
        {SpriteDispatch, "Gel\0\0", ""},   // whole codes count their blanks
        {SpriteDispatch, "Halph", ""},     // spawned, never run
        {SpriteDispatch, "-RPin", ""},     // a freed slot's marked name
        {SpriteDispatch, "Spark", "UpdateSpark"},
        {SpecialDispatch, "Guy  ", "UpdateGuy"},  // trimmed
        {SpecialDispatch, "Guy\0\0", ""},
        {SpecialDispatch, "-Guy ", ""},
        {SpecialDispatch, "MBloc", "UpdateBlock"},
        {SpecialDispatch, "XBloc", "UpdateBlock"},  // any code ending in "Bloc"
        {SpecialDispatch, "Garg2", "UpdateGargoyle"},
        {SpecialDispatch, "DLakS", "UpdateLake"},
        {SpecialDispatch, "L-Hal", "TakeHalvorin"},
        {SpecialDispatch, "Food ", "UpdateFood"},
        {SpecialDispatch, "P-RPo", ""},  // the potion pickups are never run
        {ProjectileDispatch, "BArro", "UpdateArrow"},
        {ProjectileDispatch, "BSwor", "UpdateQarnelShot"},
        {ProjectileDispatch, "Wand ", "UpdateWand"},
        {ProjectileDispatch, "Rope ", ""},  // a sprite's code in another table
    };
    for (const MatchCase& c : cases) {
        const DispatchEntry* entry = FindDispatch(c.table(), std::string_view(c.name, 5));
        EXPECT_EQ(c.proc, entry == nullptr ? std::string_view() : entry->procName) << std::string(c.name, 5);
    }
}

TEST(DispatchMatch, TablesHoldEachCodeOnceInTheirOrder) {
    struct Shape {
        std::span<const DispatchEntry> table;
        std::size_t entries;
        std::string_view first, last;
    };
    for (const Shape s : {Shape{SpriteDispatch(), 45, "UpdateSpark", "UpdateFairy"},
                          Shape{SpecialDispatch(), 37, "UpdateBlock", "TakeShopItem"},
                          Shape{ProjectileDispatch(), 10, "UpdatePindrelShot", "UpdateWand"}}) {
        EXPECT_EQ(s.entries, s.table.size());
        EXPECT_EQ(s.first, s.table.front().procName);
        EXPECT_EQ(s.last, s.table.back().procName);
        std::set<std::string_view> keys, procs;
        for (const DispatchEntry& e : s.table) {
            EXPECT_TRUE(procs.insert(e.procName).second) << e.procName;
            for (const CodeMatch& c : e.codes) {
                if (!c.key.empty()) {
                    EXPECT_TRUE(keys.insert(c.key).second) << c.key;
                }
            }
        }
    }
}

// The items are built: their entries run. Kinds of later work stay unrun.
TEST(DispatchMatch, BuiltKindsHaveTheirProcedure) {
    const auto expectProc = [](const auto& table, const char* name) {
        const auto* entry = FindDispatch(table, name);
        ASSERT_NE(nullptr, entry) << name;
        EXPECT_NE(nullptr, entry->proc) << name;
    };
    for (const char* name : {"Spark", "Heart", "Zirel", "P-Bm4", "Clock", "Fairy", "RMagr", "BMagr", "RNurv", "BNurv",
                             "Trap ", "Quor ", "Tovak", "Echor", "Thurg", "Kryg ", "FleuM", "FleuN", "ZuvoM", "ZuvoH",
                             "Orbix", "SOrbi", "FSnak"})
        expectProc(SpriteDispatch(), name);
    for (const char* name : {"P-Swo", "P-QNT", "P-BCa", "P-Boo", "P-RRi", "P-BBo", "P-Bow", "Food ", "P-Hea",
                             "HHear", "HBomb", "HOKey", "P-MKe", "Ladde", "P-Lad", "P-SAr", "P-Mwa", "P-Raf",
                             "P-Flu", "P-Hal", "Halp ", "RTrig", "DLak1", "ISold", "MBloc", "SBloc", "Switc", "Stair",
                             "HStai", "Garg1", "Garg2", "BExRo"})
        expectProc(SpecialDispatch(), name);
    for (const char* name : {"RArro", "BBoom", "Wand ", "Magic", "Flame", "BGTre"}) expectProc(ProjectileDispatch(), name);
}

// ---- the passes, over tables of small fake procedures

std::vector<std::string> g_turns;  // "<what>:<slot>" in the order the turns ran

void Turn(const char* what, int slot) { g_turns.push_back(what + (":" + std::to_string(slot))); }
void Walker(int i) { Turn("walk", i); }
void Puff(int i) { Turn("puff", i); }
void Talker(int i) { Turn("talk", i); }
void Shot(int i) { Turn("shot", i); }
// Notes the health it is run with: a segment lost and restored shows here.
void Segmented(int i) { Turn(("seg" + std::to_string(Sprites(i).Health)).c_str(), i); }
// Spawns by hand into a lower and a higher slot during its own turn.
void Spawner(int i) {
    Turn("spawn", i);
    for (int slot : {2, 8}) {
        Sprites(slot) = Sprite{};
        Sprites(slot).Active = 1;
        Sprites(slot).Health = 1;
        Sprites(slot).Name = "Rope ";
    }
}

constexpr DispatchEntry kFakeSprites[] = {
    {{CodeMatch{MatchKind::Whole, "Rope "}}, "walk", Walker},
    {{CodeMatch{MatchKind::Whole, "Death"}}, "puff", Puff},
    {{CodeMatch{MatchKind::LastFour, "Burw"}}, "seg", Segmented},
    {{CodeMatch{MatchKind::Whole, "Spawn"}}, "spawn", Spawner},
    {{CodeMatch{MatchKind::Whole, "Later"}}, "later", nullptr},  // a kind without a procedure
};
constexpr DispatchEntry kFakeSpecials[] = {
    {{CodeMatch{MatchKind::Trimmed, "Guy"}}, "talk", Talker},
};
constexpr DispatchEntry kFakeProjectiles[] = {
    {{CodeMatch{MatchKind::LastFour, "Arro"}}, "shot", Shot},
};

class DispatchTest : public SpritesTest {
protected:
    void SetUp() override {
        SpritesTest::SetUp();
        g_turns.clear();
    }
    static Sprite& Live(int slot, const char* name, int health = 1) {
        Sprite& s = PutSprite(slot, name, 300, 400);
        s.Health = static_cast<int16>(health);
        return s;
    }
    static std::vector<std::string> Turns(std::initializer_list<const char*> list) {
        return {list.begin(), list.end()};
    }
};

TEST_F(DispatchTest, LiveSlotsRunInOrderAndOthersAreSkipped) {
    Live(0, "Rope ");                 // slot 0 is never visited
    Live(3, "Rope ");
    Live(5, "Rope ").Active = 2;      // only exactly 1 is live...
    Live(6, "Rope ", 0).Active = 2;   // ...and such a slot is not killed either
    Live(7, "Later");                 // no procedure yet: passed over
    Live(9, "Unkno");                 // no entry: passed over
    Live(50, "Rope ");
    RunSpritePass(kFakeSprites);
    EXPECT_EQ(Turns({"walk:3", "walk:50"}), g_turns);
    EXPECT_EQ("Rope ", Sprites(6).Name.Str());
    EXPECT_EQ(0, Sprites(6).Health);
    EXPECT_EQ(1, Sprites(7).Active);
}

TEST_F(DispatchTest, KillThenDispatchInTheSameTurn) {
    Live(1, "Rope ", 0);  // freed by the kill: its marked name runs nothing
    Sprite& snake = Live(4, "RBurw", 0);
    snake.Segments = 2;
    snake.SegmentHealth = 5;
    RunSpritePass(kFakeSprites);
    // The puff lands in the lowest free slot, 2, above the dying Rope: its
    // first turn comes in the same pass. The snake lost a segment and runs
    // with its health restored.
    EXPECT_EQ(Turns({"puff:2", "seg5:4"}), g_turns);
    EXPECT_EQ(0, Sprites(1).Active);
    EXPECT_EQ("-Rope", Sprites(1).Name.Str());
    EXPECT_EQ(1, snake.Segments);
}

TEST_F(DispatchTest, APuffBelowTheDyingSpriteWaitsForTheNextPass) {
    Live(1, "Rope ");
    Live(2, "Rope ").Active = 0;  // free, below the dying one
    Live(3, "Rope ", -4);
    RunSpritePass(kFakeSprites);
    EXPECT_EQ(Turns({"walk:1"}), g_turns);
    EXPECT_EQ("Death", Sprites(2).Name.Str());
    g_turns.clear();
    RunSpritePass(kFakeSprites);
    EXPECT_EQ(Turns({"walk:1", "puff:2"}), g_turns);
}

TEST_F(DispatchTest, SpawnsAboveTheTurnRunInThisPassAndBelowInTheNext) {
    Live(5, "Spawn");
    RunSpritePass(kFakeSprites);
    EXPECT_EQ(Turns({"spawn:5", "walk:8"}), g_turns);
}

TEST_F(DispatchTest, ThePassCoversTheSlotsCountedWhenItBegan) {
    Live(2, "Rope ");
    Live(40, "Rope ");
    static constexpr DispatchEntry shrink[] = {
        {{CodeMatch{MatchKind::Whole, "Rope "}}, "shrink", [](int i) {
             Turn("walk", i);
             Game.SlotCount = 10;
         }}};
    RunSpritePass(shrink);
    EXPECT_EQ(Turns({"walk:2", "walk:40"}), g_turns);
}

TEST_F(DispatchTest, SpecialsAndProjectilesRunWithoutKillHandling) {
    Specials(2) = Special{};
    Specials(2).Active = 1;
    Specials(2).Name = "Guy";  // blank-padded to five characters
    Specials(4) = Specials(2);
    Specials(4).Active = 2;
    PutProjectile(3, "BArro", 10, 10, 1, 1);
    PutProjectile(6, "RArro", 10, 10, 1, 0).Active = 0;
    RunSpecialPass(kFakeSpecials);
    RunProjectilePass(kFakeProjectiles);
    EXPECT_EQ(Turns({"talk:2", "shot:3"}), g_turns);
}

}  // namespace
