/// A root drawn in a new net and still waiting for its turn, saved and quit as a user in a hurry does: the save says
/// what it left out and the picture keeps the root; quitting asks, and "Ja" writes the root.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "corelib/project/environment.h"
#include "neteditor/calc_catalog.h"
#include "neteditor/main_window.h"
#include "netview/mouse_net.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/first_start.h"
#include "pipecalc/modes/net_modes.h"
#include "support/support.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace neteditor {
namespace {

using netview_tests::MouseVector;

class UnendedStep : public testing::Test {
protected:
    void SetUp() override {
        corelib::createDefaultEnvironment();
        pipecalc::createCatalogue(pipeCataloguePath());
        QDir().mkpath(QFileInfo(base).absolutePath());
        ASSERT_TRUE(window.openNet(base));
        window.show();
        netview::NetView& v = view();
        v.setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        v.container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        v.setMoveModeOf(bldmodel::ZqMove_freeXY);
        bldmodel::ZqModeABC_t_::nDoubleClickTime = 40;
        testing_support::ui().messages.clear();
    }
    netview::NetView& view() { return *window.findChild<netview::NetView*>(); }
    /// The roots in the net, the one the mode shows as it waits for its turn included.
    static std::size_t roots(netview::NetView& v) {
        std::size_t n = 0;
        for (bldmodel::ZqElementsABC_t_* e : v.container().elements())
            n += e->getKind() == std::uint32_t(pipecalc::RcElem_ROOT);
        return n;
    }
    void drawRootUnturned() {
        netview::NetView& v = view();
        v.startMode(pipecalc::RcMode_Root);
        netview_tests::level(v, {0, 0, 0});
        netview_tests::click(v, {0, 0, 0});
        netview_tests::doubleClick(v, {0, 0, 0});
        netview_tests::moveTo(v, {0, -400, 0});
        netview_tests::click(v, {0, -400, 0});
        ASSERT_NE(v.container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation), 0u);
        netview_tests::moveTo(v, {-2000, -200, 0});
    }

    const QString base = testing_support::tempPath("Netze/neu");
    MainWindow window;
};

TEST_F(UnendedStep, ASaveSaysWhatItLeftOutAndQuittingAsksAndWritesTheRoot) {
    drawRootUnturned();
    ASSERT_EQ(roots(view()), 1u);
    QAction* save = nullptr;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "&Speichern")
            save = action;
    ASSERT_NE(save, nullptr);
    save->trigger();
    EXPECT_TRUE(window.findChild<QLabel*>("outcome")->text().contains("ohne das zuletzt Gezeichnete"))
        << window.findChild<QLabel*>("outcome")->text().toStdString();
    EXPECT_EQ(roots(view()), 1u) << "the root waiting for its turn is still shown after the save";

    core::RecordingUi& ui = testing_support::ui();
    ui.messages.clear();
    ui.answers.push_back(core::Answer::Yes);
    EXPECT_TRUE(window.close());
    ASSERT_EQ(ui.messages.size(), 1u) << ui.shown().toStdString();
    EXPECT_TRUE(ui.messages.front().text.contains("geändert"));

    MainWindow again;
    ASSERT_TRUE(again.openNet(base));
    EXPECT_EQ(roots(*again.findChild<netview::NetView*>()), 1u) << "the root drawn is in the file";
}

}  // namespace
}  // namespace neteditor
