// The autopilot: plays the real game along a route, one frame at a time, by
// keys only. It reads the game (the zone's name and grid size, the hero's
// position, health and keys, the collision image) to choose the keys it holds;
// it never writes the game's state.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "playthrough/pilot/Hands.h"

struct Sprite;  // the game's sprite record

namespace playthrough {

enum class Do {
    Press,  // tap a key (code in a), then let b frames pass (menus)
    Walk,   // walk to cell (a, b) of the zone; items there are taken on the way in
    Enter,  // walk onto cell (a, b) until the zone named becomes the current one
    Leave,  // leave through side a (1 north .. 4 west) until the zone named is the current one
    Clear,  // fight until no enemy has shown for a while; a 1: step up to the foes rather than wait for them,
            // 2: keep off them and shoot the chosen bow at them in line; b 1: stepping out of shots' way is
            // no fight (statues fire for ever)
    Wait,   // let a frames pass
    Push,   // lean towards side a for b frames (a push block)
    Take,   // walk onto every item lying in the zone (a dropped key, a heart) until none is left
    Select, // choose item a (1 boomerang .. 8 wand, the panel's order) in the item panel
    Use,    // face side a and use the chosen item once, then let b frames pass (a bomb's blast)
    Buy,    // walk into the shop's offer a (1 left .. 3 right) until it is sold
    Shoot,  // fight as Clear does, firing the selected item at what only a shot hurts; then take what is left
    Ring,   // a boss ringed by satellites: from just outside the ring, in line with its eye and facing it, the
            // sword meets each satellite the ring carries past; once they are gone the eye is fought as Clear does
    Collect,  // Take, stepping onto an item that lies off the centre of the cell it is seen in
    Lean,    // lean towards side a until the zone named is the current one (stairs at a narrow passage's end)
    Run,     // leave as Leave does, but without stopping to strike on the way: slow foes are outrun;
             // b 1: without stepping out of shots' way either (a room of statues that never stop)
    Blade,   // Clear stepping up to the foes (a 1), without the sword's beam (a foe the beam misses, beside a
             // block or just off his line, would hold him swinging at full health); a 1: with the beam;
             // a 2: without dodging shots; a 3: from afar, the selected item (the wand) fired at foes in line.
             // Dodging is no fighting; after a while still beside a foe he steps into its line; the fight
             // ends once no foe has shown for b frames as well (wizards between their jumps)
    Ride,    // lean towards side a onto a raft dock, ride across and walk on a cell from where he lands
             // (the raft is owned)
    Rout,    // fight as Clear with a 1 but with the blade only (no beam), until no foe is left in the room,
             // not even one out of sight under the ground (a push block moves only then); b 1: until none
             // has shown for a while, as Clear, or a minute has passed (outdoors, where the count of foes
             // left says nothing)
    Ford,    // leave through side a (2 east, 4 west) across the water of column b on the ladder: up to its
             // shore, leaning across (again if a foe throws him back), then out without stopping to fight
    L3Harvest,  // fight the foes that drop coins in the zone and in the one beyond side b, going to and fro, until
             // he holds a coins in the zone named: each is left with a foe in it, so that its foes come back
    Slip,    // walk towards side a for b frames without turning to fight (away from a hole he stands beside)
    ClearAll,  // fight as Clear does, stepping up to the foes, until the room holds none, hidden ones too
               // (a wizard that fades away for longer than Clear waits); not for a dark room
    L3Eye,     // a boss with an eye only an arrow hurts, from the doorway he came in by (beyond where the room's
               // shots fly): out a step to fire the selected bow up at the open eye when it will meet the arrow,
               // and back; done once the boss is gone and what it leaves shows
    Hunt,    // fight as Clear with a 1 does, but strike only within the blade's reach (no beam from afar) and,
             // above half health, never step back from a foe: walk on to where the blade reaches it;
             // a > 0: done once he holds a coins; b > 0: done after b seconds, or once he is down to half
             // his health (a hunt for money)
    L4Sweep, // walk onto every item and every drop lying in the zone, nearest first, until none is left
    L4Bolt,  // leave as Leave does, but by the shortest way past the foes, striking none and stepping back
             // from none (shots are still dodged): for rooms where lingering costs more than a touch
    L4Wade,  // cross the water towards side a on the ladder, from the water's edge in his row or column, until
             // he stands on column (east, west) or row (north, south) b beyond it; no strikes on the way
    L4Volley,  // fight as Clear with a 2 does (the selected bow from afar), until the foes are gone or the
               // money for arrows is
    Cross,  // walk straight towards side a, over a channel of water on the ladder, until he stands in column b
            // (row b going north or south)
    L5PickUp,  // walk onto every drop and item lying in the zone (a room's hidden bombs) until none is left
    Bomb,   // the boss that eats bombs: lay the chosen bombs in its way, keep clear of their blast, strike it
            // while it stands stunned; done once it is gone
    L5Beat,  // fight as Clear does (a as Clear's) until the room counts its foes beaten: statues' shots that
            // never stop do not keep it going; the drops are left for an L5PickUp after it (one in a wall's edge
            // would hold him)
    Rush,   // leave through side a as Leave does, neither dodging shots nor turning aside for drops: a room
            // whose statues fire all the time is crossed, not danced in
    Farm,   // until he holds b coins: fight the foes that drop coins in the zone named, leave it by side a with a
            // foe spared (a zone left without one stays empty), step back in from the room beyond, and again;
            // fails when the room comes back empty or the coins have not come in forty minutes
    L5Pass,  // leave through side a as Leave does, but without turning aside for drops (one in the screen's edge
             // would hold him), and after a while striking on one spot (a foe with a shield) on without the sword
    L6Sortie,   // fight from the doorway he came in by, facing side a (1: a door in the south wall): deep in it
                // nothing reaches him; he steps out to the room's edge only to swing at a foe ahead with
                // none beside it, and back; with the candle chosen he steps out as well to set a flame at the
                // door's mouth whenever the last has burnt out (walkers burn in it); until the room is clear
    L6Gather,   // walk onto every drop lying in the zone, stepping onto one that lies off its cell's centre
                // (a coin across two cells would have a leg that passes by flip between them); b frames at most.
                // Both this and L6Stride swing at a foe in the blade's reach but never step away from one
                // (beside a foe that stands still, stepping away and back again goes on for ever)
    L6Stride,   // walk to cell (a, b) as Walk does, swinging at foes in reach but never stepping away
    EarnBomb,  // fight in the zone until the hero holds a bomb or a coins (a bomb's price at the shop): with one
               // foe or none left in reach, out by side b and straight back in, which brings the zone's foes
               // back (one is spared, or the zone counts as cleared and stays empty)
    SkipWithBombs,  // when the hero holds a bomb, pass over the next a legs
    SkipUnlessBombs,  // when the hero holds fewer than b bombs, pass over the next a legs
    Dash,           // leave as Run does, without stepping out of shots' way or going after drops: through a
                    // room of shooters, or past a drop lying where he cannot get at it
    Reach,          // Walk, leaving what the foes left where it lies (one lying on a block holds him against it)
    Skirmish,       // Clear as a does, for b frames at most: a foe it cannot get at does not hold the route up
    Snipe,          // the crab that only an arrow in its open eye hurts: along the room's bottom row, kept under
                    // it, far from its claws, shooting up whenever the eye is open; once it is gone, as Clear
    L7Beat,         // Clear until the game counts the room's foes beaten (a wizard that vanishes between its
                    // spells is not gone; a push block moves only then)
    L7Wizards,      // a room of red wizards that show at random places: each walked up to as soon as it begins
                    // to show, not from the side it faces, and struck while the sword alone can hurt it; the
                    // other foes walked up to and struck as well, until the room counts no foe; with none to
                    // be got at he waits on cell (a, b)
    L7Headlong,     // Walk to cell (a, b) without stepping out of shots' way or striking: beside a statue that
                    // fires for ever, dodging each shot keeps him from ever getting there
    L7Shove,        // push towards side a, without stepping out of shots' way, until the room's doors open (b
                    // frames at most): a dodge, or a hit that throws him off the block, starts a push over
    L7Cross,        // across the water of column b on the ladder towards side a (2 east, 4 west), within the
                    // room: up to its shore on his row's centre, leaning across (again if a foe throws him back)
    L7Blade,        // Blade, keeping off the clocks the foes leave: one taken holds the foes still, and a
                    // wizard held so could not be got at in a room that stays shut until it falls
    L7EarnBombs,    // EarnBomb until the hero holds a bombs (money does not count), out and in by side b; given
                    // up after a minute and a half
    L7Beyond,       // Walk to cell (a, b) beyond the water the leg before crosses: thrown back over it by a
                    // hit, he crosses again
    L3Sweep,   // Clear with a 1, until he has stayed about one spot for long with foes left (one that stands still
               // just beyond reach, or a room frozen by the clock); then up beside the nearest foe and a swing at
               // what is in the blade's reach, never stepping back from a foe (only out of shots' way), then
               // onto what they left, until the room is clear
    L3Mend,    // L3Harvest until he is nearly hale (the foes drop hearts as well as coins), or three minutes
               // have passed; b is the side as there
    L3Lay,     // lay a bomb towards side a as Use does, pressing again until one is down: a press while the
               // sword is still out lays none
    L3Align,   // walk to cell (a, b) as Walk does, then onto its column's centre within a step (a second at
               // most): a gap north no wider than he is (a doorway the blast opened) lets him through only so
    Kinds,     // how many kinds there are, not a kind: a new kind goes above, with its name in the list of names
};

struct Leg {
    Do what;
    std::string_view zone;  // Enter, Leave: the zone it leads to; else the zone it happens in ("" any)
    int a = 0, b = 0;
    std::string_view note;  // what the leg is for, for the failure message
};

// A stretch of the route, played in order; the stretches follow each other
// in one game.
struct Stretch {
    std::string_view name;
    std::vector<Leg> legs;
    bool pending = false;  // its part of the game is not built yet: reported, not played
};

// Where a run begins other than at the title screen: the hero's save file,
// the zone, and his pixel there (-1, -1: the zone's arrival cell).
struct Checkpoint {
    std::string save;  // the save file
    std::string zone;
    int x = 0, y = 0;
};

class Autopilot {
public:
    // Screenshots (one per zone reached, and the failure's) go into shotDir.
    Autopilot(const std::vector<Stretch>& route, std::string shotDir);

    // The runner's call at every frame.
    void Step(int frame);

    bool Finished() const { return finished_; }
    const std::string& Failure() const { return failure_; }
    // The zones reached, in order, with their screenshots.
    const std::vector<std::pair<std::string, std::string>>& ZoneShots() const { return zoneShots_; }

private:
    struct Cell {
        int col = 0, row = 0;
        bool operator==(const Cell&) const = default;
    };

    void Fail(int frame, const std::string& why);
    void NextLeg(int frame);
    bool PlayLeg(const Leg& leg, int frame);  // true when the leg is done
    static std::vector<Cell> Beside(const std::vector<Cell>& foes);
    bool ShootGoals(int frame, std::vector<Cell>& goals);  // true when the fight is over
    bool InPlay() const;
    void ReadGround();
    bool Free(Cell c) const;
    bool OpenTowards(Cell c, int side) const;
    Cell HeroCell() const;
    float CentreX(int col) const;
    float CentreY(int row) const;
    std::vector<Cell> CellsShowing(bool (*test)(std::uint32_t)) const;
    std::vector<Cell> EnemyCells() const;
    // The direction of the first step of the shortest walk to any goal cell:
    // 0 on one already, -1 when none can be reached.
    int PathDirection(const std::vector<Cell>& goals) const;
    int PathDirection(const std::vector<Cell>& goals, const std::set<std::pair<int, int>>& avoid) const;
    int Toward(float x, float y, float tolerance) const;  // a move key bringing the hero there, or 0
    // The side on which the nearest pixel that `hits` picks lies in line with
    // him, walls stopping the look, or 0; `beyond` is how far past his body it
    // lies, which `hits` is told as well.
    int InLine(bool (*hits)(std::uint32_t, float beyond), float& beyond) const;
    bool Strike();  // swings at an enemy in reach, or steps away from one; true when it does
    bool Fire();    // turns to what only a shot hurts, in line, and fires the selected item; true when it does
    bool FireAt(bool (*hits)(std::uint32_t, float beyond));
    bool Evade();
    bool HoldsGround() const;  // Hunt: no step back from a foe, for now
    bool HuntPaused(int frame);  // Hunt: true while the swings pause to get in line
    bool HuntClose(int frame);                 // Hunt: Close, round a block in the way; true when it steps
    bool StepIsOpen(int d, float step) const;  // a step that far towards side d meets no wall
    bool L4WadeStep(const Leg& leg, int frame);  // L4Wade: true once across
    bool L4SweepStep(int frame);  // L4Sweep: true when nothing is left to take
    bool Close();  // Clear: onto the near foe's line, just beyond its touch; true when it steps
    bool CloseTarget(float& tx, float& ty) const;  // Close: where he would stand; false when no foe is near
    bool Dodge();  // steps out of a shot's way; true when it does
    bool Shoot();  // the selected bow at a weak point in line; true when it aims or shoots
    bool SelectItem(int item, int frame);  // true once it is chosen and the panel is up again
    std::vector<Cell> ArcherCells() const;  // Clear: where to stand to shoot at weak points
    void Hold(int key);
    bool FightRing(int frame);  // Ring: true while satellites are left and it holds the keys
    bool StepOntoItem();        // Collect: true when it steps onto an item his cell's centre misses
    bool LineUpWithStillFoe(int frame);  // Blade: true while it steps into line with a foe he waits beside
    void KeepOnTheScreen();     // Rout: no move key that leads off the screen from an outer cell
    void SwingWhenPinned(int frame);  // Rout: swings his way when his steps from a foe go nowhere
    bool L3Harvest(const Leg& leg, int frame);  // true once the coins are there
    bool ClearAll(const Leg& leg, int frame);  // true once the room is clear and nothing lies dropped
    Cell Nearest(const std::vector<Cell>& cells) const;  // the one fewest steps from him (some cells given)
    bool L3Eye(const Leg& leg, int frame);  // true once the boss is gone
    bool L3Sweep(const Leg& leg, int frame);  // true once the room is clear and nothing lies dropped
    bool L3Lay(const Leg& leg, int frame);  // true once the bomb is down
    bool L3Align(const Leg& leg, int frame);  // true once he stands on the column's centre
    void L3SweepWatch(int frame);  // L3Sweep: from Clear to the sweep once he stays about one spot
    bool L3ShotOnTheWay(float outY, int stay) const;  // L3Eye: a shot would meet him stepping out and back
    bool L3ShotMeets(float vx, float vy, int frames) const;  // L3Eye: a shot would meet him walking on so
    void NoteBlocked();
    bool L6SortieStep(const Leg& leg, int frame);  // L6Sortie: true when the room is clear
    bool L6GatherStep(const Leg& leg, int frame);  // L6Gather: true when no drop is left or the time is up
    bool L6SwingInReach();  // L6Gather, L6Stride: true when it turns to or swings at a foe in the blade's reach
    void Trace(int frame, bool striking);
    // Legs played by a function of their own.
    bool CrossWater(const Leg& leg);
    bool L5PickUp(int frame);
    bool BombBoss(int frame);
    static bool FightsAsClear(const Leg& leg);
    static bool Leaves(const Leg& leg);
    bool StepUpToStillFoe(int frame);
    bool Farm(const Leg& leg, int frame);
    bool FarmFights(const Leg& leg, int frame) const;  // Farm: the sword is out
    std::vector<const Sprite*> L5Foes() const;
    bool L5RichWithin() const;  // Farm: the foe nearest him is one to strike
    bool L5PassOn(int frame);   // L5Pass: true while he walks on without the sword
    void StepOn(int d);                  // the path's first step d
    Cell CellAt(float x, float y) const;  // the cell a point of the page lies in
    std::vector<Cell> OutOfGivenUp(std::vector<Cell> drops) const;
    bool Earn(const Leg& leg, int frame);  // EarnBomb: true when the hero holds what the leg asks
    void EarnWhenToLeave(const Leg& leg, int frame);
    bool EarnTakeDrop(int frame);  // true when he goes after what the foes left
    static int Money();
    static int HostileCount();
    void L7AvoidClocks();  // the cells of the clocks lying in the zone taken as blocked
    bool L7WizardStep();  // L7Wizards: true while it goes for a wizard showing or strikes what is in reach

    const std::vector<Stretch>& route_;
    std::string shotDir_;
    bool tracing_;
    float lastHealth_ = 0;
    std::size_t stretch_ = 0, leg_ = 0;
    int legStart_ = 0;       // frame the current leg began
    int lastProgress_ = 0;   // frame of the last new cell or leg
    int pressedAt_ = -1;
    int tappedAt_ = -1000;   // Select: the frame of the last key tapped in the panel
    int tappedKey_ = 0;
    int quietSince_ = 0;     // Clear: frame since which no enemy has shown
    bool clearing_ = false;  // the leg is a fight
    bool fromAfar_ = false;  // the fight is fought with arrows from out of reach
    bool closing_ = false;   // the fight steps up to the foes
    bool bladeOnly_ = false;  // the fight strikes only what the blade reaches
    bool hunting_ = false;   // Hunt: the fight steps up to the foes and does not back off
    float huntX_ = 0, huntY_ = 0;  // Hunt: where he stood last frame
    int huntStill_ = 0;            // frames he has not moved
    int huntPauseUntil_ = 0;       // the swings pause until this frame
    int l4roundUntil_ = 0;         // Hunt: the fight's walk, not the close step, until this frame
    bool l4bolting_ = false;   // L4Bolt: the way out takes no berth round the foes
    std::set<std::pair<int, int>> l4untakeable_;  // L4Sweep: cells stood on whose things stayed
    std::set<std::pair<std::string, int>> cellsSeen_;  // zone, column * 100 + row
    std::string zone_;
    int zoneSince_ = 0;
    bool finished_ = false;
    std::string failure_;
    std::vector<std::pair<std::string, std::string>> zoneShots_;
    std::set<std::string> zonesShot_;
    pilot::Hands hands_;  // the keys wanted this pass and held from the last
    // Cells the ground reading took for free but that held the hero back
    // (a gravestone, a character), in the current zone.
    std::set<std::pair<int, int>> blocked_;
    float lastX_ = 0, lastY_ = 0;
    int stillFrames_ = 0;
    // The collision image's ground by cell, read once a frame: 1 solid, 0 free.
    std::vector<unsigned char> solid_;
    int gridCols_ = 0, gridRows_ = 0;  // the zone's grid
    int cols_ = 0, rows_ = 0;          // the cells whose centres are on the page
    // Ring: the radii of the ring the frame before (how fast it grows), the
    // satellites left and the side of the eye he fights from.
    float ringX_ = 0, ringY_ = 0;
    int ringLeft_ = 0, ringSide_ = 0;
    // Blade: where he stood still since when, and the frame a step into line ends.
    float stillX_ = 0, stillY_ = 0;
    int stillSince_ = 0, lineUpUntil_ = 0;
    // Rout: where he stood while fighting, and since when.
    float routX_ = 0, routY_ = 0;
    int routSince_ = 0;
    int l3harvestedAt_ = 0;     // L3Harvest: the last frame the zone still had foes worth fighting
    float l3harvestX_ = 0, l3harvestY_ = 0;  // L3Harvest: where he stood, to see him caught on a corner
    int l3harvestStill_ = 0;
    int l3harvestFreeUntil_ = 0;  // L3Harvest: no fighting before this frame
    int l3harvestOnDrop_ = 0;     // L3Harvest: frames on the cell of a drop not taken
    int l3harvestSkipDropsUntil_ = 0;  // L3Harvest: drops are left until this frame
    // L3Sweep: the leg it watches, the spot he stays about since when, whether
    // the sweep has taken over, and the Clear it is played as until then.
    int l3sweepLeg_ = -1, l3sweepSince_ = -1;
    float l3sweepX_ = 0, l3sweepY_ = 0;
    bool l3sweepOn_ = false;
    Leg l3asClear_{Do::Clear, "", 1, 0, ""};
    Leg l3asHarvest_{Do::L3Harvest, "", 0, 0, ""};  // L3Mend: the harvest it is played as
    bool l3mending_ = false;  // L3Mend: the harvest counts health, not coins
    int l3layLeg_ = -1, l3layBombs_ = 0;  // L3Lay: the leg it counts for, and the bombs held at its start
    int l3alignLeg_ = -1, l3alignFrom_ = 0;  // L3Align: the leg, and when he first stood on its cell
    int l3bareSince_ = 0;  // ClearAll: the last frame a foe or a drop was left in the room
    // L3Eye: the leg it was set up for, the doorway's column, since when the
    // eye is open, the frame of the last arrow, since when the boss is gone,
    // and since when he is out of the doorway to fire.
    int l3eyeLeg_ = -1;
    float l3eyeDoorX_ = 0;
    int l3eyeOpenSince_ = -1, l3eyeShotAt_ = -1000, l3eyeGoneSince_ = -1, l3eyeOutSince_ = -1;
    // L5PickUp: the leg its count belongs to, the frames spent on a drop's
    // cell, and the cells of drops he could not reach in zone givenUpIn_.
    std::pair<std::size_t, std::size_t> l5pickLeg_{SIZE_MAX, SIZE_MAX};
    int l5pickStill_ = 0;
    float l5pickX_ = -1, l5pickY_ = -1;  // where he stood the frame before
    // L5Beat: where he stood the frame before, for how many frames, and until when he goes up to a foe.
    float l5beatX_ = -1, l5beatY_ = -1;
    int l5beatStill_ = 0, l5beatChaseUntil_ = 0;
    // Farm: the zone he is in and since when, the coins he held last.
    std::string farmZone_;
    int farmSince_ = 0, farmCoins_ = -1;
    float farmX_ = -1, farmY_ = -1;  // where he stood the frame before, on the way out
    int farmStill_ = 0, farmBackUntil_ = 0;
    std::pair<std::size_t, std::size_t> l5farmLeg_{SIZE_MAX, SIZE_MAX};  // the leg farming since l5farmFrom_
    int l5farmFrom_ = 0;
    // L5Pass: where he stood since when, and until when he walks on without the sword.
    float l5passX_ = -1, l5passY_ = -1;
    int l5passSince_ = 0, l5passOnUntil_ = 0;
    std::set<std::pair<int, int>> givenUp_;
    std::string givenUpIn_;
    bool l6Out_ = false;  // L6Sortie: out of the doorway for a foe the thrust will meet
    std::map<int, std::pair<float, float>> l6Last_;  // L6Sortie: where each foe was the frame before, by slot
    bool earnLeaving_ = false;  // Earn: on the way out, sparing the last foe
    int earnMoney_ = 0;         // Earn: the money last seen, to count a rise as progress
    int earnFoughtAt_ = 0;      // Earn: the last frame a foe in reach was fought or walked to
    int earnEmpty_ = 0;         // Earn: the frames in a row the zone showed no foe at all
    bool ownDrops_ = false;     // the leg goes after what the foes left in its own way
    int earnDropsSince_ = 0;    // Earn: the frame since which drops have lain in this visit, 0 for none
    int l7bombsWanted_ = 1;     // Earn: the bombs that are enough
};

}  // namespace playthrough
