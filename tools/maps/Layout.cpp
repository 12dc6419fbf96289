/*
 * Places zones on a grid by walking their exits breadth first from a start zone, giving each newly
 * reached zone the place one step from the zone it was reached through. Two maps kept in step,
 * name to place and place to name, catch a zone met at a second place and a place claimed twice;
 * the first claim wins and the rest go to the report under the topic. Finally every place is
 * shifted so the grid starts at column 0, row 0.
 */
#include "Layout.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <map>
#include <utility>

namespace maps {

// A linear scan over the placed cells.
bool Layout::Has(const std::string& name) const {
    return std::any_of(cells.begin(), cells.end(), [&](const Placed& p) { return p.zone->name == name; });
}

Layout LayOut(const World& world, const std::string& start, const std::function<bool(const ZoneData&)>& accept,
              const std::string& topic, Report& report) {
    Layout layout;
    const ZoneData* first = world.Find(start);
    // A missing or refused start yields an empty layout with zero columns and rows; the problem is
    // reported.
    if (first == nullptr) {
        report.Add(topic, "the start zone " + start + " does not exist");
        return layout;
    }
    if (!accept(*first)) {
        report.Add(topic, "the start zone " + start + " is a zone of type " + std::to_string(first->Type()));
        return layout;
    }

    std::map<std::string, std::pair<int, int>> at;    // name -> place
    std::map<std::pair<int, int>, std::string> taken; // place -> name
    std::deque<Placed> queue{{first, 0, 0}};
    at[start] = {0, 0};
    taken[{0, 0}] = start;
    std::vector<Placed> found;
    // Each zone is queued only once, when first placed, so the walk ends even when exits form
    // loops.
    while (!queue.empty()) {
        const Placed here = queue.front();
        queue.pop_front();
        found.push_back(here);
        for (Side s : kSides) {
            const std::string exit = here.zone->Exit(s);
            if (exit.empty() || IsReturn(exit)) continue;
            const ZoneData* beyond = world.Find(exit);
            if (beyond == nullptr || !accept(*beyond)) continue;  // CheckLinks names these
            const std::pair<int, int> place{here.column + kStepX[s], here.row + kStepY[s]};
            // A zone met again at its own place is simply skipped; only a disagreeing place is
            // reported.
            if (auto seen = at.find(exit); seen != at.end()) {
                if (seen->second != place)
                    report.Add(topic, here.zone->name + " " + kSideNames[s] + ": " + exit +
                                          " is already drawn elsewhere (the exits do not form a grid)");
                continue;
            }
            if (auto other = taken.find(place); other != taken.end()) {
                report.Add(topic, here.zone->name + " " + kSideNames[s] + ": " + exit + " would sit where " +
                                      other->second + " is; not drawn there");
                continue;
            }
            at[exit] = place;
            taken[place] = exit;
            queue.push_back({beyond, place.first, place.second});
        }
    }

    // The start is always in found, so the bounds are set; columns -2 to 1 become 0 to 3, and
    // columns is 4.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const Placed& p : found) {
        minX = std::min(minX, p.column);
        minY = std::min(minY, p.row);
        maxX = std::max(maxX, p.column);
        maxY = std::max(maxY, p.row);
    }
    for (Placed p : found) layout.cells.push_back({p.zone, p.column - minX, p.row - minY});
    layout.columns = maxX - minX + 1;
    layout.rows = maxY - minY + 1;
    return layout;
}

}  // namespace maps
