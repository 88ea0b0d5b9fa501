/// A net open in one editor window is not opened in a second: the two would overwrite each other's work with every
/// save. The file stays marked through the saves that replace it, and is free again once its window has another net
/// or is closed.
#include "bldmodel/document/data_container.h"
#include "example_window.h"
#include "platform/store/use_lock.h"
#include "support/support.h"

#include <QFile>
#include <QTest>

namespace neteditor {
namespace {

class OneWindowPerNet : public ExampleWindow {
protected:
    QString netFile() const { return base + "_rcd.zq3"; }
    /// Opens the net in a window of its own; whether it opened, and what the user was told.
    std::pair<bool, QString> openElsewhere(MainWindow& other) {
        core::RecordingUi& ui = testing_support::ui();
        ui.messages.clear();
        const bool opened = other.openNet(base);
        return {opened, ui.shown()};
    }
};

TEST_F(OneWindowPerNet, ASecondWindowIsRefusedThroughTheSavesOfTheFirstAndOpensTheNetOnceTheFirstLetsGoOfIt) {
    MainWindow second;
    auto [opened, told] = openElsewhere(second);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(told.contains("schon in einem anderen Fenster geöffnet")) << told.toStdString();
    EXPECT_FALSE(second.view().isOpen()) << "the second window holds no copy of the net";

    // Saves by the keys and by the view both write the file anew; it stays marked.
    QApplication::setActiveWindow(&window);
    view().container().setChanged(true);
    QTest::keyClick(&view(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(view().container().getFlag(bldmodel::ZqDataContainer_t_::Changed)) << "the net was saved";
    EXPECT_TRUE(store::isInUse(netFile()));
    std::tie(opened, told) = openElsewhere(second);
    EXPECT_FALSE(opened) << "refused after the first window saved";
    view().container().setChanged(true);
    ASSERT_TRUE(view().save());
    EXPECT_TRUE(store::isInUse(netFile()));

    // The first window opens its own net again.
    testing_support::ui().messages.clear();
    EXPECT_TRUE(window.openNet(base)) << testing_support::ui().shown().toStdString();

    ASSERT_TRUE(window.openNet(testing_support::tempPath("Netz/Anderes")));
    EXPECT_FALSE(store::isInUse(netFile())) << "free once the window has another net";
    std::tie(opened, told) = openElsewhere(second);
    EXPECT_TRUE(opened) << told.toStdString();

    // Closed, the second window lets go of it too.
    ASSERT_TRUE(second.close());
    EXPECT_FALSE(store::isInUse(netFile()));
    EXPECT_TRUE(window.openNet(base));
}

}  // namespace
}  // namespace neteditor
