/*
 * Works out where the shared catalogue, the template projects and a module's catalogues lie, from
 * the program's paths and the current worker, and prepares tables that need a first record.
 */
#include "projmod/common/services.h"

#include "corelib/project/naming.h"
#include "corelib/records/recordset.h"
#include "platform/core/paths.h"
#include "projmod/common/names.h"

namespace projmod {

using corelib::CPRFunc_t_;

QString Services::GetPRCatalogPath() const {
    return modulePath(paths_.CatalogPath(), "Katalog", projectCode);
}

QString Services::GetVorgabeProjectPath() const {
    return CPRFunc_t_::ProjNameToPath(paths_.VorgabePath(), "Vorgabe");
}

QString Services::GetWorkerVorgabePath() const {
    // Lies in the same folder as the general template, with the worker's short name as project
    // name.
    return CPRFunc_t_::ProjNameToPath(paths_.VorgabePath(), globals_.KurzBezBearbeiter());
}

QString Services::GetCatalogFolder(const QString& sModulPath) const {
    switch (globals_.ZqDbContainer().getZqProjectCatalogType(sModulPath)) {
    case corehub::ZqDbCatalogTypeGlobal: return paths_.CatalogPath();
    case corehub::ZqDbCatalogTypeLocal: return core::joinPath(parentFolder(sModulPath), "Katalog");
    }
    // Reached only if the type is neither of the two above.
    throw core::Error("Unbekanntes ZqDbCatalogType");
}

void EnsureFirstRecord(corelib::IZqRecordset& rs) {
    // Leaves existing records untouched, so repeated calls add nothing.
    if (!rs.isEmpty())
        return;
    rs.setValue("DummyField", 1);
    rs.setValue("ID", 1);
    rs.update();
    if (rs.Numeric())
        rs.updateBlock();
}

}  // namespace projmod
