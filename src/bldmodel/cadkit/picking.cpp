/*
 * Finds entities by drawing them again. Ordinary drawing leaves each entity a 16-bit mask per
 * tracked viewport, one bit for each cell of a 4 by 4 grid, and a pick redraws just the entities
 * whose mask shares a cell with the point or rectangle. All state lies in `view.pick`: `redraw`
 * names the entity at work there, and `wq_pick_test` measures its figures, which leaves either a
 * nearest entity or a longer pick list. Viewport 0 must be tracked and its cells marked before a
 * pick can find anything.
 */
#include "bldmodel/cadkit/picking.h"

#include "bldmodel/cadkit/kinds.h"

#include <algorithm>
#include <cmath>

namespace cadkit {

namespace {

/// Whether a pick draws the kind again.
bool pickable(EntityType t, bool rect) {
    const KindInfo* kind = kindByType(t);
    return kind && kind->display && (kind->shownIn & (rect ? shownByRectPick : shownByPointPick));
}

/// Draws the entity again in pick mode; what drawing reports (warnings, kinds not drawn) stays
/// as the drawing left it.
void redraw(DisplayView& view, const Entity& e) {
    const QStringList warnings = view.warnings;
    const auto undrawn = view.undrawn;
    const Entity* marking = view.pick.marking;
    view.pick.marking = &e;
    // The entity picked is the top-level one, also while an insert draws its children.
    const Entity* current = view.current_entity;
    view.current_entity = &e;
    wq_display_entity(view, e);
    view.current_entity = current;
    view.pick.marking = marking;
    view.warnings = warnings;
    view.undrawn = undrawn;
}

// Takes the marked entity as the best so far if `t` is within the aperture and nearer than `best`
// by more than the tolerance. Of two entities equally far away, the one drawn first therefore
// stays. With an aperture of 5 and a best of 3, a distance of 2 replaces it; 3 and 7 do not.
void candidate(DisplayView& view, double t) {
    PickState& p = view.pick;
    const double d = p.aperture;
    if (t <= d + tol(d) && p.best - tol(p.best) > t) {
        p.best = t;
        p.picked = p.marking;
        p.hit = view.current_entity ? view.current_entity : p.marking;
    }
}

double distance(const Pnt2& a, const Pnt2& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

bool inside(const Pnt2& p, const std::array<double, 4>& r) {
    const double l = std::min(r[0], r[2]), rr = std::max(r[0], r[2]);
    const double t = std::min(r[1], r[3]), b = std::max(r[1], r[3]);
    return p.x >= l - tol(l) && p.x <= rr + tol(rr) && p.y >= t - tol(t) && p.y <= b + tol(b);
}

/// Whether the segments a-b and c-d cross or touch.
bool crosses(const Pnt2& a, const Pnt2& b, const Pnt2& c, const Pnt2& d) {
    // The sign tells on which side of the line p-q the point r lies. Segments cross when each has
    // its ends on opposite sides of the other: for (0,0)-(2,2) and (0,2)-(2,0) the four values are
    // -4, 4, 4 and -4.
    const auto side = [](const Pnt2& p, const Pnt2& q, const Pnt2& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

// Only viewport 0 has its rectangle stored; another index merely gets a slot, and an index already
// tracked keeps the one it has. `current_viewport` changes even when the result is -1, and marking
// then does nothing.
int wq_pick_track_viewport(DisplayView& view, int index, double x0, double y0, double width, double height) {
    PickState& p = view.pick;
    if (index == 0) {
        p.x0 = x0;
        p.y0 = y0;
        p.width = width;
        p.height = height;
    }
    p.current_viewport = index;
    if (const int slot = wq_tracked_slot(view, index); slot >= 0)
        return slot;
    for (int i = 0; i < PickState::kSlots; ++i)
        if (p.tracked[std::size_t(i)] < 0) {
            p.tracked[std::size_t(i)] = index;
            return i;
        }
    return -1;
}

bool wq_pick_fit_viewport(DisplayView& view) {
    if (view.grown.empty())
        return false;
    const Box3 box = view.grown;
    // The rectangle must be in place before the drawing starts, since every mark becomes a cell
    // relative to its origin and size.
    wq_pick_track_viewport(view, 0, box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y);
    // Marks again, without output and without counting the segments a second time.
    const LineSink sink = std::move(view.sink);
    const std::int64_t segments = view.segments;
    const QStringList warnings = view.warnings;
    const auto undrawn = view.undrawn;
    const bool cut = view.cut_off;
    view.sink = nullptr;
    view.cut_off = false;
    wq_display_all(view);
    view.sink = sink;
    view.segments = segments;
    view.grown = box;
    view.warnings = warnings;
    view.undrawn = undrawn;
    view.cut_off = cut;
    return true;
}

// Slot -1 stands for every slot here, so a viewport that is not tracked is turned away first;
// otherwise it would wipe them all. With `entity` given the result is 1 even if it has no masks.
// With null it is the number of entities in the drawing, however many had masks.
int wq_clear_cell_masks(DisplayView& view, int code, const Entity* entity) {
    PickState& p = view.pick;
    if (p.pick_mode)
        return 0;
    const int slot = code == kAllSlots ? -1 : wq_tracked_slot(view, code);
    if (code != kAllSlots && slot < 0)
        return 0;
    const auto clear = [&](std::array<std::uint16_t, PickState::kSlots>& masks) {
        if (slot < 0)
            masks.fill(0);
        else
            masks[std::size_t(slot)] = 0;
    };
    if (entity) {
        if (auto it = p.masks.find(entity); it != p.masks.end())
            clear(*it);
        return 1;
    }
    for (auto& masks : p.masks)
        clear(masks);
    return int(view.drawing->entities().size());
}

int wq_cell_index(double a, double q, double /*size*/) {
    // Beyond the size the last quarter counts, as for negative coordinates.
    if (a >= 0 && a <= q)
        return 0;
    if (a > q && a <= 2 * q)
        return 1;
    if (a > 2 * q && a <= 3 * q)
        return 2;
    return 3;
}

// Cells are numbered row by row from the origin: in a viewport of 100 by 100 the point (30, 60)
// lies in column 1 and row 2, thus in cell 9. Coordinates outside fall into the last column or
// row.
int wq_cell_of_pixel(const PickState& v, double x, double y) {
    const double qx = std::trunc(v.width / 4), qy = std::trunc(v.height / 4);
    return wq_cell_index(x, qx, v.width) + 4 * wq_cell_index(y, qy, v.height);
}

// Bits are only added, so a mask gathers the cells of all the entity's figures. The range check
// keeps the shift within the 16 bits.
void wq_set_cell_bit(int cell, std::uint16_t& mask) {
    if (cell >= 0 && cell < 16)
        mask = std::uint16_t(mask | (1u << cell));
}

int wq_test_cell_bit(int cell, std::uint16_t mask) {
    return cell >= 0 && cell < 16 ? int((mask >> cell) & 1u) : 0;
}

// Free slots hold negative numbers, so without the test for `viewport >= 0` a search for -1 could
// find a free one.
int wq_tracked_slot(const DisplayView& view, int viewport) {
    for (int i = 0; i < PickState::kSlots; ++i)
        if (view.pick.tracked[std::size_t(i)] == viewport && viewport >= 0)
            return i;
    return -1;
}

namespace {

/// The mask that the entity being drawn marks in the slot of the current viewport, with the slot;
/// null while nothing marks or the viewport is not tracked.
std::uint16_t* markingMask(DisplayView& view, int& slot) {
    PickState& p = view.pick;
    slot = wq_tracked_slot(view, p.current_viewport);
    if (!p.marks_cells || !p.marking || slot < 0)
        return nullptr;
    // The lookup creates zeroed masks for an entity that has none yet. The pointer leads into the
    // container, so it must be used before another entity is inserted.
    return &p.masks[p.marking][std::size_t(slot)];
}

}  // namespace

int wq_mark_point_cell(DisplayView& view, double x, double y) {
    int slot = -1;
    std::uint16_t* mask = markingMask(view, slot);
    if (!mask)
        return -1;
    const PickState& p = view.pick;
    wq_set_cell_bit(wq_cell_of_pixel(p, x - p.x0, y - p.y0), *mask);
    return slot;
}

int wq_mark_segment_cells(DisplayView& view, double x1, double y1, double x2, double y2) {
    int slot = -1;
    std::uint16_t* marked = markingMask(view, slot);
    if (!marked)
        return -1;
    const PickState& p = view.pick;
    std::uint16_t& mask = *marked;
    const double ax = x1 - p.x0, ay = y1 - p.y0, bx = x2 - p.x0, by = y2 - p.y0;
    wq_set_cell_bit(wq_cell_of_pixel(p, ax, ay), mask);
    wq_set_cell_bit(wq_cell_of_pixel(p, bx, by), mask);
    double lastX = std::trunc(ax), lastY = std::trunc(ay);
    for (int i = 1; i <= 6; ++i) {
        const double x = std::trunc(ax + (bx - ax) * i / 8), y = std::trunc(ay + (by - ay) * i / 8);
        if (x == lastX && y == lastY)
            continue;
        wq_set_cell_bit(wq_cell_of_pixel(p, x, y), mask);
        lastX = x;
        lastY = y;
    }
    return slot;
}

int wq_viewport_at_pixel(const DisplayView& view, double x, double y) {
    const PickState& p = view.pick;
    // The view has the one viewport 0 of the drawing.
    if (wq_tracked_slot(view, 0) < 0)
        return -1;
    return x >= p.x0 && x <= p.x0 + p.width && y >= p.y0 && y <= p.y0 + p.height ? 0 : -1;
}

bool wq_mask_has_cells(const DisplayView& view, int slot, const std::vector<int>& cells, const Entity& entity) {
    const auto it = view.pick.masks.constFind(&entity);
    if (slot < 0 || slot >= PickState::kSlots || it == view.pick.masks.constEnd())
        return false;
    return std::any_of(cells.begin(), cells.end(),
                       [&](int c) { return wq_test_cell_bit(c, (*it)[std::size_t(slot)]) != 0; });
}

// Projects the point and compares its distance along the segment with the length: on (0,0)-(10,0)
// the point (4,3) falls at 4 and is within, (12,0) falls at 12 and is not. A segment without
// length gives false, so `wq_pick_test` may divide by the length after a true result.
bool wq_point_within_span(const Pnt2& s, const Pnt2& e, const Pnt2& p) {
    // From the end with the smaller x (the smaller y for equal x) towards the other.
    const bool swap = std::fabs(s.x - e.x) <= 1e-7 ? e.y < s.y : e.x < s.x;
    const Pnt2& a = swap ? e : s;
    const Pnt2& b = swap ? s : e;
    const double length = distance(a, b);
    if (length <= 1e-7)
        return false;
    const double along = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / length;
    return along >= -1e-7 && along <= length + tol(length);
}

// The ends come first because a segment lying wholly inside crosses no edge.
bool wq_segment_meets_rect(const Pnt2& a, const Pnt2& b, const std::array<double, 4>& r) {
    if (inside(a, r) || inside(b, r))
        return true;
    const Pnt2 c[4] = {{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}};
    for (int i = 0; i < 4; ++i)
        if (crosses(a, b, c[i], c[(i + 1) % 4]))
            return true;
    return false;
}

bool wq_pick_list_lacks(const Entity& entity, const std::vector<const Entity*>& list) {
    return std::none_of(list.begin(), list.end(), [&](const Entity* e) { return e->handle == entity.handle; });
}

// An entity of several figures may meet the rectangle more than once; the check for its handle
// keeps it to one entry.
void wq_pick_list_add_current(DisplayView& view) {
    if (view.pick.marking && wq_pick_list_lacks(*view.pick.marking, view.pick.list))
        view.pick.list.push_back(view.pick.marking);
}

void wq_pick_test(DisplayView& view, int kind, double x1, double y1, double x2, double y2) {
    PickState& p = view.pick;
    const Pnt2 a{x1, y1}, b{x2, y2};
    if (kind == 0) {
        if (p.rect_mode) {
            if (inside(a, p.rect))
                wq_pick_list_add_current(view);
            return;
        }
        candidate(view, distance(a, p.point));
        return;
    }
    if (p.rect_mode) {
        if (wq_segment_meets_rect(a, b, p.rect))
            wq_pick_list_add_current(view);
        return;
    }
    // Beside the segment the perpendicular distance counts: for (0,0)-(10,0) and the point (4,3)
    // it is 30 / 10 = 3. Past the ends, or without length, both ends are offered and `candidate`
    // keeps the nearer.
    if (wq_point_within_span(a, b, p.point)) {
        const double length = distance(a, b);
        candidate(view, std::fabs((b.x - a.x) * (a.y - p.point.y) - (a.x - p.point.x) * (b.y - a.y)) / length);
        return;
    }
    candidate(view, distance(a, p.point));
    candidate(view, distance(b, p.point));
}

// The pick state must be complete before the loop, because the redrawn figures are measured
// against it. `best` starts far beyond the distances of a drawing, so the first entity within the
// aperture is taken. `rect_mode` is not set here and must be off, or hits go to the pick list and
// the result is null.
const Entity* wq_pick_at_point(DisplayView& view, double x, double y) {
    PickState& p = view.pick;
    const int viewport = wq_viewport_at_pixel(view, x, y);
    const int slot = viewport < 0 ? -1 : wq_tracked_slot(view, viewport);
    if (slot < 0)
        return nullptr;
    const std::vector<int> cell{wq_cell_of_pixel(p, x - p.x0, y - p.y0)};
    p.previous = nullptr;
    p.hit = nullptr;
    p.pick_mode = true;
    p.best = 1.7e200;
    p.picked = nullptr;
    p.point = {x, y};
    for (const Entity& e : view.drawing->entities())
        if (pickable(e.type, false) && wq_mask_has_cells(view, slot, cell, e))
            redraw(view, e);
    p.pick_mode = false;
    return p.picked;
}

// The middle of the rectangle decides the viewport; if it lies outside, the list comes back as it
// was. Results are added to those of earlier picks until the list is emptied, and the reference
// returned is the view's own list, so later picks change it.
const std::vector<const Entity*>& wq_pick_in_rect(DisplayView& view, double x1, double y1, double x2, double y2) {
    PickState& p = view.pick;
    const int viewport = wq_viewport_at_pixel(view, std::trunc((x1 + x2) / 2), std::trunc((y1 + y2) / 2));
    const int slot = viewport < 0 ? -1 : wq_tracked_slot(view, viewport);
    if (slot < 0)
        return p.list;
    // The cells that the rectangle overlaps.
    const double l = std::min(x1, x2) - p.x0, r = std::max(x1, x2) - p.x0;
    const double t = std::min(y1, y2) - p.y0, b = std::max(y1, y2) - p.y0;
    std::vector<int> cells;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const double cl = column * p.width / 4, cr = cl + p.width / 4;
            const double ct = row * p.height / 4, cb = ct + p.height / 4;
            // A cell is taken unless the rectangle lies wholly to one side of it, so shared
            // borders count. In a viewport of 100 by 100 a rectangle from (20, 0) to (30, 10)
            // takes cells 0 and 1.
            if (!(r < cl || l > cr || b < ct || t > cb))
                cells.push_back(4 * row + column);
        }
    std::vector<const Entity*> candidates;
    for (const Entity& e : view.drawing->entities())
        if (pickable(e.type, true) && wq_pick_list_lacks(e, p.list) && wq_mask_has_cells(view, slot, cells, e))
            candidates.push_back(&e);
    if (candidates.empty())
        return p.list;
    p.pick_mode = true;
    p.rect_mode = true;
    p.best = 1.7e200;
    p.picked = nullptr;
    p.rect = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    for (const Entity* e : candidates)
        redraw(view, *e);
    p.rect_mode = false;
    p.rect = {};
    p.pick_mode = false;
    return p.list;
}

int wq_set_pick_aperture(DisplayView& view, int pixels) {
    const int was = view.pick.aperture;
    view.pick.aperture = pixels;
    return was;
}

int wq_get_pick_aperture(const DisplayView& view) {
    return view.pick.aperture;
}

int wq_set_rect_pick_mode(DisplayView& view, int on) {
    const int was = view.pick.rect_mode ? 1 : 0;
    view.pick.rect_mode = on != 0;
    return was;
}

void wq_set_pick_rect(DisplayView& view, int left, int top, int right, int bottom) {
    view.pick.rect = {double(left), double(top), double(right), double(bottom)};
}

void wq_reset_pick_list(DisplayView& view) {
    // The entities belong to the drawing; the list only names them.
    view.pick.list.clear();
}

int wq_clear_pick_list(DisplayView& view) {
    const int n = int(view.pick.list.size());
    wq_reset_pick_list(view);
    return n;
}

const Entity* wq_previous_pick(const DisplayView& view) {
    return view.pick.previous;
}

// Tests 17 neighbouring bits at once, and a smaller `n` moves them up: for 0x20000 an `n` of 16
// looks at bits 0 to 16 and gives 0, while 15 looks at bits 1 to 17 and gives 1.
int wq_test_bit(std::uint32_t value, int n) {
    // A shift outside the value's width leaves no bit to test.
    const int shift = 16 - n;
    if (shift < 0 || shift >= 32)
        return 0;
    return (value >> shift) & 0x1FFFFu ? 1 : 0;
}

}  // namespace cadkit
