// The player's actions. The hero reads no input of its own: the main loop, the
// item selection and the used-up items send these by name.
#include "core/Actions.h"

#include "core/Global.h"
#include "core/Names.h"
#include "objects/items/Items.h"
#include "sprites/SpawnSprite.h"
#include "ui/UI.h"

namespace {

// A step of MovementSpeed pixels; walls and exits are the contact handling's
// business. A turn makes the walk animation step at once.
struct Move {
    std::string_view action;
    int16 direction;
    float dx, dy;
};
constexpr Move kMoves[] = {
    {"North", kNorth, 0, -1},
    {"South", kSouth, 0, 1},
    {"West", kWest, -1, 0},
    {"East", kEast, 1, 0},
};

void Walk(const Move& move) {
    if (Player.Direction != move.direction) Player.AnimationDelay = Player.MaxDelay;
    Player.Direction = move.direction;
    Player.AnimationEnabled = 1;
    const float fromX = Player.XPos, fromY = Player.YPos;
    Player.XPos += move.dx * Player.MovementSpeed;
    Player.YPos += move.dy * Player.MovementSpeed;
    Handling.step = KeyStep{fromX, fromY, Player.XPos, Player.YPos};  // the contact handling may take it back
}

void Spawn(std::string_view code, float direction, float master) {
    SpawnSprite(code, Player.XPos, Player.YPos, direction, 0, 0, master);
}

// The secondary items by their number in SecondarySelected.
struct ItemUse {
    int16 item;
    void (*use)();
};
const ItemUse kItems[] = {
    {1, UseBoomerang},
    {2, [] { if (Player.Bombs > 0) Spawn("Bomb", 0, 0); }},
    {3, UseBow},
    {4, UseCandle},
    {5, UseFlute},
    {6, [] { Spawn("Food ", Player.Direction, 1); }},
    {7, PotionCode},
    {8, [] { Spawn("Wand", Player.Direction, 1); }},
};

// One item at most: the selection is read once, before any item runs, since
// an item that is used up sends "Next" and so changes the selection.
void UseSelectedItem() {
    const int16 selected = Player.SecondarySelected;
    for (const ItemUse& entry : kItems) {
        if (entry.item != selected) continue;
        if (Game.PotionActive == 0) entry.use();
        return;
    }
}

}  // namespace

void HandleAction(std::string_view Action) {
    if (Game.InputLock != 0) return;
    for (const Move& move : kMoves) {
        if (Action != move.action) continue;
        if (Player.GulporumLocked == 0) Walk(move);
        return;
    }
    if (Action == "Primary") {
        if (Player.PrimaryAttacking == 0) {
            Player.PrimaryAttacking = 1;
            Spawn("Sword", 0, 0);
        }
    } else if (Action == "Next") {
        Player.SecondarySelected = SelectNextItem(1);
    } else if (Action == "Prev") {
        Player.SecondarySelected = SelectNextItem(-1);
    } else if (Action == "Secondary") {
        if (Player.SecondaryAttacking == 0 && Player.PrimaryAttacking == 0) UseSelectedItem();
    }
}
