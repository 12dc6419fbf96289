// The driver for machines without sound: it hears nothing and keeps nothing.
// The shared sound code times "playing" sounds by the clock instead.
#include "backend.h"

namespace backend {
namespace {

class NullSoundDriver final : public SoundDriver {
public:
    bool Audible() const override { return false; }
    int Create(std::shared_ptr<const sound::Samples>) override { return next_++; }
    void Destroy(int) override {}
    void Play(int, const sound::Cursor&) override {}
    void Pause(int) override {}
    void Stop(int) override {}
    void SetVolume(int, double) override {}
    double Position(int) override { return 0; }
    bool Playing(int) override { return false; }

private:
    int next_ = 1;
};

}  // namespace

std::unique_ptr<SoundDriver> MakeNullSoundDriver() { return std::make_unique<NullSoundDriver>(); }

}  // namespace backend
