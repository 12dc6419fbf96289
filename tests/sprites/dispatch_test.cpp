#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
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

// The codes a match names: each of a whole match's codes, a trimmed code
// with its blanks, and for a wider key a code that only the key itself takes
// ('#' is in no code).
std::vector<std::string> CodesNamed(const CodeMatch& match) {
    std::vector<std::string> codes;
    std::string_view rest = match.key;
    switch (match.kind) {
        case MatchKind::Whole:
            for (std::size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1))
                codes.emplace_back(rest.substr(0, bar));
            codes.emplace_back(rest);
            break;
        case MatchKind::Trimmed: codes.push_back((std::string(match.key) + "     ").substr(0, 5)); break;
        case MatchKind::FirstFour: codes.push_back(std::string(match.key) + "#"); break;
        case MatchKind::LastFour: codes.push_back("#" + std::string(match.key)); break;
    }
    return codes;
}

// The traits of the kind a code names, read as the game reads them: through
// an object of the table's type.
template <typename Object>
const KindTraits& TraitsOf(std::string_view code) {
    Object object{};
    object.Name = code;
    return KindOf(object);
}

struct GameTable {
    const char* what;
    std::span<const DispatchEntry> (*entries)();
    const KindTraits& (*traits)(std::string_view code);
};
constexpr GameTable kGameTables[] = {
    {"sprites", SpriteDispatch, TraitsOf<Sprite>},
    {"specials", SpecialDispatch, TraitsOf<Special>},
    {"projectiles", ProjectileDispatch, TraitsOf<Projectile>},
};

// The first matching entry wins, so a table goes wrong where a code reaches
// another entry than the one that names it: a code written twice, a whole
// code standing after a wider key that takes it ("FleuM" after "Fleu"), a
// code of another length than five, which nothing takes.
TEST(DispatchMatch, EveryCodeATableNamesReachesItsOwnEntry) {
    for (const GameTable& table : kGameTables) {
        for (const DispatchEntry& entry : table.entries()) {
            for (const CodeMatch& match : entry.codes) {
                if (match.key.empty()) continue;
                for (const std::string& code : CodesNamed(match)) {
                    const DispatchEntry* found = FindDispatch(table.entries(), code);
                    EXPECT_EQ(entry.procName, found ? found->procName : "nothing")
                        << table.what << ": \"" << code << "\"";
                }
            }
        }
    }
}

// One procedure is one kind: run from two entries, or two entries under one
// name, a kind would take another's turns or its name would lie.
TEST(DispatchMatch, EachProcedureRunsForOneEntry) {
    for (const GameTable& table : kGameTables) {
        std::set<std::string_view> names;
        std::set<ObjectProc> procs;
        for (const DispatchEntry& entry : table.entries()) {
            EXPECT_TRUE(names.insert(entry.procName).second) << table.what << ": " << entry.procName;
            if (entry.proc != nullptr) {
                EXPECT_TRUE(procs.insert(entry.proc).second) << table.what << ": " << entry.procName;
            }
        }
    }
}

// A code takes the traits its entry names (the defaults where it names
// none); a family's variant codes are codes of the family's own entry, and
// take the variant's.
TEST(DispatchMatch, EveryCodeTakesTheTraitsOfItsEntry) {
    int variants = 0;
    for (const GameTable& table : kGameTables) {
        for (const DispatchEntry& entry : table.entries()) {
            SCOPED_TRACE(testing::Message() << table.what << ": " << entry.procName);
            std::vector<std::string> variantCodes;
            if (entry.kind != nullptr && entry.kind->variant != nullptr) variantCodes = CodesNamed(entry.kind->variantCodes);
            variants += int(variantCodes.size());
            for (const std::string& code : variantCodes) {
                const DispatchEntry* found = FindDispatch(table.entries(), code);
                EXPECT_EQ(entry.procName, found ? found->procName : "nothing") << "variant \"" << code << "\"";
                EXPECT_EQ(entry.kind->variant, &table.traits(code)) << "variant \"" << code << "\"";
            }
            for (const CodeMatch& match : entry.codes) {
                if (match.key.empty()) continue;
                for (const std::string& code : CodesNamed(match)) {
                    if (std::find(variantCodes.begin(), variantCodes.end(), code) != variantCodes.end()) continue;
                    EXPECT_EQ(entry.kind ? entry.kind : &kPlainKind, &table.traits(code)) << "\"" << code << "\"";
                }
            }
        }
    }
    EXPECT_GT(variants, 0);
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

// The engine, the hero and the screens know a kind by its traits, never by
// its code: a comparison of a name there is a kind the tables do not speak
// for, and one a new kind of the same sort would slip past.
TEST(DispatchMatch, TheSharedCodeComparesNoObjectNameWithACode) {
    const std::regex comparison(R"re(\.Name\s*(==|!=)\s*"|"[^"]{5}"\s*(==|!=)\s*[\w().\[\]]*\.Name\b)re");
    const std::filesystem::path src = std::filesystem::path(QUENHOLT_SOURCE_DIR) / "src";
    int files = 0;
    for (const char* shared : {"core", "sprites", "world", "ui", "objects/player", "controller", "net", "diagnostics",
                               "sound"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(src / shared)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                EXPECT_FALSE(std::regex_search(line, comparison))
                    << std::filesystem::relative(entry.path(), src).string() << ":" << number << ": " << line;
            }
        }
    }
    EXPECT_GT(files, 50);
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
