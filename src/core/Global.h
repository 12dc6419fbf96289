// Every shared variable of the game: the two records, the zones and their
// grids, the object tables, the layer images, the image and sound tables, the
// event timers and the rest. All belong to the game thread, start zeroed and
// live for the whole run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Records.h"
#include "core/Table.h"
#include "platform.h"

// ---- the two records
extern GameState Game;
extern PlayerState Player;

// ---- what the hero's handling keeps between passes beyond his saved record:
// never saved, and a new start (a test's too) begins it afresh
struct RaftCourse {
    int direction = 0;
    FixedText<8> zone;           // a ride that left its zone knows no ground there
    float fromX = 0, fromY = 0;  // where he boarded
    float toX = 0, toY = 0;      // the middle of the ground past the far dock
};
struct KeyStep {
    float fromX = 0, fromY = 0;  // where he stood
    float toX = 0, toY = 0;      // where the key put him
};
struct HeroHandling {
    std::optional<KeyStep> step;     // the step a key made in this pass, until the pass ends
    bool settleAsked = false;        // bring him to ground at his next contact pass
    std::optional<RaftCourse> ride;  // the raft ride under way
    int rideWalls = 0;               // walls the ride has met
    bool rideRefused = false;        // until the dock leaves his probes
    Colour lastBlast = 0;            // the blast that last hurt him
};
extern HeroHandling Handling;

// ---- zones (header and grid of the current zone, the zone coming in, the neighbour)
using ZoneGrid = Table2<int16, 24, 14>;  // (column, row), used from 1
extern Zone CurrentZone, NextZone, NeighborZone;
extern ZoneGrid SpawnMatrix, NextMatrix, NeighborMatrix;
extern std::string ActiveFile;
extern std::string ReturnZone;
extern Table<FixedText<8>, 8> ClearedZones;

// ---- object tables
constexpr int kSlots = 50;
extern Table<Sprite, kSlots> Sprites;
extern Table<Special, kSlots> Specials;
extern Table<Projectile, kSlots> Projectiles;
extern Table<Sprite, 3> Weapons;  // 1 sword thrust, 2 sword beam, 3 the hero's bomb
extern Table<int16, 4> SnakeSlots;
extern Table2<float, 4, 120> SegX, SegY;
extern Table2<int16, 4, 10> LootTable;  // (loot group, roll row)

// ---- layers
extern Handle ScreenImage, SpriteLayer, TopLayer, ComposeImage, MapLayer, CollisionImage, HudLayer,
    WaterLayer, NextMapImage, DebugImage, PanelImage;

// ---- world images
extern Table<Handle, 106> OverworldTiles;
extern Table2<Handle, 16, 10> DungeonTiles;         // (tile, palette)
extern Table3<Handle, 6, 4, 10> DoorImages;         // (door kind, direction, palette)
extern Table2<Handle, 2, 10> DungeonBackImages;     // (1 floor or 2 top, palette)
extern Table<Handle, 2> RoomImages;

// ---- object images (filled once by LoadSpriteImages)
extern Handle PanelBackImage, TitleImage;
extern Table<Handle, 2> TitleWaterImages;
extern Table<Handle, 6> TitleFallImages;
extern Table3<Handle, 4, 5, 3> PlayerImages;        // (direction, frame, tunic)
extern Table2<Handle, 4, 6> SwordImages;            // (direction, variant)
extern Table2<Handle, 4, 4> SparkImages;            // (direction, frame)
extern Table2<Handle, 4, 4> PindrelImages;
extern Handle PindRockImage;
extern Table2<Handle, 4, 4> FenkarImages;
extern Table2<Handle, 8, 2> BoomerangImages;        // (spin frame, kind)
extern Table2<Handle, 4, 4> GrudlinImages;
extern Table2<Handle, 4, 3> ArrowImages;            // (direction, kind)
extern Table2<Handle, 2, 2> RopeImages;             // (facing, frame)
extern Table2<Handle, 4, 4> VoskarImages;
extern Table2<Handle, 4, 4> QarnelImages;
extern Table<Handle, 4> SkraeImages;
extern Table<Handle, 2> VrilloImages;
extern Table<Handle, 2> RundoImages;
extern Table2<Handle, 2, 2> TovakImages;
extern Table<Handle, 2> FireImages;
extern Handle FireballImage;
extern Table2<Handle, 2, 2> BurwixImages;
extern Table<Handle, 2> OssifarImages;
extern Table<Handle, 2> GelImages;
extern Table<Handle, 2> MubImages;
extern Handle TrapImage;
extern Table2<Handle, 2, 2> OrbixImages;
extern Table2<Handle, 8, 2> MagruskImages;
extern Table<Handle, 4> MagicImages;
extern Table<Handle, 4> WispoImages;
extern Table2<Handle, 2, 5> NurvanImages;
extern Table2<Handle, 2, 2> JumlorImages;
extern Table<Handle, 3> WaterfallImages;
extern Table<Handle, 3> QuorImages;
extern Table2<Handle, 2, 2> SkivImages;
extern Handle BubbleImage;
extern Table<Handle, 3> GulporumImages;
extern Table<Handle, 2> EchorinImages;
extern Table2<Handle, 2, 2> KrygorathImages;
extern Table2<Handle, 4, 3> ThurgolImages;
extern Table2<Handle, 5, 2> FleurakImages;
extern Table2<Handle, 3, 3> ZuvornImages;
extern Table2<Handle, 2, 2> VeskadarImages;
extern Table2<Handle, 8, 2> YovexImages;
extern Table<Handle, 6> VraskonImages;
extern Table<Handle, 4> WaterImages;
extern Table<Handle, 7> HeartImages;
extern Table<Handle, 2> HeartDropImages;  // the dropped heart, blue and red, at its own size
extern Table<Handle, 2> ZirelImages;
extern Table<Handle, 2> FairyImages;
extern Table<Handle, 4> WandImages;
extern Table<Handle, 2> CandleImages;
extern Table<Handle, 3> DeathImages;
extern Table<Handle, 4> CloudImages;
extern Table<Handle, 2> PotionImages;
extern Table<Handle, 2> RingImages;
extern Table<Handle, 2> KeyImages;
extern Table<Handle, 4> HalvorinImages;
extern Table<Handle, 4> ShieldImages;
extern Table<Handle, 4> RaftImages;
extern Table<Handle, 5> CharacterImages;
extern Table<Handle, 4> HalvorinPanelImages;
extern Handle LaidBombImage, SilverArrowImage;  // the burning bomb and the silver arrow pickup, at their own sizes
extern Handle BombImage, FluteImage, BowImage, ClockImage, BookImage, FoodImage, LadderImage, CursorImage;
extern Table<Handle, 9> ShopItemImages;

// ---- sound
extern Handle MusicHandle;
extern Table<Handle, 29> SoundHandles;
extern Table<Handle, 4> AmbientHandles;

// ---- timers (platform timer numbers) and engine clocks
extern int AttackTimer, FpsTimer, MagruskTimer, BubbleTimer, MoneyTimer, PotionTimer, GameOverTimer,
    InputLockTimer, DeathTimer;
extern int16 FrameCount;
extern int16 LastSecond;

// ---- the rest
extern WaterAnim WaterAnimation;
extern PadConfig PadSetup;
extern PadState Pad;
extern Table<BoardEntry, 20> Board;
extern int16 GameNumber;
extern Handle ScoreClient;
extern std::string ServerHost;
extern int ServerPort;
extern std::string WindowTitle;

// ---- the subsystems' own state between frames, beside the records

// A cell of a zone grid, counted from 1; 0, 0 names none.
struct GridCell {
    int Column = 0;
    int Row = 0;
};

// Items under way across frames.
struct ItemState {
    bool BombHoldsAttack = false;  // placing the bomb took the attack pose; its fifth fuse frame gives it back
    bool PotionHoldsLock = false;  // the item lock is the potion's, from a drink until its rest ends
    bool WandSwinging = false;     // a wand swing holds the hero still in his attack pose
    // Items held up in the running hold-up pose: one taken while another is
    // held up joins the pose, which ends with the last of them. Trusted only
    // while the pose lasts (the relic, a death end it without a count).
    int HeldUp = 0;
    Table<GridCell, kSlots> PickupCells;  // the cell each special pickup lay on when its hold-up began
};
extern ItemState Items;

// The pacing of a zone transition's animation steps.
struct TransitionState {
    int StepsShown = 0;     // since the last reset; the tests count them
    double NextStepAt = 0;  // on the monotonic clock
};
extern TransitionState Transition;

// Which of the two choice screens is running.
enum class MenuScreen { None, MainMenu, GameOver };
struct MenuState {
    MenuScreen Open = MenuScreen::None;
};
extern MenuState Menu;

// Where the main loop stands, for the timer handlers that act on the play
// field: between two passes of play they may; in a menu, the item screen,
// the death sequence or with the game over pending they may not.
struct LoopState {
    bool BetweenPlayPasses = false;
};
extern LoopState Loop;

// One exchange with the score server, moved on a step at a time: its
// connection, where it stands and the reply being read.
struct ScoreExchange {
    Handle Connection = 0;
    bool Patient = false;    // cut only by a reply that does not come in time: nothing waits on it
    int Stage = 0;           // the score client's stage; 0 none under way
    int Result = 0;          // once ended: 1 done, 2 banned, 0 failed
    int Entry = 0;           // the board entry being read
    std::string Reply;       // what has come of the reply being read
    std::string EntryName;   // the entry's name and time, until the server's next reply shows them whole
    float EntryTime = 0;
    std::string PlayerName;  // a submission's name and time
    float Time = 0;
};

// The start-up's download of the score board, moved on by a timer while the
// title and the menu show. Its lines wait for the start-up's page; those it
// says once that page has gone go to the debug log only.
struct BoardDownloadState {
    ScoreExchange Exchange;
    int Phase = 0;    // the engine's download phase; 0 not begun
    int Timer = 0;    // the event timer that moves it on
    int LinesGo = 0;  // 0 held for the page, 1 onto the page, 2 to the log
    std::vector<std::string> HeldLines;
};
extern BoardDownloadState BoardDownload;

// What the tools that run the real game (the headless runner) set.
struct ToolSettings {
    int DebugLevel = 0;  // the debug level SetGameConstants gives the game record: 0 in the game as built
    // The score server to use instead of the game's own (its tests' fake
    // one): an empty host keeps the game's own.
    std::string ScoreServerHost;
    int ScoreServerPort = 0;
    // The seed start-up gives the random generator instead of the clock's
    // reading, so that a tool's run replays; none seeds from the clock.
    std::optional<unsigned> RandomSeed;
    // A tool that begins a new hero on a world of its own choosing (the
    // runner's start in a zone): a start without a save leaves World as it is,
    // where the game would begin on the zones as built.
    bool KeepWorld = false;
};
extern ToolSettings Tools;

// Puts every variable above back to its program-start value (all zero, texts
// empty, no screen open). Program start does this by construction; tests and
// tools call it between runs.
void ResetGlobals();
