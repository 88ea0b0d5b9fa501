/*
 * Settles a storage tank's type, volume and loading pump, and derives its yearly heat loss and
 * pump energy per floor area. `Refresh` comes first: it takes the catalogue product or the
 * standard's values, then the volume, then the pump, which depends on the type. After that `qsWE`
 * multiplies the daily loss from `qbs` by the weighted days from `lossDays`, and `qhsWE` takes its
 * share of that result. The `b...` flags mark values that were given and must not be recalculated,
 * while direct input bypasses the calculation and returns the stored results.
 */
#include "energymod/plant/components/storage.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

#include <cmath>

namespace plant {
namespace {

constexpr double largestTank = 1000;    ///< l
constexpr double largestGasTank = 500;  ///< l
constexpr double smallTank = 5;         ///< l

/// kWh/d of one tank, equations 5.1.3-3, 5.1.3-11, 5.1.3-14 and 5.3.3-2.
struct TankLoss {
    double base;
    double factor;
    double exponent;

    double of(double litres) const { return base + factor * scaled(litres, exponent); }

    /// As full tanks of `largest` litres, and one for the rest.
    double ofSeveral(double litres, double largest) const {
        // The rounding up less one keeps the rest from being an empty tank, which would still add
        // the base loss: 2500 l in tanks of 1000 l are two full ones and one of 500 l, 2000 l are
        // one full one and a rest of 1000 l. For 0 l the count would be -1, hence the lower limit.
        const double fullTanks = std::max(0.0, std::ceil(litres / largest) - 1);
        return fullTanks * of(largest) + of(litres - fullTanks * largest);
    }
};
constexpr TankLoss indirectTank{0.4, 0.2, 0.4};
constexpr TankLoss electricTank{0.29, 0.019, 0.8};
constexpr TankLoss gasTank{2.0, 0.033, 1.1};
constexpr TankLoss bufferTank{0.5, 0.25, 0.4};

[[noreturn]] void failUnknownType() {
    throw core::Error("C4701Speicher->qbs: Speichertyp nicht gefunden");
}

// These types have no loading pump, and they are the ones for which `calcEgWE` and `calcQgHE` have
// an answer.
bool heatsItself(StorageType type) {
    return isElectric(type) || type == StorageType::Gas;
}

}  // namespace

void C4701Speicher::Refresh() {
    // Dropping the flags makes the steps below and `qbs` replace whatever was typed before the
    // switch to the standard's values.
    if (CalcValue == Basis::Standard) {
        bqbs = bInhalt = bPumpeP = bPumpet = false;
        clearNames();
    }
    if (CalcValue == Basis::Catalogue) {
        takeProduct();
    } else {
        Anzahl = 1;
        setProductKey({});
    }
    if (!bInhalt) {
        // Has to come before `VSpeicher`, which sets `Vsol` itself for a solar storage and leaves
        // it alone for the other types. The other way round, the solar part would be wiped out.
        Vsol = 0;
        V = VSpeicher();
    }
    refreshPump();
}

void C4701Speicher::takeProduct() {
    const ProductGroup group{"Speicher", "Speicher",
                             "C4701Speicher->Refresh: Als XML wird eine Speicher erwartet.Übergeben wurde aber ein "};
    // The product is read into an object of its own, so that this storage keeps its own location,
    // basis and pump settings. Volumes and loss are totals over the count: two tanks of 300 l give
    // `V` = 600. A volume or loss of 0 leaves its flag off, and the standard's value is used
    // instead.
    const bool found = readProduct(group, [this](corelib::CZqXml& xml) {
        C4701Speicher product;
        product.importXML(xml);
        takeNames(product);
        Typ = product.Typ;
        V = product.V * Anzahl;
        Vsol = product.Vsol * Anzahl;
        qbs_ = product.qbs_ * Anzahl;
        bInhalt = V != 0;
        bqbs = qbs_ != 0;
    });
    if (found)
        return;
    if (Typ == StorageType::None)
        Typ = plantKind() == PlantKind::Heating ? StorageType::Buffer : StorageType::Indirect;
    // With the flags on, the zeros stand as given values: `Refresh` puts in no standard volume,
    // and `qbs` returns 0.
    V = Vsol = qbs_ = 0;
    bInhalt = bqbs = true;
}

void C4701Speicher::refreshPump() {
    if (isIndirect(Typ)) {
        // For 200 m² this gives 44 + 11.8 = 55.8 W, unless a power was given.
        defaultUnless(bPumpeP, PumpeP, 44 + 0.059 * area());  // equation 5.1.3-7
        if (!bPumpet)
            Pumpet = loadingHours();
    } else if (Typ == StorageType::Buffer) {
        defaultUnless(bPumpeP, PumpeP, 40 + 0.03 * area());  // equation 5.3.3-4
        if (PumpeBetrieb == PumpOperation::None)
            PumpeBetrieb = PumpOperation::WithGenerator;
        // Only these two modes have a default running time. Another mode is accepted as long as
        // the time itself was given.
        if (!bPumpet && !isOneOf(PumpeBetrieb, PumpOperation::WithGenerator, PumpOperation::Continuous))
            throw core::Error("C4701Speicher->create4701Data: Betriebsdauer der Pumpe nicht definiert");
        defaultUnless(bPumpet, Pumpet, PumpeBetrieb == PumpOperation::WithGenerator ? 1465.2 : 4440);
    } else if (heatsItself(Typ)) {
        // Set whatever the flags say, so that figures left from another type do not survive.
        PumpeP = Pumpet = 0;
    } else {
        throw core::Error("C4701Speicher->create4701Data: Speichertyp nicht gefunden");
    }
}

float C4701Speicher::loadingHours() const {
    C4701Strang& owner = strand();
    // A lone boiler loads the storage for its full-load hours. It is refreshed after the storage, which the strand
    // therefore asks for its pump once more then.
    const auto boiler = owner.Erzeuger.size() == 1 ? owner.Erzeuger.first<C4701Kessel>() : nullptr;
    // The hours are the yearly heat divided by the output: 3000 kWh/a from a 20 kW boiler take 150
    // h. An output of 0 falls through to the formula below, as do a solar storage and a strand
    // with several generators.
    if (Typ == StorageType::Indirect && boiler && boiler->qn > 0)
        return owner.heatWithLosses() * area() / boiler->qn;
    return 170 + 5 * std::sqrt(area());  // equation 5.1.3-8
}

float C4701Speicher::VSpeicher() {
    const double size = scaled(area(), 0.7);
    switch (Typ) {
    case StorageType::Indirect: return 6 * size;
    case StorageType::BivalentSolar: Vsol = 2 * scaled(area(), 0.9); return 6 * size;
    case StorageType::ElectricNight: return 8.5 * size;
    // 5 l for every 80 m², so 160 m² give 10 l.
    case StorageType::ElectricSmall: return area() * smallTank / 80;
    case StorageType::ElectricDay:
    case StorageType::Gas:
    case StorageType::Buffer: return 4 * size;
    default: return 0;
    }
}

float C4701Speicher::qbs() {
    // A given loss is returned untouched; otherwise it is worked out anew on each call, so it
    // follows changes of `V` and `Typ`.
    if (!bqbs)
        qbs_ = standbyLoss();
    return qbs_;
}

double C4701Speicher::standbyLoss() const {
    switch (Typ) {
    case StorageType::Indirect: return indirectTank.ofSeveral(V, largestTank);
    case StorageType::BivalentSolar: {
        // Both parts in one tank as long as they fit; only the stand-by part's share counts.
        const float whole = V + Vsol;
        // With 300 l of stand-by and 200 l of solar volume, the loss of a 500 l tank counts at
        // 300/500. From 1000 l in total, the stand-by part is treated as tanks of its own and
        // `Vsol` no longer matters.
        return whole < largestTank ? quotient(indirectTank.of(whole) * V, whole)
                                   : indirectTank.ofSeveral(V, largestTank);
    }
    case StorageType::ElectricNight:
    case StorageType::ElectricDay: return electricTank.ofSeveral(V, largestTank);
    case StorageType::ElectricSmall:
        // Above 5 l the loss grows in proportion, without rounding to whole tanks: 12 l count as
        // 2.4 small tanks. Beyond 1000 l it stops growing.
        return V > smallTank ? electricTank.of(smallTank) * std::min<double>(V, largestTank) / smallTank
                             : electricTank.of(V);
    case StorageType::Gas: return gasTank.ofSeveral(V, largestGasTank);
    case StorageType::Buffer: return bufferTank.ofSeveral(V, largestTank);
    default: failUnknownType();
    }
}

double C4701Speicher::lossDays() const {
    constexpr double connectionSurcharge = 1.2;
    const double ambient = T5_2_tUm(Aufstellort);
    // An ambient temperature of 20 °C gives 30 · 1.2 / 45 = 0.8, so that each day of hot-water
    // operation counts as 0.8 days of test loss.
    if (isIndirect(Typ))
        return (50 - ambient) * connectionSurcharge / 45 * hotWaterDays;  // equation 5.1.3-1
    if (isElectric(Typ))
        return (55 - ambient) / 45 * hotWaterDays;  // 5.1.3-9
    if (Typ == StorageType::Gas)
        return (55 - ambient) / 50 * hotWaterDays;  // 5.1.3-12
    if (Typ != StorageType::Buffer)
        failUnknownType();
    // Without a distribution the circuit counts as 0 °C. The lower limit below keeps a circuit
    // colder than its surroundings from turning the loss into a gain.
    const double circuit = strand().Verteilung ? strand().Verteilung->HKtm() : 0;
    return std::max(0.0, circuit - ambient) * connectionSurcharge / 45 * T5_2_fa(Aufstellort) * heatingDays;  // 5.3.3-1
}

float C4701Speicher::qsWE() {
    if (CalcValue == Basis::Direct)
        return qsWE_;
    // Without a floor area the result is 0, and the stored loss is not touched.
    return area() != 0 ? qsWE_ = lossDays() * qbs() / area() : 0;
}

float C4701Speicher::qhsWE() {
    // Calls `qsWE` rather than reading the stored loss, so the two figures match whichever is
    // asked for first.
    if (CalcValue != Basis::Direct)
        qhsWE_ = (1 - T5_2_fa(Aufstellort)) * heatingSeasonShare * qsWE();
    return qhsWE_;
}

float C4701Speicher::qsHE() {
    if (CalcValue == Basis::Direct)
        return qsHE_;
    if (heatsItself(Typ))
        return qsHE_ = 0;
    // Checked before the floor area, so that a storage without a type fails here even when the
    // area is 0.
    if (!isIndirect(Typ) && Typ != StorageType::Buffer)
        failUnknownType();
    if (area() != 0)
        qsHE_ = specificEnergy(PumpeP, Pumpet, area());
    return qsHE_;
}

float C4701Speicher::calcEgWE() {
    if (!heatsItself(Typ))
        throw core::Error("C4701Speicher->egWE: Keine Angaben in der DIN");
    return egWE_ = Typ == StorageType::Gas ? 1.22f : 1;
}

float C4701Speicher::calcQgHE() {
    if (!heatsItself(Typ))
        throw core::Error("C4701Speicher->qgHE: Keine Angaben in der DIN");
    return 0;
}

float C4701Speicher::alphag() {
    return CalcValue == Basis::Direct ? alphag_ : 1;
}

/// A storage tank has no bivalent share of its own; asking for one is refused with the module's own words.
float C4701Speicher::alphaBiv() {
    throw core::Error("C4701Speicher->AlphaBiv: TODO Bivalenter Betrieb für Speicher ermöglichen");
}

QString C4701Speicher::getSpeicherBeschreibung() const {
    return SpeicherTypEnumToStr(Typ) + (CalcValue == Basis::Catalogue ? ' ' + makeText() : QString()) +
           ", Aufstellort " + EinbauortEnumToStr(Aufstellort);
}

void C4701Speicher::createXML(corelib::CZqXml& xml) {
    // clang-format off
    xml.addBranch("Speicher", [&] {
        addLeaves(xml, {{"ID", ID}, {"Typ", Typ}, {"Ort", Aufstellort}, {"CalcValue", CalcValue},
                        {"efpWE", efpWE_}, {"fpWE", fpWE_}, {"PBetrieb", PumpeBetrieb},
                        {"bqbs", bqbs}, {"bInhalt", bInhalt}, {"bPumpeP", bPumpeP}, {"bPumpet", bPumpet}});
        if (CalcValue != Basis::Standard)
            writeNames(xml);
        // These three are tied to their flags, because `Refresh` and `qbs` work out again what was
        // not given.
        addLeaves(xml, {{"qbs", qbs_, bqbs}, {"V", V, bInhalt},
                        {"Vsol", Vsol, bInhalt && Typ == StorageType::BivalentSolar}});
        if (CalcValue == Basis::Direct)
            addLeaves(xml, {{"qsWE", qsWE_}, {"qhsWE", qhsWE_}, {"qsHE", qsHE_},
                            {"alpha", alphag_}, {"egWE", egWE_}, {"qgHE", qgHE_}});
        if (CalcValue == Basis::Catalogue) {
            writeProductKey(xml);
            addLeaves(xml, {{"Anzahl", Anzahl}});
        }
        if (CalcValue != Basis::Standard)
            addLeaves(xml, {{"PumpeP", PumpeP}, {"Pumpet", Pumpet}});
    });
    // clang-format on
}

void C4701Speicher::createProdXML(corelib::CZqXml& xml) const {
    writeProduct(xml, "Speicher", [&] {
        addLeaves(xml, {{"Typ", Typ}, {"qbs", qbs_}, {"V", V}, {"Vsol", Vsol, Typ == StorageType::BivalentSolar}});
    });
}

void C4701Speicher::importXML(corelib::CZqXml& xml) {
    // One earlier version wrote "BivTyp" and "tBiv" here; they are read over and not written again.
    const auto impliedFlags = [this] {
        // `|=` only ever turns a flag on, so one that is already set survives a basis that does
        // not imply it.
        bInhalt |= isOneOf(CalcValue, Basis::Manual, Basis::Catalogue);
        bqbs |= CalcValue == Basis::Catalogue;
    };
    // clang-format off
    readLeaves(xml, "C4701Speicher->importXML: LeaveName (%1) nicht bekannt.", {
        basisLeaf(CalcValue, impliedFlags), {"ID", ID}, {"Typ", Typ}, {"Ort", Aufstellort}, {"Anzahl", Anzahl},
        {"Hersteller", Hersteller}, {"HerstHaupt", HerstellerHaupt}, {"HerstellerTyp", HerstellerTyp},
        {"KeyProdHerst", KeyProdHerst}, {"KeyProdHauptI", KeyProdHauptI}, {"KeyProdHauptII", KeyProdHauptII},
        {"V", V}, {"Vsol", Vsol}, {"qbs", qbs_}, {"qsWE", qsWE_}, {"qhsWE", qhsWE_}, {"qsHE", qsHE_},
        {"PBetrieb", PumpeBetrieb}, {"PumpeP", PumpeP}, {"Pumpet", Pumpet},
        {"efpWE", efpWE_}, {"fpWE", fpWE_}, {"alpha", alphag_}, {"egWE", egWE_}, {"qgHE", qgHE_},
        {"bqbs", bqbs}, {"bInhalt", bInhalt}, {"bPumpeP", bPumpeP}, {"bPumpet", bPumpet},
        {"BivTyp"}, {"tBiv"}});
    // clang-format on

    // Older files keep the pump as a component of its own.
    readFirstBranch(xml, [&](const QString& name) {
        if (CalcValue == Basis::Standard)
            throw core::Error("C4701Speicher->importXML: Im XML stehen Benutzerdefinierte Einträge, "
                              "obwohl das Netz nach DIN4701-10 generiert werden soll! ");
        if (name != "Pumpe")
            throw core::Error("C4701Speicher->importXML: BranchName (" + name + ") nicht bekannt.");
        // The pump gets this storage's basis, so with direct input its `qHE` returns the energy as
        // read instead of calculating it. The object is temporary; just the three figures below
        // are kept.
        C4701Pumpe pump = C4701Pumpe::fromXML(xml, Strang, CalcValue);
        PumpeP = pump.p;
        Pumpet = pump.t;
        qgHE_ = pump.qHE();
    });
}

}  // namespace plant
