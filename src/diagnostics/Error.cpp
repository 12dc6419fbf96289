// The error handler: a short report in "Error.txt" (code, place and
// explanation, without the state dump), the error on the shown page, and Esc
// to end.
#include "diagnostics/Error.h"

#include <string_view>

#include "core/Global.h"
#include "sound/Audio.h"

namespace {

constexpr int kEsc = 27;

struct Explanation {
    std::uint32_t code;
    std::string_view text;
};
constexpr Explanation kExplanations[] = {
    {kErrorTextTooLong, "String to display is too long."},
    {kErrorProjectilesFull, "Too many projectiles, matrix overfilled."},
    {kErrorSpecialsFull, "Too many special sprites."},
    {kErrorSnakesFull, "Surpassed 4 snakes max."},
    {kErrorOnPurpose, "Intentional error to cause a dump"},
    {kErrorSpritesFull, "Sprite Matrix not large enough"},
};

// A step of the handler that fails must not keep the others from running.
template <typename Step>
void Attempt(Step step) {
    try {
        step();
    } catch (const PlatformError&) {
    }
}

std::string Place() {
    const std::string file = ErrorIncludeFile();
    if (file.empty()) return "line " + std::to_string(ErrorLine()) + " of the main program";
    return "line " + std::to_string(ErrorIncludeLine()) + " of " + file;
}

std::string Summary() {
    return "Error " + std::to_string(ErrorCode()) + " at " + Place() + ": " +
           ErrorDescription(ErrorCode());
}

void WriteReport() {
    const int file = FileFree();
    FileOpen("Error.txt", FileMode::Output, file);
    FilePrint(file, "Error: " + std::to_string(ErrorCode()));
    FilePrint(file, "Line: " + std::to_string(ErrorIncludeFile().empty() ? ErrorLine() : ErrorIncludeLine()));
    FilePrint(file, "File: " + (ErrorIncludeFile().empty() ? std::string("Main") : ErrorIncludeFile()));
    FilePrint(file, "Description: " + ErrorDescription(ErrorCode()));
    FilePrint(file, "Time: " + ClockDateText() + " " + ClockTimeText());
    FileClose(file);
}

// The error may come before the layers exist (a missing user file).
Handle ErrorPage() {
    if (ScreenImage <= 0) ScreenImage = ImageNew(1024, 768);
    return ScreenImage;
}

void ShowError(Handle page, const std::string& summary) {
    ScreenSet(page);
    ImageSetDest(page);
    ImageClear();
    TextSetColor(ColorRgb(255, 255, 255));
    TextLocate(2, 2);
    TextPrint("Error Dumped to Error.txt");
    TextLocate(4, 2);
    TextPrint(summary);
    TextLocate(6, 2);
    TextPrint("Press Esc to end.");
}

}  // namespace

void DumpError() {
    Attempt([] { PlayMusic(kMusicStop); });
    Handle page = 0;
    Attempt([&] { page = ErrorPage(); });
    const std::string summary = Summary();
    Attempt([&] { ShowError(page, summary); });
    Attempt(WriteReport);
    Handle* layers[] = {&ScreenImage, &CollisionImage, &NextMapImage, &MapLayer, &SpriteLayer};
    for (;;) {
        FrameLimit(10);
        if (KeyDown(kEsc)) ProgramEnd();
        for (int i = 0; i < 5; ++i)
            if (KeyDown(KeyF(i + 1)) && *layers[i] > 0) Attempt([&] { ScreenSet(*layers[i]); });
    }
}

std::string ErrorDescription(std::uint32_t Code) {
    for (const Explanation& e : kExplanations)
        if (e.code == Code) return std::string(e.text);
    return ErrorPlatformText(Code);
}
