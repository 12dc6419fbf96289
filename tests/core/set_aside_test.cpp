// A leftover moved out of the start-up's way goes on to the first numbered
// name that nothing holds, as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/SetAside.h"
#include "core/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A dangling link holds its name as well as a file does; a link moves as a
// link, and what it points to stays where it is, unread and unchanged.
TEST(SetAsideTest, ALinkMovesOnItselfPastEveryNameTaken) {
    ScratchDir dir;
    fs::create_directory(dir.Path("Elsewhere"));
    dir.Write("Elsewhere/Start32.qlz", {'z'});
    fs::create_directory_symlink(dir.Path("Elsewhere"), dir.Path("World.old"));
    fs::create_symlink(dir.Path("Gone"), dir.Path("World1.old"));
    dir.Write("World2.old", {'2'});

    EXPECT_EQ("World3.old", MoveOn("World", ".old"));

    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path("World.old"))));
    EXPECT_EQ(dir.Path("Gone"), fs::read_symlink(dir.Path("World1.old")));
    EXPECT_EQ(std::vector<unsigned char>{'2'}, dir.Read("World2.old"));
    EXPECT_EQ(dir.Path("Elsewhere"), fs::read_symlink(dir.Path("World3.old")));
    EXPECT_EQ(std::vector<unsigned char>{'z'}, dir.Read("Elsewhere/Start32.qlz"));
}

}  // namespace
