#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform_fixture.h"
#include "png_io.h"

namespace {

namespace fs = std::filesystem;

// A folder of pictures, one broken, and a picture outside it.
class ImagePreloadTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Each test runs as a process of its own, perhaps beside the others.
        dir_ = fs::path(::testing::TempDir()) /
               ("image_preload_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Pics");
        for (int i = 0; i < kCount; ++i) {
            std::vector<std::uint32_t> px(static_cast<std::size_t>(8 + i) * 5, 0xFF000000u | (i * 4099u));
            px[0] = 0x80FFFFFFu;
            pictures_.push_back(px);
            ASSERT_TRUE(WritePng(Path(i), 8 + i, 5, px.data()));
        }
        std::ofstream(dir_ / "Pics" / "Broken.png") << "not a picture";
        ASSERT_TRUE(WritePng((dir_ / "Outside.png").string(), 2, 2, pictures_[0].data()));
    }
    void TearDown() override {
        ImagePreloadEnd();
        fs::remove_all(dir_);
        PlatformTest::TearDown();
    }
    std::string Path(int i) const { return (dir_ / "Pics" / ("P" + std::to_string(i) + ".png")).string(); }

    static constexpr int kCount = 24;
    fs::path dir_;
    std::vector<std::vector<std::uint32_t>> pictures_;
};

// Loaded in any order, while the workers may still be busy: the same pictures
// and the same failures as without the preload, a picture loaded twice or
// after the end, and one from elsewhere, included.
TEST_F(ImagePreloadTest, LoadsGiveWhatTheyGiveWithoutIt) {
    ImagePreload((dir_ / "Pics").string());
    for (int i = kCount - 1; i >= 0; i -= 2) EXPECT_EQ(PixelsOf(ImageLoad(Path(i))), pictures_[i]) << i;
    EXPECT_EQ(ImageLoad((dir_ / "Pics" / "Broken.png").string()), -1);
    EXPECT_EQ(ImageLoad((dir_ / "Pics" / "Missing.png").string()), -1);
    EXPECT_EQ(ImageWidth(ImageLoad((dir_ / "Outside.png").string())), 2);
    EXPECT_EQ(PixelsOf(ImageLoad(Path(kCount - 1))), pictures_[kCount - 1]) << "loaded again";
    ImagePreloadEnd();
    for (int i = 0; i < kCount; i += 2) EXPECT_EQ(PixelsOf(ImageLoad(Path(i))), pictures_[i]) << i;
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
