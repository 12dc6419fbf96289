/*
 * Checks sword pickups. PutSword leaves a special whose Extra holds the maximum health needed and
 * whose Damage holds the grade needed, and TakeSword runs it one frame per call. The gate table
 * pairs health and grade with whether the sword is offered, and if so the grade and damage it
 * grants. Further tests cover the refusal text being typed once, qualifying in the same visit, the
 * blade's drawn shape and the spark's flight.
 */
#include <gtest/gtest.h>

#include "core/Engine.h"
#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"

namespace {

class SwordPickupTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        // The fonts are loaded because a refused sword types a text, which
        // TheRefusalIsTypedOncePerVisit listens for.
        LoadGameFonts(std::string(QUENHOLT_GAME_DIR) + "/Data/Glyphon.ttf");
    }
    // A sword pickup as the spawner leaves it.
    static Special& PutSword(int slot, const char* code, int needHealth, int needGrade, int id) {
        Special& s = PutSpecial(slot, code, 6, 4, id);
        // These fields are read by TakeSword as the gate, not as damage or extras.
        s.Extra = static_cast<int16>(needHealth);
        s.Damage = static_cast<int16>(needGrade);
        return s;
    }
};

// A sword is offered only when maxHealth reaches needHealth and the grade held equals needGrade.
// For "P-WSw" (10, 1): health 10 with grade 1 is offered, while 9 with grade 1, or 20 with grade
// 0, is refused.
struct Gate {
    const char* code;
    int id, needHealth, needGrade;
    int maxHealth, grade;
    bool offered;
    // These are left at 0 where offered is false, since they are only compared when the sword is
    // taken.
    int16 newGrade, newDamage;
};

// The four grades by maximum health and the grade held.
constexpr Gate kGates[] = {
    {"P-Swo", 66, 0, 0, 6, 0, true, 1, 1},     // the first sword, whatever the health
    {"P-WSw", 68, 10, 1, 10, 1, true, 2, 2},   // exactly the health needed
    {"P-WSw", 68, 10, 1, 9, 1, false, 0, 0},   // too little health
    {"P-WSw", 68, 10, 1, 20, 0, false, 0, 0},  // no sword yet
    {"P-MSw", 58, 24, 2, 24, 2, true, 3, 4},
    {"P-MSw", 58, 24, 2, 30, 3, false, 0, 0},  // a better sword already
    {"P-QNT", 69, 30, 3, 30, 3, true, 4, 5},
    {"P-QNT", 69, 30, 3, 29, 3, false, 0, 0},
};

TEST_F(SwordPickupTest, TheGatesByMaximumHealthAndGradeHeld) {
    for (const Gate& g : kGates) {
        SCOPED_TRACE(std::string(g.code) + " health " + std::to_string(g.maxHealth) + " grade " +
                     std::to_string(g.grade));
        SetStartValues();
        Player.XPos = 500;
        Player.YPos = 480;
        Player.MaxHealth = static_cast<int16>(g.maxHealth);
        Player.PrimarySelected = static_cast<int16>(g.grade);
        // The grade held is set in both fields, as a granted sword sets both.
        Player.SwordDamage = static_cast<int16>(g.grade);
        SpawnMatrix.Fill(0);
        // Only the sword's own cell holds its id, so clearing it can be checked after the grant.
        SpawnMatrix(6, 4) = static_cast<int16>(g.id);
        // A black collision image means any colour read later comes from the sword alone.
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Special& sword = PutSword(5, g.code, g.needHealth, g.needGrade, g.id);
        const float x = sword.XPos, y = sword.YPos;
        // The first call decides between offering and refusing; Stage 3 marks a refusal.
        TakeSword(5);
        if (!g.offered) {
            EXPECT_EQ(3, sword.Stage);  // refused at once, on the first frame
            EXPECT_EQ(ColorRgb(0, 0, 0), CollisionAt(x, y));  // nothing to touch
            sword.Stage = 1;            // even a touch does nothing
            // 300 frames is more than the 201 a grant takes, so a refused sword that was still
            // granted would show here.
            for (int i = 0; i < 300; ++i) TakeSword(5);
            EXPECT_EQ(1, sword.Active);
            EXPECT_EQ(g.grade, Player.PrimarySelected);
            continue;
        }
        // An offered sword paints red 60 with its slot in the blue part, here slot 5, reaching 23
        // pixels from its position.
        EXPECT_EQ(ColorRgb(60, 0, 5), CollisionAt(x + 23, y + 23));
        // Stage 1 stands for the hero's touch.
        sword.Stage = 1;
        int frames = 0;
        while (Specials(5).Active == 1 && frames < 400) {
            TakeSword(5);
            ++frames;
        }
        EXPECT_EQ(201, frames);
        EXPECT_EQ(g.newGrade, Player.PrimarySelected);
        EXPECT_EQ(g.newDamage, Player.SwordDamage);
        // The spawn grid's cell is cleared on the grant, and the save carries the new grade and
        // damage.
        EXPECT_EQ(0, SpawnMatrix(6, 4));
        const PlayerState saved = Saved();
        EXPECT_EQ(g.newGrade, saved.PrimarySelected);
        EXPECT_EQ(g.newDamage, saved.SwordDamage);
    }
}

TEST_F(SwordPickupTest, TheRefusalIsTypedOncePerVisit) {
    Player.MaxHealth = 6;
    Player.PrimarySelected = 1;
    PutSword(2, "P-WSw", 10, 1, 68);
    TakeSword(2);
    // Health 6 against the 10 needed, so the first call refuses and types the text.
    EXPECT_TRUE(Played(items::kText));
    Hush();
    // Ten more frames of the same visit must stay silent.
    for (int i = 0; i < 10; ++i) TakeSword(2);
    EXPECT_FALSE(Played(items::kText));
}

TEST_F(SwordPickupTest, AHeroWhoComesToQualifyMayTakeItInTheSameVisit) {
    Player.MaxHealth = 8;
    Player.PrimarySelected = 1;
    Special& sword = PutSword(2, "P-WSw", 10, 1, 68);
    TakeSword(2);
    EXPECT_EQ(3, sword.Stage);
    // After a refusal (Stage 3), raising the health lets the next call offer the sword: slot 2 is
    // painted without a new visit.
    Player.MaxHealth = 10;
    TakeSword(2);
    EXPECT_EQ(ColorRgb(60, 0, 2), CollisionAt(sword.XPos, sword.YPos));
}

TEST_F(SwordPickupTest, TheBladeIsDrawnHalfAsWideAsTall) {
    Player.PrimarySelected = 0;
    SwordImages(1, 1) = Solid(ColorRgb(200, 10, 10));
    Special& sword = PutSword(2, "P-Swo", 0, 0, 66);
    TakeSword(2);
    const int x = static_cast<int>(sword.XPos), y = static_cast<int>(sword.YPos);
    // The red blade reaches x + 11 at mid height, while x + 13 on the top row has a zero top byte
    // and so is not drawn.
    EXPECT_EQ(ColorRgb(200, 10, 10), Pixel(SpriteLayer, x + 11, y + 23));
    EXPECT_EQ(0u, Pixel(SpriteLayer, x + 13, y) >> 24);
}

TEST_F(SwordPickupTest, ASparkFliesItsDiagonalForNineteenFramesAndGoes) {
    struct Step {
        int direction;
        float dx, dy;
    };
    // Each direction flies one diagonal at 3 pixels per update on each axis.
    for (const Step s : {Step{1, -3, -3}, Step{2, 3, -3}, Step{3, 3, 3}, Step{4, -3, 3}}) {
        Sprite& spark = PutSprite(3, "Spark", 400, 400, 12);
        spark.Direction = static_cast<int16>(s.direction);
        spark.MoveX = s.dx;
        spark.MoveY = s.dy;
        spark.Frame = 1;
        spark.MaxDelay = 1;
        spark.MaxCount = 19;
        std::vector<int> frames;
        for (int i = 0; i < 19; ++i) {
            UpdateSpark(3);
            frames.push_back(spark.Frame);
        }
        // Frames step 1 to 4 and wrap, each held for two updates, with only the first 1 shown
        // once.
        EXPECT_EQ((std::vector<int>{1, 2, 2, 3, 3, 4, 4, 1, 1, 2, 2, 3, 3, 4, 4, 1, 1, 2, 2}), frames);
        // 57 is 19 updates × 3, so the spark ends 19 × dx from 400; for dx -3 that is 343.
        EXPECT_FLOAT_EQ(400 + 57 * s.dx / 3, spark.XPos);
        EXPECT_FLOAT_EQ(400 + 57 * s.dy / 3, spark.YPos);
        EXPECT_EQ(1, spark.Active);
        UpdateSpark(3);  // the 20th update removes it
        EXPECT_EQ(0, Sprites(3).Active);
    }
}

}  // namespace
