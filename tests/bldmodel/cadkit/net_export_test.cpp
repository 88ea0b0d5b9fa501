// The net's DXF export: a window with two layers, one line, one point and one text, opened by an
// independent reader (the Debian package python3-ezdxf) and checked line by line.
#include "bldmodel/cadkit/drawing_writer.h"
#include "bldmodel/cadkit/net_export.h"

#include "platform/core/files.h"

#include "german_locale.h"
#include "independent.h"

#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cadkit;
using namespace cadkit_test;

namespace {

constexpr const char* kCheck = R"py(
import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
entities = [{"type": e.dxftype(), "layer": e.dxf.layer, "color": e.dxf.color} for e in doc.modelspace()]
print(json.dumps({
    "version": doc.dxfversion,
    "errors": [str(e.message) for e in auditor.errors],
    "layers": [[l.dxf.name, l.dxf.color] for l in doc.layers],
    "entities": entities,
    "text": [e.dxf.text for e in doc.modelspace() if e.dxftype() == "TEXT"],
}))
)py";

QJsonObject independentView(const QString& path) {
    return independentJson(kCheck, {path});
}

/// The value lines of the file that follow a line equal to `key`, e.g. the groups of a variable.
std::vector<std::string> linesOf(const QByteArray& file) {
    std::vector<std::string> lines;
    for (const QByteArray& line : file.split('\n'))
        lines.push_back(line.endsWith('\r') ? line.chopped(1).toStdString() : line.toStdString());
    return lines;
}

std::string after(const std::vector<std::string>& lines, const std::string& key, int offset) {
    const auto at = std::find(lines.begin(), lines.end(), key);
    return at == lines.end() || lines.end() - at <= offset ? std::string() : *(at + offset);
}

struct Exported {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("netz.dxf"));
    QByteArray bytes;
};

void exportWindow(Exported& e, const QString& text = QStringLiteral("Vorlauf 70 °C")) {
    const std::vector<NetLayer> own{{QStringLiteral("Heizung"), 1}, {QStringLiteral("Sanitär"), 0}};
    auto out = dxfOpenDrawing(netExportLayers(own));
    ASSERT_TRUE(out);
    EXPECT_TRUE(dxfWriteLine(*out, 5, 0, 0, 0, 10.5f, 2, 0));
    EXPECT_TRUE(dxfWritePoint(*out, 6, 1, 2, 3));
    EXPECT_TRUE(dxfWriteText(*out, 6, 0, 0, 0, 4, 0, 0, 17, 0.25f, text));
    EXPECT_FALSE(dxfWriteLine(*out, 7, 0, 0, 0, 1, 1, 1));  // no such layer slot
    QString error;
    ASSERT_TRUE(dxfCloseDrawing(std::move(out), e.path, &error)) << error.toStdString();
    e.bytes = core::readFile(e.path);
}

}  // namespace

TEST(NetExport, TheIndependentReaderOpensItWithoutAuditErrors) {
    CADKIT_NEEDS_INDEPENDENT_READER();
    Exported e;
    exportWindow(e);
    const QJsonObject view = independentView(e.path);
    ASSERT_FALSE(view.isEmpty());
    EXPECT_EQ(view["version"].toString(), "AC1009");
    EXPECT_TRUE(view["errors"].toArray().isEmpty()) << QJsonDocument(view["errors"].toArray()).toJson().toStdString();
    QStringList layers;
    for (const auto& l : view["layers"].toArray())
        layers << l.toArray()[0].toString();
    // The independent reader adds layers of its own after those of the file.
    EXPECT_EQ(layers.mid(0, 9), QStringList({"0", "WQUCSICON", "ZQ-DXF", "ZQ-TEXT", "ZQ-TEXT-FRAME", "ZQ-TEXT-GLOBAL",
                                             "ZQ-CONNECTOR", "Heizung", "Sanitär"}));
    const QJsonArray entities = view["entities"].toArray();
    ASSERT_EQ(entities.size(), 3);
    EXPECT_EQ(entities[0].toObject()["type"].toString(), "LINE");
    EXPECT_EQ(entities[0].toObject()["layer"].toString(), "Heizung");
    EXPECT_EQ(entities[0].toObject()["color"].toInt(), 256);
    EXPECT_EQ(view["text"].toArray()[0].toString(), "Vorlauf 70 °C");
}

TEST(NetExport, LayersHeaderAndEntitiesAreWrittenAsTheExportFormAsks) {
    Exported e;
    exportWindow(e);
    const auto lines = linesOf(e.bytes);
    EXPECT_TRUE(e.bytes.contains("\r\n")) << "lines end with CR LF";
    EXPECT_EQ(after(lines, "LAYER", 4), "     9");  // 0, WQUCSICON, the five of the program, the two
    // A table's count is that of the records it holds, though only an active viewport is written: the drawing's
    // viewport "0" and its paper-space base, neither of them active, so the table ends at once.
    EXPECT_EQ(after(lines, "VPORT", 4), "     2");
    EXPECT_EQ(after(lines, "VPORT", 6), "ENDTAB");
    const auto layerColour = [&](const std::string& name) {
        const auto at = std::find(lines.begin(), lines.end(), name);
        const auto colour = std::find(at, lines.end(), "62");
        return colour == lines.end() ? std::string() : *(colour + 1);
    };
    EXPECT_EQ(layerColour(QStringLiteral("Sanitär").toLatin1().toStdString()), "  7");
    EXPECT_EQ(layerColour("ZQ-DXF"), "253");
    EXPECT_EQ(layerColour("Heizung"), "  1");
    EXPECT_EQ(after(lines, "$HANDSEED", 2), "2A");
    // The linetype every layer names is in the file, as a record without elements.
    EXPECT_EQ(after(lines, "LTYPE", 4), "     1");
    EXPECT_EQ(after(lines, "CONTINUOUS", 5), "73");
    EXPECT_EQ(after(lines, "CONTINUOUS", 6), "  0");
    // A new drawing's dimension colours are written as the file form's default, 0.
    for (const char* colour : {"$DIMCLRD", "$DIMCLRE", "$DIMCLRT"})
        EXPECT_EQ(after(lines, colour, 2), "     0") << colour;
    EXPECT_EQ(after(lines, "$PDSIZE", 2), "0.001000000");
    EXPECT_EQ(after(lines, "$PDMODE", 2), "    96");
    EXPECT_EQ(after(lines, "$HANDLING", 2), "     0");
    EXPECT_EQ(after(lines, "$ACADVER", 2), "AC1009");
    EXPECT_FALSE(e.bytes.contains("AcDb")) << "a Release 12 file holds no subclass markers";
    // The line: layer, linetype by layer, colour by layer, the default extrusion, its points.
    const auto line = std::find(lines.begin(), lines.end(), "LINE");
    ASSERT_NE(line, lines.end());
    EXPECT_EQ(std::vector<std::string>(line + 1, line + 15),
              (std::vector<std::string>{"  8", "Heizung", "  6", "BYLAYER", " 62", " 256", "210", "0.000000", "220",
                                        "0.000000", "230", "1.000000", " 10", "0.000000"}));
    EXPECT_EQ(after(lines, " 11", 1), "10.500000");
    EXPECT_EQ(after(lines, " 72", 1), "5");  // the text is fitted between its points
    EXPECT_EQ(lines[lines.size() - 2], "EOF");
}

TEST(NetExport, LongTextsAreCutAndControlCharactersBecomeBlanks) {
    Exported e;
    exportWindow(e, QString(140, QLatin1Char('a')) + QStringLiteral("\nbcdefghijklmnop"));
    const auto lines = linesOf(e.bytes);
    const auto entity = std::find(lines.begin(), lines.end(), "TEXT");
    const std::string text = after(std::vector<std::string>(entity, lines.end()), "  1", 1);
    EXPECT_EQ(text.size(), 147u);
    EXPECT_EQ(text.substr(139, 3), "a b");
}

TEST(NetExport, AFailedWriteIsReportedAndLeavesTheOldFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("missing/netz.dxf"));
    auto out = dxfOpenDrawing(netExportLayers({}));
    QString error;
    EXPECT_FALSE(dxfCloseDrawing(std::move(out), path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(NetExport, TheHeaderExtentsEncloseWhatIsWrittenAndStayUnsetWhenNothingIs) {
    const auto extents = [](const std::function<void(DxfExport&)>& draw) {
        Exported e;
        auto out = dxfOpenDrawing(netExportLayers({}));
        draw(*out);
        QString error;
        EXPECT_TRUE(dxfCloseDrawing(std::move(out), e.path, &error)) << error.toStdString();
        const auto lines = linesOf(core::readFile(e.path));
        std::vector<std::string> corners;
        for (const char* name : {"$EXTMIN", "$EXTMAX"})
            for (int value = 2; value <= 6; value += 2)
                corners.push_back(after(lines, name, value));
        return corners;
    };
    using V = std::vector<std::string>;
    // The line and the point reach out; a text rises from its base line by its height, to the left of its
    // direction.
    EXPECT_EQ(extents([](DxfExport& out) {
                  dxfWriteLine(out, 0, -1, 0, 0, 10.5f, 2, 0);
                  dxfWritePoint(out, 1, 1, 2, 3);
              }),
              V({"-1.000000", "0.000000", "0.000000", "10.500000", "2.000000", "3.000000"}));
    EXPECT_EQ(extents([](DxfExport& out) { dxfWriteText(out, 1, 0, -1, 0, 4, -1, 0, 0, 0.25f, "Vorlauf"); }),
              V({"0.000000", "-1.000000", "0.000000", "4.000000", "-0.750000", "0.000000"}));
    EXPECT_EQ(extents([](DxfExport& out) { dxfWriteText(out, 1, 2, 0, 0, 2, 3, 0, 0, 0.5f, "Steig"); }),
              V({"1.500000", "0.000000", "0.000000", "2.000000", "3.000000", "0.000000"}));
    // An entity on a slot that holds no layer is not written and does not count.
    EXPECT_EQ(extents([](DxfExport& out) { dxfWriteLine(out, 99, 0, 0, 0, 1, 1, 1); }),
              V({"100000000000000000000.000000", "100000000000000000000.000000", "100000000000000000000.000000",
                 "-100000000000000000000.000000", "-100000000000000000000.000000", "-100000000000000000000.000000"}));
}

TEST(NetExport, TheFileIsTheSameUnderAGermanLocale) {
    Exported inC;
    exportWindow(inC);
    if (!cadkit_test::switchToGermanNumbers())
        GTEST_SKIP() << "no German locale on this machine";
    Exported inGerman;
    exportWindow(inGerman);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(inGerman.bytes, inC.bytes);
}

TEST(HeaderWriter, WritesColoursMappedAndLeavesOutOnlyTheTextsThatMayBeMissing) {
    Drawing d;
    d.header.cecolor = 9003;
    d.header.clayer.clear();
    d.header.current_dimstyle.dimblk.clear();
    d.header.current_dimstyle.dimclrd = 12;
    GroupWriter out;
    writeHeaderSection(out, d);
    const auto lines = linesOf(QByteArray::fromStdString(out.bytes()));
    EXPECT_EQ(after(lines, "$CECOLOR", 2), "    54");
    EXPECT_EQ(after(lines, "$DIMCLRD", 2), "    12");
    EXPECT_EQ(after(lines, "$ACADVER", 2), "AC1009");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "$CLAYER"), 0);
    EXPECT_EQ(after(lines, "$DIMBLK", 1), "  1");
    EXPECT_EQ(after(lines, "$DIMBLK", 2), "");
    // All 134 variables but the empty $CLAYER, $UCSNAME, $PUCSNAME and $DWGCODEPAGE.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  9"), 130);
}
