// A calculated net shows the way of its flows with arrows on the pipes. An element deleted with the key takes the
// flows through it along: the pipes left as a dead end show none, the rest of the net keeps its arrows, and undo and
// redo bring back the arrows with the net as it was.
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/example_net.h"

#include "random_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

namespace {

using bldmodel::ZqElementsABC_t_;
using netview_tests::Bytes;
using netview_tests::difference;

class EndedFlows : public netview_tests::RandomEdits {
protected:
    /// The elements a flow can still pass: the net without its dead ends, cut off again and again until every
    /// element left has two neighbours left.
    std::set<std::uint32_t> elementsWithAWayThrough() {
        std::set<std::uint32_t> left;
        for (ZqElementsABC_t_* e : netElements())
            if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra))
                left.insert(e->getId());
        for (bool cut = true; cut;) {
            cut = false;
            for (auto it = left.begin(); it != left.end();) {
                const ZqElementsABC_t_* e = container().elements().getElem(*it);
                int ways = 0;
                for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                    ways += o.hasNeighbour() && left.count(o.lNeighbourID);
                if (ways < 2) {
                    it = left.erase(it);
                    cut = true;
                } else {
                    ++it;
                }
            }
        }
        return left;
    }
    static std::set<std::uint32_t> common(const std::set<std::uint32_t>& a, const std::set<std::uint32_t>& b) {
        std::set<std::uint32_t> out;
        std::ranges::set_intersection(a, b, std::inserter(out, out.end()));
        return out;
    }
};

TEST_F(EndedFlows, AnElementDeletedTakesTheArrowsOfItsDeadEndAndUndoBringsThemBack) {
    const struct {
        const char* what;
        std::int32_t kind;
        bool firstPipeOfARadiator;  ///< the supply pipe at a radiator, not an element of the kind
    } cases[] = {
        {"a radiator", pipecalc::RcElem_RHK, false},
        {"a pipe at a radiator", pipecalc::RcElem_RHK, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString("flows%1").arg(n++);
        pipecalc::createExampleNet(folder.filePath(name + "_rcd.zq3"));
        open(name);
        ASSERT_TRUE(calculate());
        const std::set<std::uint32_t> shown = pipesShowingFlow();
        ASSERT_FALSE(shown.empty());
        ASSERT_EQ(common(shown, elementsWithAWayThrough()), shown) << "a calculated net has no dead end with flow";

        std::vector<ZqElementsABC_t_*> ofKind;
        for (ZqElementsABC_t_* e : container().elements())
            if (e->getKind() == std::uint32_t(c.kind))
                ofKind.push_back(e);
        ASSERT_FALSE(ofKind.empty());
        ZqElementsABC_t_* target = ofKind.front();
        if (c.firstPipeOfARadiator) {
            target = nullptr;
            for (const bldmodel::ZqOpenPoint_t_& o : ofKind.front()->openings())
                if (ZqElementsABC_t_* n = o.hasNeighbour() ? container().elements().getElem(o.lNeighbourID) : nullptr;
                    n && !target && n->getKind() == std::uint32_t(pipecalc::RcElem_RR) && n->showsFlow())
                    target = n;
            ASSERT_TRUE(target);
        }
        const std::uint32_t id = target->getId();
        view().startMode(bldmodel::ZqMode_Select);
        const Bytes before = bytes();

        view().selectOnly(id);
        QTest::keyClick(&view(), Qt::Key_Delete);
        ASSERT_FALSE(container().elements().getElem(id)) << "deleted";
        const std::set<std::uint32_t> after = pipesShowingFlow(), through = elementsWithAWayThrough();
        EXPECT_LT(after.size(), shown.size()) << "the pipes that led to it show no flow";
        EXPECT_EQ(common(after, through), after) << "no arrows on a dead end";
        std::set<std::uint32_t> kept = common(shown, through);
        EXPECT_EQ(after, kept) << "the net beyond keeps its arrows";
        const Bytes deleted = bytes();

        view().undo();
        EXPECT_EQ(pipesShowingFlow(), shown) << "undo brings the net back with its arrows";
        EXPECT_TRUE(bytes() == before) << difference(before, bytes());
        view().redo();
        EXPECT_EQ(pipesShowingFlow(), after);
        EXPECT_TRUE(bytes() == deleted) << difference(deleted, bytes());
    }
}

}  // namespace
