/// A net drawn from nothing with the mouse, as the editor draws it, and then calculated as the editor calculates it:
/// root, a straight main pair, radiators joined by the connect mode, and the free ends of the main closed or left open.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/inscriptions.h"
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
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/first_start.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/modes/pipe_sides.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "platform/core/locale.h"

#include "editor_mouse_net.h"
#include "netview/mouse_net.h"
#include "netview/scripted_dialogs.h"
#include "support/environment.h"

#include <QCursor>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using namespace netview;
using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class MouseDrawnNet : public neteditor_tests::EditorMouseNet {
protected:
    void SetUp() override {
        EditorMouseNet::SetUp();
        if (HasFatalFailure())
            return;
        events.connected = [this](const corelib::CZqErrList& list) { connectMessages += list.m_colErrMsg.size(); };
    }
    /// One point-like element placed with its mode by a click.
    void place(std::int32_t mode, const ZqVectorLong_t_& at) {
        view->startMode(mode);
        level(at);
        moveTo(at);
        click(at);
        view->startMode(bldmodel::ZqMode_Free);
    }
    /// A root across the pair at the origin, its main pair 8 m east along y = -6000, three radiators 3 m north of it
    /// joined by the connect mode; the main runs on past the last tee to its free ends at x = 16000. A radiator
    /// placed beyond that is not joined.
    void drawNet(const std::vector<std::int32_t>& radiatorsAt = {2000, 6000, 10000}) {
        drawRootAndPair(mainY, mainEnd);
        if (HasFatalFailure())
            return;
        placeRadiatorsAndConnect(radiatorsAt);
    }
    /// As `drawNet`, but the main pair is drawn from the root's return point: its first pipe is the return pipe.
    void drawNetFromTheReturnPoint() {
        placeRoot(mainY);
        if (HasFatalFailure())
            return;
        // The pair the root starts is ended at once; the pair tool then starts afresh at the return point.
        doubleClick({0, mainY, 0});
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 3);
        const ZqVectorLong_t_ from{0, mainY - 400, 0};
        const ZqVectorLong_t_ aside{2000, mainY - 2000, 0};
        moveTo(aside);
        click(aside);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 3);
        moveTo(from);
        click(from);
        doubleClick(from);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 3);
        moveTo({mainEnd / 2, mainY - 400, 0});
        click({mainEnd, mainY - 400, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 2u) << "the main pair, its partner laid beside the root's supply";
        view->zoomAll();
        placeRadiatorsAndConnect({2000, 6000, 10000});
    }
    void placeRadiatorsAndConnect(const std::vector<std::int32_t>& radiatorsAt) {
        for (std::int32_t x : radiatorsAt) {
            placeRadiator({x, 0, 0}, {2000, 0, 0});
            view->startMode(bldmodel::ZqMode_Free);
        }
        ASSERT_EQ(all(pipecalc::RcElem_RHK).size(), radiatorsAt.size());
        // Each radiator gets its heat demand, as the user types it into its form.
        for (ZqElementsABC_t_* hk : all(pipecalc::RcElem_RHK)) {
            static_cast<pipecalc::RcElementsABC_t_*>(hk)->getRadiatorData()->Qbed = radiatorDemand;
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
    /// The free ends of the main pipes: element and opening.
    std::vector<std::pair<ZqElementsABC_t_*, std::uint16_t>> freeEnds() {
        std::vector<std::pair<ZqElementsABC_t_*, std::uint16_t>> out;
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
            for (std::uint16_t n = 0; n < p->getOpenCount(); ++n)
                if (!p->open(n).hasNeighbour())
                    out.emplace_back(p, n);
        return out;
    }
    /// The places of the free ends. An element placed on one replaces the pipe it ends, so the places are copied.
    std::vector<ZqVectorLong_t_> freeEndPlaces() {
        std::vector<ZqVectorLong_t_> at;
        for (const auto& [pipe, n] : freeEnds())
            at.push_back(pipe->open(n).aPos);
        return at;
    }
    /// Calculates as the editor's "Berechnen" does; the messages of the run.
    std::vector<corelib::CZqErrMsg> calculate(bool* clean = nullptr) {
        ZqElementsABC_t_* root = nullptr;
        link().getCurrentRoot(root, true, 0);
        const QString path = cataloguePath();
        corelib::ZqFrame_t_ frame;
        pipecalc::RcCalc calc(view->container().elements(), frame, pipecalc::readCatalogue(path));
        // The valves are preset from the catalogue's valve data.
        corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(path);
        const pipecalc::ValveCatalogue valves(*connection);
        calc.setValveCatalogue(&valves);
        const bool answer = calc.calc();
        if (clean)
            *clean = answer;
        corelib::CZqErrList list;
        frame.copyList(list, true);
        return list.m_colErrMsg;
    }

    /// Checks as the editor's "Prüfen" does once the links hold; the messages of the check.
    std::vector<corelib::CZqErrMsg> check() {
        corelib::ZqFrame_t_ frame;
        pipecalc::checkForCalc(view->container().elements(), view->container().calcData()->nVersion, frame,
                               pipecalc::readCatalogue(cataloguePath()));
        corelib::CZqErrList list;
        frame.copyList(list, true);
        return list.m_colErrMsg;
    }

    /// Draws the net, closes both free ends of its main with elements of the mode, and calculates.
    void closeEnds(std::int32_t mode, std::int32_t kind) {
        drawNet();
        const std::vector<ZqVectorLong_t_> at = freeEndPlaces();
        ASSERT_EQ(at.size(), 2u);
        for (const ZqVectorLong_t_& p : at)
            place(mode, p);
        const auto placed = all(kind);
        ASSERT_EQ(placed.size(), 2u);
        for (ZqElementsABC_t_* e : placed)
            EXPECT_TRUE(e->open(0).hasNeighbour()) << "element " << e->getId() << " is linked to the pipe end";
        EXPECT_TRUE(freeEnds().empty());
        bool clean = false;
        const auto messages = calculate(&clean);
        for (const corelib::CZqErrMsg& m : messages)
            ADD_FAILURE() << "message " << m.m_lNum;
        EXPECT_TRUE(clean);
        // The arrows show the water's way also on the connections the connect mode laid from the radiators
        // towards the main.
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            auto* pipe = static_cast<pipecalc::RcRR_t_*>(e);
            if (pipe->getInputRef() != 1 && pipe->getInputRef() != 2)
                continue;
            const bool fromFirst = (pipe->getCalcFlag(pipecalc::VORLAUF) != 0) == (pipe->getInputRef() == 1);
            EXPECT_EQ((pipe->nSide & pipecalc::RcRR_t_::Side_ArrowA) != 0, fromFirst) << "pipe " << pipe->getId();
        }
        // The run sized the main: the pair at the root holds the water of its size and length.
        ZqElementsABC_t_* root = all(pipecalc::RcElem_ROOT).front();
        for (std::uint16_t n : {0, 1}) {
            auto* pipe = dynamic_cast<pipecalc::RcRR_t_*>(root->open(n).pNeighbour);
            ASSERT_NE(pipe, nullptr);
            EXPECT_GT(pipe->record.Volume, 0.0F) << "pipe " << pipe->getId();
        }
    }

    /// Every pipe of the main, supply and return, names the pipe beside it on the other side as its partner, and
    /// is named back, as the data form shows them.
    void expectPartnersOnTheMain() {
        const auto onMain = [](const ZqElementsABC_t_* e) {
            // A connection that bridges the supply main comes up onto the return main: that rise is none of it.
            if (e->open(0).aPos.z != e->open(1).aPos.z)
                return false;
            for (std::uint16_t n = 0; n < e->getOpenCount(); ++n)
                if (e->open(n).aPos.y > mainY + 1000)
                    return false;
            return true;
        };
        const auto middle = [](const ZqElementsABC_t_* e) { return (e->open(0).aPos.x + e->open(1).aPos.x) / 2; };
        std::size_t pipes = 0;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            if (!onMain(e))
                continue;
            ++pipes;
            auto* pipe = static_cast<pipecalc::RcElementsABC_t_*>(e);
            const pipecalc::RcElementsABC_t_* partner = pipe->getCorrElem(view->container().elements());
            ASSERT_NE(partner, nullptr) << "pipe " << e->getId() << " names " << pipe->CorrElemNum;
            EXPECT_NE(partner->getCalcFlag(pipecalc::VORLAUF), pipe->getCalcFlag(pipecalc::VORLAUF))
                << "pipe " << e->getId();
            EXPECT_LT(std::abs(middle(partner) - middle(e)), 1000) << "pipe " << e->getId();
        }
        EXPECT_EQ(pipes, 8u) << "root to the first tee, between the tees and on to the end, on both sides";
    }

    QString cataloguePath() const override { return folder.filePath("Katalog_RC.zq3"); }

    static constexpr std::int32_t mainY = -6000;
    static constexpr float radiatorDemand = 1000;  ///< W
    static constexpr std::int32_t mainEnd = 16000;
    std::size_t connectMessages = 0;
};

TEST_F(MouseDrawnNet, AMainLeftOpenPastItsLastTeeIsReportedAtItsFreeEnd) {
    drawNet();
    EXPECT_EQ(all(pipecalc::RcElem_RT).size(), 6u) << "a tee on each main for every radiator";
    EXPECT_EQ(connectMessages, 0u);
    const auto ends = freeEnds();
    ASSERT_EQ(ends.size(), 2u) << "the main pair ends free past the last tee";
    bool clean = true;
    const auto messages = calculate(&clean);
    EXPECT_FALSE(clean);
    // The supply walk meets the open piece of main again and names it; nothing is calculated.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].m_lNum, pipecalc::RCALC_RW_CALC_INCORRECT);
    EXPECT_EQ(messages[1].m_lNum, pipecalc::RCALC_IE_LOOP_ERROR);
    EXPECT_EQ(messages[2].m_lNum, pipecalc::RCALC_IE_NETWORK_ERROR);
    ASSERT_FALSE(messages[1].m_colDbFieldList.empty());
    const auto named = std::uint32_t(messages[1].m_colDbFieldList[0].toInt());
    EXPECT_TRUE(std::any_of(ends.begin(), ends.end(), [&](const auto& end) { return end.first->getId() == named; }))
        << "element " << named;
}

TEST_F(MouseDrawnNet, StoppersOnTheFreeEndsOfTheMainLetTheNetCalculate) {
    closeEnds(pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL);
}

// Drawn off the root's return point, the main pair calculates as the one drawn off its supply point, and the run
// finds every pipe on the side it was drawn on: the root's supply point feeds the supply main.
TEST_F(MouseDrawnNet, AMainPairDrawnFromTheRootsReturnPointCalculatesOnItsDrawnSides) {
    drawNetFromTheReturnPoint();
    if (HasFatalFailure())
        return;
    for (const ZqVectorLong_t_& p : freeEndPlaces())
        place(pipecalc::RcMode_Stopper, p);
    ASSERT_TRUE(freeEnds().empty());
    const auto sides = [&] {
        std::map<std::uint32_t, bool> out;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            out[e->getId()] = pipecalc::isPipeOfSide(e, true);
        return out;
    };
    const std::map<std::uint32_t, bool> drawn = sides();
    ZqElementsABC_t_* root = all(pipecalc::RcElem_ROOT).front();
    for (std::uint16_t n : {0, 1}) {
        const ZqElementsABC_t_* pipe = root->open(n).pNeighbour;
        ASSERT_NE(pipe, nullptr);
        EXPECT_TRUE(pipecalc::isPipeOfSide(pipe, n == 0)) << "pipe " << pipe->getId() << " at opening " << n;
    }
    bool clean = false;
    for (const corelib::CZqErrMsg& m : calculate(&clean))
        ADD_FAILURE() << "message " << m.m_lNum;
    EXPECT_TRUE(clean);
    EXPECT_EQ(sides(), drawn) << "the run's sides are the drawn ones";
    expectPartnersOnTheMain();
}

TEST_F(MouseDrawnNet, ThePipesOfTheMainKnowTheirPartnerWhicheverEndClosesThem) {
    // A stopper on each free end closes only its own side: it feeds no consumer, as a floor end does not.
    closeEnds(pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL);
    expectPartnersOnTheMain();
}

TEST_F(MouseDrawnNet, CalculatedPipesShowTheDimensionsOfTheSizeTheirSeriesGaveThem) {
    closeEnds(pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL);
    const std::vector<pipecalc::RcRohrReihe_t_> rows = pipecalc::readCatalogue(cataloguePath()).pipes;
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(dynamic_cast<pipecalc::RcRR_t_*>(all(pipecalc::RcElem_RR).front())->dimensionText(&link()).isEmpty())
        << "no series, no dimension";
    link().pipeSeries = neteditor::pipeSeriesOf(rows);
    std::size_t shown = 0;
    for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
        auto* pipe = static_cast<pipecalc::RcRR_t_*>(e);
        if (pipe->DNout <= 0)
            continue;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const pipecalc::RcRohrReihe_t_& r) {
            return r.aKey == pipe->record.RohrKey && r.fDN == pipe->DNout;
        });
        ASSERT_NE(row, rows.end()) << "pipe " << pipe->getId() << " got a size its series has";
        const QString text = pipe->dimensionText(&link());
        EXPECT_EQ(text, core::numberText(row->fDa * 1000.0F) + " x " + core::numberText(row->fS * 1000.0F));
        EXPECT_FALSE(text.contains(QRegularExpression("\\d{6}"))) << text.toStdString();
        // Its inscription line finds the same series through the view of its window.
        bldmodel::Zq3dInscriptionContainer_t_ lines;
        bldmodel::ZqElementInfo_t_ list;
        list.aList.emplace_back().eName = pipecalc::RcFlagName_yy_x_zz;
        ASSERT_TRUE(pipe->writeInscriptionLines(view->document(), lines, pipe->inscriptionList(), list));
        ASSERT_EQ(lines.getCount(), 1u);
        EXPECT_EQ(lines.lines()[0].aCell[1].sText, text);
        ++shown;
    }
    EXPECT_GT(shown, 0u);
    // A size the series does not have finds nothing.
    EXPECT_FALSE(link().pipeSeries(rows.front().aKey, rows.front().fDN + 0.0005f));
}

TEST_F(MouseDrawnNet, FloorEndsOnTheFreeEndsOfTheMainLetTheNetCalculate) {
    closeEnds(pipecalc::RcMode_Floor, pipecalc::RcElem_RBO);
    expectPartnersOnTheMain();
}

TEST_F(MouseDrawnNet, ARadiatorTheConnectCouldNotJoinIsNamedAndTheOthersCalculate) {
    drawNet({2000, 6000, 10000, 20000});
    EXPECT_EQ(connectMessages, 1u) << "the last lies beyond the end of the main";
    for (const ZqVectorLong_t_& p : freeEndPlaces())
        place(pipecalc::RcMode_Stopper, p);
    ZqElementsABC_t_* loose = nullptr;
    for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RHK))
        if (e->open(0).aPos.x > mainEnd)
            loose = e;
    ASSERT_NE(loose, nullptr);
    bool clean = true;
    const auto messages = calculate(&clean);
    EXPECT_FALSE(clean);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].m_lNum, pipecalc::RCALC_IE_ELEM_NOT_CONNECTED);
    EXPECT_EQ(messages[0].m_eKind, corelib::ZqErrKindWarning) << "the run goes on without it";
    EXPECT_EQ(messages[0].m_colDbFieldList.at(0).toInt(), std::int32_t(loose->getId()));
    EXPECT_TRUE(view->container().elements().getFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated));
    for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RHK))
        EXPECT_EQ(static_cast<pipecalc::RcElementsABC_t_*>(e)->Ideal > 0, e != loose) << "radiator " << e->getId();
}

TEST_F(MouseDrawnNet, ABalancingValvePlacedOnTheMainIsFoundAndSet) {
    drawNet();
    for (const ZqVectorLong_t_& p : freeEndPlaces())
        place(pipecalc::RcMode_Stopper, p);
    place(pipecalc::RcMode_Valve, {1000, mainY, 0});
    const auto valves = all(pipecalc::RcElem_RVE);
    ASSERT_EQ(valves.size(), 7u) << "two on each radiator and the one placed";
    const auto placed = std::find_if(valves.begin(), valves.end(), [](ZqElementsABC_t_* v) {
        return static_cast<pipecalc::RcRVE_t_*>(v)->getValveData(0)->typ == pipecalc::RcVdiVentType_Strangreg;
    });
    ASSERT_NE(placed, valves.end());
    EXPECT_EQ(static_cast<pipecalc::RcRVE_t_*>(*placed)->getValveData(0)->I100, 3) << "a balancing valve";
    bool clean = false;
    for (const corelib::CZqErrMsg& m : calculate(&clean))
        ADD_FAILURE() << "message " << m.m_lNum;
    EXPECT_TRUE(clean);
}

TEST_F(MouseDrawnNet, ConsumersWithoutDemandCalculateWithoutAMessage) {
    drawNet();
    for (const ZqVectorLong_t_& p : freeEndPlaces())
        place(pipecalc::RcMode_Stopper, p);
    const auto radiators = all(pipecalc::RcElem_RHK);
    for (ZqElementsABC_t_* e : radiators) {
        auto* hk = static_cast<pipecalc::RcElementsABC_t_*>(e)->getRadiatorData();
        ASSERT_NE(hk, nullptr);
        hk->Qbed = 0;
    }
    static_cast<pipecalc::RcElementsABC_t_*>(radiators.front())
        ->getRadiatorData()
        ->setFlag(pipecalc::RcElementHk_t_::isRes);
    bool clean = false;
    for (const corelib::CZqErrMsg& m : calculate(&clean))
        ADD_FAILURE() << "message " << m.m_lNum;
    EXPECT_TRUE(clean);
    EXPECT_TRUE(view->container().elements().getFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated));
}

TEST_F(MouseDrawnNet, ADemandTheNetCannotCarryEndsTheRunWithAMessageThatNamesWhere) {
    drawNet();
    for (const ZqVectorLong_t_& p : freeEndPlaces())
        place(pipecalc::RcMode_Stopper, p);
    const auto radiators = all(pipecalc::RcElem_RHK);
    ZqElementsABC_t_* radiator = radiators.front();
    const auto count = [](const std::vector<corelib::CZqErrMsg>& messages, std::int32_t number) {
        return std::count_if(messages.begin(), messages.end(),
                             [&](const corelib::CZqErrMsg& m) { return m.m_lNum == number; });
    };
    struct Case {
        std::int32_t mode;
        float value;            ///< W, or kg/s when the flow is given
        std::size_t radiators;  ///< how many of them ask it
        std::int32_t number;
        bool checkFinds;  ///< a flow beyond what any run holds is known before anything is calculated
    };
    // Far too much water for any pipe: its pressures leave what a run can hold, and only a run finds out where.
    // More still: the flow itself does, whatever the temperatures; or the flows of three radiators, each within
    // the range, together.
    for (const Case& c : {Case{pipecalc::RcRadcorMode_power, 1e7F, 1, pipecalc::RCALC_RE_PRESS_TOO_LARGE, false},
                          Case{pipecalc::RcRadcorMode_power, 1e10F, 1, pipecalc::RCALC_RE_PRESS_TOO_LARGE, false},
                          Case{pipecalc::RcRadcorMode_power, 1.5e20F, 1, pipecalc::RCALC_RE_MASS_OUT_OF_RANGE, true},
                          Case{pipecalc::RcRadcorMode_mass, 2e10F, 1, pipecalc::RCALC_RE_MASS_OUT_OF_RANGE, true},
                          Case{pipecalc::RcRadcorMode_power, 6e14F, 3, pipecalc::RCALC_RE_MASS_OUT_OF_RANGE, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.value << " at " << c.radiators);
        for (std::size_t i = 0; i < radiators.size(); ++i) {
            auto* hk = static_cast<pipecalc::RcElementsABC_t_*>(radiators[i])->getRadiatorData();
            hk->CaMod = i < c.radiators ? c.mode : pipecalc::RcRadcorMode_power;
            hk->Qbed = i < c.radiators && c.mode != pipecalc::RcRadcorMode_mass ? c.value : radiatorDemand;
            hk->m = i < c.radiators && c.mode == pipecalc::RcRadcorMode_mass ? c.value : 0.0F;
        }
        bool clean = true;
        const auto messages = calculate(&clean);
        EXPECT_FALSE(clean);
        ASSERT_GE(messages.size(), 2u);
        EXPECT_EQ(messages.front().m_lNum, pipecalc::RCALC_RW_CALC_INCORRECT);
        // The cause is named first, however many elements its flow drove out of the range after it: the radiator,
        // or where the flows of several leave the range together.
        EXPECT_EQ(messages[1].m_lNum, c.number);
        const auto id = std::uint32_t(messages[1].m_colDbFieldList.at(0).toInt());
        if (c.radiators == 1) {
            EXPECT_EQ(id, radiator->getId());
        } else {
            auto* named = static_cast<pipecalc::RcElementsABC_t_*>(view->container().elements().getElem(id));
            ASSERT_NE(named, nullptr) << "element " << id;
            EXPECT_TRUE(named->getKind() == pipecalc::RcElem_RR || named->getKind() == pipecalc::RcElem_RT)
                << "element " << id << " of kind " << named->getKind();
            EXPECT_GT(messages[1].m_colDbFieldList.at(1).toDouble(), double(pipecalc::MASS_MAX));
        }
        if (c.number == pipecalc::RCALC_RE_MASS_OUT_OF_RANGE) {
            EXPECT_EQ(count(messages, c.number), 1);
        }
        EXPECT_FALSE(view->container().elements().getFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated));

        const auto found = check();
        if (!c.checkFinds)
            continue;
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].m_lNum, pipecalc::RCALC_RE_MASS_OUT_OF_RANGE);
        EXPECT_EQ(found[0].m_eKind, corelib::ZqErrKindError);
        EXPECT_EQ(found[0].m_colDbFieldList.at(0).toInt(), std::int32_t(radiator->getId()));
    }
    // Demands it can carry calculate again, and the check finds nothing in them.
    for (ZqElementsABC_t_* e : radiators) {
        auto* hk = static_cast<pipecalc::RcElementsABC_t_*>(e)->getRadiatorData();
        hk->CaMod = pipecalc::RcRadcorMode_power;
        hk->Qbed = radiatorDemand;
    }
    EXPECT_TRUE(check().empty());
    bool clean = false;
    calculate(&clean);
    EXPECT_TRUE(clean);
}

TEST_F(MouseDrawnNet, APipeDrawnApartFromTheNetIsNamedAndTheNetCalculates) {
    drawNet();
    for (const ZqVectorLong_t_& p : freeEndPlaces())
        place(pipecalc::RcMode_Stopper, p);
    const std::size_t pipes = all(pipecalc::RcElem_RR).size();
    const std::uint32_t stray = drawPipe({4000, 8000, 0}, {9000, 8000, 0});
    ASSERT_EQ(all(pipecalc::RcElem_RR).size(), pipes + 1);
    ZqElementsABC_t_* pipe = view->container().elements().getElem(stray);
    ASSERT_NE(pipe, nullptr);
    ASSERT_FALSE(pipe->open(0).hasNeighbour());
    ASSERT_FALSE(pipe->open(1).hasNeighbour());
    // "Prüfen" and "Berechnen" name it alike, as a warning: the net is calculated without it.
    for (const bool run : {false, true}) {
        SCOPED_TRACE(run ? "Berechnen" : "Prüfen");
        bool clean = true;
        const auto messages = run ? calculate(&clean) : check();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].m_lNum, pipecalc::RCALC_IE_ELEM_NOT_CONNECTED);
        EXPECT_EQ(messages[0].m_eKind, corelib::ZqErrKindWarning);
        EXPECT_EQ(messages[0].m_colDbFieldList.at(0).toInt(), std::int32_t(stray));
        EXPECT_EQ(pipecalc::calcMessageElement(messages[0].m_lNum, messages[0].m_colDbFieldList), std::int32_t(stray))
            << "a double click on the message finds it";
    }
    EXPECT_TRUE(view->container().elements().getFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated));
}

TEST_F(MouseDrawnNet, APipeWithoutSeriesIsNamedByItsNumberInTheMessage) {
    drawNet();
    for (const ZqVectorLong_t_& p : freeEndPlaces())
        place(pipecalc::RcMode_Stopper, p);
    ZqElementsABC_t_* root = all(pipecalc::RcElem_ROOT).front();
    auto* supply = dynamic_cast<pipecalc::RcRR_t_*>(root->open(0).pNeighbour);
    ASSERT_NE(supply, nullptr);
    supply->record.RohrKey = {};
    const auto messages = calculate();
    const auto missing = std::find_if(messages.begin(), messages.end(),
                                      [](const auto& m) { return m.m_lNum == pipecalc::RCALC_IE_ROHR_NOT_FOUND; });
    ASSERT_NE(missing, messages.end());
    ASSERT_EQ(missing->m_colDbFieldList.size(), 4u);
    EXPECT_EQ(missing->m_colDbFieldList[0].toInt(), std::int32_t(supply->getId()));
}

}  // namespace
