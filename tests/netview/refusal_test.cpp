/// A net file that is damaged or not one at all is refused by its name and cause, and nothing beside it changes.
#include "netview/net_view.h"
#include "pipecalc/net/example_net.h"
#include "support/damaged_files.h"

#include <QDir>
#include <QDirIterator>

#include <map>

namespace netview {
namespace {

using testing_support::HasText;

/// Every file of the folder by its hash.
std::map<QString, QByteArray> hashesIn(const QString& folder) {
    std::map<QString, QByteArray> hashes;
    for (QDirIterator files(folder, QDir::Files); files.hasNext();) {
        const QFileInfo file = files.nextFileInfo();
        hashes[file.fileName()] = testing_support::hashOf(file.filePath());
    }
    return hashes;
}

TEST(DamagedNetFile, IsRefusedByItsNameAndCauseAndNothingBesideItChanges) {
    const QString base = testing_support::tempPath("Netz/Haus");
    const QString path = base + "_rcd.zq3";
    pipecalc::createExampleNet(path);
    {
        // The first opening writes the window's settings beside the net.
        NetView view;
        view.open(base, nullptr);
        ASSERT_GT(view.container().elements().getCount(), 10);
    }
    const QByteArray sound = core::readFile(path);
    std::vector<testing_support::DamagedCopy> copies = testing_support::damagedCopies(sound);
    const QString foreign = testing_support::tempPath("fremd.db");
    store::Database(foreign, store::Database::Mode::Create).execute("CREATE TABLE Adressen (Name TEXT)");
    copies.push_back({"a database under the net's name", core::readFile(foreign), "Datenbank und kein Rohrnetz"});
    QByteArray newer = sound;
    newer[0] = char(999 & 0xff);
    newer[1] = char(999 >> 8);
    copies.push_back({"file version 999", newer, "Version 999; dieses Programm kennt Version 100"});

    for (const testing_support::DamagedCopy& each : copies) {
        SCOPED_TRACE(each.damage);
        core::writeFile(path, each.bytes);
        const auto before = hashesIn(QFileInfo(path).path());
        NetView view;
        QString told = "opened";
        try {
            view.open(base, nullptr);
        } catch (const core::Refusal& refusal) {
            told = refusal.text();
        } catch (const core::Error& error) {
            told = "a fault of the program: " + error.description();
        }
        EXPECT_THAT(told, testing::AllOf(HasText("Die Datei 'Haus_rcd.zq3' im Ordner"), HasText(each.cause)));
        EXPECT_FALSE(view.isOpen()) << "a net that did not open can be neither edited nor saved";
        EXPECT_EQ(hashesIn(QFileInfo(path).path()), before);
    }
    core::writeFile(path, sound);
    NetView view;
    view.open(base, nullptr);
    EXPECT_GT(view.container().elements().getCount(), 10);
}

}  // namespace
}  // namespace netview
