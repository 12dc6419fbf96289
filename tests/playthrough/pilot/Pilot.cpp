/*
 * Drives the pilot one frame at a time. Each Step reads the game into the sight and starts the
 * zone's memory afresh when the zone name changes. It takes one screenshot per zone, then lets the
 * current leg (or Escape, while swallowed) pick keys, and moves on through legs and stretches
 * before applying the keys held. Progress watches for stalls: a new cell, a finished leg, a still
 * leg or a bounded fight keeps the clock fresh; otherwise Fail writes a report with screenshots
 * and closes the window. Once finished_ or failure_ is set, every later Step returns at once.
 */
#include "playthrough/pilot/Pilot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "core/Global.h"
#include "headless.h"
#include "platform.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kStuckFrames = 30 * kFps;     // no new cell and no leg done for this long: stuck
constexpr int kLongestFight = 180 * kFps;   // a fight counts as progress, but not for longer than this
constexpr int kShotDelay = 30;              // a zone's screenshot once its first frames are drawn

// Legs that stand still by their nature.
bool Still(Act act) { return act == Act::Press || act == Act::Wait || act == Act::Select || act == Act::Use; }

}  // namespace

Pilot::Pilot(const std::vector<Stretch>& route, std::string shotDir)
    : route_(route), shotDir_(std::move(shotDir)), tracing_(std::getenv("PLAYTHROUGH_TRACE") != nullptr) {}

void Pilot::NewZone(int frame) {
    // The zone memory is reset before `from` is set, and zone_ still names the old zone when
    // copied, so these lines must stay in this order.
    memory_.zone = {};
    memory_.zone.since = frame;
    memory_.zone.from = zone_;
    zone_ = see_.zone;
    // Slots in the new zone hold new things, so the per-slot tracks are dropped and the sight is
    // read again without stale paces.
    see_.Forget();
    see_.Read();
    ground_.Invalidate();
}

void Pilot::Step(int frame) {
    if (finished_ || !failure_.empty()) return;
    if (stretch_ >= route_.size()) {
        finished_ = true;
        headless::CloseWindow();
        return;
    }
    see_.Read();
    if (see_.zone != zone_) NewZone(frame);
    // Exactly kShotDelay frames after entry. zonesShot_ is marked even when saving fails, so a
    // revisited zone is never shot twice; names count saved shots, e.g. the third saved is
    // "/003_<zone>.png".
    if (see_.inPlay && frame - memory_.zone.since == kShotDelay && !zonesShot_.count(see_.zone)) {
        char name[64];
        std::snprintf(name, sizeof name, "/%03zu_%s.png", zoneShots_.size() + 1, see_.zone.c_str());
        if (headless::SavePage(shotDir_ + name)) zoneShots_.push_back({see_.zone, shotDir_ + name});
        zonesShot_.insert(see_.zone);
    }
    if (Game.GameOver != 0 || (see_.inPlay && see_.health <= 0)) return Fail(frame, "the hero died");
    if (see_.inPlay) {
        ground_.Refresh(see_, frame);
        // Column 5, row 3 gives the key 503. Only a pair not yet in the set resets the stuck
        // clock, and NextLeg empties the set, so each leg must reach cells new to that leg.
        if (cellsSeen_.insert({see_.zone, see_.CellCol(see_.x) * 100 + see_.CellRow(see_.y)}).second) lastProgress_ = frame;
    }
    // memory_.health still holds the previous pass's health here, so a drop marks this frame as
    // hurt.
    if (see_.inPlay && see_.health < memory_.health) memory_.hurtAt = frame;
    memory_.health = see_.health;
    const Leg& leg = route_[stretch_].legs[leg_];
    if (memory_.leg.zone.empty() && see_.inPlay) memory_.leg.zone = see_.zone;  // where the leg began
    Pass pass{see_, ground_, hands_, leg, memory_, frame};
    // Swallowed, only the sword gets him out, whatever the leg (most legs wait while he is held).
    const bool done = see_.swallowed ? (pass.fighting = Escape(pass), false) : PlayLeg(pass);
    if (!pass.failure.empty()) return Fail(frame, pass.failure);
    // Nothing asked and not done: he steps off any block, passing the push side only for Push legs
    // so the block being pushed is not left.
    if (!done && hands_.Asked() == 0) StepOffBlock(pass, leg.act == Act::Push ? leg.a : 0);
    // Still legs count as progress every frame, so the stuck check never fires during them.
    if (Still(leg.act)) lastProgress_ = frame;
    if (done) {
        hands_.Clear();
        NextLeg(frame);
    }
    Progress(frame, pass.fighting);
    if (tracing_) Trace(frame, pass.by);
    // After Fail closed the window, no keys are applied.
    if (failure_.empty()) hands_.Apply(frame);
}

void Pilot::Progress(int frame, bool fighting) {
    if (!fighting) {
        fightingSince_ = -1;
    } else {
        if (fightingSince_ < 0) fightingSince_ = frame;
        if (frame - fightingSince_ > kLongestFight)
            return Fail(frame, "a fight that does not end: " + std::to_string(kLongestFight / kFps) + " s");
        // While fighting, the stuck clock is kept at most half of kStuckFrames behind, so a stall
        // can only fail at least that long after the fight ends; the fight itself fails after
        // kLongestFight.
        lastProgress_ = std::max(lastProgress_, frame - kStuckFrames / 2);
    }
    if (frame - lastProgress_ > kStuckFrames)
        Fail(frame, "stuck: no new cell and no leg done for " + std::to_string(kStuckFrames / kFps) + " s");
}

void Pilot::NextLeg(int frame) {
    ++leg_;
    // Each leg starts with empty memory, its clocks set to this frame.
    memory_.leg = {};
    memory_.leg.start = frame;
    memory_.leg.quietSince = frame;
    lastProgress_ = frame;
    cellsSeen_.clear();
    // Legs remain in this stretch; otherwise the next stretch begins at its first leg.
    if (leg_ < route_[stretch_].legs.size()) return;
    leg_ = 0;
    ++stretch_;
    if (stretch_ >= route_.size()) {
        finished_ = true;
        headless::CloseWindow();
    }
}

void Pilot::Fail(int frame, const std::string& why) {
    const std::string shot = shotDir_ + "/stuck.png";
    headless::SavePage(shot);
    if (CollisionImage != 0) ImageSavePng(CollisionImage, shotDir_ + "/stuck_collision.png");
    const Stretch& s = route_[stretch_];
    // Clamped to at least 1 and the zone's limits, so a hero off the field still reports a cell
    // inside it.
    const int col = std::clamp(see_.CellCol(see_.x), 1, std::max<int>(CurrentZone.SpriteLimitX, 1));
    const int row = std::clamp(see_.CellRow(see_.y), 1, std::max<int>(CurrentZone.SpriteLimitY, 1));
    std::ostringstream text;
    text << why << "\n  stretch: " << s.name;
    // leg_ may equal the leg count only briefly; the guard keeps the report from indexing past the
    // end.
    if (leg_ < s.legs.size()) {
        const Leg& leg = s.legs[leg_];
        text << ", leg " << leg_ + 1 << " of " << s.legs.size() << " (" << ActName(leg.act)
             << (leg.zone.empty() ? "" : " ") << leg.zone << ": " << leg.note << ")";
    }
    text << "\n  zone: " << see_.zone << ", hero at cell (" << col << "," << row << "), pixel (" << see_.x << ","
         << see_.y << "), health " << see_.health << "\n  frame " << frame << " (" << frame / kFps
         << " s of game time)\n  screenshot: " << shot;
    failure_ = text.str();
    headless::CloseWindow();
}

// With PLAYTHROUGH_TRACE set: a line every tenth frame, and a screenshot at
// every hurt and every five seconds, for working out why a route fails.
void Pilot::Trace(int frame, const char* by) {
    if (see_.health < lastHealth_) {
        std::printf("%d hurt %.1f -> %.1f at %.0f,%.0f facing %d\n", frame, lastHealth_, see_.health, see_.x, see_.y,
                    see_.facing);
        headless::SavePage(shotDir_ + "/hurt_" + std::to_string(frame) + ".png");
    }
    lastHealth_ = see_.health;
    // A screenshot every 300 frames, whatever the line interval.
    if (frame % 300 == 0) headless::SavePage(shotDir_ + "/trace_" + std::to_string(frame) + ".png");
    // Read once per process; atoi gives 0 for text that is not a number, and max with 1 turns that
    // into every frame.
    static const int every = std::getenv("PLAYTHROUGH_TRACE_EVERY") ? std::atoi(std::getenv("PLAYTHROUGH_TRACE_EVERY")) : 10;
    if (frame % std::max(every, 1) != 0) return;
    std::printf("%d %s leg %zu.%zu (%d,%d) at %.0f,%.0f facing %d health %.1f coins %d shots %zu things %zu %s keys",
                frame, see_.zone.c_str(), stretch_ + 1, leg_ + 1, see_.CellCol(see_.x), see_.CellRow(see_.y), see_.x,
                see_.y, see_.facing, see_.health, see_.money, see_.shots.size(), see_.things.size(), by);
    std::printf("%s%s%s [m%d l%d a%d s%d]", see_.free ? "" : " (held)", see_.swinging ? " (swinging)" : "",
                Player.IsHurt != 0 ? " (hurt)" : "", int{Player.MovementEnabled}, int{Game.InputLock},
                int{Game.AttackLatch}, int{Player.SecondaryAttacking});
    for (int d = 1; d <= 4; ++d)
        if (hands_.Wants(kMoveKey[d])) std::printf(" %c", kMoveKey[d]);
    if (hands_.Wants(kSwordKey)) std::printf(" E");
    if (hands_.Wants(kItemKey)) std::printf(" Q");
    std::printf("\n");
    for (const Foe& f : see_.foes)
        std::printf("   foe %d %s red %d at %.0f,%.0f half %.0f,%.0f moving %.1f,%.1f%s%s%s bite %.1f\n", f.slot,
                    f.name.c_str(), f.red, f.x, f.y, f.halfW, f.halfH, f.vx, f.vy, f.painted ? " painted" : "",
                    f.flashing ? " flashing" : "", f.open ? " open" : "", f.bite);
    for (const Shot& s : see_.shots)
        std::printf("   shot %d at %.0f,%.0f half %.0f,%.0f moving %.1f,%.1f class %d\n", s.slot, s.x, s.y, s.halfW,
                    s.halfH, s.vx, s.vy, s.shieldClass);
    for (const Thing& t : see_.things)
        std::printf("   thing %d %s%s at %.0f,%.0f half %.0f,%.0f\n", t.slot, t.name.c_str(), t.drop ? " dropped" : "",
                    t.x, t.y, t.halfW, t.halfH);
}

}  // namespace playthrough::pilot
