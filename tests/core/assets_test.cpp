// The checked loads of the game's own pictures: only a whole PNG of a sane
// size is a picture; anything else is a damaged file, refused at once and
// named, and a missing file is named too.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/Assets.h"
#include "core/Global.h"
#include "core/scratch_dir.h"
#include "platform/platform_fixture.h"
#include "png_io.h"

namespace {

std::string BigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::uint32_t Crc(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::string Chunk(const std::string& type, const std::string& data) {
    return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian(Crc(type + data));
}

// A well-formed PNG header of the given size, 8-bit RGBA, with no pixel data after it.
std::string PngHeaderOnly(std::uint32_t w, std::uint32_t h) {
    const std::string ihdr = BigEndian(w) + BigEndian(h) + std::string{8, 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IEND", "");
}

// A 2 x 1 24-bit BMP (bottom-up rows, B G R order, rows padded to 4 bytes): red, then blue.
const std::string kBmp = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                          1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0,
                          0, 0, 0, 0, 0, 0, '\xFF', '\xFF', 0, 0, 0, 0};
const std::string kJpegStart = std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20) +
                               std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x10');

class PictureLoadTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        std::filesystem::create_directory(dir.Path("Images"));
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }

    void Write(const std::string& file, const std::string& bytes) const {
        std::ofstream(dir.Path(file), std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Read(const std::string& file) const {
        std::ifstream in(dir.Path(file), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The bytes of a real 16 x 16 PNG, as the platform writes them.
    std::string SmallPng() const {
        const std::vector<std::uint32_t> px(16 * 16, 0xFF336699u);
        EXPECT_TRUE(WritePng(dir.Path("Images/Made.png").string(), 16, 16, px.data()));
        return Read("Images/Made.png");
    }

    ScratchDir dir;
};

TEST_F(PictureLoadTest, OnlyAWholePngOfASaneSizeLoadsAndAnythingElseIsNamedAtOnce) {
    const std::string png = SmallPng();
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // none: no file at all
        std::uint32_t code;                 // 0: loads
    };
    const Case cases[] = {
        {"a PNG", png, 0},
        {"no file", std::nullopt, 53},
        {"an empty file", "", 75},
        {"a BMP", kBmp, 75},
        {"a JPEG", kJpegStart, 75},
        {"a PNG cut short", png.substr(0, png.size() / 2), 75},
        {"a PNG of 100000 x 100000", PngHeaderOnly(100000, 100000), 75},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir.Path("Images/Picture.png"));
        if (c.bytes) Write("Images/Picture.png", *c.bytes);
        Game.SubData = "";
        Handle loaded = 0;
        const auto start = std::chrono::steady_clock::now();
        const std::uint32_t code = RaisedCode([&] { loaded = LoadPicture("Picture"); });
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(c.code, code) << c.what;
        // Refused before any decoding: far within this, however loaded the machine.
        EXPECT_LT(took, std::chrono::seconds(30)) << c.what;
        if (c.code == 0) {
            ASSERT_GT(loaded, 0) << c.what;
            EXPECT_EQ(16, ImageWidth(loaded));
            EXPECT_EQ(0xFF336699u, ImagePixels(loaded)[255]);
        } else {
            EXPECT_EQ("Picture.png", Game.SubData.Trimmed()) << c.what;
        }
    }
}

}  // namespace
