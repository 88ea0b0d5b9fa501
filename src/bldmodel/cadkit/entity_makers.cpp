/*
 * Turns geometry and a few parameters into finished entities for a drawing. Every path ends in
 * made(), which takes an entity filled from the drawing header and puts the kind and its record
 * into it. Several functions first compute part of the record, such as the ratio of an ellipse,
 * the direction of a ray, the corners of a trace or the text of a dimension. The drawing is read
 * through a const reference except in textEntity, which also updates the current text style.
 */
#include "bldmodel/cadkit/entity_makers.h"

#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/plane.h"

#include <charconv>
#include <cmath>

namespace cadkit {
namespace {

// Nothing checks that the type and the record type R belong together, so a caller has to pass a
// matching pair.
template <class R>
Entity made(const Drawing& drawing, EntityType type, R data) {
    Entity e = drawing.entityFromHeader();
    e.type = type;
    e.data = std::move(data);
    return e;
}

// Decimal text with its trailing zeros kept: 2.5 with 3 decimals gives "2.500". A count outside 0
// to 16 is clamped. The largest double has 309 digits before the point, so with sign, point and 16
// decimals the text takes at most 327 characters and fits the buffer.
QString fixedDecimals(double value, int decimals) {
    char buffer[400];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, std::clamp(decimals, 0, 16));
    return QString::fromLatin1(buffer, r.ptr - buffer);
}

}  // namespace

Entity textEntity(Drawing& drawing, const Vec3& insertion, const QString& text, double height, double xScale,
                  double oblique, double rotation, int horizontalAlignment, int verticalAlignment, int generationFlags,
                  const Vec3& alignment) {
    // The lookup can give null; the text is then made all the same, and no height is remembered.
    if (Style* style = drawing.styles.find(drawing.header.textstyle))
        style->last_height = height;
    Text record;
    record.insertion_point = insertion;
    record.height = height;
    record.text = text;
    record.rotation = rotation;
    record.x_scale = xScale;
    record.oblique_angle = oblique;
    record.style_name = drawing.header.textstyle.isEmpty() ? QStringLiteral("STANDARD") : drawing.header.textstyle;
    record.generation_flags = generationFlags;
    record.horizontal_alignment = horizontalAlignment;
    record.vertical_alignment = verticalAlignment;
    record.alignment_point = alignment;
    return made(drawing, EntityType::Text, std::move(record));
}

Entity arcEntity(const Drawing& drawing, const Vec3& centre, double radius, double startAngle, double endAngle) {
    return made(drawing, EntityType::Arc, Arc{centre, radius, startAngle, endAngle});
}

Entity circleEntity(const Drawing& drawing, const Vec3& centre, double radius) {
    return made(drawing, EntityType::Circle, Circle{centre, radius});
}

Entity ellipseEntity(const Drawing& drawing, const Vec3& centre, const Vec3& majorAxis, double minorSemiAxis,
                     double startParam, double endParam) {
    const double major = length(majorAxis);
    // The minor semi-axis comes in as a length and is stored relative to the major one: a major
    // axis of (4, 0, 0) with a minor semi-axis of 1 gives 0.25. The test keeps a length of 1e-7 or
    // less out of the division.
    const double ratio = major > kTolerance ? minorSemiAxis / major : 0.0;
    return made(drawing, EntityType::Ellipse, Ellipse{centre, majorAxis, ratio, startParam, endParam});
}

Entity faceEntity(const Drawing& drawing, const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& c4,
                  const std::array<int, 4>& invisibleEdges) {
    return made(drawing, EntityType::Face3d, makeFace(c1, c2, c3, c4, invisibleEdges));
}

Entity solidEntity(const Drawing& drawing, const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& c4) {
    return made(drawing, EntityType::Solid, Solid{c1, c2, c3, c4});
}

Entity traceEntity(const Drawing& drawing, const Vec3& start, const Vec3& end) {
    return made(drawing, EntityType::Trace, makeTrace(start, end, drawing.header.tracewid));
}

Entity shapeEntity(const Drawing& drawing, const Vec3& point, const QString& name, double size, double rotation,
                   double xScale, double oblique) {
    return made(drawing, EntityType::Shape, Shape{point, size, name, rotation, xScale, oblique});
}

Entity rayEntity(const Drawing& drawing, const Vec3& first, const Vec3& second) {
    // The second point supplies nothing but the direction: from (0, 0, 0) through (3, 4, 0) the
    // ray stores (0.6, 0.8, 0), and the distance of 5 is lost.
    return made(drawing, EntityType::Ray, Ray{first, unitDirection(first, second)});
}

Entity xlineEntity(const Drawing& drawing, const Vec3& first, const Vec3& second) {
    return made(drawing, EntityType::Xline, Xline{first, unitDirection(first, second)});
}

Entity vertexEntity(const Drawing& drawing, const Vertex& vertex) {
    return made(drawing, EntityType::Vertex, vertex);
}

Entity polylineEntity(const Drawing& drawing, int flags, std::span<const Vec3> points) {
    Polyline polyline = makePolyline(flags, points, drawing.header.plinewid, drawing.header.elevation);
    // Each vertex carries the drawing's current settings, as the polyline does.
    for (Entity& vertex : *polyline.vertices) {
        // The vertex is rebuilt from the header and keeps nothing but its data. That data has to
        // be moved out before the assignment at the end of the loop overwrites the old vertex.
        Entity e = drawing.entityFromHeader();
        e.type = EntityType::Vertex;
        e.data = std::move(vertex.data);
        vertex = std::move(e);
    }
    return made(drawing, EntityType::Polyline, std::move(polyline));
}

Entity packedPolylineEntity(const Drawing& drawing, bool threeD, std::span<const Vec3> points) {
    Polyline polyline;
    polyline.vertices_follow = 1;
    polyline.elevation_point = {0, 0, drawing.header.elevation};
    polyline.start_width = polyline.end_width = drawing.header.plinewid;
    polyline.packed_points.assign(points.begin(), points.end());
    polyline.flags = polyline_flags::kPacked | (threeD ? polyline_flags::k3d : 0);
    // front() and back() need at least one point, so the empty case is tested first. A repeated
    // last point stays in packed_points beside the flag.
    if (!points.empty() && wq_points_equal_3d(points.front(), points.back()))
        polyline.flags |= polyline_flags::kClosed;
    return made(drawing, EntityType::Polyline, std::move(polyline));
}

Entity dimensionEntity(const Drawing& drawing, Dimension dimension, double measured) {
    const DimStyle& style = drawing.header.current_dimstyle;
    // The ordinate flag is masked out, so the remaining bits choose the format. With a dimdec of 2
    // a rotated dimension of 12.5 reads "12.50"; a type not listed here goes through formatUnits.
    switch (dimension.dim_type & ~dim_types::kOrdinateX) {
    case dim_types::kRotated:
    case dim_types::kAligned:
    case dim_types::kAngular:
    case dim_types::kAngular3Point: dimension.text = fixedDecimals(measured, style.dimdec); break;
    default: dimension.text = formatUnits(drawing.header.lunits, drawing.header.luprec, measured); break;
    }
    // The dimension came in by value, so the caller's object keeps its own text, block and style.
    // A block name copied from another dimension is dropped here.
    dimension.block_name.clear();
    dimension.style_name = style.name;
    return made(drawing, EntityType::Dimension, std::move(dimension));
}

}  // namespace cadkit
