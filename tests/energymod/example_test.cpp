#include "energymod/hub/vocabulary.h"
#include "example_fixture.h"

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

}  // namespace
}  // namespace energymod
