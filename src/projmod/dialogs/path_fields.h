/// The fields in which dialogs ask where a project or an archive is to go.
#pragma once

#include "platform/forms/form.h"

namespace projmod {

/// With a button that opens the folder picker.
QLineEdit* addFolderField(const forms::Panel& panel, const QString& name, const QString& caption);
/// Takes none of the characters that names may not have.
QLineEdit* addNameField(const forms::Panel& panel, const QString& name, const QString& caption);
/// "Ok", "Abbruch" and "Hilfe". Answers the first.
QPushButton* addUsualButtons(forms::Dialog& dialog);

bool isFilled(const QLineEdit* field);
/// The absolute form of a typed folder; empty, after a message, if it does not exist.
QString existingFolder(const QString& typed);

}  // namespace projmod
