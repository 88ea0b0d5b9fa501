/// Polylines (POLYLINE) and their vertices (VERTEX).
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace cadkit {

struct Entity;

/// Flag bits of a polyline (group 70).
namespace polyline_flags {
inline constexpr int kClosed = 1;
inline constexpr int kCurveFit = 2;
inline constexpr int kSplineFit = 4;
inline constexpr int k3d = 8;
/// The linetype's pattern runs on over the vertices instead of beginning anew at each one.
inline constexpr int kContinuousLinetype = 128;
/// The program's own: the points are held packed in `packed_points`, not as VERTEX entities.
inline constexpr int kPacked = 256;
}  // namespace polyline_flags

/// POLYLINE.
struct Polyline {
    int vertices_follow = 0;   ///< group 66, kept as read
    Vec3 elevation_point;      ///< groups 10, 20, 30; z is the elevation
    int flags = 0;             ///< group 70
    double start_width = 0;    ///< group 40
    double end_width = 0;      ///< group 41
    int mesh_m_count = 0;      ///< group 71
    int mesh_n_count = 0;      ///< group 72
    int smooth_m_density = 0;  ///< group 73
    int smooth_n_density = 0;  ///< group 74
    int surface_type = 0;      ///< group 75
    /// VERTEX entities in order; absent for a polyline that the file gave without vertices.
    std::optional<std::vector<Entity>> vertices;
    /// Points of a packed polyline (flag 256), which no writer writes.
    std::vector<Vec3> packed_points;
};

/// VERTEX.
struct Vertex {
    Vec3 point;                    ///< groups 10, 20, 30
    double start_width = 0;        ///< group 40
    double end_width = 0;          ///< group 41
    double bulge = 0;              ///< group 42
    int flags = 0;                 ///< group 70
    double tangent_direction = 0;  ///< group 50
    int face_index_1 = 0;          ///< groups 71 to 74
    int face_index_2 = 0;
    int face_index_3 = 0;
    int face_index_4 = 0;
};

class GroupWriter;

/// A closed polyline through plain points in the plane, with the layer alone besides the geometry.
/// False, with nothing written, for no points.
bool writePolyline2d(GroupWriter& out, const QString& layer, std::span<const Vec3> points);
/// The same as an open polyline in space.
bool writePolyline3d(GroupWriter& out, const QString& layer, std::span<const Vec3> points);

/// The same from the points of a polygon list: closed in the plane, open in space.
bool writePolylinePoints(GroupWriter& out, const QString& layer, std::span<const PolyPoint2> points);
bool writePolylinePoints(GroupWriter& out, const QString& layer, std::span<const PolyPoint3> points);

/// A polyline of one VERTEX per point, with the drawing's default width and elevation. It is
/// closed when its first and last point coincide.
Polyline makePolyline(int flags, std::span<const Vec3> points, double width, double elevation);

}  // namespace cadkit
