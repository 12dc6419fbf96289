// The lookup of a grid value's row in the spawn id table.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sprites/SpawnIds.h"

namespace {

TEST(SpawnIdsTest, EachIdFindsItsOwnRowAndNoOtherValueFindsOne) {
    // Its own row, not just one with the same id: no id is in the table twice.
    for (const SpawnId& s : spawn_ids::kTable) EXPECT_EQ(FindSpawnId(s.id), &s) << s.id;
    // The arrival mark, the ids that spawn nothing, and values outside the table.
    for (int value : {-1, 0, kArrivalId, 46, 52, 56, 80, spawn_ids::kLastId + 1, 1 << 20})
        EXPECT_EQ(FindSpawnId(value), nullptr) << value;
}

// The page for whoever adds a kind lists the ids free now, on its line that
// names the command which lists them.
TEST(SpawnIdsTest, TheAddingAnEnemyPageListsTheFreeIds) {
    std::ifstream page(std::string(QUENHOLT_SOURCE_DIR) + "/docs/adding-an-enemy.md");
    ASSERT_TRUE(page) << "docs/adding-an-enemy.md";
    const std::string marker = "`build/quenholt_content ids` lists them):";
    std::vector<int> listed;
    bool found = false;
    for (std::string line; std::getline(page, line);) {
        const std::size_t at = line.find(marker);
        if (at == std::string::npos) continue;
        found = true;
        std::string rest = line.substr(at + marker.size());
        for (char& c : rest)
            if (!std::isdigit(static_cast<unsigned char>(c))) c = ' ';
        std::istringstream numbers(rest);
        for (int id; numbers >> id;) listed.push_back(id);
    }
    ASSERT_TRUE(found) << "no line with " << marker;
    EXPECT_EQ(FreeSpawnIds(), listed);
}

}  // namespace
