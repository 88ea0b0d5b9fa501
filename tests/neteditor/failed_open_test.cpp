/// A net that fails to open after the window has begun to make it leaves the window with the net it had: never a
/// window without a net whose commands all do nothing, nor one that holds its old net's file as in use.
#include "bldmodel/document/data_container.h"
#include "example_window.h"
#include "platform/store/use_lock.h"
#include "support/support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

#include <functional>

namespace neteditor {
namespace {

class FailedOpen : public ExampleWindow {};

/// Overwrites the file where it lies, as another program spoiling it would, so that it stays the file marked in use.
void writeInPlace(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST_F(FailedOpen, TheNetOpenBeforeStaysInTheWindowAndCanBeOpenedAgain) {
    const int count = view().container().elements().getCount();
    const QString title = window.windowTitle();
    const QString other = testing_support::tempPath("Anderes/Netz");
    QDir().mkpath(QFileInfo(other).absolutePath());
    const struct {
        const char* net;
        std::function<void()> make;
    } nets[] = {
        // The empty net file can be written, its window settings cannot: a folder lies in their place.
        {"a new net whose window settings cannot be written", [&] { QDir().mkpath(other + "_rcf.zq3"); }},
        // The window's own net, damaged on the disk since it was opened, and opened again.
        {"its own net, damaged since", [&] { writeInPlace(base + "_rcd.zq3", "Variante 1;Bauteile\r\n"); }},
    };
    const QByteArray sound = core::readFile(base + "_rcd.zq3");
    for (const auto& n : nets) {
        SCOPED_TRACE(n.net);
        n.make();
        const QString net = QFileInfo::exists(other + "_rcf.zq3") ? other : base;
        testing_support::ui().messages.clear();
        EXPECT_FALSE(window.openNet(net));
        EXPECT_THAT(
            testing_support::ui().shown(),
            testing_support::HasText(net == base ? "kann nicht geöffnet werden" : "kann nicht angelegt werden"));
        ASSERT_TRUE(view().isOpen()) << "the window keeps a net";
        EXPECT_EQ(view().basePath(), base) << "the net open before stays";
        EXPECT_EQ(view().container().elements().getCount(), count);
        EXPECT_EQ(window.windowTitle(), title);
        EXPECT_TRUE(store::isInUse(base + "_rcd.zq3"));
        EXPECT_FALSE(QFileInfo::exists(other + "_rcd.zq3")) << "no empty net is left where none was made";
        QDir(other + "_rcf.zq3").removeRecursively();
        for (const char* ending : {"_rcd.zq3", "_rcr.zq3"})
            QFile::remove(other + ending);
        writeInPlace(base + "_rcd.zq3", sound);
    }
    // The window lets go of its net at the close, and a second window may open it then.
    ASSERT_TRUE(window.close());
    EXPECT_FALSE(store::isInUse(base + "_rcd.zq3"));
}

TEST_F(FailedOpen, AWindowLeftWithoutANetGreysWhatNeedsOneAndSaysHowToGetOne) {
    // The new net cannot be made, and the folder of the net before has gone in the meantime.
    const QString other = testing_support::tempPath("Anderes/Netz");
    QDir().mkpath(other + "_rcf.zq3");
    const QString folder = QFileInfo(base).absolutePath();
    ASSERT_TRUE(QDir().rename(folder, folder + "-weg"));
    EXPECT_FALSE(window.openNet(other));
    ASSERT_FALSE(view().isOpen());
    QStringList enabled;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->isEnabled() && !action->isSeparator() && !action->menu() && !action->text().isEmpty())
            enabled << action->text().remove('&');
    enabled.sort();
    // What opens a net, ends the program, and shows or hides the docks and the tool bars.
    EXPECT_THAT(enabled, testing::ElementsAre("Ansicht", "Bearbeiten", "Beenden", "Beschriftung", "Daten", "Meldungen",
                                              "Netz", "Neu…", "Stränge", "Zeichnen", "Öffnen…"));
    EXPECT_EQ(window.findChild<QLabel*>("outcome")->text(),
              "Es ist kein Netz geöffnet: „Datei → Neu…“ legt eines an, „Öffnen…“ öffnet eines.");

    // A net opened gives the commands back.
    ASSERT_TRUE(QDir().rename(folder + "-weg", folder));
    ASSERT_TRUE(window.openNet(base));
    EXPECT_TRUE(window.findChild<QAction*>("calculate")->isEnabled());
    EXPECT_TRUE(window.findChild<QAction*>("deleteSelection")->isEnabled());
}

}  // namespace
}  // namespace neteditor
