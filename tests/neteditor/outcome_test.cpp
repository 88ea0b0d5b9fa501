/// What a calculation, a check or a connection ended with stays in the status bar while the modes' hints follow
/// the pointer.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "corelib/project/environment.h"
#include "neteditor/calc_catalog.h"
#include "neteditor/main_window.h"
#include "pipecalc/first_start.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/example_net.h"
#include "support/damaged_files.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>

namespace neteditor {
namespace {

class Outcome : public testing::Test {
protected:
    void SetUp() override {
        corelib::createDefaultEnvironment();
        pipecalc::createCatalogue(pipeCataloguePath());
        pipecalc::createExampleNet(base + "_rcd.zq3");
        ASSERT_TRUE(window.openNet(base));
        window.show();
    }
    netview::NetView& view() { return *window.findChild<netview::NetView*>(); }
    QString outcome() { return window.findChild<QLabel*>("outcome")->text(); }
    /// The texts of every label in the status bar.
    QStringList statusTexts() {
        QStringList texts;
        for (const QLabel* label : window.statusBar()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }
    void movePointer(const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, at, view().mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view(), &move);
    }

    const QString base = testing_support::tempPath("Netz/Haus");
    MainWindow window;
};

TEST_F(Outcome, TheResultOfACalculationACheckAndAConnectionOutlastsTheNextHint) {
    struct Step {
        const char* what;
        std::function<void()> run;
        QString result;
    };
    const Step steps[] = {
        {"calculation", [&] { window.findChild<QAction*>("calculate")->trigger(); },
         "Die Berechnung ist ohne Meldungen abgeschlossen."},
        {"check", [&] { window.findChild<QAction*>("checkNet")->trigger(); }, "Das Netz hängt richtig zusammen."},
        // Nothing is selected: the connect mode has nothing to join and gives way to the select mode, whose hint
        // comes at once.
        {"connection with nothing selected",
         [&] {
             view().container().selected().clear();
             view().startMode(pipecalc::RcMode_Connect);
             movePointer({200, 200});
             ASSERT_EQ(view().container().currentMode()->getName(), bldmodel::ZqMode_Select);
         },
         "Es ist kein Verbraucher mit offenen Anschlüssen ausgewählt."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        view().startMode(bldmodel::ZqMode_Show);
        step.run();
        EXPECT_EQ(outcome(), step.result);
        // The hints of a new mode and of the pointer's way come after it.
        view().startMode(bldmodel::ZqMode_Free);
        movePointer({220, 240});
        movePointer({260, 200});
        EXPECT_TRUE(statusTexts().contains(step.result)) << statusTexts().join(" | ").toStdString();
    }
}

}  // namespace
}  // namespace neteditor
