/*
 * Shows the print dialog, ties its checkboxes to columns of the options table and drives the
 * output from them. The constructor notes the current variant, opens the print state and builds
 * the controls; readyForOutput checks the variants to print, addParts adds the reports, and
 * outputDone returns to the noted variant. Checking, editing the certificate's values and printing
 * all move and recalculate the hub, which calculatedOthers_ records so that the results can be
 * brought back to the variant the window shows. Closing writes the print state back and restores
 * the saved position, with closed_ keeping that from happening twice.
 */
#include "energymod/reports/driver/print_selection.h"

#include "corehub/database/connection.h"
#include "energymod/hub/data_hub.h"
#include "energymod/hub/vocabulary.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/certificate/certificate_dialogs.h"
#include "energymod/reports/certificate/certificate_facts.h"
#include "platform/forms/controls.h"
#include "platform/forms/icons.h"
#include "printout/frame/report_frame.h"

#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace energymod {
namespace {

constexpr int helpContext = 1000;
/// Of a choice that depends on the one above it, in pixels.
constexpr int dependentIndent = 18;
/// Twips, of the notices' box and of the buttons above it.
constexpr int noticesWidth = 1935;
constexpr int buttonWidth = 1575;

const QString manualDemandNotice = "(*) bei manueller Vorgabe des Heizwärmebedarfs ist eine Ausgabe nicht sinnvoll.";
const QString certificateNotice = "(**) bei manueller Vorgabe der Anlagenaufwandszahl  oder einer Region außer "
                                  "\"Deutschland\" erfolgt keine Ausgabe";
const QString detailNotice = "(***) Ausgabe erfolgt nur bei detailierter Berechnung";

uikit::Settings option(const char* column) {
    return {.field = column, .database = "EV.mdb", .table = "Optionen"};
}

/// The notice that a caption's mark refers to; the captions carry at most one.
QString noticeFor(const QString& caption) {
    // The blank and the brackets belong to each pattern, so " (**)" is not found inside " (***)"
    // and the order of the three tests does not matter.
    if (caption.contains(" (***)"))
        return detailNotice;
    if (caption.contains(" (**)"))
        return certificateNotice;
    if (caption.contains(" (*)"))
        return manualDemandNotice;
    return {};
}

// Puts a section of its own into the panel, so that the margin shifts only the controls added to
// the returned panel and not their neighbours.
uikit::Panel indented(const uikit::Panel& panel) {
    const uikit::Panel inner = panel.section();
    inner.widget()->layout()->setContentsMargins(dependentIndent, 0, 0, 0);
    return inner;
}

/// The energy module's dialog names its buttons' errors in its own way, and closes after any of them.
printout::PrintErrorPrefixes errorPrefixes() {
    return {.print = "frmAusdruck_t_->cmdPrint_Click: ",
            .preview = "frmEVAusdruck: ",
            .setup = "frmEVAusdruck->cmdSetup_Click: ",
            .exportTo = "frmAusdruck->cmdExport_Click: ",
            .setupFailureCloses = true,
            .closeBeforeHelp = true,
            .stepsNote = false};
}

}  // namespace

// The variant's name is noted before the count, because reading all variants moves the recordset.
// It stays empty when the project has no variant, and then nothing is read back later.
frmAusdruck_t_::frmAusdruck_t_(CData_t_& data, QWidget* parent)
    : PrintDialog("frmAusdruck_t_", errorPrefixes(), parent), data_(data),
      current_(data.Variante()->isEmpty() ? QString() : data.Variante()->text("Variante")), parts_(sequenceParts()) {
    setWindowTitle("Ausdruck");
    forms::setHelpTopic(this, "EV#" + QString::number(helpContext));
    // The counterpart is loadIterPos in done.
    data.EVCalc().ZqConnection(corelib::ZqDbKind_Project)->saveIterPos();
    data.Variante()->readBlock(0);
    m_nVarianten = data.Variante()->BlockSize();
    // Counting moved to the first variant; the result box and the certificate's values stay with the chosen one.
    if (!current_.isEmpty())
        data.Variante()->readBlockOf({current_});

    // This has to come before the controls are built: they read the options recordset, which
    // exists only after Init.
    print_.Init(data);
    if (ZqPrint().Init(print_.ZqRsOptionen(), data.EVDB(), "Energieeinsparverordnung"))
        print_.ZqRsOptionen()->update();
    addChoices();
    // Binding needs the finished controls, and the enabling needs certificateValues_, which
    // addChoices sets.
    bind({print_.ZqRsOptionen()});
    applyEnabling();
}

// Covers a dialog destroyed without passing through done. After done the print state is already
// freed, and a second Free would throw, hence the flag.
frmAusdruck_t_::~frmAusdruck_t_() {
    if (!closed_)
        core::guarded([this] { print_.Free(); });
}

void frmAusdruck_t_::addChoices() {
    const uikit::Panel panel = choices();
    // Every checkbox made here takes its tooltip from the mark in its caption and renews the
    // enabling on a change, since any of them may lead a dependent one.
    const auto check = [this](const uikit::Panel& at, const char* name, const QString& caption, const char* column) {
        uikit::Settings settings = option(column);
        settings.toolTip = noticeFor(caption);
        return at.check(name, caption, settings).onChange([this] { applyEnabling(); });
    };
    check(panel, "zqchkProjektBeschreibung", "Projekt-Beschreibung", "bProjectDescription");

    const uikit::Panel variants = panel.group("Varianten");
    // This pair is not bound to its column as the checkboxes are, so it is set by hand here and
    // each click writes and updates the record at once.
    forms::Options* which = variants.options({{1, "alle Varianten"}, {0, "aktuelle Variante"}});
    which->setValue(print_.DruckeAlleVarianten() ? 1 : 0);
    connect(which, &QButtonGroup::idClicked, this, [this](int all) {
        core::guarded([&] {
            print_.ZqRsOptionen()->setValue("bAlleVarianten", all == 1);
            print_.ZqRsOptionen()->update();
        });
    });

    const uikit::Panel ordinance = panel.group("EnEV (DIN 4108)");
    check(ordinance, "zqcbEvProjektdaten", "Projektdaten", "bProjektdaten");
    check(indented(ordinance), "zqVergleich", "Energie Vergleich", "bVergleich");
    check(ordinance, "zqcbEvVariante", "Variante", "bVariante");
    check(indented(ordinance), "zqcbEvVarianteGrafik", "Grafik (*)", "bVarianteGrafik");
    check(ordinance, "zqcbEvMonatsbilanz", "Monatsbilanz (*)", "bMonatsbilanz");
    check(indented(ordinance), "zqcbMonatsbilanzDetails", "Details (*)", "bTransWaerme");
    check(ordinance, "zqcbFassaden", "Bauteile (*)", "bFassaden");
    const uikit::Panel certificate = ordinance.row();
    check(certificate, "zqcbEvAusweis", "Energiebedarfsausweis (**)", "bErnergieAusweis");
    certificateValues_ =
        certificate.toolButton(forms::icon("edit"), "Werte für Energiebedarfsausweis", [this] { editCertificate(); });
    certificate.stretch();

    const uikit::Panel plants = panel.group("Anlagenbewertung nach DIN 4701-10");
    check(plants, "zqAnlageBewertung", "Anlagenbewertung (***)", "bAnlage");
    check(indented(plants), "zqStränge", "detaillierte Strangausgabe (***)", "bAnlageDetail");

    // The notices stand on the tooltip's colour under the buttons, whose width they take.
    forms::Label* notices =
        underButtons().note(manualDemandNotice + "\n\n" + certificateNotice + "\n\n" + detailNotice);
    notices->setObjectName("notices");
    QPalette palette = notices->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    notices->setPalette(palette);
    // A little wider than the buttons, as on the form, and never narrower than its longest word.
    int width = findChild<QPushButton*>()->minimumWidth() * noticesWidth / buttonWidth;
    // The base width is multiplied before it is divided, as integer division first would give a
    // factor of 1: a button of 210 becomes 210 * 1935 / 1575 = 258. A word wider than that, with
    // its margins and 16 more, raises the width.
    for (const QString& word : notices->text().split(QRegularExpression("\\s+")))
        width = std::max(width, notices->fontMetrics().horizontalAdvance(word) + 2 * notices->margin() + 16);
    notices->setFixedWidth(width);
    // Reaches the push buttons only; the tool button beside the certificate is of another class
    // and keeps its size.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setMinimumWidth(width);
    panel.label("Die detaillierte Ausgabe der Bauteile mit Schichtaufbau erfolgt mit dem Programm 'Didiraz' (siehe "
                "Ravuveverurivuved)");
}

// Locking leaves the stored flag of a dependent choice as it is. Nothing is printed for it all the
// same, because the print state tests the leading flag too: with bProjektdaten off, a bVergleich
// still on has no effect.
void frmAusdruck_t_::applyEnabling() {
    const corelib::IZqRecordset& options = *print_.ZqRsOptionen();
    const std::pair<const char*, const char*> dependents[] = {{"bProjektdaten", "zqVergleich"},
                                                              {"bVariante", "zqcbEvVarianteGrafik"},
                                                              {"bMonatsbilanz", "zqcbMonatsbilanzDetails"},
                                                              {"bAnlage", "zqStränge"}};
    for (const auto& [leading, dependent] : dependents)
        cm().LockedCtl(dependent, !options.flag(leading));
    cm().LockedCtl("zqcbEvAusweis", m_nVarianten == 0);
    certificateValues_->setEnabled(m_nVarianten > 0 && options.flag("bErnergieAusweis"));
}

// The flag is set before the calculation, so the results are still renewed on closing if a later
// step throws. An eAnforderung of neither kind opens no form.
void frmAusdruck_t_::editCertificate() {
    calculatedOthers_ = true;
    data_.EVCalc4701().Calc();
    switch (data_.Projekt()->integer("eAnforderung")) {
    case energycalc::EV_NormaleTemperatur: frmAusdruckEnBedAusw_t_::ShowForm(print_); break;
    case energycalc::EV_NiedrigeTemperatur: frmAusdruckWaermeBedAusw_t_::ShowForm(print_); break;
    default: break;
    }
    backToCurrent();
}

void frmAusdruck_t_::outputDone() {
    if (calculatedOthers_)
        backToCurrent();
}

// The variant is read first, then handed to the plant calculation, and only then is everything
// calculated, so that all three work on the same one. A variant that can no longer be read leaves
// the hub where it is.
void frmAusdruck_t_::backToCurrent() {
    if (current_.isEmpty() || !data_.Variante()->readBlockOf({current_}))
        return;
    data_.EVCalc4701().setVariante(current_);
    data_.calcEnEVAll();
}

void frmAusdruck_t_::addParts(printout::ReportFrame& frame) {
    // The run starts from all variants, whichever the dialog last stood on.
    data_.Variante()->readBlock(0);
    calculatedOthers_ = true;
    addReportSequence(frame, print_, parts_);
}

// Returns true to go ahead. Without a certificate in the choices nothing is calculated; otherwise
// each variant to print is made current first, because DruckeEnBeAuswNormTemp looks at the current
// one.
bool frmAusdruck_t_::readyForOutput() {
    if (!print_.ErnergieAusweis())
        return true;
    QStringList unassessed;
    print_.CreateZqDsVariante();
    for (const PrintedVariant& variant : print_.ZqDsVariante()) {
        // As the run will: e_P is stored by the variant's whole calculation.
        data_.Variante()->readBlockOf({variant.Variante});
        data_.EVCalc4701().setVariante(variant.Variante);
        calculatedOthers_ = true;
        // A building whose primary energy is not assessed, as a small one, needs no plants for its certificate.
        const std::optional<energycalc::VariantResults> results =
            print_.DruckeEnBeAuswNormTemp() ? data_.calcEnEVAllUnshown() : std::nullopt;
        // Results are present only where the normal-temperature certificate is due, so a
        // low-temperature building or a typed e_P never lands in the list.
        if (results && results->primaryEnergy.required && !ePKnown(*data_.Variante()))
            unassessed << variant.Variante;
    }
    // The question appears only when the list has entries, and any answer other than Yes stops the
    // output.
    return unassessed.isEmpty() ||
           core::ui().message({unassessedNotice(unassessed) + "\n\nSoll trotzdem ausgegeben werden?",
                               core::Icon::Warning, core::Buttons::YesNo, 1}) == core::Answer::Yes;
}

// The exchange sets the flag before the work begins, so a repeated call goes straight to the base
// class. The position is restored before the recalculation, which works on the variant that is
// then current.
void frmAusdruck_t_::done(int result) {
    if (!std::exchange(closed_, true)) {
        core::guarded([this] {
            print_.Free();
            data_.EVCalc().ZqConnection(corelib::ZqDbKind_Project)->loadIterPos();
            // The hub's results are those of the variant calculated last; the window shows the current one.
            if (calculatedOthers_)
                data_.calcEnEVAll();
        });
    }
    PrintDialog::done(result);
}

void frmAusdruck_t_::ShowForm(CData_t_& data) {
    frmAusdruck_t_ dialog(data);
    dialog.run();
}

}  // namespace energymod
