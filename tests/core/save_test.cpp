/*
 * Tests how SaveGame writes the player record as a 128-byte little-endian file and how LoadGame
 * reads it back, including how it rejects damaged or impossible saves. Each test works in a
 * ScratchDir that is the working directory, so relative paths such as Data/Save.qls land in a
 * fresh folder, and StartUpPageTest resets the globals and the start-up page first. Tables of
 * member pointers with byte offsets let a test set fields in a PlayerState and find them again in
 * the file's bytes. RecordBytes turns a whole record into bytes so records are compared byte for
 * byte. Damaged loads are checked for the file moved to Data/Save.bad, the message logged or
 * shown, and the new-game record left in Player.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Log.h"
#include "core/Main.h"
#include "core/Save.h"
#include "core/full_disk.h"
#include "core/page_rows.h"
#include "core/scratch_dir.h"
#include "core/start_up_page.h"
#include "core/write_protected.h"
#include "platform/platform_fixture.h"
#include "worldcheck/world_model.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Pairs a byte offset in the save record with a pointer to the int16 member stored there, and the
// member's name for failure messages.
struct IntField {
    std::size_t offset;
    int16 PlayerState::*field;
    const char* name;
};
struct FloatField {
    std::size_t offset;
    float PlayerState::*field;
    const char* name;
};

// The macros take both the member pointer and its name string from one identifier, so a table
// entry and its message cannot disagree.
#define INT_FIELD(offset, f) IntField{offset, &PlayerState::f, #f}
#define FLOAT_FIELD(offset, f) FloatField{offset, &PlayerState::f, #f}

// The save record's layout: every field at its byte offset.
const IntField kIntFields[] = {
    INT_FIELD(0, AnimationEnabled),   INT_FIELD(6, PrimaryAttacking),    INT_FIELD(8, Bombs),
    INT_FIELD(10, HaveBoomerang),     INT_FIELD(12, Attacking),          INT_FIELD(14, HaveCandle),
    INT_FIELD(16, MovementEnabled),   INT_FIELD(18, Zirels),             INT_FIELD(20, TimeFreeze),
    INT_FIELD(22, CheckOffset),       INT_FIELD(24, Counter),            INT_FIELD(26, DeathWaitDone),
    INT_FIELD(28, Deaths),            INT_FIELD(34, Direction),          INT_FIELD(36, Frame),
    INT_FIELD(38, HaveBook),          INT_FIELD(40, HaveBow),            INT_FIELD(42, HaveFlute),
    INT_FIELD(44, HaveFood),          INT_FIELD(46, HaveLadder),         INT_FIELD(48, HaveMagicShield),
    INT_FIELD(50, HaveMasterKey),     INT_FIELD(52, HaveRaft),           INT_FIELD(54, HaveWand),
    INT_FIELD(64, ThrowbackDirection), INT_FIELD(66, Invincible),        INT_FIELD(68, IsInsideRoom),
    INT_FIELD(70, Keys),              INT_FIELD(72, LadderPlaced),       INT_FIELD(74, GulporumLocked),
    INT_FIELD(76, CandleUsed),        INT_FIELD(78, SecondaryAttacking), INT_FIELD(80, MaxDelay),
    INT_FIELD(86, MaxHealth),         INT_FIELD(88, OnRaft),             INT_FIELD(90, FluteUsed),
    INT_FIELD(92, Potion),            INT_FIELD(102, Ring),              INT_FIELD(104, PlayTime),
    INT_FIELD(106, SecondarySelected), INT_FIELD(108, HaveSilverArrow),  INT_FIELD(110, SpriteSize),
    INT_FIELD(112, PrimarySelected),  INT_FIELD(114, SwordDamage),       INT_FIELD(116, HalvorinPieces),
    INT_FIELD(118, WidthMod),
};
// Each float takes 4 bytes and fills a gap in the int table, so the two tables cover bytes 0 to
// 127 exactly: ints at 0, then the float at 2 to 5, ints 6 to 28, the float at 30 to 33, and so on
// up to YPos at 124 to 127.
const FloatField kFloatFields[] = {
    FLOAT_FIELD(2, AnimationDelay), FLOAT_FIELD(30, DamageFactor), FLOAT_FIELD(56, Health),
    FLOAT_FIELD(60, IsHurt),        FLOAT_FIELD(82, MovementSpeed), FLOAT_FIELD(94, ReturnX),
    FLOAT_FIELD(98, ReturnY),       FLOAT_FIELD(120, XPos),         FLOAT_FIELD(124, YPos),
};

// Reads the low byte first, so the bytes FF FF give 0xFFFF, which becomes -1 as an int16.
int16 IntAt(const Bytes& b, std::size_t offset) { return static_cast<int16>(b[offset] | (b[offset + 1] << 8)); }
// memcpy reads from any offset, including the unaligned 2 and 30, without an unaligned float
// access; the bytes are taken in the host's byte order.
float FloatAt(const Bytes& b, std::size_t offset) {
    float f;
    std::memcpy(&f, b.data() + offset, 4);
    return f;
}
// Copies the struct's raw bytes, so comparing them with the file only holds while sizeof
// PlayerState equals the 128-byte record.
Bytes RecordBytes(const PlayerState& p) {
    Bytes b(sizeof p);
    std::memcpy(b.data(), &p, sizeof p);
    return b;
}

// A hero well into a game, with nothing under way.
PlayerState Progressed() {
    // Starts from the current Player, so each field not set below keeps the fixture's start value;
    // each value lies inside the ranges that ImpossibleValuesMakeTheFileDamaged rejects just
    // beyond, for example Ring 2 between the rejected 0 and 4.
    PlayerState p = Player;
    p.Bombs = 5;
    p.HaveBoomerang = 2;
    p.Zirels = 231;
    p.Deaths = 3;
    p.DamageFactor = 0.5f;
    p.Direction = 4;
    p.Frame = 2;
    p.Health = 13.75f;
    p.Keys = 999;
    p.MaxHealth = 16;
    p.Potion = 2;
    p.ReturnX = 410.5f;
    p.ReturnY = 377;
    p.Ring = 2;
    p.PlayTime = -31000;  // wrapped past 32767 seconds
    p.SecondarySelected = 7;
    p.PrimarySelected = 3;
    p.HalvorinPieces = 8;
    p.XPos = 612.25f;
    p.YPos = 480;
    return p;
}

}  // namespace

class SaveTest : public StartUpPageTest {
protected:
    // newGame is the record a fallback load must leave: the start values with Bombs -1 and
    // SecondarySelected 0.
    void SetUp() override {
        StartUpPageTest::SetUp();
        newGame = Player;
        newGame.Bombs = -1;
        newGame.SecondarySelected = 0;
    }
    // Compares whole records, so a field that a failed load changed by mistake also fails the
    // check.
    void ExpectNewGame() { EXPECT_EQ(RecordBytes(newGame), RecordBytes(Player)); }

    // Members are built when the fixture is constructed, before SetUp, so the working directory is
    // already the scratch folder when the start-up values are set.
    ScratchDir dir;
    PlayerState newGame;
};

TEST_F(SaveTest, EveryFieldLiesAtItsOffset) {
    // Every int field gets its own value (0x0101, 0x0102, ...), so a field written at another
    // field's offset shows as a mismatch under its name.
    int16 n = 0x0101;
    for (const IntField& f : kIntFields) Player.*f.field = n++;
    // 0.5, 1.5, 2.5 and so on are exact in binary, so exact float equality is fair here.
    float x = 0.5f;
    for (const FloatField& f : kFloatFields) {
        // Some floats of the packed record are not 4-byte aligned: store them bytewise.
        std::memcpy(&(Player.*f.field), &x, sizeof x);
        ++x;
    }
    SaveGame("Test");
    const Bytes file = dir.Read("Data/Save.qls");
    // Exactly the 128 bytes that the two tables cover.
    ASSERT_EQ(128u, file.size());
    n = 0x0101;
    for (const IntField& f : kIntFields) EXPECT_EQ(n++, IntAt(file, f.offset)) << f.name;
    x = 0.5f;
    for (const FloatField& f : kFloatFields) EXPECT_EQ(x++, FloatAt(file, f.offset)) << f.name;
}

TEST_F(SaveTest, NumbersAreStoredLittleEndian) {
    Player.Bombs = -1;
    Player.Health = 6.0f;
    SaveGame("Test");
    const Bytes file = dir.Read("Data/Save.qls");
    // Bombs at offset 8 holds -1 as FF FF, and Health at 56 holds 6.0f, which is 0x40C00000 stored
    // low byte first.
    EXPECT_EQ((Bytes{0xFF, 0xFF}), Bytes(file.begin() + 8, file.begin() + 10));
    EXPECT_EQ((Bytes{0x00, 0x00, 0xC0, 0x40}), Bytes(file.begin() + 56, file.begin() + 60));
}

TEST_F(SaveTest, SaveAndLoadRoundTripByteForByte) {
    Player = Progressed();
    const Bytes saved = RecordBytes(Player);
    SaveGame("Halvorin");
    EXPECT_EQ(saved, dir.Read("Data/Save.qls"));
    // Reset to the start values before loading, so matching bytes afterwards can only have come
    // from the file.
    ResetGlobals();
    SetStartValues();
    LoadGame();
    EXPECT_EQ(saved, RecordBytes(Player));
    SaveGame("Halvorin");
    EXPECT_EQ(saved, dir.Read("Data/Save.qls"));
    // A successful save leaves no Data/Save.tmp behind.
    EXPECT_FALSE(dir.Exists("Data/Save.tmp"));
}

TEST_F(SaveTest, LoadingClearsWhatOnlyMadeSenseInThatMoment) {
    // Saved mid-swing, hurt and thrown back, grabbed, dying, on the raft, with
    // the ladder laid: each of these loads as 0, and nothing else changes.
    const IntField momentary[] = {
        INT_FIELD(6, PrimaryAttacking), INT_FIELD(78, SecondaryAttacking), INT_FIELD(24, Counter),
        INT_FIELD(64, ThrowbackDirection), INT_FIELD(74, GulporumLocked),  INT_FIELD(26, DeathWaitDone),
        INT_FIELD(88, OnRaft),           INT_FIELD(72, LadderPlaced),    INT_FIELD(66, Invincible),
    };
    const PlayerState calm = Progressed();
    PlayerState p = calm;
    // Every momentary field is set to 3 and IsHurt to 10; each must load as 0.
    for (const IntField& f : momentary) p.*f.field = 3;
    p.IsHurt = 10;
    dir.Write("Data/Save.qls", RecordBytes(p));
    LoadGame();
    for (const IntField& f : momentary) EXPECT_EQ(0, Player.*f.field) << f.name;
    // Read from the bytes at offset 60 instead of the member, because the float may be unaligned
    // in the packed record.
    EXPECT_EQ(0.0f, FloatAt(RecordBytes(Player), 60)) << "IsHurt";
    // Progressed() holds 0 in every momentary field.
    EXPECT_EQ(RecordBytes(calm), RecordBytes(Player));
}

TEST_F(SaveTest, WithoutASaveFileTheNewGameStartsAndNothingIsWritten) {
    LoadGame();
    ExpectNewGame();
    EXPECT_EQ(-1, Player.Bombs);
    EXPECT_FALSE(dir.Exists("Data/Save.qls"));
}

TEST_F(SaveTest, ShortOrEmptyFileIsKeptAsideAndTheNewGameStarts) {
    const Bytes full = RecordBytes(Progressed());
    // Cut in the middle of the record, empty, and one byte short. Bombs is set to 0 on each pass,
    // so ExpectNewGame passes only if LoadGame put the new game's -1 back.
    for (const std::size_t size : {std::size_t{102}, std::size_t{0}, std::size_t{127}}) {
        Player = newGame;
        Player.Bombs = 0;
        const Bytes damaged(full.begin(), full.begin() + static_cast<long>(size));
        dir.Write("Data/Save.qls", damaged);
        // From debug level 1 the damage message goes to stderr, where it is captured and checked
        // for the name Save.bad.
        Game.DebugLevel = 1;
        testing::internal::CaptureStderr();
        LoadGame();
        const std::string log = testing::internal::GetCapturedStderr();
        ExpectNewGame();
        EXPECT_FALSE(dir.Exists("Data/Save.qls")) << size;
        EXPECT_EQ(damaged, dir.Read("Data/Save.bad")) << size;
        EXPECT_NE(std::string::npos, log.find("Save file damaged")) << log;
        EXPECT_NE(std::string::npos, log.find("Data/Save.bad")) << log;
    }
}

// At the default debug level the player learns it where the new game begins,
// on the page the start-up's lines are shown on.
TEST_F(SaveTest, ADamagedSaveIsSaidOnThePage) {
    // 100 zero bytes are short of the record, hence "only 100 of 128 bytes" on the page.
    dir.Write("Data/Save.qls", Bytes(100, 0));
    Game.DebugLevel = 0;
    testing::internal::CaptureStderr();
    LoadGame();
    // At level 0 nothing reaches stderr; the message appears only on row 1 of ScreenImage.
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    ExpectNewGame();
    EXPECT_TRUE(RowShows(ScreenImage, 1,
                         "Engine -> Save file damaged (only 100 of 128 bytes), kept as Data/Save.bad; starting a "
                         "new game."));
}

// The page names the field that made the save damaged and its value, a
// minus sign and all, as the player would look it up.
TEST_F(SaveTest, ADamagedFieldIsSaidWithItsValue) {
    const struct {
        int16 PlayerState::*field;
        int16 value;
        const char* line;
    } cases[] = {
        {&PlayerState::Direction, -11664,
         "Engine -> Save file damaged (Direction is -11664), kept as Data/Save.bad; starting a new game."},
        {&PlayerState::Ring, 4, "Engine -> Save file damaged (Ring is 4), kept as Data/Save.bad; starting a new game."},
        {&PlayerState::Keys, -1,
         "Engine -> Save file damaged (Keys is -1), kept as Data/Save.bad; starting a new game."},
    };
    for (const auto& c : cases) {
        // Clears the page and the records on each pass, so row 1 holds only this case's line.
        StartAfresh();
        PlayerState p = Progressed();
        p.*c.field = c.value;
        dir.Write("Data/Save.qls", RecordBytes(p));
        LoadGame();
        EXPECT_TRUE(RowShows(ScreenImage, 1, c.line)) << c.line;
    }
}

// Each damaged save is kept: the latest under Save.bad, the earlier ones
// moved on to the first free numbered name, never overwritten.
TEST_F(SaveTest, ASecondDamagedSaveKeepsTheFirst) {
    // Different sizes and fill bytes tell the three saves apart. Trace: the first goes to
    // Save.bad; when the second arrives, the first moves to Save1.bad; when the third arrives, the
    // second skips the taken Save1 and Save2 and lands on Save3.bad.
    const Bytes first(10, 1), second(20, 2), third(30, 3);
    dir.Write("Data/Save2.bad", Bytes(5, 9));  // a free number is taken, whatever came before
    for (const Bytes& damaged : {first, second, third}) {
        dir.Write("Data/Save.qls", damaged);
        LoadGame();
        ExpectNewGame();
        EXPECT_EQ(damaged, dir.Read("Data/Save.bad"));
    }
    EXPECT_EQ(first, dir.Read("Data/Save1.bad"));
    EXPECT_EQ(Bytes(5, 9), dir.Read("Data/Save2.bad"));
    EXPECT_EQ(second, dir.Read("Data/Save3.bad"));
    EXPECT_FALSE(dir.Exists("Data/Save4.bad"));
    EXPECT_FALSE(dir.Exists("Data/Save.qls"));
}

TEST_F(SaveTest, ImpossibleValuesMakeTheFileDamaged) {
    struct Case {
        int16 PlayerState::*field;
        int16 value;
    };
    // Each case puts one field of a valid save just outside what play produces, for example
    // MaxHealth 4 below the 6 that loads, or kMostMaxHealth + 2 above the most allowed.
    for (const Case c : {Case{&PlayerState::Ring, 0}, Case{&PlayerState::Ring, 4}, Case{&PlayerState::Direction, 0},
                         Case{&PlayerState::Frame, 6}, Case{&PlayerState::Potion, -1},
                         Case{&PlayerState::SecondarySelected, 9}, Case{&PlayerState::PrimarySelected, 5},
                         Case{&PlayerState::SpriteSize, 0}, Case{&PlayerState::HaveCandle, 3},
                         Case{&PlayerState::HaveBoomerang, 3}, Case{&PlayerState::HalvorinPieces, 9},
                         Case{&PlayerState::Zirels, -1}, Case{&PlayerState::Keys, -1}, Case{&PlayerState::Bombs, -2},
                         Case{&PlayerState::MaxHealth, kMostMaxHealth + 2}, Case{&PlayerState::MaxHealth, 4}}) {
        PlayerState p = Progressed();
        p.*c.field = c.value;
        dir.Write("Data/Save.qls", RecordBytes(p));
        // Player is reset to the new game on each pass, so the check proves the load left it
        // there.
        Player = newGame;
        LoadGame();
        ExpectNewGame();
        EXPECT_TRUE(dir.Exists("Data/Save.bad"));
        EXPECT_FALSE(dir.Exists("Data/Save.qls"));
    }
    for (float PlayerState::*field : {&PlayerState::XPos, &PlayerState::Health}) {
        PlayerState p = Progressed();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // NaN is stored bytewise because XPos and Health may be unaligned.
        std::memcpy(&(p.*field), &nan, sizeof nan);
        dir.Write("Data/Save.qls", RecordBytes(p));
        LoadGame();
        ExpectNewGame();
    }
    PlayerState p = Progressed();
    // With Progressed's MaxHealth of 16 this is 16.25.
    p.Health = p.MaxHealth + 0.25f;  // above the maximum
    dir.Write("Data/Save.qls", RecordBytes(p));
    LoadGame();
    ExpectNewGame();
}

// The edges of what play produces load as saved.
TEST_F(SaveTest, TheExtremesOfPlayLoad) {
    // Each edit starts from a fresh Progressed(); the record must load byte for byte and no
    // Save.bad may appear. The -1.5 health case shows that negative health alone does not make a
    // save damaged.
    for (const auto& edit : std::initializer_list<std::function<void(PlayerState&)>>{
             [](PlayerState& p) { p.Bombs = -1; },  // no bomb bag yet
             [](PlayerState& p) { p.Zirels = 0; p.Keys = 0; p.Bombs = 0; },
             [](PlayerState& p) { p.MaxHealth = kMostMaxHealth; p.Health = kMostMaxHealth; },
             [](PlayerState& p) { p.MaxHealth = 6; p.Health = 6; },
             [](PlayerState& p) { p.Health = -1.5f; },  // a death save
         }) {
        PlayerState p = Progressed();
        edit(p);
        dir.Write("Data/Save.qls", RecordBytes(p));
        LoadGame();
        EXPECT_EQ(RecordBytes(p), RecordBytes(Player));
        EXPECT_FALSE(dir.Exists("Data/Save.bad"));
    }
}

TEST_F(SaveTest, LongerFileIsReadFromItsStartAndKeepsItsTail) {
    Bytes file = RecordBytes(Progressed());
    // Appends 72 bytes, 0xA0 to 0xE7, so the file is 200 bytes long.
    for (int i = 0; i < 72; ++i) file.push_back(static_cast<unsigned char>(0xA0 + i));
    dir.Write("Data/Save.qls", file);
    LoadGame();
    EXPECT_EQ(RecordBytes(Progressed()), RecordBytes(Player));
    Player.Zirels = 5;
    SaveGame("Modifying Cash");
    const Bytes after = dir.Read("Data/Save.qls");
    // Saving rewrites the first 128 bytes and keeps the 72-byte tail as it was.
    ASSERT_EQ(200u, after.size());
    EXPECT_EQ(RecordBytes(Player), Bytes(after.begin(), after.begin() + 128));
    EXPECT_EQ(Bytes(file.begin() + 128, file.end()), Bytes(after.begin() + 128, after.end()));
}

TEST_F(SaveTest, LeftoverTemporaryFileDoesNotLeakIntoTheSave) {
    // 300 bytes of 0x55 are longer than the record; the save must be exactly the record, with none
    // of the old bytes left.
    dir.Write("Data/Save.tmp", Bytes(300, 0x55));
    SaveGame("Test");
    EXPECT_EQ(RecordBytes(Player), dir.Read("Data/Save.qls"));
    EXPECT_FALSE(dir.Exists("Data/Save.tmp"));
}

TEST_F(SaveTest, SaveLogsItsReasonFromDebugLevelOne) {
    testing::internal::CaptureStderr();
    SaveGame("Death Save");
    // At the start debug level the save is written but nothing is logged.
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_TRUE(dir.Exists("Data/Save.qls"));
    Game.DebugLevel = 1;
    testing::internal::CaptureStderr();
    SaveGame("Death Save");
    EXPECT_EQ("Engine -> Saving game, called from: Death Save\n", testing::internal::GetCapturedStderr());
}

// A save that cannot be written is an error that names the file which failed,
// whatever an earlier step left in the trace, and the last save stays whole.
// A save that goes through leaves the trace as it found it.
TEST_F(SaveTest, ASaveThatCannotBeWrittenNamesItsFile) {
    struct Case {
        const char* what;
        std::function<std::uint32_t()> save;
        std::uint32_t code;
        const char* named;
    };
    // RaisedCode runs the save and returns the error code it raised. Each guard (FullDisk,
    // WriteProtected, Block) lasts only inside its lambda, so its condition is gone again before
    // the following good save. The file names are spelled with backslashes, as the game spells
    // paths.
    const auto save = [] { SaveGame("Test"); };
    const Case cases[] = {
        {"a full disk", [&] { FullDisk full(64); return RaisedCode(save); }, 61, "Data\\Save.tmp"},
        {"a folder the game may not write", [&] { WriteProtected readOnly(dir.Path("")); return RaisedCode(save); },
         70, "Data\\Save.tmp"},
        {"a folder in the save's place",
         [&] {
             // The existing save is removed first so that a non-empty folder can take its name.
             std::filesystem::remove(dir.Path("Data/Save.qls"));
             dir.Block("Data/Save.qls");
             const std::uint32_t code = RaisedCode(save);
             dir.Unblock("Data/Save.qls");
             return code;
         },
         75, "Data\\Save.qls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player = Progressed();
        SaveGame("Test");
        const Bytes last = dir.Read("Data/Save.qls");
        Player.Zirels = 7;
        // SubData starts with an unrelated trace: a failed save must replace it with the failing
        // file's name, and a good save must leave it unchanged.
        Game.SubData = "Drawing Tile#:";
        EXPECT_EQ(c.code, c.save());
        EXPECT_EQ(c.named, Game.SubData.Trimmed());
        // In the folder case the save is gone, so the last save is compared only when it exists.
        if (dir.Exists("Data/Save.qls")) {
            EXPECT_EQ(last, dir.Read("Data/Save.qls"));
        }

        Game.SubData = "Drawing Tile#:";
        SaveGame("Test");
        EXPECT_EQ(RecordBytes(Player), dir.Read("Data/Save.qls"));
        EXPECT_EQ("Drawing Tile#:", Game.SubData.Trimmed());
    }
}

TEST_F(SaveTest, MissingDataFolderIsAnErrorAndWritesNothing) {
    // With Data removed, the save must raise an error and must not create the folder again.
    std::filesystem::remove_all(dir.Path("Data"));
    EXPECT_NE(0u, RaisedCode([] { SaveGame("Test"); }));
    EXPECT_FALSE(dir.Exists("Data"));
}

// Loading only reads: a Data folder that cannot be written still starts the
// game. Checked by what the system saw done to the file, which holds for root
// too, who may write anywhere.
TEST_F(SaveTest, LoadingNeverOpensTheSaveForWriting) {
    for (const std::size_t extra : {std::size_t{0}, std::size_t{40}}) {
        // The record, then `extra` bytes more.
        Bytes file(sizeof(PlayerState) + extra, 0x33);
        const Bytes record = RecordBytes(Progressed());
        std::copy(record.begin(), record.end(), file.begin());
        dir.Write("Data/Save.qls", file);
        // The watch starts after the file is written, so it records only what LoadGame does.
        // IN_NONBLOCK makes read fail once the queue is empty, which ends the loop.
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, dir.Path("Data").c_str(),
                                      IN_CLOSE_WRITE | IN_CLOSE_NOWRITE | IN_MODIFY | IN_CREATE | IN_MOVE),
                  0);
        LoadGame();
        std::uint32_t seen = 0;
        alignas(inotify_event) char events[4096];
        for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
            // Each event is a header followed by len bytes of name; the masks of all events are
            // combined into seen.
            for (char* e = events; e < events + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(e);
                seen |= event->mask;
                e += sizeof(inotify_event) + event->len;
            }
        }
        ::close(watch);
        EXPECT_EQ(RecordBytes(Progressed()), RecordBytes(Player)) << extra;
        // A close without writing shows the file was opened read-only and then closed.
        EXPECT_NE(0u, seen & IN_CLOSE_NOWRITE) << extra;  // it was read
        EXPECT_EQ(0u, seen & (IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_MOVE)) << extra;
    }
}

// The most maximum health a save may hold is what the world's heart
// containers (53) and hidden hearts (76) give to a new hero.
TEST_F(SaveTest, TheMostMaxHealthIsWhatTheWorldsHeartContainersGive) {
    // The built world's zones are copied into the scratch World folder before loading, so the
    // count covers every zone file found.
    const std::vector<std::string> names = worldcheck::ZoneFilesIn(QUENHOLT_WORLD_DIR);
    ASSERT_FALSE(names.empty()) << "no zone files in " << QUENHOLT_WORLD_DIR;
    for (const std::string& name : names)
        std::filesystem::copy_file(std::filesystem::path(QUENHOLT_WORLD_DIR) / (name + ".qlz"),
                                   dir.Path("World/" + name + ".qlz"));
    int containers = 0;
    for (const auto& [name, zone] : worldcheck::LoadWorld(names).zones) {
        for (int y = 1; y <= zone.Height(); ++y)
            for (int x = 1; x <= zone.Width(); ++x) containers += zone.At(x, y) == 53 || zone.At(x, y) == 76;
    }
    // For example, 10 such cells would give 6 + 20 = 26.
    EXPECT_EQ(6 + 2 * containers, kMostMaxHealth) << containers << " heart containers: change kMostMaxHealth";
}
