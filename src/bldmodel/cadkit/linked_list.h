/// The toolkit's list with a cursor: a doubly linked chain of records, each tagged with the caller's type code, the
/// cursor standing on the item most operations act on. Callers outside the drawing walk point chains and records
/// with it; the drawing keeps its own containers and hands its entities out through the entity walk.
#pragma once

#include <functional>

namespace cadkit {

struct ll_item {
    void* data = nullptr;
    int type = 0;
    ll_item* previous = nullptr;
    ll_item* next = nullptr;
};

struct ll_list {
    ll_item* first = nullptr;
    ll_item* last = nullptr;
    ll_item* current = nullptr;
    int count = 0;
};

/// Positions: as an insert position 0 before the first item, 1 after the last, 2 after the current item, 3 before
/// it, any other after the last; as a cursor move to the first, the last, the next and the previous item, any other
/// no move; as the item to remove the first, the last, the one after the current, the one before it, any other the
/// current item itself.
namespace ll_position {
inline constexpr int kFirst = 0;
inline constexpr int kLast = 1;
inline constexpr int kNext = 2;
inline constexpr int kPrevious = 3;
inline constexpr int kCurrent = 4;
}  // namespace ll_position

/// Type codes of the records that destroying or clearing a list frees with their items: 2D and 3D points, plane and
/// space polygon points, reals and integers.
namespace ll_type {
inline constexpr int kPnt2 = 50;
inline constexpr int kPnt3 = 51;
inline constexpr int kPoly2 = 62;
inline constexpr int kPoly3 = 63;
inline constexpr int kReal = 81;
inline constexpr int kInteger = 82;
}  // namespace ll_type

ll_list* ll_create_list();
void ll_init_list(ll_list* list);
/// 1, or 0 for a null head; the new item becomes current.
int ll_add_list_item(ll_list* list, int position, void* data, int type);
/// 1 for a null head or an empty list; else the code of the move made, 0 or 1 where a step wrapped around.
int ll_set_position(ll_list* list, int code);
void* ll_current_data(const ll_list* list);
int ll_current_type(const ll_list* list);
int ll_count(const ll_list* list);
/// The data of the removed item, null when there is none to remove; the cursor then moves by `then`.
void* ll_remove_item(ll_list* list, int which, int then);
/// 0 after freeing the head; 8 for a null head or one that still holds items.
int ll_free_list_head(ll_list* list);
/// Frees the records with their items when the current item's type is one whose records the list may free, then the
/// head: 0, or 9 when nothing was freed.
int ll_destroy_list(ll_list* list);
/// The same, keeping the head cleared for use: 0, or 1 when the records are not the list's to free.
int ll_clear_list(ll_list* list);
int ll_push_item(ll_list* list, void* data, int type);
void* ll_pop_item(ll_list* list);
/// Walks from `from` (0 first, 1 last, 4 current) towards `to` in `direction` (2 forwards, 3 backwards) and makes
/// the first item whose data passes `test` current: 1 found, 2 not; 3-7 for a bad direction, start, end, an empty
/// list or head, or no test.
int ll_search_list(ll_list* list, int from, int to, int direction,
                   const std::function<int(void* data, void* user)>& test, void* user);
/// Makes the current item the first one, the order kept as a ring; `reverse` 1 then turns the order round and puts
/// the cursor on the new first item.
void ll_rotate_list(ll_list* list, int reverse);
/// Writes the data of every item in order into `array`, which must hold `ll_count` entries, and leaves the cursor on
/// the first item; the number written, 0 for a null head or array.
int ll_list_to_array(ll_list* list, void** array);
/// An array of `count` + 1 slots, the first `count` null; free it with `ll_free_list_pntrarray`.
void** ll_create_list_pntrarray(int count);
/// An array of `count` + 1 list heads, the first `count` cleared; free it with `ll_free_list_array`.
ll_list* ll_create_list_array(int count);
/// Free the arrays made above; a null array is passed over. The records of the heads are the caller's.
void ll_free_list_pntrarray(void** array);
void ll_free_list_array(ll_list* array);

}  // namespace cadkit
