// The sentence of explanation that the error report gives for an error code:
// the platform errors a player is most likely to meet and every number the
// game raises itself. The texts are written exactly as players and old
// reports know them, misspellings included.
#include <string_view>

#include "diagnostics/Error.h"

namespace {

// One entry of the explanation table: an error code and the sentence the report prints for it.
struct Explanation {
    // The code is a float and is matched by exact equality, so a code with a fraction, such as
    // 9.5, matches no entry.
    float code;
    std::string_view text;
};

// The codes run in gaps (1 to 9, then 52, 53, 55, 62, 76, 92 to 99, and 258), so a code in a gap,
// such as 10, has no explanation. Each code appears once, so the order of the entries does not
// change any result.
constexpr Explanation kExplanations[] = {
    {1, "NEXT without FOR: Missing loop end or look for a missing END IF or END SELECT statement."},
    {2, "Syntax error: Mistyped keyword statements or puctuation errors can create syntax errors."},
    {3, "RETURN without GOSUB: Place sub-procedure line label after program END or EXIT in a SUB-procedure."},
    {4, "Out of Data: A READ has read past the end of DATA. Use RESTORE to reset to data start. ."},
    {5, "Illegal function call: A parameter passed does not match the function type or exceeds certain "
        "function limitations. See Illegal Function."},
    {6, "Overflow: A numerical value has exceeded the limitations of a variable type."},
    {7, "Out of memory: A module has exceeded the 64K memory limitation of Vx. Try breaking the code up to "
        "smaller modules."},
    {8, "Label not defined: GOTO or GOSUB tries to branch to a label that doesn't exist."},
    {9, "Subscript out of range: An array's upper or lower dimensioned boundary has been exceeded."},
    {52, "Bad file name or number: The filename must follow the rules for filenames in the OS and use "
         "filenumbers from 1 and 255. Use FREEFILE to avoid duplicate OPEN file numbers."},
    {53, "File not found."},
    {55, "File already open: CLOSE a file to open it in a different mode."},
    {62, "Input past end of file: Check for the end of file with EOF when reading from a file"},
    {76, "Path is not access-able or does not exist. Use _DIREXISTS to check paths."},
    {92, "String to display is too long."},
    {93, "Too many projectiles, matrix overfilled."},
    {94, "Too many special sprites."},
    {95, "Invalid String value NULL."},
    {96, "Surpassed 4 snakes max."},
    {97, "Intentional error to cause a dump"},
    {98, "Sprite Matrix not large enough"},
    {99, "Mob direction change could not find a suitable direction."},
    {258, "Zero or bad handle values cannot be used by the Vexal procedure creating the error."},
};

}  // namespace

std::string ErrorDescription(float Code) {
    // This is a linear scan that returns a copy of the text of the entry equal to Code. The
    // handler passes the error code converted to float.
    for (const Explanation& e : kExplanations)
        if (e.code == Code) return std::string(e.text);
    // An empty result tells SayErrorOnConsole to print the platform's own text for the code
    // instead.
    return "";
}
