/// The line and point entity kinds.
#pragma once

#include "bldmodel/cadkit/geometry.h"

namespace cadkit {

/// LINE, and the program's own 3D line.
struct Line {
    Vec3 start;  ///< groups 10, 20, 30
    Vec3 end;    ///< groups 11, 21, 31
};

/// POINT.
struct PointEnt {
    Vec3 position;            ///< groups 10, 20, 30
    double x_axis_angle = 0;  ///< group 50, degrees
    /// Marker style for the display, 0 a dot, 1 nothing; not in files.
    int display_style = 0;
};

}  // namespace cadkit

#include <QString>

namespace cadkit {

class GroupWriter;

// Plain geometry on a layer, without handle, linetype, colour or subclass marker.
void writeLine2d(GroupWriter& out, const QString& layer, double x1, double y1, double x2, double y2);
void writeLine3d(GroupWriter& out, const QString& layer, const Vec3& start, const Vec3& end);
void writePoint2d(GroupWriter& out, const QString& layer, double x, double y);
void writePoint3d(GroupWriter& out, const QString& layer, const Vec3& position);

}  // namespace cadkit
