#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/temp_folder.h"
#include "platform/platform_fixture.h"
#include "png_io.h"

namespace {

namespace fs = std::filesystem;

// A folder of pictures, one broken, and a picture outside it.
class ImagePreloadTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        fs::create_directories(dir_ / "Pics");
        for (int i = 0; i < kCount; ++i) {
            std::vector<std::uint32_t> px(static_cast<std::size_t>(8 + i) * 5, 0xFF000000u | (i * 4099u));
            px[0] = 0x80FFFFFFu;
            pictures_.push_back(px);
            ASSERT_TRUE(WritePng(Path(i), 8 + i, 5, px.data()));
        }
        // Large ones, kept in runs of equal pixels until taken, or not when
        // the runs are short.
        std::vector<std::uint32_t> runs(kLarge * kLarge, 0xFF2040F0u), noise(kLarge * kLarge);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (i % 37 < 3) runs[i] = 0x80FFFFFFu;
            noise[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        }
        pictures_.push_back(runs);
        pictures_.push_back(noise);
        ASSERT_TRUE(WritePng(Path(kCount), kLarge, kLarge, runs.data()));
        ASSERT_TRUE(WritePng(Path(kCount + 1), kLarge, kLarge, noise.data()));
        std::ofstream(dir_ / "Pics" / "Broken.png") << "not a picture";
        ASSERT_TRUE(WritePng((dir_ / "Outside.png").string(), 2, 2, pictures_[0].data()));
    }
    void TearDown() override {
        ImagePreloadEnd();
        PlatformTest::TearDown();
    }
    std::string Path(int i) const { return (dir_ / "Pics" / ("P" + std::to_string(i) + ".png")).string(); }

    static constexpr int kCount = 24;  // small ones; two large ones follow
    static constexpr int kLarge = 300;
    TempFolder temp_{"quenholt-preload"};  // a folder of its own: another run of the tests may share the machine
    const fs::path dir_ = temp_.Path();
    std::vector<std::vector<std::uint32_t>> pictures_;
};

// Loaded in any order, while the workers may still be busy: the same pictures
// and the same failures as without the preload, a picture loaded twice or
// after the end, and one from elsewhere, included.
TEST_F(ImagePreloadTest, LoadsGiveWhatTheyGiveWithoutIt) {
    ImagePreload((dir_ / "Pics").string());
    for (int i = kCount + 1; i >= 0; i -= 2) EXPECT_EQ(PixelsOf(ImageLoad(Path(i))), pictures_[i]) << i;
    EXPECT_EQ(ImageLoad((dir_ / "Pics" / "Broken.png").string()), -1);
    EXPECT_EQ(ImageLoad((dir_ / "Pics" / "Missing.png").string()), -1);
    EXPECT_EQ(ImageWidth(ImageLoad((dir_ / "Outside.png").string())), 2);
    EXPECT_EQ(PixelsOf(ImageLoad(Path(kCount - 1))), pictures_[kCount - 1]) << "loaded again";
    ImagePreloadEnd();
    for (int i = 0; i < kCount; i += 2) EXPECT_EQ(PixelsOf(ImageLoad(Path(i))), pictures_[i]) << i;
}

// Kept small, then taken before, while and after the workers make them whole
// again: from runs and from pixels alike.
TEST_F(ImagePreloadTest, LargePicturesComeBackWhole) {
    for (int wait : {0, 1, 300}) {
        ImagePreload((dir_ / "Pics").string());
        ImagePreloadKeepSmall();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ImagePreloadWanted();
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        EXPECT_EQ(PixelsOf(ImageLoad(Path(kCount))), pictures_[kCount]) << wait;
        EXPECT_EQ(PixelsOf(ImageLoad(Path(kCount + 1))), pictures_[kCount + 1]) << wait;
        EXPECT_EQ(PixelsOf(ImageLoad(Path(2))), pictures_[2]) << wait;
        ImagePreloadEnd();
    }
}

// The back end's reset, as between two runs, with workers still at it.
TEST_F(ImagePreloadTest, AResetWhileDecodingLeavesNothingBehind) {
    ImagePreload((dir_ / "Pics").string());
    headless::Stop();
    headless::Start();
    EXPECT_EQ(PixelsOf(ImageLoad(Path(3))), pictures_[3]);
}

TEST_F(ImagePreloadTest, AMissingFolderPreloadsNothing) {
    ImagePreload((dir_ / "None").string());
    EXPECT_EQ(PixelsOf(ImageLoad(Path(1))), pictures_[1]);
}

}  // namespace
