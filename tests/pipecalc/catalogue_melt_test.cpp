/*
 * Exercises how the valve catalogue is thinned out to the makers a project still uses. Each run
 * has two steps over one key set: meltCatalog with false collects the makers in use, then
 * meltCatalog with true deletes the rows of the others. The makers come from the basket when the
 * object is opened with initRv, and from the valves of the net when it is opened with init.
 * Deletion is checked by counting a maker's rows table by table before and after.
 */
#include "corehub/database/container.h"
#include "corehub/database/shared_tables.h"
#include "corelib/project/environment.h"
#include "corelib/project/used_keys.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/first_start.h"
#include "pipecalc/quick/module_file.h"
#include "pipecalc/valves/net_makers.h"
#include "pipecalc/vdi/catalogue_melt.h"
#include "pipecalc/vdi/sample_valves.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "platform/core/files.h"
#include "support/pipe_project.h"
#include "support/support.h"

#include <gtest/gtest.h>

using namespace pipecalc;
using testing_support::tempPath;

namespace {

/// The rows of a maker in each of the 17 tables.
std::vector<std::size_t> rowsOf(const ValveCatalogue& catalogue, const QString& maker) {
    // Only the maker is given as key, so each read returns the maker's rows whatever their further
    // key fields hold. The counts keep a fixed order, so the index of a mismatch tells which table
    // differs.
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

/// A maker with a row in every table.
QByteArray everyKindOfLine() {
    // Sixty values: 59 zeros with separators and a last one that also ends the line, so records
    // built with it add no line break of their own.
    const QByteArray vector = QByteArray("0;").repeated(59) + "0\n";
    // Sixteen records have to yield a row in seventeen tables, so records and tables do not pair
    // off one to one.
    return "010;2;Andere;;\n100;2;x\n110;1;y\n160;1;u;" + vector + "200;1;t\n250;1;z\n560;1;v;" + vector +
           "700;1;15;1;0;1\n710.01;1;2;;1;0;0;0.1;0\n710.02;1;50;;1;0\n710.03;1;1;0;0;;0;0;0\n"
           "710.04;1;0.1;;1;0;100\n710.05;1;CU;Kupfer;0;0;0;15;1;1;" +
           QByteArray("0;").repeated(7) + "0\n760;1;w;" + vector +
           "800;020100000000000000000000000000000100;DN 15;\n900;1;Kappe\n";
}

}  // namespace

TEST(CatalogueMelt, KeepsOnlyTheMakersThatTheBasketsUse) {
    corelib::createDefaultEnvironment();
    createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_RC.zq3");
    corehub::createDatabase(tempPath("Haus.zq3/Haus_PR.zq3"), corehub::projectDatabase());
    const QString project = tempPath("Haus.zq3/Ventile");
    quick::createModuleFile(project + quick::moduleSuffix);
    corehub::CZqDbContainer container;
    CZqCalc calc;
    calc.initRv(container, project);
    const QString other = tempPath("other.tga");
    core::writeFile(other, everyKindOfLine());
    calc.readVDI(other, "ABC");

    const ValveCatalogue catalogue(*calc.ZqConnection(corelib::ZqDbKind_Catalog));
    // Counted before anything is deleted, as the reference for the comparison after the melt.
    const std::vector<std::size_t> sample = rowsOf(catalogue, sampleMaker);
    EXPECT_EQ(rowsOf(catalogue, "ABC"), std::vector<std::size_t>(17, 1));

    const corelib::RecordsetPtr basket = calc.Warenkorb();
    basket->transact([&] {
        basket->readBlock(0);
        // A used maker, a line without a maker, and the first name again in other case. Only the
        // first pair spells out its type; the braced ones take it over.
        for (const auto& [line, maker] : {std::pair{1, "Bei"}, {2, ""}, {3, "bei"}}) {
            basket->clearVars();
            basket->setValue("DummyNr", 1);
            basket->setValue("ZeilenNr", line);
            basket->setValue("HsKurz", maker);
            basket->update();
        }
        basket->updateBlock();
    });
    corelib::CZqUsedKeys_t_ usedKeys;
    calc.meltCatalog(usedKeys, false);
    EXPECT_TRUE(usedKeys.isIn(corelib::ZqModulRC, "RCC_Hersteller", "Bei"));
    EXPECT_FALSE(usedKeys.isIn(corelib::ZqModulRC, "RCC_Hersteller", ""));

    calc.meltCatalog(usedKeys, true);
    // The basket never names ABC, so its count must fall from 1 to 0 in all the tables, not just
    // in the makers' table.
    EXPECT_EQ(rowsOf(catalogue, "ABC"), std::vector<std::size_t>(17, 0));
    EXPECT_EQ(rowsOf(catalogue, sampleMaker), sample);

    // The basket still names Bei, yet an empty set clears the catalogue: the deleting call goes by
    // the keys passed in and does not collect again.
    corelib::CZqUsedKeys_t_ nothing;
    calc.meltCatalog(nothing, true);
    EXPECT_TRUE(catalogue.makers.read().empty());
    EXPECT_TRUE(catalogue.typeA.read().empty());
}

TEST(CatalogueMelt, NeedsAnOpenedFile) {
    // Neither init nor initRv has run on this object, so the call must throw.
    corelib::CZqUsedKeys_t_ usedKeys;
    EXPECT_THROW(CZqCalc().meltCatalog(usedKeys, true), core::Error);
}

TEST(CatalogueMelt, CollectsTheMakersOfANetsValves) {
    // An object opened on a pipe-network module file has no basket: its net's valves name the makers.
    const QString project = tempPath("Haus.zq3/Netz");
    pipecalc_tests::createPipeProject(project, {});
    corehub::CZqDbContainer container;
    CZqCalc calc;
    calc.init(container, project);
    // A reference to the object's own net, so the elements added below are the ones meltCatalog
    // walks.
    RcNetElemList_t_& net = calc.net();
    struct Element {
        std::uint32_t kind;
        const char* maker;
        bool virtualOne;
    };
    const Element elements[] = {
        {RcElem_RVE, "Bei", false}, {RcElem_RVE, "Xyz", true}, {RcElem_RMIT, "Mix", false},
        {RcElem_RMIV, "", false},   {RcElem_RHK, "", false},   {RcElem_RVEE, "Sdr", false},
    };
    std::uint32_t id = 0;
    for (const Element& e : elements) {
        RcElementsABC_t_* element = createRcElement(e.kind);
        element->setId(++id);
        // Not every kind need have valve data; where the pointer is null, the maker in the table
        // goes unused.
        if (RcElementVentil_t_* valve = element->getValveData(0))
            valve->Herst = e.maker;
        if (e.virtualOne)
            element->setWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_Virtual);
        net.add(element);
    }
    // Xyz drops out because its element is virtual. The empty name stays in this list and is left
    // out only when the keys are collected.
    EXPECT_EQ(netMakers(net), (QStringList{"Bei", "Mix", "", "Sdr"}));

    corelib::CZqUsedKeys_t_ usedKeys;
    calc.meltCatalog(usedKeys, false);
    for (const char* maker : {"Bei", "Mix", "Sdr"})
        EXPECT_TRUE(usedKeys.isIn(corelib::ZqModulRC, "RCC_Hersteller", maker)) << maker;
    EXPECT_FALSE(usedKeys.isIn(corelib::ZqModulRC, "RCC_Hersteller", "Xyz"));
    EXPECT_FALSE(usedKeys.isIn(corelib::ZqModulRC, "RCC_Hersteller", ""));
}
