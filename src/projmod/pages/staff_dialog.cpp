/*
 * Lets the user pick a member of staff and maintain the table behind the list. `GetKurzBez` stores
 * the table, the template folder and the current worker, which the button handlers then share, so
 * it has to run before any of them. Each change goes to the table first, and the tree is then
 * rebuilt from it. A small inner dialog asks for the names, and adding or removing a worker also
 * creates or deletes a template folder.
 */
#include "projmod/pages/staff_dialog.h"

#include "applib/globals.h"
#include "corelib/project/naming.h"
#include "platform/core/paths.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/storage/copying.h"
#include "projmod/storage/module_files.h"
#include "projmod/storage/questions.h"
#include "uikit/form/form.h"

namespace projmod {
namespace {

/// Asks for the names of one member of staff. A short name that is given cannot be changed.
class WorkerDialog final : public uikit::Dialog {
public:
    WorkerDialog(const QString& givenShortName, const QString& givenName, QWidget* parent)
        : Dialog("Bearbeiter", givenShortName.isEmpty() ? "Neuer Bearbeiter" : "Bearbeiter ändern", parent) {
        // The short name also names the worker's template folder, so characters that are invalid
        // in file names are refused while typing.
        shortName_ =
            body().text("zqtbKurzBez", "Kürzel",
                        {.maxChars = 3, .locked = !givenShortName.isEmpty(), .refusedKeys = GetInvalidNameChars()});
        name_ = body().text("zqtbName", "Name", {.maxChars = 30});
        QPushButton* ok = addOk("Ok");
        addCancel();
        bind();
        shortName_->setText(givenShortName);
        name_->setText(givenName);
        // When a worker is changed, Ok is available at once; for a new one it waits for a short
        // name. Blanks alone do not enable it, because `shortName()` trims them.
        ok->setEnabled(!givenShortName.isEmpty());
        connect(shortName_, &QLineEdit::textChanged, ok, [this, ok] { ok->setEnabled(!shortName().isEmpty()); });
    }

    QString shortName() const { return shortName_->text().trimmed(); }
    // A blank name falls back to the short name: "MK" without a name is stored as "MK" in both
    // columns.
    QString name() const { return name_->text().trimmed().isEmpty() ? shortName() : name_->text().trimmed(); }

private:
    QLineEdit* shortName_;
    QLineEdit* name_;
};

}  // namespace

frmBearbeiter::frmBearbeiter(QWidget* parent) : Dialog("Bearbeiter auswählen", parent) {
    auto [left, right] = body().columns<2>({1, 0});
    list_ = left.tree({"Kürzel", "Name"});
    list_->setRootIsDecorated(false);
    right.button("Neu...", [this] { add(); });
    right.button("Ändern...", [this] { rename(); });
    right.button("Löschen", [this] { remove(); });
    ok_ = addOk("Ok");
    addCancel();
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &frmBearbeiter::accept);
}

QString frmBearbeiter::GetKurzBez(corehub::CZqConnection& ZqCnBearbeiter, const QString& sVorgabePath,
                                  const QString& sOldWorker) {
    staff_ = ZqCnBearbeiter.getTable("Bearbeiter");
    templates_ = sVorgabePath;
    current_ = sOldWorker.trimmed();
    list(current_);
    return run() ? selected() : QString();
}

void frmBearbeiter::list(const QString& selected) {
    list_->clear();
    for (bool more = staff_->readBlock(0); more; more = staff_->Next()) {
        auto* item = new QTreeWidgetItem(list_, {staff_->text("KurzBez"), staff_->text("Name")});
        // The first row is selected as a fallback, and a later row that matches `selected` takes
        // over. An unknown name thus leaves the first row chosen, and only an empty table leaves
        // none.
        if (!list_->currentItem() || sameName(item->text(0), selected))
            list_->setCurrentItem(item);
    }
    ok_->setEnabled(list_->currentItem() != nullptr);
}

QString frmBearbeiter::selected() const {
    return list_->currentItem() ? list_->currentItem()->text(0) : QString();
}

void frmBearbeiter::add() {
    WorkerDialog worker({}, {}, this);
    if (!worker.run())
        return;
    if (staff_->seek({worker.shortName()})) {
        // The record is written only if the short name is new and its template folder could be
        // created, so a failure leaves no worker without a folder.
        core::ui().inform("Den Bearbeiter " + worker.shortName() + " gibt es bereits.");
    } else if (CreateNewWorker(worker.shortName())) {
        staff_->setTemplate({worker.shortName(), worker.name()});
        staff_->update();
    }
    list(worker.shortName());
}

void frmBearbeiter::rename() {
    const QString shortName = selected();
    if (!staff_->seek({shortName}))
        return;
    WorkerDialog worker(shortName, staff_->text("Name"), this);
    if (!worker.run())
        return;
    staff_->setValue("Name", worker.name());
    staff_->update();
    // The program keeps the long name of the current worker globally, so it has to follow when
    // that very worker is renamed.
    if (sameName(shortName, current_))
        applib::CZqGlobals().setLangBezBearbeiter(worker.name());
    list(shortName);
}

void frmBearbeiter::remove() {
    const QString shortName = selected();
    // Also covers an empty list, for which `selected()` is empty.
    if (list_->topLevelItemCount() < 2)
        return core::ui().inform(messageText(Msg::LastWorkerStays));
    if (sameName(shortName, current_))
        return core::ui().inform("Der aktuelle Bearbeiter kann nicht gelöscht werden.\r\n"
                                 "Wechseln Sie zuerst zu einem anderen Bearbeiter.");
    if (!confirmLoss(messageText(Msg::ConfirmDeleteWorker, {shortName})))
        return;
    const QString folder = corelib::CPRFunc_t_::ProjNameToPath(templates_, shortName);
    // The folder goes before the record: if it cannot be deleted, the worker stays listed and the
    // removal can be tried again. An invalid name is not used as a folder to delete; then only the
    // record is removed.
    if (IsValidName(shortName) && core::folderExists(folder) && !DelProject(folder))
        return core::ui().warn(messageText(Msg::WorkerFolderNotDeletable, {folder}));
    if (staff_->seek({shortName}))
        staff_->del();
    list(current_);
}

}  // namespace projmod
