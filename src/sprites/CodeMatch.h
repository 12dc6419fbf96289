// How a table reads an object's code: the spawn chain and the three dispatch
// tables name their kinds by these keys, and this one matcher reads them all.
#pragma once

#include <string_view>

enum class MatchKind {
    Whole,      // the whole code, blanks and case counting; "|" between several codes
    LastFour,   // the code's last four characters ("Pind" takes "RPind" and "BPind")
    FirstFour,  // the code's first four characters ("Fleu" takes "FleuN")
    Trimmed,    // the code without its trailing blanks ("Guy" takes "Guy  ")
};

struct CodeMatch {
    MatchKind kind = MatchKind::Whole;
    std::string_view key;  // empty: unused, matches nothing
};

constexpr CodeMatch Whole(std::string_view codes) { return {MatchKind::Whole, codes}; }
constexpr CodeMatch LastFour(std::string_view key) { return {MatchKind::LastFour, key}; }
constexpr CodeMatch FirstFour(std::string_view key) { return {MatchKind::FirstFour, key}; }
constexpr CodeMatch Trimmed(std::string_view code) { return {MatchKind::Trimmed, code}; }

// A code shorter than four characters has no last or first four.
constexpr bool CodeMatches(const CodeMatch& match, std::string_view code) {
    if (match.key.empty()) return false;
    switch (match.kind) {
        case MatchKind::Whole: {
            std::string_view codes = match.key;
            while (true) {
                const std::size_t bar = codes.find('|');
                if (codes.substr(0, bar) == code) return true;
                if (bar == std::string_view::npos) return false;
                codes.remove_prefix(bar + 1);
            }
        }
        case MatchKind::LastFour:
            return code.size() >= 4 && code.substr(code.size() - 4) == match.key;
        case MatchKind::FirstFour:
            return code.size() >= 4 && code.substr(0, 4) == match.key;
        case MatchKind::Trimmed: {
            while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
            return code == match.key;
        }
    }
    return false;
}
