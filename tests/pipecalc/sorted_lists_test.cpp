/*
 * Checks both ways of filling a sorted list of consumers: a counting add that merges equal
 * entries, and an insert that refuses them. Both take room plus designation as the key, ignoring
 * case in the designation, so the lookups by key rely on that same order.
 */
#include "pipecalc/automation/server/sorted_lists.h"

#include <gtest/gtest.h>

using namespace pipecalc;

namespace {

ZqHkSort_t_ consumer(const char* room, const char* designation) {
    ZqHkSort_t_ entry;
    entry.room = corelib::ZqRaumNrTeile_t_(QString(room));
    entry.sDesignation = designation;
    return entry;
}

}  // namespace

TEST(SortedLists, CountingAddMergesEqualConsumersAndOrdersByRoomThenDesignation) {
    ZqHkSortList_t_ list;
    list.addCount(consumer("001.00001.0001.0002", "HK 22"));
    list.addCount(consumer("001.00001.0001.0001", "hk 22"));
    list.addCount(consumer("001.00001.0001.0002", "hk 22"));
    list.addCount(consumer("001.00001.0001.0001", "HK 11"));
    list.addCount(consumer("001.00001.0001.0002", "HK 22"));

    ASSERT_EQ(list.getCount(), 3);
    EXPECT_EQ(list[0].sDesignation, "HK 11");
    EXPECT_EQ(list[1].sDesignation, "hk 22");
    EXPECT_EQ(list[1].nCount, 1);
    // Three of the five adds share room 0002 and differ at most in case, so they end as one entry
    // counting 3.
    EXPECT_EQ(list[2].nCount, 3);
    EXPECT_EQ(list[2].room.Room.text(), "0002");
}

TEST(SortedLists, ValueListKeepsTheFirstOfEqualKeysAndFindsByKey) {
    ZqHkSortList_t_ list;
    auto first = consumer("001.00001.0001.0001", "A");
    first.nCount = 7;
    EXPECT_TRUE(list.insert(first));
    EXPECT_FALSE(list.insert(consumer("001.00001.0001.0001", "a")));
    EXPECT_TRUE(list.insert(consumer("000.00001.0001.0001", "Z")));  // below all: goes to the front
    EXPECT_TRUE(list.insert(consumer("002.00001.0001.0001", "A")));  // above all: appended

    ASSERT_EQ(list.getCount(), 3);
    EXPECT_EQ(list[0].sDesignation, "Z");
    EXPECT_EQ(list[2].sDesignation, "A");
    auto key = consumer("001.00001.0001.0001", "A");
    ASSERT_TRUE(list.find(key));
    // A hit overwrites the key passed in with the stored entry, hence 7; a miss leaves the
    // caller's count untouched.
    EXPECT_EQ(key.nCount, 7);
    auto missing = consumer("003.00001.0001.0001", "A");
    missing.nCount = 5;
    EXPECT_FALSE(list.find(missing));
    EXPECT_EQ(missing.nCount, 5);
    // For an absent key the result is the index of the last entry below it, here 2 of 0 to 2, so
    // it doesn't prove a match.
    EXPECT_EQ(list.findPos(missing), 2);
    EXPECT_EQ(list.findPos(consumer("", "")), -1);
}
