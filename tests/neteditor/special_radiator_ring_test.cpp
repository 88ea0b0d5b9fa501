/// One special radiator drawn with the mouse into a net and calculated as the editor calculates it: alone in a ring
/// between the root's pair, at the end of a main whose ring leads back into the return, at the free end of a bare
/// pair before and after its ring is drawn, and inline on a supply main in front of its tees, which a one-pipe ring
/// cannot branch into.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corelib/messages/frame.h"
#include "corelib/messages/message_list.h"
#include "neteditor/calc_catalog.h"
#include "neteditor/start_defaults.h"
#include "netview/net_view.h"
#include "pipecalc/calc/calc_messages.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/first_start.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/vdi/valve_catalogue.h"

#include "editor_mouse_net.h"
#include "netview/mouse_net.h"
#include "netview/scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class SpecialRadiatorRing : public neteditor_tests::EditorMouseNet {
protected:
    /// A root at the origin's south with its pair running east to x = `end`.
    void drawPair(std::int32_t end) { drawRootAndPair(mainY, end); }
    /// Radiators 3 m north of the main, joined to it by the connect mode.
    void connectRadiators(const std::vector<std::int32_t>& at) {
        for (std::int32_t x : at) {
            placeRadiator({x, 0, 0}, {2000, 0, 0});
            view->startMode(bldmodel::ZqMode_Free);
        }
        for (ZqElementsABC_t_* hk : all(pipecalc::RcElem_RHK)) {
            static_cast<pipecalc::RcElementsABC_t_*>(hk)->getRadiatorData()->Qbed = 1000;
            view->container().selected().add(hk->getId());
        }
        view->zoomAll();
        view->startMode(pipecalc::RcMode_Connect);
        level({6000, mainY, 0});
        moveTo({6000, mainY, 0});
        click({6000, mainY, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->container().selected().clear();
    }
    /// A special radiator whose valve the mouse puts on the supply main at x, its body dragged 2 m north of it.
    pipecalc::RcElementsABC_t_* placeSpecial(std::int32_t x) {
        view->zoomAll();
        netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, {x, mainY, 0}, {0, 2000, 0});
        view->startMode(bldmodel::ZqMode_Free);
        const auto bodies = all(pipecalc::RcElem_RHKE);
        if (bodies.size() != 1)
            return nullptr;
        auto* body = static_cast<pipecalc::RcElementsABC_t_*>(bodies.front());
        body->getRadiatorData()->Qbed = 1500;
        return body;
    }
    /// The places of the pipes' free ends.
    std::vector<ZqVectorLong_t_> freeEndPlaces() {
        std::vector<ZqVectorLong_t_> at;
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
            for (std::uint16_t n = 0; n < p->getOpenCount(); ++n)
                if (!p->open(n).hasNeighbour())
                    at.push_back(p->open(n).aPos);
        return at;
    }
    /// The pair's free ends joined by one pipe drawn from the one to the other, or closed by stoppers.
    void joinEnds() {
        const auto at = freeEndPlaces();
        ASSERT_EQ(at.size(), 2u);
        view->zoomAll();
        drawPipe(at[0], at[1]);
        EXPECT_TRUE(freeEndPlaces().empty()) << "the ring pipe joins both ends";
    }
    /// The pair's free ends closed by stoppers, or by floor ends.
    void stopEnds(std::int32_t mode = pipecalc::RcMode_Stopper) {
        for (const ZqVectorLong_t_& p : freeEndPlaces()) {
            view->startMode(mode);
            level(p);
            moveTo(p);
            click(p);
            view->startMode(bldmodel::ZqMode_Free);
        }
        EXPECT_TRUE(freeEndPlaces().empty());
    }
    /// The ring from the free opening of the valve at the supply main's end at x = `end`: along the main, across and
    /// back into the return's end.
    void drawRingAround(std::int32_t end) {
        const ZqVectorLong_t_ valve{end, mainY, 0};
        const ZqVectorLong_t_ turn{end + 1000, mainY, 0};
        const ZqVectorLong_t_ back{end + 1000, mainY - 400, 0};
        for (const auto& [from, to] :
             {std::pair{valve, turn}, {turn, back}, {back, ZqVectorLong_t_{end, mainY - 400, 0}}}) {
            view->zoomAll();
            drawPipe(from, to);
        }
        EXPECT_TRUE(freeEndPlaces().empty());
    }
    /// The elements that the messages of a number name, in their order.
    std::vector<std::int32_t> named(const std::vector<corelib::CZqErrMsg>& messages, std::int32_t number) {
        std::vector<std::int32_t> ids;
        for (const corelib::CZqErrMsg& m : messages)
            if (m.m_lNum == number)
                ids.push_back(pipecalc::calcMessageElement(m.m_lNum, m.m_colDbFieldList));
        return ids;
    }
    /// "Berechnen" (run) or "Prüfen" (check): the messages.
    std::vector<corelib::CZqErrMsg> messagesOf(bool run, bool* clean = nullptr) {
        const QString path = cataloguePath();
        corelib::ZqFrame_t_ frame;
        if (run) {
            ZqElementsABC_t_* root = nullptr;
            link().getCurrentRoot(root, true, 0);
            pipecalc::RcCalc calc(view->container().elements(), frame, pipecalc::readCatalogue(path));
            corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(path);
            const pipecalc::ValveCatalogue valves(*connection);
            calc.setValveCatalogue(&valves);
            const bool answer = calc.calc();
            if (clean)
                *clean = answer;
        } else {
            pipecalc::checkForCalc(view->container().elements(), view->container().calcData()->nVersion, frame,
                                   pipecalc::readCatalogue(path));
        }
        corelib::CZqErrList list;
        frame.copyList(list, true);
        return list.m_colErrMsg;
    }
    /// A clean run: no message, the valve carries the body's water and the body learns its temperatures.
    void expectCalculated(pipecalc::RcElementsABC_t_* body) {
        for (const bool run : {false, true}) {
            SCOPED_TRACE(run ? "Berechnen" : "Prüfen");
            bool clean = false;
            for (const corelib::CZqErrMsg& m : messagesOf(run, &clean))
                ADD_FAILURE() << "message " << m.m_lNum << ": "
                              << pipecalc::calcMessageText(m.m_lNum, m.m_colDbFieldList).toStdString();
            if (run) {
                EXPECT_TRUE(clean);
            }
        }
        const auto valves = all(pipecalc::RcElem_RVEE);
        ASSERT_EQ(valves.size(), 1u);
        EXPECT_GT(static_cast<pipecalc::RcElementsABC_t_*>(valves.front())->Ideal, 0.0);
        const pipecalc::RcElementHk_t_* hk = body->getRadiatorData();
        EXPECT_GT(hk->tVca, hk->tRca) << "the body gives off heat";
        EXPECT_GT(hk->tRca, 0.0F);
    }

    QString cataloguePath() const override { return folder.filePath("Katalog_RC.zq3"); }

    /// A special radiator inline on a bare pair whose ends are closed in `mode`: "Prüfen" and "Berechnen" name the
    /// supply's end (an element of `endKind`) as where the ring ends, and find no flows to compare.
    void expectRingNamedAtTheSuppliesEnd(std::int32_t mode, std::uint32_t endKind) {
        drawPair(16000);
        ASSERT_NE(placeSpecial(8000), nullptr);
        stopEnds(mode);
        std::int32_t supplyEnd = 0;
        for (ZqElementsABC_t_* e : all(endKind))
            if (e->open(0).aPos.y == mainY)
                supplyEnd = std::int32_t(e->getId());
        ASSERT_NE(supplyEnd, 0);
        for (const bool run : {false, true}) {
            SCOPED_TRACE(run ? "Berechnen" : "Prüfen");
            const auto messages = messagesOf(run);
            EXPECT_EQ(named(messages, pipecalc::RCALC_IE_ELEM_NOT_CONNECTED), std::vector<std::int32_t>{supplyEnd});
            EXPECT_TRUE(named(messages, pipecalc::RCALC_RW_MASS_NOT_EQUAL).empty());
        }
    }

    static constexpr std::int32_t mainY = -6000;
};

TEST_F(SpecialRadiatorRing, AloneBetweenTheRootsPairItCalculates) {
    drawPair(8000);
    pipecalc::RcElementsABC_t_* body = placeSpecial(4000);
    ASSERT_NE(body, nullptr);
    joinEnds();
    expectCalculated(body);
}

TEST_F(SpecialRadiatorRing, AtAMainsEndWithItsRingLedIntoTheReturnItCalculates) {
    drawPair(16000);
    connectRadiators({2000, 6000, 10000});
    pipecalc::RcElementsABC_t_* body = placeSpecial(14000);
    ASSERT_NE(body, nullptr);
    joinEnds();
    expectCalculated(body);
    for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RHK))
        EXPECT_GT(static_cast<pipecalc::RcElementsABC_t_*>(e)->Ideal, 0.0) << "radiator " << e->getId();
}

TEST_F(SpecialRadiatorRing, InlineOnASupplyMainItIsRefusedAtTheBranchWithAHelpThatSaysWhy) {
    drawPair(16000);
    connectRadiators({2000, 6000, 10000});
    stopEnds();
    ASSERT_NE(placeSpecial(1000), nullptr);
    // The first tee behind the valve is where the ring would branch.
    ZqElementsABC_t_* firstTee = nullptr;
    for (ZqElementsABC_t_* t : all(pipecalc::RcElem_RT))
        if (t->open(0).aPos.y == mainY && (!firstTee || t->open(0).aPos.x < firstTee->open(0).aPos.x))
            firstTee = t;
    ASSERT_NE(firstTee, nullptr);
    // "Prüfen" and "Berechnen" name it alike.
    for (const bool run : {false, true}) {
        SCOPED_TRACE(run ? "Berechnen" : "Prüfen");
        bool clean = true;
        const auto messages = messagesOf(run, &clean);
        if (run) {
            EXPECT_FALSE(clean);
        }
        const auto illegal = std::find_if(messages.begin(), messages.end(), [](const auto& m) {
            return m.m_lNum == pipecalc::RCALC_IE_ILLEGAL_NET_CONN;
        });
        ASSERT_NE(illegal, messages.end());
        EXPECT_EQ(pipecalc::calcMessageElement(illegal->m_lNum, illegal->m_colDbFieldList),
                  std::int32_t(firstTee->getId()));
    }
    EXPECT_TRUE(pipecalc::calcMessageDescription(pipecalc::RCALC_IE_ILLEGAL_NET_CONN)
                    .contains(QString::fromUtf8("Sonderheizkörper")));
    EXPECT_FALSE(view->container().elements().getFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated));
}

// A floor end carries no water of its own: a ring ending there would take its water out of the net, and the run
// would find the supply carrying more than the return. The check names the end, as it names a stopper.
TEST_F(SpecialRadiatorRing, InlineOnASupplyThatEndsInAFloorEndTheRingIsNamedWhereItEnds) {
    expectRingNamedAtTheSuppliesEnd(pipecalc::RcMode_Floor, pipecalc::RcElem_RBO);
}

TEST_F(SpecialRadiatorRing, InlineOnASupplyThatEndsInAStopperTheRingIsNamedWhereItEnds) {
    expectRingNamedAtTheSuppliesEnd(pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL);
}

TEST_F(SpecialRadiatorRing, AtTheFreeEndOfABarePairItIsNamedUntilItsRingIsDrawnIntoTheReturn) {
    drawPair(16000);
    pipecalc::RcElementsABC_t_* body = placeSpecial(16000);
    ASSERT_NE(body, nullptr);
    const auto valves = all(pipecalc::RcElem_RVEE);
    ASSERT_EQ(valves.size(), 1u);
    // The valve closes the supply main; behind it nothing leads on yet, and the return ends open beside it.
    for (const bool run : {false, true}) {
        SCOPED_TRACE(run ? "Berechnen" : "Prüfen");
        const auto messages = messagesOf(run);
        EXPECT_EQ(named(messages, pipecalc::RCALC_RW_VB_NOT_CONNECTED),
                  std::vector<std::int32_t>{std::int32_t(valves.front()->getId())});
        EXPECT_TRUE(named(messages, pipecalc::RCALC_IE_LOOP_ERROR).empty())
            << "no loop and no open pipe end but the ring's own";
    }
    EXPECT_TRUE(pipecalc::calcMessageDescription(pipecalc::RCALC_RW_VB_NOT_CONNECTED)
                    .contains(QString::fromUtf8("Sonderheizkörper")));
    drawRingAround(16000);
    expectCalculated(body);
}

TEST_F(SpecialRadiatorRing, AtTheFreeEndOfAMainWithRadiatorsTheOpenReturnAndTheValveAreNamedUntilTheRingIsDrawn) {
    drawPair(16000);
    connectRadiators({2000, 6000, 10000});
    pipecalc::RcElementsABC_t_* body = placeSpecial(16000);
    ASSERT_NE(body, nullptr);
    const auto valves = all(pipecalc::RcElem_RVEE);
    ASSERT_EQ(valves.size(), 1u);
    const auto at = freeEndPlaces();
    ASSERT_EQ(at.size(), 1u) << "only the return's end is free";
    for (const bool run : {false, true}) {
        SCOPED_TRACE(run ? "Berechnen" : "Prüfen");
        const auto messages = messagesOf(run);
        // The return ends open; the valve has nothing behind it.
        const auto open = named(messages, pipecalc::RCALC_IE_LOOP_ERROR);
        ASSERT_EQ(open.size(), 1u);
        const auto* end = view->container().elements().getElem(std::uint32_t(open.front()));
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->getKind(), std::uint32_t(pipecalc::RcElem_RR));
        EXPECT_TRUE(end->open(0).aPos == at.front() || end->open(1).aPos == at.front());
        EXPECT_EQ(named(messages, pipecalc::RCALC_RW_VB_NOT_CONNECTED),
                  std::vector<std::int32_t>{std::int32_t(valves.front()->getId())});
    }
    EXPECT_TRUE(pipecalc::calcMessageDescription(pipecalc::RCALC_IE_LOOP_ERROR)
                    .contains(QString::fromUtf8("Einrohrring eines Sonderheizkörpers")));
    drawRingAround(16000);
    expectCalculated(body);
    for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RHK))
        EXPECT_GT(static_cast<pipecalc::RcElementsABC_t_*>(e)->Ideal, 0.0) << "radiator " << e->getId();
}

}  // namespace
