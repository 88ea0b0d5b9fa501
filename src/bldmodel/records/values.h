/// The small value types of the building model: screen points and rectangles, the sorted vector that
/// element lists and id lists are built on, and the id list itself.
#pragma once

#include "corelib/errors/exception.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace corelib {
class CZqSaxRead;
class CZqSaxWrite;
}  // namespace corelib

namespace bldmodel {

/// A point on the screen, in view units.
struct ZqPoint_t_ {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr ZqPoint_t_() = default;
    constexpr ZqPoint_t_(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    constexpr bool operator==(const ZqPoint_t_&) const = default;
    constexpr ZqPoint_t_ operator+(const ZqPoint_t_& o) const { return {x + o.x, y + o.y}; }
    constexpr ZqPoint_t_ operator-(const ZqPoint_t_& o) const { return {x - o.x, y - o.y}; }
    /// Cuts toward zero.
    constexpr ZqPoint_t_ operator/(std::int32_t d) const { return {x / d, y / d}; }
};

/// A screen rectangle from (x1, y1) to (x2, y2), borders included. The empty one is (0,0)-(-1,-1).
struct ZqRect_t_ {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = -1;
    std::int32_t y2 = -1;

    constexpr ZqRect_t_() = default;
    constexpr ZqRect_t_(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
        : x1(x1), y1(y1), x2(x2), y2(y2) {}
    constexpr ZqRect_t_(const ZqPoint_t_& a, const ZqPoint_t_& b) : x1(a.x), y1(a.y), x2(b.x), y2(b.y) {}

    constexpr bool operator==(const ZqRect_t_&) const = default;
    constexpr bool isJustified() const { return x1 <= x2 && y1 <= y2; }
    constexpr ZqRect_t_& unJustify() { return *this = ZqRect_t_(); }

    /// Grow to include; an unjustified rectangle becomes the point or the other rectangle.
    ZqRect_t_& add(const ZqPoint_t_& p);
    ZqRect_t_& add(const ZqRect_t_& r);
    constexpr bool isIn(const ZqPoint_t_& p) const { return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2; }
    constexpr bool isIn(const ZqRect_t_& r) const {
        return isIn(ZqPoint_t_(r.x1, r.y1)) && isIn(ZqPoint_t_(r.x2, r.y2));
    }
    /// True unless separated; a shared edge intersects.
    constexpr bool intersect(const ZqRect_t_& r) const { return !(r.x2 < x1 || r.x1 > x2 || r.y2 < y1 || r.y1 > y2); }
    constexpr ZqPoint_t_ center() const { return {(x1 + x2) / 2, (y1 + y2) / 2}; }
    constexpr std::int32_t width() const { return x2 - x1; }
    constexpr std::int32_t height() const { return y2 - y1; }

    /// Reads the leaves "x1", "y1", "x2", "y2" when given a reader, else writes them.
    void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer);
};

/// A vector kept in the order of `compare`, with binary-search lookups. Holds values or plain
/// pointers; it never destroys what pointers point to.
template <class T>
class ZqSorted_t_ {
public:
    ZqSorted_t_() = default;
    ZqSorted_t_(const ZqSorted_t_&) = default;
    virtual ~ZqSorted_t_() = default;

    /// Clears, then appends `clone` of each of the other's entries.
    ZqSorted_t_& operator=(const ZqSorted_t_& other) {
        if (this == &other)
            return *this;
        std::vector<T> copy;
        copy.reserve(other.aItems.size());
        for (const T& item : other.aItems)
            copy.push_back(clone(item));
        aItems = std::move(copy);
        return *this;
    }

    /// False and nothing inserted when an equal entry is present.
    virtual bool insert(const T& item) {
        const long pos = findPos(item);
        if (pos >= 0 && compare(aItems[pos], item) == 0)
            return false;
        aItems.insert(aItems.begin() + (pos + 1), item);
        return true;
    }
    /// Replaces the argument by the stored equal entry.
    virtual bool find(T& item) {
        const long pos = findPos(item);
        if (pos < 0 || compare(aItems[pos], item) != 0)
            return false;
        item = aItems[pos];
        return true;
    }
    virtual void clear() { aItems.clear(); }
    virtual bool isEmpty() const { return aItems.empty(); }
    /// -1, 0 or 1; integers compared as unsigned numbers, other values by their operators.
    virtual short compare(const T& a, const T& b) const {
        if constexpr (std::is_pointer_v<T>) {
            const auto ua = reinterpret_cast<std::uintptr_t>(a);
            const auto ub = reinterpret_cast<std::uintptr_t>(b);
            return ua < ub ? -1 : (ua > ub ? 1 : 0);
        } else if constexpr (std::is_integral_v<T>) {
            using U = std::make_unsigned_t<T>;
            return U(a) < U(b) ? -1 : (U(b) < U(a) ? 1 : 0);
        } else {
            // A value type brings its own order; < is asked first, then >.
            return a < b ? -1 : (a > b ? 1 : 0);
        }
    }
    /// The position of the equal entry, else the greatest position whose entry compares smaller, else -1.
    virtual long findPos(const T& item) const {
        long low = 0;
        long high = static_cast<long>(aItems.size()) - 1;
        long below = -1;
        while (low <= high) {
            const long mid = low + (high - low) / 2;
            switch (compare(aItems[mid], item)) {
            case 0: return mid;
            case -1:
                below = mid;
                low = mid + 1;
                break;
            case 1: high = mid - 1; break;
            default: ZQ_UNREACH("unknown compare result");
            }
        }
        return below;
    }
    virtual T clone(const T& item) const { return item; }

    long getCount() const { return static_cast<long>(aItems.size()); }
    const T& operator[](long pos) const { return aItems[pos]; }
    auto begin() const { return aItems.begin(); }
    auto end() const { return aItems.end(); }
    const std::vector<T>& items() const { return aItems; }

protected:
    std::vector<T> aItems;
};

/// A set of element ids, ascending and without duplicates.
class ZqIdList_t_ : public ZqSorted_t_<std::uint32_t> {
public:
    void add(std::uint32_t id) { insert(id); }
    bool isInList(std::uint32_t id) const {
        const long pos = findPos(id);
        return pos >= 0 && aItems[pos] == id;
    }
    bool remove(std::uint32_t id) {
        const long pos = findPos(id);
        if (pos < 0 || aItems[pos] != id)
            return false;
        aItems.erase(aItems.begin() + pos);
        return true;
    }
    /// Keeps the ids for which `keep` answers true.
    template <class Keep>
    void keepIf(Keep keep) {
        std::erase_if(aItems, [&](std::uint32_t id) { return !keep(id); });
    }
    bool operator==(const ZqIdList_t_& o) const { return aItems == o.aItems; }
};

}  // namespace bldmodel
