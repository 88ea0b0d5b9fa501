/*
 * Describes four entity kinds to the toolkit and builds the records of two of them. A member table
 * per kind ties group codes to fields, and the same table serves reading and writing, so the two
 * directions cannot drift apart. The registration objects at the end of the unnamed namespace bind
 * the table functions, the box growth and the drawing routine to a kind name; they are constructed
 * with the program's other namespace-scope objects. SHAPE has a reader of its own because it
 * treats two groups differently. makeFace and makeTrace compute records from plain points and use
 * none of the tables.
 */
#include "bldmodel/cadkit/faces.h"

#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/table_kind.h"

#include <cmath>

namespace cadkit {
namespace {

// One list for the three kinds works because their records name the corners alike. A renamed
// corner in one struct would break its table at compile time.
#define CADKIT_CORNERS(R)                                                                                              \
    CADKIT_POINT(R, 10, corner1), CADKIT_POINT(R, 11, corner2), CADKIT_POINT(R, 12, corner3),                          \
        CADKIT_POINT(R, 13, corner4)

constexpr Member<Face3d> kFaceMembers[] = {CADKIT_CORNERS(Face3d), integer(70, &Face3d::edge_flags, 3)};
constexpr Member<Solid> kSolidMembers[] = {CADKIT_CORNERS(Solid)};
constexpr Member<Trace> kTraceMembers[] = {CADKIT_CORNERS(Trace)};

#undef CADKIT_CORNERS

// A rotation within 1e-7 of 0 counts as the default. Shape starts with 0, so a reader that finds
// no group 50 ends up with the same value.
bool rotationWritten(const Shape& s) {
    return std::fabs(s.rotation) > kTolerance;
}
bool scaleWritten(const Shape& s) {
    return std::fabs(s.x_scale - 1.0) > tol(1.0);
}
bool obliqueWritten(const Shape& s) {
    return std::fabs(s.oblique) > kTolerance;
}

constexpr Member<Shape> kShapeMembers[] = {
    CADKIT_POINT(Shape, 10, insertion_point),
    real(40, &Shape::size),
    text(2, &Shape::name),
    real(50, &Shape::rotation, &rotationWritten),
    real(41, &Shape::x_scale, &scaleWritten),
    real(51, &Shape::oblique, &obliqueWritten),
};

// Collects the groups in a local Shape and moves it into the entity after a complete read. On
// failure the partial record is dropped, but the entity's type has already been set.
bool readShape(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Shape;
    Shape shape;
    const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
        // A shape keeps the linetype scale and visibility it was made with.
        if (g.code() == 48 || g.code() == 60)
            return true;
        return readMember<Shape>(kShapeMembers, shape, g);
    });
    if (!complete)
        return false;
    entity.data = std::move(shape);
    return true;
}

// The table writer needs the kind name as an argument, so a small function per kind gives it the
// two-parameter form that the registration takes.
void writeFace(GroupWriter& out, const Entity& entity) {
    writeByTable<Face3d, EntityType::Face3d, kFaceMembers>(out, entity, "3DFACE");
}
void writeSolid(GroupWriter& out, const Entity& entity) {
    writeByTable<Solid, EntityType::Solid, kSolidMembers>(out, entity, "SOLID");
}
void writeTrace(GroupWriter& out, const Entity& entity) {
    writeByTable<Trace, EntityType::Trace, kTraceMembers>(out, entity, "TRACE");
}
void writeShape(GroupWriter& out, const Entity& entity) {
    writeByTable<Shape, EntityType::Shape, kShapeMembers>(out, entity, "SHAPE");
}

// An entity that holds another record leaves the box as it is.
template <class R>
void growCorners(const Entity& entity, Box3& box) {
    if (const R* r = entity.as<R>()) {
        box.grow(r->corner1);
        box.grow(r->corner2);
        box.grow(r->corner3);
        box.grow(r->corner4);
    }
}

const KindRegistration faceKind{{.name = "3DFACE",
                                 .type = EntityType::Face3d,
                                 .read = readByTable<Face3d, EntityType::Face3d, kFaceMembers>,
                                 .write = writeFace,
                                 .grow = growCorners<Face3d>,
                                 .marker = "AcDbFace",
                                 .display = wq_draw_3dface,
                                 .shownIn = shownAtTop | shownInBlock | shownByPointPick | shownByRectPick}};
// SOLID and TRACE share the marker AcDbTrace, so the marker cannot tell them apart; the kind name
// does.
const KindRegistration solidKind{{.name = "SOLID",
                                  .type = EntityType::Solid,
                                  .read = readByTable<Solid, EntityType::Solid, kSolidMembers>,
                                  .write = writeSolid,
                                  .grow = growCorners<Solid>,
                                  .marker = "AcDbTrace",
                                  .display = wq_draw_solid,
                                  .shownIn = shownEverywhere}};
const KindRegistration traceKind{{.name = "TRACE",
                                  .type = EntityType::Trace,
                                  .read = readByTable<Trace, EntityType::Trace, kTraceMembers>,
                                  .write = writeTrace,
                                  .grow = growCorners<Trace>,
                                  .marker = "AcDbTrace",
                                  .display = wq_draw_trace,
                                  .shownIn = shownEverywhere}};
// No grow function is set: the record has an insertion point and no corners for growCorners to
// read.
const KindRegistration shapeKind{{.name = "SHAPE",
                                  .type = EntityType::Shape,
                                  .read = readShape,
                                  .write = writeShape,
                                  .marker = "AcDbShape",
                                  .display = wq_draw_shape,
                                  .shownIn = shownEverywhere}};

}  // namespace

Face3d makeFace(const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& c4, const std::array<int, 4>& edges) {
    Face3d face{c1, c2, c3, c4, 0};
    // A slot counts when it holds its own edge number: {1, 0, 3, 0} sets bits 1 and 4 and gives 5,
    // while {0, 1, 0, 0} gives 0 because the 1 stands in the second slot.
    for (int i = 0; i < 4; ++i)
        if (edges[static_cast<std::size_t>(i)] == i + 1)
            face.edge_flags |= 1 << i;
    return face;
}

Trace makeTrace(const Vec3& start, const Vec3& end, double width) {
    // Corners 1 and 2 on the right of the direction of travel, 3 and 4 on the left.
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double len = std::hypot(dx, dy);
    // Points that coincide in x and y have no direction, and dividing by their length would give
    // NaN. The x axis stands in, so the trace collapses to a line of the given width across the
    // start point.
    const double c = len > 0 ? dx / len : 1.0;
    const double s = len > 0 ? dy / len : 0.0;
    const double h = width / 2;
    // Turns u along the trace and v to its left into drawing coordinates. For a trace going
    // straight up, c is 0 and s is 1, so v = -1 lands at x + 1, on the right.
    auto at = [&](double u, double v) { return Vec3{start.x + u * c - v * s, start.y + u * s + v * c, start.z}; };
    // Both sides run from start to end, as the SOLID layout asks. From (0, 0) to (10, 0) with
    // width 2 the corners are (0, -1), (10, -1), (0, 1), (10, 1).
    return {at(0, -h), at(len, -h), at(0, h), at(len, h)};
}

}  // namespace cadkit
