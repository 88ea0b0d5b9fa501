#include "bldmodel/cadkit/dimension_display.h"
#include "bldmodel/cadkit/reader.h"

#include "fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace cadkit;

namespace {

struct Seg {
    double x1, y1, x2, y2;
};

/// A dimension without a block, drawn alone with the default style of the drawing (scale 1,
/// arrows and extensions 0.18, offset 0.0625).
struct DrawnDimension {
    explicit DrawnDimension(Dimension dim, int dimtad = 0, Vec3 extrusion = {0, 0, 1}) {
        drawing.header.current_dimstyle.dimtad = dimtad;
        Entity e;
        e.type = EntityType::Dimension;
        e.extrusion = extrusion;
        e.data = std::move(dim);
        entity = std::move(e);
        DisplayView view(drawing);
        view.sink = [this](double x1, double y1, double x2, double y2, int, int) { segs.push_back({x1, y1, x2, y2}); };
        wq_display_dimension(view, entity);
        undrawn = view.undrawn;
    }
    Drawing drawing;
    Entity entity;
    std::vector<Seg> segs;
    std::map<QString, int> undrawn;
};

Dimension horizontal(double y10) {
    Dimension d;
    d.def_point2 = {0, 0, 0};    // P13
    d.def_point3 = {10, 0, 0};   // P14
    d.def_point = {10, y10, 0};  // P10
    d.text_point = {5, 50, 0};   // away from the dimension line
    return d;
}

void expectSeg(const Seg& s, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(s.x1, x1, 1e-6);
    EXPECT_NEAR(s.y1, y1, 1e-6);
    EXPECT_NEAR(s.x2, x2, 1e-6);
    EXPECT_NEAR(s.y2, y2, 1e-6);
}

}  // namespace

TEST(DimensionLines, AHorizontalDimensionHasItsExtensionLinesLineAndArrowsInOrder) {
    const DrawnDimension d(horizontal(5));
    ASSERT_EQ(d.segs.size(), 2u + 1 + 3 + 3);
    expectSeg(d.segs[0], 10, 0.0625, 10, 5.18);  // second extension line
    expectSeg(d.segs[1], 0, 0.0625, 0, 5.18);    // first extension line
    expectSeg(d.segs[2], 0, 5, 10, 5);           // D2 -> D1, whole
    // The arrow at D2 = (0, 5) points left, the one at D1 = (10, 5) right.
    expectSeg(d.segs[3], 0, 5, 0.18, 4.9682606);
    expectSeg(d.segs[4], 0.18, 4.9682606, 0.18, 5.0317394);
    expectSeg(d.segs[6], 10, 5, 9.82, 5.0317394);
    expectSeg(d.segs[7], 9.82, 5.0317394, 9.82, 4.9682606);
    EXPECT_TRUE(d.undrawn.empty());

    // With P10 below, the dimension line stands below the measured points, from P13's foot to P10; a
    // P10 that lies on the first extension line instead of the second gives the same picture.
    const DrawnDimension below(horizontal(-5));
    ASSERT_EQ(below.segs.size(), 9u);
    expectSeg(below.segs[0], 10, -0.0625, 10, -5.18);
    expectSeg(below.segs[1], 0, -0.0625, 0, -5.18);
    expectSeg(below.segs[2], 0, -5, 10, -5);
    Dimension atFirst = horizontal(-5);
    atFirst.def_point = {0, -5, 0};
    const DrawnDimension first(atFirst);
    ASSERT_EQ(first.segs.size(), below.segs.size());
    for (std::size_t i = 0; i < below.segs.size(); ++i) {
        SCOPED_TRACE(i);
        expectSeg(first.segs[i], below.segs[i].x1, below.segs[i].y1, below.segs[i].x2, below.segs[i].y2);
    }
}

TEST(DimensionLines, ArrowsLieAlongTheLineAndPointOutAtItsEnds) {
    // An aligned dimension slants with its measured points whatever its rotation (0 here) says; a rotated one
    // measured from right to left has the ends of its line the other way round.
    Dimension aligned;
    aligned.dim_type = dim_types::kAligned;
    aligned.def_point2 = {0, 0, 0};  // P13
    aligned.def_point3 = {8, 6, 0};  // P14
    aligned.def_point = {5, 10, 0};  // P10, 5 off the measured points
    aligned.text_point = {50, 50, 0};
    Dimension reversed = horizontal(5);
    reversed.def_point2 = {10, 0, 0};
    reversed.def_point3 = {0, 0, 0};
    reversed.def_point = {0, 5, 0};
    struct Case {
        const char* what;
        Dimension dim;
        Seg line;  ///< from the second end to the first
    };
    const Case cases[] = {{"slanted aligned", aligned, {-3, 4, 5, 10}}, {"rotated, reversed", reversed, {10, 5, 0, 5}}};
    for (const Case& c : cases)
        for (const Vec3 extrusion : {Vec3{0, 0, 1}, Vec3{1e-9, 0, 1}}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(extrusion.x);
            const DrawnDimension d(c.dim, 0, extrusion);
            ASSERT_EQ(d.segs.size(), 9u);
            expectSeg(d.segs[2], c.line.x1, c.line.y1, c.line.x2, c.line.y2);
            // Each head's barbs lie the arrow's length inside the line, on either side of it.
            const auto head = [&](std::size_t first, double tipX, double tipY, double otherX, double otherY) {
                const double l = std::hypot(otherX - tipX, otherY - tipY);
                const Seg& toFirst = d.segs[first];
                const Seg& across = d.segs[first + 1];
                EXPECT_NEAR(toFirst.x1, tipX, 1e-9);
                EXPECT_NEAR(toFirst.y1, tipY, 1e-9);
                EXPECT_NEAR((across.x1 + across.x2) / 2, tipX + 0.18 * (otherX - tipX) / l, 1e-6);
                EXPECT_NEAR((across.y1 + across.y2) / 2, tipY + 0.18 * (otherY - tipY) / l, 1e-6);
                EXPECT_NEAR(std::hypot(across.x2 - across.x1, across.y2 - across.y1), 2 * 0.18 * 0.17633, 1e-6);
            };
            head(3, c.line.x1, c.line.y1, c.line.x2, c.line.y2);
            head(6, c.line.x2, c.line.y2, c.line.x1, c.line.y1);
        }
}

TEST(DimensionLines, ADimensionWithoutBlockTakesTheSizesOfThePlansStandardStyle) {
    using cadkit_test::groups;
    using cadkit_test::section;
    const std::string file = section("TABLES", groups({{0, "TABLE"},
                                                       {2, "DIMSTYLE"},
                                                       {0, "DIMSTYLE"},
                                                       {2, "STANDARD"},
                                                       {40, "2"},
                                                       {41, "1"},
                                                       {42, "0.5"},
                                                       {44, "1"},
                                                       {0, "ENDTAB"}})) +
                             section("ENTITIES", groups({{0, "DIMENSION"},
                                                         {8, "0"},
                                                         {2, ""},
                                                         {3, "STANDARD"},
                                                         {70, "0"},
                                                         {10, "10"},
                                                         {20, "5"},
                                                         {11, "5"},
                                                         {21, "50"},
                                                         {13, "0"},
                                                         {23, "0"},
                                                         {14, "10"},
                                                         {24, "0"}})) +
                             cadkit_test::eof();
    Drawing d;
    ASSERT_TRUE(wq_dxf_read(QByteArrayView(file.data(), qsizetype(file.size())), d).ok());
    DisplayView view(d);
    std::vector<Seg> segs;
    view.sink = [&](double x1, double y1, double x2, double y2, int, int) { segs.push_back({x1, y1, x2, y2}); };
    wq_display_all(view);
    // Scale 2: the extension lines start 1 off the measured points and reach 2 beyond the line, the arrows are 2
    // long.
    ASSERT_EQ(segs.size(), 9u);
    expectSeg(segs[0], 10, 1, 10, 7);
    expectSeg(segs[3], 0, 5, 2, 5 - 2 * 0.17633);
}

TEST(DimensionLines, TheTextCutsTheLineAndTiltedDimensionsAreBuiltInSpace) {
    Dimension crossed = horizontal(5);
    crossed.text_point = {5, 4.95, 0};
    crossed.text = QStringLiteral("10");
    // Cut in two pieces; with $DIMTAD 1 only the piece at the second end.
    const double c = wq_text_width(crossed.text, 0.18) / 2 + 0.09;
    const DrawnDimension cut(crossed);
    ASSERT_EQ(cut.segs.size(), 2u + 2 + 6);
    expectSeg(cut.segs[2], 5 - c, 5, 0, 5);
    expectSeg(cut.segs[3], 5 + c, 5, 10, 5);
    const DrawnDimension above(crossed, 1);
    ASSERT_EQ(above.segs.size(), 2u + 1 + 6);
    expectSeg(above.segs[2], 5 - c, 5, 0, 5);
    expectSeg(above.segs[3], 0, 5, 0.18, 4.9682606);  // the arrows follow the single piece

    Dimension ordinate;
    ordinate.dim_type = 70;  // X ordinate: leader start raised by the offset
    ordinate.def_point2 = {3, 1, 0};
    ordinate.def_point3 = {3, 6, 0};
    const DrawnDimension x(ordinate);
    ASSERT_EQ(x.segs.size(), 1u);
    expectSeg(x.segs[0], 3, 1.0625, 3, 6);

    // The least tilt selects the construction in space (the test is exact); for a tilt this small it
    // gives the flat picture, the cut by the text included.
    for (const Dimension& dim : {horizontal(5), crossed}) {
        const DrawnDimension flat(dim);
        const DrawnDimension spatial(dim, 0, {1e-9, 0, 1});
        ASSERT_EQ(spatial.segs.size(), flat.segs.size());
        for (std::size_t i = 0; i < flat.segs.size(); ++i) {
            SCOPED_TRACE(i);
            expectSeg(spatial.segs[i], flat.segs[i].x1, flat.segs[i].y1, flat.segs[i].x2, flat.segs[i].y2);
        }
    }
    // Standing upright in the XZ plane, the dimension keeps its shape there.
    const DrawnDimension upright(horizontal(5), 0, {0, -1, 0});
    EXPECT_EQ(upright.segs.size(), 9u);
    EXPECT_TRUE(upright.undrawn.empty());
    EXPECT_EQ(DrawnDimension(horizontal(5), 0, {0, 0, -1}).segs.size(), 9u);
}

TEST(DimensionLines, RadiusAndDiameterHaveCentreMarkLeaderShoulderAndOutwardArrows) {
    Dimension r;
    r.dim_type = 4;
    r.def_point = {0, 0, 0};
    r.def_point4 = {3, 4, 0};
    r.leader_length = 1;
    r.text_point = {6, 6, 0};
    const DrawnDimension d(r);
    ASSERT_EQ(d.segs.size(), 1u + 2 + 1 + 1 + 3);
    expectSeg(d.segs[0], 0, 0, 3, 4);
    expectSeg(d.segs[1], -0.09, 0, 0.09, 0);
    expectSeg(d.segs[2], 0, 0.09, 0, -0.09);
    expectSeg(d.segs[3], 3, 4, 4, 5);  // the leader, one unit beyond in each axis
    expectSeg(d.segs[4], 4, 5, 4.18, 5);
    // The arrow at P15 points away from the centre: its barbs lie towards it.
    EXPECT_LT(std::hypot(d.segs[5].x2, d.segs[5].y2), 5);

    // Shoulders only away from the axes: none at 90° or exactly 15°, one to the right at 16°.
    const auto segmentsAt = [&](double degrees) {
        Dimension a = r;
        a.def_point4 = {5 * std::cos(degrees * 0.01745329252), 5 * std::sin(degrees * 0.01745329252), 0};
        return DrawnDimension(a).segs.size();
    };
    EXPECT_EQ(segmentsAt(90), 7u);
    EXPECT_EQ(segmentsAt(15), 7u);
    EXPECT_EQ(segmentsAt(16), 8u);
    EXPECT_EQ(segmentsAt(200), 8u);
    // In space the same rules hold in the plane of centre, circle point and text.
    const DrawnDimension flat(r);
    const DrawnDimension spatial(r, 0, {1e-9, 0, 1});
    ASSERT_EQ(spatial.segs.size(), flat.segs.size());
    for (std::size_t i = 0; i < flat.segs.size(); ++i) {
        SCOPED_TRACE(i);
        expectSeg(spatial.segs[i], flat.segs[i].x1, flat.segs[i].y1, flat.segs[i].x2, flat.segs[i].y2);
    }

    Dimension dia;
    dia.dim_type = 3;
    dia.def_point = {5, 0, 0};
    dia.def_point4 = {-5, 0, 0};
    dia.text_point = {0, -0.05, 0};
    dia.text = QStringLiteral("10");
    const double c = wq_text_width(dia.text, 0.18) / 2 + 0.09;
    const DrawnDimension cut(dia, 1);  // with $DIMTAD 1 only the piece at P10
    ASSERT_EQ(cut.segs.size(), 1u + 6);
    expectSeg(cut.segs[0], c, 0, 5, 0);
    expectSeg(cut.segs[1], 5, 0, 4.82, 0.0317394);  // at P10, pointing outward
    expectSeg(cut.segs[4], -5, 0, -4.82, -0.0317394);

    // A slanted diameter has its arrows along its line, out of the drawing's plane as in it, whatever its rotation
    // (0 here, as a diameter has none of its own) says.
    Dimension slanted;
    slanted.dim_type = 3;
    slanted.def_point = {3, 4, 0};
    slanted.def_point4 = {-3, -4, 0};
    slanted.text_point = {20, 20, 0};
    const DrawnDimension inPlane(slanted);
    const DrawnDimension inSpace(slanted, 0, {1e-9, 0, 1});
    ASSERT_EQ(inPlane.segs.size(), 1u + 6);
    ASSERT_EQ(inSpace.segs.size(), inPlane.segs.size());
    expectSeg(inPlane.segs[1], 3, 4, 3 - 0.18 * 0.6 - 0.18 * 0.17633 * 0.8, 4 - 0.18 * 0.8 + 0.18 * 0.17633 * 0.6);
    for (std::size_t i = 0; i < inPlane.segs.size(); ++i) {
        SCOPED_TRACE(i);
        const Seg& s = inPlane.segs[i];
        const Seg& t = inSpace.segs[i];
        // Drawn in either direction: the spatial routine draws the line from the other end.
        const bool same = std::hypot(s.x1 - t.x1, s.y1 - t.y1) < 1e-6;
        if (same)
            expectSeg(t, s.x1, s.y1, s.x2, s.y2);
        else
            expectSeg(t, s.x2, s.y2, s.x1, s.y1);
    }
}

TEST(DimensionLines, AThreePointAngleHasItsLegsArrowsAlongTheArcAndTheArc) {
    Dimension d;
    d.dim_type = 5;
    d.def_point4 = {0, 0, 0};   // vertex P15
    d.def_point2 = {10, 0, 0};  // P13
    d.def_point3 = {0, 10, 0};  // P14
    d.def_point = {5, 0, 0};    // on the arc: radius 5
    d.text_point = {20, 20, 0};
    const DrawnDimension a(d);
    // Two legs, two arrowheads, and a quarter arc of 64 / 4 segments.
    ASSERT_EQ(a.segs.size(), 2u + 6 + 16);
    expectSeg(a.segs[0], 10, 0, 5.18, 0);
    expectSeg(a.segs[1], 0, 10, 0, 5.18);
    // The arrow at (0, 5) points along 180°, its barbs lie to the right; the one at (5, 0) points down.
    expectSeg(a.segs[2], 0, 5, 0.18, 5 - 0.0317394);
    expectSeg(a.segs[5], 5, 0, 5 + 0.0317394, 0.18);
    expectSeg(a.segs[8], 5, 0, 5 * std::cos(0.0981748), 5 * std::sin(0.0981748));
    expectSeg(a.segs.back(), 5 * std::cos(1.4726216), 5 * std::sin(1.4726216), 0, 5);

    // A text across the arc leaves a gap; each piece keeps its arrow.
    d.text = QStringLiteral("90");
    d.text_point = {3.5355339, 3.5355339 - 0.1, 0};
    const DrawnDimension gap(d);
    ASSERT_GT(gap.segs.size(), 8u);
    for (std::size_t i = 8; i < gap.segs.size(); ++i) {
        const double mx = (gap.segs[i].x1 + gap.segs[i].x2) / 2, my = (gap.segs[i].y1 + gap.segs[i].y2) / 2;
        EXPECT_GT(std::hypot(mx - 3.5355339, my - 3.5355339), 0.1) << i;
    }
}

TEST(DimensionLines, ATwoLineAngleTiltedAHairIsTheFlatOne) {
    Dimension d;
    d.dim_type = 2;
    d.def_point3 = {2, 0, 0};  // P14 -> P13, the first line
    d.def_point2 = {10, 0, 0};
    d.def_point4 = {0, 2, 0};  // P15 -> P10, the second line
    d.def_point = {0, 10, 0};
    d.arc_point = {5, 0, 0};  // P16 on the arc at the first line
    d.text_point = {20, 20, 0};
    const DrawnDimension flat(d);
    ASSERT_EQ(flat.segs.size(), 2u + 6 + 16);
    expectSeg(flat.segs[0], 2, 0, 10, 0);
    expectSeg(flat.segs[1], 0, 2, 0, 10);
    const DrawnDimension spatial(d, 0, {1e-9, 0, 1});
    ASSERT_EQ(spatial.segs.size(), flat.segs.size());
    for (std::size_t i = 0; i < flat.segs.size(); ++i) {
        SCOPED_TRACE(i);
        expectSeg(spatial.segs[i], flat.segs[i].x1, flat.segs[i].y1, flat.segs[i].x2, flat.segs[i].y2);
    }
    // Parallel lines have no vertex: only the lines are drawn.
    d.def_point4 = {0, 2, 0};
    d.def_point = {8, 2, 0};
    EXPECT_EQ(DrawnDimension(d).segs.size(), 2u);
}

TEST(DimensionLines, TheFlagsAboveTheKindLeaveThePictureAsItIs) {
    // One dimension of each kind; with the flags of a block of its own (32) and of a moved text (128)
    // it is drawn the same, an ordinate of X (64) included.
    Dimension linear = horizontal(5);
    Dimension aligned = linear;
    aligned.def_point3 = {10, 5, 0};
    Dimension angle;
    angle.def_point3 = {2, 0, 0};
    angle.def_point2 = {10, 0, 0};
    angle.def_point4 = {0, 2, 0};
    angle.def_point = {0, 10, 0};
    angle.arc_point = {5, 0, 0};
    angle.text_point = {20, 20, 0};
    Dimension threePoint = angle;
    threePoint.def_point4 = {0, 0, 0};
    threePoint.def_point3 = {0, 10, 0};
    threePoint.def_point = {5, 0, 0};
    Dimension round;
    round.def_point = {-5, 0, 0};
    round.def_point4 = {5, 0, 0};
    round.text_point = {8, 3, 0};
    round.leader_length = 2;
    Dimension ordinate;
    ordinate.def_point2 = {3, 4, 0};
    ordinate.def_point3 = {6, 8, 0};
    ordinate.text_point = {6, 8, 0};
    const std::pair<int, Dimension> kinds[] = {{0, linear}, {1, aligned},    {2, angle},    {3, round},
                                               {4, round},  {5, threePoint}, {6, ordinate}, {70, ordinate}};
    for (auto [type, dim] : kinds) {
        SCOPED_TRACE(type);
        dim.dim_type = type;
        const DrawnDimension plain(dim);
        ASSERT_FALSE(plain.segs.empty());
        for (const int flags : {32, 128, 160}) {
            SCOPED_TRACE(flags);
            dim.dim_type = type | flags;
            const DrawnDimension flagged(dim);
            ASSERT_EQ(flagged.segs.size(), plain.segs.size());
            for (std::size_t i = 0; i < plain.segs.size(); ++i)
                expectSeg(flagged.segs[i], plain.segs[i].x1, plain.segs[i].y1, plain.segs[i].x2, plain.segs[i].y2);
        }
    }
    // Type 6 and 70 differ: the X ordinate measures along the other axis.
    Dimension y = ordinate, x = ordinate;
    y.dim_type = 6 | 32;
    x.dim_type = 70 | 32;
    const DrawnDimension yOrdinate(y), xOrdinate(x);
    const auto same = [](const std::vector<Seg>& a, const std::vector<Seg>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Seg& s, const Seg& t) {
                   return s.x1 == t.x1 && s.y1 == t.y1 && s.x2 == t.x2 && s.y2 == t.y2;
               });
    };
    EXPECT_FALSE(same(yOrdinate.segs, xOrdinate.segs));
}
