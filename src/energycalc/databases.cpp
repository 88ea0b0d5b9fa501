/*
 * Puts together the layouts of the energy file and of the catalogue, creates both, and upgrades
 * older ones. Tables with a row type get their definition from `tableOf`, while the product tables
 * and the print choices are written out by hand. Creation and upgrade must end at the same layout,
 * so the upgrades name just what `currentVersion` added: three columns in the module file and the
 * product tables in the catalogue.
 */
#include "energycalc/databases.h"

#include "corehub/database/row_table.h"
#include "corehub/database/shared_tables.h"
#include "corelib/errors/exception.h"
#include "energycalc/data/tables.h"

namespace energycalc {
namespace {

using namespace corehub::columns;
using corehub::TableDef;
using corehub::tableOf;

/// What the print dialog offers.
std::vector<Field> printChoices() {
    std::vector<Field> choices;
    for (const char* name : {"bAlleVarianten", "bProjektdaten", "bVergleich", "bVariante", "bVarianteGrafik",
                             "bMonatsbilanz", "bTransWaerme", "bFassaden", "bFassadenGrafik", "bBauteilgrpWaerme",
                             "bErnergieAusweis", "bAnlage", "bAnlageDetail"})
        choices.push_back(flag(name));
    return choices;
}

/// Product groups, their makers, each maker's main index, and the products.
std::vector<TableDef> productTables() {
    const std::vector<Field> keys{text("ProdName", 30), text("HsKurz", 3), int32("IndexHI"), int32("IndexHII")};
    const std::vector<Field> maker{int32("BlattNr"), text("AusDat", 6), text("Name", 30), text("RevDat", 8),
                                   longText("Web"),  text("Text", 160), flag("zqData")};
    const std::vector<Field> entry{int32("Anzeigepos"), text("Bez", 60),  text("Waren", 20),
                                   text("Klassi", 20),  text("Datum", 8), text("Text", 160)};
    std::vector<Field> product = entry;
    product.insert(product.end(), {longText("XML"), text("Bild", 30), longText("Beschreibung")});

    std::vector<TableDef> chain;
    // The level follows from the tables already in `chain`: the first gets one key and no parent,
    // the third gets `ProdName`, `HsKurz` and `IndexHI` and the second as its parent. The order of
    // the calls below is thus the hierarchy.
    const auto addLevel = [&](const QString& name, const std::vector<Field>& data) {
        chain.push_back({.name = name,
                         .keys = {keys.begin(), keys.begin() + std::ssize(chain) + 1},
                         .data = data,
                         .parent = chain.empty() ? QString() : chain.back().name,
                         .version = currentVersion});
    };
    addLevel("EVC_Prod", {text("dummyfield", 3)});
    addLevel("EVC_ProdHerst", maker);
    addLevel("EVC_ProdHauptI", entry);
    addLevel("EVC_ProdHauptII", product);
    return chain;
}

/// `fromFirstVersion` also serves a database that has no version recorded.
void upgrade(corehub::CZqConnection& connection, const std::function<void()>& fromFirstVersion) {
    const int version = connection.getConnectionVersion();
    if (version > currentVersion)
        throw corelib::ZqExceptionError_t_("connection has newer version");
    if (version == currentVersion)
        return;
    // The version number is written last and in the same transaction, so a failed conversion
    // leaves the old number and the next opening tries again.
    connection.transact([&] {
        // A version between the first and the current one skips the conversion and only gets the
        // new number.
        if (version == 0 || version == corehub::firstVersion)
            fromFirstVersion();
        connection.setConnectionVersion(currentVersion);
    });
}

}  // namespace

corehub::DatabaseDef moduleDatabase() {
    // The two tables marked with `currentVersion` are the ones `upgradeModuleFile` converts; the
    // others keep the default.
    return corehub::moduleDatabase({tableOf<EvProjekt_t_>(currentVersion), tableOf<EvVariante_t_>(currentVersion),
                                    tableOf<EvFassade_t_>(), tableOf<EvBauteil_t_>(), tableOf<EvAnlage_t_>(),
                                    tableOf<EvStrang_t_>()},
                                   currentVersion, printChoices());
}

corehub::DatabaseDef catalogueDatabase() {
    corehub::DatabaseDef catalogue{{tableOf<EvCatHersteller_t_>(), tableOf<EvCatVariante_t_>(),
                                    tableOf<EvCatAnlage_t_>(), tableOf<EvCatStrang_t_>()},
                                   currentVersion};
    // The product tables follow with parents before children, as `productTables` builds them.
    std::ranges::copy(productTables(), std::back_inserter(catalogue.tables));
    return catalogue;
}

void createModuleFile(const QString& path) {
    corehub::createDatabase(path, moduleDatabase());
}

void createCatalogue(const QString& path, const std::function<void(corehub::CZqConnection&)>& fill) {
    corehub::createDatabase(path, catalogueDatabase(), [&](corehub::CZqConnection& catalogue) {
        // Written before `fill` runs, so that `fill` can file plants under this maker, whose row
        // is their parent. An empty `fill` is skipped, as calling it would throw.
        corehub::RowTable<EvCatHersteller_t_>(catalogue).write({standardMaker, "DIN V 4701-10"});
        if (fill)
            fill(catalogue);
    });
}

void upgradeModuleFile(corehub::CZqConnection& connection) {
    upgrade(connection, [&] {
        // Existing projects get 0 in both columns, which is `EvZone_Deutschland` and
        // `EvNachweisverfahren_EnEV`.
        connection.convertTable("EV_Projekt", currentVersion, {{int32("eZone"), 0}, {int32("eNachweis"), 0}});
        connection.convertTable("EV_Variante", currentVersion, {{longText("sVolXML"), ""}});
    });
}

void upgradeCatalogue(corehub::CZqConnection& connection) {
    upgrade(connection, [&] {
        // Uses the same definitions as a new catalogue, so an upgraded one gets the same product
        // tables, though without rows.
        for (const TableDef& table : productTables())
            connection.addTable(table);
    });
}

}  // namespace energycalc
