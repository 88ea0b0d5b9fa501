/*
 * Keeps the three rows of the generator table and the strand's generators in step, in both
 * directions. Filling copies each generator into the row of its ID. An edit first settles what
 * depends on the new basis or kind, including the peak row when the base changes, and then writes
 * the row into a generator and reads its results back. The strand's kind decides which rows have a
 * fixed kind and which leave the choice to the user. The queries for lists and read-only cells
 * work from the same rows and strand, and change neither.
 */
#include "energymod/plant/strand/generator_grid.h"

#include "energymod/plant/standard/tables.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

namespace plant {
namespace {

using enum GeneratorKind;
using Col = GeneratorRow::Column;

// A `kind` of `None` marks a place whose kind the user chooses; any other value is fixed for the
// place, and `clearRow` must not wipe it.
struct FixedRow {
    const char* label;
    GeneratorKind kind;
};

/// The rows of each kind of plant; a place that holds a kind of its own names it.
std::array<FixedRow, 3> fixedRows(PlantKind kind) {
    switch (kind) {
    case PlantKind::HotWater: return {{{"1 - Grundheizung", None}, {"2 - Zusatzheizung", None}, {"3 - Solar", Solar}}};
    case PlantKind::Heating: return {{{"1 - Grundlast", None}, {"2 - Spitzenlast", None}, {"3 - Solar", Solar}}};
    case PlantKind::Ventilation:
        return {{{"WÜT", HeatRecovery}, {"L/L-WP", AirAirPump}, {"Heizregister", HeatingRegister}}};
    default: return {};
    }
}

// The slot's number doubles as the position in the rows and in `fixedRows`, so the enumerators of
// `Slot` and the order of the table rows must stay in step.
int index(Slot slot) {
    return static_cast<int>(slot);
}

// `at` throws `std::out_of_range` for a slot that has no row, so an ID out of range cannot write
// past the array.
GeneratorRow& rowOf(GeneratorRows& rows, Slot slot) {
    return rows.at(static_cast<std::size_t>(index(slot)));
}

const GeneratorRow& rowOf(const GeneratorRows& rows, Slot slot) {
    return rows.at(static_cast<std::size_t>(index(slot)));
}

// Empties the row and takes its generator out of the strand in one go, so that the two cannot
// disagree. In a hot-water strand the base row falls back to `None`, while the third row keeps
// `Solar` and can be switched on again without choosing a kind.
void clearRow(GeneratorRows& rows, Slot slot, C4701Strang& strang) {
    GeneratorRow& row = rowOf(rows, slot);
    row.basis = Basis::Ignored;
    if (fixedRows(strang.AnlageTyp)[static_cast<std::size_t>(index(slot))].kind == None)
        row.kind = None;
    row.carrier = Carrier::None;
    row.fp = row.alpha = row.e = row.qHE = 0;
    RemoveErzeugerByID(strang.Erzeuger, slot);
}

/// The carrier that a new generator of that kind burns; `None` for one whose carrier follows from elsewhere.
Carrier carrierOf(GeneratorKind kind, const C4701Strang& strang) {
    // Only the starting value: for a boiler, oil stands in the row until the user picks another
    // carrier from the list of `FetchDLItems`.
    switch (kind) {
    case Boiler: return Carrier::Oil;
    case GasStorage: return Carrier::NaturalGas;
    case Electric:
    case WaterWaterPump:
    case BrineWaterPump:
    case AirWaterPump:
    case ExhaustWaterPump: return strang.electricity();
    case DistrictHeat: return Carrier::DistrictFossil;
    case Cogeneration: return Carrier::CogenerationFossil;
    default: return Carrier::None;
    }
}

// Sets carrier and primary energy factor together, so that the row never keeps the factor of its
// former carrier. Without a carrier the table is not asked and the factor is 0.
void setCarrier(GeneratorRow& row, Carrier carrier) {
    row.carrier = carrier;
    row.fp = carrier == Carrier::None ? 0 : TC4_1_fp(carrier);
}

/// With a heat network or a boiler as base there is no peak generator.
bool endsPeak(GeneratorKind kind) {
    return isOneOf(kind, Boiler, Electric, DistrictHeat, Cogeneration);
}

// Runs before `applyRow` when the basis was edited, and leaves the row with a kind, which
// `applyRow` needs to make a generator.
void prepareBasis(Slot slot, GeneratorRows& rows, C4701Strang& strang) {
    GeneratorRow& row = rowOf(rows, slot);
    if (row.basis == Basis::Ignored) {
        clearRow(rows, slot, strang);
        // In a strand that carries water the peak row does not outlive the base row when that is
        // switched off.
        if (slot == Slot::Base && strang.carriesWater())
            clearRow(rows, Slot::Peak, strang);
        // The basis is still `Ignored` here, so `EditErzeugerGrid` skips `applyRow` and the
        // removed generator is not made again.
        return;
    }
    // True only while the base is being switched on for the first time: `applyRow` puts the base
    // generator in afterwards. Changing the basis of an existing base, say from `Standard` to
    // `Direct`, therefore leaves the peak row alone.
    if (slot == Slot::Base && !ExistErzeugerID(strang.Erzeuger, Slot::Base))
        clearRow(rows, Slot::Peak, strang);
    // A place with free choice starts as an oil boiler. The zeros matter for `Basis::Direct`,
    // where `applyRow` hands them to the generator as the user's values; with another basis they
    // are overwritten by its results.
    if (row.kind == None) {
        row.kind = Boiler;
        setCarrier(row, Carrier::Oil);
        row.alpha = row.e = row.qHE = 0;
    }
    // The kind is fixed in a ventilation strand and its cell is read-only, so `prepareKind` does
    // not get to set the carrier of this pump. It has to happen here.
    if (strang.AnlageTyp == PlantKind::Ventilation && row.kind == AirAirPump)
        setCarrier(row, strang.electricity());
}

// Runs before `applyRow` when the kind was edited. The carrier is always reset, since the old one
// may not suit the new kind: going from a boiler on natural gas to `DistrictHeat` gives
// `DistrictFossil`.
void prepareKind(Slot slot, GeneratorRows& rows, C4701Strang& strang) {
    GeneratorRow& row = rowOf(rows, slot);
    setCarrier(row, carrierOf(row.kind, strang));
    if (slot == Slot::Base && endsPeak(row.kind))
        clearRow(rows, Slot::Peak, strang);
}

/// Puts the row into the generator of its place, which is made anew if its kind has changed.
void applyRow(Slot slot, GeneratorRows& rows, C4701Strang& strang) {
    GeneratorRow& row = rowOf(rows, slot);
    GeneratorPtr generator = FindErzeugerByID(strang.Erzeuger, slot);
    // A generator of the same kind is kept and only updated, so its other data survive a change of
    // basis or carrier.
    if (generator && generator->Typ() != row.kind) {
        strang.Erzeuger.remove(generator);
        generator = nullptr;
    }
    // The new generator is not part of the strand until `ReplaceErzeuger` at the end.
    if (!generator) {
        generator = getDefaultErzeuger(strang, row.kind);
        // The defaults name the standard as maker, which only the standard's basis shows. With the user's own
        // values a new generator has no maker until one is typed.
        if (generator && row.basis != Basis::Standard && generator->Hersteller == makerOfDefaults)
            generator->Hersteller.clear();
    }
    if (!generator)
        throw core::Error("CEVUC4701TSysErz->DoCalc: Das erzeugen eines Default-Erzeugers ist fehlgeschlagen");
    // `FillErzeugerGrid` and the lookups by slot find the generator again through this ID, so it
    // has to be set before the generator goes into the strand.
    generator->ID = slot;
    generator->CalcValue = row.basis;
    // In a strand without water, a row that names no carrier leaves the generator's own untouched.
    if (strang.carriesWater() || row.carrier != Carrier::None)
        generator->setEfpWE(row.carrier);
    // The factor flows from the row to the generator only for a user-defined carrier. Otherwise
    // the generator is the source, and it must have received its carrier before it is asked.
    if (row.carrier == Carrier::UserDefined)
        generator->setFpWE(row.fp);
    else
        row.fp = generator->fpWE();
    // With `Direct` the row is the source: a typed `e` of 1.2 goes into the generator. With
    // another basis the generator recalculates and its figure replaces the 1.2 in the row. Heat
    // recovery is left out of the recalculation, so its row keeps the figures it had.
    if (row.basis == Basis::Direct) {
        generator->setEgWE(row.e);
        generator->setQgHE(row.qHE);
        generator->setAlphag(row.alpha);
    } else if (row.kind != HeatRecovery) {
        generator->Refresh();
        row.e = generator->egWE();
        row.qHE = generator->qgHE();
        row.alpha = generator->alphag();
    }
    if (!strang.Erzeuger.exists())
        strang.Erzeuger.clear();
    ReplaceErzeuger(strang.Erzeuger, generator);
}

// The number is what the cell stores, the text what the list shows.
void addKind(ChoiceItems& items, GeneratorKind kind) {
    items.emplace_back(code(kind), ErzeugerEnumToStr(kind));
}

void addCarriers(ChoiceItems& items, std::initializer_list<Carrier> carriers) {
    for (const Carrier carrier : carriers)
        items.emplace_back(code(carrier), EnergietraegerEnumToStr(carrier));
}

void addBasis(ChoiceItems& items, Basis basis) {
    items.emplace_back(code(basis), CalcValueEnumToStr(basis));
}

}  // namespace

// Starts from the labels and fixed kinds, so a place without a generator still shows its name,
// with basis `Ignored` and zeros. Generators then overwrite the row of their ID, whatever their
// order in the strand; if two share an ID, the later one shows.
GeneratorRows FillErzeugerGrid(C4701Strang& strang) {
    GeneratorRows rows;
    const auto fixed = fixedRows(strang.AnlageTyp);
    for (std::size_t place = 0; place < rows.size(); ++place) {
        rows[place].label = fixed[place].label;
        rows[place].kind = fixed[place].kind;
    }
    int counted = 0;
    for (const GeneratorPtr& generator : strang.Erzeuger) {
        // Only the first three generators are read, one for each row.
        if (counted++ == 3)
            break;
        GeneratorRow& row = rowOf(rows, generator->ID);
        // In a ventilation strand the kind comes from the table of fixed rows and not from the
        // generator, and no share is shown.
        if (strang.AnlageTyp != PlantKind::Ventilation) {
            row.kind = generator->Typ();
            row.alpha = generator->alphag();
        } else {
            row.alpha = 0;
        }
        row.basis = generator->CalcValue;
        row.carrier = generator->efpWE();
        row.fp = generator->fpWE();
        row.e = generator->egWE();
        row.qHE = generator->qgHE();
    }
    return rows;
}

// Only basis and kind need a prepare step; an edit of another cell goes straight to `applyRow`. An
// edit of the base row can also clear the peak row, so more than the edited row of `rows` may have
// changed afterwards.
void EditErzeugerGrid(GeneratorRow::Column column, Slot row, GeneratorRows& rows, C4701Strang& strang) {
    if (column == Col::CalcValue)
        prepareBasis(row, rows, strang);
    else if (column == Col::Art)
        prepareKind(row, rows, strang);
    if (rowOf(rows, row).basis != Basis::Ignored)
        applyRow(row, rows, strang);
}

// The basis list depends on the kind in the row. A place with no kind yet offers `Ignored`,
// `Standard`, `Manual` and `Direct`; a boiler adds `Catalogue`; solar in a heating strand is left
// with `Ignored`, `Standard` and `Direct`.
ChoiceItems FetchDLItems(GeneratorRow::Column column, Slot row, const GeneratorRows& rows, const C4701Strang& strang) {
    ChoiceItems items;
    const GeneratorKind kind = rowOf(rows, row).kind;
    const bool heating = strang.AnlageTyp == PlantKind::Heating;
    switch (column) {
    case Col::CalcValue:
        addBasis(items, Basis::Ignored);
        addBasis(items, Basis::Standard);
        if (!(kind == Solar && heating))
            addBasis(items, Basis::Manual);
        if (kind == Boiler || (kind == Solar && !heating))
            addBasis(items, Basis::Catalogue);
        if (kind != HeatRecovery)
            addBasis(items, Basis::Direct);
        break;
    case Col::Art:
        if (strang.AnlageTyp == PlantKind::Ventilation) {
            for (const GeneratorKind each : {HeatingRegister, HeatRecovery, AirAirPump})
                addKind(items, each);
        } else if (row == Slot::Base) {
            addKind(items, Boiler);
            addKind(items, Electric);
            if (strang.AnlageTyp == PlantKind::HotWater)
                addKind(items, GasStorage);
            addKind(items, BrineWaterPump);
            addKind(items, WaterWaterPump);
            addKind(items, AirWaterPump);
            // An exhaust-air pump is offered only if the strand's air system is not free
            // ventilation.
            if (strang.eLuftAnlage != AirSystem::Free)
                addKind(items, ExhaustWaterPump);
            addKind(items, DistrictHeat);
            addKind(items, Cogeneration);
        } else if (row == Slot::Peak) {
            addKind(items, Boiler);
            // The choice for the peak depends on the base row, so this list has to be fetched anew
            // after the base has changed.
            if (!isHeatNetwork(rowOf(rows, Slot::Base).kind))
                addKind(items, Electric);
        } else {
            addKind(items, Solar);
        }
        break;
    case Col::Carrier_:
        if (strang.AnlageTyp == PlantKind::Ventilation) {
            // Counts through the enumeration, which therefore has to run from 0 to `carrierCount -
            // 1` without gaps.
            for (int carrier = 0; carrier < carrierCount; ++carrier)
                addCarriers(items, {static_cast<Carrier>(carrier)});
        } else if (kind == Boiler) {
            addCarriers(items, {Carrier::Oil, Carrier::NaturalGas, Carrier::LiquidGas});
        } else if (kind == GasStorage) {
            addCarriers(items, {Carrier::NaturalGas, Carrier::LiquidGas});
        } else if (kind == Electric || isWaterHeatingPump(kind)) {
            addCarriers(items, {Carrier::Electricity, Carrier::ElectricityReduced});
        } else if (kind == DistrictHeat) {
            addCarriers(items, {Carrier::DistrictRenewable, Carrier::DistrictFossil});
        } else if (kind == Cogeneration) {
            addCarriers(items, {Carrier::CogenerationRenewable, Carrier::CogenerationFossil});
        }
        break;
    default: break;
    }
    return items;
}

std::array<bool, GeneratorRow::columnCount> FetchReadOnlyCells(Slot row, const GeneratorRows& rows,
                                                               const C4701Strang& strang) {
    // All cells start as editable; the code below only closes them.
    std::array<bool, GeneratorRow::columnCount> readOnly{};
    const GeneratorRow& cells = rowOf(rows, row);
    readOnly[Col::Label] = true;
    if (strang.AnlageTyp == PlantKind::Ventilation) {
        for (const Col column : {Col::Art, Col::Carrier_, Col::Fp, Col::Alpha})
            readOnly[column] = true;
        // Results can be typed only with basis `Direct`, and not for heat recovery, matching the
        // basis list, which does not offer it `Direct`.
        const bool typed = cells.basis == Basis::Direct && cells.kind != HeatRecovery;
        readOnly[Col::E] = readOnly[Col::QHE] = !typed;
        return readOnly;
    }

    const GeneratorKind base = rowOf(rows, Slot::Base).kind;
    switch (row) {
    case Slot::Base: break;
    case Slot::Peak:
        // The peak can be switched on beside a water-heating pump or a heat network. Without a
        // base it is open in a heating strand, but in a hot-water strand only once a solar
        // generator exists. Beside a boiler it stays closed.
        readOnly[Col::CalcValue] = !(isWaterHeatingPump(base) || isHeatNetwork(base) ||
                                     (base == None && (strang.AnlageTyp == PlantKind::Heating ||
                                                       ExistErzeugerID(strang.Erzeuger, Slot::Solar))));
        break;
    case Slot::Solar:
        // With decentral distribution solar cannot be newly added, but one already there keeps its
        // basis cell open so that it can be switched off.
        if (strang.AnlageTyp == PlantKind::HotWater && strang.Verteilung && strang.Verteilung->bDez)
            readOnly[Col::CalcValue] = !ExistErzeugerTyp(strang.Erzeuger, Solar);
        break;
    }
    // Relies on `Art` coming right after `CalcValue` in the enumeration: everything from `Art` on
    // is closed, while the basis cell keeps the state decided above, as it is the way to switch
    // the row on.
    if (cells.basis == Basis::Ignored) {
        for (int column = Col::Art; column < Col::columnCount; ++column)
            readOnly[static_cast<std::size_t>(column)] = true;
        return readOnly;
    }
    const bool direct = cells.basis == Basis::Direct;
    readOnly[Col::Art] = row == Slot::Solar;
    readOnly[Col::Carrier_] = !isOneOf(cells.kind, Boiler, DistrictHeat, Cogeneration);
    // The factor follows from the carrier, see `applyRow`.
    readOnly[Col::Fp] = true;
    readOnly[Col::Alpha] = readOnly[Col::QHE] = !direct;
    readOnly[Col::E] = !direct || row == Slot::Solar;
    return readOnly;
}

}  // namespace plant
