/// Block references (INSERT) with their attributes (ATTRIB), and attribute definitions (ATTDEF).
#pragma once

#include "bldmodel/cadkit/geometry.h"

#include <QString>

#include <optional>
#include <vector>

namespace cadkit {

struct Entity;

/// INSERT: a block placed at a point, scaled and turned, optionally as a rectangular array.
struct Insert {
    int attribs_follow = 0;     ///< group 66, kept as read; the attribute list itself decides
    QString block_name;         ///< group 2
    Vec3 insertion_point;       ///< groups 10, 20, 30
    double x_scale = 1.0;       ///< group 41
    double y_scale = 1.0;       ///< group 42
    double z_scale = 1.0;       ///< group 43
    double rotation = 0;        ///< group 50, degrees
    int column_count = 1;       ///< group 70
    int row_count = 1;          ///< group 71
    double column_spacing = 0;  ///< group 44
    double row_spacing = 0;     ///< group 45
    /// ATTRIB entities of this insertion in file order; absent when the file gave none, so that
    /// an empty sequence (written as SEQEND alone) stays apart from none at all.
    std::optional<std::vector<Entity>> attribs;
};

/// ATTRIB: a tagged value of one insertion. The tag is empty for none.
struct Attrib {
    Vec3 insertion_point;          ///< groups 10, 20, 30
    double height = 0;             ///< group 40
    QString value;                 ///< group 1; null when the file gave none, empty when it gave an empty one
    QString tag;                   ///< group 2
    int flags = 0;                 ///< group 70
    int field_length = 0;          ///< group 73
    double rotation = 0;           ///< group 50
    double x_scale = 1.0;          ///< group 41
    double oblique_angle = 0;      ///< group 51
    QString style;                 ///< group 7; empty until a file or the program names one
    int generation_flags = 0;      ///< group 71
    int horizontal_alignment = 0;  ///< group 72
    int vertical_alignment = 0;    ///< group 74
    Vec3 alignment_point;          ///< groups 11, 21, 31
};

/// ATTDEF: the definition of an attribute, normally inside a block.
struct Attdef {
    Vec3 insertion_point;
    double height = 0;
    QString default_value;  ///< group 1; null or empty as `Attrib::value`
    QString prompt;         ///< group 3; null or empty as `Attrib::value`
    QString tag;            ///< group 2
    int flags = 0;
    int field_length = 0;
    double rotation = 0;
    double x_scale = 1.0;
    double oblique_angle = 0;
    QString style;
    int generation_flags = 0;
    int horizontal_alignment = 0;
    int vertical_alignment = 0;
    Vec3 alignment_point;
};

}  // namespace cadkit
