// Nets drawn at random through the drawing export: every element lies on a layer of its own, none on the window's
// background layer "ZQ-DXF", and each pipe that has a side on that side's layer.
#include "pipecalc/elements/pipe.h"

#include "random_edits.h"

#include <QFile>
#include <gtest/gtest.h>

#include <map>

namespace {

class DxfDrawnNets : public netview_tests::RandomEdits {
protected:
    /// The entities of the file counted by the layer they lie on.
    std::map<QString, int> entitiesByLayer() {
        EXPECT_TRUE(view().link().exportDxf());
        QFile file(base + "_rc.dxf");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        std::map<QString, int> out;
        bool entities = false;
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            const int code = lines[i].trimmed().toInt();
            const QString value = QString::fromLatin1(lines[i + 1].trimmed());
            if (code == 2 && value == "ENTITIES")
                entities = true;
            else if (entities && code == 8)
                ++out[value];
        }
        return out;
    }

    /// Empty when the file holds what the net does, else what differs.
    std::string layersFault() {
        int supply = 0, ret = 0;
        for (const bldmodel::ZqElementsABC_t_* e : ofKind(pipecalc::RcElem_RR))
            if (const auto* pipe = dynamic_cast<const pipecalc::RcRR_t_*>(e)) {
                supply += (pipe->nSide & pipecalc::RcRR_t_::Side_Flow) ? 1 : 0;
                ret += (pipe->nSide & pipecalc::RcRR_t_::Side_Return) ? 1 : 0;
            }
        const std::map<QString, int> written = entitiesByLayer();
        const auto count = [&](const char* layer) {
            const auto found = written.find(QString::fromLatin1(layer));
            return found == written.end() ? 0 : found->second;
        };
        std::string out;
        if (count("ZQ-DXF") > 0)
            out += std::to_string(count("ZQ-DXF")) + " entities on the background layer; ";
        if (count("ZQ-PIPE-HOT") < supply)
            out += std::to_string(supply) + " supply pipes, " + std::to_string(count("ZQ-PIPE-HOT")) +
                   " entities on their layer; ";
        if (count("ZQ-PIPE-COLD") < ret)
            out += std::to_string(ret) + " return pipes, " + std::to_string(count("ZQ-PIPE-COLD")) +
                   " entities on their layer; ";
        return out;
    }
};

TEST_F(DxfDrawnNets, EveryElementLiesOnItsOwnLayerAndEachPipeOnItsSide) {
    const testing_support::WalkSize size = testing_support::walkSize(40);
    long checks = 0;
    for (const unsigned seed : size.seeds) {
        open(QString("dxf%1").arg(seed));
        drawEveryKind();
        escape();
        ASSERT_EQ(faults(), "");
        seedEdits(seed);
        testing_support::WalkLog log(seed, "edit");
        if (const std::string f = layersFault(); !f.empty()) {
            log.fail("the net of every kind: " + f);
            return;
        }
        for (int i = 0; i < size.steps; ++i) {
            log.add(edit(kinds[std::size_t(any(int(kinds.size())))]));
            escape();
            ++checks;
            if (const std::string f = layersFault(); !f.empty()) {
                log.fail(f);
                return;
            }
        }
    }
    EXPECT_GT(checks, 0);
}

}  // namespace
