// The raft in the built world, played by main-loop passes: every place a dock
// is boarded from, with the keys a player can press or hold while he rides and
// as he lands, and a hit at any moment of the ride. Wherever the ride takes
// him, he must end on dry ground inside the page, his keys his own again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Main.h"
#include "core/Objects.h"
#include "core/StartInZone.h"
#include "core/Terrain.h"
#include "core/started_game_fixture.h"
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
GridSpot SpotAhead(GridSpot c, int direction, int cells = 1) {
    return {c.col + kGridStep[direction - 1].col * cells, c.row + kGridStep[direction - 1].row * cells};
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

class RaftRideTest : public StartedGameTest, public ::testing::WithParamInterface<int> {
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
        const float reach = static_cast<float>(Player.SpriteSize - Player.CheckOffset);
        for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {-reach, -reach}, {reach, -reach}, {-reach, reach}, {reach, reach}}) {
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

    // Boards, then does `act` counted from the ride's first pass, and plays on
    // until the ride, the hurt and the key are over and he has stood free a
    // while. Fails, saying why, unless he ends on dry ground inside the page
    // with his keys free, standing still with no key down.
    void Ride(const Boarding& b, const RideAct& act, const std::string& what, int* landedAt = nullptr) {
        if (Board(b, what) < 0) return;
        const int lastAct = act.at + std::max(act.holdFor, 1);
        int freeFor = 0;
        for (int pass = 0; pass <= lastAct || freeFor < kFreeAWhile; ++pass) {
            if (pass > lastAct + kSettleAtMost) {
                ADD_FAILURE() << what << ": still riding or locked " << kSettleAtMost
                              << " passes after the last key (OnRaft " << Player.OnRaft << ", InputLock "
                              << Game.InputLock << ", IsHurt " << Player.IsHurt << ")";
                LetGoOfAllKeys();
                return;
            }
            if (pass == act.at && act.key != 0) Hold(act.key, true);
            if (pass == act.at + act.holdFor && act.key != 0) Hold(act.key, false);
            if (pass == act.at && act.hurtFrom != 0 && Player.IsHurt == 0) {
                Player.IsHurt = 0.5f;  // as an enemy's touch or shot records it
                Player.ThrowbackDirection = static_cast<int16>(act.hurtFrom);
            }
            if (!Pass(what, pass)) return;
            const bool free =
                Player.OnRaft == 0 && Player.IsHurt == 0 && Game.InputLock == 0 && Player.MovementEnabled == 1;
            freeFor = free ? freeFor + 1 : 0;
            if (landedAt != nullptr && *landedAt < 0 && Player.OnRaft == 0) *landedAt = pass;
        }
        LetGoOfAllKeys();
        const float x = Player.XPos, y = Player.YPos;
        for (int pass = 0; pass < kStill; ++pass)
            if (!Pass(what, pass)) return;
        if (x != Player.XPos || y != Player.YPos)
            ADD_FAILURE() << what << ": with no key down he moves on, from " << x << "," << y << " to "
                          << Player.XPos << "," << Player.YPos;
        else if (!StandsOnGround())
            ADD_FAILURE() << what << ": ends at " << x << "," << y << ", not on dry ground";
    }

    int PassesAtMost() const override { return 1000000; }

    static constexpr int kFreeAWhile = 20;
    static constexpr int kSettleAtMost = 240;  // a ride back across, and a second more
    static constexpr int kStill = 10;
    PlayerState hero_;
};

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
// the ride (thrown a way that turns with the pass) and each way at its start,
// middle and end.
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
            int landed = -1;
            Ride(b, RideAct{}, where + ", no key", &landed);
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
                    ++scenarios;
                    Ride(b, RideAct{pass, 0, 0, from},
                         where + ", hit at pass " + std::to_string(pass) + " thrown " + std::to_string(from));
                }
            }
        }
    }
    RecordProperty("scenarios", scenarios);
    RecordProperty("passes", headless::Frame() - startPass);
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
