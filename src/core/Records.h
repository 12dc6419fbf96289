// The game's records: the engine record, the hero (also the save file), a
// zone's header, the three object records, the water animation, the score
// board entry and the controller record. All start zeroed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/FixedText.h"

using int16 = std::int16_t;
using int32 = std::int32_t;

struct GameState {
    int16 AlphaEffect = 0;
    int16 RoomUnlit = 0;
    int16 BlockToDraw = 0;
    int16 FieldBottom = 0;
    int16 ClearedCursor = 0;
    int16 ClearedCount = 0;
    FixedText<8> ZoneName;
    int16 DebugLevel = 0;
    int16 HurtCooldown = 0;
    int16 DungeonTileCount = 0;
    int16 EditorMode = 0;
    int16 ClockStopped = 0;
    FixedText<15> SubData;
    int32 FontSmall = 0;
    int32 FontLarge = 0;
    int32 FontMedium = 0;
    int16 FramesPerSecond = 0;
    int16 GameOver = 0;
    int16 ShopPrice1 = 0, ShopPrice2 = 0, ShopPrice3 = 0;
    int16 ShopItem1 = 0, ShopItem2 = 0, ShopItem3 = 0;
    int16 ShowTitle = 0;
    int16 LootRow = 0;
    int16 ServerConnected = 0;
    int16 FieldLeft = 0;
    int16 SelectLatch = 0;
    int16 AttackLatch = 0;
    int16 Lockdown = 0;
    int16 InputLock = 0;
    int16 LoopEnabled = 0;
    int16 ShowMenu = 0;
    FixedText<4> MapExtension;
    int16 MaxTextLength = 0;
    int16 SlotCount = 0;
    int16 CashPending = 0;
    int16 CashTimerOn = 0;
    int16 MusicMuted = 0;
    int16 OverworldTileCount = 0;
    int16 PotionActive = 0;
    int16 ContactThisFrame = 0;
    int16 ScreenWidth = 0;
    int16 ScreenHeight = 0;
    int16 FieldRight = 0;
    float LoopStart = 0;
    float LoopEnd = 0;
    int16 ShopReady = 0;
    int16 ShowStairs = 0;
    int16 MusicTrack = 0;
    int16 ShopSoldOut = 0;
    int16 TileBase = 0;
    float TileHeight = 0;
    float TileWidth = 0;
    int16 FieldTop = 0;
    int16 OnlineScores = 0;
    int16 RedrawHUD = 0;
    int16 PanelOffset = 0;
    int16 PanelHeight = 0;
    int16 PanelTop = 0;
    FixedText<15> UserName;
};

// The hero. Also the save file, byte for byte: packed, little-endian, 128 bytes.
// Some floats are therefore not 4-byte aligned: read and write them by name,
// never through a pointer or reference (copy with float{Player.X} to bind one).
#pragma pack(push, 1)
struct PlayerState {
    int16 AnimationEnabled = 0;
    float AnimationDelay = 0;
    int16 PrimaryAttacking = 0;
    int16 Bombs = 0;
    int16 HaveBoomerang = 0;
    int16 Attacking = 0;
    int16 HaveCandle = 0;
    int16 MovementEnabled = 0;
    int16 Zirels = 0;
    int16 TimeFreeze = 0;
    int16 CheckOffset = 0;
    int16 Counter = 0;
    int16 DeathWaitDone = 0;
    int16 Deaths = 0;
    float DamageFactor = 0;
    int16 Direction = 0;
    int16 Frame = 0;
    int16 HaveBook = 0;
    int16 HaveBow = 0;
    int16 HaveFlute = 0;
    int16 HaveFood = 0;
    int16 HaveLadder = 0;
    int16 HaveMagicShield = 0;
    int16 HaveMasterKey = 0;
    int16 HaveRaft = 0;
    int16 HaveWand = 0;
    float Health = 0;
    float IsHurt = 0;
    int16 ThrowbackDirection = 0;
    int16 Invincible = 0;
    int16 IsInsideRoom = 0;
    int16 Keys = 0;
    int16 LadderPlaced = 0;
    int16 GulporumLocked = 0;
    int16 CandleUsed = 0;
    int16 SecondaryAttacking = 0;
    int16 MaxDelay = 0;
    float MovementSpeed = 0;
    int16 MaxHealth = 0;
    int16 OnRaft = 0;
    int16 FluteUsed = 0;
    int16 Potion = 0;
    float ReturnX = 0;
    float ReturnY = 0;
    int16 Ring = 0;
    int16 PlayTime = 0;
    int16 SecondarySelected = 0;
    int16 HaveSilverArrow = 0;
    int16 SpriteSize = 0;
    int16 PrimarySelected = 0;
    int16 SwordDamage = 0;
    int16 HalvorinPieces = 0;
    int16 WidthMod = 0;
    float XPos = 0;
    float YPos = 0;
};
#pragma pack(pop)
static_assert(sizeof(PlayerState) == 128, "the save record is 128 bytes");
static_assert(offsetof(PlayerState, Health) == 56);
static_assert(offsetof(PlayerState, MovementSpeed) == 82);
static_assert(offsetof(PlayerState, PlayTime) == 104);
static_assert(offsetof(PlayerState, YPos) == 124);

// A zone's header; the door fields are in memory order north, west, south, east.
struct Zone {
    FixedText<16> Name;
    int16 BGM = 0;
    int16 ZoneType = 0;
    int16 SubType = 0;
    int16 SpriteLimitX = 0;
    int16 SpriteLimitY = 0;
    int16 AmbientSound = 0;
    int16 DoorNorth = 0;
    int16 DoorWest = 0;
    int16 DoorSouth = 0;
    int16 DoorEast = 0;
    FixedText<8> ExitNorth;
    FixedText<8> ExitEast;
    FixedText<8> ExitSouth;
    FixedText<8> ExitWest;
    FixedText<8> SecretZone;
    int16 OpenCondition = 0;
    int16 BlackoutMap = 0;
};

// Enemies, bosses, drops and effects; also the hero's three weapon slots.
struct Sprite {
    int16 Active = 0;
    float Angle = 0;
    int16 AnimationDelay = 0;
    int16 Attacking = 0;
    int16 BoomerangSlot = 0;
    int16 Counter = 0;
    int16 Counter2 = 0;
    float Damage = 0;
    int16 Direction = 0;
    int16 Flash = 0;
    int16 Flying = 0;
    int16 Frame = 0;
    int16 Frame2 = 0;
    int16 Hostile = 0;
    int16 Health = 0;
    int16 Hurt = 0;
    int16 HurtMove = 0;
    int16 SegmentHealth = 0;
    int16 Jumping = 0;
    int16 LootGroup = 0;
    int16 Master = 0;
    int16 MaxDelay = 0;
    int16 MaxCount = 0;
    int16 MaxCount2 = 0;
    int16 MaxFlash = 0;
    int16 Misc = 0;
    int16 ProbeTurns = 0;
    float MoveX = 0;
    float MoveY = 0;
    FixedText<5> Name;
    float HomeX = 0;
    float HomeY = 0;
    float ControlLoc = 0;
    int16 Paused = 0;
    float RadiusX = 0;
    float RadiusY = 0;
    int16 Segments = 0;
    int16 Size = 0;
    int16 SegmentGap = 0;
    int16 SnakeNum = 0;
    int16 TrailLength = 0;
    float Speed = 0;
    int16 Stage = 0;
    int16 Stunned = 0;
    int16 WalkBase = 0;
    int16 WalkRange = 0;
    float XPos = 0;
    float YPos = 0;
};

// Pickups, characters, blocks, switches, stairs, clouds.
struct Special {
    int16 Active = 0;
    int16 AnimationDelay = 0;
    int16 Counter = 0;
    int16 Damage = 0;
    int16 Direction = 0;
    int16 Frame = 0;
    int16 Master = 0;
    int16 MaxCount = 0;
    int16 MaxDelay = 0;
    float MoveX = 0;
    float MoveY = 0;
    FixedText<5> Name;
    int16 Size = 0;
    int16 HalfWidth = 0;
    int16 HalfHeight = 0;
    float Speed = 0;
    int16 Stage = 0;
    float XPos = 0;
    float YPos = 0;
    int16 Extra = 0;
};

// Shots, thrown weapons, flames, flowing water, burnable trees.
struct Projectile {
    int16 Active = 0;
    int16 AnimationDelay = 0;
    int16 Counter = 0;
    int16 Damage = 0;
    int16 Direction = 0;
    int16 FlightLength = 0;
    int16 Frame = 0;
    FixedText<5> Name;
    int16 MaxDelay = 0;
    float MobControl = 0;
    float MoveX = 0;
    float MoveY = 0;
    int16 ShieldClass = 0;
    int16 Size = 0;
    int16 HalfWidth = 0;
    int16 HalfHeight = 0;
    int16 Speed = 0;
    int16 Stage = 0;
    float XPos = 0;
    float YPos = 0;
    int16 FromPlayer = 0;
};

struct WaterAnim {
    int16 Period = 0;
    int16 Tick = 0;
    int16 Frame = 0;
    int16 Drawn = 0;     // the frame the water layer holds, 0 none
    bool Away = false;   // its memory given back: drawn again where it is wanted
};

struct BoardEntry {
    float Score = 0;
    FixedText<15> UserName;
};

// The controller mapping (also Data\Controller.inf, 8 raw bytes) and, in the
// same layout, the controller's state in the current pass.
#pragma pack(push, 1)
struct PadRecord {
    int16 Device = 0;
    std::uint8_t Enabled = 0;
    std::int8_t AxisX = 0;
    std::int8_t AxisY = 0;
    std::int8_t ButtonA = 0;
    std::int8_t ButtonB = 0;
    std::int8_t ButtonStart = 0;
};
#pragma pack(pop)
static_assert(sizeof(PadRecord) == 8, "the controller file is 8 bytes");
using PadConfig = PadRecord;
using PadState = PadRecord;
