// The lines and points of a drawing export: what the view lays onto one place is written once, and a line the view
// shows end on is left out, while the same picture seen at a slant keeps every line it shows.
#include "bldmodel/document/dxf_output.h"
#include "net_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bldmodel {
namespace {

/// Draws given lines and points in global coordinates on a layer of the window's own.
class Strokes : public ZqElementsABC_t_ {
public:
    struct Line {
        ZqVectorLong_t_ from, to;
    };
    Strokes(std::int32_t layer, std::vector<Line> lines, std::vector<ZqVectorLong_t_> points)
        : ZqElementsABC_t_(1099, 1, 0), lLayer(layer), aLines(std::move(lines)), aPoints(std::move(points)) {}
    void draw3d(ZqNetViewABC_t_& data) override {
        startDraw(data);
        data.layer(winData(data), lLayer);
        for (const Line& l : aLines)
            drawGlobalLine(data, l.from, l.to, -1);
        for (const ZqVectorLong_t_& p : aPoints)
            data.drawPoint(winData(data), p, -1);
        endDraw(data);
    }

private:
    std::int32_t lLayer;
    std::vector<Line> aLines;
    std::vector<ZqVectorLong_t_> aPoints;
};

/// Each LINE and POINT entity of a written file as "LINE layer x1 y1 x2 y2" and "POINT layer x y", in the file's
/// order, the numbers in metres as short as they go.
std::vector<std::string> entities(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
    std::vector<std::string> out;
    for (qsizetype i = lines.indexOf("ENTITIES"); i > 0 && i + 1 < lines.size(); ++i) {
        if (lines[i].trimmed() != "0" || (lines[i + 1] != "LINE" && lines[i + 1] != "POINT"))
            continue;
        const bool line = lines[i + 1] == "LINE";
        std::map<QString, QString> groups;
        for (qsizetype k = i + 2; k + 1 < lines.size() && lines[k].trimmed() != "0"; k += 2)
            groups[lines[k].trimmed()] = lines[k + 1].trimmed();
        // A negated zero is the same place.
        const auto metres = [&](const char* code) { return QString::number(groups[code].toDouble() + 0.0); };
        QStringList parts{lines[i + 1], groups["8"], metres("10"), metres("20")};
        if (line)
            parts << metres("11") << metres("21");
        out.push_back(parts.join(' ').toStdString());
    }
    return out;
}

TEST(DxfEntities, WhatTheViewLaysOntoOnePlaceIsWrittenOnceAndALineSeenEndOnNotAtAll) {
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    // A pipe's line with its joints, the same 0.5 m higher and drawn the other way, a riser between the two
    // heights, and the lower line again on another layer.
    using L = Strokes::Line;
    const std::vector<ZqElementsABC_t_*> drawn{
        new Strokes(0, {L{{0, 0, 0}, {2000, 0, 0}}}, {{0, 0, 0}}),
        new Strokes(0, {L{{2000, 0, 1000}, {0, 0, 1000}}, L{{2000, 0, 0}, {2000, 0, 1000}}}, {{0, 0, 1000}}),
        new Strokes(1, {L{{0, 0, 0}, {2000, 0, 0}}}, {{0, 0, 0}}),
    };
    for (ZqElementsABC_t_* e : drawn) {
        e->setId(window.document.getNewId());
        window.container.elements().add(e);
    }
    struct Case {
        const char* view;
        std::int32_t projection;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"from above",
         ZqProjection_Top,
         {"LINE Vorlauf 0 0 1 0", "POINT Vorlauf 0 0", "LINE Ruecklauf 0 0 1 0", "POINT Ruecklauf 0 0"}},
        {"from the side",
         ZqProjection_Side,
         {"LINE Vorlauf 0 0 1 0", "POINT Vorlauf 0 0", "LINE Vorlauf 1 0.5 0 0.5", "LINE Vorlauf 1 0 1 0.5",
          "POINT Vorlauf 0 0.5", "LINE Ruecklauf 0 0 1 0", "POINT Ruecklauf 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        window.document.setProjection(c.projection, 0, 0);
        for (ZqElementsABC_t_* e : drawn)
            e->draw3d(window.document);
        ZqDxfLayerContainer_t_ layers;
        layers.add("Vorlauf", 1);
        layers.add("Ruecklauf", 5);
        const QString path = sandbox.folder.filePath("net.dxf");
        ASSERT_TRUE(window.document.drawDxf(path, layers));
        EXPECT_EQ(entities(path), c.written);
    }
}

}  // namespace
}  // namespace bldmodel
