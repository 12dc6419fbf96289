// Music tracks, loop points, effects and ambient loops on the headless back end:
// no device, so a sound "plays" for its length on the virtual clock. The tests
// run in a temporary game folder whose sound files are short silent WAVs of
// known length (the decoder goes by content, not by the ".mp3" name); one test
// checks the real files of the built game folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/scratch_dir.h"
#include "platform/fake_backend.h"
#include "platform/platform_fixture.h"
#include "sound/Audio.h"

namespace fs = std::filesystem;

#include "platform/silent_wav.h"

namespace {

void WriteSilence(const fs::path& path, double seconds) { WriteSilentWav(path.string(), seconds); }

struct MusicFile {
    const char* name;
    double seconds;
};
// Looping tracks run a little past their loop end, except Labyrinth, which
// ends early (20.25 s loop end) to show that a track that stops is looped too.
constexpr MusicFile kMusic[] = {
    {"Overworld", 45}, {"Labyrinth", 10}, {"Grimholt", 25}, {"Death", 3},  {"GameOver", 12}, {"Halvorin", 3},
    {"Intro", 85},     {"IlvaeFanfare", 3}, {"Ending", 3},  {"Cave", 30},  {"Silence", 1},
};

const char* const kEffectNames[] = {
    "Slash", "SwordShoot", "Hurt",  "Hit",    "Kill",   "Shield", "BossHit", "Boss3",  "Magic",  "Bomb",
    "Expl",  "Flute",      "Text",  "Boomerang", "Door", "Secret", "Heart",  "Candle", "Die",    "Fanfare",
    "LowHealth", "Zirel",  "Item",  "Stairs", "Flame",  "Switch", "Key",     "Vrakn",  "Refill",
};
const char* const kAmbientNames[] = {"Boss1", "Shore", "Boss2"};  // loop 4 is Boss3, an effect's file too

class AudioTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        Game.LoopEnabled = 1;  // as the engine start-up leaves it
        ScreenImage = ImageNew(1024, 768);
        ScreenSet(ScreenImage);
        fs::create_directory(dir_.Path("Music"));
        fs::create_directory(dir_.Path("Sounds"));
    }

    void WriteAllSounds() const {
        for (const MusicFile& m : kMusic) WriteSilence(dir_.Path(std::string("Music/") + m.name + ".mp3"), m.seconds);
        for (const char* name : kEffectNames) {
            const std::string ext = std::string(name) == "Refill" ? ".wav" : ".mp3";
            WriteSilence(dir_.Path(std::string("Sounds/") + name + ext), 2);
        }
        for (const char* name : kAmbientNames) WriteSilence(dir_.Path(std::string("Sounds/") + name + ".mp3"), 2);
    }

    static double MusicPos() { return SoundGetPos(MusicHandle); }
    static bool MusicPlaying() { return SoundPlaying(MusicHandle); }

    // What the calls log at debug level 1.
    static std::string LogOf(const std::function<void()>& calls) {
        Game.DebugLevel = 1;
        testing::internal::CaptureStderr();
        calls();
        Game.DebugLevel = 0;
        return testing::internal::GetCapturedStderr();
    }

    ScratchDir dir_;
};

// ---------------------------------------------------------------- music

class MusicTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        WriteAllSounds();
    }
};

// The jump from the loop end lands on it, not at the next check: 0.1 s past
// the loop end the track is 0.1 s past its loop start, and the check leaves it.
TEST_F(MusicTest, LoopingTrackJumpsFromLoopEndToLoopStart) {
    PlayMusic(1);
    EXPECT_FLOAT_EQ(Game.LoopStart, 6.6f);
    EXPECT_FLOAT_EQ(Game.LoopEnd, 39.6f);

    BusyFor(39.5);
    CheckMusicLoop();
    EXPECT_NEAR(MusicPos(), 39.5, 0.01) << "before the loop end nothing jumps";

    BusyFor(0.2);
    EXPECT_NEAR(MusicPos(), 6.7, 0.001);
    const std::string log = LogOf(CheckMusicLoop);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_NEAR(MusicPos(), 6.7, 0.001);
    EXPECT_EQ(log, "");

    BusyFor(33 * 10 + 1);
    CheckMusicLoop();
    EXPECT_NEAR(MusicPos(), 7.7, 0.001) << "ten rounds later the track still loops on time";
}

TEST_F(MusicTest, LoopingTrackThatEndsEarlyRestartsAtLoopStart) {
    PlayMusic(2);  // 10 s long, loop end 20.25 s
    BusyFor(10.5);
    ASSERT_FALSE(MusicPlaying());
    CheckMusicLoop();
    EXPECT_TRUE(MusicPlaying());
    EXPECT_NEAR(MusicPos(), 0.15, 0.01);
}

TEST_F(MusicTest, TrackThatDoesNotLoopStaysSilentAtItsEnd) {
    PlayMusic(1);  // leaves loop end 39.6 behind
    PlayMusic(4);
    EXPECT_EQ(Game.LoopStart, 0);
    EXPECT_EQ(Game.LoopEnabled, 0);
    EXPECT_FLOAT_EQ(Game.LoopEnd, 39.6f) << "a track that plays once keeps the previous loop end";
    BusyFor(3.5);
    for (int pass = 0; pass < 3; ++pass) CheckMusicLoop();
    EXPECT_FALSE(MusicPlaying());
    EXPECT_EQ(MusicPos(), 0);

    // Even with the loop switched back on (a resume), loop start 0 keeps it idle.
    Game.LoopEnabled = 1;
    CheckMusicLoop();
    EXPECT_FALSE(MusicPlaying());
}

TEST_F(MusicTest, EachTrackSetsItsLoopPoints) {
    struct Case {
        int track;
        float loopStart, loopEnd;
        const char* logName;
    };
    const Case cases[] = {
        {1, 6.6f, 39.6f, "Overworld"}, {2, 0.15f, 20.25f, "Labyrinth"}, {3, 0.2f, 23.05f, "Grimholt"},
        {4, 0, 23.05f, "Death"},       {5, 0.1f, 11.05f, "GameOver"},  {6, 0, 11.05f, "Hal-Vorin"},
        {7, 0.1f, 82.65f, "Intro"},    {8, 0, 82.65f, "Ilvae's Fanfare"}, {9, 0, 82.65f, "Ending"},
        {10, 0.1f, 28.69f, "Cave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        const std::string log = LogOf([&] { PlayMusic(c.track); });
        EXPECT_EQ(Game.MusicTrack, c.track);
        EXPECT_EQ(Game.LoopStart, c.loopStart);
        EXPECT_EQ(Game.LoopEnd, c.loopEnd);
        EXPECT_EQ(Game.LoopEnabled, c.loopStart != 0 ? 1 : 0);
        EXPECT_TRUE(MusicPlaying());
        EXPECT_EQ(log, std::string("Audio -> Playing track ") + c.logName + ".\n");
    }
}

TEST_F(MusicTest, SameTrackOrZeroChangesNothing) {
    PlayMusic(1);
    const Handle handle = MusicHandle;
    BusyFor(5);
    for (int same : {1, 0}) {
        EXPECT_EQ(LogOf([&] { PlayMusic(same); }), "");
        EXPECT_EQ(MusicHandle, handle);
        EXPECT_EQ(Game.MusicTrack, 1);
        EXPECT_NEAR(MusicPos(), 5, 0.01) << "asked for " << same;
    }
}

TEST_F(MusicTest, PauseStopsTheTrackAndResumeRestartsIt) {
    PlayMusic(2);
    BusyFor(4);
    EXPECT_EQ(LogOf([] { PlayMusic(-1); }), "Audio -> Pausing music.\n");
    EXPECT_EQ(Game.MusicTrack, -1);
    EXPECT_EQ(Game.LoopEnabled, 0);
    EXPECT_FALSE(MusicPlaying());
    EXPECT_EQ(MusicPos(), 0) << "the pause stops the track back to its start";
    BusyFor(20);
    CheckMusicLoop();
    EXPECT_FALSE(MusicPlaying()) << "no loop while paused";

    EXPECT_EQ(LogOf([] { PlayMusic(-1); }), "") << "a repeated pause does nothing";

    EXPECT_EQ(LogOf([] { PlayMusic(-2); }), "Audio -> Resuming music.\n");
    EXPECT_EQ(Game.MusicTrack, -2);
    EXPECT_EQ(Game.LoopEnabled, 1);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_NEAR(MusicPos(), 0, 0.01);
    BusyFor(10.5);  // past the end of the 10 s track: it loops from 0.15 s
    CheckMusicLoop();
    EXPECT_NEAR(MusicPos(), 0.15, 0.01);
}

TEST_F(MusicTest, TrackAfterPauseStartsAfresh) {
    PlayMusic(1);
    const Handle before = MusicHandle;
    BusyFor(8);
    PlayMusic(-1);
    PlayMusic(1);
    EXPECT_NE(MusicHandle, before) << "the file is opened anew";
    EXPECT_EQ(Game.MusicTrack, 1);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_NEAR(MusicPos(), 0, 0.01);
}

TEST_F(MusicTest, StopLeavesSilenceOpenAndAnyTrackStartsAfterIt) {
    PlayMusic(3);
    EXPECT_EQ(LogOf([] { PlayMusic(-3); }), "Audio -> Stopping music.\n");
    EXPECT_EQ(Game.MusicTrack, 0);
    EXPECT_EQ(Game.LoopEnabled, 0);
    EXPECT_NE(MusicHandle, 0);
    EXPECT_NEAR(SoundLength(MusicHandle), 1, 0.01) << "the silent track";
    EXPECT_FALSE(MusicPlaying());

    // A second stop reopens the silent track (MusicTrack was 0, so -3 differs).
    PlayMusic(-3);
    EXPECT_EQ(Game.MusicTrack, 0);

    PlayMusic(3);
    EXPECT_EQ(Game.MusicTrack, 3);
    EXPECT_TRUE(MusicPlaying());

    PlayMusic(-3);
    PlayMusic(-2);  // plays what the handle holds: silence
    EXPECT_TRUE(MusicPlaying());
    EXPECT_NEAR(SoundLength(MusicHandle), 1, 0.01);
}

TEST_F(MusicTest, ReplacedTrackIsClosed) {
    PlayMusic(1);
    const Handle first = MusicHandle;
    PlayMusic(2);
    EXPECT_EQ(RaisedCode([&] { SoundPlaying(first); }), 258u) << "the old track's sound is freed";
    const Handle second = MusicHandle;
    PlayMusic(-3);
    EXPECT_EQ(RaisedCode([&] { SoundPlaying(second); }), 258u);
    const Handle silence = MusicHandle;
    PlayMusic(-3);
    EXPECT_EQ(RaisedCode([&] { SoundPlaying(silence); }), 258u);
    EXPECT_EQ(RaisedCode([] { SoundPlaying(MusicHandle); }), 0u);
}

TEST_F(MusicTest, OtherValuesStopTheMusicAndAreKept) {
    PlayMusic(1);
    PlayMusic(11);
    EXPECT_EQ(Game.MusicTrack, 11);
    EXPECT_FALSE(MusicPlaying());
}

// ---------------------------------------------------------------- effects and loops

class EffectsTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        WriteAllSounds();
        LoadSounds();
    }

    static int PlayingEffects() {
        int count = 0;
        for (int n = 1; n <= 29; ++n) count += SoundPlaying(SoundHandles(n)) ? 1 : 0;
        return count;
    }
    static bool Looping(int n) { return SoundPlaying(AmbientHandles(n)); }
};

TEST_F(EffectsTest, LoadSoundsOpensEveryEffectAndLoop) {
    for (int n = 1; n <= 29; ++n) EXPECT_NE(SoundHandles(n), 0) << n;
    for (int n = 1; n <= 4; ++n) EXPECT_NE(AmbientHandles(n), 0) << n;
    EXPECT_EQ(SoundHandles(0), 0);
    EXPECT_EQ(AmbientHandles(0), 0);
    EXPECT_NE(AmbientHandles(4), SoundHandles(8)) << "same file, two sounds";
}

TEST_F(EffectsTest, LoadSoundsAnnouncesItself) {
    ResetGlobals();
    EXPECT_EQ(LogOf(LoadSounds), "Engine -> Loading SFX.\n");
}

TEST_F(EffectsTest, EachNamePlaysItsNumberedEffect) {
    for (int n = 1; n <= 29; ++n) {
        SCOPED_TRACE(kEffectNames[n - 1]);
        PlaySound(kEffectNames[n - 1], -1);
        EXPECT_TRUE(SoundPlaying(SoundHandles(n)));
        EXPECT_EQ(PlayingEffects(), 1);
        SoundStop(SoundHandles(n));
    }
    EXPECT_EQ(kSoundLowHealth, 21);
    EXPECT_EQ(kSoundZirel, 22);
    EXPECT_EQ(kSoundVrakn, 28);
    EXPECT_EQ(kSoundRefill, 29);
}

TEST_F(EffectsTest, NamesOutsideTheTablePlayNothing) {
    for (const char* name : {"", "0", "slash", "SLASH", "Slash ", "Slas", "Boss1", "Shore", "Refill.wav"}) {
        PlaySound(name, -1);
        EXPECT_EQ(PlayingEffects(), 0) << '"' << name << '"';
    }
}

TEST_F(EffectsTest, RepeatedEffectRestartsFromItsBeginning) {
    PlaySound("Hit", -1);
    BusyFor(0.5);
    PlaySound("Hit", -1);
    EXPECT_TRUE(SoundPlaying(SoundHandles(4)));
    EXPECT_NEAR(SoundGetPos(SoundHandles(4)), 0, 0.01);
    BusyFor(2.1);
    EXPECT_FALSE(SoundPlaying(SoundHandles(4))) << "one voice, played once";
}

TEST_F(EffectsTest, AmbientCommands) {
    struct Case {
        const char* what;
        std::vector<int> running;  // loops playing before
        int command;
        std::vector<int> expected;  // loops playing after
    };
    const Case cases[] = {
        {"start a loop", {}, 2, {2}},
        {"another loop keeps the first", {1}, 2, {1, 2}},
        {"a running loop runs on", {2}, 2, {2}},
        {"0 stops all four", {1, 2, 3, 4}, 0, {}},
        {"-1 leaves them", {1, 3}, -1, {1, 3}},
        {"5 leaves them", {4}, 5, {4}},
        {"-2 leaves them", {2}, -2, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 1; n <= 4; ++n) SoundStop(AmbientHandles(n));
        for (int n : c.running) SoundLoop(AmbientHandles(n));
        BusyFor(0.5);
        PlaySound("", c.command);
        for (int n = 1; n <= 4; ++n) {
            const bool want = std::find(c.expected.begin(), c.expected.end(), n) != c.expected.end();
            EXPECT_EQ(Looping(n), want) << "loop " << n;
        }
        const bool wasRunning = std::find(c.running.begin(), c.running.end(), 2) != c.running.end();
        if (c.command == 2 && wasRunning) {
            EXPECT_NEAR(SoundGetPos(AmbientHandles(2)), 0.5, 0.01) << "undisturbed";
        }
    }
}

TEST_F(EffectsTest, LoopsRepeatWithoutEnd) {
    PlaySound("", 2);
    BusyFor(7.5);  // well past the 2 s file
    EXPECT_TRUE(Looping(2));
}

TEST_F(EffectsTest, EffectAndLoopInOneCall) {
    PlaySound("0", 3);  // what the zone transitions pass
    EXPECT_EQ(PlayingEffects(), 0);
    EXPECT_TRUE(Looping(3));
    PlaySound("Door", 0);
    EXPECT_TRUE(SoundPlaying(SoundHandles(15)));
    EXPECT_FALSE(Looping(3));
}

TEST_F(EffectsTest, Effect8AndLoop4DoNotCutEachOtherOff) {
    PlaySound("", 4);
    BusyFor(0.5);
    PlaySound("Boss3", -1);
    EXPECT_NEAR(SoundGetPos(AmbientHandles(4)), 0.5, 0.01);
    EXPECT_NEAR(SoundGetPos(SoundHandles(8)), 0, 0.01);
}

// ---------------------------------------------------------------- missing files

TEST_F(AudioTest, MissingFilesStaySilent) {
    WriteSilence(dir_.Path("Sounds/Hit.mp3"), 2);  // the one file there is
    LoadSounds();
    for (int n = 1; n <= 29; ++n) EXPECT_EQ(SoundHandles(n) != 0, n == 4) << n;
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(AmbientHandles(n), 0) << n;

    EXPECT_EQ(RaisedCode([] {
                  PlaySound("Refill", -1);
                  PlaySound("", 2);
                  PlaySound("", 2);
                  PlaySound("", 0);
                  PlaySound("Hit", -1);
              }),
              0u);
    EXPECT_TRUE(SoundPlaying(SoundHandles(4))) << "the file that is there plays";

    std::string log;
    EXPECT_EQ(RaisedCode([&] {
                  PlayMusic(1);
                  EXPECT_EQ(MusicHandle, 0);
                  EXPECT_EQ(Game.MusicTrack, 1);
                  // A looping track that is not there counts as stopped on every check.
                  log = LogOf([] {
                      CheckMusicLoop();
                      CheckMusicLoop();
                  });
                  PlayMusic(-1);
                  PlayMusic(-2);
                  PlayMusic(-3);
                  EXPECT_EQ(MusicHandle, 0);
                  ToggleMute();
              }),
              0u);
    EXPECT_EQ(log,
              "Audio -> Loop point triggered at: 39.6 setting BGM position to: 6.6\n"
              "Audio -> Loop point triggered at: 39.6 setting BGM position to: 6.6\n");
}

TEST_F(AudioTest, BrokenMusicFileStaysSilent) {
    std::ofstream(dir_.Path("Music/Overworld.mp3"), std::ios::binary) << "not a sound at all";
    PlayMusic(1);
    EXPECT_EQ(MusicHandle, 0);
    EXPECT_EQ(RaisedCode(CheckMusicLoop), 0u);
}

// ---------------------------------------------------------------- waiting for a sound's end

// A device that plays `speed` seconds of sound a second of its back end's
// clock, which the waits move on: at 0.5 a loaded machine stretches the
// sound to twice its length, at 0 the device has stopped moving it on.
class PacedDevice final : public backend::SoundDriver {
public:
    bool Audible() const override { return true; }
    int Create(std::shared_ptr<const sound::Samples>) override { return 1; }
    void Destroy(int) override {}
    void Play(int, const sound::Cursor& from) override {
        started_ = *clock;
        from_ = double(from.frame) / sound::kOutputRate;
        playing_ = true;
    }
    void Pause(int) override { playing_ = false; }
    void Stop(int) override { playing_ = false; }
    void SetVolume(int, double) override {}
    double Position(int) override {
        const double t = Played();
        return loops ? std::fmod(t, length) : std::min(t, length);
    }
    bool Playing(int) override { return playing_ && (loops || Played() < length); }

    const double* clock = nullptr;
    double speed = 1, length = 0;
    bool loops = false;

private:
    double Played() const { return from_ + speed * (*clock - started_); }
    double started_ = 0, from_ = 0;
    bool playing_ = false;
};

// The wait follows the sound as the device plays it, not the clock: a sound
// a loaded machine stretches is waited out to its end; a device that stopped
// moving it on, or a sound that loops, ends the wait.
TEST_F(AudioTest, WaitForSoundEndFollowsTheSoundNotTheClock) {
    const struct {
        const char* what;
        double speed;
        bool loops;
        double endsAfter;  // seconds of the back end's clock, for a sound of 2 s
    } cases[] = {
        {"played at its pace", 1, false, 2},
        {"stretched to twice its length", 0.5, false, 4},
        {"a device that stopped moving it on", 0, false, 5},
        {"held back, then moving again", 0.2, false, 10},
        {"looping", 1, true, 2},
    };
    const std::string file = dir_.Path("Sounds/Two.wav");
    WriteSilence(file, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BackendWith<PacedDevice> paced;
        UseBackend use(paced);
        paced.device.clock = &paced.now;
        paced.device.speed = c.speed;
        paced.device.loops = c.loops;
        paced.device.length = 2;
        const Handle h = SoundOpen(file);
        ASSERT_NE(h, 0);
        c.loops ? SoundLoop(h) : SoundPlay(h);
        WaitForSoundEnd(h);
        EXPECT_NEAR(paced.now, c.endsAfter, 0.05);
        SoundClose(h);
    }
    WaitForSoundEnd(0);  // no sound: no wait
}

// ---------------------------------------------------------------- the built game's files

// The real content, opened by the names the game uses: every sound opens, and
// every looping track is long enough to reach its loop end.
TEST_F(AudioTest, BuiltGameFolderHasEverySound) {
    const fs::path gameDir = QUENHOLT_GAME_DIR;
    if (!fs::exists(gameDir / "Music" / "Overworld.mp3")) GTEST_SKIP() << "content not built in " << gameDir;
    fs::current_path(gameDir);  // read only

    LoadSounds();
    for (int n = 1; n <= 29; ++n) EXPECT_NE(SoundHandles(n), 0) << "effect " << n;
    for (int n = 1; n <= 4; ++n) EXPECT_NE(AmbientHandles(n), 0) << "loop " << n;

    for (int track = 1; track <= 10; ++track) {
        PlayMusic(track);
        EXPECT_NE(MusicHandle, 0) << "track " << track;
        if (Game.LoopStart != 0) {
            EXPECT_GE(SoundLength(MusicHandle), Game.LoopEnd) << "track " << track;
        }
    }
    PlayMusic(-3);
    EXPECT_NE(MusicHandle, 0) << "Music/Silence.mp3";
    fs::current_path(dir_.Path(""));
}

}  // namespace
