// The shown page, the window's title, icon and mode, and the hand-over of the
// page to the back end's display at safe points.
#include <cmath>
#include <limits>
#include <vector>

#include "backend.h"
#include "font.h"
#include "image_store.h"
#include "platform.h"
#include "runtime.h"

namespace {

constexpr int kPageWidth = 1024, kPageHeight = 768;  // the page the platform shows at start-up
constexpr int kLegacyColumns = 80, kLegacyRows = 30;

Handle g_shown = 0;
Handle g_startPage = 0;  // the platform's own, until the first page after it is handed over
bool g_presented = false;
double g_lastPresent = 0;

// The platform's own start-up page, shown until the game shows one of its own.
Handle MakeStartPage() {
    Handle page = ImageNew(kPageWidth, kPageHeight);
    images::Image& image = images::Get(page);
    image.px.assign(static_cast<std::size_t>(kPageWidth) * kPageHeight, 0xFF000000u);
    image.MarkAll();
    g_startPage = page;
    return page;
}

// Whether a page may go to the display at `at`; NextPresentAt gives the
// first such time by the same sum.
bool MayPresentAt(double at) {
    return !g_presented || at >= g_lastPresent + screen::kPresentInterval || at < g_lastPresent;
}

// Nobody draws on the start page once another page is shown and handed over:
// its memory goes back then.
void FreeStartPageOnceLeft() {
    if (g_startPage == 0 || g_startPage == g_shown) return;
    if (images::Find(g_startPage)) ImageFree(g_startPage);
    g_startPage = 0;
}

// The page the display shows from now on: all of it is new to the display.
void Show(Handle image) {
    if (images::Image* old = images::Find(g_shown)) old->shown = false;
    images::Image& page = images::Get(image);
    page.shown = true;
    page.unshown.Resize(page.w, page.h);
    page.unshown.AddAll();
    g_shown = image;
}

}  // namespace

void ScreenSet(Handle image) {
    images::Image& page = images::Get(image);  // 258 for a bad handle
    if (page.console) ErrorRaise(5);           // the console has no pixels to show
    Show(image);
}

Handle ScreenGet() {
    if (!images::Find(g_shown)) Show(MakeStartPage());
    return g_shown;
}

Handle ScreenLegacyText() {
    // 80 x 30 cells of the default font: 640 x 480 with an 8 x 16 cell.
    int cellW = FontWidth(fonts::Default()), cellH = FontHeight(fonts::Default());
    Handle page = ImageNew(kLegacyColumns * cellW, kLegacyRows * cellH);
    images::Image& image = images::Get(page);
    image.px.assign(image.px.size(), 0xFF000000u);
    image.MarkAll();
    image.font = 0;
    ScreenSet(page);
    ImageSetDest(page);
    TextLocate(1, 1);
    return page;
}

Colour ScreenLegacyColour(int index) {
    // The standard 16-colour palette of the old text screens.
    static constexpr Colour kPalette[16] = {
        0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
        0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
    };
    if (index < 0 || index > 15) ErrorRaise(5);
    return kPalette[index];
}

bool ScreenPresentDue(double seconds) { return MayPresentAt(backend::Get().Now() + seconds); }

void ScreenPresentWhenDue() {
    const double at = screen::NextPresentAt();
    if (std::isinf(at)) return;  // nothing new to show
    if (at > backend::Get().Now()) runtime::WaitWithService(at);  // handed over at its end
    screen::Present();  // if the wait's last safe point did not
}

void WindowSetTitle(std::string_view title) { backend::Get().SetTitle(title); }
void WindowIcon() { backend::Get().SetIcon(); }
void WindowFullScreen(bool on) { backend::Get().SetFullScreen(on); }

namespace screen {

void Present(bool force) {
    backend::Backend& b = backend::Get();
    double now = b.Now();
    if (!force && !MayPresentAt(now)) return;
    images::Image& page = images::Get(ScreenGet());
    g_presented = true;
    g_lastPresent = now;
    b.PresentPage(page.px.data(), page.w, page.h, page.unshown);
    page.unshown.Clear();
    FreeStartPageOnceLeft();
    if (force) images::PackAgain();  // once a pass
}

double NextPresentAt() {
    const images::Image* page = images::Find(g_shown);
    if (!page || page->unshown.Empty()) return std::numeric_limits<double>::infinity();
    return g_presented ? g_lastPresent + screen::kPresentInterval : 0;
}

void Reset() {
    g_shown = 0;
    g_startPage = 0;
    g_presented = false;
    g_lastPresent = 0;
}

}  // namespace screen
