/// A block: a named group of entities that inserts place into the drawing.
#pragma once

#include "bldmodel/cadkit/entity.h"
#include "bldmodel/cadkit/geometry.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace cadkit {

struct Block {
    std::uint32_t handle = 0;  ///< group 5
    /// Group 70: 1 anonymous, 2 has attributes, 4 external reference, ...; kept as read.
    int flags = 0;
    QString name;                              ///< group 2
    QString second_name;                       ///< group 3
    QString layer_name = QStringLiteral("0");  ///< group 8
    Vec3 base_point;                           ///< groups 10, 20, 30
    /// Group 1: the path of an external reference, as the file wrote it. Writers put a path on
    /// ordinary blocks too, often the block's own name, so it counts only with the flag below.
    QString xref_path;
    int paper_space = 0;  ///< group 67
    std::vector<Entity> entities;

    /// Bit 4 of the flags marks a block whose entities are those of another drawing.
    static constexpr int kXrefFlag = 4;
    bool isXref() const { return (flags & kXrefFlag) != 0 && !xref_path.trimmed().isEmpty(); }
};

}  // namespace cadkit
