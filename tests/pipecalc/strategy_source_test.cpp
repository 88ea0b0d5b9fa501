/*
 * Checks how strategy rows are looked up through two pairs of tables, the project's and the
 * catalogue's. The first lookup of a code fills the project's tables from the catalogue, and later
 * lookups are answered from the project, so the checks depend on their order.
 */
#include "corehub/database/connection.h"
#include "pipecalc/elements/strategy_source.h"
#include "pipecalc/first_start.h"
#include "pipecalc/quick/catalogue_tables.h"
#include "support/database.h"

using namespace pipecalc;

TEST(StrategyTables, CatalogueStrategyIsCopiedIntoTheProjectOnFirstUse) {
    const QString cataloguePath = testing_support::tempPath("Katalog_RC.zq3");
    createCatalogue(cataloguePath);
    const corehub::ConnectionPtr catalogue = corehub::CZqDbContainer::openConnection(cataloguePath);
    auto& catalogueNames = catalogue->bind<RcBaseStrategie_t_>();
    auto& catalogueRows = catalogue->bind<RcBaseStratReihe_t_>();

    testing_support::TestDatabase project(strategyTables());
    auto& projectNames = project.connection->bind<RcBaseStrategie_t_>();
    auto& projectRows = project.connection->bind<RcBaseStratReihe_t_>();
    RcStrategyTables tables(projectNames, projectRows, &catalogueNames, &catalogueRows);

    ZqMainKey_t_ code;
    code.Main = "w05";
    // The code is asked for in lower case, while the catalogue block is read as "W05" further
    // down; the lookup finds it all the same.
    const std::vector<RcStratReihe_t_> rows = tables.rows(code);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.front().fW, 0.3F);
    EXPECT_EQ(project.stored("RC_StratName").size(), 1);
    EXPECT_EQ(project.stored("RC_StratReihe").size(), 7);
    EXPECT_EQ(tables.row(code, 0.02F)->fWMax, 0.8F);
    EXPECT_FALSE(tables.row(code, 0.012F));

    // From now on the project's rows count, even where the catalogue says otherwise.
    catalogueRows.aKey.Main = "W05";
    ASSERT_TRUE(catalogueRows.readBlock(1));
    catalogueRows.fW = 5;
    catalogueRows.update();
    EXPECT_EQ(tables.rows(code).front().fW, 0.3F);

    code.Main = "XYZ";
    EXPECT_TRUE(tables.rows(code).empty());
    // Null catalogue tables are allowed: an unknown code then gives an empty list, just as it does
    // with a catalogue.
    RcStrategyTables projectOnly(projectNames, projectRows, nullptr, nullptr);
    EXPECT_TRUE(projectOnly.rows(code).empty());
}
