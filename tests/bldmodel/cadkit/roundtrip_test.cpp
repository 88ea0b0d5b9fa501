// A drawing with every kind that the reader reads, written by our writers, read back and written
// again: the groups agree apart from handles, and the bytes do not depend on the C locale.
#include "bldmodel/cadkit/block_io.h"
#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/drawing_writer.h"
#include "bldmodel/cadkit/reader.h"

#include "german_locale.h"
#include "independent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>

using namespace cadkit;
using namespace cadkit_test;

namespace {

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
    d.vports.find(QStringLiteral("0"))->active = 1;

    std::vector<Entity> all;
    all.push_back(entity(EntityType::Line, Line{{0, 0, 0}, {10, 5, 0}}));
    all.push_back(entity(EntityType::Point, PointEnt{{-2, 1, 3}, 45, 0}));
    Text text;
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
    insert.x_scale = -2;
    insert.y_scale = 3;
    insert.rotation = 30;
    insert.attribs_follow = 1;
    insert.attribs.emplace();
    insert.attribs->push_back(attrib(QStringLiteral("RAUM"), QStringLiteral("Küche")));
    insert.attribs->push_back(attrib(QStringLiteral("NR"), QStringLiteral("1.04")));
    all.push_back(entity(EntityType::Insert, std::move(insert)));
    const std::vector<Vec3> points{{0, 0, 0}, {5, 0, 0}, {5, 5, 0}};
    Polyline polyline = makePolyline(0, points, 0.1, 0);
    polyline.vertices->at(1).as<Vertex>()->bulge = 0.5;
    all.push_back(entity(EntityType::Polyline, std::move(polyline)));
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
    leader.vertex_count = 3;
    leader.text_height = 2;
    leader.text_width = 10;
    all.push_back(entity(EntityType::Leader, leader));
    Spline spline;
    spline.degree = 3;
    spline.flags = 8;
    spline.knots = {0, 0, 0, 0, 1, 1, 1, 1};
    spline.control_points = {{0, 0, 0}, {1.0 / 3, 1, 0}, {2, 1, 0}, {3, 0, 0}};
    spline.knot_tolerance = 1e-10;
    all.push_back(entity(EntityType::Spline, spline));
    for (Entity& e : all) {
        e.color.number = 5;
        d.addEntity(std::move(e));
    }
    // White as the program holds it once read: written 7, read back 0.
    Entity white = entity(EntityType::Circle, Circle{{9, 9, 0}, 1});
    white.color.number = 0;
    d.addEntity(std::move(white));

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
    door.entities.push_back(entity(EntityType::Attdef, def, QStringLiteral("0")));
    door.entities.push_back(entity(EntityType::Line, Line{{0, 0, 0}, {1, 0, 0}}, QStringLiteral("0")));
    door.entities.push_back(
        entity(EntityType::Ellipse, Ellipse{{0, 0, 0}, {1, 0, 0}, 0.5, 0, 360}, QStringLiteral("0")));
    Insert nested;
    nested.block_name = QStringLiteral("KNOB");
    door.entities.push_back(entity(EntityType::Insert, nested, QStringLiteral("0")));
    d.blocks.append(std::move(door));
    registerBlocks(d);
    return d;
}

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
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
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

QJsonObject audited(const QString& path) {
    return independentJson(kAudit, {path});
}

}  // namespace

TEST(RoundTrip, TheIndependentReaderOpensASavedDrawingOfEveryKindWithoutAuditErrors) {
    Drawing d = everyKind();
    // The viewport that a read drawing holds as the active one.
    Vport* active = d.vports.find(QStringLiteral("0"));
    ASSERT_NE(active, nullptr);
    active->active = 1;
    active->view_center = {12.5, -3.25, 0};
    active->view_height = 40;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("alles.dxf"));
    QString error;
    std::map<QString, int> leftOut;
    ASSERT_TRUE(saveDrawing(d, path, &error, &leftOut)) << error.toStdString();
    // The kinds that came after Release 12 cannot be held by its form: they are left out and counted,
    // in blocks too (the door holds an ellipse).
    EXPECT_EQ(kindCountText(leftOut),
              "ELLIPSE: 2, LEADER: 1, MLINE: 1, MTEXT: 1, RAY: 1, SPLINE: 1, TOLERANCE: 1, XLINE: 1");
    const int heldAtTop = static_cast<int>(d.entities().size()) - 8;

    // The records and the kinds go without subclass markers.
    const std::string bytes = write(d);
    for (const std::string_view marker : {"AcDbSymbolTable", "AcDbLine", "AcDbBlockBegin", "AcDbViewportTableRecord",
                                          "AcDbLayerTableRecord", "AcDbBlockReference", "AcDbMText"})
        EXPECT_EQ(bytes.find(marker), std::string::npos) << marker;

    const QJsonObject view = audited(path);
    ASSERT_FALSE(view.isEmpty());
    EXPECT_EQ(view["version"].toString(), "AC1009");
    EXPECT_TRUE(view["errors"].toArray().isEmpty()) << QJsonDocument(view["errors"].toArray()).toJson().toStdString();
    // The viewport is read with its own values, not the reader's defaults.
    const QJsonArray vports = view["vports"].toArray();
    ASSERT_EQ(vports.size(), 1);
    EXPECT_EQ(vports[0].toArray()[0].toString().toUpper(), "*ACTIVE");
    EXPECT_DOUBLE_EQ(vports[0].toArray()[1].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(vports[0].toArray()[2].toDouble(), -3.25);
    EXPECT_DOUBLE_EQ(vports[0].toArray()[3].toDouble(), 40);
    EXPECT_EQ(view["entities"].toInt(), heldAtTop);
    EXPECT_EQ(view["blocks"].toArray(), QJsonArray({"DOOR", "KNOB"}));
}

TEST(RoundTrip, EveryKindIsWrittenReadAndWrittenAgainToTheSameGroups) {
    Drawing original = everyKind();
    const std::string first = write(original);

    Drawing read;
    const ReadResult result = wq_dxf_read(QByteArrayView(first.data(), static_cast<qsizetype>(first.size())), read);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.skipped.empty()) << result.skippedText().toStdString();
    EXPECT_TRUE(result.warnings.empty()) << result.warningText().toStdString();
    std::vector<EntityType> held;
    for (const Entity& e : original.entities())
        if (static_cast<int>(e.type) < static_cast<int>(EntityType::Leader))
            held.push_back(e.type);
    ASSERT_EQ(read.entities().size(), held.size());
    for (std::size_t i = 0; i < read.entities().size(); ++i)
        EXPECT_EQ(read.entities()[i].type, held[i]) << i;
    EXPECT_EQ(read.entities().back().color.number, 0);
    ASSERT_EQ(read.blocks.size(), 2u);
    EXPECT_EQ(read.blocks.find(QStringLiteral("KNOB"))->entities[0].color.number, kDisplayByBlock);
    EXPECT_EQ(read.blocks.find(QStringLiteral("DOOR"))->entities.size(), 3u);

    const std::string second = write(read);
    const auto a = groupsWithoutHandles(first);
    const auto b = groupsWithoutHandles(second);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << "group " << i;
}

TEST(RoundTrip, TheBytesDoNotDependOnTheLocale) {
    Drawing inC = everyKind();
    const std::string c = write(inC);
    if (!cadkit_test::switchToGermanNumbers())
        GTEST_SKIP() << "no German locale on this machine";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    Drawing inGerman = everyKind();
    const std::string german = write(inGerman);
    std::setlocale(LC_ALL, "C");
    ASSERT_STREQ(probe, "0,5");  // the locale really writes decimal commas
    EXPECT_EQ(german, c);
}
