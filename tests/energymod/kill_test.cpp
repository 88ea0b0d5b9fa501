// The program killed at random moments while it edits an energy file and copies its variants, and while it
// calculates a variant as a whole.
#include "energy_fixture.h"
#include "support/child_report.h"

#include "corehub/database/container.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/tree/element_store.h"
#include "platform/store/database.h"

#include <QApplication>
#include <QWidget>

#include <csignal>
#include <iostream>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace energymod {
namespace {

using testing_support::put;

/// What a killed child has finished, as it told the parent line by line: "edit 7", "copy 3".
struct Finished {
    std::vector<int> edits, copies;
    QByteArray fault;  ///< of a child that failed instead of being killed
};

Finished readReport(const testing_support::ChildReport& report) {
    Finished finished{.fault = report.fault};
    for (const auto& [what, number] : report.steps)
        (what == "edit" ? finished.edits : finished.copies).push_back(number);
    return finished;
}

QString copyName(int number) {
    return QString("Kopie %1").arg(number);
}

/// The energy file read with a connection of its own, apart from the hub.
class FileContents {
public:
    explicit FileContents(const QString& path) : file_(path) {}

    QString damage() { return file_.damage(); }

    QStringList strings(const QString& sql, std::initializer_list<core::Variant> parameters = {}) {
        QStringList found;
        for (store::Query rows(file_, sql, parameters); rows.step();)
            found << rows.text(0);
        return found;
    }

    /// The tables with a column "Variante", and their other columns. Those ending in "_t" only describe columns.
    std::map<QString, QStringList> variantTables() {
        std::map<QString, QStringList> tables;
        for (const QString& table : strings("SELECT name FROM sqlite_master WHERE type = 'table'")) {
            const QStringList columns = strings(QString("SELECT name FROM pragma_table_info('%1')").arg(table));
            if (columns.contains("Variante") && !table.endsWith("_t"))
                tables[table] = columns;
        }
        return tables;
    }

    /// Every row that hangs on `variant`, sorted. Of the variant and its facades only the keys count, for the
    /// copy numbers them anew and the facade is edited.
    QStringList rowsOf(const QString& variant) {
        const QStringList changing{"ev_variante", "ev_fassade"};
        QStringList all;
        for (const auto& [table, columns] : variantTables()) {
            QStringList quoted;
            for (const QString& column : columns)
                if (column != "Variante" && (column != "OtherFields" || !changing.contains(table)))
                    quoted << QString("quote(\"%1\")").arg(column);
            if (quoted.isEmpty())
                quoted << "''";
            const QString sql =
                QString("SELECT '%1|' || %2 FROM \"%1\" WHERE rtrim(Variante) = ?").arg(table, quoted.join("||'|'||"));
            all += strings(sql, {variant});
        }
        all.sort();
        return all;
    }

    /// Rows whose variant, facade or plant is not there.
    QStringList orphans() {
        QStringList found;
        for (const auto& [table, columns] : variantTables())
            if (table != "EV_Variante")
                found += strings(QString("SELECT '%1|' || Variante FROM \"%1\" WHERE Variante NOT IN "
                                         "(SELECT Variante FROM EV_Variante)")
                                     .arg(table));
        found += strings("SELECT 'EV_Bauteil|' || Variante || '|' || Fassade FROM EV_Bauteil b WHERE NOT EXISTS "
                         "(SELECT 1 FROM EV_Fassade f WHERE f.Variante = b.Variante AND f.Fassade = b.Fassade)");
        found += strings("SELECT 'EV_Strang|' || Variante || '|' || Anlage FROM EV_Strang s WHERE NOT EXISTS "
                         "(SELECT 1 FROM EV_Anlage a WHERE a.Variante = s.Variante AND a.Anlage = s.Anlage)");
        return found;
    }

    /// Read through the record layer, with a connection of its own as well.
    double edited() {
        const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(file_.path());
        const corelib::RecordsetPtr facades = connection->getTable("EV_Fassade", false);
        return facades->seek({"Variante 1", "Bauteile"}) ? facades->single("fF_S") : -1;
    }

    void removeCopies() {
        store::Transaction transaction(file_);
        for (const auto& [table, columns] : variantTables())
            store::Query(file_, QString("DELETE FROM \"%1\" WHERE Variante LIKE 'Kopie %'").arg(table)).run();
        transaction.commit();
    }

private:
    store::Database file_;
};

class KilledWhileCopying : public EnergyHub {
protected:
    /// Edits a facade and copies the variant in turn until it is killed, and reports each step once it is done.
    /// Opening the file takes longer than the kills wait, so it tells through `ready` when the work begins.
    /// The child has none of the parent's threads, so it must not paint: the painter would wait for them forever.
    [[noreturn]] void work(int ready, int descriptor, int firstEdit) {
        testing_support::NoPainting noPainting;
        reopen();
        CVLCommon_t_ store(*data);
        if (write(ready, "!", 1) != 1)
            _exit(3);
        for (int step = 0;; ++step) {
            const int edit = firstEdit + step;
            data->transact([&] { put(data->EVCalc().Fassade(), {"Variante 1", "Bauteile"}, {{"fF_S", edit}}); });
            testing_support::reportStep(descriptor, "edit", edit);
            if (step % 2 == 1) {
                store.copyToClipboard(original);
                store.paste(CVLIndizes_t_(copyName(step)), original);
                testing_support::reportStep(descriptor, "copy", step);
            }
        }
    }

    const CVLIndizes_t_ original{"Variante 1"};
};

TEST_F(KilledWhileCopying, EveryFinishedEditAndCopyIsWholeInTheFile) {
    if (qEnvironmentVariableIsSet("OMNIVAR_TEST_SCALE"))
        GTEST_SKIP() << "the kills look at files, not at the layout";
    enterHouse(*data);
    CVLCommon_t_(*data).create(
        {.m_sVariante = "Variante 1", .m_sTrinkwasser = "Bad", .m_sHeizung = "EG", .m_sLueftung = "Flur"});
    data.reset();
    ASSERT_FALSE(corehub::isDatabaseInUse(file.path())) << "a child must not inherit an open connection";
    const QStringList source = FileContents(file.path()).rowsOf("Variante 1");
    ASSERT_FALSE(source.filter("ev_bauteil|").isEmpty());
    ASSERT_FALSE(source.filter("ev_strang|").isEmpty());

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 60'000);  // microseconds after the file is open
    constexpr int kills = 200;
    double lastEdit = FileContents(file.path()).edited();  // what the file holds, finished or not
    int edits = 0, copies = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE(QString("seed %1, round %2").arg(seed).arg(round).toStdString());
        const int firstEdit = (round + 1) * 1000;  // stays exact in the facade's single-precision column
        const testing_support::KilledChild child =
            testing_support::killDuring(true, static_cast<useconds_t>(moment(random)),
                                        [&](int ready, int report) { work(ready, report, firstEdit); });
        const Finished finished = readReport(child.report);
        ASSERT_TRUE(child.killed) << "the child ended by itself with " << child.exitCode << ": "
                                  << finished.fault.toStdString();
        edits += static_cast<int>(finished.edits.size());
        copies += static_cast<int>(finished.copies.size());

        FileContents contents(file.path());
        ASSERT_EQ(contents.damage(), "");
        // The last finished edit is there; the one after it may be there too, if it was committed unreported.
        const double next = finished.edits.empty() ? firstEdit : finished.edits.back() + 1;
        if (!finished.edits.empty())
            lastEdit = finished.edits.back();
        const double stored = contents.edited();
        ASSERT_TRUE(stored == lastEdit || stored == next) << "the facade holds " << stored << ", not " << lastEdit;
        lastEdit = stored;

        // A finished copy is there, and every copy that is there is whole.
        const QStringList present =
            contents.strings("SELECT rtrim(Variante) FROM EV_Variante WHERE Variante LIKE 'Kopie %'");
        for (const int number : finished.copies)
            EXPECT_TRUE(present.contains(copyName(number))) << "copy " << number << " is lost";
        for (const QString& copy : present)
            EXPECT_EQ(contents.rowsOf(copy), source) << copy.toStdString();
        EXPECT_EQ(contents.orphans(), QStringList());
        contents.removeCopies();
    }
    std::cout << kills << " kills after " << edits << " finished edits and " << copies << " finished copies\n";
    EXPECT_EQ(testing_support::ui().shown(), "");
}

/// The work goes round four states of the file: calculated with the wall's first U-value, the second U-value
/// entered, calculated with it, the first entered again. Each step is one transaction.
class KilledWhileCalculating : public EnergyHub {
protected:
    static constexpr int kStates = 4;

    /// The step that leads to `state`: an entry of the wall's U-value, or a whole calculation.
    void step(int state) {
        if (state % 2 == 1)
            data->transact([&] {
                put(data->EVCalc().Didiraz(), {"Variante 1", "Bauteile", 1}, {{"k_Wert", state == 1 ? 0.35 : 0.25}});
            });
        else if (!data->calcEnEVAll())
            throw std::runtime_error("the calculation failed");
    }

    StoredResults stored() {
        reopen();
        StoredResults results(*data);
        data.reset();
        return results;
    }

    /// From `state` on, takes the steps in turn until it is killed, and reports each state it reached, and before
    /// that whether it is "entering" or "calculating".
    [[noreturn]] void work(int ready, int descriptor, int state) {
        testing_support::NoPainting noPainting;
        reopen();
        if (write(ready, "!", 1) != 1)
            _exit(3);
        for (;;) {
            state = (state + 1) % kStates;
            testing_support::reportStep(descriptor, state % 2 == 0 ? "calculating" : "entering", state);
            step(state);
            testing_support::reportStep(descriptor, "state", state);
        }
    }
};

TEST_F(KilledWhileCalculating, TheFileHoldsTheLastFinishedStepOrTheOneAfter) {
    if (qEnvironmentVariableIsSet("OMNIVAR_TEST_SCALE"))
        GTEST_SKIP() << "the kills look at files, not at the layout";
    enterHouse(*data);
    data->EVCalc4701().createDefaultStrang("Variante 1", plant::PlantKind::Heating, "Strang 1");
    ASSERT_TRUE(data->calcEnEVAll());
    std::vector<StoredResults> states{StoredResults(*data)};
    for (int state = 1; state < kStates; ++state) {
        step(state);
        states.emplace_back(*data);
    }
    step(0);
    ASSERT_TRUE(StoredResults(*data) == states[0]) << "a calculation must give the same results again";
    for (int state = 1; state < kStates; ++state)
        ASSERT_FALSE(states[state] == states[state - 1]) << state;
    data.reset();
    ASSERT_FALSE(corehub::isDatabaseInUse(file.path())) << "a child must not inherit an open connection";

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 60'000);  // microseconds after the file is open
    constexpr int killsInside = 50;
    int state = 0, calculations = 0, rounds = 0;
    std::map<QByteArray, int> during;
    for (; during["calculating"] < killsInside && rounds < 3 * killsInside; ++rounds) {
        SCOPED_TRACE(QString("seed %1, round %2").arg(seed).arg(rounds).toStdString());
        const testing_support::KilledChild child = testing_support::killDuring(
            true, static_cast<useconds_t>(moment(random)), [&](int ready, int report) { work(ready, report, state); });
        ASSERT_TRUE(child.killed) << "the child ended by itself with " << child.exitCode << ": "
                                  << child.report.fault.toStdString();
        ++during[testing_support::lastStep(child.report)];
        for (const auto& [what, reached] : child.report.steps) {
            if (what != "state")
                continue;
            calculations += reached % 2 == 0;
            state = reached;
        }
        ASSERT_EQ(FileContents(file.path()).damage(), "");
        // The last finished step is there; the one after it may be there too, if it was committed unreported.
        const StoredResults now = stored();
        const int next = (state + 1) % kStates;
        ASSERT_TRUE(now == states[state] || now == states[next]) << "the file holds a state it never had";
        if (now == states[next])
            state = next;
    }
    std::cout << rounds << " kills after " << calculations << " finished whole calculations; killed while "
              << testing_support::killedDuring(during) << "\n";
    EXPECT_GE(during["calculating"], killsInside);
    EXPECT_EQ(testing_support::ui().shown(), "");
}

}  // namespace
}  // namespace energymod
