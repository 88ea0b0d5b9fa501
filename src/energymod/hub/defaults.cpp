/*
 * Writes starting values into a variant row and a facade row, and ties the climate zone to the
 * kind of proof. The first two functions hold a KeepPosition on the recordset they move and run
 * inside core::traced under their own names. CheckNachweisZone works on the project's row where it
 * stands.
 */
#include "energymod/hub/defaults.h"

#include "energymod/hub/data_hub.h"

namespace energymod {

using namespace energycalc;

void WriteDefValuesVariante(const CData_t_& data, const QString& sVariante) {
    core::traced("modEV->WriteDefValuesVariante", [&] {
        corelib::IZqRecordset& variants = *data.Variante();
        const corelib::KeepPosition keep(variants);
        if (!variants.readBlockOf({sVariante}))
            return;
        // The bit is or-ed in because eFlag also carries other switches, such as EV_AUmfassUser,
        // which a plain assignment would clear.
        variants.setValue("eFlag", variants.integer("eFlag") | EV_Nachtabschaltung);
        variants.setValue("eSpeicher", EV_SpeicherPauschalLeicht);
        variants.setValue("eHeizung", EV_Heizkessel);
        variants.setValue("eePArt", EV_EpBerechnen);
        variants.update();
    });
}

void CreateDefFassaden(corelib::IZqRecordset& facades, const QString& sVariante, const QString& sFassade) {
    core::traced("modEV->CreateDefFassaden", [&] {
        const corelib::KeepPosition keep(facades);
        if (sFassade.trimmed().isEmpty()) {
            // A name of blanks alone also comes here. This branch goes on whatever seek answers,
            // whereas a named facade that is not found throws before any value is set.
            facades.seek({sVariante, "Bauteile"});
            facades.setValue("OrderNum", 1);
        } else if (!facades.seek({sVariante, sFassade})) {
            throw core::Error("Bauteile " + sFassade + " in Variante " + sVariante + " nicht gefunden.");
        }
        facades.setValue("eBruecken", BrueckenOhneNachweis);
        // Of a glazed annex, should the facade get one.
        facades.setValue("fF_F", 90);
        facades.setValue("fF_S", 0.9);
        facades.setValue("fAbsorptionsKoeffizient", 0.8);
        facades.setValue("eBauteilTyp", EV_WandFensterGlasSchutz);
        facades.setValue("fgWertVorbau", 0.6);
        facades.update();
    });
}

bool CheckNachweisZone(const CData_t_& data) {
    corelib::IZqRecordset& project = *data.Projekt();
    if (project.integer("eNachweis") != EvNachweisverfahren_EnEV)
        return false;
    // Under any other procedure the function has already left, and the stored zone stays as it
    // was.
    project.setValue("eZone", EvZone_Deutschland);
    project.update();
    return true;
}

}  // namespace energymod
