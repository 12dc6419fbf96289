// Zone transitions and the placement of the hero in the zone he enters.
//
// Until the commit at the end of ChangeZone the zone being left stays in
// CurrentZone/SpawnMatrix and the zone entered lives only in NextZone,
// NextMatrix and NextMapImage, so the placement procedures read the next
// zone's grid while CurrentZone's type still names the zone being left.
#include "core/Transitions.h"

#include <cmath>
#include <string>

#include "core/Frame.h"
#include "core/Global.h"
#include "core/Log.h"
#include "objects/player/Kovi.h"
#include "platform.h"
#include "sound/Audio.h"
#include "ui/UI.h"
#include "world/Draw.h"
#include "world/Maps.h"

namespace {

constexpr float kScrollStep = 5;
constexpr float kStairsWalk = 0.1f;  // pixels the hero walks per stairs step

constexpr Colour Rgb(Colour r, Colour g, Colour b) { return 0xFF000000u | r << 16 | g << 8 | b; }
constexpr Colour kCurtain = Rgb(1, 1, 1);       // curtains and the shadow round the hero
constexpr Colour kSeeThrough = Rgb(2, 2, 2);    // map pixels the sprite layer shows through
constexpr Colour kNextMapKey = Rgb(0, 26, 255);  // transparent colour of NextMapImage
constexpr Colour kBlack = Rgb(0, 0, 0);

float W() { return Game.ScreenWidth; }
float H() { return Game.ScreenHeight; }

// ---------------------------------------------------------------- pacing

// Every step is shown: our drawing is far faster than the display, so an
// unpaced scroll would be over before the window took a single frame. The
// wait is also the safe point at which timer handlers run during the
// transition. A step that comes late restarts the rhythm instead of rushing.
void ShowStep() {
    ++Transition.StepsShown;
    constexpr double kPeriod = 1.0 / kTransitionStepRate;
    constexpr double kLateSlack = 0.032;
    const double now = ClockMonotonic();
    Transition.NextStepAt += kPeriod;
    if (now > Transition.NextStepAt + kLateSlack) Transition.NextStepAt = now;
    ClockDelay(Transition.NextStepAt - now);  // nothing left to wait: still a safe point
}

void StartPacing() { Transition.NextStepAt = ClockMonotonic(); }

// A counted loop: start, end and step fixed when it starts; runs while the
// counter has not passed the end. The counter is a single.
template <typename Body>
void CountFromTo(float from, float to, float step, Body body) {
    for (float v = from; step >= 0 ? v <= to : v >= to; v += step) body(v);
}

// The curtains move three pixel steps between two shown pictures. Every
// step is still drawn, since each picture is composed over the one before,
// and the hero walks each of them; the first and the last are always shown.
constexpr int kCurtainStride = 3;

template <typename Body>
void CurtainSteps(float from, float to, float step, Body body) {
    int n = 0;
    CountFromTo(from, to, step, [&](float c) {
        const float next = c + step;  // the counter's next value, as the loop computes it
        const bool last = step >= 0 ? !(next <= to) : !(next >= to);
        body(c, n++ % kCurtainStride == 0 || last);
    });
}

// ---------------------------------------------------------------- drawing helpers

void ClearToTransparent(Handle image) {
    ImageSetDest(image);
    ImageClear();
    ImageClearColor(kBlack);
}

void FillBox(Handle dest, float x1, float y1, float x2, float y2, Colour colour) {
    ImageSetDest(dest);
    DrawLine(x1, y1, x2, y2, colour, LineMode::BoxFill);
}

// The two curtains over the play field; c = W/2 closes them completely.
void DrawCurtains(Handle dest, float c) {
    FillBox(dest, 0, 199, c, H(), kCurtain);
    FillBox(dest, W(), 199, W() - c, H(), kCurtain);
}

void Show(Handle image) { ImagePutAll(image, ScreenImage); }

// ---------------------------------------------------------------- preparation

struct ScrollSetup {
    float margin = 200;    // status-bar margin M
    bool drawHero = false;  // only a hero leaving an overworld zone is drawn in a scroll
};

ScrollSetup Prepare(std::string& zone, int kind) {
    ImagePutAll(TopLayer, MapLayer);  // the old picture keeps its top overlay
    ClearToTransparent(SpriteLayer);
    if (kind == kStairs || kind > kFadeReload) LoadZone(zone, 0);
    DrawZone(NextMapImage, NextMapImage, 1, 1);
    ImageClearColor(kNextMapKey, NextMapImage);
    ImageSetDest(ComposeImage);
    ScrollSetup setup;
    if (CurrentZone.ZoneType == kZoneOverworld) {
        setup.margin = 215;
        setup.drawHero = true;
    }
    return setup;
}

// ---------------------------------------------------------------- scrolls

void MoveHeroForScroll(int kind) {
    const float size = Player.SpriteSize;
    if (kind == kScrollNorth) Player.YPos = std::fmin(Player.YPos + kScrollStep, H() - (size + 25));
    else if (kind == kScrollEast) Player.XPos = std::fmax(Player.XPos - kScrollStep, size + 25);
    else if (kind == kScrollSouth) Player.YPos = std::fmax(Player.YPos - kScrollStep, size + 225);
    else Player.XPos = std::fmin(Player.XPos + kScrollStep, W() - (size + 25));
}

// The counter of a scroll, and where the two pictures sit for counter v.
struct ScrollCounter {
    float from, to, step;
};
struct ScrollPlacement {
    float nextX, nextY, mapX, mapY;
};

ScrollCounter CountScroll(int kind, float m) {
    if (kind == kScrollNorth) return {1, H() - m, kScrollStep};
    if (kind == kScrollEast) return {W(), 1, -kScrollStep};
    if (kind == kScrollSouth) return {H(), m, -kScrollStep};
    return {0, W(), kScrollStep};
}

ScrollPlacement PlaceScroll(int kind, float v, float m) {
    if (kind == kScrollNorth) return {0, v - (H() - m), 0, v};
    if (kind == kScrollEast) return {v - (m - 200), 0, v - W(), 0};
    if (kind == kScrollSouth) return {0, v - m, 0, v - H()};
    return {(m - 200) + (v - W()), 0, v, 0};
}

void Scroll(int kind, const ScrollSetup& setup) {
    const float m = setup.margin;
    const ScrollCounter counter = CountScroll(kind, m);
    CountFromTo(counter.from, counter.to, counter.step, [&](float v) {
        CheckMusicLoop();
        if (kind == kScrollSouth) FillBox(WaterLayer, 0, 0, W(), 200, kNextMapKey);
        const ScrollPlacement at = PlaceScroll(kind, v, m);
        ImagePutAll(WaterLayer, ComposeImage);
        ImagePutAt(NextMapImage, ComposeImage, at.nextX, at.nextY);
        ImagePutAt(MapLayer, ComposeImage, at.mapX, at.mapY);
        FillBox(ComposeImage, 0, 0, W(), 200, kBlack);
        ImagePutAll(HudLayer, ComposeImage);
        MoveHeroForScroll(kind);
        if (setup.drawHero) DrawPlayerImage(ComposeImage);
        Show(ComposeImage);
        ShowStep();
    });
}

// ---------------------------------------------------------------- curtains

// One step with the hero on the sprite layer beneath the map picture, which
// hides him wherever it is opaque. shadow: the dark box round the hero and
// his walk (stairs); without it he stands still (lake).
void HeroCurtainStep(float c, bool shown, Handle map, bool shadow, float walk) {
    ClearToTransparent(SpriteLayer);
    if (shadow) {
        FillBox(SpriteLayer, Player.XPos - 100, Player.YPos - 100, Player.XPos + 100, Player.YPos + 100, kCurtain);
        Player.YPos += walk;
        if (std::fmod(c, 4.0f) == 0) DrawPlayer();
    }
    DrawPlayerImage(SpriteLayer);
    ImagePutAll(WaterLayer, ComposeImage);
    ImagePutAll(SpriteLayer, ComposeImage);
    ImagePutAll(map, ComposeImage);
    ImagePutAll(HudLayer, ComposeImage);
    DrawCurtains(ComposeImage, c);
    if (!shown) return;
    Show(ComposeImage);
    ShowStep();
}

// The curtains open over the next zone, one pixel a step. An overworld zone
// gets its water beneath: the map picture is see-through there, and the
// curtains drawn in earlier steps would otherwise stay visible in the water.
// The water layer spans the whole page, so the status bar's band is blacked
// out before the status bar goes over it.
void OpenCurtains() {
    CurtainSteps(W() / 2, 0, -1, [&](float c, bool shown) {
        if (NextZone.ZoneType == kZoneOverworld) ImagePutAll(WaterLayer, ComposeImage);
        ImagePutAll(NextMapImage, ComposeImage);
        FillBox(ComposeImage, 0, 0, W(), 199, kBlack);
        ImagePutAll(HudLayer, ComposeImage);
        DrawCurtains(ComposeImage, c);
        if (!shown) return;
        Show(ComposeImage);
        ShowStep();
    });
}

void StartNextZoneMusic() { PlayMusic(NextZone.BGM); }

void StairsFromOverworld() {
    PlayMusic(kMusicStop);
    Player.ReturnX = Player.XPos;
    Player.ReturnY = Player.YPos;
    ImageClearColor(kSeeThrough, MapLayer);
    PlaySound("Stairs", -1);
    CurtainSteps(0, W() / 2, 2, [&](float c, bool shown) { HeroCurtainStep(c, shown, MapLayer, true, kStairsWalk); });
    PlacePlayerAfterTransition(CurrentZone.ZoneType);
    FaceAwayFromEdge();
    OpenCurtains();
    StartNextZoneMusic();
}

void StairsFromElsewhere() {
    PlayMusic(kMusicStop);
    CurtainSteps(0, W() / 2, 1, [&](float c, bool shown) {
        DrawCurtains(MapLayer, c);
        if (!shown) return;
        Show(MapLayer);
        ShowStep();
    });
    ImageClearColor(kSeeThrough, NextMapImage);
    Player.Direction = kSouth;
    const int left = CurrentZone.ZoneType;
    if (left < kZoneDark || (left == kZoneDark && CurrentZone.SubType == 2)) {
        PlacePlayerAfterTransition(left);
        SnapPlayerToGrid();
        Player.YPos += 60;
    } else {
        Player.XPos = Player.ReturnX;
        Player.YPos = Player.ReturnY + 20;
    }
    PlaySound("Stairs", -1);
    CurtainSteps(W() / 2, 0, -2, [&](float c, bool shown) { HeroCurtainStep(c, shown, NextMapImage, true, -kStairsWalk); });
    StartNextZoneMusic();
}

void Lake() {
    PlayMusic(kMusicStop);
    ImageClearColor(kSeeThrough, MapLayer);
    PlaySound("Stairs", -1);
    CurtainSteps(0, W() / 2, 2, [&](float c, bool shown) { HeroCurtainStep(c, shown, MapLayer, false, 0); });
    PlacePlayerAfterTransition(CurrentZone.ZoneType);
    FaceAwayFromEdge();
    OpenCurtains();
    StartNextZoneMusic();
}

void Restart() {
    PlayMusic(kMusicStop);
    ImageClearColor(kSeeThrough, MapLayer);
    // The status bar layer still holds whatever the menus drew on it.
    DrawHUD();
    PlacePlayerAfterTransition(CurrentZone.ZoneType);
    OpenCurtains();
    StartNextZoneMusic();
}

// ---------------------------------------------------------------- fades

void Fade(float from, float to, float step) {
    CountFromTo(from, to, step, [&](float level) {
        Game.AlphaEffect = static_cast<int16>(std::nearbyint(level));
        Game.RedrawHUD = 1;
        DrawFrame();
        CheckMusicLoop();
        ShowStep();
    });
}

void FadeAndReload(std::string& zone) {
    Fade(0, 250, 50);
    LoadZone(zone, 0);
    PrepareForPlayAhead(NextZone.ZoneType);
    PlacePlayerOnCode(1, 0);
    DrawZone(MapLayer, TopLayer, 1, 0);
    if (NextZone.BGM == 4) NextZone.BGM = 10;
    StartNextZoneMusic();
    Fade(250, 0, -50);
}

// ---------------------------------------------------------------- commit

// Makes the next zone the current one and leaves empty object layers for the
// next pass to paint afresh. The slow fades (6, 7) work on the zone already
// current: the current record and grid stay as they are, since an object
// deleted for good since the zone was entered is gone from SpawnMatrix only,
// and copying NextMatrix back would revive it (and a later save of the zone
// would write it back to the file).
void Commit(std::string& zone, bool keepCurrent) {
    if (keepCurrent) {
        NextZone = CurrentZone;
        NextMatrix = SpawnMatrix;
        SetZoneSize();
    } else {
        CurrentZone = NextZone;
        ActiveFile = zone;
        SetZoneSize();
        for (int y = 1; y <= CurrentZone.SpriteLimitY; ++y)
            for (int x = 1; x <= CurrentZone.SpriteLimitX; ++x) SpawnMatrix(x, y) = NextMatrix(x, y);
    }
    DrawZone(MapLayer, TopLayer, 0, 0);
    ImageSetDest(CollisionImage);
    ImageClear();
    ClearToTransparent(SpriteLayer);
    if (Game.DebugLevel != 0) ClearToTransparent(DebugImage);
    PlaySound("0", CurrentZone.AmbientSound);
    Game.RedrawHUD = 1;
    ImageSetDest(Game.DebugLevel != 0 ? DebugImage : SpriteLayer);
}

// ---------------------------------------------------------------- placement table

enum class Match { Exactly, AtLeast, Above };

struct PlacementRule {
    Match typeMatch;
    int type;  // the next zone's ZoneType
    Match modeMatch;
    int mode;  // the type of the zone being left
    enum Effect { OnArrivalCell, OnCaveTile, RedrawCurrent, FixedBottom } effect;
};

// First matching row wins.
constexpr PlacementRule kPlacementRules[] = {
    {Match::Exactly, kZoneDungeonRoom, Match::Exactly, kZoneOverworld, PlacementRule::OnArrivalCell},
    {Match::Exactly, kZoneOverworld, Match::Exactly, kZoneDungeonRoom, PlacementRule::OnCaveTile},
    {Match::Exactly, kZoneDark, Match::Exactly, kZoneOverworld, PlacementRule::OnArrivalCell},
    {Match::Exactly, kZoneOverworld, Match::Exactly, kZoneDark, PlacementRule::OnCaveTile},
    {Match::Exactly, kZoneOverworld, Match::Above, kZoneDungeonRoom, PlacementRule::RedrawCurrent},
    {Match::AtLeast, kZoneDark, Match::Exactly, kZoneOverworld, PlacementRule::FixedBottom},
};

bool Matches(Match how, int value, int against) {
    switch (how) {
        case Match::Exactly: return value == against;
        case Match::AtLeast: return value >= against;
        case Match::Above: return value > against;
    }
    return false;
}

// The overworld tile through which a cave or a dungeon is entered.
constexpr int kCaveTile = 31;

}  // namespace

void ChangeZone(std::string& Zone, int Kind) {
    if (Game.DebugLevel != 0) LogMessage("Engine -> Transition#:" + StringFromInt32(Kind) + " selected.", 1);
    StartPacing();

    ScrollSetup setup;
    if (Kind < kFadeOut || Kind > kFadeReload) {
        setup = Prepare(Zone, Kind);
        PrepareForPlayAhead(NextZone.ZoneType);  // while the transition shows
    }
    if (NextZone.BGM == 4) NextZone.BGM = 10;

    if (Kind == kScrollNorth || Kind == kScrollEast || Kind == kScrollSouth || Kind == kScrollWest) {
        Scroll(Kind, setup);
    } else if (Kind == kStairs) {
        if (CurrentZone.ZoneType == kZoneOverworld) StairsFromOverworld();
        else StairsFromElsewhere();
    } else if (Kind == kFadeOut) {
        Fade(0, 250, 5);
    } else if (Kind == kFadeIn) {
        Fade(250, 0, -5);
    } else if (Kind == kFadeReload) {
        FadeAndReload(Zone);
    } else if (Kind == kLake) {
        Lake();
    } else if (Kind == kRestart) {
        Restart();
    }

    const bool keepCurrent = Kind == kFadeOut || Kind == kFadeIn;
    Commit(Zone, keepCurrent);
    if (!keepCurrent) PrepareForPlay();
}

void PlacePlayerAfterTransition(int Mode) {
    const int nextType = NextZone.ZoneType;
    for (const PlacementRule& rule : kPlacementRules) {
        if (!Matches(rule.typeMatch, nextType, rule.type) || !Matches(rule.modeMatch, Mode, rule.mode)) continue;
        switch (rule.effect) {
            case PlacementRule::OnArrivalCell:
                PlacePlayerOnCode(1, 0);
                Player.Direction = kNorth;
                break;
            case PlacementRule::OnCaveTile:
                PlacePlayerOnCode(Game.TileBase + kCaveTile, 0);
                Player.Direction = kSouth;
                break;
            case PlacementRule::RedrawCurrent:
                DrawZone(MapLayer, TopLayer, 0, 0);
                break;
            case PlacementRule::FixedBottom:
                Player.Direction = kNorth;
                Player.XPos = W() / 2;
                Player.YPos = 700;
                break;
        }
        return;
    }
}

void PlacePlayerOnCode(int Code, int Current) {
    Player.XPos = W() / 2;
    Player.YPos = H() / 2;
    const bool current = Current == 1;
    const Zone& zone = current ? CurrentZone : NextZone;
    const ZoneGrid& grid = current ? SpawnMatrix : NextMatrix;
    for (int y = 1; y <= zone.SpriteLimitY; ++y) {
        for (int x = 1; x <= zone.SpriteLimitX; ++x) {
            const int cell = grid(x, y);
            if (cell != Code && cell != 1) continue;
            Player.XPos = Game.FieldLeft + Game.TileWidth * static_cast<float>(x - 1) + Game.TileWidth / 2;
            Player.YPos = Game.FieldTop + Game.TileHeight * static_cast<float>(y - 1) + Game.TileHeight / 2;
            if (Game.DebugLevel == 3)
                LogMessage("World -> Setting player position to: " + StringFromSingle(Player.XPos) + ":" +
                               StringFromSingle(Player.YPos),
                           3);
            if (zone.ZoneType == kZoneFullImage) Player.XPos += 5;
            if (cell != 1) return;
        }
    }
}

void FaceAwayFromEdge() {
    if (Player.XPos < W() / 2 - 150) Player.Direction = kEast;
    else if (Player.XPos > W() / 2 + 150) Player.Direction = kWest;
    else if (Player.YPos > H() - 200) Player.Direction = kNorth;
    else Player.Direction = kSouth;
}

void SnapPlayerToGrid() {
    const float column = std::floor((Player.XPos - Game.FieldLeft) / Game.TileWidth);
    const float row = std::floor((Player.YPos + 15 - Game.FieldTop) / Game.TileHeight);
    Player.XPos = Game.FieldLeft + Game.TileWidth * column + Player.SpriteSize;
    Player.YPos = Game.FieldTop + Game.TileHeight * row - Player.SpriteSize / 2.0f;
}
