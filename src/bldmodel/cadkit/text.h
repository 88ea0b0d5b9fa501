/// The single-line text kind (TEXT).
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <QString>

namespace cadkit {

/// TEXT. The vertical alignment is read but, as the file form of this kind asks, never written.
struct Text {
    Vec3 insertion_point;                             ///< groups 10, 20, 30
    double height = 0;                                ///< group 40, drawing units
    QString text;                                     ///< group 1; empty for none
    double rotation = 0;                              ///< group 50, degrees
    double x_scale = 1.0;                             ///< group 41, relative width
    double oblique_angle = 0;                         ///< group 51, degrees
    QString style_name = QStringLiteral("STANDARD");  ///< group 7
    int generation_flags = 0;                         ///< group 71
    int horizontal_alignment = 0;                     ///< group 72
    int vertical_alignment = 0;                       ///< group 73
    Vec3 alignment_point;                             ///< groups 11, 21, 31
};

}  // namespace cadkit
