/// The table of all module kinds of the family, also of those that this program cannot open.
#pragma once

#include "corelib/project/module_kind.h"

#include <QIcon>
#include <QStringList>

#include <span>

namespace applib {

enum ZqModulStartSize_t_ { mmssFull, mmssRelative, mmssAbsolute, mmssStartAlgo1 };

struct CZqModulDef {
    corelib::ZqModul_t_ m_eModul;
    QString m_sExtension;  ///< the module code
    QString m_sDescription;
    QString m_sZqSpecDesc;       ///< short label: a standard or a product name
    QStringList m_aModuls;       ///< its own code, then those whose files it needs in the same project
    QStringList m_aCatalogs;     ///< each stands for "Katalog_<entry>.zq3"
    QStringList m_aQuickClicks;  ///< the modules that its window offers a jump to
    ZqModulStartSize_t_ m_eStartSize = mmssStartAlgo1;
    float m_sStartSizeWidth = 0;  ///< pixels
    float m_sStartSizeHeight = 0;
    bool m_bMulti = false;  ///< a project may hold several files of this kind
    bool m_bShowPicInPR = false;
    QString m_sRLTCalcModulClass;  ///< the calculation class that copies and deletes its rooms
    bool m_bIsModulWithBearbeitungsstand = true;
    bool m_bIsModulWithBearbeitungsaenderungen = true;
    bool m_bIsModulToCopyFromUser = true;
    bool m_bIsVisibleInTree = true;
};

/// Codes compare without regard to case. An unknown one throws, except in the two `IsProject` tests.
class CZqModulDefs {
public:
    static std::span<const CZqModulDef> GetArrayZqModulDefs();
    static const CZqModulDef& GetZqModulDef(const QString& sModul);
    static corelib::ZqModul_t_ StrToModul(const QString& sModul);
    static QString GetExtension(corelib::ZqModul_t_ Modul);
    /// "<name>_<code>.zq3"
    static QString BuildDBName(const QString& sModulname, corelib::ZqModul_t_ sModul);

    static bool IsProjectModul(const QString& sModul);
    /// Whether files of this kind lie in projects: it is one of the kinds that some module's files need, as the
    /// room book is, which has no window of its own.
    static bool IsProjectDBModul(const QString& sModul);
    /// The codes of all kinds of module file, each once.
    static QStringList GetAllModulExtensions();

    static bool IsMultiProjectModul(const QString& sModul);
    static bool IsModulWithBearbeitungsstand(const QString& sModul);
    static bool IsModulWithBearbeitungsaenderungen(const QString& sModul);
    static bool IsModulToCopyFromUser(const QString& sModul);
    static bool ShowPicInPR(const QString& sModul);
    static QString GetModulDescription(const QString& sModul);
    static QString GetZqSpecDesc(const QString& sModul);
    static QString GetRLTCalcModulClass(const QString& sModul);
    static QStringList GetCatalogs(const QString& sModul);
};

/// Throws for the first row that contradicts itself or another.
void checkModuleTable(std::span<const CZqModulDef> table);

/// The icon of a module kind, or a general one. `moduleIconName` is its name for `forms::icon`.
QIcon GetModulIcon(const QString& sModul);
QString moduleIconName(const QString& sModul);

}  // namespace applib
