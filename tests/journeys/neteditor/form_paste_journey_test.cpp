/// The data form's room field on a real X server, worked by the pointer and keys that xdotool moves: a text it has
/// no room for is refused whole with the bell by every road the user has (typing, the keys of paste, the field's
/// own menu, the middle button), and one that fits comes in by each of them.
#include "example_window.h"

#include "journeys/pointer.h"
#include "journeys/x_server.h"
#include "neteditor/main_window.h"
#include "netview/mask_form.h"
#include "netview/window_class.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/module_file.h"
#include "support/support.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using journeys::pointAt;

/// Each step of this journey waits a little longer for the form to take in what the X server sent it.
void xdo(const QStringList& args) {
    journeys::xdo(args, 60);
}

/// Started before the application object; a server another journey of this program started is used as it is.
journeys::XServer server("1280x1024x24");

/// Brings the pointer to the end of the field's text, where it puts the caret. The status line changes as the
/// pointer crosses the view, and the form's rows may move with it: the pointer follows until the field stays.
void pointAtEndOf(const QLineEdit& field) {
    const auto end = [&] { return field.mapToGlobal(QPoint(field.width() - 6, field.height() / 2)); };
    for (int tries = 0; tries < 5; ++tries) {
        const QPoint aimed = end();
        pointAt(aimed);
        QTest::qWait(100);
        if (end() == aimed)
            return;
    }
    ADD_FAILURE() << "the field does not stay in its place";
}

TEST(FormPaste, TheRoomFieldRefusesWholeWithTheBellWhatItHasNoRoomForByEveryRoadOfTheUser) {
    if (!server.running() || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "the journeys need Xvfb and xdotool";
    QTemporaryDir folder;
    const QString base = folder.filePath("haus");
    neteditor::MainWindow window;
    ASSERT_TRUE(journeys::showOnExampleNet(window, base));
    pipecalc::RcElementsABC_t_* radiator = nullptr;
    for (bldmodel::ZqElementsABC_t_* e : window.view().container().elements())
        if (e->getKind() == pipecalc::RcElem_RHK)
            radiator = static_cast<pipecalc::RcElementsABC_t_*>(e);
    ASSERT_TRUE(radiator);
    auto* form = window.findChild<netview::MaskForm*>();
    ASSERT_TRUE(form);
    form->showElement(radiator->getId());
    QLineEdit* room = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (room = qobject_cast<QLineEdit*>(form->editor(true, 3))) && room->isVisible(); }, 3000));
    core::RecordingUi& ui = testing_support::ui();

    const QString paste = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const struct {
        const char* name;
        std::function<void(const QString&)> bring;
        bool keyByKey;
    } roads[] = {
        {"typed",
         [](const QString& text) {
             xdo({"type", "--delay", "20", text});
         },
         true},
        {"Strg+V",
         [](const QString&) {
             xdo({"key", "ctrl+v"});
         },
         false},
        {"Umschalt+Einfg",
         [](const QString&) {
             xdo({"key", "shift+Insert"});
         },
         false},
        {"\"Einfügen\" of the field's menu",
         [&](const QString&) {
             // The menu runs a loop of its own until it is closed: its entry is clicked from within that loop.
             bool chosen = false;
             QTimer::singleShot(300, [&] {
                 auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                 ASSERT_TRUE(menu) << "no menu opened";
                 QAction* take = nullptr;
                 for (QAction* action : menu->actions())
                     if (!paste.isEmpty() && action->text().endsWith(paste))
                         take = action;
                 ASSERT_TRUE(take) << "no paste in the menu";
                 pointAt(menu->mapToGlobal(menu->actionGeometry(take).center()));
                 xdo({"click", "1"});
                 chosen = true;
             });
             pointAtEndOf(*room);
             xdo({"click", "3"});
             EXPECT_TRUE(QTest::qWaitFor([&] { return chosen && !QApplication::activePopupWidget(); }, 3000));
         },
         false},
        {"the middle button",
         [&](const QString&) {
             pointAtEndOf(*room);
             xdo({"click", "2"});
         },
         false},
    };
    for (const auto& [held, brought, shown] :
         {std::tuple{"", "K1.05", ""}, {"K1", ".05", "K1"}, {"K1", ".0", "K1.0"}, {"", "K1.0", "K1.0"}}) {
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(road.name) + ": \"" + held + "\" + \"" + brought + "\"");
            QGuiApplication::clipboard()->setText(QString::fromUtf8(brought));
            QGuiApplication::clipboard()->setText(QString::fromUtf8(brought), QClipboard::Selection);
            room->setText(QString::fromUtf8(held));
            pointAtEndOf(*room);
            xdo({"click", "1"});
            ASSERT_TRUE(QTest::qWaitFor([&] { return room->hasFocus(); }, 2000));
            room->end(false);
            ui.beeps = 0;
            road.bring(QString::fromUtf8(brought));
            const bool fits = QString::fromUtf8(shown).size() > QString::fromUtf8(held).size();
            const QString expected = road.keyByKey && !fits
                                         ? (QString::fromUtf8(held) + QString::fromUtf8(brought)).left(4)
                                         : QString::fromUtf8(shown);
            EXPECT_EQ(room->text().toStdString(), expected.toStdString());
            EXPECT_EQ(ui.beeps, fits ? 0 : 1);
        }
    }
    window.view().container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
    window.close();
}

}  // namespace
