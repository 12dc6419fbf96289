// What the pilot sees each pass, as a player would: the hero, every foe and
// shot, what lies to be taken, and the zone. Read from the game's records and
// its collision image, never written.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace playthrough::pilot {

// A collision colour's parts: its class, the kind within it and the table index.
inline int Red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
inline int Green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
inline int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

// A box on the page: its centre, half its width and height, and how far it
// moved since the pass before.
struct Box {
    int slot = 0;
    float x = 0, y = 0, halfW = 0, halfH = 0;
    float vx = 0, vy = 0;
};

struct Foe : Box {
    std::string name;
    int red = 0;           // its class in the collision image (Collide::Trap .. Armoured); 0 never seen painted
    bool painted = false;  // painted this pass (a foe flashing from a hit, or away, is not)
    bool flashing = false;  // hurt a moment ago
    int loot = 0;          // its loot group: what it drops
    float bite = 0;        // the health a touch costs him
    float speed = 0;       // the most it has moved in a pass since he came in
    float driftX = 0, driftY = 0;  // its pace over the last few passes (one that shakes in place has none)
    int shield = 0;        // the side its shield faces (it turns a blade that meets it there), 0 none
    int facing = 0;        // the side it faces, as its picture shows
    int owner = 0;         // the slot of the foe it is part of (a boss's satellite or head), 0 none
    bool firesAhead = false;  // shots his shield does not stop have begun in its body and flown on
                              // the way it went (its own or one of its look's)
    bool trail = false;    // a segmented body: its box reaches the head that bites ahead of its paint,
                           // and its paint stays on the trail it leaves
    bool resting = false;  // a trap at rest: it moves only down the row or column he stands in
    Box beat;              // the box its body covered over the last few seconds (one that walks to and
                           // fro: its whole beat); halfW 0 before it has been seen
    // A touch costs him half his health or more: kept well off.
    bool Dangerous(float health) const { return bite * 2 >= health; }
    bool Swordable() const;  // the thrust hurts it
    Box weak;              // the part of an armoured body that opens to a shot, once seen (halfW 0: never)
    bool open = false;     // ... and it is open this pass
    int openFor = 0;       // passes it has been open in a row
    int openLongest = 0;   // the longest it has stayed open before shutting (0: never seen shut after opening)
    bool ShotOnly() const;   // only a shot hurts it (or its open part)
    Box Mark() const;        // what a shot must meet: its open part, or all of it
    bool Exposed(int side) const;  // a shot flying towards side `side` meets its open part before its body
};

struct Shot : Box {
    int shieldClass = 0;  // 0: his shield stops it; 1: only the magic shield does
    bool dash = false;    // a trap on its dash, which keeps on down its lane
};

struct Thing : Box {
    std::string name;
    bool drop = false;  // what a foe left (a heart, money, a bomb, a clock), not an item of the zone's
    // Drops and items have slots of their own tables: this tells them apart.
    int Id() const { return drop ? slot : -slot; }
};

class Sight {
public:
    void Read();
    void Forget();  // a new zone: nothing seen there yet

    bool inPlay = false;
    std::string zone;
    int zoneType = 0;
    bool room = false;     // a dungeon room
    bool shut = false;     // its doors are shut until its foes are beaten
    bool cleared = false;  // the game counts the room's foes beaten

    // The hero.
    float x = 0, y = 0;
    float half = 0;       // half his size
    int facing = 0;
    float health = 0;
    int maxHealth = 0;
    bool swinging = false;   // the thrust is out: he cannot move
    bool free = false;       // the keys move him (no hold-up, ride, swallow or lock)
    bool swallowed = false;
    bool inField = false;    // off the edges and doorways, where the game lets him swing or use an item
    int money = 0;           // coins held and coming
    int selected = 0;        // the item chosen

    std::vector<Foe> foes;
    std::vector<Shot> shots;  // foes' shots that hurt, and traps on their dash (no shield stops one)
    std::vector<Box> shooters;  // where shots have begun more than once in the zone
    std::vector<Box> traps;   // traps at rest or on their way home: one dashes at him once he is in line
    std::vector<Box> rests;   // where each trap rests (as first seen there): one on its way comes back to it
    bool magicShield = false;
    std::vector<Thing> things;

    // The collision image, read-only. Inline: the walk's lattice reads it
    // some fifty thousand times a reading.
    std::uint32_t At(float px, float py) const {
        const int ix = Round(px), iy = Round(py);
        if (pixels_ == nullptr || ix < 0 || iy < 0 || ix >= width || iy >= height) return 0xFF140014u;  // a wall
        return pixels_[static_cast<std::size_t>(iy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(ix)];
    }
    int RedAt(float px, float py) const { return Red(At(px, py)); }
    // A row of it, whole pixels (nullptr outside it).
    const std::uint32_t* Row(int y) const {
        if (pixels_ == nullptr || y < 0 || y >= height) return nullptr;
        return pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
    int width = 0, height = 0;

    // The grid's cells, as the zone's tiles lie.
    int CellCol(float px) const;
    int CellRow(float py) const;
    float CentreX(int col) const;
    float CentreY(int row) const;

private:
    // Rounded as the game reads its pixels (halves to even), as std::lrint
    // does, without its library call: adding 1.5 * 2^23 leaves no bits below
    // the point, and the sum is rounded to even. Far outside the image (or
    // not a number) it is only somewhere outside it.
    static int Round(float v) {
        if (!(v > -4096.0f && v < 4096.0f)) return -1;
        constexpr float kShift = 12582912.0f;  // 1.5 * 2^23
        return static_cast<int>((v + kShift) - kShift);
    }
    void ReadHero();
    void ReadFoes();
    void ReadShots();
    void ReadTraps();
    void Launched(const Shot& shot, bool unstoppable);
    void ReadThings();
    void Velocity(Box& box, int kind);
    void Drift(Foe& f, const Box& own);
    void Beat(Foe& f);
    void TimeOpening(Foe& f);

    const std::uint32_t* pixels_ = nullptr;
    std::map<int, std::pair<float, float>> last_;  // where each slot was the pass before, by kind * 100 + slot
    std::set<int> seen_;                           // the slots read this pass, by the same key
    // The last class and box each foe's slot was painted in (the box from
    // its own position: a foe that flashes paints nothing for a while).
    struct Shape {
        int red = 0;
        float dx = 0, dy = 0, halfW = 0, halfH = 0;
    };
    std::map<int, Shape> shapeOf_;
    std::map<int, Shape> weakOf_;   // where each slot's open part showed, from its position
    struct Opening {
        int run = 0, longest = 0;
    };
    std::map<int, Opening> openingOf_;  // how long each slot's open part has shown, and at most stayed
    std::map<int, float> speedOf_;
    std::map<int, std::deque<std::pair<float, float>>> trail_;  // each foe's slot's last few positions
    std::map<int, std::deque<Box>> beat_;  // each foe's slot's boxes over the last few seconds
    struct Step {
        float vx = 0, vy = 0;
        int backs = 0;  // steps in a row, each the one before back
    };
    std::map<int, Step> stepOf_;  // each foe's step the pass before
    std::set<int> flying_;  // the shots' slots seen the pass before
    struct Launch {
        float x, y;
        int count;
    };
    std::vector<Launch> launches_;  // the most each foe's slot has moved in a pass
    std::map<int, Box> restOf_;  // each trap's slot: where it was seen at rest
    std::set<std::string> firers_;  // the foes' names firesAhead holds for (a look is known from room to room)
};

}  // namespace playthrough::pilot
