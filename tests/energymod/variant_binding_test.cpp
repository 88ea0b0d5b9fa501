#include "example_window.h"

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

}  // namespace
}  // namespace energymod
