// OpenAL Soft as the sound driver: one source per voice, fed a short queue of
// stereo buffers cut from the voice's samples as it plays. The cuts follow the
// play cursor, so a loop section's jump lies between two buffers and is heard
// sample for sample. A feeding thread of our own tops the queues up; every
// other call comes from the game thread. OpenAL mixes on its own thread.
// Every edge is faded over a few milliseconds (sound::kRampFrames): a voice
// fades in where it starts, fades out where a one-shot sound ends, and one cut
// off by a stop or a pause plays a short faded tail; cut off by a new start,
// that tail is mixed under the new start.
#include "sound_openal.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = sound::kOutputRate;
// Four buffers of 2048 frames: about 190 ms queued ahead of the device,
// refilled every few milliseconds.
constexpr int kBuffers = 4;
constexpr std::size_t kBufferFrames = 2048;
constexpr auto kFeedPeriod = std::chrono::milliseconds(5);

class OpenAlSoundDriver final : public backend::SoundDriver {
public:
    OpenAlSoundDriver(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        feeder_ = std::thread([this] { Feed(); });
    }

    ~OpenAlSoundDriver() override {
        {
            std::lock_guard guard(lock_);
            quit_ = true;
        }
        wake_.notify_all();
        feeder_.join();
        for (int v = 0; v < int(voices_.size()); ++v) Destroy(v);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    bool Audible() const override { return true; }

    // -1 when OpenAL refuses (out of memory, or out of sources).
    int Create(std::shared_ptr<const sound::Samples> samples) override {
        std::lock_guard guard(lock_);
        alGetError();
        Voice voice;
        alGenBuffers(kBuffers, voice.buffers.data());
        if (alGetError() != AL_NO_ERROR) return -1;
        alGenSources(1, &voice.source);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(kBuffers, voice.buffers.data());
            return -1;
        }
        // Heard as recorded: no position, no distance.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0, 0, 0);
        voice.samples = std::move(samples);
        voice.spare.assign(voice.buffers.begin(), voice.buffers.end());
        voice.used = true;
        return Store(std::move(voice));
    }

    void Destroy(int v) override {
        std::lock_guard guard(lock_);
        Voice* voice = Find(v);
        if (!voice) return;
        alSourceStop(voice->source);
        alSourcei(voice->source, AL_BUFFER, 0);
        alDeleteSources(1, &voice->source);
        alDeleteBuffers(kBuffers, voice->buffers.data());
        *voice = Voice{};
    }

    void Play(int v, const sound::Cursor& from) override {
        std::lock_guard guard(lock_);
        Voice* voice = Find(v);
        if (!voice) return;
        voice->tail = Tail(*voice);
        Clear(*voice);
        voice->cursor = from;
        voice->state = State::Playing;
        voice->rampDone = 0;
        Service(*voice);
    }

    // Resumed by a Play from the position kept.
    void Pause(int v) override {
        std::lock_guard guard(lock_);
        Voice* voice = Find(v);
        if (!voice || voice->state != State::Playing) return;
        const std::size_t frame = Frame(*voice);
        CutOff(*voice);
        voice->cursor.frame = frame;
        voice->state = State::Paused;
    }

    void Stop(int v) override {
        std::lock_guard guard(lock_);
        if (Voice* voice = Find(v)) CutOff(*voice);
    }

    void SetVolume(int v, double volume) override {
        std::lock_guard guard(lock_);
        if (Voice* voice = Find(v)) alSourcef(voice->source, AL_GAIN, ALfloat(volume));
    }

    double Position(int v) override {
        std::lock_guard guard(lock_);
        Voice* voice = Find(v);
        if (!voice) return 0;
        if (voice->state == State::Playing) Service(*voice);
        return double(Frame(*voice)) / kRate;
    }

    bool Playing(int v) override {
        std::lock_guard guard(lock_);
        Voice* voice = Find(v);
        if (!voice) return false;
        if (voice->state == State::Playing) Service(*voice);
        return voice->state == State::Playing;
    }

private:
    enum class State { Idle, Playing, Paused };

    struct Voice {
        ALuint source = 0;
        std::array<ALuint, kBuffers> buffers{};
        std::shared_ptr<const sound::Samples> samples;
        sound::Cursor cursor;           // where the next buffer's frames come from
        std::deque<sound::Run> queued;  // what the source's queue holds, oldest first
        std::vector<ALuint> spare;      // buffers not in the queue
        State state = State::Idle;
        bool used = false;
        std::size_t rampDone = sound::kRampFrames;  // frames of the fade-in played
        std::vector<std::int16_t> tail;  // a cut-off wave's fade, for under the next start
    };

    Voice* Find(int v) {
        if (v < 0 || v >= int(voices_.size()) || !voices_[v].used) return nullptr;
        return &voices_[v];
    }

    int Store(Voice&& voice) {
        for (int v = 0; v < int(voices_.size()); ++v) {
            if (!voices_[v].used) {
                voices_[v] = std::move(voice);
                return v;
            }
        }
        voices_.push_back(std::move(voice));
        return int(voices_.size()) - 1;
    }

    // Stopped, with an empty queue.
    void Clear(Voice& voice) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        voice.queued.clear();
        voice.spare.assign(voice.buffers.begin(), voice.buffers.end());
        voice.state = State::Idle;
    }

    // The frame the source plays now: its offset counts from the start of the
    // oldest buffer still queued.
    std::size_t Frame(const Voice& voice) {
        if (voice.queued.empty()) return voice.cursor.frame;
        ALint offset = 0;
        alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &offset);
        std::size_t left = std::size_t(std::max(offset, 0));
        for (const sound::Run& run : voice.queued) {
            if (left < run.frames) return run.frame + left;
            left -= run.frames;
        }
        return voice.cursor.frame;
    }

    // The frames a sounding voice would play next, faded out: what it leaves
    // when it is cut off. Empty when nothing sounds.
    std::vector<std::int16_t> Tail(Voice& voice) {
        if (voice.state != State::Playing || voice.queued.empty()) return {};
        sound::Cursor from = voice.cursor;
        from.frame = Frame(voice);
        const sound::Run run = sound::Advance(from, *voice.samples, sound::kRampFrames);
        std::vector<std::int16_t> tail(2 * run.frames);
        voice.samples->ReadStereo(run.frame, run.frames, tail.data());
        sound::RampOut(tail.data(), run.frames);
        return tail;
    }

    // Stops the voice, but lets its source play the faded tail.
    void CutOff(Voice& voice) {
        std::vector<std::int16_t> tail = Tail(voice);
        Clear(voice);
        if (tail.empty()) return;
        const ALuint buffer = voice.spare.back();
        voice.spare.pop_back();
        alBufferData(buffer, AL_FORMAT_STEREO16, tail.data(), ALsizei(tail.size() * 2), kRate);
        alSourceQueueBuffers(voice.source, 1, &buffer);
        alSourcePlay(voice.source);
    }

    // Takes back the buffers played, queues new ones, restarts a source that
    // ran dry while the decoder was behind, and notices the end.
    void Service(Voice& voice) {
        ALint processed = 0;
        alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !voice.queued.empty(); --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(voice.source, 1, &buffer);
            voice.queued.pop_front();
            voice.spare.push_back(buffer);
        }
        while (!voice.spare.empty()) {
            const sound::Run run = sound::Advance(voice.cursor, *voice.samples, kBufferFrames);
            if (run.frames == 0) break;
            voice.samples->ReadStereo(run.frame, run.frames, stereo_.data());
            sound::RampIn(stereo_.data(), run.frames, voice.rampDone);
            if (!voice.tail.empty()) {
                sound::MixIn(stereo_.data(), voice.tail.data(), std::min(run.frames, voice.tail.size() / 2));
                voice.tail.clear();
            }
            if (sound::AtEnd(voice.cursor, *voice.samples)) sound::RampOut(stereo_.data(), run.frames);
            const ALuint buffer = voice.spare.back();
            voice.spare.pop_back();
            alBufferData(buffer, AL_FORMAT_STEREO16, stereo_.data(), ALsizei(run.frames * 4), kRate);
            alSourceQueueBuffers(voice.source, 1, &buffer);
            voice.queued.push_back(run);
        }
        voice.samples->Want(voice.queued.empty() ? voice.cursor.frame : voice.queued.front().frame, voice.cursor);
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return;
        if (!voice.queued.empty())
            alSourcePlay(voice.source);
        else if (sound::AtEnd(voice.cursor, *voice.samples))
            voice.state = State::Idle;
    }

    void Feed() {
        std::unique_lock guard(lock_);
        while (!quit_) {
            for (Voice& voice : voices_)
                if (voice.used && voice.state == State::Playing) Service(voice);
            wake_.wait_for(guard, kFeedPeriod, [this] { return quit_; });
        }
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::mutex lock_;  // voices and every OpenAL call
    std::condition_variable wake_;
    bool quit_ = false;
    std::vector<Voice> voices_;
    std::array<std::int16_t, kBufferFrames * 2> stereo_{};
    std::thread feeder_;
};

}  // namespace

std::unique_ptr<backend::SoundDriver> MakeOpenAlSoundDriver() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    // No auxiliary sends: the game uses no effects, and each send costs every
    // one of the context's voices its mixing state.
    const ALCint attributes[] = {ALC_FREQUENCY, kRate, ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlSoundDriver>(device, context);
}
