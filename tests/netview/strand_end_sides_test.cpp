/// A consumer started on a branch of the example net and dragged along it: its supply connection comes to lie on
/// the branch, and its return connection ends in the air beside it with no way for the mode to lay on. Such a place
/// is refused as a whole, with the red marker and "Der Heizkörper kann hier nicht stehen."; the consumer is never
/// placed with a connection that ends open.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/example_net.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

/// Whether the chain of pipes and valves from the body's opening `n` ends without a neighbour before it reaches an
/// element of more than two openings.
bool endsOpen(ZqElementsABC_t_* body, std::uint16_t n) {
    ZqElementsABC_t_* from = body;
    ZqElementsABC_t_* at = body->open(n).pNeighbour;
    for (int steps = 0; at && steps < 50; ++steps) {
        if (at->getOpenCount() > 2)
            return false;
        ZqElementsABC_t_* next = nullptr;
        for (const bldmodel::ZqOpenPoint_t_& o : at->openings())
            if (o.pNeighbour != from) {
                if (!o.pNeighbour)
                    return true;
                next = o.pNeighbour;
            }
        from = at;
        at = next;
    }
    return !at;
}

class StrandEndSides : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {};

TEST_F(StrandEndSides, AConsumerDraggedAlongTheBranchItStartsOnIsRefused) {
    // The example net's branch at x = 9 m runs along y at 0,3 m height.
    const ZqVectorLong_t_ start{9000, 10200, 600}, along{0, 2000, 0};
    const struct {
        const char* what;
        std::int32_t projection, move;
    } views[] = {{"plan, XYZ", bldmodel::ZqProjection_Top, bldmodel::ZqMove_XYZ},
                 {"isometric, XYZ", bldmodel::ZqProjection_Isometrie, bldmodel::ZqMove_XYZ}};
    int n = 0;
    for (const auto& v : views) {
        SCOPED_TRACE(v.what);
        const QString name = QString("haus%1").arg(n++);
        pipecalc::createExampleNet(folder.filePath(name + "_rcd.zq3"));
        openView(name);
        view->setProjectionKind(v.projection, 0, 0);
        view->setMoveModeOf(v.move);
        view->zoomAll();
        const std::size_t pipes = all(pipecalc::RcElem_RR).size();
        const std::size_t consumers = all(pipecalc::RcElem_RVB).size();
        QString hint;
        const QObject listener;
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [&](const QString& text) { hint = text; });
        view->startMode(pipecalc::RcMode_Consumer);
        level(start);
        click(start);
        doubleClick(start);
        moveTo(start + along);
        click(start + along);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        // The body waits on its start, where the mode put the pointer back.
        moveTo(start);
        EXPECT_TRUE(view->container().currentMode()->isRedMouse());
        EXPECT_EQ(hint.toStdString(), "Der Heizkörper kann hier nicht stehen.");
        netview_tests::doubleClickAt(*view, view->document().projectionStandard(start));
        view->startMode(bldmodel::ZqMode_Free);
        for (ZqElementsABC_t_* body : all(pipecalc::RcElem_RVB))
            for (const std::uint16_t k : {0, 1})
                EXPECT_FALSE(endsOpen(body, k))
                    << "consumer " << body->getId() << " placed with connection " << k << " ending open";
        EXPECT_EQ(all(pipecalc::RcElem_RVB).size(), consumers);
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), pipes);
    }
}

}  // namespace
