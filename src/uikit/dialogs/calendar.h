/// The small calendar that date fields open on a double click.
#pragma once

#include <QDate>

#include <optional>

namespace uikit {

/// Opens under the mouse, at the date that the text spells or else at today's. None if the user cancels.
std::optional<QDate> ShowCalendar(const QString& sOldDate);

}  // namespace uikit
