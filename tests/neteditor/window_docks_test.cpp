/// The window as the user leaves it: its size and docks come back with the net, a closed dock comes back through
/// "Ansicht", the messages of a run come into view, and the form of a flag just placed waits for its text.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_base.h"
#include "corelib/xml/document.h"
#include "example_window.h"
#include "netview/net_window.h"
#include "pipecalc/records/element_types.h"
#include "pipecalc/vdi/calc_errors.h"
#include "support/support.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <string>

namespace neteditor {
namespace {

QMenu* viewMenu(MainWindow& window) {
    for (QAction* menu : window.menuBar()->actions())
        if (menu->menu() && menu->text() == QStringLiteral("&Ansicht"))
            return menu->menu();
    return nullptr;
}

/// Whether the net's window settings keep anything of the window around the view.
bool keepsTheWindow(const QString& base) {
    corelib::CZqXml settings;
    if (!settings.init(base + "_rcf.zq3", 100))
        return false;
    bool kept = false;
    settings.inBranch(QStringLiteral("windowCommon"), [&] { kept = settings.inBranch("windowFrame", [] {}); });
    return kept;
}

TEST_F(ExampleWindow, TheWindowComesBackAtTheSizeAndWithTheDocksItWasLeftWith) {
    // Left as it opened, the window adds nothing to the settings.
    const QSize opened = window.size();
    window.close();
    ASSERT_TRUE(QFileInfo::exists(base + "_rcf.zq3"));
    EXPECT_FALSE(keepsTheWindow(base));

    {
        MainWindow again;
        ASSERT_TRUE(again.openNet(base));
        again.show();
        EXPECT_EQ(again.size(), opened);
        const QSize smaller = opened - QSize(120, 90);
        again.resize(smaller);
        again.findChild<QDockWidget*>(QStringLiteral("maskDock"))->close();
        again.close();
        EXPECT_TRUE(keepsTheWindow(base));
    }
    MainWindow third;
    ASSERT_TRUE(third.openNet(base));
    third.show();
    EXPECT_EQ(third.size(), opened - QSize(120, 90));
    EXPECT_TRUE(third.findChild<QDockWidget*>(QStringLiteral("maskDock"))->isHidden());
    EXPECT_FALSE(third.findChild<QDockWidget*>(QStringLiteral("messageDock"))->isHidden());

    // Back at the size it opens with and with its docks as they were, it keeps nothing again.
    third.resize(opened);
    third.findChild<QDockWidget*>(QStringLiteral("maskDock"))->show();
    third.close();
    EXPECT_FALSE(keepsTheWindow(base));
}

TEST_F(ExampleWindow, ADockClosedByItsButtonComesBackThroughTheViewMenu) {
    QMenu* menu = viewMenu(window);
    ASSERT_TRUE(menu);
    for (const char* name : {"messageDock", "maskDock"}) {
        SCOPED_TRACE(name);
        auto* dock = window.findChild<QDockWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(dock);
        ASSERT_TRUE(dock->isVisible());
        QAction* entry = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("&%1").arg(dock->windowTitle()))
                entry = action;
        ASSERT_TRUE(entry) << "an entry named as the dock";
        EXPECT_TRUE(entry->isChecked());
        dock->close();
        EXPECT_FALSE(entry->isChecked());
        entry->trigger();
        EXPECT_TRUE(dock->isVisible());
    }
}

// What a check, a calculation or a connect found is read in the message list: it comes into view, also when the user
// closed it or left the strands in front of it. A run that found nothing leaves the docks as they are.
TEST_F(ExampleWindow, TheMessagesOfACheckACalculationOrAConnectComeIntoView) {
    auto* messages = window.findChild<QDockWidget*>(QStringLiteral("messageDock"));
    auto* strands = window.findChild<QDockWidget*>(QStringLiteral("strandDock"));
    const auto inFront = [](const QDockWidget* dock) { return dock->isVisible() && !dock->visibleRegion().isEmpty(); };
    // The connect mode's report: a consumer it did not join, by its id and the reason.
    const auto connected = [&](bool refused) {
        corelib::CZqErrList left;
        if (refused)
            left.addError({corelib::ZqModulRC,
                           pipecalc::RCALC_RE_NOT_AUTO_CONNECTED,
                           corelib::ZqErrKindError,
                           QString(),
                           {core::Variant(7), core::Variant(QString("er liegt hinter dem Ende der Leitung"))}});
        Q_EMIT window.findChild<netview::NetWindow*>()->connectedErrors(left);
    };
    const struct {
        const char* what;
        std::function<void(bool)> run;  ///< with the net as it is, or broken to find something
    } runs[] = {
        {"check", [&](bool) { window.findChild<QAction*>("checkNet")->trigger(); }},
        {"calculation", [&](bool) { window.findChild<QAction*>("calculate")->trigger(); }},
        {"connect", connected},
    };
    for (const bool found : {false, true}) {
        if (found) {
            // A pipe taken out leaves open ends, which the check and the calculation name.
            view().startMode(bldmodel::ZqMode_Select);
            view().container().selected().clear();
            for (const bldmodel::ZqElementsABC_t_* e : view().container().elements())
                if (e->getKind() == pipecalc::RcElem_RR) {
                    view().container().selected().add(e->getId());
                    break;
                }
            view().document().drawSelection(true);
            testing_support::ui().answers.push_back(core::Answer::Yes);
            view().deleteSelection();
        }
        for (const auto& run : runs) {
            SCOPED_TRACE(std::string(run.what) + (found ? " with messages" : " without messages"));
            for (const bool closed : {true, false}) {
                if (closed) {
                    messages->close();
                    strands->close();
                } else {
                    messages->show();
                    strands->show();
                    strands->raise();
                    ASSERT_FALSE(inFront(messages));
                }
                run.run(found);
                EXPECT_EQ(inFront(messages), found) << (closed ? "list closed" : "strands in front");
                EXPECT_EQ(messages->isHidden(), closed && !found);
            }
        }
    }
}

// A view that shows the whole net goes on showing it whole in the room the strands leave it when they open below,
// by their entry in "Ansicht" beside the messages or where there was no dock, or shown as the window shows a dock; a
// view zoomed onto a part keeps its zoom and the place of its upper left corner.
TEST_F(ExampleWindow, TheWholeNetStaysInSightWhenTheStrandsOpenBelowIt) {
    netview::NetView& net = view();
    auto* messages = window.findChild<QDockWidget*>(QStringLiteral("messageDock"));
    auto* strands = window.findChild<QDockWidget*>(QStringLiteral("strandDock"));
    QAction* entry = window.findChild<QAction*>(QStringLiteral("strandDockEntry"));
    ASSERT_TRUE(entry);
    const auto inSight = [&] {
        bldmodel::ZqRect_t_ all;
        for (bldmodel::ZqElementsABC_t_* e : net.container().elements())
            all.add(e->winData(net.document()).aBox);
        return net.visibleArea().isIn(all);
    };
    const auto settle = [] {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    };
    const struct {
        const char* road;
        bool messagesShown;
        std::function<void()> open;
    } roads[] = {
        {"entry beside the messages", true, [&] { entry->trigger(); }},
        {"entry without a dock below", false, [&] { entry->trigger(); }},
        {"shown beside the messages", true, [&] { strands->show(); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        strands->close();
        messages->setVisible(road.messagesShown);
        settle();
        net.zoomAll();
        ASSERT_TRUE(inSight());
        const int height = net.height();
        road.open();
        settle();
        ASSERT_LT(net.height(), height);
        EXPECT_TRUE(inSight());
    }

    strands->close();
    messages->show();
    settle();
    net.zoomBy(4.0f);
    ASSERT_FALSE(inSight());
    const bldmodel::ZqPoint_t_ corner = net.toStandard(QPointF(0, 0));
    const std::int32_t width = net.visibleArea().x2 - net.visibleArea().x1;
    const int height = net.height();
    entry->trigger();
    settle();
    ASSERT_LT(net.height(), height);
    EXPECT_EQ(net.toStandard(QPointF(0, 0)).x, corner.x);
    EXPECT_EQ(net.toStandard(QPointF(0, 0)).y, corner.y);
    EXPECT_EQ(net.visibleArea().x2 - net.visibleArea().x1, width);
}

TEST_F(ExampleWindow, TheFormOfAFlagJustPlacedTakesTheKeysInItsText) {
    netview::NetView& net = view();
    net.startMode(bldmodel::ZqMode_GlobalFlag);
    bldmodel::ZqModeABC_t_::nDoubleClickTime = 20;
    // A corner of the view, beside the example's drawing.
    const QPoint at(12, 12);
    QTest::mouseMove(&net, at);
    QTest::mouseClick(&net, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(&net, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(net.container().currentMode()->getName(), bldmodel::ZqMode_Show) << "the flag is placed";
    auto* text = window.findChild<QDockWidget*>(QStringLiteral("maskDock"))->findChild<QPlainTextEdit*>("s0");
    ASSERT_TRUE(text);
    EXPECT_EQ(window.focusWidget(), text);

    // Shown again in the show mode, as any element, it leaves the keys where they were.
    net.setFocus();
    QTest::mouseMove(&net, at);
    QTest::mouseClick(&net, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(window.focusWidget(), &net);
}

}  // namespace
}  // namespace neteditor
