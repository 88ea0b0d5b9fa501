/*
 * Lets the user pick a date in a small modal window that opens centred on the mouse pointer and is
 * kept within the screen.
 */
#include "uikit/dialogs/calendar.h"

#include "platform/core/locale.h"
#include "platform/forms/form.h"

#include <QCalendarWidget>
#include <QScreen>

namespace uikit {

std::optional<QDate> ShowCalendar(const QString& sOldDate) {
    forms::Dialog dialog("Kalender");
    auto* month = dialog.body().fill(new QCalendarWidget);
    month->setLocale(core::locale());
    month->setFirstDayOfWeek(core::locale().firstDayOfWeek());
    // Text that cannot be parsed, such as an empty field, falls back to today.
    month->setSelectedDate(core::parseDate(sOldDate).value_or(QDateTime::currentDateTime()).date());
    QObject::connect(month, &QCalendarWidget::activated, &dialog, &forms::Dialog::accept);
    dialog.addOkCancel();

    // The size must be fixed before the rectangle is read, or the centring would use another size.
    dialog.setFixedSize(dialog.sizeHint());
    QRect place = dialog.rect();
    place.moveCenter(QCursor::pos());
    dialog.move(forms::fitToScreen(place, dialog.screen()->availableGeometry()));
    return dialog.run() ? std::optional(month->selectedDate()) : std::nullopt;
}

}  // namespace uikit
