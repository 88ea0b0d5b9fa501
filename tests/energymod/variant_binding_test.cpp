#include "example_window.h"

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

// A distribution left out by its basis is put back with the standard's values when another page of the strand is
// worked out, and stored: the figures of the window follow what is stored then.
TEST_F(VariantBinding, APageThatCorrectsItsStrandWhenShownRecalculatesTheVariant) {
    select(heating("Effizienz"));
    openTab("tsTSys", "Verteilung");
    auto& basis = get<forms::ComboBox>("UCCalcVar");
    const int left = basis.findText("nicht berücksichtigt");
    ASSERT_GE(left, 0);
    basis.setFocus();
    basis.setCurrentIndex(left);
    Q_EMIT basis.activated(left);
    settle();
    ASSERT_FALSE(strandDocuments()["Effizienz:H:Strang 1"].contains("<Netz>"));

    openTab("tsTSys", "Ergebnisse");
    const QString shownFactor = shown("zqeP");
    data().calcEnEVAll();
    EXPECT_EQ(shown("zqeP"), shownFactor);
    EXPECT_THAT(ui().errors, testing::IsEmpty()) << ui().shown().toStdString();
}

}  // namespace
}  // namespace energymod
