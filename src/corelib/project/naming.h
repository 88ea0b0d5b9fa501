/// How projects and module files are named: the folder "<project>.zq3" holds files "<name>_<code>.zq3".
/// The rules work on the text alone, and both `/` and `\` separate.
#pragma once

#include <QString>

namespace corelib {

struct CPRFunc_t_ {
    /// "EV" for "Mein_Haus_EV.zq3". Throws if the name has no underscore.
    static QString FileNameToModul(const QString& sFilename);
    /// "Mein_Haus" for "Mein_Haus_EV.zq3". Throws if the name has no underscore.
    static QString FileNameToModulName(const QString& sFilename);
    static QString ModulToFileName(const QString& sModulname, const QString& sModul);

    static QString PathToProjName(const QString& sProjPath);
    static QString ProjNameToPath(const QString& sPath, const QString& sProjName);

    /// Ends in ".zq3" while its parent does not, which tells a project from a module file.
    static bool IsPathProjectFolder(const QString& sPath);
    static bool IsZqFile(const QString& sFilename);
};

}  // namespace corelib
