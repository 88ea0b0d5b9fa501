/*
 * Asks the user how an old project is to be converted, and after a conversion with duplicate keys
 * whether to go on. The first dialog checks its input in two stages: UpdateControls holds Ok back
 * while a needed field is empty, and apply looks at the folders themselves before it fills the
 * request that showForm hands out. The second shows the log and turns the user's choice into a
 * flag.
 */
#include "projmod/conversion/dialogs.h"

#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "projmod/common/names.h"
#include "projmod/dialogs/path_fields.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace projmod {
namespace {

void addCatalogueNotes(const forms::Panel& panel) {
    const auto [left, right] = panel.columns();
    left.note("<b>Wichtig!</b>\nIn der Omnivar wird zwischen Projekt- und Standard-Katalogen unterschieden. Sie "
              "sollten sich unbedingt mit dem Unterschied der beiden Kataloge vertraut machen. Klicken Sie hierzu auf "
              "die Schaltfläche \"Hilfe\".\n\n"
              "Die Kataloge werden bei der Konvertierung als Projekt-Kataloge angelegt. Die Katalogdaten stehen damit "
              "ausschließlich dem konvertierten Projekt zur Verfügung. Der Standard-Katalog wird hierbei nicht "
              "verändert. Wenn Sie die alten Kataloge nicht konvertieren, wird automatisch die Standard-Kataloge "
              "verwendet.\n\n"
              "Die Konvertierung, insbesondere von Katalogen, kann mehrere Minuten dauern.");
    right.note("Im Reiter 'Kataloge' der Ravuveverurivuved legen Sie fest, ob eine Berechnung mit dem Standard- oder "
               "dem Projektkatalog durchgeführt werden soll.\n\n"
               "Bei der Konvertierung werden die kompletten Kataloge aller verwendeten Berechnungsmodule (Anlagen) "
               "konvertiert. Um die Größe des Projekt-Kataloges zu verringern, können Sie nach der Konvertierung "
               "nicht benötigte Hersteller aus dem Katalog löschen.\n\n"
               "Weitere Hinweise finden Sie in der Hilfe.");
}

}  // namespace

frmConvertOldProject::frmConvertOldProject() : Dialog("Konvertierung eines alten Projektes") {
    zqtbProjektname = addNameField(body(), "zqtbProjektname", "Neuer Projektname:");
    zqtbConvertProjectPath =
        addFolderField(body(), "zqtbConvertProjectPath", "Pfad, in den das Projekt konvertiert werden soll:");

    const forms::Panel catalogues = body().group("Konvertierung der Kataloge");
    zqcbConvCats = catalogues.checkBox("Alte Kataloge konvertieren", [this] { UpdateControls(); });
    zqcbConvCats->setChecked(true);
    // The options have a section of their own so that UpdateControls can disable them together.
    // The box that governs them stays outside, or it could not be ticked again.
    catalogueOptions_ = catalogues.section();
    zqtbCatNewConv = catalogueOptions_.checkBox("Kataloge erneut konvertieren");
    zqtbMeltCat = catalogueOptions_.checkBox("Kataloge sollen nur notwendige Daten enthalten");
    zqtbMeltCat->setChecked(true);
    catalogueOptions_.label("Geben Sie den Pfad an, in dem sich die Kataloge der alten Projekte befinden. Der "
                            "standardmäßige Installationspfad ist '<Laufwerk:>\\zqw\\katalog'");
    zqtbOldCatPath = addFolderField(catalogueOptions_, "zqtbOldCatPath", "Pfad der alten Kataloge:");
    addCatalogueNotes(catalogueOptions_);

    zqcbOk = addUsualButtons(*this);
    // The notes wrap, and their height follows from a width that the dialog does not ask for by itself.
    constexpr QSize roomySize(800, 560);
    resize(roomySize);
    // The fields are connected last because UpdateControls uses zqcbOk, which has only just been
    // made. From here on a change of text, also one made by showForm, decides anew whether Ok is
    // enabled.
    for (const QLineEdit* field : {zqtbProjektname, zqtbConvertProjectPath, zqtbOldCatPath})
        connect(field, &QLineEdit::textChanged, this, &frmConvertOldProject::UpdateControls);
}

std::optional<ConvertRequest> frmConvertOldProject::showForm(const QString& sOldProjectFolder,
                                                             const QString& sOldCatPath) {
    // The proposal is the old name in the folder above the old project: for P/Haus the fields
    // start with Haus and P.
    zqtbProjektname->setText(baseName(sOldProjectFolder));
    zqtbConvertProjectPath->setText(parentFolder(sOldProjectFolder));
    zqtbOldCatPath->setText(sOldCatPath);
    return run() ? std::optional(request_) : std::nullopt;
}

void frmConvertOldProject::UpdateControls() {
    catalogueOptions_.setEnabled(zqcbConvCats->isChecked());
    // The catalogue path counts only while its box is ticked; the name and the target folder are
    // needed in any case.
    zqcbOk->setEnabled(isFilled(zqtbProjektname) && isFilled(zqtbConvertProjectPath) &&
                       (!zqcbConvCats->isChecked() || isFilled(zqtbOldCatPath)));
}

bool frmConvertOldProject::apply() {
    const QString folder = existingFolder(zqtbConvertProjectPath->text());
    if (folder.isEmpty())
        return false;
    // An unticked box hands on an empty path even if the field holds text, and by that
    // ConversionChain knows that it is to leave the old catalogues alone. The two options stored
    // below may still be true then, but have no effect: provideCatalogue is not called and melts
    // answers false.
    const QString catalogues = zqcbConvCats->isChecked() ? zqtbOldCatPath->text() : QString();
    if (!catalogues.isEmpty() && !core::folderExists(catalogues)) {
        core::ui().warn(
            corelib::ConvertMsg("Der Pfad @@n@@@@1, Pfad@@@@n@@für die Kataloge existiert nicht.", {catalogues}));
        return false;
    }
    // Filled only after both checks, so a refused input leaves the earlier request as it was.
    request_ = {corelib::CPRFunc_t_::ProjNameToPath(folder, zqtbProjektname->text()), catalogues,
                zqtbCatNewConv->isChecked(), zqtbMeltCat->isChecked()};
    return true;
}

bool frmConvertError_t_::showForm(const QString& sDesc, const QString& sErr) {
    constexpr int logLines = 10;
    setWindowTitle(corelib::ConvertMsg("Datenbank für @@1, Name in der Datenbank@@", {sDesc}));
    body().label("Bei der Konvertierung dieser Datenbank sind bei folgenden Tabellen die aufgeführten Schlüssel "
                 "mehrfach aufgetreten:");
    QPlainTextEdit* log = body().textArea({}, logLines);
    log->setPlainText(sErr);
    log->setReadOnly(true);
    body().label("Soll die Konvertierung fortgeführt werden?");

    // Stays false for "Ja" and when the window is closed; only the "Nein" button stops the
    // conversion. The button's lambda refers to this local variable, so the dialog has to be over
    // before the function returns, as it is once run has ended.
    bool bCancel = false;
    addOk("Ja")->setFocus();
    addButton("Nein", [&] {
        bCancel = true;
        reject();
    });
    addHelp();
    forms::setHelpTopic(this, projectCode);
    run();
    return bCancel;
}

void frmConvertError_t_::keyPressEvent(QKeyEvent* event) {
    // It would be taken for "Nein", but closing the window goes on.
    if (event->key() != Qt::Key_Escape)
        Dialog::keyPressEvent(event);
}

}  // namespace projmod
