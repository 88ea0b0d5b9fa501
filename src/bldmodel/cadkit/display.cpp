#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/device.h"
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/picking.h"

#include "bldmodel/cadkit/matrix.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <utility>

namespace cadkit {

namespace {

/// XLINE and RAY are drawn this far along their direction.
constexpr double kInfiniteReach = 5'000'000;
/// Share of a segment below which an arc takes no further segment.
constexpr double kSegmentSlack = 1e-4;

bool isUnitZ(const Vec3& e) {
    return std::fabs(e.x) <= kTolerance && std::fabs(e.y) <= kTolerance && e.z > 0;
}

bool isTilted(const Vec3& e) {
    return std::fabs(e.x) > kTolerance || std::fabs(e.y) > kTolerance;
}

/// The layer an entity is drawn on: that of the insert while a block's child takes it over.
const QString& layerOf(const DisplayView& view, const Entity& entity) {
    return view.child_layer.isEmpty() || &entity != view.child ? entity.layer_name : view.child_layer;
}

bool notShown(const DisplayView& view, const Entity& entity) {
    if (view.drawing->header.tilemode == 1 && entity.paper_space == 1)
        return true;
    return entity.invisible != 0 || !wq_layer_is_visible(view, entity);
}

bool layerLocked(const DisplayView& view, const QString& name) {
    const int slot = firstLayerSlot(view, name);
    return slot >= 0 && wq_layer_is_locked(*view.layers[std::size_t(slot)]);
}

/// The common steps before an entity draws: locked colour, layer, pen and linetype.
void prepare(DisplayView& view, const Entity& entity, bool lockedColor = true, bool linetype = true) {
    const QString& layer = layerOf(view, entity);
    if (lockedColor && layerLocked(view, layer))
        view.override_color = kLockedColor;
    wq_set_layer_by_name(view, layer);
    wq_select_pen(view, entity.color.number);
    if (linetype)
        wq_resolve_linetype(view, entity.linetype_name);
}

/// Draws the entity as its kind `Kind` with the usual guards: nothing for a hidden entity, 2 where its data is of
/// another kind, else what `draw` returns, with the entity prepared and its drawing on the protocol.
template <class Kind, class Draw>
int drawAs(DisplayView& view, const Entity& entity, Draw draw) {
    if (notShown(view, entity))
        return 0;
    const Kind* data = entity.as<Kind>();
    if (!data)
        return 2;
    Protocol keep(view, entity);
    prepare(view, entity);
    return draw(*data);
}

/// One segment of a run begun by the caller.
void emitInRun(DisplayView& view, const Vec3& a, const Vec3& b) {
    if (view.current_linetype == 0)
        wq_emit_line_3d(view, a, b);
    else
        wq_emit_line_3d_ref(view, a, b);
}

/// A segment that is a curve of its own: the pattern begins and ends on it.
void emit(DisplayView& view, const Vec3& a, const Vec3& b) {
    const DashRun run(view);
    emitInRun(view, a, b);
}

/// A closed or open run of object-coordinate points, raised by the thickness where it has one. The pattern is
/// walked along the whole run, or begins anew at each index of `breaks` (the first point of a polyline's
/// segment); the edges up to the raised copy are runs of their own.
void emitRun(DisplayView& view, const std::vector<Vec3>& ocs, const Vec3& extrusion, double thickness, bool closed,
             const std::vector<std::size_t>& breaks = {}) {
    if (ocs.size() < 2)
        return;
    std::vector<Vec3> world(ocs.size());
    for (std::size_t i = 0; i < ocs.size(); ++i)
        world[i] = ocsToWorld(extrusion, ocs[i]);
    const auto run = [&](const std::vector<Vec3>& pts) {
        std::optional<DashRun> curve;
        curve.emplace(view);
        auto next = breaks.begin();
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            if (next != breaks.end() && *next == i) {
                if (i > 0) {
                    curve.reset();
                    curve.emplace(view);
                }
                ++next;
            }
            emitInRun(view, pts[i], pts[i + 1]);
        }
        if (closed)
            emitInRun(view, pts.back(), pts.front());
    };
    run(world);
    if (std::fabs(thickness) > kTolerance) {
        std::vector<Vec3> raised(ocs.size());
        for (std::size_t i = 0; i < ocs.size(); ++i)
            raised[i] = ocsToWorld(extrusion, ocs[i] + Vec3{0, 0, thickness});
        run(raised);
        for (std::size_t i = 0; i < ocs.size(); ++i)
            emit(view, world[i], raised[i]);
    }
}

/// Segments for an arc of the sweep (degrees): the view's circle points spread over a full turn.
int arcSegments(const DisplayView& view, double sweep) {
    // Angles read from files carry rounding: a hair over a whole share takes no extra segment.
    const int n = int(std::ceil(view.circle_points * std::fabs(sweep) / 360.0 - kSegmentSlack));
    return std::max(1, n);
}

/// Points of the counter-clockwise arc from `start` to `end` (degrees) in the plane z.
void arcPoints(const DisplayView& view, const Vec3& c, double r, double start, double end, std::vector<Vec3>& out) {
    // The remainder is exact however far apart the angles are; turning the difference by whole turns would take
    // forever at angles far beyond a turn. An arc without a finite sweep is not drawn.
    double sweep = std::fmod(end - start, 360.0);
    if (!std::isfinite(sweep))
        return;
    while (sweep <= kTolerance)
        sweep += 360;
    while (sweep > 360 + kTolerance)
        sweep -= 360;
    const int n = arcSegments(view, sweep);
    for (int i = 0; i <= n; ++i) {
        const double a = (start + sweep * i / n) * kDegToRad;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), c.z});
    }
}

/// The points of a polyline segment from p to q with the bulge, q excluded.
void bulgePoints(const DisplayView& view, const Vec3& p, const Vec3& q, double bulge, std::vector<Vec3>& out) {
    if (std::fabs(bulge) <= kTolerance || (std::fabs(p.x - q.x) <= kTolerance && std::fabs(p.y - q.y) <= kTolerance)) {
        out.push_back(p);
        return;
    }
    // The included angle is four times the arc tangent of the bulge; positive runs counter-clockwise.
    const double theta = 4 * std::atan(bulge);
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double chord = std::hypot(dx, dy);
    const double r = chord / (2 * std::sin(std::fabs(theta) / 2));
    const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
    const double h = r * std::cos(theta / 2);  // signed distance of the centre from the chord's middle
    const double nx = -dy / chord, ny = dx / chord;
    const double cx = mx + nx * h * (theta > 0 ? 1 : -1) * (std::fabs(theta) > kPi ? 1 : 1);
    const double cy = my + ny * h * (theta > 0 ? 1 : -1);
    const double a0 = std::atan2(p.y - cy, p.x - cx);
    const int n = arcSegments(view, std::fabs(theta) * kRadToDeg);
    for (int i = 0; i < n; ++i) {
        const double a = a0 + theta * i / n;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a), p.z});
    }
}

}  // namespace

DisplayView::DisplayView(const Drawing& d) : drawing(&d) {
    const auto addLayer = [&](const Layer& l) {
        if (!layerSlotOf.contains(NameKey{l.name}))
            layerSlotOf.insert(NameKey{l.name}, int(layers.size()));
        layers.push_back(&l);
    };
    for (const Layer& l : d.layers)
        if (l.name == QLatin1String("0"))
            addLayer(l);
    for (const Layer& l : d.layers)
        if (l.name != QLatin1String("0"))
            addLayer(l);
    for (const Ltype& t : d.ltypes) {
        if (ltypes.size() == std::size_t(kViewLinetypeSlots))
            break;
        if (!ltypeSlotOf.contains(NameKey{t.name}))
            ltypeSlotOf.insert(NameKey{t.name}, int(ltypes.size()));
        ltypes.push_back(&t);
    }
}

void wq_free_view_picture(DisplayView& view) {
    ViewPicture& p = view.picture;
    if (!p.held())
        return;
    p.buffer.clear();
    p.buffer.shrink_to_fit();
    if (p.object) {
        if (p.previous)
            view.surface_object = std::move(p.previous);
        else if (view.surface_object == p.object)
            view.surface_object.reset();
        p.previous.reset();
        p.object.reset();
    }
}

Vec3 ocsToWorld(const Vec3& extrusion, const Vec3& p) {
    if (isUnitZ(extrusion))
        return p;
    return wq_local_to_world(wq_build_axis_frame({}, extrusion), p);
}

// --- Attributes --------------------------------------------------------------------------------

int wq_find_view_layer_slot(const DisplayView& view, const QString& name) {
    for (std::size_t i = view.layers.size(); i-- > 0;)
        if (const Layer* l = view.layers[i]; l && sameName(l->name, name))
            return int(i);
    return -1;
}

void wq_close_pattern_gaps(std::uint16_t& pattern) {
    unsigned word = pattern;
    for (int shift = 0; shift < 16; shift += 4) {
        const unsigned group = (word >> shift) & 0xFu;
        if (group == 0)
            continue;
        const int low = std::countr_zero(group);
        const int high = 31 - std::countl_zero(group);
        word |= ((1u << (high + 1)) - (1u << low)) << shift;
    }
    pattern = std::uint16_t(word);
}

bool wq_layer_frozen(const Layer& layer) {
    return (layer.flags & 3) != 0;
}

bool wq_layer_is_on(const Layer& layer) {
    // A layer switched off (negative colour) still shows; the model hides it through its own
    // layer list, where the user can switch it on again.
    return layer.color.number < 0 || (layer.flags & (256 | 1 | 2)) == 0;
}

bool wq_layer_is_locked(const Layer& layer) {
    return (layer.flags & 4) != 0;
}

bool wq_layer_is_visible(const DisplayView& view, const Entity& entity) {
    const QString& name = layerOf(view, entity);
    for (std::size_t i = std::size_t(std::max(0, firstLayerSlot(view, name))); i < view.layers.size(); ++i) {
        const Layer* l = view.layers[i];
        if (!l || !sameName(l->name, name))
            continue;
        if (wq_layer_frozen(*l))
            return false;
        if (wq_layer_is_on(*l))
            return true;
    }
    return false;
}

const Layer* wq_set_layer_by_name(DisplayView& view, const QString& name) {
    if (view.inside_block && name == QLatin1String("0")) {
        if (view.placement.insert_nested && view.insert_layer_known)
            view.current_layer = view.insert_layer;
        else
            view.insert_layer = view.current_layer;
        return view.layers.empty() ? nullptr : view.layers[std::size_t(view.current_layer)];
    }
    const int slot = firstLayerSlot(view, name);
    if (slot < 0)
        return nullptr;
    view.current_layer = slot;
    if (view.inside_block) {
        view.insert_layer = slot;
        view.insert_layer_known = true;
    }
    return view.layers[std::size_t(slot)];
}

int wq_set_override_color(DisplayView& view, int color) {
    const int previous = view.override_color;
    view.override_color = color;
    return previous;
}

int wq_select_pen(DisplayView& view, int c) {
    const int previous = view.current_color;
    const int o = view.override_color;
    if ((o >= 0 && o <= 255) || (o >= kFirstDisplayColor && o <= kLockedColor)) {
        wq_select_override_pen(view);
        return previous;
    }
    if (c == kByLayer) {
        const Layer* l = view.layers.empty() ? nullptr : view.layers[std::size_t(view.current_layer)];
        view.current_color = l ? l->color.number : kWhite;
    } else if (c == kDisplayByBlock || (c == kByBlock && !view.inside_block)) {
        // Read files hold a block child's "by block" as 9008 and white as 0; outside a block
        // "by block" has nothing to inherit.
        if (!view.inside_block) {
            view.current_color = 0;
            view.byblock_color = 0;
            view.byblock_color_set = true;
        } else {
            view.current_color = view.byblock_color_set ? view.byblock_color : (view.background_color == 7 ? 0 : 7);
        }
    } else {
        view.current_color = c;
    }
    return previous;
}

QString wq_resolve_linetype(DisplayView& view, const QString& name) {
    const QString previous = view.current_linetype < int(view.ltypes.size())
                                 ? view.ltypes[std::size_t(view.current_linetype)]->name
                                 : QString();
    QString n = name;
    if (n == previous)
        return previous;
    if (n.isEmpty()) {
        view.current_linetype = 0;
        return {};
    }
    if (n.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0)
        wq_layer_linetype_name(view, n);
    if (n.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0) {
        wq_byblock_linetype(view, n);
        return previous;
    }
    wq_set_linetype_by_name(view, n);
    if (view.inside_block) {
        view.byblock_linetype = view.current_linetype;
        view.byblock_linetype_known = true;
    }
    return previous;
}

double wq_text_width(const QString& text, double height) {
    double sum = 0;
    for (const QChar ch : text) {
        double f = 1.0;
        switch (ch.unicode()) {
        case ' ': f = 1.45; break;
        case '!':
        case ',':
        case '.': f = 0.35; break;
        case '"':
        case '(':
        case '1':
        case '<':
        case 'I':
        case '[':
        case ']':
        case '{':
        case '}':
        case '|': f = 0.65; break;
        case '\'': f = 0.5; break;
        case ')': f = 0.7; break;
        case '0':
        case '>':
        case 'j': f = 0.85; break;
        case ':':
        case ';':
        case 'i': f = 0.33; break;
        case '?': f = 0.8; break;
        case 'V': f = 1.35; break;
        case 'W': f = 1.3; break;
        default: break;
        }
        sum += f * height;
    }
    return sum;
}

// --- Hooks ------------------------------------------------------------------------------------

void wq_emit_line_2d(DisplayView& view, double x1, double y1, double x2, double y2, int color, int /*flag*/) {
    if (view.pick.pick_mode) {
        // A pick measures what would be drawn and draws nothing.
        wq_pick_test(view, 1, x1, y1, x2, y2);
        return;
    }
    if (view.cut_off)
        return;
    wq_mark_segment_cells(view, x1, y1, x2, y2);
    if (++view.segments > kMaxSegments) {
        view.cut_off = true;
        view.warnings << QStringLiteral("Die Zeichnung ist zu groß: nach %1 Linien abgebrochen%2.")
                             .arg(kMaxSegments)
                             .arg(view.block_path.isEmpty()
                                      ? QString()
                                      : QStringLiteral(" (Block \"%1\")").arg(view.block_path.last()));
        return;
    }
    if (!view.unbounded) {
        view.grown.grow({x1, y1, 0});
        view.grown.grow({x2, y2, 0});
    }
    if (view.sink)
        view.sink(x1, y1, x2, y2, view.current_layer, color);
}

void wq_emit_line_3d(DisplayView& view, const Vec3& a, const Vec3& b) {
    view.extents_recording = 1;
    Vec3 p = a, q = b;
    if (view.inside_block) {
        p = wq_transform_point_3d(view.placement.insert_matrix, a);
        q = wq_transform_point_3d(view.placement.insert_matrix, b);
    }
    // What a block draws widens the extents of the insert that draws it; at the top level an entity's own.
    if (const Entity* owner = view.inside_block ? view.viewports.current_insert : view.current_entity;
        owner && view.keep_extents) {
        // Plain bounds: a segment's ends differ from the box by far more than the tolerance or not at all in
        // what the box tells, and this runs for every segment of the plan.
        Box3& box = wq_extents_of(view.viewports, owner);
        box.min = {std::min({box.min.x, p.x, q.x}), std::min({box.min.y, p.y, q.y}), std::min({box.min.z, p.z, q.z})};
        box.max = {std::max({box.max.x, p.x, q.x}), std::max({box.max.y, p.y, q.y}), std::max({box.max.z, p.z, q.z})};
    }
    wq_emit_line_2d(view, p.x, p.y, q.x, q.y, view.current_color, 1);
    view.extents_recording = 0;
}

void wq_emit_line_3d_ref(DisplayView& view, const Vec3& a, const Vec3& b) {
    wq_emit_line_3d(view, a, b);
}

void wq_emit_polygon_2d(DisplayView& view, const double* pts, int count, int /*fill*/) {
    if (count <= 0 || !pts)
        return;
    for (int i = 0; i + 1 < count; ++i)
        wq_emit_line_2d(view, pts[2 * i], pts[2 * i + 1], pts[2 * i + 2], pts[2 * i + 3], view.current_color, 1);
    wq_emit_line_2d(view, pts[2 * (count - 1)], pts[2 * (count - 1) + 1], pts[0], pts[1], view.current_color, 1);
}

void wq_set_current_point(DisplayView& view, double x, double y) {
    view.current_point = {x, y};
}

void wq_arc_to_lines(DisplayView& view, const Arc& arc, const Vec3& extrusion, double thickness) {
    std::vector<Vec3> pts;
    arcPoints(view, arc.center, arc.radius, arc.start_angle, arc.end_angle, pts);
    emitRun(view, pts, extrusion, thickness, false);
}

void wq_circle_to_lines(DisplayView& view, const Circle& circle, const Vec3& extrusion, double thickness) {
    const int n = std::max(3, view.circle_points);
    const Vec3& c = circle.center;
    std::vector<Vec3> pts;
    pts.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const double a = kTwoPi * i / n;
        pts.push_back({c.x + circle.radius * std::cos(a), c.y + circle.radius * std::sin(a), c.z});
    }
    emitRun(view, pts, extrusion, thickness, true);
}

// --- Simple entities --------------------------------------------------------------------------

int wq_display_line(DisplayView& view, const Entity& entity) {
    return drawAs<Line>(view, entity, [&](const Line& line) {
        const Vec3 &a = line.start, &b = line.end;
        emit(view, a, b);
        if (view.current_linetype == 0 && std::fabs(entity.thickness) > kTolerance) {
            const Vec3 up{0, 0, entity.thickness};
            emit(view, a + up, b + up);
            emit(view, a, a + up);
            emit(view, b, b + up);
        }
        return 0;
    });
}

int wq_display_3dline(DisplayView& view, const Entity& entity) {
    if (!wq_layer_is_visible(view, entity))
        return 0;
    const Line* line = entity.as<Line>();
    if (!line)
        return 2;
    Protocol keep(view, entity);
    prepare(view, entity);
    emit(view, line->start, line->end);
    if (std::fabs(entity.thickness) > kTolerance) {
        const Vec3 up{0, 0, entity.thickness};
        emit(view, line->start + up, line->end + up);
        emit(view, line->start, line->start + up);
        emit(view, line->end, line->end + up);
    }
    return 0;
}

namespace {
int displayInfinite(DisplayView& view, const Entity& entity, bool bothWays) {
    if (notShown(view, entity))
        return 0;
    const auto* xl = entity.as<Xline>();
    const auto* ray = entity.as<Ray>();
    if (!xl && !ray)
        return 2;
    const Vec3 base = xl ? xl->base : ray->base;
    const Vec3 dir = xl ? xl->direction : ray->direction;
    Protocol keep(view, entity);
    prepare(view, entity, false);
    Vec3 a = bothWays ? base - dir * kInfiniteReach : base;
    Vec3 b = base + dir * kInfiniteReach;
    if (isTilted(entity.extrusion)) {
        a = ocsToWorld(entity.extrusion, a);
        b = ocsToWorld(entity.extrusion, b);
    }
    view.unbounded = true;
    emit(view, a, b);
    view.unbounded = false;
    return 0;
}
}  // namespace

int wq_display_xline(DisplayView& view, const Entity& entity) {
    return displayInfinite(view, entity, true);
}

int wq_display_ray(DisplayView& view, const Entity& entity) {
    return displayInfinite(view, entity, false);
}

int wq_display_point(DisplayView& view, const Entity& entity) {
    if (notShown(view, entity))
        return 0;
    const PointEnt* p = entity.as<PointEnt>();
    if (!p)
        return 2;
    Protocol keep(view, entity);
    prepare(view, entity, true, false);
    const Vec3& at = p->position;
    if (std::fabs(entity.thickness) <= kTolerance)
        return wq_display_point_style(view, at, p->display_style);
    emit(view, at, at + Vec3{0, 0, entity.thickness});
    return 0;
}

// --- Hooks of the model for the kinds it draws ------------------------------------------------

int wq_draw_arc(DisplayView& view, const Entity& entity) {
    return drawAs<Arc>(view, entity, [&](const Arc& arc) {
        wq_arc_to_lines(view, arc, entity.extrusion, entity.thickness);
        return 0;
    });
}

int wq_draw_circle(DisplayView& view, const Entity& entity) {
    return drawAs<Circle>(view, entity, [&](const Circle& circle) {
        wq_circle_to_lines(view, circle, entity.extrusion, entity.thickness);
        return 0;
    });
}

namespace {
/// A polyface mesh, a mesh, or a 3D or 2D polyline by its vertices.
int drawPolyline(DisplayView& view, const Entity& entity, const Polyline& polyline) {
    const Polyline* pl = &polyline;
    constexpr int kMesh = 16, kPolyface = 64;
    std::vector<const Vertex*> vs;
    if (pl->vertices)
        for (const Entity& v : *pl->vertices)
            if (const Vertex* vx = v.as<Vertex>())
                vs.push_back(vx);
    if (pl->flags & kPolyface) {
        // Vertices with flag 128 and without 64 are faces; a negative index hides its edge.
        std::vector<Vec3> corners;
        for (const Vertex* v : vs)
            if ((v->flags & 64) && !(v->flags & 128))
                corners.push_back(v->point);
        for (const Vertex* v : vs) {
            if (!(v->flags & 128) || (v->flags & 64))
                continue;
            const int idx[4] = {v->face_index_1, v->face_index_2, v->face_index_3, v->face_index_4};
            int n = 0;
            while (n < 4 && idx[n] != 0)
                ++n;
            for (int i = 0; i < n; ++i) {
                const int a = std::abs(idx[i]), b = std::abs(idx[(i + 1) % n]);
                if (idx[i] < 0 || a > int(corners.size()) || b > int(corners.size()))
                    continue;
                emit(view, corners[std::size_t(a - 1)], corners[std::size_t(b - 1)]);
            }
        }
        return 0;
    }
    if (pl->flags & kMesh) {
        const int m = pl->mesh_m_count, n = pl->mesh_n_count;
        if (m <= 0 || n <= 0 || std::int64_t(m) * n > std::int64_t(vs.size()))
            return 0;
        const auto at = [&](int i, int j) { return vs[std::size_t(i * n + j)]->point; };
        for (int i = 0; i < m; ++i)
            for (int j = 0; j + 1 < n + ((pl->flags & 32) ? 1 : 0); ++j)
                emit(view, at(i, j), at(i, (j + 1) % n));
        for (int j = 0; j < n; ++j)
            for (int i = 0; i + 1 < m + ((pl->flags & 1) ? 1 : 0); ++i)
                emit(view, at(i, j), at((i + 1) % m, j));
        return 0;
    }
    if (pl->flags & polyline_flags::k3d)
        return wq_draw_polyline_3d(view, entity, vs);
    return wq_draw_polyline_2d(view, entity, vs);
}
}  // namespace

int wq_draw_polyline(DisplayView& view, const Entity& entity) {
    return drawAs<Polyline>(view, entity,
                            [&](const Polyline& polyline) { return drawPolyline(view, entity, polyline); });
}

int wq_draw_polyline_3d(DisplayView& view, const Entity& entity, const std::vector<const Vertex*>& vertices) {
    const Polyline* pl = entity.as<Polyline>();
    if (!pl)
        return 2;
    const bool closed = (pl->flags & polyline_flags::kClosed) != 0;
    std::vector<Vec3> pts;
    for (const Vertex* v : vertices)
        pts.push_back(v->point);
    for (const Vec3& p : pl->packed_points)
        pts.push_back(p);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        emit(view, pts[i], pts[i + 1]);
    if (closed && pts.size() > 2)
        emit(view, pts.back(), pts.front());
    return 0;
}

int wq_draw_polyline_2d(DisplayView& view, const Entity& entity, const std::vector<const Vertex*>& vertices) {
    const Polyline* pl = entity.as<Polyline>();
    if (!pl)
        return 2;
    const bool closed = (pl->flags & polyline_flags::kClosed) != 0;
    // A 2D polyline lies in its object coordinate system at the elevation of its first point.
    const double z = pl->elevation_point.z;
    std::vector<Vec3> corners;
    std::vector<double> bulges;
    for (const Vertex* v : vertices) {
        if (v->flags & 16)  // a spline frame point is not on the curve
            continue;
        corners.push_back({v->point.x, v->point.y, z});
        bulges.push_back(v->bulge);
    }
    for (const Vec3& p : pl->packed_points) {
        corners.push_back({p.x, p.y, z});
        bulges.push_back(0);
    }
    if (corners.empty())
        return 0;
    std::vector<Vec3> pts;
    // Each segment from vertex to vertex begins the pattern anew unless the polyline asks for it to run on.
    const bool runsOn = (pl->flags & polyline_flags::kContinuousLinetype) != 0;
    std::vector<std::size_t> breaks;
    const auto segment = [&](std::size_t from, std::size_t to) {
        if (!runsOn)
            breaks.push_back(pts.size());
        bulgePoints(view, corners[from], corners[to], bulges[from], pts);
    };
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
        segment(i, i + 1);
    if (closed && corners.size() > 1)
        segment(corners.size() - 1, 0);
    pts.push_back(closed ? corners.front() : corners.back());
    if (pts.size() == 1)
        pts.push_back(pts.front());
    emitRun(view, pts, entity.extrusion, entity.thickness, false, breaks);
    return 0;
}

namespace {
/// SOLID and TRACE: corners 1, 2, 4, 3 in order, in the object coordinate system.
int drawQuad(DisplayView& view, const Entity& entity, const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& c4) {
    std::vector<Vec3> pts{c1, c2, c4, c3};
    if (c3 == c4)
        pts.pop_back();
    emitRun(view, pts, entity.extrusion, entity.thickness, true);
    return 0;
}
}  // namespace

int wq_draw_trace(DisplayView& view, const Entity& entity) {
    return drawAs<Trace>(view, entity, [&](const Trace& t) {
        return drawQuad(view, entity, t.corner1, t.corner2, t.corner3, t.corner4);
    });
}

int wq_draw_solid(DisplayView& view, const Entity& entity) {
    return drawAs<Solid>(view, entity, [&](const Solid& s) {
        return drawQuad(view, entity, s.corner1, s.corner2, s.corner3, s.corner4);
    });
}

int wq_draw_3dface(DisplayView& view, const Entity& entity) {
    return drawAs<Face3d>(view, entity, [&](const Face3d& f) {
        // World coordinates; flag bits 1, 2, 4, 8 hide the first to fourth edge.
        const Vec3 c[4] = {f.corner1, f.corner2, f.corner3, f.corner4};
        const int n = f.corner3 == f.corner4 ? 3 : 4;
        for (int i = 0; i < n; ++i)
            if (!(f.edge_flags & (1 << i)))
                emit(view, c[i], c[(i + 1) % n]);
        return 0;
    });
}

int wq_draw_shape(DisplayView& view, const Entity& entity) {
    if (notShown(view, entity))
        return 0;
    if (!entity.as<Shape>())
        return 2;
    // Shapes need the shape file of their style, which a background never has.
    ++view.undrawn[QStringLiteral("SHAPE")];
    return 0;
}

// --- Dispatch ---------------------------------------------------------------------------------

int wq_display_entity(DisplayView& view, const Entity& entity) {
    if (view.drawing->header.tilemode == 1 && entity.paper_space == 1)
        return 0;
    if (entity.invisible)
        return 0;
    const KindInfo* kind = kindByType(entity.type);
    return kind && kind->display ? kind->display(view, entity) : 0;
}

namespace {

/// Whether a walk that draws at `where` draws the entity; one it does not draw is counted as not drawn.
bool drawnThere(DisplayView& view, const Entity& entity, ShownIn where) {
    const KindInfo* kind = kindByType(entity.type);
    if (!kind)
        return false;
    if ((kind->shownIn & where) && kind->display)
        return true;
    if (kind->standsAlone && !kind->name.empty())
        ++view.undrawn[QString::fromLatin1(kind->name.data(), qsizetype(kind->name.size()))];
    return false;
}

}  // namespace

int wq_display_all(DisplayView& view) {
    // Asked to show only what was appended last, the walk draws that one entity and clears the request where the
    // view may change its drawing.
    if (view.drawing->header.draw_last_only == 1) {
        if (!view.drawing->entities().empty()) {
            const Entity& last = view.drawing->entities().back();
            view.pick.marking = &last;
            wq_display_entity(view, last);
            view.pick.marking = nullptr;
        }
        if (view.viewports.records)
            view.viewports.records->header.draw_last_only = 0;
        return 0;
    }
    // Each entity shown records the extents it reaches, afresh for every walk.
    {
        ViewportState& vs = view.viewports;
        vs.extents_owner = nullptr;
        vs.extents_box = nullptr;
        vs.walked_first = view.keep_extents ? view.drawing->entities().data() : nullptr;
        vs.walked_extents.assign(view.keep_extents ? view.drawing->entities().size() : 0, Box3{});
    }
    for (const Entity& e : view.drawing->entities()) {
        if (std::holds_alternative<std::monostate>(e.data) || e.invisible)
            continue;
        if (view.model_space_only && e.paper_space == 1) {
            ++view.undrawn[QStringLiteral("Papierbereich")];
            continue;
        }
        view.pick.marking = &e;
        wq_clear_cell_masks(view, kAllSlots, &e);
        if (drawnThere(view, e, shownAtTop))
            wq_display_entity(view, e);
        if (view.cut_off)
            break;
    }
    view.pick.marking = nullptr;
    return 0;
}

// --- Inserts ----------------------------------------------------------------------------------

namespace {

const Block* findBlock(const Drawing& d, const QString& name) {
    const Block* first = d.blocks.find(name);
    if (!first || !first->entities.empty())
        return first;
    // A later block of the name may hold the entities.
    for (const Block& b : d.blocks)
        if (sameName(b.name, name) && !b.entities.empty())
            return &b;
    return nullptr;
}

/// The insert's own matrix for one copy at `at` (object coordinates of the insert): block base to
/// the origin, scaled, mirrored, turned, moved to the insertion point and taken out of the insert's
/// object coordinate system, so that an insert with extrusion (0, 0, -1) lands mirrored.
Matrix4 insertMatrix(const Insert& ins, const Vec3& extrusion, const Vec3& base, const Vec3& at) {
    Matrix4 m = Matrix4::identity();
    wq_translation_matrix_3d(-base.x, -base.y, -base.z, m);
    wq_scale_matrix_3d(std::fabs(ins.x_scale), std::fabs(ins.y_scale), std::fabs(ins.z_scale), {}, m);
    if (ins.x_scale < -kTolerance)
        wq_mirror_matrix_3d(0, m);
    if (ins.y_scale < -kTolerance)
        wq_mirror_matrix_3d(1, m);
    if (std::fabs(ins.rotation) > kTolerance)
        wq_rotation_matrix_3d(2, ins.rotation, {}, {0, 0, 1}, m);
    wq_translation_matrix_3d(at.x, at.y, at.z, m);
    if (!isUnitZ(extrusion))
        wq_multiply_matrix_3d(wq_build_axis_frame({}, extrusion).to_world, m);
    return m;
}

void drawChild(DisplayView& view, const Entity& child) {
    if (drawnThere(view, child, shownInBlock))
        kindByType(child.type)->display(view, child);
}

/// Draws one copy of the block with the view's matrix set; children on layer "0" (every child
/// of an insert whose column or row count is 0) are drawn on the insert's layer.
void drawCopy(DisplayView& view, const Entity& insert, const Block& block, bool array) {
    for (const Entity& child : block.entities) {
        if (view.cut_off)
            return;
        if (child.type == EntityType::Insert) {
            const InsertPlacement saved = view.placement;
            const int savedInside = view.inside_block;
            view.placement.insert_nested = 1;
            wq_display_insert(view, child);
            view.placement = saved;
            view.inside_block = savedInside;
            // The outer insert reaches as far as the nested one.
            if (const Box3 nested = view.keep_extents ? wq_get_extents(view, &child) : Box3{}; !nested.empty()) {
                Box3& own = wq_extents_of(view.viewports, &insert);
                own.grow(nested.min);
                own.grow(nested.max);
            }
            continue;
        }
        const bool onInsertLayer = !array || child.layer_name == QLatin1String("0");
        view.child = &child;
        view.child_layer = onInsertLayer ? insert.layer_name : QString();
        drawChild(view, child);
        view.child = nullptr;
        view.child_layer.clear();
    }
}

}  // namespace

int wq_display_insert(DisplayView& view, const Entity& entity) {
    if (notShown(view, entity))
        return 0;
    const Insert* ins = entity.as<Insert>();
    if (!ins)
        return 2;
    // The insert reaches its own point, in the drawing's coordinates, and then what its copies draw; a nested
    // insert's point lies in its block, which the outer matrix takes into the drawing.
    if (view.keep_extents) {
        Vec3 at = ocsToWorld(entity.extrusion, ins->insertion_point);
        if (view.placement.insert_nested)
            at = wq_transform_point_3d(view.placement.insert_matrix, at);
        Box3& own = wq_extents_of(view.viewports, &entity);
        own = Box3{};
        own.grow(at);
    }
    // The insert's attributes are texts of their own kind, which are not drawn; those the drawing shows are
    // counted, so that the report names them.
    if (ins->attribs)
        for (const Entity& a : *ins->attribs)
            if (const Attrib* value = a.as<Attrib>(); value && !a.invisible && !(value->flags & 1))
                ++view.undrawn[QStringLiteral("ATTRIB")];
    const Block* block = findBlock(*view.drawing, ins->block_name);
    if (!block) {
        // An empty block draws nothing and loses nothing; a missing one and an external reference, whose
        // drawing is not read, are reported.
        if (const Block* named = view.drawing->blocks.find(ins->block_name); !named)
            ++view.undrawn[QStringLiteral("INSERT ohne Block")];
        else if (named->isXref())
            ++view.undrawn[QStringLiteral("INSERT einer externen Referenz")];
        return 0;
    }
    // A block that is already being drawn would draw itself without end.
    if (view.block_path.contains(ins->block_name)) {
        view.warnings << QStringLiteral("Block \"%1\" fügt sich selbst ein und wird nicht weiter gezeichnet.")
                             .arg(ins->block_name);
        return 0;
    }
    if (view.block_path.size() >= kMaxBlockDepth) {
        view.warnings << QStringLiteral(
                             "Block \"%1\" ist tiefer als %2 Ebenen verschachtelt und wird nicht gezeichnet.")
                             .arg(ins->block_name)
                             .arg(kMaxBlockDepth);
        return 0;
    }
    // Column and row counts above 0 make an array, and a plain insert has 1 and 1: its children keep their own
    // layers unless they are on "0".
    const bool array = ins->column_count > 0 && ins->row_count > 0;
    const std::int64_t copies = array ? std::int64_t(ins->column_count) * ins->row_count : 1;
    if (copies > kMaxSegments || view.segments + copies > kMaxSegments) {
        view.warnings << QStringLiteral("Block \"%1\": %2 × %3 Kopien sind zu viele und werden nicht gezeichnet.")
                             .arg(ins->block_name)
                             .arg(ins->column_count)
                             .arg(ins->row_count);
        return 0;
    }

    // An array marks its cells anew from its copies; a single insert only adds its children's cells.
    if (array)
        wq_clear_cell_masks(view, kAllSlots, &entity);
    Protocol keep(view, entity);
    const int savedInside = view.inside_block;
    const InsertPlacement savedPlacement = view.placement;
    const int savedByblockColor = view.byblock_color;
    const bool savedByblockSet = view.byblock_color_set;
    const int savedByblockLtype = view.byblock_linetype;
    const bool savedByblockLtypeKnown = view.byblock_linetype_known;
    const Matrix4 outer = view.placement.insert_nested ? view.placement.insert_matrix : Matrix4::identity();
    view.block_path << ins->block_name;
    const Entity* savedInsert = std::exchange(view.viewports.current_insert, &entity);

    if (layerLocked(view, layerOf(view, entity)))
        view.override_color = kLockedColor;
    view.inside_block = 1;
    // The insert's own layer, colour and linetype are what "by block" children inherit.
    wq_set_layer_by_name(view, layerOf(view, entity));
    wq_select_pen(view, entity.color.number);
    view.byblock_color = view.current_color;
    view.byblock_color_set = true;
    wq_resolve_linetype(view, entity.linetype_name);
    view.byblock_linetype = view.current_linetype;
    view.byblock_linetype_known = true;
    view.placement.block_base_point = block->base_point;
    // An array says whether it mirrors what it draws; a nested insert leaves the outer one's word.
    if (array && !view.placement.insert_nested)
        view.mirrored_insert = (ins->x_scale < -kTolerance || ins->y_scale < -kTolerance || ins->z_scale < -kTolerance);

    const int rows = array ? ins->row_count : 1, cols = array ? ins->column_count : 1;
    const int layer = view.current_layer, color = view.current_color, linetype = view.current_linetype;
    const double bestBefore = view.pick.best;
    const double ca = std::cos(ins->rotation * kDegToRad), sa = std::sin(ins->rotation * kDegToRad);
    for (int i = 0; i < rows && !view.cut_off; ++i)
        for (int j = 0; j < cols && !view.cut_off; ++j) {
            // The grid turns with the insert, as the file form defines an array: its columns run along the turned x
            // axis and its rows along the turned y axis, and each copy turns about its own insertion point.
            const double gx = j * ins->column_spacing, gy = i * ins->row_spacing;
            const Vec3 at = ins->insertion_point + Vec3{gx * ca - gy * sa, gx * sa + gy * ca, 0};
            view.placement.insert_point = at;
            view.placement.insert_matrix =
                wq_matrix_product_3d(insertMatrix(*ins, entity.extrusion, block->base_point, at), outer);
            view.current_layer = layer;
            view.current_color = color;
            view.current_linetype = linetype;
            drawCopy(view, entity, *block, array);
        }

    // A child that came nearer than anything before makes the insert the entity picked; the child is kept as the
    // previous pick.
    if (view.pick.pick_mode && bestBefore - tol(bestBefore) > view.pick.best) {
        view.pick.previous = view.pick.hit;
        view.pick.hit = &entity;
    }
    view.block_path.removeLast();
    view.viewports.current_insert = savedInsert;
    view.placement = savedPlacement;
    view.inside_block = savedInside;
    view.byblock_color = savedByblockColor;
    view.byblock_color_set = savedByblockSet;
    view.byblock_linetype = savedByblockLtype;
    view.byblock_linetype_known = savedByblockLtypeKnown;
    return 0;
}

}  // namespace cadkit
