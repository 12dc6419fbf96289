#include "objects/bosses/Ilvae.h"

#include <string>

#include "core/Collide.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "core/Save.h"
#include "net/LeaderClient.h"
#include "platform.h"
#include "sound/Audio.h"
#include "sprites/SpawnSprite.h"

void InitIlvae(Special& s, int, const SpawnArgs&) {
    s.XPos = ScreenMiddleX();
    s.Size = HeroSize();
    s.HalfHeight = ToInt16(2 * HeroSize());
    s.Frame = 4;
}

// ---------------------------------------------------------------- per frame

namespace {

enum EndingStage : int16 { kWaiting = 0, kTouched = 1, kFanfare = 2, kDimming = 3, kThanks = 4, kFinale = 5 };

constexpr int kFanfareTrack = 8;  // hers
constexpr int kEndingTrack = 9;
constexpr int kRelicTrack = 6;    // for a new time on the board

constexpr int16 kHoldingFrame = 5;  // the hero's two-handed pose, and her picture with the relic
constexpr int16 kStandingFrame = 1;
constexpr float kHeroGap = 5;        // between her picture and his
constexpr float kRelicAbove = 20;    // between a head and the relic over it
constexpr int kRelicSpawnId = 67;
constexpr int kDimSteps = 15;        // enough to take the map close to black

constexpr int kBoardPlaces = 20;
// Row 13 of the small font, from pixel 632 (column 80 of an 8-pixel text
// grid): the status bar's lower right, just above the play field.
constexpr int kNewTimeRow = 13;
constexpr int kNewTimeX = 632;
bool TrackEnded() { return !SoundPlaying(MusicHandle); }

void PlaceHero(const Special& her) {
    Game.InputLock = 2;  // no action, and no item selection either
    Player.Direction = kSouth;
    Player.YPos = her.YPos;
    Player.XPos = her.XPos + (2 * Player.SpriteSize + kHeroGap);
}

// Both raise the relic; the relics stay until the tables are cleared.
void RaiseRelics(Special& her) {
    Player.Frame = kHoldingFrame;
    her.Frame = kHoldingFrame;
    const float heroY = Player.YPos - Player.SpriteSize - kRelicAbove;
    const float herY = her.YPos - her.Size - kRelicAbove;
    const float herX = her.XPos;
    SpawnSprite("L-Hal", Player.XPos, heroY, 0, kRelicSpawnId, 0, 1);
    SpawnSprite("L-Hal", herX, herY, 0, kRelicSpawnId, 0, 1);
}

void DimMap() {
    MapLayer = MakeDimGreyCopy(MapLayer);
    TopLayer = MakeDimGreyCopy(TopLayer);
}

void ThankThePlayer() {
    std::string line = "Thank You For Playing!";
    ShowText(line);
}

// A place on the board goes to a time below the 20th, strictly. A 20th time
// of 0 is an empty place (no game is finished in no time): a board of fewer
// than 20 times takes any time.
bool EarnsPlace(float time) {
    const float last = Board(kBoardPlaces).Score;
    return last == 0 || time < last;
}

// Red over the last page: it stays there while the board is fetched again
// and until the relic fanfare has ended, as no frame is composed meanwhile.
void ShowNewTime() {
    ImageSetDest(ScreenImage);
    FontSet(Game.FontSmall);
    TextLocate(kNewTimeRow, 1 + kNewTimeX / FontWidth(Game.FontSmall));
    TextSetColor(ColorRgb(255, 0, 0));
    TextPrint("NEW TIME!");
    TextSetColor(ColorRgb(255, 255, 255));
}

// The board is fetched whatever the board name, so that the rankings after
// the ending are up to date. A time that beats the 20th on the board as it
// stands goes out when there is a name, and "NEW TIME!" shows once the
// server has it: a connection lost before is a failure like any other. A
// board cut short still decides: the places it did not reach keep the times
// of the download before. Its failure closed the connection, so the time
// goes over a new one, which is opened only for a time that places. The
// time is the last thing said on its connection, so the board after it, which
// only brings the rankings up to date, comes over a new one too. The
// exchanges are waited out on the thank-you page, which the window goes on
// showing: a server far away takes its seconds, a slow one is cut within a few.
void OfferPlayTime() {
    if (ConnectServer() != 1) return;
    const bool boardWhole = GetBoard() == 1;
    const float time = Player.PlayTime;
    if (Game.OnlineScores != 1 || !EarnsPlace(time)) {
        DisconnectServer();
        return;
    }
    if (!boardWhole && ConnectServer() != 1) return;
    if (SendScore(Game.UserName.Trimmed(), time) != 1) return;
    ShowNewTime();
    if (ConnectServer() == 1) GetBoard();
    PlayMusic(kRelicTrack);
    DisconnectServer();
    WaitForSoundEnd(MusicHandle);
}

// The game is saved before the server is contacted, whatever it answers.
// The hero is saved standing: loaded in the hold-up pose he would touch
// nothing, walls included, until his walk changed the picture.
void FinishGame() {
    Player.Frame = kStandingFrame;
    SaveGame("Ending");
    Game.ShowTitle = 1;
    Game.ShowMenu = 1;
    Game.InputLock = 0;
    Game.ClockStopped = 1;  // the title screen starts it again
    ClearAllObjects();      // she goes with the relics
    OfferPlayTime();
}

void Draw(int Index) {
    const Special& her = Specials(Index);
    ImagePut(CharacterImages(her.Frame), SpriteLayer, her.XPos - her.Size, her.YPos - her.Size,
             her.XPos + her.Size, her.YPos + her.Size);
    const float half = her.HalfHeight;
    ImageSetDest(CollisionImage);
    DrawLine(her.XPos - half, her.YPos - half, her.XPos + half, her.YPos + half,
             ColorRgb(Collide::Princess, 0, Index), LineMode::BoxFill);
}

}  // namespace

// The hero's touch sets stage 1. The waits on the music end when the track
// ends, at once when it could not be opened (handle 0) or was stopped.
void UpdateIlvae(int Index) {
    Special& her = Specials(Index);
    switch (her.Stage) {
        case kTouched:
            PlaceHero(her);
            her.Stage = kFanfare;
            PlayMusic(kFanfareTrack);
            break;
        case kFanfare:
            if (!TrackEnded()) break;
            RemoveAllSprites();
            PlayMusic(kEndingTrack);
            her.Stage = kDimming;
            RaiseRelics(her);
            break;
        case kDimming:
            DimMap();
            her.Counter = static_cast<int16>(her.Counter + 1);
            if (her.Counter == kDimSteps) her.Stage = kThanks;
            break;
        case kThanks:
            ThankThePlayer();
            her.Stage = kFinale;
            break;
        case kFinale:
            if (!TrackEnded()) break;
            FinishGame();
            return;
        default:
            break;
    }
    Draw(Index);
}
