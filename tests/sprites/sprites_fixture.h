// Shared set-up of the sprite-system tests: the layers of a headless run, a
// black collision image to paint small fixtures on, live objects placed by
// hand, and silent sound effects whose playing can be asked about.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/layers_fixture.h"
#include "core/scratch_dir.h"

namespace {

// Effect numbers of the sounds these tests listen for.
constexpr int kHitSound = 4;
constexpr int kKillSound = 5;
constexpr int kShieldSound = 6;
constexpr int kBossHitSound = 7;

class SpritesTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        ImageSetSource(CollisionImage);
        for (int n : {kHitSound, kShieldSound, kBossHitSound}) SoundHandles(n) = SoundOpen(Silence());
    }

    // A filled box of the collision image, corners inclusive.
    static void Paint(int x1, int y1, int x2, int y2, Colour c) {
        ImageSetDest(CollisionImage);
        DrawLine(x1, y1, x2, y2, c, LineMode::BoxFill);
    }
    static void Dot(int x, int y, Colour c) { Paint(x, y, x, y, c); }

    static Sprite& PutSprite(int slot, const char* name, float x, float y, int size = 10, int direction = 1) {
        Sprite& s = Sprites(slot);
        s = Sprite{};
        s.Active = 1;
        s.Name = name;
        s.XPos = x;
        s.YPos = y;
        s.Size = static_cast<int16>(size);
        s.Direction = static_cast<int16>(direction);
        return s;
    }
    static Special& PutSpecial(int slot, const char* name, int damage) {
        Special& s = Specials(slot);
        s = Special{};
        s.Active = 1;
        s.Name = name;
        s.Damage = static_cast<int16>(damage);
        return s;
    }
    static Projectile& PutProjectile(int slot, const char* name, float x, float y, int direction, int fromPlayer) {
        Projectile& p = Projectiles(slot);
        p = Projectile{};
        p.Active = 1;
        p.Name = name;
        p.XPos = x;
        p.YPos = y;
        p.Direction = static_cast<int16>(direction);
        p.FromPlayer = static_cast<int16>(fromPlayer);
        return p;
    }

    static bool Played(int effect) { return SoundPlaying(SoundHandles(effect)); }
    static void Hush() {
        for (int n : {kHitSound, kShieldSound, kBossHitSound}) SoundStop(SoundHandles(n));
    }

private:
    // A second of silence as an 8-bit mono WAV in the scratch folder.
    std::string Silence() {
        const std::string path = scratch_.Path("silence.wav").string();
        if (std::ifstream(path).good()) return path;
        constexpr std::uint32_t kRate = 4000;
        std::vector<std::uint8_t> b;
        const auto put = [&b](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        const auto tag = [&b](const char* t) {
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
        };
        tag("RIFF");
        put(36 + kRate, 4);
        tag("WAVE");
        tag("fmt ");
        put(16, 4);
        put(1, 2);  // PCM
        put(1, 2);  // mono
        put(kRate, 4);
        put(kRate, 4);
        put(1, 2);
        put(8, 2);
        tag("data");
        put(kRate, 4);
        b.insert(b.end(), kRate, 128);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return path;
    }

    ScratchDir scratch_;
};

}  // namespace
