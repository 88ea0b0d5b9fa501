/*
 * Shows the dates of a module file and its change log, from two recordsets that the base class
 * binds in a fixed order: status first, changes second. Binding and every edit of the deadline or
 * the end date lead to `countDays`, which stores the days left and colours their field. New log
 * rows come only from the button, since the grid itself does not add any.
 */
#include "projmod/pages/status.h"

#include "applib/globals.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/forms/icons.h"
#include "platform/forms/style.h"
#include "projmod/storage/project_status.h"
#include "uikit/grid/grid.h"

namespace projmod {
namespace {

using Col = uikit::GridColumn;

// Sources count from 1 but `recordset()` counts from 0, so the log is source 2 and `recordset(1)`.
constexpr int changesSource = 2;
// Counted from 0: number, date, worker, remark.
constexpr int remarkColumn = 3;

}  // namespace

Bearbeitungsstand::Bearbeitungsstand(QWidget* parent) : RecordPage("Bearbeitungsstand", parent) {
    auto dates = body().group("Termine");
    dates.date("zqtbBeginn", "Beginn", {.field = "Beginn", .doubleClick = 1});
    dates.date("zqtbAbgabe", "Abgabe", {.field = "Abgabe", .doubleClick = 1}).onChange([this] { countDays(); });
    dates.beside().integer("zqtbTage", "Tage", {.field = "Tage", .maxChars = 6, .blankZero = true, .locked = true});
    dates.date("zqtbEnde", "Ende", {.field = "Ende", .doubleClick = 1}).onChange([this] { countDays(); });

    auto log = body().group("Änderungen").source(changesSource);
    changes_ = log.grid("zqZqTreGrdAenderungen",
                        {Col::integer("Nr.", {.field = "ID", .locked = true, .width = 35}).fixed(),
                         Col::date("Datum", {.field = "Datum", .doubleClick = 1, .width = 85}).fixed(),
                         Col::text("Bearbeiter", {.field = "Bearbeiter", .maxChars = 30, .width = 80}).fixed(),
                         Col::text("Bemerkung", {.field = "Bemerkung", .width = 200})},
                        {.AllowAddNew = false, .AllowZqClipboard = false});
    log.button("Neuer Eintrag", [this] { addChange(); })->setIcon(forms::icon("add"));
}

void Bearbeitungsstand::SetRS(const corelib::RecordsetPtr& rsBearbeitungsstand,
                              const corelib::RecordsetPtr& rsAenderungen) {
    core::guarded("Bearbeitungsstand->SetRS", [&] {
        SetRSToNothing();
        // Without a stored row, the recordset is placed on key 1, so that the page has a record to
        // fill.
        if (!rsBearbeitungsstand->readBlock(0))
            rsBearbeitungsstand->seek({1});
        rsAenderungen->readBlock(0);
        bindRecordsets({rsBearbeitungsstand, rsAenderungen});
        countDays();
    });
}

void Bearbeitungsstand::countDays() {
    // Needs a bound page, as `recordset()` is null otherwise; `SetRS` therefore calls this after
    // binding.
    corelib::IZqRecordset& status = *recordset();
    const core::Date deadline = status.date("Abgabe");
    // A deadline three days ahead gives 3, one two days past gives -2, and no deadline gives 0.
    const int days = isSet(deadline) ? static_cast<int>(QDate::currentDate().daysTo(deadline.toDateTime().date())) : 0;
    // Written only when the number differs, so just opening the page on the same day does not
    // change the file.
    if (days != status.integer("Tage")) {
        status.setValue("Tage", days);
        status.update();
    }
    cm().RefreshCtl("zqtbTage");
    // Falls back to the colour of a locked field when the status has none of its own.
    forms::setFieldColor(findChild<QWidget*>("zqtbTage"),
                         GetStatusColor(days, deadline, status.date("Ende")).value_or(forms::colors::lockedField));
}

void Bearbeitungsstand::addChange() {
    changes_->EndEdit();
    corelib::IZqRecordset& log = *recordset(changesSource - 1);
    // The new number follows the last entry: after 7 comes 8, and an empty log starts with 1.
    log.seek({log.Last() ? log.integer("ID") + 1 : 1});
    log.setValue("Datum", core::Date::from(QDate::currentDate().startOfDay()));
    log.setValue("Bearbeiter", applib::CZqGlobals().KurzBezBearbeiter());
    log.update();
    changes_->ZqRedrawAll();
    changes_->setFocus();
    // Rows count from 0, so the block size less one is the entry just added; the cursor lands in
    // its remark.
    changes_->engine().gotoCell({remarkColumn, log.BlockSize() - 1});
}

}  // namespace projmod
