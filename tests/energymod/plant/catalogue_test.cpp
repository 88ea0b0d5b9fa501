/*
 * Checks the two catalogues that plants draw on: whole plants, which are stored from a variant and
 * fetched back into it, and products, whose values reach a strand's devices through a key. For
 * whole plants the tests compare the variant before and after, and try names that are empty,
 * protected or already taken. For products they check which values arrive, and what the
 * calculation reports and withholds when a key leads nowhere. Both kinds work on the fixture's
 * variant, so a test's later steps build on the rows written by its earlier ones.
 */
#include "corelib/xml/document.h"
#include "plant_fixture.h"

namespace plant {
namespace {

using corelib::ZqDbKind_Catalog;
using testing::Contains;

class Catalogue : public PlantTest {
public:
    // The catalogue entry gets its name from the variant's aAnlageKat column, so that is written
    // first. The calculation comes before storing so that the entry is made from current results.
    void storeAs(const QString& name) {
        setVariant({{"aAnlageKat", name}});
        calcEnEVAll();
        model.AddVarianteToKatalog();
    }

    template <class Product>
    static QString xmlOf(const Product& product) {
        corelib::CZqXml xml(100);
        product.createProdXML(xml);
        return xml.XML();
    }
};

TEST_F(Catalogue, APlantComesBackWithTheSameFactor) {
    setVariant({{"eLuftAnlage", 2}, {"eFlag", typedSizes | energycalc::EV_fpRed}, {"sFileName", "haus.png"}});
    define(TW);
    define(L);
    define(H, {}, "Nord");
    define(H, {}, "Süd");
    storeAs("Meine");
    const float factor = model.eP();
    const auto stored = model.tables().findCataloguePlant("Meine").value();
    // The three columns joined: "NT" for the heating generator, "WRG" for the ventilation and the
    // picture's file name. The flags below keep EV_fpRed but lose typedSizes, which belongs to the
    // building and not to the plant.
    EXPECT_EQ(stored.sErzH + stored.sLueftung + stored.Bild, "NTWRGhaus.png");
    EXPECT_EQ(stored.eFlag, energycalc::EV_fpRed);

    // The air strand and the air system are taken away first, so the old factor can return only if
    // the catalogue brings both back.
    model.killAnlage(L);
    setVariant({{"eLuftAnlage", 0}});
    bool hadNoPlant = true;
    EXPECT_FALSE(model.tables().getAnlageFromKatalog("Andere", hadNoPlant));
    EXPECT_TRUE(model.tables().getAnlageFromKatalog("Meine", hadNoPlant));
    EXPECT_FALSE(hadNoPlant);
    EXPECT_EQ(storedFactor(), factor);
    // "Süd" comes back as "Strang 2": the strands keep their order but not their names.
    EXPECT_EQ(rows(H).at(1).Strang, "Strang 2");
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(Catalogue, OverwritingNeedsConsentAndNeverTouchesAnExamplePlant) {
    define(H);
    storeAs("");
    EXPECT_THAT(ui().shown(), HasText("Anlagenbezeichnung ein!"));

    put(energy.Variante(ZqDbKind_Catalog), {"DIN", "Beispiel"}, {{"bFix", true}});
    put(energy.Variante(ZqDbKind_Catalog), {"DIN", "Meine"});
    // The protected example is refused without a question and uses up no answer. No therefore goes
    // to the first "meine", which stores nothing, and Yes to the second.
    ui().answers = {core::Answer::No, core::Answer::Yes};
    storeAs("BEISPIEL");
    EXPECT_THAT(ui().shown(), HasText("können nicht überschrieben werden!"));
    storeAs("meine");
    EXPECT_FALSE(energy.Strang(ZqDbKind_Catalog)->readBlock(0));
    storeAs("meine");
    ASSERT_TRUE(energy.Strang(ZqDbKind_Catalog)->readBlock(0));
    // The entry keeps the spelling it already had, although it was stored again as "meine".
    EXPECT_EQ(energy.Strang(ZqDbKind_Catalog)->text("Variante"), "Meine");
}

TEST_F(Catalogue, TryingItsPlantsLeavesTheVariantItsOwn) {
    setVariant({{"eFlag", typedSizes | energycalc::EV_AUmfassUser}, {"fAUmfass", 500}});
    define(TW);
    define(H);
    storeAs("Öl");
    define(H, [](C4701Strang& strand) { addGenerator(strand, GeneratorKind::Electric); });
    storeAs("Strom");
    define(
        H, [](C4701Strang& strand) { addGenerator(strand, GeneratorKind::Cogeneration); }, "Anbau");
    calcEnEVAll();
    // Copies to compare with afterwards: the search puts each catalogue plant into this very
    // variant and has to restore rows, factor and current strand.
    const auto variantBefore = model.tables().variant();
    const auto strandsBefore = rows(H);

    EXPECT_THAT(model.getAllUsableAnlagen(), ElementsAre("Öl"));
    EXPECT_TRUE(model.tables().variant() == variantBefore);
    EXPECT_TRUE(rows(H) == strandsBefore);
    EXPECT_EQ(model.eP(), variantBefore.feP);
    EXPECT_EQ(model.getAktStrang()->Bezeichnung, "Anbau");
}

TEST_F(Catalogue, APlantIsUsableWhereTheOrdinanceSetsItsPrimaryEnergyNoLimit) {
    // A heating the ordinance has no rules for has a stricter envelope limit and none on the primary energy.
    setVariant({{"eFlag", typedSizes | energycalc::EV_AUmfassUser}, {"fAUmfass", 500}});
    define(TW);
    define(H);
    storeAs("Öl");
    ASSERT_THAT(model.getAllUsableAnlagen(), ElementsAre("Öl"));
    setVariant({{"eHeizung", energycalc::EV_Einzelfeuerstaetten}});
    const auto results = calcEnEVAll();
    // These checks secure the setting: there is no limit on the primary energy, and the envelope
    // meets its own. Only then does the result below show that a missing limit does not count as
    // exceeded.
    ASSERT_TRUE(results);
    ASSERT_FALSE(results->primaryEnergy.limit());
    ASSERT_LE(results->specificHT, results->maximumHT);
    EXPECT_THAT(model.getAllUsableAnlagen(), ElementsAre("Öl"));
}

TEST_F(Catalogue, AnAbsentReferenceValueNeverBecomesTheFactor) {
    for (const char* name : {"Anlage 01 nach DIN", "Anlage 02 nach DIN"})
        put(energy.Variante(ZqDbKind_Catalog), {"DIN", name});
    // The plant with a value goes first. The second call finds none and returns false, and 1.58
    // has to remain instead of being overwritten by a zero.
    EXPECT_TRUE(model.rateByReferencePlant("Anlage 01 nach DIN"));
    EXPECT_FALSE(model.rateByReferencePlant("Anlage 02 nach DIN"));
    EXPECT_FLOAT_EQ(energy.Variante()->single("feP"), 1.58f);
}

TEST_F(Catalogue, ProductsSupplyTheirValuesAndTheStandardTheRest) {
    C4701Kessel boiler = getDefaultProdKessel();
    boiler.Hersteller = "Acme";
    boiler.qn = 20;
    boiler.PHETW = 0.25f;
    boiler.setEta100(0.95f);
    addProduct("Kessel", xmlOf(boiler));
    C4701Speicher tank = getDefaultProdSpeicher();
    tank.V = 120;
    tank.setQbs(1.5f);
    addProduct("Speicher", xmlOf(tank));
    C4701Solar collector = getDefaultProdSolar();
    collector.Eta0 = 0.8f;
    addProduct("Solaranlagen", xmlOf(collector));

    define(TW, [](C4701Strang& strand) {
        strand.Speicher->Anzahl = 2;
        // The list's type is spelled out because its elements are pointers to different classes,
        // from which no common type could be deduced.
        for (Device* device : std::initializer_list<Device*>{
                 strand.Speicher.get(), &addGenerator(strand, GeneratorKind::Solar, Slot::Solar)}) {
            device->CalcValue = Basis::Catalogue;
            device->setProductKey(productKey);
        }
    });
    define(H);
    // The current strand is the heating one, yet the boiler checked below belongs to the hot
    // water, so the key reaches across plants. The values from the first key still stand after the
    // second call.
    model.getAktStrang()->setHerKesselKey(TW, productKey);
    model.getAktStrang()->setHerKesselKey(TW, {"XYZ", 9, 9});

    model.setAnlage(TW);
    const auto strand = model.getAktStrang();
    C4701Kessel& chosen = *strand->Erzeuger.first<C4701Kessel>();
    EXPECT_THAT((std::array{chosen.qn, chosen.PHE(), chosen.Eta100(), chosen.H_t30}),
                ElementsAre(20, 0.25f, 0.95f, 40));
    EXPECT_THAT(chosen.getBeschreibung(), HasText("(Fabrikat:Acme,,)"));
    // Two tanks of 120 litres make 240, and their stand-by losses add up likewise: 2 * 1.5 = 3.
    // The collector takes Eta0 from the product, while k1 was not set here and has its default.
    EXPECT_EQ(strand->Speicher->V, 240);
    EXPECT_EQ(strand->Speicher->qbs(), 3);
    EXPECT_EQ(strand->Erzeuger.first<C4701Solar>()->Eta0, 0.8f);
    EXPECT_EQ(strand->Erzeuger.first<C4701Solar>()->k1, 3.5f);
}

TEST_F(Catalogue, AMissingProductIsReported) {
    define(H);
    define(TW);
    model.getAktStrang()->setHerKesselKey(TW, productKey);
    calcEnEVAll();
    // Message 2004 names the product table and the key that was not found; 1006 follows for the
    // strand that depends on it.
    EXPECT_THAT(shownMessages, Contains("2004: V|Trinkwasser|Strang 1|1|Kessel|ABC|1|2"));
    EXPECT_THAT(shownMessages, Contains("1006: V|Trinkwasser|Strang 1|1"));
}

TEST_F(Catalogue, PlantsWhoseBoilerProductIsMissingGiveNoPrimaryEnergy) {
    C4701Kessel product = getDefaultProdKessel();
    product.qn = 20;
    product.setEta100(0.95f);
    addProduct("Kessel", xmlOf(product));
    // The heating boiler and the hot-water boiler linked to it both take their values from the catalogue.
    const auto calcWith = [&](const ProductKey& key) {
        define(H, [&](C4701Strang& strand) {
            C4701Kessel& boiler = *strand.Erzeuger.first<C4701Kessel>();
            boiler.CalcValue = Basis::Catalogue;
            boiler.setProductKey(key);
        });
        define(TW);
        model.getAktStrang()->setHerKesselKey(TW, key);
        return calcEnEVAll().value().primaryEnergy;
    };
    const energycalc::PrimaryEnergy found = calcWith(productKey);
    ASSERT_TRUE(found.calculated);
    EXPECT_FALSE(found.plantsIncomplete);
    EXPECT_GT(found.annual, 0);

    // As after the maker's short name was typed over in the catalogue: the plants yield next to nothing, and the
    // building must not seem to meet its limit by that.
    const energycalc::PrimaryEnergy lost = calcWith({"7", productKey.KeyProdHauptI, productKey.KeyProdHauptII});
    EXPECT_THAT(shownMessages, Contains("2004: V|Heizung|Strang 1|2|Kessel|7|1|2"));
    EXPECT_THAT(shownMessages, Contains("1006: V|Trinkwasser|Strang 1|1"));
    EXPECT_TRUE(lost.plantsIncomplete);
    EXPECT_FALSE(lost.calculated);
    EXPECT_EQ(lost.annual, 0);
    EXPECT_EQ(lost.specific, 0);
    // What the pass worked out is stored as ever.
    EXPECT_GT(energy.Variante()->single("feP"), 0);

    // A typed e_P does not hang on the plants.
    setVariant({{"eFlag", typedSizes | energycalc::EV_ePUser}, {"feP", 1.5f}});
    const energycalc::PrimaryEnergy typed = calcEnEVAll().value().primaryEnergy;
    EXPECT_TRUE(typed.calculated);
    EXPECT_FALSE(typed.plantsIncomplete);
}

TEST_F(Catalogue, ASolarPlantWhoseProductIsMissingCoversNothing) {
    // A bivalent solar store: its stand-by loss is what the plant's yield may cover, once it collects anything.
    define(TW, [](C4701Strang& strand) {
        strand.Speicher->Typ = StorageType::BivalentSolar;
        auto& collector = addGenerator<C4701Solar>(strand, GeneratorKind::Solar, Slot::Solar);
        collector.CalcValue = Basis::Catalogue;
        collector.setProductKey(productKey);
    });
    calcEnEVAll();
    EXPECT_THAT(shownMessages, Contains("2004: V|Trinkwasser|Strang 1|1|Solaranlagen|ABC|1|2"));
    const auto strand = model.getAktStrang();
    C4701Solar& collector = *strand->Erzeuger.first<C4701Solar>();
    EXPECT_EQ(collector.Eta0, 0);
    EXPECT_EQ(collector.Qsys(), 0);
    // The store does lose heat that the collector could cover, so the Qsol() of 0 below comes from
    // the missing yield and not from a lack of demand.
    EXPECT_GT(strand->Speicher->qsWE(), 0);
    EXPECT_EQ(collector.Qsol(), 0);
    EXPECT_EQ(collector.alphag(), 0);
    // With a solar share of 0 the base generator has to supply everything, 1 - 0 = 1.
    EXPECT_FLOAT_EQ(strand->alpha(Slot::Base), 1);
}

}  // namespace
}  // namespace plant
