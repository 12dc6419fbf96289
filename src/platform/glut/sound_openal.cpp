// OpenAL Soft as the sound driver: one source per voice, playing one static
// buffer that holds the whole decoded sound. OpenAL mixes on its own thread;
// every call here comes from the game thread.
#include "sound_openal.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kFrameBytes = 4;  // stereo, 16-bit

class OpenAlSoundDriver final : public backend::SoundDriver {
public:
    OpenAlSoundDriver(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    ~OpenAlSoundDriver() override {
        for (int v = 0; v < int(voices_.size()); ++v) Destroy(v);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    bool Audible() const override { return true; }

    // -1 when OpenAL refuses (out of memory, or out of sources).
    int Create(const std::int16_t* frames, std::size_t frameCount) override {
        if (frameCount == 0 || frameCount > std::size_t(INT_MAX / kFrameBytes)) return -1;
        alGetError();
        Voice voice;
        alGenBuffers(1, &voice.buffer);
        if (alGetError() != AL_NO_ERROR) return -1;
        alBufferData(voice.buffer, AL_FORMAT_STEREO16, frames, ALsizei(frameCount * kFrameBytes), kRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &voice.buffer);
            return -1;
        }
        alGenSources(1, &voice.source);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &voice.buffer);
            return -1;
        }
        alSourcei(voice.source, AL_BUFFER, ALint(voice.buffer));
        // Heard as recorded: no position, no distance.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0, 0, 0);
        voice.frames = ALint(frameCount);
        voice.used = true;
        return Store(voice);
    }

    void Destroy(int v) override {
        Voice* voice = Find(v);
        if (!voice) return;
        alSourceStop(voice->source);
        alSourcei(voice->source, AL_BUFFER, 0);
        alDeleteSources(1, &voice->source);
        alDeleteBuffers(1, &voice->buffer);
        *voice = Voice{};
    }

    void Play(int v, double fromSeconds, bool loop) override {
        Voice* voice = Find(v);
        if (!voice) return;
        alSourceStop(voice->source);
        alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // An offset set on a stopped source is where the next play begins.
        ALint frame = fromSeconds > 0 ? ALint(std::min(fromSeconds * kRate, double(voice->frames - 1))) : 0;
        alSourcei(voice->source, AL_SAMPLE_OFFSET, frame);
        alSourcePlay(voice->source);
    }

    void Pause(int v) override {
        if (Voice* voice = Find(v)) alSourcePause(voice->source);
    }

    void Stop(int v) override {
        if (Voice* voice = Find(v)) alSourceStop(voice->source);
    }

    void SetVolume(int v, double volume) override {
        if (Voice* voice = Find(v)) alSourcef(voice->source, AL_GAIN, ALfloat(volume));
    }

    double Position(int v) override {
        Voice* voice = Find(v);
        if (!voice) return 0;
        ALint frame = 0;
        alGetSourcei(voice->source, AL_SAMPLE_OFFSET, &frame);
        return double(frame) / kRate;
    }

    bool Playing(int v) override {
        Voice* voice = Find(v);
        if (!voice) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

private:
    struct Voice {
        ALuint source = 0;
        ALuint buffer = 0;
        ALint frames = 0;
        bool used = false;
    };

    Voice* Find(int v) {
        if (v < 0 || v >= int(voices_.size()) || !voices_[v].used) return nullptr;
        return &voices_[v];
    }

    int Store(const Voice& voice) {
        for (int v = 0; v < int(voices_.size()); ++v) {
            if (!voices_[v].used) {
                voices_[v] = voice;
                return v;
            }
        }
        voices_.push_back(voice);
        return int(voices_.size()) - 1;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<backend::SoundDriver> MakeOpenAlSoundDriver() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    const ALCint attributes[] = {ALC_FREQUENCY, kRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlSoundDriver>(device, context);
}
