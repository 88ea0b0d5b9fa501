/// The file dialog's details read whole and name the suite's files by what they are, whatever the desktop's file
/// types guess from a file's content and whatever its locale.
#include "applib/windows/window_ui.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"
#include "support/windows.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeView>

namespace applib {
namespace {

using namespace testing_support;

/// The row of that file in the dialog's details, once the dialog has read its folder.
QModelIndex rowOf(const QTreeView& view, const QString& file) {
    for (int round = 0; round < 200; ++round) {
        const QModelIndex root = view.rootIndex();
        for (int row = 0; row < view.model()->rowCount(root); ++row) {
            const QModelIndex name = view.model()->index(row, 0, root);
            // The kind comes with the rest of a file's details, a little after its name.
            if (name.data().toString() == file && !name.siblingAtColumn(2).data().toString().isEmpty())
                return name;
        }
        QTest::qWait(10);
    }
    return {};
}

TEST(FileDialog, TheDetailsReadWholeAndNameEachFileByTheFiltersKindOrByItsExtension) {
    const QTemporaryDir folder;
    // What a content guess takes for a picture of another program: a net file beginning with zero bytes.
    core::writeFile(folder.path() + "/Netz_rcd.zq3", QByteArray("\0\0\x02\0\0\0\0\0\0\0", 10));
    core::writeFile(folder.path() + "/Notiz.txt", "Vorlauf 70 °C");
    core::writeFile(folder.path() + "/LIESMICH", "x");
    const struct {
        QString file;
        QString kind;
    } cases[] = {{"Netz_rcd.zq3", "Rohrnetze"}, {"Notiz.txt", "txt-Datei"}, {"LIESMICH", "Datei"}};
    static const QRegularExpression germanDate(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d$)");
    WindowUi windows;
    const NextDialog dialog([&](QDialog& shown) {
        auto& files = dynamic_cast<QFileDialog&>(shown);
        files.setViewMode(QFileDialog::Detail);
        auto& view = control<QTreeView>(shown, "treeView");
        const QHeaderView& header = *view.header();
        const int margin = 2 * view.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        QStringList captions;
        for (int column = 0; column < header.count(); ++column) {
            const QString caption = view.model()->headerData(column, Qt::Horizontal).toString();
            captions << caption;
            EXPECT_GE(header.sectionSize(column), header.fontMetrics().horizontalAdvance(caption) + margin)
                << caption.toStdString();
        }
        EXPECT_THAT(captions, testing::ElementsAre("Name", "Größe", "Typ", "Geändert am"));
        for (const auto& [file, kind] : cases) {
            const QModelIndex row = rowOf(view, file);
            ASSERT_TRUE(row.isValid()) << file.toStdString();
            EXPECT_EQ(row.siblingAtColumn(2).data().toString(), kind) << file.toStdString();
            const QString date = row.siblingAtColumn(3).data().toString();
            EXPECT_TRUE(germanDate.match(date).hasMatch()) << date.toStdString();
            for (const int column : {1, 2, 3}) {
                const QModelIndex cell = row.siblingAtColumn(column);
                EXPECT_GE(view.visualRect(cell).width(),
                          view.fontMetrics().horizontalAdvance(cell.data().toString()) + margin)
                    << file.toStdString() << " " << cell.data().toString().toStdString();
            }
        }
        EXPECT_EQ(rowOf(view, "Netz_rcd.zq3").siblingAtColumn(1).data().toString(), "10 Bytes");
        // The places beside the files ("Computer", the home folder) are read whole too.
        const auto& places = control<QListView>(shown, "sidebar");
        EXPECT_LE(places.sizeHintForColumn(0), places.viewport()->width());
        // Shown this way, the dialog still gives the file chosen.
        view.setCurrentIndex(rowOf(view, "Netz_rcd.zq3"));
        click(shown, "Öffnen");
    });
    EXPECT_EQ(windows.chooseFile({.kind = core::FileRequest::Kind::Open,
                                  .title = "Netz öffnen",
                                  .start = folder.path(),
                                  .filter = "Alle Dateien (*);;Rohrnetze (*.zq3)"}),
              folder.path() + "/Netz_rcd.zq3");
    EXPECT_TRUE(dialog.opened());
}

}  // namespace
}  // namespace applib
