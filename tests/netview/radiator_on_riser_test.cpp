/// A radiator started on a riser of a riser pair, in the isometric view. Its strand would run from its connections
/// to the supply riser at their height, the return beside the supply to the return riser; where the layout ends the
/// two connections one above the other, no return can lie beside that supply, and the start is refused at once
/// rather than every length dragged from it.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "riser_pair_net.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;

class RadiatorOnRiser : public netview_tests::RiserPairNet {
protected:
    /// The riser pair, and where its risers stand.
    void risers(const QString& name) {
        riserPair(name);
        // The risers stand where the mains divide, a little off the raster.
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->open(0).aPos.z != e->open(1).aPos.z)
                (e->open(0).aPos.y == riserFoot.y ? supplyX : returnX) = e->open(0).aPos.x;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->open(0).aPos.z != e->open(1).aPos.z && e->open(0).aPos.y != riserFoot.y)
                returnY = e->open(0).aPos.y;
    }

    std::string statusLine;
    static inline int beeps = 0;
    QObject listener;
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
        risers(QString("riser_%1").arg(n++));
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
