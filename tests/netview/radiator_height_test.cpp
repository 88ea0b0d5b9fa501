/// How high a radiator drawn in the plan stands: its body's lower edge lies the layout's offset above its start, the
/// point on the main it was started on or, in free space, the height the cursor holds from the start before. The
/// plan does not show that height, so the status line tells it while the start is chosen, the body dragged and moved.
#include "bldmodel/document/data_container.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using corelib::ZqVectorLong_t_;

class RadiatorHeight : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The status line as the window shows it last.
    QString status() const { return spy && !spy->isEmpty() ? spy->last().at(0).toString() : QString(); }
    std::unique_ptr<QSignalSpy> spy;

    /// A root at the origin with its pair drawn east to x = 8 m, both lifted to 2.8 m.
    void raisedPair() {
        placeRootTowardsX({0, 0, 0});
        moveTo({4000, 0, 0});
        click({16000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        netview_tests::raiseJoined(all(pipecalc::RcElem_ROOT).front(), 5600);
        view->refresh();
    }
};

TEST_F(RadiatorHeight, TheBodyStandsAboveItsStartAndTheStatusLineTellsHowHigh) {
    // The default layout lifts the body 0.3 m above its start.
    constexpr std::int32_t lift = 600;
    const struct Case {
        const char* what;
        std::function<void()> before;
        ZqVectorLong_t_ start;
        std::int32_t startHeight;
        const char* told;
    } cases[] = {
        {"in free space in a new net", [] {}, {0, 4000, 0}, 0, "0,30"},
        {"on the supply main of a pair 2.8 m up", [this] { raisedPair(); }, {6000, 0, 0}, 5600, "3,10"},
        // In free space the cursor keeps the height of the start before, here a radiator's start on that main; the
        // radiator is deleted since, and its start's height stays.
        {"in free space after a radiator on the raised main, deleted since",
         [this] {
             raisedPair();
             placeRadiator({6000, 0, 0}, {2000, 0, 0});
             ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Radiator);
             selectRectangle({5000, -200, 0}, {9000, 2000, 0});
             ASSERT_TRUE(view->container().hasSelected());
             dialogs.answer = true;
             QTest::keyClick(view.get(), Qt::Key_Delete);
             ASSERT_TRUE(all(pipecalc::RcElem_RHK).empty());
         },
         {6000, 6000, 0},
         5600,
         "3,10"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QStringLiteral("net%1").arg(n++));
        c.before();
        if (HasFatalFailure())
            return;
        spy = std::make_unique<QSignalSpy>(view.get(), &netview::NetView::statusText);
        const QString told = QStringLiteral("Unterkante des Heizkörpers in %1 m Höhe.").arg(c.told);

        view->startMode(pipecalc::RcMode_Radiator);
        level(c.start + Vector(200, 0, 0));
        moveTo(c.start);
        EXPECT_TRUE(status().endsWith(told)) << "choosing the start: " << status().toStdString();
        click(c.start);
        doubleClick(c.start);
        moveTo(c.start + Vector(2000, 0, 0));
        EXPECT_TRUE(status().endsWith(told)) << "dragging the body: " << status().toStdString();
        click(c.start + Vector(2000, 0, 0));
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        moveTo(c.start + Vector(0, 200, 0));
        EXPECT_TRUE(status().endsWith(told)) << "moving the body: " << status().toStdString();
        moveTo(c.start);
        doubleClick(c.start);

        const auto radiators = all(pipecalc::RcElem_RHK);
        ASSERT_EQ(radiators.size(), 1u);
        EXPECT_EQ(static_cast<pipecalc::RcRHK_t_*>(radiators.front())->CubePos.z, c.startHeight + lift);
        view->startMode(bldmodel::ZqMode_Free);
    }
}

}  // namespace
