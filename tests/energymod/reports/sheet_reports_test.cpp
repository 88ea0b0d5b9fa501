/*
 * Runs the printed heating sheet, the strand summary and the system description on the example
 * project, and checks their text, fonts and contents entries. Each test selects a variant and
 * calculates it, takes the strand or the plants from data->EVCalc4701() and runs the report on
 * them. The expected numbers come from the result sheet built from the same strand, so no figure
 * is typed in here.
 */
#include "energymod/plant/components/distribution.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/sheets/sheet_report.h"
#include "results_fixture.h"

#include <gmock/gmock.h>

namespace energymod {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The texts of a run, with their fonts.
std::vector<report::TextItem> textsOf(const report::Report& report) {
    std::vector<report::TextItem> texts;
    for (const report::Page& page : report.document().pages)
        for (const report::Item& item : page.items)
            if (const auto* text = std::get_if<report::TextItem>(&item))
                texts.push_back(*text);
    return texts;
}

TEST_F(BuildingPrint, ValuesNotFromTheStandardsTablesAreHighlightedAndExplained) {
    select(CVLIndizes_t_("Standard"));
    data->calcEnEVAll();
    plant::C4701Variante& plants = data->EVCalc4701();
    ASSERT_TRUE(plants.setAnlage(plant::PlantKind::Heating));
    const std::shared_ptr<plant::C4701Strang> strand = plants.getAktStrang();
    strand->Verteilung->setTemperatures({60, 40});  // no pair of the standard's tables
    strand->Refresh();

    zqrpt4701ErgebHWE heat(*strand, {});
    heat.run();
    // Built after Refresh() from the strand that was printed, so that each figure here has its
    // counterpart on paper.
    const ResultSheet sheet = heatSheet(*strand);
    // Finds a column's printed number by its decimals and its formatted value alone, and the first
    // match counts. The column must have a figure, as value() throws on an empty one.
    const auto styleOf = [&](const QString& column) {
        const Figure& figure = sheet.figure(column);
        for (const report::TextItem& text : textsOf(heat))
            if (text.number && text.number->decimals == figure.decimals &&
                text.plainText() == core::fixedText(figure.value.value(), figure.decimals))
                return std::pair(text.font.bold, text.font.italic);
        // Recording the failure does not leave the lambda, so a pair must still be returned.
        ADD_FAILURE() << column.toStdString() << " not printed";
        return std::pair(false, false);
    };
    // Only the distribution's temperatures were changed: its loss qd is set bold and italic, while
    // the transfer's qce keeps the plain font.
    EXPECT_EQ(styleOf("qd"), std::pair(true, true));
    EXPECT_EQ(styleOf("qce"), std::pair(false, false));
    EXPECT_EQ(heat.document().contents.at(0).path, QStringList{"Heizung - Strang 1"});

    zqrpt4701ErgebSumme summary(*strand);
    summary.run();
    const QString notes = summary.document().pages.at(0).plainText();
    EXPECT_THAT(notes.toStdString(),
                HasSubstr("Hinweis:\nDie hervorgehobenen Felder, wurden nicht mit Standard-Kennwerten"));
    EXPECT_THAT(notes.toStdString(), Not(HasSubstr("1.)")));
    EXPECT_TRUE(summary.document().contents.empty());
}

TEST_F(BuildingPrint, TheSystemDescriptionNamesOnlyThePlantsTheVariantHas) {
    // The variant with a ventilation strand first, as when it is current before printing the other.
    select(CVLIndizes_t_("Effizienz"));
    data->calcEnEVAll();
    select(CVLIndizes_t_("Standard"));
    data->calcEnEVAll();
    plant::C4701Variante& plants = data->EVCalc4701();
    // Guards the count below: a ventilation strand left over from "Effizienz" would add
    // descriptions of its own.
    ASSERT_FALSE(plants.bExistLStrang());
    zqrpt4701BewSysBesch description(plants);
    description.run();
    // Hot water: distribution, storage and generation; heating: transfer, distribution and generation.
    EXPECT_EQ(description.document().pages.at(0).plainText().count("siehe detaillierte Beschreibung"), 6);
    for (const plant::Stage stage :
         {plant::Stage::Transfer, plant::Stage::Distribution, plant::Stage::Storage, plant::Stage::Generation})
        EXPECT_FALSE(plants.chkBeschreibung(plant::PlantKind::Ventilation, stage));
}

}  // namespace
}  // namespace energymod
