// The program killed at random moments while it edits a project, copies it and unpacks its archive.
#include "support/child_report.h"
#include "window_fixture.h"

#include "platform/archive/zip.h"
#include "platform/store/schema.h"
#include "projmod/storage/copying.h"

#include <csignal>
#include <random>
#include <unistd.h>

namespace projmod {
namespace {

using core::Variant;

/// What a killed child has finished, as it told the parent line by line: "edit 7", "copy 2", "unpack 3".
struct Finished {
    std::vector<int> edits;
    std::set<int> copies, unpacked;
    QByteArray fault;  ///< of a child that failed instead of being killed
};

Finished readReport(const testing_support::ChildReport& report) {
    Finished finished{.fault = report.fault};
    for (const auto& [what, number] : report.steps) {
        if (what == "edit")
            finished.edits.push_back(number);
        else if (what == "copy")
            finished.copies.insert(number);
        else if (what == "unpack")
            finished.unpacked.insert(number);
    }
    return finished;
}

/// Opens, and answers what an integrity check finds wrong.
QString damageOf(const QString& file) {
    try {
        store::Database database(file);
        return database.damage();
    } catch (const core::Error& error) {
        return error.description();
    }
}

class Killed : public ProjectWindow {
protected:
    QString project() const { return path("Haus.zq3/Haus_PR.zq3"); }
    QString copy(int number) const { return path(QString("Kopie%1.zq3").arg(number)); }
    QString unpacked(int number) const { return path(QString("Entpackt%1").arg(number)); }

    /// Edits, copies and unpacks in turn until it is killed, and reports each step once it is done.
    [[noreturn]] void work(int descriptor, int firstEdit) const {
        for (int step = 0;; ++step) {
            const int edit = firstEdit + step;
            {
                store::Database file(project());
                store::Transaction transaction(file);
                store::Query(file, "INSERT INTO Protokoll VALUES (?, ?)",
                             {edit, QString("Änderung %1 ").arg(edit).repeated(40)})
                    .run();
                transaction.commit();
            }
            testing_support::reportStep(descriptor, "edit", edit);
            if (step % 3 == 1) {
                if (!CopyProject(path("Haus.zq3"), path(), QString("Kopie%1").arg(step)))
                    _exit(4);
                testing_support::reportStep(descriptor, "copy", step);
            } else if (step % 3 == 2) {
                archive::unpack(archivePath, unpacked(step));
                testing_support::reportStep(descriptor, "unpack", step);
            }
        }
    }

    QString archivePath = testing_support::tempPath("Haus.zip");
};

TEST_F(Killed, EveryFileOpensAndHoldsEveryFinishedEdit) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_BT.zq3", "Haus");
    closeModules();
    tree().CloseAllDBs();
    {
        store::Database file(project());
        store::createTable(file, "Protokoll", {{{"Nr", Variant::Type::Int32}, {"Text", Variant::Type::Text}}, {"Nr"}});
    }
    archive::packFolder(archivePath, path("Haus.zq3"));
    QStringList packed = archive::list(archivePath);
    packed.sort();

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 60'000);  // microseconds after the start
    std::vector<int> edits;
    int copies = 0, unpacks = 0;
    constexpr int kills = 200;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE(QString("seed %1, round %2").arg(seed).arg(round).toStdString());
        const int firstEdit = round * 100'000;
        const testing_support::KilledChild child = testing_support::killDuring(
            false, static_cast<useconds_t>(moment(random)), [&](int, int report) { work(report, firstEdit); });
        const Finished finished = readReport(child.report);
        ASSERT_TRUE(child.killed) << "the child ended by itself with " << child.exitCode << ": "
                                  << finished.fault.toStdString();
        edits.insert(edits.end(), finished.edits.begin(), finished.edits.end());
        copies += static_cast<int>(finished.copies.size());
        unpacks += static_cast<int>(finished.unpacked.size());

        ASSERT_EQ(damageOf(project()), "");
        std::vector<int> stored;
        {
            store::Database file(project());
            for (store::Query rows(file, "SELECT Nr FROM Protokoll ORDER BY Nr"); rows.step();)
                stored.push_back(rows.integer(0));
        }
        // Every finished edit is there; an unfinished one may be there too.
        std::vector<int> missing;
        std::ranges::set_difference(edits, stored, std::back_inserter(missing));
        ASSERT_TRUE(missing.empty()) << "edit " << missing.front() << " is lost";

        // A copy or an unpacked folder appears only once it is whole, and stays once it is finished.
        for (const int number : finished.copies)
            EXPECT_TRUE(core::folderExists(copy(number))) << "copy " << number << " is gone";
        for (const int number : finished.unpacked)
            EXPECT_TRUE(core::folderExists(unpacked(number))) << "unpacked folder " << number << " is gone";
        for (const QString& folder : QDir(path()).entryList({"Kopie*", "Entpackt*"}, QDir::Dirs)) {
            QStringList files = QDir(path(folder)).entryList(QDir::Files);
            for (const QString& file : files.filter(".zq3"))
                EXPECT_EQ(damageOf(path(folder + '/' + file)), "") << (folder + '/' + file).toStdString();
            if (folder.startsWith("Entpackt")) {
                files.sort();
                EXPECT_EQ(files, packed) << folder.toStdString();
            } else {
                EXPECT_EQ(files.filter(".zq3").size(), 2) << folder.toStdString();
            }
            core::removePath(path(folder));
        }
    }
    std::cout << kills << " kills after " << edits.size() << " finished edits, " << copies << " copies and " << unpacks
              << " unpacked archives\n";
    told();
}

}  // namespace
}  // namespace projmod
