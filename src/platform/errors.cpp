// The program-wide error trap: raising, recording and entering the one handler.
#include "errors_internal.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace {

// The one error the handler can query; inMain decides whether the line is reported through
// ErrorLine or through ErrorIncludeFile and ErrorIncludeLine.
struct Recorded {
    std::uint32_t code = 0;
    std::string file;  // last path component of the failing statement's file
    int line = 0;
    bool inMain = false;
};

// Null means no trap is armed, so Dispatch prints and exits instead.
ErrorHandler g_handler = nullptr;
// Set when the handler is entered and cleared only by Reset, so any later error in the same run is
// fatal.
std::atomic<bool> g_entered{false};
Recorded g_error;
const std::vector<std::string> kDefaultMainFiles = {"program.cpp", "Main.cpp"};
// SetMainFile swaps this for a single name; Reset restores the two defaults.
std::vector<std::string> g_mainFiles = kDefaultMainFiles;

struct CodeText {
    std::uint32_t code;
    const char* text;
};

// The platform's words for the classic codes, and for its own internal ones.
constexpr CodeText kTexts[] = {
    {1, "NEXT without FOR"},
    {2, "Syntax error"},
    {3, "RETURN without GOSUB"},
    {4, "Out of DATA"},
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {8, "Label not defined"},
    {9, "Subscript out of range"},
    {10, "Duplicate definition"},
    {11, "Division by zero"},
    {12, "Illegal in direct mode"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {16, "String formula too complex"},
    {17, "Cannot continue"},
    {18, "Function not defined"},
    {19, "No RESUME"},
    {20, "RESUME without error"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {26, "FOR without NEXT"},
    {27, "Out of paper"},
    {29, "WHILE without WEND"},
    {30, "WEND without WHILE"},
    {33, "Duplicate label"},
    {35, "Subprogram not defined"},
    {37, "Argument-count mismatch"},
    {38, "Array not defined"},
    {40, "Variable required"},
    {50, "FIELD overflow"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {56, "FIELD statement active"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {59, "Bad record length"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {69, "Communication-buffer overflow"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk-media error"},
    {73, "Feature unavailable"},
    {74, "Rename across disks"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {256, "Out of stack space"},
    {257, "Out of memory"},
    {258, "Invalid handle"},
};

// Splits on either slash. A path with no slash comes back whole, and one ending in a slash gives
// an empty string, which Message prints as "?".
std::string BaseName(std::string_view path) {
    auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Exact, case-sensitive match on the base name only.
bool IsMainFile(const std::string& base) {
    for (const auto& name : g_mainFiles)
        if (base == name) return true;
    return false;
}

// Flushes before throwing so the message is out before the program unwinds.
[[noreturn]] void Fatal(const PlatformError& e) {
    std::fprintf(stderr, "%s\n", errors::Message(e).c_str());
    std::fflush(stderr);
    throw ProgramExit{1};
}

}  // namespace

// ---------------------------------------------------------------- public

void ErrorTrap(ErrorHandler handler) { g_handler = handler; }

// Codes below 1 become 5. For example, ErrorRaise(0) or ErrorRaise(-3) throws code 5, "Illegal
// function call".
void ErrorRaise(int code, std::source_location where) {
    std::uint32_t c = code < 1 ? 5u : static_cast<std::uint32_t>(code);
    throw PlatformError{c, where.file_name(), static_cast<int>(where.line())};
}

std::uint32_t ErrorCode() { return g_error.code; }
std::string ErrorIncludeFile() { return g_error.inMain ? std::string() : g_error.file; }
int ErrorIncludeLine() { return g_error.inMain ? 0 : g_error.line; }
int ErrorLine() { return g_error.inMain ? g_error.line : 0; }

// The table is searched first, so 257 gives "Out of memory" from its entry. Codes with no entry,
// such as 300, fall to the ranges, and anything else, such as 15, is "Unprintable error".
const char* ErrorPlatformText(std::uint32_t code) {
    for (const auto& entry : kTexts)
        if (entry.code == code) return entry.text;
    if ((code >= 259 && code <= 263) || code == 270 || code == 271 || (code >= 300 && code <= 313))
        return "Internal memory-block failure";
    if (code >= 502 && code <= 518) return "Out of memory";
    return "Unprintable error";
}

// ---------------------------------------------------------------- internal

namespace errors {

// Division by zero (11) is also kept from the handler.
bool IsCritical(std::uint32_t code) {
    return code == 11 || code == 256 || code == 257 || (code >= 259 && code <= 263) || code == 270 ||
           code == 271 || (code >= 300 && code <= 313) || (code >= 502 && code <= 518);
}

std::string Message(const PlatformError& e) {
    std::string base = BaseName(e.file);
    return "Unhandled error " + std::to_string(e.code) + " in " + (base.empty() ? "?" : base) + " on line " +
           std::to_string(e.line) + ": " + ErrorPlatformText(e.code);
}

void Dispatch(const PlatformError& e) {
    if (IsCritical(e.code) || g_handler == nullptr || g_entered.load()) Fatal(e);

    // Recorded before the handler runs, so the handler can read ErrorCode and the place of the
    // error.
    g_error.code = e.code;
    g_error.file = BaseName(e.file);
    g_error.line = e.line;
    g_error.inMain = IsMainFile(g_error.file);
    // Set before the call, so an error the handler raises, or a second dispatch, takes the fatal
    // path.
    g_entered.store(true);
    try {
        g_handler();
    } catch (const PlatformError& inner) {
        Fatal(inner);
    }
    // The handler came back: there is no statement to go back to.
    throw ProgramExit{1};
}

bool HandlerEntered() { return g_entered.load(); }

// Replaces the whole list, defaults included.
void SetMainFile(std::string_view baseName) { g_mainFiles.assign(1, std::string(baseName)); }

void Reset() {
    g_handler = nullptr;
    g_entered.store(false);
    g_error = Recorded{};
    g_mainFiles = kDefaultMainFiles;
}

}  // namespace errors
