// The view dialog (projection, visible height range, DXF background) and the re-placement of the flags, each
// taking over what the user confirmed and leaving the host to draw again what depends on it.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_container.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/inscription_settings.h"
#include "bldmodel/net/search_list.h"
#include "bldmodel/records/win_data.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/errors/exception.h"
#include "corelib/records/recordset.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bldmodel {

namespace {

Dialogs& windowDialogs(ZqDataContainer_t_* container) {
    Dialogs* dialogs = container ? container->link().dialogs() : nullptr;
    if (!dialogs)
        corelib::failCheck(QStringLiteral("Das Fenster hat keine Dialoge."));
    return *dialogs;
}

/// What the view dialog compares before and after: the background's file, its place and its height range (m).
struct DxfRecord {
    QString path;
    ZqVectorFloat_t_ pos;
    float upper = 0;
    float lower = 0;
};

DxfRecord placeOf(const corelib::IZqRecordset& rs) {
    const auto number = [&rs](const char* column) { return float(rs.real(QString::fromLatin1(column))); };
    return {{},
            ZqVectorFloat_t_(number("PosX"), number("PosY"), number("PosZ")),
            number("upperVisible"),
            number("lowerVisible")};
}

/// Stores a range given upside down the right way up, its bounds as they were typed.
void turnRangeRound(corelib::IZqRecordset& rs) {
    const double upper = rs.real(QStringLiteral("upperVisible"));
    const double lower = rs.real(QStringLiteral("lowerVisible"));
    if (upper >= lower)
        return;
    rs.setValue(QStringLiteral("upperVisible"), lower);
    rs.setValue(QStringLiteral("lowerVisible"), upper);
    rs.update();
}

/// The boxes of an element's flags in the view's set `index` that were drawn at the last drawing. A box the
/// element keeps from a drawing before, while its kind's flag was switched off or once the heights shown leave the
/// element out, is no flag on the picture.
std::vector<ZqRect_t_*> drawnBoxesOf(Zq3dData_t_& data, ZqElementsABC_t_* e, std::int16_t index) {
    std::vector<ZqRect_t_*> boxes;
    if (e->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription) || !e->isVisible(data, -1))
        return boxes;
    const ZqWinData_t_& drawn = e->winData(data);
    for (std::int16_t k = 0; ZqRect_t_* r = e->getInscriptionRect(k, index); ++k)
        if (r->isJustified() && (k > 1 || !drawn.aInscriptions[k].aLines.empty()))
            boxes.push_back(r);
    return boxes;
}

/// The free room of the picture for flags: the flags that stand and the drawings of the visible elements, each
/// kept in the squares of a coarse grid over the standard projection, so that a question about one place asks
/// only what lies near it. The margin kept between a flag and anything else is a length on the screen.
class FlagRoom {
public:
    /// The flags and their leaders are kept in squares of `cell`, the drawings in squares of `elementCell`: a net
    /// seen from afar puts many drawings into a square of the flags' size.
    FlagRoom(Zq3dData_t_& data, std::int32_t gap, std::int32_t cell, std::int32_t elementCell)
        : rData(data), lGap(gap), dTouch(strokeTouchReach(data)),
          lTouch(std::max<std::int32_t>(1, std::int32_t(std::ceil(strokeTouchReach(data))))) {
        aFlagCells.size = aLeaderCells.size = cell;
        aElementCells.size = elementCell;
    }

    std::int32_t gap() const { return lGap; }

    void takeFlag(const ZqRect_t_& r) {
        aFlags.push_back(r);
        enter(aFlagCells, aWideFlags, r, aFlags.size() - 1);
    }
    /// Once every drawing is taken: they are asked about from then on, not added to.
    void elementsTaken() {
        freeze(aElementCells);
        // The flags and their leaders stand near the drawings: their squares are kept in one block over the
        // drawings and a margin of a few squares, those farther off by key.
        if (aExtent.isJustified()) {
            const std::int32_t margin = 4 * aFlagCells.size;
            const ZqRect_t_ block(aExtent.x1 - margin, aExtent.y1 - margin, aExtent.x2 + margin, aExtent.y2 + margin);
            open(aFlagCells, block);
            open(aLeaderCells, block);
            markCovered();
        }
    }
    void takeElement(ZqElementsABC_t_* e) {
        const ZqRect_t_& box = e->winData(rData).aBox;
        if (!box.isJustified())
            return;
        Drawing d{e, box, Drawing::other, {}, {}};
        ZqVectorLong_t_ a, b;
        if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike | ZqElementsABC_t_::ZqWork_Extra |
                           ZqElementsABC_t_::ZqWork_Cube))
            d.taken = Drawing::whole;
        else if (e->nearLine(a, b)) {
            d.taken = Drawing::line;
            d.a = rData.projectionStandard(a);
            d.b = rData.projectionStandard(b);
            // What the element draws besides its line, such as the arrows of a flow along a calculated pipe,
            // is as much its drawing as the line.
            d.strokesFrom = d.strokesTo = std::uint32_t(aStrokes.size());
            for (const ZqDrawCommandContainer_t_::Command& c : e->winData(rData).aCommands.commands()) {
                if (c.kind != ZqDrawCommandContainer_t_::Kind::Line || (c.a == d.a && c.b == d.b) ||
                    (c.a == d.b && c.b == d.a))
                    continue;
                aStrokes.emplace_back(c.a, c.b);
                ++d.strokesTo;
            }
        }
        d.pointLike = e->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike) != 0;
        d.flowing = e->showsFlow();
        nFlowing += d.flowing ? 1 : 0;
        aElements.push_back(d);
        enter(aElementCells, aWideElements, box, aElements.size() - 1);
        aExtent.add(box);
    }
    bool clearOfFlags(const ZqRect_t_& r) const {
        const ZqRect_t_ wide = widened(r);
        return !any(aFlagCells, aWideFlags, wide, [&](std::size_t k) { return wide.intersect(aFlags[k]); });
    }
    /// Whether a leader passes through no flag: it may end on a flag's edge, not strike one out.
    bool clearOfLeader(const ZqFlagLeader_t_& l) const {
        if (l.isEmpty())
            return true;
        return !any(aFlagCells, aWideFlags, spanOf(l.from, l.to), [&](std::size_t k) {
            const ZqRect_t_& f = aFlags[k];
            return f.x2 - f.x1 > 2 && f.y2 - f.y1 > 2 &&
                   crosses(ZqRect_t_(f.x1 + 1, f.y1 + 1, f.x2 - 1, f.y2 - 1), l.from, l.to);
        });
    }
    /// Whether a leader runs clear of the drawings of the elements other than its own: across no line of a pipe
    /// and through no body. Where it leaves its element it may touch what meets there (a valve on its pipe), but
    /// no arrow of a flow, its own pipe's included.
    bool clearOfDrawings(ZqFlagLeader_t_ l, const ZqElementsABC_t_* own) const {
        l = leavingFittings(l, own);
        if (l.isEmpty())
            return true;
        const ZqPoint_t_ a = pastStart(l);
        const ZqPoint_t_& b = l.to;
        // From a body (a valve, a radiator) only the pipes it sits on may be touched as the leader leaves it: one
        // that passes by or meets the others at a tee is crossed as anywhere else.
        const bool fromBody = own && own->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike |
                                                      ZqElementsABC_t_::ZqWork_Extra | ZqElementsABC_t_::ZqWork_Cube);
        return !any(aElementCells, aWideElements, touchedBy(spanOf(l.from, b)), [&](std::size_t k) {
            const Drawing& d = aElements[k];
            if (d.taken == Drawing::line && crosses(touchedBy(d.box), l.from, b) && strokesMet(d, l.from, b))
                return true;
            const ZqPoint_t_& from = fromBody && d.taken == Drawing::line && !sitsOn(own, d.e) ? l.from : a;
            if (d.e == own || !crosses(d.box, from, b))
                return false;
            return drawingMet(d, from, a, b);
        });
    }
    /// The elements on the picture whose drawing meets `around`; with `flowing`, those that show a flow.
    std::vector<ZqElementsABC_t_*> elementsAround(const ZqRect_t_& around, bool flowing) const {
        std::vector<ZqElementsABC_t_*> out;
        // A net not calculated shows no flow: most nets that are drawn.
        if (flowing && nFlowing == 0)
            return out;
        // A drawing kept in several squares is met once in each.
        std::vector<std::size_t> met;
        any(aElementCells, aWideElements, around, [&](std::size_t k) {
            if ((!flowing || aElements[k].flowing) && aElements[k].box.intersect(around))
                met.push_back(k);
            return false;
        });
        std::sort(met.begin(), met.end());
        met.erase(std::unique(met.begin(), met.end()), met.end());
        for (const std::size_t k : met)
            out.push_back(aElements[k].e);
        return out;
    }
    /// What a leader that cannot keep clear meets, so that the least bad of several can be chosen: first what makes
    /// it seem to lead elsewhere (each pipe whose arrows it meets, its own included; each drawn leader it crosses;
    /// the arrow of another element's flow it starts on), then the lines of the pipes and the bodies it crosses.
    struct Crossings {
        int misleading = 0;
        int crossed = 0;
        auto operator<=>(const Crossings&) const = default;
    };
    /// What the leader meets as `clearOfDrawings`, `apartFromLeaders` and `startsOnArrow` ask it, counted; the
    /// leaders only where it is drawn itself.
    Crossings crossingsOf(ZqFlagLeader_t_ l, const ZqElementsABC_t_* own, bool drawn) const {
        Crossings out;
        if (l.isEmpty())
            return out;
        if (drawn)
            for (const std::size_t k : metIn(aLeaderCells, aWideLeaders, touchedBy(spanOf(l.from, l.to)))) {
                const auto& [from, to] = aLeaders[k];
                if (aLeaderDrawn[k] && leadersTouch(l, from, to))
                    ++out.misleading;
            }
        if (startsOnArrow(l, own))
            ++out.misleading;
        l = leavingFittings(l, own);
        if (l.isEmpty())
            return out;
        const ZqPoint_t_ a = pastStart(l);
        const ZqPoint_t_& b = l.to;
        const bool fromBody = own && own->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike |
                                                      ZqElementsABC_t_::ZqWork_Extra | ZqElementsABC_t_::ZqWork_Cube);
        for (const std::size_t k : metIn(aElementCells, aWideElements, touchedBy(spanOf(l.from, b)))) {
            const Drawing& d = aElements[k];
            if (!crosses(touchedBy(d.box), l.from, b))
                continue;
            if (d.taken == Drawing::line && strokesMet(d, l.from, b)) {
                ++out.misleading;
                continue;
            }
            const ZqPoint_t_& from = fromBody && d.taken == Drawing::line && !sitsOn(own, d.e) ? l.from : a;
            if (d.e != own && crosses(d.box, from, b) && drawingMet(d, from, a, b))
                ++out.crossed;
        }
        return out;
    }
    /// Whether a leader starts within the margin of an arrow of another element's flow, where it seems to start
    /// from that element.
    bool startsOnArrow(const ZqFlagLeader_t_& l, const ZqElementsABC_t_* own) const {
        if (l.isEmpty())
            return false;
        const double keep = double(lGap) * lGap;
        return any(aElementCells, aWideElements, widened(spanOf(l.from, l.from)), [&](std::size_t k) {
            const Drawing& d = aElements[k];
            if (d.e == own || !d.flowing || d.taken != Drawing::line)
                return false;
            for (std::uint32_t s = d.strokesFrom; s < d.strokesTo; ++s) {
                const double off = apart(l.from, aStrokes[s].first, aStrokes[s].second);
                if (off * off < keep)
                    return true;
            }
            return false;
        });
    }
    /// Whether a leader crosses or touches none of the leaders that stand and are drawn, as `leadersTouch` asks
    /// it. Whether the leader itself will be drawn, `drawn` tells; it is asked only where
    /// the leader meets one.
    template <class Drawn>
    bool apartFromLeaders(const ZqFlagLeader_t_& l, const Drawn& drawn) const {
        if (l.isEmpty())
            return true;
        std::optional<bool> shown;
        return !any(aLeaderCells, aWideLeaders, touchedBy(spanOf(l.from, l.to)), [&](std::size_t k) {
            const auto& [from, to] = aLeaders[k];
            if (!aLeaderDrawn[k] || !leadersTouch(l, from, to))
                return false;
            if (!shown)
                shown = drawn();
            return *shown;
        });
    }
    /// Takes the way of a leader, kept clear of flags whether it is drawn or not; only a drawn one must not be
    /// crossed.
    void takeLeader(const ZqFlagLeader_t_& l, bool drawn = true) {
        if (l.isEmpty())
            return;
        aLeaders.emplace_back(l.from, l.to);
        aLeaderDrawn.push_back(drawn);
        enter(aLeaderCells, aWideLeaders, spanOf(l.from, l.to), aLeaders.size() - 1);
    }
    /// Whether a flag at the place lies no farther from the drawing of another element than from that of `own`
    /// (its line with the arrows of its flow, or its body), so that a reader could take it for the other's. Only
    /// drawings within `reach` of the place count.
    bool crowded(const ZqRect_t_& r, const ZqElementsABC_t_* own, double reach) const {
        const auto far = std::int32_t(std::ceil(reach));
        const ZqRect_t_ wide(r.x1 - far, r.y1 - far, r.x2 + far, r.y2 + far);
        double mine = reach, others = std::numeric_limits<double>::infinity();
        any(aElementCells, aWideElements, wide, [&](std::size_t k) {
            const Drawing& d = aElements[k];
            if (d.box.intersect(wide)) {
                double& nearest = d.e == own ? mine : others;
                nearest = std::min(nearest, apart(r, d));
            }
            return false;
        });
        return others <= mine;
    }
    /// Whether the body of an element other than `own` is drawn over the point: a fitting drawn as a point hides
    /// nothing.
    bool bodyOver(const ZqPoint_t_& p, const ZqElementsABC_t_* own) const {
        return any(aElementCells, aWideElements, spanOf(p, p), [&](std::size_t k) {
            const Drawing& d = aElements[k];
            return d.e != own && d.taken != Drawing::line && d.box.x1 < d.box.x2 && d.box.y1 < d.box.y2 &&
                   d.box.isIn(p) && inscriptionBody(*d.e, rData);
        });
    }
    /// Whether the place strikes out no leader of a flag that stands.
    bool clearOfLeaders(const ZqRect_t_& r) const {
        return !any(aLeaderCells, aWideLeaders, r, [&](std::size_t k) {
            return crosses(ZqRect_t_(r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1), aLeaders[k].first, aLeaders[k].second);
        });
    }
    /// Whether the place touches more than one flag. A flag entered in several squares is met once in each, so
    /// only a second flag of another number counts; the search ends there, which matters where many flags lie
    /// on one another.
    bool touchesOthers(const ZqRect_t_& r) const {
        const ZqRect_t_ wide = widened(r);
        std::optional<std::size_t> first;
        return any(aFlagCells, aWideFlags, wide, [&](std::size_t k) {
            if (!wide.intersect(aFlags[k]))
                return false;
            if (!first)
                first = k;
            return *first != k;
        });
    }
    /// Whether the place, with the margin or without it, leaves every drawing alone. A body (a radiator, a
    /// boiler) and a fitting's symbol take their whole picture, as the pointer finds them; a pipe only its line.
    /// Without the margin a flag may come up to a pipe's line, but still keeps off a body and an arrow of a flow by
    /// as much as two strokes need not to touch on the screen: a flag on the edge of a body or on an arrow's wing
    /// reads as written over it.
    bool clearOfElements(const ZqRect_t_& r, bool margin = true) const {
        const ZqRect_t_ wide = margin ? widened(r) : r;
        const ZqRect_t_ apart = margin ? wide : touchedBy(r);
        if (coversTaken(wide))
            return false;
        return !any(aElementCells, aWideElements, apart, [&](std::size_t k) {
            const Drawing& d = aElements[k];
            if (!d.box.intersect(apart))
                return false;
            switch (d.taken) {
            case Drawing::whole: return true;
            case Drawing::line: {
                if (d.box.intersect(wide) && lineMeets(wide, d.a, d.b))
                    return true;
                for (std::uint32_t k = d.strokesFrom; k < d.strokesTo; ++k)
                    if (lineMeets(apart, aStrokes[k].first, aStrokes[k].second))
                        return true;
                return false;
            }
            case Drawing::other: break;
            }
            return d.box.intersect(wide) && d.e->isNear(rData, wide, false);
        });
    }

private:
    /// The leader from where it leaves the symbols of the fittings that sit at its start.
    ZqFlagLeader_t_ leavingFittings(ZqFlagLeader_t_ l, const ZqElementsABC_t_* own) const {
        for (int round = 0; round < 4 && !l.isEmpty(); ++round) {
            const ZqPoint_t_ from = l.from;
            any(aElementCells, aWideElements, spanOf(from, from), [&](std::size_t k) {
                const Drawing& d = aElements[k];
                if (d.e != own && d.pointLike)
                    l.from = leaving(d.box, l.from, l.to);
                return false;
            });
            if (l.from == from)
                break;
        }
        return l;
    }
    /// How far the place lies from a box, a point or a line.
    static double apart(const ZqRect_t_& r, const ZqRect_t_& box) {
        return std::hypot(std::max({0.0, double(box.x1) - r.x2, double(r.x1) - box.x2}),
                          std::max({0.0, double(box.y1) - r.y2, double(r.y1) - box.y2}));
    }
    static double apart(const ZqRect_t_& r, const ZqPoint_t_& p) { return apart(r, ZqRect_t_(p.x, p.y, p.x, p.y)); }
    static double apart(const ZqPoint_t_& p, const ZqPoint_t_& a, const ZqPoint_t_& b) {
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, length = dx * dx + dy * dy;
        const double t =
            length > 0 ? std::clamp(((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / length, 0.0, 1.0) : 0;
        return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
    }
    /// From a line that does not meet the place, its nearest point is an end of the line or a corner of the place.
    static double apart(const ZqRect_t_& r, const ZqPoint_t_& a, const ZqPoint_t_& b) {
        if (crosses(r, a, b))
            return 0;
        return std::min({apart(r, a), apart(r, b), apart(ZqPoint_t_(r.x1, r.y1), a, b),
                         apart(ZqPoint_t_(r.x2, r.y1), a, b), apart(ZqPoint_t_(r.x1, r.y2), a, b),
                         apart(ZqPoint_t_(r.x2, r.y2), a, b)});
    }
    /// Whether the line a–b meets the place.
    static bool lineMeets(const ZqRect_t_& wide, const ZqPoint_t_& a, const ZqPoint_t_& b) {
        if (wide.isIn(a) || wide.isIn(b))
            return true;
        // A line along an axis that ends outside meets the place where it runs through it over a length.
        if (a.y == b.y && a.x != b.x)
            return a.y >= wide.y1 && a.y <= wide.y2 &&
                   std::max(std::min(a.x, b.x), wide.x1) < std::min(std::max(a.x, b.x), wide.x2);
        if (a.x == b.x && a.y != b.y)
            return a.x >= wide.x1 && a.x <= wide.x2 &&
                   std::max(std::min(a.y, b.y), wide.y1) < std::min(std::max(a.y, b.y), wide.y2);
        // A line that runs through the place over a unit or more meets it whatever the rounding of its ends
        // there; only a shorter stretch needs them.
        double t0 = 0, t1 = 1;
        if (!clipped(wide, a, b, t0, t1))
            return false;
        if ((t1 - t0) * std::max(std::abs(double(b.x) - a.x), std::abs(double(b.y) - a.y)) >= 1.5)
            return true;
        ZqPoint_t_ c1, c2;
        return ZqWqInterface_t_::clipWindow({wide.x1, wide.y1}, {wide.x2, wide.y2}, a, b, c1, c2);
    }
    static std::int32_t floorDiv(std::int64_t v, std::int32_t d) {
        const std::int64_t q = v / d;
        return std::int32_t(q * d > v ? q - 1 : q);
    }
    /// Small squares, each noted where a drawing surely meets it: a body's box touches it, or a pipe's line
    /// runs through it over a unit or more. A place that holds a whole noted square touches a drawing without a
    /// look at any; only the others are asked about one by one. Counted up row by row and column by column, so
    /// that a place asks four numbers.
    void markCovered() {
        // Fine enough that a flag's place holds many squares, and no finer than a table of some hundred thousand
        // squares over the drawings needs: built anew for every layout, a larger one costs more than it saves.
        const double area = (double(aExtent.x2) - aExtent.x1 + 1) * (double(aExtent.y2) - aExtent.y1 + 1);
        const std::int32_t g = std::max<std::int32_t>(
            {aFlagCells.size / 32, 2, std::int32_t(std::ceil(std::sqrt(area / double(fewCoveredSquares))))});
        const std::int64_t columns = std::int64_t(aExtent.x2 - aExtent.x1) / g + 1;
        const std::int64_t rows = std::int64_t(aExtent.y2 - aExtent.y1) / g + 1;
        if (columns * rows > mostCoveredSquares)
            return;
        lCoverStep = g, lCoverX = aExtent.x1, lCoverY = aExtent.y1;
        lCoverColumns = std::int32_t(columns), lCoverRows = std::int32_t(rows);
        std::vector<std::uint8_t> marked(std::size_t(columns * rows), 0);
        const auto square = [&](std::int32_t x, std::int32_t y) {
            return ZqRect_t_(lCoverX + x * g, lCoverY + y * g, lCoverX + (x + 1) * g - 1, lCoverY + (y + 1) * g - 1);
        };
        const auto mark = [&](const Drawing& d, bool whole, const ZqPoint_t_& a, const ZqPoint_t_& b) {
            const ZqRect_t_ span = whole ? d.box : spanOf(a, b);
            const std::int32_t x1 = std::max(0, floorDiv(std::int64_t(span.x1) - lCoverX, g));
            const std::int32_t x2 = std::min(lCoverColumns - 1, floorDiv(std::int64_t(span.x2) - lCoverX, g));
            const std::int32_t y1 = std::max(0, floorDiv(std::int64_t(span.y1) - lCoverY, g));
            const std::int32_t y2 = std::min(lCoverRows - 1, floorDiv(std::int64_t(span.y2) - lCoverY, g));
            if (x1 > x2 || y1 > y2 || std::int64_t(x2 - x1 + 1) * (y2 - y1 + 1) > widest)
                return;
            const double along = std::max(std::abs(double(b.x) - a.x), std::abs(double(b.y) - a.y));
            for (std::int32_t y = y1; y <= y2; ++y)
                for (std::int32_t x = x1; x <= x2; ++x) {
                    const ZqRect_t_ c = square(x, y);
                    if (!c.intersect(d.box))
                        continue;
                    double t0 = 0, t1 = 1;
                    if (whole || (clipped(c, a, b, t0, t1) && (t1 - t0) * along >= 1.5))
                        marked[std::size_t(std::int64_t(y) * columns + x)] = 1;
                }
        };
        for (const Drawing& d : aElements) {
            if (d.taken == Drawing::other)
                continue;
            mark(d, d.taken == Drawing::whole, d.a, d.b);
            if (d.taken == Drawing::line)
                for (std::uint32_t k = d.strokesFrom; k < d.strokesTo; ++k)
                    mark(d, false, aStrokes[k].first, aStrokes[k].second);
        }
        aCovered.assign(std::size_t((columns + 1) * (rows + 1)), 0);
        for (std::int64_t y = 0; y < rows; ++y)
            for (std::int64_t x = 0; x < columns; ++x)
                aCovered[std::size_t((y + 1) * (columns + 1) + x + 1)] =
                    marked[std::size_t(y * columns + x)] + aCovered[std::size_t(y * (columns + 1) + x + 1)] +
                    aCovered[std::size_t((y + 1) * (columns + 1) + x)] - aCovered[std::size_t(y * (columns + 1) + x)];
    }
    /// Whether the place holds a whole square that a drawing surely meets.
    bool coversTaken(const ZqRect_t_& r) const {
        if (aCovered.empty())
            return false;
        const std::int32_t g = lCoverStep;
        // The squares that lie wholly inside the place.
        const std::int32_t x1 = std::max(0, floorDiv(std::int64_t(r.x1) - lCoverX + g - 1, g));
        const std::int32_t y1 = std::max(0, floorDiv(std::int64_t(r.y1) - lCoverY + g - 1, g));
        const std::int32_t x2 = std::min(lCoverColumns, floorDiv(std::int64_t(r.x2) + 1 - lCoverX, g));
        const std::int32_t y2 = std::min(lCoverRows, floorDiv(std::int64_t(r.y2) + 1 - lCoverY, g));
        if (x1 >= x2 || y1 >= y2)
            return false;
        const std::size_t w = std::size_t(lCoverColumns) + 1;
        return aCovered[std::size_t(y2) * w + std::size_t(x2)] - aCovered[std::size_t(y1) * w + std::size_t(x2)] -
                   aCovered[std::size_t(y2) * w + std::size_t(x1)] + aCovered[std::size_t(y1) * w + std::size_t(x1)] >
               0;
    }
    static constexpr std::int64_t mostCoveredSquares = 1 << 22;
    static constexpr std::int64_t fewCoveredSquares = 1 << 19;

    static ZqRect_t_ spanOf(const ZqPoint_t_& a, const ZqPoint_t_& b) {
        return ZqRect_t_(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    /// The stretch t0..t1 of the segment a–b inside the rectangle, its edges included; false where none is.
    static bool clipped(const ZqRect_t_& r, const ZqPoint_t_& a, const ZqPoint_t_& b, double& t0, double& t1) {
        return ZqWqInterface_t_::clipStretch(r.x1, r.y1, r.x2, r.y2, a, b, t0, t1);
    }
    /// Whether the segment a–b meets the rectangle, its edges included.
    static bool crosses(const ZqRect_t_& r, const ZqPoint_t_& a, const ZqPoint_t_& b) {
        return ZqWqInterface_t_::meetsWindow({r.x1, r.y1}, {r.x2, r.y2}, a, b);
    }
    /// Where the way from `a` to `b` leaves the box it starts in; `a` itself when it starts outside.
    static ZqPoint_t_ leaving(const ZqRect_t_& box, const ZqPoint_t_& a, const ZqPoint_t_& b) {
        if (!box.isJustified() || !box.isIn(a))
            return a;
        const double dx = b.x - a.x, dy = b.y - a.y;
        double t = 1;
        if (dx > 0)
            t = std::min(t, (box.x2 - a.x) / dx);
        else if (dx < 0)
            t = std::min(t, (box.x1 - a.x) / dx);
        if (dy > 0)
            t = std::min(t, (box.y2 - a.y) / dy);
        else if (dy < 0)
            t = std::min(t, (box.y1 - a.y) / dy);
        return ZqPoint_t_(a.x + std::int32_t(std::lround(dx * t)), a.y + std::int32_t(std::lround(dy * t)));
    }
    /// Whether the segments a–b and c–d have a point in common.
    static bool meet(const ZqPoint_t_& a, const ZqPoint_t_& b, const ZqPoint_t_& c, const ZqPoint_t_& d) {
        const auto side = [](const ZqPoint_t_& p, const ZqPoint_t_& q, const ZqPoint_t_& r) {
            const std::int64_t v = std::int64_t(q.x - p.x) * (r.y - p.y) - std::int64_t(q.y - p.y) * (r.x - p.x);
            return v > 0 ? 1 : v < 0 ? -1 : 0;
        };
        const auto within = [](const ZqPoint_t_& p, const ZqPoint_t_& q, const ZqPoint_t_& r) {
            return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
                   r.y <= std::max(p.y, q.y);
        };
        const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
        if (s1 * s2 < 0 && s3 * s4 < 0)
            return true;
        return (s1 == 0 && within(a, b, c)) || (s2 == 0 && within(a, b, d)) || (s3 == 0 && within(c, d, a)) ||
               (s4 == 0 && within(c, d, b));
    }

    /// The squares while they fill; once filled, those of the drawings are laid out in one block, row by row,
    /// where they span few enough: a place is asked about many times, and a look-up by key costs each time.
    struct Cells {
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> map;
        std::int32_t size = 1;
        std::int32_t of(std::int32_t v) const {
            const std::int32_t q = v / size;
            return q * size > v ? q - 1 : q;
        }
        bool dense = false;
        std::int32_t x0 = 0, y0 = 0, columns = 0, rows = 0;
        std::vector<std::uint32_t> starts;
        std::vector<std::size_t> items;
        /// Squares still filling, kept in one block over a known area; those outside it stay in `map`.
        std::vector<std::vector<std::size_t>> block;
        const std::vector<std::size_t>* inBlock(std::int32_t x, std::int32_t y) const {
            if (block.empty() || x < x0 || y < y0 || x >= x0 + columns || y >= y0 + rows)
                return nullptr;
            return &block[std::size_t(std::int64_t(y - y0) * columns + (x - x0))];
        }
        std::vector<std::size_t>* inBlock(std::int32_t x, std::int32_t y) {
            return const_cast<std::vector<std::size_t>*>(std::as_const(*this).inBlock(x, y));
        }
    };
    /// Keeps the squares over `area` in one block from now on; the cells must still be empty.
    static void open(Cells& cells, const ZqRect_t_& area) {
        if (!cells.map.empty() || cells.dense)
            return;
        const std::int32_t x1 = cells.of(area.x1), x2 = cells.of(area.x2), y1 = cells.of(area.y1),
                           y2 = cells.of(area.y2);
        const std::int64_t columns = std::int64_t(x2) - x1 + 1, rows = std::int64_t(y2) - y1 + 1;
        if (columns * rows > mostDenseSquares)
            return;
        cells.x0 = x1, cells.y0 = y1, cells.columns = std::int32_t(columns), cells.rows = std::int32_t(rows);
        cells.block.assign(std::size_t(columns * rows), {});
    }
    /// A block of more squares than this stays a map.
    static constexpr std::int64_t mostDenseSquares = 1 << 20;
    static void freeze(Cells& cells) {
        if (cells.map.empty())
            return;
        std::int32_t x1 = INT32_MAX, y1 = INT32_MAX, x2 = INT32_MIN, y2 = INT32_MIN;
        for (const auto& [key, list] : cells.map) {
            const auto x = std::int32_t(std::uint32_t(key >> 32)), y = std::int32_t(std::uint32_t(key));
            x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
        }
        const std::int64_t columns = std::int64_t(x2) - x1 + 1, rows = std::int64_t(y2) - y1 + 1;
        if (columns * rows > mostDenseSquares)
            return;
        cells.x0 = x1, cells.y0 = y1, cells.columns = std::int32_t(columns), cells.rows = std::int32_t(rows);
        std::vector<std::uint32_t> counts(std::size_t(columns * rows) + 1, 0);
        const auto slot = [&](std::uint64_t key) {
            const auto x = std::int32_t(std::uint32_t(key >> 32)), y = std::int32_t(std::uint32_t(key));
            return std::size_t(std::int64_t(y - y1) * columns + (x - x1));
        };
        for (const auto& [key, list] : cells.map)
            counts[slot(key) + 1] = std::uint32_t(list.size());
        for (std::size_t k = 1; k < counts.size(); ++k)
            counts[k] += counts[k - 1];
        cells.items.resize(counts.back());
        for (const auto& [key, list] : cells.map)
            std::copy(list.begin(), list.end(), cells.items.begin() + counts[slot(key)]);
        cells.starts = std::move(counts);
        cells.map.clear();
        cells.dense = true;
    }
    static std::uint64_t keyOf(std::int32_t x, std::int32_t y) {
        return std::uint64_t(std::uint32_t(x)) << 32 | std::uint32_t(y);
    }
    /// A box over more squares than this is asked at every place: a long pipe seen at a great zoom.
    static constexpr std::int64_t widest = 4096;

    ZqRect_t_ widened(const ZqRect_t_& r) const {
        return ZqRect_t_(r.x1 - lGap, r.y1 - lGap, r.x2 + lGap, r.y2 + lGap);
    }
    void enter(Cells& cells, std::vector<std::size_t>& wide, const ZqRect_t_& r, std::size_t k) {
        const std::int32_t x1 = cells.of(r.x1), x2 = cells.of(r.x2), y1 = cells.of(r.y1), y2 = cells.of(r.y2);
        if (std::int64_t(x2 - x1 + 1) * (y2 - y1 + 1) > widest) {
            wide.push_back(k);
            return;
        }
        for (std::int32_t y = y1; y <= y2; ++y)
            for (std::int32_t x = x1; x <= x2; ++x)
                if (std::vector<std::size_t>* at = cells.inBlock(x, y))
                    at->push_back(k);
                else
                    cells.map[keyOf(x, y)].push_back(k);
    }
    template <class Test>
    bool any(const Cells& cells, const std::vector<std::size_t>& wide, const ZqRect_t_& r, const Test& test) const {
        for (std::size_t k : wide)
            if (test(k))
                return true;
        const std::int32_t x1 = cells.of(r.x1), x2 = cells.of(r.x2), y1 = cells.of(r.y1), y2 = cells.of(r.y2);
        if (cells.dense) {
            const std::int32_t fromX = std::max(x1, cells.x0), toX = std::min(x2, cells.x0 + cells.columns - 1);
            const std::int32_t fromY = std::max(y1, cells.y0), toY = std::min(y2, cells.y0 + cells.rows - 1);
            for (std::int32_t y = fromY; y <= toY; ++y)
                for (std::int32_t x = fromX; x <= toX; ++x) {
                    const std::size_t at = std::size_t(std::int64_t(y - cells.y0) * cells.columns + (x - cells.x0));
                    for (std::uint32_t k = cells.starts[at]; k < cells.starts[at + 1]; ++k)
                        if (test(cells.items[k]))
                            return true;
                }
            return false;
        }
        for (std::int32_t y = y1; y <= y2; ++y)
            for (std::int32_t x = x1; x <= x2; ++x) {
                if (const std::vector<std::size_t>* at = cells.inBlock(x, y)) {
                    for (std::size_t k : *at)
                        if (test(k))
                            return true;
                } else if (!cells.map.empty()) {
                    if (const auto found = cells.map.find(keyOf(x, y)); found != cells.map.end())
                        for (std::size_t k : found->second)
                            if (test(k))
                                return true;
                }
            }
        return false;
    }

    Zq3dData_t_& rData;
    std::int32_t lGap;
    /// How near two strokes come where they touch on the screen, and that rounded up to whole units.
    double dTouch;
    std::int32_t lTouch;
    /// A drawing as the flags give way to it, its projection taken once: all of its box (a body, a fitting's
    /// symbol), the line between two points (a pipe), or what the element answers.
    struct Drawing {
        ZqElementsABC_t_* e;
        ZqRect_t_ box;
        enum { whole, line, other } taken;
        ZqPoint_t_ a, b;
        bool pointLike = false;
        bool flowing = false;  ///< it shows a flow
        /// Where the further strokes of a line's drawing lie in `aStrokes`.
        std::uint32_t strokesFrom = 0, strokesTo = 0;
    };
    /// How far the place lies from a drawing: from a body's box, or from a pipe's line and its further strokes.
    double apart(const ZqRect_t_& r, const Drawing& d) const {
        if (d.taken != Drawing::line)
            return apart(r, d.box);
        double nearest = apart(r, d.a, d.b);
        for (std::uint32_t k = d.strokesFrom; k < d.strokesTo && nearest > 0; ++k)
            nearest = std::min(nearest, apart(r, aStrokes[k].first, aStrokes[k].second));
        return nearest;
    }
    /// Where a leader may first meet the drawings of other elements: a margin past its start, or half its way on a
    /// short one, so that it may touch what meets where it leaves its element (a valve on its pipe).
    ZqPoint_t_ pastStart(const ZqFlagLeader_t_& l) const {
        const double dx = l.to.x - l.from.x, dy = l.to.y - l.from.y;
        const double length = std::hypot(dx, dy);
        const double skip = std::min(double(lGap), length / 2) / length;
        return ZqPoint_t_(l.from.x + std::int32_t(std::lround(dx * skip)),
                          l.from.y + std::int32_t(std::lround(dy * skip)));
    }
    /// Whether the way from `from` to `to` meets what a pipe draws besides its line, the arrows of its flow, or
    /// comes so near one that the two touch on the screen. They are not spared at the leader's start: a leader that
    /// touches an arrow there reads as ending on it. The arrow at its own point it has left behind.
    bool strokesMet(const Drawing& d, const ZqPoint_t_& from, const ZqPoint_t_& to) const {
        const double reach = dTouch * dTouch;
        for (std::uint32_t k = d.strokesFrom; k < d.strokesTo; ++k) {
            const auto& [a, b] = aStrokes[k];
            if (meet(from, to, a, b) || squaredApart(from, a, b) < reach || squaredApart(to, a, b) < reach ||
                squaredApart(a, from, to) < reach || squaredApart(b, from, to) < reach)
                return true;
        }
        return false;
    }
    /// Whether a leader crosses the one from `from` to `to`, or comes so near it that the two touch on the screen.
    /// Leaders that fan out from one place (a radiator and its valve) meet there without crossing.
    bool leadersTouch(const ZqFlagLeader_t_& l, const ZqPoint_t_& from, const ZqPoint_t_& to) const {
        const double reach = dTouch * dTouch;
        if (from == l.from || squaredApart(from, l.from, l.from) < reach)
            return false;
        return meet(l.from, l.to, from, to) || squaredApart(l.from, from, to) < reach ||
               squaredApart(l.to, from, to) < reach || squaredApart(from, l.from, l.to) < reach ||
               squaredApart(to, l.from, l.to) < reach;
    }
    /// The box grown by the distance at which two strokes touch on the screen.
    ZqRect_t_ touchedBy(const ZqRect_t_& r) const {
        return ZqRect_t_(r.x1 - lTouch, r.y1 - lTouch, r.x2 + lTouch, r.y2 + lTouch);
    }
    static double squaredApart(const ZqPoint_t_& p, const ZqPoint_t_& a, const ZqPoint_t_& b) {
        const double off = apart(p, a, b);
        return off * off;
    }
    static bool sitsOn(const ZqElementsABC_t_* own, const ZqElementsABC_t_* e) {
        for (std::uint16_t k = 0; k < own->getOpenCount(); ++k)
            if (own->open(k).pNeighbour == e)
                return true;
        return false;
    }
    /// Whether the way from `from` to `b` runs through the body or across the line of another element's drawing;
    /// `a` is where a leader from a line may first meet the symbol of a fitting.
    bool drawingMet(const Drawing& d, const ZqPoint_t_& from, const ZqPoint_t_& a, const ZqPoint_t_& b) const {
        if (inscriptionBody(*d.e, rData))
            return true;
        if (d.taken == Drawing::line)
            return meet(from, b, d.a, d.b);
        for (const ZqDrawCommandContainer_t_::Command& c : d.e->winData(rData).aCommands.commands())
            if (c.kind == ZqDrawCommandContainer_t_::Kind::Line && meet(a, b, c.a, c.b))
                return true;
        return false;
    }
    /// The items of the squares that meet `r`, each once: an item kept in several squares is met in each.
    std::vector<std::size_t> metIn(const Cells& cells, const std::vector<std::size_t>& wide, const ZqRect_t_& r) const {
        std::vector<std::size_t> out;
        any(cells, wide, r, [&](std::size_t k) {
            out.push_back(k);
            return false;
        });
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    std::vector<ZqRect_t_> aFlags;
    std::vector<std::pair<ZqPoint_t_, ZqPoint_t_>> aStrokes;
    std::vector<Drawing> aElements;
    std::size_t nFlowing = 0;  ///< of `aElements`, those that show a flow
    ZqRect_t_ aExtent;
    std::vector<std::int32_t> aCovered;
    std::int32_t lCoverStep = 1, lCoverX = 0, lCoverY = 0, lCoverColumns = 0, lCoverRows = 0;
    Cells aFlagCells, aElementCells;
    std::vector<std::pair<ZqPoint_t_, ZqPoint_t_>> aLeaders;
    std::vector<bool> aLeaderDrawn;
    Cells aLeaderCells;
    std::vector<std::size_t> aWideFlags, aWideElements, aWideLeaders;
};

/// A pixel is taken as a 96-dpi one.
constexpr double pixelsPerMillimetre = 96.0 / 25.4;

/// A millimetre on the screen, in the units of the standard projection at the view's zoom.
std::int32_t screenMillimetre(const Zq3dData_t_& data) {
    return std::max<std::int32_t>(1, std::int32_t(std::lround(pixelsPerMillimetre / double(data.getZoom()))));
}

/// Who asks for the flags' places. Either way a flag that gives way keeps its new place as a shift on the screen
/// from its element's place, for this view: it stays beside its element when the element moves, is found again
/// for another zoom, and nothing of it is saved.
enum class Keep {
    /// The user, placing the flags of the chosen elements anew: a second box of theirs that stands in the drawing
    /// (a universal pipe's text at its other end) gives way in the drawing, as part of the undo step.
    placed,
    /// The picture, for flags that came onto it or that a new zoom, projection or screen asks to place anew.
    shifted,
};

/// The flags in the order they take their places anew on the user's word: numbered elements first, in number order
/// (of several with one number the first given), then the others as given.
std::vector<ZqElementsABC_t_*> inNumberOrder(const std::vector<ZqElementsABC_t_*>& given) {
    std::vector<std::pair<std::uint32_t, std::size_t>> numbered;
    for (std::size_t k = 0; k < given.size(); ++k)
        if (!given[k]->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet) && given[k]->getSerialNum(0) > 0)
            numbered.emplace_back(given[k]->getSerialNum(0), k);
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ZqElementsABC_t_*> order;
    std::vector<bool> taken(given.size(), false);
    order.reserve(given.size());
    for (std::size_t k = 0; k < numbered.size(); ++k)
        if (k == 0 || numbered[k].first != numbered[k - 1].first) {
            order.push_back(given[numbered[k].second]);
            taken[numbered[k].second] = true;
        }
    for (std::size_t k = 0; k < given.size(); ++k)
        if (!taken[k])
            order.push_back(given[k]);
    return order;
}

/// Takes the element off the picture where it was drawn, makes the change, and draws it again. Without
/// `searched` the flag stays in the flag search until the caller lays that out anew.
template <class Change>
void drawAgain(Zq3dData_t_& data, ZqElementsABC_t_* e, Zq3dReverse_t_* record, const Change& change,
               bool searched = true) {
    if (record)
        record->willChanged(e);
    data.setMode(1);
    data.textVisible(false);
    e->draw2d(data);
    data.textVisible(true);
    data.setMode(0);
    // A search that is held is laid out anew once the flags have their places.
    if (Zq2dSearchListABC_t_* search = data.getInfoSearchList(); search && searched && !data.holdsFlagSearch())
        search->remove(e);
    change();
    e->draw2d(data);
}

/// The point an element's flag belongs to, in the standard projection.
ZqPoint_t_ flagPoint(Zq3dData_t_& data, ZqElementsABC_t_* e, std::int16_t index) {
    std::uint16_t end = 0;
    return data.projectionStandard(e->getInscriptionStart(end, nullptr, index));
}

/// Moves each flag of `order` that covers another flag or a visible element's drawing to the nearest clear
/// place around the place its element proposes: an earlier flag keeps its place, a later one gives way. The
/// flags of the other elements stand where they are drawn. A flag that goes away from its element gets a leader
/// that strikes out no flag and, where a place allows, crosses no pipe and no body; failing that, the fewest. A flag
/// the picture may leave out takes no place whose leader crosses another leader or an arrow of a flow or starts on
/// one. The places are measured at the view's zoom, the margin kept as a length on the screen. A flag whose element
/// lies in the `area` the screen shows is kept inside it where it can be, and no flag is cut at the screen's edge.
void separateFlags(Zq3dData_t_& data, const std::vector<ZqElementsABC_t_*>& order, std::int16_t index,
                   Zq3dReverse_t_* record, Keep keep, const ZqRect_t_& area = ZqRect_t_()) {
    ZqCalcElementList_t_* elements = data.getElemList();
    if (!elements || order.empty() || data.getZoom() <= 0)
        return;
    std::vector<ZqElementsABC_t_*> sorted(order);
    std::sort(sorted.begin(), sorted.end());
    const double zoom = data.getZoom();
    const std::int32_t gap = screenMillimetre(data);
    // The way a leader would take is kept clear also where the flag stands so near its element that none is
    // drawn: the places do not hang on whether one is.
    constexpr double beside = 0;
    // The steps around a place are as high as a line of text and the margin.
    const std::int32_t line = std::max<std::int32_t>(data.getTextSize(QStringLiteral("Ag")).y, 1);
    // The drawings are kept in squares about as large as they are on average: seen from afar, many small ones
    // share a square of the flags' size; close up, a long pipe would go into many small squares.
    const std::int32_t square = std::max<std::int32_t>(8 * (line + gap), 64);
    double extent = 0;
    std::size_t drawn = 0;
    for (ZqElementsABC_t_* e : *elements)
        if (const ZqRect_t_& box = e->winData(data).aBox; box.isJustified()) {
            extent += std::max(box.x2 - box.x1, box.y2 - box.y1);
            ++drawn;
        }
    const std::int32_t elementSquare = std::clamp<std::int32_t>(
        drawn ? std::int32_t(std::lround(extent / double(drawn))) : square, std::max(square / 8, 8), square);
    FlagRoom room(data, gap, square, elementSquare);
    // How far from its point a flag that gives way by itself may stand: its usual 4 mm and some more; and how far
    // it may go with a leader.
    constexpr double besideMillimetres = 7;
    constexpr double fartherMillimetres = 21;
    // How long a leader may be, in heights of the flag it leads to.
    constexpr double leaderInFlagHeights = 3;
    for (ZqElementsABC_t_* e : *elements) {
        // Flags stand where the net puts them, wherever the pointer rests: its cross is no drawing of the net.
        if (e == data.getMouse() || !e->isVisible(data, -1))
            continue;
        room.takeElement(e);
        if (std::binary_search(sorted.begin(), sorted.end(), e))
            continue;
        for (const ZqRect_t_* r : drawnBoxesOf(data, e, index))
            room.takeFlag(*r);
        for (const ZqDrawnInscription_t_& drawn : e->winData(data).aInscriptions)
            if (drawn.bLeader)
                room.takeLeader({drawn.aLeader[0], drawn.aLeader[1]});
    }
    room.elementsTaken();

    // The places around the given one in steps of the flag's height, nearest first.
    constexpr std::int32_t reach = 12;
    std::vector<std::pair<std::int32_t, std::int32_t>> around;
    for (std::int32_t dy = -reach; dy <= reach; ++dy)
        for (std::int32_t dx = -reach; dx <= reach; ++dx)
            if (dx != 0 || dy != 0)
                around.emplace_back(dx, dy);
    std::stable_sort(around.begin(), around.end(), [](const auto& a, const auto& b) {
        return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
    });
    // Each step's rank in that order, by its place in the square of steps.
    std::vector<std::int32_t> rankOf(std::size_t((2 * reach + 1) * (2 * reach + 1)), 0);
    for (std::size_t k = 0; k < around.size(); ++k)
        rankOf[std::size_t((around[k].second + reach) * (2 * reach + 1) + around[k].first + reach)] = std::int32_t(k);
    /// The places a flag may take, best first: clear of everything with its leader clear of the drawings too,
    /// then clear without the margin, then the least bad of those clear with the margin whose leaders cross a
    /// drawing, then clear of flags only. The least bad leader is the one that seems least to lead elsewhere (it
    /// meets the fewest arrows of flows and other leaders and starts on no other's arrow), then the one that
    /// crosses the fewest pipes and bodies, then the nearest: the places are offered nearest first.
    struct Choice {
        std::optional<ZqRect_t_> clear, close, fallback, least;
        FlagRoom::Crossings leastBy;
        /// Whether the leaders that cross a drawing are weighed at all: where only a clear place will do, they
        /// need not be.
        bool weighed = true;
        /// Whether the place would be weighed as one whose leader crosses a drawing.
        bool weighs(bool route, bool margin) const { return margin && !route && weighed; }
        /// `crossings` tells what the leader meets where the place is weighed.
        void offer(const ZqRect_t_& c, bool route, bool margin, bool touches, const FlagRoom::Crossings& crossings) {
            if (route && margin && !clear)
                clear = c;
            if (route && !touches && !close)
                close = c;
            if (weighs(route, margin) && (!least || crossings < leastBy))
                least = c, leastBy = crossings;
            if (!fallback)
                fallback = c;
        }
        /// The least bad place whose leader only crosses pipes and bodies: one that meets an arrow or another
        /// leader, or starts on an arrow, seems to lead elsewhere, however few it meets.
        std::optional<ZqRect_t_> across() const { return least && leastBy.misleading == 0 ? least : std::nullopt; }
    };
    // A flag whose element lies on the screen keeps to the screen: cut at its edge, a flag reads as nothing. Nor
    // does any other flag stand across the edge, as that of a long main whose middle lies off the screen: it stands
    // wholly on the screen or wholly off it.
    // Only where such a flag finds no place within its reach either way does it stand across the edge rather than
    // be left out.
    bool acrossEdge = false;
    const auto inside = [&](const ZqPoint_t_& point, const ZqRect_t_& c) {
        return !area.isJustified() || area.isIn(c) || (!area.isIn(point) && (acrossEdge || !area.intersect(c)));
    };
    // The leader a flag of `e` at the place would get, as the element draws it; where it starts hangs only on the
    // element, and is asked for each place.
    ZqElementsABC_t_* startOf = nullptr;
    ZqLeaderStart_t_ start;
    // A flag beside its element, no farther from its point or body than this, draws no leader and crosses no
    // other's; unless it lies as near another element's drawing, where the leader tells which it names.
    const double besideLeader = flagBesideReach(data);
    const auto startFor = [&](ZqElementsABC_t_* e, const ZqPoint_t_& point) -> const ZqLeaderStart_t_& {
        if (e != startOf) {
            startOf = e;
            start = leaderStart(*e, data, point, [&](const ZqRect_t_& around, bool flowing) {
                return room.elementsAround(around, flowing);
            });
        }
        return start;
    };
    // Where a flag stands beside its element: by its point, unless a body drawn over the element's line hides it.
    const auto pointShown = [&](ZqElementsABC_t_* e, const ZqPoint_t_& point) {
        return inscriptionBody(*e, data) || !room.bodyOver(point, e);
    };
    const auto besideOf = [&](ZqElementsABC_t_* e, const ZqPoint_t_& point) {
        return pointShown(e, point) ? point : besidePoint(point, startFor(e, point));
    };
    const auto standsBeside = [&](ZqElementsABC_t_* e, const ZqPoint_t_& point, const ZqRect_t_& c) {
        return pointShown(e, point) ? flagStandsBeside(point, inscriptionBody(*e, data), c, besideLeader)
                                    : flagStandsBeside(point, startFor(e, point), c, besideLeader);
    };
    const auto drawsLeader = [&](ZqElementsABC_t_* e, const ZqPoint_t_& point, const ZqRect_t_& c) {
        return !standsBeside(e, point, c) || room.crowded(c, e, besideLeader);
    };
    const auto leaderOf = [&](ZqElementsABC_t_* e, const ZqPoint_t_& point, const ZqRect_t_& c) {
        return flagLeader(point, startFor(e, point), c, beside);
    };
    // Whether a place is free for a flag of `e` from `point`: on the screen, clear of the flags, of their leaders,
    // and its own leader striking out no flag and no longer than `longest`. Where only a place that touches no
    // drawing will do, one that does is passed over before its leader is followed: in a dense net seen from afar,
    // most places are such.
    const auto offerPlace = [&](Choice& choice, ZqElementsABC_t_* e, const ZqPoint_t_& point, const ZqRect_t_& c,
                                bool untouched = false, double longest = std::numeric_limits<double>::infinity()) {
        if (!inside(point, c) || (untouched && !room.clearOfElements(c, false)) || !room.clearOfFlags(c) ||
            !room.clearOfLeaders(c))
            return false;
        const ZqFlagLeader_t_ leader = leaderOf(e, point, c);
        if (!room.clearOfLeader(leader) ||
            std::hypot(double(leader.to.x) - leader.from.x, double(leader.to.y) - leader.from.y) > longest)
            return false;
        // A place clear with the margin is clear without it.
        const bool margin = room.clearOfElements(c);
        const bool touches = !untouched && !margin && !room.clearOfElements(c, false);
        // A leader that crosses another reads as leading to the other's element; it goes round as it goes round
        // a pipe.
        const auto draws = [&] { return drawsLeader(e, point, c); };
        const bool apart = room.apartFromLeaders(leader, draws);
        // Nor does it start on the arrow of another element's flow, where it seems to start from that element.
        const bool route = apart && room.clearOfDrawings(leader, e) && !room.startsOnArrow(leader, e);
        choice.offer(c, route, margin, touches,
                     choice.weighs(route, margin) ? room.crossingsOf(leader, e, draws()) : FlagRoom::Crossings());
        return margin;
    };
    // A flag the user placed draws its leader only where it stands away from its element.
    const auto takePlaced = [&](ZqElementsABC_t_* e, const ZqPoint_t_& point, const ZqRect_t_& r, bool shifted) {
        room.takeFlag(r);
        room.takeLeader(leaderOf(e, point, r), shifted ? drawsLeader(e, point, r) : !standsBeside(e, point, r));
    };
    // A flag that gives way by itself stays beside its element, a few millimetres off its point on the screen.
    // Where several elements share a point (a radiator, its valve and its fittings) their flags need more room
    // than lies beside it: those that find none there go farther, with their leaders, once every other flag
    // has its place beside its own element; but with a leader no longer than three times the flag's height on the
    // screen (at least 7 mm, at most 21 mm), so that a small flag stays closer than a large one. Farther off, across
    // the net, a flag reads as belonging to what lies around it or what its leader crosses. One that finds no clear
    // place so near is left out of the picture at this zoom: text over text reads as neither. Zoomed in, it comes back.
    const double besideReach = besideMillimetres * pixelsPerMillimetre / zoom;
    const double fartherReach = fartherMillimetres * pixelsPerMillimetre / zoom;
    const auto reachOf = [&](const ZqRect_t_& flag) {
        return std::clamp(leaderInFlagHeights * double(flag.y2 - flag.y1), besideReach, fartherReach);
    };
    // Each flag's place as its element proposes it, without the shift it was drawn with.
    std::unordered_map<ZqElementsABC_t_*, ZqRect_t_> proposals;
    for (ZqElementsABC_t_* e : order) {
        const std::vector<ZqRect_t_*> boxes = drawnBoxesOf(data, e, index);
        if (boxes.empty() || boxes.front() != e->getInscriptionRect(std::int16_t(0), index))
            continue;
        const ZqRect_t_& r = *boxes.front();
        const ZqPoint_t_& shift = e->winData(data).aInscriptions[0].aShift;
        const ZqPoint_t_ back(std::int32_t(std::lround(shift.x / zoom)), std::int32_t(std::lround(shift.y / zoom)));
        proposals.emplace(e, ZqRect_t_(r.x1 - back.x, r.y1 - back.y, r.x2 - back.x, r.y2 - back.y));
    }
    // Flags left out leave the flag search at once at the end: one by one, where many lie on one another, each
    // would be looked for among all the others.
    bool searchAnew = false;
    const auto moveTo = [&](ZqElementsABC_t_* e, const ZqPoint_t_& moved, bool hidden, bool crowded = false,
                            bool besidePast = false) {
        ZqDrawnInscription_t_& drawn = e->winData(data).aInscriptions[0];
        drawn.nShiftLines = drawn.aLines.size();
        drawn.nShiftText = drawn.textHash();
        if (moved != drawn.aShift || hidden != drawn.bHidden || crowded != drawn.bCrowded ||
            besidePast != drawn.bBesidePast)
            drawAgain(
                data, e, nullptr,
                [&] {
                    drawn.aShift = moved;
                    drawn.bHidden = hidden;
                    drawn.bCrowded = crowded;
                    drawn.bBesidePast = besidePast;
                },
                !hidden);
        searchAnew = searchAnew || hidden;
    };
    // The rounds of the search: beside the element, then farther with a leader, once every flag has had its
    // chance beside its own.
    enum class Round { beside, farther };
    std::unordered_map<ZqElementsABC_t_*, std::vector<ZqRect_t_>> besideDetours;
    // Each place with its distance and its rank among the steps around, which decides between equal ones; the box
    // relative to the element's point.
    struct Place {
        double distance;
        std::int32_t rank;
        ZqRect_t_ box;
    };
    // The places in their order depend only on where the proposed flag and the body lie from the element's point,
    // and on the round: most flags of a net share these, and the places of one are the places of the others.
    struct Shape {
        bool beside;
        ZqRect_t_ proposed, body;
        ZqPoint_t_ lead;
        bool operator==(const Shape&) const = default;
    };
    struct ShapeHash {
        std::size_t operator()(const Shape& s) const {
            std::uint64_t h = s.beside ? 1 : 0;
            for (const std::int32_t v : {s.proposed.x1, s.proposed.y1, s.proposed.x2, s.proposed.y2, s.body.x1,
                                         s.body.y1, s.body.x2, s.body.y2, s.lead.x, s.lead.y})
                h = (h ^ std::uint32_t(v)) * 1099511628211ull;
            return std::size_t(h);
        }
    };
    std::unordered_map<Shape, std::vector<Place>, ShapeHash> placesOf;
    const auto place = [&](ZqElementsABC_t_* e, Round round) {
        const bool beside = round == Round::beside;
        const auto found = proposals.find(e);
        if (found == proposals.end())
            return true;
        const ZqRect_t_& given = found->second;
        const ZqPoint_t_ at = flagPoint(data, e, index);
        const ZqRect_t_* bodyAt = inscriptionBody(*e, data);
        // The places are worked out about the origin and moved to the element's point afterwards.
        const auto relative = [&](const ZqRect_t_& r) {
            return ZqRect_t_(r.x1 - at.x, r.y1 - at.y, r.x2 - at.x, r.y2 - at.y);
        };
        const ZqPoint_t_ point(0, 0);
        const ZqRect_t_ proposed = relative(given);
        const bool inBody = bodyAt && bodyAt->isJustified() && bodyAt->isIn(at);
        const ZqRect_t_ bodyBox = inBody ? relative(*bodyAt) : ZqRect_t_();
        const ZqRect_t_* body = inBody ? &bodyBox : nullptr;
        // Where bodies drawn over a pipe hide its point (a radiator along a main, seen from above), its flag stands
        // beside the place its leader starts from past them: how far its flag may go, and which places are nearest,
        // count from there.
        const ZqPoint_t_ seen = besideOf(e, at);
        const ZqPoint_t_ lead(seen.x - at.x, seen.y - at.y);
        const auto there = [&](const ZqRect_t_& r) {
            return ZqRect_t_(r.x1 + at.x, r.y1 + at.y, r.x2 + at.x, r.y2 + at.y);
        };
        // Squares of lengths: the places are compared by them, and that many times over.
        const auto squared = [](double dx, double dy) { return dx * dx + dy * dy; };
        const auto distanceFrom = [&](const ZqPoint_t_& p, const ZqRect_t_& c) {
            return squared(std::max({0.0, double(c.x1 - p.x), double(p.x - c.x2)}),
                           std::max({0.0, double(c.y1 - p.y), double(p.y - c.y2)}));
        };
        // How long a leader to the place would be: from the body's edge where the element has one.
        const auto leaderLength = [&](const ZqRect_t_& c) {
            const ZqFlagLeader_t_ l = flagLeader(lead, body, c, 0);
            return squared(double(l.to.x - l.from.x), double(l.to.y - l.from.y));
        };
        // The places around in steps of the flag's height, those nearest to the element's point first.
        const std::int32_t step = std::max<std::int32_t>(proposed.y2 - proposed.y1 + gap, 2 * gap);
        // A place more steps away than the reach, the body and the flag's own extent from the point cannot be
        // near enough.
        const double within = beside ? besideReach : reachOf(proposed);
        const bool fromBody = !beside && body;
        const double bodyX = fromBody ? std::max(point.x - body->x1, body->x2 - point.x) : 0;
        const double bodyY = fromBody ? std::max(point.y - body->y1, body->y2 - point.y) : 0;
        const double farX = within + bodyX + std::abs(lead.x) +
                            std::max(std::abs(proposed.x1 - point.x), std::abs(proposed.x2 - point.x));
        const double farY = within + bodyY + std::abs(lead.y) +
                            std::max(std::abs(proposed.y1 - point.y), std::abs(proposed.y2 - point.y));
        const std::int32_t kx = std::min<std::int32_t>(reach, std::int32_t(std::floor(farX / step)));
        const std::int32_t ky = std::min<std::int32_t>(reach, std::int32_t(std::floor(farY / step)));
        const Shape shape{beside, proposed, beside ? ZqRect_t_() : bodyBox, lead};
        const auto known = placesOf.find(shape);
        std::vector<Place>& places = known != placesOf.end() ? known->second : placesOf[shape];
        if (known == placesOf.end()) {
            // The shift is kept in whole pixels: each place is asked where the flag will be drawn.
            std::array<std::int32_t, 2 * reach + 1> drawnAt;
            for (std::int32_t k = -reach; k <= reach; ++k)
                drawnAt[std::size_t(k + reach)] =
                    std::int32_t(std::lround(double(std::lround(k * step * zoom)) / zoom));
            places.reserve(std::size_t(2 * kx + 1) * std::size_t(2 * ky + 1));
            for (std::int32_t dy = -ky; dy <= ky; ++dy)
                for (std::int32_t dx = -kx; dx <= kx; ++dx) {
                    if (dx == 0 && dy == 0)
                        continue;
                    const std::int32_t x = drawnAt[std::size_t(dx + reach)], y = drawnAt[std::size_t(dy + reach)];
                    const ZqRect_t_ c(proposed.x1 + x, proposed.y1 + y, proposed.x2 + x, proposed.y2 + y);
                    const double d = distanceFrom(lead, c);
                    if (beside ? d <= within * within : leaderLength(c) <= within * within)
                        places.push_back({d, rankOf[std::size_t((dy + reach) * (2 * reach + 1) + dx + reach)], c});
                }
            std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
                return a.distance < b.distance || (a.distance == b.distance && a.rank < b.rank);
            });
        }
        // Beside its element a flag may come closer to a drawing than the margin, as long as it touches none and
        // its leader crosses none.
        // A place beside the element that was no use there is none farther either: the room only fills. Only one
        // whose leader crosses a drawing may serve now, and those were noted.
        Choice choice;
        choice.weighed = !beside;
        const auto noted = besideDetours.find(e);
        const std::vector<ZqRect_t_>* detours = noted != besideDetours.end() ? &noted->second : nullptr;
        const auto search = [&] {
            for (const Place& p : places) {
                const ZqRect_t_ box = there(p.box);
                if (!beside && p.distance <= besideReach * besideReach &&
                    (!detours || std::find(detours->begin(), detours->end(), box) == detours->end()))
                    continue;
                // The leader may start farther along the line than the search above reckons, past an arrow it would
                // touch nearer: it is held to the same bound.
                if (offerPlace(choice, e, at, box, true, beside ? std::numeric_limits<double>::infinity() : within) &&
                    beside)
                    besideDetours[e].push_back(box);
                if (choice.clear)
                    break;
            }
        };
        search();
        if (!beside && !choice.clear && !choice.close && !choice.across() && area.isJustified() && !area.isIn(at)) {
            acrossEdge = true;
            choice = Choice();
            search();
            acrossEdge = false;
        }
        // Where no clear place is left, the one whose leader crosses the fewest pipes and bodies. A flag whose every
        // place has a leader that meets an arrow or another leader is left out: its leader would name another
        // element as much as its own.
        std::optional<ZqRect_t_> to = choice.clear ? choice.clear : choice.close;
        if (!beside && !to)
            to = choice.across();
        if (!to && beside)
            return false;
        if (!to) {
            moveTo(e, ZqPoint_t_(0, 0), true);
            return true;
        }
        // The drawing tells by the point whether a flag stands beside its element; where a body hides the point, the
        // layout tells it which way it decided.
        const bool leads = drawsLeader(e, at, *to);
        const bool nearPoint = flagStandsBeside(at, inscriptionBody(*e, data), *to, besideLeader);
        moveTo(e,
               ZqPoint_t_(std::int32_t(std::lround((to->x1 - given.x1) * zoom)),
                          std::int32_t(std::lround((to->y1 - given.y1) * zoom))),
               false, leads && nearPoint, !leads && !nearPoint);
        if (const ZqRect_t_* r = e->getInscriptionRect(std::int16_t(0), index); r && r->isJustified())
            takePlaced(e, at, *r, true);
        return true;
    };
    // A flag whose element's place is clear of the drawings, of the standing flags and of every other new flag
    // stays there, unless it lies there as near another element's drawing as its own, or a body drawn over its
    // element's line hides the point it stands by; the others then give way in
    // their order. Where the flags want more room than a large net seen
    // from afar has, each searches only the few places near its element, and those that find none are left out.
    FlagRoom proposed(data, gap, square, square);
    for (ZqElementsABC_t_* e : order)
        if (const auto found = proposals.find(e); found != proposals.end())
            proposed.takeFlag(found->second);
    std::vector<ZqElementsABC_t_*> moving;
    for (ZqElementsABC_t_* e : order) {
        const auto found = proposals.find(e);
        if (found == proposals.end())
            continue;
        const ZqRect_t_& r = found->second;
        const ZqPoint_t_ at = flagPoint(data, e, index);
        if (!proposed.touchesOthers(r) && room.clearOfFlags(r) && room.clearOfElements(r) && inside(at, r) &&
            !drawsLeader(e, at, r)) {
            moveTo(e, ZqPoint_t_(0, 0), false);
            room.takeFlag(r);
        } else {
            moving.push_back(e);
        }
    }
    std::vector<ZqElementsABC_t_*> farther;
    for (ZqElementsABC_t_* e : moving)
        if (!place(e, Round::beside))
            farther.push_back(e);
    for (ZqElementsABC_t_* e : farther)
        place(e, Round::farther);
    if (keep == Keep::placed) {
        for (ZqElementsABC_t_* e : order)
            for (ZqRect_t_* r : drawnBoxesOf(data, e, index)) {
                if (proposals.count(e) && r == e->getInscriptionRect(std::int16_t(0), index))
                    continue;
                const ZqRect_t_ at = *r;
                const ZqPoint_t_ from = flagPoint(data, e, index);
                // A flag that stands away from its element already has its leader, which must stay clear too.
                const ZqDrawnInscription_t_& drawn =
                    e->winData(data).aInscriptions[r == e->getInscriptionRect(std::int16_t(0), index) ? 0 : 1];
                const std::optional<ZqFlagLeader_t_> leads =
                    drawn.bLeader ? std::optional<ZqFlagLeader_t_>({drawn.aLeader[0], drawn.aLeader[1]}) : std::nullopt;
                ZqRect_t_ to = at;
                if (!room.clearOfFlags(at) || !room.clearOfLeaders(at) || !room.clearOfElements(at) ||
                    !inside(from, at) || (leads && !room.clearOfLeader(*leads))) {
                    const std::int32_t step = std::max<std::int32_t>(at.y2 - at.y1 + gap, 2 * gap);
                    Choice choice;
                    for (const auto& [dx, dy] : around) {
                        offerPlace(
                            choice, e, from,
                            ZqRect_t_(at.x1 + dx * step, at.y1 + dy * step, at.x2 + dx * step, at.y2 + dy * step));
                        if (choice.clear)
                            break;
                    }
                    // A box that stands in the drawing is not left out: failing a clear place, the least bad.
                    to = choice.clear   ? *choice.clear
                         : choice.close ? *choice.close
                         : choice.least ? *choice.least
                                        : choice.fallback.value_or(at);
                }
                if (to != at)
                    drawAgain(data, e, record, [&] { *r = to; });
                if (to != at) {
                    takePlaced(e, from, *r, false);
                } else {
                    room.takeFlag(*r);
                    if (leads)
                        room.takeLeader(*leads);
                }
            }
    }
    if (Zq2dSearchListABC_t_* search = data.getInfoSearchList(); search && searchAnew && !data.holdsFlagSearch()) {
        search->removeAllElements();
        for (ZqElementsABC_t_* e : *elements)
            if (!drawnBoxesOf(data, e, index).empty())
                search->add(e);
    }
}

}  // namespace

bool Zq3dData_t_::showViewDlg(bool& viewChanged) {
    ZqDataContainer_t_* dc = pDataContainer;
    Dialogs& dialogs = windowDialogs(dc);
    ZqLinkContainer_t_& link = dc->link();
    corelib::IZqRecordset* rs = dc->calcData() ? dc->calcData()->pViewSettings : nullptr;
    // The status bar shows the range in force afterwards, also when the dialog was cancelled or failed.
    const auto body = [&]() -> bool {
        const bool adjusted = dc->adjustDxf();
        DxfRecord old;
        if (adjusted && getFlag(DxfVisible)) {
            old = placeOf(*rs);
            old.path = rs->text(QStringLiteral("DxfPath"));
        }
        ZqViewValues_t_ values;
        values.projKind = eProjection;
        values.projAlpha = fAlpha;
        values.projBeta = fBeta;
        values.viewAll = getFlag(AllVisible) != 0;
        values.dxfOn = getFlag(DxfVisible) != 0;
        values.dxfColored = getFlag(DxfColored) != 0;
        values.layers = dc->dxf().isEmpty() ? nullptr : &dc->dxf().layers();
        if (!dialogs.showView(values, rs))
            return false;

        bool changed = values.projKind != eProjection || values.projAlpha != fAlpha || values.projBeta != fBeta;
        if (changed)
            setProjection(values.projKind, values.projAlpha, values.projBeta);

        const bool onRecord = rs && rs->Ok();
        const QString path = onRecord ? rs->text(QStringLiteral("DxfPath")) : QString();
        const bool newFile = path != old.path;
        if (newFile)
            dc->discardDxf();
        // The window takes the recordset's position as it stands, also when it points at no record.
        if (rs)
            dc->lDxfNumber = rs->ActualPos();
        if (values.dxfReload)
            dc->resetDxf();

        if (!values.dxfOn || !onRecord) {
            resetFlag(DxfVisible);
        } else {
            setFlag(DxfVisible);
            if (values.dxfReload || newFile) {
                const ZqBusy_t_ busy(&dialogs);
                dc->loadDxf(false, true);
            } else {
                const DxfRecord now = placeOf(*rs);
                const bool moved = now.pos.x != old.pos.x || now.pos.y != old.pos.y || now.pos.z != old.pos.z;
                if (!adjusted || moved || now.upper != old.upper || now.lower != old.lower) {
                    changed = true;
                    vDxfPos = ZqVectorFrame_t_::calcMeterToInternal(now.pos);
                    turnRangeRound(*rs);
                }
            }
        }

        values.dxfColored ? setFlag(DxfColored) : resetFlag(DxfColored);
        if (values.viewAll || !(rs && rs->Ok())) {
            setFlag(AllVisible);
        } else {
            // Also without a background shown, a range upside down would hide everything: it is turned round.
            turnRangeRound(*rs);
            lUpperVisible = ZqVectorFrame_t_::calcMeterToInternal(rs->real(QStringLiteral("upperVisible")));
            lLowerVisible = ZqVectorFrame_t_::calcMeterToInternal(rs->real(QStringLiteral("lowerVisible")));
            resetFlag(AllVisible);
        }
        viewChanged = changed;
        return true;
    };
    bool confirmed = false;
    try {
        confirmed = body();
    } catch (...) {
        link.initVisibleRangeInStatusBar();
        throw;
    }
    link.initVisibleRangeInStatusBar();
    return confirmed;
}

bool Zq3dData_t_::showFlagMoveDlg() {
    ZqDataContainer_t_* dc = pDataContainer;
    Dialogs& dialogs = windowDialogs(dc);
    std::int32_t scope = dc->hasSelected() ? ZqFlagMoveScope_selected : ZqFlagMoveScope_visible;
    std::int32_t kind = dc->flagMove;
    if (pInscriptions)
        pInscriptions->initDebugFlags();
    if (!dialogs.showFlagMove(scope, kind))
        return false;
    dc->flagMove = kind;

    const std::int16_t index = getInfoRectIndex();
    auto record = std::make_unique<Zq3dReverse_t_>(ZqMode_ShowFlagMove);
    record->bKeepsSelection = true;
    const ZqBusy_t_ busy(&dialogs);
    ZqNameTable_t_<ZqElementInfo_t_>& flags = dc->link().labels().aFlagInfo;
    ZqElementInfo_t_** kernel = flags.kernel.empty() ? nullptr : flags.kernel.data();
    ZqElementInfo_t_** module = flags.module.empty() ? nullptr : flags.module.data();

    std::vector<ZqElementsABC_t_*> chosen;
    // A pipe inside a straight run answers for its run only where it is the run's first, yet each pipe of the run
    // writes a flag of its own: one that shows a flag on the picture is taken too, or it would stay where a sort
    // put it, off the screen; and so is one whose flag was left out for want of room, or it would stay left out
    // where the next zoom to this scale shows it.
    const auto take = [&](ZqElementsABC_t_* e) {
        if (pInscriptions)
            pInscriptions->setTestMode();
        if (e->getInscription(*this, nullptr, kernel, module, false) || !drawnBoxesOf(*this, e, index).empty() ||
            e->winData(*this).aInscriptions[0].bHidden)
            chosen.push_back(e);
    };
    if (scope == ZqFlagMoveScope_selected) {
        for (std::uint32_t id : dc->selected())
            if (ZqElementsABC_t_* e = pElemList->getElem(id))
                take(e);
    } else {
        for (ZqElementsABC_t_* e : *pElemList)
            if (scope != ZqFlagMoveScope_visible || e->isVisible(*this, -1))
                take(e);
    }
    if (pInscriptions)
        pInscriptions->resetTestMode();

    drawSelection(false);
    // Each flag comes off the picture and out of the flag search, and forgets its place.
    setMode(1);
    for (ZqElementsABC_t_* e : chosen) {
        record->willChanged(e);
        textVisible(false);
        e->draw2d(*this);
        textVisible(true);
        if (pInfoSearchList)
            pInfoSearchList->remove(e);
        e->resetInscriptionRect(index);
        ZqDrawnInscription_t_& drawn = e->winData(*this).aInscriptions[0];
        drawn.aShift = ZqPoint_t_(0, 0);
        drawn.bHidden = false;
        drawn.bCrowded = false;
        drawn.bBesidePast = false;
    }
    setMode(0);
    // Numbered elements place their flags first, in number order, so that a later flag gives way to an earlier
    // one; of several elements with one number the first collected goes.
    const std::vector<ZqElementsABC_t_*> order = inNumberOrder(chosen);
    for (ZqElementsABC_t_* e : order) {
        const ZqRect_t_* box = e->getInscriptionRect(std::int16_t(0), index);
        if (box && !box->isJustified())
            e->draw2d(*this);
    }
    // They give way as the flags of a zoom do, and like those keep to the screen where their elements lie on it.
    // Placed by the program, not by the user, each is placed anew at the next zoom as every such flag is.
    separateFlags(*this, order, index, record.get(), Keep::placed, pCanvas ? pCanvas->visibleArea() : ZqRect_t_());
    noteShownFlags();

    // Flags that move change no element the selection names: it stays valid and drawn, or the next rectangle would
    // toggle against a selection the picture no longer shows.
    const bool wasVoid = dc->getFlag(ZqDataContainer_t_::SelectionVoid) != 0;
    dc->saveUndo(std::move(record), true);
    if (!wasVoid)
        dc->resetFlag(ZqDataContainer_t_::SelectionVoid);
    ZqModeABC_t_* mode = dc->currentMode();
    if (mode && mode->getFlag(ZqModeABC_t_::ZqModeFlag_ShowsSelection))
        drawSelection(true);
    return true;
}

bool Zq3dData_t_::previewFlagPlace(ZqElementsABC_t_& e, ZqRect_t_& flag) {
    if (!pElemList || getZoom() <= 0 || !flag.isJustified() ||
        !(bDrawsPreview || e.getWorkFlag(ZqElementsABC_t_::ZqWork_Adding)))
        return true;
    const std::int16_t index = getInfoRectIndex();
    const std::int32_t gap = screenMillimetre(*this);
    // Only a place a few millimetres off the proposed one still reads as its element's flag, with no leader.
    const double reach = 7 * pixelsPerMillimetre / double(getZoom());
    const std::int32_t step = std::max<std::int32_t>(flag.y2 - flag.y1 + gap, 2 * gap);
    const std::int32_t steps = std::max<std::int32_t>(1, std::int32_t(std::ceil(reach / step)));
    const std::int32_t far = steps * step + gap;
    const ZqRect_t_ region(flag.x1 - far, flag.y1 - far, flag.x2 + far, flag.y2 + far);
    // The flags on the picture, and for an element the mode adds the bodies drawn there too, the radiator being
    // dragged and the one a pair leaves among them: a flag on a body hides the body and reads as its own. An element
    // of the net that the mode draws again (a main its tees cut, a chosen one) keeps the flag the picture gave it.
    // The element drawn may be the mode's own object rather than the net's. One the picture has shown no flag of
    // yet, as a piece of a main the mode's tee cuts off, has no such flag to keep: it keeps off the bodies too.
    const std::uint64_t key = std::uint64_t(e.getId()) << 1 | std::uint64_t(index == 1);
    const bool added = e.getWorkFlag(ZqElementsABC_t_::ZqWork_Adding) != 0 ||
                       !std::binary_search(aShownFlags.begin(), aShownFlags.end(), key);
    std::vector<ZqRect_t_> taken;
    const auto takeBody = [&](ZqElementsABC_t_& of) {
        if (const ZqRect_t_* body = inscriptionBody(of, *this);
            added && body && body->isJustified() && body->intersect(region))
            taken.push_back(*body);
    };
    // So are the lines the pipes draw there, the arrows of a calculated flow among them, and the symbols of the
    // fittings, as the flags of the net keep off them: a flag across a main reads as the main's.
    std::vector<std::pair<ZqPoint_t_, ZqPoint_t_>> strokes;
    const auto takeDrawing = [&](ZqElementsABC_t_& of) {
        if (!added)
            return;
        const ZqWinData_t_& drawn = of.winData(*this);
        const bool drawnHere = drawn.aBox.isJustified() && drawn.aBox.intersect(region);
        if (of.getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike)) {
            if (drawnHere)
                taken.push_back(drawn.aBox);
            return;
        }
        ZqVectorLong_t_ a, b;
        if (!of.nearLine(a, b))
            return;
        // A piece of a main that the preview cuts may come onto the picture only after this flag: its line is
        // known before it is drawn.
        const ZqPoint_t_ from = projectionStandard(a), to = projectionStandard(b);
        if (ZqRect_t_(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y))
                .intersect(region))
            strokes.emplace_back(from, to);
        if (drawnHere)
            for (const ZqDrawCommandContainer_t_::Command& c : drawn.aCommands.commands())
                if (c.kind == ZqDrawCommandContainer_t_::Kind::Line)
                    strokes.emplace_back(c.a, c.b);
    };
    takeBody(e);
    takeDrawing(e);
    for (ZqElementsABC_t_* other : *pElemList) {
        if (other == &e)
            continue;
        if (other != pMouse && other->isVisible(*this, -1)) {
            takeBody(*other);
            takeDrawing(*other);
        }
        for (const ZqRect_t_* r : drawnBoxesOf(*this, other, index))
            if (r->intersect(region))
                taken.push_back(*r);
    }
    const auto clear = [&](const ZqRect_t_& c) {
        const ZqRect_t_ wide(c.x1 - gap, c.y1 - gap, c.x2 + gap, c.y2 + gap);
        return std::none_of(taken.begin(), taken.end(), [&](const ZqRect_t_& r) { return wide.intersect(r); }) &&
               std::none_of(strokes.begin(), strokes.end(), [&](const auto& s) {
                   return ZqWqInterface_t_::meetsWindow({wide.x1, wide.y1}, {wide.x2, wide.y2}, s.first, s.second);
               });
    };
    if (clear(flag))
        return true;
    // The places around in steps of the flag's height, nearest first; of two as near, the first in rows from above.
    std::vector<std::pair<double, ZqRect_t_>> around;
    for (std::int32_t dy = -steps; dy <= steps; ++dy)
        for (std::int32_t dx = -steps; dx <= steps; ++dx) {
            const double d = std::hypot(double(dx), double(dy)) * step;
            if ((dx != 0 || dy != 0) && d <= reach + step / 2.0)
                around.emplace_back(
                    d, ZqRect_t_(flag.x1 + dx * step, flag.y1 + dy * step, flag.x2 + dx * step, flag.y2 + dy * step));
        }
    std::stable_sort(around.begin(), around.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [d, c] : around)
        if (clear(c)) {
            flag = c;
            return true;
        }
    return false;
}

std::vector<ZqElementsABC_t_*> Zq3dData_t_::noteShownFlags() {
    std::vector<ZqElementsABC_t_*> fresh;
    std::vector<std::uint64_t> shown;
    if (!pElemList || !pInfoSearchList || !drawsOwnPicture() || !shownInscriptionFlags()) {
        aShownFlags.clear();
        aFlagSight.reset();
        return fresh;
    }
    const std::int16_t index = getInfoRectIndex();
    for (ZqElementsABC_t_* e : *pElemList) {
        const std::uint64_t key = std::uint64_t(e->getId()) << 1 | std::uint64_t(index == 1);
        // A flag left out for want of room is known all the same: given back by an undo as it stood before, it
        // comes back where it stood, not as a new flag that gives way to those around it.
        if (e->winData(*this).aInscriptions[0].bHidden && e->isVisible(*this, -1)) {
            shown.push_back(key);
            continue;
        }
        if (drawnBoxesOf(*this, e, index).empty())
            continue;
        shown.push_back(key);
        ZqDrawnInscription_t_& drawn = e->winData(*this).aInscriptions[0];
        const ZqRect_t_* box = e->getInscriptionRect(std::int16_t(0), index);
        const bool moved = box && drawn.aNoted.isJustified() && *box != drawn.aNoted &&
                           !e->storedInscriptionRect(index == 1 ? 1 : 0).isJustified();
        if (moved || !std::binary_search(aShownFlags.begin(), aShownFlags.end(), key))
            fresh.push_back(e);
        drawn.aNoted = box ? *box : ZqRect_t_();
    }
    std::sort(shown.begin(), shown.end());
    aShownFlags = std::move(shown);
    return fresh;
}

Zq3dData_t_::FlagSight_t_ Zq3dData_t_::flagSight() const {
    const bool everyHeight = getFlag(AllVisible);
    return {getZoom(),
            eProjection,
            fAlpha,
            fBeta,
            pCanvas ? pCanvas->visibleArea() : ZqRect_t_(),
            everyHeight ? 0 : getLowerVisible(),
            everyHeight ? 0 : getUpperVisible(),
            pDataContainer ? pDataContainer->link().labels().nFlagReads : 0};
}

void Zq3dData_t_::forgetFlagsLeftOut() {
    if (!pElemList || !drawsOwnPicture() || !shownInscriptionFlags() || aFlagSight == flagSight())
        return;
    for (ZqElementsABC_t_* e : *pElemList)
        e->winData(*this).aInscriptions[0].bHidden = false;
}

std::size_t Zq3dData_t_::flagsLeftOut() {
    if (!pElemList || !drawsOwnPicture() || !shownInscriptionFlags())
        return 0;
    return std::size_t(std::count_if(pElemList->begin(), pElemList->end(), [this](ZqElementsABC_t_* e) {
        return e->winData(*this).aInscriptions[0].bHidden && e->isVisible(*this, -1);
    }));
}

void Zq3dData_t_::placeNewFlags() {
    if (!drawsOwnPicture())
        return;
    // A flag shows what its element holds now. An edit may change the lines of an element it did not draw again,
    // or drew while it was under way: a pipe whose partner was turned or placed after it, or taken away. Such a
    // flag is drawn again with its lines; a whole drawing has just written every flag.
    if (pElemList && shownInscriptionFlags() && !holdsFlagSearch()) {
        const std::int16_t index = getInfoRectIndex();
        const std::int32_t mode = lCanvasMode;
        for (ZqElementsABC_t_* e : *pElemList) {
            const ZqWinData_t_& win = e->winData(*this);
            bool stale = false;
            for (std::int16_t k = 0; k < 2 && !stale; ++k) {
                const std::vector<ZqDrawnInscription_t_::Line>& lines = win.aInscriptions[k].aLines;
                ZqRect_t_* box = lines.empty() ? nullptr : e->getInscriptionRect(k, index);
                if (!box)
                    continue;
                const std::vector<QString> now = e->inscriptionTexts(*this, *box);
                stale = now.size() != lines.size() ||
                        !std::equal(now.begin(), now.end(), lines.begin(),
                                    [](const QString& a, const ZqDrawnInscription_t_::Line& b) { return a == b.text; });
            }
            if (stale)
                drawAgain(*this, e, nullptr, [] {});
        }
        setMode(mode);
    }
    // A flag new to the picture, a copy's among them, comes with no size of its own yet: it takes a free place
    // beside the others as a new flag does, and the flags the step did not touch stay where they stood.
    const std::vector<std::uint64_t> before = aShownFlags;
    std::vector<ZqElementsABC_t_*> fresh = noteShownFlags();
    if (!aShownFlags.empty() || aFlagSight) {
        // A flag keeps its size on the screen: at another zoom or in another projection its elements lie closer
        // together or farther apart. A pan or another window size moves the screen's edges, which the flags of the
        // elements near them keep to, and other ticked lines give every flag another size. Every flag that no user
        // placed is then given its place anew, as if all were shown for the first time, so that a zoom gives the
        // same places however it was reached.
        const FlagSight_t_ sight = flagSight();
        const std::int16_t index = getInfoRectIndex();
        const bool anew = aFlagSight != sight;
        // A flag whose lines an edit or a calculation changed (a pipe cut by a tee, an element numbered anew) has
        // another size: it gives way anew as a new flag does, among the flags that stand, which stay where they
        // are.
        std::vector<ZqElementsABC_t_*> changed;
        for (ZqElementsABC_t_* e : *pElemList) {
            ZqDrawnInscription_t_& drawn = e->winData(*this).aInscriptions[0];
            const std::uint64_t key = std::uint64_t(e->getId()) << 1 | std::uint64_t(index == 1);
            if (!std::binary_search(before.begin(), before.end(), key)) {
                drawn.nShiftLines = 0;
                continue;
            }
            if (drawn.nShiftLines != 0 && !drawn.aLines.empty() &&
                (drawn.nShiftLines != drawn.aLines.size() || drawn.nShiftText != drawn.textHash()))
                changed.push_back(e);
        }
        aFlagSight = sight;
        if (anew)
            ++nFlagLayouts;
        if (!anew)
            for (ZqElementsABC_t_* e : changed)
                if (std::find(fresh.begin(), fresh.end(), e) == fresh.end())
                    fresh.push_back(e);
        if (anew) {
            // A flag left out for want of room is drawn again, to ask for its room at this zoom.
            const std::int32_t mode = lCanvasMode;
            for (ZqElementsABC_t_* e : *pElemList)
                if (ZqDrawnInscription_t_& drawn = e->winData(*this).aInscriptions[0]; drawn.bHidden) {
                    drawn.bHidden = false;
                    if (e->isVisible(*this, -1))
                        drawAgain(*this, e, nullptr, [] {});
                }
            setMode(mode);
            noteShownFlags();
            fresh.clear();
            for (ZqElementsABC_t_* e : *pElemList)
                if (!drawnBoxesOf(*this, e, index).empty())
                    fresh.push_back(e);
        }
    }
    if (fresh.empty())
        return;
    // A flag that the user or the net file placed keeps its place; a new one that stands where its element
    // proposes gives way where it would cover a flag or a drawing.
    const std::int16_t index = getInfoRectIndex();
    std::vector<ZqElementsABC_t_*> given;
    for (ZqElementsABC_t_* e : fresh)
        if (!e->storedInscriptionRect(index == 1 ? 1 : 0).isJustified())
            given.push_back(e);
    // In the order "Beschriftung neu setzen…" places them, so that a zoom back to its scale gives its places.
    const std::int32_t mode = lCanvasMode;
    separateFlags(*this, inNumberOrder(given), index, nullptr, Keep::shifted,
                  pCanvas ? pCanvas->visibleArea() : ZqRect_t_());
    setMode(mode);
    // A flag left out is no flag on the picture, and one drawn again at its new place is no new one.
    noteShownFlags();
}

}  // namespace bldmodel
