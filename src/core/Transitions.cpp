// Zone transitions and the placement of the hero in the zone he enters.
//
// Until the commit at the end of ChangeZone the zone being left stays in
// CurrentZone/SpawnMatrix and the zone entered lives only in NextZone,
// NextMatrix and NextMapImage, so the placement procedures read the next
// zone's grid while CurrentZone's type still names the zone being left.
#include "core/Transitions.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Frame.h"
#include "core/Global.h"
#include "core/Log.h"
#include "objects/player/Footing.h"
#include "objects/player/Kovi.h"
#include "platform.h"
#include "sound/Audio.h"
#include "ui/UI.h"
#include "world/Draw.h"
#include "world/Environment.h"
#include "world/Maps.h"

namespace {

constexpr float kScrollStep = 5;
constexpr float kStairsWalk = 0.1f;  // pixels the hero walks per stairs step

constexpr Colour Rgb(Colour r, Colour g, Colour b) { return 0xFF000000u | r << 16 | g << 8 | b; }
constexpr Colour kCurtain = Rgb(1, 1, 1);       // curtains and the shadow round the hero
constexpr Colour kSeeThrough = Rgb(2, 2, 2);    // map pixels the sprite layer shows through
constexpr Colour kNextMapKey = Rgb(0, 26, 255);  // transparent colour of NextMapImage
constexpr Colour kBlack = Rgb(0, 0, 0);

float W() { return Game.ScreenWidth; }
float H() { return Game.ScreenHeight; }

// ---------------------------------------------------------------- pacing

constexpr double kStepPeriod = 1.0 / kTransitionStepRate;
// A picture is composed up to this long after its step's wait ends before
// the display may take it: composing it on a busy machine (the window thread
// shows the picture before meanwhile) then does not make it late.
constexpr double kPictureLead = 2 * kStepPeriod;

// Every step is shown: our drawing is far faster than the display, so an
// unpaced scroll would be over before the window took a single frame. The
// wait is also the safe point at which timer handlers run during the
// transition. A step that comes late restarts the rhythm instead of rushing.
void ShowStep() {
    ++Transition.StepsShown;
    constexpr double kLateSlack = 0.032;
    const double now = ClockMonotonic();
    Transition.NextStepAt += kStepPeriod;
    if (now > Transition.NextStepAt + kLateSlack) Transition.NextStepAt = now;
    // A picture composed for the display goes to it the moment it may, also
    // when that is up to the lead after this step's wait: were the next steps
    // composed meanwhile, the picture would wait for them. Behind time the
    // wait is none, as Pictures::Due reckons it: a picture composed for the
    // display is not left for a later one.
    if (ScreenPresentDue(std::fmax(Transition.NextStepAt - now, 0.0) + kPictureLead)) ScreenPresentWhenDue();
    ClockDelay(Transition.NextStepAt - ClockMonotonic());  // nothing left to wait: still a safe point
}

void StartPacing() { Transition.NextStepAt = ClockMonotonic(); }

// A counted loop: start, end and step fixed when it starts; runs while the
// counter has not passed the end. The counter is a single.
template <typename Body>
void CountFromTo(float from, float to, float step, Body body) {
    for (float v = from; step >= 0 ? v <= to : v >= to; v += step) body(v);
}

// Whether v is the last value such a loop takes.
bool LastCount(float v, float to, float step) {
    const float next = v + step;  // the counter's next value, as the loop computes it
    return step >= 0 ? !(next <= to) : !(next >= to);
}

// The curtains move three pixel steps between two shown pictures, and the
// hero walks each of them; the first and the last are always shown.
constexpr int kCurtainStride = 3;

template <typename Body>
void CurtainSteps(float from, float to, float step, Body body) {
    int n = 0;
    CountFromTo(from, to, step, [&](float c) {
        const bool last = LastCount(c, to, step);
        body(c, n++ % kCurtainStride == 0 || last, last);
    });
}

// ---------------------------------------------------------------- drawing helpers

void FillBox(Handle dest, float x1, float y1, float x2, float y2, Colour colour) {
    ImageSetDest(dest);
    DrawLine(x1, y1, x2, y2, colour, LineMode::BoxFill);
}

// The two curtains over the play field; c = W/2 closes them completely.
void DrawCurtains(Handle dest, float c) {
    FillBox(dest, 0, 199, c, H(), kCurtain);
    FillBox(dest, W(), 199, W() - c, H(), kCurtain);
}

// An opaque box as FillBox draws it, only within `area`.
void FillBoxIn(Handle dest, float x1, float y1, float x2, float y2, Colour colour, const ChangedArea& area) {
    const double left = std::nearbyint(std::fmin(x1, x2)), right = std::nearbyint(std::fmax(x1, x2));
    const double top = std::nearbyint(std::fmin(y1, y2)), bottom = std::nearbyint(std::fmax(y1, y2));
    area.ForEachRect([&](int l, int t, int r, int b) {
        const double x0 = std::fmax(left, l), x9 = std::fmin(right, r), y0 = std::fmax(top, t), y9 = std::fmin(bottom, b);
        if (x0 <= x9 && y0 <= y9) FillOpaqueBox(dest, x0, y0, x9, y9, colour);
    });
}

void CurtainsIn(Handle dest, float c, const ChangedArea& area) {
    FillBoxIn(dest, 0, 199, c, H(), kCurtain, area);
    FillBoxIn(dest, W(), 199, W() - c, H(), kCurtain, area);
}

// Where the curtains differ between counters c1 and c2: a strip at the inner
// edge of each.
void AddCurtainStrips(ChangedArea& area, float c1, float c2) {
    const int lo = static_cast<int>(std::floor(std::fmin(c1, c2))) - 1;
    const int hi = static_cast<int>(std::ceil(std::fmax(c1, c2))) + 1;
    const int w = static_cast<int>(W()), h = static_cast<int>(H());
    area.Add(lo, 199, hi, h);
    area.Add(w - hi, 199, w - lo, h);
}

bool SameSize(Handle a, Handle b) { return ImageWidth(a) == ImageWidth(b) && ImageHeight(a) == ImageHeight(b); }

// ---------------------------------------------------------------- the pictures shown

// A transition shows a picture about every 16 ms, while its steps come four
// times as often: a step the display will not get is composed only where it
// decides what later pictures show (where the picture before still shows
// through), and the pictures it does get only where something changed since
// the last one. What the display gets is what composing every step whole
// gives. Work that can wait for the first pictures is done between two of
// them, one piece at a time.
struct Pictures {
    bool screenWhole = false;  // one whole picture has gone onto the shown page
    std::vector<std::function<void()>> later;

    // Whether the step now being composed will be handed to the display: it
    // is when a hand-over is due by the end of its wait or within the lead
    // after it, and its wait then lasts until the hand-over (ShowStep), so
    // that the next steps' composing never holds a picture back.
    static bool Due() {
        const double left = std::fmax(Transition.NextStepAt + kStepPeriod - ClockMonotonic(), 0.0);
        return ScreenPresentDue(left + kPictureLead);
    }

    // What still waits, now.
    void Finish() {
        while (!later.empty()) AfterShown();
    }

    // The next piece of waiting work, after a picture went to the display.
    void AfterShown() {
        if (later.empty()) return;
        const std::function<void()> work = std::move(later.front());
        later.erase(later.begin());
        const Handle dest = ImageGetDest();
        work();
        ImageSetDest(dest);
    }

    // `image` onto the shown page where it changed; all of it the first time.
    void Show(Handle image, const ChangedArea& changed) {
        if (!screenWhole || !SameSize(image, ScreenImage)) {
            ImagePutAll(image, ScreenImage);
            screenWhole = true;
        } else {
            ImagePutArea(image, ScreenImage, changed);
        }
    }
    void ShowWhole(Handle image) {
        ImagePutAll(image, ScreenImage);
        screenWhole = true;
    }
};

// One phase of curtains over a stack of layers composed into ComposeImage,
// bottom first: each step puts every layer over the buffer (the sprite layer
// changes from step to step, the others stay as they are), fills the status
// bar's band where asked and draws the curtains. Tiles that a layer which
// stays as it is covers with opaque pixels, or that every layer leaves fully
// clear, hold the same whatever the steps before drew; the others are
// composed in every step, as before.
class CurtainPhase {
public:
    enum class Part { Layer, Sprites, Band };
    struct Item {
        Part part;
        Handle image = 0;
    };

    CurtainPhase(Pictures& pictures, std::vector<Item> stack) : pictures_(pictures), stack_(std::move(stack)) {
        byTiles_ = SameSize(ComposeImage, ScreenImage) && SameSize(ComposeImage, SpriteLayer);
        for (const Item& i : stack_)
            if (i.part == Part::Layer) byTiles_ = byTiles_ && SameSize(ComposeImage, i.image);
        if (!byTiles_) return;
        const int w = ImageWidth(ComposeImage), h = ImageHeight(ComposeImage);
        ChangedArea covered(w, h), drawn(w, h);
        for (const Item& i : stack_) {
            if (i.part == Part::Band) {
                drawn.Add(0, 0, w - 1, 199);
                const int fullTiles = 200 / ChangedArea::kTile * ChangedArea::kTile;
                covered.Add(0, 0, w - 1, fullTiles - 1);
            } else if (i.part == Part::Layer) {
                ChangedArea within(w, h), clear(w, h);
                within.AddAll();
                within.Remove(covered);
                ImageTileAlphas(i.image, within, covered, clear);
                within.Remove(clear);
                drawn.Add(within);
            }
        }
        seeThrough_ = ChangedArea(w, h);
        seeThrough_.AddAll();
        seeThrough_.Remove(covered);
        everyStep_ = drawn;
        everyStep_.Remove(covered);
        pending_ = ChangedArea(w, h);
        pending_.AddAll();  // the buffer holds what came before the phase
        sprites_ = ChangedArea(w, h);
        unshown_ = ChangedArea(w, h);
    }

    // A step with the curtains at c; `shown` when it ends in a shown step
    // (ShowStep follows here), `last` for the phase's last.
    void Step(float c, bool shown, bool last) {
        if (!byTiles_) {
            Compose(c, nullptr);
            if (shown) pictures_.ShowWhole(ComposeImage);
        } else {
            ChangedArea sprites(ImageWidth(ComposeImage), ImageHeight(ComposeImage));
            if (HasSprites()) sprites.Add(ImageChanges(SpriteLayer));
            pending_.Add(sprites_);
            pending_.Add(sprites);
            if (started_) AddCurtainStrips(pending_, lastC_, c);
            // Where what came before shows through: in the first step all of
            // it, then where an unchanging layer draws or the hero is or was.
            ChangedArea now = started_ ? everyStep_ : seeThrough_;
            ChangedArea moving = sprites;
            moving.Add(sprites_);
            ChangedArea covered = moving;
            covered.Remove(seeThrough_);
            moving.Remove(covered);
            now.Add(moving);
            const bool due = (shown && Pictures::Due()) || last;
            if (due) {
                now.Add(pending_);
                pending_.Clear();
            }
            if (!now.Empty()) Compose(c, &now);
            unshown_.Add(now);
            sprites_ = sprites;
            if (shown && due) {
                pictures_.Show(ComposeImage, unshown_);
                unshown_.Clear();
            }
        }
        started_ = true;
        lastC_ = c;
        if (!shown) return;
        const bool due = Pictures::Due();
        ShowStep();
        if (due) pictures_.AfterShown();
    }

private:
    bool HasSprites() const {
        for (const Item& i : stack_)
            if (i.part == Part::Sprites) return true;
        return false;
    }

    // The stack and the curtains, within `area` or (nullptr) whole.
    void Compose(float c, const ChangedArea* area) {
        for (const Item& i : stack_) {
            const Handle layer = i.part == Part::Sprites ? SpriteLayer : i.image;
            if (i.part == Part::Band) {
                if (area) FillBoxIn(ComposeImage, 0, 0, W(), 199, kBlack, *area);
                else FillBox(ComposeImage, 0, 0, W(), 199, kBlack);
            } else if (area) {
                ImagePutArea(layer, ComposeImage, *area);
            } else {
                ImagePutAll(layer, ComposeImage);
            }
        }
        if (area) CurtainsIn(ComposeImage, c, *area);
        else DrawCurtains(ComposeImage, c);
    }

    Pictures& pictures_;
    std::vector<Item> stack_;
    bool byTiles_ = false;
    bool started_ = false;
    float lastC_ = 0;
    ChangedArea seeThrough_;  // tiles no unchanging layer covers
    ChangedArea everyStep_;   // of those, the ones an unchanging layer draws on
    ChangedArea pending_;     // changed since the buffer was last composed there
    ChangedArea sprites_;     // the sprite layer's drawing in the step before
    ChangedArea unshown_;     // composed since the last picture went onto the shown page
};

// ---------------------------------------------------------------- preparation

struct ScrollSetup {
    float margin = 200;    // status-bar margin M
    bool drawHero = false;  // only a hero leaving an overworld zone is drawn in a scroll
};

// The next zone's picture, in NextMapImage.
void DrawNextZonePicture() {
    DrawZone(NextMapImage, NextMapImage, 1, 1);
    ImageClearColor(kNextMapKey, NextMapImage);
}

// The curtains close over the old zone before the next one's picture shows:
// it is drawn between two of their pictures.
ScrollSetup Prepare(std::string& zone, int kind, Pictures& pictures) {
    ImagePutAll(TopLayer, MapLayer);  // the old picture keeps its top overlay
    ClearLayer(SpriteLayer, true);
    if (kind == kStairs || kind > kFadeReload) LoadZone(zone, 0);
    if (kind == kStairs || kind == kLake) pictures.later.push_back(DrawNextZonePicture);
    else DrawNextZonePicture();
    ImageSetDest(ComposeImage);
    ScrollSetup setup;
    if (CurrentZone.ZoneType == kZoneOverworld) {
        setup.margin = 215;
        setup.drawHero = true;
    }
    return setup;
}

// The zone entered, drawn into the map and top layers while the curtains
// open over its picture (neither layer shows meanwhile), as the commit would
// draw it once it is the current zone.
void DrawEnteredZoneLater(Pictures& pictures, bool& drawn) {
    pictures.later.push_back([&drawn] {
        DrawZone(MapLayer, TopLayer, 1, 0);
        drawn = true;
    });
}

// ---------------------------------------------------------------- scrolls

void MoveHeroForScroll(int kind) {
    const float size = Player.SpriteSize;
    if (kind == kScrollNorth) Player.YPos = std::fmin(Player.YPos + kScrollStep, H() - (size + 25));
    else if (kind == kScrollEast) Player.XPos = std::fmax(Player.XPos - kScrollStep, size + 25);
    else if (kind == kScrollSouth) Player.YPos = std::fmax(Player.YPos - kScrollStep, size + 225);
    else Player.XPos = std::fmin(Player.XPos + kScrollStep, W() - (size + 25));
}

// The counter of a scroll, and where the two pictures sit for counter v.
struct ScrollCounter {
    float from, to, step;
};
struct ScrollPlacement {
    float nextX, nextY, mapX, mapY;
};

ScrollCounter CountScroll(int kind, float m) {
    if (kind == kScrollNorth) return {1, H() - m, kScrollStep};
    if (kind == kScrollEast) return {W(), 1, -kScrollStep};
    if (kind == kScrollSouth) return {H(), m, -kScrollStep};
    return {0, W(), kScrollStep};
}

ScrollPlacement PlaceScroll(int kind, float v, float m) {
    if (kind == kScrollNorth) return {0, v - (H() - m), 0, v};
    if (kind == kScrollEast) return {v - (m - 200), 0, v - W(), 0};
    if (kind == kScrollSouth) return {0, v - m, 0, v - H()};
    return {(m - 200) + (v - W()), 0, v, 0};
}

// True when the water layer, the bottom of every scroll step, is opaque
// everywhere: each step's picture is then its own, whatever came before.
// Given back, it is not drawn again for a scroll: black goes beneath instead.
bool WaterCoversAll() {
    if (WaterAway()) return true;
    if (!SameSize(WaterLayer, ComposeImage)) return false;
    const int w = ImageWidth(WaterLayer), h = ImageHeight(WaterLayer);
    ChangedArea all(w, h), opaque(w, h), clear(w, h);
    all.AddAll();
    ImageTileAlphas(WaterLayer, all, opaque, clear);
    all.Remove(opaque);
    return all.Empty();
}

// Every step moves the pictures; one the display will not get is not
// composed when the water beneath makes each picture whole by itself. The
// hero is drawn in every step all the same (his picture may draw random
// colours).
void Scroll(int kind, const ScrollSetup& setup, Pictures& pictures) {
    const float m = setup.margin;
    const ScrollCounter counter = CountScroll(kind, m);
    // The south scroll's box on the water layer is opaque: it covers as the water does.
    const bool skipUnseen = WaterCoversAll();
    CountFromTo(counter.from, counter.to, counter.step, [&](float v) {
        CheckMusicLoop();
        if (kind == kScrollSouth && !WaterAway()) FillBox(WaterLayer, 0, 0, W(), 200, kNextMapKey);
        const bool last = LastCount(v, counter.to, counter.step);
        const bool compose = !skipUnseen || last || Pictures::Due();
        if (compose) {
            const ScrollPlacement at = PlaceScroll(kind, v, m);
            if (WaterAway()) FillOpaqueBox(ComposeImage, 0, 0, W() - 1, H() - 1, kBlack);
            else ImagePutAll(WaterLayer, ComposeImage);
            ImagePutAt(NextMapImage, ComposeImage, at.nextX, at.nextY);
            ImagePutAt(MapLayer, ComposeImage, at.mapX, at.mapY);
            FillBox(ComposeImage, 0, 0, W(), 200, kBlack);
            ImagePutAll(HudLayer, ComposeImage);
        }
        MoveHeroForScroll(kind);
        if (setup.drawHero) DrawPlayerImage(ComposeImage);
        if (compose) pictures.ShowWhole(ComposeImage);
        ShowStep();
    });
}

// ---------------------------------------------------------------- curtains

// The sprite layer of a step with the hero beneath the map picture, which
// hides him wherever it is opaque. shadow: the dark box round the hero and
// his walk (stairs); without it he stands still (lake).
void DrawHeroForStep(float c, bool shadow, float walk) {
    ClearLayer(SpriteLayer, true);
    if (shadow) {
        FillBox(SpriteLayer, Player.XPos - 100, Player.YPos - 100, Player.XPos + 100, Player.YPos + 100, kCurtain);
        Player.YPos += walk;
        if (std::fmod(c, 4.0f) == 0) DrawPlayer();
    }
    DrawPlayerImage(SpriteLayer);
}

// Curtains over the water, the hero, the map picture and the status bar.
void HeroCurtains(Pictures& pictures, float from, float to, float step, Handle map, bool shadow, float walk) {
    using P = CurtainPhase::Part;
    BringWaterBack();
    CurtainPhase phase(pictures, {{P::Layer, WaterLayer}, {P::Sprites}, {P::Layer, map}, {P::Layer, HudLayer}});
    CurtainSteps(from, to, step, [&](float c, bool shown, bool last) {
        DrawHeroForStep(c, shadow, walk);
        phase.Step(c, shown, last);
    });
}

// The curtains open over the next zone, one pixel a step. An overworld zone
// gets its water beneath: the map picture is see-through there, and the
// curtains drawn in earlier steps would otherwise stay visible in the water.
// The water layer spans the whole page, so the status bar's band is blacked
// out before the status bar goes over it.
void OpenCurtains(Pictures& pictures) {
    using P = CurtainPhase::Part;
    std::vector<CurtainPhase::Item> stack;
    if (NextZone.ZoneType == kZoneOverworld) {
        BringWaterBack();
        stack.push_back({P::Layer, WaterLayer});
    }
    stack.push_back({P::Layer, NextMapImage});
    stack.push_back({P::Band});
    stack.push_back({P::Layer, HudLayer});
    CurtainPhase phase(pictures, std::move(stack));
    CurtainSteps(W() / 2, 0, -1, [&](float c, bool shown, bool last) { phase.Step(c, shown, last); });
}

void StartNextZoneMusic() { PlayMusic(NextZone.BGM); }

void StairsFromOverworld(Pictures& pictures, bool& entered) {
    PlayMusic(kMusicStop);
    Player.ReturnX = Player.XPos;
    Player.ReturnY = Player.YPos;
    ImageClearColor(kSeeThrough, MapLayer);
    PlaySound("Stairs", -1);
    HeroCurtains(pictures, 0, W() / 2, 2, MapLayer, true, kStairsWalk);
    ScreenPresentWhenDue();  // the curtains closed, before the work that opens them
    pictures.Finish();
    PlacePlayerAfterTransition(CurrentZone.ZoneType);
    FaceAwayFromEdge();
    DrawEnteredZoneLater(pictures, entered);
    OpenCurtains(pictures);
    StartNextZoneMusic();
}

// The curtains close on the map layer itself, which goes over the shown page
// as it is: where it is clear the page keeps what it showed. Only the strips
// the curtains grow by are drawn; tiles of the map neither opaque nor clear
// go over the page in every shown step, as the whole map did.
void CloseCurtainsOnTheMap(Pictures& pictures) {
    const bool byTiles = SameSize(MapLayer, ScreenImage);
    const int w = ImageWidth(MapLayer), h = ImageHeight(MapLayer);
    ChangedArea everyStep(w, h), changed(w, h);
    if (byTiles) {
        ChangedArea all(w, h), opaque(w, h), clear(w, h);
        all.AddAll();
        ImageTileAlphas(MapLayer, all, opaque, clear);
        everyStep = all;
        everyStep.Remove(opaque);
        everyStep.Remove(clear);
    }
    float lastC = 0;
    bool started = false;
    CurtainSteps(0, W() / 2, 1, [&](float c, bool shown, bool last) {
        if (!byTiles) {
            DrawCurtains(MapLayer, c);
        } else {
            ChangedArea strip(w, h);
            if (started) AddCurtainStrips(strip, lastC, c);
            else strip.AddAll();
            CurtainsIn(MapLayer, c, strip);  // they only grow: the strips add up to the whole
            changed.Add(strip);
        }
        started = true;
        lastC = c;
        if (!shown) return;
        const bool due = Pictures::Due();
        if (!byTiles) {
            pictures.ShowWhole(MapLayer);
        } else if (last || due || !pictures.screenWhole) {
            changed.Add(everyStep);
            pictures.Show(MapLayer, changed);
            changed.Clear();
        } else if (!everyStep.Empty()) {
            ImagePutArea(MapLayer, ScreenImage, everyStep);
        }
        ShowStep();
        if (due) pictures.AfterShown();
    });
}

void StairsFromElsewhere(Pictures& pictures, bool& entered) {
    PlayMusic(kMusicStop);
    // What the opening shows and the closing does not, made ready between
    // the closing's pictures: between its last and the opening's first there
    // is only a frame, and the water comes back from memory given back.
    pictures.later.push_back([] { ImageClearColor(kSeeThrough, NextMapImage); });
    pictures.later.push_back(BringWaterBack);
    CloseCurtainsOnTheMap(pictures);
    ScreenPresentWhenDue();  // the curtains closed, before the work that opens them
    pictures.Finish();  // what still waits of the above
    Player.Direction = kSouth;
    const int left = CurrentZone.ZoneType;
    if (left < kZoneDark || (left == kZoneDark && CurrentZone.SubType == 2)) {
        PlacePlayerAfterTransition(left);
        SnapPlayerToGrid();
        Player.YPos += 60;
    } else {
        Player.XPos = Player.ReturnX;
        Player.YPos = Player.ReturnY + 20;
    }
    PlaySound("Stairs", -1);
    DrawEnteredZoneLater(pictures, entered);
    HeroCurtains(pictures, W() / 2, 0, -2, NextMapImage, true, -kStairsWalk);
    StartNextZoneMusic();
}

void Lake(Pictures& pictures, bool& entered) {
    PlayMusic(kMusicStop);
    ImageClearColor(kSeeThrough, MapLayer);
    PlaySound("Stairs", -1);
    HeroCurtains(pictures, 0, W() / 2, 2, MapLayer, false, 0);
    ScreenPresentWhenDue();  // the curtains closed, before the work that opens them
    pictures.Finish();
    PlacePlayerAfterTransition(CurrentZone.ZoneType);
    FaceAwayFromEdge();
    DrawEnteredZoneLater(pictures, entered);
    OpenCurtains(pictures);
    StartNextZoneMusic();
}

void Restart(Pictures& pictures, bool& entered) {
    PlayMusic(kMusicStop);
    ImageClearColor(kSeeThrough, MapLayer);
    // The status bar layer still holds whatever the menus drew on it, over all
    // of it; play draws its band only, and the rest of its pages go back.
    ImageGiveBack(HudLayer);
    DrawHUD();
    PlacePlayerAfterTransition(CurrentZone.ZoneType);
    DrawEnteredZoneLater(pictures, entered);
    OpenCurtains(pictures);
    StartNextZoneMusic();
}

// ---------------------------------------------------------------- fades

// Each step shades the whole page anew, so a step the display will not get is
// not composed: the next it gets shows the shade as it stands then, and the
// last is always composed, so that the page ends as the fade does.
void Fade(float from, float to, float step) {
    CountFromTo(from, to, step, [&](float level) {
        Game.AlphaEffect = static_cast<int16>(std::nearbyint(level));
        Game.RedrawHUD = 1;
        if (LastCount(level, to, step) || Pictures::Due()) DrawFrame();
        CheckMusicLoop();
        ShowStep();
    });
    // The shade covered the status bar layer whole; without it play draws its
    // band only, and the rest of its pages go back.
    if (Game.AlphaEffect == 0) {
        ImageGiveBack(HudLayer);
        Game.RedrawHUD = 1;
    }
}

void FadeAndReload(std::string& zone, bool& entered) {
    Fade(0, 250, 50);
    ScreenPresentWhenDue();  // the dark page, before the load
    LoadZone(zone, 0);
    PrepareForPlayAhead(NextZone.ZoneType);
    PlacePlayerOnCode(1, 0);
    DrawZone(MapLayer, TopLayer, 1, 0);
    entered = true;
    if (NextZone.BGM == 4) NextZone.BGM = 10;
    StartNextZoneMusic();
    Fade(250, 0, -50);
}

// ---------------------------------------------------------------- commit

// Makes the next zone the current one and leaves empty object layers for the
// next pass to paint afresh. The slow fades (6, 7) work on the zone already
// current: the current record and grid stay as they are, since an object
// deleted for good since the zone was entered is gone from SpawnMatrix only,
// and copying NextMatrix back would revive it (and a later save of the zone
// would write it back to the file).
void Commit(std::string& zone, bool keepCurrent, bool drawn) {
    if (keepCurrent) {
        NextZone = CurrentZone;
        NextMatrix = SpawnMatrix;
        SetZoneSize();
    } else {
        CurrentZone = NextZone;
        ActiveFile = zone;
        SetZoneSize();
        for (int y = 1; y <= CurrentZone.SpriteLimitY; ++y)
            for (int x = 1; x <= CurrentZone.SpriteLimitX; ++x) SpawnMatrix(x, y) = NextMatrix(x, y);
    }
    if (!drawn) DrawZone(MapLayer, TopLayer, 0, 0);
    ImageSetDest(CollisionImage);
    ImageClear();
    ClearLayer(SpriteLayer, true);
    if (Game.DebugLevel != 0) ClearLayer(DebugImage, true);
    PlaySound("0", CurrentZone.AmbientSound);
    Game.RedrawHUD = 1;
    // However the zone was entered, he stands on its ground before a key can
    // move him, and once its objects paint too.
    SettleHero();
    SettleHeroWhenPainted();
    ImageSetDest(Game.DebugLevel != 0 ? DebugImage : SpriteLayer);
}

// ---------------------------------------------------------------- placement table

enum class Match { Exactly, AtLeast, Above };

struct PlacementRule {
    Match typeMatch;
    int type;  // the next zone's ZoneType
    Match modeMatch;
    int mode;  // the type of the zone being left
    enum Effect { OnArrivalCell, OnCaveTile, RedrawCurrent, FixedBottom } effect;
};

// First matching row wins.
constexpr PlacementRule kPlacementRules[] = {
    {Match::Exactly, kZoneDungeonRoom, Match::Exactly, kZoneOverworld, PlacementRule::OnArrivalCell},
    {Match::Exactly, kZoneOverworld, Match::Exactly, kZoneDungeonRoom, PlacementRule::OnCaveTile},
    {Match::Exactly, kZoneDark, Match::Exactly, kZoneOverworld, PlacementRule::OnArrivalCell},
    {Match::Exactly, kZoneOverworld, Match::Exactly, kZoneDark, PlacementRule::OnCaveTile},
    {Match::Exactly, kZoneOverworld, Match::Above, kZoneDungeonRoom, PlacementRule::RedrawCurrent},
    {Match::AtLeast, kZoneDark, Match::Exactly, kZoneOverworld, PlacementRule::FixedBottom},
};

bool Matches(Match how, int value, int against) {
    switch (how) {
        case Match::Exactly: return value == against;
        case Match::AtLeast: return value >= against;
        case Match::Above: return value > against;
    }
    return false;
}

// The overworld tile through which a cave or a dungeon is entered.
constexpr int kCaveTile = 31;

}  // namespace

namespace {

// ChangeZone calls running now; an error that leaves one unwinds it too.
int g_zoneChanges = 0;

struct ZoneChangeMark {
    ZoneChangeMark() { ++g_zoneChanges; }
    ~ZoneChangeMark() { --g_zoneChanges; }
    ZoneChangeMark(const ZoneChangeMark&) = delete;
    ZoneChangeMark& operator=(const ZoneChangeMark&) = delete;
};

}  // namespace

bool ZoneChangeUnderWay() { return g_zoneChanges > 0; }

void ChangeZone(std::string& Zone, int Kind) {
    const ZoneChangeMark mark;
    if (Game.DebugLevel != 0) LogMessage("Engine -> Transition#:" + StringFromInt32(Kind) + " selected.", 1);
    StartPacing();

    Pictures pictures;
    bool entered = false;  // the zone entered is drawn in the map and top layers already
    ScrollSetup setup;
    if (Kind < kFadeOut || Kind > kFadeReload) {
        setup = Prepare(Zone, Kind, pictures);
        PrepareForPlayAhead(NextZone.ZoneType);  // while the transition shows
    }
    if (NextZone.BGM == 4) NextZone.BGM = 10;

    if (Kind == kScrollNorth || Kind == kScrollEast || Kind == kScrollSouth || Kind == kScrollWest) {
        Scroll(Kind, setup, pictures);
    } else if (Kind == kStairs) {
        if (CurrentZone.ZoneType == kZoneOverworld) StairsFromOverworld(pictures, entered);
        else StairsFromElsewhere(pictures, entered);
    } else if (Kind == kFadeOut) {
        Fade(0, 250, 5);
    } else if (Kind == kFadeIn) {
        Fade(250, 0, -5);
    } else if (Kind == kFadeReload) {
        FadeAndReload(Zone, entered);
    } else if (Kind == kLake) {
        Lake(pictures, entered);
    } else if (Kind == kRestart) {
        Restart(pictures, entered);
    }
    // The last picture goes to the display a period after the one before,
    // not with the first page of play, which the commit's work makes late.
    ScreenPresentWhenDue();
    pictures.Finish();

    const bool keepCurrent = Kind == kFadeOut || Kind == kFadeIn;
    Commit(Zone, keepCurrent, entered);
    if (!keepCurrent) PrepareForPlay();
}

void PlacePlayerAfterTransition(int Mode) {
    const int nextType = NextZone.ZoneType;
    for (const PlacementRule& rule : kPlacementRules) {
        if (!Matches(rule.typeMatch, nextType, rule.type) || !Matches(rule.modeMatch, Mode, rule.mode)) continue;
        switch (rule.effect) {
            case PlacementRule::OnArrivalCell:
                PlacePlayerOnCode(1, 0);
                Player.Direction = kNorth;
                break;
            case PlacementRule::OnCaveTile:
                PlacePlayerOnCode(Game.TileBase + kCaveTile, 0);
                Player.Direction = kSouth;
                break;
            case PlacementRule::RedrawCurrent:
                DrawZone(MapLayer, TopLayer, 0, 0);
                break;
            case PlacementRule::FixedBottom:
                Player.Direction = kNorth;
                Player.XPos = W() / 2;
                Player.YPos = 700;
                break;
        }
        return;
    }
}

void PlacePlayerOnCode(int Code, int Current) {
    Player.XPos = W() / 2;
    Player.YPos = H() / 2;
    const bool current = Current == 1;
    const Zone& zone = current ? CurrentZone : NextZone;
    const ZoneGrid& grid = current ? SpawnMatrix : NextMatrix;
    for (int y = 1; y <= zone.SpriteLimitY; ++y) {
        for (int x = 1; x <= zone.SpriteLimitX; ++x) {
            const int cell = grid(x, y);
            if (cell != Code && cell != 1) continue;
            Player.XPos = Game.FieldLeft + Game.TileWidth * static_cast<float>(x - 1) + Game.TileWidth / 2;
            Player.YPos = Game.FieldTop + Game.TileHeight * static_cast<float>(y - 1) + Game.TileHeight / 2;
            if (Game.DebugLevel == 3)
                LogMessage("World -> Setting player position to: " + StringFromSingle(Player.XPos) + ":" +
                               StringFromSingle(Player.YPos),
                           3);
            if (zone.ZoneType == kZoneFullImage) Player.XPos += 5;
            if (cell != 1) return;
        }
    }
}

void FaceAwayFromEdge() {
    if (Player.XPos < W() / 2 - 150) Player.Direction = kEast;
    else if (Player.XPos > W() / 2 + 150) Player.Direction = kWest;
    else if (Player.YPos > H() - 200) Player.Direction = kNorth;
    else Player.Direction = kSouth;
}

void SnapPlayerToGrid() {
    const float column = std::floor((Player.XPos - Game.FieldLeft) / Game.TileWidth);
    const float row = std::floor((Player.YPos + 15 - Game.FieldTop) / Game.TileHeight);
    Player.XPos = Game.FieldLeft + Game.TileWidth * column + Player.SpriteSize;
    Player.YPos = Game.FieldTop + Game.TileHeight * row - Player.SpriteSize / 2.0f;
}
