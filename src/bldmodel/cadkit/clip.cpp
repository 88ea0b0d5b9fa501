/*
 * Cuts segments at an upright rectangle and polygons at a convex polygon, and tells whether two
 * segments cross. A segment's two ends are first sorted into the regions around the rectangle, and
 * that pair picks a table cell naming the sides to intersect, entries before exits. The polygon
 * clip cuts the whole outline along one clip edge after another, each pass working on the result
 * of the last. No state outlives a call.
 */
#include "bldmodel/cadkit/clip.h"

#include "bldmodel/cadkit/plane.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace cadkit {

int wq_clip_region(const Rect2& r, Pnt2 p) {
    const int column = p.x < r.x1 - tol(r.x1) ? 0 : p.x > r.x2 + tol(r.x2) ? 2 : 1;
    const int row = p.y > r.y2 + tol(r.y2) ? 0 : p.y < r.y1 - tol(r.y1) ? 2 : 1;
    // The numbers index kRegionPairs, so both tables must keep the same order. For the rectangle
    // (0, 0)-(10, 5) the point (12, 7) gives column 2 and row 0, region 3.
    static constexpr int regions[3][3] = {{1, 2, 3}, {4, 0, 5}, {6, 7, 8}};
    return regions[row][column];
}

namespace {

/// The sides of the rectangle a segment may enter or leave by.
enum Side : char { Top = 'T', Right = 'R', Bottom = 'B', Left = 'L' };

Seg2 sideOf(const Rect2& r, char side) {
    switch (side) {
    case Top: return {{r.x1, r.y2}, {r.x2, r.y2}};
    case Right: return {{r.x2, r.y1}, {r.x2, r.y2}};
    case Bottom: return {{r.x1, r.y1}, {r.x2, r.y1}};
    default: return {{r.x1, r.y1}, {r.x1, r.y2}};
    }
}

/// What the pair of regions (start, end) tries: "entries/exits", the entries tried in turn, the exits tried in turn
/// once an entry was hit (or at once, with no entries, when the start is inside). Alternatives separated by ';' give
/// each entry side its own exits. "*" marks a pair that must cross: a miss gives no outside piece either.
constexpr const char* kRegionPairs[9][9] = {
    {"whole", "/TL", "/T", "/TR", "/L", "/R", "/BL", "/B", "/RB"},
    {"TL/", "out", "out", "out", "out", "TL/R", "out", "TL/B", "TL/BR"},
    {"T/", "out", "out", "out", "T/L", "T/R", "T/LB", "T/B*", "T/RB"},
    {"TR/", "out", "out", "out", "TR/L", "out", "T/LB;R/BL", "TR/B", "out"},
    {"L/", "out", "L/T", "L/TR", "out", "L/R*", "out", "L/B", "L/RB"},
    {"R/", "R/TL", "R/T", "out", "R/L*", "out", "R/LB", "R/B", "out"},
    {"BL/", "out", "BL/T", "B/RT;L/TR", "out", "BL/R", "out", "out", "out"},
    {"B/", "B/LT", "B/T*", "B/RT", "B/L", "B/R", "out", "out", "out"},
    {"BR/", "B/LT;R/TL", "BR/T", "out", "BR/L", "out", "out", "out", "out"},
};

}  // namespace

void wq_clip_line_rect(const Rect2& r, const Seg2& s, int mode, Seg2& first, Seg2& second) {
    first = {};
    second = {};
    // With the rectangle (0, 0)-(10, 10), the segment (-5, 5)-(15, 5) runs from region 4 to 5,
    // cell "L/R*": in at (0, 5), out at (10, 5). Mode 0 gives (0, 5)-(10, 5); mode 1 gives (-5,
    // 5)-(0, 5) and (10, 5)-(15, 5).
    const std::string_view cell = kRegionPairs[wq_clip_region(r, s.start)][wq_clip_region(r, s.end)];
    if (cell == "whole") {
        if (mode == 0)
            first = s;
        return;
    }
    if (cell == "out") {
        if (mode == 1)
            first = s;
        return;
    }
    Seg2 w = s;
    const bool mustCross = cell.ends_with('*');
    std::string_view exits;
    bool entered = false;
    for (std::string_view rest = mustCross ? cell.substr(0, cell.size() - 1) : cell; !rest.empty() && !entered;) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view alternative = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const std::size_t slash = alternative.find('/');
        const std::string_view entries = alternative.substr(0, slash);
        if (entries.empty()) {
            entered = true;
            exits = alternative.substr(slash + 1);
            break;
        }
        for (const char side : entries) {
            Pnt2 x;
            if (!wq_intersect_segments_2d(w, sideOf(r, side), x))
                continue;
            // The exits are then tried on the shortened segment. In mode 0 this piece is already
            // the result for a cell such as "TL/", whose end is inside and which has no exits.
            if (mode == 0) {
                first = {x, w.end};
                w = first;
            } else {
                first = {w.start, x};
                w.start = x;
            }
            entered = true;
            exits = alternative.substr(slash + 1);
            break;
        }
    }
    if (!entered) {
        // Missed: the segment lies outside, unless it had to cross.
        if (mode == 1 && !mustCross)
            first = s;
        return;
    }
    for (const char side : exits) {
        Pnt2 x;
        if (!wq_intersect_segments_2d(w, sideOf(r, side), x))
            continue;
        if (mode == 0)
            first = {w.start, x};
        else
            second = {x, w.end};
        break;
    }
}

namespace {

double crossOf(Pnt2 d, Pnt2 v) {
    return d.x * v.y - d.y * v.x;
}

double straddle(const Seg2& s, const Seg2& u) {
    const Pnt2 d{s.end.x - s.start.x, s.end.y - s.start.y};
    // Each factor tells on which side of the line through s one end of u lies, so the product is
    // negative for ends on opposite sides and 0 when an end is on the line. Measuring the second
    // end from s.end instead of s.start changes nothing, as the two differ by d itself.
    return crossOf(d, {u.start.x - s.start.x, u.start.y - s.start.y}) *
           crossOf(d, {u.end.x - s.end.x, u.end.y - s.end.y});
}

}  // namespace

bool wq_segments_cross_2d(const Seg2& s, const Seg2& u) {
    // Both directions are needed: one alone only shows that the endless line through one segment
    // parts the ends of the other.
    return straddle(s, u) <= kTolerance && straddle(u, s) <= kTolerance;
}

int wq_sign_tol(double v) {
    return v > kTolerance ? 1 : v < -kTolerance ? -1 : 0;
}

std::vector<Pnt2> wq_clip_polygon(std::span<const Pnt2> subject, std::span<const Pnt2> clip) {
    std::vector<Pnt2> current(subject.begin(), subject.end());
    if (clip.empty())
        return current;
    // Starting from the last vertex makes the closing edge the first to cut.
    Pnt2 s = clip.back();
    for (const Pnt2& e : clip) {
        const auto side = [&](Pnt2 p) { return (e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x); };
        std::vector<Pnt2> next;
        // Guards back() against an empty subject; later passes have at least 3 vertices.
        if (current.empty())
            return {};
        Pnt2 prev = current.back();
        for (const Pnt2& cur : current) {
            const double lp = side(prev);
            const double lc = side(cur);
            if (wq_sign_tol(lp) >= 0)
                next.push_back(prev);
            // A vertex on the edge line has sign 0 and is kept as it is, without a second point
            // computed beside it. Both distances are therefore above the tolerance here, and w
            // cannot be 0.
            if (wq_sign_tol(lp) != 0 && wq_sign_tol(lc) != 0 && wq_sign_tol(lp) != wq_sign_tol(lc)) {
                const double w = std::fabs(lp) + std::fabs(lc);
                // Each end is weighted with the other's distance. On the edge (0, 0)-(1, 0), from
                // (0, -1) to (4, 3) the distances are 1 and 3, which gives (1, 0).
                next.push_back({(std::fabs(lc) * prev.x + std::fabs(lp) * cur.x) / w,
                                (std::fabs(lc) * prev.y + std::fabs(lp) * cur.y) / w});
            }
            prev = cur;
        }
        if (next.size() < 3)
            return {};
        current = std::move(next);
        s = e;
    }
    return current;
}

}  // namespace cadkit
