/// The close of the window while an element waits for its turn and a timed save is due: ending the element begins
/// the mode's next step, where the timed save would ask first. The close asks once, and its answer counts.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/mode.h"
#include "example_window.h"
#include "netview/mouse_net.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"
#include "support/support.h"

#include <QFile>

#include <cstdlib>

namespace neteditor {
namespace {

using bldmodel::ZqDataContainer_t_;
using corelib::ZqVectorLong_t_;

class HeldStepClose : public ExampleWindow {
protected:
    void SetUp() override {
        ExampleWindow::SetUp();
        netview::NetView& v = view();
        v.setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        v.container().setFlag(ZqDataContainer_t_::rasterOn);
        v.setMoveModeOf(bldmodel::ZqMove_freeXY);
        v.zoomAll();
        bldmodel::ZqModeABC_t_::nDoubleClickTime = 40;
    }
    QByteArray netBytes() const {
        QFile file(base + "_rcd.zq3");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// The middle of the longest level pipe of the example net that runs along x.
    ZqVectorLong_t_ middleOfAPipe() {
        ZqVectorLong_t_ middle;
        std::int32_t longest = 0;
        for (bldmodel::ZqElementsABC_t_* e : view().container().elements()) {
            const ZqVectorLong_t_ a = e->open(0).aPos, b = e->getOpenCount() > 1 ? e->open(1).aPos : a;
            if (e->getKind() == std::uint32_t(pipecalc::RcElem_RR) && a.y == b.y && a.z == b.z &&
                std::abs(a.x - b.x) > longest) {
                longest = std::abs(a.x - b.x);
                middle = (a + b) / 2;
            }
        }
        EXPECT_GT(longest, 2000) << "a pipe along x";
        return middle;
    }
    /// A pump clicked onto the pipe at `along` from its middle, waiting for the click that turns it.
    void pumpWaitingForItsTurn(std::int32_t along) {
        netview::NetView& v = view();
        const ZqVectorLong_t_ at = middleOfAPipe() + ZqVectorLong_t_(along, 0, 0);
        v.startMode(pipecalc::RcMode_Pump);
        netview_tests::level(v, at);
        netview_tests::moveTo(v, at);
        netview_tests::click(v, at);
        ASSERT_NE(v.container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation), 0u);
        netview_tests::moveTo(v, at + ZqVectorLong_t_(600, 0, 0));
    }
};

TEST_F(HeldStepClose, ThePumpWaitingForItsTurnIsOfferedOnceAndTheAnswerCounts) {
    core::RecordingUi& ui = testing_support::ui();
    const struct {
        core::Answer answer;
        bool closes;
    } cases[] = {{core::Answer::Cancel, false}, {core::Answer::No, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // The pump ended by the close that was called off stays; the next one goes beside it.
        pumpWaitingForItsTurn(c.closes ? 600 : -600);
        ASSERT_FALSE(HasFatalFailure());
        const QByteArray before = netBytes();
        view().container().setFlag(ZqDataContainer_t_::TimedSaveDue);
        ui.messages.clear();
        ui.answers.push_back(c.answer);
        EXPECT_EQ(window.close(), c.closes);
        ASSERT_EQ(ui.messages.size(), 1u) << ui.shown().toStdString();
        EXPECT_TRUE(ui.messages.front().text.contains("geändert")) << "asked whether to save the change";
        EXPECT_EQ(netBytes(), before);
        if (!c.closes) {
            EXPECT_TRUE(view().container().getFlag(ZqDataContainer_t_::TimedSaveDue)) << "the timed save is still due";
        }
    }
}

}  // namespace
}  // namespace neteditor
