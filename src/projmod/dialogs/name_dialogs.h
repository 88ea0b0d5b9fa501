/// The small dialogs that ask for the name of a project or a module file. The name comes without blanks before or
/// after it; cancelling gives the empty text.
#pragma once

#include <QString>

class QLineEdit;

namespace projmod {

namespace frmInput {
QString GetName(const QString& sCaption, const QString& sBezeichnung, const QString& sDefaultName);
}

namespace frmNewModul {
/// `sPath` is the project folder. Without `bChangeName` the name can only be confirmed.
QString GetModulName(const QString& sPath, const QString& sName, bool bChangeName);
}  // namespace frmNewModul

namespace frmNewProject {
/// The path of a project folder in `sDefaultPath` that does not exist yet.
QString GetProjectPath(const QString& sDefaultPath);
}  // namespace frmNewProject

/// Keeps the characters that no name may have from being typed or pasted.
void allowOnlyNames(QLineEdit& field);

}  // namespace projmod
