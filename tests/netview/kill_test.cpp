// The net window killed at random moments while it draws pipes, takes steps back, calculates the net and saves it.
#include "netview/net_window.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/first_start.h"
#include "scripted_dialogs.h"
#include "support/child_report.h"
#include "support/sample_nets.h"
#include "support/support.h"

#include "corehub/database/container.h"
#include "support/database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;

/// What a killed child has finished, as it told the parent line by line: "saving <hash of the bytes it is about to
/// write>", "save <the same hash>" once they are in the file, "edit <microseconds it took>", "calc <the same>".
/// "editing 3", "calculating 4" and "saving <hash>" tell what it was doing, "saved <microseconds>" how long the save
/// took.
struct Finished {
    std::vector<int> saves;
    int saving = -1;  ///< the hash of the last save begun
    int edits = 0, calculations = 0, timedSaves = 0;
    qint64 editing = 0, calculating = 0, savingTook = 0;  ///< microseconds, of all
    QByteArray fault;                                     ///< of a child that failed instead of being killed
};

Finished readReport(const testing_support::ChildReport& report) {
    Finished finished{.fault = report.fault};
    for (const auto& [what, number] : report.steps) {
        if (what == "save") {
            finished.saves.push_back(number);
        } else if (what == "saving") {
            finished.saving = number;
        } else if (what == "edit") {
            ++finished.edits;
            finished.editing += number;
        } else if (what == "calc") {
            ++finished.calculations;
            finished.calculating += number;
        } else if (what == "saved") {
            ++finished.timedSaves;
            finished.savingTook += number;
        }
    }
    return finished;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int hashOf(const QByteArray& bytes) {
    return static_cast<int>(qHash(bytes) & 0x7fffffff);
}

/// The elements of a net file, or -1 when it does not load.
int elementsIn(const QByteArray& bytes, std::int16_t version) {
    PipeNet net;
    try {
        std::istringstream in(bytes.toStdString(), std::ios::binary);
        net.list.loadStream(in, static_cast<std::uint64_t>(bytes.size()), version);
        net.list.initNeighbourPointers();
    } catch (const std::exception&) {
        return -1;
    }
    return net.list.getCount();
}

class KilledNet : public ::testing::Test {
protected:
    QString base() const { return testing_support::tempPath("net"); }

    /// Opens the net; the window is laid out but never painted.
    std::unique_ptr<netview::NetWindow> open() {
        auto window = std::make_unique<netview::NetWindow>();
        window->widget()->resize(900, 700);
        window->init(base(), &dialogs);
        return window;
    }

    /// Draws a pipe, takes every fourth one back, calculates and saves in turn until it is killed, and reports each
    /// step once it is done. Opening the net takes longer than the kills wait, so it tells through `ready` when the
    /// work begins; with an `aim` ("editing", "calculating") only when its third step of that kind begins, since
    /// those steps are too short to be hit often by a kill at any moment.
    [[noreturn]] void work(int ready, int descriptor, int round, const QByteArray& aim) {
        testing_support::NoPainting noPainting;
        std::unique_ptr<netview::NetWindow> window = open();
        netview::NetView& view = window->Zq3d();
        const auto tellReady = [&] {
            if (write(ready, "!", 1) != 1)
                _exit(3);
        };
        if (aim.isEmpty())
            tellReady();
        int aimed = 0;
        QElapsedTimer clock;
        const auto begin = [&](const char* what, int step) {
            if (what == aim && ++aimed == 3)
                tellReady();
            testing_support::reportStep(descriptor, what, step);
            clock.start();
        };
        const auto took = [&] { return static_cast<int>(clock.nsecsElapsed() / 1000); };
        for (int step = 0;; ++step) {
            begin("editing", step);
            if (step % 4 == 3) {
                view.undo();
            } else {
                // Each pipe away from the others, on a line of its own, so that it links to nothing.
                PipeNet shapes;
                const double y = 30 + round * 2 + step * 0.05;
                bldmodel::ZqElementsABC_t_* pipe = shapes.pipe({0, y, 0}, {3, y, 0});
                shapes.list.remove(pipe, false);
                pipe->setId(view.document().getNewId());
                auto undo = std::make_unique<bldmodel::Zq3dReverse_t_>(1);
                bool final = true;
                if (!view.document().netEditing().add(pipe, nullptr, undo.get(), final, nullptr, nullptr, true)) {
                    delete pipe;
                    throw std::runtime_error("a pipe could not be placed");
                }
                view.container().saveUndo(std::move(undo), true);
            }
            testing_support::reportStep(descriptor, "edit", took());
            if (step % 3 == 1) {
                begin("calculating", step);
                corelib::ZqFrame_t_ frame;
                RcCalc calc(view.container().elements(), frame, pipecalc::readCatalogue(catalogue));
                calc.calc();
                view.container().setChanged(true);
                testing_support::reportStep(descriptor, "calc", took());
            }
            if (step % 2 == 1) {
                std::ostringstream bytes(std::ios::binary);
                view.container().elements().saveStream(bytes, version);
                const int hash = hashOf(QByteArray::fromStdString(bytes.str()));
                begin("saving", hash);
                if (!view.save())
                    throw std::runtime_error("the net was not saved");
                if (hashOf(contents(netFile)) != hash)
                    throw std::runtime_error("the net file holds other bytes than the net");
                const int time = took();
                testing_support::reportStep(descriptor, "save", hash);
                testing_support::reportStep(descriptor, "saved", time);
            }
        }
    }

    /// What the folder holds besides the files that belong there, and tells of each folder that a stopped save left
    /// which of the net's files it was writing.
    QStringList strays(std::map<QString, int>* leftIn = nullptr) const {
        // "home" is the test's own home folder.
        const QStringList own = {"net_rcd.zq3", "net_rcf.zq3",    "net_rc_pic.zq3",
                                 "net_rcr.zq3", "Katalog_RC.zq3", "home"};
        QStringList found;
        for (const QFileInfo& entry :
             QDir(testing_support::tempPath()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (own.contains(entry.fileName()))
                continue;
            found << entry.fileName();
            if (leftIn && entry.isDir())
                for (const QString& inside : QDir(entry.filePath()).entryList(QDir::Files | QDir::Hidden))
                    ++(*leftIn)[inside.section('.', 0, 1)];
        }
        return found;
    }

    /// The net file and the window's settings document, which share the databases' ending.
    QStringList notDatabases() const {
        // The view's picture beside the net is an image.
        return {QFileInfo(netFile).absoluteFilePath(), QFileInfo(base() + "_rcf.zq3").absoluteFilePath(),
                QFileInfo(base() + "_rc_pic.zq3").absoluteFilePath()};
    }

    netview_tests::ScriptedDialogs dialogs;
    const QString catalogue = testing_support::tempPath("Katalog_RC.zq3");
    QString netFile;
    std::int16_t version = 0;
};

TEST_F(KilledNet, EveryDatabaseIsWholeAndTheNetIsTheLastSavedOrTheOneBefore) {
    if (qEnvironmentVariableIsSet("OMNIVAR_TEST_SCALE"))
        GTEST_SKIP() << "the kills look at files, not at the layout";
    createCatalogue(catalogue);
    {
        // A calculable net to begin with, where the window looks for it.
        std::unique_ptr<netview::NetWindow> window = open();
        netview::NetView& view = window->Zq3d();
        netFile = view.container().calcData()->netFilePath();
        version = view.container().calcData()->nVersion;
        TwoBranchNet start;
        ASSERT_TRUE(start.net.init());
        start.net.list.save(netFile, version);
    }
    ASSERT_FALSE(corehub::isDatabaseInUse(catalogue)) << "a child must not inherit an open connection";
    int saved = hashOf(contents(netFile));
    ASSERT_GT(elementsIn(contents(netFile), version), 0);

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> anyMoment(0, 300'000);  // microseconds after the net is open
    constexpr int kills = 100;
    int edits = 0, calculations = 0, saves = 0, timedSaves = 0;
    qint64 editing = 0, calculating = 0, saving = 0;
    std::map<QByteArray, int> during;
    std::map<QString, int> leftIn;
    for (int round = 0; round < kills; ++round) {
        // Three rounds in four aim at a step of one kind, within as long as such a step has taken so far.
        QByteArray aim;
        int moment = anyMoment(random);
        if (round % 4 != 0 && edits > 0 && calculations > 0 && timedSaves > 0) {
            aim = QByteArrayList{"editing", "calculating", "saving"}[round % 4 - 1];
            const qint64 mean = aim == "editing"       ? editing / edits
                                : aim == "calculating" ? calculating / calculations
                                                       : saving / timedSaves;
            moment = std::uniform_int_distribution<int>(0, static_cast<int>(mean))(random);
        }
        SCOPED_TRACE(
            QString("seed %1, round %2, %3 µs after %4").arg(seed).arg(round).arg(moment).arg(aim).toStdString());
        const testing_support::KilledChild child = testing_support::killDuring(
            true, static_cast<useconds_t>(moment), [&](int ready, int report) { work(ready, report, round, aim); });
        const Finished finished = readReport(child.report);
        ++during[testing_support::lastStep(child.report)];
        ASSERT_TRUE(child.killed) << "the child ended by itself with " << child.exitCode << ": "
                                  << finished.fault.toStdString();
        edits += finished.edits;
        calculations += finished.calculations;
        editing += finished.editing;
        calculating += finished.calculating;
        saves += static_cast<int>(finished.saves.size());
        timedSaves += finished.timedSaves;
        saving += finished.savingTook;

        // The picture is the last whole one, or none yet: an empty file is a cut one.
        const QString pictureFile = base() + "_rc_pic.zq3";
        const QByteArray picture = contents(pictureFile);
        EXPECT_TRUE(!QFileInfo::exists(pictureFile) || picture.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8)))
            << "the net's picture is cut, " << picture.size() << " bytes";
        // What the stopped save left beside the net goes at the next opening, and nothing else stays.
        strays(&leftIn);
        open();
        ASSERT_EQ(strays(), QStringList());

        ASSERT_EQ(testing_support::databaseDamages({testing_support::tempPath()}, notDatabases()),
                  (std::map<QString, QString>()));
        // The file is the last one saved, or the one before it when the last save was cut off.
        const QByteArray now = contents(netFile);
        ASSERT_GE(elementsIn(now, version), 0) << "the net file does not load";
        if (!finished.saves.empty())
            saved = finished.saves.back();
        const int hash = hashOf(now);
        ASSERT_TRUE(hash == saved || hash == finished.saving)
            << "the net file is neither the last saved one nor the one before";
        saved = hash;
    }
    std::cout << kills << " kills after " << edits << " edits, " << calculations << " calculations and " << saves
              << " saves; killed while " << testing_support::killedDuring(during) << "\n";
    std::cout << "stopped saves left behind:";
    for (const auto& [file, count] : leftIn)
        std::cout << " " << file.toStdString() << " " << count;
    std::cout << "\n";
    EXPECT_GT(saves, 0);
    for (const char* step : {"editing", "calculating", "saving"})
        EXPECT_GT(during[step], 0) << "no kill came while " << step;
}

}  // namespace
