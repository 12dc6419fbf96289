// The seam between the platform's shared software parts and the back end that
// is linked in (glut/ or headless/). Only platform sources include this.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "changed_area.h"
#include "sound_samples.h"

namespace backend {

// Plays decoded sound. A voice reads its sound's samples (sound_samples.h) as
// it plays, also while they are still being decoded; the shared sound code
// keeps handles, state and positions and asks the driver only to make them
// audible. The null driver does nothing: the shared code times a "playing"
// sound by the clock.
class SoundDriver {
public:
    virtual ~SoundDriver() = default;
    virtual bool Audible() const = 0;  // false: no device, nothing is heard
    virtual int Create(std::shared_ptr<const sound::Samples> samples) = 0;  // voice id; -1 no room
    virtual void Destroy(int voice) = 0;
    // From the cursor's frame on, jumping where the cursor says.
    virtual void Play(int voice, const sound::Cursor& from) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, double volume) = 0;
    virtual double Position(int voice) = 0;  // seconds into the sound
    virtual bool Playing(int voice) = 0;     // false once it has played to its end
};

std::unique_ptr<SoundDriver> MakeNullSoundDriver();

// The local wall clock, read at one instant: the broken-down time and the
// fraction of its current second (0 <= fraction < 1).
struct WallTime {
    std::tm local{};
    double fraction = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Time. Now() is monotonic seconds since start; WaitUntil sleeps (real) or
    // advances the virtual clock (headless). Wall() is the local wall clock.
    virtual double Now() = 0;
    virtual void WaitUntil(double t) = 0;
    virtual WallTime Wall() = 0;

    // Display. Called with the shown page as each pass of the frame limiter
    // ends, and at other safe points at most about 60 times a second when the
    // page was drawn on; a back end copies what it needs and must not wait for
    // its window. `written` covers every pixel written since the page handed
    // over before (all of it for a page new to the display); what it covers
    // may be unchanged.
    virtual void PresentPage(const std::uint32_t* pixels, int width, int height, const ChangedArea& written) = 0;
    virtual void SetTitle(std::string_view title) = 0;
    virtual void SetIcon() = 0;
    virtual void SetFullScreen(bool on) = 0;

    // Input: moves events from the window or the script into the shared input
    // state (input_state.h). Called at safe points, on the game thread.
    virtual void PollInput() = 0;

    // Sound output. The driver lives as long as the back end object.
    virtual SoundDriver& Sound() = 0;

    // Called once per waiting pass (each FrameLimit, and each pass of the
    // input waits of TextInputNumber and ProgramEnd), after waiting; the
    // headless back end counts frames here and may end the run.
    virtual void OnFrame() {}

    // Called by ServiceEvents. The headless back end moves its virtual clock
    // on a little, so that busy loops which watch the clock still end.
    virtual void OnService() {}

    // False when nobody can type: ProgramEnd then ends without waiting for a key.
    virtual bool Interactive() const { return true; }

    // True once the window was closed: the next safe point ends the game.
    virtual bool QuitRequested() = 0;
};

// The installed back end; when none is installed, a detached one with the real
// clock, no window, no input and no sound device (so that platform code used
// outside a run, in tools and tests, still works).
Backend& Get();
void Install(Backend* backend);  // owned by the caller; nullptr uninstalls

}  // namespace backend
