/*
 * Times the import of a maker's product archive into the catalogue of an energy project. The body
 * first fills the catalogue tables with one maker and its products, exports them to a file and
 * then imports that file in a loop. The import goes into the same tables, so it meets products
 * that are already there.
 */
#include "corehub/database/connection.h"
#include "energymod/catalog/product_archive.h"
#include "energymod/catalog/product_pages.h"
#include "support/energy_project.h"
#include "support/ratio.h"

namespace {

using energymod::ProductTables;

constexpr int productsPerMainGroup = 50;

// Works on clones, so that moving through the records does not disturb the tables of the
// connection.
ProductTables tablesOf(energycalc::ZqCalc& energy) {
    corehub::CZqConnection& catalogue = *energy.ZqConnection(corelib::ZqDbKind_Catalog);
    return {catalogue.getTable("EVC_Prod")->clone(), catalogue.getTable("EVC_ProdHerst")->clone(),
            catalogue.getTable("EVC_ProdHauptI")->clone(), catalogue.getTable("EVC_ProdHauptII")->clone()};
}

/// A maker of `count` boilers, written to an archive and read back again and again.
bench::Body importProducts(int count) {
    return [=](benchmark::State& state) {
        bench::EnergyProject project(1, 1);
        const ProductTables tables = tablesOf(project.energy());
        const QString xml = energymod::defaultProductXML("Kessel");
        // One transaction covers the whole setup. Parents are stored before their children: group,
        // maker, main group, product.
        tables.products->transact([&] {
            tables.groups->setTemplate({"Kessel"});
            tables.groups->update();
            tables.makers->setTemplate({"Kessel", "ABC"});
            tables.makers->setValue("Name", "Abc Heiztechnik");
            tables.makers->update();
            for (int product = 0; product < count; ++product) {
                // Main groups count from 1 and hold 50 products each: products 0 to 49 go to group
                // 1, product 50 opens group 2, and 5,000 products make 100 groups.
                const int group = product / productsPerMainGroup + 1;
                if (product % productsPerMainGroup == 0) {
                    tables.mainGroups->setTemplate({"Kessel", "ABC", group});
                    tables.mainGroups->setValue("Bez", QString("Reihe %1").arg(group));
                    tables.mainGroups->update();
                }
                // Clears the values of the previous product before the next one is filled in.
                tables.products->clearVars();
                tables.products->setTemplate({"Kessel", "ABC", group, product + 1});
                tables.products->setValue("Bez", QString("Kessel %1").arg(product));
                tables.products->setValue("XML", xml);
                tables.products->update();
            }
        });
        const QTemporaryDir folder;
        const QString archive = folder.filePath("abc.zzq");
        energymod::exportMaker(tables, "Kessel", "ABC", archive);
        for ([[maybe_unused]] auto iteration : state)
            benchmark::DoNotOptimize(energymod::importArchive(tables, archive, false).products);
    };
}

const bench::Ratio products("Maker archive: import 5,000 : 500 products", 13, importProducts(5000),
                            importProducts(500));

}  // namespace
