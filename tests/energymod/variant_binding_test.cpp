#include "energymod/pages/plant/results/sheet_view.h"
#include "example_window.h"

#include <QComboBox>
#include <QFile>
#include <QScrollBar>

namespace energymod {
namespace {

using namespace testing_support;

class VariantBinding : public ExampleWindow {
protected:
    double primaryFactor(const QString& variant) const {
        for (const auto& row : StoredResults(data()).variants)
            if (row.Variante == variant)
                return row.feP;
        return -1;
    }

    /// The text of the result sheet in view.
    QString sheetShown() const {
        for (const SheetView* sheet : window().findChildren<SheetView*>())
            if (sheet->isVisible())
                return sheet->toPlainText();
        return {};
    }
};

// Both variants have a heating strand "Strang 1", with flow temperatures 55 °C and 35 °C: going from one to the
// other by the tree must show and keep each one's own, whichever tabs are opened on the way.
TEST_F(VariantBinding, AStrandPageShowsAndStoresOnlyTheStrandOfTheNodeClicked) {
    for (const auto& [from, to, flow] : {std::tuple("Effizienz", "Standard", "55"), {"Standard", "Effizienz", "35"}}) {
        SCOPED_TRACE(to);
        select(heating(from));
        openTab("tsTSys", "Verteilung");
        const auto documents = strandDocuments();
        const double factors[] = {primaryFactor("Standard"), primaryFactor("Effizienz")};

        select(heating(to));
        EXPECT_EQ(shown("zqtV"), flow);
        openTab("tsTSys", "Ergebnisse");
        openTab("tsTSys", "Erzeugung");
        openTab("tsTSys", "Verteilung");
        EXPECT_EQ(shown("zqtV"), flow);
        EXPECT_EQ(strandDocuments(), documents);
        EXPECT_EQ(primaryFactor("Standard"), factors[0]);
        EXPECT_EQ(primaryFactor("Effizienz"), factors[1]);
        EXPECT_EQ(data().Variante()->text("Variante"), to);
    }
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
}

// A value pending on the building page is stored when a click in the tree takes the focus, and the tree is then
// refreshed. The node whose page is shown may stand partly out of the view: the refresh must not scroll it in, which
// would slide another node under the pointer before the press reaches the tree.
TEST_F(VariantBinding, AClickInTheTreeOpensTheNodeClickedWhileAValueIsPending) {
    window().infoPane().setCurrentIndex(CEVUCTInfo::VariantsTab);
    tree().ExpandAllNodes();
    ElementTreeView& view = tree().view();
    const CVLIndizes_t_ building("Standard", evGebaeude);
    const CVLIndizes_t_ variant("Standard");
    const int row = view.visualItemRect(view.GetRootNode()).height();
    // The project and the variant stand whole in the view; the building below them only in part.
    view.setFixedHeight(view.height() - view.viewport()->height() + 2 * row + row / 2);
    select(building);
    show(window());
    view.verticalScrollBar()->setValue(0);
    settle();
    ASSERT_GT(view.visualItemRect(view.FindNodeFromIndex(building)).bottom(), view.viewport()->height());

    auto& volume = get<QLineEdit>("zqtbVolumen");
    volume.setFocus();
    volume.selectAll();
    type("612,5");
    QTreeWidgetItem* clicked = view.FindNodeFromIndex(variant);
    const QPoint at = view.visualItemRect(clicked).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_EQ(view.currentItem(), clicked) << view.currentItem()->text(0).toStdString();
    EXPECT_EQ(data().Variante()->single("fVolumen"), 612.5F);
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
}

// The tree's last row, Effizienz's heating strand, cut in half at the bottom of the view: a click on it opens and
// highlights it, also when the rows have to move up to show it whole.
TEST_F(VariantBinding, AClickOnTheLastRowHalfOutOfViewOpensAndHighlightsIt) {
    window().infoPane().setCurrentIndex(CEVUCTInfo::VariantsTab);
    tree().ExpandAllNodes();
    select(CVLIndizes_t_("Effizienz", evStrangL, "Strang 1"));
    show(window());
    ElementTreeView& view = tree().view();
    QTreeWidgetItem* last = view.FindNodeFromIndex(heating("Effizienz"));
    ASSERT_EQ(view.itemBelow(last), nullptr);
    const int row = view.visualItemRect(last).height();
    view.setFixedHeight(view.height() - view.viewport()->height() + 6 * row + row / 2);
    settle();
    view.scrollToBottom();
    settle();
    const bool byRows = view.verticalScrollMode() == QAbstractItemView::ScrollPerItem;
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() - (byRows ? 1 : row));
    settle();
    ASSERT_GT(view.visualItemRect(last).bottom(), view.viewport()->height());
    ASSERT_EQ(view.itemAt(QPoint(10, view.viewport()->height() - 2)), last);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, {60, view.viewport()->height() - row / 4});
    settle();
    EXPECT_EQ(tree().GetVLIndizesSelNode(), heating("Effizienz"));
    EXPECT_EQ(view.currentItem(), last);
    EXPECT_THAT(view.selectedItems(), testing::ElementsAre(last));
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
}

// A row cut in half at the bottom of the view stays under the pointer after the press, also once the time for a
// double click has passed with the button held, so that a second click on the same place goes to the same node.
TEST_F(VariantBinding, ARowPressedHalfOutOfViewStaysUnderThePointer) {
    window().infoPane().setCurrentIndex(CEVUCTInfo::VariantsTab);
    tree().ExpandAllNodes();
    select(CVLIndizes_t_("Standard"));
    show(window());
    ElementTreeView& view = tree().view();
    const int row = view.visualItemRect(view.GetRootNode()).height();
    view.setFixedHeight(view.height() - view.viewport()->height() + 5 * row + row / 2);
    settle();
    view.verticalScrollBar()->setValue(0);
    settle();
    const QPoint at(60, view.viewport()->height() - row / 4);
    QTreeWidgetItem* cut = view.itemAt(at);
    ASSERT_NE(cut, nullptr);
    ASSERT_GT(view.visualItemRect(cut).bottom(), view.viewport()->height());
    const int scrolled = view.verticalScrollBar()->value();
    const int doubleClick = QApplication::doubleClickInterval();

    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(doubleClick + 300);
    EXPECT_EQ(view.verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(view.itemAt(at), cut);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(doubleClick + 800);
    EXPECT_EQ(view.verticalScrollBar()->value(), scrolled);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(doubleClick + 300);
    EXPECT_EQ(view.currentItem(), cut) << view.currentItem()->text(0).toStdString();
    EXPECT_THAT(view.selectedItems(), testing::ElementsAre(cut));
    EXPECT_EQ(view.itemAt(at), cut);
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
}

// The example's variants, as calculated when the file is opened and after each is clicked.
TEST_F(VariantBinding, TheExamplesExpenditureFactorsStand) {
    show(window());
    for (int round = 0; round < 2; ++round)
        for (const auto& [variant, factor] : {std::pair("Standard", "1,366"), {"Effizienz", "0,967"}}) {
            select(CVLIndizes_t_(variant));
            EXPECT_EQ(shown("zqeP"), factor) << variant;
        }
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
}

// Each figure that a strand's document keeps has one computation, made by the step that changed what it follows
// from, so that a look by the tree or by a strand's tabs writes nothing. Effizienz's hot water has a solar plant,
// whose auxiliary energy is worked out with the calculation and not at the first look at its results; the storage's
// pump runs the full-load hours of the boiler's output as the calculation gave it, whichever page was looked at
// last; and where e_P is typed, a heating demand changed by the project's use reaches the heating strand's share of
// it in the same step.
TEST_F(VariantBinding, ALookAtAStrandWritesNothing) {
    const auto fileBytes = [this] {
        QFile energy(file.path());
        return energy.open(QIODevice::ReadOnly) ? energy.readAll() : QByteArray();
    };
    const auto look = [&](const char* what, const std::function<void()>& steps) {
        SCOPED_TRACE(what);
        const QByteArray before = fileBytes();
        const auto documents = strandDocuments();
        const auto rows = StoredResults(data()).strands;
        steps();
        EXPECT_EQ(strandDocuments(), documents);
        EXPECT_TRUE(StoredResults(data()).strands == rows);
        EXPECT_TRUE(fileBytes() == before);
    };
    const CVLIndizes_t_ hotWater("Effizienz", evStrangTW, "Strang 1");
    show(window());
    select(CVLIndizes_t_("Effizienz"));
    look("the results of the hot water", [&] {
        select(hotWater);
        openTab("tsTSys", "Ergebnisse");
    });
    look("each tab in turn, by the tree and by the tabs", [&] {
        for (const char* variant : {"Effizienz", "Standard"}) {
            const CVLIndizes_t_ strand(variant, evStrangTW, "Strang 1");
            QStringList pumpHours;
            for (const char* tab : {"Speicherung", "Erzeugung", "Ergebnisse", "Verteilung", "Übergabe"}) {
                select(heating(variant));
                select(strand);
                openTab("tsTSys", tab);
                openTab("tsTSys", "Speicherung");
                pumpHours << shown("zqPumpeLaufzeit");
            }
            EXPECT_EQ(pumpHours.count(pumpHours.first()), pumpHours.size()) << pumpHours.join(", ").toStdString();
        }
    });

    select(CVLIndizes_t_("Standard"));
    put(data().Variante(), {"Standard"},
        {{"eFlag", data().Variante()->integer("eFlag") | energycalc::EV_ePUser}, {"feP", 1.2F}});
    select(CVLIndizes_t_());
    auto& use = get<QComboBox>("zqcbGebaeudeart");
    const int office = use.findText("Büro-/Verwaltungsgebäude");
    ASSERT_GE(office, 0);
    use.setFocus();
    use.setCurrentIndex(office);
    Q_EMIT use.activated(office);
    settle();
    look("the heating strand of a typed e_P after the project's use", [&] {
        select(heating("Standard"));
        openTab("tsTSys", "Verteilung");
    });
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
}

// What a step corrects in its strand is stored and counted by that step: looking at the strand's pages afterwards,
// by its tabs or by the tree, changes no figure of any variant. Standard's heating strand has a boiler, which needs
// a heating circuit, so a distribution left out comes back at once with the standard's values (70/55 °C, the mains
// outside the envelope). Going to direct input and back on Effizienz's starts again from the standard's defaults,
// which replace its circuit of 35/28 °C and its mains inside.
TEST_F(VariantBinding, WhatABasisCorrectsIsStoredByItsStepAndLookingChangesNothing) {
    struct Case {
        const char* variant;
        std::vector<const char*> bases;
        const char* flow;
        const char* mainsAt;
        const char* factor;
    };
    for (const Case& step :
         {Case{"Standard", {"nicht berücksichtigt"}, "70", "<Netz><Ort V=\"2\"/>", "1,461"},
          Case{"Effizienz", {"Direkteingabe", "nach DIN4701-10"}, "70", "<Netz><Ort V=\"2\"/>", "1,046"}}) {
        SCOPED_TRACE(step.variant);
        select(heating(step.variant));
        openTab("tsTSys", "Verteilung");
        auto& basis = get<forms::ComboBox>("UCCalcVar");
        for (const char* text : step.bases) {
            const int entry = basis.findText(text);
            ASSERT_GE(entry, 0);
            basis.setFocus();
            basis.setCurrentIndex(entry);
            Q_EMIT basis.activated(entry);
            settle();
        }
        EXPECT_EQ(shown("zqeP"), step.factor);
        EXPECT_EQ(shown("zqtV"), step.flow);
        const auto documents = strandDocuments();
        EXPECT_TRUE(documents.at(QString(step.variant) + ":H:Strang 1").contains(step.mainsAt));
        const double factors[] = {primaryFactor("Standard"), primaryFactor("Effizienz")};

        openTab("tsTSys", "Ergebnisse");
        EXPECT_EQ(shown("zqeP"), step.factor);
        openTab("tsTSys", "Erzeugung");
        select(CVLIndizes_t_(step.variant, evStrangTW, "Strang 1"));
        select(heating(step.variant));
        openTab("tsTSys", "Verteilung");
        EXPECT_EQ(shown("zqeP"), step.factor);
        EXPECT_EQ(strandDocuments(), documents);
        EXPECT_EQ(primaryFactor("Standard"), factors[0]);
        EXPECT_EQ(primaryFactor("Effizienz"), factors[1]);
    }
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
}

// Effizienz's ventilation strand has supply and exhaust air, with a transfer into its rooms; here its distribution
// is decentral, so its fan's unit is too. Choosing exhaust air only on the building page gives the fan that kind
// and a central unit and takes the transfer away in the same edit, also where e_P is typed and the plants are not
// assessed: showing the strands afterwards rewrites nothing.
TEST_F(VariantBinding, TheKindOfVentilationReachesItsStrandsWithTheEditThatChoosesIt) {
    select(CVLIndizes_t_("Effizienz", evStrangL, "Strang 1"));
    openTab("tsTSys", "Verteilung");
    get<QAbstractButton>("zqcbDez").click();
    settle();
    ASSERT_TRUE(strandDocuments().at("Effizienz:L:Strang 1").contains("<WoLüAn V=\"2\"/>"));
    select(CVLIndizes_t_("Effizienz", evAnlage));
    openTab("tsCEVUC4701AnlageDef", "Anlage");
    get<QAbstractButton>("zqcbePUser").click();
    settle();
    select(CVLIndizes_t_("Effizienz", evGebaeude));
    auto& kind = get<forms::ComboBox>("zqcbLuftAnlage");
    kind.setFocus();
    kind.setValue(energycalc::EV_AbluftAnlage);
    Q_EMIT kind.activated(kind.currentIndex());
    settle();
    const auto documents = strandDocuments();
    const QString ventilation = documents.at("Effizienz:L:Strang 1");
    EXPECT_FALSE(ventilation.contains("<Raum>")) << ventilation.toStdString();
    const double factors[] = {primaryFactor("Standard"), primaryFactor("Effizienz")};

    select(CVLIndizes_t_("Effizienz", evStrangL, "Strang 1"));
    openTab("tsTSys", "Ergebnisse");
    select(heating("Effizienz"));
    select(CVLIndizes_t_("Effizienz", evGebaeude));
    EXPECT_EQ(strandDocuments(), documents);
    EXPECT_EQ(primaryFactor("Standard"), factors[0]);
    EXPECT_EQ(primaryFactor("Effizienz"), factors[1]);
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
}

// A heating strand's sheet counts the credits of its own variant's hot water and ventilation, whichever variant was
// calculated last: Effizienz's ventilation gives 13,488 kWh/m²a and Standard has none. Coming from the other
// variant's heating strand, the sheet must show what it shows when it is looked at again.
TEST_F(VariantBinding, AHeatingSheetCountsTheCreditsOfItsOwnVariant) {
    for (const auto& [from, to, ventilation] :
         {std::tuple("Effizienz", "Standard", "0,000"), {"Standard", "Effizienz", "13,488"}}) {
        SCOPED_TRACE(to);
        select(heating(from));
        openTab("tsTSys", "Ergebnisse");
        select(heating(to));
        const QString first = sheetShown();
        const qsizetype credit = first.indexOf("Heizwärmegutschrift Lüftung");
        ASSERT_GE(credit, 0) << first.toStdString();
        EXPECT_EQ(first.mid(credit).section(QChar(10), 1, 1).trimmed(), QString(ventilation));

        select(CVLIndizes_t_(to, evStrangTW, "Strang 1"));
        select(heating(to));
        EXPECT_EQ(sheetShown(), first);
    }
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
}

}  // namespace
}  // namespace energymod
