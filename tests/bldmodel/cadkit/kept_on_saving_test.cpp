// Small drawings made by hand, each holding one thing a user keeps in a plan, read, saved, read again: our reader
// finds the same records both times, and the independent reader (python3-ezdxf) finds in the saved file what it
// finds in the original.
#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/drawing_writer.h"
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/reader.h"

#include "platform/core/files.h"

#include "fixture.h"
#include "independent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace cadkit;
using namespace cadkit_test;

namespace {

// Rounds as r() in the script does. The values are compared as JSON for equality, without a
// tolerance, so both sides must be cut to the same six decimals.
double r6(double v) {
    return std::round(v * 1e6) / 1e6;
}

// Writes a point under the codes of a DXF triple: xyz(11, 1, 0) gives 11, 21 and 31 with the
// values 1, 0 and 0. std::to_string writes six decimals, which is enough for the coordinates used
// here.
std::string xyz(int code, double x, double y, double z = 0) {
    return groups({{code, std::to_string(x)}, {code + 10, std::to_string(y)}, {code + 20, std::to_string(z)}});
}

// `records` must be complete records, each with its own 0 group, since they go unchanged between
// the head and ENDTAB.
std::string table(const std::string& name, const std::string& records) {
    return groups({{0, "TABLE"}, {2, name}, {70, "1"}}) + records + groups({{0, "ENDTAB"}});
}

// The base point is the origin, so an insert or dimension moves the body by its own point and
// nothing more. An empty body is allowed and makes a block without entities.
std::string block(const std::string& name, int flags, const std::string& body) {
    return groups({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, std::to_string(flags)}}) + xyz(10, 0, 0) + body +
           groups({{0, "ENDBLK"}, {8, "0"}});
}

// A kind outside the table becomes "?", which still takes its place in a list, so the count and
// order of the entities remain comparable.
std::string kindName(const Entity& e) {
    const KindInfo* kind = kindByType(e.type);
    return kind ? std::string(kind->name) : std::string("?");
}

/// What the independent reader's descriptions are held against.
enum class Against {
    /// Ours and the original: both readers read it alike.
    Everything,
    /// The original only: ours describes the drawing as it holds it, not as the file has it.
    Original,
    /// Ours only: our reader reads the original otherwise, on purpose, and the saved file must read as we read it.
    Ours,
};

/// One thing kept: the file, and what our reader holds of it.
struct Case {
    // Shown in failure messages; the files and results are named by Described::what instead.
    const char* name;
    std::string file;
    // Called once for the first reading and once for the reading of the saved file. Its result
    // must have the same JSON shape as the script's function of the same description, as the two
    // are compared directly in most cases.
    std::function<QJsonValue(const Drawing&)> ours;
    Against against = Against::Everything;
};

// The arguments come in threes: a key for the result, the name of a function above, and a path.
// The function is looked up by its name in globals(), so renaming one means changing the case that
// uses it. An exception becomes the text "not readable: ..." under that key, which fails the
// comparison of that file and leaves the others their results.
constexpr const char* kDescribe = R"py(
import ezdxf, json, sys
from ezdxf import disassemble
def r(v): return round(float(v), 6)
def styles(doc):
    s, d = doc.styles.get("STANDARD"), doc.dimstyles.get("STANDARD")
    return [[s.dxf.font, r(s.dxf.width)], [r(d.dxf.dimscale), r(d.dxf.dimtxt), r(d.dxf.dimasz)]]
def viewports(doc):
    return [[r(v.dxf.center[0]), r(v.dxf.center[1]), r(v.dxf.height)] for v in doc.viewports
            if v.dxf.name.upper() == "*ACTIVE"]
def kinds(doc): return [e.dxftype() for e in doc.modelspace()]
def elevation(doc): return [r(e.dxf.elevation[2]) for e in doc.modelspace() if e.dxftype() == "POLYLINE"]
def colours(doc):
    out = []
    for e in doc.modelspace():
        out.append([e.dxftype(), e.dxf.color])
        if e.dxftype() == "INSERT": out += [["ATTRIB", a.dxf.color] for a in e.attribs]
        if e.dxftype() == "POLYLINE": out += [["VERTEX", v.dxf.color] for v in e.vertices]
    return out
def texts(doc): return [e.dxf.text for e in doc.modelspace() if e.dxftype() == "TEXT"]
def drawn(doc):
    pts = []
    for e in disassemble.recursive_decompose(doc.modelspace()):
        k = e.dxftype()
        if k == "LINE": pts += [e.dxf.start, e.dxf.end]
        elif k in ("SOLID", "TRACE"): pts += [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
        elif k == "POLYLINE": pts += [v.dxf.location for v in e.vertices]
    return [r(min(p.x for p in pts)), r(min(p.y for p in pts)), r(max(p.x for p in pts)), r(max(p.y for p in pts))]
def attributes(doc):
    return [[e.dxf.name, [[a.dxf.tag, a.dxf.text] for a in e.attribs]] if e.dxftype() == "INSERT" else e.dxftype()
            for e in doc.modelspace()]
def linetype(doc):
    lt = doc.linetypes.get("LANG")
    return [r(t.value) for t in lt.pattern_tags.tags if t.code == 49]
out = {}
for i in range(1, len(sys.argv), 3):
    name, what, path = sys.argv[i:i + 3]
    try:
        out[name] = globals()[what](ezdxf.readfile(path))
    except Exception as e:
        out[name] = "not readable: " + type(e).__name__ + ": " + str(e)
print(json.dumps(out))
)py";

// Ties a case to its description in the script.
struct Described {
    // It also names the files in the folder and the entry in the test's map, so two cases with the
    // same description would overwrite each other.
    const char* what;  ///< the description in `kDescribe`
    Case c;
};

// Each case is a whole file as text, with a function that takes from a Drawing just what the case
// is about. A new case needs a matching function in the script that returns the same shape.
std::vector<Described> cases() {
    std::vector<Described> all;

    // A plan's own standard text style and dimension style, which every drawing also holds from the start.
    all.push_back(
        {"styles",
         {"standard styles",
          section(
              "TABLES",
              table("STYLE", groups({{0, "STYLE"},
                                     {2, "STANDARD"},
                                     {70, "0"},
                                     {40, "0.0"},
                                     {41, "0.8"},
                                     {50, "0.0"},
                                     {71, "0"},
                                     {42, "2.5"},
                                     {3, "romans.shx"},
                                     {4, ""}})) +
                  table(
                      "DIMSTYLE",
                      groups({{0, "DIMSTYLE"}, {2, "STANDARD"}, {70, "0"}, {40, "50.0"}, {41, "2.5"}, {140, "3.5"}}))) +
              section("ENTITIES", line("0", 0, 0, 1, 1)) + eof(),
          [](const Drawing& d) -> QJsonValue {
              // Both tables hold a STANDARD from the start, so finding one proves little; the
              // values must be the file's. Expected are romans.shx with 0.8, then 50, 3.5 and 2.5.
              const Style* s = d.styles.find(QStringLiteral("STANDARD"));
              const DimStyle* m = d.dimstyles.find(QStringLiteral("STANDARD"));
              // A text in place of the lists makes a lost style a readable mismatch and avoids
              // following a null pointer.
              if (!s || !m)
                  return QStringLiteral("missing");
              return QJsonArray{QJsonArray{s->font_file, r6(s->width_factor)},
                                QJsonArray{r6(m->dimscale), r6(m->dimtxt), r6(m->dimasz)}};
          }}});

    // The model's viewport beside a sheet whose viewport entity is switched on (status 1) and one more.
    // The independent reader takes a viewport entity in the form of the later releases only.
    const auto paperViewport = [](int id, double cx, double cy, double w, double h) {
        // Group 67 puts the entity into the paper space. The id serves as status (68) and as
        // viewport id (69), and gives the handle: 101 and 102 for the two used below. The view
        // centre equals the paper centre and the view height equals the height on paper, so the
        // sheet is shown at its own size.
        return groups({{0, "VIEWPORT"},
                       {5, std::to_string(100 + id)},
                       {100, "AcDbEntity"},
                       {67, "1"},
                       {8, "0"},
                       {100, "AcDbViewport"}}) +
               xyz(10, cx, cy) +
               groups({{40, std::to_string(w)},
                       {41, std::to_string(h)},
                       {68, std::to_string(id)},
                       {69, std::to_string(id)},
                       {12, std::to_string(cx)},
                       {22, std::to_string(cy)},
                       {45, std::to_string(h)}});
    };
    // The expected answer is one viewport, [12.5, -3.25, 40]. The sheet is 420 by 297 with its
    // centre at (210, 148.5), so a mix-up with the model's viewport would show in each of the
    // numbers.
    all.push_back({"viewports",
                   {"the model's active viewport",
                    section("HEADER", groups({{9, "$ACADVER"}, {1, "AC1015"}})) +
                        section("TABLES", table("VPORT", groups({{0, "VPORT"},
                                                                 {2, "*ACTIVE"},
                                                                 {70, "0"},
                                                                 {10, "0.0"},
                                                                 {20, "0.0"},
                                                                 {11, "1.0"},
                                                                 {21, "1.0"},
                                                                 {12, "12.5"},
                                                                 {22, "-3.25"},
                                                                 {40, "40.0"},
                                                                 {41, "1.5"}}))) +
                        section("ENTITIES", line("0", 0, 0, 1, 1) + paperViewport(1, 210, 148.5, 420, 297) +
                                                paperViewport(2, 100, 100, 150, 100)) +
                        eof(),
                    [](const Drawing& d) -> QJsonValue {
                        // The viewports of the paper, which the sheet's viewport entities made, are the drawing's
                        // own; the file's are the model's.
                        QJsonArray active;
                        // Three conditions single out the model's viewport: it is active, and its
                        // name is neither that of the paper's base viewport nor one that starts
                        // with the prefix for the other paper viewports.
                        for (const Vport& vp : d.vports)
                            if (vp.active == 1 && vp.name != QLatin1String("wqBasePaperVP") &&
                                !vp.name.startsWith(QLatin1String("wqPAPERSPACE")))
                                active << QJsonArray{r6(vp.view_center.x), r6(vp.view_center.y), r6(vp.view_height)};
                        return active;
                    }}});

    // Lists the kinds in drawing order. For the case below both readers must give POLYLINE, LINE:
    // the polyline stays although it is empty, and its SEQEND must not swallow the line after it.
    const auto kinds = [](const Drawing& d) -> QJsonValue {
        QJsonArray out;
        for (const Entity& e : d.entities())
            out << QString::fromStdString(kindName(e));
        return out;
    };
    // A polyline that announces vertices and has none.
    all.push_back({"kinds",
                   {"a polyline without vertices",
                    section("ENTITIES", groups({{0, "POLYLINE"}, {8, "WALLS"}, {66, "1"}}) + xyz(10, 0, 0) +
                                            groups({{0, "SEQEND"}, {8, "WALLS"}}) + line("WALLS", 0, 0, 5, 0)) +
                        eof(),
                    kinds}});
    // An insert that announces attributes and has none, and one whose attributes the flag does not announce. We
    // take the attributes that follow an insert as its own whatever the flag says; the independent reader goes by
    // the flag, so in the original it finds them standing alone, and in the saved file it must find them as we do.
    all.push_back({"attributes",
                   {"inserts and their attributes",
                    section("BLOCKS", block("TAFEL", 2, "")) +
                        section("ENTITIES",
                                groups({{0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "TAFEL"}}) + xyz(10, 0, 0) +
                                    groups({{0, "SEQEND"}, {8, "0"}}) +
                                    groups({{0, "INSERT"}, {8, "0"}, {66, "0"}, {2, "TAFEL"}}) + xyz(10, 5, 0) +
                                    groups({{0, "ATTRIB"}, {8, "0"}}) + xyz(10, 5, 0) +
                                    groups({{40, "0.2"}, {1, "Bad"}, {2, "RAUM"}, {70, "0"}, {0, "ATTRIB"}, {8, "0"}}) +
                                    xyz(10, 5, -1) + groups({{40, "0.2"}, {1, "1.04"}, {2, "NR"}, {70, "0"}}) +
                                    groups({{0, "SEQEND"}, {8, "0"}}) + line("0", 0, 0, 1, 1)) +
                        eof(),
                    [](const Drawing& d) -> QJsonValue {
                        // For this file the result is ["TAFEL", []], then ["TAFEL", [["RAUM",
                        // "Bad"], ["NR", "1.04"]]], then "LINE".
                        QJsonArray out;
                        for (const Entity& e : d.entities()) {
                            const Insert* insert = e.as<Insert>();
                            // An attribute standing alone would come out here as a bare kind name,
                            // as it does in the script, and so would differ from one held by its
                            // insert.
                            if (!insert) {
                                out << QString::fromStdString(kindName(e));
                                continue;
                            }
                            QJsonArray attribs;
                            // An insert may have no list at all. That gives the same empty array
                            // as a list without entries, so the two count as equal.
                            if (insert->attribs)
                                for (const Entity& a : *insert->attribs)
                                    attribs << QJsonArray{a.as<Attrib>()->tag, a.as<Attrib>()->value};
                            out << QJsonArray{insert->block_name, attribs};
                        }
                        return out;
                    },
                    Against::Ours}});

    // A polyline below the plane.
    all.push_back({"elevation",
                   {"a polyline's negative elevation",
                    section("ENTITIES", groups({{0, "POLYLINE"}, {8, "WALLS"}, {66, "1"}}) + xyz(10, 0, 0, -5) +
                                            groups({{0, "VERTEX"}, {8, "WALLS"}}) + xyz(10, 0, 0, -5) +
                                            groups({{0, "VERTEX"}, {8, "WALLS"}}) + xyz(10, 4, 0, -5) +
                                            groups({{0, "SEQEND"}, {8, "WALLS"}})) +
                        eof(),
                    [](const Drawing& d) -> QJsonValue {
                        // The result is [-5]. The value comes from group 30 of the polyline's own
                        // point, not from its vertices.
                        QJsonArray out;
                        for (const Entity& e : d.entities())
                            if (const Polyline* p = e.as<Polyline>())
                                out << r6(p->elevation_point.z);
                        return out;
                    }}});

    // "By block" and white outside blocks: an insert's attributes, a polyline's vertices, entities of the plan.
    const auto coloured = [](const char* kind, int colour) {
        // Opens a record with its kind, layer and colour; the groups appended after it belong to
        // the same record until the next 0 group.
        return groups({{0, kind}, {8, "0"}, {62, std::to_string(colour)}});
    };
    all.push_back(
        {"colours",
         {"by block outside blocks",
          section("BLOCKS", block("TAFEL", 2, "")) +
              section("ENTITIES",
                      coloured("INSERT", 3) + groups({{66, "1"}, {2, "TAFEL"}}) + xyz(10, 0, 0) +
                          coloured("ATTRIB", 0) + xyz(10, 0, 0) +
                          groups({{40, "0.2"}, {1, "Bad"}, {2, "RAUM"}, {70, "0"}}) + coloured("ATTRIB", 7) +
                          xyz(10, 0, 1) +
                          groups({{40, "0.2"}, {1, "1.04"}, {2, "NR"}, {70, "0"}, {0, "SEQEND"}, {8, "0"}}) +
                          coloured("POLYLINE", 256) + groups({{66, "1"}}) + xyz(10, 0, 0) + coloured("VERTEX", 0) +
                          xyz(10, 0, 0) + coloured("VERTEX", 7) + xyz(10, 1, 0) + groups({{0, "SEQEND"}, {8, "0"}}) +
                          coloured("LINE", 0) + xyz(10, 0, 0) + xyz(11, 1, 0) + coloured("LINE", 7) + xyz(10, 0, 0) +
                          xyz(11, 0, 1) + coloured("LINE", 3) + xyz(10, 0, 0) + xyz(11, 1, 1)) +
              eof(),
          [](const Drawing& d) -> QJsonValue {
              // As held: the comparison is of our two readings, and of the independent reader's two.
              QJsonArray out;
              const auto add = [&](const Entity& e) {
                  out << QJsonArray{QString::fromStdString(kindName(e)), double(e.color.number)};
              };
              // Each owner comes before its attributes or vertices, the order the script uses. A
              // part that changes its place or gets lost therefore shifts the list and shows up.
              for (const Entity& e : d.entities()) {
                  add(e);
                  if (const Insert* i = e.as<Insert>(); i && i->attribs)
                      for (const Entity& a : *i->attribs)
                          add(a);
                  if (const Polyline* p = e.as<Polyline>(); p && p->vertices)
                      for (const Entity& v : *p->vertices)
                          add(v);
              }
              return out;
          },
          Against::Original}});

    // A text of a file that names another code page. Our reader takes its bytes as Windows-1252, the
    // independent one as the code page says; the saved file must read as we read it.
    all.push_back({"texts",
                   {"the code page",
                    section("HEADER", groups({{9, "$ACADVER"}, {1, "AC1009"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1250"}})) +
                        section("ENTITIES", groups({{0, "TEXT"}, {8, "0"}}) + xyz(10, 0, 0) +
                                                groups({{40, "1"}, {1, "Se\xf1or"}})) +
                        eof(),
                    [](const Drawing& d) -> QJsonValue {
                        // The byte F1 is ñ in Windows-1252 and ń in Windows-1250. Our reader gives
                        // "Señor" for the original, and the saved file must give the same in both
                        // readers, whichever way its text is written there.
                        QJsonArray out;
                        for (const Entity& e : d.entities())
                            if (const Text* t = e.as<Text>())
                                out << t->text;
                        return out;
                    },
                    Against::Ours}});

    // A dimension drawn through its block, which lies at the dimension's clone point: a line, an arrow as a
    // solid and a polyline.
    all.push_back(
        {"drawn",
         {"a dimension block at its clone point",
          section("BLOCKS",
                  block("*D1", 1,
                        line("0", 0, 0, 10, 0) + groups({{0, "SOLID"}, {8, "0"}}) + xyz(10, 0, 0) + xyz(11, 1, 0.2) +
                            xyz(12, 1, -0.2) + xyz(13, 1, -0.2) + groups({{0, "POLYLINE"}, {8, "0"}, {66, "1"}}) +
                            xyz(10, 0, 0) + groups({{0, "VERTEX"}, {8, "0"}}) + xyz(10, 0, 0) +
                            groups({{0, "VERTEX"}, {8, "0"}}) + xyz(10, 0, 3) + groups({{0, "SEQEND"}, {8, "0"}}))) +
              section("ENTITIES", groups({{0, "DIMENSION"}, {8, "0"}, {2, "*D1"}}) + xyz(10, 110, 50) +
                                      xyz(11, 105, 51) + xyz(12, 100, 50) + groups({{70, "0"}}) + xyz(13, 100, 50) +
                                      xyz(14, 110, 50)) +
              eof(),
          [](const Drawing& d) -> QJsonValue {
              // The view takes a drawing it may change, while this one is const, so a copy is
              // displayed. It must outlive the view.
              Drawing shown = d;
              DisplayView view(shown);
              // Starts inside out, so the first line drawn sets all four limits.
              double box[4] = {1e300, 1e300, -1e300, -1e300};
              // Each line drawn arrives here with its two ends, and both must widen the box, as a
              // line may run in either direction. The sink has to be set before the display call
              // below.
              view.sink = [&](double x1, double y1, double x2, double y2, int, int) {
                  box[0] = std::min({box[0], x1, x2});
                  box[1] = std::min({box[1], y1, y2});
                  box[2] = std::max({box[2], x1, x2});
                  box[3] = std::max({box[3], y1, y2});
              };
              wq_display_all(view);
              // The clone point (100, 50) moves the block. Its line reaches x = 110, the solid
              // goes down to y = 49.8 and the polyline up to y = 53, so the box is [100, 49.8,
              // 110, 53]. Left at the origin, it would be [0, -0.2, 10, 3].
              return QJsonArray{r6(box[0]), r6(box[1]), r6(box[2]), r6(box[3])};
          }}});

    // A linetype of more than twelve elements.
    std::string elements;
    // Seven dashes of 0.5 and seven gaps of 0.25, written as negative lengths, add up to the 5.25
    // in group 40 of the record. Group 73 announces the 14 elements; a change of the count here
    // must change both.
    for (int i = 0; i < 14; ++i)
        elements += groups({{49, i % 2 == 0 ? "0.5" : "-0.25"}, {74, "0"}});
    all.push_back(
        {"linetype",
         {"a linetype of fourteen elements",
          section(
              "TABLES",
              table("LTYPE",
                    groups({{0, "LTYPE"}, {2, "LANG"}, {70, "0"}, {3, "lang"}, {72, "65"}, {73, "14"}, {40, "5.25"}}) +
                        elements)) +
              section("ENTITIES", line("0", 0, 0, 1, 1)) + eof(),
          [](const Drawing& d) -> QJsonValue {
              const Ltype* lt = d.ltypes.find(QStringLiteral("LANG"));
              if (!lt)
                  return QStringLiteral("missing");
              QJsonArray out;
              // Goes by the stored count, so elements cut off on reading or saving make the list
              // shorter than the script's. The sign is kept, as it tells a gap from a dash.
              for (int i = 0; i < lt->dash_count; ++i)
                  out << r6(lt->dashes[std::size_t(i)].length);
              return out;
          }}});
    return all;
}

// Text for failure messages. A JSON document holds an array or an object at its top, so the value
// is wrapped first: the text "missing" prints as ["missing"].
QString compact(const QJsonValue& v) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
}

}  // namespace

// Runs in two stages. The loop reads, saves and rereads each case and collects the paths; then one
// run of the script describes the whole set of files, and the second loop compares as each case's
// `against` demands.
TEST(KeptOnSaving, EachThingKeptReadsBackAsItWasInOurReaderAndTheIndependentOne) {
    QTemporaryDir folder;
    QStringList arguments;
    std::map<std::string, std::pair<QJsonValue, QJsonValue>> ours;
    const std::vector<Described> all = cases();
    for (const Described& d : all) {
        SCOPED_TRACE(d.c.name);
        const QString original = folder.filePath(QString::fromLatin1(d.what) + QStringLiteral(".dxf"));
        const QString saved = folder.filePath(QString::fromLatin1(d.what) + QStringLiteral("_saved.dxf"));
        core::writeFile(original, QByteArray::fromStdString(d.c.file));
        Drawing first;
        const ReadResult read = readDxfFile(original, first);
        // Warnings are allowed for the original, as some of these files are incomplete on purpose.
        // The saved file is held to the stricter ok() below.
        ASSERT_NE(read.status, ReadResult::Status::Failed) << read.warningText().toStdString();
        QString error;
        // Fatal, as there would be no saved file to read again. The comparisons further down use
        // EXPECT, so one differing case does not hide the next.
        ASSERT_TRUE(saveDrawing(first, saved, &error)) << error.toStdString();
        Drawing second;
        const ReadResult again = readDxfFile(saved, second);
        // What we wrote reads without a warning or a kind passed over.
        EXPECT_TRUE(again.ok()) << again.warningText().toStdString() << again.skippedText().toStdString();
        // The same function describes both readings, so this comparison needs no second reader and
        // shows what was lost between saving and rereading.
        const QJsonValue a = d.c.ours(first), b = d.c.ours(second);
        EXPECT_EQ(a, b) << "read " << compact(a).toStdString() << "\nread again " << compact(b).toStdString();
        ours[d.what] = {a, b};
        // Two groups of three for each case, in the order the script takes them: "styles
        // original", "styles" and the original's path, then "styles saved", "styles" and the saved
        // path.
        arguments << QStringLiteral("%1 original").arg(QString::fromLatin1(d.what)) << QString::fromLatin1(d.what)
                  << original << QStringLiteral("%1 saved").arg(QString::fromLatin1(d.what))
                  << QString::fromLatin1(d.what) << saved;
    }

    // Stands after the loop, so that our own round trip has been checked by the time the
    // independent reader is asked for.
    CADKIT_NEEDS_INDEPENDENT_READER();
    const QJsonObject theirs = independentJson(kDescribe, arguments);
    ASSERT_FALSE(theirs.isEmpty());
    for (const Described& d : all) {
        SCOPED_TRACE(d.c.name);
        // The keys must be spelt as in the argument list above. A key that is absent gives an
        // undefined value, which matches none of our results.
        const QJsonValue original = theirs[QStringLiteral("%1 original").arg(QString::fromLatin1(d.what))];
        const QJsonValue saved = theirs[QStringLiteral("%1 saved").arg(QString::fromLatin1(d.what))];
        // Our first reading can stand for both, as the loop above has already compared it with the
        // second.
        const QJsonValue& read = ours[d.what].first;
        // Covers Everything and Original: the independent reader must see no difference between
        // the two files, however our reader holds the drawing.
        if (d.c.against != Against::Ours) {
            EXPECT_EQ(saved, original) << "original " << compact(original).toStdString() << "\nsaved "
                                       << compact(saved).toStdString();
        }
        // Adds our reading of the original, which by way of the check before ties all the
        // descriptions together.
        if (d.c.against == Against::Everything) {
            EXPECT_EQ(read, original) << "ours " << compact(read).toStdString() << "\nindependent "
                                      << compact(original).toStdString();
        }
        // Here the original is left out, since the two readers differ on it. The saved file must
        // state plainly what our reader made of it, so that the independent one arrives at the
        // same.
        if (d.c.against == Against::Ours) {
            EXPECT_EQ(saved, read) << "ours " << compact(read).toStdString() << "\nsaved, independent "
                                   << compact(saved).toStdString();
        }
    }
}
