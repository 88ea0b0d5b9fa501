// The valve module killed at random moments while it sizes valves, adds them to the basket, changes a basket row
// and closes and opens the file again.
#include "support/child_report.h"
#include "valve_window.h"

#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "support/database.h"

#include <csignal>
#include <iostream>
#include <random>
#include <set>
#include <unistd.h>

namespace valvemod {
namespace {

/// What a killed child has finished, as it told the parent line by line: "add 7", "room 9", "reopen 1". "sizing 7",
/// "adding 7", "changing 9" and "reopening 1" tell only what it was doing.
struct Finished {
    std::vector<int> adds, rooms;
    int reopened = 0;
    QByteArray fault;  ///< of a child that failed instead of being killed
};

Finished readReport(const testing_support::ChildReport& report) {
    Finished finished{.fault = report.fault};
    for (const auto& [what, number] : report.steps) {
        if (what == "add")
            finished.adds.push_back(number);
        else if (what == "room")
            finished.rooms.push_back(number);
        else if (what == "reopen")
            ++finished.reopened;
    }
    return finished;
}

QString roomText(int edit) {
    return QString("R%1").arg(edit);
}

class KilledValves : public ValveWindow {
protected:
    void SetUp() override {}

    /// Sizes a valve and adds it, or changes the room of the first basket row, in turn until it is killed, and
    /// now and then closes the file and opens it again. Reports each step once it is done. Opening the file takes
    /// longer than the kills wait, so it tells through `ready` when the work begins.
    [[noreturn]] void work(int ready, int descriptor, int firstEdit) {
        testing_support::NoPainting noPainting;
        reopen();
        if (write(ready, "!", 1) != 1)
            _exit(3);
        for (int step = 0;; ++step) {
            const int edit = firstEdit + step;
            auto& rows = sheet().basket().sheets();
            if (step % 3 == 2 && rows.GetNumberRows() > 1) {
                testing_support::reportStep(descriptor, "changing", edit);
                rows.SetCurrentRow(0);
                testing_support::settle();
                enter("zqtbEinRaumNr", roomText(edit));
                // The change is written when the row is left.
                rows.SetCurrentRow(rows.GetNumberRows() - 1);
                testing_support::settle();
                testing_support::reportStep(descriptor, "room", edit);
            } else {
                testing_support::reportStep(descriptor, "sizing", edit);
                chooseValve(2, 1);
                sheet().selectNominalSize(sheet().nominalSizes().indexOf("15"));
                enter("zqtbEinLeistung", QString::number(edit));
                enter("zqtbEinTVorlauf", "55");
                enter("zqtbEinTRuecklauf", "45");
                enter("zqtbEinDrosselDruck", "100");
                testing_support::reportStep(descriptor, "adding", edit);
                sheet().cbHinzufuegen_Click();
                testing_support::settle();
                testing_support::reportStep(descriptor, "add", edit);
            }
            if (step % 4 == 1) {
                testing_support::reportStep(descriptor, "reopening", edit);
                reopen();
                testing_support::reportStep(descriptor, "reopen", edit);
            }
        }
    }
};

TEST_F(KilledValves, EveryDatabaseIsWholeAndNoFinishedBasketEditIsLost) {
    if (qEnvironmentVariableIsSet("OMNIVAR_TEST_SCALE"))
        GTEST_SKIP() << "the kills look at files, not at the layout";
    const QString basketFile = file.path();
    ASSERT_FALSE(corehub::isDatabaseInUse(basketFile)) << "a child must not inherit an open connection";
    const QStringList folders{testing_support::tempPath(), QFileInfo(cataloguePath).path()};

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 800'000);  // microseconds after the file is open
    constexpr int kills = 100;
    std::vector<int> added;
    int lastRoom = 0;  // the number of the room the first row holds, finished or not
    int rooms = 0, reopened = 0;
    std::map<QByteArray, int> during;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE(QString("seed %1, round %2").arg(seed).arg(round).toStdString());
        const int firstEdit = (round + 1) * 1000;  // stays exact in the basket's single-precision column
        const testing_support::KilledChild child =
            testing_support::killDuring(true, static_cast<useconds_t>(moment(random)),
                                        [&](int ready, int report) { work(ready, report, firstEdit); });
        const Finished finished = readReport(child.report);
        ++during[testing_support::lastStep(child.report)];
        ASSERT_TRUE(child.killed) << "the child ended by itself with " << child.exitCode << ": "
                                  << finished.fault.toStdString();
        added.insert(added.end(), finished.adds.begin(), finished.adds.end());
        rooms += static_cast<int>(finished.rooms.size());
        reopened += finished.reopened;

        ASSERT_EQ(testing_support::databaseDamages(folders), (std::map<QString, QString>()));
        // Read through the record layer, with a connection of its own.
        const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(basketFile);
        const corelib::RecordsetPtr basket = connection->getTable(pipecalc::quick::basketTable, false);
        std::set<int> stored;
        QString firstRoom;
        for (bool more = basket->readBlockOf({1}); more; more = basket->Next()) {
            if (basket->ActualPos() == 0)
                firstRoom = basket->text("RaumNr").trimmed();
            stored.insert(qRound(basket->single("Leistung")));
        }
        for (const int edit : finished.adds)
            EXPECT_TRUE(stored.contains(edit)) << "the valve of " << edit << " W is lost";
        // The first row holds the last finished change of its room, or a later one that was written unreported.
        if (!finished.rooms.empty())
            lastRoom = finished.rooms.back();
        const int number = firstRoom.startsWith('R') ? firstRoom.mid(1).toInt() : 0;
        EXPECT_GE(number, lastRoom) << "the first row's room is " << firstRoom.toStdString();
        lastRoom = number;
    }
    std::cout << kills << " kills after " << added.size() << " valves added, " << rooms << " rooms changed and "
              << reopened << " reopenings; killed while " << testing_support::killedDuring(during) << "\n";
    EXPECT_GT(added.size(), 0u);
    // Sizing calculates the valve; adding it and changing a row write the basket.
    for (const char* step : {"sizing", "adding", "changing"})
        EXPECT_GT(during[step], 0) << "no kill came while " << step;
}

}  // namespace
}  // namespace valvemod
