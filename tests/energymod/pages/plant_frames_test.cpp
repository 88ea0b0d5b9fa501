/*
 * Drives the plant pages through their controls and checks which frames and fields they show, then
 * lays out a result sheet by itself. The window tests share one order: the house's figures are
 * typed, a strand is added on its plant's tab, the strand's node is selected and one of its tabs
 * opened, and what stands there is compared. Stored strands are read and changed through
 * StrandEditor. The sheet test needs no window and measures the tables that a SheetView makes of
 * hand-built blocks.
 */
#include "../window_fixture.h"
#include "energymod/pages/plant/frame/plant_page.h"
#include "energymod/pages/plant/frame/strand_editor.h"
#include "energymod/pages/plant/results/sheet_view.h"
#include "energymod/plant/strand/defaults.h"
#include "platform/forms/controls.h"

#include <QAbstractTextDocumentLayout>
#include <QGroupBox>
#include <QTabBar>
#include <QTextFrame>
#include <QTextTable>

namespace energymod {
namespace {

using namespace testing_support;

class PlantFrames : public EnergyWindow {
protected:
    void press(const QString& button) const {
        control<QAbstractButton>(window(), button).click();
        settle();
    }
    void choose(const QString& name, int value) const {
        auto& list = control<forms::ComboBox>(window(), name);
        list.setFocus();
        list.setValue(value);
        // A QComboBox sends activated for a user's choice and not for a value set by code, so the
        // signal is emitted by hand. Without it, code connected to that signal would not hear of
        // the new value.
        Q_EMIT list.activated(list.currentIndex());
        settle();
    }
    const CVLIndizes_t_ plants{"Variante 1", evAnlage};
    /// A house of 150 m² with its demands typed.
    void typeFigures() const {
        select(plants);
        // The boxes are clicked, not set, so a second call on the same variant would click them
        // once more.
        for (const char* box : {"zqcbAN", "zqcbQTW", "zqcbQh"})
            press(box);
        for (const auto& [name, figure] : {std::pair{"zqfAN", "150"}, {"zqfQTW", "1875"}, {"zqfQh", "9000"}}) {
            enter(get(name), figure);
            settle();
        }
    }
    void addStrand(const QString& plantTab) const {
        select(plants);
        openTab("tsCEVUC4701AnlageDef", plantTab);
        press("cmdNeu");
    }
};

TEST_F(PlantFrames, ThePlantsFrameOfTheDistributionStaysInViewWithoutADistribution) {
    struct Case {
        const char* plantTab;
        ElemVar_t_ strand;
        std::vector<const char*> fields;
    };
    typeFigures();
    for (const Case& each : {Case{"Heizung", evStrangH, {"zqStrangAnordnung", "zqtV", "zqtR", "zqtm"}},
                             Case{"Trinkwasser", evStrangTW, {"zqcbZirk", "zqcbEHzg"}}}) {
        SCOPED_TRACE(each.plantTab);
        addStrand(each.plantTab);
        if (each.strand == evStrangH) {
            // A boiler takes the standard's heating circuit back at once; an electric base does without one.
            StrandEditor editor(data(), plant::PlantKind::Heating, "Strang 1");
            editor.edit([&] {
                const plant::GeneratorPtr electric =
                    plant::getDefaultErzeuger(editor.strand(), plant::GeneratorKind::Electric);
                electric->ID = plant::Slot::Base;
                // The slot in ID decides what is replaced: with Slot::Base the electric generator
                // takes the boiler's place.
                plant::ReplaceErzeuger(editor.strand().Erzeuger, electric);
            });
        }
        select(CVLIndizes_t_("Variante 1", each.strand, "Strang 1"));
        openTab("tsTSys", "Verteilung");
        choose("UCCalcVar", plant::code(plant::Basis::Ignored));
        // Guards the checks below: they mean something only while the strand really holds no
        // distribution.
        ASSERT_FALSE(StrandEditor(data(), plantKindOf(each.strand), "Strang 1").strand().Verteilung);
        for (const char* field : each.fields) {
            SCOPED_TRACE(field);
            EXPECT_TRUE(get(field).isVisible());
            EXPECT_FALSE(get(field).isEnabled());
        }
        // Taken into account again, the same fields come back to be edited.
        choose("UCCalcVar", plant::code(plant::Basis::Manual));
        EXPECT_TRUE(get(each.fields.front()).isEnabled());
    }
    EXPECT_EQ(ui().shown(), "");
}

// The frames of the strand's own pages carry only the captions that belong to them: the basis and the net. The
// other frames, and the generators' grid, stand without one.
TEST_F(PlantFrames, OnlyTheBasisAndTheNetHaveACaption) {
    struct Case {
        ElemVar_t_ strand;
        const char* tab;
        const char* page;
        QStringList captions;
    };
    typeFigures();
    addStrand("Trinkwasser");
    addStrand("Heizung");
    for (const Case& each : {Case{evStrangH, "Verteilung", "CEVUC4701TSysVer", {"Berechnung", "", "Netz", ""}},
                             Case{evStrangTW, "Verteilung", "CEVUC4701TSysVer", {"Berechnung", "", "Netz", ""}},
                             Case{evStrangTW, "Speicherung", "CEVUC4701TSysSpeich", {"Berechnung", "", "", "", ""}},
                             Case{evStrangH, "Erzeugung", "CEVUC4701TSysErz", {}}}) {
        SCOPED_TRACE(std::string(each.page) + " " + std::to_string(each.strand));
        select(CVLIndizes_t_("Variante 1", each.strand, "Strang 1"));
        openTab("tsTSys", each.tab);
        auto* page = window().findChild<QWidget*>(each.page);
        ASSERT_TRUE(page);
        QStringList captions;
        for (const QGroupBox* frame : page->findChildren<QGroupBox*>()) {
            // A generator's page below the grid has frames of its own.
            const QWidget* owner = frame->parentWidget();
            // Climbs from the frame to the page, to a PlantPage in between or to the top. A frame
            // inside another frame of the page still ends at the page and counts; one inside an
            // embedded PlantPage does not.
            while (owner && owner != page && !qobject_cast<const PlantPage*>(owner))
                owner = owner->parentWidget();
            if (owner == page)
                captions << frame->title();
        }
        // Both lists are sorted, so the order of the frames is not tested but their number is: an
        // empty text stands for a frame without a title. Storage thus expects five frames, one of
        // them titled.
        captions.sort();
        QStringList expected = each.captions;
        expected.sort();
        EXPECT_EQ(captions, expected);
    }
    EXPECT_EQ(ui().shown(), "");
}

/// A block of `columns` columns of figures, with a sum at the right if asked.
SheetBlock block(int columns, bool sum) {
    SheetRow row{.symbol = "q_{h}", .caption = "Wärme", .unit = "kWh/m²a"};
    for (int column = 0; column < columns; ++column)
        row.figures.push_back(Figure{.column = "x", .value = 1.5F});
    if (sum)
        row.sum = Figure{.column = "s", .value = 3.0F};
    SheetBlock result{.heading = "Block"};
    // Heads are numbered from 1, so three columns give "WE 1" to "WE 3" and none gives an empty
    // list.
    for (int column = 0; column < columns; ++column)
        result.heads << QString("WE %1").arg(column + 1);
    result.rows = {row, row};
    return result;
}

TEST(PlantResultSheets, AllTablesEndFlushWhateverTheirColumns) {
    SheetView view;
    view.resize(948, 600);
    show(view);
    ResultSheet sheet{.title = "Ergebnisse", .strand = "Strang 1"};
    for (const auto& [columns, sum] : {std::pair{0, false}, {1, false}, {3, true}, {6, true}, {2, false}})
        sheet.blocks.push_back(block(columns, sum));
    view.showSheets({sheet});
    settle();

    const auto* layout = view.document()->documentLayout();
    std::optional<qreal> right;
    int tables = 0;
    for (QTextFrame* frame : view.document()->rootFrame()->childFrames()) {
        if (!qobject_cast<QTextTable*>(frame))
            continue;
        ++tables;
        SCOPED_TRACE(tables);
        const QRectF box = layout->frameBoundingRect(frame);
        // The first table sets the edge that the others must meet exactly. The count of five at
        // the end matches the five blocks, so the loop cannot pass by finding no table.
        if (!right)
            right = box.right();
        EXPECT_EQ(box.right(), *right);
    }
    EXPECT_LE(view.document()->size().width(), view.viewport()->width());
    EXPECT_EQ(tables, 5);
}

}  // namespace
}  // namespace energymod
