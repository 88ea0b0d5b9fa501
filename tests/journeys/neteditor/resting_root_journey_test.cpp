/// A root placed in the editor's window by a hurried hand, with the pointer that xdotool moves: the pointer rests
/// where the root was clicked, so that no turn is shown yet, and the user presses Escape at once. The root stays, and
/// the status line beside the picture told no length of the way the click had placed meanwhile.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "journeys/pointer.h"
#include "neteditor/main_window.h"
#include "netview/window_class.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include <QApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using journeys::pointAt;
using journeys::xdo;

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

/// 2000 internal units make a metre.
constexpr std::int32_t metre = 2000;

class RestingRoot : public testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "the journeys need Xvfb and xdotool";
        netview::installNetWindowClass();
        window = std::make_unique<neteditor::MainWindow>();
        window->move(0, 0);
        window->resize(1200, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        if (window && view().isOpen()) {
            view().container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
            window->close();
        }
        window.reset();
        QTest::qWait(50);
    }

    netview::NetView& view() { return window->view(); }
    bldmodel::ZqModeABC_t_& mode() { return *view().container().currentMode(); }
    QPoint screenOf(const ZqVectorLong_t_& p) {
        return view().mapToGlobal(view().toPixel(view().document().projectionStandard(p)).toPoint());
    }
    void moveTo(const ZqVectorLong_t_& p) {
        pointAt(screenOf(p) + QPoint(-6, 4));
        pointAt(screenOf(p));
    }
    void click(const ZqVectorLong_t_& p) {
        moveTo(p);
        xdo({"click", "1"});
    }
    void doubleClick(const ZqVectorLong_t_& p) {
        moveTo(p);
        xdo({"click", "--repeat", "2", "--delay", "60", "1"});
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }
    void pressTool(const QString& text) {
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (action->text().remove('&') == text) {
                    QWidget* button = bar->widgetForAction(action);
                    ASSERT_TRUE(button && button->isVisible());
                    pointAt(button->mapToGlobal(button->rect().center()));
                    xdo({"click", "1"});
                    return;
                }
        FAIL() << "no tool " << text.toStdString();
    }
    /// The line under the picture that tells the cursor.
    QString line() {
        auto* label = window->findChild<QLabel*>(QStringLiteral("coordinates"));
        return label ? label->text() : QStringLiteral("no line");
    }
    std::size_t roots() {
        mode().undraw();
        std::size_t n = 0;
        for (ZqElementsABC_t_* e : view().container().elements())
            n += e->getKind() == std::uint32_t(pipecalc::RcElem_ROOT);
        return n;
    }

    QTemporaryDir folder;
    std::unique_ptr<neteditor::MainWindow> window;
};

TEST_F(RestingRoot, EscapeRightAfterTheRootsClickKeepsTheRoot) {
    for (const char* projection : {"Isometrie", "Draufsicht"}) {
        SCOPED_TRACE(projection);
        if (view().isOpen())
            view().container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
        ASSERT_TRUE(window->openNet(folder.filePath(QString("eilig_%1").arg(projection))));
        view().container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        pressTool(projection);
        pressTool("Bewegen in XYZ");
        pressTool("Netzwurzel");
        const ZqVectorLong_t_ start(3 * metre, 2 * metre, 0), end(3 * metre, 2 * metre - metre / 5, 0);
        click(start);
        doubleClick(start);
        moveTo(end);
        ASSERT_TRUE(line().contains(QStringLiteral("Länge"))) << line().toStdString();
        xdo({"click", "1"});
        ASSERT_NE(mode().getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation), 0U);
        ASSERT_TRUE(mode().isRedMouse()) << "no turn shown while the pointer rests";
        EXPECT_FALSE(line().contains(QStringLiteral("Länge"))) << line().toStdString();
        const std::size_t steps = view().container().undoStack().getCount();
        xdo({"key", "Escape"});
        EXPECT_EQ(mode().getName(), bldmodel::ZqMode_Free);
        EXPECT_EQ(roots(), 1U) << "the root stays";
        EXPECT_EQ(view().container().undoStack().getCount(), steps + 1);
        xdo({"key", "ctrl+z"});
        EXPECT_EQ(roots(), 0U) << "one undo takes it back";
    }
}

}  // namespace
