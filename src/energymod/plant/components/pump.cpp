/*
 * Works out a pump's yearly auxiliary energy per floor area from its power, running time and
 * control factor, and reads and writes its XML branch. `qHE` asks `fp` for the factor, and both
 * leave a calculated result in the object. `writeValues` works the factor out afresh but writes
 * the energy as last stored, so `qHE` has to run first if the inputs have changed.
 */
#include "energymod/plant/components/pump.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/standard/tables.h"

namespace plant {

C4701Pumpe C4701Pumpe::fromXML(corelib::CZqXml& xml, C4701Strang* owner, Basis basis) {
    C4701Pumpe pump;
    pump.Strang = owner;
    pump.CalcValue = basis;
    pump.importXML(xml);
    return pump;
}

float C4701Pumpe::fp() {
    if (bfp)
        return fp_;
    if (Typ == PumpControl::Controlled)
        // In single precision, as the factor is stored: so that the floor area of 20/1.4 m² gives no factor
        // rather than a tiny negative one, and with it no huge auxiliary energy.
        return fp_ = area() != 0 ? 1.4F - 20.0F / area() : 0.0F;
    return fp_ = Typ == PumpControl::Uncontrolled ? 1 : 0;
}

float C4701Pumpe::qHE() {
    if (CalcValue == Basis::Direct)
        return qHE_;
    if (!Strang)
        return 0;
    const float factor = fp();
    // Without a factor or a floor area there is nothing to divide by: the result is 0, and the
    // stored energy stays as it was.
    if (factor * area() == 0)
        return 0;
    return qHE_ = static_cast<double>(t) * p / (static_cast<double>(factor) * wattsPerKilowatt * area());
}

void C4701Pumpe::writeValues(corelib::CZqXml& xml) {
    addLeaves(xml, {{"Typ", Typ}, {"P", p}, {"d", d}, {"z", z}, {"t", t}, {"fp", fp()}, {"qHE", qHE_}});
}

void C4701Pumpe::createXML(corelib::CZqXml& xml) {
    xml.addBranch("Pumpe", [&] {
        addLeaves(xml, {{"Hersteller", Hersteller}, {"HerstellerTyp", HerstellerTyp}, {"CalcValue", CalcValue}});
        writeValues(xml);
        addLeaves(xml, {{"bP", bP}, {"bfp", bfp}});
    });
}

void C4701Pumpe::createProdXML(corelib::CZqXml& xml) {
    writeProduct(xml, "Pumpe", [&] { writeValues(xml); });
}

void C4701Pumpe::importXML(corelib::CZqXml& xml) {
    const auto impliedFlags = [this] {
        // With `bfp` on, `fp` hands back the factor read from the file instead of replacing it
        // with one derived from `Typ`.
        if (CalcValue == Basis::Manual)
            bP = bfp = true;
    };
    // clang-format off
    readLeaves(xml, unknownLeaf("C4701Pumpe", "der Pumpe"), {
        basisLeaf(CalcValue, impliedFlags),
        {"Hersteller", Hersteller}, {"HerstHaupt", HerstellerHaupt}, {"HerstellerTyp", HerstellerTyp},
        {"KeyProdHerst", KeyProdHerst}, {"KeyProdHauptI", KeyProdHauptI}, {"KeyProdHauptII", KeyProdHauptII},
        {"Typ", Typ}, {"P", p}, {"d", d}, {"z", z}, {"t", t}, {"qHE", qHE_}, {"fp", fp_}, {"bP", bP}, {"bfp", bfp}});
    // clang-format on
}

}  // namespace plant
