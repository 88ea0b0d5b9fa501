// Every entity kind that the reader reads, made by an independent writer (the Debian package
// python3-ezdxf) in both code pages; our reader must find the same kinds, counts and contents.
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/reader.h"

#include "independent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace cadkit;
using namespace cadkit_test;

namespace {

// Run with the target path as first argument and the file version as second. It saves the drawing
// before it prints one JSON object with ezdxf's own counts of the same objects, so the expected
// numbers come from its model and not from constants here. The umlauts in layer, block and
// attribute texts come out right only when the code page is decoded properly, and the MTEXT of
// more than 600 characters is too long for a single text group.
constexpr const char* kMake = R"py(
import ezdxf, json, math, sys
doc = ezdxf.new(sys.argv[2])
msp = doc.modelspace()
doc.layers.add("Küche Bad Obergeschoß", color=3)
blk = doc.blocks.new("TÜR", base_point=(1, 2))
blk.add_line((0, 0), (1, 0))
blk.add_attdef("RAUM", (0, 0), dxfattribs={"height": 0.2})
blk.add_circle((0, 0), 0.5)
msp.add_arc((0, 0), 2, 10, 80, dxfattribs={"layer": "Küche Bad Obergeschoß"})
msp.add_ellipse((0, 0), major_axis=(4, 0), ratio=0.5, start_param=0, end_param=math.pi)
msp.add_mtext("Erste Zeile\\Pzweite " + "x" * 600)
ref = msp.add_blockref("TÜR", (100, 50), dxfattribs={"xscale": -2, "yscale": 3, "rotation": 30})
ref.add_attrib("RAUM", "Küche", (1, 1))
ref.add_attrib("NR", "1.04", (1, 2))
msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], dxfattribs={"layer": "Rohre"})
msp.add_polyline3d([(0, 0, 0), (5, 0, 1), (5, 5, 2), (0, 5, 3)])
msp.add_spline([(0, 0), (1, 1), (2, 0), (3, 2), (4, 4)])
msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
msp.add_trace([(0, 0), (2, 0), (0, 1), (2, 1)])
msp.add_xline((0, 0), (1, 1))
msp.add_ray((0, 0), (0, 1))
msp.add_leader([(0, 0), (5, 5), (8, 5)])
msp.add_mline([(0, 0), (10, 0), (10, 10)])
msp.add_line((-3, -4, 0), (7, 9, 2))
doc.saveas(sys.argv[1])

counts = {}
for e in msp:
    counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
spline = next(e for e in msp if e.dxftype() == "SPLINE")
polylines = [len(e.vertices) for e in msp if e.dxftype() == "POLYLINE"]
print(json.dumps({
    "counts": counts,
    "layers": [l.dxf.name for l in doc.layers],
    "attribs": [a.dxf.text for a in ref.attribs],
    "block": len(doc.blocks.get("TÜR")),
    "mtext": next(e for e in msp if e.dxftype() == "MTEXT").text,
    "polylines": polylines,
    "spline": [len(spline.control_points), len(spline.knots)],
    "leader": len(next(e for e in msp if e.dxftype() == "LEADER").vertices),
    "mline": len(next(e for e in msp if e.dxftype() == "MLINE").vertices),
}))
)py";

// The result is the object the script prints, while the drawing itself is left on disk at `path`
// for the reader under test.
QJsonObject make(const QString& path, const QString& version) {
    return independentJson(kMake, {path, version});
}

// Gives the first entity in drawing order whose data is a T, or null when there is none. The
// pointer looks into the drawing's own entity, so it is good only as long as the drawing keeps
// that entity.
template <class T>
const T* first(const Drawing& d) {
    for (const Entity& e : d.entities())
        if (const T* data = e.as<T>())
            return data;
    return nullptr;
}

}  // namespace

class IndependentKinds : public ::testing::TestWithParam<const char*> {};

TEST_P(IndependentKinds, ReadsWhatTheIndependentWriterWrote) {
    CADKIT_NEEDS_INDEPENDENT_READER();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kinds.dxf"));
    const QJsonObject theirs = make(path, QString::fromLatin1(GetParam()));
    // An empty object would mean that the script delivered nothing to compare with, so the test
    // stops before it reads the file.
    ASSERT_FALSE(theirs.isEmpty());
    Drawing d;
    const ReadResult result = readDxfFile(path, d);
    ASSERT_TRUE(result.ok()) << result.warningText().toStdString();

    QJsonObject counts;
    // The script counts model space alone, so entities in paper space are left out here as well;
    // counting them would make the two objects differ.
    for (const Entity& e : d.entities())
        if (e.paper_space == 0)
            if (const KindInfo* kind = kindByType(e.type)) {
                const QString name = QString::fromLatin1(kind->name.data(), static_cast<qsizetype>(kind->name.size()));
                // A name that is not there yet reads as 0, so the first entity of a kind sets its
                // count to 1.
                counts[name] = counts[name].toInt() + 1;
            }
    EXPECT_EQ(counts, theirs["counts"].toObject());
    // Checked in one direction: a layer that the reader adds by itself does no harm, a missing one
    // fails.
    for (const auto& layer : theirs["layers"].toArray())
        EXPECT_TRUE(d.layers.contains(layer.toString())) << layer.toString().toStdString();

    const Insert* insert = first<Insert>(d);
    ASSERT_TRUE(insert && insert->attribs);
    QJsonArray values;
    for (const Entity& a : *insert->attribs)
        values.append(a.as<Attrib>()->value);
    // Arrays compare element by element, so the attributes must also stand in the order in which
    // they were added, "Küche" before "1.04".
    EXPECT_EQ(values, theirs["attribs"].toArray());
    const Block* block = d.blocks.find(QStringLiteral("TÜR"));
    ASSERT_TRUE(block);
    EXPECT_EQ(static_cast<int>(block->entities.size()), theirs["block"].toInt());

    // The pieces are joined without a separator, so a character lost or doubled where the text was
    // split shows up as a difference.
    EXPECT_EQ(first<Mtext>(d)->text_pieces.join(QString()), theirs["mtext"].toString());
    QJsonArray vertices;
    // The plane polyline has 3 vertices and the one in space 4, so the expected array is [3, 4] in
    // file order. A polyline without a vertex list counts as 0.
    for (const Entity& e : d.entities())
        if (const Polyline* p = e.as<Polyline>())
            vertices.append(static_cast<int>(p->vertices ? p->vertices->size() : 0));
    EXPECT_EQ(vertices, theirs["polylines"].toArray());
    const Spline* spline = first<Spline>(d);
    EXPECT_EQ(static_cast<int>(spline->control_points.size()), theirs["spline"].toArray()[0].toInt());
    EXPECT_EQ(static_cast<int>(spline->knots.size()), theirs["spline"].toArray()[1].toInt());
    EXPECT_EQ(static_cast<int>(first<Leader>(d)->vertices.size()), theirs["leader"].toInt());
    EXPECT_EQ(static_cast<int>(first<Mline>(d)->vertices.size()), theirs["mline"].toInt());
    // The script ends the ellipse at pi radians, which the reader holds as 180 degrees; the
    // tolerance covers the rounding of the conversion.
    EXPECT_NEAR(first<Ellipse>(d)->end_param, 180.0, 1e-6);
}

// UTF-8 from AC1021 on, Windows-1252 before.
INSTANTIATE_TEST_SUITE_P(CodePages, IndependentKinds, ::testing::Values("R2000", "R2013"));
