/// What the view shows, as plain 2D primitives in the standard projection's units. The model draws
/// outside paint events and takes a temporary drawing back by drawing it a second time, so the view
/// keeps a count of every primitive instead of pixels: a final drawing adds an instance, a temporary
/// one removes an instance when there is one and is shown on top otherwise. A highlight switched on
/// and off element by element counts the elements that hold each primitive, and shows it while any does.
#pragma once

#include "bldmodel/records/canvas.h"
#include "bldmodel/records/values.h"
#include "platform/core/small_array.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace netview {

using bldmodel::ZqPoint_t_;

struct Primitive {
    enum Kind : std::uint8_t { Point, Line, Polyline, Text, FixedText };
    Kind kind = Line;
    bool rgb = false;
    /// Part of the floor plan under the net: painted before everything else.
    bool background = false;
    std::int32_t color = 2;  ///< palette number, or an RGB value when `rgb`
    std::int32_t thick = 0;
    /// 2 dashed; from `dashStyle` on the view's dash pattern `style - dashStyle`, in units that `dashScale` turns into
    /// standard units, the line beginning `dashOffset` standard units into it.
    std::int32_t style = 0;
    static constexpr std::int32_t dashStyle = 0x10000;
    float dashScale = 0;
    float dashOffset = 0;
    /// Held inline up to three points, enough for a stroke and an arrow head: a redrawn net makes one
    /// primitive per stroke, and each heap block would cost as much as the stroke itself.
    using Points = core::SmallArray<ZqPoint_t_, 3>;
    Points points;
    QString text;

    bool operator<(const Primitive& other) const;
    bool operator==(const Primitive& other) const;
    /// The extent in standard units; texts count with their anchor only.
    QRect bounds() const;
};

struct PrimitiveHash {
    std::size_t operator()(const Primitive& p) const;
};

class PrimitiveStore {
public:
    static constexpr std::int32_t takeOnly = 2;
    static constexpr std::int32_t highlightOn = bldmodel::Canvas::highlightOn;
    static constexpr std::int32_t highlightOff = bldmodel::Canvas::highlightOff;
    struct Count {
        std::int32_t final = 0;
        std::int32_t temporary = 0;
    };

    /// Mode 0 adds a final instance; mode 1 takes one instance back, a temporary one first, or adds a
    /// temporary one when there is none; `takeOnly` is mode 1 that adds nothing when there is none.
    /// `highlightOn` and `highlightOff` add and take back one holder of the highlight: the primitive is shown as a
    /// temporary one while it has a holder, and mode 1 inverts that as it inverts any temporary one. The last few
    /// drawings wait in a short queue, in their order, while their place in the index is fetched; every question below
    /// takes them in first.
    void draw(Primitive&& p, std::int32_t mode);
    void draw(const Primitive& p, std::int32_t mode) { draw(Primitive(p), mode); }
    /// Empties the store. Its storage stays, so that a net drawn anew at another zoom fills the same blocks.
    void clear();
    /// Empties the store for a whole new picture of the net, and counts the pictures begun.
    void newPicture();
    std::size_t pictures() const { return nPictures; }
    /// Gives back the entries whose instances are all gone, once they are more than twice those still
    /// shown. A drawing that takes the last instance of an entry asks for it itself.
    void prune();
    /// Whether a final primitive changed since the last call.
    bool takeFinalChanged();
    /// The primitives with a final or a temporary instance, in the order of their keys. The pointers hold
    /// until the next drawing.
    std::vector<const Primitive*> sorted(bool temporary);
    /// Every primitive shown, with its final and temporary instances, in the order of their keys: two stores that
    /// show the same picture give the same list.
    std::vector<std::pair<Primitive, Count>> instances();
    std::size_t finalCount();
    std::size_t temporaryCount();

private:
    /// The entries lie in one array in the order they were first drawn, and the index is a table of
    /// slots holding part of each key's hash and the entry's place: a whole net drawn anew then writes
    /// one array front to back, and a lookup reads one compact slot before it reads an entry.
    struct Entry {
        Primitive p;
        Count c;
        std::int32_t temporaryAt = -1;  ///< place in `aTemporary`, -1 when it has no temporary instance
        /// Final instances a temporary drawing took back; the next temporary drawing of the key, with no instance
        /// left, gives one back as final.
        std::int32_t taken = 0;
        /// The highlights that hold the primitive, and whether a temporary drawing inverts what they show: its
        /// temporary count is 1 when exactly one of the two holds.
        /// Both share one word, so that an entry takes no more room than before the highlight counted: the store
        /// walks its entries front to back.
        std::uint32_t lit : 31 = 0;
        std::uint32_t inverted : 1 = 0;
        bool dead() const { return c.final == 0 && taken == 0 && lit == 0 && !inverted; }
    };
    static constexpr std::uint32_t emptySlot = 0;
    struct Queued {
        Primitive p;
        std::uint64_t hash = 0;
        std::int32_t mode = 0;
    };
    static constexpr std::size_t queueLength = 16;

    void settle();
    void apply(Primitive&& p, std::uint64_t hash, std::int32_t mode);
    void pruneSettled();
    std::uint32_t findOrAdd(Primitive&& p, std::uint64_t hash, bool& fresh);
    void rebuildSlots(std::size_t slots);
    void noteTemporary(std::uint32_t index);
    /// Drops the entries without instances and lays the index out anew.
    void compact();

    std::vector<Entry> aEntries;
    /// Per slot: the hash's upper half, and the entry's index plus one (0: empty).
    std::vector<std::uint64_t> aSlots;
    /// The entries with a temporary instance, so that painting them does not walk the whole store.
    std::vector<std::uint32_t> aTemporary;
    std::size_t nDead = 0;       ///< entries whose instances are all gone
    std::vector<Queued> aQueue;  ///< drawings not yet applied, the oldest at `nQueueHead`
    std::size_t nQueueHead = 0;
    bool bFinalChanged = true;
    std::size_t nPictures = 0;
};

}  // namespace netview
