// Every line a zone types (the sword caves' refusal, the shops' greetings, the
// old man, Grumble, the ending's thanks), played in the built world: once
// typed it must read whole on the shown page, white on black with nothing
// drawn over it, and still so a second later. A line that never comes fails
// when the passes run out or the title screen comes, instead of waiting on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Collide.h"
#include "core/Frame.h"
#include "core/StartInZone.h"
#include "core/started_game_fixture.h"
#include "image_store.h"

namespace {

struct TypedLine {
    const char* name;
    const char* zone;
    const char* line;
    float x = -1, y = -1;  // where the hero begins; -1: the zone's arrival cell
    int walkEast = 0;      // passes he walks east first
    int pieces = 0;        // relic pieces he holds
    bool overOpenGround = false;  // the line must not run over rock
};

const TypedLine kLines[] = {
    {"Sword2", "Sword2", "You are unable to wield this weapon.", -1, -1, 0, 0, true},
    {"Sword3", "Sword3", "You are unable to wield this weapon.", -1, -1, 0, 0, true},
    {"Sword4", "Sword4", "You are unable to wield this weapon.", -1, -1, 0, 0, true},
    {"Shop1", "Shop1", "Buy somethin' will ya."},
    {"Shop2", "Shop2", "Boy, this is really expensive!"},
    {"PotionShop", "ShopP", "Buy medicine before you go."},
    {"OldMan", "L9-2", "You shall not pass without the halvorin!"},
    {"Grumble", "Dune64", "Grumble, Grumble..."},
    {"Ending", "L9-20", "Thank You For Playing!", 200, 485, 90, 8},
};

void PrintTo(const TypedLine& t, std::ostream* os) { *os << t.zone; }

class TypedTextTest : public StartedGameTest, public ::testing::WithParamInterface<TypedLine> {
protected:
    headless::Config Config() const override { return {.frameBudget = 3000, .serviceSleep = 0}; }

    // The text row on which the line reads whole on the shown page, or 0:
    // white on black cells, as ShowText prints them, and nothing over them.
    static int RowShowing(const std::string& line) {
        const int length = static_cast<int>(line.size());
        const int w = FontWidth(Game.FontSmall), h = FontHeight(Game.FontSmall);
        const int left = (TextColumn(length) - 1) * w, width = length * w;
        // Pixels read straight from the store: ImagePixels would mark the
        // shown page as written.
        const images::PixelBuffer& page = images::Get(ScreenImage).px;
        const int pageWidth = ImageWidth(ScreenImage);
        const Handle image = Printed(line);
        const images::PixelBuffer& printed = images::Get(image).px;
        int found = 0;
        for (int row = 1; row * h <= ImageHeight(ScreenImage) && found == 0; ++row) {
            bool same = true;
            for (int y = 0; y < h && same; ++y)
                same = std::equal(printed.begin() + y * pageWidth + left, printed.begin() + y * pageWidth + left + width,
                                  page.begin() + ((row - 1) * h + y) * pageWidth + left);
            if (same) found = row;
        }
        ImageFree(image);
        return found;
    }

    // Nothing but open ground under the line's cells in the collision image.
    static bool OverOpenGround(const std::string& line, int row) {
        const int length = static_cast<int>(line.size());
        const int w = FontWidth(Game.FontSmall), h = FontHeight(Game.FontSmall);
        const int left = (TextColumn(length) - 1) * w;
        const images::PixelBuffer& ground = images::Get(CollisionImage).px;
        const int width = ImageWidth(CollisionImage);
        for (int y = (row - 1) * h; y < row * h; ++y)
            for (int x = left; x < left + length * w; ++x)
                if (ColorRed(ground[static_cast<std::size_t>(y) * width + x]) != Collide::Free) return false;
        return true;
    }

    // The line printed on text row 1 of a black image of the page's size.
    static Handle Printed(const std::string& line) {
        const Handle printed = ImageNew(ImageWidth(ScreenImage), ImageHeight(ScreenImage));
        const Handle dest = ImageGetDest();
        ImageSetDest(printed);
        ImageClear();
        FontSet(Game.FontSmall);
        TextSetColor(ColorRgb(255, 255, 255), ColorRgb(0, 0, 0));
        TextLocate(1, TextColumn(static_cast<int>(line.size())));
        TextPrint(line, false);
        ImageSetDest(dest);
        return printed;
    }
};

TEST_P(TypedTextTest, TheLineReadsWholeOnceTypedAndStaysSo) {
    constexpr int kPasses = 1200, kStillAfter = 60;
    const TypedLine& t = GetParam();
    // No score server: the ending's submission fails at once.
    ServerHost = "127.0.0.1";
    ServerPort = 0;
    BeginPlayInZone(t.zone, t.x, t.y);
    Player.HalvorinPieces = static_cast<int16>(t.pieces);
    if (t.walkEast > 0) {
        Hold('D', true);
        headless::ScriptKey(headless::Frame() + t.walkEast, 'D', false);
    }
    int row = 0, seen = -1;
    for (int pass = 0; pass < kPasses && Game.ShowTitle == 0; ++pass) {
        try {
            MainLoopPass();
        } catch (const ProgramExit&) {
            break;
        }
        if (Game.ShowTitle != 0) break;
        if (seen < 0) {
            row = RowShowing(t.line);
            if (row != 0) seen = pass;
            if (row != 0 && t.overOpenGround) {
                EXPECT_TRUE(OverOpenGround(t.line, row)) << "row " << row;
            }
        } else if (pass == seen + kStillAfter) {
            EXPECT_EQ(row, RowShowing(t.line)) << "covered a second after it was typed";
            break;
        }
    }
    EXPECT_GE(seen, 0) << "never read whole";
}

INSTANTIATE_TEST_SUITE_P(Zones, TypedTextTest, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
