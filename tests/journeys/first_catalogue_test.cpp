/*
 * Opens the energy catalogue that the started program has in its catalogue folder and checks three
 * product groups in it.
 */
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "journey_fixture.h"

namespace journeys {
namespace {

TEST_F(Journey, TheFirstStartGivesTheEnergyCatalogueAProductOfEachGroupThePlantPagesAskFor) {
    const auto catalogue =
        corehub::CZqDbContainer::openConnection(corelib::ZqPaths().CatalogPath() + "/Katalog_EV.zq3");
    const corelib::RecordsetPtr products = catalogue->getTable("EVC_ProdHauptII", false);
    for (const char* group : {"Kessel", "Solaranlagen", "Speicher"}) {
        // Stops at the first group without a record, since the text below is read from the block
        // loaded here.
        ASSERT_TRUE(products->readBlockOf({group})) << group;
        EXPECT_FALSE(products->text("XML").trimmed().isEmpty()) << group;
    }
}

}  // namespace
}  // namespace journeys
