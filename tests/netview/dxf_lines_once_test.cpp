// The drawing export of real nets: seen from above, a radiator's two valves lie one above the other, its body's
// upright edges and the risers of its connection show end on. The file holds each line and point once on its layer
// and no line without length, from above as at a slant.
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/net_file.h"

#include "random_edits.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using netview_tests::click;
using netview_tests::level;
using netview_tests::moveTo;

class DxfLinesOnce : public netview_tests::RandomEdits {
protected:
    /// Empty when every LINE and POINT of the exported file is there once on its layer and every line has a
    /// length; else what is not so, with the count of each kind of entity.
    std::string repeatsAndPoints() {
        EXPECT_TRUE(view().link().exportDxf());
        QFile file(base + "_rc.dxf");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
        std::map<QString, int> seen;
        std::string out;
        int entities = 0;
        for (qsizetype i = lines.indexOf("ENTITIES"); i > 0 && i + 1 < lines.size(); ++i) {
            if (lines[i].trimmed() != "0" || (lines[i + 1] != "LINE" && lines[i + 1] != "POINT"))
                continue;
            ++entities;
            std::map<QString, QString> g;
            for (qsizetype k = i + 2; k + 1 < lines.size() && lines[k].trimmed() != "0"; k += 2)
                g[lines[k].trimmed()] = lines[k + 1].trimmed();
            QString a = g["10"] + " " + g["20"], b = g["11"] + " " + g["21"];
            if (lines[i + 1] == "LINE" && a == b)
                out += "a line of no length on " + g["8"].toStdString() + " at " + a.toStdString() + "; ";
            if (b < a)
                std::swap(a, b);
            const QString key = lines[i + 1] + " " + g["8"] + " " + a + " " + b;
            if (++seen[key] == 2)
                out += "twice: " + key.toStdString() + "; ";
        }
        if (entities == 0)
            out += "no line nor point written";
        return out;
    }
};

TEST_F(DxfLinesOnce, EachLineAndPointOnceAndNoLineWithoutLength) {
    struct Case {
        const char* net;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"two radiators joined to a main by the connect mode, and a special radiator beside them",
         [this] {
             placeRoot({-8000, 0, 0}, {8000, 0, 0});
             escape();
             dragBody(pipecalc::RcMode_Radiator, {-4000, -4000, 0}, {1600, 0, 0});
             escape();
             dragBody(pipecalc::RcMode_Radiator, {2000, -4000, 0}, {1600, 0, 0});
             escape();
             dragBody(pipecalc::RcMode_Special_Radiator, {-1000, 3000, 0}, {1600, 0, 0});
             escape();
             selectRectangle({-6000, -2000, 0}, {6000, -6000, 0});
             view().startMode(pipecalc::RcMode_Connect);
             level(view(), {0, 0, 0});
             moveTo(view(), {0, 0, 0});
             click(view(), {0, 0, 0});
             escape();
             ASSERT_EQ(ofKind(pipecalc::RcElem_RVE).size(), 4u) << "a valve on each connection of both radiators";
         }},
        {"the example net",
         [this] {
             open("haus");
             ASSERT_FALSE(netElements().empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.net);
        pipecalc::createExampleNet(folder.filePath("haus") + pipecalc::rcNetFileSuffix);
        open(QString("netz%1").arg(&c - cases));
        c.draw();
        ASSERT_EQ(faults(), "");
        for (const std::int32_t projection : {bldmodel::ZqProjection_Top, bldmodel::ZqProjection_Isometrie}) {
            SCOPED_TRACE(projection == bldmodel::ZqProjection_Top ? "from above" : "at a slant");
            view().setProjectionKind(projection, 0, 0);
            EXPECT_EQ(repeatsAndPoints(), "");
        }
    }
}

}  // namespace
