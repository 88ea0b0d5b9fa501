/*
 * Sums up the strands of a variant into energy per plant, short catalogue codes and texts for the
 * certificate. A pass begins with `startPass`, then `add` takes one strand at a time, and
 * `carrierEnergy` and `bTWUeberwiegendStrom` read the sums afterwards. The codes are gathered
 * apart from this: `getSystematics` sorts the parts of a strand by kind of plant, and `finish` has
 * to come last because it weighs the places counted until then.
 */
#include "energymod/plant/variant/results.h"

#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/standard/texts.h"

namespace plant {

void Systematics::getSystematics(const C4701Strang& strand) {
    // Counted before the branch on the kind, since ventilation returns early and its storage would
    // otherwise be missed.
    if (strand.Speicher)
        countAufstellort(strand.Speicher->Aufstellort);
    if (strand.AnlageTyp == PlantKind::Ventilation)
        return addVentilation(strand);
    for (const GeneratorPtr& generator : strand.Erzeuger) {
        if (strand.AnlageTyp == PlantKind::HotWater)
            addHotWater(generator->Typ());
        else
            addHeating(*generator);
    }
    // Has to follow the generators: an electric transfer system also overwrites their code, so a
    // condensing boiler's "BW" ends as "EH".
    if (strand.AnlageTyp == PlantKind::Heating && strand.Uebergabe)
        addHeatingTransfer(strand.Uebergabe->System);
}

void Systematics::countAufstellort(Location location) {
    // An undefined place counts for neither side. One storage inside and one boiler outside make 1
    // to 1, which `finish` turns into "a", as "i" needs a majority.
    if (isDefined(location))
        ++(location == Location::Inside ? inside_ : outside_);
}

void Systematics::addHotWater(GeneratorKind kind) {
    if (kind == GeneratorKind::Boiler || isWaterHeatingPump(kind) || isHeatNetwork(kind))
        SYSErzeuerTW = "zen";
    else if (kind == GeneratorKind::Electric)
        SYSErzeuerTW = "dez";
    else if (kind == GeneratorKind::Solar)
        SYSSolar = "TW";
}

void Systematics::addHeating(const C4701Erzeuger& generator) {
    const GeneratorKind kind = generator.Typ();
    if (const auto* boiler = dynamic_cast<const C4701Kessel*>(&generator)) {
        if (isLowTemperature(boiler->Typ))
            SYSErzeugerH = "NT";
        else if (isCondensing(boiler->Typ))
            SYSErzeugerH = "BW";
        // Only boilers of heating strands get here, since `addHotWater` is given just the kind.
        countAufstellort(boiler->H_Aufstellort);
    } else if (isWaterHeatingPump(kind)) {
        SYSErzeugerH = "WP";
    } else if (kind == GeneratorKind::Electric) {
        SYSErzeugerH = "EH";
    } else if (isHeatNetwork(kind)) {
        SYSErzeugerH = "FW";
    } else if (kind == GeneratorKind::Solar) {
        SYSSolar = "TWH";
    }
}

void Systematics::addHeatingTransfer(EmitterSystem system) {
    if (system == EmitterSystem::Radiators)
        SYSWUeber = "HK";
    else if (system == EmitterSystem::Floor)
        SYSWUeber = "FBH";
    else if (isElectric(system))
        SYSWUeber = SYSErzeugerH = "EH";
}

void Systematics::addVentilation(const C4701Strang& strand) {
    if (strand.Uebergabe && strand.Uebergabe->System == EmitterSystem::AirAbove20)
        SYSWUeber = "LH";
    if (strand.eLuftAnlage == AirSystem::Exhaust) {
        SYSLueftung = "ABL";
    } else if (strand.eLuftAnlage == AirSystem::SupplyAndExhaust) {
        // A heat pump goes before heat recovery when the strand has both.
        if (strand.bWPLLExist())
            SYSLueftung = "WP";
        else if (FindErzeugerByTyp(strand.Erzeuger, GeneratorKind::HeatRecovery))
            SYSLueftung = "WRG";
    }
}

void PlantResults::startPass() {
    energy = {};
    systematics = {};
    systematicsOf.clear();
    // `add` does not write the text for the renewable share, so it is carried over while the other
    // three are emptied.
    certificate = {{{}, {}, {}, certificate[code(CertificateText::RenewableShare)]}};
}

void PlantResults::add(C4701Strang& strand, float areaShare) {
    const PlantKind kind = strand.AnlageTyp;
    stages[kind] = {strand.Uebergabe != nullptr, strand.Verteilung != nullptr, strand.Speicher != nullptr,
                    !strand.Erzeuger.empty()};
    if (strand.carriesWater())
        addCertificateTexts(strand);
    // `startPass` does not clear the gains, so this adds to whatever they hold. A strand with 10
    // kWh/(m²·a) on half the area adds 5.
    if (kind != PlantKind::Heating)
        gains[kind] += areaShare * strand.qh();

    PlantEnergy& sums = energy[kind];
    // The sums per m² become yearly totals: 12 kWh/(m²·a) on 150 m² add 1800 kWh/a. Carriers and
    // the electric split below are added unscaled.
    for (Energy use : {Energy::Auxiliary, Energy::Heat})
        sums.delivered[code(use)] += strand.An * strand.QESumme(use);
    for (Energy use : {Energy::Auxiliary, Energy::Heat})
        sums.primary[code(use)] += strand.An * strand.QPSumme(use);
    sums.carriers += strand.ETraeger();
    const ElectricSplit split = strand.EStromErzeuger();
    sums.electric.directElectric += split.directElectric;
    sums.electric.other += split.other;
}

void PlantResults::addCertificateTexts(const C4701Strang& strand) {
    const bool heating = strand.AnlageTyp == PlantKind::Heating;
    QString& generators =
        certificate[code(heating ? CertificateText::HeatingGenerators : CertificateText::HotWaterGenerators)];
    QString& renewables = certificate[code(CertificateText::RenewableSources)];
    for (const GeneratorPtr& generator : strand.Erzeuger) {
        const auto* boiler = dynamic_cast<const C4701Kessel*>(generator.get());
        const QString name = boiler ? KesselTypEnumToStr(boiler->Typ) : ErzeugerEnumToStr(generator->Typ());
        if (generator->Typ() == GeneratorKind::Solar)
            renewables = name;
        else
            generators += name + ' ';
        if (heating && isHeatNetwork(generator->Typ()) && isRenewable(generator->efpWE()))
            renewables += (renewables.isEmpty() ? "" : ",") + name;
    }
}

float PlantResults::carrierEnergy(Energy use, Carrier carrier) const {
    float sum = 0;
    for (PlantKind kind : plantKinds)
        sum += energy[kind].carriers.at(use, carrier);
    return sum;
}

bool PlantResults::bTWUeberwiegendStrom() const {
    const ElectricSplit& split = energy[PlantKind::HotWater].electric;
    // A tie is not a majority, so 0 to 0 gives false.
    return split.directElectric > split.other;
}

}  // namespace plant
