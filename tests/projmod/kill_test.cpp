// The program killed at random moments while it edits a project, copies it, packs it and unpacks its archive.
#include "support/child_report.h"
#include "window_fixture.h"

#include "platform/archive/zip.h"
#include "platform/store/schema.h"
#include "projmod/archive/unzipping.h"
#include "projmod/archive/zipping.h"
#include "projmod/common/services.h"
#include "projmod/storage/copying.h"

#include <QDirIterator>
#include <QElapsedTimer>

#include <csignal>
#include <random>
#include <unistd.h>

namespace projmod {
namespace {

using core::Variant;

/// What a killed child has finished, as it told the parent line by line: "edit 7", "copy 2", "unpack 3",
/// "pack 4".
struct Finished {
    std::vector<int> edits;
    std::set<int> copies, unpacked, packs;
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
        else if (what == "pack")
            finished.packs.insert(number);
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

    /// Makes the project with a table that the edits fill.
    void makeProject() {
        newProject("Haus");
        newModule("Haus.zq3/Haus_BT.zq3", "Haus");
        closeModules();
        tree().CloseAllDBs();
        store::Database file(project());
        store::createTable(file, "Protokoll", {{{"Nr", Variant::Type::Int32}, {"Text", Variant::Type::Text}}, {"Nr"}});
    }

    void edit(int number) const {
        store::Database file(project());
        store::Transaction transaction(file);
        store::Query(file, "INSERT INTO Protokoll VALUES (?, ?)",
                     {number, QString("Änderung %1 ").arg(number).repeated(40)})
            .run();
        transaction.commit();
    }

    /// Every finished edit is in the project; an unfinished one may be there too.
    void expectEdits(const std::vector<int>& edits) const {
        ASSERT_EQ(damageOf(project()), "");
        std::vector<int> stored;
        {
            store::Database file(project());
            for (store::Query rows(file, "SELECT Nr FROM Protokoll ORDER BY Nr"); rows.step();)
                stored.push_back(rows.integer(0));
        }
        std::vector<int> missing;
        std::ranges::set_difference(edits, stored, std::back_inserter(missing));
        ASSERT_TRUE(missing.empty()) << "edit " << missing.front() << " is lost";
    }

    /// Edits, copies and unpacks in turn until it is killed, and reports each step once it is done.
    [[noreturn]] void work(int descriptor, int firstEdit) const {
        for (int step = 0;; ++step) {
            const int edit = firstEdit + step;
            this->edit(edit);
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
    if (qEnvironmentVariableIsSet("OMNIVAR_TEST_SCALE"))
        GTEST_SKIP() << "the kills look at files, not at the layout";
    makeProject();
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

        expectEdits(edits);
        if (HasFatalFailure())
            return;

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

/// The project manager packs a copy of the example project, which holds a file of every module kind and a heating
/// net over a plan, through its own command, each time into a folder of its own and every other time compacting the
/// project's databases first; an edit of the project file comes before each pack.
class KilledWhilePacking : public Killed {
protected:
    void makeProject() {
        tree().CloseAllDBs();
        ASSERT_TRUE(CopyProject(path("Beispiel.zq3"), path(), "Haus")) << told().toStdString();
        store::Database file(project());
        store::createTable(file, "Protokoll", {{{"Nr", Variant::Type::Int32}, {"Text", Variant::Type::Text}}, {"Nr"}});
    }

    /// The databases of the project, apart from the net files and settings that share their ending.
    QStringList databases() const {
        QStringList found;
        for (const QString& file : QDir(path("Haus.zq3")).entryList({"*.zq3"}, QDir::Files))
            if (core::readFile(path("Haus.zq3/" + file)).startsWith(store::databaseHead()))
                found << file;
        return found;
    }
    QString target(int round, int pack) const { return path(QString("Gepackt%1_%2").arg(round).arg(pack)); }

    bool pack(Services& services, const QString& folder, bool compact) const {
        core::makeFolder(folder);
        return DoZipProject(services, tree(), path("Haus.zq3"),
                            {.sSelZipFolder = folder, .bZipFullProj = true, .bDBBereinigen = compact});
    }

    /// Tells through `ready` when the first edit begins, since making the services takes longer than a kill waits.
    [[noreturn]] void work(int ready, int descriptor, int round) const {
        testing_support::NoPainting noPainting;
        Services services;
        if (write(ready, "!", 1) != 1)
            _exit(3);
        for (int step = 0;; ++step) {
            const int number = round * 100'000 + step;
            edit(number);
            testing_support::reportStep(descriptor, "edit", number);
            if (!pack(services, target(round, step), step % 2 == 1))
                throw std::runtime_error("not packed: " + ui.shown().toStdString());
            testing_support::reportStep(descriptor, "pack", step);
        }
    }

    /// Checks a copy of the database with its journal, so that the project keeps what the kill left for the next
    /// pack.
    static QString damageOfCopy(const QString& file) {
        const QString copy = testing_support::tempPath("Prüfling/" + QFileInfo(file).fileName());
        core::removePath(QFileInfo(copy).path());
        core::makeFolder(QFileInfo(copy).path());
        for (const char* tail : {"", "-journal"})
            if (core::fileExists(file + tail))
                core::copyPath(file + tail, copy + tail);
        return damageOf(copy);
    }

    /// The archive's entries, or the reason it cannot be read.
    static QStringList entriesOf(const QString& archive) {
        try {
            QStringList names = archive::list(archive);
            names.sort();
            return names;
        } catch (const core::Error& error) {
            return {"unreadable: " + error.description()};
        }
    }
};

TEST_F(KilledWhilePacking, AnArchiveIsWholeOrAbsentAndTheProjectKeepsEveryFinishedEdit) {
    if (qEnvironmentVariableIsSet("OMNIVAR_TEST_SCALE"))
        GTEST_SKIP() << "the kills look at files, not at the layout";
    makeProject();
    // One pack in this process gives the entries of a whole archive and how long a pack takes.
    Services services;
    QElapsedTimer clock;
    clock.start();
    edit(-1);
    ASSERT_TRUE(pack(services, path("Vorlage"), true)) << told().toStdString();
    const qint64 cycle = clock.nsecsElapsed() / 1000;
    const QStringList whole = entriesOf(path("Vorlage/Haus.zqz"));
    for (const char* kind : {"Haus_PR.zq3", "Haus_BT.zq3", "_EV.zq3", "_RV.zq3", "_rcd.zq3", ".dxf"})
        EXPECT_FALSE(whole.filter(kind, Qt::CaseInsensitive).isEmpty()) << kind << " is not packed";
    const QStringList projectDatabases = databases();
    ASSERT_GE(projectDatabases.size(), 4);
    core::removePath(path("Vorlage"));
    tree().CloseAllDBs();
    ASSERT_FALSE(corehub::isDatabaseInUse(project())) << "a child must not inherit an open connection";

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    // Up to three edits and packs after the child has begun.
    std::uniform_int_distribution<qint64> moment(0, 3 * cycle);
    std::vector<int> edits{-1};
    int packs = 0, wholeLeft = 0, cut = 0, inside = 0, rounds = 0;
    constexpr int killsInside = 50;
    for (; inside < killsInside && rounds < 3 * killsInside; ++rounds) {
        const int round = rounds;
        SCOPED_TRACE(QString("seed %1, round %2, a pack takes %3 µs").arg(seed).arg(round).arg(cycle).toStdString());
        const testing_support::KilledChild child = testing_support::killDuring(
            true, static_cast<useconds_t>(moment(random)), [&](int ready, int report) { work(ready, report, round); });
        const Finished finished = readReport(child.report);
        ASSERT_TRUE(child.killed) << "the child ended by itself with " << child.exitCode << ": "
                                  << finished.fault.toStdString();
        edits.insert(edits.end(), finished.edits.begin(), finished.edits.end());
        std::ranges::sort(edits);
        packs += static_cast<int>(finished.packs.size());
        expectEdits(edits);
        if (HasFatalFailure())
            return;

        // A finished pack has left a whole archive whose databases open sound; one cut short has left a whole one
        // or none, and nothing that the project manager would show beside it.
        // The pack begins once its folder is there.
        int begun = 0;
        while (core::folderExists(target(round, begun)))
            ++begun;
        inside += begun > 0 && !finished.packs.contains(begun - 1);
        for (int step = 0; step < begun; ++step) {
            const QString folder = target(round, step);
            const QString archive = folder + "/Haus.zqz";
            if (finished.packs.contains(step)) {
                EXPECT_TRUE(core::fileExists(archive)) << "pack " << step << " is gone";
            }
            if (core::fileExists(archive)) {
                EXPECT_EQ(entriesOf(archive), whole) << archive.toStdString();
                const QString unpacked = testing_support::tempPath(QString("Entpackt%1_%2").arg(round).arg(step));
                archive::unpack(archive, unpacked);
                for (const QString& file : projectDatabases)
                    EXPECT_EQ(damageOf(unpacked + '/' + file), "")
                        << archive.toStdString() << ": " << file.toStdString();
                core::removePath(unpacked);
                ++wholeLeft;
            } else {
                ++cut;
            }
            EXPECT_THAT(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                        testing::IsSubsetOf(QStringList{"Haus.zqz"}))
                << folder.toStdString();
            core::removePath(folder);
        }
        // Every database of the project opens sound; what a compaction cut short is left for the next pack to finish.
        EXPECT_EQ(databases(), projectDatabases);
        for (const QString& file : projectDatabases)
            EXPECT_EQ(damageOfCopy(path("Haus.zq3/" + file)), "") << file.toStdString();
    }
    std::cout << rounds << " kills, " << inside << " of them while packing, after " << edits.size() - 1
              << " finished edits and " << packs << " finished packs; " << wholeLeft << " archives were left whole, "
              << cut << " cut short left none\n";
    EXPECT_GE(inside, killsInside);
    EXPECT_GT(packs, 0) << "no pack was ever finished before a kill";
    told();
}

/// Every file below `folder` by its path from there, with its bytes.
std::map<QString, QByteArray> filesBelow(const QString& folder) {
    std::map<QString, QByteArray> found;
    for (QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
        const QString file = files.next();
        found[QDir(folder).relativeFilePath(file)] = core::readFile(file);
    }
    return found;
}

/// Every folder below `folder`, hidden ones too, by its path from there.
QStringList foldersBelow(const QString& folder) {
    QStringList found;
    for (QDirIterator below(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         below.hasNext();)
        found << QDir(folder).relativeFilePath(below.next());
    return found;
}

/// What an integrity check finds wrong in each database among `files`, which lie below `folder`. The net files and
/// settings beside the module files share their ending but are no databases.
std::map<QString, QString> damagesAmong(const QString& folder, const std::map<QString, QByteArray>& files) {
    std::map<QString, QString> found;
    for (const auto& [name, bytes] : files)
        if (bytes.startsWith(store::databaseHead()))
            if (const QString damage = damageOf(folder + '/' + name); !damage.isEmpty())
                found[name] = damage;
    return found;
}

/// The project manager unpacks an archive of the example project, which holds a file of every module kind and a
/// heating net over a plan, through its own command: into a new project, or in place of the one unpacked before.
class KilledWhileUnpacking : public ProjectWindow {
protected:
    QString target() const { return path("Neu.zq3"); }

    static constexpr const char* replacing = "Existierendes Projekt komplett mit allen Anlagen löschen";
    static constexpr const char* adding = "Die Anlagen zum bestehenden Projekt hinzufügen";

    /// Packs the example through the project manager's command, and answers the archive's bytes.
    QByteArray packExample() {
        Services services;
        EXPECT_TRUE(
            DoZipProject(services, tree(), path("Beispiel.zq3"), {.sSelZipFolder = path(), .bZipFullProj = true}))
            << told().toStdString();
        return core::readFile(archivePath());
    }

    /// With `mode`, into the existing project as chosen when the program asks what is to happen to it. Every question
    /// whether a file is to be replaced is answered yes. `chosen` runs once the choice is made.
    bool unpack(const char* mode = nullptr, const std::function<void()>& chosen = {}) {
        std::optional<testing_support::NextDialog> asked;
        if (mode)
            asked.emplace([mode, &chosen](QDialog& dialog) {
                testing_support::click(dialog, mode);
                testing_support::click(dialog, "Ok");
                if (chosen)
                    chosen();
            });
        ui.answers.assign(40, core::Answer::Yes);
        const bool done = DoUnZipProject(tree(), archivePath(), target());
        ui.answers.clear();
        tree().CloseAllDBs();
        return done;
    }

    /// Tells through `ready` when the command begins, since forking the window takes longer than a kill waits; with
    /// `readyOnceChosen` only when the user has chosen what is to happen to the existing project, as reading the
    /// archive and showing the question take a time that varies much on a busy machine.
    [[noreturn]] void work(int ready, int descriptor, const char* mode, bool readyOnceChosen = false) {
        testing_support::NoPainting noPainting;
        const auto tellReady = [ready] {
            if (write(ready, "!", 1) != 1)
                _exit(3);
        };
        if (!readyOnceChosen)
            tellReady();
        if (!unpack(mode, readyOnceChosen ? std::function<void()>(tellReady) : std::function<void()>()))
            throw std::runtime_error("not unpacked: " + ui.shown().toStdString());
        testing_support::reportStep(descriptor, "unpack", 0);
        for (;;)
            pause();
    }

    /// The folders and files that the project manager shows beside the projects, without what is hidden.
    QStringList shown() const {
        QStringList entries = QDir(path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        entries.sort();
        return entries;
    }

    QString archivePath() const { return path("Beispiel.zqz"); }
};

TEST_F(KilledWhileUnpacking, TheTargetIsUntouchedOrWholeAndTheArchiveStaysAsItWas) {
    if (qEnvironmentVariableIsSet("OMNIVAR_TEST_SCALE"))
        GTEST_SKIP() << "the kills look at files, not at the layout";
    const QByteArray archive = packExample();
    // One unpacking into a new project and one in its place give what a whole project holds, and how long the
    // longer of the two takes.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(unpack()) << told().toStdString();
    const std::map<QString, QByteArray> whole = filesBelow(target());
    clock.restart();
    ASSERT_TRUE(unpack(replacing)) << told().toStdString();
    const qint64 cycle = clock.nsecsElapsed() / 1000;
    ASSERT_EQ(filesBelow(target()), whole) << "two unpackings must give the same files";
    for (const char* kind : {"_PR.zq3", "_BT.zq3", "_EV.zq3", "_RV.zq3", "_rcd.zq3", ".dxf"})
        EXPECT_TRUE(std::ranges::any_of(whole, [&](const auto& file) {
            return file.first.endsWith(kind, Qt::CaseInsensitive);
        })) << kind;
    ASSERT_EQ(damagesAmong(target(), whole), (std::map<QString, QString>()));
    ASSERT_EQ(told(), "");
    ASSERT_FALSE(corehub::isDatabaseInUse(target() + "/Neu_PR.zq3")) << "a child must not inherit an open connection";

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    // The child may be faster than this process was, as the machine is shared: the kills move away from moments
    // that came after the unpacking had ended.
    qint64 latest = cycle;
    constexpr int killsInside = 50;
    int rounds = 0, inside = 0, replaced = 0, kept = 0, made = 0, absent = 0;
    for (; inside < killsInside && rounds < 6 * killsInside; ++rounds) {
        const qint64 moment = std::uniform_int_distribution<qint64>(0, latest)(random);
        SCOPED_TRACE(
            QString("seed %1, round %2, an unpacking takes %3 µs").arg(seed).arg(rounds).arg(cycle).toStdString());
        // Each child's unpacking is also the next attempt after the kill before: should it be refused, the child
        // ends by itself.
        const bool existed = core::folderExists(target());
        // Marks the project that is to be replaced.
        if (existed)
            core::writeFile(target() + "/Alt.txt", "bisher");
        const testing_support::KilledChild child =
            testing_support::killDuring(true, static_cast<useconds_t>(moment), [&](int ready, int report) {
                work(ready, report, existed ? replacing : nullptr);
            });
        const Finished finished = readReport(child.report);
        ASSERT_TRUE(child.killed) << "the child ended by itself with " << child.exitCode << ": "
                                  << finished.fault.toStdString();
        const bool done = finished.unpacked.contains(0);
        inside += !done;
        // The window closes in on the moments that fell inside, and widens a little each round, as the child's pace
        // varies.
        constexpr qint64 narrowest = 2'000;
        if (done)
            latest = std::max(moment, narrowest);
        latest = latest * 11 / 10;

        ASSERT_EQ(core::readFile(archivePath()), archive) << "the archive has changed";
        QStringList expected{"Beispiel.zq3", "Beispiel.zqz"};
        if (existed) {
            ASSERT_TRUE(core::folderExists(target())) << "the project to be replaced is gone";
        }
        if (!core::folderExists(target())) {
            ASSERT_FALSE(done) << "a finished unpacking has left no project";
            ++absent;
            ASSERT_EQ(shown(), expected) << "something half made is shown beside the projects";
            continue;
        }
        expected << "Neu.zq3";
        expected.sort();
        ASSERT_EQ(shown(), expected);

        // The project is the one before, marked, or the whole new one.
        std::map<QString, QByteArray> found = filesBelow(target());
        const bool old = found.erase("Alt.txt") == 1;
        ASSERT_FALSE(done && old) << "a finished unpacking has left the old project";
        ASSERT_EQ(found, whole) << (old ? "the old project" : "the unpacked project") << " is not whole";
        ASSERT_EQ(damagesAmong(target(), found), (std::map<QString, QString>()));
        (old ? kept : existed ? replaced : made) += 1;
        if (old)
            core::removePath(target() + "/Alt.txt");
        // Every other time the next unpacking makes a new project.
        if (random() % 2 == 0)
            core::removePath(target());
    }
    std::cout << rounds << " kills while unpacking, " << inside << " of them before it had finished: " << made
              << " new projects and " << replaced << " replaced ones were whole, " << kept << " old ones were kept and "
              << absent << " times no project was made\n";
    EXPECT_GE(inside, killsInside);

    // The next unpacking works and takes away what the killed ones left in their staging folders.
    ASSERT_TRUE(unpack(core::folderExists(target()) ? replacing : nullptr)) << told().toStdString();
    EXPECT_EQ(filesBelow(target()), whole);
    EXPECT_THAT(QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                testing::UnorderedElementsAre("Beispiel.zq3", "Beispiel.zqz", "Neu.zq3"));
    EXPECT_EQ(told(), "");
}

TEST_F(KilledWhileUnpacking, AddingToAProjectIsAllOrNothingOnceTheNextStartHasFinishedOrTakenItBack) {
    if (qEnvironmentVariableIsSet("OMNIVAR_TEST_SCALE"))
        GTEST_SKIP() << "the kills look at files, not at the layout";
    const QByteArray archive = packExample();
    ASSERT_TRUE(unpack()) << told().toStdString();
    // The project to be added to: the unpacked one with a table of its own in each database, and a note.
    for (const auto& [name, bytes] : filesBelow(target()))
        if (bytes.startsWith(store::databaseHead()))
            store::Database(target() + '/' + name).execute("CREATE TABLE Eigenes (Wert TEXT)");
    core::writeFile(target() + "/Notiz.txt", "bleibt");
    const QString kept = testing_support::tempPath("Vorher.zq3");
    core::copyPath(target(), kept);
    const std::map<QString, QByteArray> before = filesBelow(target());

    // Timed as the children are: from the choice to add.
    QElapsedTimer clock;
    ASSERT_TRUE(unpack(adding, [&] { clock.start(); })) << told().toStdString();
    const qint64 cycle = clock.nsecsElapsed() / 1000;
    told();
    ASSERT_THAT(ui.errors, testing::IsEmpty());
    const std::map<QString, QByteArray> after = filesBelow(target());
    const QStringList foldersAfter = foldersBelow(target());
    ASSERT_EQ(after.at("Notiz.txt"), "bleibt");
    ASSERT_NE(after, before) << "adding the archive has changed nothing";
    ASSERT_EQ(damagesAmong(target(), after), (std::map<QString, QString>()));

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    // The child may be slower or faster than this process was, as the machine is shared: the kills move away from
    // moments that came before the addition began or after it had ended.
    qint64 earliest = 0, latest = 2 * cycle;
    constexpr int killsInside = 50;
    int rounds = 0, inside = 0, untouched = 0, finishedByChild = 0, finishedAtStart = 0, takenBack = 0;
    for (; inside < killsInside && rounds < 6 * killsInside; ++rounds) {
        const qint64 moment = std::uniform_int_distribution<qint64>(earliest, latest)(random);
        SCOPED_TRACE(QString("seed %1, round %2, adding takes %3 µs").arg(seed).arg(rounds).arg(cycle).toStdString());
        core::removePath(target());
        core::copyPath(kept, target());
        const testing_support::KilledChild child = testing_support::killDuring(
            true, static_cast<useconds_t>(moment), [&](int ready, int report) { work(ready, report, adding, true); });
        ASSERT_TRUE(child.killed) << "the child ended by itself with " << child.exitCode << ": "
                                  << child.report.fault.toStdString();
        const bool done = readReport(child.report).unpacked.contains(0);
        ASSERT_EQ(core::readFile(archivePath()), archive) << "the archive has changed";

        // The next start settles what the kill cut short, and says so.
        ASSERT_TRUE(start());
        const QString said = told();
        const bool finishing = said.contains("Es ist jetzt abgeschlossen");
        const bool takingBack = said.contains("Das Projekt ist unverändert");
        ASSERT_FALSE(done && (finishing || takingBack)) << said.toStdString();
        inside += finishing || takingBack;

        // The project is the one before or the one with the archive added, each file whole, and nothing is left
        // beside or inside it.
        const std::map<QString, QByteArray> found = filesBelow(target());
        ASSERT_TRUE(found == before || found == after) << "the project is half added to: " << said.toStdString();
        ASSERT_EQ(damagesAmong(target(), found), (std::map<QString, QString>()));
        ASSERT_TRUE(found == after || !(done || finishing)) << said.toStdString();
        ASSERT_TRUE(found == before || !takingBack)
            << said.toStdString() << (found == after ? "; it is the new one" : "");
        ASSERT_THAT(QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                    testing::UnorderedElementsAre("Beispiel.zq3", "Beispiel.zqz", "Neu.zq3"));
        // Nor an emptied folder of the staging, which the comparison of files would not see.
        ASSERT_THAT(foldersBelow(target()), testing::IsSubsetOf(foldersAfter)) << said.toStdString();
        // Without a word, the kill came before the addition began or after it had ended.
        (finishing ? finishedAtStart : takingBack ? takenBack : found == after ? finishedByChild : untouched) += 1;
        // The window closes in on the moments that fell inside, and widens a little each round, as the child's
        // pace varies.
        constexpr qint64 narrowest = 2'000;
        if (!finishing && !takingBack && found == before)
            earliest = std::min(moment, latest - narrowest);
        else if (!finishing && !takingBack)
            latest = std::max(moment, earliest + narrowest);
        earliest = earliest * 9 / 10;
        latest = latest * 11 / 10;
    }
    std::cout << rounds << " kills while adding an archive to a project, " << inside
              << " of them inside the addition: the next start finished " << finishedAtStart << " and took back "
              << takenBack << "; " << untouched << " kills came before it began and " << finishedByChild
              << " after it had finished\n";
    EXPECT_GE(inside, killsInside);
    EXPECT_GT(finishedAtStart, 0) << "no kill came while the files were put in place";

    // Adding once more asks only about the files that are there.
    ASSERT_TRUE(unpack(adding)) << told().toStdString();
    EXPECT_EQ(filesBelow(target()), after);
}

}  // namespace
}  // namespace projmod
