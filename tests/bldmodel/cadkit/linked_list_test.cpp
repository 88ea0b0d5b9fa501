#include "bldmodel/cadkit/linked_list.h"

#include "bldmodel/cadkit/geometry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cadkit;

namespace {

/// The list's data in order, read by its links, and checked against its count and ends.
std::vector<int> order(const ll_list& list) {
    std::vector<int> out;
    const ll_item* previous = nullptr;
    for (const ll_item* item = list.first; item; item = item->next) {
        EXPECT_EQ(item->previous, previous);
        out.push_back(*static_cast<int*>(item->data));
        previous = item;
    }
    EXPECT_EQ(list.last, previous);
    EXPECT_EQ(int(out.size()), list.count);
    return out;
}

}  // namespace

TEST(LinkedList, InsertsMovesWrapsAndRemovesByPositionCode) {
    int a = 1, b = 2, c = 3, d = 4, e = 5;
    ll_list list;
    EXPECT_EQ(ll_set_position(&list, 0), 1);  // empty: nothing moves
    for (int* v : {&a, &b, &c})
        ASSERT_EQ(ll_add_list_item(&list, ll_position::kLast, v, 7), 1);
    EXPECT_EQ(ll_set_position(&list, 2), 0);  // from the last item it wraps to the first
    EXPECT_EQ(ll_current_data(&list), &a);
    EXPECT_EQ(ll_set_position(&list, 3), 1);  // from the first to the last
    EXPECT_EQ(ll_current_data(&list), &c);
    EXPECT_EQ(ll_set_position(&list, 9), 9);
    EXPECT_EQ(ll_current_data(&list), &c);

    ll_set_position(&list, 0);
    ll_add_list_item(&list, ll_position::kPrevious, &d, 7);  // before the first: the new first
    EXPECT_EQ(order(list), (std::vector<int>{4, 1, 2, 3}));
    ll_set_position(&list, 1);
    ll_add_list_item(&list, ll_position::kNext, &e, 7);  // after the last: the new last
    EXPECT_EQ(order(list), (std::vector<int>{4, 1, 2, 3, 5}));
    EXPECT_EQ(ll_current_data(&list), &e);
    EXPECT_EQ(ll_count(&list), 5);

    // The item after the current one when that is the next to last: the last goes, the current is the last.
    ll_set_position(&list, 3);
    EXPECT_EQ(ll_current_data(&list), &c);
    EXPECT_EQ(ll_remove_item(&list, ll_position::kNext, 99), &e);
    EXPECT_EQ(list.last, list.current);
    // The current item itself, stepping on to its successor; then the first, going back to the first.
    ll_set_position(&list, 0);
    ll_set_position(&list, 2);
    EXPECT_EQ(ll_remove_item(&list, 4, 2), &a);
    EXPECT_EQ(ll_current_data(&list), &b);
    EXPECT_EQ(ll_remove_item(&list, 0, 0), &d);
    EXPECT_EQ(order(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(ll_remove_item(&list, 4, 99), &b);
    EXPECT_EQ(list.current, nullptr);  // left on no item
    EXPECT_EQ(ll_remove_item(&list, 4, 0), nullptr);
    ll_set_position(&list, 0);
    EXPECT_EQ(ll_remove_item(&list, 4, 0), &c);  // the only item
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list.last, nullptr);
    EXPECT_EQ(list.current, nullptr);
    EXPECT_EQ(list.count, 0);
}

TEST(LinkedList, SearchRotateAndReleaseByTheCurrentItemsType) {
    int v[] = {1, 2, 3, 4};
    ll_list* list = ll_create_list();
    for (int& x : v)
        ll_add_list_item(list, ll_position::kLast, &x, 7);
    const auto isThree = [](void* data, void*) { return *static_cast<int*>(data) == 3 ? 1 : 0; };
    EXPECT_EQ(ll_search_list(list, 0, 1, 2, isThree, nullptr), 1);
    EXPECT_EQ(ll_current_data(list), &v[2]);
    EXPECT_EQ(ll_search_list(list, 0, 1, 3, isThree, nullptr), 2);  // backwards from the first: nothing before it
    EXPECT_EQ(ll_search_list(list, 0, 1, 5, isThree, nullptr), 3);
    EXPECT_EQ(ll_search_list(list, 2, 1, 2, isThree, nullptr), 4);
    EXPECT_EQ(ll_search_list(list, 0, 2, 2, isThree, nullptr), 5);
    EXPECT_EQ(ll_search_list(list, 0, 1, 2, {}, nullptr), 7);

    ll_rotate_list(list, 0);  // 3 is current: it comes first
    EXPECT_EQ(order(*list), (std::vector<int>{3, 4, 1, 2}));
    ll_rotate_list(list, 1);
    EXPECT_EQ(order(*list), (std::vector<int>{2, 1, 4, 3}));
    EXPECT_EQ(ll_current_data(list), &v[1]);

    // Records of type 7 are not the list's: nothing is freed, and a head with items is not freed either.
    EXPECT_EQ(ll_destroy_list(list), 9);
    EXPECT_EQ(ll_clear_list(list), 1);
    EXPECT_EQ(ll_free_list_head(list), 8);
    EXPECT_EQ(ll_count(list), 4);
    while (ll_pop_item(list)) {
    }
    EXPECT_EQ(ll_free_list_head(list), 0);

    // Points are: clearing frees them and leaves the head for use.
    ll_list points;
    for (int i = 0; i < 3; ++i)
        ll_push_item(&points, new Vec3{double(i), 0, 0}, ll_type::kPnt3);
    EXPECT_EQ(static_cast<Vec3*>(ll_current_data(&points))->x, 2);  // pushed to the front
    EXPECT_EQ(ll_clear_list(&points), 0);
    EXPECT_EQ(points.count, 0);
    EXPECT_EQ(points.first, nullptr);
    EXPECT_EQ(ll_add_list_item(&points, 1, new Vec3{}, ll_type::kPnt3), 1);
    ll_list* owned = ll_create_list();
    ll_add_list_item(owned, 1, new double(1.5), ll_type::kReal);
    EXPECT_EQ(ll_destroy_list(owned), 0);
    EXPECT_EQ(ll_clear_list(&points), 0);
}

TEST(LinkedList, CopiesIntoAnArrayInOrderAndMakesArraysOfSlotsAndHeads) {
    int v[] = {1, 2, 3};
    ll_list list;
    for (int& x : v)
        ll_add_list_item(&list, ll_position::kLast, &x, 7);
    ll_set_position(&list, ll_position::kLast);
    void* out[3] = {};
    EXPECT_EQ(ll_list_to_array(&list, out), 3);
    EXPECT_EQ(out[0], &v[0]);
    EXPECT_EQ(out[2], &v[2]);
    EXPECT_EQ(ll_current_data(&list), &v[0]);  // the walk ends on the first item
    EXPECT_EQ(ll_list_to_array(nullptr, out), 0);
    EXPECT_EQ(ll_list_to_array(&list, nullptr), 0);
    ll_list empty;
    EXPECT_EQ(ll_list_to_array(&empty, out), 0);

    void** slots = ll_create_list_pntrarray(4);
    ASSERT_TRUE(slots);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(slots[i], nullptr);
    ll_free_list_pntrarray(slots);
    ll_list* heads = ll_create_list_array(2);
    ASSERT_TRUE(heads);
    EXPECT_EQ(heads[1].first, nullptr);
    EXPECT_EQ(heads[1].count, 0);
    EXPECT_EQ(ll_add_list_item(&heads[1], 0, &v[0], 7), 1);  // each head is a list of its own
    EXPECT_EQ(ll_count(&heads[0]), 0);
    ll_pop_item(&heads[1]);
    ll_free_list_array(heads);
    ll_free_list_pntrarray(nullptr);
    ll_free_list_array(nullptr);
    while (ll_pop_item(&list)) {
    }
}
