/*
 * Exercises the valve catalogue on a fresh database file: its tables exist, and a change to a row
 * carries through to the rows that depend on it. The tests fill it through the typed tables,
 * delete or rename through the recordset of the parent table, and then read the dependent tables
 * back.
 */
#include "pipecalc/vdi/valve_catalogue.h"

#include "corehub/database/container.h"
#include "pipecalc/first_start.h"
#include "support/support.h"

#include <gtest/gtest.h>

using namespace pipecalc;
using testing_support::tempPath;

namespace {

class Catalogue : public testing::Test {
protected:
    Catalogue() {
        createCatalogue(path, {{valveCatalogueTables()}});
        connection = container.getZqProjectConnection(path);
        catalogue.emplace(*connection);
    }

    /// A maker with one product of one nominal size.
    void addValve(const QString& maker) {
        const VdiProductKey product{maker, 2, 1};
        catalogue->makers.write({.HsKurz = maker, .Name = "Hersteller"});
        catalogue->mainGroups.write({maker, 2, "Heizkörperarmaturen"});
        catalogue->products.write({product, "TV"});
        catalogue->valveBasics.write(
            {.key = product, .IndexPr = 1, .DN = 0.015F, .kvs = 0.5F / 3600, .ArmaTyp = RcVdiVentType_Therm});
        catalogue->typeA.write({.id = {product, 1, 1}, .FEinstA = 1, .kv = 0.1F / 3600});
        // Level 100 holds 2, level 110 holds 1 and level 700, four characters from offset 30,
        // holds 1, matching the main group, product and IndexPr written above.
        catalogue->tgaNumbers.write({product, "020100000000000000000000000000000100"});
    }

    // Members are destroyed in reverse order, so the catalogue goes before the connection and the
    // connection before its container. The catalogue is optional because it can be built only once
    // the constructor body has opened the connection.
    const QString path = tempPath("Katalog_RC.zq3");
    corehub::CZqDbContainer container;
    corehub::ConnectionPtr connection;
    std::optional<ValveCatalogue> catalogue;
};

}  // namespace

TEST_F(Catalogue, HoldsTheSeventeenTablesUnderTheirNames) {
    const std::vector<corehub::TableDef> tables = valveCatalogueTables();
    ASSERT_EQ(tables.size(), 17U);
    for (const corehub::TableDef& table : tables)
        EXPECT_TRUE(connection->hasTable(table.name)) << table.name.toStdString();
    EXPECT_EQ(tables[0].data[2].name, "Datum");
    EXPECT_EQ(tables[0].data[2].size, 8);
}

TEST_F(Catalogue, DeletingAMakerTakesAllItsRows) {
    addValve("ABC");
    addValve("Bei");
    const corelib::RecordsetPtr makers = catalogue->makers.recordset();
    makers->readBlockOf({"ABC"});
    makers->del();
    EXPECT_TRUE(catalogue->tgaBlock({"ABC", 2, 1}).empty());
    EXPECT_TRUE(catalogue->typeA.read({"ABC"}).empty());
    EXPECT_EQ(catalogue->typeA.read({"Bei"}).size(), 1U);
    // Read without a key, so it counts the rows of both makers: two before the deletion, one
    // after.
    EXPECT_EQ(catalogue->valveBasics.read().size(), 1U);
}

TEST_F(Catalogue, RenumberingANominalSizeCarriesItsTypeData) {
    addValve("Bei");
    const corelib::RecordsetPtr basics = catalogue->valveBasics.recordset();
    ASSERT_TRUE(basics->readBlockOf({"Bei", 2, 1, 1}));
    corelib::Values values = basics->Template();
    // The key is maker, main group, product and IndexPr, so index 3 turns IndexPr from 1 into 5 on
    // the row that readBlockOf made current.
    values[3] = 5;
    basics->setTemplate(values);
    basics->rename();
    const std::vector<VdiTypeDataA> rows = catalogue->typeA.read({"Bei", 2, 1});
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].id.IndexPr, 5);
    const std::optional<VdiValveBasics> moved = catalogue->basics({"Bei", 2, 1}, 5);
    ASSERT_TRUE(moved);
    EXPECT_FLOAT_EQ(moved->DN, 0.015F);
}
