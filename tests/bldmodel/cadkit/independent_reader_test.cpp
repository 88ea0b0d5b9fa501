// Our reader against an independent one: the Debian package python3-ezdxf makes some files and
// checks the others, and both readers must agree on kinds, counts, layers and line extents.
#include "fixture.h"

#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/reader.h"

#include "platform/core/files.h"

#include "independent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cadkit;
using namespace cadkit_test;

namespace {

// Prints one JSON object for the file named by its argument: entity counts of the model space by
// kind, the layer names, and the extents of the LINE entities as three minima followed by three
// maxima. name() turns an escape such as \U+00FC into its character, so that both readers' names
// compare as plain text. Without a LINE the extents stay None, which arrives here as null.
constexpr const char* kSummary = R"py(
import ezdxf, json, re, sys
doc = ezdxf.readfile(sys.argv[1])
def name(text):
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)
counts = {}
lines = []
for e in doc.modelspace():
    counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
    if e.dxftype() == "LINE":
        lines += [e.dxf.start, e.dxf.end]
ext = None
if lines:
    ext = [min(p[0] for p in lines), min(p[1] for p in lines), min(p[2] for p in lines),
           max(p[0] for p in lines), max(p[1] for p in lines), max(p[2] for p in lines)]
print(json.dumps({"counts": counts, "layers": [name(l.dxf.name) for l in doc.layers], "lines": ext}))
)py";

// Takes the target path and the release. The 40 lines go round 30 layers by i % 30, so "Ebene 00"
// to "Ebene 09" get two each. The line with i = 39 sets the far extents: x runs from 0 to 97.5, y
// from -39 to 39.125, z from 0 to 19.5.
constexpr const char* kMake = R"(
import ezdxf, sys
doc = ezdxf.new(sys.argv[2])
msp = doc.modelspace()
doc.layers.add("Küche Bad Obergeschoß", color=3)
for i in range(30):
    doc.layers.add("Ebene %02d" % i, color=i % 255 + 1)
for i in range(40):
    layer = "Ebene %02d" % (i % 30)
    msp.add_line((i, -i, 0), (i * 2.5, i + 0.125, i * 0.5), dxfattribs={"layer": layer})
    msp.add_point((i, i * 3, 1), dxfattribs={"layer": "Küche Bad Obergeschoß"})
    msp.add_circle((i, 0), 1 + i)
for i in range(7):
    msp.add_lwpolyline([(0, 0), (i, 1), (2, i)], dxfattribs={"layer": "Ebene 01"})
hatch = msp.add_hatch(color=2)
hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10)], is_closed=True)
msp.add_text("Wärmebrücke", dxfattribs={"layer": "Ebene 02"})
doc.saveas(sys.argv[1])
)";

/// Compares our reading of `path` with the independent reader's.
void expectSameAsIndependentReader(const QString& path) {
    // Our own reading is checked by the caller also where the independent reader is missing.
    if (independentReaderMissing())
        return;
    const QJsonObject theirs = independentJson(kSummary, {path});
    // An ASSERT returns from this helper alone, so the calling test goes on with its next file.
    ASSERT_FALSE(theirs.isEmpty()) << path.toStdString();
    Drawing d;
    const ReadResult r = readDxfFile(path, d);
    ASSERT_TRUE(r.ok()) << r.warningText().toStdString();

    std::map<QString, int> ours;
    // The script counts the model space, so entities of the paper space must stay out of our count
    // too.
    for (const Entity& e : d.entities())
        if (e.paper_space == 0)
            if (const KindInfo* kind = kindByType(e.type))
                ++ours[QString::fromLatin1(kind->name.data(), static_cast<qsizetype>(kind->name.size()))];
    const QJsonObject counts = theirs["counts"].toObject();
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        // Kinds our reader passed over are not among the entities but are counted by name in
        // r.skipped. The sum must match: 3 of theirs may be 0 held and 3 skipped.
        const int skipped = r.skipped.contains(it.key()) ? r.skipped.at(it.key()) : 0;
        EXPECT_EQ(ours[it.key()] + skipped, it.value().toInt()) << it.key().toStdString();
    }

    QStringList theirLayers;
    for (const auto& v : theirs["layers"].toArray())
        theirLayers << v.toString();
    QStringList ourLayers;
    for (const Layer& l : d.layers)
        if (l.name != QLatin1String("WQUCSICON"))
            ourLayers << l.name;
    // The order of the layer tables is not compared. Joined into one string, a mismatch prints
    // both lists in full.
    theirLayers.sort();
    ourLayers.sort();
    EXPECT_EQ(ourLayers.join('|').toStdString(), theirLayers.join('|').toStdString());

    // A drawing without lines gives null here, and there are no extents to compare.
    if (theirs["lines"].isArray()) {
        Box3 box;
        for (const Entity& e : d.entities())
            if (const Line* line = e.as<Line>()) {
                box.grow(line->start);
                box.grow(line->end);
            }
        const QJsonArray ext = theirs["lines"].toArray();
        // The order must be that of the script's list: minima x, y, z, then maxima x, y, z.
        const double ourExt[] = {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(ourExt[i], ext[i].toDouble(), 1e-9) << i;
    }
}

// A small drawing with one layer called `name` and entities on it. The name goes in byte for byte,
// so the caller decides its encoding and must pick a version and code page that suit it. The
// Defpoints record has no flags and no linetype, which a reader must accept.
std::string layerFile(const std::string& version, const std::string& codePage, const std::string& name) {
    return section("HEADER", groups({{9, "$ACADVER"}, {1, version}, {9, "$DWGCODEPAGE"}, {3, codePage}})) +
           section("TABLES", groups({{0, "TABLE"},
                                     {2, "LAYER"},
                                     {70, "2"},
                                     {0, "LAYER"},
                                     {2, "0"},
                                     {70, "0"},
                                     {62, "7"},
                                     {6, "CONTINUOUS"},
                                     {0, "LAYER"},
                                     {2, "Defpoints"},
                                     {62, "7"},
                                     {0, "LAYER"},
                                     {2, name},
                                     {70, "0"},
                                     {62, "1"},
                                     {6, "CONTINUOUS"},
                                     {0, "ENDTAB"}})) +
           section("ENTITIES", line(name, -1, 2, 3, 4) + line("0", 10, -5, 0, 0) +
                                   groups({{0, "POINT"}, {8, name}, {10, "1"}, {20, "1"}, {30, "7"}})) +
           eof();
}

}  // namespace

TEST(IndependentReader, AgreesOnFilesItMade) {
    CADKIT_NEEDS_INDEPENDENT_READER();
    QTemporaryDir folder;
    for (const char* version : {"R2000", "R2013"}) {
        const QString path = folder.filePath(QString::fromLatin1(version) + QStringLiteral(".dxf"));
        runIndependent(kMake, {path, QString::fromLatin1(version)});
        SCOPED_TRACE(version);
        expectSameAsIndependentReader(path);
    }
}

TEST(IndependentReader, UmlautLayerSurvivesEveryCodePage) {
    const QString name = QStringLiteral("Küche/Bad Obergeschoß");
    struct Case {
        const char* what;
        std::string file;
    };
    const QByteArray utf8 = name.toUtf8();
    // The literal is split after \xFC because a hex escape takes in each hex digit that follows:
    // the "c" of "che" would become part of the number. 0xFC and 0xDF are ü and ß in Windows-1252.
    const QByteArray ansi = QByteArray("K\xFC"
                                       "che/Bad Obergescho\xDF");
    // One name in three spellings. AC1027 files hold UTF-8, so there the code page named in the
    // header must not be applied; AC1015 goes by the code page, and its third form is pure ASCII
    // with escapes.
    const Case cases[] = {
        {"UTF-8", layerFile("AC1027", "ANSI_1252", utf8.toStdString())},
        {"Windows-1252", layerFile("AC1015", "ANSI_1252", ansi.toStdString())},
        {"escapes", layerFile("AC1015", "ANSI_1252", "K\\U+00FCche/Bad Obergescho\\U+00DF")},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.filePath(QString::fromLatin1(c.what) + QStringLiteral(".dxf"));
        core::writeFile(path, QByteArray::fromStdString(c.file));
        Drawing d;
        const ReadResult r = readDxfFile(path, d);
        ASSERT_TRUE(r.ok());
        EXPECT_NE(d.layers.find(name), nullptr);
        // The first entity is the line on the named layer, so its own reference must be decoded
        // just as the layer table's entry is.
        EXPECT_EQ(d.entities()[0].layer_name, name);
        expectSameAsIndependentReader(path);
    }
}
