/// What the view shows, as plain 2D primitives in the standard projection's units. The model draws
/// outside paint events and takes a temporary drawing back by drawing it a second time, so the view
/// keeps a count of every primitive instead of pixels: a final drawing adds an instance, a temporary
/// one removes an instance when there is one and is shown on top otherwise.
#pragma once

#include "bldmodel/records/values.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace netview {

using bldmodel::ZqPoint_t_;

struct Primitive {
    enum Kind : std::uint8_t { Point, Line, Polyline, Text, FixedText };
    Kind kind = Line;
    std::vector<ZqPoint_t_> points;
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
    };

    /// Mode 0 adds a final instance; mode 1 takes one instance back, a temporary one first, or adds a
    /// temporary one when there is none.
    void draw(const Primitive& p, std::int32_t mode);
    void clear();
    /// Whether a final primitive changed since the last call.
    bool takeFinalChanged();
    using Entries = std::unordered_map<Primitive, Count, PrimitiveHash>;
    /// In no particular order; paint through `sorted` so that overlapping primitives always stack alike.
    const Entries& entries() const { return aEntries; }
    /// The primitives with a final or a temporary instance, in the order of their keys.
    std::vector<const Primitive*> sorted(bool temporary) const;
    std::size_t finalCount() const;
    std::size_t temporaryCount() const;

private:
    void noteTemporary(Entries::iterator at);

    Entries aEntries;
    /// The entries with a temporary instance, so that painting them does not walk the whole store.
    std::unordered_set<const Primitive*> aTemporary;
    bool bFinalChanged = true;
};

}  // namespace netview
