/// The transformation of a block reference into the drawing, the growing of an entity's bounding
/// box, and whether a line in space pierces a 3D face.
#pragma once

#include "bldmodel/cadkit/entity.h"
#include "bldmodel/cadkit/geometry.h"
#include "bldmodel/cadkit/matrix.h"

namespace cadkit {

/// What the display holds while it draws the entities of an inserted block.
struct InsertPlacement {
    /// Non-zero while the entities of a block inserted inside a block are drawn; the matrix of the
    /// enclosing insert then stays and this insert's steps come before it.
    int insert_nested = 0;
    /// Block coordinates to world coordinates for the block being drawn.
    Matrix4 insert_matrix;
    /// Base point of the block being drawn.
    Vec3 block_base_point;
    /// The insertion point in use: the insert's own, or for an array that of the copy drawn.
    Vec3 insert_point;
};

/// Composes the transformation of the INSERT `entity` into `placement.insert_matrix`: moved from
/// the block's base to the insertion point, scaled about it by the factors' magnitudes, mirrored
/// where the x or y factor is negative, and turned about the extrusion through it. Nothing happens
/// for an entity that is no INSERT.
void wq_insert_matrix(InsertPlacement& placement, const Entity& entity);

/// Empties the box: its minimum lies above its maximum, so that the first point sets both.
void wq_init_extents(Box3& box);
/// Grows the box to the point where it lies beyond a bound by more than the tolerance.
void wq_extend_extents(Box3& box, const Vec3& point);

/// Whether the line pierces the face (its boundary counts as inside). `piercing` receives the
/// meeting point with the face's plane whenever the face spans a plane and the line is not
/// parallel to it. A face whose fourth corner repeats its third is a triangle.
bool wq_line_pierces_face(const Ple3& line, const Face3d& face, Vec3& piercing);

}  // namespace cadkit
