#include "projmod/archive/dialogs.h"

#include "applib/modules/module_registry.h"
#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "projmod/archive/selection.h"
#include "projmod/common/names.h"
#include "projmod/dialogs/path_fields.h"

#include <QKeyEvent>
#include <QPushButton>

namespace projmod {
namespace {

using corelib::ConvertMsg;

/// Runs the dialog with options of which none is chosen at first; `ok` is enabled once one is. Nothing if the user
/// cancels.
std::optional<int> askForOption(forms::Dialog& dialog, QPushButton* ok, const QString& title,
                                const forms::Choices& choices) {
    forms::Options* options = dialog.body().group(title).options(choices, [ok] { ok->setEnabled(true); });
    options->setValue(-1);
    ok->setEnabled(false);
    return dialog.run() ? std::optional(options->value()) : std::nullopt;
}

}  // namespace

frmZip::frmZip(Purpose purpose)
    : Dialog(purpose == Purpose::Mail ? "Pfad, Anlagen und Kataloge zum E-Mail versenden angeben"
                                      : "Pfad, Anlagen und Kataloge zum Komprimieren angeben") {
    constexpr QSize roomySize(600, 580);
    if (purpose == Purpose::Mail)
        body().label("Um ein Projekt per E-Mail zu versenden muss es zuerst komprimiert werden.\n"
                     "Geben Sie einen Pfad an, in den das Projekt komprimiert werden soll.\n"
                     "Zusätzlich noch die Anlagen und eventuell die Kataloge, die komprimiert werden sollen.");
    UCSelZipModuls = body().fill(new UCSelZipModuls_t_);
    QPushButton* ok = addUsualButtons(*this);
    connect(UCSelZipModuls, &UCSelZipModuls_t_::CheckChanged, ok,
            [this, ok] { ok->setEnabled(UCSelZipModuls->isComplete()); });
    resize(roomySize);
}

std::optional<ZipChoices> frmZip::showForm(const QString& sProjectFolder, const QString& sSelNodePath) {
    UCSelZipModuls->CreateCM(sProjectFolder, parentFolder(sProjectFolder), sSelNodePath);
    return run() ? std::optional(choices_) : std::nullopt;
}

bool frmZip::apply() {
    choices_ = UCSelZipModuls->choices();
    choices_.sSelZipFolder = existingFolder(choices_.sSelZipFolder);
    return !choices_.sSelZipFolder.isEmpty();
}

frmUnZip::frmUnZip() : Dialog("Pfad des dekomprimierten Projekts eingeben") {
    zqtbProject = addNameField(body(), "zqtbProject", "Projekt");
    zqtbUnZipFolder = addFolderField(body(), "zqtbUnZipFolder", "Ort");
    ok_ = addUsualButtons(*this);
    // Only the name decides anew: a folder cleared afterwards is told by the check on "Ok".
    connect(zqtbProject, &QLineEdit::textChanged, this, &frmUnZip::EnableOk);
}

void frmUnZip::EnableOk() {
    ok_->setEnabled(isFilled(zqtbProject) && isFilled(zqtbUnZipFolder));
}

QString frmUnZip::showForm(const QString& sUnZipFile) {
    zqtbProject->setText(baseName(sUnZipFile));
    zqtbUnZipFolder->setText(parentFolder(sUnZipFile));
    // Typed over at once. While the focus is in another field, the desktop shows no selection there; a Tab into the
    // folder selects it all again.
    zqtbUnZipFolder->selectAll();
    EnableOk();
    return run() ? corelib::CPRFunc_t_::ProjNameToPath(folder_, zqtbProject->text()) : QString();
}

bool frmUnZip::apply() {
    folder_ = existingFolder(zqtbUnZipFolder->text());
    return !folder_.isEmpty();
}

UnzipMode frmUnzipPath_t_::showForm(const QString& sProjectName) {
    body().label(ConvertMsg("Das Projekt @@1, Projektname@@ existiert bereits.@@n@@ Wie soll verfahren werden?",
                            {sProjectName}));
    QPushButton* ok = addOk("Ok");
    addCancel("Abbruch");
    // The button stands where it does in the other dialogs, but this question has no help page: it stays without
    // effect.
    QPushButton* help = addHelp("Hilfe");
    QObject::disconnect(help, &QPushButton::clicked, nullptr, nullptr);
    const auto mode = askForOption(
        *this, ok, "Modus",
        {{static_cast<int>(UnzipMode::Add), "Die Anlagen zum bestehenden Projekt hinzufügen"},
         {static_cast<int>(UnzipMode::Replace), "Existierendes Projekt komplett mit allen Anlagen löschen"}});
    return mode ? static_cast<UnzipMode>(*mode) : UnzipMode::Cancel;
}

void frmUnzipPath_t_::keyPressEvent(QKeyEvent* event) {
    // Escape does not cancel the question; only "Abbruch" and the close box do.
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        Dialog::keyPressEvent(event);
}

std::optional<corehub::ZqDbCatalogType> frmStandardProjKat_t_::showForm(const QString& sModul) {
    body().label(ConvertMsg("Bei den @@1, Anlagenbeschreibung@@-Anlagen werden sowohl der Standard- als auch der "
                            "Projektkatalog benutzt.",
                            {applib::CZqModulDefs::GetModulDescription(sModul)}));
    const auto type = askForOption(
        *this, addUsualButtons(*this), "Welcher Katalog soll komprimiert werden?",
        {{corehub::ZqDbCatalogTypeGlobal, "Standardkatalog"}, {corehub::ZqDbCatalogTypeLocal, "Projektkatalog"}});
    return type ? std::optional(static_cast<corehub::ZqDbCatalogType>(*type)) : std::nullopt;
}

}  // namespace projmod
