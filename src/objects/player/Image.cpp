// The hero's picture: his pose in the tunic colour of his ring, the flash in
// random colours while hurt or while the clock holds the world, the raft under
// him, the magic shield over him and the blob that holds him.
#include "objects/player/Image.h"

#include "core/Global.h"
#include "core/Math.h"
#include "core/Names.h"
#include "world/Tiles.h"

namespace {

constexpr Colour kTunicGreen = Opaque(184, 248, 24);
constexpr Colour kBlobColour = Opaque(255, 160, 68);
constexpr int kAttackPose = 3;
constexpr int kLastShieldFrame = 2;

struct Box {
    float x1, y1, x2, y2;
};

Box HeroBox() {
    const float s = Player.SpriteSize;
    return {Player.XPos - s, Player.YPos - s, Player.XPos + s, Player.YPos + s};
}

// A table entry that was never filled (0) draws nothing; a picture that failed
// to load (-1) is an error where it is used.
void Put(Handle picture, Handle dest, const Box& b) {
    if (picture == 0) return;
    ImagePut(picture, dest, b.x1, b.y1, b.x2, b.y2);
}

// Each part drawn apart from 1 to 253.
Colour RandomColour() {
    const int r = static_cast<int>(RandomRange(254, 0, 0, "+"));
    const int g = static_cast<int>(RandomRange(254, 0, 0, "+"));
    const int b = static_cast<int>(RandomRange(254, 0, 0, "+"));
    return ColorRgb(r, g, b);
}

// A recoloured copy, put and released at once.
void PutRecoloured(Handle picture, Colour from, Handle dest, const Box& b) {
    if (picture == 0) return;
    const Handle copy = SwapColor(picture, from, RandomColour());
    Put(copy, dest, b);
    ImageFree(copy);
}

// The two probe points of the leading edge, as circles on the debug layer.
void DrawProbePoints() {
    struct Point {
        float x, y;
    };
    const float x = Player.XPos, y = Player.YPos, s = Player.SpriteSize, c = Player.CheckOffset;
    Point a{}, b{};
    switch (Player.Direction) {
        case kNorth: a = {x - s + c, y - s}; b = {x + s - c, y - s}; break;
        case kEast: a = {x + s, y - s + c}; b = {x + s, y + s - c}; break;
        case kSouth: a = {x - s + c, y + s}; b = {x + s - c, y + s}; break;
        case kWest: a = {x - s, y - s + c}; b = {x - s, y + s - c}; break;
        default: return;
    }
    ImageSetDest(DebugImage);
    DrawCircle(a.x, a.y, 5, ColorRgb(100, 254, 0));
    DrawCircle(b.x, b.y, 5, ColorRgb(100, 254, 0));
}

// Facing north the shield is behind him; in the attack and hold-up poses his
// arms are elsewhere.
void DrawShield(Handle dest) {
    if (Player.HaveMagicShield == 1 && Player.Direction != kNorth && Player.Frame <= kLastShieldFrame)
        Put(ShieldImages(Player.Direction), dest, HeroBox());
}

// On the raft facing east or west the raft covers the lower three quarters.
void DrawRaft(Handle dest) {
    Box b = HeroBox();
    if (IsHorizontal(Player.Direction)) b.y1 = Player.YPos - Player.SpriteSize / 2.0f;
    Put(RaftImages(Player.Direction), dest, b);
}

// The flash starts from the green tunic, whatever ring he wears.
void DrawFlashing(Handle dest) {
    const int frame = Player.PrimaryAttacking == 1 ? kAttackPose : Player.Frame;
    PutRecoloured(PlayerImages(Player.Direction, frame, 1), kTunicGreen, dest, HeroBox());
    DrawShield(dest);
}

void DrawAttacking(Handle dest) {
    Box b = HeroBox();
    b.x1 -= Player.WidthMod;
    b.x2 += Player.WidthMod;
    Put(PlayerImages(Player.Direction, kAttackPose, Player.Ring), dest, b);
}

void DrawStanding(Handle dest) {
    if (Player.OnRaft != 0) DrawRaft(dest);
    Put(PlayerImages(Player.Direction, Player.Frame, Player.Ring), dest, HeroBox());
    DrawShield(dest);
}

// The blob that swallowed him, over everything, flashing while it is hurt.
void DrawHoldingBlob(Handle dest) {
    const int g = Player.GulporumLocked;
    if (g < 1 || g > Sprites.Upper() || Sprites(g).Active != 1) return;
    const Sprite& blob = Sprites(g);
    const float s = blob.Size;
    const Box b{blob.XPos - s, blob.YPos - s, blob.XPos + s, blob.YPos + s};
    if (blob.Hurt == 0)
        Put(GulporumImages(blob.Frame), dest, b);
    else
        PutRecoloured(GulporumImages(2), kBlobColour, dest, b);
}

}  // namespace

void DrawPlayerImage(Handle Dest) {
    if (Game.DebugLevel != 0) DrawProbePoints();
    ImageSetDest(Dest);
    if (Player.IsHurt != 0 || Player.TimeFreeze == 1)
        DrawFlashing(Dest);
    else if (Player.PrimaryAttacking == 1)
        DrawAttacking(Dest);
    else
        DrawStanding(Dest);
    if (Player.GulporumLocked != 0) DrawHoldingBlob(Dest);
}
