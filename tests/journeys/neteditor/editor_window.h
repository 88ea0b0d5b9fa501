/// The net editor's main window on a real X server, worked by the pointer and the keys that xdotool moves, as the
/// editor's journeys share it.
#pragma once

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "journeys/pointer.h"
#include "neteditor/main_window.h"
#include "netview/window_class.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace journeys {

class EditorWindow : public testing::Test {
protected:
    using Vector = corelib::ZqVectorLong_t_;

    /// 2000 internal units make a metre.
    static constexpr std::int32_t metre = 2000;

    void SetUp() override {
        // The X server is the one the editor's other journeys start for this program.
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

    /// Where the pointer goes to stand over the point, as the view shows it.
    QPoint screenOf(const Vector& p) {
        return view().mapToGlobal(view().toPixel(view().document().projectionStandard(p)).toPoint());
    }
    /// The pointer comes to the point from a little aside, as a hand brings it.
    void moveTo(const Vector& p) {
        pointAt(screenOf(p) + QPoint(-6, 4));
        pointAt(screenOf(p));
    }
    void click(const Vector& p) {
        moveTo(p);
        xdo({"click", "1"});
    }
    void doubleClick(const Vector& p) {
        moveTo(p);
        xdo({"click", "--repeat", "2", "--delay", "60", "1"});
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }
    /// A click on the tool bar's button of that text.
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

    QTemporaryDir folder;
    std::unique_ptr<neteditor::MainWindow> window;
};

}  // namespace journeys
