#include "objects/bosses/Orbix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/Global.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "objects/enemies/EnemyStep.h"
#include "sprites/Hurt.h"
#include "sprites/Kill.h"
#include "sprites/Probes.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Wander.h"

void InitOrbix(Sprite& s, int, const SpawnArgs&) {
    s.Health = 12;
    s.Damage = 4.0f;
    s.Size = 15;
    s.Speed = 0.25f;
    s.MaxDelay = 2;
    s.Frame = 1;
    s.MaxCount = RandomWhole(100, 100);
    s.Direction = RandomWhole(4, 1);
    s.WalkBase = 100;
    s.WalkRange = 100;
    s.Flying = 1;
    s.LootGroup = 4;
    s.Hostile = 1;
    StepFromDirection(s);
    // Stage stays 0: the Orbix's first turn sends out its satellites.
}

void InitOrbixSatellite(Sprite& s, int, const SpawnArgs& a) {
    s.ControlLoc = a.Value;
    s.Angle = a.Value2;
    s.Frame = RandomWhole(2, 1);
    // A satellite starts on its core, wherever it was asked for.
    if (const Sprite* core = OwnerSprite(a.Value)) {
        s.XPos = core->XPos;
        s.YPos = core->YPos;
    }
    s.Health = 4;
    s.Damage = 4.0f;
    s.Size = 10;
    s.Speed = 0.075f;
    s.MaxDelay = 2;
    s.Flying = 1;
}

// ---------------------------------------------------------------- per frame

namespace {

// The eye's stages.
constexpr int16 kSettingUp = 0;  // its first frame sends out the satellites
constexpr int16 kDrifting = 1;

// The orbit patterns that the code and the table below name.
constexpr int16 kResting = 0;
constexpr int16 kWidening = 1;
constexpr int16 kOpening = 10;  // the only pattern in which the eye can be struck
constexpr int16 kSettling = 11;

constexpr int kSatellites = 8;
// Their angles on the ring in radians, in the order they are sent out.
constexpr std::array<float, kSatellites> kSatelliteAngles = {0.0f, 0.9f, 1.65f, 2.4f, 3.15f, 3.9f, 4.65f, 5.4f};

constexpr float kRest = 100;   // both radii while the ring rests
constexpr float kWide = 200;   // the widest radius
constexpr float kFolded = 0;   // the swinging radius turns here and at kWide
constexpr float kStep = 2;     // pixels per frame of every radius change
constexpr float kWakeChance = 0.1f;   // per frame, from rest to widening
constexpr float kTurnChance = 0.1f;   // per draw of a held pattern
constexpr float kSettleChance = 0.5f; // per frame of the fold, with both radii past rest

constexpr int kEyeWiden = 5;  // the eye's picture is this much wider than its box on each side
Colour EyeFlash() { return ColorRgb(104, 136, 255); }
Colour SatelliteFlash() { return ColorRgb(255, 160, 68); }
constexpr int kEyePart = 1, kSatellitePart = 2;

// How a pattern moves the radii each frame.
enum class Motion {
    Steps,    // RadiusX + stepX, RadiusY + stepY
    Closes,   // as Steps, and the fold to come is set to swing downwards (Angle = -kStep)
    Swings,   // RadiusX + stepX; RadiusY + Angle, which turns at kFolded and kWide
    Settles,  // as Steps, each radius only while it is past kRest
};

// Which radius a pattern waits for to reach its mark.
enum class Until { Never, X, Y, Both };

// One orbit pattern: how the radii move and how it moves on.
struct OrbitPattern {
    Motion motion;
    float stepX, stepY;
    Until until;
    float mark;  // the radius that moves it on to `then`
    int16 then;
    std::array<int16, 3> draws;  // a held pattern's kTurnChance draws: each success sets its pattern, the later winning
    bool mayBreakOff;            // kSettleChance with both radii past kRest sets kSettling
};

constexpr int16 kNone = -1;
constexpr std::array<int16, 3> kNoDraws = {kNone, kNone, kNone};
constexpr Motion kSteps = Motion::Steps, kCloses = Motion::Closes, kSwings = Motion::Swings,
                 kSettles = Motion::Settles;

// The ring widens, holds, narrows, flattens and, from the wide ring, closes
// sideways and folds flat through the eye, opening and closing again until it
// settles back to rest.
constexpr std::array<OrbitPattern, 12> kOrbitPatterns = {{
    //                     motion    stepX   stepY   until         mark     then      draws          breaks off
    /*  0 resting      */ {kSteps,   0,      0,      Until::Never, 0,       0,        kNoDraws,      false},
    /*  1 widening     */ {kSteps,   kStep,  kStep,  Until::X,     kWide,   2,        kNoDraws,      false},
    /*  2 wide         */ {kSteps,   0,      0,      Until::Never, 0,       0,        {3, 4, 8},     false},
    /*  3 narrowing    */ {kSteps,   -kStep, -kStep, Until::X,     kRest,   kResting, kNoDraws,      false},
    /*  4 flattening   */ {kSteps,   0,      -kStep, Until::Y,     kRest,   5,        kNoDraws,      false},
    /*  5 flat         */ {kSteps,   0,      0,      Until::Never, 0,       0,        {6, 7, kNone}, false},
    /*  6 unflattening */ {kSteps,   0,      kStep,  Until::Y,     kWide,   2,        kNoDraws,      false},
    /*  7 sideways in  */ {kSteps,   -kStep, 0,      Until::X,     kRest,   kResting, kNoDraws,      false},
    /*  8 closing      */ {kCloses,  -kStep, 0,      Until::X,     kRest,   9,        kNoDraws,      false},
    /*  9 collapsing   */ {kSwings,  -kStep, 0,      Until::X,     kFolded, kOpening, kNoDraws,      true},
    /* 10 opening      */ {kSwings,  kStep,  0,      Until::X,     kWide,   9,        kNoDraws,      true},
    /* 11 settling     */ {kSettles, -kStep, -kStep, Until::Both,  kRest,   kResting, kNoDraws,      false},
}};

bool Reached(const Sprite& eye, Until until, float mark) {
    switch (until) {
        case Until::X:
            return eye.RadiusX == mark;
        case Until::Y:
            return eye.RadiusY == mark;
        case Until::Both:
            return eye.RadiusX == mark && eye.RadiusY == mark;
        case Until::Never:
            break;
    }
    return false;
}

// A settling radius steps only while it is past the rest.
void StepRadius(float& radius, float step, bool settles) {
    if (!settles || radius > kRest) radius += step;
}

// The eye's first frame: the ring at rest and its eight satellites sent out.
void SendOutSatellites(int Index) {
    Sprite& s = Sprites(Index);
    s.Stage = kDrifting;
    s.RadiusX = kRest;
    s.RadiusY = kRest;
    s.Segments = kSatellites;
    for (const float angle : kSatelliteAngles)
        SpawnSprite("SOrbi", s.XPos, s.YPos, 0, static_cast<float>(Index), angle, 0);
}

// The ring turns no faster along its rim than it does at rest. Wider, a
// satellite would cross more than its own box between two of the blade's
// tests (every second frame) and could pass through it unhit.
float TurnStep(const Sprite& satellite, const Sprite& eye) {
    const float radius = std::max(std::abs(eye.RadiusX), std::abs(eye.RadiusY));
    return radius > kRest ? satellite.Speed * kRest / radius : satellite.Speed;
}

void DrawEye(int Index) {
    const Sprite& s = Sprites(Index);
    const Handle image = OrbixImages(kEyePart, s.Frame);
    if (s.Hurt != 0) {
        HurtSprite(Index, image, EyeFlash(), 0, kEyeWiden);
        return;
    }
    PutEnemyImage(Index, image, kEyeWiden);
    ImageSetDest(CollisionImage);
    if (s.Frame2 == kOpening) PaintEnemyBox(Index, 0, 0);
}

}  // namespace

void StepOrbitPattern(Sprite& Eye, PercentDraw Draw) {
    if (Eye.Frame2 < 0 || Eye.Frame2 >= static_cast<int>(kOrbitPatterns.size())) return;
    const OrbitPattern& p = kOrbitPatterns[static_cast<std::size_t>(Eye.Frame2)];
    const bool settles = p.motion == Motion::Settles;
    StepRadius(Eye.RadiusX, p.stepX, settles);
    StepRadius(Eye.RadiusY, p.stepY, settles);
    if (p.motion == Motion::Swings) {
        Eye.RadiusY += Eye.Angle;
        if (Eye.RadiusY == kFolded) Eye.Angle = kStep;
        if (Eye.RadiusY == kWide) Eye.Angle = -kStep;
    }
    if (p.motion == Motion::Closes) Eye.Angle = -kStep;
    if (Reached(Eye, p.until, p.mark)) Eye.Frame2 = p.then;
    for (const int16 next : p.draws) {
        if (next != kNone && Draw(kTurnChance) == 1) Eye.Frame2 = next;
    }
    if (p.mayBreakOff) {
        const bool breaks = Draw(kSettleChance) == 1;  // drawn every frame of the fold
        if (breaks && Eye.RadiusX > kRest && Eye.RadiusY > kRest) Eye.Frame2 = kSettling;
    }
}

void UpdateOrbix(int Index) {
    Sprite& s = Sprites(Index);
    switch (s.Stage) {
        case kSettingUp:
            SendOutSatellites(Index);  // it does not drift on this frame
            break;
        case kDrifting: {
            WanderSprite(8, Index, s.WalkRange, s.WalkBase, 0);
            const bool wakes = Chance(kWakeChance) == 1;  // drawn every frame, whatever the pattern
            if (s.Frame2 == kResting && wakes) s.Frame2 = kWidening;
            // With no satellite left the ring stays open, and so does the eye.
            if (s.Segments == 0 && s.Frame2 != kOpening) s.Frame2 = kOpening;
            break;
        }
        default:
            break;
    }
    StepOrbitPattern(s);
    if (AnimationDue(s)) ToggleFrame(s.Frame);
    DrawEye(Index);
}

void UpdateOrbixSatellite(int Index) {
    Sprite& s = Sprites(Index);
    // A satellite goes with its eye: one whose eye has died would circle
    // whatever takes the eye's slot next.
    const int eye = OwnerSlot(Index);
    if (eye == 0) {
        RemoveSprite(Index);
        return;
    }
    if (IsDirection(Player.Direction)) s.Direction = static_cast<int16>(OppositeDirection(Player.Direction));

    // Placed from the angle before this frame's step, around the eye where it
    // stands now: already moved this frame when its slot is the lower one.
    const Sprite& e = Sprites(eye);
    const float x = e.XPos + e.RadiusX * std::cos(s.Angle);
    const float y = e.YPos + e.RadiusY * std::sin(s.Angle);
    s.Angle += TurnStep(s, e);
    s.XPos = x;
    s.YPos = y;

    CheckSpriteContact(s.XPos, s.YPos, static_cast<float>(s.Size), Index);
    if (AnimationDue(s)) ToggleFrame(s.Frame);
    const Handle image = OrbixImages(kSatellitePart, s.Frame);
    if (s.Hurt == 0) {
        DrawEnemy(Index, image);
    } else {
        HurtSprite(Index, image, SatelliteFlash(), 0, 0);
    }
}
