/*
 * Checks that the entity makers fill new entities from the drawing's header: layer, thickness,
 * widths, elevation and dimension style. The first two tests start from onWalls(), change header
 * values and then call makers, so the order matters: a header value has to be set before the
 * entity that should carry it is made. The makers return entities by value and leave the drawing's
 * entity list empty, though making a text does update its style in the drawing.
 */
#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/entity_makers.h"
#include "kind_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cadkit;

namespace {

/// A drawing whose current layer is "WALLS".
Drawing onWalls() {
    Drawing d;
    Layer walls;
    walls.name = QStringLiteral("WALLS");
    d.addLayer(walls);
    // Named only once the layer is in the drawing, so the current layer exists there. The layer
    // checks in the first two tests compare against this name.
    d.header.clayer = QStringLiteral("WALLS");
    return d;
}

}  // namespace

TEST(EntityMakers, TakeTheDrawingsCurrentSettings) {
    Drawing d = onWalls();
    d.header.plinewid = 0.3;
    d.header.elevation = 2;

    const Entity text = textEntity(d, {1, 2, 0}, QStringLiteral("Bad"), 0.35, 1, 0, 0, 0, 0, 0, {});
    EXPECT_EQ(text.layer_name, "WALLS");
    EXPECT_EQ(text.as<Text>()->style_name, "STANDARD");
    EXPECT_EQ(d.styles.find(QStringLiteral("STANDARD"))->last_height, 0.35);  // the style remembers it

    // The ratio is the minor length over the length of the major axis vector: 1 / 2 = 0.5.
    EXPECT_EQ(ellipseEntity(d, {}, {2, 0, 0}, 1, 0, 360).as<Ellipse>()->ratio, 0.5);

    const std::vector<Vec3> closed{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    const Entity polyline = polylineEntity(d, polyline_flags::k3d, closed);
    const Polyline* p = polyline.as<Polyline>();
    // The last point repeats the first, so the maker adds the closed bit: 8 for 3D plus 1 for
    // closed gives 9. The repeated point still stays as a third vertex.
    EXPECT_EQ(p->flags, 9);
    EXPECT_EQ(p->elevation_point.z, 2);
    ASSERT_EQ(p->vertices->size(), 3u);
    EXPECT_EQ(p->vertices->back().layer_name, "WALLS");
    EXPECT_EQ(p->vertices->back().as<Vertex>()->end_width, 0.3);

    const std::vector<Vec3> open{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const Entity packed = packedPolylineEntity(d, false, open);
    EXPECT_EQ(packed.as<Polyline>()->flags, polyline_flags::kPacked);
    EXPECT_EQ(packed.as<Polyline>()->packed_points.size(), 4u);
    EXPECT_FALSE(packed.as<Polyline>()->vertices);
    // Written without its points, but with the SEQEND that closes its sequence.
    const std::vector<std::string> lines = cadkit_test::written(packed);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "VERTEX"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SEQEND"), 1);
}

TEST(EntityMakers, EveryPlainKindHasOneWithItsOwnRecord) {
    Drawing d = onWalls();
    d.header.thickness = 0.25;
    d.header.tracewid = 2;

    const Entity arc = arcEntity(d, {1, 2, 3}, 4, 10, 280);
    const Entity circle = circleEntity(d, {1, 2, 3}, 4);
    const Entity face = faceEntity(d, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 3, 0});
    const Entity solid = solidEntity(d, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0});
    const Entity trace = traceEntity(d, {0, 0, 5}, {10, 0, 0});
    const Entity shape = shapeEntity(d, {6, 6, 0}, QStringLiteral("BOX"), 1.5, 30, 2, 10);
    const Entity ray = rayEntity(d, {1, 1, 0}, {4, 5, 0});
    const Entity xline = xlineEntity(d, {1, 1, 0}, {1, 1, 0});
    const Entity vertex = vertexEntity(d, Vertex{.point = {3, 4, 0}, .bulge = 0.5, .flags = 32});
    struct Made {
        // A reference, so the entities are named locals that outlive the loop; a temporary from a
        // maker call would not.
        const Entity& entity;
        EntityType type;
    };
    for (const Made& m :
         {Made{arc, EntityType::Arc}, Made{circle, EntityType::Circle}, Made{face, EntityType::Face3d},
          Made{solid, EntityType::Solid}, Made{trace, EntityType::Trace}, Made{shape, EntityType::Shape},
          Made{ray, EntityType::Ray}, Made{xline, EntityType::Xline}, Made{vertex, EntityType::Vertex}}) {
        EXPECT_EQ(m.entity.type, m.type);
        EXPECT_EQ(m.entity.layer_name, "WALLS");
        EXPECT_EQ(m.entity.thickness, 0.25);
        EXPECT_EQ(m.entity.handle, 0u);  // not yet in the drawing
    }
    EXPECT_TRUE(d.entities().empty());

    EXPECT_EQ(arc.as<Arc>()->end_angle, 280);
    EXPECT_EQ(circle.as<Circle>()->radius, 4);
    EXPECT_EQ(face.as<Face3d>()->edge_flags, 5);
    // The argument lists edge numbers, each setting its own bit: 1 and 3 above give 1 + 4 = 5.
    // Edge 2 named four times still gives 2, so the bits are combined, not summed.
    EXPECT_EQ(faceEntity(d, {}, {}, {}, {}, {2, 2, 2, 2}).as<Face3d>()->edge_flags, 2);
    EXPECT_EQ(solid.as<Solid>()->corner4, (Vec3{1, 1, 0}));
    // A trace of the drawing's width, at the height of its start.
    const Trace* t = trace.as<Trace>();
    // Half of tracewid 2 lies on each side of the axis, hence y = -1 and y = 1. Corners 1 and 2
    // run along one side and 3 and 4 along the other in the same direction, not round the outline.
    // The end point's own z of 0 gives way to the start's 5.
    EXPECT_EQ(t->corner1, (Vec3{0, -1, 5}));
    EXPECT_EQ(t->corner2, (Vec3{10, -1, 5}));
    EXPECT_EQ(t->corner3, (Vec3{0, 1, 5}));
    EXPECT_EQ(t->corner4, (Vec3{10, 1, 5}));
    EXPECT_EQ(shape.as<Shape>()->name, "BOX");
    EXPECT_EQ(shape.as<Shape>()->x_scale, 2);
    // From (1, 1) to (4, 5) is (3, 4), of length 5, so the unit direction is (0.6, 0.8).
    EXPECT_NEAR(ray.as<Ray>()->direction.x, 0.6, 1e-12);
    EXPECT_NEAR(ray.as<Ray>()->direction.y, 0.8, 1e-12);
    // Both points coincide, so there is no direction to normalise and it stays zero.
    EXPECT_EQ(xline.as<Xline>()->direction, (Vec3{}));
    EXPECT_EQ(vertex.as<Vertex>()->bulge, 0.5);
    EXPECT_EQ(vertex.as<Vertex>()->flags, 32);
}

TEST(EntityMakers, DimensionTextsFollowTheStyleOrTheUnitFormat) {
    Drawing d;
    d.header.current_dimstyle.dimdec = 2;
    d.header.lunits = 4;
    d.header.luprec = 16;
    Dimension linear;
    linear.dim_type = dim_types::kRotated;
    // lunits is already 4 here, yet the rotated dimension follows dimdec and gets two decimals.
    EXPECT_EQ(dimensionEntity(d, linear, 12.5).as<Dimension>()->text, "12.50");
    Dimension radius;
    radius.dim_type = dim_types::kRadius;
    // Filled in so that the emptiness check below shows the maker clearing it.
    radius.block_name = QStringLiteral("*D1");
    const Entity r = dimensionEntity(d, radius, 3.625);
    // The value counts as feet: 3.625 is 3 feet and 0.625 × 12 = 7.5 inches.
    EXPECT_EQ(r.as<Dimension>()->text, "3'-7 1/2\"");
    EXPECT_TRUE(r.as<Dimension>()->block_name.isEmpty());  // drawn from its points
    EXPECT_EQ(r.as<Dimension>()->style_name, d.header.current_dimstyle.name);
}
