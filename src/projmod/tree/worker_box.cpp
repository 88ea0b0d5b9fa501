/*
 * Lets the user type or choose the current worker. Both ways lead to ChangeBearbeiter, which emits
 * aboutToChange, makes the new worker current in takeUp and then emits OnChangeWorker. Afterwards
 * the field is filled from the globals again, so refused or cancelled input gives way to the
 * worker who is still current.
 */
#include "projmod/tree/worker_box.h"

#include "corelib/messages/template.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"
#include "projmod/common/names.h"
#include "projmod/common/services.h"
#include "projmod/common/wait_window.h"
#include "projmod/dialogs/name_dialogs.h"
#include "projmod/pages/staff_dialog.h"
#include "projmod/tree/workers.h"
#include "uikit/input/length_limit.h"

#include <QToolButton>

namespace projmod {
namespace {

constexpr int shortNameLength = 3;
constexpr int fieldDigits = 5;  ///< letters are wider than digits

}  // namespace

WorkerBox::WorkerBox(Services& services) : services_(services), zqtbBearbeiter(new forms::LineEdit(fieldDigits)) {
    zqtbBearbeiter->setObjectName("zqtbBearbeiter");
    zqtbBearbeiter->installEventFilter(this);
    allowOnlyNames(*zqtbBearbeiter);
    uikit::limitLength(*zqtbBearbeiter, shortNameLength);
    auto* choose = new QToolButton;
    choose->setText("...");

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(4);
    layout->addWidget(new QLabel("Bearbeiter:"));
    layout->addWidget(zqtbBearbeiter);
    layout->addWidget(choose);

    // Queued, as no question may be asked while the focus is on its way.
    connect(zqtbBearbeiter, &QLineEdit::editingFinished, this, &WorkerBox::takeTyped, Qt::QueuedConnection);
    connect(choose, &QToolButton::clicked, this, &WorkerBox::ChooseWorker);
}

void WorkerBox::start() {
    // No signal is emitted here; the owner sets its selection itself after the start.
    takeUp(ReadIniWorker(services_));
}

void WorkerBox::takeUp(const QString& shortName) {
    // This throws if the staff table lacks the name, and the field, the template folder and the
    // ini file then stay as they were. The ini file gets the short name as the table spells it.
    SetPropBearbeiter(services_, shortName);
    showCurrent();
    PrepareWorkerTemplate(services_);
    WriteIniWorker(services_.ZqGlobals().KurzBezBearbeiter());
}

void WorkerBox::showCurrent() {
    zqtbBearbeiter->setText(services_.ZqGlobals().KurzBezBearbeiter());
    zqtbBearbeiter->setToolTip(services_.ZqGlobals().LangBezBearbeiter());
}

void WorkerBox::ChangeBearbeiter(const QString& sKurzBez) {
    // Listeners store and reload a lot on a change, so naming the current worker again ends here.
    if (sameName(sKurzBez.trimmed(), services_.ZqGlobals().KurzBezBearbeiter()))
        return;
    const frmWait_t_ wait("Neuen Bearbeiter auswählen...");
    Q_EMIT aboutToChange();
    takeUp(sKurzBez.trimmed());
    Q_EMIT OnChangeWorker();
}

void WorkerBox::takeTyped() {
    // The question takes the focus, which ends the editing a second time.
    if (!zqtbBearbeiter->isModified())
        return;
    // Cleared before the question is asked, so that the queued second call returns at the test
    // above.
    zqtbBearbeiter->setModified(false);
    core::guarded("PojectManagerTree->zqtbBearbeiter_LostFocus", [&] {
        const QString typed = zqtbBearbeiter->text().trimmed();
        if (typed.isEmpty())
            return;
        if (!ExistsWorker(services_, typed)) {
            const QString question =
                corelib::ConvertMsg("Der eingegebene Bearbeiter existiert nicht!@@n@@Soll er angelegt werden?");
            if (core::ui().message({question, core::Icon::Information, core::Buttons::YesNo}) != core::Answer::Yes)
                return;
            const frmWait_t_ wait("Bearbeiter neu anlegen...");
            // A worker who could not be added must not become current, because takeUp would not
            // find the name in the table.
            if (!addWorker(services_, typed))
                return;
        }
        ChangeBearbeiter(typed);
    });
    // An empty field, a No and a failed creation also end here and bring back the current worker's
    // name.
    showCurrent();
}

void WorkerBox::ChooseWorker() {
    core::guarded([&] {
        const QString current = services_.ZqGlobals().KurzBezBearbeiter();
        const corehub::ConnectionLease catalogue(services_.ZqDbContainer(), services_.GetPRCatalogPath());
        const QString chosen = frmBearbeiter().GetKurzBez(*catalogue, services_.ZqPaths().VorgabePath(), current);
        SetPropBearbeiter(services_, current);  // the full name may have been edited
        // An empty result means that no one was chosen, and the current worker stays.
        if (!chosen.isEmpty())
            ChangeBearbeiter(chosen);
    });
    showCurrent();
}

bool WorkerBox::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    // Double-clicking the field does the same as the button; returning true keeps the field from
    // selecting a word as well.
    ChooseWorker();
    return true;
}

}  // namespace projmod
