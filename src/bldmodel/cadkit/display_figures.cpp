// Ellipses, point symbols and dimensions of the display.
#include "bldmodel/cadkit/angles.h"
#include "bldmodel/cadkit/device.h"
#include "bldmodel/cadkit/dimension_display.h"
#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace cadkit {

namespace {

// Display routines that call this return 0 for a hidden entity before they look at its data
// record, so not being shown counts as done, not as an error. Paper-space entities are held back
// only while the header's tilemode is 1; with any other value they face the same invisible flag
// and layer test as model entities.
bool hidden(const DisplayView& view, const Entity& entity) {
    if (view.drawing->header.tilemode == 1 && entity.paper_space == 1)
        return true;
    return entity.invisible != 0 || !wq_layer_is_visible(view, entity);
}

// Makes the entity's layer, colour and linetype current. The caller must have a Protocol open on
// the view, because nothing here is put back: the layer, pen, linetype and the locked-layer
// override all last until that Protocol ends.
void prepare(DisplayView& view, const Entity& entity, const QString& layer) {
    // The slot is -1 when the view has no layer of that name, hence the test before indexing. The
    // override has to be set ahead of wq_select_pen, which resolves the entity's colour against
    // it; set later, an entity on a locked layer would be drawn in its own colour.
    const int slot = firstLayerSlot(view, layer);
    if (slot >= 0 && wq_layer_is_locked(*view.layers[std::size_t(slot)]))
        view.override_color = kLockedColor;
    wq_set_layer_by_name(view, layer);
    wq_select_pen(view, entity.color.number);
    wq_resolve_linetype(view, entity.linetype_name);
}

// While a block's child is drawn on its insert's layer, that layer replaces the child's own. The
// match is by address, so only the very entity noted in view.child is affected. The result refers
// to a string held by the view or the entity and must not outlive either.
const QString& drawnLayer(const DisplayView& view, const Entity& entity) {
    return view.child == &entity && !view.child_layer.isEmpty() ? view.child_layer : entity.layer_name;
}

using UV = std::array<double, 2>;

}  // namespace

// Returns 2 when the entity carries no ellipse record. The Protocol is opened before prepare, so
// that the attributes made current are undone on both ways out. Linetype slot 0 stands for a solid
// line and goes straight to the outline; any other slot first has its pattern length compared with
// the perimeter.
int wq_display_ellipse(DisplayView& view, const Entity& entity) {
    if (hidden(view, entity))
        return 0;
    const Ellipse* el = entity.as<Ellipse>();
    if (!el)
        return 2;
    Protocol keep(view, entity);
    prepare(view, entity, drawnLayer(view, entity));
    if (view.current_linetype != 0)
        return wq_draw_ellipse_dashed(view, entity);
    wq_draw_ellipse_outline(view, *el, entity.extrusion, entity.thickness);
    return 0;
}

// Approximates the curve by chords between points at equal steps of the parameter, then joins
// them. The linetype is taken from the view, so a caller that wants a solid outline sets slot 0
// first, as wq_draw_ellipse_dashed does.
void wq_draw_ellipse_outline(DisplayView& view, const Ellipse& ellipse, const Vec3& extrusion, double thickness) {
    const Ellipse* el = &ellipse;
    // World coordinates: the minor axis is the extrusion turned onto the major axis, scaled.
    const Vec3 major = el->major_axis;
    const double a = length(major);
    // Normalising keeps the minor axis independent of the extrusion's length, and the lower bound
    // avoids a division by zero. For major (4, 0, 0), extrusion (0, 0, 1) and ratio 0.5, the cross
    // product is (0, 4, 0) and the minor axis (0, 2, 0).
    const Vec3 n = extrusion * (1 / std::max(length(extrusion), kTolerance));
    const Vec3 minor = cross(n, major) * el->ratio;
    if (a <= kTolerance || std::fabs(el->ratio) <= kTolerance)
        return;
    double start = el->start_param, end = el->end_param;
    // Only the range 0 to 360 counts as full. A whole turn that starts elsewhere, such as 90 to
    // 450, also gets a sweep of 360 but stays an open list whose last point falls on its first, so
    // it closes without the extra segment.
    const bool full = std::fabs(start) <= kTolerance && std::fabs(end - 360) <= tol(360);
    // As with arcs: the exact remainder of a whole turn, and nothing drawn without a finite sweep.
    double sweep = std::fmod(end - start, 360.0);
    // This must come before the point count is formed: a NaN would pass the loop below untouched,
    // and converting it to int is undefined.
    if (!std::isfinite(sweep))
        return;
    // Brings the sweep into the positive range, so that the curve runs from start to end with
    // growing parameter. From 270 to 90 the remainder is -180 and becomes 180; from 0 to 360 it is
    // 0 and becomes 360. The remainder is above -360, so two passes are enough.
    while (sweep <= kTolerance)
        sweep += 360;
    // The chord count is the sweep's share of circle_points, at least 4. With 64 points a quarter
    // gives 16, while 10 degrees would give 1.78, rounded up to 2, and is raised to 4. The small
    // deduction stops rounding noise just above a whole number from adding a chord.
    const int count = std::max(4, int(std::ceil(view.circle_points * sweep / 360 - 1e-4)));
    std::vector<Vec3> pts;
    for (int i = 0; i <= count; ++i) {
        const double t = (start + sweep * i / count) * kDegToRad;
        pts.push_back(el->center + major * std::cos(t) + minor * std::sin(t));
    }
    // The last point of a full ellipse repeats the first. Without dropping it, the closing segment
    // in the run would have no length and the thickness would draw the same upright twice.
    if (full)
        pts.pop_back();
    // The outline is one curve, along which the linetype's pattern is walked.
    const auto run = [&](const Vec3& up) {
        // The DashRun spans exactly one outline, so the pattern continues from chord to chord. The
        // raised outline opens its own run, and the uprights are emitted when neither is open any
        // more.
        const DashRun curve(view);
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            wq_emit_line_3d(view, pts[i] + up, pts[i + 1] + up);
        if (full)
            wq_emit_line_3d(view, pts.back() + up, pts.front() + up);
    };
    run({});
    if (std::fabs(thickness) > kTolerance) {
        // The thickness acts along the unit normal, not along world Z, so a tilted ellipse is
        // raised at right angles to its plane when the extrusion is that plane's normal. A
        // negative thickness goes to the opposite side.
        const Vec3 up = n * thickness;
        run(up);
        for (const Vec3& p : pts)
            wq_emit_line_3d(view, p, p + up);
    }
}

// Expects the entity's attributes to be current already and opens no Protocol. An ellipse with a
// vanishing axis is finished with 0 and draws nothing, which agrees with the outline routine.
int wq_draw_ellipse_dashed(DisplayView& view, const Entity& entity) {
    const Ellipse* el = entity.as<Ellipse>();
    if (!el)
        return 2;
    const double a = length(el->major_axis), b = a * std::fabs(el->ratio);
    if (a <= kTolerance || b <= kTolerance)
        return 0;
    // An ellipse shorter than one pattern (by the estimate of its perimeter) is drawn solid; otherwise the pattern
    // is laid along its outline as along every curve.
    const double perimeter = kPi * std::sqrt(2 * (a * a + b * b));
    // The pattern length stays 0 when the run has no pattern, and that selects the solid drawing
    // below. The probe lives in a block of its own so that its run has ended before the outline
    // opens one.
    double pattern = 0;
    {
        const DashRun probe(view);
        if (const DashPattern* p = wq_run_pattern(view))
            pattern = p->length * wq_run_dash_scale(view);
    }
    // The tolerance favours dashes when perimeter and pattern are equal up to rounding. For
    // semi-axes 2 and 1 the estimate is pi times the root of 10, about 9.93, so a scaled pattern
    // of 12 gives a solid outline and one of 9 a dashed outline.
    if (pattern <= kTolerance || perimeter + tol(perimeter) < pattern) {
        const int linetype = view.current_linetype;
        // Slot 0 is made current only for this call and the former slot put back by hand, because
        // the caller's Protocol restores it only when the whole entity is done.
        view.current_linetype = 0;
        wq_draw_ellipse_outline(view, *el, entity.extrusion, entity.thickness);
        view.current_linetype = linetype;
        return 0;
    }
    wq_draw_ellipse_outline(view, *el, entity.extrusion, entity.thickness);
    return 0;
}

// Draws the figure of the given style from a table of strokes around the point and returns 0 for
// every number. Colour, layer and linetype are those current in the view.
int wq_display_point_style(DisplayView& view, const Vec3& c, int style) {
    const double s = view.drawing->header.pdsize;
    // Table coordinates are fractions of $PDSIZE measured from the point, with y upwards, and the
    // height stays the point's own. With size 4 and the point at (10, 10), the entry (0.5, 0)
    // lands at (12, 10).
    const auto at = [&](const UV& uv) { return Vec3{c.x + uv[0] * s, c.y + uv[1] * s, c.z}; };
    const auto line = [&](const UV& p, const UV& q) { wq_emit_line_3d(view, at(p), at(q)); };
    // Joins the corners in the order given and adds the closing edge, so the first corner is not
    // repeated in a list. The list must not be empty: the loop looks for the position before its
    // end, and the closing edge reads the last corner.
    const auto polygon = [&](std::initializer_list<UV> vs) {
        const UV* first = vs.begin();
        for (const UV* v = first; v + 1 != vs.end(); ++v)
            line(*v, *(v + 1));
        line(*(vs.end() - 1), *first);
    };
    const auto dot = [&] { wq_emit_line_3d(view, c, c); };
    const auto plus = [&] {
        line({0, 0.5}, {0, -0.5});
        line({-0.5, 0}, {0.5, 0});
    };
    const auto crossMark = [&] {
        line({-0.5, -0.5}, {0.5, 0.5});
        line({0.5, -0.5}, {-0.5, 0.5});
    };
    const auto tick = [&] { line({0, 0}, {0, 0.5}); };
    const auto triangleUp = [&] { polygon({{-0.5, -0.5}, {0.5, -0.5}, {0, 0.5}}); };
    const auto diamond = [&] { polygon({{0, -0.5}, {0.5, 0}, {0, 0.5}, {-0.5, 0}}); };
    const auto square = [&] { polygon({{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}); };
    const auto octagon = [&] {
        polygon(
            {{-0.2, -0.5}, {0.2, -0.5}, {0.5, -0.2}, {0.5, 0.2}, {0.2, 0.5}, {-0.2, 0.5}, {-0.5, 0.2}, {-0.5, -0.2}});
    };
    const auto innerOctagon = [&] {
        polygon({{-0.15, -0.35},
                 {0.15, -0.35},
                 {0.35, -0.15},
                 {0.35, 0.15},
                 {0.15, 0.35},
                 {-0.15, 0.35},
                 {-0.35, 0.15},
                 {-0.35, -0.15}});
    };
    // The mark of a figure with a mark: 0 dot, 1 plus, 2 cross, 3 tick.
    const auto mark = [&](int which) {
        switch (which) {
        case 0: dot(); break;
        case 1: plus(); break;
        case 2: crossMark(); break;
        default: tick(); break;
        }
    };
    const auto lines = [&](std::initializer_list<std::pair<UV, UV>> list) {
        for (const auto& [p, q] : list)
            line(p, q);
    };
    // Solid figures are drawn as their outline: the journal holds no fills.
    switch (style) {
    // This style deliberately has a case that draws nothing; without it the number would reach the
    // default and leave a dot.
    case 1: break;
    case 2: plus(); break;
    case 3: crossMark(); break;
    case 4: tick(); break;
    case 5:
    case 7: triangleUp(); break;
    case 6:
    case 8: polygon({{-0.5, 0.5}, {0.5, 0.5}, {0, -0.5}}); break;
    case 9:
        triangleUp();
        dot();
        break;
    case 10:
    case 11:
        polygon({{0, -0.5},
                 {0.1, -0.3},
                 {0.5, -0.3},
                 {0.3, 0},
                 {0.5, 0.3},
                 {0.1, 0.3},
                 {0, 0.5},
                 {-0.1, 0.3},
                 {-0.5, 0.3},
                 {-0.3, 0},
                 {-0.5, -0.3},
                 {-0.1, -0.3}});
        break;
    case 12:
    // Styles from 75 to 86, apart from 79, share their outline with a lower number. A change to
    // such a figure therefore shows under both numbers.
    case 75:
        polygon({{0, 0}, {0, -0.2}, {0.2, -0.5}, {-0.1, -0.3}, {-0.2, 0}, {-0.1, 0.3}, {0.2, 0.5}, {0, 0.2}});
        break;
    case 13:
    case 14: diamond(); break;
    case 15:
    case 16:
        polygon({{-0.1, -0.5},
                 {0.1, -0.5},
                 {0.1, -0.1},
                 {0.5, -0.1},
                 {0.5, 0.1},
                 {0.1, 0.1},
                 {0.1, 0.5},
                 {-0.1, 0.5},
                 {-0.1, 0.1},
                 {-0.5, 0.1},
                 {-0.5, -0.1},
                 {-0.1, -0.1}});
        break;
    case 17:
    case 18:
        polygon({{-0.4, -0.5},
                 {0, -0.2},
                 {0.4, -0.5},
                 {0.22, -0.02},
                 {0.5, 0.2},
                 {0.125, 0.2},
                 {0, 0.6},
                 {-0.125, 0.2},
                 {-0.5, 0.2},
                 {-0.22, -0.02}});
        break;
    case 19:
    case 77: polygon({{-0.4, -0.5}, {0.3, 0.2}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}, {0.2, 0.3}, {-0.5, -0.4}}); break;
    case 20:
    case 76: polygon({{-0.5, -0.5}, {0, -0.5}, {-0.2, -0.3}, {0.5, 0.4}, {0.4, 0.5}, {-0.3, -0.2}, {-0.5, 0}}); break;
    case 21:
        diamond();
        dot();
        break;
    case 22:
        diamond();
        plus();
        break;
    case 23:
        diamond();
        crossMark();
        break;
    case 24:
        diamond();
        tick();
        break;
    case 25:
        diamond();
        octagon();
        plus();
        break;
    case 26:
        diamond();
        octagon();
        dot();
        break;
    // Styles 27 to 30 outline one quarter of the octagon each: upper right, upper left, lower left
    // and lower right. Styles 31 and 38 to 40 do the same for the upper, lower, right and left
    // half. These outlines run along the octagon's edges, so there the segments are emitted a
    // second time.
    case 27:
        octagon();
        polygon({{0, 0}, {0.5, 0}, {0.5, 0.2}, {0.2, 0.5}, {0, 0.5}});
        break;
    case 28:
        octagon();
        polygon({{0, 0}, {-0.5, 0}, {-0.5, 0.2}, {-0.2, 0.5}, {0, 0.5}});
        break;
    case 29:
        octagon();
        polygon({{0, 0}, {-0.5, 0}, {-0.5, -0.2}, {-0.2, -0.5}, {0, -0.5}});
        break;
    case 30:
        octagon();
        polygon({{0, 0}, {0.5, 0}, {0.5, -0.2}, {0.2, -0.5}, {0, -0.5}});
        break;
    case 31:
        octagon();
        polygon({{-0.5, 0}, {0.5, 0}, {0.5, 0.2}, {0.2, 0.5}, {-0.2, 0.5}, {-0.5, 0.2}});
        break;
    case 32:
    case 34:
    case 35:
    case 36:
        octagon();
        // Style 33 is the bare octagon, which is why the marks of 34 to 36 are counted from it: 35
        // gives 2, the cross. Style 32 would give -1 and is mapped to the dot by hand. The square
        // figures below do the same from 65, and those with both frames from 71.
        mark(style == 32 ? 0 : style - 33);
        break;
    case 33:
    case 37: octagon(); break;
    case 38:
        octagon();
        polygon({{-0.5, 0}, {0.5, 0}, {0.5, -0.2}, {0.2, -0.5}, {-0.2, -0.5}, {-0.5, -0.2}});
        break;
    case 39:
        octagon();
        polygon({{0, -0.5}, {0.2, -0.5}, {0.5, -0.2}, {0.5, 0.2}, {0.2, 0.5}, {0, 0.5}});
        break;
    case 40:
        octagon();
        polygon({{0, -0.5}, {-0.2, -0.5}, {-0.5, -0.2}, {-0.5, 0.2}, {-0.2, 0.5}, {0, 0.5}});
        break;
    case 41:
    case 42:
        octagon();
        innerOctagon();
        break;
    case 44:
        plus();
        crossMark();
        break;
    case 45:
    case 84:
        polygon({{0, -0.5},    {0.2, -0.4},  {0.3, -0.4},  {0.4, -0.3},  {0.3, -0.1},  {0.2, -0.2},  {0.2, -0.3},
                 {0, -0.4},    {0, 0.2},     {0.3, 0.2},   {0.4, 0.3},   {0, 0.3},     {0, 0.5},     {-0.1, 0.5},
                 {-0.1, 0.3},  {-0.4, 0.3},  {-0.4, 0.2},  {-0.1, 0.2},  {-0.1, -0.4}, {-0.3, -0.3}, {-0.3, -0.2},
                 {-0.4, -0.1}, {-0.5, -0.3}, {-0.4, -0.4}, {-0.3, -0.4}, {-0.1, -0.5}});
        break;
    case 46:
        polygon({{0, -0.5},
                 {0.1, -0.4},
                 {0.3, -0.4},
                 {0.4, -0.3},
                 {0.4, 0.2},
                 {0.5, 0.3},
                 {0.3, 0.5},
                 {0.2, 0.4},
                 {0.1, 0.4},
                 {0, 0.5},
                 {-0.1, 0.4},
                 {-0.2, 0.4},
                 {-0.3, 0.5},
                 {-0.5, 0.3},
                 {-0.4, 0.2},
                 {-0.4, -0.3},
                 {-0.3, -0.4},
                 {-0.1, -0.4}});
        break;
    case 47:
        polygon({{0, -0.5},
                 {0.2, -0.4},
                 {0.4, -0.2},
                 {0.475, 0},
                 {0.5, 0.2},
                 {0.3, 0.5},
                 {0.2, 0.4},
                 {0.1, 0.4},
                 {0, 0.5},
                 {-0.1, 0.4},
                 {-0.2, 0.4},
                 {-0.3, 0.5},
                 {-0.5, 0.2},
                 {-0.475, 0},
                 {-0.4, -0.2},
                 {-0.2, -0.4}});
        break;
    case 48:
    case 82:
        polygon({{-0.5, -0.5},
                 {0.5, -0.5},
                 {0.5, -0.1},
                 {0.2, -0.1},
                 {0.2, 0.3},
                 {0, 0.5},
                 {-0.2, 0.3},
                 {-0.2, -0.1},
                 {-0.5, -0.1}});
        break;
    case 49:
        lines({{{-0.5, -0.4}, {0.5, -0.4}},
               {{-0.5, 0.1}, {0, -0.4}},
               {{-0.5, 0.1}, {-0.5, 0.5}},
               {{-0.5, 0.5}, {0.4, -0.4}},
               {{0, -0.4}, {0.4, -0.4}},
               {{0, 0}, {0.5, 0.5}},
               {{0.5, 0.1}, {0.1, 0.5}}});
        break;
    case 50:
    case 85:
        polygon({{-0.2, -0.5},
                 {0.2, -0.5},
                 {0.1, -0.4},
                 {0.1, 0},
                 {0.5, -0.2},
                 {0.5, -0.1},
                 {0.1, 0.2},
                 {0.1, 0.3},
                 {0, 0.5},
                 {-0.1, 0.3},
                 {-0.1, 0.2},
                 {-0.5, -0.1},
                 {-0.5, -0.2},
                 {-0.1, 0},
                 {-0.1, -0.4}});
        break;
    case 51:
    case 80:
        polygon({{-0.5, -0.5},
                 {0.5, -0.5},
                 {0.5, -0.1},
                 {0, -0.1},
                 {0, 0.1},
                 {0.4, 0.3},
                 {0, 0.5},
                 {-0.1, 0.5},
                 {-0.1, -0.1},
                 {-0.5, -0.1}});
        break;
    case 52:
    case 83: polygon({{0, -0.5}, {0, -0.1}, {0.5, 0.2}, {0, 0.5}, {-0.1, 0.5}, {-0.1, -0.5}}); break;
    case 53:
        lines({{{-0.5, -0.5}, {0.35, 0.1}},
               {{0.5, -0.5}, {-0.35, 0.1}},
               {{-0.5, -0.5}, {-0.35, 0.1}},
               {{0.5, -0.5}, {0.35, 0.1}},
               {{-0.35, 0.1}, {0.35, 0.1}},
               {{-0.35, 0.1}, {-0.3, 0.3}},
               {{0.35, 0.1}, {0.3, 0.3}},
               {{-0.3, 0.3}, {0.3, 0.3}}});
        break;
    case 54:
        square();
        lines({{{-0.3, -0.4}, {-0.3, 0.4}}, {{0.3, -0.4}, {0.3, 0.4}}, {{-0.3, 0}, {0.3, 0}}});
        break;
    case 55:
    case 81:
        polygon({{-0.5, -0.5},
                 {0.5, -0.5},
                 {0.5, 0},
                 {0, 0.4},
                 {-0.2, 0.25},
                 {-0.2, 0.5},
                 {-0.4, 0.5},
                 {-0.4, 0.05},
                 {-0.5, 0}});
        break;
    case 56:
        lines({{{-0.4, -0.5}, {0.4, 0.2}},
               {{0.5, 0.1}, {0.3, 0.3}},
               {{0.25, 0.25}, {0.35, 0.35}},
               {{0.4, -0.5}, {-0.4, 0.2}},
               {{-0.5, 0.1}, {-0.3, 0.3}}});
        break;
    case 57: polygon({{-0.5, -0.5}, {0, 0}, {0.5, -0.5}, {0.5, 0.5}, {0, 0}, {-0.5, 0.5}}); break;
    // As outlines, two triangles give the same six segments as the single bow-tie of style 57,
    // only in another order.
    case 58:
        polygon({{-0.5, -0.5}, {0, 0}, {-0.5, 0.5}});
        polygon({{0.5, -0.5}, {0.5, 0.5}, {0, 0}});
        break;
    case 59:
    case 86:
        polygon({{-0.5, -0.5}, {-0.2, -0.5}, {0, -0.2}, {0.2, -0.5}, {0.5, -0.5}, {0, 0.3}});
        lines({{{0, 0.3}, {0.1, 0.5}}, {{0, 0.3}, {-0.1, 0.5}}});
        break;
    case 60:
    case 78:
        polygon({{-0.5, -0.5},
                 {0.5, -0.5},
                 {0.5, -0.1},
                 {0.05, -0.1},
                 {0.05, 0.2},
                 {0.3, 0.2},
                 {0.3, 0.3},
                 {0.05, 0.3},
                 {0.05, 0.5},
                 {-0.05, 0.5},
                 {-0.05, 0.3},
                 {-0.3, 0.3},
                 {-0.3, 0.2},
                 {-0.05, 0.2},
                 {-0.05, -0.1},
                 {-0.5, -0.1}});
        break;
    case 61: lines({{{-0.3, -0.5}, {0.3, 0.2}}, {{0.3, -0.5}, {-0.3, 0.2}}, {{-0.5, 0.2}, {0.5, 0.2}}}); break;
    case 62:
        octagon();
        polygon({{-0.35, -0.35}, {0.35, -0.35}, {0, 0.5}});
        break;
    case 63:
    case 71:
        square();
        octagon();
        break;
    case 64:
    case 66:
    case 67:
    case 68:
        square();
        mark(style == 64 ? 0 : style - 65);
        break;
    case 65:
    case 69: square(); break;
    case 70:
    case 72:
    case 73:
    case 74:
        square();
        octagon();
        mark(style == 70 ? 0 : style - 71);
        break;
    default:
        // 0, 43, 79 and every number outside the table.
        dot();
        break;
    }
    return 0;
}

namespace {

/// The point at `radius` from `centre` at `degrees` in the X/Y plane, at height z.
Vec3 onArc(const Vec3& centre, double radius, double degrees, double z) {
    const Pnt2 p = wq_point_on_arc(0, {centre.x, centre.y}, radius, degrees);
    return {p.x, p.y, z};
}

double angleOf(const Vec3& a, const Vec3& b) {
    return wq_angle_of_line(1, {a.x, a.y}, {b.x, b.y});
}

Vec3 middleOf(const Vec3& a, const Vec3& b) {
    return (a + b) * 0.5;
}

}  // namespace

// The half length is measured in space, while the perpendicular is laid out in X/Y. For a segment
// from (0, 0) to (4, 0) the middle is (2, 0) and the perpendicular runs from (2, 2) to (2, -2).
void wq_segment_plus(DisplayView& view, const Vec3& a, const Vec3& b) {
    const double alpha = angleOf(a, b);
    const Vec3 m = middleOf(a, b);
    const double r = length(a - m);
    wq_emit_line_3d(view, onArc(m, r, alpha + 90, a.z), onArc(m, r, alpha + 270, a.z));
    wq_emit_line_3d(view, a, b);
}

// Puts the square's corners at half the segment's length to either side of both ends and joins the
// opposite ones. From (0, 0) to (4, 0) the diagonals are (0, -2) to (4, 2) and (4, -2) to (0, 2).
void wq_segment_cross(DisplayView& view, const Vec3& a, const Vec3& b) {
    const double alpha = angleOf(a, b);
    const double r = length(a - b) * 0.5;
    const Vec3 a1 = onArc(a, r, alpha + 90, a.z), a2 = onArc(a, r, alpha + 270, a.z);
    const Vec3 b1 = onArc(b, r, alpha + 90, b.z), b2 = onArc(b, r, alpha + 270, b.z);
    wq_emit_line_3d(view, a2, b1);
    wq_emit_line_3d(view, b2, a1);
}

// The corners are joined in the order a2, a1, b1, b2 and back; any other pairing of the sides
// would cross the figure. From (0, 0) to (4, 0) with w = 1 they are (0, -1), (0, 1), (4, 1) and
// (4, -1).
void wq_segment_box(DisplayView& view, const Vec3& a, const Vec3& b, double w) {
    const double alpha = angleOf(a, b);
    const Vec3 a1 = onArc(a, w, alpha + 90, a.z), a2 = onArc(a, w, alpha + 270, a.z);
    const Vec3 b1 = onArc(b, w, alpha + 90, b.z), b2 = onArc(b, w, alpha + 270, b.z);
    wq_emit_line_3d(view, a2, a1);
    wq_emit_line_3d(view, a1, b1);
    wq_emit_line_3d(view, b1, b2);
    wq_emit_line_3d(view, b2, a2);
}

// The side corners lie half the segment's length from its middle, so for a level segment both
// diagonals are equally long: from (0, 0) to (4, 0) they are (2, 2) and (2, -2), which gives a
// square standing on a corner.
void wq_segment_rhombus(DisplayView& view, const Vec3& a, const Vec3& b) {
    const double alpha = angleOf(a, b);
    const Vec3 m = middleOf(a, b);
    const double r = length(a - m);
    const Vec3 d1 = onArc(m, r, alpha + 90, a.z), d2 = onArc(m, r, alpha + 270, a.z);
    wq_emit_line_3d(view, a, d1);
    wq_emit_line_3d(view, a, d2);
    wq_emit_line_3d(view, b, d1);
    wq_emit_line_3d(view, b, d2);
}

// The point b gives only the direction from which the angle is counted; its distance has no
// influence. With a at (0, 0), b at (1, 0), 90 degrees and length 3, mode 0 draws (0, 0) to (0, 3)
// and mode 1 draws (0, -3) to (0, 3), twice the length.
void wq_segment_ray(DisplayView& view, int mode, double angle, const Vec3& a, const Vec3& b, double rayLength) {
    const double beta = angleOf(a, b) + angle;
    if (mode == 0)
        wq_emit_line_3d(view, a, onArc(a, rayLength, beta, a.z));
    else if (mode == 1)
        wq_emit_line_3d(view, onArc(a, rayLength, beta + 180, a.z), onArc(a, rayLength, beta, a.z));
}

// The extrusion and thickness come from the entity that the innermost Protocol has noted in the
// view. Outside every entity the circle is flat and faces up the Z axis. Heights do not enter the
// radius, and the centre takes that of a.
void wq_segment_circle(DisplayView& view, const Vec3& a, const Vec3& b) {
    Circle circle;
    circle.center = {(a.x + b.x) / 2, (a.y + b.y) / 2, a.z};
    circle.radius = std::hypot(b.x - a.x, b.y - a.y) / 2;
    const Entity* drawn = view.current_entity;
    wq_circle_to_lines(view, circle, drawn ? drawn->extrusion : Vec3{0, 0, 1}, drawn ? drawn->thickness : 0.0);
}

// Points beyond the limit are ignored and the closing edge then starts at the thirtieth. The
// remainder leads the last point back to the first, so two points give the same line there and
// back, one point a line of no length, and an empty span nothing.
void wq_symbol_polygon(DisplayView& view, std::span<const Vec3> points, int /*fill*/) {
    constexpr std::size_t kMostPoints = 30;
    const std::span<const Vec3> taken = points.first(std::min(points.size(), kMostPoints));
    for (std::size_t i = 0; i < taken.size(); ++i)
        wq_emit_line_3d(view, taken[i], taken[(i + 1) % taken.size()]);
}

void wq_point_dot(DisplayView& view, const Vec3& centre) {
    wq_emit_line_3d(view, centre, centre);
}

// Hands over a level segment of length $PDSIZE centred on the point, to which wq_segment_plus adds
// the upright. At (10, 10) with size 4 the strokes are (8, 10) to (12, 10) and (10, 12) to (10,
// 8).
void wq_point_plus(DisplayView& view, const Vec3& centre) {
    const double h = view.drawing->header.pdsize / 2;
    wq_segment_plus(view, centre - Vec3{h, 0, 0}, centre + Vec3{h, 0, 0});
}

// The same level segment serves here as the centre line of the square, not as a stroke: at (10,
// 10) with size 4 the strokes are (8, 8) to (12, 12) and (12, 8) to (8, 12).
void wq_point_cross(DisplayView& view, const Vec3& centre) {
    const double h = view.drawing->header.pdsize / 2;
    wq_segment_cross(view, centre - Vec3{h, 0, 0}, centre + Vec3{h, 0, 0});
}

void wq_point_tick(DisplayView& view, const Vec3& centre) {
    wq_emit_line_3d(view, centre, centre + Vec3{0, view.drawing->header.pdsize / 2, 0});
}

// Returns 3, with the view unchanged, when no block of the name has anything to draw, and 0
// otherwise. The caller turns any other result than 0 into an entry in its list of things not
// drawn.
int wq_display_named_block(DisplayView& view, const QString& name, const Entity& dimension) {
    const Block* block = view.drawing->blocks.find(name);
    // An empty block does not settle the search: another block of the same name that holds
    // entities is taken instead. If there is none, the pointer stays null and the name counts as
    // not found.
    if (block && block->entities.empty()) {
        block = nullptr;
        for (const Block& b : view.drawing->blocks)
            if (sameName(b.name, name) && !b.entities.empty()) {
                block = &b;
                break;
            }
    }
    if (!block)
        return 3;
    const Dimension* dim = dimension.as<Dimension>();
    Protocol keep(view, dimension);
    // Protocol does not cover the nesting, the placement or the colour for "by block" children, so
    // these are kept here and put back at the end. There must be no return between this point and
    // the restoring lines.
    const int savedInside = view.inside_block;
    const InsertPlacement savedPlacement = view.placement;
    const int savedByblock = view.byblock_color;
    const bool savedByblockSet = view.byblock_color_set;
    prepare(view, dimension, drawnLayer(view, dimension));
    // The block lies at the dimension's clone point, all of it: each child is moved by the point, then, inside a
    // block, by the matrix that holds there; at the top the drawing takes it as it is.
    const Matrix4 outer = view.inside_block ? view.placement.insert_matrix : Matrix4::identity();
    Matrix4 shift;
    if (dim)
        wq_translation_matrix_3d(dim->clone_point.x, dim->clone_point.y, dim->clone_point.z, shift);
    // The former matrix has to be read before inside_block is set, since that flag decides whether
    // it applies. At the top level, with the clone point at (5, 0, 0), a child's point (1, 2, 0)
    // comes out at (6, 2, 0).
    view.placement.insert_matrix = wq_matrix_product_3d(shift, outer);
    view.inside_block = 1;
    // Taken after prepare, so "by block" children get the dimension's resolved pen, including the
    // colour of a locked layer where that applies.
    view.byblock_color = view.current_color;
    view.byblock_color_set = true;
    const int layer = view.current_layer, color = view.current_color, linetype = view.current_linetype;
    // The dimension reaches what its block draws, and an insert holding the dimension as far as the dimension.
    const Entity* holder = std::exchange(view.viewports.current_insert, &dimension);
    // Each child starts from the dimension's own layer, colour and linetype, so whatever one child
    // leaves current cannot reach the next one.
    for (const Entity& child : block->entities) {
        view.current_layer = layer;
        view.current_color = color;
        view.current_linetype = linetype;
        // Of what a dimension's block may hold besides, only a paragraph text is worth telling the user.
        if (const KindInfo* kind = kindByType(child.type); kind && (kind->shownIn & shownInDimension))
            kind->display(view, child);
        else if (child.type == EntityType::Mtext)
            ++view.undrawn[QStringLiteral("MTEXT")];
    }
    view.viewports.current_insert = holder;
    // The dimension's box is copied before the holder's is fetched for growing. At the top level
    // there is no holder and nothing to pass on, and an empty box is left out because its corners
    // describe no extent. Inside this block the name outer means a box and hides the matrix above.
    if (const Box3 reached = wq_get_extents(view, &dimension); holder && view.keep_extents && !reached.empty()) {
        Box3& outer = wq_extents_of(view.viewports, holder);
        outer.grow(reached.min);
        outer.grow(reached.max);
    }
    view.inside_block = savedInside;
    view.placement = savedPlacement;
    view.byblock_color = savedByblock;
    view.byblock_color_set = savedByblockSet;
    return 0;
}

// A dimension that names no block is drawn from its own data if wq_draw_dimension_lines manages
// it. One that names a block which cannot be drawn does not fall back to that and is counted at
// once. Both failures share one entry and still return 0, so they do not look like errors to the
// caller.
int wq_display_dimension(DisplayView& view, const Entity& entity) {
    if (hidden(view, entity))
        return 0;
    const Dimension* dim = entity.as<Dimension>();
    // 3, as for a dimension without its data record; 2 is kept for a missing view or entity, which a reference
    // cannot be.
    if (!dim)
        return 3;
    if (dim->block_name.isEmpty()) {
        if (!wq_draw_dimension_lines(view, entity))
            ++view.undrawn[QStringLiteral("DIMENSION ohne Block")];
    } else if (wq_display_named_block(view, dim->block_name, entity) != 0) {
        ++view.undrawn[QStringLiteral("DIMENSION ohne Block")];
    }
    return 0;
}

}  // namespace cadkit

namespace cadkit {

// The sum is in font units, where a capital is 1 high, and still has to be multiplied by text
// height and width factor. Going through UCS-4 counts a surrogate pair as one character. A missing
// glyph takes the default advance exactly as the drawing loop does, otherwise aligned text would
// miss its place.
double StrokeFont::width(const QString& text) const {
    double w = 0;
    for (const char32_t c : text.toUcs4()) {
        const Glyph* g = find(c);
        w += g ? g->advance : default_advance;
    }
    return w;
}

// Turns the text into font strokes in a frame of its own and places each point in the world. It
// returns 3 without a text record and 0 otherwise. The early exits lie before the Protocol, so
// they leave the view's attributes untouched.
int wq_draw_text(DisplayView& view, const Entity& entity) {
    if (hidden(view, entity))
        return 0;
    const Text* text = entity.as<Text>();
    if (!text)
        return 3;
    if (text->text.isEmpty())
        return 0;
    if (!view.font) {
        ++view.undrawn[QStringLiteral("TEXT")];
        return 0;
    }
    Protocol keep(view, entity);
    prepare(view, entity, drawnLayer(view, entity));
    // The control codes are shown as what they stand for, never as letters.
    const std::vector<ShownCharacter> shown = shownText(text->text);
    // Widths are measured on the characters actually shown. Measured on the raw string, control
    // codes would add to the width and shift centred or right-aligned text.
    QString plain;
    for (const ShownCharacter& c : shown)
        plain += QString::fromUcs4(&c.c, 1);
    const double h = text->height;
    // A width factor of zero is read as 1, since it would squeeze the text to a line and later
    // serve as a divisor. A negative factor is kept.
    const double wf = std::fabs(text->x_scale) > kTolerance ? text->x_scale : 1.0;
    const double width = view.font->width(plain) * h * wf;
    // Alignment: 72 = 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit; 73 = 0 base line,
    // 1 bottom, 2 middle, 3 top. Every alignment but left on the base line places by the second point.
    double dx = 0, dy = 0;
    Vec3 anchor = text->insertion_point;
    double sx = h * wf, sy = h, rotation = text->rotation;
    const int hor = text->horizontal_alignment, ver = text->vertical_alignment;
    if (hor != 0 || ver != 0) {
        anchor = text->alignment_point;
        if (hor == 3 || hor == 5) {
            // Between the two points: the text runs along their line and fills it.
            const Vec3 d = text->alignment_point - text->insertion_point;
            const double len = std::hypot(d.x, d.y);
            const double natural = view.font->width(plain);
            // If the two points coincide or the text has no width, there is no direction or no
            // scale to derive, and the entity's own rotation, height and factor remain in force.
            if (len > kTolerance && natural > kTolerance) {
                rotation = std::atan2(d.y, d.x) * kRadToDeg;
                // The horizontal scale makes the text fill the distance: 10 units for a natural
                // width of 5 give 2. "Fit" keeps the height, while "aligned" adapts it so that the
                // width factor survives: with factor 0.8 the vertical scale becomes 2 / 0.8 = 2.5.
                sx = len / natural;
                if (hor == 3)
                    sy = sx / wf;
            }
            anchor = text->insertion_point;
        } else {
            // The offsets move the start of the base line relative to the anchor, before rotation.
            // A centred text 10 wide and 2 high that is aligned to the top gets dx = -5 and dy =
            // -2, so its capitals hang below the point.
            dx = hor == 1 || hor == 4 ? -width / 2 : (hor == 2 ? -width : 0);
            dy = hor == 4 ? -h / 2 : (ver == 1 ? 0.3 * h : (ver == 2 ? -h / 2 : (ver == 3 ? -h : 0)));
            if (ver == 1)
                dy = 0.3 * h;  // the bottom lies below the base line by the descent
        }
    }
    // Must follow the alignment, which may have replaced the entity's rotation by the direction
    // between its two points.
    const double ca = std::cos(rotation * kDegToRad), sa = std::sin(rotation * kDegToRad);
    // The slant moves a point sideways by this factor times its height above the base line, so the
    // base line itself stays where it is and points below it move the other way.
    const double shear = std::tan(text->oblique_angle * kDegToRad);
    const bool backwards = (text->generation_flags & 2) != 0, upsideDown = (text->generation_flags & 4) != 0;
    const double total = view.font->width(plain);
    // A point of the text's own frame, in capital heights from the start of its base line, in the drawing.
    const auto place = [&](double u, double v) {
        if (backwards)
            u = total - u;
        if (upsideDown)
            v = -v;
        const double x = dx + u * sx, y = dy + v * sy;
        return ocsToWorld(entity.extrusion, Vec3{anchor.x + x * ca - y * sa, anchor.y + x * sa + y * ca, anchor.z});
    };
    // Underline and overline run below the descent and above the capitals, as far as their codes reach.
    constexpr double kUnderline = -0.2, kOverline = 1.2;
    struct Run {
        bool on = false;
        double from = 0;
    } under, over;
    // Collects neighbouring characters with the same mark into one segment: switching on notes the
    // pen, switching off emits the line up to the pen. With advances of 1 and only the second of
    // three characters underlined, the run starts at 1 and is drawn to 2 when the third arrives.
    const auto line = [&](Run& run, bool on, double pen, double v) {
        if (on && !run.on)
            run.from = pen;
        else if (!on && run.on)
            wq_emit_line_3d(view, place(run.from + shear * v, v), place(pen + shear * v, v));
        run.on = on;
    };
    double pen = 0;
    for (const ShownCharacter& c : shown) {
        // Both runs are updated before the pen advances, so a line begins and ends at the left
        // edge of the character where the mark changes.
        line(under, c.underline, pen, kUnderline);
        line(over, c.overline, pen, kOverline);
        const Glyph* g = view.font->find(c.c);
        if (g) {
            for (const auto& stroke : g->strokes) {
                Vec3 prev;
                // The first point only sets the start, so a stroke of a single point leaves no
                // segment. The slant is added here and not in the placing function, which expects
                // points already slanted.
                for (std::size_t i = 0; i < stroke.size(); ++i) {
                    const Vec3 p = place(pen + stroke[i][0] + shear * stroke[i][1], stroke[i][1]);
                    if (i > 0)
                        wq_emit_line_3d(view, prev, p);
                    prev = p;
                }
            }
        }
        // The pen moves on even when the font has no glyph, leaving a gap in place of the
        // character and keeping the rest in step with the measured width.
        pen += g ? g->advance : view.font->default_advance;
    }
    // A mark that reaches the end of the text has met no character to switch it off; without these
    // two calls its line would never be drawn.
    line(under, false, pen, kUnderline);
    line(over, false, pen, kOverline);
    return 0;
}

}  // namespace cadkit
