/*
 * Exercises the functions behind the generator grid on a strand that no table holds. A helper
 * plays the page: it writes a cell, has the edit carried into the strand and fills the rows anew
 * from it. The tests then compare both sides, the generators in the strand and the rows, lists and
 * locks derived from them. Edits build on one another, so their order matters: a peak generator,
 * for instance, is switched on after a base that takes one.
 */
#include "corelib/xml/document.h"
#include "energymod/plant/strand/generator_grid.h"
#include "plant_fixture.h"

namespace plant {
namespace {

using enum GeneratorKind;
using Col = GeneratorRow::Column;

/// A lone strand and its grid, edited as the generation page does.
struct Grid {
    // The rows are filled at once because `set` and `offered` work on them, and an edit needs the
    // complete grid, not a single row.
    explicit Grid(PlantKind kind) : strand(kind) { rows = FillErzeugerGrid(strand); }

    // Takes enum codes for the three list columns. For another column the row stays as it is, so
    // typed numbers are written to `rows` by the test itself, as in
    // DirectInputTakesTheTypedResults.
    void set(Slot slot, Col column, int value) {
        // A slot is also a row index: base 0, peak 1, solar 2.
        GeneratorRow& row = rows[static_cast<std::size_t>(slot)];
        if (column == Col::CalcValue)
            row.basis = static_cast<Basis>(value);
        else if (column == Col::Art)
            row.kind = static_cast<GeneratorKind>(value);
        else if (column == Col::Carrier_)
            row.carrier = static_cast<Carrier>(value);
        // The call gets the column and slot but not the new value, so the row must already hold
        // it.
        EditErzeugerGrid(column, slot, rows, strand);
        // One edit can change other rows. District heat as base, for example, sets the peak row
        // back to Ignored, and without this refill the test would still see the old row.
        rows = FillErzeugerGrid(strand);
    }
    // Asks the strand, not the rows, so it shows what an edit really left there; an empty slot
    // gives None.
    GeneratorKind kindIn(Slot slot) const { return ErzeugerTypByID(strand.Erzeuger, slot); }
    // Keeps the values in list order and drops their texts, so a comparison also fixes the order
    // in which the choices appear.
    std::vector<int> offered(Col column, Slot slot) const {
        std::vector<int> values;
        for (const auto& [value, text] : FetchDLItems(column, slot, rows, strand))
            values.push_back(value);
        return values;
    }

    LoneStrand strand;
    GeneratorRows rows;
};

TEST(GeneratorGrid, ShowsTheFixedPlacesAndTheGeneratorsInTheirRows) {
    Grid heating(H);
    EXPECT_EQ(heating.rows[0].label, "1 - Grundlast");
    EXPECT_EQ(heating.rows[0].kind, Boiler);
    EXPECT_EQ(heating.rows[0].carrier, Carrier::Oil);
    EXPECT_FLOAT_EQ(heating.rows[0].fp, 1.1f);
    EXPECT_FLOAT_EQ(heating.rows[0].alpha, 1);
    EXPECT_EQ(heating.rows[1].basis, Basis::Ignored);
    EXPECT_EQ(heating.rows[2].kind, Solar);

    // The same place means something else in ventilation: row 1, the peak generator's place in
    // heating, is the air-to-air heat pump here.
    const Grid air(L);
    EXPECT_EQ(air.rows[1].label, "L/L-WP");
    EXPECT_EQ(air.rows[1].kind, AirAirPump);
    EXPECT_FLOAT_EQ(air.rows[0].alpha, 0);
}

TEST(GeneratorGrid, ABoilerOrHeatNetworkAsBaseEndsThePeakGenerator) {
    Grid heating(H);
    heating.set(Slot::Base, Col::Art, code(BrineWaterPump));
    // Switching the peak on names no kind; a boiler is what the grid puts there.
    heating.set(Slot::Peak, Col::CalcValue, code(Basis::Standard));
    EXPECT_EQ(heating.kindIn(Slot::Peak), Boiler);
    EXPECT_EQ(heating.rows[0].carrier, Carrier::Electricity);

    heating.set(Slot::Base, Col::Art, code(AirWaterPump));
    EXPECT_EQ(heating.kindIn(Slot::Peak), Boiler);
    // District heat ends the peak, while the change from brine to air as heat source above left it
    // alone. The strand and the row must both show this.
    heating.set(Slot::Base, Col::Art, code(DistrictHeat));
    EXPECT_EQ(heating.kindIn(Slot::Peak), None);
    EXPECT_EQ(heating.rows[0].carrier, Carrier::DistrictFossil);
    EXPECT_EQ(heating.rows[1].basis, Basis::Ignored);

    // Heat pumps keep the peak generator; any other base ends it, yet a heat network takes a new one.
    for (const auto& [base, keeps, takesNew] : {std::tuple(WaterWaterPump, true, true),
                                                {AirWaterPump, true, true},
                                                {ExhaustWaterPump, true, true},
                                                {Boiler, false, false},
                                                {Electric, false, false},
                                                {DistrictHeat, false, true},
                                                {Cogeneration, false, true}}) {
        SCOPED_TRACE(code(base));
        // A new grid for each base, since the peak lost to one base would falsify the next case.
        Grid grid(H);
        grid.set(Slot::Base, Col::Art, code(BrineWaterPump));
        grid.set(Slot::Peak, Col::CalcValue, code(Basis::Standard));
        grid.set(Slot::Base, Col::Art, code(base));
        // For district heat the slot is None here, yet the next check finds its CalcValue cell
        // open. For a boiler it is None and locked.
        EXPECT_EQ(grid.kindIn(Slot::Peak), keeps ? Boiler : None);
        EXPECT_EQ(!FetchReadOnlyCells(Slot::Peak, grid.rows, grid.strand)[Col::CalcValue], takesNew);
    }

    // A gas-fired storage water heater keeps the peak in the grid, takes no new one, and the strand check drops it.
    Grid water(TW);
    water.set(Slot::Base, Col::Art, code(BrineWaterPump));
    water.set(Slot::Peak, Col::CalcValue, code(Basis::Standard));
    water.set(Slot::Base, Col::Art, code(GasStorage));
    // Shows that the edit alone does not remove the peak, although its cell is already locked.
    EXPECT_EQ(water.kindIn(Slot::Peak), Boiler);
    EXPECT_TRUE(FetchReadOnlyCells(Slot::Peak, water.rows, water.strand)[Col::CalcValue]);
    // This is the step that removes it. The rows are not refilled afterwards; `kindIn` reads the
    // strand and needs no refill.
    water.strand.Refresh();
    EXPECT_EQ(water.kindIn(Slot::Peak), None);
}

// Sends an edited strand through XML into a second one and compares the rows of both, so a value
// that the file loses or alters shows up as a difference.
TEST(GeneratorGrid, AStrandReadAgainShowsTheRowsAsTheyWereEdited) {
    struct Edit {
        Slot slot;
        Col column;
        int value;
    };
    // Within a case the kind comes before the carrier, because a new kind brings its own carrier:
    // district heat starts as DistrictFossil and would overwrite a DistrictRenewable set earlier.
    const struct {
        PlantKind kind;
        std::vector<Edit> edits;
    } cases[] = {
        {H, {{Slot::Base, Col::Carrier_, code(Carrier::NaturalGas)}}},
        {H, {{Slot::Base, Col::Art, code(BrineWaterPump)}, {Slot::Peak, Col::CalcValue, code(Basis::Standard)}}},
        {H,
         {{Slot::Base, Col::Art, code(Cogeneration)},
          {Slot::Base, Col::Carrier_, code(Carrier::CogenerationRenewable)},
          {Slot::Peak, Col::CalcValue, code(Basis::Standard)}}},
        {H, {{Slot::Base, Col::Art, code(Electric)}}},
        {TW, {{Slot::Base, Col::Art, code(GasStorage)}}},
        {TW,
         {{Slot::Base, Col::Art, code(DistrictHeat)},
          {Slot::Base, Col::Carrier_, code(Carrier::DistrictRenewable)},
          {Slot::Peak, Col::CalcValue, code(Basis::Standard)}}},
        {L, {{Slot::Base, Col::CalcValue, code(Basis::Manual)}, {Slot::Solar, Col::CalcValue, code(Basis::Standard)}}},
    };
    for (const auto& [kind, edits] : cases) {
        Grid edited(kind);
        for (const Edit& edit : edits)
            edited.set(edit.slot, edit.column, edit.value);
        // Both strands are refreshed before the comparison. Refresh can correct a strand, and
        // doing it on one side only would report such a correction as a loss in the file.
        edited.strand.Refresh();
        // `set` filled the rows before the refresh, so they are read once more.
        edited.rows = FillErzeugerGrid(edited.strand);
        // Must be of the same plant kind, as a strand that reads parts of another plant is reset.
        LoneStrand reopened(kind);
        reopened.importXML(edited.strand.createXML().XML());
        reopened.Refresh();
        const GeneratorRows shown = FillErzeugerGrid(reopened);
        for (std::size_t place = 0; place < shown.size(); ++place) {
            SCOPED_TRACE(testing::Message() << "plant " << code(kind) << ", row " << place);
            const GeneratorRow& before = edited.rows[place];
            const GeneratorRow& after = shown[place];
            EXPECT_EQ(after.basis, before.basis);
            EXPECT_EQ(after.kind, before.kind);
            EXPECT_EQ(after.carrier, before.carrier);
            EXPECT_FLOAT_EQ(after.fp, before.fp);
            EXPECT_FLOAT_EQ(after.alpha, before.alpha);
            EXPECT_FLOAT_EQ(after.e, before.e);
            EXPECT_FLOAT_EQ(after.qHE, before.qHE);
        }
    }
}

TEST(GeneratorGrid, SwitchingTheBaseOnMakesAnOilBoilerAndOffTakesThePeakAlong) {
    Grid water(TW);
    water.set(Slot::Base, Col::CalcValue, code(Basis::Ignored));
    // Ignored takes the generator out of the strand's list; it is not merely marked as off.
    EXPECT_FALSE(ExistErzeugerID(water.strand.Erzeuger, Slot::Base));
    water.set(Slot::Base, Col::CalcValue, code(Basis::Standard));
    EXPECT_EQ(water.kindIn(Slot::Base), Boiler);
    EXPECT_EQ(FindErzeugerByID(water.strand.Erzeuger, Slot::Base)->efpWE(), Carrier::Oil);

    water.set(Slot::Base, Col::Art, code(WaterWaterPump));
    water.set(Slot::Peak, Col::CalcValue, code(Basis::Standard));
    // Stops here without a peak, since the last check would otherwise pass with nothing having
    // been removed.
    ASSERT_EQ(water.kindIn(Slot::Peak), Boiler);
    water.set(Slot::Base, Col::CalcValue, code(Basis::Ignored));
    EXPECT_EQ(water.kindIn(Slot::Peak), None);
}

TEST(GeneratorGrid, DirectInputTakesTheTypedResults) {
    Grid heating(H);
    // The reference stays good because this test calls the edit function directly and does not
    // replace `rows`, which `set` would do.
    GeneratorRow& base = heating.rows[0];
    base.basis = Basis::Direct;
    // The row goes over to direct input first; the typed results follow in a second edit.
    EditErzeugerGrid(Col::CalcValue, Slot::Base, heating.rows, heating.strand);
    base.e = 1.05f;
    base.qHE = 0.5f;
    // One edit of column E carries over both numbers, the row's e and its qHE.
    EditErzeugerGrid(Col::E, Slot::Base, heating.rows, heating.strand);
    const GeneratorPtr boiler = FindErzeugerByID(heating.strand.Erzeuger, Slot::Base);
    EXPECT_FLOAT_EQ(boiler->egWE(), 1.05f);
    EXPECT_FLOAT_EQ(boiler->qgHE(), 0.5f);
}

TEST(GeneratorGrid, ListsOfferWhatFitsThePlaceAndTheKind) {
    Grid heating(H);
    EXPECT_EQ(heating.offered(Col::Art, Slot::Base),
              (std::vector{code(Boiler), code(Electric), code(BrineWaterPump), code(WaterWaterPump), code(AirWaterPump),
                           code(ExhaustWaterPump), code(DistrictHeat), code(Cogeneration)}));
    // The peak place offers just two of the eight kinds that the base place offers.
    EXPECT_EQ(heating.offered(Col::Art, Slot::Peak), (std::vector{code(Boiler), code(Electric)}));
    EXPECT_EQ(heating.offered(Col::CalcValue, Slot::Solar),
              (std::vector{code(Basis::Ignored), code(Basis::Standard), code(Basis::Direct)}));
    EXPECT_EQ(heating.offered(Col::Carrier_, Slot::Base),
              (std::vector{code(Carrier::Oil), code(Carrier::NaturalGas), code(Carrier::LiquidGas)}));

    // The peak list also depends on the base: with cogeneration, Electric drops out and the boiler
    // remains.
    heating.set(Slot::Base, Col::Art, code(Cogeneration));
    EXPECT_EQ(heating.offered(Col::Art, Slot::Peak), std::vector{code(Boiler)});

    Grid water(TW);
    // Set on the strand directly, which the list reads. With free ventilation the exhaust air pump
    // is missing below, while the gas storage heater, not offered for heating, appears.
    water.strand.eLuftAnlage = AirSystem::Free;
    EXPECT_EQ(water.offered(Col::Art, Slot::Base),
              (std::vector{code(Boiler), code(Electric), code(GasStorage), code(BrineWaterPump), code(WaterWaterPump),
                           code(AirWaterPump), code(DistrictHeat), code(Cogeneration)}));
    EXPECT_EQ(water.offered(Col::CalcValue, Slot::Solar),
              (std::vector{code(Basis::Ignored), code(Basis::Standard), code(Basis::Manual), code(Basis::Catalogue),
                           code(Basis::Direct)}));
}

// True in the result means read-only. The locks depend on the plant, the row's basis and the
// strand itself.
TEST(GeneratorGrid, LocksWhatTheRowCannotTake) {
    Grid water(TW);
    // A peak generator needs a heat pump or a heat network as base.
    EXPECT_TRUE(FetchReadOnlyCells(Slot::Peak, water.rows, water.strand)[Col::CalcValue]);
    EXPECT_FALSE(FetchReadOnlyCells(Slot::Solar, water.rows, water.strand)[Col::CalcValue]);
    // Changes the strand without refilling the rows, so the lock that follows comes from the
    // strand.
    water.strand.Verteilung->bDez = true;
    EXPECT_TRUE(FetchReadOnlyCells(Slot::Solar, water.rows, water.strand)[Col::CalcValue]);

    // A snapshot of the row on its default basis: kind and carrier are open, the results locked.
    // The switch to Direct below needs a new call to show E open.
    const auto base = FetchReadOnlyCells(Slot::Base, water.rows, water.strand);
    EXPECT_TRUE(base[Col::Label]);
    EXPECT_FALSE(base[Col::Art]);
    EXPECT_FALSE(base[Col::Carrier_]);
    EXPECT_TRUE(base[Col::Fp]);
    EXPECT_TRUE(base[Col::E]);
    water.set(Slot::Base, Col::CalcValue, code(Basis::Direct));
    EXPECT_FALSE(FetchReadOnlyCells(Slot::Base, water.rows, water.strand)[Col::E]);

    const Grid air(L);
    // In ventilation the base can be switched, but its kind cannot be chosen.
    const auto recovery = FetchReadOnlyCells(Slot::Base, air.rows, air.strand);
    EXPECT_FALSE(recovery[Col::CalcValue]);
    EXPECT_TRUE(recovery[Col::Art]);
    EXPECT_TRUE(recovery[Col::E]);
}

}  // namespace
}  // namespace plant
