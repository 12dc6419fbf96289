// The item tests: a headless run with the layers made, an overworld zone
// whose file and the save file go to a scratch folder, small pictures for
// every item, and the effects opened from a silent sound so that a test can
// ask whether one was played.
#pragma once

#include "platform/silent_wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Engine.h"
#include "core/Global.h"
#include "core/layers_fixture.h"
#include "core/scratch_dir.h"
#include "world/Maps.h"
#include "world/grid_on_file.h"

namespace items {

// Effect numbers (entries of SoundHandles) of the sounds the items play.
constexpr int kHit = 4, kShield = 6, kBomb = 10, kExpl = 11, kFlute = 12, kText = 13, kBoomerang = 14,
              kSecret = 16, kHeart = 17, kFanfare = 20, kZirel = 22, kItem = 23, kKey = 27, kVrakn = 28,
              kRefill = 29;

// The colour of every test picture unless a test gives one its own.
inline Colour PictureColour() { return ColorRgb(9, 99, 199); }

}  // namespace items

namespace {

class ItemsTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        ImageSetSource(CollisionImage);
        MakePictures();
        OpenEffects();
        CreateTimers();
        CurrentZone.Name = "Test";
        CurrentZone.BGM = 1;
        ActiveFile = "World\\Test.qlz";
        Game.ZoneName = "Test";
        Player.XPos = 500;
        Player.YPos = 480;
        Player.Direction = 3;
        Player.Frame = 1;
        Player.MovementEnabled = 1;
    }

    static Handle Solid(Colour c, int w = 2, int h = 2) {
        const Handle im = ImageNew(w, h);
        std::fill(ImagePixels(im), ImagePixels(im) + w * h, c);
        return im;
    }

    // One small picture for every image the items, the hold-up pose and the
    // hero's drawing may use.
    static void MakePictures() {
        const Handle p = Solid(items::PictureColour());
        for (Handle* h : {&BowImage, &BookImage, &FluteImage, &LadderImage, &ClockImage, &BombImage, &FoodImage,
                          &LaidBombImage, &SilverArrowImage})
            *h = p;
        for (Handle& h : HeartImages) h = p;
        for (Handle& h : HeartDropImages) h = p;
        for (Handle& h : ZirelImages) h = p;
        for (Handle& h : FairyImages) h = p;
        for (Handle& h : CandleImages) h = p;
        for (Handle& h : RingImages) h = p;
        for (Handle& h : KeyImages) h = p;
        for (Handle& h : HalvorinImages) h = p;
        for (Handle& h : WandImages) h = p;
        for (Handle& h : RaftImages) h = p;
        for (Handle& h : ShieldImages) h = p;
        for (Handle& h : WaterImages) h = p;
        for (Handle& h : ShopItemImages) h = p;
        for (Handle& h : OverworldTiles) h = p;
        for (Handle& h : GulporumImages) h = p;
        ArrowImages.Fill(p);
        BoomerangImages.Fill(p);
        SwordImages.Fill(p);
        SparkImages.Fill(p);
        PlayerImages.Fill(p);
        HeartImages(0) = 0;
        HeartDropImages(0) = 0;
        ShopItemImages(0) = 0;
    }

    void OpenEffects() {
        WriteSilence(dir_.Path("effect.wav").string(), 2);
        for (int n = 1; n <= SoundHandles.Upper(); ++n) SoundHandles(n) = SoundOpen("effect.wav");
        for (int n = 1; n <= AmbientHandles.Upper(); ++n) AmbientHandles(n) = SoundOpen("effect.wav");
    }
    static bool Played(int effect) { return SoundPlaying(SoundHandles(effect)); }
    static void Hush() {
        for (int n = 1; n <= SoundHandles.Upper(); ++n) SoundStop(SoundHandles(n));
    }

    static void WriteSilence(const std::string& path, double seconds) { WriteSilentWav(path, seconds); }

    // The centre of grid cell (column, row) of the current zone, as the spawner computes it.
    static float CellX(int column) { return Game.FieldLeft + Game.TileWidth * (column - 1) + Game.TileWidth / 2 - 1; }
    static float CellY(int row) { return Game.FieldTop + Game.TileHeight * (row - 1) + Game.TileHeight / 2 - 1; }

    // A special lying on a cell, as the spawner leaves a pickup.
    static Special& PutSpecial(int slot, std::string_view name, int column, int row, int master = 0) {
        Special& s = Specials(slot);
        s = Special{};
        s.Active = 1;
        s.Name = name;
        s.XPos = CellX(column);
        s.YPos = CellY(row);
        s.Size = Player.SpriteSize;
        s.Master = static_cast<int16>(master);
        return s;
    }
    static Sprite& PutSprite(int slot, std::string_view name, float x, float y, int size = 10) {
        Sprite& s = Sprites(slot);
        s = Sprite{};
        s.Active = 1;
        s.Name = name;
        s.XPos = x;
        s.YPos = y;
        s.Size = static_cast<int16>(size);
        s.Health = 1;
        return s;
    }

    // The hero record as the save file holds it.
    PlayerState Saved() const {
        PlayerState p{};
        const std::vector<unsigned char> bytes = dir_.Read("Data/Save.qls");
        EXPECT_GE(bytes.size(), sizeof(PlayerState));
        if (bytes.size() >= sizeof(PlayerState)) std::memcpy(&p, bytes.data(), sizeof(PlayerState));
        return p;
    }
    bool SaveWritten() const { return dir_.Exists("Data/Save.qls"); }
    bool ZoneWritten() const { return dir_.Exists("World/Test.qlz"); }


    // The collision pixel at a point, rounded as drawing rounds it (halves to even).
    static Colour CollisionAt(float x, float y) {
        return Collision(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
    }

    ScratchDir dir_;
};

}  // namespace
