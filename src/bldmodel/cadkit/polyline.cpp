/*
 * Turns POLYLINE records and the VERTEX records after them into one entity and back, and also
 * makes polylines straight from point lists. On reading, `readPolyline` takes the header and hands
 * its widths to `readVertices`, which nests the vertices in the polyline's own list instead of
 * leaving them as entities of the drawing. `writePolyline` goes the other way: header, vertices,
 * then the end of the sequence. The two registrations near the end tie these functions to the
 * record names. The `writePolyline2d` and `writePolyline3d` family skips the entity model and
 * writes groups directly, while `makePolyline` builds the model without writing anything.
 */
#include "bldmodel/cadkit/polyline.h"

#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/members.h"

#include <cmath>

namespace cadkit {
namespace {

// Drives reading only. `writePolyline` names its groups by hand, so a member added here is read
// but not written until it is added there too.
constexpr Member<Polyline> kPolylineMembers[] = {
    CADKIT_POINT(Polyline, 10, elevation_point),
    real(40, &Polyline::start_width),
    real(41, &Polyline::end_width),
    integer(66, &Polyline::vertices_follow),
    integer(70, &Polyline::flags),
    integer(71, &Polyline::mesh_m_count),
    integer(72, &Polyline::mesh_n_count),
    integer(73, &Polyline::smooth_m_density),
    integer(74, &Polyline::smooth_n_density),
    integer(75, &Polyline::surface_type),
};

// Widths (40, 41) are handled by the readers, since they carry on from vertex to vertex.
constexpr Member<Vertex> kVertexMembers[] = {
    CADKIT_POINT(Vertex, 10, point),    real(42, &Vertex::bulge),           real(50, &Vertex::tangent_direction),
    integer(70, &Vertex::flags),        integer(71, &Vertex::face_index_1), integer(72, &Vertex::face_index_2),
    integer(73, &Vertex::face_index_3), integer(74, &Vertex::face_index_4),
};

// The code is compared as well as the text, since a layer or another string value may also read
// "VERTEX"; only group 0 starts a record.
bool isName(const GroupReader& in, std::string_view name) {
    return in.code() == 0 && in.value() == name;
}

/// Reads the vertex sequence of a polyline; the stream stands on its first group 0 "VERTEX".
/// A width read for one vertex becomes the default of the vertices after it.
bool readVertices(GroupReader& in, Polyline& polyline) {
    // The header's widths are the defaults until a vertex brings its own, so `readPolyline` must
    // have settled them before the call.
    double runningStart = polyline.start_width;
    double runningEnd = polyline.end_width;
    polyline.vertices.emplace();
    // Relies on `readGroups` stopping on the next group 0, which is either another VERTEX or the
    // end of the loop.
    while (isName(in, "VERTEX")) {
        Entity entity;
        entity.type = EntityType::Vertex;
        Vertex vertex;
        vertex.start_width = runningStart;
        vertex.end_width = runningEnd;
        bool startRead = false;
        bool endRead = false;
        const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
            if (g.code() == 100)
                return true;
            if (g.code() == 40 || g.code() == 41) {
                // A value that gives no number leaves the running width and the read mark as they
                // were, so the vertex keeps the inherited width.
                if (const auto v = g.real()) {
                    if (g.code() == 40) {
                        vertex.start_width = runningStart = *v;
                        startRead = true;
                    } else {
                        vertex.end_width = runningEnd = *v;
                        endRead = true;
                    }
                }
                return true;
            }
            return readMember<Vertex>(kVertexMembers, vertex, g);
        });
        if (!complete)
            return false;
        // A start width alone sets both ends: with 5 and 5 running, a vertex giving only 40 = 2
        // becomes 2 to 2, and so do the ones after it.
        if (startRead && !endRead) {
            vertex.end_width = runningEnd = runningStart;
        } else if (endRead && !startRead) {
            // An end width alone leaves this vertex's start as inherited and changes only what
            // follows: with 1 and 1 running, 41 = 3 makes this vertex 1 to 3 and the next one 3 to
            // 3.
            runningStart = runningEnd;
        }
        // Stored only now, because `data` takes a copy and the width rules above may still change
        // `vertex`.
        entity.data = vertex;
        // As for an insert's attributes: a handle kept from the file could meet a new one.
        entity.handle = 0;
        polyline.vertices->push_back(std::move(entity));
    }
    // SEQEND closes the sequence and carries nothing of its own.
    if (isName(in, "SEQEND"))
        while (in.next())
            if (in.code() == 0)
                return true;
    // A sequence that another entity cuts short without a SEQEND is accepted as well; the stream
    // then still stands on that entity's group 0, ready for the next reader.
    return true;
}

bool readPolyline(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Polyline;
    Polyline polyline;
    bool startRead = false;
    bool endRead = false;
    const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
        // The table stores the widths but not whether they were given, and a given 0 looks like
        // the default; hence the separate marks.
        startRead |= g.code() == 40 && !g.value().empty();
        endRead |= g.code() == 41 && !g.value().empty();
        return readMember<Polyline>(kPolylineMembers, polyline, g);
    });
    if (!complete)
        return false;
    if (isName(in, "VERTEX")) {
        // The same rule as for a vertex, applied before the widths become the defaults of the
        // sequence. With 40 = 2 and no 41, vertices without widths run 2 to 2 rather than 2 to 0.
        if (startRead && !endRead)
            polyline.end_width = polyline.start_width;
        if (!readVertices(in, polyline))
            return false;
    } else if (isName(in, "SEQEND")) {
        // A polyline without vertices keeps none; its SEQEND is no entity of its own.
        while (in.next())
            if (in.code() == 0)
                break;
        if (in.atEnd())
            return false;
    }
    entity.data = std::move(polyline);
    return true;
}

// Reads a VERTEX met outside a polyline's sequence. Nothing precedes it to inherit from, so a
// width it does not give stays 0 and one width does not fill in the other.
bool readStrayVertex(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Vertex;
    Vertex vertex;
    const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
        if (g.code() == 40 || g.code() == 41) {
            if (const auto v = g.real())
                (g.code() == 40 ? vertex.start_width : vertex.end_width) = *v;
            return true;
        }
        return readMember<Vertex>(kVertexMembers, vertex, g);
    });
    if (!complete)
        return false;
    entity.data = vertex;
    return true;
}

void writeVertex(GroupWriter& out, const Entity& entity) {
    const Vertex* v = entity.as<Vertex>();
    // Data and type are set separately, so both are checked. `writePolyline` passes its list
    // through here unchecked, and an element that is no vertex is left out.
    if (!v || entity.type != EntityType::Vertex)
        return;
    out.entityStart("VERTEX");
    writeCommonGroups(out, entity);
    out.real(10, v->point.x);
    out.real(20, v->point.y);
    out.real(30, v->point.z);
    if (v->flags != 0)
        out.integer(70, v->flags, 3);
    out.real(40, v->start_width);
    out.real(41, v->end_width);
    if (std::fabs(v->bulge) > kTolerance)
        out.real(42, v->bulge);
    if (std::fabs(v->tangent_direction) > kTolerance)
        out.real(50, v->tangent_direction);
    const int faces[] = {v->face_index_1, v->face_index_2, v->face_index_3, v->face_index_4};
    // Index i goes to group 71 + i, so the array must keep the order of the groups. Zeros are
    // skipped without moving the rest: indices 4, 0, 7, 0 give 71 = 4 and 73 = 7.
    for (int i = 0; i < 4; ++i)
        if (faces[i] != 0)
            out.integer(71 + i, faces[i], 3);
}

void writePolyline(GroupWriter& out, const Entity& entity) {
    const Polyline* p = entity.as<Polyline>();
    if (!p || entity.type != EntityType::Polyline)
        return;
    out.entityStart("POLYLINE");
    writeCommonGroups(out, entity);
    out.integer(66, p->vertices_follow, 2);
    // Only a polyline off the plane names its elevation, above or below; x and y of the point mean nothing.
    if (std::fabs(p->elevation_point.z) > kTolerance) {
        out.real(10, 0.0);
        out.real(20, 0.0);
        out.real(30, p->elevation_point.z);
    }
    if (p->flags != 0)
        out.integer(70, p->flags, 3);
    out.real(40, p->start_width);
    out.real(41, p->end_width);
    const int counts[] = {p->mesh_m_count, p->mesh_n_count, p->smooth_m_density, p->smooth_n_density, p->surface_type};
    // Written as the face indices are, by position: `smooth_m_density` at i = 2 becomes group 73.
    for (int i = 0; i < 5; ++i)
        if (counts[i] != 0)
            out.integer(71 + i, counts[i], 3);
    // A packed polyline's points are not written, but its sequence is closed as that of one with vertices. Where
    // group 66 says that vertices follow, the sequence is closed even without any: other readers take everything
    // up to a SEQEND as vertices and refuse the file when another entity comes first.
    if (p->vertices || (p->flags & polyline_flags::kPacked) || p->vertices_follow != 0) {
        if (p->vertices)
            for (const Entity& vertex : *p->vertices)
                writeVertex(out, vertex);
        writeSequenceEnd(out, entity.layer_name);
    }
}

std::string_view polylineMarker(const Entity& entity) {
    const Polyline* p = entity.as<Polyline>();
    // Tests the one bit, so a closed polyline in space (8 + 1 = 9) counts as one in space too. An
    // entity without polyline data gets the plane marker.
    const bool space = p && (p->flags & polyline_flags::k3d);
    return space ? "AcDb3dPolyline" : "AcDb2dPolyline";
}

void growPolyline(const Entity& entity, Box3& box) {
    const Polyline* p = entity.as<Polyline>();
    if (!p)
        return;
    // The list may be absent, and a packed polyline has its points in the other member, so both
    // are visited. Only the points count; widths and bulges do not widen the box.
    if (p->vertices)
        for (const Entity& vertex : *p->vertices)
            if (const Vertex* v = vertex.as<Vertex>())
                box.grow(v->point);
    for (const Vec3& point : p->packed_points)
        box.grow(point);
}

/// The header of a polyline written from plain points: layer, flags, vertices follow, no widths.
void writePlainStart(GroupWriter& out, const QString& layer, int flags) {
    out.text(0, std::string_view("POLYLINE"));
    out.text(8, layer);
    out.integer(70, flags, 3);
    // Promises vertices, so the caller must go on with them and finish with `writeSequenceEnd`.
    out.integer(66, 1, 3);
    out.integer(40, 0, 3);
    out.integer(41, 0, 3);
}

const KindRegistration polylineKind{{.name = "POLYLINE",
                                     .type = EntityType::Polyline,
                                     .read = readPolyline,
                                     .write = writePolyline,
                                     .grow = growPolyline,
                                     .markerOf = polylineMarker,
                                     .display = wq_draw_polyline,
                                     .shownIn = shownEverywhere}};
// Vertices within a polyline do not come through this reader, since `readVertices` takes them
// itself.
const KindRegistration vertexKind{{.name = "VERTEX",
                                   .type = EntityType::Vertex,
                                   .read = readStrayVertex,
                                   .write = writeVertex,
                                   .marker = "AcDbVertex",
                                   .writesExtrusion = false,
                                   .standsAlone = false}};

}  // namespace

bool writePolyline2d(GroupWriter& out, const QString& layer, std::span<const Vec3> points) {
    if (points.empty())
        return false;
    // The flag joins the last point to the first, so four corners give four sides without
    // repeating the first corner.
    writePlainStart(out, layer, polyline_flags::kClosed);
    for (const Vec3& p : points) {
        out.text(0, std::string_view("VERTEX"));
        out.text(8, layer);
        // No group 30 is written; a z in the points is dropped here.
        out.real(10, p.x);
        out.real(20, p.y);
    }
    writeSequenceEnd(out, layer);
    return true;
}

bool writePolyline3d(GroupWriter& out, const QString& layer, std::span<const Vec3> points) {
    if (points.empty())
        return false;
    // The closed bit is not set even when the first and last points coincide, unlike in
    // `makePolyline`.
    writePlainStart(out, layer, polyline_flags::k3d);
    for (const Vec3& p : points) {
        out.text(0, std::string_view("VERTEX"));
        out.text(8, layer);
        out.real(10, p.x);
        out.real(20, p.y);
        out.real(30, p.z);
    }
    writeSequenceEnd(out, layer);
    return true;
}

bool writePolylinePoints(GroupWriter& out, const QString& layer, std::span<const PolyPoint2> points) {
    std::vector<Vec3> plain;
    for (const PolyPoint2& p : points)
        plain.push_back({p.x, p.y, 0});
    return writePolyline2d(out, layer, plain);
}

bool writePolylinePoints(GroupWriter& out, const QString& layer, std::span<const PolyPoint3> points) {
    std::vector<Vec3> plain;
    for (const PolyPoint3& p : points)
        plain.push_back({p.x, p.y, p.z});
    return writePolyline3d(out, layer, plain);
}

Polyline makePolyline(int flags, std::span<const Vec3> points, double width, double elevation) {
    Polyline polyline;
    polyline.vertices_follow = 1;
    polyline.elevation_point = {0, 0, elevation};
    polyline.start_width = width;
    polyline.end_width = width;
    // Makes the list present even for no points, which marks the polyline as one with an empty
    // sequence rather than none.
    polyline.vertices.emplace();
    for (const Vec3& p : points) {
        Entity entity;
        entity.type = EntityType::Vertex;
        entity.data = Vertex{.point = p, .start_width = width, .end_width = width};
        polyline.vertices->push_back(std::move(entity));
    }
    polyline.flags = flags;
    const auto same = [](const Vec3& a, const Vec3& b) {
        return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance &&
               std::fabs(a.z - b.z) <= kTolerance;
    };
    // The bit is added to the caller's flags and never taken away, and the repeated last point
    // stays as a vertex. A single point is both first and last, so it also comes out closed.
    if (!points.empty() && same(points.front(), points.back()))
        polyline.flags |= polyline_flags::kClosed;
    return polyline;
}

}  // namespace cadkit
