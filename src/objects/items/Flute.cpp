// The flute and the lakes it dries. Every lake piece of the zone fades into
// dry ground over 255 frames once the flute has been played; then the piece
// that hides the stairs rewrites the zone for good (dry tiles, stairs in its
// own cell) and becomes the stairs into the secret zone.
#include "objects/items/Flute.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Objects.h"
#include "core/TerrainFooting.h"
#include "core/WorldChanges.h"
#include "objects/items/Items.h"
#include "sound/Audio.h"
#include "world/Draw.h"
#include "world/Maps.h"

namespace {

enum LakeStage : int16 { Waiting = 0, Fading = 1, Faded = 2, Gone = 3, Stairs = 4 };
constexpr int16 kOpaque = 255;
// Piece n fades into overworld tile n + 21 (the dry ground); the stairs are 65.
constexpr int kDryTileBase = 21;
constexpr int kStairsTile = 65;
// Lake codes relative to the tile base: pieces 1..9, the hiding piece, the stairs.
constexpr int kFirstPiece = 97;
constexpr int kLastPiece = 105;
constexpr int kHidingPiece = 106;
constexpr int kStairsCell = 107;
// A piece's cell becomes plain ground: code - 75 (tile base + 22 to + 30).
constexpr int kToDryGround = 75;

bool HidesTheStairs(const Special& piece) { return piece.Name.chars[4] == 'X'; }

void PutInBox(Handle image, const Special& piece) {
    PutItemImage(image, piece.XPos - piece.HalfWidth, piece.YPos - piece.HalfHeight, piece.XPos + piece.HalfWidth,
                 piece.YPos + piece.HalfHeight);
}

// One step of the fade: the dry tile at alpha Counter over the lake. The
// copy is made, drawn and freed here.
void FadeStep(Special& piece) {
    const Handle copy = ImageCopy(OverworldTiles(piece.Frame + kDryTileBase));
    piece.Counter = static_cast<int16>(piece.Counter + 1);
    ImageSetAlpha(piece.Counter, copy);
    ImageClearColor(ColorRgb(255, 255, 255), copy);
    PutInBox(copy, piece);
    ImageFree(copy);
    if (piece.Counter == kOpaque) piece.Stage = Faded;
}

// The lake is gone for good: written into the zone once, with every change.
void DryTheLake(Special& piece) {
    const int base = Game.TileBase;
    for (int j = kFirstPiece; j <= kLastPiece; ++j) ReplaceSprite(base + j, base + j - kToDryGround, 1);
    ReplaceSprite(base + kHidingPiece, base + kStairsCell, 1);
    SaveZone();
    DrawZone(MapLayer, TopLayer, 0, 0);
    PlaySound("Secret", -1);
    piece.Name = "DLake";
    piece.Stage = Stairs;
}

}  // namespace

void UseFlute() {
    PlaySound("Flute", -1);
    Player.FluteUsed = 1;
    for (int i = 1; i <= Game.SlotCount; ++i) {
        Sprite& s = Sprites(i);
        if (s.Name != "Veska") continue;
        // The urchin boss shrinks only from its first stage; the search ends at it either way.
        if (s.Stage == 1) s.Stage = 2;
        break;
    }
}

void UpdateLake(int Index) {
    Special& piece = Specials(Index);
    if (piece.Stage == Waiting) {
        if (piece.Name == "DLakS") piece.Stage = Stairs;
        if (Player.FluteUsed == 1) piece.Stage = Fading;
    } else if (piece.Stage == Fading) {
        FadeStep(piece);
    } else if (piece.Stage == Faded && HidesTheStairs(piece)) {
        DryTheLake(piece);
    } else if (piece.Stage == Faded) {
        piece.Stage = Gone;
    } else if (piece.Stage == Gone) {
        RemoveSpecial(Index);
    } else if (piece.Stage == Stairs) {
        PutInBox(OverworldTiles(kStairsTile), piece);
        const float x1 = piece.XPos - piece.HalfWidth, y1 = piece.YPos - piece.HalfHeight;
        const float x2 = piece.XPos + piece.HalfWidth, y2 = piece.YPos + piece.HalfHeight;
        const Colour stairs = ColorRgb(Collide::Exit, 0, Collide::LakeStairsBlue);
        PaintItemBox(x1, y1, x2, y2, stairs);
        KeepFixedBox(x1, y1, x2, y2, stairs);  // the lake's tile under them is no wall to the hero who walks in
    }
}

// ---------------------------------------------------------------- start values

void InitLake(Special& s, int, const SpawnArgs& a) {
    // A lake piece's box is the full cell.
    s.HalfWidth = ToInt16(Game.TileWidth / 2.0f);
    s.HalfHeight = ToInt16(Game.TileHeight / 2.0f);
    s.Master = ToInt16(a.Value);
    // The last letter picks the shore piece: a digit is that piece, "X" the
    // fifth, anything else (the "S" of "DLakS") none.
    const char last = s.Name.chars[4];
    s.Frame = last == 'X' ? 5 : ToInt16(StringToNumber(std::string(1, last)));
}
