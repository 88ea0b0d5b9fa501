/*
 * Models a boiler for heating or hot water: its output, stand-by loss, efficiencies and auxiliary
 * power, and from these the heat expenditure and auxiliary energy. `Refresh` has to run first, as
 * it settles the type, the output `qn` and the test temperature that the other methods read.
 * `calcEgWE` then draws on `Eta100`, `Phi` and `qb`, which in turn rests on the boiler temperature
 * from `tkm`. A flag such as `bQn` marks its value as given; without it the value is derived from
 * the standard's equations and stored. Most methods need a strand, which supplies the kind of
 * plant, the floor area and the distribution.
 */
#include "energymod/plant/generators/boiler.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

namespace plant {
namespace {

// Load at which the efficiency `Eta30` is measured. `Phi`, `fphi` and `calcQgHE` all refer to it
// and have to use the same value.
constexpr double testLoad = 0.3;
/// Condensing oil boilers are tested against a calorific value that is this much higher.
constexpr double oilCondensingFactor = 1.05;

[[noreturn]] void fail(const char* text) {
    throw core::Error(QString("C4701Kessel->") + text);
}

}  // namespace

void C4701Kessel::setAllFlags(bool given) {
    // An on flag means that the stored value counts as given and is not calculated.
    bQn = bPHe = bqb70 = bEta30 = btm30 = bEta100 = given;
}

void C4701Kessel::Refresh() {
    if (CalcValue == Basis::Standard) {
        setAllFlags(false);
        clearNames();
    }
    if (CalcValue == Basis::Catalogue)
        takeProduct();
    else
        setProductKey({});

    // Comes after the product has been taken, since a product without an output leaves `bQn` off
    // and gets the standard's output here.
    if (!bQn)
        qn = standardOutput();
    if (Typ == BoilerType::ConstantTemperature)
        defaultUnless(btm30, H_t30, 50);
    else if (isLowTemperature(Typ))
        defaultUnless(btm30, H_t30, 40);
    else if (isCondensing(Typ))
        defaultUnless(btm30, H_t30, 30);
}

void C4701Kessel::takeProduct() {
    const ProductGroup group{"Kessel", "Kessel",
                             "C4701Kessel->Refresh: Als XML wird ein Kessel erwartet.Übergeben wurde aber ein "};
    const bool found = readProduct(group, [this](corelib::CZqXml& xml) {
        C4701Kessel product;
        product.importXML(xml);
        takeValues(product);
    });
    if (found)
        return;
    Typ = BoilerType::LowTemperature;
    // The zeros count as given, so no standard values slip in for a product that was not found.
    // `bEta100` stays off for heating, where `Eta100` derives its figure from `Eta30` whatever the
    // flag says.
    qn = qb70_ = PHE_ = H_t30 = eta30_ = eta100_ = 0;
    setAllFlags(true);
    bEta100 = plantKind() != PlantKind::Heating;
}

void C4701Kessel::takeValues(const C4701Kessel& product) {
    const bool heating = plantKind() == PlantKind::Heating;
    takeNames(product);
    Typ = product.Typ;
    qn = product.qn;
    qb70_ = product.qb70_;
    // A product carries separate powers for heating and for hot water; the one that fits this
    // strand is taken.
    if (const float power = heating ? product.PHE_ : product.PHETW; power != 0)
        PHE_ = power;
    H_t30 = product.H_t30;
    eta30_ = product.eta30_;
    eta100_ = product.eta100_;

    // What the maker leaves open comes from the standard.
    bQn = qn != 0;
    bqb70 = qb70_ != 0;
    bPHe = PHE_ != 0;
    btm30 = H_t30 != 0;
    bEta30 = eta30_ != 0;
    // Never on for heating, matching `takeProduct`: there the full-load efficiency is derived, not
    // given.
    bEta100 = !heating && eta100_ != 0;
}

float C4701Kessel::standardOutput() const {
    if (plantKind() == PlantKind::Ventilation)
        fail("create4701Data: Kessel für Lüftungsanlage wird nicht unterstützt");
    // A combi boiler for hot water gets a fixed 24 kW, whatever the floor area. The other cases
    // grow with the area.
    if (!strand().carriesWater())
        fail("create4701Data: AnlageTyp nicht gefunden");
    // Equations 5.1.4-24 and 5.3.4.2-14.
    return plantKind() == PlantKind::HotWater && isCombi(Typ) ? 24 : 0.42 * scaled(area(), 0.7);
}

float C4701Kessel::tkm() const {
    if (!strand().carriesWater())
        return 0;
    double exponent = 0;
    if (plantKind() == PlantKind::Heating) {
        // `HKExp` and the access to the circuit below need a distribution, so a missing one is
        // created in the strand. Asking for the temperature can therefore change the strand,
        // although this method is const.
        if (!strand().Verteilung)
            setDefaultVerteilung(strand());
        // Asked first, so that a heating strand without transfer fails whatever the boiler.
        exponent = HKExp(strand());
        // The 0 returned here lies below room temperature, so `qb` makes it a stand-by loss of 0.
        if (exponent <= 0)
            return 0;
    }
    if (Typ == BoilerType::ConstantTemperature)
        return 70;
    if (!isLowTemperature(Typ) && !isCondensing(Typ))
        fail("tkm: Kesseltyp nicht gefunden");

    // 500 m² give 35 + 1 = 36 °C. At 10000 m² the formula reaches 55 °C, and apart from combi
    // boilers it is held there, so there is no jump at the limit.
    if (plantKind() == PlantKind::HotWater)
        return !isCombi(Typ) && area() > 10000 ? 55 : 35 + 0.002 * area();
    const C4701Verteilung& circuit = *strand().Verteilung;
    // A condensing boiler is judged by its return temperature alone, a low-temperature one by flow
    // and return together.
    return isCondensing(Typ) ? TeillastTemp(exponent, circuit.H_tR) : T5_1_tm(exponent, circuit.H_tV, circuit.H_tR);
}

float C4701Kessel::qb70() {
    if (bqb70)
        return qb70_;
    // Equations 5.1.4-25 to 27, and 5.3.4.2-15 and 16.
    if (isCombi(Typ))
        return qb70_ = 0.022f;
    if (!isOneOf(Typ, BoilerType::ConstantTemperature, BoilerType::LowTemperature, BoilerType::Condensing))
        fail("qb70: Kesseltyp nicht gefunden");
    // The division by 100 turns per cent into a fraction, the form in which `qb` and the given
    // values use it.
    return qb70_ = scaled(area(), -0.28) * (Typ == BoilerType::ConstantTemperature ? 12 : 6) / 100;
}

float C4701Kessel::qb() {
    constexpr double testSpread = 50;  // K above the room at the test's 70 °C
    const double excess = tkm() - roomTemperature;
    // Scales the test loss to the actual temperature: a boiler 25 K above the room loses half of
    // `qb70`. One colder than the room loses nothing.
    return std::max(0.0, excess * qb70() / testSpread);  // equation 5.3.4.2-8
}

float C4701Kessel::Phi() const {
    if (!strand().carriesWater() && plantKind() != PlantKind::Ventilation)
        fail("phi: AnlageTyp nicht gefunden");
    // Avoids the division by the output below. The boiler then counts as fully loaded, and the
    // user is told only if the values are typed by hand.
    if (qn == 0) {
        if (CalcValue == Basis::Manual)
            strand().addMessage(Message::BoilerWithoutOutput);
        return 1;
    }
    if (plantKind() == PlantKind::HotWater)
        return strand().heatWithLosses() * area() / (qn * hotWaterDays * hoursPerDay);  // equation 5.1.4-18
    const float heatLoad = 0.0644 * scaled(area(), 0.9);                                // kW
    // A heat load of 6 kW on a boiler of 12 kW gives 0.3 · 6 / 12 = 0.15.
    return testLoad * heatLoad / qn;                                                    // equation 5.3.4.2-7
}

float C4701Kessel::fc() {
    if (!isDefined(H_Aufstellort))
        fail("fc: Aufstellort nicht gefunden");
    // Outside the heated space the factor is 1, which makes the stand-by term in `Eta100` vanish.
    // Inside, a `qb` of 0.02 gives 0.5.
    return H_Aufstellort == Location::Inside ? 25 * qb() : 1;
}

float C4701Kessel::fphi() {
    const double standby = qb();
    const double load = Phi();
    // Compares the stand-by loss at the test load with that at the actual load, and is 1 when both
    // are 0.3. With a stand-by loss of 0.02 and a load of 0.15 it is 1.047 / 1.113, about 0.94.
    return load != 0 ? quotient((1 / testLoad - 1) * standby + 1, (1 / load - 1) * standby + 1) : 0;
}

float C4701Kessel::Eta30() {
    // Only heating uses this figure; for the other kinds of plant it is set to 0 unless given.
    if (!bEta30)
        eta30_ = plantKind() == PlantKind::Heating ? standardEta30() : 0;
    return eta30_;
}

float C4701Kessel::standardEta30() const {
    // Equations 5.3.4.2-10 to 13.
    if (Typ == BoilerType::ConstantTemperature)
        return (81.5 + 3 * Log10(qn)) / 100;
    if (isLowTemperature(Typ))
        return (89 + 1.5 * Log10(qn)) / 100;
    if (!isCondensing(Typ))
        fail("Eta30: Kesseltyp nicht gefunden");
    // At 10 kW this gives 99 / 105, about 0.943. `Eta100` multiplies by the same factor and gets
    // back to 0.99, so the two places have to change together.
    if (efpWE_ == Carrier::Oil)
        return (98 + Log10(qn)) / (100 * oilCondensingFactor);
    return isOneOf(efpWE_, Carrier::NaturalGas, Carrier::LiquidGas) ? (98 + Log10(qn)) / 100 : 0;
}

float C4701Kessel::Eta100() {
    // `bEta100` matters only for hot water; for heating the figure is derived again on each call.
    // Without a strand the stored value stays, apart from the lower limit of 0 at the end.
    if (Strang && plantKind() == PlantKind::HotWater) {
        if (!bEta100)
            eta100_ = standardHotWaterEta100();
    } else if (Strang && plantKind() == PlantKind::Heating) {
        // Equations 5.3.4.2-3 and 4.
        if (const double load = Phi(); load != 0) {
            const double tested = Eta30() * (isCondensing(Typ) && efpWE_ == Carrier::Oil ? oilCondensingFactor : 1);
            eta100_ = (1 - fc()) * qb() / load + tested;
        }
    } else if (Strang) {
        fail("Eta100: AnlageTyp nicht gefunden");
    }
    return eta100_ = std::max(0.0f, eta100_);
}

float C4701Kessel::standardHotWaterEta100() const {
    // Equations 5.1.4-21 to 23.
    if (Typ == BoilerType::ConstantTemperature)
        return (85 + 2 * Log10(qn)) / 100;
    if (isLowTemperature(Typ))
        return (88.5 + 1.5 * Log10(qn)) / 100;
    if (!isCondensing(Typ))
        fail("Eta100: Kesseltyp nicht gefunden");
    return (92 + Log10(qn)) / 100;
}

float C4701Kessel::PHE() {
    if (bPHe)
        return PHE_;
    if (qn > 0 && !strand().carriesWater())
        fail("PHE: AnlageTyp nicht gefunden");
    // Equations 5.1.4-29 and 5.3.4.2-18.
    return PHE_ = (plantKind() == PlantKind::HotWater ? 0.045 : 0.015) * scaled(qn, 0.48);
}

float C4701Kessel::calcEgWE() {
    // Cleared on each run, so that a missing efficiency found earlier does not linger after the
    // boiler has been corrected.
    withoutEfficiency_ = false;
    switch (plantKind()) {
    case PlantKind::HotWater: return egWE_ = hotWaterExpenditure();
    case PlantKind::Heating:
    case PlantKind::Ventilation: return egWE_ = heatingExpenditure();
    default: fail("egWE: AnlageTyp nicht gefunden");
    }
}

float C4701Kessel::hotWaterExpenditure() {
    const double efficiency = Eta100();
    // Stops before the division. The 0 returned is no real expenditure, which is why the flag and
    // the message go with it.
    if (efficiency <= 0) {
        strand().addMessage(Message::BoilerWithoutEfficiency);
        withoutEfficiency_ = true;
        return 0;
    }
    // While the boiler also heats the building, its stand-by loss is charged to the heating.
    const double load = Phi();
    // A load of 0.1 means nine idle hours for each hour of operation, hence nine times `qb`,
    // reduced to the part of the year outside the heating season.
    return load != 0 ? ((1 - heatingSeasonShare) * (1 / load - 1) * qb() + 1) / efficiency : 0;
}

float C4701Kessel::heatingExpenditure() {
    constexpr double gainPerKelvin = 0.003;  // of a return that is colder than in the test
    const double loadFactor = fphi();
    double efficiency = Eta100();
    if (isCondensing(Typ))
        efficiency += (H_t30 - tkm()) * gainPerKelvin;
    return quotient(1, efficiency * loadFactor);
}

float C4701Kessel::calcQgHE() {
    if (!strand().carriesWater())
        fail("qHE: AnlageTyp nicht gefunden");
    if (area() <= 0)
        return 0;
    if (plantKind() == PlantKind::HotWater) {
        const double load = Phi();
        // Load times hours gives the full-load hours, during which the auxiliary power is drawn.
        return load * hotWaterDays * hoursPerDay * PHE() / area();
    }
    const double load = Phi();
    // The load is taken relative to the test load, so a `Phi` of 0.15 means half of the heating
    // season's hours.
    return PHE() * (load / testLoad * heatingDays * hoursPerDay) / area();
}

/// A boiler has no bivalent share of its own; asking for one is refused with the module's own words.
float C4701Kessel::alphaBiv() {
    fail("AlphaBiv: TODO Bivalenter Betrieb für Kessel ermöglichen");
}

QString C4701Kessel::getBeschreibung() const {
    QString text = KesselTypEnumToStr(Typ) + ' ';
    if (CalcValue == Basis::Catalogue)
        text += makeText() + ' ';
    if (plantKind() == PlantKind::Heating)
        text += '(' + EinbauortEnumToStr(H_Aufstellort) + ')';
    return text + " mit " + EnergietraegerEnumToStr(efpWE_) + " betrieben";
}

// clang-format off
void C4701Kessel::createXML(corelib::CZqXml& xml) {
    xml.addBranch("Kessel", [&] {
        addLeaves(xml, {{"ID", ID}, {"CalcValue", CalcValue}, {"Typ", Typ}, {"alpha", alphag_},
                        {"efpWE", efpWE_}, {"fpWE", fpWE_}, {"Ort", H_Aufstellort, plantKind() == PlantKind::Heating},
                        {"bQn", bQn}, {"bPHE", bPHe}, {"bqb70", bqb70},
                        {"bEta30", bEta30}, {"bEta100", bEta100}, {"btm30", btm30}});
        if (CalcValue != Basis::Standard)
            writeNames(xml);
        // Each value is tied to its flag, since one that was not given is derived again after
        // loading.
        addLeaves(xml, {{"Q", qn, bQn}, {"PHE", PHE_, bPHe}, {"qb70", qb70_, bqb70},
                        {"Eta30", eta30_, bEta30}, {"t30", H_t30, btm30}, {"Eta", eta100_, bEta100}});
        if (CalcValue == Basis::Direct)
            addLeaves(xml, {{"egWE", egWE_}, {"qgHE", qgHE_}});
        if (CalcValue == Basis::Catalogue)
            writeProductKey(xml);
    });
}

void C4701Kessel::createProdXML(corelib::CZqXml& xml) const {
    writeProduct(xml, "Kessel", [&] {
        // Unlike `createXML`, this writes the values without regard to the flags and includes
        // `PHETW`, from which `takeValues` serves hot-water strands.
        addLeaves(xml, {{"Typ", Typ}, {"Q", qn}, {"PHE", PHE_}, {"PHETW", PHETW}, {"qb70", qb70_},
                        {"Eta", eta100_}, {"Eta30", eta30_}, {"t30", H_t30}});
    });
}

void C4701Kessel::importXML(corelib::CZqXml& xml) {
    // One earlier version wrote "BivTyp" and "tBiv" here; they are read over and not written again.
    const auto impliedFlags = [this] {
        // Typed boilers count their output and test temperature as given, catalogue boilers all
        // values. For the latter, `Refresh` sets the flags again from the product.
        if (CalcValue == Basis::Manual)
            bQn = btm30 = true;
        else if (CalcValue == Basis::Catalogue)
            setAllFlags(true);
    };
    readLeaves(xml, unknownLeaf("C4701Kessel", "des Kessels"), {
        basisLeaf(CalcValue, impliedFlags), {"ID", ID}, {"Typ", Typ}, {"Ort", H_Aufstellort},
        {"alpha", alphag_}, {"efpWE", efpWE_}, {"fpWE", fpWE_}, {"egWE", egWE_}, {"qgHE", qgHE_},
        {"Hersteller", Hersteller}, {"HerstHaupt", HerstellerHaupt}, {"HerstellerTyp", HerstellerTyp},
        {"KeyProdHerst", KeyProdHerst}, {"KeyProdHauptI", KeyProdHauptI}, {"KeyProdHauptII", KeyProdHauptII},
        {"bQn", bQn}, {"bPHE", bPHe}, {"bqb70", bqb70}, {"bEta30", bEta30}, {"btm30", btm30}, {"bEta100", bEta100},
        {"Q", qn}, {"PHE", PHE_}, {"qb70", qb70_}, {"Eta30", eta30_}, {"t30", H_t30}, {"Eta", eta100_},
        {"PHETW", PHETW}, {"BivTyp"}, {"tBiv"}});
}
// clang-format on

}  // namespace plant
