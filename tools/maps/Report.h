// What went wrong while the maps were drawn: each problem is one line, kept
// for the pictures and the text report, never a reason to stop.
#pragma once

#include <string>
#include <vector>

namespace maps {

class Report {
public:
    // A problem; Topic says which picture it belongs to ("overworld",
    // "level3", "others", or "world" for the folder as a whole).
    void Add(const std::string& topic, const std::string& line);
    std::vector<std::string> For(const std::string& topic) const;
    const std::vector<std::pair<std::string, std::string>>& All() const { return lines_; }

private:
    std::vector<std::pair<std::string, std::string>> lines_;
};

}  // namespace maps
