// The raft in the built world, played by main-loop passes: every place a dock
// is boarded from, with the keys a player can press or hold while he rides and
// as he lands, and a hit at any moment of the ride. Wherever the ride takes
// him, he must end on dry ground inside the page, his keys his own again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/Global.h"
#include "core/Main.h"
#include "core/Objects.h"
#include "core/StartInZone.h"
#include "core/Terrain.h"
#include "core/started_game_fixture.h"
#include "headless.h"
#include "world/Maps.h"

namespace {

constexpr int kKeyW = 87, kKeyA = 65, kKeyS = 83, kKeyD = 68;
constexpr int kDirectionKeys[] = {kKeyW, kKeyD, kKeyS, kKeyA};  // north, east, south, west
constexpr int kDockTile = 96;  // a zone grid's raft dock: TileBase + 96

int DirectionKey(int direction) { return kDirectionKeys[direction - 1]; }

struct GridSpot {
    int col, row;
};
constexpr GridSpot kGridStep[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // north, east, south, west
GridSpot SpotAhead(GridSpot c, int direction) {
    return {c.col + kGridStep[direction - 1].col, c.row + kGridStep[direction - 1].row};
}

// Where a ride is boarded: the hero stands at (x, y) and walks `direction`
// until the dock takes him.
struct Boarding {
    std::string zone;
    float x, y;
    int direction;
};

std::string DescribeBoarding(const Boarding& b) {
    return b.zone + " from " + std::to_string(static_cast<int>(b.x)) + "," + std::to_string(static_cast<int>(b.y)) +
           " facing " + std::to_string(b.direction);
}

// What a rider does, as counted from the pass his ride began: a key pressed
// and let go, or a hit that would throw him one way.
struct RideAct {
    int at = -1;
    int key = 0;       // 0: none
    int holdFor = 0;   // passes the key stays down
    int hurtFrom = 0;  // 1..4: a hit throwing him that way
};

// The moves each run of the check makes: one direction key, or hits.
constexpr int kHits = 0;
constexpr int kThrowback = 11;  // passes a throw-back on foot takes

class RaftWorldTest : public StartedGameTest {
protected:
    static bool IsDock(GridSpot c) {
        for (int i = 1; i <= kSlots; ++i) {
            const Special& s = Specials(i);
            if (s.Active != 1 || s.Name != "RTrig") continue;
            const TerrainCell at = TerrainCellAt(s.XPos, s.YPos);
            if (at.col == c.col && at.row == c.row) return true;
        }
        return false;
    }
    // Dry ground a hero can stand on: a cell of the zone that paints nothing.
    static bool IsGround(GridSpot c) {
        if (c.col < 1 || c.row < 1 || c.col > CurrentZone.SpriteLimitX || c.row > CurrentZone.SpriteLimitY)
            return false;
        if (IsDock(c)) return false;
        const int cell = SpawnMatrix(c.col, c.row);
        return cell <= Game.TileBase || TerrainOf(CurrentZone.ZoneType, cell - Game.TileBase) == TerrainPaint::Nothing;
    }
    // His centre and his body as far as his probes reach across it (the
    // corners they never see may overlap a wall by a few pixels, as walking
    // along one leaves them) lie on dry ground.
    static bool StandsOnGround() {
        const float r = static_cast<float>(Player.SpriteSize - Player.CheckOffset);
        const std::pair<float, float> points[] = {{0, 0}, {-r, -r}, {r, -r}, {-r, r}, {r, r}};
        for (const auto& [dx, dy] : points) {
            const TerrainCell at = TerrainCellAt(Player.XPos + dx, Player.YPos + dy);
            if (!IsGround({at.col, at.row})) return false;
        }
        return true;
    }
    static bool InsidePage() {
        return Player.XPos >= 0 && Player.XPos < Game.ScreenWidth && Player.YPos >= Game.FieldTop &&
               Player.YPos < Game.ScreenHeight;
    }

    // The zones whose grid holds a raft dock, read from the built world.
    static std::vector<std::string> ZonesWithDocks() {
        std::vector<std::string> zones;
        for (const auto& file : std::filesystem::directory_iterator("World")) {
            if (file.path().extension() != Game.MapExtension.Trimmed()) continue;
            std::string path = file.path().filename().string();
            LoadZone(path, 0);
            bool dock = false;
            for (int row = 1; row <= NextZone.SpriteLimitY; ++row)
                for (int col = 1; col <= NextZone.SpriteLimitX; ++col)
                    dock = dock || NextMatrix(col, row) == Game.TileBase + kDockTile;
            if (dock) zones.push_back(file.path().stem().string());
        }
        std::sort(zones.begin(), zones.end());
        return zones;
    }

    // Every dock a hero can walk onto from dry ground, and the way he faces it:
    // he starts two cells back (one when only one is ground).
    static std::vector<Boarding> Boardings(const std::string& zone) {
        std::vector<Boarding> found;
        BeginPlayInZone(zone, -1, -1);
        for (int row = 1; row <= CurrentZone.SpriteLimitY; ++row) {
            for (int col = 1; col <= CurrentZone.SpriteLimitX; ++col) {
                if (!IsDock({col, row})) continue;
                for (int direction = 1; direction <= 4; ++direction) {
                    const int back = (direction + 1) % 4 + 1;
                    const GridSpot edge = SpotAhead({col, row}, back);
                    if (!IsGround(edge)) continue;
                    const GridSpot from = IsGround(SpotAhead(edge, back)) ? SpotAhead(edge, back) : edge;
                    found.push_back({zone, CellCentreX(from.col), CellCentreY(from.row), direction});
                }
            }
        }
        return found;
    }

    void SetUp() override {
        StartedGameTest::SetUp();
        Player.HaveRaft = 1;
        Player.HaveLadder = 1;
        Player.MovementEnabled = 1;
        Player.AnimationEnabled = 1;
        hero_ = Player;
    }

    static void LetGoOfAllKeys() {
        for (int key : kDirectionKeys) Hold(key, false);
    }

    // The hero of the fixture, with no enemies about, at the boarding place.
    void Begin(const Boarding& b) {
        LetGoOfAllKeys();
        ClearAllObjects();
        Player = hero_;
        Player.Direction = static_cast<int16>(b.direction);
        Game.InputLock = 0;
        Game.HurtCooldown = 0;
        Game.AttackLatch = 0;
        BeginPlayInZone(b.zone, b.x, b.y);
        RemoveAllSprites();
    }

    // One pass, failing the test when it leaves him off the page.
    bool Pass(const std::string& what, int pass) {
        MainLoopPass();
        if (InsidePage()) return true;
        ADD_FAILURE() << what << ": off the page at pass " << pass << " (" << Player.XPos << "," << Player.YPos << ")";
        return false;
    }

    // Walks him onto the dock; returns the number of passes that took, or -1.
    int Board(const Boarding& b, const std::string& what) {
        Begin(b);
        Hold(DirectionKey(b.direction), true);
        for (int pass = 0; pass < 90; ++pass) {
            if (!Pass(what, pass)) break;
            if (Player.OnRaft != 0) {
                Hold(DirectionKey(b.direction), false);
                return pass;
            }
        }
        Hold(DirectionKey(b.direction), false);
        ADD_FAILURE() << what << ": no ride began";
        return -1;
    }

    // When the ride first landed, when he last rode, and from when he has
    // stood free, in passes from the ride's start.
    struct Outcome {
        int landedAt = -1, lastRode = -1, freeFrom = -1;
    };

    // Boards, then does `act` counted from the ride's first pass, and plays on
    // until the ride, the hurt and the key are over and he has stood free a
    // while. Fails, saying why, unless he ends on dry ground inside the page
    // with his keys free, standing still with no key down; returns whether he
    // did.
    bool Ride(const Boarding& b, const RideAct& act, const std::string& what, Outcome* out = nullptr) {
        Outcome seen;
        if (Board(b, what) < 0) return false;
        const int lastAct = act.at + std::max(act.holdFor, 1);
        int freeFor = 0;
        for (int pass = 0; pass <= lastAct || freeFor < kFreeAWhile; ++pass) {
            if (pass > lastAct + kSettleAtMost) {
                ADD_FAILURE() << what << ": still riding or locked " << kSettleAtMost
                              << " passes after the last key (OnRaft " << Player.OnRaft << ", InputLock "
                              << Game.InputLock << ", IsHurt " << Player.IsHurt << ")";
                LetGoOfAllKeys();
                return false;
            }
            if (pass == act.at && act.key != 0) Hold(act.key, true);
            if (pass == act.at + act.holdFor && act.key != 0) Hold(act.key, false);
            if (pass == act.at && act.hurtFrom != 0 && Player.IsHurt == 0) {
                Player.IsHurt = 0.5f;  // as an enemy's touch or shot records it
                Player.ThrowbackDirection = static_cast<int16>(act.hurtFrom);
            }
            if (!Pass(what, pass)) return false;
            const bool free =
                Player.OnRaft == 0 && Player.IsHurt == 0 && Game.InputLock == 0 && Player.MovementEnabled == 1;
            freeFor = free ? freeFor + 1 : 0;
            if (freeFor == 1) seen.freeFrom = pass;
            if (Player.OnRaft != 0) seen.lastRode = pass;
            else if (seen.landedAt < 0) seen.landedAt = pass;
        }
        LetGoOfAllKeys();
        if (out != nullptr) *out = seen;
        const float x = Player.XPos, y = Player.YPos;
        for (int pass = 0; pass < kStill; ++pass)
            if (!Pass(what, pass)) return false;
        if (x != Player.XPos || y != Player.YPos) {
            ADD_FAILURE() << what << ": with no key down he moves on, from " << x << "," << y << " to "
                          << Player.XPos << "," << Player.YPos;
            return false;
        }
        if (!StandsOnGround()) {
            ADD_FAILURE() << what << ": ends at " << x << "," << y << ", not on dry ground";
            return false;
        }
        return true;
    }

    int PassesAtMost() const override { return 1000000; }

    static constexpr int kFreeAWhile = 20;
    static constexpr int kSettleAtMost = 240;  // a ride back across, and a second more
    static constexpr int kStill = 10;
    PlayerState hero_;
};

class RaftRideTest : public RaftWorldTest, public ::testing::WithParamInterface<int> {};

// The passes of a ride a key is tried at: its first, every fifteenth, every one
// around the landing (pass `landed`) and a few after it.
std::vector<int> KeyPasses(int landed) {
    std::vector<int> at;
    for (int pass = 0; pass <= landed + 83; ++pass)
        if (pass < 3 || (pass % 15 == 0 && pass < landed) || std::abs(pass - landed) <= 10 || pass == landed + 20 ||
            pass == landed + 33 || pass == landed + 83)
            at.push_back(pass);
    return at;
}

// Every zone with a raft dock, every place a dock is boarded from; for each,
// the ride with no key and then the move of this run: its key tapped and
// held for 30 passes from each pass of KeyPasses, or a hit at every pass of
// the ride (thrown a way that turns with the pass, each way at its start,
// middle and end) with a direction key held from the hit until well after a
// throw-back would have ended (and at those three, the hit alone).
TEST_P(RaftRideTest, EveryRideEndsOnDryGroundWithTheKeysFree) {
    const std::vector<std::string> zones = ZonesWithDocks();
    ASSERT_FALSE(zones.empty()) << "the world has a raft dock";
    int scenarios = 0;
    const int startPass = headless::Frame();
    for (const std::string& zone : zones) {
        const std::vector<Boarding> boardings = Boardings(zone);
        EXPECT_FALSE(boardings.empty()) << zone << ": a dock that no ground leads to";
        for (const Boarding& b : boardings) {
            const std::string where = DescribeBoarding(b);
            Outcome plain;
            Ride(b, RideAct{}, where + ", no key", &plain);
            const int landed = plain.landedAt;
            if (landed <= 0) continue;
            if (GetParam() != kHits) {
                for (const int pass : KeyPasses(landed)) {
                    for (const int holdFor : {2, 30}) {
                        ++scenarios;
                        Ride(b, RideAct{pass, GetParam(), holdFor, 0},
                             where + ", key down at pass " + std::to_string(pass) + " for " + std::to_string(holdFor));
                    }
                }
                continue;
            }
            for (int pass = 0; pass <= landed; ++pass) {
                const bool everyWay = pass == 0 || pass == landed / 2 || pass == landed;
                for (int from = 1; from <= 4; ++from) {
                    if (!everyWay && from != 1 + pass % 4) continue;
                    const std::string hit =
                        where + ", hit at pass " + std::to_string(pass) + " thrown " + std::to_string(from);
                    if (everyWay) {
                        ++scenarios;
                        Ride(b, RideAct{pass, 0, 0, from}, hit);
                    }
                    const int key = kDirectionKeys[(pass / 4 + from) % 4];
                    ++scenarios;
                    Ride(b, RideAct{pass, key, kThrowback + 30, from},
                         hit + ", key " + std::to_string(key) + " held from then on");
                }
            }
        }
    }
    RecordProperty("scenarios", scenarios);
    RecordProperty("passes", headless::Frame() - startPass);
}

// A player's moves at a landing, from both of Coast66's docks (the hero of
// the save the runner takes: raft and ladder):
// keys at and after the landing, held across it, and a hit during the ride
// with W held from it. He ends on dry ground, on the far bank or, when a key
// sent him back across, the near one, free within a second of his last ride,
// and walks away from the river.
TEST_F(RaftWorldTest, TheMovesAtALandingEndOnTheBankAndHeWalksAway) {
    constexpr int kAhead = -1, kBack = -2;  // the way he rode, and back
    constexpr int kHeld = kThrowback + 30;
    struct Case {
        const char* what;
        int key;
        int at;            // pass of the key (and the hit) ...
        bool fromLanding;  // ... counted from the landing, else from the ride's start
        int holdFor;
        bool hit;          // a hit then, throwing him back along the ride
        bool backAcross;
    };
    const Case cases[] = {
        {"no key", 0, 0, true, 0, false, false},
        {"W tapped half a second after the landing", kKeyW, 33, true, 2, false, false},
        {"W tapped at 1.4 s", kKeyW, 83, true, 2, false, false},
        {"W tapped at 3 s", kKeyW, 183, true, 2, false, false},
        {"S tapped at the landing", kKeyS, 0, true, 2, false, false},
        {"W held across the landing from 5 passes before", kKeyW, -5, true, 30, false, false},
        {"W held from the landing's pass", kKeyW, 0, true, 30, false, false},
        {"W held from 7 passes after", kKeyW, 7, true, 30, false, false},
        {"S held across the landing", kKeyS, -5, true, 30, false, false},
        {"on the way he rode, held across the landing", kAhead, -5, true, 30, false, false},
        {"back across, tapped after the landing", kBack, 33, true, 2, false, true},
        {"back across, held across the landing", kBack, -5, true, 30, false, true},
        {"hit as he boards, W held from then on", kKeyW, 0, false, kHeld, true, false},
        {"hit over the dock, W held from then on", kKeyW, 40, false, kHeld, true, false},
        {"hit in the glide past it, W held from then on", kKeyW, -6, true, kHeld, true, false},
    };
    const Boarding docks[] = {{"Coast66", 299, 499, 2}, {"Coast66", 712, 499, 4}};
    for (const Boarding& b : docks) {
        Outcome plain;
        Ride(b, RideAct{}, DescribeBoarding(b), &plain);
        ASSERT_GT(plain.landedAt, 0) << "a ride from " << DescribeBoarding(b);
        const int backWay = (b.direction + 1) % 4 + 1;
        const int ahead = DirectionKey(b.direction), back = DirectionKey(backWay);
        const float sense = b.direction == 2 ? 1.0f : -1.0f;
        for (const Case& c : cases) {
            const std::string what = DescribeBoarding(b) + ", " + c.what;
            SCOPED_TRACE(what);
            const int key = c.key == kAhead ? ahead : c.key == kBack ? back : c.key;
            RideAct act;
            if (key != 0) act = {c.at + (c.fromLanding ? plain.landedAt : 0), key, c.holdFor, c.hit ? backWay : 0};
            Outcome seen;
            if (!Ride(b, act, what, &seen)) continue;
            EXPECT_LE(seen.freeFrom, seen.lastRode + 60) << "free within a second of his last ride";
            const float along = (Player.XPos - b.x) * sense;
            if (c.backAcross)
                EXPECT_LT(along, 100) << "on the bank he boarded from, at " << Player.XPos;
            else
                EXPECT_GT(along, 300) << "on the far bank, at " << Player.XPos;
            // Away from the river: the way he rode on the far bank, back on the near one.
            const float x = Player.XPos;
            const int away = along > 200 ? ahead : back;
            Hold(away, true);
            for (int pass = 0; pass < 15; ++pass) Pass(what, pass);
            Hold(away, false);
            EXPECT_GE(std::abs(Player.XPos - x), 30) << "walks away from " << x;
            EXPECT_EQ(0, Player.OnRaft);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, RaftRideTest, ::testing::Values(kKeyW, kKeyD, kKeyS, kKeyA, kHits),
                         [](const ::testing::TestParamInfo<int>& info) {
                             switch (info.param) {
                                 case kKeyW: return std::string("W");
                                 case kKeyD: return std::string("D");
                                 case kKeyS: return std::string("S");
                                 case kKeyA: return std::string("A");
                                 default: return std::string("Hits");
                             }
                         });

}  // namespace
