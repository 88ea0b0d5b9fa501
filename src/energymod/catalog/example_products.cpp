/*
 * Holds a fixed list of invented boilers, solar collectors and storage tanks and writes it into a
 * manufacturer catalogue. exampleProducts supplies the list, and seedExampleProducts turns each
 * entry into records for maker, main group and product, tied together by their keys.
 * seedNewCatalogue puts the standard plants before them.
 */
#include "energymod/catalog/example_products.h"

#include "corehub/database/connection.h"
#include "energymod/catalog/product_pages.h"
#include "energymod/catalog/standard_plants.h"

namespace energymod {
namespace {

// These strings are built during static initialisation, so the seeding must not be called from the
// static initialisers of another source file.
const QString revision = "01.01.27";
const QString makerText = "Erfundene Beispielprodukte zum Ausprobieren des Herstellerkatalogs; keine Angaben eines "
                          "Herstellers.";
const QString description =
    "Beispielprodukt mit erfundenen, für seine Art üblichen Werten. Es steht für kein Produkt eines Herstellers "
    "und dient nur zum Ausprobieren.\r\nFür einen Nachweis die Angaben des Herstellers verwenden: den "
    "Herstellerdatensatz über \"Importieren\" einlesen oder die Werte unter \"Editieren\" eintragen.";

}  // namespace

// The list is built on the first call and then shared by reference. Group, main group and index
// together form a product's key in the catalogue, so a new entry needs a combination not yet used.
// Entries of the same main group must repeat its name exactly, as the last one written stands. A
// column given twice within one entry would count only once, as the values form a map.
const std::vector<ExampleProduct>& exampleProducts() {
    // Efficiencies are fractions, the boiler's auxiliary powers kW, the pump's power W.
    static const std::vector<ExampleProduct> products{
        {"Kessel",
         1,
         "Brennwertkessel",
         1,
         "Brennwertkessel 20 kW",
         {{"KesselTyp", 4},
          {"Leistung", 20},
          {"qB70", 0.010f},
          {"qelekTW", 0.080f},
          {"Eta", 0.97f},
          {"tm30", 30},
          {"qelek", 0.030f},
          {"Eta30", 1.04f}}},
        {"Kessel",
         1,
         "Brennwertkessel",
         2,
         "Brennwert-Kombikessel 24 kW",
         {{"KesselTyp", 5},
          {"Leistung", 24},
          {"qB70", 0.016f},
          {"qelekTW", 0.095f},
          {"Eta", 0.96f},
          {"tm30", 30},
          {"qelek", 0.035f},
          {"Eta30", 1.03f}}},
        {"Kessel",
         2,
         "Niedertemperaturkessel",
         1,
         "Niedertemperaturkessel 18 kW",
         {{"KesselTyp", 2},
          {"Leistung", 18},
          {"qB70", 0.013f},
          {"qelekTW", 0.060f},
          {"Eta", 0.92f},
          {"qelek", 0.025f},
          {"Eta30", 0.93f}}},
        {"Solaranlagen",
         1,
         "Flachkollektoren",
         1,
         "Flachkollektor, selektiv beschichtet",
         {{"SolTyp", 1},
          {"EinstrKorrekt", 0.93f},
          {"KonvFaktor", 0.79f},
          {"CP", 7.2f},
          {"k1", 3.6f},
          {"k2", 0.014f},
          {"Leistung", 45}}},
        {"Solaranlagen",
         2,
         "Röhrenkollektoren",
         1,
         "Vakuum-Röhrenkollektor",
         {{"SolTyp", 2},
          {"EinstrKorrekt", 0.96f},
          {"KonvFaktor", 0.68f},
          {"CP", 9.0f},
          {"k1", 1.2f},
          {"k2", 0.007f},
          {"Leistung", 40}}},
        {"Speicher",
         1,
         "Trinkwasserspeicher",
         1,
         "indirekt beheizter Speicher 200 l",
         {{"Typ", 1}, {"Inhalt", 200}, {"qbs", 1.45f}}},
        {"Speicher",
         1,
         "Trinkwasserspeicher",
         2,
         "bivalenter Solarspeicher 300 l",
         {{"Typ", 2}, {"Inhalt", 120}, {"Vsol", 180}, {"qbs", 1.6f}}},
        {"Speicher", 2, "Pufferspeicher", 1, "Pufferspeicher 500 l", {{"Typ", 7}, {"Inhalt", 500}, {"qbs", 2.2f}}},
    };
    return products;
}

void seedExampleProducts(corehub::CZqConnection& catalogue) {
    const corelib::RecordsetPtr groups = catalogue.getTable("EVC_Prod");
    const corelib::RecordsetPtr makers = catalogue.getTable("EVC_ProdHerst");
    const corelib::RecordsetPtr mainGroups = catalogue.getTable("EVC_ProdHauptI");
    const corelib::RecordsetPtr products = catalogue.getTable("EVC_ProdHauptII");
    // Finds the place by the keys, sets the columns and writes the record. With no values, as for
    // the groups, the keys alone are written.
    const auto put = [](corelib::IZqRecordset& table, const corelib::Values& keys,
                        const std::vector<std::pair<const char*, core::Variant>>& values) {
        table.seek(keys);
        for (const auto& [column, value] : values)
            table.setValue(column, value);
        table.update();
    };
    catalogue.transact([&] {
        // The hub would add the groups to an empty list; a list that holds the examples' groups must have all.
        for (const char* group : {"Kessel", "Solaranlagen", "Speicher"})
            put(*groups, {group}, {});
        // Maker and main group are written again for each product with the same contents, which
        // spares a check whether they exist: the eight products come down to three maker records,
        // one for each group, and six main groups. They go in before the product whose key builds
        // on them.
        for (const ExampleProduct& product : exampleProducts()) {
            put(*makers, {product.group, exampleMakerKey},
                {{"Name", exampleMakerName}, {"RevDat", revision}, {"Text", makerText}});
            // The number of the main group serves both as key and as display position, and so does
            // the product's index below.
            put(*mainGroups, {product.group, exampleMakerKey, product.mainGroup},
                {{"Anzeigepos", product.mainGroup}, {"Bez", product.mainGroupName}});
            // The order is maker, main group, product; productXML gets the texts without labels,
            // so it matters.
            const std::array<QString, 3> texts{exampleMakerName, product.mainGroupName, product.name};
            put(*products, {product.group, exampleMakerKey, product.mainGroup, product.index},
                {{"Anzeigepos", product.index},
                 {"Bez", product.name},
                 {"XML", productXML(product.group, product.values, texts)},
                 {"Beschreibung", description}});
        }
    });
}

void seedNewCatalogue(corehub::CZqConnection& catalogue) {
    // The example products have a transaction of their own, which begins only when this call has
    // returned. If it throws, no example product is written.
    seedStandardPlants(catalogue);
    seedExampleProducts(catalogue);
}

}  // namespace energymod
