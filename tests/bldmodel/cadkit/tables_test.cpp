/*
 * Checks how drawing table records and header variables are written, read and changed, by
 * comparing exact text and field values. The writer tests fill a `GroupWriter` and search its
 * output through `lines`, while the reader test sends groups through `readHeader`, which adds the
 * section end. The coordinate system tests call free functions that fill a `Ucs`, and the later
 * tests work on a whole `Drawing`, where a change to a table can also show up in the header. A
 * test's steps share local objects, so their order matters: a setter's expected return value is
 * what the step before it stored.
 */
#include "fixture.h"

#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/groups.h"
#include "bldmodel/cadkit/header.h"
#include "bldmodel/cadkit/table_io.h"
#include "bldmodel/cadkit/ucs.h"

#include <gtest/gtest.h>

using namespace cadkit;
using namespace cadkit_test;

namespace {

/// The writer's lines with CR LF shown as "|".
std::string lines(const GroupWriter& out) {
    std::string text = out.bytes();
    std::string shown;
    // At the last character `compare` sees a one-character substring, so a lone CR is copied as it
    // is and nothing is read past the end. An empty value shows up as two bars in a row.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            shown += '|';
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

Header readHeader(const std::string& body) {
    // The body holds bare variables, so the section end is added here. Warnings are collected but
    // not returned, so tests built on this helper judge the resulting values alone.
    const std::string text = body + groups({{0, "ENDSEC"}});
    std::vector<Warning> warnings;
    GroupReader in(text, warnings);
    Header h;
    readHeaderSection(in, h);
    return h;
}

}  // namespace

TEST(TableRecords, WritersFollowTheirOrder) {
    GroupWriter out;
    // Three conversions show in the expected text: handle 0x1F becomes hexadecimal digits without
    // a prefix, the two-byte UTF-8 "ä" becomes the single byte E4, and colour number 9007 comes
    // out as 253. In the expected literal, the `r` after `\xE4` is no hex digit, so it ends the
    // escape; a letter from a to f there would be swallowed by it.
    Layer layer{.handle = 0x1F, .name = "Sanitär", .flags = 0, .color = Color{9007}, .linetype = "CONTINUOUS"};
    writeLayer(out, layer);
    EXPECT_EQ(lines(out),
              "0|LAYER|5|1F|100|AcDbSymbolTableRecord|100|AcDbLayerTableRecord|70|  0|2|Sanit\xE4r|62|253|6|"
              "CONTINUOUS|");

    GroupWriter vp;
    // A default viewport is refused and must leave the writer empty, with no half-written record.
    // Once active, it is written under the name *ACTIVE whatever its own name is, and group 68 is
    // left out.
    Vport inactive;
    EXPECT_FALSE(writeVport(vp, inactive));
    EXPECT_TRUE(vp.bytes().empty());
    Vport active;
    active.name = "wqVPORT3";
    active.active = 1;
    active.fast_zoom = 1;
    EXPECT_TRUE(writeVport(vp, active));
    EXPECT_NE(lines(vp).find("|2|*ACTIVE|"), std::string::npos);
    EXPECT_NE(lines(vp).find("|73|  0|"), std::string::npos);
    EXPECT_EQ(lines(vp).find("|68|"), std::string::npos);

    GroupWriter view;
    // The searched text pins the group order, which differs by kind: views and styles put the name
    // (2) before the flags (70), while coordinate systems and application ids put the flags first.
    writeView(view, View{.name = "V"});
    EXPECT_NE(lines(view).find("AcDbViewTableRecord|2|V|70|  0|40|"), std::string::npos);
    GroupWriter ucs;
    writeUcs(ucs, Ucs{.name = "U"});
    EXPECT_NE(lines(ucs).find("AcDbUCSTableRecord|70|  0|2|U|10|"), std::string::npos);
    GroupWriter app;
    writeAppId(app, AppId{.name = "ACAD"});
    EXPECT_NE(lines(app).find("AcDbRegAppTableRecord|70|  0|2|ACAD|"), std::string::npos);
    GroupWriter style;
    writeStyle(style, Style{});
    EXPECT_NE(lines(style).find("|2|STANDARD|70|  0|40|0.000000|41|1.000000|"), std::string::npos);
    // Group 4 has an empty value but is still written, hence the two bars at the end.
    EXPECT_NE(lines(style).find("|3|txt|4||"), std::string::npos);

    GroupWriter dim;
    writeDimStyle(dim, DimStyle{.dimclrd = kDisplayByBlock});
    EXPECT_NE(lines(dim).find("|2|NONAME|70|  0|"), std::string::npos);
    EXPECT_NE(lines(dim).find("|40|1.000000|"), std::string::npos);
    EXPECT_NE(lines(dim).find("|176|  0|"), std::string::npos);
    // The order is not numeric: 285 stands between 273 and 274. Sorting the groups by code would
    // break this expectation.
    EXPECT_NE(lines(dim).find("|270|  2|271|  4|272|  4|273|  2|285|  0|274|"), std::string::npos);
    EXPECT_EQ(lines(dim).find("|340|"), std::string::npos);

    GroupWriter record;
    writeBlockRecord(record, BlockRecord{.name = "DOOR", .handle = 0x2A});
    EXPECT_EQ(lines(record), "0|BLOCK_RECORD|5|2A|100|AcDbSymbolTableRecord|100|AcDbBlockTableRecord|2|DOOR|");

    GroupWriter table;
    writeTableStart(table, TableKind::Layer, 31);
    // The table's opening groups have their codes padded to three characters, unlike the record
    // groups above, which start with a bare 0. The handle is passed as decimal 31 and written as
    // 1F.
    EXPECT_EQ(lines(table), "  0|TABLE|  2|LAYER|  5|1F|100|AcDbSymbolTable|");
}

TEST(TableRecords, OnlySimpleLinetypesAreWrittenAndCountsAreThoseHeld) {
    GroupWriter out;
    // Both refusals share one writer, so the emptiness check below covers the default linetype as
    // well as the one with an element of type 2.
    EXPECT_FALSE(writeLtype(out, Ltype{}));
    Ltype shape;
    shape.name = "SHAPED";
    shape.dash_count = 1;
    shape.dashes = {LtypeDash{.element_type = 2, .length = 1}};
    EXPECT_FALSE(writeLtype(out, shape));
    EXPECT_TRUE(out.bytes().empty());

    Ltype dashed;
    dashed.name = "DASHED";
    dashed.description.clear();
    // The stated count disagrees with the two dashes held on purpose: group 73 must give 2, not
    // 5000. The cleared description is written as a single space, and the negative dash keeps its
    // sign.
    dashed.dash_count = 5000;
    dashed.dashes = {LtypeDash{.length = 0.5}, LtypeDash{.length = -0.25}};
    EXPECT_TRUE(writeLtype(out, dashed));
    EXPECT_NE(lines(out).find("|3| |72| 65|73|  2|40|"), std::string::npos);
    EXPECT_NE(lines(out).find("|49|-0.250000|74|  0|"), std::string::npos);
}

TEST(Header, VariablesAreTakenByTheirTable) {
    // The input mixes ordinary values with edge cases: an empty layer name, a 200-character menu,
    // $ANGBASE with no value, an unknown name and a number that is not finite. They share one
    // section, so a variable that upset the reader would also spoil those after it.
    const Header h = readHeader(groups(
        {{9, "$CECOLOR"}, {62, "7"},       {9, "$CLAYER"}, {8, ""},          {9, "$MENU"}, {1, std::string(200, 'm')},
         {9, "$ANGBASE"}, {9, "$ANGDIR"},  {70, "1"},      {9, "$SNAPUNIT"}, {10, "2"},    {20, "3"},
         {9, "$EXTMAX"},  {10, "4"},       {20, "5"},      {9, "$DIMSCALE"}, {40, "2.5"},  {9, "$DIMCLRT"},
         {70, "0"},       {9, "$UNKNOWN"}, {70, "3"},      {9, "$HANDLING"}, {70, "0"},    {9, "$PDSIZE"},
         {40, "nan"}}));
    EXPECT_EQ(h.cecolor, 0);
    EXPECT_EQ(h.clayer, "0");
    EXPECT_EQ(h.menu.size(), 200);
    // A variable without a value is passed over, and the next one is still read.
    EXPECT_EQ(h.angdir, 1);
    // Both points lack a z group, yet the results differ: z is 0 here and -1e20 for the upper
    // extent below. A missing coordinate is therefore not simply set to zero.
    EXPECT_EQ(h.snapunit, (Vec3{2, 3, 0}));
    EXPECT_EQ(h.extmax, (Vec3{4, 5, -1e20}));
    EXPECT_EQ(h.current_dimstyle.dimscale, 2.5);
    EXPECT_EQ(h.current_dimstyle.dimclrt, kDisplayByBlock);
    // The input says 0, but the header still reports 1.
    EXPECT_EQ(h.handling, 1);
    EXPECT_EQ(h.pdsize, 0);

    const Header fresh;
    EXPECT_EQ(fresh.cecolor, 256);
    EXPECT_EQ(fresh.limmax, (Vec3{12, 9, 0}));
    EXPECT_EQ(fresh.current_dimstyle.name, "NONAME");
    EXPECT_EQ(fresh.undo_limit, 10);
    Header limits;
    // The setters return the value held before the call. Here -5 is stored as 0 and the former 10
    // is returned. For the switch, 2 is ignored, and the last call returns 1, which proves that
    // the call before it was stored.
    EXPECT_EQ(limits.setUndoLimit(-5), 10);
    EXPECT_EQ(limits.undo_limit, 0);
    EXPECT_EQ(limits.setUndoSwitch(2), 0);
    EXPECT_EQ(limits.undo_switch, 0);
    EXPECT_EQ(limits.setUndoSwitch(1), 0);
    EXPECT_EQ(limits.setUndoSwitch(0), 1);
}

TEST(Header, OneTableServesReaderAndWriter) {
    std::vector<std::string_view> names;
    for (const Header::Variable& v : Header::variables()) {
        names.push_back(v.name);
        // Each comparison counts as 0 or 1, so the sum is the number of member pointers set.
        // Exactly one must be set: with none the value would have no destination, and with two it
        // would be ambiguous.
        const int members = (v.text != nullptr) + (v.integer != nullptr) + (v.real != nullptr) + (v.point != nullptr) +
                            (v.handle != nullptr) + (v.dimText != nullptr) + (v.dimInteger != nullptr) +
                            (v.dimReal != nullptr);
        EXPECT_EQ(members, 1) << v.name;
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "$HANDSEED"), names.end());
    // `adjacent_find` compares neighbours only, so the names are sorted first to bring any
    // duplicates together.
    std::vector<std::string_view> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(UserCoordinateSystems, BuiltFromPointsAxesAndTurns) {
    const Ucs fromView = wq_ucs_from_view(nullptr, nullptr, 0, {1, 2, 3});
    EXPECT_EQ(fromView.name, "*UNNAMED");
    EXPECT_EQ(fromView.origin, (Vec3{1, 2, 3}));
    EXPECT_EQ(fromView.x_axis, (Vec3{1, 0, 0}));

    // With the normal along +X, the X axis is world Z × normal, (0,0,1) × (1,0,0) = (0,1,0), and Y
    // is normal × X = (0,0,1).
    const Ucs side = wq_ucs_from_z_axis(nullptr, 0, {}, {1, 0, 0});
    EXPECT_EQ(side.x_axis, (Vec3{0, 1, 0}));
    EXPECT_EQ(side.y_axis, (Vec3{0, 0, 1}));

    Ucs ucs;
    // Three refusals: the X point coincides with the origin, the three points lie on one line, and
    // the first argument is false although the points are good.
    EXPECT_FALSE(wq_ucs_from_3_points(true, nullptr, 0, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, ucs));
    EXPECT_FALSE(wq_ucs_from_3_points(true, nullptr, 0, {0, 0, 0}, {2, 0, 0}, {5, 0, 0}, ucs));
    EXPECT_FALSE(wq_ucs_from_3_points(false, nullptr, 0, {0, 0, 0}, {2, 0, 0}, {0, 5, 0}, ucs));
    ASSERT_TRUE(wq_ucs_from_3_points(true, nullptr, 0, {0, 0, 0}, {2, 0, 0}, {1, 3, 0}, ucs));
    EXPECT_EQ(ucs.name, "NONAME");
    EXPECT_EQ(ucs.x_axis, (Vec3{1, 0, 0}));
    // X is scaled to unit length but Y is not. The third point (1,3,0) loses its part along X,
    // (1,0,0), and the remaining (0,3,0) keeps its length of 3.
    EXPECT_EQ(ucs.y_axis, (Vec3{0, 3, 0}));

    // A quarter turn about Z takes X to Y, not to −Y.
    const Ucs world{.origin = {5, 5, 0}, .x_axis = {1, 0, 0}, .y_axis = {0, 1, 0}};
    // The fourth argument picks the axis, 2 for Z and 0 for X, and the angle is in degrees.
    const Ucs turned = wq_ucs_rotate(world, nullptr, 0, 2, 90);
    EXPECT_NEAR(turned.x_axis.x, 0, 1e-9);
    EXPECT_NEAR(turned.x_axis.y, 1, 1e-9);
    EXPECT_NEAR(turned.y_axis.x, -1, 1e-9);
    const Ucs tilted = wq_ucs_rotate(world, nullptr, 0, 0, 90);
    EXPECT_NEAR(tilted.x_axis.x, 1, 1e-9);
    EXPECT_NEAR(tilted.y_axis.z, 1, 1e-9);

    // X points from the given point to the origin, Y is Z × X; the rest of the record stays.
    Ucs axes{.name = "KEEP", .flags = 4, .origin = {7, 7, 7}};
    // X is (0,0,0) − (0,−3,0) = (0,3,0), scaled to (0,1,0). Y is then (0,0,1) × (0,1,0) =
    // (−1,0,0), so the lengths 3 and 2 of the inputs do not reach the axes.
    wq_ucs_set_axes({0, 0, 0}, {0, 0, 2}, {0, -3, 0}, axes);
    EXPECT_EQ(axes.x_axis, (Vec3{0, 1, 0}));
    EXPECT_EQ(axes.y_axis, (Vec3{-1, 0, 0}));
    EXPECT_EQ(axes.name, "KEEP");
    EXPECT_EQ(axes.flags, 4);
    EXPECT_EQ(axes.origin, (Vec3{7, 7, 7}));
}

TEST(UserCoordinateSystems, TakenFromAnEntity) {
    const auto entity = [](EntityType type, EntityData data, Vec3 extrusion = {0, 0, 1}) {
        Entity e;
        e.type = type;
        e.data = std::move(data);
        e.extrusion = extrusion;
        return e;
    };
    struct Case {
        const char* what;
        Entity entity;
        Vec3 pick;
        Vec3 origin, x, y;
    };
    // A picked line takes the nearer end as origin and points X at the other end: a pick at y = 9
    // on a line from 0 to 10 gives origin y = 10 and X = −Y. The circle's centre (1,2,3) counts
    // along the axes (0,1,0), (0,0,1) and (1,0,0), giving (3,1,2) in world terms. The trace's
    // origin is the middle between its two end midpoints, (0,1) and (8,1), hence (4,1). Solid and
    // face start at their first corner, with X towards the second and Y towards the third.
    const Case cases[] = {
        {"point", entity(EntityType::Point, PointEnt{{4, 5, 6}}), {}, {4, 5, 6}, {1, 0, 0}, {0, 1, 0}},
        {"line picked near its end",
         entity(EntityType::Line, Line{{0, 0, 0}, {0, 10, 0}}),
         {0, 9, 0},
         {0, 10, 0},
         {0, -1, 0},
         {1, 0, 0}},
        {"line picked near its start",
         entity(EntityType::Line, Line{{0, 0, 0}, {0, 10, 0}}),
         {0, 1, 0},
         {0, 0, 0},
         {0, 1, 0},
         {-1, 0, 0}},
        // A circle in a plane seen from +X: its centre and axes are those of its object system.
        {"circle on its side",
         entity(EntityType::Circle, Circle{{1, 2, 3}, 5}, {1, 0, 0}),
         {},
         {3, 1, 2},
         {0, 1, 0},
         {0, 0, 1}},
        {"arc", entity(EntityType::Arc, Arc{{1, 2, 0}, 5, 0, 90}), {}, {1, 2, 0}, {1, 0, 0}, {0, 1, 0}},
        {"trace",
         entity(EntityType::Trace, Boxed<Trace>(Trace{{0, 0, 0}, {0, 2, 0}, {8, 0, 0}, {8, 2, 0}})),
         {},
         {4, 1, 0},
         {0, 1, 0},
         {1, 0, 0}},
        {"solid",
         entity(EntityType::Solid, Boxed<Solid>(Solid{{1, 1, 0}, {3, 1, 0}, {1, 4, 0}, {3, 4, 0}})),
         {},
         {1, 1, 0},
         {1, 0, 0},
         {0, 1, 0}},
        {"upright face",
         entity(EntityType::Face3d, Boxed<Face3d>(Face3d{{0, 0, 0}, {2, 0, 0}, {0, 0, 3}, {}})),
         {},
         {0, 0, 0},
         {1, 0, 0},
         {0, 0, 1}},
        {"a kind without a system", entity(EntityType::Text, Boxed<Text>(Text{})), {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record starts with other values so that leftovers would show. Even the text entity,
        // which has no system of its own, succeeds and must reset the origin and axes to zero.
        Ucs ucs{.name = "OLD", .flags = 8, .origin = {9, 9, 9}};
        ASSERT_TRUE(wq_ucs_from_entity(true, c.entity, c.pick, ucs));
        EXPECT_EQ(ucs.name, "NONAME");
        EXPECT_EQ(ucs.flags, 0);
        // The first element names `std::pair`, which fixes the list's type; the plain braces after
        // it could not be deduced alone.
        for (const auto& [got, want] : {std::pair{ucs.origin, c.origin}, {ucs.x_axis, c.x}, {ucs.y_axis, c.y}}) {
            EXPECT_NEAR(got.x, want.x, 1e-9);
            EXPECT_NEAR(got.y, want.y, 1e-9);
            EXPECT_NEAR(got.z, want.z, 1e-9);
        }
    }

    Ucs kept{.name = "KEEP"};
    EXPECT_FALSE(wq_ucs_from_entity(false, cases[0].entity, {}, kept));
    EXPECT_FALSE(wq_ucs_from_entity(true, Entity{}, {}, kept));
    EXPECT_EQ(kept.name, "KEEP");
}

TEST(TableRecords, NamedViewsUcssAndDimensionStylesBecomeCurrent) {
    Drawing d;
    ASSERT_TRUE(d.addView(View{.name = "PLAN",
                               .view_height = 8,
                               .view_width = 12,
                               .view_center = {3, 4, 0},
                               .view_direction = {0, 0, 1},
                               .lens_length = 35,
                               .view_twist = 15,
                               .view_mode = 2}));
    Vport vp;
    // This copy shows that a failed lookup leaves the viewport's aspect ratio alone. After the
    // successful one the ratio is width over height, 12 / 8 = 1.5, and bit 64 is set on the view
    // stored in the drawing.
    const Vport untouched = vp;
    EXPECT_FALSE(d.restoreView("plan2", vp));
    EXPECT_EQ(vp.aspect_ratio, untouched.aspect_ratio);
    ASSERT_TRUE(d.restoreView("plan", vp));  // one name in any case
    EXPECT_DOUBLE_EQ(vp.aspect_ratio, 1.5);
    EXPECT_EQ(vp.view_height, 8);
    EXPECT_EQ(vp.view_center, (Vec3{3, 4, 0}));
    EXPECT_EQ(vp.lens_length, 35);
    EXPECT_EQ(vp.view_twist, 15);
    EXPECT_EQ(vp.view_mode, 2);
    EXPECT_EQ(d.views.find("PLAN")->flags & 64, 64);

    ASSERT_TRUE(d.addUcs(Ucs{.name = "WALL", .origin = {1, 2, 3}, .x_axis = {0, 1, 0}, .y_axis = {0, 0, 1}}));
    // A copy, not a reference, because it must hold the old values while the header changes. It
    // serves the refused coordinate system here and the refused dimension style further down.
    const Header before = d.header;
    EXPECT_FALSE(d.setCurrentUcs("ROOF"));
    EXPECT_EQ(d.header.ucsname, before.ucsname);
    EXPECT_EQ(d.header.ucsorg, before.ucsorg);
    ASSERT_TRUE(d.setCurrentUcs("WALL"));
    EXPECT_EQ(d.header.ucsname, "WALL");
    EXPECT_EQ(d.header.ucsorg, (Vec3{1, 2, 3}));
    EXPECT_EQ(d.header.ucsxdir, (Vec3{0, 1, 0}));
    EXPECT_EQ(d.header.ucsydir, (Vec3{0, 0, 1}));
    EXPECT_EQ(d.ucss.find("WALL")->flags & 64, 64);

    ASSERT_TRUE(d.addDimStyle(DimStyle{.name = "ARCH", .dimasz = 0.5}));
    EXPECT_FALSE(d.setDimStyleByName("MISSING"));
    EXPECT_EQ(d.header.current_dimstyle.name, before.current_dimstyle.name);
    ASSERT_TRUE(d.setDimStyleByName("ARCH"));
    EXPECT_EQ(d.header.current_dimstyle.name, "ARCH");
    EXPECT_EQ(d.header.current_dimstyle.dimasz, 0.5);
    // The header must carry the handle of the stored record; the style passed in above was given
    // none.
    EXPECT_EQ(d.header.current_dimstyle.handle, d.dimstyles.find("ARCH")->handle);
}

TEST(TableRecords, ViewportsGoByNameAndTheOtherKindsByHandle) {
    Drawing d;
    EXPECT_FALSE(d.removeVport(""));
    EXPECT_FALSE(d.removeVport("MISSING"));
    // A new drawing already holds a viewport named "0", so no add is needed first.
    ASSERT_TRUE(d.removeVport("0"));
    EXPECT_EQ(d.vports.find("0"), nullptr);

    ASSERT_TRUE(d.addUcs(Ucs{.name = "A"}));
    ASSERT_TRUE(d.addUcs(Ucs{.name = "B"}));
    const Ucs b = *d.ucss.find("B");
    // The handle decides, whatever the given record is called; a record without a name removes nothing.
    EXPECT_FALSE(d.removeByHandle(d.ucss, Ucs{.handle = b.handle, .name = ""}));
    EXPECT_FALSE(d.removeByHandle(d.ucss, Ucs{.handle = 9999, .name = "B"}));
    ASSERT_TRUE(d.removeByHandle(d.ucss, Ucs{.handle = b.handle, .name = "OTHER"}));
    EXPECT_EQ(d.ucss.find("B"), nullptr);
    // The list's own record may be given.
    ASSERT_TRUE(d.removeByHandle(d.ucss, *d.ucss.find("A")));
    EXPECT_TRUE(d.ucss.empty());
}

TEST(Header, SwitchesTakeOnlyZeroAndOneAndThicknessIsAMagnitude) {
    Header h;
    EXPECT_EQ(h.setQtextmode(1), 0);
    // 2 is ignored, and the call still returns the current value, 1.
    EXPECT_EQ(h.setQtextmode(2), 1);
    EXPECT_EQ(h.qtextmode, 1);
    EXPECT_EQ(h.setLimcheck(-1), 0);
    EXPECT_EQ(h.limcheck, 0);
    EXPECT_EQ(h.setLimcheck(1), 0);
    EXPECT_EQ(h.limcheck, 1);

    Entity e;
    // The sign is dropped on storing, so the next call returns 2.5 rather than -2.5.
    EXPECT_EQ(e.setThickness(-2.5), 0);
    EXPECT_EQ(e.thickness, 2.5);
    EXPECT_EQ(e.setThickness(4), 2.5);
}

TEST(TableRecords, UpdatesRemovalsAndLayerSwitches) {
    Drawing d;
    EXPECT_TRUE(d.addLayer(Layer{.name = "WALLS", .color = Color{3}}));
    EXPECT_FALSE(d.addLayer(Layer{.name = "WALLS"}));
    EXPECT_FALSE(d.addLayer(Layer{.name = ""}));
    // "NONAME" is an ordinary name for a layer, but a linetype called that is stored under a
    // generated name instead.
    EXPECT_TRUE(d.addLayer(Layer{.name = "NONAME"}));
    EXPECT_NE(d.layers.find("NONAME"), nullptr);
    Ltype unnamed;
    unnamed.name = "NONAME";
    EXPECT_TRUE(d.addLtype(unnamed));
    EXPECT_NE(d.ltypes.find("wqLTYPE0"), nullptr);

    // The empty linetype is replaced by CONTINUOUS, and updating an unknown layer fails rather
    // than adding it.
    EXPECT_TRUE(d.updateLayer(Layer{.name = "WALLS", .flags = 4, .color = Color{5}, .linetype = ""}));
    EXPECT_EQ(d.layers.find("WALLS")->linetype, "CONTINUOUS");
    EXPECT_EQ(d.layers.find("WALLS")->color.number, 5);
    EXPECT_FALSE(d.updateLayer(Layer{.name = "MISSING"}));
    EXPECT_TRUE(d.removeLayer("WALLS"));
    EXPECT_FALSE(d.removeLayer(""));

    Vport vp;
    vp.name = "0";
    vp.view_height = 10;
    vp.aspect_ratio = 1.5;
    vp.flags = 64;
    ASSERT_TRUE(d.updateVport(vp));
    // The centre comes from the view's size: half the width, 10 × 1.5 / 2 = 7.5, and half the
    // height, 5. The flag 64 passed in is not kept.
    EXPECT_EQ(d.vports.find("0")->view_center, (Vec3{7.5, 5, 0}));
    EXPECT_EQ(d.vports.find("0")->flags, 0);
    EXPECT_EQ(d.vports.find("0")->handle, 0u);

    // 511 sets the nine lowest bits. Thawing clears 1, 128 and 256, leaving 126; freezing sets 1
    // and 128 again but not 256, giving 255.
    Layer layer{.flags = 511};
    layer.thaw();
    EXPECT_EQ(layer.flags, 126);
    layer.freeze();
    EXPECT_EQ(layer.flags, 126 | 129);

    Ltype shaped;
    shaped.name = "SHAPED";
    shaped.dash_count = 1;
    shaped.dashes = {LtypeDash{.element_type = 2}};
    // `reported` gives a plain solid line in place of a linetype whose element is not a simple
    // dash.
    EXPECT_EQ(shaped.reported().name, "CONTINUOUS");
    EXPECT_EQ(shaped.reported().description, "Solid Line");
}

TEST(TableRecords, AViewportsExtraBlockIsKeptAsSetAndHandedOutWhole) {
    Vport vp;
    VportExtra out;
    // No extra block has been set yet, so these are the defaults handed out for a fresh viewport.
    wq_vport_get_extra(&vp, out);
    EXPECT_EQ(out.count, 1);
    EXPECT_EQ(out.real, 0.4);
    EXPECT_EQ(out.code, 4);
    EXPECT_EQ(out.flag, 0);
    EXPECT_TRUE(out.text.isEmpty());

    const Vec3 points[] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // Three points and 200 characters exceed what is kept: the third point is dropped and the text
    // is cut to 127 characters.
    wq_vport_set_extra(&vp, points, 3, 2.5, 7, 1, QString(200, QLatin1Char('x')));
    wq_vport_get_extra(&vp, out);
    EXPECT_EQ(out.count, 2);  // at most two points
    EXPECT_EQ(out.points[1], (Vec3{4, 5, 6}));
    EXPECT_EQ(out.real, 2.5);
    EXPECT_EQ(out.code, 7);
    EXPECT_EQ(out.flag, 1);
    EXPECT_EQ(out.text.size(), 127);

    // Setting on a null viewport does nothing, and getting from one leaves the caller's record as
    // it was, so its count stays 9.
    wq_vport_set_extra(nullptr, points, 1, 0, 0, 0, {});
    VportExtra untouched{.count = 9};
    wq_vport_get_extra(nullptr, untouched);
    EXPECT_EQ(untouched.count, 9);
}
