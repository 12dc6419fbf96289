// The credits: the game's name, its makers, and the libraries and the font
// it is built on with their licences, on the old 80-column 16-colour text
// screen. Then the program ends.
#include "ui/Credits.h"

#include <string>

#include "core/Global.h"

namespace {

enum Palette { kBlack = 0, kBlue = 1, kRed = 4, kYellow = 14, kWhite = 15 };
constexpr int kWidth = 80;

// Lines 2 to 13, white on red; every text is centred in its 80 columns.
constexpr std::string_view kBody[] = {
    "",
    "Quenholt v1.2 - a top-down action adventure for the Linux desktop.",
    "Design, code, pictures, music and sound: the Quenholt team.",
    "Thank you for playing!",
    "",
    "Built on FreeGLUT (X11/MIT), GLEW (modified BSD, MIT), FreeType (FTL),",
    "OpenAL Soft (LGPL 2.1), mpg123 (LGPL 2.1), speexdsp (BSD 3-clause),",
    "libpng (libpng licence) and stb_vorbis (public domain or MIT).",
    "",
    "Fonts: Glyphon (Data/Glyphon.ttf), drawn for the game by the Quenholt team,",
    "free to use, change and share; here DejaVu Sans Mono Bold (Bitstream Vera).",
    "",
};

// The storage for the centred lines: built once, kept for the whole run.
const std::vector<std::string>& CentredBody() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        for (std::string_view text : kBody) {
            const std::size_t left = (kWidth - text.size()) / 2;
            std::string line(left, ' ');
            line += text;
            line.resize(kWidth, ' ');
            out.push_back(line);
        }
        return out;
    }();
    return lines;
}

// The title line: the name in a blue field of 8 between two red ones.
constexpr std::string_view kTitleLeft = "                                 ";                        // 33
constexpr std::string_view kTitleName = "Quenholt";                                                 // 8
constexpr std::string_view kTitleRight = "                                       ";                  // 39
constexpr std::string_view kBlankLine =
    "                                                                                ";  // 80

}  // namespace

std::vector<CreditsLine> CreditsLines() {
    std::vector<CreditsLine> lines;
    lines.push_back({{kTitleLeft, kYellow, kRed}, {kTitleName, kYellow, kBlue}, {kTitleRight, kYellow, kRed}});
    for (const std::string& text : CentredBody()) lines.push_back({{text, kWhite, kRed}});
    lines.push_back({{kBlankLine, kWhite, kBlack}});
    return lines;
}

void ShowCredits() {
    WindowFullScreen(false);
    ImageClear();
    ScreenLegacyText();
    // The program's end prints its "Press any key" line on the bottom row
    // after a line break, which scrolls the page up by one row.
    int row = 2;
    for (const CreditsLine& line : CreditsLines()) {
        TextLocate(row++, 1);
        for (const CreditsPiece& piece : line) {
            TextSetColor(ScreenLegacyColour(piece.foreground), ScreenLegacyColour(piece.background));
            TextPrint(piece.text, false);
        }
    }
    ProgramEnd();
}
