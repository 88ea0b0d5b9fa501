/// Showing a drawing as line segments: the view context with its layers, colours and linetypes,
/// the display of every entity kind that becomes lines, block inserts, and the hooks through which
/// every segment leaves the toolkit. The view has no window: its only output is the line sink that
/// the owner installs (the building model records the segments in its command journal).
#pragma once

#include "bldmodel/cadkit/dash_pattern.h"
#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/insert_transform.h"
#include "bldmodel/cadkit/stroke_font.h"
#include "bldmodel/cadkit/viewport_image.h"
#include "bldmodel/cadkit/viewports.h"

#include <QHash>

#include <QString>
#include <QStringList>
#include <array>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace cadkit {

/// The colour of entities on locked layers.
inline constexpr int kLockedColor = 9007;
/// No override colour in force.
inline constexpr int kNoOverride = 256;
/// A block nested deeper than this is not drawn.
inline constexpr int kMaxBlockDepth = 32;
/// A drawing is cut off once it has emitted this many segments.
inline constexpr std::int64_t kMaxSegments = 20'000'000;

/// One segment as it leaves the view: drawing coordinates (top view, scale 1, no offset), the view
/// layer slot it was drawn on and its colour code.
using LineSink = std::function<void(double x1, double y1, double x2, double y2, int layer, int color)>;

/// The picture a view holds while it shows an image: the picture object it draws with, the object
/// that was current on its surface before, and the pixel buffer. A view without a window never
/// puts one on a screen; it keeps them so that they are given back in the order the surface needs.
struct ViewPicture {
    std::shared_ptr<PcxArea> object;
    std::shared_ptr<PcxArea> previous;
    std::vector<std::uint8_t> buffer;
    bool held() const { return object || !buffer.empty(); }
};

/// What the view needs for picking: the viewport's rectangle divided into 4 × 4 cells, the cells in
/// which each entity left marks while it was drawn (per tracking slot), and the state of a pick.
/// The view's pixels are drawing units (scale 1, no offset); row 0 of the cells is at the
/// viewport's smaller y.
struct PickState {
    static constexpr int kSlots = 16;
    /// The viewport's rectangle: left, top, width, height.
    double x0 = 0, y0 = 0, width = 0, height = 0;
    /// The viewport each tracking slot follows, -1 for none.
    std::array<int, kSlots> tracked{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int current_viewport = 0;
    /// Per entity drawn at the top level (an insert's children mark the insert), one mask per slot.
    QHash<const Entity*, std::array<std::uint16_t, kSlots>> masks;
    /// The top-level entity whose drawing leaves marks; null while nothing marks.
    const Entity* marking = nullptr;
    /// Cleared in a view that is drawn once and never picked in, as a recording is: its entities then leave no
    /// marks, which would cost a table entry per entity and a look-up per segment.
    bool marks_cells = true;
    bool pick_mode = false;
    bool rect_mode = false;
    int aperture = 20;
    Pnt2 point;
    /// Left, top, right, bottom.
    std::array<double, 4> rect{};
    double best = 1.7e200;
    const Entity* picked = nullptr;
    /// The entity nearest so far at the level being drawn: a child while its insert draws it, then the insert.
    const Entity* hit = nullptr;
    /// What the insert took the place of when it was picked for one of its children (the child, or a nested insert).
    const Entity* previous = nullptr;
    std::vector<const Entity*> list;
};

struct DisplayView {
    /// A view of the drawing with every layer and the first 48 linetypes of its tables in the slots,
    /// layer "0" first; the drawing must outlive the view.
    explicit DisplayView(const Drawing& drawing);
    /// The same for a drawing whose viewport records the view may switch and set up.
    explicit DisplayView(Drawing& drawing) : DisplayView(static_cast<const Drawing&>(drawing)) {
        viewports.records = &drawing;
    }

    const Drawing* drawing = nullptr;
    /// Layer and linetype slots: every layer and the first 48 linetypes the drawing had when the view was made.
    /// They point into the drawing's lists, so the drawing gains no layer or linetype while the
    /// view lives (a view is made once the drawing is read).
    std::vector<const Layer*> layers;
    std::vector<const Ltype*> ltypes;
    /// By name, in any case.
    QHash<NameKey, int> layerSlotOf;
    QHash<NameKey, int> ltypeSlotOf;

    int current_layer = 0;
    int current_color = kWhite;
    int current_linetype = 0;
    int override_color = kNoOverride;
    int insert_layer = 0;
    bool insert_layer_known = false;
    int byblock_linetype = 0;
    bool byblock_linetype_known = false;
    /// The dash pattern of the linetype in slot `dash_slot`, -1 before the first is loaded. It follows the
    /// current linetype when a linetype is made current and when a run asks for it.
    DashPattern dash;
    int dash_slot = -1;
    /// The run (one curve) whose segments are being drawn, 0 outside every run; `dash_runs` counts the runs.
    std::uint32_t dash_run = 0;
    std::uint32_t dash_runs = 0;
    int byblock_color = 0;
    bool byblock_color_set = false;
    int background_color = 0;

    int inside_block = 0;
    int mirrored_insert = 0;
    InsertPlacement placement;
    int circle_points = 64;
    int extents_recording = 0;
    const Entity* current_entity = nullptr;
    Pnt2 current_point;
    /// While a block's child is drawn on the insert's layer: the child and that layer.
    const Entity* child = nullptr;
    QString child_layer;

    LineSink sink;
    /// The font of texts; without one texts are counted as not drawn.
    const StrokeFont* font = nullptr;
    /// What was drawn, in drawing coordinates; empty until the first segment.
    Box3 grown;
    /// Set by a view that shows the model alone, as a floor plan under a net does: paper-space entities are
    /// then passed over whatever `$TILEMODE` says (their sheet coordinates would mix with the model's) and
    /// counted as "Papierbereich".
    bool model_space_only = false;
    /// Whether each entity, insert and dimension keeps the extents it reaches (`wq_get_extents`). A view that only
    /// hands its segments on and asks for no entity's extents, as the background of a net does, clears it: it then
    /// keeps neither a box per entity nor the work of widening one per segment. `grown` is kept either way.
    bool keep_extents = true;
    /// Set while an infinite line is drawn: its long stand-in segment says nothing of the size of
    /// the drawing and leaves `grown` alone.
    bool unbounded = false;
    std::int64_t segments = 0;
    /// Names of the blocks being drawn, outermost first.
    QStringList block_path;
    /// Why something was not drawn, one line each, for the owner's message list.
    QStringList warnings;
    /// Kinds that are read but never become lines, with how many were met.
    std::map<QString, int> undrawn;
    /// Set once the segment limit is reached; nothing more is drawn.
    bool cut_off = false;
    PickState pick;
    /// The picture fields; empty in a new view.
    ViewPicture picture;
    /// The object current on the view's surface.
    std::shared_ptr<PcxArea> surface_object;
    /// The colour table and device colours (`color.h`).
    ColorState colors;
    /// Active viewports, view window and extents (`viewports.h`).
    ViewportState viewports;
    /// Material slots; nothing fills them unless the owner does.
    std::array<const Material*, 100> materials{};
};

/// Saves what an entity routine changes in the view and gives it back at the end of its scope. The linetype that
/// "by block" children take is given back too: a block's child that makes its own linetype current leaves the
/// insert's to the siblings after it.
class Protocol {
public:
    Protocol(DisplayView& view, const Entity& entity)
        : view_(view), layer_(view.current_layer), color_(view.current_color), linetype_(view.current_linetype),
          override_(view.override_color), byblockLinetype_(view.byblock_linetype),
          byblockLinetypeKnown_(view.byblock_linetype_known), entity_(view.current_entity) {
        view.current_entity = &entity;
    }
    Protocol(const Protocol&) = delete;
    Protocol& operator=(const Protocol&) = delete;
    ~Protocol() {
        view_.current_layer = layer_;
        view_.current_color = color_;
        view_.current_linetype = linetype_;
        view_.override_color = override_;
        view_.byblock_linetype = byblockLinetype_;
        view_.byblock_linetype_known = byblockLinetypeKnown_;
        view_.current_entity = entity_;
    }

private:
    DisplayView& view_;
    int layer_, color_, linetype_, override_, byblockLinetype_;
    bool byblockLinetypeKnown_;
    const Entity* entity_;
};

// Attributes.
/// The layer of the name made current; null (and the current layer kept) when the view has none.
const Layer* wq_set_layer_by_name(DisplayView& view, const QString& name);
/// Makes the colour current, resolving "by layer", "by block" and the override; gives the previous.
int wq_select_pen(DisplayView& view, int color);
/// Gives the previous override colour.
int wq_set_override_color(DisplayView& view, int color);
/// Makes the linetype current; gives the name of the one current before.
QString wq_resolve_linetype(DisplayView& view, const QString& name);
/// The width estimate of a text of the height, by character classes.
double wq_text_width(const QString& text, double height);
/// The first layer slot holding a layer of the name, -1 for none: the slot in which an entity's layer is
/// made current and tested for being locked or visible.
inline int firstLayerSlot(const DisplayView& view, const QString& name) {
    return view.layerSlotOf.value(NameKey{name}, -1);
}
/// The last layer slot holding a layer of the name, -1 for none.
int wq_find_view_layer_slot(const DisplayView& view, const QString& name);
/// Fills the gaps inside each 4-bit group of a 16-bit line pattern: every bit between a group's
/// lowest and highest set bit is set, so 0x5A95 becomes 0x7EF7.
void wq_close_pattern_gaps(std::uint16_t& pattern);
bool wq_layer_is_visible(const DisplayView& view, const Entity& entity);
bool wq_layer_frozen(const Layer& layer);
bool wq_layer_is_on(const Layer& layer);
bool wq_layer_is_locked(const Layer& layer);

// The hooks through which every figure leaves the view.
void wq_emit_line_2d(DisplayView& view, double x1, double y1, double x2, double y2, int color, int flag);
void wq_emit_line_3d(DisplayView& view, const Vec3& a, const Vec3& b);
void wq_emit_line_3d_ref(DisplayView& view, const Vec3& a, const Vec3& b);
/// The closed outline of `count` points (x, y pairs).
void wq_emit_polygon_2d(DisplayView& view, const double* points, int count, int fill);
void wq_set_current_point(DisplayView& view, double x, double y);
void wq_arc_to_lines(DisplayView& view, const Arc& arc, const Vec3& extrusion, double thickness);
void wq_circle_to_lines(DisplayView& view, const Circle& circle, const Vec3& extrusion, double thickness);

// Display of entities: 0 done (also when not shown), 2 a missing argument or data record.
int wq_display_all(DisplayView& view);
int wq_display_entity(DisplayView& view, const Entity& entity);
int wq_display_line(DisplayView& view, const Entity& entity);
int wq_display_3dline(DisplayView& view, const Entity& entity);
int wq_display_xline(DisplayView& view, const Entity& entity);
int wq_display_ray(DisplayView& view, const Entity& entity);
int wq_display_point(DisplayView& view, const Entity& entity);
int wq_display_point_style(DisplayView& view, const Vec3& position, int style);

// Figures built on a segment a–b at its angle α in the X/Y plane, drawn as lines; the points they add lie at a's
// height (b's for the far end of the cross and the box).
/// The segment and the perpendicular of its length through its middle.
void wq_segment_plus(DisplayView& view, const Vec3& a, const Vec3& b);
/// The two diagonals of the square whose centre line is the segment.
void wq_segment_cross(DisplayView& view, const Vec3& a, const Vec3& b);
/// The rectangle of half-width `w` around the segment.
void wq_segment_box(DisplayView& view, const Vec3& a, const Vec3& b, double w);
/// The rhombus whose long diagonal is the segment and whose short one is half as long on either side.
void wq_segment_rhombus(DisplayView& view, const Vec3& a, const Vec3& b);
/// A ray of `length` from a at α + `angle` degrees (mode 0), or the line of that length on either side of a
/// (mode 1); any other mode draws nothing.
void wq_segment_ray(DisplayView& view, int mode, double angle, const Vec3& a, const Vec3& b, double length);
/// The circle in the middle of the X/Y rectangle of a and b with half their X/Y distance as radius, with the
/// extrusion and thickness of the entity being drawn.
void wq_segment_circle(DisplayView& view, const Vec3& a, const Vec3& b);
/// The closed outline of the polygon of world points, at most 30 of them; `fill` is the caller's and changes
/// nothing of the lines, as the polygon output draws every polygon as its outline.
void wq_symbol_polygon(DisplayView& view, std::span<const Vec3> points, int fill);
/// The marks of the point styles 0, 2, 3 and 4 at a point: a dot (a line of no length, the background having no
/// device pixel), a plus and a cross of `$PDSIZE`, a tick of half of it upwards.
void wq_point_dot(DisplayView& view, const Vec3& centre);
void wq_point_plus(DisplayView& view, const Vec3& centre);
void wq_point_cross(DisplayView& view, const Vec3& centre);
void wq_point_tick(DisplayView& view, const Vec3& centre);
int wq_display_insert(DisplayView& view, const Entity& entity);
int wq_display_ellipse(DisplayView& view, const Entity& entity);
/// One ellipse or elliptic arc, raised by the thickness where it has one; each outline is one curve of the
/// current linetype.
void wq_draw_ellipse_outline(DisplayView& view, const Ellipse& ellipse, const Vec3& extrusion, double thickness);
/// The entity's ellipse with the current dash pattern: solid when its perimeter is shorter than one pattern.
int wq_draw_ellipse_dashed(DisplayView& view, const Entity& entity);
/// A dimension through its block; one without a block is counted as not drawn.
int wq_display_dimension(DisplayView& view, const Entity& entity);
/// The children of the named block, moved by the insertion offset, in the dimension's colour where
/// they are "by block".
int wq_display_named_block(DisplayView& view, const QString& name, const Entity& dimension);
int wq_draw_arc(DisplayView& view, const Entity& entity);
int wq_draw_circle(DisplayView& view, const Entity& entity);
int wq_draw_polyline(DisplayView& view, const Entity& entity);
/// The two emitters of a simple polyline, called by `wq_draw_polyline` inside its protocol with the
/// polyline's vertices: in space point to point, in the plane with the arcs of the bulges in the
/// polyline's object coordinate system and its thickness.
int wq_draw_polyline_3d(DisplayView& view, const Entity& entity, const std::vector<const Vertex*>& vertices);
int wq_draw_polyline_2d(DisplayView& view, const Entity& entity, const std::vector<const Vertex*>& vertices);
int wq_draw_shape(DisplayView& view, const Entity& entity);
int wq_draw_trace(DisplayView& view, const Entity& entity);
int wq_draw_solid(DisplayView& view, const Entity& entity);
int wq_draw_3dface(DisplayView& view, const Entity& entity);
int wq_draw_text(DisplayView& view, const Entity& entity);

/// Gives up the view's picture: the buffer, then the picture object, after the object it replaced
/// is made current on the surface again. Nothing happens for a view that holds none.
void wq_free_view_picture(DisplayView& view);

/// Point (x, y, z) of the entity's object coordinate system in world coordinates; unchanged for
/// the extrusion (0, 0, 1).
Vec3 ocsToWorld(const Vec3& extrusion, const Vec3& p);

}  // namespace cadkit
