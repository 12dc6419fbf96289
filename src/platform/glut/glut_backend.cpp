// The real back end: a FreeGLUT window on the main thread that shows the page
// the game thread hands over, real time, the keyboard, the mouse, game
// controllers and OpenAL sound. The game runs on a thread of its own.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "backend.h"
#include "input_state.h"
#include "joystick.h"
#include "keys.h"
#include "page_handoff.h"
#include "runtime.h"
#include "sound_openal.h"
#include "sub_present.h"
#include "x_watch.h"

namespace {

constexpr int kWindowWidth = 1024, kWindowHeight = 768;
constexpr int kIdleWaitMs = 100;    // longest sleep of the window thread with nothing to do
// Seconds the game thread gets to stop after the window closed: it stops at
// its next safe point, within a pass, once a save under way is written; a
// loaded machine may hold it back for a while, never for this long.
constexpr double kQuitGrace = 10.0;

constexpr double kLateWake = 0.0002;  // a sleep ended later than this is logged with a swap log

// QUENHOLT_SWAP_LOG=<file> writes a line per buffer swap: the swap's time, the
// time its page was handed over (both seconds since start), the number of
// frame-limiter passes the game had made then, and 1 when the page differs
// from the one shown before (else 0). A swap showing the pass of the swap
// before is a repeat; a pass number skipped is a page never shown. A line
// "page <time> <passes> <1|0>" marks each page the game gave the display, 1
// when it held a change and was handed over to the window (a stretch between
// two of them is a pass of the game's, or a step of a transition); a line
// "key <time> <1 down|0 up>" each key as the window got it, a line
// "wake <time> <woken>" each sleep of the game thread that the system ended
// more than kLateWake late, and the first line "start <seconds>" the start on
// the system's monotonic clock, so that a tool sending keys can set its own
// times beside these.
FILE* OpenSwapLog(std::chrono::steady_clock::time_point start) {
    const char* path = std::getenv("QUENHOLT_SWAP_LOG");
    FILE* log = path && *path ? std::fopen(path, "w") : nullptr;
    if (!log) return nullptr;
    std::setvbuf(log, nullptr, _IOLBF, 0);  // whole lines, however the program ends
    std::fprintf(log, "start %.6f\n", std::chrono::duration<double>(start.time_since_epoch()).count());
    return log;
}

// The page's place in the window: scaled to fit with its aspect kept, black bars around.
struct Viewport {
    int x = 0, y = 0, w = 1, h = 1;  // GL coordinates (from the bottom left)
};

Viewport Fit(int winW, int winH, int pageW, int pageH) {
    Viewport v;
    if (winW <= 0 || winH <= 0 || pageW <= 0 || pageH <= 0) return v;
    double scale = std::min(static_cast<double>(winW) / pageW, static_cast<double>(winH) / pageH);
    v.w = std::max(1, static_cast<int>(pageW * scale + 0.5));
    v.h = std::max(1, static_cast<int>(pageH * scale + 0.5));
    v.x = (winW - v.w) / 2;
    v.y = (winH - v.h) / 2;
    return v;
}

[[noreturn]] void EndProgram(std::optional<int> status);

class GlutBackend final : public backend::Backend {
public:
    GlutBackend() : start_(Clock::now()), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

    // Game thread, before the game starts.
    void OpenSound() {
        sound_ = MakeOpenAlSoundDriver();
        if (!sound_) sound_ = backend::MakeNullSoundDriver();
    }

    // ---------------------------------------------------------------- game thread

    double Now() override { return std::chrono::duration<double>(Clock::now() - start_).count(); }

    void WaitUntil(double t) override {
        double wait = t - Now();
        if (wait <= 0) return;
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        if (!swapLog_) return;
        // How late the system woke the game: a page handed over right after
        // such a wake came late by this much through no work of the game's.
        const double woke = Now();
        if (woke - t > kLateWake) std::fprintf(swapLog_, "wake %.6f %.6f\n", t, woke);
    }

    backend::WallTime Wall() override {
        auto now = std::chrono::system_clock::now();
        auto seconds = std::chrono::floor<std::chrono::seconds>(now);
        std::time_t t = std::chrono::system_clock::to_time_t(seconds);
        backend::WallTime w;
        localtime_r(&t, &w.local);
        w.fraction = std::chrono::duration<double>(now - seconds).count();
        return w;
    }

    // The window thread is woken to show the page at once; nobody waits for
    // it. A page that shows nothing new leaves the window asleep.
    void PresentPage(const std::uint32_t* pixels, int width, int height, const ChangedArea& written) override {
        const double at = Now();
        const long pass = passes_.load();
        const bool changed = pages_.PutChanges(pixels, width, height, written, at, pass);
        if (swapLog_) std::fprintf(swapLog_, "page %.6f %ld %d\n", at, pass, changed ? 1 : 0);
        if (changed) Wake();
    }

    void OnFrame() override { ++passes_; }

    void SetTitle(std::string_view title) override {
        {
            std::lock_guard lock(mutex_);
            title_ = std::string(title);
        }
        Wake();
    }

    void SetIcon() override {}  // FreeGLUT has no icon call on X11: the desktop's default stays

    void SetFullScreen(bool on) override {
        {
            std::lock_guard lock(mutex_);
            fullScreen_ = on;
        }
        Wake();
    }

    void PollInput() override {
        std::vector<std::function<void()>> events;
        {
            std::lock_guard lock(mutex_);
            events.swap(inbox_);
        }
        for (auto& e : events) e();
        controllers_.Poll();
    }

    backend::SoundDriver& Sound() override { return *sound_; }
    bool QuitRequested() override { return quit_.load(); }

    void OpenControllers() { controllers_.Open(); }

    // ---------------------------------------------------------------- window thread

    void Post(std::function<void()> event) {
        std::lock_guard lock(mutex_);
        if (inbox_.size() < 4096) inbox_.push_back(std::move(event));
    }

    // A new page, or the window asks to be painted again (exposed, resized):
    // the texture keeps the page shown last. A new page at its own size in a
    // window shown whole before changes only the parts of the window that
    // changed.
    void Display() {
        if (xwatch::WindowGone()) return;  // nothing to draw on
        redisplayAsked_ = false;
        bool changed = false, taken = false;
        ChangedArea fresh;
        pages_.Take([&](const glutpage::Page& page) {
            taken = page.w == textureW_ && page.h == textureH_;  // else uploaded and drawn whole
            if (page.w > 0) Upload(page);
            fresh = page.fresh;
            handedAt_ = page.handedAt;
            pass_ = page.pass;
            if (swapLog_) changed = Remember(page);
        });
        const int winW = windowW_, winH = windowH_;
        Viewport v = Fit(winW, winH, textureW_, textureH_);
        if (taken && !drawWhole_ && subpresent::Available() && framebuffer_ != 0 && v.w == textureW_ &&
            v.h == textureH_) {
            DrawParts(fresh, v);
            if (swapLog_) std::fprintf(swapLog_, "%.6f %.6f %ld %d\n", Now(), handedAt_, pass_, changed ? 1 : 0);
            return;
        }
        drawWhole_ = false;
        // Black bars where the page leaves room; a page that fills the window covers all.
        if (textureW_ <= 0 || v.w != winW || v.h != winH) {
            glViewport(0, 0, winW, winH);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        if (textureW_ > 0 && framebuffer_ != 0 && v.w == textureW_ && v.h == textureH_) {
            // The page at its own size: a plain copy, which the software GL
            // makes without drawing (no shader to compile, no rasterizing).
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
            glBlitFramebuffer(0, 0, textureW_, textureH_, v.x, v.y, v.x + v.w, v.y + v.h, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        } else if (textureW_ > 0) {
            glViewport(v.x, v.y, v.w, v.h);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture_);
            glBegin(GL_QUADS);  // the texture's row 0 is the page's bottom row
            glTexCoord2f(0, 0); glVertex2f(-1, -1);
            glTexCoord2f(1, 0); glVertex2f(1, -1);
            glTexCoord2f(1, 1); glVertex2f(1, 1);
            glTexCoord2f(0, 1); glVertex2f(-1, 1);
            glEnd();
            glDisable(GL_TEXTURE_2D);
        }
        glutSwapBuffers();
        if (swapLog_) std::fprintf(swapLog_, "%.6f %.6f %ld %d\n", Now(), handedAt_, pass_, changed ? 1 : 0);
    }

    // The changed rectangles of the page copied into the back buffer and from
    // there to the window: the rest of the window already shows the page.
    void DrawParts(const ChangedArea& parts, const Viewport& v) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        parts.ForEachBlock([&](int l, int t, int r, int b) {
            const int y0 = textureH_ - 1 - b, y1 = textureH_ - t;  // the texture's rows from the page's bottom
            glBlitFramebuffer(l, y0, r + 1, y1, v.x + l, v.y + y0, v.x + r + 1, v.y + y1, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        });
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        parts.ForEachBlock([&](int l, int t, int r, int b) {
            subpresent::Copy(v.x + l, v.y + textureH_ - 1 - b, r - l + 1, b - t + 1);
        });
    }

    void LogKey(bool down) {
        if (swapLog_) std::fprintf(swapLog_, "key %.6f %d\n", Now(), down ? 1 : 0);
    }

    // The window thread's idle time: sleeps until a page, a request of the
    // game thread or an X event comes, then passes it on. A new page is
    // drawn and swapped once, in the main loop's next round.
    void Idle() {
        if (releaseKeys_) {  // after FreeGLUT took the key events sent before the loss
            releaseKeys_ = false;
            Post([] { input::ReleaseAllKeys(); });
        }
        Drain();
        // A page already asked for waits for the window (hidden: FreeGLUT
        // draws nothing until it shows again); that is no reason to stay awake.
        bool unasked = pages_.Waiting() && !redisplayAsked_;
        if (!unasked && !RequestWaiting()) watch_.Wait(wake_, kIdleWaitMs);
        xwatch::Events events = watch_.Read();
        if (events.windowGone || xwatch::WindowGone()) EndProgram(std::nullopt);  // as if closed
        releaseKeys_ = events.keyboardLost;
        if (events.exposed) {
            drawWhole_ = true;
            glutPostRedisplay();
        }
        TakeRequests();
        if (pages_.Waiting()) {
            glutPostRedisplay();
            redisplayAsked_ = true;
        }
    }

    // Window requests of the game thread, and the end of the game.
    void TakeRequests() {
        if (glutGetWindow() == 0) return;  // the window is gone; the main loop is ending
        std::optional<std::string> title;
        std::optional<bool> fullScreen;
        {
            std::lock_guard lock(mutex_);
            title.swap(title_);
            fullScreen.swap(fullScreen_);
        }
        if (title) glutSetWindowTitle(title->c_str());
        if (fullScreen) {
            if (*fullScreen)
                glutFullScreen();
            else
                glutLeaveFullScreen();
        }
        if (gameDone_.load()) glutLeaveMainLoop();
    }

    // The window's size as the last reshape told it; asking the server each frame costs round trips.
    void Reshaped(int w, int h) {
        windowW_ = w;
        windowH_ = h;
        drawWhole_ = true;
        glutPostRedisplay();
    }

    // Mouse position as -1 .. 1 across the shown page.
    void MouseAt(int x, int y) {
        const int winW = windowW_, winH = windowH_;
        Viewport v = Fit(winW, winH, textureW_ > 0 ? textureW_ : kWindowWidth, textureH_ > 0 ? textureH_ : kWindowHeight);
        float fx = static_cast<float>(x - v.x) / v.w * 2 - 1;
        float fy = static_cast<float>(y - (winH - v.y - v.h)) / v.h * 2 - 1;
        Post([fx, fy] { input::MouseMove(fx, fy); });
    }

    void RequestQuit() { quit_.store(true); }
    void GameDone() {
        gameDone_.store(true);
        Wake();
    }
    bool IsGameDone() const { return gameDone_.load(); }

    void OpenWatch() { watch_.Open(); }

    void InitTexture() {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }

    // The texture as a framebuffer to copy from, once it has a page; without
    // one every page is drawn.
    void MakeFramebuffer() {
        if (framebuffer_ != 0 || (!GLEW_VERSION_3_0 && !GLEW_ARB_framebuffer_object)) return;
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glDeleteFramebuffers(1, &framebuffer_);
            framebuffer_ = 0;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }

private:
    // Only what changed since the page uploaded before.
    void Upload(const glutpage::Page& page) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        // 0xAARRGGBB words are BGRA bytes in memory; the alpha is ignored when drawing.
        if (page.w != textureW_ || page.h != textureH_) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.w, page.h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                         page.px.data());
            textureW_ = page.w;
            textureH_ = page.h;
            MakeFramebuffer();
            return;
        }
        glPixelStorei(GL_UNPACK_ROW_LENGTH, page.w);
        page.fresh.ForEachBlock([&](int l, int t, int r, int b) {
            const int row = page.h - 1 - b;  // the texture's rows count from the page's bottom
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, l);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, row);
            glTexSubImage2D(GL_TEXTURE_2D, 0, l, row, r - l + 1, b - t + 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                            page.px.data());
        });
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    }

    // For the swap log: whether the page differs from the one shown before,
    // told by a hash of each tile of its pixels (a copy of the page would add
    // its 3 MB to every memory figure taken with the log). Only the tiles the
    // page was handed over with can differ, so only they are hashed again:
    // hashing the whole page took two thirds of this thread's time.
    bool Remember(const glutpage::Page& page) {
        constexpr int kTile = ChangedArea::kTile;
        const int cols = (page.w + kTile - 1) / kTile, rows = (page.h + kTile - 1) / kTile;
        bool changed = false;
        if (page.w != loggedW_ || page.h != loggedH_) {
            loggedW_ = page.w;
            loggedH_ = page.h;
            tileHashes_.assign(static_cast<std::size_t>(cols) * rows, 0);
            changed = true;
        }
        const auto w = static_cast<std::size_t>(page.w);
        page.fresh.ForEachRect([&](int l, int t, int r, int b) {
            for (int x = l; x <= r; x += kTile) {
                const std::size_t n = static_cast<std::size_t>(std::min(x + kTile - 1, r) - x + 1);
                std::size_t hash = 0;
                for (int y = t; y <= b; ++y) {  // the page's rows from its bottom
                    const std::uint32_t* row = page.px.data() + w * (page.h - 1 - y) + x;
                    hash = hash * 1000003u ^ std::hash<std::string_view>{}(std::string_view(
                                                 reinterpret_cast<const char*>(row), n * sizeof(std::uint32_t)));
                }
                std::size_t& kept = tileHashes_[static_cast<std::size_t>(t / kTile) * cols + x / kTile];
                if (kept != hash) changed = true;
                kept = hash;
            }
        });
        return changed;
    }

    void Wake() {
        std::uint64_t one = 1;
        if (wake_ >= 0 && write(wake_, &one, sizeof one) < 0) {}  // already due to wake: nothing lost
    }

    void Drain() {
        std::uint64_t count;
        if (wake_ >= 0 && read(wake_, &count, sizeof count) < 0) {}  // nothing was due
    }

    bool RequestWaiting() {
        std::lock_guard lock(mutex_);
        return title_ || fullScreen_ || gameDone_.load();
    }

    using Clock = std::chrono::steady_clock;
    Clock::time_point start_;
    std::unique_ptr<backend::SoundDriver> sound_;
    joystick::Controllers controllers_;  // game thread only

    glutpage::HandOff pages_;
    std::atomic<long> passes_{0};
    int wake_;  // eventfd: a page or a request for the window thread

    std::mutex mutex_;  // guards inbox_, title_, fullScreen_
    std::vector<std::function<void()>> inbox_;
    std::optional<std::string> title_;
    std::optional<bool> fullScreen_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> gameDone_{false};

    // window thread
    double handedAt_ = 0;  // of the page shown last
    long pass_ = 0;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;  // reads the texture
    int textureW_ = 0, textureH_ = 0;
    int windowW_ = kWindowWidth, windowH_ = kWindowHeight;
    xwatch::Watch watch_;
    bool releaseKeys_ = false;
    bool redisplayAsked_ = false;
    bool drawWhole_ = true;  // the window does not show the page whole (yet, or any more)
    FILE* swapLog_ = OpenSwapLog(start_);
    // With a swap log only: the hash of each tile of the page shown last.
    std::vector<std::size_t> tileHashes_;
    int loggedW_ = 0, loggedH_ = 0;
};

GlutBackend* g_backend = nullptr;  // the window callbacks' way to it
std::atomic<int> g_status{0};      // the game's exit status, once it ended

// Ends the program, whatever took the window: the game ends at its next safe
// point (a save being written is finished first) and gets kQuitGrace seconds
// for it; then the process leaves with `status`, or the game's own. It leaves
// without running static destructors: sound and window resources go with the
// process, and nothing may touch them in the wrong order.
void EndProgram(std::optional<int> status) {
    g_backend->RequestQuit();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kQuitGrace);
    while (!g_backend->IsGameDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A game stuck outside a safe point (a long connect) is left behind.
    std::fflush(nullptr);
    std::_Exit(status ? *status : g_backend->IsGameDone() ? g_status.load() : 0);
}

// FreeGLUT would call exit() after this (no display, no GL visual), under the
// running game thread.
void OnGlutError(const char* format, va_list args) {
    std::fprintf(stderr, "Quenholt: ");
    std::vfprintf(stderr, format, args);
    std::fprintf(stderr, "\n");
    std::fflush(nullptr);
    std::_Exit(1);
}

// Xlib's own handler would call exit() here, under the running game thread.
void OnDisplayLost() {
    std::fprintf(stderr, "Quenholt: the connection to the display was lost; the game ends.\n");
    EndProgram(1);
}

// ---------------------------------------------------------------- callbacks (window thread)

void OnKey(unsigned char c, bool down) {
    g_backend->LogKey(down);
    glutkeys::Key k = glutkeys::FromChar(c);
    unsigned char partner = glutkeys::ShiftPartner(c);
    g_backend->Post([k, partner, down] {
        input::KeyEvent(k.code, down);
        if (down) {
            input::Typed(k.typed);
        } else if (partner) {
            input::KeyEvent(partner, false);
        }
    });
}

void OnSpecial(int key, bool down) {
    glutkeys::Key k = glutkeys::FromSpecial(key);
    if (k.code == 0) return;
    g_backend->LogKey(down);
    g_backend->Post([k, down] {
        input::KeyEvent(k.code, down);
        if (down) input::Typed(k.typed);
    });
}

void OnMouse(int button, int state, int x, int y) {
    g_backend->MouseAt(x, y);
    int number = button == GLUT_LEFT_BUTTON ? 1 : button == GLUT_RIGHT_BUTTON ? 2 : button == GLUT_MIDDLE_BUTTON ? 3 : 0;
    if (number == 0) return;  // wheel steps are not buttons
    bool down = state == GLUT_DOWN;
    g_backend->Post([number, down] { input::MouseButton(number, down); });
}

void InstallCallbacks() {
    glutDisplayFunc([] { g_backend->Display(); });
    glutReshapeFunc([](int w, int h) { g_backend->Reshaped(w, h); });
    glutKeyboardFunc([](unsigned char c, int, int) { OnKey(c, true); });
    glutKeyboardUpFunc([](unsigned char c, int, int) { OnKey(c, false); });
    glutSpecialFunc([](int key, int, int) { OnSpecial(key, true); });
    glutSpecialUpFunc([](int key, int, int) { OnSpecial(key, false); });
    glutMouseFunc(OnMouse);
    glutMotionFunc([](int x, int y) { g_backend->MouseAt(x, y); });
    glutPassiveMotionFunc([](int x, int y) { g_backend->MouseAt(x, y); });
    glutCloseFunc([] { g_backend->RequestQuit(); });
    glutIdleFunc([] { g_backend->Idle(); });
}

// The game reads and writes its folders relative to its own folder.
void EnterProgramFolder() {
    std::vector<char> path(4096);
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return;
    std::string exe(path.data(), static_cast<std::size_t>(n));
    auto slash = exe.rfind('/');
    if (slash == std::string::npos) return;
    std::string folder = slash == 0 ? "/" : exe.substr(0, slash);
    if (chdir(folder.c_str()) != 0) std::fprintf(stderr, "Quenholt: cannot enter the folder %s\n", folder.c_str());
}

}  // namespace

int PlatformRun(int argc, char** argv, GameMain main) {
    EnterProgramFolder();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "Quenholt needs a graphical display: DISPLAY is not set.\n");
        return 1;
    }

    static GlutBackend backend;  // outlives a game thread that might not stop in time
    g_backend = &backend;
    backend.OpenControllers();
    backend::Install(&backend);
    // The game loads while the window and its GL context are made: it needs
    // no window before its first page, which waits in the hand-over. The sound
    // device opens on the game thread, its only user, meanwhile too.
    std::thread([main] {
        g_backend->OpenSound();
        g_status = runtime::RunGame(main);
        g_backend->GameDone();
    }).detach();  // the process ends by EndProgram, never by a return

    glutInitErrorFunc(OnGlutError);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(kWindowWidth, kWindowHeight);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutCreateWindow("Quenholt");
    GLenum glew = glewInit();
    if (glew != GLEW_OK)
        std::fprintf(stderr, "Quenholt: GLEW: %s\n", reinterpret_cast<const char*>(glewGetErrorString(glew)));
    glutIgnoreKeyRepeat(1);
    backend.InitTexture();
    subpresent::Open();
    backend.OpenWatch();
    xwatch::InstallHandlers(OnDisplayLost);
    InstallCallbacks();

    glutMainLoop();  // returns when the game ended or the window was closed
    EndProgram(std::nullopt);
}
