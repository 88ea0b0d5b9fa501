/// The curved kinds ARC, CIRCLE and ELLIPSE.
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <QString>

namespace cadkit {

/// ARC. The angles are held as the file gives them.
struct Arc {
    Vec3 center;             ///< groups 10, 20, 30
    double radius = 0;       ///< group 40
    double start_angle = 0;  ///< group 50, degrees
    double end_angle = 0;    ///< group 51, degrees
};

/// CIRCLE.
struct Circle {
    Vec3 center;        ///< groups 10, 20, 30
    double radius = 0;  ///< group 40
};

/// ELLIPSE. The file holds the parameters in radians, the record in degrees.
struct Ellipse {
    Vec3 center;             ///< groups 10, 20, 30
    Vec3 major_axis;         ///< groups 11, 21, 31: end of the major axis relative to the centre
    double ratio = 0;        ///< group 40: minor axis length / major axis length
    double start_param = 0;  ///< group 41, degrees
    double end_param = 0;    ///< group 42, degrees
};

class GroupWriter;

// Arcs and circles on a layer, without handle, linetype, colour or subclass marker; angles in degrees.
void wq_dxf_write_arc_2d(GroupWriter& out, const QString& layer, double x, double y, double radius, double start_angle,
                         double end_angle);
void wq_dxf_write_arc_3d(GroupWriter& out, const QString& layer, const Vec3& centre, double radius, double start_angle,
                         double end_angle);
void wq_dxf_write_circle_2d(GroupWriter& out, const QString& layer, double x, double y, double radius);
void wq_dxf_write_circle_3d(GroupWriter& out, const QString& layer, const Vec3& centre, double radius);

}  // namespace cadkit
