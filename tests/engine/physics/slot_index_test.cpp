#include "engine/physics/slot_index.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace ry {
namespace {

// Every key lands on one of two home positions, so runs wrap round the table
// and erasing must pull the right entries back.
struct CrowdedHash {
    size_t operator()(int key) const { return key % 2 == 0 ? 0 : 63; }
};

TEST(SlotIndexTest, MatchesAMapThroughInsertsAndErasesWithCollidingKeys) {
    SlotIndex<int, CrowdedHash> index;
    std::map<int, int> expected;
    std::mt19937 random(7);
    for (int round = 0; round < 4000; ++round) {
        const int key = static_cast<int>(random() % 60);
        if (expected.contains(key)) {
            index.Erase(key);
            expected.erase(key);
        } else {
            index.Insert(key, round);
            expected[key] = round;
        }
        ASSERT_EQ(index.size(), expected.size());
        for (int k = 0; k < 60; ++k) {
            const auto it = expected.find(k);
            ASSERT_EQ(index.Find(k), it == expected.end() ? -1 : it->second) << "key " << k << " round " << round;
        }
    }
    index.Erase(1000);  // not there: nothing happens
    EXPECT_EQ(index.size(), expected.size());
    index.Clear();
    EXPECT_EQ(index.Find(expected.begin()->first), -1);
}

}  // namespace
}  // namespace ry
