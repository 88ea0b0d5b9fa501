/// A radiator or consumer placed at a pair of mains is joined whole or not placed: its supply connection reaches a
/// joint of the supply main and its return connection one of the return main, or the place is refused with the red
/// marker and "Der Heizkörper kann hier nicht stehen."; it is never left with a connection that ends open or joins
/// the other side.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

constexpr const char* refused = "Der Heizkörper kann hier nicht stehen.";

/// Where the chain of pipes and fittings from a body's opening `n` ends: "supply" or "return" for a tee or cross
/// of the net joining only pipes of that side besides the chain, "open" for an end without a neighbour, "mixed"
/// for a joint of both sides.
std::string endOfChain(ZqElementsABC_t_* body, std::uint16_t n) {
    ZqElementsABC_t_* from = body;
    ZqElementsABC_t_* at = body->open(n).pNeighbour;
    for (int steps = 0; at && steps < 50; ++steps) {
        if (at->getOpenCount() > 2) {
            std::uint16_t sides = 0;
            for (const bldmodel::ZqOpenPoint_t_& o : at->openings())
                if (o.pNeighbour && o.pNeighbour != from)
                    if (const auto* pipe = dynamic_cast<const pipecalc::RcRR_t_*>(o.pNeighbour))
                        sides |= pipe->nSide & (pipecalc::RcRR_t_::Side_Flow | pipecalc::RcRR_t_::Side_Return);
            return sides == pipecalc::RcRR_t_::Side_Flow     ? "supply"
                   : sides == pipecalc::RcRR_t_::Side_Return ? "return"
                                                             : "mixed";
        }
        ZqElementsABC_t_* next = nullptr;
        for (const bldmodel::ZqOpenPoint_t_& o : at->openings())
            if (o.pNeighbour != from) {
                if (!o.pNeighbour)
                    return "open";
                next = o.pNeighbour;
            }
        from = at;
        at = next;
    }
    return "open";
}

class WholeStrand : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A root at the origin with its return 0.2 m south and its pair drawn east to x = 8 m, lifted by `lift`.
    void drawPair(std::int32_t projection, std::int32_t move, std::int32_t lift = 0) {
        view->setProjectionKind(projection, 0, 0);
        view->setMoveModeOf(move);
        placeRootTowardsX({0, 0, 0});
        moveTo({4000, 0, 0});
        click({16000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        if (lift)
            netview_tests::raiseJoined(all(pipecalc::RcElem_ROOT).front(), lift);
        view->zoomAll();
    }
    /// Drags the body of the mode from `at` by `along` and fixes it where the mode puts the pointer back, at its
    /// start; the status line's last text.
    QString placeBody(std::int32_t mode, const ZqVectorLong_t_& at, const ZqVectorLong_t_& along) {
        QString hint;
        const QObject listener;
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [&](const QString& text) { hint = text; });
        view->startMode(mode);
        level(at);
        click(at);
        doubleClick(at);
        moveTo(at + along);
        click(at + along);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        netview_tests::doubleClickAt(*view, view->document().projectionStandard(at));
        return hint;
    }
    std::vector<ZqElementsABC_t_*> bodies() {
        std::vector<ZqElementsABC_t_*> out = all(pipecalc::RcElem_RHK);
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RVB))
            out.push_back(e);
        return out;
    }
    static constexpr std::int32_t returnY = -400;
};

TEST_F(WholeStrand, ABodyStartedOnAMainIsJoinedToBothMainsOrNotPlaced) {
    const struct {
        const char* what;
        std::int32_t y;
    } starts[] = {{"on the supply main", 0}, {"on the return main", returnY}};
    const struct {
        const char* what;
        ZqVectorLong_t_ along;
    } drags[] = {{"north", {0, 1600, 0}},
                 {"south, across the return", {0, -1600, 0}},
                 {"east", {1600, 0, 0}},
                 {"west", {-1600, 0, 0}},
                 {"north-east", {1600, 1600, 0}}};
    const struct {
        const char* what;
        std::int32_t projection, move;
    } views[] = {{"plan, XYZ", bldmodel::ZqProjection_Top, bldmodel::ZqMove_XYZ},
                 {"plan, free", bldmodel::ZqProjection_Top, bldmodel::ZqMove_freeXY},
                 {"isometric, XYZ", bldmodel::ZqProjection_Isometrie, bldmodel::ZqMove_XYZ},
                 {"isometric, free", bldmodel::ZqProjection_Isometrie, bldmodel::ZqMove_freeXY}};
    int n = 0;
    for (const std::int32_t mode : {pipecalc::RcMode_Radiator, pipecalc::RcMode_Consumer})
        for (const auto& v : views)
            for (const auto& s : starts)
                for (const auto& d : drags) {
                    SCOPED_TRACE(std::string(mode == pipecalc::RcMode_Radiator ? "radiator " : "consumer ") + s.what +
                                 ", dragged " + d.what + ", " + v.what);
                    openView(QString("net%1").arg(n++));
                    drawPair(v.projection, v.move);
                    placeBody(mode, {6000, s.y, 0}, d.along);
                    const std::int32_t after = view->container().currentMode()->getName();
                    view->startMode(bldmodel::ZqMode_Free);
                    const auto placed = bodies();
                    if (placed.empty()) {
                        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), 2u) << "nothing but the pair";
                        continue;
                    }
                    ASSERT_EQ(placed.size(), 1u);
                    EXPECT_EQ(endOfChain(placed.front(), 0), "supply");
                    EXPECT_EQ(endOfChain(placed.front(), 1), "return");
                    EXPECT_EQ(after, mode) << "the strand is done: the next click places the next body";
                }
}

TEST_F(WholeStrand, ASupplyConnectionEndingOnAMainOfItselfDoesNotTakeTheBodyThereWithoutItsReturn) {
    // Mains lifted to the height of the supply connection's end, and a body dragged north from beside them on the
    // floor (the pointer in plan does not catch a main above the cursor's height): the supply connection ends right
    // on the supply main, and its return connection ends in the air beside it, with nothing for the way to the net
    // to lay. That place is refused as one whose supply would join the return main.
    const struct {
        const char* what;
        std::int32_t mode;
        std::int32_t lift;
        ZqVectorLong_t_ start, along;
    } cases[] = {
        {"radiator north of the mains", pipecalc::RcMode_Radiator, 1000, {6000, 400, 0}, {0, 1600, 0}},
        {"consumer south of the mains, across them", pipecalc::RcMode_Consumer, 400, {6000, -600, 0}, {0, 1400, 0}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("lifted%1").arg(n++));
        drawPair(bldmodel::ZqProjection_Top, bldmodel::ZqMove_freeXY, c.lift);
        QString hint;
        const QObject listener;
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [&](const QString& text) { hint = text; });
        const ZqVectorLong_t_ along = c.along;
        view->startMode(c.mode);
        level(c.start);
        click(c.start);
        doubleClick(c.start);
        moveTo(c.start + along);
        click(c.start + along);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        // The body waits on its start, where the mode put the pointer back: the preview shows the refusal.
        moveTo(c.start);
        EXPECT_TRUE(view->container().currentMode()->isRedMouse());
        EXPECT_EQ(hint, QString::fromUtf8(refused) + QStringLiteral(" Sein Rücklauf bliebe offen."))
            << hint.toStdString();
        netview_tests::doubleClickAt(*view, view->document().projectionStandard(c.start));
        view->startMode(bldmodel::ZqMode_Free);
        for (ZqElementsABC_t_* body : bodies())
            ADD_FAILURE() << "placed with its supply joined to the " << endOfChain(body, 0)
                          << " main and its return ending " << endOfChain(body, 1);
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), 2u) << "nothing but the pair";
    }
}

}  // namespace
