/*
 * Collects what the two certificates show of one variant into a plain CertificateFacts, reading
 * the project, the variant, its facades, its plants and the typed entries. The tables must already
 * stand on the variant from which `results` were calculated, because nothing here moves them there
 * or compares the two. gatherCertificate drives the work and takes the carriers from
 * carrierDemands, which in turn follows the ranking of GetETraegerList. A figure that could not be
 * worked out stays an empty optional, so that the printed form can tell it from a real 0.
 */
#include "energymod/reports/certificate/certificate_facts.h"

#include "corehub/database/connection.h"
#include "datalink/settings/enums_collection.h"
#include "energymod/hub/data_hub.h"
#include "energymod/hub/vocabulary.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/driver/print_driver.h"
#include "platform/core/locale.h"

namespace energymod {
namespace {

/// Up to this window share no proof of the summer thermal protection is needed.
constexpr float summerProofShare = 0.3f;

// Walks a clone of the facade table rather than the recordset that EVCalc() hands out, limited to
// the block that belongs to the variant's keys. If that block cannot be read, all three kinds stay
// false and the form prints three unticked boxes.
BridgeKinds bridgesOf(const CData_t_& data) {
    BridgeKinds kinds;
    const corelib::RecordsetPtr facades = data.EVCalc().Fassade()->clone();
    if (!facades->readBlockOf(data.Variante()->keys()))
        return kinds;
    for (bool more = facades->First(); more; more = facades->Next()) {
        // The flags add up over the facades: one facade without proof and one with a detailed
        // calculation set both flat10 and detailed. A value outside the three cases sets nothing.
        switch (facades->integer("eBruecken")) {
        case energycalc::BrueckenOhneNachweis: kinds.flat10 = true; break;
        case energycalc::BrueckenMitNachweis: kinds.flat05 = true; break;
        case energycalc::BrueckenBerechnet: kinds.detailed = true; break;
        default: break;
        }
    }
    return kinds;
}

}  // namespace

// The index starts at 1, which skips the carrier numbered 0. With energies of 500, 0, 800 and 500
// for carriers 1 to 4 the result is 3, 1, 4.
std::vector<plant::Carrier> GetETraegerList(const CEVPrint_t_& EVPrint) {
    const plant::C4701Variante& plants = EVPrint.data().EVCalc4701();
    std::vector<std::pair<float, plant::Carrier>> used;
    for (int number = 1; number < plant::carrierCount; ++number) {
        const auto carrier = static_cast<plant::Carrier>(number);
        // Strictly greater than 0, so an unused carrier never takes up a column of the
        // certificate.
        if (const float energy = plants.ETraeger(carrier); energy > 0)
            used.emplace_back(energy, carrier);
    }
    // The loop filled the list by ascending number, and the stable sort keeps that order among
    // equal energies. An ordinary sort could swap two equal carriers.
    std::ranges::stable_sort(used, std::greater{}, &std::pair<float, plant::Carrier>::first);
    std::vector<plant::Carrier> carriers;
    for (const auto& [energy, carrier] : used)
        carriers.push_back(carrier);
    return carriers;
}

double livingAreaOf(const CEVPrint_t_& EVPrint) {
    return core::parseNumber(EVPrint.certificate().text(CertEntry::ObjektbeschrWohnflaeche)).value_or(0);
}

std::vector<CarrierDemand> carrierDemands(const CEVPrint_t_& EVPrint, float usefulArea, float livingArea) {
    std::vector<CarrierDemand> demands;
    for (const plant::Carrier carrier : GetETraegerList(EVPrint)) {
        // The reference holds only until the next emplace_back, which may move the elements, so
        // each entry is completed within its own turn of the loop.
        CarrierDemand& demand = demands.emplace_back();
        demand.carrier = carrier;
        demand.name = EVPrint.certificate().EnergietraegerName(static_cast<int>(carrier));
        demand.absolute = EVPrint.data().EVCalc4701().ETraeger(carrier);
        // The absolute energy goes in and the three related figures come back in the last three
        // arguments, so `absolute` has to be set before this call.
        EVPrint.CalcEnergietraeger(demand.absolute, usefulArea, livingArea, demand.perVolume, demand.perUsefulArea,
                                   demand.perLivingArea);
    }
    return demands;
}

QString unassessedNotice(const QStringList& variants) {
    QStringList quoted;
    for (const QString& variant : variants)
        quoted << "\"" + variant.trimmed() + "\"";
    // Both placeholders are filled by one arg() call, so a "%1" inside a variant's name is printed
    // as it is and not replaced in turn. One name gives "der Variante", any other number "der
    // Varianten".
    return QString("Die Berechnung ist unvollständig: Die Anlagen %1 %2 sind nicht bewertet. Der "
                   "Energiebedarfsausweis lässt den Jahres-Primärenergiebedarf, den Endenergiebedarf und die "
                   "Anlagenaufwandszahl deshalb leer.")
        .arg(variants.size() == 1 ? "der Variante" : "der Varianten", quoted.join(", "));
}

CertificateFacts gatherCertificate(const CEVPrint_t_& EVPrint, const energycalc::VariantResults& results) {
    const CData_t_& data = EVPrint.data();
    const CertificateData& entries = EVPrint.certificate();
    const corelib::IZqRecordset& project = *data.Projekt();
    const corelib::IZqRecordset& variant = *data.Variante();
    const plant::C4701Variante& plants = data.EVCalc4701();
    using enum CertEntry;
    using plant::CertificateText;

    CertificateFacts facts;
    facts.building = project.text("sBezeichnung");
    facts.kind = project.integer("eGebaeudeart");
    datalink::CEnumsCollection kinds;
    // This has to leave at least one entry in the list, because the fallback below takes front()
    // of it.
    FillEnumGebaeudeart(kinds);
    // A kind that the list does not know reads as its first.
    facts.kindText =
        kinds.contains(facts.kind) ? kinds.GetDescription(facts.kind) : kinds.GetDicEnums().front().description;
    const corelib::RecordsetPtr addresses = EVPrint.ZqCnPR().getTable("AdressKartei", false)->clone();
    // Without an address for the project, postcode, town and street stay empty texts and their
    // boxes are printed blank.
    if (addresses->seek({"Projekt"})) {
        facts.postcode = addresses->text("Plz");
        facts.town = addresses->text("Ort");
        facts.street = addresses->text("Strasse");
    }
    facts.constructionYear = project.integer("nBaujahr");
    facts.alterationYear = entries.text(ObjektbeschrJahrBauAend);
    facts.envelopeArea = results.fAUmfass;
    facts.volume = variant.single("fVolumen");
    facts.compactness = results.compactness;
    facts.usefulArea = results.fAN;
    facts.livingArea = livingAreaOf(EVPrint);
    facts.heating = plants.Ausweis(CertificateText::HeatingGenerators);
    facts.hotWater = plants.Ausweis(CertificateText::HotWaterGenerators);
    facts.renewables = plants.Ausweis(CertificateText::RenewableSources);
    // A typed 12 is kept whether or not the plants are assessed. A 0 is kept as a share only once
    // they are, and otherwise the optional stays empty.
    if (const float share = entries.number(ObjektbeschrNutzErneuerAnteil); share != 0 || plantsAssessed(variant))
        facts.renewableShare = share;

    facts.primaryRequired = results.primaryEnergy.required;
    facts.primaryMaximum = results.primaryEnergy.limit();
    if (results.primaryEnergy.calculated)
        facts.primary = results.primaryEnergy.specific;
    facts.primaryUnit = GetQPUnit(data);
    // Plants that lack a product leave the final energy and e_P out, as they do the primary energy.
    const bool plantsComplete = !results.primaryEnergy.plantsIncomplete;
    // Needs livingArea, which was set above. An assessed variant without any carrier yields an
    // empty list, not an empty optional, and the carrier table prints the two differently.
    if (plantsComplete && plantsAssessed(variant))
        facts.carriers = carrierDemands(EVPrint, results.fAN, static_cast<float>(facts.livingArea));

    // Limit and calculated value of H'_T are set together or not at all, so the form never shows
    // one beside an empty box for the other.
    if (results.envelopeKnown) {
        facts.transmissionMaximum = results.maximumHT;
        facts.transmission = results.specificHT;
    }
    if (plantsComplete && ePKnown(variant))
        facts.expenditureFactor = variant.single("feP");
    facts.sheetsAttached = entries.flag(AnlagentechnikBerechBlatt);
    facts.emissionLimited = entries.flag(AnlagentechnikWaermeabgabe);
    facts.bridges = bridgesOf(data);
    facts.bridgeCalculationsAttached = entries.flag(WaermebrBerech);
    // eFlag is a bit field. Only the bit of the airtightness test counts here, whatever else is
    // set in it.
    facts.airtightnessMeasured = (variant.integer("eFlag") & energycalc::EV_Dichtheitspruefung) != 0;
    facts.measurementAttached = entries.flag(DichtheitMesspr);
    facts.windowVentilation = variant.integer("eLuftAnlage") == energycalc::EV_KeineAnlage;
    // Window ventilation follows from the variant and is ticked beside what the entries say, which stay the user's.
    facts.mechanicalVentilation = entries.flag(MindestluftMech);
    facts.otherVentilation = entries.flag(MindestluftAnders);
    facts.otherVentilationText = entries.text(MindestluftAndersText);
    // Only a window share that was worked out, or typed, shows that no proof is needed.
    if (const std::optional<double> windowShare = results.windowShare())
        facts.summerProofNeedless = *windowShare <= summerProofShare;
    facts.summerCalculationsAttached = entries.flag(WaermeschutzBerech);
    facts.nonResidentialEquipped = entries.flag(WaermeschutzNichtWohn);
    facts.individualProofs = entries.flag(AusnahmenEinzelnachweis);
    facts.individualProofsText = entries.text(AusnahmenEinzelnachweisText);
    facts.proofsAttached = entries.flag(AusnahmenNachweise);
    facts.exception = entries.flag(AusnahmenAusnahme);
    facts.exceptionText = entries.text(AusnahmenAusnahmeText);
    facts.exemption = entries.flag(AusnahmenBefreiung);
    facts.exemptionText = entries.text(AusnahmenBefreiungText);
    facts.noticesAttached = entries.flag(AusnahmenBescheide);
    // The order is fixed, since the form picks the four texts by index: 0 and 1 for the first two
    // rows, 2 for the address box, 3 for the date.
    facts.responsible = {entries.text(AdresseZeile1), entries.text(AdresseZeile2), entries.text(AdresseZeile3),
                         entries.text(AdresseZeile4)};
    return facts;
}

}  // namespace energymod
