#include "energymod/hub/vocabulary.h"
#include "example_fixture.h"
#include "support/environment.h"

namespace energymod {
namespace {

TEST_F(ExampleHub, BothVariantsMeetTheOrdinanceWithoutAMessage) {
    std::vector<double> primaryEnergy;
    for (const char* variant : {"Standard", "Effizienz"}) {
        SCOPED_TRACE(variant);
        select(CVLIndizes_t_(variant));
        const auto results = data->calcEnEVAll().value();
        EXPECT_TRUE(data->ErrList().isEmpty());
        EXPECT_EQ(data->getPlausTxt(), "");
        EXPECT_NEAR(results.fAUmfass, 2 * 41.8 + 2 * 54.45 + 2 * 69.96 + 99, 0.01);
        EXPECT_EQ(ErfuelltText(results.maximumHT, results.specificHT), "Erfüllt");
        EXPECT_EQ(ErfuelltText(results.primaryEnergy.maximum, results.primaryEnergy.specific), "Erfüllt");
        primaryEnergy.push_back(results.primaryEnergy.specific);
    }
    EXPECT_LT(primaryEnergy[1], primaryEnergy[0]);
}

// What the example shows first must be what the window calculates from it, whichever node is opened first.
TEST_F(ExampleHub, StoresTheResultsOfAWholeCalculation) {
    const StoredResults made(*data);
    ASSERT_EQ(made.variants.size(), 2);
    for (const char* variant : {"Effizienz", "Standard"}) {
        SCOPED_TRACE(variant);
        select(CVLIndizes_t_(variant));
        const auto first = data->calcEnEVAll().value();
        for (const char* facade : {"Wände", "Dach", "Boden"}) {
            data->EVCalc().Fassade()->readBlockOf({variant, facade});
            data->EVCalc().Didiraz()->readBlockOf({variant, facade});
            data->EVCalc().getCalcResultsFassade();
        }
        const auto again = data->calcEnEVAll().value();
        EXPECT_EQ(again.toArray(), first.toArray());
    }
    EXPECT_TRUE(StoredResults(*data) == made);
}

// With the project node selected the result box shows the current variant; when the file opens, that is the
// variant that the tree lists first, not the first by name.
TEST_F(ExampleHub, TheProjectNodeShowsTheVariantThatTheTreeListsFirst) {
    const CVLIndizes_t_ project;
    for (const auto& [effizienzFirst, expected] : {std::pair(false, "Standard"), {true, "Effizienz"}}) {
        SCOPED_TRACE(expected);
        testing_support::put(data->Variante(), {"Effizienz"}, {{"OrderNum", effizienzFirst ? 1 : 2}});
        testing_support::put(data->Variante(), {"Standard"}, {{"OrderNum", effizienzFirst ? 2 : 1}});
        reopen();
        select(project);
        EXPECT_EQ(data->Variante()->text("Variante"), expected);
        const double shown = data->calcEnEVAll().value().primaryEnergy.specific;
        select(CVLIndizes_t_(expected));
        EXPECT_EQ(data->calcEnEVAll().value().primaryEnergy.specific, shown);
    }

    // Then it keeps the variant last worked on.
    select(CVLIndizes_t_("Standard"));
    select(project);
    EXPECT_EQ(data->Variante()->text("Variante"), "Standard");
}

}  // namespace
}  // namespace energymod
