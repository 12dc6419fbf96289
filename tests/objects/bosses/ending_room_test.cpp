// The princess's room of the built world, through the real program on the
// headless back end with the game's own tracks: the hero, holding all eight
// relic pieces, walks in from the west door and into her; the ending runs its
// stages, keeps him where it placed him, saves and ends on the title screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Main.h"
#include "core/StartInZone.h"
#include "core/game_folder.h"
#include "headless.h"
#include "platform.h"

namespace {

constexpr const char* kRoom = "L9-20";
constexpr float kDoorX = 200, kDoorY = 485;  // just inside the west door
constexpr float kBesideHer = 512 + 51;

void PlayThePrincessRoom() {
    StartUp();
    BeginPlayInZone(kRoom, kDoorX, kDoorY);
    for (;;) MainLoopPass();
}

const Special* Princess() {
    for (int i = 1; i <= Game.SlotCount; ++i)
        if (Specials(i).Active == 1 && Specials(i).Name == "Ilvae") return &Specials(i);
    return nullptr;
}

class EndingRoomRun : public ::testing::Test {
protected:
    // The board name left unset, as shipped: the ending contacts no server.
    void SetUp() override { folder_.Write("Data/User.txt", "EDITME\r\n"); }

    PlayerState Saved() const {
        PlayerState p{};
        const std::string bytes = folder_.Read("Data/Save.qls");
        EXPECT_EQ(sizeof p, bytes.size());
        if (bytes.size() == sizeof p) std::memcpy(&p, bytes.data(), sizeof p);
        return p;
    }

    GameFolder folder_;
};

TEST_F(EndingRoomRun, WalkingIntoThePrincessRunsTheEndingToTheTitleScreen) {
    constexpr int kFrames = 4000;
    headless::Config config;
    config.frameBudget = kFrames;
    config.serviceSleep = 0;
    headless::Start(config);

    std::vector<int> stages;   // her stages as each frame begins, each once
    int titleFrame = 0, movedWhileLocked = 0;
    for (int f = 1; f < kFrames; ++f) {
        headless::OnFrameDo(f, [f, &stages, &titleFrame, &movedWhileLocked] {
            if (f == 1) Player.HalvorinPieces = 8;
            if (const Special* her = Princess()) {
                if (stages.empty() || stages.back() != her->Stage) stages.push_back(her->Stage);
                if (her->Stage >= 2 && Player.XPos != kBesideHer) ++movedWhileLocked;
            }
            if (Game.ShowTitle == 1 && titleFrame == 0) {
                titleFrame = f;
                headless::CloseWindow();
            }
        });
    }
    // East into her, then a try to walk away and to open the item selection.
    headless::ScriptKey(1, 'D', true);
    headless::ScriptKey(90, 'D', false);
    headless::ScriptKey(200, 'A', true);
    headless::ScriptKey(240, 'A', false);
    headless::ScriptKey(300, 9, true);
    headless::ScriptKey(303, 9, false);
    ResetGlobals();
    PlatformRun(0, nullptr, PlayThePrincessRoom);
    headless::Stop();

    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), stages);
    EXPECT_NE(0, titleFrame) << "the title screen never came";
    EXPECT_EQ(0, movedWhileLocked);
    const PlayerState saved = Saved();
    EXPECT_EQ(8, saved.HalvorinPieces);
    EXPECT_EQ(kBesideHer, saved.XPos);
    EXPECT_EQ(1, saved.Frame);
    EXPECT_FALSE(folder_.Exists("Error.txt"));
}

}  // namespace
