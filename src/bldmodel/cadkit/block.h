/// A block: a named group of entities that inserts place into the drawing.
#pragma once

#include "bldmodel/cadkit/entity.h"
#include "bldmodel/cadkit/geometry.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace cadkit {

struct Block {
    std::uint32_t handle = 0;
    QString name;
    QString layer_name = QStringLiteral("0");
    /// 1 anonymous, 2 has attributes, 4 external reference, ...
    int flags = 0;
    Vec3 base_point;
    /// The path of an external reference, as the file wrote it.
    QString xref_path;
    std::vector<Entity> entities;
};

}  // namespace cadkit
