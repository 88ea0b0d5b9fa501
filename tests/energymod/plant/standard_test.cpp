/*
 * Pins the lookups that plants are calculated and labelled with: the interpolation, the standard's
 * tables, the choice lists and the reference plants. The functions are called directly and
 * compared with fixed numbers and texts, without a strand. Limits and unknown input get as much
 * attention as ordinary values.
 */
#include "datalink/settings/enums_collection.h"
#include "energymod/plant/standard/choice_lists.h"
#include "energymod/plant/standard/reference_plants.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/standard/texts.h"
#include "support/support.h"

namespace plant {
namespace {

using namespace testing_support;
using testing::ElementsAre;

TEST(Interpolation, BlendsClampsAndExtendsOnAxesOfAnyOrder) {
    // The first axis runs along the inner lists: at 2 on the second axis, 30 gives 60, 10 gives 20
    // and 20 gives 30.
    const CInterPol table({{30, 10, 20}, {2, 1}, {{60, 20, 30}, {6, 2, 3}}});
    // At 15 the two lists give 25 and 2.5; halfway between them lies 13.75.
    EXPECT_FLOAT_EQ(table.f(15, 1.5), 13.75);
    EXPECT_FLOAT_EQ(table.f(0, 0), 2);
    EXPECT_FLOAT_EQ(table.f(99, 99), 60);
    // With `true` the last segment is extended instead of held: from 2 at 10 and 3 at 20 it
    // reaches 1 at 0.
    EXPECT_FLOAT_EQ(table.f(0, 1, true), 1);
    EXPECT_FLOAT_EQ(table.f(40, 1, true), 9);
    EXPECT_FLOAT_EQ(CInterPol({{1}, {1}, {{7}}}).f(5, 5, true), 7);
    EXPECT_THROW(CInterPol({{1, 2}, {1}, {{7}}}), core::Error);
}

TEST(StandardTables, GiveThePublishedValues) {
    EXPECT_NEAR(T5_1_tm(1.3f, 70, 55), 45.7422, 1e-4);
    EXPECT_NEAR(PumpeLaufzeit(PlantKind::HotWater, 150), 12.479, 1e-3);
    // The running time is capped at the hours of a day.
    EXPECT_EQ(PumpeLaufzeit(PlantKind::HotWater, 50000), 24);
    EXPECT_FLOAT_EQ(tabWPfdt.f(7, 10), 1.031);
    EXPECT_FLOAT_EQ(tabWPfdt.f(15, 3), 0.877);
    EXPECT_FLOAT_EQ(tabVolllaststunden.f(100, 0.1f), 5119);
    // Equal flow and return temperatures are refused, and the message must name both.
    EXPECT_THAT(errorOf([] { T5_1_tm(1.3f, 55, 55); }).description(), HasText("(tv=55 |  tr=55)"));
    // A spread on a class limit belongs to the narrower class.
    for (const auto& [flow, back, spreadClass] : {std::tuple(90, 70, 1), {70, 55, 2}, {75, 65, 3}, {70, 63, 4}})
        EXPECT_EQ(SpreizungsKlasse(flow, back), spreadClass) << flow << '/' << back;

    // The function may change this argument. The power is 0.48 on both sides of 0.8, so the switch
    // to direct current shows here alone.
    Current current = Current::Alternating;
    EXPECT_EQ(T52_5_PVenti(VentilationUnit::Central, 0.79f, current), 0.48f);
    EXPECT_EQ(current, Current::Alternating);
    EXPECT_EQ(T52_5_PVenti(VentilationUnit::Central, 0.8f, current), 0.48f);
    EXPECT_EQ(current, Current::Direct);
}

TEST(ChoiceLists, KeepTheirOrderAndWording) {
    datalink::CEnumsCollection bases;
    FillEnumColCalcValue(bases, {true, true, true});
    std::vector<int> order;
    for (const auto& entry : bases.GetDicEnums())
        order.push_back(entry.value);
    // The list is not sorted by value: 4 stands before 3.
    EXPECT_THAT(order, ElementsAre(0, 1, 2, 4, 3));

    datalink::CEnumsCollection controls;
    FillEnumColRegelung(controls, EmitterSystem::Floor);
    EXPECT_EQ(controls.GetDescription(2), "Zweipunktregler, Schaltdifferenz 1K");
    // Hot water has no emitter systems to choose from, which is an error, not an empty list.
    EXPECT_EQ(errorOf([&] { FillEnumColSystem(controls, PlantKind::HotWater); }).number(), 1009);

    EXPECT_EQ(ErzeugerEnumToStr(GeneratorKind::WaterWaterPump), "Wasser/Wasser-WP");
    // A number without a generator kind gives an empty text and does not throw.
    EXPECT_EQ(ErzeugerEnumToStr(GeneratorKind{18}, true), "");
    EXPECT_EQ(EinbauortEnumToStr(Location::Roof, true), "ausserhalb der thermischen Hülle (Dach)");
    EXPECT_EQ(EinbauortEnumToStr(Location::Roof, false, true), "ausserh. th. Hülle (Dach)");
    datalink::CEnumsCollection places;
    FillEnumColEinbauort(places, true, false);
    order.clear();
    for (const auto& entry : places.GetDicEnums())
        order.push_back(entry.value);
    EXPECT_THAT(order, ElementsAre(1, 3, 2));
}

TEST(ReferencePlants, InterpolateWhatIsKnownAndInventNothing) {
    using enum ReferenceQuantity;
    EXPECT_EQ(referencePlantIds().size(), 79);
    EXPECT_NEAR(*GetAnlageTable("A01", ExpenditureFactor).at(125, 45), 1.75, 1e-5);
    EXPECT_NEAR(*GetAnlageTable("A01", AuxiliaryEnergy).at(125, 70), 3.6, 1e-5);
    EXPECT_EQ(GetAnlageTable("01", ExpenditureFactor).at(15000, 35), 1.41f);
    // A temperature the table cannot serve gives no value, whereas the large area above still
    // finds one.
    EXPECT_EQ(GetAnlageTable("01", ExpenditureFactor).at(150, 41), std::nullopt);
    // A plant can list its areas and yet have no values, so the areas alone prove nothing.
    EXPECT_EQ(GetAnlageTable("A10", HeatEnergy).areas.size(), 8);
    EXPECT_FALSE(GetAnlageTable("A10", HeatEnergy).hasValues());
    // Ids are matched with their case: "a01" is not "A01".
    EXPECT_EQ(GetAnlageTable("a01", HeatEnergy).at(150, 40), std::nullopt);

    // "Anlage" before the number puts an A in front of the id, a bare leading number stays as it
    // is, and a lower-case "anlage" is not recognised.
    for (const auto& [name, id] : {std::pair("Anlage 61a nach DIN 4701-10 Beiblatt 1", "A61a"),
                                   {"Anlage 07 nach DIN", "A07"},
                                   {"06 - dez. el. Direkthzg.", "06"},
                                   {"anlage 01", ""}})
        EXPECT_EQ(AnlageNameToID(name), id);
}

}  // namespace
}  // namespace plant
