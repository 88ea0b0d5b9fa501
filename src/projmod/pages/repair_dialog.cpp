/*
 * Builds the options for cleaning databases and wraps them in a modal dialog, which hands the one
 * choice back through a reference once the user confirms.
 */
#include "projmod/pages/repair_dialog.h"

namespace projmod {

UCDBRepBer_t_::UCDBRepBer_t_(QWidget* parent) : Form(parent, forms::Frame::Bare) {
    body().label("Die Datenbanken der Anlagen und die Projekt-Kataloge werden geprüft und von ungenutztem Platz "
                 "befreit. Ihre Daten bleiben dabei erhalten.");
    cbStandardKataloge = body().checkBox("Standard-Kataloge bereinigen");
    body().note("Die Standard-Kataloge dienen allen Projekten. Sie lassen sich nur bereinigen, solange kein "
                "Anwender mit ihnen arbeitet.");
}

bool UCDBRepBer_t_::StandardKataloge() const {
    return cbStandardKataloge->isChecked();
}

// The check box belongs to the embedded options form; the dialog reads it through
// `StandardKataloge()` and keeps no copy of the choice.
frmRepKomp_t_::frmRepKomp_t_(QWidget* parent) : Dialog("Reparieren/Bereinigen von Datenbanken", parent) {
    body().heading("Schliessen Sie bitte alle Ihre Anlagenfenster");
    options_ = body().add(new UCDBRepBer_t_);
    addOk("Ok");
    addCancel();
    addHelp();
    forms::setHelpTopic(this, "PR");
}

bool frmRepKomp_t_::showForm(bool& bStandardKataloge) {
    if (!run())
        return false;
    // Reached only after Ok, so a cancelled dialog leaves the caller's value alone.
    bStandardKataloge = options_->StandardKataloge();
    return true;
}

}  // namespace projmod
