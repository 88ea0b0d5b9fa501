/// The viewports of a view: which viewport records of the drawing it shows (up to 50 active
/// slots), the layers it knows, the view window and its scales, and setting a view up from its
/// drawing. Each viewport's view matrix, pixel rectangle, scale and offsets are computed by
/// `view_transform.h`.
///
/// A view has no window: the client size is what the host reports (0 × 0 until it does), and
/// what needs a device (clearing an area, painting, pens) is the host's.
#pragma once

#include "bldmodel/cadkit/geometry.h"
#include "bldmodel/cadkit/tables.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cadkit {

class Drawing;
struct DisplayView;
struct Entity;

inline constexpr int kViewportSlots = 50;
/// The linetypes a view holds slots for, in the drawing's table order.
inline constexpr int kViewLinetypeSlots = 48;
/// The slot code that recomputes every filled slot.
inline constexpr int kAllViewports = 9000;
/// The name under which the slot operations take every record.
inline const QString kAllViewportsName = QStringLiteral("WQ_ALL");

/// A segment in space.
struct Seg3 {
    Vec3 start;
    Vec3 end;
};

/// The view's viewport and window state.
struct ViewportState {
    /// The drawing whose viewport records the slots hold and change; null for a view of a drawing
    /// it may not change, whose viewport operations then do nothing.
    Drawing* records = nullptr;
    /// Active slots: records of the drawing's viewport list; `count` slots from 0 are in use.
    std::array<Vport*, kViewportSlots> slots{};
    int count = 0;
    /// The current slot, and the slot being drawn (-1 every slot).
    int current = 0;
    int drawing_viewport = -1;
    /// The slot whose viewport places paper-space viewports on the paper.
    int paper_base = 0;

    /// The window's client area in pixels, as the host reports it.
    int client_width = 0, client_height = 0;
    /// Left, top, right, bottom in pixels.
    std::array<int, 4> view_rect{};
    int reset_done = 0;
    /// The pixel window a selected viewport asks the device to clip to: left, top, right, bottom.
    std::array<double, 4> clip_rect{};

    /// The view window in drawing units (x0, y0, x1, y1), its pixels per unit and the smaller.
    std::array<double, 4> window{};
    double x_scale = 1.0, y_scale = 1.0, view_scale = 1.0;

    /// The drawing's extents as the header gives them.
    Box3 drawing_extents{{1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20}};
    /// What the projections recorded.
    Box3 drawn{{0, 0, 0}, {1, 1, 1}};
    /// The extents each entity and insert reached while extents were recorded; the drawing the
    /// view shows is not changed by showing it.
    std::unordered_map<const Entity*, Box3> entity_extents;
    /// The same for the drawing's own entities as the last walk found them, one box each in the walk's order, so
    /// that a large plan needs no map entry per entity; the entities of blocks stay in `entity_extents`.
    const Entity* walked_first = nullptr;
    std::vector<Box3> walked_extents;
    /// The entity whose extents the last drawn segment widened, and its box, which stays where it is while
    /// others are added: a block's segments widen one box one after the other.
    const Entity* extents_owner = nullptr;
    Box3* extents_box = nullptr;
    /// The insert whose block is being drawn, null at the top level.
    const Entity* current_insert = nullptr;

    int fill_mode_value = 0;
    Seg3 current_line{{1.7e200, 1.7e200, 1.7e200}, {1.7e200, 1.7e200, 1.7e200}};
};

/// The extents the entity reached, kept in the state; an entity not met yet starts with the empty box.
/// The slot of a box among the walked entities' boxes; -1 for an entity that is not one of them.
std::ptrdiff_t wq_walked_slot(const ViewportState& state, const Entity* entity);
/// Finds or makes the box of an entity other than the last one that was widened, and remembers it.
Box3& wq_extents_lookup(ViewportState& state, const Entity* entity);

inline Box3& wq_extents_of(ViewportState& state, const Entity* entity) {
    return entity && entity == state.extents_owner ? *state.extents_box : wq_extents_lookup(state, entity);
}

/// Forgets what the entity reached, for an entity that is about to go.
inline void wq_forget_extents(ViewportState& state, const Entity* entity) {
    if (entity == state.extents_owner) {
        state.extents_owner = nullptr;
        state.extents_box = nullptr;
    }
    state.entity_extents.erase(entity);
}

/// The record in the slot; null for an empty slot or one outside 0-49.
inline Vport* wq_slot_record(const ViewportState& state, int slot) {
    return slot >= 0 && slot < kViewportSlots ? state.slots[std::size_t(slot)] : nullptr;
}

// Setting a view up.
/// Fills the view from the drawing: layer "0" and the other layers into the layer slots, the
/// first 48 linetypes, the viewport records into the active slots, the fill mode, the current layer,
/// colour and linetype from the header, and the drawn extents widened to `$EXTMIN`/`$EXTMAX`.
/// The view must show `drawing`. Gives 0.
int wq_init_view(DisplayView& view, Drawing& drawing);
/// Once per view: view rectangle of the client area, extents and limits from the header. Gives
/// the reset-done flag.
int wq_reset_view(DisplayView& view);
/// The view window and its scales; the viewport of slot 0 takes its height, aspect and centre.
/// A span without width or height keeps the scales and the viewport as they were.
void wq_view_limits(DisplayView& view, double x0, double y0, double x1, double y1);
Vec3 wq_view_window_centre(const DisplayView& view);
/// The client size the host's window has.
void wq_update_client_size(DisplayView& view, int width, int height);
int wq_client_width(const DisplayView& view);
int wq_client_height(const DisplayView& view);

// Active viewports.
/// Puts the named record (or every record for "WQ_ALL") into the active slots; gives the slot,
/// the count for "WQ_ALL", -1 when there is no such record or no room.
int wq_view_add_vports(DisplayView& view, const QString& name);
/// Empties the slots holding the name, or all for "WQ_ALL".
DisplayView& wq_view_remove_vports(DisplayView& view, const QString& name);
/// The last active slot holding the name, -1 for none.
int wq_find_view_index(const DisplayView& view, const QString& name);
/// On 1 or off 0 for the slot (tracked for picking while on); slot -1 switches all off. Gives the
/// previous status, -1 for an empty slot, a full tracking table or another value of `on`.
int wq_viewport_set_active(DisplayView& view, int on, int slot);
void wq_viewport_deactivate_all(DisplayView& view);
/// The slot's status; 0 for an empty slot or one outside 0-49.
int wq_viewport_is_active(const DisplayView& view, int slot);
/// Makes the slot current; gives the previous current slot, -1 (and nothing changed) for an
/// empty slot or one outside 0-49.
int wq_view_select_viewport(DisplayView& view, int slot);

// Values of a viewport record.
void wq_viewport_set_corners_at(DisplayView& view, int slot, Pnt2 lowerLeft, Pnt2 upperRight);
void wq_vport_set_corners(double x0, double y0, double x1, double y1, Vport& vport);
void wq_vport_set_corners_int(int x0, int y0, int x1, int y1, Vport& vport);
void wq_vport_set_view(const Vec3& direction, const Vec3& target, double lensLength, Vport& vport);
/// Give the previous distance.
double wq_vport_set_front_clip(double distance, Vport& vport);
double wq_vport_set_back_clip(double distance, Vport& vport);
/// Left, top, right, bottom, width and height in pixels.
std::array<int, 6> wq_vport_get_screen_rect(const Vport& vport);
void wq_vport_set_paper_frame(Vport& vport, const Vec3& centre, double width, double height);
void wq_vport_get_paper_frame(const Vport& vport, Vec3& centre, double& width, double& height);
/// The slot's viewport shows the rectangle (x0, y0, x1, y1) of the drawing; gives the slot, 0
/// for an empty slot.
int wq_set_view_window(DisplayView& view, int slot, const std::array<double, 4>& rect);
/// The rectangle the slot's viewport shows; gives the slot, 0 for an empty slot.
int wq_get_view_window(const DisplayView& view, int slot, std::array<double, 4>& rect);
void wq_set_clip_rect(DisplayView& view, double left, double top, double right, double bottom);

// Recomputing.
/// 9000 every filled slot; else the slot |code| (a negative code without the axis-view
/// adjustment).
void wq_recompute_viewports(DisplayView& view, int code);
/// The slot recomputed with its area to be cleared.
void wq_redraw_view(DisplayView& view, int code);

// View layers.
/// Puts the named layer (every layer for "WQ_ALL") into the layer slots; gives the slot, the count
/// for "WQ_ALL", -2 when the drawing has no layers, -3 when nothing was placed.
int wq_view_add_layers(DisplayView& view, const QString& name);
DisplayView& wq_view_remove_layers(DisplayView& view, const QString& name);

/// Gives -1 whatever the three values.
int wq_stub_minus_one(int a, int b, int c);

}  // namespace cadkit
