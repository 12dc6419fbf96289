// The real back end: a FreeGLUT window on the main thread that shows the page
// the game thread hands over, real time, the keyboard, the mouse, game
// controllers and OpenAL sound. The game runs on a thread of its own.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend.h"
#include "input_state.h"
#include "joystick.h"
#include "keys.h"
#include "runtime.h"
#include "sound_openal.h"

namespace {

constexpr int kWindowWidth = 1024, kWindowHeight = 768;
constexpr double kRedisplayInterval = 1.0 / 60;
constexpr double kQuitGrace = 2.0;  // seconds the game thread gets to stop after the window closed

struct Frame {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
};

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

class GlutBackend final : public backend::Backend {
public:
    GlutBackend() : start_(Clock::now()) {
        sound_ = MakeOpenAlSoundDriver();
        if (!sound_) sound_ = backend::MakeNullSoundDriver();
    }

    // ---------------------------------------------------------------- game thread

    double Now() override { return std::chrono::duration<double>(Clock::now() - start_).count(); }

    void WaitUntil(double t) override {
        double wait = t - Now();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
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

    // The game thread fills its own buffer, then swaps it in under the lock;
    // the window thread swaps the newest one out under the same lock.
    void PresentPage(const std::uint32_t* pixels, int width, int height) override {
        back_.px.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
        back_.w = width;
        back_.h = height;
        std::lock_guard lock(mutex_);
        std::swap(back_, ready_);
        fresh_ = true;
    }

    void SetTitle(std::string_view title) override {
        std::lock_guard lock(mutex_);
        title_ = std::string(title);
    }

    void SetIcon() override {}  // FreeGLUT has no icon call on X11: the desktop's default stays

    void SetFullScreen(bool on) override {
        std::lock_guard lock(mutex_);
        fullScreen_ = on;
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

    void Display() {
        {
            std::lock_guard lock(mutex_);
            if (fresh_) {
                std::swap(ready_, shown_);
                fresh_ = false;
                uploadPending_ = true;
            }
        }
        if (uploadPending_ && shown_.w > 0) Upload();
        int winW = glutGet(GLUT_WINDOW_WIDTH), winH = glutGet(GLUT_WINDOW_HEIGHT);
        glViewport(0, 0, winW, winH);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (textureW_ > 0) {
            Viewport v = Fit(winW, winH, textureW_, textureH_);
            glViewport(v.x, v.y, v.w, v.h);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture_);
            glBegin(GL_QUADS);  // row 0 of the page is its top
            glTexCoord2f(0, 1); glVertex2f(-1, -1);
            glTexCoord2f(1, 1); glVertex2f(1, -1);
            glTexCoord2f(1, 0); glVertex2f(1, 1);
            glTexCoord2f(0, 0); glVertex2f(-1, 1);
            glEnd();
            glDisable(GL_TEXTURE_2D);
        }
        glutSwapBuffers();
    }

    // Window requests of the game thread, and the end of the game.
    void Tick() {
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
        if (gameDone_.load()) {
            glutLeaveMainLoop();
            return;
        }
        glutPostRedisplay();
    }

    // Mouse position as -1 .. 1 across the shown page.
    void MouseAt(int x, int y) {
        int winW = glutGet(GLUT_WINDOW_WIDTH), winH = glutGet(GLUT_WINDOW_HEIGHT);
        Viewport v = Fit(winW, winH, textureW_ > 0 ? textureW_ : kWindowWidth, textureH_ > 0 ? textureH_ : kWindowHeight);
        float fx = static_cast<float>(x - v.x) / v.w * 2 - 1;
        float fy = static_cast<float>(y - (winH - v.y - v.h)) / v.h * 2 - 1;
        Post([fx, fy] { input::MouseMove(fx, fy); });
    }

    void RequestQuit() { quit_.store(true); }
    void GameDone() { gameDone_.store(true); }
    bool IsGameDone() const { return gameDone_.load(); }

    void InitTexture() {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }

private:
    void Upload() {
        glBindTexture(GL_TEXTURE_2D, texture_);
        // 0xAARRGGBB words are BGRA bytes in memory; the alpha is ignored when drawing.
        if (shown_.w != textureW_ || shown_.h != textureH_) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, shown_.w, shown_.h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                         shown_.px.data());
            textureW_ = shown_.w;
            textureH_ = shown_.h;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, shown_.w, shown_.h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                            shown_.px.data());
        }
        uploadPending_ = false;
    }

    using Clock = std::chrono::steady_clock;
    Clock::time_point start_;
    std::unique_ptr<backend::SoundDriver> sound_;
    joystick::Controllers controllers_;  // game thread only

    std::mutex mutex_;  // guards ready_, fresh_, inbox_, title_, fullScreen_
    Frame back_;        // game thread
    Frame ready_;       // shared
    Frame shown_;       // window thread
    bool fresh_ = false;
    std::vector<std::function<void()>> inbox_;
    std::optional<std::string> title_;
    std::optional<bool> fullScreen_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> gameDone_{false};

    // window thread
    GLuint texture_ = 0;
    int textureW_ = 0, textureH_ = 0;
    bool uploadPending_ = false;
};

GlutBackend* g_backend = nullptr;  // the window callbacks' way to it

// ---------------------------------------------------------------- callbacks (window thread)

void OnKey(unsigned char c, bool down) {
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

void OnTimer(int) {
    g_backend->Tick();
    if (!g_backend->IsGameDone() && glutGetWindow() != 0) glutTimerFunc(static_cast<unsigned>(kRedisplayInterval * 1000), OnTimer, 0);
}

void InstallCallbacks() {
    glutDisplayFunc([] { g_backend->Display(); });
    glutReshapeFunc([](int, int) { glutPostRedisplay(); });
    glutKeyboardFunc([](unsigned char c, int, int) { OnKey(c, true); });
    glutKeyboardUpFunc([](unsigned char c, int, int) { OnKey(c, false); });
    glutSpecialFunc([](int key, int, int) { OnSpecial(key, true); });
    glutSpecialUpFunc([](int key, int, int) { OnSpecial(key, false); });
    glutMouseFunc(OnMouse);
    glutMotionFunc([](int x, int y) { g_backend->MouseAt(x, y); });
    glutPassiveMotionFunc([](int x, int y) { g_backend->MouseAt(x, y); });
    glutCloseFunc([] { g_backend->RequestQuit(); });
    glutTimerFunc(static_cast<unsigned>(kRedisplayInterval * 1000), OnTimer, 0);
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

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(kWindowWidth, kWindowHeight);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutCreateWindow("Quenholt");
    GLenum glew = glewInit();
    if (glew != GLEW_OK)
        std::fprintf(stderr, "Quenholt: GLEW: %s\n", reinterpret_cast<const char*>(glewGetErrorString(glew)));
    glutIgnoreKeyRepeat(1);

    static GlutBackend backend;  // outlives a game thread that might not stop in time
    g_backend = &backend;
    backend.InitTexture();
    backend.OpenControllers();
    backend::Install(&backend);
    InstallCallbacks();

    std::atomic<int> status{0};
    std::thread game([&status, main] {
        status = runtime::RunGame(main);
        g_backend->GameDone();
    });

    glutMainLoop();  // returns when the game ended or the window was closed

    if (!backend.IsGameDone()) {
        backend.RequestQuit();  // the game ends at its next safe point
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kQuitGrace);
        while (!backend.IsGameDone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!backend.IsGameDone()) {  // stuck outside a safe point (a long connect): leave anyway
            std::fflush(nullptr);
            std::_Exit(0);
        }
    }
    game.join();
    std::fflush(nullptr);
    // Leave without running static destructors: sound and window resources go
    // with the process, and nothing may touch them in the wrong order.
    std::_Exit(status.load());
}
