/*
 * Reads, writes, measures and registers the three curved kinds, and offers writers that emit bare
 * arcs and circles straight from numbers. The member tables tie group codes to record fields and
 * serve reading and writing alike, so a code changed there changes both directions together. Arcs
 * and circles go through the generic table functions, while ellipses need their own reader and
 * writer because their parameters change unit on the way. The registration objects hand these
 * functions, with a subclass marker and a display function, to the kind registry. The bare writers
 * use neither tables nor entity records.
 */
#include "bldmodel/cadkit/curves.h"

#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/groups.h"
#include "bldmodel/cadkit/table_kind.h"

#include <cmath>

namespace cadkit {
namespace {

// Groups 50 and 51 pass through unconverted, since file and record both hold degrees.
constexpr Member<Arc> kArcMembers[] = {CADKIT_POINT(Arc, 10, center), real(40, &Arc::radius),
                                       real(50, &Arc::start_angle), real(51, &Arc::end_angle)};
constexpr Member<Circle> kCircleMembers[] = {CADKIT_POINT(Circle, 10, center), real(40, &Circle::radius)};
// Groups 41 and 42 are left out because a table entry would copy them without the change of unit.
constexpr Member<Ellipse> kEllipseMembers[] = {CADKIT_POINT(Ellipse, 10, center), CADKIT_POINT(Ellipse, 11, major_axis),
                                               real(40, &Ellipse::ratio)};

// Fills a local record and stores it only when the groups were read completely. The entity's type
// is set before that, so after a failed read it says Ellipse while the data is whatever it was
// before.
bool readEllipse(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Ellipse;
    Ellipse ellipse;
    const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
        // Returns true even when the value can't be read, so these two codes never reach the
        // table; the parameter then keeps its earlier value, 0 at first. A quarter turn, 1.5708 in
        // the file, becomes 90 in the record.
        if (g.code() == 41 || g.code() == 42) {
            if (const auto v = g.real())
                (g.code() == 41 ? ellipse.start_param : ellipse.end_param) = *v * kRadToDeg;
            return true;
        }
        return readMember<Ellipse>(kEllipseMembers, ellipse, g);
    });
    if (!complete)
        return false;
    entity.data = ellipse;
    return true;
}

void writeArc(GroupWriter& out, const Entity& entity) {
    writeByTable<Arc, EntityType::Arc, kArcMembers>(out, entity, "ARC");
}

void writeCircle(GroupWriter& out, const Entity& entity) {
    writeByTable<Circle, EntityType::Circle, kCircleMembers>(out, entity, "CIRCLE");
}

// Undoes the conversion of `readEllipse`: 90 in the record goes out as 1.5708. Nothing is written
// unless both the type and the stored data are an ellipse's.
void writeEllipse(GroupWriter& out, const Entity& entity) {
    const Ellipse* ellipse = entity.as<Ellipse>();
    if (!ellipse || entity.type != EntityType::Ellipse)
        return;
    out.entityStart("ELLIPSE");
    writeCommonGroups(out, entity);
    writeMembers<Ellipse>(out, kEllipseMembers, *ellipse);
    out.real(41, ellipse->start_param * kDegToRad);
    out.real(42, ellipse->end_param * kDegToRad);
}

// Two opposite corners are enough to take in the whole cube around the centre. The radius counts
// in z too: centre (5, 5, 0) with radius 2 gives (3, 3, -2) to (7, 7, 2).
void growRound(const Vec3& c, double r, Box3& box) {
    box.grow({c.x - r, c.y - r, c.z - r});
    box.grow({c.x + r, c.y + r, c.z + r});
}

void growArc(const Entity& entity, Box3& box) {
    // The whole circle, as the display's first view needs no more precision.
    if (const Arc* arc = entity.as<Arc>())
        growRound(arc->center, arc->radius, box);
}

void growCircle(const Entity& entity, Box3& box) {
    if (const Circle* circle = entity.as<Circle>())
        growRound(circle->center, circle->radius, box);
}

// Grows the box by the four axis ends; the start and end parameters play no part, so a partial
// ellipse counts like a full one.
void growEllipse(const Entity& entity, Box3& box) {
    const Ellipse* e = entity.as<Ellipse>();
    if (!e)
        return;
    box.grow(e->center + e->major_axis);
    box.grow(e->center - e->major_axis);
    // The minor axis lies in the xy plane, a quarter turn from the major axis's xy direction.
    const double minor = e->ratio * length(e->major_axis);
    const double angle = std::atan2(e->major_axis.y, e->major_axis.x) + kHalfPi;
    // For a major axis (3, 4, 0) and ratio 0.5 the minor length is 2.5 and this gives (-2, 1.5,
    // 0).
    const Vec3 m{minor * std::cos(angle), minor * std::sin(angle), 0};
    box.grow(e->center + m);
    box.grow(e->center - m);
}

const KindRegistration arcKind{{.name = "ARC",
                                .type = EntityType::Arc,
                                .read = readByTable<Arc, EntityType::Arc, kArcMembers>,
                                .write = writeArc,
                                .grow = growArc,
                                .marker = "AcDbArc",
                                .display = wq_draw_arc,
                                .shownIn = shownEverywhere}};
const KindRegistration circleKind{{.name = "CIRCLE",
                                   .type = EntityType::Circle,
                                   .read = readByTable<Circle, EntityType::Circle, kCircleMembers>,
                                   .write = writeCircle,
                                   .grow = growCircle,
                                   .marker = "AcDbCircle",
                                   .display = wq_draw_circle,
                                   .shownIn = shownEverywhere}};
// Unlike the other two kinds, this one names its display contexts flag by flag.
const KindRegistration ellipseKind{{.name = "ELLIPSE",
                                    .type = EntityType::Ellipse,
                                    .read = readEllipse,
                                    .write = writeEllipse,
                                    .grow = growEllipse,
                                    .marker = "AcDbEllipse",
                                    .display = wq_display_ellipse,
                                    .shownIn = shownAtTop | shownInBlock | shownByRectPick}};

}  // namespace
// Leaves out group 30, so the output carries no height. The angles must already be in degrees, as
// they are written unchanged.
void wq_dxf_write_arc_2d(GroupWriter& out, const QString& layer, double x, double y, double radius, double start_angle,
                         double end_angle) {
    out.entityStart("ARC");
    out.text(8, layer);
    out.real(10, x);
    out.real(20, y);
    out.real(40, radius);
    out.real(50, start_angle);
    out.real(51, end_angle);
}

// Differs from the plane form in group 30 alone, which carries the centre's height.
void wq_dxf_write_arc_3d(GroupWriter& out, const QString& layer, const Vec3& centre, double radius, double start_angle,
                         double end_angle) {
    out.entityStart("ARC");
    out.text(8, layer);
    out.real(10, centre.x);
    out.real(20, centre.y);
    out.real(30, centre.z);
    out.real(40, radius);
    out.real(50, start_angle);
    out.real(51, end_angle);
}

void wq_dxf_write_circle_2d(GroupWriter& out, const QString& layer, double x, double y, double radius) {
    out.entityStart("CIRCLE");
    out.text(8, layer);
    out.real(10, x);
    out.real(20, y);
    out.real(40, radius);
}

void wq_dxf_write_circle_3d(GroupWriter& out, const QString& layer, const Vec3& centre, double radius) {
    out.entityStart("CIRCLE");
    out.text(8, layer);
    out.real(10, centre.x);
    out.real(20, centre.y);
    out.real(30, centre.z);
    out.real(40, radius);
}

}  // namespace cadkit
