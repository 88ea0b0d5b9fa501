// A drawing with every kind that the reader reads, written by our writers, read back and written
// again: the groups agree apart from handles, and the bytes do not depend on the C locale.
#include "bldmodel/cadkit/block_io.h"
#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/drawing_writer.h"
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/reader.h"

#include "platform/core/files.h"

#include "fixture.h"
#include "german_locale.h"
#include "independent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

using namespace cadkit;
using namespace cadkit_test;

namespace {

// The caller has to pair type and data, since both are stored as given and the checks later fetch
// the data through as<T>(). The default layer is the one everyKind() adds to its layer table;
// block contents pass "0" instead.
Entity entity(EntityType type, EntityData data, const QString& layer = QStringLiteral("WALLS")) {
    Entity e;
    e.type = type;
    e.layer_name = layer;
    e.data = std::move(data);
    return e;
}

Entity attrib(const QString& tag, const QString& value) {
    Attrib a;
    a.tag = tag;
    a.value = value;
    a.style = QStringLiteral("STANDARD");
    a.insertion_point = {1, 2, 0};
    a.height = 0.25;
    return entity(EntityType::Attrib, a);
}

/// A drawing with one entity of each kind that has a file form, and blocks that hold some.
Drawing everyKind() {
    Drawing d;
    Layer walls;
    walls.name = QStringLiteral("WALLS");
    walls.color.number = 3;
    d.addLayer(walls);
    // A new drawing already holds a viewport named "0", so the result of find is used directly.
    // Marking it active matters because the viewport table is written with the active record.
    d.vports.find(QStringLiteral("0"))->active = 1;

    // The entities are gathered here first so that one loop further down can give them the same
    // colour before they move into the drawing. With the two dimensions this makes 21 entities,
    // and the white circle added afterwards is the 22nd.
    std::vector<Entity> all;
    all.push_back(entity(EntityType::Line, Line{{0, 0, 0}, {10, 5, 0}}));
    all.push_back(entity(EntityType::Point, PointEnt{{-2, 1, 3}, 45, 0}));
    Text text;
    // The umlauts take the round trip beyond ASCII, so a wrong text encoding on either the writing
    // or the reading side shows up as a changed group.
    text.text = QStringLiteral("Heizkörper Süd");
    text.height = 2.5;
    text.rotation = 30;
    text.horizontal_alignment = 2;
    text.alignment_point = {5, 5, 0};
    all.push_back(entity(EntityType::Text, text));
    all.push_back(entity(EntityType::Arc, Arc{{1, 1, 0}, 2, 10, 80}));
    all.push_back(entity(EntityType::Circle, Circle{{3, 3, 0}, 1.5}));
    all.push_back(entity(EntityType::Ellipse, Ellipse{{0, 0, 0}, {4, 0, 0}, 0.5, 0, 180}));
    all.push_back(entity(EntityType::Face3d, Face3d{{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}, 5}));
    all.push_back(entity(EntityType::Solid, Solid{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    all.push_back(entity(EntityType::Trace, Trace{{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}}));
    all.push_back(entity(EntityType::Shape, Shape{{1, 2, 0}, 3, QStringLiteral("BOX"), 15, 1.25, 0}));
    all.push_back(entity(EntityType::Ray, Ray{{1, 1, 0}, {0.6, 0.8, 0}}));
    all.push_back(entity(EntityType::Xline, Xline{{2, 2, 0}, {0, 1, 0}}));
    Mtext mtext;
    mtext.insertion_point = {0, 20, 0};
    mtext.height = 2;
    mtext.width = 30;
    mtext.attachment = 1;
    mtext.text_pieces = {QStringLiteral("Erste Zeile, "), QStringLiteral("zweite"), QStringLiteral(" und Ende")};
    all.push_back(entity(EntityType::Mtext, mtext));
    all.push_back(
        entity(EntityType::Tolerance,
               Tolerance{QStringLiteral("STANDARD"), {4, 4, 0}, QStringLiteral("{\\Fgdt;j}%%v0.1"), {1, 0, 0}}));
    Insert insert;
    insert.block_name = QStringLiteral("DOOR");
    insert.insertion_point = {100, 50, 0};
    // Unequal scales, one of them negative, make a lost sign or a swap of x and y visible, which
    // equal factors would hide.
    insert.x_scale = -2;
    insert.y_scale = 3;
    insert.rotation = 30;
    insert.attribs_follow = 1;
    // The attribute list is absent until it is emplaced, so this has to come before the first
    // push_back through the arrow. attribs_follow is set by hand and has to agree with the list
    // being there.
    insert.attribs.emplace();
    insert.attribs->push_back(attrib(QStringLiteral("RAUM"), QStringLiteral("Küche")));
    insert.attribs->push_back(attrib(QStringLiteral("NR"), QStringLiteral("1.04")));
    all.push_back(entity(EntityType::Insert, std::move(insert)));
    const std::vector<Vec3> points{{0, 0, 0}, {5, 0, 0}, {5, 5, 0}};
    Polyline polyline = makePolyline(0, points, 0.1, 0);
    // A bulge is the tangent of a quarter of the arc's angle and belongs to the segment that
    // starts at its vertex. Here the stretch from (5, 0) to (5, 5) becomes an arc of about 106
    // degrees, while the other vertices keep the bulge that makePolyline gave them.
    polyline.vertices->at(1).as<Vertex>()->bulge = 0.5;
    all.push_back(entity(EntityType::Polyline, std::move(polyline)));
    // The two dimensions fill different fields: the rotated one uses def_point2, def_point3 and
    // rotation, the radius one def_point4 and leader_length. Together they cover more of the
    // dimension's groups than either would alone.
    Dimension linear;
    linear.dim_type = dim_types::kRotated;
    linear.text = QStringLiteral("12.50");
    linear.def_point2 = {0, 0, 0};
    linear.def_point3 = {12.5, 0, 0};
    linear.rotation = 0;
    all.push_back(entity(EntityType::Dimension, linear));
    Dimension radius;
    radius.dim_type = dim_types::kRadius;
    radius.def_point4 = {3, 4, 0};
    radius.leader_length = 1.5;
    all.push_back(entity(EntityType::Dimension, radius));
    Mline mline;
    mline.style_name = QStringLiteral("STANDARD");
    mline.scale = 1;
    mline.element_count = 2;
    // Gives the vertices (0, 0) and (10, 0). Their element lists have two entries, in step with
    // element_count, and the second entry also has a value in its second list, so that an empty
    // and a filled list both occur.
    for (int i = 0; i < 2; ++i) {
        MlineVertex v;
        v.point = {i * 10.0, 0, 0};
        v.direction = {1, 0, 0};
        v.miter = {0, 1, 0};
        v.elements = {{{0.5}, {}}, {{-0.5}, {0.25}}};
        mline.vertices.push_back(v);
    }
    all.push_back(entity(EntityType::Mline, mline));
    Leader leader;
    leader.vertices = {{0, 0, 0}, {5, 5, 0}, {8, 5, 0}};
    // The count is kept beside the list and is not derived from it, so it has to be changed
    // together with the points above.
    leader.vertex_count = 3;
    leader.text_height = 2;
    leader.text_width = 10;
    all.push_back(entity(EntityType::Leader, leader));
    Spline spline;
    spline.degree = 3;
    spline.flags = 8;
    // The number of knots has to be control points plus degree plus one, here 4 + 3 + 1 = 8. The
    // fourfold knots at both ends make the curve start and end on its outer control points.
    spline.knots = {0, 0, 0, 0, 1, 1, 1, 1};
    spline.control_points = {{0, 0, 0}, {1.0 / 3, 1, 0}, {2, 1, 0}, {3, 0, 0}};
    spline.knot_tolerance = 1e-10;
    all.push_back(entity(EntityType::Spline, spline));
    // The loop takes references because it changes the colour and then moves the entity out.
    // Afterwards the vector holds moved-from shells and must not be read again.
    for (Entity& e : all) {
        e.color.number = 5;
        d.addEntity(std::move(e));
    }
    // White as the program holds it once read: written 7, read back 0.
    Entity white = entity(EntityType::Circle, Circle{{9, 9, 0}, 1});
    white.color.number = 0;
    // This circle goes in after the loop so that it does not get colour 5, and it goes in last
    // because the round trip test looks for it with entities().back(). An entity added below it
    // would break that check.
    d.addEntity(std::move(white));

    // KNOB holds no insert and is appended before DOOR, which inserts it, so the nested reference
    // points back to a block that is already in the drawing.
    Block knob;
    knob.name = QStringLiteral("KNOB");
    knob.entities.push_back(entity(EntityType::Circle, Circle{{0, 0, 0}, 0.2}, QStringLiteral("0")));
    knob.entities.back().color.number = kDisplayByBlock;  // written 0, read back as the display's "by block"
    d.blocks.append(std::move(knob));
    Block door;
    door.name = QStringLiteral("DOOR");
    door.flags = 2;
    door.base_point = {10, 5, 0};
    Attdef def;
    def.tag = QStringLiteral("RAUM");
    def.prompt = QStringLiteral("Raumname");
    def.default_value = QStringLiteral("-");
    def.style = QStringLiteral("STANDARD");
    // DOOR gets four entities: an attribute definition, a line, an ellipse and an insert. The
    // ellipse is left out when written, which is why the block has three entities once it is read
    // back.
    door.entities.push_back(entity(EntityType::Attdef, def, QStringLiteral("0")));
    door.entities.push_back(entity(EntityType::Line, Line{{0, 0, 0}, {1, 0, 0}}, QStringLiteral("0")));
    door.entities.push_back(
        entity(EntityType::Ellipse, Ellipse{{0, 0, 0}, {1, 0, 0}, 0.5, 0, 360}, QStringLiteral("0")));
    Insert nested;
    nested.block_name = QStringLiteral("KNOB");
    door.entities.push_back(entity(EntityType::Insert, nested, QStringLiteral("0")));
    d.blocks.append(std::move(door));
    // Comes after both blocks have been appended, so that DOOR and the KNOB nested in it are both
    // there when the blocks are registered.
    registerBlocks(d);
    return d;
}

// The bytes stay in memory, so two writings can be compared without a file. The drawing is passed
// as non-const; the locale test builds a fresh one for its second writing, so that the two results
// start from the same state.
std::string write(Drawing& d) {
    GroupWriter out;
    writeDrawing(out, d);
    return out.bytes();
}

/// The groups of a file without its handles, which reading hands out anew.
std::vector<std::pair<std::string, std::string>> groupsWithoutHandles(const std::string& bytes) {
    std::vector<std::pair<std::string, std::string>> groups;
    std::vector<std::string> lines;
    std::size_t at = 0;
    // Splits at CR LF and steps over the pair with + 2. The bytes therefore have to end with that
    // pair, the last line included.
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    // A group is two lines, the code and then its value, so the index moves by two. The padding
    // before the code is removed, turning "  5" into "5", but the value keeps its own, which is
    // why a count is later compared as "     2". Groups 5 and 105 carry handles and are dropped as
    // whole pairs, so the remaining codes and values stay matched.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        std::string code = lines[i];
        code.erase(0, code.find_first_not_of(' '));
        if (code != "5" && code != "105")
            groups.emplace_back(code, lines[i + 1]);
    }
    return groups;
}

/// What the independent reader (the Debian package python3-ezdxf) makes of a file after its audit.
constexpr const char* kAudit = R"py(
import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print(json.dumps({
    "version": doc.dxfversion,
    "errors": [str(e.message) for e in auditor.errors],
    "vports": [[v.dxf.name, v.dxf.center[0], v.dxf.center[1], v.dxf.height] for v in doc.viewports],
    "entities": len(doc.modelspace()),
    "blocks": sorted(b.name for b in doc.blocks if not b.name.startswith("*")),
}))
)py";

// Runs the audit script on the file at path. The caller takes an empty object as a sign that the
// script gave no result and checks for that before looking at single keys.
QJsonObject audited(const QString& path) {
    return independentJson(kAudit, {path});
}

}  // namespace

// Saves to a real file, checks the kinds left out and the absence of subclass markers, and then
// lets the other library open and audit the result. The first checks need no Python and so also
// run on a machine without the package.
TEST(RoundTrip, TheIndependentReaderOpensASavedDrawingOfEveryKindWithoutAuditErrors) {
    Drawing d = everyKind();
    // The viewport that a read drawing holds as the active one.
    Vport* active = d.vports.find(QStringLiteral("0"));
    ASSERT_NE(active, nullptr);
    active->active = 1;
    // These values come back at the end of the test as 12.5, -3.25 and 40. They are chosen by the
    // test itself, so a viewport filled in from defaults would not pass.
    active->view_center = {12.5, -3.25, 0};
    active->view_height = 40;
    // The folder is deleted when this object goes out of scope, so it has to live until the audit
    // has read the file.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("alles.dxf"));
    QString error;
    std::map<QString, int> leftOut;
    ASSERT_TRUE(saveDrawing(d, path, &error, &leftOut)) << error.toStdString();
    // The kinds that came after Release 12 cannot be held by its form: they are left out and counted,
    // in blocks too (the door holds an ellipse).
    EXPECT_EQ(kindCountText(leftOut),
              "ELLIPSE: 2, LEADER: 1, MLINE: 1, MTEXT: 1, RAY: 1, SPLINE: 1, TOLERANCE: 1, XLINE: 1");
    // The drawing has 22 entities at the top level and 8 of them are left out, so 14 should be
    // found in model space. The text above adds up to nine because it also counts the ellipse
    // inside DOOR, which is not a top-level entity.
    const int heldAtTop = static_cast<int>(d.entities().size()) - 8;

    // The records and the kinds go without subclass markers.
    const std::string bytes = write(d);
    for (const std::string_view marker : {"AcDbSymbolTable", "AcDbLine", "AcDbBlockBegin", "AcDbViewportTableRecord",
                                          "AcDbLayerTableRecord", "AcDbBlockReference", "AcDbMText"})
        EXPECT_EQ(bytes.find(marker), std::string::npos) << marker;

    // Skipping leaves the test at once, so the checks that work without the package have to stand
    // above this line.
    if (independentReaderMissing())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const QJsonObject view = audited(path);
    ASSERT_FALSE(view.isEmpty());
    EXPECT_EQ(view["version"].toString(), "AC1009");
    EXPECT_TRUE(view["errors"].toArray().isEmpty()) << QJsonDocument(view["errors"].toArray()).toJson().toStdString();
    // The viewport is read with its own values, not the reader's defaults.
    const QJsonArray vports = view["vports"].toArray();
    ASSERT_EQ(vports.size(), 1);
    // The name is compared in upper case, so that its spelling in the file or in the library does
    // not matter.
    EXPECT_EQ(vports[0].toArray()[0].toString().toUpper(), "*ACTIVE");
    EXPECT_DOUBLE_EQ(vports[0].toArray()[1].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(vports[0].toArray()[2].toDouble(), -3.25);
    EXPECT_DOUBLE_EQ(vports[0].toArray()[3].toDouble(), 40);
    EXPECT_EQ(view["entities"].toInt(), heldAtTop);
    // The script sorts the names and drops those starting with an asterisk, so the layout blocks
    // do not appear and the order is fixed.
    EXPECT_EQ(view["blocks"].toArray(), QJsonArray({"DOOR", "KNOB"}));
}

// Writes a drawing, reads the bytes into a fresh one and writes that again. Comparing the two
// outputs catches values that the writer and the reader treat differently, but not a mistake both
// make in the same way; the tests with the independent reader are there for that.
TEST(RoundTrip, EveryKindIsWrittenReadAndWrittenAgainToTheSameGroups) {
    Drawing original = everyKind();
    const std::string first = write(original);

    Drawing read;
    const ReadResult result = wq_dxf_read(QByteArrayView(first.data(), static_cast<qsizetype>(first.size())), read);
    ASSERT_TRUE(result.ok());
    // Nothing may be skipped here, because the writer has already left out the kinds that the form
    // cannot hold. A skipped entity would mean that the writer produces something our own reader
    // does not know.
    EXPECT_TRUE(result.skipped.empty()) << result.skippedText().toStdString();
    EXPECT_TRUE(result.warnings.empty()) << result.warningText().toStdString();
    // Builds the expected kinds from the order of the EntityType values: those below Leader are
    // held by the file form, Leader and those after it are left out. Of the 22 entities 14 remain.
    // A new kind that the form can hold has to stand before Leader in the enum, or this list comes
    // out too short.
    std::vector<EntityType> held;
    for (const Entity& e : original.entities())
        if (static_cast<int>(e.type) < static_cast<int>(EntityType::Leader))
            held.push_back(e.type);
    ASSERT_EQ(read.entities().size(), held.size());
    for (std::size_t i = 0; i < read.entities().size(); ++i)
        EXPECT_EQ(read.entities()[i].type, held[i]) << i;
    EXPECT_EQ(read.entities().back().color.number, 0);
    ASSERT_EQ(read.blocks.size(), 2u);
    // The colour went out as 0 and comes back as the display's own number for "by block". It must
    // not become 0 in memory, because for an entity that means white, as with the circle above.
    EXPECT_EQ(read.blocks.find(QStringLiteral("KNOB"))->entities[0].color.number, kDisplayByBlock);
    EXPECT_EQ(read.blocks.find(QStringLiteral("DOOR"))->entities.size(), 3u);

    const std::string second = write(read);
    const auto a = groupsWithoutHandles(first);
    const auto b = groupsWithoutHandles(second);
    // Equal sizes have to be settled first, because the loop below uses one index for both lists.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The viewport table counts the records held: the drawing read back holds the viewport it read besides its
        // own two, though only that one, the active one, is written again.
        if (i > 0 && a[i - 1] == std::pair<std::string, std::string>{"2", "VPORT"} && a[i].first == "70") {
            // The spaces are part of the value, since groupsWithoutHandles strips the padding of
            // codes but not of values.
            EXPECT_EQ(a[i].second, "     2");
            EXPECT_EQ(b[i].second, "     3");
            continue;
        }
        // Stops at the first difference. One missing or extra group shifts everything after it, so
        // later messages would only repeat the same fault.
        ASSERT_EQ(a[i], b[i]) << "group " << i;
    }
}

// Writes the same drawing under the C locale and under a German one and compares the bytes. A
// number formatted through the locale would turn 2.5 into 2,5, which another program could not
// read as a number.
TEST(RoundTrip, TheBytesDoNotDependOnTheLocale) {
    Drawing inC = everyKind();
    const std::string c = write(inC);
    if (!cadkit_test::switchToGermanNumbers())
        GTEST_SKIP() << "no German locale on this machine";
    // The probe is taken while the German locale is active. It shows that the switch took effect,
    // since equal bytes would prove nothing if the locale had stayed as it was.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    Drawing inGerman = everyKind();
    const std::string german = write(inGerman);
    // The locale belongs to the whole process. It is set back before the checks, because a failing
    // ASSERT leaves the test and would otherwise hand German numbers to the tests that follow.
    std::setlocale(LC_ALL, "C");
    ASSERT_STREQ(probe, "0,5");  // the locale really writes decimal commas
    EXPECT_EQ(german, c);
}

namespace {

using cadkit_test::Group;
using cadkit_test::groups;
using cadkit_test::section;

// Seventeen significant digits are enough to get the same double back, and QString::number writes
// a decimal point whatever the locale is.
std::string num(double v) {
    return QString::number(v, 'g', 17).toStdString();
}

std::string point(int code, double x, double y, double z = 0) {
    return groups({{code, num(x)}, {code + 10, num(y)}, {code + 20, num(z)}});
}

// A text of "-" leaves group 1 out altogether, while an empty text writes the group with nothing
// in it. The plan uses both, as well as a single blank, since these are three different things in
// a file.
std::string dimension(int type, const std::string& text, const std::string& points) {
    std::string d = groups({{0, "DIMENSION"}, {8, "BEMASSUNG"}, {2, ""}, {70, std::to_string(type)}});
    if (text != "-")
        d += groups({{1, text}});
    return d + points;
}

/// A plan of every kind the reader reads, as a drawing program of the later releases writes it.
std::string planOfEveryKind() {
    // The plan claims a later version than the AC1009 our writer produces. That is why it can
    // contain kinds that are read from it but are missing from the saved copy.
    const std::string header = section("HEADER", groups({{9, "$ACADVER"}, {1, "AC1015"}}));
    const std::string layers = section("TABLES", groups({{0, "TABLE"},
                                                         {2, "LAYER"},
                                                         {70, "3"},
                                                         {0, "LAYER"},
                                                         {2, "WAENDE"},
                                                         {70, "0"},
                                                         {62, "7"},
                                                         {6, "CONTINUOUS"},
                                                         {0, "LAYER"},
                                                         {2, "BEMASSUNG"},
                                                         {70, "0"},
                                                         {62, "3"},
                                                         {6, "CONTINUOUS"},
                                                         {0, "ENDTAB"}}));
    // Wraps a body in BLOCK and ENDBLK with its base point at the origin. The path group is
    // written only if a path is given, and the flags are passed separately, so a block can have a
    // path without being an external reference.
    const auto block = [](const std::string& name, const std::string& path, int flags, const std::string& body) {
        std::string b = groups({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, std::to_string(flags)}}) + point(10, 0, 0);
        if (!path.empty())
            b += groups({{1, path}});
        return b + body + groups({{0, "ENDBLK"}, {8, "0"}});
    };
    const auto insert = [](const std::string& name, double x, double y, const std::string& rest = {}) {
        return groups({{0, "INSERT"}, {8, "WAENDE"}, {2, name}}) + point(10, x, y) + rest;
    };
    // GESCHOSS inserts ZIMMER, which inserts FENSTER, so the nesting is three deep, with scale and
    // rotation on the way. NACHBAR has a path, flag 4 and no content; "points" has a path too, but
    // flag 0 and a line of its own, so a path alone must not make a block an external reference.
    const std::string blocks = section(
        "BLOCKS", block("FENSTER", "", 0, cadkit_test::line("0", 0, 0, 1, 0)) +
                      block("ZIMMER", "", 0,
                            insert("FENSTER", 1, 0) + groups({{0, "CIRCLE"}, {8, "0"}}) + point(10, 0.5, 0.5) +
                                groups({{40, "0.25"}})) +
                      block("GESCHOSS", "", 0, insert("ZIMMER", 2, 0, groups({{41, "2"}, {42, "2"}, {50, "90"}}))) +
                      block("NACHBAR", "nachbar.dwg", 4, "") +
                      block("points", "points", 0, cadkit_test::line("0", 0, 0, 0, 1)) +
                      block("SCHILD", "", 2,
                            groups({{0, "ATTDEF"}, {8, "0"}}) + point(10, 0, 0) +
                                groups({{40, "0.2"}, {1, "-"}, {3, "Raum"}, {2, "RAUM"}, {70, "0"}}) +
                                // Neither a default nor a prompt: both stay empty, not a blank.
                                groups({{0, "ATTDEF"}, {8, "0"}}) + point(10, 0, -1) +
                                groups({{40, "0.2"}, {1, ""}, {3, ""}, {2, "NR"}, {70, "0"}})));

    // Seven dimensions whose type numbers differ in their low three bits, running from 0 to 6: 161
    // is 128 + 32 + 1 and 198 is 128 + 64 + 6. The descriptions compare the whole number, so the
    // higher bits have to survive saving as well.
    const std::string dims =
        dimension(32, "-",
                  point(10, 0, 5) + point(11, 5, 5.5) + point(13, 0, 0) + point(14, 10, 0) + groups({{50, "30"}})) +
        dimension(161, "", point(10, 0, -2) + point(11, 5, -2.5) + point(13, 0, 0) + point(14, 10, 0)) +
        dimension(34, "<>%%d",
                  point(10, 0, 0) + point(11, 3, 3) + point(13, 5, 0) + point(14, 0, 0) + point(15, 0, 5) +
                      point(16, 4, 4)) +
        dimension(163, "\\U+2300 20", point(10, -1, 0) + point(11, 0, 0) + point(15, 1, 0) + groups({{40, "0.5"}})) +
        dimension(164, " ", point(10, 0, 0) + point(11, 1, 1) + point(15, 2, 2) + groups({{40, "1.5"}})) +
        dimension(37, "-", point(10, 1, 1) + point(11, 2, 2) + point(13, 3, 0) + point(14, 0, 3) + point(15, 0, 0)) +
        dimension(198, "-", point(10, 0, 0) + point(11, 7, 2) + point(13, 6, 1) + point(14, 7, 2));
    // The first text has both alignment groups, the second none and the third only group 73, so
    // the alignment point is tested with and without effect. The last word is split into two
    // literals because a hex escape takes in as many hex digits as follow, and the "c" of "che"
    // would become part of it.
    const std::string texts = groups({{0, "TEXT"}, {8, "WAENDE"}, {1, "Mitte"}, {40, "0.5"}, {72, "1"}, {73, "2"}}) +
                              point(10, 1, 1) + point(11, 2, 2) +
                              groups({{0, "TEXT"}, {8, "WAENDE"}, {1, "%%uMASTER"}, {40, "0.4"}}) + point(10, 0, 8) +
                              groups({{0, "TEXT"},
                                      {8, "WAENDE"},
                                      {1, "\\U+03A9 5 m\xb2 \\U+2192 K\xfc"
                                          "che"},
                                      {40, "0.3"},
                                      {73, "3"}}) +
                              point(10, 0, 9) + point(11, 4, 9);
    // The four corners use consecutive codes from first on. The last one lies at (2, 1.5) and not
    // at (2, 1), so the points differ in a way that shows a swapped pair.
    const auto corners = [&](const char* kind, int first) {
        return groups({{0, kind}, {8, "WAENDE"}}) + point(first, 0, 0) + point(first + 1, 2, 0) +
               point(first + 2, 0, 1) + point(first + 3, 2, 1.5);
    };
    const std::string plain =
        groups({{0, "POINT"}, {8, "WAENDE"}}) + point(10, 3, 4, 1) + groups({{0, "ARC"}, {8, "WAENDE"}}) +
        point(10, 1, 1) + groups({{40, "2"}, {50, "10"}, {51, "280"}}) + corners("SOLID", 10) + corners("TRACE", 10) +
        corners("3DFACE", 10) + groups({{0, "SHAPE"}, {8, "WAENDE"}, {2, "BOX"}}) + point(10, 6, 6) +
        groups({{40, "1.5"}});
    // One each of the eight kinds that saving leaves out, in line with the count the test expects.
    // They have to be read without being skipped, but their values are not compared, since
    // describe() drops them. The spline's counts fit its lists: four knots and two control points
    // for degree 1, as 2 + 1 + 1 = 4.
    const std::string later =
        groups({{0, "ELLIPSE"}, {8, "WAENDE"}, {100, "AcDbEllipse"}}) + point(10, 0, 0) + point(11, 4, 0) +
        groups({{40, "0.5"}, {41, "0"}, {42, "3.14159"}}) + groups({{0, "RAY"}, {8, "WAENDE"}}) + point(10, 0, 0) +
        point(11, 1, 0) + groups({{0, "XLINE"}, {8, "WAENDE"}}) + point(10, 0, 0) + point(11, 0, 1) +
        groups({{0, "TOLERANCE"}, {8, "WAENDE"}, {3, "STANDARD"}, {1, "{\\Fgdt;j}%%v0.1"}}) + point(10, 4, 4) +
        groups({{0, "MLINE"}, {8, "WAENDE"}, {2, "STANDARD"}, {72, "2"}, {73, "2"}}) + point(10, 0, 0) +
        point(11, 0, 0) + point(11, 10, 0) +
        groups(
            {{0, "MTEXT"}, {8, "WAENDE"}, {100, "AcDbMText"}, {40, "0.5"}, {1, "{\\fArial|b1;Fett}\\PZeile %%c 20"}}) +
        point(10, 3, 3) + groups({{101, "Embedded Object"}, {70, "1"}}) + point(10, 1, 0) + groups({{40, "99"}}) +
        groups({{0, "LEADER"}, {8, "WAENDE"}, {100, "AcDbLeader"}, {76, "2"}}) + point(10, 0, 0) + point(10, 1, 1) +
        groups({{0, "SPLINE"},
                {8, "WAENDE"},
                {100, "AcDbSpline"},
                {70, "8"},
                {71, "1"},
                {72, "4"},
                {73, "2"},
                {40, "0"},
                {40, "0"},
                {40, "1"},
                {40, "1"}}) +
        point(10, 0, 0) + point(10, 1, 1);
    // The vertices are entities of their own that belong to the polyline above them until SEQEND
    // closes the run, so their order in the string matters.
    const std::string polyline = groups({{0, "POLYLINE"}, {8, "WAENDE"}, {66, "1"}, {70, "1"}}) + point(10, 0, 0) +
                                 groups({{0, "VERTEX"}, {8, "WAENDE"}}) + point(10, 0, 0) +
                                 groups({{0, "VERTEX"}, {8, "WAENDE"}}) + point(10, 4, 0) +
                                 groups({{0, "VERTEX"}, {8, "WAENDE"}}) + point(10, 4, 3) +
                                 groups({{0, "SEQEND"}, {8, "WAENDE"}});
    // SCHILD comes last because its attributes follow it directly as separate entities, up to the
    // SEQEND. An entity placed between the insert and that SEQEND would break the sequence.
    const std::string inserts = insert("GESCHOSS", 10, 10, groups({{41, "1.5"}, {42, "1.5"}})) +
                                insert("NACHBAR", 0, 20) + insert("points", 5, 20) +
                                insert("SCHILD", 8, 8, groups({{66, "1"}})) + groups({{0, "ATTRIB"}, {8, "WAENDE"}}) +
                                point(10, 8, 8) +
                                groups({{40, "0.2"},
                                        {1, "K\xfc"
                                            "che \\U+2300"},
                                        {2, "RAUM"},
                                        {70, "0"}}) +
                                // An attribute whose value was left empty.
                                groups({{0, "ATTRIB"}, {8, "WAENDE"}}) + point(10, 8, 7) +
                                groups({{40, "0.2"}, {1, ""}, {2, "NR"}, {70, "0"}, {0, "SEQEND"}, {8, "WAENDE"}});
    const std::string entities = section("ENTITIES", cadkit_test::line("WAENDE", 0, 0, 10, 0) + plain + dims + texts +
                                                         later + polyline + inserts);
    return header + layers + blocks + entities + groups({{0, "EOF"}});
}

/// What a drawing holds, kind by kind, as the independent reader's script below describes it too.
QJsonArray describeEntity(const Entity& e);

QJsonArray pointOf(const Vec3& p) {
    return {p.x, p.y, p.z};
}

QJsonArray describeEntity(const Entity& e) {
    // The name is a view with a length and need not end in a zero byte, so the size is handed over
    // along with the pointer.
    const KindInfo* kind = kindByType(e.type);
    QJsonArray d{QString::fromLatin1(kind->name.data(), static_cast<qsizetype>(kind->name.size())), e.layer_name};
    // as<T>() gives a null pointer when the entity holds another type, so the first match decides.
    // The values are compared by position, so their order has to be the same as in the branch for
    // this kind in kDescribe; a new field has to be added in both places.
    if (const Line* l = e.as<Line>())
        d << pointOf(l->start) << pointOf(l->end);
    else if (const Circle* c = e.as<Circle>())
        d << pointOf(c->center) << c->radius;
    else if (const PointEnt* p = e.as<PointEnt>())
        d << pointOf(p->position);
    else if (const Arc* a = e.as<Arc>())
        d << pointOf(a->center) << a->radius << a->start_angle << a->end_angle;
    else if (const Solid* f = e.as<Solid>())
        d << pointOf(f->corner1) << pointOf(f->corner2) << pointOf(f->corner3) << pointOf(f->corner4);
    else if (const Trace* f = e.as<Trace>())
        d << pointOf(f->corner1) << pointOf(f->corner2) << pointOf(f->corner3) << pointOf(f->corner4);
    else if (const Face3d* f = e.as<Face3d>())
        d << pointOf(f->corner1) << pointOf(f->corner2) << pointOf(f->corner3) << pointOf(f->corner4);
    else if (const Shape* h = e.as<Shape>())
        d << h->name << pointOf(h->insertion_point) << h->size;
    else if (const Text* t = e.as<Text>())
        d << t->text << pointOf(t->insertion_point) << t->height << t->horizontal_alignment << t->vertical_alignment
          << pointOf(t->horizontal_alignment || t->vertical_alignment ? t->alignment_point : Vec3{});
    else if (const Dimension* m = e.as<Dimension>())
        d << m->dim_type << m->text << pointOf(m->def_point) << pointOf(m->text_point) << pointOf(m->def_point2)
          << pointOf(m->def_point3) << pointOf(m->def_point4) << pointOf(m->arc_point) << m->leader_length
          << m->rotation;
    else if (const Insert* i = e.as<Insert>()) {
        // A missing list and an empty one both give an empty array. An attribute without a style
        // counts as STANDARD: the plan's attributes have no group for it, and the description must
        // not differ just because one side fills in the name.
        QJsonArray attribs;
        if (i->attribs)
            for (const Entity& a : *i->attribs)
                attribs << QJsonArray{a.as<Attrib>()->tag, a.as<Attrib>()->value,
                                      a.as<Attrib>()->style.isEmpty() ? "STANDARD" : a.as<Attrib>()->style};
        // A sequence ends on the layer of its owner.
        d << i->block_name << pointOf(i->insertion_point) << i->x_scale << i->y_scale << i->rotation << attribs
          << (attribs.isEmpty() ? QString() : e.layer_name);
    } else if (const Attdef* a = e.as<Attdef>()) {
        d << a->tag << a->default_value << a->prompt << pointOf(a->insertion_point);
    } else if (const Polyline* p = e.as<Polyline>()) {
        QJsonArray vertices;
        if (p->vertices)
            for (const Entity& v : *p->vertices)
                vertices << pointOf(v.as<Vertex>()->point);
        d << p->flags << vertices << e.layer_name;
    }
    return d;
}

// Names in leaveOut are dropped at the top level but not inside blocks. That is enough for the
// plan, whose blocks hold lines, circles, inserts and attribute definitions, all of which can be
// saved.
QJsonObject describe(const Drawing& drawing, const std::map<QString, int>& leaveOut = {}) {
    QJsonArray entities;
    for (const Entity& e : drawing.entities())
        if (const KindInfo* kind = kindByType(e.type);
            kind && !leaveOut.contains(QString::fromLatin1(kind->name.data(), qsizetype(kind->name.size()))))
            entities << describeEntity(e);
    QJsonObject blocks;
    for (const Block& b : drawing.blocks) {
        QJsonArray inside;
        for (const Entity& e : b.entities)
            inside << describeEntity(e);
        // Blocks are keyed by name, so their order in the file does not matter. The path is given
        // only for an external reference, matching the script's test of flag 4; "points" therefore
        // shows an empty path.
        blocks[b.name] = QJsonArray{b.isXref() ? b.xref_path : QString(), inside};
    }
    QJsonArray layers;
    for (const Layer& l : drawing.layers)
        layers << l.name.toUpper();
    return {{"entities", entities}, {"blocks", blocks}, {"layers", layers}};
}

// Mirrors describeEntity() and describe() field by field, filling in 0 or an empty text where a
// group is absent. t() resolves the \U+ escapes, so the comparison is between characters and not
// between spellings. Blocks starting with an asterisk are passed over, as they have no counterpart
// on our side.
constexpr const char* kDescribe = R"py(
import ezdxf, json, sys
from ezdxf.lldxf.encoding import decode_dxf_unicode
doc = ezdxf.readfile(sys.argv[1])
def p(v): return [v[0], v[1], v[2]] if len(v) > 2 else [v[0], v[1], 0.0]
def t(s): return decode_dxf_unicode(s)
def entity(e):
    k, x = e.dxftype(), e.dxf
    d = [k, x.layer]
    if k == "LINE": d += [p(x.start), p(x.end)]
    elif k == "CIRCLE": d += [p(x.center), x.radius]
    elif k == "POINT": d += [p(x.location)]
    elif k == "ARC": d += [p(x.center), x.radius, x.start_angle, x.end_angle]
    elif k in ("SOLID", "TRACE", "3DFACE"): d += [p(x.vtx0), p(x.vtx1), p(x.vtx2), p(x.vtx3)]
    elif k == "SHAPE": d += [x.name, p(x.insert), x.size]
    elif k == "TEXT":
        aligned = x.halign or x.valign
        d += [t(x.text), p(x.insert), x.height, x.halign, x.valign, p(x.align_point) if aligned else [0.0, 0.0, 0.0]]
    elif k == "DIMENSION":
        d += [x.dimtype, t(x.get("text", "")), p(x.defpoint), p(x.text_midpoint), p(x.get("defpoint2", (0, 0, 0))),
              p(x.get("defpoint3", (0, 0, 0))), p(x.get("defpoint4", (0, 0, 0))), p(x.get("defpoint5", (0, 0, 0))),
              x.get("leader_length", 0.0), x.get("angle", 0.0)]
    elif k == "INSERT":
        d += [x.name, p(x.insert), x.xscale, x.yscale, x.rotation,
              [[a.dxf.tag, t(a.dxf.text), a.dxf.style] for a in e.attribs],
              e.seqend.dxf.layer if len(e.attribs) else ""]
    elif k == "ATTDEF": d += [x.tag, t(x.text), t(x.prompt), p(x.insert)]
    elif k == "POLYLINE":
        d += [x.flags, [p(v.dxf.location) for v in e.vertices], e.seqend.dxf.layer]
    return d
blocks = {}
for b in doc.blocks:
    if b.name.startswith("*"): continue
    path = b.block.dxf.get("xref_path", "") if b.block.dxf.flags & 4 else ""
    blocks[b.name] = [path, [entity(e) for e in b]]
print(json.dumps({"entities": [entity(e) for e in doc.modelspace()], "blocks": blocks,
                  "layers": [l.dxf.name.upper() for l in doc.layers],
                  "errors": [str(e.message) for e in doc.audit().errors]}))
)py";

/// Whether two descriptions agree: texts exactly, numbers within 1e-6.
bool agree(const QJsonValue& a, const QJsonValue& b, const QString& where, QStringList& faults) {
    if (a.isDouble() && b.isDouble()) {
        if (std::fabs(a.toDouble() - b.toDouble()) <= 1e-6)
            return true;
    } else if (a.isArray() && b.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        bool same = x.size() == y.size();
        // Stops at the first element that differs. The path grows with the depth:
        // "again/entities/0/2/1" is the y value of the first entity's start point, after its kind
        // at 0 and its layer at 1.
        for (qsizetype i = 0; same && i < x.size(); ++i)
            same = agree(x[i], y[i], where + QStringLiteral("/%1").arg(i), faults);
        if (same)
            return true;
        // With equal sizes the inner call has already noted the exact place, so nothing is added
        // here. With different sizes no element was compared, and the code runs on to the end,
        // where both arrays are noted whole.
        if (x.size() == y.size())
            return false;
    } else if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        bool same = x.keys() == y.keys();
        // Unlike the array loop this goes on after a difference, because the recursive call stands
        // before the old value of same. One run can therefore report faults in the entities and in
        // the blocks.
        for (const QString& k : x.keys())
            same = y.contains(k) && agree(x[k], y[k], where + QLatin1Char('/') + k, faults) && same;
        if (same)
            return true;
        if (x.keys() == y.keys())
            return false;
    } else if (a == b) {
        return true;
    }
    // Reached by numbers too far apart, by different texts or types, and by containers that differ
    // in size or keys. The two values are packed into an array because a JSON document can hold an
    // array or an object, but not a bare value.
    faults << where + QStringLiteral(": ") +
                  QString::fromUtf8(QJsonDocument(QJsonArray{a, b}).toJson(QJsonDocument::Compact));
    return false;
}

}  // namespace

// Reads the plan, saves it, and then has the saved file read by our reader and by the other
// library. Both results are held against the drawing first read, so an error that our reader and
// writer share can still come to light.
TEST(RoundTrip, APlanOfEveryKindReadsBackTheSameInOurReaderAndTheIndependentOne) {
    QTemporaryDir folder;
    // The external reference's drawing, and a file that only shares a block's name.
    core::writeFile(
        folder.filePath(QStringLiteral("nachbar.dxf")),
        QByteArray::fromStdString(
            section(
                "TABLES",
                groups(
                    {{0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "GRENZE"}, {70, "0"}, {62, "1"}, {0, "ENDTAB"}})) +
            section("ENTITIES", cadkit_test::line("GRENZE", 0, 0, 1, 1)) + groups({{0, "EOF"}})));
    core::writeFile(
        folder.filePath(QStringLiteral("points.dxf")),
        QByteArray::fromStdString(section("ENTITIES", cadkit_test::line("FREMD", 0, 0, 1, 1)) + groups({{0, "EOF"}})));
    const QString source = folder.filePath(QStringLiteral("plan.dxf"));
    core::writeFile(source, QByteArray::fromStdString(planOfEveryKind()));

    Drawing read;
    const ReadResult first = readDxfFile(source, read);
    ASSERT_TRUE(first.ok());
    EXPECT_TRUE(first.warnings.empty()) << first.warningText().toStdString();
    EXPECT_TRUE(first.skipped.empty()) << first.skippedText().toStdString();
    const QString saved = folder.filePath(QStringLiteral("saved.dxf"));
    QString error;
    std::map<QString, int> leftOut;
    ASSERT_TRUE(saveDrawing(read, saved, &error, &leftOut)) << error.toStdString();
    EXPECT_EQ(kindCountText(leftOut),
              "ELLIPSE: 1, LEADER: 1, MLINE: 1, MTEXT: 1, RAY: 1, SPLINE: 1, TOLERANCE: 1, XLINE: 1");

    Drawing again;
    ASSERT_TRUE(readDxfFile(saved, again).ok());
    // The kinds left out are removed from the first drawing's description by the very map that
    // saving filled. The drawing read again needs no such list, since its file did not contain
    // them.
    const QJsonObject ours = describe(read, leftOut);
    QStringList faults;
    EXPECT_TRUE(agree(ours, describe(again), QStringLiteral("again"), faults)) << faults.join('\n').toStdString();

    if (independentReaderMissing())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    QJsonObject theirs = independentJson(kDescribe, {saved});
    ASSERT_FALSE(theirs.isEmpty());
    // take() removes the key as it reads it. The errors, and the layers below, have to go from the
    // object because agree() demands the same set of keys on both sides, which are then entities
    // and blocks.
    EXPECT_TRUE(theirs.take("errors").toArray().isEmpty());
    // The independent reader adds its default layer names; ours must all be there.
    const QJsonArray theirLayers = theirs.take("layers").toArray();
    for (const auto& layer : ours["layers"].toArray())
        EXPECT_TRUE(theirLayers.contains(layer)) << layer.toString().toStdString();
    QJsonObject mine = ours;
    mine.remove("layers");
    // The list still holds what the first comparison found; without clearing it, those lines would
    // appear again as faults of the other reader.
    faults.clear();
    EXPECT_TRUE(agree(mine, theirs, QStringLiteral("independent"), faults)) << faults.join('\n').toStdString();
}

TEST(Roundtrip, DimensionColoursReadAsWhiteAreWrittenAsWhiteAndByBlockAsByBlock) {
    // White is held as 0 once read, as a new style's "by block" is; what the file said is what is written again.
    const std::string file =
        section("HEADER",
                groups({{9, "$DIMCLRD"}, {70, "7"}, {9, "$DIMCLRE"}, {70, "0"}, {9, "$DIMCLRT"}, {70, "3"}})) +
        section("TABLES", groups({{0, "TABLE"},
                                  {2, "DIMSTYLE"},
                                  {0, "DIMSTYLE"},
                                  {2, "WHITE"},
                                  {176, "7"},
                                  {177, "0"},
                                  {178, "256"},
                                  {0, "ENDTAB"}})) +
        section("ENTITIES", "") + eof();
    Drawing d;
    ASSERT_TRUE(wq_dxf_read(QByteArrayView(file.data(), qsizetype(file.size())), d).ok());
    const DimStyle* white = d.dimstyles.find("WHITE");
    ASSERT_NE(white, nullptr);
    // The file's 7 is held as 0 and its 0 as kDisplayByBlock, for a named style as well as for the
    // header's current style.
    EXPECT_EQ(white->dimclrd, 0);
    EXPECT_EQ(white->dimclre, kDisplayByBlock);
    EXPECT_EQ(d.header.current_dimstyle.dimclrd, 0);
    // A style made anew keeps its default 0, which the file form reads as "by block".
    d.dimstyles.append(DimStyle{.name = QStringLiteral("NEW")});
    const auto written = groupsWithoutHandles(write(d));
    // Finds a group by code and value and looks after it for the wanted code, stopping at the next
    // 0 or 9, where another record or header variable begins. If that stretch lacks the code, the
    // search goes on to the next match; "none" comes back if there is no other. For "$DIMCLRD" and
    // "70" it gives the 7 that follows the name.
    const auto valueAfter = [&](const std::string& code, const std::string& value, const std::string& wanted) {
        for (std::size_t i = 0; i + 1 < written.size(); ++i)
            if (written[i].first == code && written[i].second == value)
                for (std::size_t k = i + 1; k < written.size() && written[k].first != "0" && written[k].first != "9";
                     ++k)
                    if (written[k].first == wanted)
                        return written[k].second;
        return std::string("none");
    };
    // Values come padded with spaces, which this removes from the front. erase returns a reference
    // to the parameter, but the lambda's deduced return type is a plain string, so the caller gets
    // a copy that outlives the call.
    const auto trimmed = [](std::string s) { return s.erase(0, s.find_first_not_of(' ')); };
    EXPECT_EQ(trimmed(valueAfter("9", "$DIMCLRD", "70")), "7");
    EXPECT_EQ(trimmed(valueAfter("9", "$DIMCLRE", "70")), "0");
    EXPECT_EQ(trimmed(valueAfter("9", "$DIMCLRT", "70")), "3");
    EXPECT_EQ(trimmed(valueAfter("2", "WHITE", "176")), "7");
    EXPECT_EQ(trimmed(valueAfter("2", "WHITE", "177")), "0");
    EXPECT_EQ(trimmed(valueAfter("2", "WHITE", "178")), "256");
    EXPECT_EQ(trimmed(valueAfter("2", "NEW", "176")), "0");
}
