// The hero's tests: a headless run with the layers made, a free overworld
// field, the hero standing in it, small pictures whose colours say which
// picture was drawn, and the effects the hero plays opened from a silent
// sound, so a test can ask whether one was played.
#pragma once

#include "platform/silent_wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/layers_fixture.h"
#include "core/scratch_dir.h"

namespace hero {

// Colours of the test pictures.
inline Colour TunicOf(int ring) {
    switch (ring) {
        case 1: return ColorRgb(184, 248, 24);  // the green the flash replaces
        case 2: return ColorRgb(0, 0, 200);
        default: return ColorRgb(200, 0, 0);
    }
}
inline Colour PoseOf(int direction, int frame, int ring) { return ColorRgb(direction * 50, frame * 40, ring * 60); }
inline Colour ShieldOf(int direction) { return ColorRgb(1, 2, 100 + direction); }
inline Colour RaftOf(int direction) { return ColorRgb(3, 4, 100 + direction); }
inline Colour BlobOf(int frame) { return frame == 2 ? ColorRgb(255, 160, 68) : ColorRgb(5, 6, 100 + frame); }
inline Colour BladeOf(int direction, int kind) { return ColorRgb(7, 8, direction * 10 + kind); }

// Effect numbers of the sounds the hero plays.
constexpr int kSlash = 1, kSwordShoot = 2, kHurt = 3, kShield = 6, kFanfare = 20, kItem = 23;

}  // namespace hero

namespace {

class HeroTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        MakePictures();
        OpenEffects();
        // The attack latch's timer, as the engine's start-up makes it.
        AttackTimer = EventTimerNew();
        EventTimerSet(AttackTimer, 0.25, ReleaseAttackLatch);
        Player.XPos = 500;
        Player.YPos = 480;
    }

    static Handle Picture(const std::vector<Colour>& pixels, int w, int h) {
        const Handle im = ImageNew(w, h);
        std::copy(pixels.begin(), pixels.end(), ImagePixels(im));
        return im;
    }
    static Handle Solid(Colour c) { return Picture({c, c, c, c}, 2, 2); }

    // Each hero picture is its tunic on the left half and its pose on the right.
    static void MakePictures() {
        for (int d = 1; d <= 4; ++d)
            for (int f = 1; f <= 5; ++f)
                for (int t = 1; t <= 3; ++t) {
                    const Colour tunic = hero::TunicOf(t), pose = hero::PoseOf(d, f, t);
                    PlayerImages(d, f, t) = Picture({tunic, pose, tunic, pose}, 2, 2);
                }
        for (int d = 1; d <= 4; ++d) {
            ShieldImages(d) = Solid(hero::ShieldOf(d));
            RaftImages(d) = Solid(hero::RaftOf(d));
            for (int k = 1; k <= 6; ++k) SwordImages(d, k) = Solid(hero::BladeOf(d, k));
        }
        for (int f = 1; f <= 3; ++f) GulporumImages(f) = Solid(hero::BlobOf(f));
    }

    void OpenEffects() {
        WriteSilence(dir_.Path("effect.wav").string(), 2);
        for (int n : {hero::kSlash, hero::kSwordShoot, hero::kHurt, hero::kShield, hero::kFanfare, hero::kItem})
            SoundHandles(n) = SoundOpen("effect.wav");
    }
    static bool Played(int effect) { return SoundPlaying(SoundHandles(effect)); }
    static void SilenceEffects() {
        for (Handle& h : SoundHandles)
            if (h != 0) SoundStop(h);
    }

    static void WriteSilence(const std::string& path, double seconds) { WriteSilentWav(path, seconds); }

    // A sprite in slot `slot`, active, as an enemy the sword can meet.
    static Sprite& Enemy(int slot, std::string_view name, int health = 10, int direction = 1) {
        Sprite& s = Sprites(slot);
        s = Sprite{};
        s.Active = 1;
        s.Name = name;
        s.Health = static_cast<int16>(health);
        s.Direction = static_cast<int16>(direction);
        return s;
    }

    static void Box(Handle image, int x1, int y1, int x2, int y2, Colour c) {
        ImageSetDest(image);
        DrawLine(x1, y1, x2, y2, c, LineMode::BoxFill);
    }

    ScratchDir dir_;
};

}  // namespace
