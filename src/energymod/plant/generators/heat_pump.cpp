// The inputs of a heat pump and their defaults.
#include "energymod/plant/generators/heat_pump.h"

#include "energymod/plant/standard/tables.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

#include <algorithm>

namespace plant {
namespace {

using enum GeneratorKind;
using enum HeatPumpValue;

// Ties an input to the kind that owns it and to its index in `kindValues_`. Different kinds use
// the same index, but two values of one kind must not. The two names serve the error messages.
struct ValuePlace {
    GeneratorKind kind;
    std::size_t place;
    const char* name;
    const char* kindName;
};

/// In the order of `HeatPumpValue`.
constexpr ValuePlace valuePlaces[] = {
    {WaterWaterPump, 1, "twasser", "WasserWasser"},
    {WaterWaterPump, 2, "EpsW10W35", "WasserWasser"},
    {BrineWaterPump, 1, "tsole", "SoleWasser"},
    {BrineWaterPump, 2, "EpsB0W35", "SoleWasser"},
    {AirWaterPump, 0, "EpsA7W35", "LuftWasser "},
    {AirWaterPump, 1, "EpsA2W35", "LuftWasser "},
    {AirWaterPump, 2, "EpsA10W35", "LuftWasser "},
    {ExhaustWaterPump, 0, "EpsA20W40", "AbluftWasser "},
    {ExhaustWaterPump, 5, "AWWP_EpsN", "AbluftWasser "},
    {AirAirPump, 0, "EpsE", "LuftLuft "},
    {AirAirPump, 1, "EpsA20", "LuftLuft "},
    {AirAirPump, 2, "EpsAmin3", "LuftLuft "},
    {AirAirPump, 3, "EpsA4", "LuftLuft "},
    {AirAirPump, 4, "EpsA10", "LuftLuft "},
};

/// W/m² of the exhaust air's heat that a hot-water heat pump of the variant takes first.
float hotWaterDraw(const C4701Strang& strand) {
    return strand.bWPAWExist() ? 2 : 0;
}

}  // namespace

// Turns a value into its index in `kindValues_`, with the enumerator's number as the row of
// `valuePlaces`; a new enumerator therefore needs its row at the same position. `value` and
// `setValue` both go through here, so neither touches a place that belongs to another kind.
std::size_t C4701WP::placeOf(HeatPumpValue which, bool writing) const {
    const ValuePlace& entry = valuePlaces[code(which)];
    // This value has a second condition, the use for hot water only, and so is tested before the
    // general check of the kind.
    if (which == AWWP_EpsN && (kind_ != entry.kind || AWWP_Kombi != HeatPumpUse::HotWaterOnly))
        throw core::Error(
            QString("C4701WP->%1: Randbedinungen für %1 stimmen nicht").arg(writing ? "EpsN" : entry.name));
    if (kind_ != entry.kind)
        throw core::Error(QString("C4701WP->%1: Wärmepumpe ist nicht vom Typ %2").arg(entry.name, entry.kindName));
    return entry.place;
}

float C4701WP::value(HeatPumpValue which) const {
    return kindValues_[placeOf(which, false)];
}

void C4701WP::setValue(HeatPumpValue which, float value) {
    // The limits hold for typed values as well as defaults: a water source of 15 °C is stored as
    // 12.
    if (which == WWWP_twasser)
        value = std::clamp(value, 8.0f, 12.0f);
    else if (which == SWWP_tsole)
        value = std::clamp(value, -3.0f, 2.0f);
    kindValues_[placeOf(which, true)] = value;
}

void C4701WP::standardUnless(bool given, HeatPumpValue which, float standard) {
    if (!given)
        setValue(which, standard);
}

void C4701WP::Refresh() {
    // Standard values drop these flags first, so that the steps below put the defaults back over
    // what the user had typed.
    if (CalcValue == Basis::Standard) {
        btEin = btPumpe = bPPumpe = bEpsN = btBez = false;
        // The last three flags have no default written below; `dtPruef`, `VLBetrieb` and `qnWP`
        // choose their value on reading.
        bEpsA7 = bEpsA2 = bEpsA10 = bdtPruef = bVLBetrieb = bqgWP = false;
    }
    switch (kind_) {
    case WaterWaterPump:
        standardUnless(bEpsN, EpsW10W35, 4.9f);
        standardUnless(btEin, WWWP_twasser, 10);
        refreshSourcePump(2);
        break;
    case BrineWaterPump:
        standardUnless(bEpsN, EpsB0W35, 4);
        standardUnless(btEin, SWWP_tsole, 0);
        refreshSourcePump(1.2);
        break;
    case AirWaterPump:
        standardUnless(bEpsA7, EpsA7W35, 2.6f);
        standardUnless(bEpsA2, EpsA2W35, 3.1f);
        standardUnless(bEpsA10, EpsA10W35, 4);
        break;
    case ExhaustWaterPump: refreshExhaustWater(); break;
    case AirAirPump: refreshAirAir(); break;
    default: throw core::Error("C4701WP->create4701Data(): Wärmepumpentyp nicht gefunden");
    }
}

void C4701WP::refreshSourcePump(double powerFactor) {
    defaultUnless(bPPumpe, PumpeP, powerFactor * scaled(area(), 0.9));
    // In a strand that carries no water the running hours stay as they are.
    if (strand().carriesWater())
        defaultUnless(btPumpe, Pumpet, plantKind() == PlantKind::Heating ? 1600 : 400);
}

void C4701WP::refreshExhaustWater() {
    standardUnless(bEpsN, EpsA20W40, 3.8f);
    // With a heat recovery the stored output is kept.
    if (EtaWRG() == 0)
        LLWP_qWP04 = 9.3f;
    LLWP_qtwWP = hotWaterDraw(strand());
    // The same condition on the use stands in `placeOf`: without it, setting `AWWP_EpsN` would
    // throw for a pump of any other use.
    if (plantKind() == PlantKind::HotWater && AWWP_Kombi == HeatPumpUse::HotWaterOnly) {
        standardUnless(bEpsN, AWWP_EpsN, 3.8f);
        defaultUnless(btBez, AWWP_tbez, 50);
    }
}

// Takes air intake and design from the strand's ventilation on each refresh, then sets the
// coefficients that belong to that design; those of the other design keep their old values.
// Without a fan, the intake and the output remain unchanged.
void C4701WP::refreshAirAir() {
    C4701Venti* fan = strand().Venti.get();
    if (fan)
        LWP_Ansaugung = fan->bEWT ? AirIntake::GroundExchanger : AirIntake::Direct;

    if (strand().bWRGExist()) {
        LWP_Ausfuehrung = AirPumpDesign::WithRecovery;
        standardUnless(bEpsE, EpsE, 5.2f);
        defaultUnless(bPelWP, LLWP_PelWP, 1.7);
        standardUnless(bEpsA3, EpsAmin3, 3);
        standardUnless(bEpsA4, EpsA4, 3.3f);
        standardUnless(bEpsA10, EpsA10, 3.5f);
    } else {
        LWP_Ausfuehrung = AirPumpDesign::WithoutRecovery;
        standardUnless(bEpsE, EpsE, 3.8f);
        defaultUnless(bPelWP, LLWP_PelWP, 1.8);
        standardUnless(bEpsA20, EpsA20, 3.8f);
    }
    WWP_BivTyp = Bivalence::Parallel;
    LLWP_qtwWP = hotWaterDraw(strand());
    // Must come after the branches above, which set `LLWP_PelWP` and `EpsE`. With a fan power of
    // 0.5, a compressor power of 1.7, a ratio of 5.2 and a recovery of 0.6, the output is 2.2 ·
    // 5.2 - 0.6 · 7.8 = 6.76.
    if (!bqWP04 && fan)
        LLWP_qWP04 = (fan->PVenti() + LLWP_PelWP) * value(EpsE) - EtaWRG() * 7.8;
}

float C4701WP::dtPruef() const {
    return bdtPruef ? dtPruef_ : 7;
}

float C4701WP::VLBetrieb() const {
    if (bVLBetrieb)
        return VLBetrieb_;
    // A typed air flow is returned before this check. Otherwise the design must be known, and for
    // an air/air heat pump `Refresh` sets it.
    if (!isOneOf(LWP_Ausfuehrung, AirPumpDesign::WithRecovery, AirPumpDesign::WithoutRecovery))
        throw core::Error("C4701WP->VLBetrieb(): LWP-Ausführung nicht definiert");
    return 60;
}

float C4701WP::qGB() {
    if (!bQGb)
        qGB_ = strand().qGB(true);
    return qGB_;
}

float C4701WP::qnWP() const {
    if (bqgWP)
        return qnWP_;
    if (!isOneOf(kind_, ExhaustWaterPump, AirAirPump))
        return 0;
    constexpr double designAirChange = 0.4;  // 1/h, at which `LLWP_qWP04` holds
    // Scales the output to the strand's air change, then takes off the hot-water part: at an air
    // change of 0.5, 9.3 W/m² becomes 11.625, and less 2 for hot water 9.625.
    return strand().na4701() * LLWP_qWP04 / designAirChange - LLWP_qtwWP;
}

float C4701WP::tBiv() {
    if (CalcValue != Basis::Standard)
        return tBiv_;
    // The electric element is asked for first, so it decides if there is a boiler too. With
    // neither, the stored temperature stands.
    if (ExistErzeugerTyp(strand().Erzeuger, Electric))
        tBiv_ = -2;
    else if (ExistErzeugerTyp(strand().Erzeuger, Boiler))
        tBiv_ = 2;
    return tBiv_;
}

float C4701WP::EtaWRG() const {
    return strand().EtaWRG();
}

QString C4701WP::getBeschreibung() const {
    return ErzeugerEnumToStr(kind_) + ' ';
}

}  // namespace plant
