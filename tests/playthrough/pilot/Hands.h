// The keys the pilot holds: wanted during a pass, pressed and released on
// the game's input at its end.
#pragma once

#include <set>

namespace playthrough::pilot {

// Move keys by side, 1 north .. 4 west, and the others.
inline constexpr int kMoveKey[5] = {0, 'W', 'D', 'S', 'A'};
inline constexpr int kSwordKey = 'E';
inline constexpr int kItemKey = 'Q';  // the chosen item
inline constexpr int kPanelKey = 9;   // Tab: the item panel down and up
inline constexpr int kNextItemKey = '2';
inline constexpr int kDx[5] = {0, 0, 1, 0, -1};
inline constexpr int kDy[5] = {0, -1, 0, 1, 0};
inline constexpr float kStep = 4;  // the hero's step a pass
inline int Opposite(int side) { return side == 0 ? 0 : 1 + (side + 1) % 4; }

class Hands {
public:
    void Hold(int key) { wanted_.insert(key); }
    // One move key at a time: the last asked for.
    void Move(int side) {
        if (side < 1 || side > 4) return;
        for (int d = 1; d <= 4; ++d) wanted_.erase(kMoveKey[d]);
        Hold(kMoveKey[side]);
    }
    void Release(int key) { wanted_.erase(key); }
    void Clear() { wanted_.clear(); }
    bool Holding(int key) const { return held_.count(key) != 0; }
    bool Wants(int key) const { return wanted_.count(key) != 0; }
    const std::set<int>& Wanted() const { return wanted_; }
    // The move key held last pass, 0 for none.
    int Moving() const;
    // The move key asked for this pass, 0 for none.
    int Asked() const;
    // Sends what changed to the game's input for the frame, and starts the next pass empty.
    void Apply(int frame);

private:
    std::set<int> held_, wanted_;
};

}  // namespace playthrough::pilot
