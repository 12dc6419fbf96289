#include "Report.h"

#include <algorithm>

namespace maps {

void Report::Add(const std::string& topic, const std::string& line) {
    const std::pair<std::string, std::string> entry{topic, line};
    // A broken link is met from both of its ends: say it once.
    if (std::find(lines_.begin(), lines_.end(), entry) == lines_.end()) lines_.push_back(entry);
}

std::vector<std::string> Report::For(const std::string& topic) const {
    std::vector<std::string> out;
    for (const auto& [t, line] : lines_)
        if (t == topic) out.push_back(line);
    return out;
}

}  // namespace maps
