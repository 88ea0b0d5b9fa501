/// Reading the processing status of a project's module files, and the colour that sums one up.
#pragma once

#include "platform/core/variant.h"

#include <QColor>
#include <QStringList>

namespace projmod {

struct ModuleStatus {
    QString Modul;  ///< the file's name
    core::Date Beginn;
    core::Date Abgabe;
    int Tage = 0;  ///< until `Abgabe`, as they were last counted
    core::Date Ende;
};

inline bool isSet(core::Date date) {
    return date.days != 0;
}

/// Of the files that have a status, in the order of the tree. What cannot be read is added to `skipped`.
std::vector<ModuleStatus> FillProjectStatus(const QString& sProjectPath, QStringList& skipped);

/// Green if finished or in time, red if overdue, and none without a deadline.
std::optional<QColor> GetStatusColor(int days, core::Date deadline, core::Date end);

}  // namespace projmod
