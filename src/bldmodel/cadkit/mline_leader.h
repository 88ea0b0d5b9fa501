/// Multilines (MLINE) and leaders (LEADER).
#pragma once

#include "bldmodel/cadkit/geometry.h"
#include "bldmodel/cadkit/rays_mtext.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace cadkit {

/// The parameters of one element of the multiline's style at one vertex. The lists are as long as
/// the file made them; the written counts are their lengths.
struct MlineElement {
    std::vector<double> params;       ///< group 74 counts, group 41 values
    std::vector<double> fill_params;  ///< group 75 counts, group 42 values
};

/// One vertex of a multiline, with the parameters of each element of the style in order.
struct MlineVertex {
    Vec3 point;      ///< groups 11, 21, 31
    Vec3 direction;  ///< groups 12, 22, 32: of the segment that starts here
    Vec3 miter;      ///< groups 13, 23, 33
    std::vector<MlineElement> elements;
};

/// MLINE.
struct Mline {
    QString style_name;              ///< group 2
    std::uint32_t style_handle = 0;  ///< group 340
    double scale = 0;                ///< group 40
    int justification = 0;           ///< group 70
    int flags = 0;                   ///< group 71
    int vertex_count = 0;            ///< group 72, as the file said
    int element_count = 0;           ///< group 73, as the file said
    Vec3 start_point;                ///< groups 10, 20, 30
    std::vector<MlineVertex> vertices;
};

/// LEADER.
struct Leader {
    QString style_name;                   ///< group 3: dimension style
    int arrowhead = 0;                    ///< group 71
    int creation_flag = 0;                ///< group 73
    int path_type = 0;                    ///< group 72
    int hookline = 0;                     ///< group 75
    int hookline_direction = 0;           ///< group 74
    int text_height = 0;                  ///< group 40, whole units
    int text_width = 0;                   ///< group 41, whole units
    int vertex_count = 0;                 ///< group 76
    std::vector<Vec3> vertices;           ///< groups 10, 20, 30
    Vec3 horiz_direction;                 ///< groups 211, 221, 231
    Vec3 last_vertex_offset;              ///< groups 212, 222, 232
    Mtext annotation;                     ///< made with the leader; not written with it
    std::uint32_t annotation_handle = 0;  ///< group 340
};

/// Most vertices a LEADER keeps of a file.
inline constexpr int kMaxLeaderVertices = 100;

}  // namespace cadkit
