/*
 * Measures how four operations on a valve basket grow with their data, each as a ratio between a
 * large and a small run. A benchmark body first builds a Basket, which creates a project in a
 * temporary folder, writes its rows through the database and opens it in the module's main window.
 * That setup lies before the timed loop. The loop then either types into the window's sheet or
 * calls the calculation that the window holds.
 */
#include "applib/modules/module_properties.h"
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corehub/database/shared_tables.h"
#include "corelib/project/environment.h"
#include "pipecalc/first_start.h"
#include "pipecalc/quick/module_file.h"
#include "pipecalc/quick/valve_calc.h"
#include "pipecalc/vdi/tga_key.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "platform/forms/controls.h"
#include "support/ratio.h"
#include "valvemod/data/data_context.h"
#include "valvemod/main/main_control.h"
#include "valvemod/reports/basket_reports.h"
#include "valvemod/sheet/sheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

/// A module file whose basket holds `rows` thermostatic valves of the sample maker, open in its window.
class Basket {
public:
    explicit Basket(int rows) {
        corelib::createDefaultEnvironment();
        const QString catalogue = corelib::ZqPaths().CatalogPath() + "/Katalog_RC.zq3";
        // An existing catalogue is kept with whatever it holds; its path comes from the
        // environment, not from folder_.
        if (!QFileInfo::exists(catalogue))
            pipecalc::createCatalogue(catalogue);
        pipecalc::quick::createModuleFile(file_.path());
        corehub::createDatabase(folder_.filePath("Haus.zq3/Haus_PR.zq3"), corehub::projectDatabase());
        // The rows must be stored before the window loads the file.
        fill(rows);
        main_ = std::make_unique<valvemod::CRVUCMain>();
        properties_.emplace(file_, main_->GetActiveBar());
        main_->FormLoad(*properties_);
        main_->resize(1272, 700);
        main_->show();
        main_->FormActivate();
        // Runs the events queued by showing and activating the window before a row is selected.
        QApplication::processEvents();
        main_->sheet()->basket().sheets().SetCurrentRow(0);
        QApplication::processEvents();
    }

    ~Basket() { main_->FormQueryUnload(applib::UnloadMode::Program); }

    /// One edit of the room on the current basket row, written back.
    void edit(int round) {
        // The sheet must hold a line edit with this object name, as the result is dereferenced at
        // once.
        auto& room = *main_->sheet()->findChild<QLineEdit*>("zqtbEinRaumNr");
        room.setFocus();
        // Successive rounds give different texts, so each pass makes a real change: round 99
        // enters 99, round 100 enters 0.
        room.setText(QString::number(round % 100));
        // QLineEdit emits editingFinished on Return but not on setText, so the key press is what
        // completes the entry.
        QApplication::sendEvent(&room, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QApplication::processEvents();
    }

    pipecalc::CZqValveCalc& calc() const { return main_->data().ZqRCCalc(); }

private:
    void fill(int rows) const {
        const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(file_.path());
        const corelib::RecordsetPtr basket = connection->getTable(pipecalc::quick::basketTable, false);
        // One transaction spans the whole basket instead of one per row.
        connection->transact([&] {
            basket->readBlockOf({1});
            for (int row = 1; row <= rows; ++row) {
                basket->clearVars();
                basket->setTemplate({1, row});
                basket->setValue("HsKurz", "Bei");
                basket->setValue("IndexHI", 2);
                // Alternates between two values: row 1 gets 2, row 2 gets 1.
                basket->setValue("IndexHII", row % 2 + 1);
                basket->setValue("TGA", "020100000000000000000000000000000200");
                basket->setValue("DN", 0.015F);
                // An hourly flow turned into a flow per second, about 0.0359.
                basket->setValue("m", 129.2F / 3600);
                basket->setValue("tVorlauf", 55.0F);
                basket->setValue("tRuecklauf", 45.0F);
                basket->setValue("pDropEin", 10000.0F);
                basket->setValue("InputpDropKV", 1);
                basket->update();
            }
            basket->updateBlock();
        });
    }

    // Declared first and so destroyed last: the folder is removed only after the window and the
    // file object are gone.
    QTemporaryDir folder_;
    applib::ModuleFile file_{"RV", folder_.filePath("Haus.zq3"), "Ventile"};
    std::unique_ptr<valvemod::CRVUCMain> main_;
    // Stays empty until the window exists, because it is built from the window's active bar.
    std::optional<applib::CZqModulProp> properties_;
};

bench::Body editing(int rows) {
    // Captures the count by value, since the closure outlives this call.
    return [rows](benchmark::State& state) {
        Basket basket(rows);
        int round = 0;
        for (auto _ : state)
            basket.edit(++round);
    };
}

bench::Body summarising(int rows) {
    return [rows](benchmark::State& state) {
        Basket basket(rows);
        for (auto _ : state)
            benchmark::DoNotOptimize(valvemod::summaryLines(basket.calc()));
    };
}

bench::Body reporting(int rows) {
    return [rows](benchmark::State& state) {
        Basket basket(rows);
        // The lines are collected anew in each pass, so the time covers both collecting them and
        // building the report.
        for (auto _ : state)
            benchmark::DoNotOptimize(valvemod::basketReport(valvemod::basketLines(basket.calc())));
    };
}

/// A catalogue product with `numbers` article numbers, spread over 100 nominal sizes and as many body forms and
/// actuators as it takes.
bench::Body listingSizes(int numbers) {
    return [numbers](benchmark::State& state) {
        Basket basket(0);
        pipecalc::CZqValveCalc& calc = basket.calc();
        const pipecalc::VdiProductKey product{"Bei", 2, 9};
        pipecalc::ValveCatalogue catalogue(*calc.ZqConnection(corelib::ZqDbKind_Catalog));
        catalogue.connection().transact([&] {
            catalogue.products.write({product, "Viele Größen"});
            constexpr int sizeCount = 100;
            for (int size = 1; size <= sizeCount; ++size)
                catalogue.valveBasics.write({.key = product, .IndexPr = size, .DN = 0.001F * size, .ArmaTyp = 1});
            for (int i = 0; i < numbers; ++i) {
                QString key = pipecalc::vdiZeroKey();
                pipecalc::vdiSetKeyLevel(100, key, 2);
                pipecalc::vdiSetKeyLevel(110, key, 9);
                // Splits i into three key levels so that no two numbers share a key. For i =
                // 12345, level 160 gets 1, level 200 gets 23 and level 700 gets 46.
                pipecalc::vdiSetKeyLevel(160, key, i / (sizeCount * sizeCount));
                pipecalc::vdiSetKeyLevel(200, key, i / sizeCount % sizeCount);
                // Runs from 1 to 100, the same range as IndexPr above; 20,000 numbers thus put 200
                // on each value.
                pipecalc::vdiSetKeyLevel(700, key, i % sizeCount + 1);
                catalogue.tgaNumbers.write({product, key});
            }
        });
        // Names the same product as the keys written above, whose levels 100 and 110 hold 2 and 9.
        const pipecalc::ValveRef valve{"Bei", 2, 9, pipecalc::vdiProductPattern(2, 9)};
        for (auto _ : state)
            benchmark::DoNotOptimize(calc.RapidvalDN(valve));
    };
}

// Static initialisation only makes the closures; a Basket, whose widgets need a QApplication, is
// built when a body runs.
const bench::Ratio edit("Ventile: Eingabe mit Rückschreiben, Warenkorb 2.000 : 200", 15, editing(2000), editing(200));
const bench::Ratio summary("Ventile: Zusammenstellung 2.000 : 200", 15, summarising(2000), summarising(200));
const bench::Ratio report("Ventile: Warenkorb-Bericht 2.000 : 200", 15, reporting(2000), reporting(200));
const bench::Ratio sizes("Ventile: RapidvalDN 20.000 : 2.000 Artikelnummern", 12, listingSizes(20000),
                         listingSizes(2000));

}  // namespace
