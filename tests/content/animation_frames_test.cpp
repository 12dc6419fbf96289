// The built animation frames, decoded as the game loads them: no two frames of
// one animation are the same picture, and the frames the game alternates
// between differ in enough of the figure for a player to see it move.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/game_dir.h"
#include "platform.h"
#include "platform/platform_fixture.h"

namespace {

// A share of the figure, not of the canvas: a pixel counts when it is drawn in
// either frame, so a small head in a wide box is judged by the head. A foot
// nudged by one pixel or a mouth redrawn inside the same outline changes 3 to
// 7 % of a figure and reads as a still picture at play speed; a step with the
// body dipping a pixel, a flap or a jaw that drops moves 8 % or more.
constexpr double kMinShare = 0.08;
// A backdrop is all drawn and mostly plain: its waves, about a tenth of it,
// move, and a one-pixel sway of all of them is seen over the whole screen.
constexpr double kBackdropShare = 0.05;

struct Animation {
    const char* what;
    std::vector<std::vector<std::string>> cycles;  // frames shown one after another, in order
    double minShare = kMinShare;
};

// Kind + N/E/S/W + frame, a cycle for each direction.
std::vector<std::vector<std::string>> Directions(const std::string& stem, int frames) {
    std::vector<std::vector<std::string>> cycles;
    for (const char* d : {"N", "E", "S", "W"}) {
        cycles.emplace_back();
        for (int f = 1; f <= frames; ++f) cycles.back().push_back(stem + d + std::to_string(f));
    }
    return cycles;
}

std::vector<Animation> Animations() {
    std::vector<Animation> table = {
        {"rope", {{"Rope1", "Rope2"}, {"Rope3", "Rope4"}}},
        {"skrae", {{"Skrae1", "Skrae2"}}},
        {"vrillo", {{"Vrillo1", "Vrillo2"}}},
        {"rundo", {{"Rundo1", "Rundo2"}}},
        {"tovak", {{"Tovak11", "Tovak12"}, {"Tovak21", "Tovak22"}}},
        {"fire", {{"Fire1", "Fire2"}}},
        {"burwix", {{"Burwix1", "Burwix2"}}},
        {"ossifar", {{"Ossifar1", "Ossifar2"}}},
        {"gel", {{"Gel1", "Gel2"}}},
        {"mub", {{"Mub1", "Mub2"}}},
        {"orbix", {{"Orbix11", "Orbix12"}, {"Orbix21", "Orbix22"}}},
        {"magrusk", {{"Magrusk11", "Magrusk21"}, {"Magrusk12", "Magrusk22"}, {"Magrusk13", "Magrusk23"}}},
        {"wispo", {{"Wispo1", "Wispo2", "Wispo3", "Wispo4"}}},
        {"nurvan mound, then surfaced", {{"Nurvan1", "Nurvan2"}, {"Nurvan4", "Nurvan5"}}},
        {"jumlor", {{"Jumlor1", "Jumlor2"}}},
        {"quor", {{"Quor1", "Quor2", "Quor3"}}},
        {"skiv", {{"Skiv11", "Skiv12"}, {"Skiv21", "Skiv22"}}},
        {"gulporum", {{"Gulp1", "Gulp2", "Gulp3"}}},
        {"echorin", {{"Ech1", "Ech2"}}},
        {"krygorath walking, shut and open", {{"Kryg1", "Kryg2"}, {"Kryg3", "Kryg4"}}},
        {"krygorath's mouth", {{"Kryg1", "Kryg3"}, {"Kryg2", "Kryg4"}}},
        {"veskadar", {{"Veskadar11", "Veskadar12"}, {"Veskadar21", "Veskadar22"}}},
        {"zuvorn's wings", {{"ZuvornM1", "ZuvornM2", "ZuvornM3"}}},
        {"fairy", {{"Fairy1", "Fairy2"}}},
        {"water", {{"Water1", "Water2", "Water3", "Water4"}}, kBackdropShare},
        {"death puff", {{"Death1", "Death2", "Death3"}}},
        {"cloud", {{"Cloud1", "Cloud2", "Cloud3", "Cloud4"}}},
    };
    for (const char* walker : {"Pindrel", "Fenkar", "Grudlin", "Voskar", "Qarnel", "Fleurak"})
        table.push_back({walker, Directions(walker, 2)});
    table.push_back({"thurgol walking and swallowing", Directions("Thurgol", 3)});
    return table;
}

class AnimationFramesTest : public PlatformTest {
protected:
    static Handle Load(const std::string& name) { return ImageLoad(kGameDir + "/Images/" + name + ".png"); }

    // The share of the pixels drawn in either picture that differ between them.
    static double ChangedShare(Handle a, Handle b) {
        const std::uint32_t* pa = ImagePixels(a);
        const std::uint32_t* pb = ImagePixels(b);
        const std::size_t n = std::size_t(ImageWidth(a)) * std::size_t(ImageHeight(a));
        std::size_t drawn = 0, changed = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if ((pa[i] >> 24) == 0 && (pb[i] >> 24) == 0) continue;
            ++drawn;
            if (pa[i] != pb[i]) ++changed;
        }
        return drawn == 0 ? 0.0 : double(changed) / double(drawn);
    }
};

TEST_F(AnimationFramesTest, FramesOfOneAnimationDifferVisibly) {
    for (const Animation& anim : Animations())
        for (const std::vector<std::string>& cycle : anim.cycles) {
            std::vector<Handle> frames;
            for (const std::string& name : cycle) {
                frames.push_back(Load(name));
                ASSERT_GT(frames.back(), 0) << name << " does not decode";
            }
            for (std::size_t i = 0; i < frames.size(); ++i)
                for (std::size_t j = i + 1; j < frames.size(); ++j) {
                    SCOPED_TRACE(std::string(anim.what) + ": " + cycle[i] + " and " + cycle[j]);
                    ASSERT_EQ(ImageWidth(frames[i]), ImageWidth(frames[j]));
                    ASSERT_EQ(ImageHeight(frames[i]), ImageHeight(frames[j]));
                    const double share = ChangedShare(frames[i], frames[j]);
                    EXPECT_GT(share, 0.0) << "the same picture";
                    // Frames shown one after the other (and the last before the first).
                    const bool shownInTurn = j == i + 1 || (i == 0 && j + 1 == frames.size());
                    if (shownInTurn) {
                        EXPECT_GE(share, anim.minShare) << "only " << share * 100 << " % of the figure changes";
                    }
                }
            for (Handle f : frames) ImageFree(f);
        }
}

}  // namespace
