#include "applib/modules/module_control.h"

#include "corelib/project/naming.h"
#include "platform/core/paths.h"

#include <QFileInfo>

namespace applib {

using corelib::CPRFunc_t_;

ModuleFile ModuleFile::fromPath(const QString& path) {
    const QString real = core::resolvePath(path);
    return {CPRFunc_t_::FileNameToModul(real), QFileInfo(real).absolutePath(), CPRFunc_t_::FileNameToModulName(real)};
}

QString ModuleFile::path() const {
    return core::joinPath(sProjectPfad, CPRFunc_t_::ModulToFileName(sModulname, sModul));
}

bool ModuleFile::operator==(const ModuleFile& other) const {
    return core::samePath(path(), other.path());
}

}  // namespace applib
