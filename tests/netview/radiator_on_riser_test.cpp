/// A radiator started on a riser of a riser pair, in the isometric view. Its strand would run from its connections
/// to the supply riser at their height, the return beside the supply to the return riser; where the layout ends the
/// two connections one above the other, no return can lie beside that supply, and the start is refused at once
/// rather than every length dragged from it.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;

class RadiatorOnRiser : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A pair of mains along x with the supply at y 0,3 m and the return at y 0,1 m, and a pair of risers from them
    /// up to 2,8 m at x 0,6 m: the supply riser at y 0,3 m, the return riser 0,2 m beside it towards -y. Left in the
    /// isometric view with the cursor along the axes.
    void riserPair(const QString& name) {
        openView(name);
        view->setMoveModeOf(bldmodel::ZqMove_freeXY);
        view->startMode(pipecalc::RcMode_Root);
        const ZqVectorLong_t_ at(-6600, 600, 0), end(-6600, 200, 0), turn(-4600, 200, 0), main(6800, 600, 0);
        moveTo(at);
        click(at);
        doubleClick(at);
        moveTo(end);
        click(end);
        moveTo(turn);
        click(turn);
        moveTo(main);
        click(main);
        doubleClick(main);
        view->startMode(bldmodel::ZqMode_Free);
        view->setProjectionKind(bldmodel::ZqProjection_Isometrie, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        view->zoomAll();
        view->startMode(pipecalc::RcMode_Double);
        const ZqVectorLong_t_ top = riserFoot + ZqVectorLong_t_(0, 0, 5600);
        level(riserFoot);
        moveTo(riserFoot);
        click(riserFoot);
        doubleClick(riserFoot);
        moveTo(top);
        click(top);
        doubleClick(top);
        view->startMode(bldmodel::ZqMode_Free);
        // The risers stand where the mains divide, a little off the raster.
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->open(0).aPos.z != e->open(1).aPos.z)
                (e->open(0).aPos.y == riserFoot.y ? supplyX : returnX) = e->open(0).aPos.x;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->open(0).aPos.z != e->open(1).aPos.z && e->open(0).aPos.y != riserFoot.y)
                returnY = e->open(0).aPos.y;
    }

    /// Every pipe as "id: x,y,z - x,y,z".
    std::string pipes() {
        std::ostringstream out;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            out << e->getId() << ":";
            for (int i = 0; i < 2; ++i)
                out << (i ? " -" : "") << " " << e->open(i).aPos.x << "," << e->open(i).aPos.y << ","
                    << e->open(i).aPos.z;
            out << "\n";
        }
        return out.str();
    }

    QString hintText(std::int32_t hint) {
        QString tip, text;
        link().getUserInfo(hint, tip, text);
        return text;
    }

    std::string statusLine;
    static inline int beeps = 0;
    QObject listener;
    const ZqVectorLong_t_ riserFoot{1200, 600, 0};
    std::int32_t supplyX = 0, returnX = 0, returnY = 0;
};

TEST_F(RadiatorOnRiser, AStartIsRefusedWhereItsConnectionsEndOneAboveTheOther) {
    const struct Case {
        const char* what;
        std::int32_t layout;  ///< of the window's radiator layouts
        enum { SupplyRiser, ReturnRiser, Main } on;
        bool refused;
    } cases[] = {
        {"both on the left, supply above", 0, Case::SupplyRiser, true},
        {"supply upper left, return lower right", 1, Case::SupplyRiser, true},
        {"on the return riser", 0, Case::ReturnRiser, true},
        // The rule is the riser's: on a main the connections go down to it as a pair.
        {"on the supply main", 0, Case::Main, false},
        // Ends at one height may lie beside each other across the way to the risers: the start is taken.
        {"both underneath, side by side", 4, Case::SupplyRiser, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        riserPair(QString("riser_%1").arg(n++));
        link().startData.consumerConditions[pipecalc::ConsumerType_Hk].lUseConsumer = c.layout;
        const std::string before = pipes();
        const std::size_t steps = view->container().undoStack().getCount();
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& t) { statusLine = t.toStdString(); });
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        const ZqVectorLong_t_ start = c.on == Case::SupplyRiser   ? ZqVectorLong_t_(supplyX, riserFoot.y, 2000)
                                      : c.on == Case::ReturnRiser ? ZqVectorLong_t_(returnX, returnY, 2000)
                                                                  : ZqVectorLong_t_(4000, riserFoot.y, 0);
        view->startMode(pipecalc::RcMode_Radiator);
        level(start);
        moveTo(start);
        ZqModeABC_t_& mode = *view->container().currentMode();
        EXPECT_EQ(mode.isRedMouse(), c.refused) << statusLine;
        const int beepsBefore = beeps;
        click(start);
        doubleClick(start);
        EXPECT_EQ(text(mode.getCur3d()), text(start));
        if (c.refused) {
            EXPECT_EQ(statusLine, hintText(bldmodel::ZqUserInfo_DK_fixStart).toStdString() + " " +
                                      "An einer Steigleitung enden seine Anschlüsse übereinander: sein Rücklauf "
                                      "fände neben dem Vorlauf keinen Weg zur Rücklaufleitung.");
            EXPECT_GT(beeps, beepsBefore) << "the click and the double click beep";
            EXPECT_EQ(mode.nCounter, 1) << "the start is not taken";
        } else {
            EXPECT_EQ(mode.nCounter, 2) << statusLine;
        }
        // Escape leaves the risers whole.
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(pipes(), before);
        EXPECT_EQ(view->container().undoStack().getCount(), steps);
    }
}

}  // namespace
