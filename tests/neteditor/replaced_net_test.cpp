/// "Neu…" given the name of a net that is there: the file dialog asks whether it is to be replaced, and the answer
/// decides.
#include "bldmodel/document/data_container.h"
#include "example_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace neteditor {
namespace {

class ReplacedNet : public ExampleWindow {
protected:
    static QByteArray bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// The elements of the net, without the view's own helpers.
    int elementCount() {
        int count = 0;
        for (const bldmodel::ZqElementsABC_t_* e : view().container().elements())
            count += !e->getWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_Virtual);
        return count;
    }

    /// "Neu…" with the net's own file chosen; the question whether it is to be replaced gets `answer`. After "Nein"
    /// the file dialog stays and is cancelled. True when the question came.
    bool chooseThisNetAnew(QMessageBox::StandardButton answer) {
        QAction* action = nullptr;
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == QStringLiteral("&Neu…"))
                action = a;
        EXPECT_TRUE(action);
        if (!action)
            return false;
        auto asked = std::make_shared<bool>(false);
        const QString file = base + "_rcd.zq3";
        QTimer::singleShot(0, [asked, answer, file] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QTimer::singleShot(0, [asked, answer] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    *asked = true;
                    box->button(answer)->click();
                }
            });
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept");  // as its save button does
            if (dialog->isVisible())
                dialog->reject();
        });
        action->trigger();
        return *asked;
    }
};

TEST_F(ReplacedNet, NeinKeepsTheNetAndJaPutsANewEmptyNetInItsPlaceWithTheBuildingsFilesKept) {
    const int drawn = elementCount();
    ASSERT_GT(drawn, 0);
    const QByteArray net = bytes(base + "_rcd.zq3");
    const QByteArray rooms = bytes(base + "_rcr.zq3");
    ASSERT_FALSE(rooms.isEmpty());

    ASSERT_TRUE(chooseThisNetAnew(QMessageBox::No));
    EXPECT_EQ(elementCount(), drawn);
    EXPECT_EQ(bytes(base + "_rcd.zq3"), net);

    ASSERT_TRUE(chooseThisNetAnew(QMessageBox::Yes));
    EXPECT_EQ(elementCount(), 0);
    EXPECT_FALSE(view().container().canUndo());
    EXPECT_EQ(window.findChild<QLabel*>("outcome")->text(),
              QStringLiteral("Neues, leeres Netz angelegt: %1").arg(QDir::toNativeSeparators(base)));
    // The new net is on the disk, as a new net is from its first open; the room file stays as it was, and nothing
    // of the old net is left beside it.
    ASSERT_TRUE(window.openNet(base));
    EXPECT_EQ(elementCount(), 0);
    EXPECT_EQ(bytes(base + "_rcr.zq3"), rooms);
    EXPECT_EQ(QDir(QFileInfo(base).absolutePath()).entryList({"*.replaced"}, QDir::Files), QStringList());
}

}  // namespace
}  // namespace neteditor
