// Reading the text sources: lines with their file and number, comments
// removed, split into words; and the one error type every stage throws, which
// main() prints as "file:line: error: message".
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace content {

struct Loc {
    std::string file;
    int line = 0;
};

class ContentError : public std::runtime_error {
public:
    ContentError(const Loc& loc, const std::string& message);
    ContentError(const std::string& file, const std::string& message);  // no line
};

[[noreturn]] void Fail(const Loc& loc, const std::string& message);

struct SourceLine {
    Loc loc;
    std::string text;                // comment removed, trimmed
    std::vector<std::string> words;  // text split at blanks and tabs
    int indent = 0;                  // leading blanks (a tab counts as one)
};

// Reads a source file; blank lines and whole-line comments (first non-blank
// character '#') are dropped, and so is a trailing comment: a blank, '#', and
// a blank or the line end. "#RRGGBB" colours are therefore never taken for
// comments.
std::vector<SourceLine> ReadSource(const std::string& path);

// Whole-number and decimal parsing that rejects trailing junk.
bool ToInt(const std::string& text, int& out);
bool ToDouble(const std::string& text, double& out);
// "WxH" with both parts 1 to 4096.
bool ToSize(const std::string& text, int& w, int& h);
// "a->b->c" split at the arrows.
std::vector<std::string> SplitArrow(const std::string& text);
std::vector<std::string> Split(const std::string& text, char sep);

}  // namespace content
