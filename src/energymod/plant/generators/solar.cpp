/*
 * Works out how much of a strand's heat a solar plant covers and what electricity its pump needs.
 * Refresh() settles the inputs first, from the user, a catalogue product or the standard, and then
 * has the share calculated if none is stored. alphag() divides the yield from Qsol() by the annual
 * heat; Qsol() builds on Qsys(), the orientation table, plantFactor() and the storage loss.
 * calcQgHE() reads the stored share, so alphag() must have run before it. Storage and demand come
 * from the strand, and ventilation is refused.
 */
#include "energymod/plant/generators/solar.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

#include <cmath>

namespace plant {
namespace {

/// Table 5.1-10.
struct Collector {
    float Eta0, k1, k2, IAM50, C;
    double areaFactor;
};
// Values follow the order of the fields. The last is the area factor for calc_Ac(), by which tubes
// need about 27 % less area than flat collectors.
constexpr Collector flatCollector{0.77, 3.5, 0.02, 0.9, 6.4, 0.09};
constexpr Collector tubeCollector{0.71, 1.0, 0.009, 0.99, 11, 0.066};

// Returns a reference to one of the two constants, so it stays valid. The routine's name only
// serves the error text.
const Collector& standardCollector(CollectorType type, const char* routine) {
    if (!isOneOf(type, CollectorType::Flat, CollectorType::Tube))
        throw core::Error(QString("C4701Solar->%1: Kollektortyp nicht festgelegt").arg(routine));
    return type == CollectorType::Flat ? flatCollector : tubeCollector;
}

// The two pump flags are floats, unlike the others: -1 stands for given and 0 for not given.
constexpr float pumpFlag(bool given) {
    return given ? -1.F : 0.F;
}

}  // namespace

// Rounds before comparing, so a small deviation from -1 after reading does no harm. A flag of 1
// does not count as given.
bool C4701Solar::pumpGiven(float flag) {
    return core::roundToInt(flag) == -1;
}

void C4701Solar::setProductFlags(bool given) {
    bEta0 = bk1 = bk2 = bC = bIAM50 = given;
    bPumpeP = pumpFlag(given);
}

void C4701Solar::setAllFlags(bool given) {
    setProductFlags(given);
    bAc = bLsol = bNeigung = bAusrichtung = given;
    bPumpet = pumpFlag(given);
}

// The order matters: the basis first settles the flags, the type and the product values, then the
// defaults fill whatever is not flagged as given. The collector area needs the type, and the share
// needs everything before it.
void C4701Solar::Refresh() {
    if (CalcValue == Basis::Standard)
        setAllFlags(false);
    if (CalcValue == Basis::Catalogue) {
        takeProduct();
    } else {
        // Away from the catalogue no product applies, so its names and key are dropped.
        clearNames();
        setProductKey({});
    }

    // An area of 200 m² gives a pump of 30 + 0.05 * 200 = 40 W.
    defaultUnless(pumpGiven(bPumpeP), PumpeP, 30 + 0.05 * area());
    defaultUnless(pumpGiven(bPumpet), Pumpet, 1750);
    defaultUnless(bNeigung, Neigung, 30);
    defaultUnless(bAusrichtung, Ausrichtung, -20);
    defaultUnless(bLsol, Lsol, 40);
    if (!bAc)
        Ac = calc_Ac();

    // Throws if the type is not set, even where all five values are given.
    const Collector& standard = standardCollector(Typ, "create4701Data");
    defaultUnless(bEta0, Eta0, standard.Eta0);
    defaultUnless(bk1, k1, standard.k1);
    defaultUnless(bk2, k2, standard.k2);
    defaultUnless(bIAM50, IAM50, standard.IAM50);
    defaultUnless(bC, C, standard.C);

    // A share that is already stored is kept; only 0 triggers the calculation.
    if (alphag_ == 0)
        alphag();
}

// Reads the product into a temporary plant and copies over only what belongs to the product, so
// area, pipe length and orientation stay the user's.
void C4701Solar::takeProduct() {
    const ProductGroup group{"Solaranlagen", "Solar",
                             "C4701Solar->Refresh: Als XML wird eine Solaranlage erwartet.Übergeben wurde aber ein "};
    const bool found = readProduct(group, [this](corelib::CZqXml& xml) {
        C4701Solar product;
        product.importXML(xml);
        takeNames(product);
        Typ = product.Typ;
        // What the maker leaves open comes from the standard.
        const auto take = [](float& value, bool& given, float offered) {
            value = offered;
            // A value of 0 counts as left open: its flag is cleared, and Refresh() puts in the
            // standard value of the type.
            given = offered != 0;
        };
        take(Eta0, bEta0, product.Eta0);
        take(k1, bk1, product.k1);
        take(k2, bk2, product.k2);
        take(C, bC, product.C);
        take(IAM50, bIAM50, product.IAM50);
        PumpeP = product.PumpeP;
        bPumpeP = pumpFlag(product.PumpeP != 0);
    });
    if (found)
        return;
    // For a missing product the values are 0 but flagged as given, which stops Refresh() from
    // filling in the standard. Qsys() then comes to 0 for a large plant and to -20.7 per m², cut
    // off at 0, for a small one.
    Typ = CollectorType::Flat;
    Eta0 = k1 = k2 = C = IAM50 = PumpeP = 0;
    setProductFlags(true);
}

float C4701Solar::calc_Ac() const {
    const double forHeating = plantKind() == PlantKind::Heating ? 1.8 : 1;
    return standardCollector(Typ, "calc_Ac()").areaFactor * scaled(area(), 0.8) * forHeating;
}

bool C4701Solar::isSmallPlant() const {
    return area() < smallBuildingArea;
}

float C4701Solar::annualHeat() const {
    return area() * strand().qSumme(Energy::Heat);
}

// The standard flat collector in a small plant yields 208.7 - 65.8 - 13.1 + 154.8 - 5.1 - 20.7 =
// 258.8 kWh per m². Poor values can make the sum negative, hence the lower limit of 0.
float C4701Solar::Qsys() const {
    // Equations 5.1.4-3 and 4, kWh per m² of collector.
    const double yield = isSmallPlant() ? 271.0 * Eta0 - 18.8 * k1 - 653.0 * k2 + 172.0 * IAM50 - 0.792 * C - 20.7
                                        : 355.0 * Eta0 - 26.8 * k1 - 992.0 * k2 + 221.0 * IAM50 - 0.655 * C;
    return std::max(0.0, Ac * yield);
}

float C4701Solar::Qsol() const {
    // Equation 5.1.4-2. Collectors that yield nothing, such as those of a product missing from the catalogue, cover
    // nothing, not even the store's stand-by loss.
    const float system = Qsys();
    if (system <= 0)
        return 0;
    const float collected = system * tabSolarAusrichtung.f(Ausrichtung, Neigung) * plantFactor();
    return std::max(0.0, collected + coveredStorageLoss());
}

// Corrects the yield for how collector, store and pipes fit the demand. It can turn negative when
// the collector is large for the demand; Qsol() catches that with its own lower limit.
double C4701Solar::plantFactor() const {
    const double heat = annualHeat();
    C4701Speicher* storage = strand().Speicher.get();
    // Heat is a divisor and the area goes into a logarithm, so both must be above 0.
    if (heat <= 0 || Ac <= 0 || !storage)
        return 0;

    // 12 m² for 5000 kWh give ln(0.0024) = -6.03. The area term is then 0.72 for a large plant and
    // 0.89 for a small one.
    const double logLoading = std::log(Ac / heat);
    const double solarVolume = storage->Vsol / heat;
    if (!isSmallPlant())
        return (-2.9 - 0.6 * logLoading) * 1.207 * scaled(solarVolume, 0.07);
    // Only the small-plant formula divides by the storage volume, so the check comes after the
    // large plant has left.
    if (storage->V == 0)
        return 0;

    const double forArea = -2.73 - 0.6 * logLoading;
    // The default pipe length of 40 gives 1.037 - 0.074 = 0.963.
    const double forPipes = 1.037 - 0.00185 * Lsol;
    // A parabola that peaks at about 1.06 where solarVolume is near 0.098; a larger solar volume
    // lowers the yield again.
    const double forSolarVolume = 0.8 + 5.305 * solarVolume - 27.02 * solarVolume * solarVolume;
    const double forStandbyVolume = 1.12 - 2.36 * storage->V / heat;
    const double forStorageLoss = 1.22 - 0.464 * std::sqrt(heat) * storage->qbs() / storage->V;
    return forArea * forPipes * forSolarVolume * forStandbyVolume * forStorageLoss;
}

// Credits the collectors with the store's stand-by loss. Without a store there is nothing to
// cover, and the result is 0.
double C4701Solar::coveredStorageLoss() const {
    C4701Speicher* storage = strand().Speicher.get();
    if (!storage)
        return 0;
    // Compares by the order of the enumerators, so valid storage types have to lie between
    // Indirect and Buffer.
    if (storage->Typ < StorageType::Indirect || storage->Typ > StorageType::Buffer)
        throw core::Error("C4701Solar->fsan: Speichertyp nicht gefunden");
    const double fsan = isIndirect(storage->Typ) || storage->Typ == StorageType::Buffer ? 1 / 1.2 : 1;
    // Converts the loss to a temperature difference of 47 K: with surroundings at 20 °C the factor
    // is 47 / 30 = 1.57.
    const double f47 = quotient(47, 50 - T5_2_tUm(storage->Aufstellort));
    return area() * storage->qsWE() * f47 * (365 / hotWaterDays) * fsan;
}

// Passes when there is no strand, since the plant kind is then unknown; alphag() and calcQgHE()
// handle that case themselves.
void C4701Solar::refuseVentilation(const char* routine) const {
    if (Strang && plantKind() == PlantKind::Ventilation)
        throw core::Error(QString("C4701Solar->%1: Solaranlagen in Kombination mit").arg(routine) +
                          "Lüftungsanlagen wird nicht unterstützt");
}

// Heating gets a flat share of 0.1. For hot water a yield of 1500 kWh against 2500 kWh of demand
// gives 0.6. Direct input returns the entered share before any check.
float C4701Solar::alphag() {
    if (CalcValue == Basis::Direct)
        return alphag_;
    refuseVentilation("alphag");
    if (!Strang || !strand().carriesWater())
        return alphag_ = 0;
    constexpr float heatingShare = 0.1f;
    return alphag_ = plantKind() == PlantKind::Heating ? heatingShare : quotient(Qsol(), annualHeat());
}

float C4701Solar::calcEgWE() {
    refuseVentilation("egWE");
    return 0;
}

float C4701Solar::calcQgHE() {
    refuseVentilation("qgHE");
    // Pump electricity counts for hot water only. With 1750 h, 40 W, 200 m² and a share of 0.6 it
    // is 70000 / 120000 = 0.58 kWh/(m²·a); a share of 0 gives 0 and avoids the division.
    if (!Strang || plantKind() != PlantKind::HotWater)
        return qgHE_ = 0;
    // Divided by the stored share, because the strand weights it with the share again.
    return qgHE_ = alphag_ != 0 ? static_cast<double>(Pumpet) * PumpeP / (area() * wattsPerKilowatt * alphag_) : 0;
}

float C4701Solar::alphaBiv() {
    throw core::Error("C4701Solar>AlphaBiv: Methode darf bei Solar nicht gerufen werden");
}

QString C4701Solar::getBeschreibung() const {
    if (plantKind() == PlantKind::Heating)
        return "solarer Heizungsunterstützung";
    return "mit solarer Trinkwarmwasserbereitung" + (CalcValue == Basis::Catalogue ? ' ' + makeText() + ' ' : "");
}

// clang-format off
void C4701Solar::createXML(corelib::CZqXml& xml) {
    xml.addBranch("Solar", [&] {
        addLeaves(xml, {{"Typ", Typ}, {"CalcValue", CalcValue}, {"ID", ID},
                        {"alpha", alphag_}, {"egWE", egWE_}, {"qgHE", qgHE_},
                        {"bEta0", bEta0}, {"bk1", bk1}, {"bk2", bk2}, {"bAc", bAc}, {"bC", bC}, {"bIAM50", bIAM50},
                        {"bLsol", bLsol}, {"bNeigung", bNeigung}, {"bAusrichtung", bAusrichtung},
                        {"bPumpeP", bPumpeP}, {"bPumpet", bPumpet}});
        if (CalcValue != Basis::Standard)
            writeNames(xml);
        // Only values flagged as given are written. The rest are left out, and Refresh() fills
        // them in again from the standard.
        addLeaves(xml, {{"Eta0", Eta0, bEta0}, {"k1", k1, bk1}, {"k2", k2, bk2}, {"Ac", Ac, bAc}, {"C", C, bC},
                        {"IAM50", IAM50, bIAM50}, {"LSol", Lsol, bLsol}, {"Neigung", Neigung, bNeigung},
                        {"Ausrichtung", Ausrichtung, bAusrichtung}, {"P", PumpeP, bPumpeP != 0}, {"t", Pumpet, bPumpet != 0}});
        if (CalcValue == Basis::Catalogue)
            writeProductKey(xml);
    });
}

// Writes no flags, because takeProduct() derives them from whether a value is 0.
void C4701Solar::createProdXML(corelib::CZqXml& xml) const {
    writeProduct(xml, "Solar", [&] {
        addLeaves(xml, {{"Typ", Typ}, {"Eta0", Eta0}, {"k1", k1}, {"k2", k2}, {"C", C}, {"IAM50", IAM50},
                        {"P", PumpeP}});
    });
}

void C4701Solar::importXML(corelib::CZqXml& xml) {
    // A catalogue basis implies the product's flags alone, so area, pipes, orientation and pump
    // hours still depend on their own flags.
    const auto impliedFlags = [this] {
        if (CalcValue == Basis::Manual)
            setAllFlags(true);
        else if (CalcValue == Basis::Catalogue)
            setProductFlags(true);
    };
    readLeaves(xml, unknownLeaf("C4701Solar", "der Solaranlage"), {
        basisLeaf(CalcValue, impliedFlags), {"ID", ID}, {"Typ", Typ},
        {"alpha", alphag_}, {"egWE", egWE_}, {"qgHE", qgHE_},
        {"Eta0", Eta0}, {"k1", k1}, {"k2", k2}, {"Ac", Ac}, {"C", C}, {"IAM50", IAM50}, {"LSol", Lsol},
        {"Neigung", Neigung}, {"Ausrichtung", Ausrichtung}, {"P", PumpeP}, {"t", Pumpet},
        {"bEta0", bEta0}, {"bk1", bk1}, {"bk2", bk2}, {"bAc", bAc}, {"bC", bC}, {"bIAM50", bIAM50}, {"bLsol", bLsol},
        {"bNeigung", bNeigung}, {"bAusrichtung", bAusrichtung},
        {"bPumpeP", bPumpeP}, {"bPumpet", bPumpet},
        {"Hersteller", Hersteller}, {"HerstHaupt", HerstellerHaupt}, {"HerstellerTyp", HerstellerTyp},
        {"KeyProdHerst", KeyProdHerst}, {"KeyProdHauptI", KeyProdHauptI}, {"KeyProdHauptII", KeyProdHauptII}});
    // clang-format on

    // Older files keep pump and storage as components of the solar plant.
    readBranches(xml, [&](const QString& name) {
        if (CalcValue == Basis::Standard)
            throw core::Error("C4701Solar->importXML:Im XML stehen Benutzerdefinierte Einträge, "
                              "obwohl die Solaranlage nach DIN4701-10 generiert werden soll! ");
        // Only power and running time are taken from the old pump component. A "Speicher" branch
        // is accepted without effect, and other names throw.
        if (name == "Pumpe") {
            const C4701Pumpe pump = C4701Pumpe::fromXML(xml, Strang, CalcValue);
            PumpeP = pump.p;
            Pumpet = pump.t;
        } else if (name != "Speicher") {
            throw core::Error(unknownBranch("C4701Solar", "der Solaranlage").arg(name));
        }
    });
}

}  // namespace plant
