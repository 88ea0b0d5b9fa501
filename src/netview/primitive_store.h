/// What the view shows, as plain 2D primitives in the standard projection's units. The model draws
/// outside paint events and takes a temporary drawing back by drawing it a second time, so the view
/// keeps a count of every primitive instead of pixels: a final drawing adds an instance, a temporary
/// one removes an instance when there is one and is shown on top otherwise.
#pragma once

#include "bldmodel/records/values.h"

#include <QRect>
#include <QString>
#include <QVarLengthArray>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace netview {

using bldmodel::ZqPoint_t_;

struct Primitive {
    enum Kind : std::uint8_t { Point, Line, Polyline, Text, FixedText };
    Kind kind = Line;
    /// Held inline up to two points: a redrawn net makes one primitive per stroke, and each heap block
    /// would cost as much as the stroke itself.
    using Points = QVarLengthArray<ZqPoint_t_, 2>;
    Points points;
    std::int32_t color = 2;  ///< palette number, or an RGB value when `rgb`
    bool rgb = false;
    std::int32_t thick = 0;
    std::int32_t style = 0;
    /// Part of the floor plan under the net: painted before everything else.
    bool background = false;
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
    struct Count {
        std::int32_t final = 0;
        std::int32_t temporary = 0;
        std::uint32_t epoch = 0;  ///< counts only while it equals the store's
    };

    /// Mode 0 adds a final instance; mode 1 takes one instance back, a temporary one first, or adds a
    /// temporary one when there is none.
    void draw(Primitive&& p, std::int32_t mode);
    void draw(const Primitive& p, std::int32_t mode) { draw(Primitive(p), mode); }
    /// Empties the store. The entries stay allocated until `prune`, so that a net drawn anew at another zoom
    /// reuses them instead of freeing and allocating one block per stroke.
    void clear();
    /// Frees the entries that the drawing since the last `clear` did not reach, once they are as many as
    /// those it reached: a zoom step leaves most strokes as they were.
    void prune();
    /// Whether a final primitive changed since the last call.
    bool takeFinalChanged();
    using Entries = std::unordered_map<Primitive, Count, PrimitiveHash>;
    /// The primitives with a final or a temporary instance, in the order of their keys.
    std::vector<const Primitive*> sorted(bool temporary) const;
    std::size_t finalCount() const;
    std::size_t temporaryCount() const;

private:
    void noteTemporary(Entries::iterator at);
    bool live(const Count& c) const { return c.epoch == nEpoch; }

    Entries aEntries;
    /// The entries with a temporary instance, so that painting them does not walk the whole store.
    std::unordered_set<const Primitive*> aTemporary;
    bool bFinalChanged = true;
    std::uint32_t nEpoch = 1;
    std::size_t nLive = 0;  ///< entries reached since the last `clear`
};

}  // namespace netview
