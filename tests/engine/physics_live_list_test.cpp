#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/detail/live_list.h"

using ember::physics_detail::LiveList;

namespace {

struct Item {
  std::string name;
  size_t slot = SIZE_MAX;
};
using Items = LiveList<Item, &Item::slot>;

std::string order(const Items& list) {
  std::string out;
  list.forEach([&out](Item& item) { out += item.name; });
  return out;
}

}  // namespace

// The physics world walks its bodies and statics in the order they became live (Bullet's
// results depend on it), while a torn-down scene removes them one by one in any order.
TEST(PhysicsLiveList, RemovalsKeepTheOrderOfTheRestThroughCompaction) {
  std::vector<Item> items{{"a"}, {"b"}, {"c"}, {"d"}, {"e"}};
  Items list;
  for (Item& item : items) list.add(&item);
  list.add(&items[1]);  // already there: no second entry
  list.remove(&items[1]);
  list.remove(&items[1]);  // gone already: nothing happens
  list.compact();          // one hole in five: kept for later
  EXPECT_EQ(list.slots().size(), 5u);
  EXPECT_EQ(order(list), "acde");
  list.remove(&items[3]);
  list.remove(&items[0]);
  list.compact();  // three holes in five: closed, the order kept
  EXPECT_EQ(list.slots().size(), 2u);
  EXPECT_EQ(order(list), "ce");
  EXPECT_EQ(list.size(), 2u);
  // A removed item added again goes to the end; the moved ones are still found by their slot.
  list.add(&items[0]);
  list.remove(&items[4]);
  EXPECT_EQ(order(list), "ca");
  EXPECT_TRUE(list.contains(&items[2]));
  EXPECT_FALSE(list.contains(&items[4]));
}

TEST(PhysicsLiveList, TakeHandsOverTheItemsAndLeavesNoStaleSlot) {
  std::vector<Item> items{{"a"}, {"b"}, {"c"}};
  Items list;
  for (Item& item : items) list.add(&item);
  list.remove(&items[1]);
  const std::vector<Item*> taken = list.take();
  EXPECT_EQ(taken, (std::vector<Item*>{&items[0], nullptr, &items[2]}));
  EXPECT_EQ(list.size(), 0u);
  // Slots from before the take name nothing in the new list: removing them changes nothing.
  list.add(&items[2]);
  list.remove(&items[0]);
  EXPECT_EQ(order(list), "c");
  EXPECT_EQ(items[2].slot, 0u);
}
