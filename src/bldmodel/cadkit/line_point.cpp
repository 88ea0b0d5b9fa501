/*
 * Reads, writes and measures LINE and POINT entities, and registers their kinds during static
 * initialization. One member table per struct serves both directions, so a group added to a table
 * is read and written alike. Readers fill a local struct and hand it to the entity at the end; the
 * free functions at the bottom write bare geometry without any entity behind it.
 */
#include "bldmodel/cadkit/line_point.h"

#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/members.h"

#include <cmath>

namespace cadkit {
namespace {

constexpr Member<Line> kLineMembers[] = {CADKIT_POINT(Line, 10, start), CADKIT_POINT(Line, 11, end)};

// Keeps group 50 out of the file for an angle within the tolerance of 0; reading then leaves the
// default 0.
bool angleWritten(const PointEnt& p) {
    return std::fabs(p.x_axis_angle) > kTolerance;
}
// The position's three groups must stay in front: `writePoint3d` takes the first three entries to
// leave the angle out. `display_style` has no entry, so a point that was read keeps the default 0.
constexpr Member<PointEnt> kPointMembers[] = {CADKIT_POINT(PointEnt, 10, position),
                                              real(50, &PointEnt::x_axis_angle, &angleWritten)};

bool readLine(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Line;
    Line line;
    if (!readGroups(in, entity, [&](const GroupReader& g) { return readMember<Line>(kLineMembers, line, g); }))
        return false;
    // Reached only when the next group 0 was found; if the stream ends first, the type is set but
    // the data is not.
    entity.data = line;
    return true;
}

bool readPoint(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Point;
    PointEnt point;
    if (!readGroups(in, entity, [&](const GroupReader& g) { return readMember<PointEnt>(kPointMembers, point, g); }))
        return false;
    entity.data = point;
    return true;
}

void writeLine(GroupWriter& out, const Entity& entity) {
    const Line* line = entity.as<Line>();
    // The data alone does not settle the kind, since the program's own 3D line holds a `Line` too;
    // the type check keeps it from being written as LINE.
    if (!line || entity.type != EntityType::Line)
        return;
    out.entityStart("LINE");
    writeCommonGroups(out, entity);
    writeMembers<Line>(out, kLineMembers, *line);
}

void writePoint(GroupWriter& out, const Entity& entity) {
    const PointEnt* point = entity.as<PointEnt>();
    if (!point || entity.type != EntityType::Point)
        return;
    out.entityStart("POINT");
    writeCommonGroups(out, entity);
    writeMembers<PointEnt>(out, kPointMembers, *point);
}

void growLine(const Entity& entity, Box3& box) {
    if (const Line* line = entity.as<Line>()) {
        box.grow(line->start);
        box.grow(line->end);
    }
}

void growPoint(const Entity& entity, Box3& box) {
    if (const PointEnt* point = entity.as<PointEnt>())
        box.grow(point->position);
}

// The kind with a writer wins the lookup by type, so LINE stays the written form whichever of the
// two line names registers first.
const KindRegistration lineKind{{.name = "LINE",
                                 .type = EntityType::Line,
                                 .read = readLine,
                                 .write = writeLine,
                                 .grow = growLine,
                                 .marker = "AcDbLine",
                                 .display = wq_display_line,
                                 .shownIn = shownEverywhere}};
// Older files name a line in space so; it is read as a LINE.
const KindRegistration line3dKind{
    {.name = "3DLINE", .type = EntityType::Line, .read = readLine, .grow = growLine, .marker = "AcDbLine"}};
// The program's own line in space has no name: it is drawn, never read or written.
const KindRegistration spaceLineKind{{.type = EntityType::Line3d,
                                      .display = wq_display_3dline,
                                      .shownIn = shownAtTop | shownInBlock | shownByPointPick | shownByRectPick}};
// `shownAtTop` is absent: the walk over the drawing's entities counts points as not drawn, while
// blocks, dimensions and picks do draw them.
const KindRegistration pointKind{{.name = "POINT",
                                  .type = EntityType::Point,
                                  .read = readPoint,
                                  .write = writePoint,
                                  .grow = growPoint,
                                  .marker = "AcDbPoint",
                                  .display = wq_display_point,
                                  .shownIn = shownInBlock | shownInDimension | shownByPointPick | shownByRectPick}};

}  // namespace

// Groups 30 and 31 are left out, and with no group 62 the line takes its layer's colour.
void writeLine2d(GroupWriter& out, const QString& layer, double x1, double y1, double x2, double y2) {
    out.entityStart("LINE");
    out.text(8, layer);
    out.real(10, x1);
    out.real(20, y1);
    out.real(11, x2);
    out.real(21, y2);
}

void writeLine3d(GroupWriter& out, const QString& layer, const Vec3& start, const Vec3& end) {
    out.entityStart("LINE");
    out.text(8, layer);
    writeMembers<Line>(out, kLineMembers, Line{start, end});
}

void writePoint2d(GroupWriter& out, const QString& layer, double x, double y) {
    out.entityStart("POINT");
    out.text(8, layer);
    out.real(10, x);
    out.real(20, y);
}

void writePoint3d(GroupWriter& out, const QString& layer, const Vec3& position) {
    out.entityStart("POINT");
    out.text(8, layer);
    writeMembers<PointEnt>(out, std::span(kPointMembers).first(3), PointEnt{position});
}

}  // namespace cadkit
