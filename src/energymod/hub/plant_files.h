/// Plant data files (*.zqd), which carry catalogue plants from one installation to another, and the folder in
/// which exchange files wait to be imported.
#pragma once

#include "energymod/hub/data_hub.h"

namespace energymod {

inline constexpr const char* plantFileDescription = "EVC Anlage";
inline constexpr int plantFileVersion = 100;

/// Names the file's three tables to a `corehub::CZqImport` or `CZqExport`.
template <class Exchange>
void pushLeaves(const CData_t_& data, Exchange& aAnlageExImport) {
    constexpr auto catalogue = corelib::ZqDbKind_Catalog;
    for (const auto& table : {data.Variante(catalogue), data.Anlage(catalogue), data.Strang(catalogue)})
        aAnlageExImport.pushLeave(*data.EVCalc().ZqConnection(catalogue), table);
}

/// All or nothing. Throws.
void ImportAnlagenKatalog(const CData_t_& data, const QString& sPath);

/// "EV" in the folder of templates and defaults.
QString waitingFolder();
/// The paths of its files with that extension, whatever its case.
QStringList waitingFiles(const QString& extension);
/// Deletes the file once `import` has taken it. If that throws, the file is set aside as "<name>.failed", so
/// that it is neither lost nor tried at every start, and the user is told.
void importWaitingFile(const QString& path, const std::function<void()>& import);

/// Imports the plant data files that are waiting.
void ImportNeueAnlagen(const CData_t_& data);

}  // namespace energymod
