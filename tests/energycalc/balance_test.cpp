/*
 * Checks the calculation of a building in memory, without a database: a fixture fills plain rows,
 * hands them to calcVariante, calcFassade or calcBauteil, and compares the returned results. The
 * calculation also writes into the rows it is given, so several tests read the rows back after the
 * call. The project, the element calculator and the message frame reach the calculation through
 * one shared setting, which sees later changes to them. Two tests at the end need no building and
 * check the utilisation formula and the climate tables alone.
 */
#include "corelib/messages/frame.h"
#include "energycalc/balance/component.h"
#include "energycalc/balance/monthly_balance.h"
#include "energycalc/balance/variant.h"
#include "energycalc/calc.h"
#include "partscalc/physics/element_calculator.h"
#include "support/environment.h"
#include "support/support.h"

namespace energycalc {
namespace {

using namespace testing;
using namespace testing_support;

/// For buildings whose values are all typed.
class NoElements : public partscalc::ElementSource {
    using Key = const partscalc::ElementKey&;
    // Empty answers from these six functions mean that no area, U-value or layer can come from an
    // element, so results rest on what a test puts into its rows.
    std::optional<partscalc::BtBaustoff_t_> material(partscalc::BtBsGroup_t_, const QString&) override { return {}; }
    std::optional<partscalc::BtElement_t_> element(Key) override { return {}; }
    std::vector<partscalc::BtWandschicht_t_> layers(Key) override { return {}; }
    std::optional<partscalc::BtFensterTueren_t_> window(Key) override { return {}; }
    std::vector<partscalc::BtMehrflaechen_t_> parts(Key) override { return {}; }
    std::vector<partscalc::BtGroupBauteil_t_> members(Key) override { return {}; }
};

// GoogleTest builds a new fixture for each test, so changes to the project, variant or facade do
// not leak into the next one. Within a test they stay until they are assigned again.
class Building : public Test {
protected:
    // Appends a row for a single component and returns a reference into the facade's container.
    // Set further fields before the next call, because another emplace_back may move the rows.
    EvBauteil_t_& add(BtBauteilArt_t_ kind, EvBauteilTyp_t_ position, float area, float uValue,
                      ZqHimmelsrichtung_t_ direction = ZQ_HR_Sued, float tilt = 90) {
        EvBauteil_t_& component = facade.components.emplace_back();
        component.ElTyp = kind;
        component.eBauteilTyp = position;
        component.AnzBT = 1;
        component.A_BT = area;
        component.k_Wert = uValue;
        component.HiRichtu = direction;
        component.Neigung = tilt;
        return component;
    }
    // The flag marks the window's area for deduction from a wall, so the wall is entered with its
    // gross area.
    EvBauteil_t_& addWindow(EvBauteilTyp_t_ position, float area) {
        EvBauteil_t_& window = add(ZQ_BA_Aussenfenster, position, area, 1.3F);
        window.Flags = partscalc::ZQ_ABZUGSFLAECHE;
        window.gVergl = 0.6F;
        return window;
    }
    // The enclosing area is 400 m²: 20 of window, 100 − 20 of south wall, 80 of north wall, 120 of
    // roof and 100 of floor. Without the deduction it would be 420.
    void addHouse() {
        addWindow(EV_Aussenfenster, 20);
        add(ZQ_BA_Aussenwand, EV_Aussenwand, 100, 0.3F).AbsKoeff = 0.5F;
        add(ZQ_BA_Aussenwand, EV_Aussenwand, 80, 0.3F, ZQ_HR_Nord).AbsKoeff = 0.5F;
        add(ZQ_BA_Dach, EV_DachAussen, 120, 0.2F, ZQ_HR_Ost, 45).AbsKoeff = 0.8F;
        add(ZQ_BA_Fussboden, EV_FBErdeOhneRanddaemmung, 100, 0.35F, ZQ_HR_Horizontal, 0);
    }
    // Passes the single facade as a span of length one. Variant and facade go in as they stand, so
    // a test changes a field and calls again without rebuilding anything.
    VariantResults calculate() { return calcVariante(variant, {&facade, 1}, setting); }
    // Returns the numbers gathered so far and empties the list, so a second call reports just what
    // came in between.
    std::vector<int> messageNumbers() {
        std::vector<int> numbers;
        for (const corelib::CZqErrMsg& message : frame.messages())
            numbers.push_back(message.m_lNum);
        frame.startMessages();
        return numbers;
    }

    EvProjekt_t_ project;
    // The volume of 500 m³ leads to many expected values: a usable area of 0.32 · 500 = 160 m²
    // and, from it, 12.5 · 160 = 2000 kWh of hot water.
    EvVariante_t_ variant{.eFlag = EV_Nachtabschaltung, .fVolumen = 500, .fCWirk = 50, .fCWirkNacht = 18, .feP = 1.5};
    // With the house's floor of 100 m² this perimeter gives a floor dimension of 100 / (0.5 · 40)
    // = 5.
    Facade facade{{.fPerimeter = 40}};
    NoElements source;
    partscalc::ElementCalculator elements{source};
    corelib::ZqFrame_t_ frame;
    // Built from the members above, so it has to be declared after them: members are initialised
    // in the order of declaration.
    Setting setting{project, elements, frame};
};

// The expected values of whole buildings come from a separate calculation in double precision.
TEST_F(Building, AHouseMeetsTheIndependentCalculation) {
    addHouse();
    const VariantResults results = calculate();
    const Balance& balance = results.balance;
    // The entries hang together, which helps to trace a deviation: Q_T is H_T · 87.7152 = 155.5 ·
    // 87.7152, H'_T is 155.5 / 400 = 0.38875, H_V is 0.34 · 0.7 · 380 = 90.44, and Q_P is
    // (11401.52 + 2000) · 1.5 = 20102.28.
    const std::pair<const char*, double> expected[]{{"Q_h January", 2670.87985},
                                                    {"Q_h July", 0},
                                                    {"Q_h", 11401.52143},
                                                    {"Q_T", 13639.7136},
                                                    {"Q_V", 7932.96269},
                                                    {"Q_S", 5533.12166},
                                                    {"night set-back", 927.98911},
                                                    {"opaque gains", 695.03386},
                                                    {"typed Q_h", 11401.52143},
                                                    {"hot water", 2000},
                                                    {"mean utilisation", 0.72449},
                                                    {"H_T", 155.5},
                                                    {"H'_T", 0.38875},
                                                    {"H'_T allowed", 0.4875},
                                                    {"Q_P", 20102.28215},
                                                    {"Q_P specific", 125.63926},
                                                    {"Q_P allowed", 121.172},
                                                    {"A", 400},
                                                    {"A_N", 160},
                                                    {"window share", 1.0 / 15},
                                                    {"A/Ve", 0.8},
                                                    {"air change", 0.7},
                                                    {"H_V", 90.44}};
    // Paired with the expected values by position alone. The assertion below compares the lengths
    // and does not notice two swapped entries, so insert a new value at the same place in both
    // lists.
    const double found[]{balance.demand[0],
                         balance.demand[6],
                         balance.demand.year(),
                         balance.transmission.year(),
                         balance.ventilation.year(),
                         balance.solarGains.year(),
                         balance.setBack.year(),
                         balance.opaqueGains.year(),
                         results.fQh,
                         results.fQTW,
                         balance.utilisation.mean(),
                         results.envelope.HT,
                         results.specificHT,
                         results.maximumHT,
                         results.primaryEnergy.annual,
                         results.primaryEnergy.specific,
                         results.primaryEnergy.maximum,
                         results.fAUmfass,
                         results.fAN,
                         results.fFensterAnteil,
                         results.compactness,
                         results.airChange.total,
                         balance.HV};
    static_assert(std::size(found) == std::size(expected));
    // The tolerance is relative, about 0.14 kWh for Q_T. The small absolute part leaves room for
    // rounding where the expected value is 0, as for July.
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(found[i], expected[i].second, expected[i].second * 1e-5 + 1e-9) << expected[i].first;
    EXPECT_THAT(messageNumbers(), IsEmpty());

    // The setting sees the changed project without being rebuilt, and the year's solar gains fall
    // from 5533.12 to 4858.38.
    project.eFlag = EV_Fertighaeuser;
    EXPECT_NEAR(calculate().balance.solarGains.year(), 4858.3826, 0.01);

    // So light that it reaches the lowest temperature in winter nights.
    project = {.eGebaeudeart = EV_BueroVerwaltung};
    // The assignment before this one replaces the whole project, so the EV_Fertighaeuser flag is
    // gone again. With the capacity down from 18 to 2 the set-back saves 3695.65 instead of
    // 927.99.
    variant.fCWirkNacht = 2;
    EXPECT_NEAR(calculate().balance.setBack.year(), 3695.654, 0.01);
}

// The two rows start with different annex positions, and the facade row names no kind of annex.
// The calculation settles on one kind first and then writes the matching position into both rows,
// so their factors agree with the facade.
TEST_F(Building, AnInvalidAnnexKindIsCorrectedBeforeTheComponentsTakeIt) {
    facade.row = {.eFlag = EV_GlasvorbauFassade,
                  .fgWertVorbau = 0.6F,
                  .fF_F = 90,
                  .fA_Glasvorbau = 12,
                  .fAbsorptionsKoeffizient = 0.8F,
                  .fF_S = 0.9F};
    EvBauteil_t_& window = addWindow(EV_WandFensterGlasZwei, 4);
    window.fF_C = 1;
    window.Gl_Anteil = 70;
    add(ZQ_BA_Aussenwand, EV_WandFensterGlasSchutz, 20, 0.3F).AbsKoeff = 0.5F;

    const FacadeResults results = calcFassade(facade, 500, setting);
    EXPECT_THAT(facade.components, Each(Field(&EvBauteil_t_::eBauteilTyp, EV_WandFensterGlasEinfach)));
    EXPECT_NEAR(results.HT, 10, 1e-5);
    // Sun through a window behind the annex is counted among the annex gains. Counting it here as
    // well would credit it twice.
    EXPECT_EQ(results.windowPower[0], 0);
    EXPECT_NEAR(results.annexGains[0], 51.67238, 1e-4);
}

// Places one component in each kind of position, so that a row summed into the wrong class changes
// at least one of the figures below.
TEST_F(Building, AFacadeSumsItsClassesAndChargesThermalBridgesOutsideCurtainWalls) {
    facade.row = {.fPerimeter = 16, .eBruecken = BrueckenOhneNachweis};
    add(ZQ_BA_Aussenwand, EV_Aussenwand, 100, 0.3F);
    add(ZQ_BA_Aussenwand, EV_AussenwandVorhang, 20, 1);
    add(ZQ_BA_Innenwand, EV_BauteilOhneVerlust, 10, 0.5F);
    add(ZQ_BA_Dach, EV_DachAussen, 30, 0.2F, ZQ_HR_Sued, 45);
    add(ZQ_BA_Dach, EV_Dachgeschossdecke, 15, 0.2F, ZQ_HR_Sued, 0);
    add(ZQ_BA_Fussboden, EV_FBAufgestaendert, 40, 0.4F, ZQ_HR_Horizontal, 0);

    FacadeResults results = calcFassade(facade, 500, setting);
    // 100 + 20 + 30 + 15 + 40 = 205: the inner wall of 10 m² has no loss and does not count. The
    // bridge area also leaves out the curtain wall of 20 m², hence 185, and its surcharge is 185 ·
    // 0.1 = 18.5 W/K.
    EXPECT_DOUBLE_EQ(results.area, 205);
    EXPECT_DOUBLE_EQ(results.bridgeArea, 185);
    EXPECT_NEAR(results.HTBridges(), 18.5, 1e-5);
    // The flat top-floor ceiling is entered as a roof too, but its 15 m² are not inclined.
    EXPECT_DOUBLE_EQ(results.inclinedRoofArea, 30);
    EXPECT_DOUBLE_EQ(results.of(ComponentClass::Inner).area, 10);
    EXPECT_DOUBLE_EQ(results.of(ComponentClass::Inner).HT, 0);
    EXPECT_DOUBLE_EQ(results.groundArea, 40);
    EXPECT_DOUBLE_EQ(results.floorDimension, 5);
    EXPECT_DOUBLE_EQ(results.floorResistance, 0);
    // The ceiling is reduced by 0.8 and the raised floor by 0.9, since both lose less than a
    // surface at the full temperature difference. The sum is 30 + 20 + 6 + 2.4 + 14.4 + 18.5 =
    // 91.3 W/K.
    EXPECT_NEAR(results.HT, 30 + 20 + 6 + 15 * 0.2 * 0.8 + 40 * 0.4 * 0.9 + 18.5, 1e-4);
    // The year's degree-days of the reference climate: Σ (19 − θ_e) · 0.024 · d.
    EXPECT_NEAR(results.annualLoss(), results.HT * 87.7152, 1e-5 * results.HT);

    // Here the surcharge is taken from the row instead of being a fixed one: 185 · 0.02 = 3.7.
    facade.row.eBruecken = BrueckenBerechnet;
    facade.row.fdUWB = 0.02F;
    EXPECT_NEAR(calcFassade(facade, 500, setting).HTBridges(), 3.7, 1e-5);
    facade.row.eBruecken = EvWaermebruecke_t_(3);
    EXPECT_THAT(errorOf([&] { calcFassade(facade, 500, setting); }).description(), HasText("unknown eBruecken"));
    facade.row.eBruecken = BrueckenMitNachweis;
    add(ZQ_BA_Last, EV_Aussenwand, 1, 1);
    EXPECT_THAT(errorOf([&] { calcFassade(facade, 500, setting); }).description(), HasText("unknown eBauteilArt"));
    // The surcharge for BrueckenMitNachweis would be stored in this field. Since the calculation
    // threw on the unknown kind of component, the row keeps its old value.
    EXPECT_FLOAT_EQ(facade.row.fdUWB, 0.02F);
}

TEST_F(Building, WindowsTakeTheUsualFactorsAndOpaqueSurfacesLoseToTheSky) {
    struct Case {
        EvBauteil_t_ component;
        double januaryWindow;
        double january;  ///< opaque
        double december;
        float gValue;  ///< cleared for all but windows, which have 1 where none is given
    };
    // Returns a copy, so the cases stay valid when the next add moves the facade's rows. The net
    // area is set by hand because calcBauteil is called directly, without the facade step that
    // deducts windows.
    const auto component = [&](BtBauteilArt_t_ kind, EvBauteilTyp_t_ position, float area, float uValue,
                               ZqHimmelsrichtung_t_ direction, float tilt, float absorption) {
        EvBauteil_t_ row = add(kind, position, area, uValue, direction, tilt);
        row.A_Netto = area;
        row.AbsKoeff = absorption;
        row.gVergl = 0.6F;
        return row;
    };
    EvBauteil_t_ window = component(ZQ_BA_Aussenfenster, EV_Aussenfenster, 2, 1.3F, ZQ_HR_Sued, 90, 0);
    window.gVergl = 0;
    // The window yields January's 56 times 2 · 0.9 · 0.7 · 0.9 = 1.134. The wall gains 10 · 0.3 ·
    // 0.04 · (0.5 · 56 − 20) = 0.96; the horizontal roof faces the whole sky, and 10 · 0.2 · 0.04
    // · (0.5 · 33 − 40) = −1.88 is a loss. The door absorbs nothing, and the wall to an unheated
    // room sees no sun, so both stay at 0.
    const Case cases[]{
        {window, 56 * 1.134, 0, 0, 1},
        {component(ZQ_BA_Aussenwand, EV_Aussenwand, 10, 0.3F, ZQ_HR_Sued, 90, 0.5F), 0, 0.96, -0.42, 0},
        {component(ZQ_BA_Dach, EV_DachAussen, 10, 0.2F, ZQ_HR_Horizontal, 0, 0.5F), 0, -1.88, -2.32, 0},
        {component(ZQ_BA_Aussentuere, EV_Aussentuer, 2, 1.8F, ZQ_HR_Sued, 90, 0), 0, 0, 0, 0},
        {component(ZQ_BA_Aussenwand, EV_WandDeckeUnbeheizt, 10, 0.3F, ZQ_HR_Sued, 90, 0.5F), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component.eBauteilTyp);
        // calcBauteil writes factors and the loss into its row, so it gets a copy of the constant
        // case.
        EvBauteil_t_ row = c.component;
        const SolarGains gains = calcBauteil(row, {}, setting);
        EXPECT_NEAR(gains.window[0], c.januaryWindow, 1e-4);
        EXPECT_NEAR(gains.opaque[0], c.january, 1e-5);
        EXPECT_NEAR(gains.opaque[11], c.december, 1e-5);
        EXPECT_FLOAT_EQ(row.fHTrans, row.A_Netto * row.k_Wert * row.fFx);
        EXPECT_EQ(row.gVergl, c.gValue);
    }
    calcBauteil(window, {}, setting);
    const std::vector<float> factors{window.fF_S, window.Gl_Anteil, window.gVergl, window.fF_C};
    // In order: shading by surroundings 0.9, glazed share 70 percent, g-value 1 and sun protection
    // 1. These were filled in because the window came with none of them.
    EXPECT_THAT(factors, ElementsAre(0.9F, 70, 1, 1));

    EvBauteil_t_ head = add(ZQ_BA_Aussenwand, EV_Aussenwand, 10, 0);
    head.element.Gruppe = partscalc::ZQ_GR_ElementGruppe;
    // Stale results are planted so that the check sees them cleared. The head of a group stands
    // for its members and must carry no loss of its own, or the group would count twice.
    head.fHTrans = head.fFx = head.fReserve = 1;
    calcBauteil(head, {}, setting);
    EXPECT_EQ(head.fHTrans + head.fFx + head.fReserve, 0);
    EXPECT_THAT(messageNumbers(), IsEmpty());
}

TEST_F(Building, AirChangeAndAirVolumeFollowTheBuilding) {
    struct Case {
        std::int32_t flags;
        EvLuftAnlage_t_ plant;
        double total;
        double byPlant;
    };
    // The plant counts only once the airtightness test is passed: without the flag the first case
    // stays at 0.7 although it has a plant. With it, 0.4 comes from the plant and the rest by
    // leakage, 0.15 for exhaust alone and 0.2 for supply and exhaust.
    for (const Case& c : {Case{0, EV_ZuUndAbluftAnlage, 0.7, 0}, Case{EV_Dichtheitspruefung, EV_KeineAnlage, 0.6, 0},
                          Case{EV_Dichtheitspruefung, EV_AbluftAnlage, 0.55, 0.4},
                          Case{EV_Dichtheitspruefung, EV_ZuUndAbluftAnlage, 0.6, 0.4}}) {
        variant.eFlag = c.flags;
        variant.eLuftAnlage = c.plant;
        const AirChange airChange = calcLuftwechselVariante(variant);
        EXPECT_DOUBLE_EQ(airChange.total, c.total) << c.plant;
        EXPECT_DOUBLE_EQ(airChange.plant, c.byPlant) << c.plant;
    }
    // The last case has left the EV_Dichtheitspruefung flag set, so the plant is looked at and the
    // unknown value is refused.
    variant.eLuftAnlage = EvLuftAnlage_t_(3);
    EXPECT_THAT(errorOf([&] { calcLuftwechselVariante(variant); }).description(), HasText("unknown eLuftAnlage"));

    variant = {.fVolumen = 500};
    project.nVollgeschosse = 3;
    calculate();
    // Up to three full storeys the air volume is 0.76 · 500 = 380, from four on 0.8 · 500 = 400.
    // The result is written into the variant.
    EXPECT_FLOAT_EQ(variant.fNettoVolumen, 380);
    project.nVollgeschosse = 4;
    calculate();
    EXPECT_FLOAT_EQ(variant.fNettoVolumen, 400);
    project.eAnforderung = EvAnforderung_t_(2);
    EXPECT_THAT(errorOf([&] { calculate(); }).description(), HasText("unknown eAnforderung"));
}

TEST_F(Building, ATypedHeatingDemandLeavesTheFacadesAndTheBalanceOut) {
    addHouse();
    // Replaces the flags rather than adding to them, so the night set-back is off as well.
    variant.eFlag = EV_QHUser;
    variant.fQh = 10000;
    const VariantResults results = calculate();
    EXPECT_FALSE(results.balanced);
    EXPECT_EQ(results.envelope.HT, 0);
    EXPECT_THAT(facade.components, Each(Field(&EvBauteil_t_::fHTrans, 0)));
    EXPECT_EQ(variant.fAUmfass, 0);
    EXPECT_EQ(results.specificHT + results.maximumHT + results.primaryEnergy.maximum, 0);
    EXPECT_FLOAT_EQ(results.fQh, 10000);
    // The typed demand still runs through the primary energy: (10000 + 2000) · 1.5 = 18000. The
    // limits above are 0 because no enclosing area was calculated to derive them from.
    EXPECT_NEAR(results.primaryEnergy.annual, (10000 + 12.5 * 160) * 1.5, 1e-3);
    EXPECT_DOUBLE_EQ(results.airChange.total, 0.7);
}

TEST_F(Building, LimitsKeepToTheirBandsAtTheEdges) {
    struct Case {
        float area;
        EvProjekt_t_ project;
        EvHeizung_t_ heating;
        float windowShare;
        double maximumHT;
        double maximumEnergy;
    };
    const EvProjekt_t_ office{.eGebaeudeart = EV_BueroVerwaltung};
    // With 500 m³ the areas give an A/V of 0.2, 0.5, 1.05 and 0.6, on and beyond the ends of the
    // band. At 0.5 the limit is 0.3 + 0.15 / 0.5 = 0.6; at 1.05 it stops at 0.44. The existing
    // monolithic building gets 0.6 · 1.4 = 0.84 and 98.985 · 1.03 · 1.4. A share of 0.3F must
    // still fall in the lower window band, although as a double it lies just above 0.3. A limit of
    // 0 means that there is none.
    const Case cases[]{
        {100, {}, EV_Heizkessel, 0, 1.05, 76.4},
        {250, {}, EV_Heizkessel, 0, 0.6, 98.985},
        {525, {}, EV_ElSpeicherheizsystem, 0, 0.44, 140.4},
        {250, {.eBauart = EV_Bestehend, .eFlag = EV_Monolitisch}, EV_Heizkessel, 0, 0.84, 101.95455 * 1.4},
        {250, {}, EV_KraftWaerme, 0, 0.6, 0},
        {300, office, EV_Heizkessel, 0.3F, 0.55, 24.36},
        {300, office, EV_Heizkessel, 0.35F, 0.75, 24.36},
        {300, office, EV_Einzelfeuerstaetten, 0.35F, 0.418, 0},
        {250, {.eAnforderung = EV_NiedrigeTemperatur}, EV_Heizkessel, 0, 0.73, 0},
        {0, {}, EV_Heizkessel, 0, 0, 0},
    };
    // Area, usable area and window share are taken as typed, so no components are needed to reach
    // an exact edge.
    variant.eFlag = EV_AnUser | EV_AUmfassUser | EV_AFensterAnteil;
    variant.fAN = 150;
    for (const Case& c : cases) {
        // The difference of addresses is the index of the case, which works because the loop binds
        // by reference.
        SCOPED_TRACE(&c - cases);
        project = c.project;
        variant.fAUmfass = c.area;
        variant.eHeizung = c.heating;
        variant.fFensterAnteil = c.windowShare;
        const VariantResults results = calculate();
        EXPECT_NEAR(results.maximumHT, c.maximumHT, 1e-6);
        EXPECT_NEAR(results.primaryEnergy.maximum, c.maximumEnergy, 1e-5);
    }
}

TEST_F(Building, GroundFactorsKeepToTheirBandsAtTheEdges) {
    // 81 / (0.5 · 32.4) is 5, the edge of a band. As a float 32.4 lies slightly above its decimal
    // value, which pulls the quotient a hair below 5; it must still get 0.4 · 1.15 = 0.46 and not
    // the lower band's factor.
    facade.row = {.fPerimeter = 32.4F, .eFlag = EV_GrundwasserFliessend};
    add(ZQ_BA_Fussboden, EV_FBErdeOhneRanddaemmung, 81, 1);
    EXPECT_FLOAT_EQ(calcFassade(facade, 500, setting).floorDimension, 5);
    EXPECT_FLOAT_EQ(facade.components[0].fFx, 0.46F);

    // Without a perimeter there is nothing to divide by. The floor then gets the factor of the
    // band below 5, and a message says so.
    facade.row.fPerimeter = 0;
    calculate();
    EXPECT_FLOAT_EQ(facade.components[0].fFx, 0.45F * 1.15F);
    EXPECT_THAT(messageNumbers(), ElementsAre(EVCALC_RE_NO_PERIMETER));
}

TEST_F(Building, ASmallNewBuildingIsOnlyCheckedForItsUValues) {
    // 100 m³ is the largest volume that still counts as small; 100.5 below already gets the full
    // balance.
    variant.fVolumen = 100;
    add(ZQ_BA_Aussenwand, EV_Aussenwand, 20, 0.45F);
    add(ZQ_BA_Dach, EV_DachAussen, 10, 0.3F);
    add(ZQ_BA_Dach, EV_DachAussen, 20, 0.28F, ZQ_HR_Horizontal, 0);
    const VariantResults results = calculate();

    ASSERT_EQ(frame.messages().size(), 1U);
    // Wall and steep roof sit exactly on their limits of 0.45 and 0.3 and pass. The flat roof
    // alone exceeds its own, 0.28 against 0.25.
    EXPECT_THAT(frame.messages()[0].m_colDbFieldList, ElementsAre("", "", 3, 0.28F, 0.25F));
    EXPECT_NEAR(results.maximumHT, 0.73, 1e-6);
    EXPECT_EQ(results.airChange.total + results.fQh + results.fQTW + results.primaryEnergy.annual, 0);

    frame.startMessages();
    variant.fVolumen = 100.5;
    EXPECT_GT(calculate().fQh, 0);
    EXPECT_THAT(messageNumbers(), IsEmpty());
}

TEST_F(Building, IrradianceFollowsTheTiltClassAndImplausiblePositionsAreReported) {
    struct Case {
        ZqHimmelsrichtung_t_ direction;
        float tilt;
        double january;
        std::vector<int> messages;
    };
    // South tilts at the edges 37.5, 52.5 and 75 belong to the steeper class: 37.5 gives 57 and
    // not the 51 of the class below. An implausible tilt is reported but still yields a value,
    // while an unknown direction yields 0.
    for (const Case& c : std::vector<Case>{{ZQ_HR_Sued, 20, 51, {EVCALC_RW_NEIGUNG_WRONG}},
                                           {ZQ_HR_Sued, 37.5, 57},
                                           {ZQ_HR_Sued, 52.5, 60},
                                           {ZQ_HR_Sued, 75, 56},
                                           {ZQ_HR_Horizontal, 30, 33},
                                           {ZQ_HR_Horizontal, 30.5, 33, {EVCALC_RW_NEIGUNG_HO_WRONG}},
                                           {ZQ_HR_Unbekannt, 0, 0, {EVCALC_RE_NO_HIRI}}}) {
        const EvBauteil_t_& roof = add(ZQ_BA_Dach, EV_DachAussen, 1, 1, c.direction, c.tilt);
        EXPECT_EQ(getStrahlungBauteil(roof, setting)[0], c.january) << c.tilt;
        EXPECT_EQ(messageNumbers(), c.messages) << c.tilt;
    }
}

TEST_F(Building, MissingVolumeAreaOrCapacityNeverGivesNaN) {
    // Rejects infinities as well as NaN, so a division by zero shows up either way.
    const auto isFinite = Truly([](float value) { return std::isfinite(value); });
    EXPECT_THAT(calculate().toArray(), Each(isFinite));
    addHouse();
    variant.eFlag |= EV_AnUser;
    variant.fAN = variant.fCWirk = variant.fCWirkNacht = 0;
    EXPECT_THAT(calculate().toArray(), Each(isFinite));
    // A typed usable area of 0 is replaced by 0.32 · 500 = 160, and the variant keeps that value.
    EXPECT_EQ(variant.fAN, 160);
    EXPECT_EQ(variant.fQTW, 0);

    variant = {};
    // The facade still holds the house, yet without a volume the results are all 0 and one message
    // explains why.
    EXPECT_THAT(calculate().toArray(), Each(0));
    EXPECT_THAT(messageNumbers(), ElementsAre(EVCALC_RE_NO_VOLUMEN));
}

TEST(Utilisation, IsContinuousAtOneAndSurvivesHugeGains) {
    // At 1 the general formula (1 − γ^a) / (1 − γ^(a+1)) becomes 0 / 0, so its limit a / (a + 1) =
    // 2/3 is needed. For γ = 3 and a = 1 the formula gives −2 / −8 = 0.25.
    EXPECT_DOUBLE_EQ(utilisation(1, 2), 2.0 / 3);
    EXPECT_NEAR(utilisation(1.001, 2), 2.0 / 3, 1e-3);
    EXPECT_DOUBLE_EQ(utilisation(3, 1), 0.25);
    // 1e6 to the power of 200 overflows a double, and infinity by infinity would be NaN. The
    // expected value is the limit 1 / γ.
    EXPECT_DOUBLE_EQ(utilisation(1e6, 200), 1e-6);
}

TEST(Climate, GivesWhatIsKnownAndRefusesWhatIsNoClimate) {
    // Months count from 1 here, while the monthly results of the balance count from 0.
    EXPECT_EQ(ZqCalc::Aussentemp(EvZone_Garmisch_P, 12), -2.7F);
    EXPECT_EQ(ZqCalc::Strahlung(EvZone_Deutschland, 6, ZQ_HR_Horizontal, 0), 256);
    EXPECT_EQ(ZqCalc::Strahlung(EvZone_Deutschland, 6, ZQ_HR_Horizontal, 2), 0);
    EXPECT_EQ(ZqCalc::Strahlung(EvZone_Norderney, 2, ZQ_HR_Sued, 0), 83);
    // An unknown value is nullopt and must not be mistaken for the known 0 of the horizontal
    // direction above.
    EXPECT_EQ(ZqCalc::Strahlung(EvZone_Norderney, 2, ZQ_HR_Sued, 1), std::nullopt);
    EXPECT_THROW(ZqCalc::Aussentemp(EvZone_LAST, 1), core::Error);
    EXPECT_THAT(errorOf([] { ZqCalc::Strahlung(EvZone_Hof, 1, ZQ_HR_Normal, 0); }).description(),
                HasText("unknown eHimmelsrichtung"));
}

}  // namespace
}  // namespace energycalc
