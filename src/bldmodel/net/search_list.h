/// The hit search of a view: a region quad tree over the elements' screen rectangles that answers which
/// elements lie under a point or in or across a rectangle. Its outer border grows with the drawing; a
/// leaf splits when it holds too many elements. A rectangle that covers the whole region of a node that has split
/// stays with that node, so that a long pipe or a large body is held once and not in every leaf below.
#pragma once

#include "bldmodel/records/values.h"
#include "corelib/math/vectors.h"

#include <QVarLengthArray>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bldmodel {

class ZqElementsABC_t_;
class ZqElementList_t_;
class ZqNetViewABC_t_;
using corelib::ZqVectorLong_t_;

class Zq2dSearchListABC_t_ {
public:
    /// Which sides of a node's region may still grow.
    enum SearchBoxKind_t_ : std::int8_t {
        Open = 0,
        LeftUp,
        Up,
        RightUp,
        Right,
        RightDown,
        Down,
        LeftDown,
        Left,
        Closed
    };
    /// A leaf splits when it already holds this many elements ...
    static constexpr std::size_t maximum = 100;
    /// ... and its region is wider or higher than this, in view units.
    static constexpr std::int32_t smallestSplit = 10000;

    Zq2dSearchListABC_t_(ZqNetViewABC_t_& data, ZqElementList_t_* results);
    virtual ~Zq2dSearchListABC_t_();

    /// Enters the element under its current rectangles; one already entered is moved. Elements kept out of
    /// the hit search (work flag `ZqWork_NoHitList`) are never entered.
    void add(ZqElementsABC_t_* element);
    /// Enters each element with the one rectangle the caller already holds for it (its first `getRect`), as a
    /// fresh picture does for all elements at once after `removeAllElements`.
    void addAll(const std::vector<std::pair<ZqElementsABC_t_*, ZqRect_t_>>& entries);
    void remove(ZqElementsABC_t_* element);
    /// Empties the list and deletes the children; the region is kept, or with `region` laid out over it, so
    /// that a drawing entered as a whole splits round its own centre.
    void removeAllElements(const ZqRect_t_& region = ZqRect_t_(), std::size_t expected = 0);
    /// Adds the elements hit by the rectangle (wholly inside when `inside`) to the result list.
    void find(const ZqRect_t_& rect, bool inside);
    /// Adds the elements under the point: those of the leaves whose region lies within catching distance of it.
    void find(const ZqPoint_t_& at);
    /// The same for a model position, seen in the standard projection of the list's view.
    void findAt(const ZqVectorLong_t_& at);
    /// Adds the elements hit by the square of `reach` view units on each side of a model position in that
    /// projection.
    void findAround(const ZqVectorLong_t_& at, std::int32_t reach);
    /// The same with the elements' finer tests.
    void findElem(const ZqRect_t_& rect, bool inside);
    void findElem(const ZqPoint_t_& at);
    /// Adds the elements whose rectangle holds the point, whatever they draw there.
    void findInBox(const ZqPoint_t_& at);
    std::size_t getCount() const { return aEntered.size(); }
    /// The union of the rectangles entered since the list was last emptied; removing does not shrink it.
    ZqRect_t_ getBondigBox() const { return root().aBox; }
    /// Draws the tree for diagnosis: each node's region, and a leaf's with its diagonal.
    void draw();
    /// Checks every leaf: its elements are those of `all`, and their rectangles meet the leaf's region.
    void test(ZqElementList_t_* all) const;

protected:
    virtual bool isFound(ZqElementsABC_t_* element, const ZqRect_t_& rect, bool inside) = 0;
    virtual bool isFound(ZqElementsABC_t_* element, const ZqPoint_t_& at) = 0;
    virtual bool isElemFound(ZqElementsABC_t_*, const ZqRect_t_&, bool) { return false; }
    virtual bool isElemFound(ZqElementsABC_t_*, const ZqPoint_t_&) { return false; }
    /// The element's n-th rectangle, null after the last.
    virtual const ZqRect_t_* getRect(std::int16_t n, ZqElementsABC_t_* element) = 0;

    ZqNetViewABC_t_& rData;

private:
    struct Node {
        ZqPoint_t_ aCentre{0, 0};
        ZqRect_t_ aSearchBox;
        ZqRect_t_ aBox;
        struct Entry {
            ZqElementsABC_t_* pElem;
            ZqRect_t_ aRect;
        };
        std::vector<Entry> aElements;  ///< a leaf's entries, one per rectangle of an element
        /// A node's entries whose rectangle held its whole region when they reached it. Handed down, each would sit
        /// in every leaf below, and a body or a pipe across the net would be copied into nearly every leaf.
        std::vector<Entry> aCovering;
        std::array<std::unique_ptr<Node>, 4> aChildren;
        SearchBoxKind_t_ eKind = Open;
        bool hasChilds() const { return bool(aChildren[0]); }
        bool isSearchBoxBigEnough() const;
        ZqRect_t_ getChildRect(std::int16_t i) const;
    };

    /// Found elements with their ids.
    using Hits = std::vector<std::pair<std::uint32_t, ZqElementsABC_t_*>>;

    const Node& root() const { return *pRoot; }
    void insert(Node& node, ZqElementsABC_t_* element, const ZqRect_t_& rect);
    /// Keeps the entry with a node that has children: with the node when it covers its region, else in the
    /// children it meets.
    void addBelow(Node& node, ZqElementsABC_t_* element, const ZqRect_t_& rect);
    void addToChilds(Node& node, ZqElementsABC_t_* element, const ZqRect_t_& rect);
    void erase(Node& node, ZqElementsABC_t_* element, const ZqRect_t_& rect);
    void split(Node& node);
    /// Tests the entries of the leaves whose region passes `reach`; `entry` may pass over an entry untested.
    template <class Reach, class Entry, class Test>
    void collect(const Node& node, const Reach& reach, const Entry& entry, const Test& test, Hits& out) const;
    template <class Entry, class Test>
    static void collectEntries(const std::vector<Node::Entry>& entries, const Entry& entry, const Test& test,
                               Hits& out);
    void report(Hits& hits);
    template <class Reach, class Test>
    void reportLeaves(const Reach& reach, const Test& test);
    void drawNode(const Node& node);
    void testNode(const Node& node, ZqElementList_t_* all) const;
    /// The square within catching distance around a screen point.
    ZqRect_t_ catchSquare(const ZqPoint_t_& at) const;

    ZqElementList_t_* pResults;
    std::unique_ptr<Node> pRoot;
    /// The rectangles each element was entered with; most have one.
    std::unordered_map<ZqElementsABC_t_*, QVarLengthArray<ZqRect_t_, 2>> aEntered;
};

/// Over the elements' drawings.
class Zq2dSearchList_t_ : public Zq2dSearchListABC_t_ {
public:
    using Zq2dSearchListABC_t_::Zq2dSearchListABC_t_;

protected:
    bool isFound(ZqElementsABC_t_* element, const ZqRect_t_& rect, bool inside) override;
    bool isFound(ZqElementsABC_t_* element, const ZqPoint_t_& at) override;
    bool isElemFound(ZqElementsABC_t_* element, const ZqRect_t_& rect, bool inside) override;
    bool isElemFound(ZqElementsABC_t_* element, const ZqPoint_t_& at) override;
    const ZqRect_t_* getRect(std::int16_t n, ZqElementsABC_t_* element) override;
};

/// Over the elements' inscriptions.
class Zq2dInfoSearchList_t_ : public Zq2dSearchListABC_t_ {
public:
    using Zq2dSearchListABC_t_::Zq2dSearchListABC_t_;

protected:
    bool isFound(ZqElementsABC_t_* element, const ZqRect_t_& rect, bool inside) override;
    bool isFound(ZqElementsABC_t_* element, const ZqPoint_t_& at) override;
    const ZqRect_t_* getRect(std::int16_t n, ZqElementsABC_t_* element) override;
};

}  // namespace bldmodel
