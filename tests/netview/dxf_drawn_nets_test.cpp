// Nets drawn at random through the drawing export: every element lies on a layer of its own, none on the window's
// background layer "ZQ-DXF", and each pipe that has a side on that side's layer.
#include "pipecalc/elements/pipe.h"

#include "random_edits.h"

#include <QFile>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <tuple>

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

    /// Empty when the file holds what the net does, else what differs. A pipe the view shows end on (a riser seen
    /// from above) writes no line, and pipes the view lays onto one another write one.
    std::string layersFault() {
        std::set<std::array<std::int32_t, 4>> supplyLines, returnLines;
        for (const bldmodel::ZqElementsABC_t_* e : ofKind(pipecalc::RcElem_RR))
            if (const auto* pipe = dynamic_cast<const pipecalc::RcRR_t_*>(e)) {
                bldmodel::ZqPoint_t_ a = view().document().projectionStandard(pipe->open(0).aPos);
                bldmodel::ZqPoint_t_ b = view().document().projectionStandard(pipe->open(1).aPos);
                if (a == b)
                    continue;
                if (std::tie(b.x, b.y) < std::tie(a.x, a.y))
                    std::swap(a, b);
                if (pipe->nSide & pipecalc::RcRR_t_::Side_Flow)
                    supplyLines.insert({a.x, a.y, b.x, b.y});
                if (pipe->nSide & pipecalc::RcRR_t_::Side_Return)
                    returnLines.insert({a.x, a.y, b.x, b.y});
            }
        const int supply = int(supplyLines.size()), ret = int(returnLines.size());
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
