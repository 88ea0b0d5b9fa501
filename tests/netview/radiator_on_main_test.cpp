/// A radiator started on a main of a pair: its supply connection joins the supply main and its return connection
/// never the supply main, whichever way its body is dragged, or the place is refused; it is never fed backwards.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class RadiatorOnMain : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A root at the origin with its return 0.2 m south and its pair drawn east to x = 8 m.
    void drawPair(std::int32_t projection, std::int32_t move) {
        view->setProjectionKind(projection, 0, 0);
        view->setMoveModeOf(move);
        placeRootTowardsX({0, 0, 0});
        moveTo({4000, 0, 0});
        click({16000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->zoomAll();
    }
    static constexpr std::int32_t returnY = -400;
};

TEST_F(RadiatorOnMain, ItsSupplyJoinsTheSupplyMainAndItsReturnNeverTheSupplyMain) {
    // Dragged north from the supply main, the body's connections reach back 0,2 m, right above the return main: the
    // supply would go straight down onto it and the return onto the supply main. That place is refused.
    const struct Case {
        const char* what;
        ZqVectorLong_t_ start;
        ZqVectorLong_t_ along;
        bool refused;
    } cases[] = {
        {"dragged north, away from the return", {6000, 0, 0}, {0, 1600, 0}, true},
        {"dragged south, over the return", {6000, 0, 0}, {0, -1600, 0}, false},
        {"dragged east, along the main", {6000, 0, 0}, {1600, 0, 0}, false},
        {"started on the return main, dragged south", {6000, returnY, 0}, {0, -1600, 0}, false},
        {"started on the return main, dragged north", {6000, returnY, 0}, {0, 1600, 0}, false},
    };
    int n = 0;
    for (const auto& [projection, move] : {std::pair{bldmodel::ZqProjection_Top, bldmodel::ZqMove_XYZ},
                                           {bldmodel::ZqProjection_Top, bldmodel::ZqMove_freeXY},
                                           {bldmodel::ZqProjection_Isometrie, bldmodel::ZqMove_XYZ}})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (projection == bldmodel::ZqProjection_Top ? ", plan" : ", isometric") +
                         (move == bldmodel::ZqMove_XYZ ? ", XYZ" : ", free"));
            openView(QString("net%1").arg(n++));
            drawPair(projection, move);
            placeRadiator(c.start, c.along);
            const bool joined = !c.refused && !all(pipecalc::RcElem_RHK).empty();
            const std::int32_t after = view->container().currentMode()->getName();
            view->startMode(bldmodel::ZqMode_Free);
            const auto radiators = all(pipecalc::RcElem_RHK);
            if (c.refused) {
                EXPECT_TRUE(radiators.empty());
                EXPECT_EQ(all(pipecalc::RcElem_RR).size(), 2u) << "nothing but the pair";
            }
            if (radiators.empty())
                continue;
            ASSERT_EQ(radiators.size(), 1u);
            const auto supply = netview_tests::teeBehind(radiators.front(), 0);
            const auto back = netview_tests::teeBehind(radiators.front(), 1);
            if (supply) {
                EXPECT_EQ(supply->y, 0) << "the supply joins the supply main";
                // Its strand reached the net: the next click places the next radiator.
                EXPECT_TRUE(!joined || after == pipecalc::RcMode_Radiator) << "mode " << after;
            }
            // A return the pair's fitting could not lead to the return main ends open, which "Prüfen" names.
            if (back) {
                EXPECT_EQ(back->y, returnY) << "the return joins the return main";
            }
        }
}

}  // namespace
