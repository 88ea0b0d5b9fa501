/*
 * Prints the example project with all reports chosen and compares the page text and the contents
 * list with what the hub gives directly. The fixture calculates a variant, walks its plants strand
 * by strand and keeps their result sheets; the first test looks these figures up in the printed
 * text and compares the stored tables before and after the run. The second test changes the volume
 * and the building type and reads the contents after each run. The contents come from the document
 * that the last run left in the fixture, so a run has to come first.
 */
#include "corelib/records/field.h"
#include "energymod/pages/plant/results/sheet.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "platform/core/locale.h"
#include "platform/report/export/export.h"
#include "print_fixture.h"

#include <gmock/gmock.h>

namespace energymod {
namespace {

using plant::PlantKind;

/// Every row of a table, as text.
QStringList rowsOf(corelib::IZqRecordset& table) {
    // The loop moves the row position with goToPos, so it works on a clone and not on the table it
    // was handed.
    const corelib::RecordsetPtr all = table.clone();
    all->readBlock(0);
    QStringList rows;
    for (int i = 0; i < all->BlockSize(); ++i) {
        all->goToPos(i);
        QStringList values;
        for (int column = 0; column < all->fieldCount(); ++column)
            values << all->Value(column).toString();
        rows << values.join("|");
    }
    return rows;
}

class PrintingAll : public Printing {
protected:
    // Printing has already opened the driver when this body runs; the choices go into that
    // driver's option record.
    PrintingAll() { chooseEverything(); }

    // The three tables are appended in a fixed order, so comparing two calls notices a changed
    // value as well as an added, dropped or moved row.
    QStringList stored() const {
        return rowsOf(*data->Variante()) + rowsOf(*data->Strang()) + rowsOf(*data->EVCalc().Didiraz());
    }

    /// What the plant's result pages show of each strand of the variant, in the order of the print.
    std::vector<ResultSheet> screenSheets(const QString& variant) {
        // The variant must be current and calculated before its strands are read. It stays the
        // current one after the call.
        select(CVLIndizes_t_(variant));
        data->calcEnEVAll();
        plant::C4701Variante& plants = data->EVCalc4701();
        std::vector<ResultSheet> sheets;
        // The test searches the printed text forwards only, so the plants have to be visited in
        // the order in which they are printed.
        for (PlantKind kind : {PlantKind::HotWater, PlantKind::Ventilation, PlantKind::Heating}) {
            // A kind that the variant lacks, or that has no strand, adds no sheets. The do loop
            // below relies on FirstStrang having found one.
            if (!plants.setAnlage(kind) || !plants.FirstStrang())
                continue;
            do {
                const std::shared_ptr<plant::C4701Strang> strand = plants.getAktStrang();
                strand->bfpRed = false;  // as the certificate asks
                sheets.push_back(heatSheet(*strand));
                sheets.push_back(auxiliarySheet(*strand));
                sheets.push_back(summarySheet(*strand));
            } while (plants.NextStrang());
        }
        return sheets;
    }

    // A nested entry becomes one string, such as "Variante Standard > Bauteile > Wände", so the
    // tests can look for a whole path.
    QStringList contents() const {
        QStringList entries;
        for (const report::ContentsEntry& entry : document.contents)
            entries << entry.path.join(" > ");
        return entries;
    }
};

TEST_F(PrintingAll, BothVariantsPrintEveryReportInOrderWithTheScreensNumbersAndStoreNothing) {
    std::map<QString, std::vector<ResultSheet>> screen;
    for (const char* variant : {"Standard", "Effizienz"})
        screen[variant] = screenSheets(variant);
    // Taken after both variants have been calculated, so whatever the calculations store is
    // already in it and only the print run lies between the two snapshots.
    const QStringList before = stored();

    const QString all = run().join("\f");
    // The PDF is written only when the environment names a folder for it; no check depends on it.
    if (const QString folder = qEnvironmentVariable("OMNIVAR_REPORT_PDF"); !folder.isEmpty())
        report::exportDocument(document, report::Format::Pdf, folder + "/everything.pdf");

    EXPECT_EQ(stored(), before);
    // The position is carried on from heading to figure and from Standard to Effizienz. The second
    // variant's headings are therefore found only behind the figures of the first.
    qsizetype at = 0;
    for (const char* variant : {"Standard", "Effizienz"}) {
        SCOPED_TRACE(variant);
        for (const char* heading :
             {"Variante", "Monatsbilanzen", "Details", "Bauteile", "Anlagenbewertung nach DIN 4701-10",
              "III. Ergebnisse", "detaillierte Systembeschreibung"}) {
            at = all.indexOf(heading, at);
            ASSERT_GE(at, 0) << heading;
        }
        // Each strand's sheets follow each other, with the totals that the result pages show.
        for (const ResultSheet& sheet : screen[variant]) {
            for (const QString column : {"EndSum", "PrimSum", "Wärme", "Hilfs", "Primär"}) {
                try {
                    const Figure& figure = sheet.figure(column);
                    const qsizetype found = all.indexOf(core::fixedText(figure.value.value(), figure.decimals), at);
                    ASSERT_GE(found, 0) << column.toStdString();
                    at = found;
                } catch (const core::Error&) {
                    // That sheet has no such figure.
                }
            }
        }
    }

    const QStringList entries = contents();
    // Starting at -1 lets the first entry stand at index 0. Other entries may lie between the
    // listed ones; a missing one gives -1 and fails, and the maximum keeps it from lowering the
    // bar for the next.
    qsizetype last = -1;
    for (const QString entry :
         {"Projektdaten", "Variante Standard > Daten und allgem. Ergebnisse", "Variante Standard > Grafik",
          "Variante Standard > Monatsbilanzen", "Variante Standard > Monatsbilanzen > Details",
          "Variante Standard > Bauteile > Wände", "Variante Standard > Anlagenbewertung",
          "Variante Standard > Trinkwasser - Strang 1", "Variante Standard > Heizung - Strang 1",
          "Variante Effizienz > Daten und allgem. Ergebnisse", "Variante Effizienz > Trinkwasser - Strang 1",
          "Variante Effizienz > Lüftung - Strang 1", "Variante Effizienz > Heizung - Strang 1"}) {
        const qsizetype index = entries.indexOf(entry);
        EXPECT_GT(index, last) << entry.toStdString();
        last = std::max(last, index);
    }
}

TEST_F(PrintingAll, ASmallBuildingPrintsNoBalanceButTheDetailsOfItsEnvelope) {
    testing_support::put(data->Variante(), {"Standard"}, {{"fVolumen", 90}});
    // With a single variant printed the paths carry no variant name, so the checks look for
    // "Details" and not for a path that begins with "Variante Standard".
    setOptions({{"bAlleVarianten", false}});
    select(CVLIndizes_t_("Standard"));
    run();
    // On these lists contains compares whole entries, while filter finds a word anywhere in one
    // and so would also catch "Monatsbilanzen > Details".
    const QStringList entries = contents();
    EXPECT_FALSE(entries.contains("Grafik")) << entries.join(", ").toStdString();
    // Without the balance table no contents entry is filed under its caption: the details stand on their own.
    EXPECT_TRUE(entries.filter("Monatsbilanzen").isEmpty()) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains("Details")) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains("Daten und allgem. Ergebnisse"));
    // Its plants are not assessed, as its primary energy is not: no sheets of demands nobody worked out.
    EXPECT_TRUE(entries.filter("Anlagenbewertung").isEmpty()) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.filter("Strang").isEmpty()) << entries.join(", ").toStdString();

    // An existing building of that size is balanced, and its plants with it: they are printed.
    testing_support::put(data->Projekt(), {1}, {{"eBauart", energycalc::EV_Bestehend}});
    run();
    const QStringList existing = contents();
    EXPECT_TRUE(existing.contains("Monatsbilanzen")) << existing.join(", ").toStdString();
    EXPECT_TRUE(existing.contains("Anlagenbewertung")) << existing.join(", ").toStdString();
    EXPECT_TRUE(existing.contains("Heizung - Strang 1")) << existing.join(", ").toStdString();
    // The building type is put back before the volume, so the last run differs from the first one
    // in the volume alone.
    testing_support::put(data->Projekt(), {1}, {{"eBauart", energycalc::EV_ZuErrichten}});

    // Back to a normal building, the details sit below the balance again.
    testing_support::put(data->Variante(), {"Standard"}, {{"fVolumen", 598.95}});
    run();
    const QStringList normal = contents();
    EXPECT_GT(normal.indexOf("Monatsbilanzen > Details"), normal.indexOf("Monatsbilanzen"))
        << normal.join(", ").toStdString();
    // A missing entry has index -1, which the order check above would accept as standing before
    // the details; this check demands the entry itself.
    EXPECT_TRUE(normal.contains("Monatsbilanzen"));
    EXPECT_TRUE(normal.contains("Anlagenbewertung")) << normal.join(", ").toStdString();
    EXPECT_TRUE(normal.contains("Heizung - Strang 1")) << normal.join(", ").toStdString();
}

}  // namespace
}  // namespace energymod
