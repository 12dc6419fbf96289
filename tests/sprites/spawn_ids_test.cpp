// The lookup of a grid value's row in the spawn id table.
#include <gtest/gtest.h>

#include "sprites/SpawnIds.h"

namespace {

TEST(SpawnIdsTest, EachIdFindsItsOwnRowAndNoOtherValueFindsOne) {
    // Its own row, not just one with the same id: no id is in the table twice.
    for (const SpawnId& s : spawn_ids::kTable) EXPECT_EQ(FindSpawnId(s.id), &s) << s.id;
    // The arrival mark, the ids that spawn nothing, and values outside the table.
    for (int value : {-1, 0, kArrivalId, 46, 52, 56, 80, spawn_ids::kLastId + 1, 1 << 20})
        EXPECT_EQ(FindSpawnId(value), nullptr) << value;
}

}  // namespace
