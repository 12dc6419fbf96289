/*
 * Turns a text source into SourceLine records and supplies the small parsers the language readers
 * share. ReadSource removes comments with CommentStart, trims blanks, records the indent and
 * splits the words. It keeps each line's number in the file, so errors built through Where point
 * at the real line. The To* helpers accept a string only when all of it parses, and report failure
 * by returning false.
 */
#include "source.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace content {

namespace {

// A line of 0 means no line is known, so the message starts with just the file name.
std::string Where(const Loc& loc) {
    return loc.line > 0 ? loc.file + ":" + std::to_string(loc.line) : loc.file;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Position of a comment's '#', or npos. A line whose first non-blank
// character is '#' is a comment; further on, '#' starts one only between
// blanks, so "#RRGGBB" stays a colour.
std::size_t CommentStart(const std::string& s) {
    std::size_t first = s.find_first_not_of(" \t\r");
    if (first != std::string::npos && s[first] == '#') return first;
    // Example: in "fill #FF8800" the '#' is followed by 'F' and is kept; in "size 4 # big" it sits
    // between blanks and cuts the line there.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '#') continue;
        bool before = i == 0 || IsBlank(s[i - 1]);
        bool after = i + 1 == s.size() || IsBlank(s[i + 1]);
        if (before && after) return i;
    }
    return std::string::npos;
}

}  // namespace

ContentError::ContentError(const Loc& loc, const std::string& message)
    : std::runtime_error(Where(loc) + ": error: " + message) {}

ContentError::ContentError(const std::string& file, const std::string& message)
    : std::runtime_error(file + ": error: " + message) {}

void Fail(const Loc& loc, const std::string& message) { throw ContentError(loc, message); }

std::vector<SourceLine> ReadSource(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "cannot read the file");
    std::vector<SourceLine> lines;
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // The count goes up before blank lines are skipped, so each kept line carries its true
        // number in the file.
        ++number;
        std::size_t c = CommentStart(raw);
        if (c != std::string::npos) raw.erase(c);
        int indent = 0;
        while (indent < static_cast<int>(raw.size()) && IsBlank(raw[indent])) ++indent;
        std::size_t end = raw.size();
        while (end > static_cast<std::size_t>(indent) && IsBlank(raw[end - 1])) --end;
        // A line that is empty once its comment is removed is dropped.
        if (end <= static_cast<std::size_t>(indent)) continue;
        SourceLine line;
        line.loc = {path, number};
        line.text = raw.substr(indent, end - indent);
        line.indent = indent;
        std::istringstream words(line.text);
        std::string w;
        while (words >> w) line.words.push_back(w);
        lines.push_back(std::move(line));
    }
    return lines;
}

bool ToInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno only on failure, so it is cleared first so that an old error is not taken
    // for an overflow.
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // The end pointer must reach the terminator, so "12px" fails. Values beyond one billion either
    // way are refused, which keeps the cast to int exact.
    if (*end != '\0' || errno != 0 || v < -1000000000L || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

bool ToDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // v != v holds only for NaN, so a NaN result is rejected.
    if (*end != '\0' || errno != 0 || v != v) return false;
    out = v;
    return true;
}

bool ToSize(const std::string& text, int& w, int& h) {
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!ToInt(text.substr(0, x), w) || !ToInt(text.substr(x + 1), h)) return false;
    return w >= 1 && h >= 1 && w <= 4096 && h <= 4096;
}

std::vector<std::string> SplitArrow(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t a = text.find("->", start);
        parts.push_back(text.substr(start, a == std::string::npos ? std::string::npos : a - start));
        if (a == std::string::npos) break;
        start = a + 2;
    }
    return parts;
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    // getline makes no field after a final separator, so "a,b," would lose its empty last part
    // without this. Empty text gives no parts.
    if (!text.empty() && text.back() == sep) parts.push_back("");
    return parts;
}

}  // namespace content
