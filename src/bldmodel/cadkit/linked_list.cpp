/*
 * Keeps a doubly linked list of untyped records, each with a type code, and a current item from
 * which relative steps, insertions and removals start. Many calls move that current item as a side
 * effect, so the order of calls matters. The list stores the caller's pointers and deletes records
 * of a few known types only, when it is cleared or destroyed; removing an item hands its record
 * back. Results are plain codes whose meaning differs from function to function.
 */
#include "bldmodel/cadkit/linked_list.h"

#include "bldmodel/cadkit/geometry.h"

#include <new>
#include <utility>

namespace cadkit {
namespace {

// These types must match the cases of `freeRecord`: a type named here alone would have its items
// removed and its records left undeleted.
bool freedWithItems(int type) {
    using namespace ll_type;
    return type == kPnt2 || type == kPnt3 || type == kPoly2 || type == kPoly3 || type == kReal || type == kInteger;
}

// Deleting needs the real type, so a record must have come from `new` of exactly the type its code
// names.
void freeRecord(void* data, int type) {
    switch (type) {
    case ll_type::kPnt2: delete static_cast<Pnt2*>(data); break;
    case ll_type::kPnt3: delete static_cast<Vec3*>(data); break;
    case ll_type::kPoly2: delete static_cast<PolyPoint2*>(data); break;
    case ll_type::kPoly3: delete static_cast<PolyPoint3*>(data); break;
    case ll_type::kReal: delete static_cast<double*>(data); break;
    case ll_type::kInteger: delete static_cast<int*>(data); break;
    default: break;
    }
}

/// Removes the records of a list whose current item says they are the list's to free; false when they are not.
bool freeRecords(ll_list* list) {
    // The current item's type decides for the whole list, so where the list is positioned matters;
    // after that each record is freed by its own type.
    if (!freedWithItems(ll_current_type(list)))
        return false;
    ll_set_position(list, ll_position::kFirst);
    while (list->first) {
        // Read before the removal, which deletes the item.
        const int type = list->first->type;
        void* data = ll_remove_item(list, ll_position::kFirst, ll_position::kFirst);
        if (!data)
            break;
        freeRecord(data, type);
    }
    return true;
}

}  // namespace

ll_list* ll_create_list() {
    return new ll_list{};
}

// Resets the head only; items still linked are not freed.
void ll_init_list(ll_list* list) {
    if (list)
        *list = ll_list{};
}

// The new item becomes the current one, so repeated calls with `kNext` append in call order. In A,
// B with B current, `kPrevious` gives A, X, B. Without a neighbour on the wanted side the item
// goes to that end of the list, and any code not handled here appends. Returns 1, or 0 for a null
// list.
int ll_add_list_item(ll_list* list, int position, void* data, int type) {
    if (!list)
        return 0;
    auto* item = new ll_item{data, type, nullptr, nullptr};
    const auto atFront = [&] {
        item->next = list->first;
        if (list->first)
            list->first->previous = item;
        list->first = item;
        if (!list->last)
            list->last = item;
    };
    const auto atEnd = [&] {
        item->previous = list->last;
        if (list->last)
            list->last->next = item;
        list->last = item;
        if (!list->first)
            list->first = item;
    };
    ll_item* at = list->current;
    if (!list->first) {
        list->first = list->last = item;
    } else if (position == ll_position::kFirst || (position == ll_position::kPrevious && (!at || !at->previous))) {
        atFront();
    } else if (position == ll_position::kNext && at && at->next) {
        item->previous = at;
        item->next = at->next;
        at->next->previous = item;
        at->next = item;
    } else if (position == ll_position::kPrevious) {
        // The front case above has taken a missing current item or predecessor, so both pointers
        // are set here.
        item->next = at;
        item->previous = at->previous;
        at->previous->next = item;
        at->previous = item;
    } else {
        atEnd();
    }
    list->current = item;
    ++list->count;
    return 1;
}

// Steps wrap around, and the result tells where the step landed: 2 or 3 after a real step, 0 on
// the first item, 1 on the last. An empty list gives 1. Callers detect the end of a walk by the
// result of the wrapped step.
int ll_set_position(ll_list* list, int code) {
    if (!list || !list->first)
        return 1;
    switch (code) {
    case ll_position::kFirst: list->current = list->first; return 0;
    case ll_position::kLast: list->current = list->last; return 1;
    case ll_position::kNext:
        if (list->current && list->current->next) {
            list->current = list->current->next;
            return 2;
        }
        list->current = list->first;
        return 0;
    case ll_position::kPrevious:
        if (list->current && list->current->previous) {
            list->current = list->current->previous;
            return 3;
        }
        list->current = list->last;
        return 1;
    default: return code;
    }
}

void* ll_current_data(const ll_list* list) {
    return list && list->current ? list->current->data : nullptr;
}

int ll_current_type(const ll_list* list) {
    return list && list->current ? list->current->type : 0;
}

int ll_count(const ll_list* list) {
    return list ? list->count : 0;
}

// `which` picks the item relative to the current one, and `then` says where the current position
// goes afterwards. The record passes to the caller. Null means that nothing was removed or that
// the item held a null record.
void* ll_remove_item(ll_list* list, int which, int then) {
    if (!list)
        return nullptr;
    ll_item* cur = list->current;
    ll_item* item = nullptr;
    switch (which) {
    case ll_position::kFirst: item = list->first; break;
    case ll_position::kLast: item = list->last; break;
    case ll_position::kNext: item = cur ? cur->next : nullptr; break;
    case ll_position::kPrevious: item = cur ? cur->previous : nullptr; break;
    default: item = cur; break;
    }
    if (!item)
        return nullptr;
    ll_item* before = item->previous;
    ll_item* after = item->next;
    if (before)
        before->next = after;
    else
        list->first = after;
    if (after)
        after->previous = before;
    else
        list->last = before;
    // Where the current item itself went, the steps start from its old neighbours.
    const bool removedCurrent = item == cur;
    // Steps wrap as in `ll_set_position`. In A, B, C with C current, removing C with `kNext` makes
    // A current; removing B while A is current makes C current.
    switch (then) {
    case ll_position::kFirst: list->current = list->first; break;
    case ll_position::kLast: list->current = list->last; break;
    case ll_position::kNext:
        list->current = removedCurrent ? (after ? after : list->first) : (cur && cur->next ? cur->next : list->first);
        break;
    case ll_position::kPrevious:
        list->current =
            removedCurrent ? (before ? before : list->last) : (cur && cur->previous ? cur->previous : list->last);
        break;
    // Other codes leave the position alone, unless its own item went; then there is no current
    // item.
    default:
        if (removedCurrent)
            list->current = nullptr;
        break;
    }
    void* data = item->data;
    delete item;
    if (--list->count == 0)
        list->first = list->last = list->current = nullptr;
    return data;
}

// Accepts only an empty list made by `ll_create_list`; a head inside an array belongs to
// `ll_free_list_array`.
int ll_free_list_head(ll_list* list) {
    if (!list || list->first)
        return 8;
    delete list;
    return 0;
}

int ll_destroy_list(ll_list* list) {
    if (!list)
        return 9;
    if (list->first && !freeRecords(list))
        return 9;
    return ll_free_list_head(list) == 0 ? 0 : 9;
}

// Keeps the head, so it also suits lists in an array. Returns 1, with the list unchanged, when the
// current item's type is not one the list frees.
int ll_clear_list(ll_list* list) {
    if (!list || !list->first)
        return 0;
    if (!freeRecords(list))
        return 1;
    ll_init_list(list);
    return 0;
}

int ll_push_item(ll_list* list, void* data, int type) {
    if (!list)
        return 0;
    const int result = ll_add_list_item(list, ll_position::kFirst, data, type);
    if (result)
        list->current = list->first;
    return result;
}

// Together with `ll_push_item` this makes a stack: the last record pushed comes out first, and the
// new first item becomes current.
void* ll_pop_item(ll_list* list) {
    return list ? ll_remove_item(list, ll_position::kFirst, ll_position::kFirst) : nullptr;
}

// Returns 1 for a hit, which becomes current, and 2 for none, which leaves the position as it was.
// Codes 3 to 7 reject the arguments or an empty list. Only a test result of exactly 1 is a hit.
int ll_search_list(ll_list* list, int from, int to, int direction,
                   const std::function<int(void* data, void* user)>& test, void* user) {
    if (!list)
        return 6;
    if (direction != ll_position::kNext && direction != ll_position::kPrevious)
        return 3;
    const auto endpoint = [&](int code) -> ll_item* {
        return code == ll_position::kFirst ? list->first : code == ll_position::kLast ? list->last : list->current;
    };
    const auto valid = [](int code) {
        return code == ll_position::kFirst || code == ll_position::kLast || code == ll_position::kCurrent;
    };
    if (!valid(from))
        return 4;
    if (!valid(to))
        return 5;
    if (!list->first)
        return 6;
    if (!test)
        return 7;
    ll_item* end = endpoint(to);
    // Both ends are tested, and the walk never wraps: in A, B, C, D, going forward from C to A
    // tests C and D, then gives 2. The test must not remove its item, since the step reads that
    // item's links afterwards.
    for (ll_item* item = endpoint(from); item;) {
        if (test(item->data, user) == 1) {
            list->current = item;
            return 1;
        }
        if (item == end)
            return 2;
        item = direction == ll_position::kNext ? item->next : item->previous;
    }
    return 2;
}

// Makes the current item the first, keeping the ring order. A, B, C, D with C current becomes C,
// D, A, B; with `reverse` 1 it ends as B, A, D, C and B is current.
void ll_rotate_list(ll_list* list, int reverse) {
    if (!list || !list->first)
        return;
    if (list->current && list->current != list->first) {
        // Closed into a ring and opened before the current item.
        ll_item* start = list->current;
        list->last->next = list->first;
        list->first->previous = list->last;
        list->last = start->previous;
        list->last->next = nullptr;
        start->previous = nullptr;
        list->first = start;
    }
    if (reverse == 1) {
        for (ll_item* item = list->first; item;) {
            // Saved first, because the swap overwrites the forward link.
            ll_item* next = item->next;
            std::swap(item->next, item->previous);
            item = next;
        }
        std::swap(list->first, list->last);
        list->current = list->first;
    }
}

// The array needs room for `ll_count` pointers; no terminator is written. The wrapped step ends
// the loop and leaves the first item current.
int ll_list_to_array(ll_list* list, void** array) {
    if (!list || !array || !list->first)
        return 0;
    int written = 0;
    ll_set_position(list, ll_position::kFirst);
    do
        array[written++] = ll_current_data(list);
    while (ll_set_position(list, ll_position::kNext) == ll_position::kNext);
    return written;
}

// The extra slot starts null, so an array filled from a list of `count` items ends in a null
// pointer. Gives null for a negative count or when memory runs out.
void** ll_create_list_pntrarray(int count) {
    if (count < 0)
        return nullptr;
    return new (std::nothrow) void* [std::size_t(count) + 1] {};
}

ll_list* ll_create_list_array(int count) {
    if (count < 0)
        return nullptr;
    return new (std::nothrow) ll_list[std::size_t(count) + 1]{};
}

void ll_free_list_pntrarray(void** array) {
    delete[] array;
}

void ll_free_list_array(ll_list* array) {
    delete[] array;
}

}  // namespace cadkit
