// The pilot: plays the real game along a route of goals, one pass at a time,
// by keys only. Each pass it reads the game as a player sees it and lets the
// current leg choose among the behaviours; it never writes the game's state.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "playthrough/pilot/Ground.h"
#include "playthrough/pilot/Hands.h"
#include "playthrough/pilot/Legs.h"
#include "playthrough/pilot/Pass.h"
#include "playthrough/pilot/Sight.h"

namespace playthrough::pilot {

class Pilot {
public:
    // Screenshots (one per zone reached, and the failure's) go into shotDir.
    Pilot(const std::vector<Stretch>& route, std::string shotDir);

    // The runner's call at every frame.
    void Step(int frame);

    bool Finished() const { return finished_; }
    const std::string& Failure() const { return failure_; }
    // The zones reached, in order, with their screenshots.
    const std::vector<std::pair<std::string, std::string>>& ZoneShots() const { return zoneShots_; }

private:
    void Fail(int frame, const std::string& why);
    void NextLeg(int frame);
    void NewZone(int frame);
    void Progress(int frame, bool fighting);
    void Trace(int frame, const char* by);

    const std::vector<Stretch>& route_;
    std::string shotDir_;
    bool tracing_;
    std::size_t stretch_ = 0, leg_ = 0;
    Sight see_;
    Ground ground_;
    Hands hands_;
    Memory memory_;
    std::string zone_;
    int lastProgress_ = 0;   // the frame of the last new cell or leg
    int fightingSince_ = -1;  // a fight counts as progress, for a while
    float lastHealth_ = 0;
    bool finished_ = false;
    std::string failure_;
    std::set<std::pair<std::string, int>> cellsSeen_;  // zone, column * 100 + row
    std::vector<std::pair<std::string, std::string>> zoneShots_;
    std::set<std::string> zonesShot_;
};

}  // namespace playthrough::pilot
