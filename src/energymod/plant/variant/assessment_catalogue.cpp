// Storing a variant's plants in the catalogue, and trying the catalogue's plants on the variant.
#include "energycalc/calc.h"
#include "energycalc/databases.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/hub.h"
#include "energymod/plant/variant/plant_tables.h"
#include "platform/core/ui.h"

namespace plant {
namespace {

void hint(const QString& text) {
    core::ui().message({.text = text, .icon = core::Icon::Information, .title = "Hinweis"});
}

bool mayOverwrite(const energycalc::EvCatVariante_t_& existing) {
    if (existing.bFix) {
        hint("Die Anlagenbeispiele nach DIN 4701-10 können nicht überschrieben werden!\r\n"
             "Geben Sie eine andere Anlagenbezeichnung ein.");
        return false;
    }
    return core::ui().message({.text = "Soll die vorhandene Anlage überschrieben werden?",
                               .icon = core::Icon::Question,
                               .buttons = core::Buttons::YesNo,
                               .title = "Überschreiben"}) == core::Answer::Yes;
}

/// In single precision, as the results are shown and printed. Where the ordinance sets the primary energy no limit,
/// as for a heating it has no rules for, only the envelope's limit is to be met.
bool bAnforderungErfuellt(const energycalc::VariantResults& results) {
    const auto within = [](float actual, float limit) { return actual <= limit; };
    const std::optional<double> limit = results.primaryEnergy.limit();
    return (!limit || within(results.primaryEnergy.specific, *limit)) && within(results.specificHT, results.maximumHT);
}

}  // namespace

void C4701Variante::AddVarianteToKatalog() {
    const energycalc::EvVariante_t_ project = tables().variant();
    const QString name = project.aAnlageKat.trimmed();
    if (name.isEmpty())
        return hint("Geben Sie bitte zuerste eine Anlagenbezeichnung ein!");
    // The codes are those of the last calculation, which a print of all variants may have left on another variant.
    if (results_.systematicsOf.trimmed() != project.Variante.trimmed() && !hub_->calcEnEVAll())
        return;
    const auto existing = tables().findCataloguePlant(name);
    if (existing && !mayOverwrite(*existing))
        return;

    energycalc::EvCatVariante_t_ row = existing.value_or(energycalc::EvCatVariante_t_{energycalc::standardMaker, name});
    const Systematics& codes = systematics();
    row.Bild = project.sFileName;
    row.sErzH = codes.SYSErzeugerH;
    row.sErzTW = codes.SYSErzeuerTW;
    row.sSolar = codes.SYSSolar;
    row.sLueftung = codes.SYSLueftung;
    row.sWUE = codes.SYSWUeber;
    row.sAnord = codes.SYSAnordnung;
    row.eLuftAnlage = project.eLuftAnlage;
    row.eFlag = project.eFlag & energycalc::EV_fpRed;

    corehub::Transaction transaction(tables().connection(TableSet::Catalogue));
    tables().storeCataloguePlant(row);
    tables().CopyAnlage(TableSet::Project, row.Variante);
    transaction.commit();
}

QStringList C4701Variante::getAllUsableAnlagen() {
    QStringList usable;
    for (const energycalc::EvCatVariante_t_& candidate : tables().cataloguePlants()) {
        if (meetsRequirementsWith(candidate.Variante))
            usable << candidate.Variante;
        core::ui().keepAlive();
    }
    // The results and messages are still those of the last candidate.
    hub_->calcEnEVAll();
    return usable;
}

bool C4701Variante::meetsRequirementsWith(const QString& cataloguePlant) {
    using corelib::KeepPosition;
    energycalc::ZqCalc& calc = hub_->EVCalc();
    // Going back also loads the values again that the rollback restores.
    const KeepPosition positions[]{
        KeepPosition(*calc.Variante(corelib::ZqDbKind_Project)), KeepPosition(*calc.Anlage(corelib::ZqDbKind_Project)),
        KeepPosition(*calc.Strang(corelib::ZqDbKind_Project)), KeepPosition(*calc.Variante(corelib::ZqDbKind_Catalog)),
        KeepPosition(*calc.Anlage(corelib::ZqDbKind_Catalog))};
    // Never committed: the candidate replaces the variant's plants only inside it.
    const corehub::Transaction trial(tables().connection(TableSet::Project));
    bool hadNoPlant = true;
    if (!tables().getAnlageFromKatalog(cataloguePlant, hadNoPlant))
        return false;
    const auto results = hub_->calcEnEVAll();
    return results && bAnforderungErfuellt(*results);
}

}  // namespace plant
