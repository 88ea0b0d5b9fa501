/// A pair started on the middle of a return main whose supply main runs farther off than the pair spacing: its first
/// pipe is a return branch of that main, and the supply beside it would start on the return main itself. That place
/// is refused, on either side, rather than joining the supply to the return.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/modes/pipe_sides.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class PairOnMainMiddle : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    bldmodel::ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    void settle() { QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 3); }

    /// A root 1,8 m wide, its supply point at the origin and its return point south of it, and a pair drawn 2 m
    /// east from its return point.
    void placeRootWithReturnMain() {
        startLine(pipecalc::RcMode_Root, {0, 0, 0});
        moveTo(returnPoint);
        click(returnPoint);
        moveTo({2000, -1800, 0});
        click({2000, -1800, 0});
        ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
        doubleClick({0, 0, 0});
        settle();
        fixPairStart(returnPoint);
        drawPair(returnPoint, mainEnd);
        view->startMode(bldmodel::ZqMode_Free);
    }
    void fixPairStart(const ZqVectorLong_t_& start) {
        moveTo({-2000, -1800, 0});
        click({-2000, -1800, 0});
        settle();
        moveTo(start);
        click(start);
        doubleClick(start);
        settle();
    }
    void drawPair(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
        moveTo((from + to) / 2);
        click(to);
        doubleClick(to);
        settle();
    }

    std::string wrongSides() {
        std::ostringstream out;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            const bool supply = pipecalc::isPipeOfSide(e, true);
            if (!supply && !pipecalc::isPipeOfSide(e, false))
                out << "pipe " << e->getId() << " has no side\n";
            if (pipecalc::joinsOtherSide(e, supply))
                out << "pipe " << e->getId() << " of the " << (supply ? "supply" : "return")
                    << " joins the other side\n";
        }
        return out.str();
    }
    /// The pipes with their sides, ends and neighbours, for a failure message.
    std::string pipes() {
        std::ostringstream out;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            out << "pipe " << e->getId() << (pipecalc::isPipeOfSide(e, true) ? " supply" : " return");
            for (std::uint16_t i = 0; i < 2; ++i) {
                const auto& o = e->open(i);
                out << " (" << o.aPos.x << "," << o.aPos.y << "," << o.aPos.z << ")->"
                    << (o.pNeighbour ? o.pNeighbour->getId() : 0);
            }
            out << "\n";
        }
        return out.str();
    }
    /// The return pipe ending at `at`, if any.
    ZqElementsABC_t_* returnPipeEndingAt(const ZqVectorLong_t_& at) {
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (pipecalc::isPipeOfSide(e, false) && (e->open(0).aPos == at || e->open(1).aPos == at))
                return e;
        return nullptr;
    }

    std::string hintText(std::int32_t hint) {
        QString tip, status;
        link().getUserInfo(hint, tip, status);
        return status.toStdString();
    }

    QObject listener;
    std::string line;
    static inline int beeps = 0;
    const ZqVectorLong_t_ returnPoint{0, -3600, 0};
    const ZqVectorLong_t_ mainEnd{4000, -3600, 0};
};

TEST_F(PairOnMainMiddle, SupplyBesideABranchOfTheReturnMainNeverJoinsTheReturnMain) {
    const ZqVectorLong_t_ middle{2000, -3600, 0};
    const struct Case {
        const char* what;
        ZqVectorLong_t_ to, side;
    } cases[] = {
        {"away from the supply main, supply chosen west", {2000, -6600, 0}, {1000, -5000, 0}},
        {"away from the supply main, supply chosen east", {2000, -6600, 0}, {3000, -5000, 0}},
        {"towards the root, supply chosen west", {2000, -600, 0}, {1000, -2000, 0}},
        {"towards the root, supply chosen east", {2000, -600, 0}, {3000, -2000, 0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net%1").arg(n++));
        bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& t) { line = t.toStdString(); });
        view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        placeRootWithReturnMain();
        ASSERT_EQ(wrongSides(), "") << "the return main and its supply partner";
        view->startMode(pipecalc::RcMode_Double);
        settle();
        fixPairStart(middle);
        drawPair(middle, c.to);
        moveTo(c.side);
        EXPECT_TRUE(mode().isRedMouse());
        // The pipe refused is the pair's second, its supply here: the refusal names the supply.
        EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_hereNoDoubleToPipe));
        mode().undraw();
        const long elements = view->container().elements().getCount();
        const int before = beeps;
        click(c.side);
        settle();
        EXPECT_GT(beeps, before) << "the click beeps";
        mode().undraw();
        EXPECT_EQ(view->container().elements().getCount(), elements) << "the click lays nothing";
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_NE(returnPipeEndingAt(c.to), nullptr) << "the branch is drawn as a return pipe";
        EXPECT_EQ(wrongSides(), "") << pipes();
    }
}

}  // namespace
