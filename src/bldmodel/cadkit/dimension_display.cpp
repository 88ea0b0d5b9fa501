// Dimensions without a block of their own, built from their definition points and the dimension
// style: linear, aligned and ordinate dimensions in the plane of the drawing.
#include "bldmodel/cadkit/dimension_display.h"
#include "bldmodel/cadkit/device.h"
#include "bldmodel/cadkit/dimension.h"
#include "bldmodel/cadkit/display.h"

#include <cmath>
#include <vector>

namespace cadkit {

namespace {

struct Sizes {
    double a, exo, exe, g, h;
    int tad;
};

Sizes sizesOf(const DimStyle& st) {
    const double s = std::fabs(st.dimscale) <= kTolerance ? 1.0 : st.dimscale;
    return {st.dimasz * s, st.dimexo * s, st.dimexe * s, st.dimgap * s, st.dimtxt * s, st.dimtad};
}

/// Moves each coordinate whose direction component is not zero by the length, in the direction's
/// sign: a slanted direction moves the point by the length in every axis.
Vec3 movedPerAxis(Vec3 p, const Vec3& d, double length) {
    const auto move = [length](double& v, double c) {
        if (std::fabs(c) > kTolerance)
            v += std::fabs(length / c) * c;
    };
    move(p.x, d.x);
    move(p.y, d.y);
    move(p.z, d.z);
    return p;
}

void segment(DisplayView& view, const Vec3& a, const Vec3& b) {
    wq_emit_line_3d(view, a, b);
}

/// The closed head of an arrow that points along `angle` (radians) with its tip at `tip`.
void arrowhead(DisplayView& view, double angle, double length, const Vec3& tip) {
    if (angle > kPi)
        angle -= 6.2831853072;
    const double c = std::cos(angle), s = std::sin(angle);
    const auto barb = [&](double side) {
        const double x = -length, y = side * length * 0.17633;
        return Vec3{tip.x + x * c - y * s, tip.y + x * s + y * c, tip.z};
    };
    const Vec3 b1 = barb(1), b2 = barb(-1);
    segment(view, tip, b1);
    segment(view, b1, b2);
    segment(view, b2, tip);
}

/// The text's box around the text middle point, turned by `rotation` degrees: four corners and
/// the text start, at the height `z`.
struct TextBox {
    Vec3 corner[4];
    Vec3 start;
};

TextBox textBox(const Dimension& dim, const Sizes& k, double rotation, double z) {
    const double w = dim.text.isEmpty() ? 0 : wq_text_width(dim.text, k.h);
    const double c = w / 2 + k.g;
    const double r = rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    const auto map = [&](double x, double y) {
        return Vec3{dim.text_point.x + x * cs - y * sn, dim.text_point.y + x * sn + y * cs, z};
    };
    return {{map(-c, -k.g), map(c, -k.g), map(c, k.h + k.g), map(-c, k.h + k.g)}, map(-w / 2, 0)};
}

/// Where the segment a-b crosses the segment c-d, if it does.
bool crossing(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec3& at) {
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const double den = rx * sy - ry * sx;
    if (std::fabs(den) <= kTolerance * kTolerance)
        return false;
    const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / den;
    const double u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / den;
    if (t < -kTolerance || t > 1 + kTolerance || u < -kTolerance || u > 1 + kTolerance)
        return false;
    at = {a.x + t * rx, a.y + t * ry, a.z};
    return true;
}

/// Of the points found, the one nearest to `end` in the plan; `end` itself where none was found.
Vec3 nearest(const std::vector<Vec3>& found, const Vec3& end) {
    double best = 1.7e200;
    Vec3 out = end;
    for (const Vec3& p : found)
        if (const double d = std::hypot(p.x - end.x, p.y - end.y); d < best) {
            best = d;
            out = p;
        }
    return out;
}

/// The dimension line from P to Q. Where the text box cuts it twice it is left open between the
/// crossings `cutP` (on the side of P) and `cutQ`, and with the text above the line (DIMTAD 1)
/// the piece on the side of Q is left out as well.
void dimensionLine(DisplayView& view, const Sizes& k, int cuts, const Vec3& p, const Vec3& q, const Vec3& cutP,
                   const Vec3& cutQ) {
    if (cuts < 2) {
        segment(view, p, q);
        return;
    }
    segment(view, cutP, p);
    if (k.tad != 1)
        segment(view, cutQ, q);
}

/// The crossings of the dimension line D1-D2 with the box edges: the nearest to D1 and to D2, and
/// how many there were.
int cutByText(const TextBox& box, const Vec3& d1, const Vec3& d2, Vec3& i1, Vec3& i2) {
    std::vector<Vec3> found;
    for (int e = 0; e < 4; ++e) {
        Vec3 at;
        if (crossing(d1, d2, box.corner[e], box.corner[(e + 1) % 4], at))
            found.push_back(at);
    }
    i1 = nearest(found, d1);
    i2 = nearest(found, d2);
    return int(found.size());
}

void drawText(DisplayView& view, const Entity& entity, const Dimension& dim, const Vec3& start, double rotation,
              double height) {
    if (dim.text.isEmpty())
        return;
    Entity text;
    text.type = EntityType::Text;
    text.layer_name = entity.layer_name;
    text.linetype_name = QStringLiteral("CONTINUOUS");
    text.color = entity.color;
    text.extrusion = entity.extrusion;
    Text t;
    t.insertion_point = start;
    t.height = height;
    t.rotation = rotation;
    t.text = dim.text;
    t.style_name = view.drawing->header.dimtxsty;
    text.data = std::move(t);
    wq_draw_text(view, text);
    // The dimension reaches as far as its text; the text goes with this call, and what it reached with it.
    const Box3 reached = wq_get_extents(view, &text);
    wq_forget_extents(view.viewports, &text);
    if (!reached.empty() && view.keep_extents) {
        Box3& own = wq_extents_of(view.viewports, &entity);
        own.grow(reached.min);
        own.grow(reached.max);
    }
}

void linear(DisplayView& view, const Dimension& dim, const Sizes& k, Vec3& textStart, double& textRotation) {
    const Vec3& p10 = dim.def_point;
    const Vec3& p13 = dim.def_point2;
    const Vec3& p14 = dim.def_point3;
    // The dimension line passes through P10: along the rotation for a rotated dimension, along P13-P14 for
    // an aligned one. Its ends are the feet of P14 and P13 on it, so that the line stands on the side of
    // P10 whichever side that is, and P10 need not lie on the second extension line.
    const double alpha = dim.rotation * kDegToRad;
    double ux = std::cos(alpha), uy = std::sin(alpha);
    const double measured = std::hypot(p14.x - p13.x, p14.y - p13.y);
    if (dim_types::kindOf(dim.dim_type) == dim_types::kAligned && measured > kTolerance) {
        ux = (p14.x - p13.x) / measured;
        uy = (p14.y - p13.y) / measured;
    }
    const auto foot = [&](const Vec3& p) {
        const double t = (p.x - p10.x) * ux + (p.y - p10.y) * uy;
        return Vec3{p10.x + t * ux, p10.y + t * uy, p10.z};
    };
    const Vec3 dd1 = foot(p14);
    const Vec3 dd2 = foot(p13);
    const Vec3 d2{dd1.x - p14.x, dd1.y - p14.y, 0};
    // Without a direction from P14 to the dimension line the extension lines have none either: only the
    // dimension line and its arrows are drawn.
    const bool directed = std::hypot(d2.x, d2.y) > kTolerance;
    Vec3 a2 = movedPerAxis(p14, d2, k.exo), b2 = movedPerAxis(dd1, d2, k.exe);
    a2.z = b2.z = p14.z;
    const Vec3 d1{dd2.x - p13.x, dd2.y - p13.y, 0};
    Vec3 a1 = p13, b1 = dd2;
    if (std::hypot(d1.x, d1.y) > kTolerance) {
        a1 = movedPerAxis(p13, d1, k.exo);
        b1 = movedPerAxis(dd2, d1, k.exe);
    }
    a1.z = b1.z = p14.z;
    textRotation = dim.rotation + dim.text_rotation;
    const TextBox box = textBox(dim, k, textRotation, p10.z);
    textStart = box.start;
    Vec3 i1, i2;
    const int n = cutByText(box, dd1, dd2, i1, i2);
    if (directed) {
        segment(view, a2, b2);
        segment(view, a1, b1);
    }
    dimensionLine(view, k, n, dd2, dd1, i2, i1);
    // The arrows lie along the dimension line and point out at its ends. The rotation gives the line's direction
    // only for a rotated dimension, and not its sense; an aligned one slants with the measured points.
    const double along =
        std::hypot(dd1.x - dd2.x, dd1.y - dd2.y) > kTolerance ? std::atan2(dd1.y - dd2.y, dd1.x - dd2.x) : alpha;
    arrowhead(view, along + kPi, k.a, dd2);
    arrowhead(view, along, k.a, dd1);
}

void ordinate(DisplayView& view, const Dimension& dim, const Sizes& k, Vec3& textStart, double& textRotation) {
    const bool xOrdinate = (dim.dim_type & dim_types::kOrdinateX) != 0;
    Vec3 s = dim.def_point2;
    if (xOrdinate)
        s.y += k.exo;
    else
        s.x += k.exo;
    textRotation = xOrdinate ? 90 : 0;
    textStart = textBox(dim, k, textRotation, dim.def_point2.z).start;
    segment(view, s, dim.def_point3);
}

void diameter(DisplayView& view, const Dimension& dim, const Sizes& k, Vec3& textStart, double& textRotation) {
    const Vec3& p10 = dim.def_point;
    const Vec3& p15 = dim.def_point4;
    textRotation = dim.rotation + dim.text_rotation;
    const TextBox box = textBox(dim, k, textRotation, p10.z);
    textStart = box.start;
    Vec3 i1, i2;
    const int n = cutByText(box, p15, p10, i1, i2);
    // Both arrows point outward, away from the centre.
    const double alpha = std::atan2(p10.y - p15.y, p10.x - p15.x);
    dimensionLine(view, k, n, p10, p15, i2, i1);
    arrowhead(view, alpha, k.a, p10);
    arrowhead(view, alpha + kPi, k.a, p15);
}

void radius(DisplayView& view, const Dimension& dim, const Sizes& k, double cen, Vec3& textStart,
            double& textRotation) {
    const Vec3& p10 = dim.def_point;
    const Vec3& p15 = dim.def_point4;
    textRotation = dim.rotation + dim.text_rotation;
    textStart = textBox(dim, k, textRotation, p10.z).start;
    const Vec3 d = p15 - p10;
    Vec3 e = movedPerAxis(p15, d, dim.leader_length);
    e.z = p15.z;
    double angle = 0;
    if (std::hypot(d.x, d.y) > kTolerance) {
        angle = std::atan2(d.y, d.x) * kRadToDeg;
        if (angle < 0)
            angle += 360;
    }
    const auto within = [angle](double low, double high) { return angle > low + tol(low) && angle < high - tol(high); };
    segment(view, p10, p15);
    segment(view, {p10.x - cen, p10.y, p10.z}, {p10.x + cen, p10.y, p10.z});
    segment(view, {p10.x, p10.y + cen, p10.z}, {p10.x, p10.y - cen, p10.z});
    segment(view, p15, e);
    // A shoulder turns the leader horizontal, away from the centre, unless it runs near an axis.
    if (within(15, 75) || within(285, 345))
        segment(view, e, {e.x + k.a, e.y, e.z});
    else if (within(105, 165) || within(195, 255))
        segment(view, e, {e.x - k.a, e.y, e.z});
    arrowhead(view, angle * kDegToRad, k.a, p15);
}

double directionDegrees(const Vec3& from, const Vec3& to) {
    double a = std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg;
    if (a < 0)
        a += 360;
    return a;
}

Vec3 onArc(const Vec3& c, double r, double degrees, double z) {
    const double a = degrees * kDegToRad;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a), z};
}

/// Whether the direction (degrees) lies on the arc that runs counter-clockwise from a1 to a2.
bool onSweep(double a, double a1, double a2) {
    const auto norm = [](double v) {
        v = std::fmod(v, 360.0);
        return v < 0 ? v + 360 : v;
    };
    const double sweep = norm(a2 - a1), at = norm(a - a1);
    return at <= sweep + tol(sweep);
}

/// The dimension arc from a1 to a2 about C, left open where the text box lies across it.
template <class DrawArc>
void angularArcPieces(const TextBox& box, const Vec3& c, double r, double a1, double a2, const Vec3& startPoint,
                      const Vec3& endPoint, const DrawArc& draw) {
    std::vector<Vec3> found;
    for (int e = 0; e < 4; ++e) {
        const Vec3& p = box.corner[e];
        const Vec3& q = box.corner[(e + 1) % 4];
        // The points of the edge p + t (q - p) at distance r from C.
        const double dx = q.x - p.x, dy = q.y - p.y, fx = p.x - c.x, fy = p.y - c.y;
        const double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy), qc = fx * fx + fy * fy - r * r;
        const double disc = qb * qb - 4 * qa * qc;
        if (qa <= kTolerance * kTolerance || disc < 0)
            continue;
        const double root = std::sqrt(disc);
        for (const double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)}) {
            if (t < -kTolerance || t > 1 + kTolerance)
                continue;
            const Vec3 at{p.x + t * dx, p.y + t * dy, c.z};
            if (onSweep(directionDegrees(c, at), a1, a2))
                found.push_back(at);
            if (disc == 0)
                break;
        }
    }
    if (found.empty()) {
        draw(a1, a2);
        return;
    }
    draw(a1, directionDegrees(c, nearest(found, startPoint)));
    draw(directionDegrees(c, nearest(found, endPoint)), a2);
}

void angularArc(DisplayView& view, const Entity& entity, const TextBox& box, const Vec3& c, double r, double a1,
                double a2, const Vec3& startPoint, const Vec3& endPoint) {
    angularArcPieces(box, c, r, a1, a2, startPoint, endPoint, [&](double from, double to) {
        wq_arc_to_lines(view, Arc{c, r, from, to}, entity.extrusion, 0);
    });
}

void angular(DisplayView& view, const Entity& entity, const Dimension& dim, const Sizes& k, Vec3& textStart,
             double& textRotation) {
    const bool threePoint = dim_types::kindOf(dim.dim_type) == dim_types::kAngular3Point;
    textRotation = dim.rotation + dim.text_rotation;
    Vec3 c, startPoint, endPoint;
    double a1 = 0, a2 = 0, r = 0;
    if (threePoint) {
        const Vec3& p13 = dim.def_point2;
        const Vec3& p14 = dim.def_point3;
        const Vec3& p15 = dim.def_point4;
        c = {p15.x, p15.y, p13.z};
        a1 = directionDegrees(p15, p13);
        a2 = directionDegrees(p15, p14);
        r = length(p15 - dim.def_point);
        startPoint = onArc(c, r, a1, p13.z);
        endPoint = onArc(c, r, a2, p13.z);
        segment(view, p13, onArc(c, r + k.exe, a1, p13.z));
        segment(view, p14, onArc(c, r + k.exe, a2, p13.z));
    } else {
        const Vec3& p13 = dim.def_point2;
        const Vec3& p14 = dim.def_point3;
        const Vec3& p15 = dim.def_point4;
        const Vec3& p10 = dim.def_point;
        const Vec3& p16 = dim.arc_point;
        segment(view, p14, p13);
        segment(view, p15, p10);
        // The vertex where the two lines meet; parallel lines have none, and the dimension is
        // drawn as its two lines.
        const double rx = p13.x - p14.x, ry = p13.y - p14.y, sx = p10.x - p15.x, sy = p10.y - p15.y;
        const double den = rx * sy - ry * sx;
        if (std::fabs(den) <= kTolerance * kTolerance)
            return;
        const double t = ((p15.x - p14.x) * sy - (p15.y - p14.y) * sx) / den;
        c = {p14.x + t * rx, p14.y + t * ry, p14.z};
        a1 = directionDegrees(c, p13);
        a2 = directionDegrees(c, p10);
        r = std::hypot(p16.x - c.x, p16.y - c.y);
        startPoint = p16;
        endPoint = onArc(c, r, a2, p14.z);
    }
    const TextBox box = textBox(dim, k, textRotation, threePoint ? dim.def_point4.z : dim.def_point.z);
    textStart = box.start;
    arrowhead(view, (a2 + 90) * kDegToRad, k.a, endPoint);
    arrowhead(view, (a1 - 90) * kDegToRad, k.a, startPoint);
    angularArc(view, entity, box, c, r, a1, a2, startPoint, endPoint);
}

// --- Dimensions out of the drawing's plane -------------------------------------------------------

/// The arrowhead in the dimension's plane: the barbs are turned about the plane's normal and taken
/// into world coordinates; the tip stays.
void arrowhead3d(DisplayView& view, const Vec3& extrusion, double angle, double length, const Vec3& tip) {
    const double c = std::cos(angle), s = std::sin(angle);
    const auto barb = [&](double side) {
        const double x = -length, y = side * length * 0.17633;
        return tip + ocsToWorld(extrusion, {x * c - y * s, x * s + y * c, 0});
    };
    const Vec3 b1 = barb(1), b2 = barb(-1);
    segment(view, tip, b1);
    segment(view, b1, b2);
    segment(view, b2, tip);
}

struct Cut3d {
    int count = 0;
    Vec3 nearest, farthest, start;
};

/// Where the line from D towards G meets the text's box, a cuboid of the gap's depth about the
/// text middle point in the dimension's plane.
Cut3d cutByText3d(const Dimension& dim, const Sizes& k, const Vec3& extrusion, const Vec3& d, const Vec3& g) {
    Cut3d out{0, g, d, {}};
    const double w = dim.text.isEmpty() ? 0 : wq_text_width(dim.text, k.h);
    const double c = w / 2 + k.g;
    const double r = (dim.rotation + dim.text_rotation) * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    const auto map = [&](double x, double y, double z) {
        return ocsToWorld(
            extrusion, {dim.text_point.x + x * cs - y * sn, dim.text_point.y + x * sn + y * cs, dim.text_point.z + z});
    };
    const double gap = k.g;
    const Vec3 p[8] = {map(-c, -gap, gap),  map(c, -gap, gap),  map(c, k.h + gap, gap),  map(-c, k.h + gap, gap),
                       map(-c, -gap, -gap), map(c, -gap, -gap), map(c, k.h + gap, -gap), map(-c, k.h + gap, -gap)};
    out.start = map(-w / 2, 0, 0);
    static constexpr int faces[6][4] = {{0, 1, 2, 3}, {0, 1, 5, 4}, {1, 5, 6, 2},
                                        {4, 5, 6, 7}, {0, 4, 7, 3}, {3, 2, 6, 7}};
    const Vec3 dir = g - d;
    double best = 1.7e200, worst = -1.7e200;
    for (const auto& f : faces) {
        const Vec3 n = cross(p[f[1]] - p[f[0]], p[f[3]] - p[f[0]]);
        const double den = dot(n, dir);
        if (std::fabs(den) <= kTolerance * kTolerance)
            continue;
        const double t = dot(n, p[f[0]] - d) / den;
        const Vec3 at = d + dir * t;
        // Inside the face when it lies on the inner side of each of its four edges.
        bool inside = true;
        for (int e = 0; e < 4 && inside; ++e)
            inside = dot(cross(p[f[(e + 1) % 4]] - p[f[e]], at - p[f[e]]), n) >= -kTolerance;
        if (!inside)
            continue;
        ++out.count;
        const double dist = length(at - d);
        if (dist < best) {
            best = dist;
            out.nearest = at;
        }
        if (dist > worst) {
            worst = dist;
            out.farthest = at;
        }
    }
    return out;
}

void linear3d(DisplayView& view, const Entity& entity, const Dimension& dim, const Sizes& k, Vec3& textStart) {
    const Vec3& p10 = dim.def_point;
    const Vec3& p13 = dim.def_point2;
    const Vec3& p14 = dim.def_point3;
    const Vec3 d = p10 - p14;
    const bool directed = length(d) > kTolerance;
    const Vec3 a2 = movedPerAxis(p14, d, k.exo), b2 = movedPerAxis(p10, d, k.exe);
    const Vec3 g = p13 + d;
    const Vec3 a1 = movedPerAxis(p13, d, k.exo), b1 = movedPerAxis(g, d, k.exe);
    const Cut3d cut = cutByText3d(dim, k, entity.extrusion, p10, g);
    textStart = cut.start;
    if (directed) {
        segment(view, a2, b2);
        segment(view, a1, b1);
    }
    dimensionLine(view, k, cut.count, g, p10, cut.farthest, cut.nearest);
    // The arrows point out at the ends of the line, along it as it lies in the dimension's plane.
    const Vec3 line = p10 - g;
    const Vec3 x = ocsToWorld(entity.extrusion, {1, 0, 0}), y = ocsToWorld(entity.extrusion, {0, 1, 0});
    const double inPlaneX = dot(line, x), inPlaneY = dot(line, y);
    const double along =
        std::hypot(inPlaneX, inPlaneY) > kTolerance ? std::atan2(inPlaneY, inPlaneX) : dim.rotation * kDegToRad;
    arrowhead3d(view, entity.extrusion, along + kPi, k.a, g);
    arrowhead3d(view, entity.extrusion, along, k.a, p10);
}

void ordinate3d(DisplayView& view, const Dimension& dim, const Sizes& k, Vec3& textStart, double& textRotation) {
    const bool xOrdinate = (dim.dim_type & dim_types::kOrdinateX) != 0;
    const Vec3& p13 = dim.def_point2;
    const Vec3& p14 = dim.def_point3;
    textRotation = xOrdinate ? 90 : 0;
    textStart = textBox(dim, k, textRotation, dim.text_point.z).start;
    const double l = length(p14 - p13);
    // A leader of no length has no direction and is left out.
    if (l > kTolerance)
        segment(view, p13 + (p14 - p13) * (k.exo / l), p14);
}

void diameter3d(DisplayView& view, const Entity& entity, const Dimension& dim, const Sizes& k, Vec3& textStart) {
    const Vec3& p10 = dim.def_point;
    const Vec3& p15 = dim.def_point4;
    const Cut3d cut = cutByText3d(dim, k, entity.extrusion, p10, p15);
    textStart = cut.start;
    // Both arrows point outward along the line as it lies in the dimension's plane, as in the drawing's plane. A
    // diameter has no rotation of its own: turned by group 50, nearly always 0, its arrows stood off the line.
    const Vec3 line = p10 - p15;
    const Vec3 x = ocsToWorld(entity.extrusion, {1, 0, 0}), y = ocsToWorld(entity.extrusion, {0, 1, 0});
    const double inPlaneX = dot(line, x), inPlaneY = dot(line, y);
    const double alpha =
        std::hypot(inPlaneX, inPlaneY) > kTolerance ? std::atan2(inPlaneY, inPlaneX) : dim.rotation * kDegToRad;
    dimensionLine(view, k, cut.count, p10, p15, cut.nearest, cut.farthest);
    arrowhead3d(view, entity.extrusion, alpha, k.a, p10);
    arrowhead3d(view, entity.extrusion, alpha + kPi, k.a, p15);
}

/// A plane through an origin: x along the world's X as far as the plane allows, z its normal on
/// the side of the extrusion. Points given in the plane are placed in the world by `world`.
struct WorkingPlane {
    Vec3 origin, u, v, n;
    Vec3 world(double x, double y) const { return origin + u * x + v * y; }
    Vec3 direction(double x, double y) const { return u * x + v * y; }
    double angleOf(const Vec3& p) const {
        double a = std::atan2(dot(p - origin, v), dot(p - origin, u)) * kRadToDeg;
        return a < 0 ? a + 360 : a;
    }
};

Vec3 unit(const Vec3& v) {
    const double l = length(v);
    return l > kTolerance ? v * (1 / l) : Vec3{};
}

WorkingPlane planeThrough(const Vec3& origin, const Vec3& p, const Vec3& q, const Vec3& extrusion) {
    Vec3 n = unit(cross(p - origin, q - origin));
    if (length(n) == 0)
        n = unit(extrusion);
    if (dot(n, extrusion) < 0)
        n = n * -1;
    Vec3 u = Vec3{1, 0, 0} - n * n.x;
    if (length(u) <= kTolerance)
        u = Vec3{0, 1, 0} - n * n.y;
    u = unit(u);
    return {origin, u, cross(n, u), n};
}

void radius3d(DisplayView& view, const Entity& entity, const Dimension& dim, const Sizes& k, double cen,
              Vec3& textStart, double& textRotation) {
    const Vec3& p10 = dim.def_point;
    const Vec3& p15 = dim.def_point4;
    const Vec3 p11 = ocsToWorld(entity.extrusion, dim.text_point);
    // The planar rules carried into the plane of centre, circle point and text.
    const WorkingPlane plane = planeThrough(p10, p15, p11, entity.extrusion);
    const Vec3 e = movedPerAxis(p15, p15 - p10, dim.leader_length);
    segment(view, p10, p15);
    segment(view, plane.world(-cen, 0), plane.world(cen, 0));
    segment(view, plane.world(0, cen), plane.world(0, -cen));
    segment(view, p15, e);
    const double angle = length(p15 - p10) > kTolerance ? plane.angleOf(p15) : 0;
    const auto within = [angle](double low, double high) { return angle > low + tol(low) && angle < high - tol(high); };
    if (within(15, 75) || within(285, 345))
        segment(view, e, e + plane.u * k.a);
    else if (within(105, 165) || within(195, 255))
        segment(view, e, e - plane.u * k.a);
    const double c = std::cos(angle * kDegToRad), s = std::sin(angle * kDegToRad);
    const auto barb = [&](double side) {
        const double x = -k.a, y = side * k.a * 0.17633;
        return p15 + plane.direction(x * c - y * s, x * s + y * c);
    };
    const Vec3 b1 = barb(1), b2 = barb(-1);
    segment(view, p15, b1);
    segment(view, b1, b2);
    segment(view, b2, p15);
    textRotation = dim.rotation + dim.text_rotation;
    textStart = textBox(dim, k, textRotation, dim.text_point.z).start;
}

/// An angular dimension tilted out of the drawing's plane: the flat construction in the plane of
/// its points.
void angular3d(DisplayView& view, const Entity& entity, const Dimension& dim, const Sizes& k, Vec3& textStart,
               double& textRotation) {
    const bool threePoint = dim_types::kindOf(dim.dim_type) == dim_types::kAngular3Point;
    const Vec3& p10 = dim.def_point;
    const Vec3& p13 = dim.def_point2;
    const Vec3& p14 = dim.def_point3;
    const Vec3& p15 = dim.def_point4;
    const Vec3 p16 = ocsToWorld(entity.extrusion, dim.arc_point);
    const WorkingPlane plane =
        threePoint ? planeThrough(p15, p10, p14, entity.extrusion) : planeThrough(p14, p16, p13, entity.extrusion);
    const auto in = [&](const Vec3& p) {
        return Vec3{dot(p - plane.origin, plane.u), dot(p - plane.origin, plane.v), 0};
    };
    const auto out = [&](const Vec3& q) { return plane.world(q.x, q.y); };
    const auto seg = [&](const Vec3& a, const Vec3& b) { segment(view, out(a), out(b)); };
    const auto arrow = [&](double degrees, const Vec3& tip) {
        const double c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
        const auto barb = [&](double side) {
            const double x = -k.a, y = side * k.a * 0.17633;
            return Vec3{tip.x + x * c - y * s, tip.y + x * s + y * c, 0};
        };
        const Vec3 b1 = barb(1), b2 = barb(-1);
        seg(tip, b1);
        seg(b1, b2);
        seg(b2, tip);
    };
    Vec3 c, startPoint, endPoint;
    double a1 = 0, a2 = 0, r = 0;
    if (threePoint) {
        c = in(p15);
        r = length(p15 - p10);
        const auto leg = [&](const Vec3& pk, Vec3& from, Vec3& onArcPoint, Vec3& to) {
            const double l = length(pk - p15);
            if (l <= kTolerance)
                return false;
            const Vec3 d = pk - p15;
            from = in(p15 + d * ((l + k.exo) / l));
            onArcPoint = in(p15 + d * (r / l));
            to = in(p15 + d * ((r + k.exe) / l));
            return true;
        };
        Vec3 s1, x1, s2, x2;
        if (!leg(p13, s1, startPoint, x1) || !leg(p14, s2, endPoint, x2))
            return;
        a1 = directionDegrees(c, s1);
        a2 = directionDegrees(c, s2);
        seg(s1, x1);
        seg(s2, x2);
    } else {
        const Vec3 q13 = in(p13), q14 = in(p14), q15 = in(p15), q10 = in(p10), q16 = in(p16);
        segment(view, p14, p13);
        segment(view, p15, p10);
        const double rx = q13.x - q14.x, ry = q13.y - q14.y, sx = q10.x - q15.x, sy = q10.y - q15.y;
        const double den = rx * sy - ry * sx;
        if (std::fabs(den) <= kTolerance * kTolerance)
            return;
        const double t = ((q15.x - q14.x) * sy - (q15.y - q14.y) * sx) / den;
        c = {q14.x + t * rx, q14.y + t * ry, 0};
        a1 = directionDegrees(c, q13);
        a2 = directionDegrees(c, q10);
        r = std::hypot(q16.x - c.x, q16.y - c.y);
        startPoint = q16;
        endPoint = onArc(c, r, a2, 0);
    }
    textRotation = dim.rotation + dim.text_rotation;
    // The text's box, taken from the dimension's own coordinates into the plane.
    TextBox box = textBox(dim, k, textRotation, dim.text_point.z);
    textStart = box.start;
    for (Vec3& corner : box.corner)
        corner = in(ocsToWorld(entity.extrusion, corner));
    arrow(a2 + 90, endPoint);
    arrow(a1 - 90, startPoint);
    angularArcPieces(box, c, r, a1, a2, startPoint, endPoint, [&](double from, double to) {
        double sweep = std::fmod(to - from, 360.0);
        if (sweep < 0)
            sweep += 360;
        const int n = std::max(1, int(std::ceil(view.circle_points * sweep / 360.0 - 1e-9)));
        Vec3 last = onArc(c, r, from, 0);
        for (int i = 1; i <= n; ++i) {
            const Vec3 next = onArc(c, r, from + sweep * i / n, 0);
            seg(last, next);
            last = next;
        }
    });
}

}  // namespace

DimensionKind dimensionKind(int type) {
    if (type < 0)
        return DimensionKind::Linear;
    switch (dim_types::kindOf(type)) {
    case dim_types::kAngular:
    case dim_types::kAngular3Point: return DimensionKind::Angular;
    case dim_types::kDiameter: return DimensionKind::Diameter;
    case dim_types::kRadius: return DimensionKind::Radius;
    case dim_types::kOrdinate: return DimensionKind::Ordinate;
    default: return DimensionKind::Linear;
    }
}

bool wq_draw_dimension_lines(DisplayView& view, const Entity& entity) {
    const Dimension* dim = entity.as<Dimension>();
    if (!dim)
        return false;
    const DimensionKind kind = dimensionKind(dim->dim_type);
    // Only the exact extrusion along z (either way) keeps the dimension in the drawing's plane.
    const bool planar = entity.extrusion.x == 0 && entity.extrusion.y == 0;
    // The dimension's own style, when it names one the drawing has; the drawing's stays as it is.
    const DimStyle* style = &view.drawing->header.current_dimstyle;
    if (!dim->style_name.isEmpty() && !sameName(dim->style_name, style->name))
        if (const DimStyle* own = view.drawing->dimstyles.find(dim->style_name))
            style = own;
    const Sizes k = sizesOf(*style);
    const double cen = style->dimcen * (std::fabs(style->dimscale) <= kTolerance ? 1.0 : style->dimscale);
    Vec3 start;
    double rotation = 0;
    {
        Protocol keep(view, entity);
        const int slot = firstLayerSlot(view, entity.layer_name);
        if (slot >= 0 && wq_layer_is_locked(*view.layers[std::size_t(slot)]))
            view.override_color = kLockedColor;
        wq_set_layer_by_name(view, entity.layer_name);
        wq_select_pen(view, entity.color.number);
        rotation = dim->rotation + dim->text_rotation;
        switch (kind) {
        case DimensionKind::Linear:
            if (planar)
                linear(view, *dim, k, start, rotation);
            else
                linear3d(view, entity, *dim, k, start);
            break;
        case DimensionKind::Ordinate:
            if (planar)
                ordinate(view, *dim, k, start, rotation);
            else
                ordinate3d(view, *dim, k, start, rotation);
            break;
        case DimensionKind::Diameter:
            if (planar)
                diameter(view, *dim, k, start, rotation);
            else
                diameter3d(view, entity, *dim, k, start);
            break;
        case DimensionKind::Radius:
            if (planar)
                radius(view, *dim, k, cen, start, rotation);
            else
                radius3d(view, entity, *dim, k, cen, start, rotation);
            break;
        case DimensionKind::Angular:
            if (planar)
                angular(view, entity, *dim, k, start, rotation);
            else
                angular3d(view, entity, *dim, k, start, rotation);
            break;
        }
    }
    drawText(view, entity, *dim, start, rotation, k.h);
    return true;
}

}  // namespace cadkit
