// The mode bar presses the button of the mode that runs, also after another net is opened in the window; a net
// that was not there yet is said to be new, until it has its first element.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/mode.h"
#include "example_window.h"
#include "pipecalc/modes/net_modes.h"

#include "netview/mouse_net.h"

#include <QAction>
#include <QDir>
#include <QLabel>

namespace {

using neteditor::ExampleWindow;

class ModeBar : public ExampleWindow {
protected:
    QAction* modeAction(const char* icon) {
        return window.findChild<QAction*>(QStringLiteral("mode_%1").arg(QString::fromLatin1(icon)));
    }
    /// The object names of the pressed mode buttons.
    QStringList pressed() {
        QStringList names;
        for (QAction* a : window.findChildren<QAction*>())
            if (a->objectName().startsWith(QStringLiteral("mode_")) && a->isChecked())
                names << a->objectName();
        return names;
    }
    std::int32_t running() {
        const bldmodel::ZqModeABC_t_* mode = view().container().currentMode();
        return mode ? mode->getName() : -1;
    }
};

TEST_F(ModeBar, AfterANetIsOpenedThePressedButtonIsTheModeThatRuns) {
    const struct {
        const char* before;
        const char* net;
        QString base;
    } cases[] = {
        {"show", "a new net", testing_support::tempPath("Netz/Neu")},
        {"select", "a new net", testing_support::tempPath("Netz/Anders")},
        {"show", "the example again", base},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + ", then " + c.net);
        QAction* before = modeAction(c.before);
        ASSERT_TRUE(before);
        before->trigger();
        ASSERT_EQ(pressed(), QStringList{before->objectName()});
        ASSERT_TRUE(window.openNet(c.base));
        ASSERT_EQ(running(), bldmodel::ZqMode_Free);
        EXPECT_EQ(pressed(), QStringList{QStringLiteral("mode_free")});
    }
}

TEST_F(ModeBar, ANetThatWasNotThereIsSaidToBeNewAndOneThatWasIsNot) {
    const auto outcome = [&] { return window.findChild<QLabel*>(QStringLiteral("outcome"))->text(); };
    const QString fresh = testing_support::tempPath("Netz/Vertippt");
    ASSERT_TRUE(window.openNet(fresh));
    EXPECT_EQ(outcome(), QStringLiteral("Neues, leeres Netz angelegt: %1").arg(QDir::toNativeSeparators(fresh)));
    ASSERT_TRUE(window.openNet(base));
    EXPECT_EQ(outcome(), QString());

    // Once a pipe is drawn the net is no longer empty, and the status line no longer says so.
    ASSERT_TRUE(window.openNet(testing_support::tempPath("Netz/Leer")));
    ASSERT_TRUE(outcome().startsWith("Neues, leeres Netz angelegt: "));
    netview::NetView& v = view();
    v.startMode(pipecalc::RcMode_PipeTo);
    const corelib::ZqVectorLong_t_ from{0, 0, 0}, to{4000, 0, 0};
    netview_tests::level(v, from);
    netview_tests::click(v, from);
    netview_tests::doubleClick(v, from);
    netview_tests::moveTo(v, to);
    netview_tests::click(v, to);
    netview_tests::doubleClick(v, to);
    ASSERT_TRUE(v.container().canUndo());
    EXPECT_EQ(outcome(), QString());
}

}  // namespace
