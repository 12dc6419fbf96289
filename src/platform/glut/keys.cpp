#include "keys.h"

#include <GL/freeglut.h>

namespace glutkeys {
namespace {

// Special keys and their PC scan codes; the game's code is 256 times the scan
// code and the typed key is a zero byte followed by the scan code's byte.
struct SpecialKey {
    int glut;
    int scan;
    bool types;  // modifiers alone type nothing
};

constexpr SpecialKey kSpecial[] = {
    {GLUT_KEY_F1, 59, true},        {GLUT_KEY_F2, 60, true},         {GLUT_KEY_F3, 61, true},
    {GLUT_KEY_F4, 62, true},        {GLUT_KEY_F5, 63, true},         {GLUT_KEY_F6, 64, true},
    {GLUT_KEY_F7, 65, true},        {GLUT_KEY_F8, 66, true},         {GLUT_KEY_F9, 67, true},
    {GLUT_KEY_F10, 68, true},       {GLUT_KEY_F11, 133, true},       {GLUT_KEY_F12, 134, true},
    {GLUT_KEY_UP, 72, true},        {GLUT_KEY_DOWN, 80, true},       {GLUT_KEY_LEFT, 75, true},
    {GLUT_KEY_RIGHT, 77, true},     {GLUT_KEY_PAGE_UP, 73, true},    {GLUT_KEY_PAGE_DOWN, 81, true},
    {GLUT_KEY_HOME, 71, true},      {GLUT_KEY_END, 79, true},        {GLUT_KEY_INSERT, 82, true},
    {GLUT_KEY_DELETE, 83, true},    {GLUT_KEY_BEGIN, 76, true},      {GLUT_KEY_NUM_LOCK, 69, false},
    {GLUT_KEY_SHIFT_L, 42, false},  {GLUT_KEY_SHIFT_R, 54, false},   {GLUT_KEY_CTRL_L, 29, false},
    {GLUT_KEY_CTRL_R, 29, false},   {GLUT_KEY_ALT_L, 56, false},     {GLUT_KEY_ALT_R, 56, false},
    {GLUT_KEY_SUPER_L, 91, false},  {GLUT_KEY_SUPER_R, 92, false},
};

// Unshifted and shifted characters of the same keys (US layout).
constexpr const char* kShiftPairs[] = {"1!", "2@", "3#", "4$", "5%", "6^", "7&", "8*", "9(", "0)", "-_",
                                       "=+", "[{", "]}", "\\|", ";:", "'\"", ",<", ".>", "/?", "`~"};

Key Extended(int scan, bool types) {
    Key k;
    k.code = 256 * scan;
    if (types) k.typed = std::string(1, '\0') + static_cast<char>(scan);
    return k;
}

}  // namespace

Key FromChar(unsigned char c) {
    if (c == 127) return Extended(83, true);  // Delete arrives as a character
    Key k;
    k.code = c;
    k.typed = std::string(1, static_cast<char>(c));
    return k;
}

Key FromSpecial(int glutKey) {
    for (const SpecialKey& s : kSpecial)
        if (s.glut == glutKey) return Extended(s.scan, s.types);
    return {};
}

unsigned char ShiftPartner(unsigned char c) {
    for (const char* pair : kShiftPairs) {
        if (static_cast<unsigned char>(pair[0]) == c) return static_cast<unsigned char>(pair[1]);
        if (static_cast<unsigned char>(pair[1]) == c) return static_cast<unsigned char>(pair[0]);
    }
    return 0;
}

}  // namespace glutkeys
