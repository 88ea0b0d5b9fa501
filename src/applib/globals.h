/// The state that the whole program shares, and the way from any library to the host.
#pragma once

#include <QObject>

#include <memory>

namespace corehub {
class CZqDbContainer;
}
namespace corelib {
class IZqRecordset;
}
namespace forms {
class Bar;
}

namespace applib {

class CZqModulProp;
class Host;
struct ModuleFile;

enum ZqLanguage_t_ { zqlNoLanguage, zqlGerman, zqlEnglish };

/// The row clipboard: the recordset whose clipboard buffer holds the rows last copied or cut.
/// It is emptied when that table's connection closes.
struct CZqClipboard {
    std::shared_ptr<corelib::IZqRecordset> zqrs;
    bool Cut = false;
};

class CZqComEvents_t_ : public QObject {
    Q_OBJECT

public:
    void FireOnActiveBarClickToCM(const QString& sToolname) { Q_EMIT ActiveBarToolClickToCM(sToolname); }

Q_SIGNALS:
    /// An editing tool (`CZQActiveBar::IsCMToolName`) was clicked; it is for the control that has the focus.
    void ActiveBarToolClickToCM(const QString& sToolname);
};

/// A handle on the shared state, which lives from the first handle to the last. Keep one as a member
/// for as long as you hold on to anything it gave you.
class CZqGlobals {
public:
    CZqGlobals();

    corehub::CZqDbContainer& ZqDbContainer() const;
    CZqClipboard& ZqClipboard() const;
    CZqComEvents_t_& ZqComEvents() const;

    /// Which of a control's tool tips is shown, from 1.
    int ToolTipLevel() const;
    void setToolTipLevel(int level) const;

    // The member of staff at work, whose folder holds the templates and the remembered settings.
    QString KurzBezBearbeiter() const;
    void setKurzBezBearbeiter(const QString& name) const;
    QString LangBezBearbeiter() const;
    void setLangBezBearbeiter(const QString& name) const;
    QString GetBearbeiterPfad() const;
    QString GetPRIniFile() const;
    static QString GetZQIniFile();

    static ZqLanguage_t_ ZqLanguage();
    static void setZqLanguage(ZqLanguage_t_ language);
    /// "de" or "en"; throws for another language.
    static QString ZqLanguageToStr(ZqLanguage_t_ language);
    /// "de" or "en" in any case; throws for another text.
    static ZqLanguage_t_ StrToZqLanguage(const QString& sName);
    static bool IsLanguageStrOk(const QString& sName);
    static bool IsZqLanguageOk(int language);

    /// The main window; null if none is registered.
    Host* frmMDIParentRef() const;
    void setFrmMDIParentRef(Host* host) const;

    // Without a main window, or without a module in it, these do nothing and answer false or nothing.
    bool ModulSelected(const ModuleFile& file, const QString& sKatalog = {}) const;
    void SetEnabledForms(bool bEnabled) const;
    CZqModulProp* GetActiveMDIChildForm() const;
    /// The bar that the main window shows.
    forms::Bar* GetMDIParentAB() const;
    void SetABToolEnabled(const QString& sToolname, bool bEnabled) const;
    bool GetABToolEnabled(const QString& sToolname) const;
    void ActivebarTrackPopup(const QString& sBandname) const;
    /// Whether input proposals are switched on.
    bool ZqIntelliSense() const;
    /// Throws: the proposals are switched in the main window, not from here.
    [[noreturn]] void setZqIntelliSense(bool on) const;
    QString CurHelpFile() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace applib
