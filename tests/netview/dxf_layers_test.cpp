// The drawing export of a net: each element on the layer of what it is. A pipe lies on the layer of its side, the
// supply's "ZQ-PIPE-HOT" and the return's "ZQ-PIPE-COLD"; the layer table lists them.
#include "pipecalc/elements/pipe.h"

#include "random_edits.h"

#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

class DxfLayers : public netview_tests::RandomEdits {
protected:
    /// Of each LINE entity of the file, the layer it lies on, counted; and the names of the layer table.
    struct Written {
        std::map<QString, int> lines;
        std::set<QString> table;
    };
    Written exported() {
        EXPECT_TRUE(view().link().exportDxf());
        QFile file(base + "_rc.dxf");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        Written out;
        QString entity;
        bool entities = false;
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            const int code = lines[i].trimmed().toInt();
            const QString value = QString::fromLatin1(lines[i + 1].trimmed());
            if (code == 2 && value == "ENTITIES")
                entities = true;
            if (code == 0)
                entity = value;
            if (entities && entity == "LINE" && code == 8)
                ++out.lines[value];
            else if (!entities && entity == "LAYER" && code == 2)
                out.table.insert(value);
        }
        return out;
    }
};

TEST_F(DxfLayers, EachPipeLiesOnTheLayerOfItsSide) {
    open("schicht");
    placeRoot({0, 0, 0}, {6000, 0, 0});
    escape();
    ASSERT_EQ(faults(), "");
    int supply = 0, ret = 0;
    for (const bldmodel::ZqElementsABC_t_* e : ofKind(pipecalc::RcElem_RR)) {
        const auto* pipe = dynamic_cast<const pipecalc::RcRR_t_*>(e);
        ASSERT_TRUE(pipe);
        supply += (pipe->nSide & pipecalc::RcRR_t_::Side_Flow) ? 1 : 0;
        ret += (pipe->nSide & pipecalc::RcRR_t_::Side_Return) ? 1 : 0;
    }
    ASSERT_GT(supply, 0);
    ASSERT_GT(ret, 0);

    const float zoom = view().document().getZoom();
    const Written written = exported();
    // The export leaves the window as it was, not zoomed onto the origin.
    EXPECT_EQ(view().document().getZoom(), zoom);
    EXPECT_TRUE(written.table.count("ZQ-PIPE-HOT") && written.table.count("ZQ-PIPE-COLD"));
    EXPECT_GE(written.lines.count("ZQ-PIPE-HOT") ? written.lines.at("ZQ-PIPE-HOT") : 0, supply);
    EXPECT_GE(written.lines.count("ZQ-PIPE-COLD") ? written.lines.at("ZQ-PIPE-COLD") : 0, ret);
    std::string all;
    for (const auto& [layer, count] : written.lines)
        all += layer.toStdString() + " " + std::to_string(count) + "; ";
    EXPECT_EQ(written.lines.count("ZQ-DXF"), 0u) << all;

    // Saved and opened again, the net is exported at once, before the window has been painted: the same lines.
    ASSERT_TRUE(view().save());
    open("schicht");
    const Written again = exported();
    EXPECT_EQ(again.lines, written.lines);
}

}  // namespace
