/// The file chosen with "Neu…" or "Öffnen…" when it is not a new net's: a net that is there, or a file that is no net.
#include "bldmodel/document/data_container.h"
#include "example_window.h"
#include "pipecalc/net/example_net.h"
#include "support/support.h"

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

using testing_support::ui;

class ChosenNetFile : public ExampleWindow {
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
    QStringList netFolderFiles() const { return QDir(QFileInfo(base).absolutePath()).entryList(QDir::Files); }

    /// The menu entry `menu` with `file` chosen in its file dialog; a question the dialog asks on the way (whether a
    /// file that is there is to be replaced) gets `answer`. A dialog still open after it is cancelled. True when the
    /// question came.
    bool choose(const QString& menu, const QString& file, QMessageBox::StandardButton answer = QMessageBox::NoButton) {
        QAction* action = nullptr;
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == menu)
                action = a;
        EXPECT_TRUE(action);
        if (!action)
            return false;
        auto asked = std::make_shared<bool>(false);
        QTimer::singleShot(0, [asked, answer, file] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QTimer::singleShot(0, [asked, answer] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    *asked = true;
                    // A box no answer was given for is one the test did not expect: it is closed, and the
                    // test fails by what it finds then rather than ending the run.
                    if (QAbstractButton* button = box->button(answer))
                        button->click();
                    else
                        box->reject();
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

TEST_F(ChosenNetFile, NeinKeepsTheNetAndJaPutsANewEmptyNetInItsPlaceWithTheBuildingsFilesKept) {
    const int drawn = elementCount();
    ASSERT_GT(drawn, 0);
    const QByteArray net = bytes(base + "_rcd.zq3");
    const QByteArray rooms = bytes(base + "_rcr.zq3");
    ASSERT_FALSE(rooms.isEmpty());

    ASSERT_TRUE(choose("&Neu…", base + "_rcd.zq3", QMessageBox::No));
    EXPECT_EQ(elementCount(), drawn);
    EXPECT_EQ(bytes(base + "_rcd.zq3"), net);

    ASSERT_TRUE(choose("&Neu…", base + "_rcd.zq3", QMessageBox::Yes));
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

// The net's name typed without its file's ending names no file that is there, so the file dialog asks nothing: the
// editor asks itself before the net goes, and "Nein", the first choice, keeps it.
TEST_F(ChosenNetFile, TheNetsNameTypedWithoutItsEndingIsAskedAboutBeforeTheNetIsReplaced) {
    const int drawn = elementCount();
    ASSERT_GT(drawn, 0);
    const QByteArray net = bytes(base + "_rcd.zq3");
    const QString question = QStringLiteral("Unter %1 gibt es schon ein Netz. Soll es durch ein neues, leeres Netz "
                                            "ersetzt werden?")
                                 .arg(QDir::toNativeSeparators(base));

    ui().messages.clear();
    EXPECT_FALSE(choose("&Neu…", base));
    ASSERT_EQ(ui().messages.size(), 1u) << ui().shown().toStdString();
    EXPECT_EQ(ui().messages.front().text, question);
    EXPECT_EQ(ui().messages.front().defaultButton, 1);
    EXPECT_EQ(elementCount(), drawn);
    EXPECT_EQ(bytes(base + "_rcd.zq3"), net);

    ui().messages.clear();
    ui().answers.push_back(core::Answer::Yes);
    EXPECT_FALSE(choose("&Neu…", base));
    ASSERT_EQ(ui().messages.size(), 1u) << ui().shown().toStdString();
    EXPECT_EQ(elementCount(), 0);
    EXPECT_NE(bytes(base + "_rcd.zq3"), net);
}

// The names a user types for a new net: the net file's ending and a bare ".zq3", in any case, are no part of the
// net's name, and a name that means a net that is there asks before it is replaced. Another of a net's files names
// none and is refused as "Öffnen…" refuses it.
TEST_F(ChosenNetFile, ANewNetIsNamedWithoutTheEndingsTyped) {
    const QString question = QStringLiteral("Unter %1 gibt es schon ein Netz. Soll es durch ein neues, leeres Netz "
                                            "ersetzt werden?");
    const struct {
        const char* typed;
        const char* net;  ///< the base name of the net made, empty where none is
    } names[] = {
        {"haus9", "haus9"},         {"haus9.zq3", "haus9"}, {"haus9_rcd.zq3", "haus9"}, {"Haus9.ZQ3", "Haus9"},
        {"haus9_RCD.ZQ3", "haus9"}, {"haus9_rcf.zq3", ""},  {"haus9_rcr.zq3", ""},
    };
    for (int n = 0; n < std::ssize(names); ++n) {
        SCOPED_TRACE(names[n].typed);
        const QString folder = testing_support::tempPath(QStringLiteral("Namen/%1").arg(n));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString typed = folder + "/" + QString::fromLatin1(names[n].typed);
        const QString net = QString::fromLatin1(names[n].net);
        const QString open = view().basePath();
        ui().messages.clear();
        choose("&Neu…", typed);
        if (net.isEmpty()) {
            ASSERT_EQ(ui().messages.size(), 1u) << ui().shown().toStdString();
            const QFileInfo chosen(typed);
            EXPECT_EQ(ui().messages.front().text,
                      QStringLiteral("Die Datei '%1' im Ordner '%2' kann nicht verwendet werden. Die Datei gehört zu "
                                     "einem Netz, ist aber keine Netzdatei: ein neues Netz wird mit seinem Namen oder "
                                     "seiner Datei '<Name>_rcd.zq3' angelegt.")
                          .arg(chosen.fileName(), QDir::toNativeSeparators(chosen.absolutePath())));
            EXPECT_EQ(view().basePath(), open);
            EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
            continue;
        }
        EXPECT_EQ(ui().messages.size(), 0u) << ui().shown().toStdString();
        EXPECT_EQ(view().basePath(), folder + "/" + net);
        EXPECT_TRUE(QFileInfo::exists(folder + "/" + net + "_rcd.zq3"));
        EXPECT_EQ(QDir(folder).entryList({"*_rcd.zq3"}, QDir::Files), QStringList(net + "_rcd.zq3"));

        // Typed again, the name means the net just made: "Nein" to the question keeps it.
        ui().messages.clear();
        choose("&Neu…", typed, QMessageBox::No);
        if (QString::fromLatin1(names[n].typed).endsWith("_rcd.zq3"))
            continue;  // the file dialog asked of the net file itself
        ASSERT_EQ(ui().messages.size(), 1u) << ui().shown().toStdString();
        EXPECT_EQ(ui().messages.front().text, question.arg(QDir::toNativeSeparators(folder + "/" + net)));
    }
}

// "Öffnen…" reads a name as "Neu…" does: a file "<Name>.zq3" opens the net of that name when there is one, and is
// refused as no net file when there is none.
TEST_F(ChosenNetFile, OpeningANameWithABareZq3OpensTheNetOfThatName) {
    const QString folder = QFileInfo(base).absolutePath();
    const QString other = folder + "/Zweit";
    pipecalc::createExampleNet(other + "_rcd.zq3");
    for (const QString& name : {other, folder + "/Dritt"}) {
        QFile made(name + ".zq3");
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    ui().messages.clear();
    choose("Ö&ffnen…", other + ".zq3");
    EXPECT_EQ(ui().messages.size(), 0u) << ui().shown().toStdString();
    EXPECT_EQ(view().basePath(), other);

    choose("Ö&ffnen…", folder + "/Dritt.zq3");
    ASSERT_EQ(ui().messages.size(), 1u) << ui().shown().toStdString();
    EXPECT_TRUE(ui().messages.front().text.contains("Die Datei ist keine Netzdatei")) << ui().shown().toStdString();
    EXPECT_EQ(view().basePath(), other);
    EXPECT_FALSE(QFileInfo::exists(folder + "/Dritt_rcd.zq3"));
}

// The net's name alone, as the file dialog lets it through: "Öffnen…" opens the net of that name, typed bare or with
// ".zq3", where no such file is; a name of no net is refused, and no net is made of it.
TEST_F(ChosenNetFile, OpeningANetsBareNameOpensIt) {
    const QString folder = QFileInfo(base).absolutePath();
    const QString other = folder + "/Zweit";
    pipecalc::createExampleNet(other + "_rcd.zq3");
    for (const QString& typed : {other, other + ".zq3"}) {
        SCOPED_TRACE(typed.toStdString());
        ASSERT_TRUE(window.openNet(base));
        ui().messages.clear();
        choose("Ö&ffnen…", typed);
        EXPECT_EQ(ui().messages.size(), 0u) << ui().shown().toStdString();
        EXPECT_EQ(view().basePath(), other);
    }
    ui().messages.clear();
    choose("Ö&ffnen…", folder + "/Nichts");
    ASSERT_EQ(ui().messages.size(), 1u) << ui().shown().toStdString();
    EXPECT_EQ(ui().messages.front().text,
              QStringLiteral("Im Ordner %1 gibt es kein Netz „Nichts“.").arg(QDir::toNativeSeparators(folder)));
    EXPECT_EQ(view().basePath(), other);
    EXPECT_FALSE(QFileInfo::exists(folder + "/Nichts_rcd.zq3"));
}

// A file beside the net that is no net file, opened by its name typed past the filter, is refused by its name; the
// net open stays, and no new net is made of the file's name.
TEST_F(ChosenNetFile, OpeningAFileThatIsNoNetFileIsRefusedAndMakesNoNet) {
    const int drawn = elementCount();
    for (const QString suffix : {"_rcf.zq3", "_rcr.zq3", "_rcd.zq3_dump"}) {
        SCOPED_TRACE(suffix.toStdString());
        const QString file = base + suffix;
        if (!QFileInfo::exists(file)) {
            QFile made(file);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        }
        const QStringList before = netFolderFiles();
        ui().messages.clear();
        choose("Ö&ffnen…", file);
        ASSERT_EQ(ui().messages.size(), 1u) << ui().shown().toStdString();
        // Named as a net file that cannot be read is: by its name and its folder, quoted alike.
        const QFileInfo chosen(file);
        EXPECT_EQ(ui().messages.front().text,
                  QStringLiteral("Die Datei '%1' im Ordner '%2' kann nicht verwendet werden. Die Datei ist keine "
                                 "Netzdatei: ein Netz wird mit seiner Datei '<Name>_rcd.zq3' geöffnet.")
                      .arg(chosen.fileName(), QDir::toNativeSeparators(chosen.absolutePath())));
        EXPECT_EQ(netFolderFiles(), before);
        EXPECT_EQ(elementCount(), drawn);
        EXPECT_EQ(view().basePath(), base);
    }
}

}  // namespace
}  // namespace neteditor
