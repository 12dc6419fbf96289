// The sword pickups and the spark bursts.
//
// The four grades are taken in order: a sword is offered only to a hero who
// holds the grade just below it (the pickup's Damage) with at least its
// maximum health (its Extra). A hero who does not qualify is told so once, as
// the zone is entered, and the pickup paints no box he could touch.
#include "objects/items/Sword.h"

#include <string>
#include <string_view>

#include "core/Collide.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Objects.h"
#include "core/Save.h"
#include "objects/items/Items.h"
#include "objects/player/HoldUp.h"

namespace {

struct SwordGrade {
    std::string_view code;
    int blade;           // SwordImages(1, blade), the blade facing north
    int16 grade;         // PrimarySelected granted
    int16 damage;        // SwordDamage granted
};

// The first row also serves any code not listed.
constexpr SwordGrade kGrades[] = {
    {"P-Swo", 1, 1, 1},
    {"P-WSw", 2, 2, 2},
    {"P-MSw", 5, 3, 4},
    {"P-QNT", 6, 4, 5},
};

const SwordGrade& GradeOf(const Special& item) {
    for (const SwordGrade& g : kGrades) {
        if (item.Name == g.code) return g;
    }
    return kGrades[0];
}

constexpr std::string_view kRefusal = "You are unable to wield this weapon.";

// The caves put flames beside the sword and rock close around it: the
// refusal goes on the first text row below the sword whose whole width is
// open ground; 0 when there is none.
int OpenRowBelow(float top, int length) {
    const int w = FontWidth(Game.FontSmall), h = FontHeight(Game.FontSmall);
    const int left = (TextColumn(length) - 1) * w, right = left + length * w - 1;
    const Handle source = ImageGetSource();
    ImageSetSource(CollisionImage);
    const auto open = [&](int row) {
        for (int y = (row - 1) * h; y < row * h; ++y)
            for (int x = left; x <= right; ++x)
                if (ColorRed(PixelRead(x, y)) != Collide::Free) return false;
        return true;
    };
    int found = 0;
    for (int row = (static_cast<int>(top) + h - 1) / h + 1; row * h <= Game.FieldBottom + 1; ++row)
        if (open(row)) {
            found = row;
            break;
        }
    ImageSetSource(source);
    return found;
}

}  // namespace

void TakeSword(int Index) {
    Special& item = Specials(Index);
    const SwordGrade& grade = GradeOf(item);
    const float halfWidth = item.Size / 2.0f;
    PutItemImage(SwordImages(1, grade.blade), item.XPos - halfWidth, item.YPos - item.Size, item.XPos + halfWidth,
                 item.YPos + item.Size);

    const bool qualifies = Player.MaxHealth >= item.Extra && Player.PrimarySelected == item.Damage;
    if (!qualifies) {
        if (item.Stage == 0) {
            std::string text(kRefusal);
            const int row = OpenRowBelow(item.YPos + item.Size, static_cast<int>(text.size()));
            if (row != 0) TypeLine(text, row);
            else ShowText(text);
            item.Stage = 3;
        }
        return;
    }

    const auto grant = [&grade] {
        Player.PrimarySelected = grade.grade;
        Player.SwordDamage = grade.damage;
    };
    if (HoldUpAndTake(Index, grant, "Sword Upgrade")) return;
    PaintItemBox(item.XPos - item.Size, item.YPos - item.Size, item.XPos + item.Size, item.YPos + item.Size,
                 ColorRgb(Collide::Item, 0, Index));
}

void UpdateSpark(int Index) {
    Sprite& spark = Sprites(Index);
    if (spark.Counter == spark.MaxCount) {
        RemoveSprite(Index);
        return;
    }
    spark.Counter = static_cast<int16>(spark.Counter + 1);
    spark.XPos += spark.MoveX;
    spark.YPos += spark.MoveY;
    if (spark.AnimationDelay == spark.MaxDelay) {
        spark.Frame = static_cast<int16>(spark.Frame + 1);
        spark.AnimationDelay = 0;
        if (spark.Frame == 5) spark.Frame = 1;
    } else {
        spark.AnimationDelay = static_cast<int16>(spark.AnimationDelay + 1);
    }
    PutItemImage(SparkImages(spark.Direction, spark.Frame), spark.XPos - spark.Size, spark.YPos - spark.Size,
                 spark.XPos + spark.Size, spark.YPos + spark.Size);
}

// ---------------------------------------------------------------- start values

namespace {

// Sword pickups: the maximum health each needs and the sword the hero must
// already hold. The first sword asks for neither, whatever the slot held.
struct SwordNeeds {
    const char* code;
    int16 health;
    int16 sword;
};
constexpr SwordNeeds kSwordNeeds[] = {
    {"P-Swo", 0, 0},
    {"P-WSw", 10, 1},
    {"P-MSw", 24, 2},
    {"P-QNT", 30, 3},
};

}  // namespace

void SpawnSparks(const SpawnArgs& a) {
    // One spark per diagonal, k = 1 up-left, 2 up-right, 3 down-right, 4 down-left.
    constexpr std::array<std::array<float, 2>, 4> kDiagonal = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (int k = 1; k <= 4; ++k) {
        const int slot = static_cast<int>(FindFreeSprite());
        Sprite& s = Sprites(slot);
        s = Sprite{};
        s.Active = 1;
        s.Name = "Spark";
        s.Direction = static_cast<int16>(k);
        s.XPos = a.X;
        s.YPos = a.Y;
        s.Frame = 1;
        s.AnimationDelay = 0;
        s.MaxDelay = 1;
        s.Counter = 0;
        s.MaxCount = 19;
        s.Size = 12;
        s.Health = 1;
        s.Speed = 3.0f;
        s.MoveX = kDiagonal[k - 1][0] * s.Speed;
        s.MoveY = kDiagonal[k - 1][1] * s.Speed;
    }
    LogWeapon("World -> Spawning spark sprite");
}

void InitSwordPickup(Special& s, int, const SpawnArgs& a) {
    PlacedItem(s, a);
    for (const SwordNeeds& sword : kSwordNeeds)
        if (a.Name == sword.code) {
            s.Extra = sword.health;
            s.Damage = sword.sword;
        }
}
