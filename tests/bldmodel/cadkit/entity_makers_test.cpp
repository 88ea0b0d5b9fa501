#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/entity_makers.h"

#include <gtest/gtest.h>

using namespace cadkit;

TEST(EntityMakers, TakeTheDrawingsCurrentSettings) {
    Drawing d;
    Layer walls;
    walls.name = QStringLiteral("WALLS");
    d.addLayer(walls);
    d.header.clayer = QStringLiteral("WALLS");
    d.header.plinewid = 0.3;
    d.header.elevation = 2;

    const Entity text = textEntity(d, {1, 2, 0}, QStringLiteral("Bad"), 0.35, 1, 0, 0, 0, 0, 0, {});
    EXPECT_EQ(text.layer_name, "WALLS");
    EXPECT_EQ(text.as<Text>()->style_name, "STANDARD");
    EXPECT_EQ(d.styles.find(QStringLiteral("STANDARD"))->last_height, 0.35);  // the style remembers it

    EXPECT_EQ(ellipseEntity(d, {}, {2, 0, 0}, 1, 0, 360).as<Ellipse>()->ratio, 0.5);

    const std::vector<Vec3> closed{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    const Entity polyline = polylineEntity(d, polyline_flags::k3d, closed);
    const Polyline* p = polyline.as<Polyline>();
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
}

TEST(EntityMakers, DimensionTextsFollowTheStyleOrTheUnitFormat) {
    Drawing d;
    d.header.current_dimstyle.dimdec = 2;
    d.header.lunits = 4;
    d.header.luprec = 16;
    Dimension linear;
    linear.dim_type = dim_types::kRotated;
    EXPECT_EQ(dimensionEntity(d, linear, 12.5).as<Dimension>()->text, "12.50");
    Dimension radius;
    radius.dim_type = dim_types::kRadius;
    radius.block_name = QStringLiteral("*D1");
    const Entity r = dimensionEntity(d, radius, 3.625);
    EXPECT_EQ(r.as<Dimension>()->text, "3'-7 1/2\"");
    EXPECT_TRUE(r.as<Dimension>()->block_name.isEmpty());  // drawn from its points
    EXPECT_EQ(r.as<Dimension>()->style_name, d.header.current_dimstyle.name);
}
