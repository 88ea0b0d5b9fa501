/// A pipe's flow arrows keep clear of its partner's strand: a partner moved nearer or away draws them anew, as the
/// picture drawn afresh shows them, after the move and after its undo and redo.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "pipecalc/elements/pipe.h"

#include "mouse_net.h"
#include "turning_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using corelib::ZqVectorLong_t_;

class PartnerArrowsRedrawn : public netview_tests::MouseNet<netview_tests::TurningDialogs> {
protected:
    /// What the picture shows differently from the picture drawn afresh, by stroke; empty when nothing.
    std::string staleStrokes() {
        const auto shown = view->store().instances();
        view->refresh();
        const auto fresh = view->store().instances();
        std::string out;
        const auto list = [&](const auto& from, const auto& without, const char* what) {
            for (const auto& entry : from)
                if (std::none_of(without.begin(), without.end(), [&](const auto& other) {
                        return other.first == entry.first && other.second.final == entry.second.final &&
                               other.second.temporary == entry.second.temporary;
                    })) {
                    out += what;
                    for (const auto& p : entry.first.points)
                        out += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
                    out += "; ";
                }
        };
        list(shown, fresh, "shown only");
        list(fresh, shown, "drawn afresh only");
        return out;
    }

    /// A supply pipe 3 m long with arrows and its return paired with it at `across`; the return's id, 0 if not drawn.
    std::uint32_t drawPair(std::int32_t across) {
        const std::uint32_t supplyId = drawPipe({0, 0, 0}, {6000, 0, 0});
        const std::uint32_t returnId = drawPipe({0, across, 0}, {6000, across, 0});
        auto* supply = dynamic_cast<pipecalc::RcRR_t_*>(view->container().elements().getElem(supplyId));
        auto* ret = dynamic_cast<pipecalc::RcRR_t_*>(view->container().elements().getElem(returnId));
        if (!supply || !ret)
            return 0;
        supply->nSide = pipecalc::RcRR_t_::Side_Flow | pipecalc::RcRR_t_::Side_ArrowA;
        ret->nSide = pipecalc::RcRR_t_::Side_Return | pipecalc::RcRR_t_::Side_ArrowB;
        supply->CorrElemNum = std::int32_t(returnId);
        ret->CorrElemNum = std::int32_t(supplyId);
        view->container().lDoubleDistance = 400;
        view->refresh();
        return returnId;
    }
};

// A supply pipe 3 m long with arrows, its return paired with it at `from` across; the return is grabbed at its start
// and moved across to `to`. Nearer than the pair spacing of 0,2 m, the arrows are narrower.
TEST_F(PartnerArrowsRedrawn, AMovedPartnerDrawsTheArrowsAnew) {
    const struct {
        const char* what;
        std::int32_t from, to;  ///< the return's distance from the supply
    } cases[] = {
        {"moved nearer", -1200, -200},
        {"moved away", -200, -1200},
    };
    int net = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("arrows_%1").arg(net++));
        const std::uint32_t returnId = drawPair(c.from);
        ASSERT_NE(returnId, 0u);
        auto* ret = dynamic_cast<pipecalc::RcRR_t_*>(view->container().elements().getElem(returnId));

        selectRectangle({-500, c.from + 100, 0}, {6500, c.from - 100, 0});
        ASSERT_EQ(view->container().selected().getCount(), 1);
        view->startMode(bldmodel::ZqMode_SelectMove);
        const ZqVectorLong_t_ grip{0, c.from, 0}, drop{0, c.to, 0};
        level(grip);
        moveTo(grip);
        click(grip);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        moveTo(drop);
        click(drop);
        doubleClick(drop);
        ret = dynamic_cast<pipecalc::RcRR_t_*>(view->container().elements().getElem(returnId));
        ASSERT_TRUE(ret);
        ASSERT_EQ(ret->open(0).aPos.y, c.to);
        EXPECT_EQ(staleStrokes(), "");
        view->undo();
        EXPECT_EQ(staleStrokes(), "") << "after undo";
        view->redo();
        EXPECT_EQ(staleStrokes(), "") << "after redo";
    }
}

// A deleted partner is no longer among the pipes the step leaves, nor does the supply name anything that changed: the
// supply is found through the deleted pipe, which named it, and its arrows widen. Undo narrows them again, redo widens
// them.
TEST_F(PartnerArrowsRedrawn, ADeletedPartnerDrawsTheArrowsAnew) {
    openView("arrows_deleted");
    const std::uint32_t returnId = drawPair(-200);
    ASSERT_NE(returnId, 0u);
    selectRectangle({-500, -100, 0}, {6500, -300, 0});
    ASSERT_EQ(view->container().selected().getCount(), 1);
    dialogs.answer = true;
    QTest::keyClick(view.get(), Qt::Key_Delete);
    ASSERT_FALSE(view->container().elements().getElem(returnId));
    EXPECT_EQ(staleStrokes(), "");
    view->container().undo();
    EXPECT_EQ(staleStrokes(), "") << "after undo";
    view->container().redo();
    EXPECT_EQ(staleStrokes(), "") << "after redo";
}

}  // namespace
