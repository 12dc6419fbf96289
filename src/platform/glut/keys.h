// Keys as the window reports them, turned into the game's key codes and
// typed keys.
#pragma once

#include <string>

namespace glutkeys {

struct Key {
    int code = 0;       // KeyDown code; 0 when the key has none
    std::string typed;  // what KeyRead gives for it; "" when it types nothing
};

// A key of the keyboard callbacks (a character, shift already applied).
Key FromChar(unsigned char c);
// A key of the special-key callbacks (function keys, arrows, modifiers ...).
Key FromSpecial(int glutKey);
// The other character of the same key on a US layout ('1' and '!'), or 0: a
// key released with a different shift state than it was pressed with still
// has to come up.
unsigned char ShiftPartner(unsigned char c);

}  // namespace glutkeys
