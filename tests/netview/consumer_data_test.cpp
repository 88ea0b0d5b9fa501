/// A radiator placed with the data its host hands over: the window installs a placing mode that takes them, and
/// the placed body, its record and its connection pipes carry them.
#include "bldmodel/document/data_container.h"
#include "netview/net_window.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/shapes.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "net_window_fixture.h"
#include "scripted_dialogs.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class GivenRadiator : public netview_tests::NetWindowTest {
protected:
    /// Drags the body of the current placing mode from `at` by `along` and fixes it where it was dragged.
    void place(const ZqVectorLong_t_& at, const ZqVectorLong_t_& along) {
        netview_tests::level(view(), at);
        netview_tests::click(view(), at);
        netview_tests::doubleClick(view(), at);
        netview_tests::moveTo(view(), at + along);
        netview_tests::click(view(), at + along);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        netview_tests::doubleClick(view(), at);
    }
    std::vector<ZqElementsABC_t_*> all(std::uint32_t kind) {
        view().container().currentMode()->undraw();
        std::vector<ZqElementsABC_t_*> out;
        for (ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == kind)
                out.push_back(e);
        return out;
    }
};

TEST_F(GivenRadiator, TakesItsSizeNumberRoomAndProductFromTheHost) {
    netview::RcHkPlacing given;
    given.sGeb = "1";
    given.sStock = "EG";
    given.sWohn = "W1";
    given.sRaum = "12";
    given.sHk = "7";
    given.lAnzGlieder = 14;
    given.sHerst = "ABC";
    given.sProd = "P1";
    given.sTyp = "Typ 22";
    given.lLength = 1200;
    given.lHeight = 600;
    given.lThick = 80;
    given.bWithSize = true;
    window->setHk(pipecalc::RcMode_Radiator, given);
    ASSERT_EQ(view().container().currentMode()->getName(), pipecalc::RcMode_Radiator);

    // Dragged 2 m, the body takes the given 1.2 m.
    place({0, 0, 0}, {4000, 0, 0});
    const auto radiators = all(pipecalc::RcElem_RHK);
    ASSERT_EQ(radiators.size(), 1u);
    auto* body = static_cast<pipecalc::RcRHK_t_*>(radiators.front());
    EXPECT_EQ(body->CubeSize, ZqVectorLong_t_(2400, 160, 1200));
    EXPECT_EQ(body->HkNr.trimmed(), "7");
    const corelib::ZqRaumNrTeile_t_ room("1  .EG   .W1  .12  ");
    EXPECT_EQ(body->roomNumber, room);
    const pipecalc::RcElementHk_t_* record = body->getRadiatorData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->nGl, 14);
    EXPECT_EQ(record->Herst.trimmed(), "ABC");
    EXPECT_EQ(record->Prod.trimmed(), "P1");
    EXPECT_EQ(record->typ.trimmed(), "Typ 22");
    EXPECT_FLOAT_EQ(record->dim.x, 1200);
    EXPECT_FLOAT_EQ(record->dim.y, 600);
    EXPECT_FLOAT_EQ(record->dim.z, 80);
    // The connection pipes lie in the radiator's room.
    const auto pipes = all(pipecalc::RcElem_RR);
    ASSERT_FALSE(pipes.empty());
    for (ZqElementsABC_t_* p : pipes)
        EXPECT_EQ(static_cast<pipecalc::RcElementsABC_t_*>(p)->roomNumber, room) << p->getId();
}

}  // namespace
