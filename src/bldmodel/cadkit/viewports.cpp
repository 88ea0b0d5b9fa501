/*
 * Keeps a view's tables of viewport records, layers and linetypes in step with its drawing, and
 * holds the window, scales and recorded extents that go with them. The slots are plain pointers
 * into the drawing's own tables: writing through a viewport slot changes the drawing's record, and
 * the records must stay where they are while a slot holds them. `wq_init_view` fills the slots and
 * applies the header's settings; `wq_reset_view` then takes the client size and the header's
 * limits, from which `wq_view_limits` works out the scales. Emptied slots may stay as null gaps so
 * that the others keep their numbers, which is why the loops test for null. Recomputing a viewport
 * is handed to `wq_compute_viewport`.
 */
#include "bldmodel/cadkit/viewports.h"

#include "bldmodel/cadkit/color.h"
#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/view_tables.h"
#include "bldmodel/cadkit/view_transform.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace cadkit {

// Finds the slot by address arithmetic, which needs the walked entities to lie one after the other
// in memory from `walked_first`. The addresses are compared as integers because ordering pointers
// into unrelated objects is unspecified. With three boxes, the address of the third entity gives 2
// and the one just past it gives -1.
std::ptrdiff_t wq_walked_slot(const ViewportState& state, const Entity* entity) {
    const auto at = reinterpret_cast<std::uintptr_t>(entity);
    const auto first = reinterpret_cast<std::uintptr_t>(state.walked_first);
    if (!state.walked_first || at < first || at >= first + state.walked_extents.size() * sizeof(Entity))
        return -1;
    return std::ptrdiff_t((at - first) / sizeof(Entity));
}

// The remembered pointer survives further insertions because an `unordered_map` does not move its
// elements when it grows. A pointer into `walked_extents` has no such guarantee: resizing that
// vector while it is remembered would leave it dangling. A null entity comes here on each call,
// since `wq_extents_of` does not take the short way for it.
Box3& wq_extents_lookup(ViewportState& state, const Entity* entity) {
    state.extents_owner = entity;
    const std::ptrdiff_t slot = wq_walked_slot(state, entity);
    state.extents_box = slot >= 0 ? &state.walked_extents[std::size_t(slot)] : &state.entity_extents[entity];
    return *state.extents_box;
}
namespace {

/// Tracking slots that picking follows; a viewport switched on takes one.
Vport* filled(const DisplayView& view, int slot) {
    // A free tracking entry holds -1, which comes back as null here, so callers need one null test
    // and no range check.
    return wq_slot_record(view.viewports, slot);
}

/// The drawing whose viewport records the view may take into its slots.
Drawing* ownDrawing(const DisplayView& view) {
    return view.viewports.records;
}

/// The name index of the layer slots after they changed; the first slot of a name wins.
void reindexLayers(DisplayView& view) {
    // Rebuilt from scratch because emptying or replacing a slot can change which slot is first for
    // a name. Null slots are skipped but still counted: "0", null, "A" gives "0" slot 0 and "A"
    // slot 2.
    view.layerSlotOf.clear();
    for (std::size_t i = 0; i < view.layers.size(); ++i)
        if (const Layer* l = view.layers[i]; l && !view.layerSlotOf.contains(NameKey{l->name}))
            view.layerSlotOf.insert(NameKey{l->name}, int(i));
}

void reindexLtypes(DisplayView& view) {
    view.ltypeSlotOf.clear();
    for (std::size_t i = 0; i < view.ltypes.size(); ++i)
        if (const Ltype* t = view.ltypes[i]; t && !view.ltypeSlotOf.contains(NameKey{t->name}))
            view.ltypeSlotOf.insert(NameKey{t->name}, int(i));
}

/// The first slot of `slots` in use (from 0 to `count`) that holds a record of the name.
template <class R>
int slotOfName(const R* const* slots, int count, const QString& name) {
    // Compares the names exactly, upper and lower case being different, and does not consult the
    // name index.
    for (int i = 0; i < count; ++i)
        if (slots[i] && slots[i]->name == name)
            return i;
    return -1;
}

}  // namespace

// Gives 0 for a view of another drawing too, so the result does not tell whether anything was
// filled. The layer and linetype slots and their indexes are ready before the header's current
// layer and linetype are applied by name.
int wq_init_view(DisplayView& view, Drawing& drawing) {
    if (view.drawing != &drawing)
        return 0;
    view.viewports.records = &drawing;
    // Layer "0" first, then the others in table order. Every layer gets a slot: an entity on a layer
    // without one would not be shown. The first 48 linetypes get slots; an entity of a later one is
    // drawn in the linetype of slot 0.
    view.layers.clear();
    for (const Layer& l : drawing.layers)
        if (l.name == QLatin1String("0"))
            view.layers.push_back(&l);
    for (const Layer& l : drawing.layers)
        if (l.name != QLatin1String("0"))
            view.layers.push_back(&l);
    reindexLayers(view);
    view.ltypes.clear();
    for (const Ltype& t : drawing.ltypes) {
        if (view.ltypes.size() == std::size_t(kViewLinetypeSlots))
            break;
        view.ltypes.push_back(&t);
    }
    reindexLtypes(view);

    // Viewports: records from the active count on go into the free slots; when nothing new came,
    // the slots keep the statuses they had.
    ViewportState& vs = view.viewports;
    // A reference, not a copy: the addresses put into the slots below must be those of the
    // drawing's own records.
    std::vector<Vport>& records = drawing.vports.items();
    const int n = int(records.size());
    const int k = vs.count;
    std::vector<std::pair<Vport*, int>> remembered;
    // Statuses are cleared when the drawing has more records than slots in use. With 2 in use and
    // 3 records, the two old statuses go to 0 and the third record is added. With 50 in use and 60
    // records there is no room for more, the count stays 50, and the statuses are put back below.
    if (k < n)
        for (Vport* vp : vs.slots)
            if (vp) {
                remembered.emplace_back(vp, vp->active);
                vp->active = 0;
            }
    int count = 0;
    for (int i = 0; i < std::min(n, kViewportSlots); ++i, ++count) {
        // The loop header still raises `count` on this path, so it ends as the smaller of the
        // record count and 50.
        if (i < k)
            continue;
        Vport& vp = records[std::size_t(i)];
        vp.active = vp.name == QLatin1String("*ACTIVE") ? 1 : 0;
        const auto free = std::find(vs.slots.begin(), vs.slots.end(), nullptr);
        if (free != vs.slots.end())
            *free = &vp;
    }
    vs.count = count;
    if (count == k)
        for (auto& [vp, status] : remembered)
            vp->active = status;

    const Header& h = drawing.header;
    vs.fill_mode_value = h.fillmode;
    wq_set_layer_by_name(view, h.clayer);
    wq_select_pen(view, h.cecolor);
    wq_resolve_linetype(view, h.celtype);
    vs.current_line = {{1.7e200, 1.7e200, 1.7e200}, {1.7e200, 1.7e200, 1.7e200}};
    // The maximum rises only to $EXTMAX and the minimum falls only to $EXTMIN, so that a header without
    // extents (the empty box) leaves them.
    Box3& drawn = vs.drawn;
    // `drawn` starts as the box from 0 to 1. A header reaching from 5 to 250 in x makes it 0 to
    // 250: it is widened, never narrowed, here.
    drawn.max = {greaterOf(h.extmax.x, drawn.max.x), greaterOf(h.extmax.y, drawn.max.y),
                 greaterOf(h.extmax.z, drawn.max.z)};
    drawn.min = {lesserOf(h.extmin.x, drawn.min.x), lesserOf(h.extmin.y, drawn.min.y),
                 lesserOf(h.extmin.z, drawn.min.z)};
    return 0;
}

int wq_reset_view(DisplayView& view) {
    ViewportState& vs = view.viewports;
    // Nothing after the first call gets past this test while the flag is set, so the client size
    // has to be reported before that call to reach `view_rect`.
    if (vs.reset_done)
        return vs.reset_done;
    wq_set_device_background(view, view.background_color);
    // Must be set before `wq_view_limits`, which divides this rectangle's width and height by the
    // window's.
    vs.view_rect = {0, 0, vs.client_width, vs.client_height};
    const Header& h = view.drawing->header;
    vs.drawing_extents = {h.extmin, h.extmax};
    wq_view_limits(view, h.limmin.x, h.limmin.y, h.limmax.x, h.limmax.y);
    vs.reset_done = 1;
    return vs.reset_done;
}

// The window is stored even when its span is zero; the scales and the viewport then stay as they
// were. The corners may come in either order, since the spans are absolute values.
void wq_view_limits(DisplayView& view, double x0, double y0, double x1, double y1) {
    ViewportState& vs = view.viewports;
    vs.window = {x0, y0, x1, y1};
    const double w = std::fabs(x1 - x0), h = std::fabs(y1 - y0);
    if (isZero(w) || isZero(h))
        return;
    // An 800 × 600 rectangle over a window of 400 × 200 units gives 2 and 3 pixels per unit. The
    // smaller, 2, is the scale at which the whole window fits both ways.
    vs.x_scale = (vs.view_rect[2] - vs.view_rect[0]) / w;
    vs.y_scale = (vs.view_rect[3] - vs.view_rect[1]) / h;
    vs.view_scale = std::min(vs.x_scale, vs.y_scale);
    if (Vport* vp = filled(view, 0)) {
        vp->view_height = h;
        vp->aspect_ratio = w / h;
        vp->view_center = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
    }
}

Vec3 wq_view_window_centre(const DisplayView& view) {
    const auto& w = view.viewports.window;
    return {(w[0] + w[2]) / 2, (w[1] + w[3]) / 2, 0};
}

// Stores the numbers and recomputes nothing: `view_rect` and the scales do not follow by
// themselves.
void wq_update_client_size(DisplayView& view, int width, int height) {
    view.viewports.client_width = width;
    view.viewports.client_height = height;
}

int wq_client_width(const DisplayView& view) {
    return view.viewports.client_width;
}

int wq_client_height(const DisplayView& view) {
    return view.viewports.client_height;
}

// --- Active viewports -------------------------------------------------------------------------

int wq_view_add_vports(DisplayView& view, const QString& name) {
    Drawing* d = ownDrawing(view);
    if (!d || name.isNull())
        return -1;
    ViewportState& vs = view.viewports;
    // This branch gives a count, the others a slot number. Records beyond the fiftieth are left
    // out.
    if (name == kAllViewportsName) {
        vs.slots.fill(nullptr);
        vs.count = 0;
        for (Vport& vp : d->vports.items()) {
            if (vs.count >= kViewportSlots)
                break;
            vs.slots[std::size_t(vs.count++)] = &vp;
        }
        return vs.count;
    }
    Vport* record = d->vports.find(name);
    if (!record)
        return -1;
    if (vs.count == 0) {
        vs.slots[0] = record;
        vs.count = 1;
        return 0;
    }
    int last = -1;
    // Goes on after a match, so that each slot in use with this name ends up with the record
    // found; the last such slot is the result, as in `wq_find_view_index`.
    for (int i = 0; i < vs.count; ++i)
        if (Vport* vp = vs.slots[std::size_t(i)]; vp && vp->name == name) {
            vs.slots[std::size_t(i)] = record;
            last = i;
        }
    if (last >= 0)
        return last;
    // Gaps are filled before the range grows. With A, null, C in use, adding D gives slot 1 and
    // the count stays 3; adding E then gives slot 3 and the count becomes 4.
    for (int i = 0; i < vs.count; ++i)
        if (!vs.slots[std::size_t(i)]) {
            vs.slots[std::size_t(i)] = record;
            return i;
        }
    if (vs.count >= kViewportSlots)
        return -1;
    vs.slots[std::size_t(vs.count)] = record;
    return vs.count++;
}

DisplayView& wq_view_remove_vports(DisplayView& view, const QString& name) {
    ViewportState& vs = view.viewports;
    if (name == kAllViewportsName) {
        vs.slots.fill(nullptr);
        vs.count = 0;
        return view;
    }
    // Takes pointers out of the slots and leaves the drawing's records alone. The count drops by
    // at most one, when the last slot in use is emptied: A, B, A without A becomes null, B with a
    // count of 2.
    for (int i = 0; i < vs.count; ++i)
        if (Vport* vp = vs.slots[std::size_t(i)]; vp && vp->name == name) {
            vs.slots[std::size_t(i)] = nullptr;
            if (i == vs.count - 1)
                --vs.count;
        }
    return view;
}

int wq_find_view_index(const DisplayView& view, const QString& name) {
    const ViewportState& vs = view.viewports;
    int last = -1;
    for (int i = 0; i < vs.count; ++i)
        if (const Vport* vp = vs.slots[std::size_t(i)]; vp && vp->name == name)
            last = i;
    return last;
}

int wq_viewport_set_active(DisplayView& view, int on, int slot) {
    if (slot == -1) {
        wq_viewport_deactivate_all(view);
        return 0;
    }
    Vport* vp = filled(view, slot);
    if (!vp)
        return -1;
    auto& tracked = view.pick.tracked;
    const int previous = vp->active;
    if (on == 1) {
        // A slot already tracked takes no second entry. The search for a free entry comes before
        // the status is written, so a full table refuses the call with the record unchanged.
        if (std::find(tracked.begin(), tracked.end(), slot) == tracked.end()) {
            const auto free = std::find(tracked.begin(), tracked.end(), -1);
            if (free == tracked.end())
                return -1;
            *free = slot;
        }
        vp->active = 1;
        return previous;
    }
    if (on == 0) {
        if (const auto at = std::find(tracked.begin(), tracked.end(), slot); at != tracked.end())
            *at = -1;
        vp->active = 0;
        return previous;
    }
    return -1;
}

void wq_viewport_deactivate_all(DisplayView& view) {
    // Taken by reference so that the entry itself returns to -1, the mark `wq_viewport_set_active`
    // looks for when it needs a free one.
    for (int& slot : view.pick.tracked) {
        if (Vport* vp = filled(view, slot))
            vp->active = 0;
        slot = -1;
    }
}

int wq_viewport_is_active(const DisplayView& view, int slot) {
    const Vport* vp = filled(view, slot);
    return vp ? vp->active : 0;
}

int wq_view_select_viewport(DisplayView& view, int slot) {
    if (!filled(view, slot))
        return -1;
    const int previous = view.viewports.current;
    view.viewports.current = slot;
    return previous;
}

// --- Values of a viewport record --------------------------------------------------------------

void wq_viewport_set_corners_at(DisplayView& view, int slot, Pnt2 lowerLeft, Pnt2 upperRight) {
    if (Vport* vp = filled(view, slot))
        wq_vport_set_corners(lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y, *vp);
}

void wq_vport_set_corners(double x0, double y0, double x1, double y1, Vport& vport) {
    vport.lower_left = {x0, y0, 0};
    vport.upper_right = {x1, y1, 0};
}

void wq_vport_set_corners_int(int x0, int y0, int x1, int y1, Vport& vport) {
    wq_vport_set_corners(x0, y0, x1, y1, vport);
}

void wq_vport_set_view(const Vec3& direction, const Vec3& target, double lensLength, Vport& vport) {
    vport.view_direction = direction;
    vport.view_target = target;
    vport.lens_length = lensLength;
}

double wq_vport_set_front_clip(double distance, Vport& vport) {
    // `std::exchange` stores the new distance and hands back the old one, which lets a caller
    // restore it later.
    return std::exchange(vport.front_clip, distance);
}

double wq_vport_set_back_clip(double distance, Vport& vport) {
    return std::exchange(vport.back_clip, distance);
}

std::array<int, 6> wq_vport_get_screen_rect(const Vport& vport) {
    const VportDisplay& s = vport.shown;
    return {s.pixel_left, s.pixel_top, s.pixel_right, s.pixel_bottom, s.pixel_width, s.pixel_height};
}

void wq_vport_set_paper_frame(Vport& vport, const Vec3& centre, double width, double height) {
    vport.paper_center = centre;
    vport.paper_width = width;
    vport.paper_height = height;
}

void wq_vport_get_paper_frame(const Vport& vport, Vec3& centre, double& width, double& height) {
    centre = vport.paper_center;
    width = vport.paper_width;
    height = vport.paper_height;
}

// For the rectangle 0, 0, 400, 200 the centre becomes (200, 100), the height 200 and the aspect 2.
// The width is not stored; it follows from aspect times height.
int wq_set_view_window(DisplayView& view, int slot, const std::array<double, 4>& r) {
    Vport* vp = filled(view, slot);
    if (!vp)
        return 0;
    vp->view_center = {(r[0] + r[2]) / 2, (r[1] + r[3]) / 2, 0};
    vp->view_height = std::fabs(r[3] - r[1]);
    // A window without height keeps the aspect it had rather than divide by zero.
    if (!isZero(vp->view_height))
        vp->aspect_ratio = std::fabs(r[2] - r[0]) / vp->view_height;
    return slot;
}

int wq_get_view_window(const DisplayView& view, int slot, std::array<double, 4>& r) {
    const Vport* vp = filled(view, slot);
    if (!vp)
        return 0;
    // The reverse of `wq_set_view_window`: aspect 2 and height 200 give half sizes 200 and 100,
    // and around (200, 100) the rectangle 0, 0, 400, 200 again. Corners set in reverse order come
    // back sorted.
    const double hw = vp->aspect_ratio * vp->view_height / 2, hh = vp->view_height / 2;
    r = {vp->view_center.x - hw, vp->view_center.y - hh, vp->view_center.x + hw, vp->view_center.y + hh};
    return slot;
}

void wq_set_clip_rect(DisplayView& view, double left, double top, double right, double bottom) {
    view.viewports.clip_rect = {left, top, right, bottom};
}

// --- Recomputing ------------------------------------------------------------------------------

void wq_recompute_viewports(DisplayView& view, int code) {
    if (!view.drawing)
        return;
    if (code == kAllViewports) {
        for (int i = 0; i < kViewportSlots; ++i)
            if (filled(view, i))
                wq_compute_viewport(view, i, 0);
        return;
    }
    // The sign is passed on with the code, so -3 means slot 3 without the axis-view adjustment.
    // Slot 0 has no negative form. The code for all slots is handled above because it would fail
    // this range test.
    if (std::abs(code) < kViewportSlots)
        wq_compute_viewport(view, code, 0);
}

void wq_redraw_view(DisplayView& view, int code) {
    // The last argument, 1 here and 0 in `wq_recompute_viewports`, asks for the area to be
    // cleared. The code for all slots is out of range here and does nothing.
    if (view.drawing && std::abs(code) < kViewportSlots)
        wq_compute_viewport(view, code, 1);
}

// --- View layers ------------------------------------------------------------------------------

int wq_view_add_layers(DisplayView& view, const QString& name) {
    if (!view.drawing || name.isNull())
        return -1;
    const auto& records = view.drawing->layers;
    if (records.empty())
        return -2;
    auto& slots = view.layers;
    if (name == kAllLayers) {
        slots.clear();
        for (const Layer& l : records)
            slots.push_back(&l);
        reindexLayers(view);
        return int(slots.size());
    }
    const Layer* record = records.find(name);
    if (!record)
        return -3;
    int placed = slotOfName(slots.data(), int(slots.size()), name);
    if (placed >= 0) {
        // Replacing in place keeps the slot number, so numbers held elsewhere, such as
        // `current_layer`, still fit.
        slots[std::size_t(placed)] = record;
    } else if (const auto free = std::find(slots.begin(), slots.end(), nullptr); free != slots.end()) {
        *free = record;
        placed = int(free - slots.begin());
    } else {
        // The slots take every layer the drawing has (see `wq_init_view`).
        slots.push_back(record);
        placed = int(slots.size()) - 1;
    }
    reindexLayers(view);
    return placed;
}

int wq_stub_minus_one(int /*a*/, int /*b*/, int /*c*/) {
    return -1;
}

DisplayView& wq_view_remove_layers(DisplayView& view, const QString& name) {
    auto& slots = view.layers;
    if (name == kAllLayers) {
        slots.clear();
    } else {
        bool lastEmptied = false;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i] && slots[i]->name == name) {
                slots[i] = nullptr;
                // Overwritten at each match, so the last match decides. Removing A from "0", A, B,
                // A empties slots 1 and 3 and then drops slot 3, leaving "0", null, B.
                lastEmptied = i + 1 == slots.size();
            }
        // The count drops by one only where this emptied the last slot in use.
        if (lastEmptied)
            slots.pop_back();
    }
    // Keeps the current layer's number within the slots left: 3 becomes 2 when three remain, and
    // with none left the inner `max` makes it 0 rather than -1.
    view.current_layer = std::min(view.current_layer, std::max(0, int(slots.size()) - 1));
    reindexLayers(view);
    return view;
}

}  // namespace cadkit
