// Drawings made by the independent writer (python3-ezdxf), in the form of Release 12 and of a later release, with
// what a plan holds that the hand-made drawings of the other tests reach only one at a time: texts with umlauts,
// blocks with attributes, inserts nested in blocks with attributes of their own, "by block" colours, a polyline
// below the plane, and dimensions of every kind with their blocks. Saved by us, each reads back in the independent
// reader as the original did, and in ours as we first read it.
#include "bldmodel/cadkit/drawing_writer.h"
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/reader.h"

#include "independent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace cadkit;
using namespace cadkit_test;

namespace {

constexpr const char* kMake = R"py(
import ezdxf, sys
doc = ezdxf.new(sys.argv[2], setup=True)
msp = doc.modelspace()
doc.layers.add("Wände Süd", color=3)
doc.layers.add("Maße", color=1, linetype="DASHED")
msp.add_text("Küche Größe Ä ö ü ß °", dxfattribs={"layer": "Wände Süd", "height": 0.25, "insert": (1, 2)})
msp.add_text("außen", dxfattribs={"height": 0.2, "insert": (1, 3), "color": 0})
door = doc.blocks.new("TÜR")
door.add_line((0, 0), (1, 0), dxfattribs={"color": 0})
door.add_arc((0, 0), 1, 0, 90)
door.add_attdef("RAUM", (0, 1), dxfattribs={"height": 0.2, "prompt": "Raum?"})
door.add_attdef("NR", (0, 1.5), dxfattribs={"height": 0.2})
wall = doc.blocks.new("WAND")
wall.add_line((0, 0), (4, 0))
inner = wall.add_blockref("TÜR", (1, 0), dxfattribs={"rotation": 90, "color": 0})
inner.add_attrib("RAUM", "Flur ä", (1, 1), dxfattribs={"color": 0})
storey = doc.blocks.new("GESCHOSS")
storey.add_blockref("WAND", (0, 0))
storey.add_blockref("WAND", (0, 5), dxfattribs={"xscale": -1})
ref = msp.add_blockref("TÜR", (10, 10), dxfattribs={"rotation": 30})
ref.add_attrib("RAUM", "Bäder", (10, 11), dxfattribs={"color": 0})
ref.add_attrib("NR", "1.04", (10, 11.5))
msp.add_blockref("GESCHOSS", (20, 0), dxfattribs={"xscale": 2, "yscale": 2, "color": 5})
p = msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], dxfattribs={"elevation": (0, 0, -5)})
for v in p.vertices:
    v.dxf.color = 0
msp.add_polyline3d([(0, 0, 1), (5, 0, 2), (5, 5, 3)])
m = {"layer": "Maße"}
msp.add_linear_dim(base=(0, -2), p1=(0, 0), p2=(5, 0), dxfattribs=m).render()
msp.add_linear_dim(base=(0, -4), p1=(5, 0), p2=(0, 0), angle=30, dxfattribs=m).render()
msp.add_aligned_dim(p1=(0, 0), p2=(5, 5), distance=1, dxfattribs=m).render()
msp.add_radius_dim(center=(10, 0), radius=2, angle=45, dxfattribs=m).render()
msp.add_diameter_dim(center=(20, 0), radius=2, angle=135, dxfattribs=m).render()
msp.add_angular_dim_3p(base=(30, 3), center=(30, 0), p1=(32, 0), p2=(30, 2), dxfattribs=m).render()
msp.add_ordinate_dim(feature_location=(40, 2), offset=(2, 1), dtype=0, dxfattribs=m).render()
doc.saveas(sys.argv[1])
)py";

// The differences the independent reader finds between an original and our saved copy, as a list of texts. The
// kinds that Release 12 cannot hold are taken from the original first (we leave them out on purpose), and so is
// the layer every drawing of ours has.
constexpr const char* kCompare = R"py(
import json, sys
from ezdxf import recover
LATER = {"MTEXT", "LWPOLYLINE", "LEADER", "SPLINE", "ELLIPSE", "RAY", "XLINE", "MLINE", "TOLERANCE", "HATCH"}
def r(v):
    try:
        return [float(c) for c in v]
    except TypeError:
        return float(v)
def entity(e):
    t = e.dxftype()
    d = {"kind": t, "layer": e.dxf.get("layer"), "color": e.dxf.get("color", 256)}
    if t == "TEXT":
        d.update(text=e.dxf.text, at=r(e.dxf.insert), height=r(e.dxf.height))
    elif t == "LINE":
        d.update(a=r(e.dxf.start), b=r(e.dxf.end))
    elif t in ("ARC", "CIRCLE"):
        d.update(c=r(e.dxf.center), radius=r(e.dxf.radius))
    elif t == "INSERT":
        d.update(block=e.dxf.name, at=r(e.dxf.insert), rotation=r(e.dxf.get("rotation", 0)),
                 scale=[r(e.dxf.get("xscale", 1)), r(e.dxf.get("yscale", 1))],
                 attribs=[[a.dxf.tag, a.dxf.text, a.dxf.get("color", 256), r(a.dxf.insert)] for a in e.attribs])
    elif t == "ATTDEF":
        d.update(tag=e.dxf.tag, prompt=e.dxf.get("prompt", ""))
    elif t == "POLYLINE":
        d.update(elevation=r(e.dxf.elevation), flags=e.dxf.flags,
                 vertices=[[r(v.dxf.location), v.dxf.get("color", 256)] for v in e.vertices])
    elif t == "DIMENSION":
        d.update(type=e.dxf.dimtype, block=e.dxf.get("geometry"), p10=r(e.dxf.defpoint),
                 p13=r(e.dxf.get("defpoint2", (0, 0, 0))), p14=r(e.dxf.get("defpoint3", (0, 0, 0))),
                 p15=r(e.dxf.get("defpoint4", (0, 0, 0))), rotation=r(e.dxf.get("angle", 0)))
    elif t in ("SOLID", "TRACE"):
        d.update(corners=[r(e.dxf.get("vtx%d" % i)) for i in range(4)])
    return d
def describe(path):
    doc, auditor = recover.readfile(path)
    spaces = ("*model_space", "*paper_space")
    return {
        "errors": [str(x.message) for x in auditor.errors],
        "model": [entity(e) for e in doc.modelspace() if e.dxftype() not in LATER],
        "blocks": {b.name: [entity(e) for e in b if e.dxftype() not in LATER]
                   for b in doc.blocks if not b.name.lower().startswith(spaces)},
        "layers": {l.dxf.name: [l.dxf.color, l.dxf.linetype] for l in doc.layers if l.dxf.name != "WQUCSICON"},
    }
out = []
def diff(x, y, at):
    if isinstance(x, dict) and isinstance(y, dict):
        for k in sorted(set(x) | set(y)):
            if k not in x or k not in y:
                out.append("%s/%s only in %s" % (at, k, "ours" if k in y else "the original"))
            else:
                diff(x[k], y[k], at + "/" + k)
    elif isinstance(x, list) and isinstance(y, list):
        if len(x) != len(y):
            out.append("%s: %d entries, then %d" % (at, len(x), len(y)))
        for i, (p, q) in enumerate(zip(x, y)):
            diff(p, q, "%s[%d]" % (at, i))
    elif isinstance(x, float) or isinstance(y, float):
        if not (isinstance(x, (int, float)) and isinstance(y, (int, float)) and abs(x - y) <= 2e-6):
            out.append("%s: %r, then %r" % (at, x, y))
    elif x != y:
        out.append("%s: %r, then %r" % (at, x, y))
original, saved = describe(sys.argv[1]), describe(sys.argv[2])
diff(original, saved, "")
print(json.dumps({"differences": out, "entities": len(original["model"])}))
)py";

/// What our reader holds of a drawing, one line per entity, in a form to compare between two readings: the kind,
/// layer and colour of each entity with its text, attributes or vertices, at the top and in each block. The kinds
/// that a file of Release 12 form cannot hold are left out, as the writer leaves them out.
std::string ours(const Drawing& d) {
    QStringList out;
    const auto describe = [&](const QString& where, const Entity& e) {
        if (!isRelease12Kind(e.type))
            return;
        const KindInfo* kind = kindByType(e.type);
        QString line =
            where + QLatin1Char(' ') +
            (kind ? QString::fromLatin1(kind->name.data(), qsizetype(kind->name.size())) : QStringLiteral("?")) +
            QLatin1Char(' ') + e.layer_name + QLatin1Char(' ') + QString::number(e.color.number);
        if (const Text* t = e.as<Text>())
            line += QLatin1Char(' ') + t->text;
        if (const Insert* insert = e.as<Insert>()) {
            line += QLatin1Char(' ') + insert->block_name;
            if (insert->attribs)
                for (const Entity& a : *insert->attribs)
                    line +=
                        QStringLiteral(" %1=%2/%3").arg(a.as<Attrib>()->tag, a.as<Attrib>()->value).arg(a.color.number);
        }
        if (const Polyline* p = e.as<Polyline>()) {
            line += QStringLiteral(" z=%1").arg(p->elevation_point.z);
            if (p->vertices)
                for (const Entity& v : *p->vertices)
                    line += QStringLiteral(" v/%1").arg(v.color.number);
        }
        out << line;
    };
    for (const Entity& e : d.entities())
        describe(QStringLiteral("*model"), e);
    for (const Block& b : d.blocks)
        for (const Entity& e : b.entities)
            describe(b.name, e);
    return out.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

class IndependentResave : public ::testing::TestWithParam<const char*> {};

TEST_P(IndependentResave, APlanOfTheIndependentWriterSavedByUsReadsBackAsItWas) {
    CADKIT_NEEDS_INDEPENDENT_READER();
    QTemporaryDir folder;
    const QString original = folder.filePath(QStringLiteral("plan.dxf"));
    const QString saved = folder.filePath(QStringLiteral("saved.dxf"));
    ASSERT_TRUE(runIndependent(kMake, {original, QString::fromLatin1(GetParam())}));

    Drawing first;
    const ReadResult read = readDxfFile(original, first);
    ASSERT_TRUE(read.ok()) << read.warningText().toStdString();
    QString error;
    ASSERT_TRUE(saveDrawing(first, saved, &error)) << error.toStdString();

    const QJsonObject theirs = independentJson(kCompare, {original, saved});
    ASSERT_FALSE(theirs.isEmpty());
    EXPECT_GT(theirs["entities"].toInt(), 10);
    EXPECT_EQ(QJsonDocument(theirs["differences"].toArray()).toJson().toStdString(), "[\n]\n");

    Drawing again;
    const ReadResult reread = readDxfFile(saved, again);
    EXPECT_TRUE(reread.ok()) << reread.warningText().toStdString();
    const std::string before = ours(first);
    EXPECT_EQ(before, ours(again));
    // The things the drawing is made for are there to compare: a nested insert's attribute "by block", an umlaut.
    EXPECT_NE(before.find("WAND INSERT 0 9008 TÜR RAUM=Flur ä/0"), std::string::npos) << before;
    EXPECT_NE(before.find("Küche Größe"), std::string::npos) << before;
}

INSTANTIATE_TEST_SUITE_P(Releases, IndependentResave, ::testing::Values("R12", "R2000"));
