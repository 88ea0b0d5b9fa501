/// The editor started on a net it cannot open says why and ends: a window without a net would only offer commands
/// that do nothing. A net another editor holds is refused before any window shows.
#include "example_window.h"
#include "platform/core/files.h"
#include "platform/store/use_lock.h"
#include "support/support.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>

namespace neteditor {
namespace {

/// The example net open in the first editor's window; each case starts a second editor.
class StartRefusal : public ExampleWindow {};

/// Notes whether the window it watches was ever shown, however briefly.
class ShowSpy : public QObject {
public:
    explicit ShowSpy(QWidget& window) : QObject(&window) { window.installEventFilter(this); }
    bool shown = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        shown = shown || event->type() == QEvent::Show;
        return false;
    }
};

TEST_F(StartRefusal, ANetThatCannotBeOpenedEndsTheEditorWithItsCauseAndNoWindowStaysBehind) {
    const QString damaged = testing_support::tempPath("Netz/Kaputt");
    core::writeFile(damaged + "_rcd.zq3", "Variante 1;Bauteile\r\n");
    const QString missing = testing_support::tempPath("Netz/Neu/haus9");
    const struct {
        const char* net;
        QString given;
        MainWindow::Start start;
        const char* told;
        bool everShown;  ///< the window came up before the cause was known
    } cases[] = {
        {"held by the first editor", base, MainWindow::Start::Refused, "schon in einem anderen Fenster geöffnet",
         false},
        {"held, named by its file", base + ".zq3", MainWindow::Start::Refused, "schon in einem anderen Fenster", false},
        {"a file that is no net", damaged, MainWindow::Start::Refused, "kann nicht geöffnet werden", true},
        {"another of a net's files", base + "_rcf.zq3", MainWindow::Start::Refused, "keine Netzdatei", false},
        {"not there, and not to be made", missing, MainWindow::Start::Declined, "gibt es noch kein Netz", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.net);
        testing_support::ui().messages.clear();
        MainWindow second;
        const auto* spy = new ShowSpy(second);
        EXPECT_EQ(second.start(c.given), c.start);
        EXPECT_TRUE(testing_support::ui().shown().contains(QString::fromUtf8(c.told)))
            << testing_support::ui().shown().toStdString();
        EXPECT_FALSE(second.isVisible()) << "no window without a net stays";
        EXPECT_EQ(spy->shown, c.everShown);
        EXPECT_FALSE(second.view().isOpen());
    }
    EXPECT_TRUE(store::isInUse(base + "_rcd.zq3")) << "the first editor keeps its net";
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(missing).absolutePath())) << "a declined net leaves the disk alone";
}

TEST_F(StartRefusal, ANetLetGoOfOpensInTheNextEditorAndANewOneIsMadeWhenAgreed) {
    window.close();
    ASSERT_FALSE(store::isInUse(base + "_rcd.zq3"));
    MainWindow second;
    EXPECT_EQ(second.start(base), MainWindow::Start::Opened) << testing_support::ui().shown().toStdString();
    EXPECT_TRUE(second.isVisible());
    EXPECT_TRUE(second.view().isOpen());
    EXPECT_TRUE(store::isInUse(base + "_rcd.zq3"));

    // A net that is not there yet, made when the user agrees.
    const QString made = testing_support::tempPath("Netz/Neu/haus9");
    testing_support::ui().answers.push_back(core::Answer::Yes);
    MainWindow third;
    EXPECT_EQ(third.start(made), MainWindow::Start::Opened) << testing_support::ui().shown().toStdString();
    EXPECT_TRUE(third.isVisible());
    EXPECT_TRUE(QFileInfo::exists(made + "_rcd.zq3"));
}

}  // namespace
}  // namespace neteditor
