#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/sheets/sheet_report.h"
#include "platform/core/locale.h"
#include "results_fixture.h"

#include <gmock/gmock.h>

namespace energymod {
namespace {

using plant::PlantKind;
using report::ContentsPath;
using testing::ElementsAre;
using testing::HasSubstr;

class PlantPrint : public ExamplePrint {
protected:
    /// What a page of results shows for the strand of that kind in the current variant.
    std::vector<ResultSheet> screenSheets(PlantKind kind) {
        plant::C4701Variante& variant = data->EVCalc4701();
        data->calcEnEVAll();
        EXPECT_TRUE(variant.setAnlage(kind));
        std::shared_ptr<plant::C4701Strang> strand = variant.getAktStrang();
        return {heatSheet(*strand), auxiliarySheet(*strand), summarySheet(*strand)};
    }
};

QString shown(const Figure& figure) {
    return core::fixedText(figure.value, figure.decimals);
}

TEST_F(PlantPrint, BothVariantsPrintTheFormAndEveryStrandInOrderWithTheScreensNumbers) {
    std::map<QString, std::vector<ResultSheet>> screen;
    for (const char* name : {"Standard", "Effizienz"}) {
        select(CVLIndizes_t_(name));
        for (PlantKind kind : {PlantKind::HotWater, PlantKind::Ventilation, PlantKind::Heating})
            if (data->EVCalc4701().setAnlage(kind))
                screen[name + QString::number(static_cast<int>(kind))] = screenSheets(kind);
    }
    printVariants({"Standard", "Effizienz"}, [&](report::Sequence& s, const ContentsPath& p) { addAssessment(s, p); });
    keepPdf("plant_sheets");

    const QString all = text();
    qsizetype at = 0;
    for (const char* name : {"Standard", "Effizienz"}) {
        SCOPED_TRACE(name);
        for (const char* heading : {"Anlagenbewertung nach DIN 4701-10", "I. Eingaben", "II. Systembeschreibung",
                                    "III. Ergebnisse", "detaillierte Systembeschreibung"}) {
            at = all.indexOf(heading, at);
            ASSERT_GE(at, 0) << heading;
        }
        for (PlantKind kind : {PlantKind::HotWater, PlantKind::Ventilation, PlantKind::Heating}) {
            const auto sheets = screen.find(name + QString::number(static_cast<int>(kind)));
            if (sheets == screen.end())
                continue;
            for (const ResultSheet& sheet : sheets->second) {
                for (const QString column : {"EndSum", "PrimSum", "Wärme", "Primär"}) {
                    if (!std::ranges::any_of(sheet.blocks, [&](const SheetBlock& block) {
                            return std::ranges::any_of(block.rows, [&](const SheetRow& row) {
                                return row.sum.column == column ||
                                       (!row.figures.empty() && row.figures[0].column == column);
                            });
                        }))
                        continue;
                    const qsizetype found = all.indexOf(shown(sheet.figure(column)), at);
                    ASSERT_GE(found, 0) << column.toStdString();
                    at = found;
                }
            }
        }
    }
    EXPECT_THAT(contents(), testing::IsSupersetOf({"Variante Standard > Anlagenbewertung",
                                                   "Variante Standard > Trinkwasser - Strang 1",
                                                   "Variante Effizienz > Lüftung - Strang 1"}));
}

}  // namespace
}  // namespace energymod
