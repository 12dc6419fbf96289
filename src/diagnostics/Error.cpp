// The error handler: the music stops, "Error.txt" gets the error, its
// explanation and a dump of the whole game state, the screen page says where
// the report went, and the error screen then shows the layers until Esc.
#include "diagnostics/Error.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/Global.h"
#include "sound/Audio.h"

namespace {

constexpr const char* kReportFile = "Error.txt";
// The report is written here and renamed when whole: a fault while writing
// never leaves half a report under the report's name.
constexpr const char* kReportDraft = "Error.tmp";
constexpr const char* kDumpedLine = "Error Dumped to Error.txt";
constexpr const char* kNotDumpedLine = "Error.txt could not be written: ";
constexpr const char* kConsoleLine = "The error is on the console, the terminal the game was started from.";
constexpr int kEsc = 27;
constexpr double kScreenPassesPerSecond = 10;

// The whole path of the file last traced, of which SubData keeps only the
// first 15 characters.
std::string g_tracedFile;

// The trace as the report shows it: SubData, or the whole path of the file it
// names when SubData was cut from it.
std::string TraceText() {
    if (g_tracedFile.size() > Game.SubData.Size() && Game.SubData == FixedText<15>(g_tracedFile))
        return g_tracedFile;
    return Game.SubData.Str();
}

// ---------------------------------------------------------------- writing items

// A zone step: one blank, then blanks up to the next 14-column print zone.
struct ZoneStep {};
constexpr ZoneStep zone;
struct LineEnd {};
constexpr LineEnd end;

// One line of the report is a row of items: texts as they are (fixed-length
// fields with all their characters), numbers in the platform's format with one
// blank after them, and zone steps between.
class Report {
public:
    explicit Report(int file) : file_(file) {}

    Report& operator<<(std::string_view text) {
        FilePrint(file_, text, false, false);
        return *this;
    }
    Report& operator<<(const char* text) { return *this << std::string_view(text); }
    // A slot that never held an object still has the five zero bytes it
    // started with: they are written as they are, so the file says so.
    template <std::size_t N>
    Report& operator<<(const FixedText<N>& text) {
        return *this << text.View();
    }
    Report& operator<<(int value) {
        FilePrint(file_, StringFromInt32(value), true, false);
        return *this;
    }
    Report& operator<<(std::uint32_t value) {
        const std::string digits = std::to_string(value);  // named: g++ 12 warns falsely of a text put before a temporary string
        FilePrint(file_, " " + digits, true, false);
        return *this;
    }
    Report& operator<<(float value) {
        FilePrint(file_, StringFromSingle(value), true, false);
        return *this;
    }
    Report& operator<<(ZoneStep) {
        FileNextZone(file_);
        return *this;
    }
    Report& operator<<(LineEnd) {
        FilePrint(file_, "", false, true);
        return *this;
    }
    void EmptyLines(int count) {
        for (int i = 0; i < count; ++i) *this << end;
    }

private:
    int file_;
};

// ---------------------------------------------------------------- the object tables

// A column of an object table's line: its label and the field after it. A gap
// is an empty item, which leaves one more zone step in the line.
struct Gap {};
template <typename Record>
struct Column {
    std::string_view label;
    std::variant<int16 Record::*, float Record::*, FixedText<5> Record::*, Gap> field;
};

constexpr Column<Sprite> kSpriteColumns[] = {
    {"Name:", &Sprite::Name},
    {"Active:", &Sprite::Active},
    {"Direction:", &Sprite::Direction},
    {"Size:", &Sprite::Size},
    {"Frame:", &Sprite::Frame},
    {"XPos:", &Sprite::XPos},
    {"YPos:", &Sprite::YPos},
    {"MoveX:", &Sprite::MoveX},
    {"MoveY:", &Sprite::MoveY},
    {"Health:", &Sprite::Health},
    {"Attacking:", &Sprite::Attacking},
    {"Paused:", &Sprite::Paused},
    {"Hurt:", &Sprite::Hurt},
    {"Hurt Move:", &Sprite::HurtMove},
    {"Stage:", &Sprite::Stage},
    {"Frame2:", &Sprite::Frame2},
    {"Animation Delay:", &Sprite::AnimationDelay},
    {"", Gap{}},
    {"Max Delay:", &Sprite::MaxDelay},
    {"Counter:", &Sprite::Counter},
    {"MaxCount:", &Sprite::MaxCount},
    {"Counter2:", &Sprite::Counter2},
    {"MaxCount2:", &Sprite::MaxCount2},
    {"Segments:", &Sprite::Segments},
    {"SnakeNum:", &Sprite::SnakeNum},
    {"Angle:", &Sprite::Angle},
    {"Flash:", &Sprite::Flash},
    {"Max Flash:", &Sprite::MaxFlash},
    {"ControlLoc:", &Sprite::ControlLoc},
    {"Master:", &Sprite::Master},
    {"Misc:", &Sprite::Misc},
    {"Jumping:", &Sprite::Jumping},
    {"Stunned:", &Sprite::Stunned},
};

constexpr Column<Special> kSpecialColumns[] = {
    {"Name:", &Special::Name},
    {"Active:", &Special::Active},
    {"Direction:", &Special::Direction},
    {"Frame:", &Special::Frame},
    {"XPos:", &Special::XPos},
    {"YPos:", &Special::YPos},
    {"MoveX:", &Special::MoveX},
    {"MoveY:", &Special::MoveY},
    {"Stage:", &Special::Stage},
    {"Counter:", &Special::Counter},
    {"MaxCount:", &Special::MaxCount},
    {"Master:", &Special::Master},
};

constexpr Column<Projectile> kProjectileColumns[] = {
    {"Name:", &Projectile::Name},
    {"Active:", &Projectile::Active},
    {"Direction:", &Projectile::Direction},
    {"Frame:", &Projectile::Frame},
    {"Xpos:", &Projectile::XPos},
    {"YPos:", &Projectile::YPos},
    {"MoveX:", &Projectile::MoveX},
    {"MoveY:", &Projectile::MoveY},
    {"Stage:", &Projectile::Stage},
    {"Counter:", &Projectile::Counter},
    {"MobControl:", &Projectile::MobControl},
};

// Every slot of the table, used or not, one line each; every table calls its
// slots "Sprite:".
template <typename Record, int Hi, std::size_t N>
void DumpTable(Report& r, std::string_view title, const Table<Record, Hi>& table,
               const Column<Record> (&columns)[N]) {
    r << title << end;
    const int last = Game.SlotCount < Hi ? Game.SlotCount : Hi;  // a count past the table would end the report
    for (int i = 1; i <= last; ++i) {
        const Record& record = table(i);
        r << "Sprite:" << i;
        for (const Column<Record>& column : columns) {
            r << zone << column.label;
            std::visit(
                [&](auto member) {
                    if constexpr (!std::is_same_v<decltype(member), Gap>) r << record.*member;
                },
                column.field);
        }
        r << end;
    }
}

// ---------------------------------------------------------------- the report

void DumpCause(Report& r) {
    r << "Error Timestamp " << ClockDateText() << " : " << ClockTimeText() << end;
    r << end;
    r << "Error Code:" << ErrorCode();
    const std::string file = ErrorIncludeFile();
    if (file.empty())
        r << "in source file: Main on line:" << ErrorLine() << end;
    else
        r << "in source file: " << file << " on line:" << ErrorIncludeLine() << end;
    r << ErrorDescription(static_cast<float>(ErrorCode())) << end;
    r << end;
}

void DumpGame(Report& r) {
    r << "Sub Data: " << TraceText() << end;
    r << "Alpha Effect: " << Game.AlphaEffect << end;
    r << "Show Stairs: " << Game.ShowStairs << end;
    r << "Lockdown: " << Game.Lockdown << end;
    r.EmptyLines(2);
}

// The hero's record is packed: its fields are read by value, never bound.
void DumpHero(Report& r) {
    const PlayerState& p = Player;
    r << "Kovi Dump:" << end;
    r << "Attacking:" << p.Attacking << end;
    r << "Primary Selected:" << p.PrimarySelected << end;
    r << "Sword Damage:" << p.SwordDamage << end;
    r << "Primary Attacking:" << p.PrimaryAttacking << end;
    r << "Secondary Selected:" << p.SecondarySelected << end;
    r << "Secondary Attacking:" << p.SecondaryAttacking << end;
    r << "Health:" << float{p.Health} << " /  Max Health:" << p.MaxHealth << end;
    for (int slot = 1; slot <= Weapons.Upper(); ++slot) {
        const Sprite& w = Weapons(slot);
        r << "Attack:" << slot << zone << "Active:" << w.Active << zone << "Frame:" << w.Frame << zone
          << "Direction:" << w.Direction << end;
    }
    r << end;
    r << "Position:" << float{p.XPos} << ":" << float{p.YPos} << end;
    r << "Direction:" << p.Direction << end;
    r << "Movement Enabled:" << p.MovementEnabled << end;
    r << "Movement Speed:" << float{p.MovementSpeed} << end;
    r << "Check Offset:" << p.CheckOffset << end;
    r << "Time Freeze:" << p.TimeFreeze << end;
    r << end;
    r << "Animation Enabled:" << p.AnimationEnabled << end;
    r << "Animation Delay:" << float{p.AnimationDelay} << "Of Max Delay:" << p.MaxDelay << end;
    r << "Frame:" << p.Frame << end;
    r << end;
    r << "Counter:" << p.Counter << end;
    r << "Is Hurt:" << float{p.IsHurt} << end;
    r << "Throwback Direction:" << p.ThrowbackDirection << end;
    r << "Is Inside Room:" << p.IsInsideRoom << end;
    r << "Gulpo-rum Locked:" << p.GulporumLocked << end;
    r << "Sprite Size:" << p.SpriteSize << end;
    r << "Width Mod:" << p.WidthMod << end;
    r << end;
    r << "Health:" << float{p.Health} << "Of Max:" << p.MaxHealth << end;
    r << "Zirels:" << p.Zirels << end;
    r << "Keys:" << p.Keys << end;
    r << "Bombs:" << p.Bombs << end;
    r << "Ring:" << p.Ring << end;
    r << "Halvorin Pieces:" << p.HalvorinPieces << end;
    r << end;
    r << "Have Book:" << p.HaveBook << end;
    r << "Have Boomerang:" << p.HaveBoomerang << end;
    r << "Have Candle:" << p.HaveCandle << end;
    r << "Have Magic Shield:" << p.HaveMagicShield << end;
    r << "Have Silver Arrow:" << p.HaveSilverArrow << end;
    r << "Have Food:" << p.HaveFood << end;
    r << "On Raft:" << p.OnRaft << end;
    r.EmptyLines(2);
}

void DumpZone(Report& r) {
    const Zone& z = CurrentZone;
    r << "Zone Data:" << end;
    r << "ActiveFile$: " << ActiveFile << end;
    r << z.DoorNorth << zone << z.DoorEast << zone << z.DoorSouth << zone << z.DoorWest << end;
    r << z.ExitNorth << zone << z.ExitEast << zone << z.ExitSouth << zone << z.ExitWest << end;
    r << "Name: " << z.Name << end;
    r << "BGM:" << z.BGM << end;
    r << "Zone Type:" << z.ZoneType << end;
    r << "Zone SubType:" << z.SubType << end;
    r << "Sprite Limits:" << z.SpriteLimitX << ":" << z.SpriteLimitY << end;
    r << "Ambient Sound:" << z.AmbientSound << end;
    r << "Secret Zone: " << z.SecretZone << end;
    r << "Open Condition:" << z.OpenCondition << end;
    r << "Blackout Map (SubType > 10):" << z.BlackoutMap << end;
    r.EmptyLines(2);

    r << "Spawn Matrix" << end;
    for (int y = 1; y <= z.SpriteLimitY; ++y) {
        for (int x = 1; x <= z.SpriteLimitX; ++x) r << StringFormatUsing("### ", SpawnMatrix(x, y));
        r << end;
    }
    r << end;
}

void DumpTrails(Report& r) {
    r << "Cleared Array Dump" << end;
    for (int i = 1; i <= Game.ClearedCount && i <= ClearedZones.Upper(); ++i) r << ClearedZones(i) << end;
    r << end;

    r << "Segment Data" << end;
    r << SnakeSlots(1) << zone << zone << SnakeSlots(2) << zone << zone << SnakeSlots(3) << zone << zone
      << SnakeSlots(4) << end;
    for (int j = 1; j <= 120; ++j) {
        for (int snake = 1; snake <= 4; ++snake) {
            if (snake > 1) r << zone;
            const std::string n = std::to_string(snake);
            r << "X" + n + ":" << SegX(snake, j) << zone << "Y" + n + ":" << SegY(snake, j);
        }
        r << end;
    }
}

void WriteReport(int file) {
    Report r(file);
    DumpCause(r);
    DumpGame(r);
    DumpHero(r);
    DumpZone(r);
    DumpTable(r, "Sprite Dump", Sprites, kSpriteColumns);
    r << end;
    DumpTable(r, "Special Dump", Specials, kSpecialColumns);
    r << end;
    DumpTable(r, "Projectile Dump", Projectiles, kProjectileColumns);
    r << end;
    DumpTrails(r);
}

// ---------------------------------------------------------------- the handler's steps

// One line on the console, the terminal the game was started from. The
// destination is the shown page again afterwards.
void SayOnConsole(const std::string& text) {
    try {
        ImageSetDest(ConsoleHandle());
        TextPrint(text);
        if (ScreenImage > 0) ImageSetDest(ScreenImage);
    } catch (const PlatformError&) {
    }
}

std::string SourceName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

// A fault inside the handler is not trapped again: it goes to the console and
// the handler goes on with its next step. The code of the fault, 0 when none.
template <typename Step>
std::uint32_t Attempt(Step step) {
    try {
        step();
        return 0;
    } catch (const PlatformError& e) {
        SayOnConsole("Error " + std::to_string(e.code) + " on line " + std::to_string(e.line) + " of " +
                     SourceName(e.file) + " while handling the error: " + ErrorPlatformText(e.code));
        return e.code;
    }
}

// The error itself, for a player who has no report to read it in.
void SayErrorOnConsole() {
    const std::string file = ErrorIncludeFile();
    const int line = file.empty() ? ErrorLine() : ErrorIncludeLine();
    const std::string explanation = ErrorDescription(static_cast<float>(ErrorCode()));
    std::string trace = TraceText();
    std::erase(trace, '\0');  // never written: nothing to show
    while (!trace.empty() && trace.back() == ' ') trace.pop_back();
    SayOnConsole("Error " + std::to_string(ErrorCode()) + " in source file " + (file.empty() ? "Main" : file) +
                 " on line " + std::to_string(line) + ": " +
                 (explanation.empty() ? std::string(ErrorPlatformText(ErrorCode())) : explanation) +
                 (trace.empty() ? "" : " (Sub Data: " + trace + ")"));
}

// Where the player finds the error: the report, or the console when the report
// could not be written (a full disk, a folder that cannot be written), since
// then Error.txt is missing or belongs to an earlier run. The error may come
// before the layers exist (a missing user file): then a page of its own says it.
void SayWhereTheErrorIs(std::uint32_t reportFault) {
    if (ScreenImage <= 0) {
        ScreenImage = ImageNew(1024, 768);
        ScreenSet(ScreenImage);
    }
    ImageSetDest(ScreenImage);
    if (reportFault == 0) {
        TextPrint(kDumpedLine);
        return;
    }
    TextPrint(std::string(kNotDumpedLine) + ErrorPlatformText(reportFault));
    TextPrint(kConsoleLine);
}

void SaveReport() {
    const int file = FileFree();
    FileOpen(kReportDraft, FileMode::Output, file);
    try {
        WriteReport(file);
        FileClose(file);
        FileRename(kReportDraft, kReportFile);
    } catch (const PlatformError&) {
        Attempt([file] { FileClose(file); });
        Attempt([] { FileDelete(kReportDraft); });
        throw;
    }
}

// What each key shows on the error screen, first match wins; Esc ends.
struct LayerKey {
    int code;
    Handle* layer;
};
const LayerKey kLayerKeys[] = {
    {KeyF(1), &ScreenImage},  {KeyF(2), &CollisionImage}, {KeyF(3), &NextMapImage},
    {KeyF(4), &MapLayer},     {KeyF(5), &SpriteLayer},
};

[[noreturn]] void RunErrorScreen() {
    for (;;) {
        FrameLimit(kScreenPassesPerSecond);
        if (KeyDown(kEsc)) ProgramEnd();
        for (const LayerKey& key : kLayerKeys) {
            if (!KeyDown(key.code)) continue;
            if (*key.layer > 0) Attempt([&] { ScreenSet(*key.layer); });
            break;
        }
    }
}

}  // namespace

void DumpError() {
    Attempt([] { PlayMusic(kMusicStop); });
    const std::uint32_t reportFault = Attempt(SaveReport);
    if (reportFault != 0) SayErrorOnConsole();
    Attempt([reportFault] { SayWhereTheErrorIs(reportFault); });
    RunErrorScreen();
}

void DeleteOldReport() {
    if (!FileExists(kReportFile)) return;
    try {
        FileDelete(kReportFile);
    } catch (const PlatformError& e) {
        SayOnConsole(std::string("Engine -> ") + kReportFile + " of an earlier run could not be deleted (error " +
                     std::to_string(e.code) + ": " + ErrorPlatformText(e.code) + "); starting all the same.");
    }
}

void TraceFile(std::string_view Path) {
    Game.SubData = Path;
    g_tracedFile = Path;
}

FileTrace::FileTrace(std::string_view Path)
    : before_(Game.SubData), beforeWhole_(g_tracedFile), unwinding_(std::uncaught_exceptions()) {
    TraceFile(Path);
}

FileTrace::~FileTrace() {
    if (std::uncaught_exceptions() > unwinding_) return;  // the error's report names the file
    Game.SubData = before_;
    g_tracedFile = beforeWhole_;
}

void FileTrace::Name(std::string_view Path) { TraceFile(Path); }
