#include "pipecalc/first_start.h"
#include "pipecalc/vdi/catalogue_melt.h"
#include "pipecalc/vdi/sample_valves.h"
#include "pipecalc/vdi/valve_reader.h"
#include "platform/core/files.h"
#include "support/database.h"

#include <gtest/gtest.h>

using namespace pipecalc;
using testing_support::tempPath;
using testing_support::TestDatabase;

namespace {

/// The rows of a maker in each of the 17 tables.
std::vector<std::size_t> rowsOf(const ValveCatalogue& catalogue, const QString& maker) {
    const corelib::Values key{maker};
    return {catalogue.makers.read(key).size(),         catalogue.mainGroups.read(key).size(),
            catalogue.products.read(key).size(),       catalogue.productVectors.read(key).size(),
            catalogue.variants.read(key).size(),       catalogue.variantKinds.read(key).size(),
            catalogue.variantVectors.read(key).size(), catalogue.valveBasics.read(key).size(),
            catalogue.typeA.read(key).size(),          catalogue.typeB.read(key).size(),
            catalogue.typeC.read(key).size(),          catalogue.typeD.read(key).size(),
            catalogue.fittings.read(key).size(),       catalogue.valveVectors.read(key).size(),
            catalogue.tgaNumbers.read(key).size(),     catalogue.tgaData.read(key).size(),
            catalogue.accessories.read(key).size()};
}

}  // namespace

TEST(CatalogueMelt, KeepsOnlyTheMakersThatModuleFilesUse) {
    const QString path = tempPath("Katalog_RC.zq3");
    createCatalogue(path);
    corehub::CZqDbContainer container;
    const corehub::ConnectionPtr connection = container.getZqProjectConnection(path);
    const QString other = tempPath("other.tga");
    const QByteArray vector = QByteArray("0;").repeated(59) + "0\n";
    core::writeFile(other, "010;2;Andere;;\n100;2;x\n110;1;y\n160;1;u;" + vector + "200;1;t\n250;1;z\n560;1;v;" +
                               vector +
                               "700;1;15;1;0;1\n710.01;1;2;;1;0;0;0.1;0\n710.02;1;50;;1;0\n710.03;1;1;0;0;;0;0;0\n"
                               "710.04;1;0.1;;1;0;100\n710.05;1;CU;Kupfer;0;0;0;15;1;1;" +
                               QByteArray("0;").repeated(7) + "0\n760;1;w;" + QByteArray("0;").repeated(59) +
                               "0\n800;020100000000000000000000000000000100;DN 15;\n900;1;Kappe\n");
    readVDI(*connection, other, "ABC", {});
    const ValveCatalogue catalogue(*connection);
    const std::vector<std::size_t> sample = rowsOf(catalogue, sampleMaker);
    for (const std::size_t rows : rowsOf(catalogue, "ABC"))
        EXPECT_EQ(rows, 1U);

    using namespace corehub::columns;
    TestDatabase module({{.name = basketTableName, .keys = {int32("ZeilenNr")}, .data = {text("HsKurz", 3)}}});
    module.add(basketTableName, {{1, "Bei"}, {2, ""}, {3, "bei"}});
    corelib::CZqUsedKeys_t_ usedKeys;
    collectMakers(usedKeys, basketMakers(*module.connection));
    EXPECT_TRUE(usedKeys.isIn(corelib::ZqModulRC, "RCC_Hersteller", "Bei"));
    EXPECT_FALSE(usedKeys.isIn(corelib::ZqModulRC, "RCC_Hersteller", ""));

    meltCatalog(*connection, usedKeys);
    EXPECT_EQ(rowsOf(catalogue, "ABC"), std::vector<std::size_t>(17, 0));
    EXPECT_EQ(rowsOf(catalogue, sampleMaker), sample);

    meltCatalog(*connection, corelib::CZqUsedKeys_t_());
    EXPECT_TRUE(catalogue.makers.read().empty());
    EXPECT_TRUE(catalogue.typeA.read().empty());
}
