/*
 * Feeds hand-written groups to the reader one entity at a time and checks the record that results,
 * then writes the record again and checks the lines. Most tests build a ReadOne, which reads on
 * construction and keeps the entity, the warnings and the reader's position for the checks that
 * follow. Output is compared as text, so the padding of codes and the number of decimals count as
 * part of the result. Reading and writing are checked separately because they differ on purpose:
 * defaults are filled in when writing, and values close to a default are dropped.
 */
#include "kind_fixture.h"

#include "bldmodel/cadkit/curves.h"
#include "bldmodel/cadkit/viewport_image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cadkit;
using namespace cadkit_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// An entity ends where the next group 0 begins, so a test needs something after its groups.
// Without it the read counts as cut off, as the circle in the EntityDispatch test shows.
const std::string kNext = text({{0, "EOF"}});

}  // namespace

TEST(TextKind, ReadsGroupsAndWritesOnlyWhatDiffersFromTheDefaults) {
    // The width factor 1.0000001 differs from the default 1 by less than the writer's tolerance,
    // so no group 41 comes out below. The vertical alignment 2 is the one setting here that forces
    // extra groups.
    ReadOne r(text({{0, "TEXT"},
                    {8, "T"},
                    {10, "1"},
                    {20, "2"},
                    {40, "2.5"},
                    {7, ""},
                    {41, "1.0000001"},
                    {72, "0"},
                    {73, "2"}}) +
              kNext);
    ASSERT_EQ(r.outcome, EntityRead::Read);
    const Text* t = r.entity.as<Text>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->style_name, "STANDARD");  // an empty group 7
    EXPECT_TRUE(t->text.isEmpty());        // no group 1
    EXPECT_EQ(t->vertical_alignment, 2);
    const auto out = written(r.entity);
    // The text itself is written even when empty; group 1 is not one of those that a default value
    // suppresses.
    EXPECT_THAT(valuesOf(out, "  1"), ElementsAre(""));
    EXPECT_THAT(valuesOf(out, " 41"), IsEmpty());
    EXPECT_THAT(valuesOf(out, " 50"), IsEmpty());
    EXPECT_THAT(valuesOf(out, " 72"), IsEmpty());
    // Aligned vertically alone, the text still stands at its alignment point.
    EXPECT_THAT(valuesOf(out, " 73"), ElementsAre("2"));
    EXPECT_THAT(valuesOf(out, " 11"), ElementsAre("0.000000"));
    // A copy, so that r.entity keeps its alignment for the copy made further down.
    Entity plain = r.entity;
    plain.as<Text>()->vertical_alignment = 0;
    EXPECT_THAT(valuesOf(written(plain), " 11"), IsEmpty());
    EXPECT_THAT(valuesOf(written(plain), " 73"), IsEmpty());

    Entity fitted = r.entity;
    fitted.as<Text>()->x_scale = 1.5;
    fitted.as<Text>()->horizontal_alignment = 1;
    const auto more = written(fitted);
    EXPECT_THAT(valuesOf(more, " 41"), ElementsAre("1.500000"));
    EXPECT_THAT(valuesOf(more, " 72"), ElementsAre("1"));
    EXPECT_THAT(valuesOf(more, " 11"), ElementsAre("0.000000"));
}

// The end 6.283185307 is a little short of a full turn, about 1e-8 degrees below 360, hence the
// tolerance. Written back it has six decimals, 6.283185, so a full ellipse survives the round trip
// only to that precision.
TEST(CurveKinds, EllipseParametersAreDegreesInsideAndRadiansInTheFile) {
    ReadOne r(text({{0, "ELLIPSE"}, {10, "1"}, {11, "2"}, {40, "0.5"}, {41, "0"}, {42, "6.283185307"}}) + kNext);
    const Ellipse* e = r.entity.as<Ellipse>();
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->end_param, 360.0, 1e-6);
    const auto out = written(r.entity);
    EXPECT_THAT(valuesOf(out, " 41"), ElementsAre("0.000000"));
    EXPECT_THAT(valuesOf(out, " 42"), ElementsAre("6.283185"));
}

TEST(CurveKinds, AnArcWithoutGroupsIsAZeroRecordAndAnEmptyValueKeepsTheField) {
    ReadOne arc(text({{0, "ARC"}}) + kNext);
    ASSERT_EQ(arc.outcome, EntityRead::Read);
    EXPECT_EQ(arc.entity.as<Arc>()->radius, 0);
    // The empty group 40 leaves the radius at its 0 and does not stop the read: the centre from
    // group 10 is still there, with 0 for the missing y and z.
    ReadOne circle(text({{0, "CIRCLE"}, {10, "1"}, {40, ""}}) + kNext);
    EXPECT_EQ(circle.entity.as<Circle>()->center, (Vec3{1, 0, 0}));
    EXPECT_EQ(circle.entity.as<Circle>()->radius, 0);
}

// The type and the data of an entity are set separately and can disagree. The writer then produces
// no lines at all, not even the opening group 0, so the file gets no half-finished entity.
TEST(CurveKinds, AWriterWritesOnlyItsOwnKind) {
    ReadOne circle(text({{0, "CIRCLE"}, {40, "3"}}) + kNext);
    Entity wrong = circle.entity;
    wrong.type = EntityType::Arc;  // an arc whose data is a circle's
    EXPECT_THAT(written(wrong), IsEmpty());
}

TEST(CurveKinds, PlainArcsAndCirclesCarryTheirLayerAndGeometryOnly) {
    GroupWriter out;
    // The first line is expected as an unpadded "0", while the other codes are padded to three
    // places. Compare the polyline writer further down, whose expected first line is "  0".
    wq_dxf_write_circle_2d(out, QStringLiteral("0"), 1, 2, 3);
    EXPECT_THAT(lines(out.bytes()),
                ElementsAre("0", "CIRCLE", "  8", "0", " 10", "1.000000", " 20", "2.000000", " 40", "3.000000"));
    // The lambdas capture nothing, so they convert to plain function pointers and one table can
    // hold writers with different parameters.
    const struct {
        void (*write)(GroupWriter&);
        std::vector<std::string> expected;
    } cases[] = {
        {[](GroupWriter& o) {
             wq_dxf_write_circle_3d(o, QStringLiteral("W"), {1, 2, 3}, 4);
         },
         {"0", "CIRCLE", "  8", "W", " 10", "1.000000", " 20", "2.000000", " 30", "3.000000", " 40", "4.000000"}},
        {[](GroupWriter& o) { wq_dxf_write_arc_2d(o, QStringLiteral("W"), 1, 2, 3, 10, 80); },
         {"0", "ARC", "  8", "W", " 10", "1.000000", " 20", "2.000000", " 40", "3.000000", " 50", "10.000000", " 51",
          "80.000000"}},
        {[](GroupWriter& o) {
             wq_dxf_write_arc_3d(o, QStringLiteral("W"), {1, 2, 3}, 4, 0, 90);
         },
         {"0", "ARC", "  8", "W", " 10", "1.000000", " 20", "2.000000", " 30", "3.000000", " 40", "4.000000", " 50",
          "0.000000", " 51", "90.000000"}},
    };
    for (const auto& c : cases) {
        GroupWriter o;
        c.write(o);
        EXPECT_EQ(lines(o.bytes()), c.expected);
    }
}

TEST(FaceKinds, ShapeKeepsItsOwnLinetypeScaleAndTraceRunsAlongItsDirection) {
    // Groups 48 and 60 normally set the linetype scale and the visibility of an entity. For a
    // SHAPE they do not reach these common fields, which keep their defaults 1.0 and 0.
    ReadOne shape(text({{0, "SHAPE"}, {2, ""}, {48, "2.5"}, {60, "1"}, {41, "1.0000001"}}) + kNext);
    EXPECT_EQ(shape.entity.linetype_scale, 1.0);
    EXPECT_EQ(shape.entity.invisible, 0);
    EXPECT_THAT(valuesOf(written(shape.entity), " 41"), IsEmpty());

    // The width 2 is laid half to either side of the line, giving y = -1 and y = 1. Corners 1 and
    // 3 lie at the start, 2 and 4 at the end. The height 5 of the start holds for all four
    // corners, although the end point is given with z = 0.
    const Trace t = makeTrace({0, 0, 5}, {10, 0, 0}, 2);
    EXPECT_EQ(t.corner1, (Vec3{0, -1, 5}));
    EXPECT_EQ(t.corner2, (Vec3{10, -1, 5}));
    EXPECT_EQ(t.corner3, (Vec3{0, 1, 5}));
    EXPECT_EQ(t.corner4, (Vec3{10, 1, 5}));
    // A slot adds its bit when it holds its own number, counted from 1. In {1, 0, 3, 0} the first
    // and third slots do, giving 1 + 4 = 5; in {2, 2, 2, 2} the second alone does, giving 2.
    EXPECT_EQ(makeFace({}, {}, {}, {}, {1, 0, 3, 0}).edge_flags, 5);
    EXPECT_EQ(makeFace({}, {}, {}, {}, {2, 2, 2, 2}).edge_flags, 2);
}

// Codes 3 and 1 feed the same list, and the empty group 1 adds no piece. The writer does not
// remember which code a piece came from: it puts "EF" under 1 because it is last, and the two
// before it under 3.
TEST(MtextKind, PiecesKeepTheFileOrderAndTheLastIsWrittenUnderCode1) {
    ReadOne r(text({{0, "MTEXT"}, {3, "AB"}, {3, "CD"}, {1, ""}, {1, "EF"}, {71, "7"}}) + kNext);
    const Mtext* m = r.entity.as<Mtext>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text_pieces, QStringList({"AB", "CD", "EF"}));
    const auto out = written(r.entity);
    EXPECT_THAT(valuesOf(out, "  3"), ElementsAre("AB", "CD"));
    EXPECT_THAT(valuesOf(out, "  1"), ElementsAre("EF"));
    EXPECT_THAT(valuesOf(out, "  7"), ElementsAre("STANDARD"));
}

// From group 101 on, the groups describe another object that reuses the same codes. Up to the next
// group 0 none of them may touch the MTEXT: without that rule the point would move to 1/0, the
// height would become 40 and the layer "OTHER".
TEST(MtextKind, AnEmbeddedObjectKeepsItsPointAndHeightToItself) {
    ReadOne r(text({{0, "MTEXT"},
                    {10, "5"},
                    {20, "6"},
                    {40, "2.5"},
                    {1, "Wohnen"},
                    {101, "Embedded Object"},
                    {70, "1"},
                    {10, "1"},
                    {20, "0"},
                    {11, "100"},
                    {21, "200"},
                    {40, "40"},
                    {8, "OTHER"}}) +
              kNext);
    const Mtext* m = r.entity.as<Mtext>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->insertion_point.x, 5);
    EXPECT_EQ(m->insertion_point.y, 6);
    EXPECT_EQ(m->height, 2.5);
    EXPECT_EQ(m->direction.x, 0);
    EXPECT_EQ(r.entity.layer_name, "0");
    EXPECT_EQ(m->text_pieces, QStringList({"Wohnen"}));
    EXPECT_TRUE(r.in.is(0, "EOF"));
}

// From (1,1) to (4,5) the step is (3,4) with length 5, so the direction is (0.6, 0.8). Two equal
// points have length 0; the result is then the zero vector instead of a division by zero.
TEST(RayKind, DirectionThroughTwoPointsIsAUnitVector) {
    const Vec3 d = unitDirection({1, 1, 0}, {4, 5, 0});
    EXPECT_NEAR(d.x, 0.6, 1e-12);
    EXPECT_NEAR(d.y, 0.8, 1e-12);
    EXPECT_EQ(unitDirection({}, {}), (Vec3{}));
}

TEST(InsertKind, AttributesBelongToTheInsertAndSeqendChangesNothing) {
    // No closing EOF is added here, since the LINE at the end already supplies the group 0 that
    // ends the read. The handle and layer of the SEQEND differ from those of the insert so that a
    // mix-up would show.
    ReadOne r(text({{0, "INSERT"},
                    {5, "1A"},
                    {8, "A"},
                    {2, "DOOR"},
                    {66, "1"},
                    {0, "ATTRIB"},
                    {5, "2B"},
                    {2, "T1"},
                    {1, "v1"},
                    {0, "ATTRIB"},
                    {2, "T2"},
                    {7, ""},
                    {0, "SEQEND"},
                    {5, "FF"},
                    {8, "OTHER"},
                    {0, "LINE"}}));
    ASSERT_EQ(r.outcome, EntityRead::Read);
    // Handles are hexadecimal in the file, so "1A" is 26.
    EXPECT_EQ(r.entity.handle, 0x1Au);
    EXPECT_EQ(r.entity.layer_name, "A");
    EXPECT_TRUE(r.in.is(0, "LINE"));  // the SEQEND and its groups are passed over
    const Insert* insert = r.entity.as<Insert>();
    ASSERT_TRUE(insert && insert->attribs);
    ASSERT_EQ(insert->attribs->size(), 2u);
    EXPECT_EQ((*insert->attribs)[0].as<Attrib>()->value, "v1");
    EXPECT_EQ((*insert->attribs)[0].handle, 0u);               // the file's handle could meet a new one
    EXPECT_EQ((*insert->attribs)[0].as<Attrib>()->style, "");  // no group 7
    // An empty group 7 and a missing one are told apart: the first stands for the standard style,
    // the second leaves the name empty until it is written.
    EXPECT_EQ((*insert->attribs)[1].as<Attrib>()->style, "STANDARD");
    EXPECT_EQ(insert->row_count, 1);
    EXPECT_EQ(insert->x_scale, 1.0);

    // The search stops at the first match, which belongs to the insert itself because its
    // attributes are written after its own groups.
    const auto out = written(r.entity);
    const auto count71 = std::find(out.begin(), out.end(), " 71");
    const auto count70 = std::find(out.begin(), out.end(), " 70");
    EXPECT_LT(count71, count70);                                // rows before columns
    EXPECT_THAT(valuesOf(out, "  1"), ElementsAre("v1", " "));  // a missing value is one blank
    EXPECT_EQ(sequenceEndLayer(out), "A");                      // the sequence ends on the layer of its insert
}

// Three states are written in turn: a list that is present but empty, no list, and no list with
// the flag set by hand. Either the list or the flag is enough to write 66 as 1 and to close with a
// SEQEND; the two lines have to agree, since a reader goes by the flag to expect a sequence.
TEST(InsertKind, AnEmptyAttributeListStillEndsWithSeqendAndTheRotationNeedsAMagnitude) {
    Entity e;
    e.type = EntityType::Insert;
    Insert insert;
    // Below the tolerance, so it counts as no rotation. The -30 further down shows that the size
    // is tested and not the sign: a plain "greater than" test would lose rotations to the right.
    insert.rotation = 1e-8;
    insert.attribs.emplace();
    e.data = insert;
    auto out = written(e);
    EXPECT_THAT(valuesOf(out, " 50"), IsEmpty());
    // The flag announces the sequence that follows, whatever the insert held.
    EXPECT_THAT(valuesOf(out, " 66"), ElementsAre("1"));
    EXPECT_EQ(sequenceEndLayer(out), "0");
    e.as<Insert>()->rotation = -30;
    e.as<Insert>()->attribs.reset();
    out = written(e);
    EXPECT_THAT(valuesOf(out, " 50"), ElementsAre("-30.000000"));
    EXPECT_THAT(valuesOf(out, " 66"), ElementsAre("0"));
    EXPECT_EQ(sequenceEndLayer(out), std::nullopt);
    // A sequence announced without attributes is closed all the same.
    e.as<Insert>()->attribs_follow = 1;
    out = written(e);
    EXPECT_THAT(valuesOf(out, " 66"), ElementsAre("1"));
    EXPECT_EQ(sequenceEndLayer(out), "0");
}

TEST(InsertKind, AttributesWithoutAStyleAreWrittenInTheStandardOne) {
    // Both kinds are read without a group 7, so the style in the record is empty; the name
    // STANDARD is filled in by the writer.
    for (const char* kind : {"ATTDEF", "ATTRIB"}) {
        ReadOne r(text({{0, kind}, {2, "TAG"}, {1, "Wert"}}) + kNext);
        EXPECT_THAT(valuesOf(written(r.entity), "  7"), ElementsAre("STANDARD")) << kind;
    }
}

TEST(InsertKind, AttdefTextsAreWrittenDefaultPromptTag) {
    ReadOne r(text({{0, "ATTDEF"}, {2, "TAG"}, {3, "Prompt"}, {1, "Def"}}) + kNext);
    const auto out = written(r.entity);
    // Gives the position of a line in the output, so that the order of two values can be compared.
    // The input has the order tag, prompt, default; the writer turns it round.
    const auto at = [&](const std::string& v) { return std::find(out.begin(), out.end(), v) - out.begin(); };
    EXPECT_LT(at("Def"), at("Prompt"));
    EXPECT_LT(at("Prompt"), at("TAG"));
}

TEST(PolylineKind, WidthsCarryOnFromVertexToVertex) {
    // Defaults 1/1; the first vertex gives only an end width, the third only a start width.
    ReadOne r(text({{0, "POLYLINE"},
                    {40, "1"},
                    {41, "1"},
                    {0, "VERTEX"},
                    {41, "4"},
                    {0, "VERTEX"},
                    {0, "VERTEX"},
                    {40, "2"},
                    {0, "SEQEND"},
                    {0, "EOF"}}));
    const Polyline* p = r.entity.as<Polyline>();
    ASSERT_TRUE(p && p->vertices);
    std::vector<std::pair<double, double>> widths;
    for (const Entity& v : *p->vertices)
        widths.emplace_back(v.as<Vertex>()->start_width, v.as<Vertex>()->end_width);
    // Vertex 1 takes its missing start from the polyline's default 1 and has its own end 4. Vertex
    // 2 gives nothing, so it starts at the previous end 4 and stays there. Vertex 3 gives the
    // start 2, and its end follows that start instead of the 4 before it.
    EXPECT_THAT(widths, ElementsAre(std::pair(1.0, 4.0), std::pair(4.0, 4.0), std::pair(2.0, 2.0)));
    EXPECT_TRUE(r.in.is(0, "EOF"));

    // With a start width alone on the polyline, the end width of a vertex follows it too: both are
    // 0.5, not 0.5 and 0.
    ReadOne single(text({{0, "POLYLINE"}, {40, "0.5"}, {0, "VERTEX"}, {0, "SEQEND"}}) + kNext);
    const Vertex* v = single.entity.as<Polyline>()->vertices->front().as<Vertex>();
    EXPECT_EQ(v->start_width, 0.5);
    EXPECT_EQ(v->end_width, 0.5);
}

TEST(PolylineKind, WritesAnElevationOffThePlaneAndEndsEverySequenceItAnnouncesWithSeqend) {
    Entity e;
    e.type = EntityType::Polyline;
    Polyline p;
    p.vertices_follow = 1;
    // Negative on purpose: the writer has to go by the distance from the plane, not by the sign.
    // The 5e-8 further down is within the tolerance and counts as lying in the plane.
    p.elevation_point.z = -5;
    e.data = p;
    auto out = written(e);
    EXPECT_THAT(valuesOf(out, " 66"), ElementsAre(" 1"));
    EXPECT_THAT(valuesOf(out, " 30"), ElementsAre("-5.000000"));
    // Vertices are announced, so the sequence is closed even though there are none.
    EXPECT_EQ(sequenceEndLayer(out), "0");
    e.as<Polyline>()->vertices_follow = 0;
    e.as<Polyline>()->elevation_point.z = 5e-8;
    out = written(e);
    EXPECT_THAT(valuesOf(out, " 30"), IsEmpty());
    EXPECT_EQ(sequenceEndLayer(out), std::nullopt);  // nothing announced, nothing to close

    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    // The first and last points are equal, so the closed bit 1 joins the 8 of a polyline in space,
    // giving 9. The repeated point is not dropped: the four values under 30 are the elevation 5
    // and then the z of three vertices.
    e.data = makePolyline(polyline_flags::k3d, points, 0.25, 5);
    // Too small to count as a curve, so no group 42 may be written for this vertex.
    e.as<Polyline>()->vertices->front().as<Vertex>()->bulge = 1e-8;
    EXPECT_EQ(e.as<Polyline>()->flags, 9);
    out = written(e);
    EXPECT_THAT(valuesOf(out, " 30"), ElementsAre("5.000000", "0.000000", "0.000000", "0.000000"));
    EXPECT_THAT(valuesOf(out, " 42"), IsEmpty());
    EXPECT_THAT(valuesOf(out, " 40"), ::testing::Each("0.250000"));
    EXPECT_EQ(sequenceEndLayer(out), "0");
}

// An MLINE is nested without brackets: group 11 opens a vertex, group 74 opens an element and
// announces its parameters under 41, and group 75 does the same for the fill parameters under 42.
// The reader has to attach a value to the element that is open at that moment.
TEST(MlineKind, EachElementKeepsItsParametersAtItsVertex) {
    // Two vertices of a style of two elements; the second element of the first vertex has more
    // parameters than a fixed array of 16 would hold.
    std::string body = text({{0, "MLINE"},
                             {2, "STD"},
                             {340, "1F"},
                             {72, "2"},
                             {73, "2"},
                             {11, "0"},
                             {21, "0"},
                             {74, "1"},
                             {41, "0.5"},
                             {75, "0"},
                             {74, "20"}});
    for (int i = 0; i < 20; ++i)
        body += text({{41, std::to_string(i)}});
    body +=
        text(
            {{75, "1"}, {42, "7"}, {11, "10"}, {74, "1"}, {41, "0.5"}, {75, "0"}, {74, "1"}, {41, "-0.5"}, {75, "0"}}) +
        kNext;
    ReadOne r(body);
    const Mline* m = r.entity.as<Mline>();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->vertices.size(), 2u);
    ASSERT_EQ(m->vertices[0].elements.size(), 2u);
    EXPECT_EQ(m->vertices[0].elements[1].params.size(), 20u);
    // The 7 comes after the twenty parameters and its own count in group 75, and still has to land
    // in the second element of the first vertex.
    EXPECT_EQ(m->vertices[0].elements[1].fill_params, std::vector<double>{7});
    EXPECT_EQ(m->vertices[1].point.x, 10);
    EXPECT_EQ(m->vertices[1].elements[1].params, std::vector<double>{-0.5});
    EXPECT_EQ(m->style_handle, 0x1Fu);
    const auto out = written(r.entity);
    EXPECT_THAT(valuesOf(out, " 74"), ElementsAre("     1", "    20", "     1", "     1"));
    // The parameters of the four elements together: 1 + 20 + 1 + 1 = 23.
    EXPECT_EQ(valuesOf(out, " 41").size(), 23u);
    EXPECT_THAT(valuesOf(out, "340"), ElementsAre("1F"));
}

TEST(LeaderKind, MissingCoordinatesAreZeroAndTheColourHasItsOwnCode) {
    ReadOne r(text({{0, "LEADER"},
                    {77, "1"},
                    {40, "2.5"},
                    {10, "1"},
                    {20, "1"},
                    {30, "1"},
                    {10, "2"},
                    {20, "2"},
                    {30, "2"},
                    {10, "3"},
                    {20, "3"}}) +
              kNext);
    const Leader* l = r.entity.as<Leader>();
    ASSERT_TRUE(l);
    // The colour comes from group 77, the leader's own code, and ends up in the common colour of
    // the entity.
    EXPECT_EQ(r.entity.color.number, 1);
    // The record keeps whole numbers here: 2.5 is cut to 2, and that 2 is what gets written back
    // as 2.000000.
    EXPECT_EQ(l->text_height, 2);
    // No group gives a count, so the 3 is the number of points found. Group 10 starts a new point,
    // and as the last one has no group 30, its z is 0 and not the 2 of the point before.
    EXPECT_EQ(l->vertex_count, 3);
    EXPECT_EQ(l->vertices.back(), (Vec3{3, 3, 0}));
    EXPECT_THAT(valuesOf(written(r.entity), " 40"), ElementsAre("2.000000"));
}

// The n-th value under a code belongs to the n-th point, whatever stands between. The x values 1
// and 2 come first and the y values 3 and 4 after them, which gives (1,3) and (2,4); a reader that
// filled just the latest point would lose a y value.
TEST(SplineKind, CoordinatesCountPerCodeAndAreWrittenWithTheirOwnPrecision) {
    ReadOne r(
        text(
            {{0, "SPLINE"}, {10, "1"}, {10, "2"}, {20, "3"}, {20, "4"}, {11, "9"}, {40, "0.5"}, {42, "0.0000000001"}}) +
        kNext);
    const Spline* s = r.entity.as<Spline>();
    ASSERT_TRUE(s);
    EXPECT_THAT(s->control_points, ElementsAre(Vec3{1, 3, 0}, Vec3{2, 4, 0}));
    EXPECT_THAT(s->fit_points, ElementsAre(Vec3{9, 0, 0}));
    Entity third = r.entity;
    third.as<Spline>()->control_points[0].x = 1.0 / 3;
    const auto out = written(third);
    // The count is taken from the two control points, as the input has no group 73.
    EXPECT_THAT(valuesOf(out, " 73"), ElementsAre("  2"));
    EXPECT_THAT(valuesOf(out, " 40"), ElementsAre("0.500000"));
    // Three precisions meet in one entity: seven decimals for this tolerance, so that 1e-10
    // becomes zero, six for the knot, and fifteen for the control points, as the third of 1 below
    // shows.
    EXPECT_THAT(valuesOf(out, " 42"), ElementsAre("0.0000000"));
    EXPECT_EQ(valuesOf(out, " 10").front(), "0.333333333333333");
}

// Extended data has no code per field: reals share 1040 and integers share 1070, so a value finds
// its field by its place among those of the same code. The third 1010 comes after target and
// direction have been filled and changes neither.
TEST(ViewportKind, ExtendedDataFillsTheViewFieldsInTheirOrder) {
    std::vector<Group> groups{{0, "VIEWPORT"}, {69, "2"},   {1001, "ACADX"}, {1000, "MVIEW"}, {1002, "{"},
                              {1070, "16"},    {1010, "1"}, {1020, "2"},     {1030, "3"},     {1010, "0"},
                              {1020, "0"},     {1030, "1"}, {1010, "7"}};
    // The value of a real equals its place, so a field that expects 4 is the one filled by the
    // fourth real.
    for (int i = 1; i <= 15; ++i)
        groups.push_back({1040, std::to_string(i)});
    // Starts at 2 because the 16 above is already the first integer; from here value and place
    // agree again.
    for (int i = 2; i <= 11; ++i)
        groups.push_back({1070, std::to_string(i)});
    // The empty name in the middle must not become a frozen layer, so three names are left of
    // four.
    for (const char* layer : {"L1", "", "L2", "L3"})
        groups.push_back({1003, layer});
    groups.push_back({1002, "}"});
    // text() takes a braced list and not a vector, hence the same lines are put together by hand.
    std::string body;
    for (const auto& [code, value] : groups)
        body += std::to_string(code) + "\n" + value + "\n";
    ReadOne r(body + kNext);
    const Viewport* v = r.entity.as<Viewport>();
    ASSERT_TRUE(v);
    // The group says ACADX, yet the record holds ACAD. The control string is simply the last one
    // read, the closing brace.
    EXPECT_EQ(v->app_name, "ACAD");
    EXPECT_EQ(v->control, "}");
    EXPECT_EQ(v->view_target, (Vec3{1, 2, 3}));
    EXPECT_EQ(v->view_direction, (Vec3{0, 0, 1}));
    EXPECT_EQ(v->twist, 1);
    EXPECT_EQ(v->view_center.y, 4);
    EXPECT_EQ(v->grid_spacing.y, 14);  // the 15th real is not taken
    EXPECT_EQ(v->xdata_version, 16);
    EXPECT_EQ(v->hidden_in_plot, 10);  // the 11th integer is not taken
    EXPECT_EQ(v->frozen_layers, QStringList({"L1", "L2", "L3"}));
    EXPECT_THAT(written(r.entity), IsEmpty());  // viewports are not written
}

// An empty string overwrites nothing, and an empty integer does not use up a place. If it did, the
// 16 would move on to the second integer field and the version would stay unset.
TEST(ViewportKind, AnEmptyNameOrControlStringKeepsWhatCameBefore) {
    ReadOne r(text({{0, "VIEWPORT"}, {1001, "ACAD"}, {1002, "{"}, {1001, ""}, {1002, ""}, {1070, ""}, {1070, "16"}}) +
              kNext);
    const Viewport* v = r.entity.as<Viewport>();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->app_name, "ACAD");
    EXPECT_EQ(v->control, "{");
    EXPECT_EQ(v->xdata_version, 16);  // the empty 1070 is not counted
}

TEST(EntityDispatch, UnknownKindsArePassedOverAndCountedByName) {
    // The texts "EOFFICE" and "EOF" stand under codes other than 0, so they must not be taken for
    // the end of the file. The reader stops at the next group 0, ready for the following entity.
    ReadOne r(text({{0, "LWPOLYLINE"}, {8, "EOFFICE"}, {1, "EOF"}, {0, "ARCALIGNEDTEXT"}}));
    EXPECT_EQ(r.outcome, EntityRead::Skipped);
    EXPECT_TRUE(r.in.is(0, "ARCALIGNEDTEXT"));
    EXPECT_EQ(r.result.skipped.at("LWPOLYLINE"), 1);
    // Here the input breaks off inside the circle. The centre read so far is thrown away: the
    // entity is left without data, so a caller cannot mistake a fragment for a whole circle.
    ReadOne cut(text({{0, "CIRCLE"}, {10, "1"}}));
    EXPECT_EQ(cut.outcome, EntityRead::Ended);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(cut.entity.data));
}

TEST(ViewportKind, PaperSpaceViewportsBecomeViewportRecords) {
    // The third and fourth reals are the view centre, here 50/40, and the target is given by its x
    // alone. A target of "0" thus means none, and any other value is expected to take the place of
    // the view centre.
    const auto viewport = [](int id, const char* target, const char* width) {
        return text({{0, "VIEWPORT"},
                     {69, std::to_string(id)},
                     {40, width},
                     {41, "100"},
                     {1001, "ACAD"},
                     {1070, "16"},
                     {1010, target},
                     {1040, "0"},
                     {1040, "0"},
                     {1040, "50"},
                     {1040, "40"}});
    };
    const std::string file = text({{0, "SECTION"}, {2, "ENTITIES"}}) + viewport(1, "0", "200") +
                             viewport(2, "10", "300") + viewport(3, "0", "400") + text({{0, "ENDSEC"}, {0, "EOF"}});
    Drawing d;
    ASSERT_TRUE(wq_dxf_read(QByteArrayView(file.data(), static_cast<qsizetype>(file.size())), d).ok());
    const Vport* base = d.vports.find(QStringLiteral("wqBasePaperVP"));
    ASSERT_TRUE(base);
    // Width 200 over height 100.
    EXPECT_EQ(base->aspect_ratio, 2.0);
    EXPECT_EQ(base->paper_width, 200);
    EXPECT_EQ(base->view_center, (Vec3{50, 40, 0}));  // no target: the view centre
    // Number 1 is the base record, and the rest are named from 00 upwards: number 2 gets 00 and
    // number 3 gets 01.
    const Vport* second = d.vports.find(QStringLiteral("wqPAPERSPACE00"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->view_center, (Vec3{10, 0, 0}));  // the target's x and y
    EXPECT_EQ(second->view_mode, 1);
    EXPECT_TRUE(d.vports.find(QStringLiteral("wqPAPERSPACE01")));

    // Number 1 without a height keeps the aspect ratio of the base record, that of the sheet (12 by 9 here).
    const std::string flat = text({{0, "SECTION"}, {2, "ENTITIES"}}) +
                             text({{0, "VIEWPORT"}, {69, "1"}, {40, "200"}, {41, "0"}}) +
                             text({{0, "ENDSEC"}, {0, "EOF"}});
    Drawing sheet;
    ASSERT_TRUE(wq_dxf_read(QByteArrayView(flat.data(), static_cast<qsizetype>(flat.size())), sheet).ok());
    EXPECT_DOUBLE_EQ(sheet.vports.find(QStringLiteral("wqBasePaperVP"))->aspect_ratio, 12.0 / 9.0);
    EXPECT_EQ(sheet.vports.find(QStringLiteral("wqBasePaperVP"))->paper_width, 200);
}

// A finite number is kept however large it is: 1e300 is not brought into the range 0 to 360.
// Infinity and "nan" are refused one by one; the field keeps its 0, the entity is still read and a
// warning is added.
TEST(BadValues, HugeAnglesAreKeptAndNumbersThatAreNoneAreRefusedWithAWarning) {
    ReadOne arc(text({{0, "ARC"}, {40, "1"}, {50, "1e300"}, {51, "inf"}}) + kNext);
    ASSERT_EQ(arc.outcome, EntityRead::Read);
    EXPECT_EQ(arc.entity.as<Arc>()->start_angle, 1e300);
    EXPECT_EQ(arc.entity.as<Arc>()->end_angle, 0);  // refused
    // Written without an exponent, this value has 301 digits before the point, so the writer needs
    // room for far more than an ordinary number.
    EXPECT_EQ(valuesOf(written(arc.entity), " 50").front().substr(0, 4), "1000");
    ReadOne t(text({{0, "TEXT"}, {40, "nan"}, {1, "x"}}) + kNext);
    EXPECT_EQ(t.entity.as<Text>()->height, 0);
    ASSERT_EQ(t.result.warnings.size(), 1u);
    // The line is that of the value and not of its code: 0, TEXT, 40, nan, so the fourth.
    EXPECT_EQ(t.result.warnings[0].line, 4);
    EXPECT_EQ(arc.result.warnings.size(), 1u);
}

// The two kinds differ here: an INSERT closed by a SEQEND gets an empty list, while a POLYLINE
// gets none even though its group 66 announces vertices. In both cases the SEQEND is used up with
// its entity and is not counted as a skipped kind.
TEST(SequenceEnd, ASeqendWithoutMembersIsNoEntityOfItsOwn) {
    ReadOne insert(text({{0, "INSERT"}, {2, "B"}, {0, "SEQEND"}, {8, "0"}}) + kNext);
    ASSERT_EQ(insert.outcome, EntityRead::Read);
    ASSERT_TRUE(insert.entity.as<Insert>()->attribs);  // an empty sequence, written back as such
    EXPECT_TRUE(insert.entity.as<Insert>()->attribs->empty());
    EXPECT_TRUE(insert.in.is(0, "EOF"));
    ReadOne polyline(text({{0, "POLYLINE"}, {66, "1"}, {0, "SEQEND"}}) + kNext);
    EXPECT_FALSE(polyline.entity.as<Polyline>()->vertices);
    EXPECT_TRUE(polyline.in.is(0, "EOF"));
    EXPECT_TRUE(polyline.result.skipped.empty());
}

TEST(PolylineKind, PlainPointsAreWrittenWithTheLayerAloneClosedInThePlaneOpenInSpace) {
    GroupWriter plane;
    const std::vector<PolyPoint2> square{{1, 0, 0}, {2, 1, 0}, {3, 1, 1}};
    // The closed flag 1 is written although the last point differs from the first, so the caller
    // need not repeat the starting point.
    ASSERT_TRUE(writePolylinePoints(plane, QStringLiteral("R"), square));
    auto out = lines(plane.bytes());
    EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 6),
              (std::vector<std::string>{"  0", "POLYLINE", "  8", "R", " 70", "  1"}));
    EXPECT_EQ(valuesOf(out, " 10").size(), 3u);
    EXPECT_THAT(valuesOf(out, " 30"), IsEmpty());
    EXPECT_EQ(sequenceEndLayer(out), "R");

    GroupWriter space;
    const std::vector<PolyPoint3> path{{1, 0, 0, 5}, {2, 1, 0, 6}};
    ASSERT_TRUE(writePolylinePoints(space, QStringLiteral("R"), path));
    out = lines(space.bytes());
    // This "  8" is not the layer code but the value of group 70, padded to three places: a
    // polyline in space, without the closed bit 1. Codes stand at even positions and values at odd
    // ones.
    EXPECT_EQ(out[5], "  8");
    EXPECT_THAT(valuesOf(out, " 30"), ElementsAre("5.000000", "6.000000"));
    GroupWriter none;
    // Without points the call returns false and leaves the writer untouched, so no POLYLINE header
    // stands alone in the output.
    EXPECT_FALSE(writePolylinePoints(none, QStringLiteral("R"), std::span<const PolyPoint3>()));
    EXPECT_TRUE(none.bytes().empty());
}

TEST(ImageEntity, APictureAreaStartsBlankAndGivesUpItsRowsAloneAndWithTheLastCopyOfItsImage) {
    // The pairs sit on both sides of the limits: 100 to 103 carry a picture, 99 and 104 do not.
    for (const auto& [kind, carries] : {std::pair{5, false}, {99, false}, {100, true}, {103, true}, {104, false}})
        EXPECT_EQ(Image::carriesPicture(kind), carries) << kind;

    Image image;
    EXPECT_EQ(image.file_name, QString(128, ' '));
    EXPECT_EQ(image.first_real, 1.0);
    EXPECT_EQ(image.picture, nullptr);
    image.kind = 101;
    image.picture = std::make_shared<PcxArea>();
    PcxArea& area = *image.picture;
    EXPECT_EQ(area.header.reserved, ' ');
    // The unused bytes of the header start as blanks, not as zeros, whereas the colour map next
    // checked is zeroed.
    EXPECT_EQ(std::string(area.header.filler.begin(), area.header.filler.end()), std::string(58, ' '));
    EXPECT_EQ(area.header.colour_map[47], 0);
    area.row_table.assign(PcxArea::kRows, std::vector<std::uint8_t>(16, 7));
    area.row_count = PcxArea::kRows;
    area.palette[3] = {1, 2, 3};
    // Gives up the rows and sets their count to 0, so that count and table still agree; the
    // palette stays usable afterwards.
    area.freeRows();
    EXPECT_TRUE(area.row_table.empty());
    EXPECT_EQ(area.row_count, 0);
    EXPECT_EQ(area.palette[3][2], 3);

    // A weak pointer watches the area without owning it, so it shows when the last owner is gone.
    const std::weak_ptr<PcxArea> held = image.picture;
    {
        Entity e;
        e.type = EntityType::Image;
        e.data = image;
        // Drops the first of two owners. Copying an image shares its picture area instead of
        // duplicating it, so the area lives on until the entity goes at the end of this block.
        image = Image{};
        EXPECT_FALSE(held.expired());  // the entity's copy still holds it
    }
    EXPECT_TRUE(held.expired());

    const LogicalPalette palette = makePalette(256);
    EXPECT_EQ(palette.version, 0x300);
    EXPECT_EQ(palette.entries.size(), 256u);
    // A negative size gives an empty palette; used as an unsigned count, -1 would ask for an
    // enormous one.
    EXPECT_TRUE(makePalette(-1).entries.empty());
}
