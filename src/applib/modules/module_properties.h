/// What a module learns about its window and its file, and the host's services for it.
#pragma once

#include "applib/globals.h"
#include "applib/modules/module_control.h"
#include "corelib/errors/error_dialog.h"
#include "corelib/project/module_kind.h"

namespace applib {

class CZqModulProp : public QObject {
    Q_OBJECT

public:
    /// `bar` is the module's own and must outlive all calls.
    CZqModulProp(ModuleFile file, forms::Bar& bar);

    const ModuleFile& file() const { return file_; }
    const QString& Modul() const { return file_.sModul; }
    const QString& ProjektPfad() const { return file_.sProjectPfad; }
    const QString& Modulname() const { return file_.sModulname; }
    QString Projektname() const;
    QString FullModulPath() const { return file_.path(); }
    /// The topic of the module's help page.
    QString HelpFile() const;
    const CZqGlobals& ZqGlobals() const { return globals_; }

    /// The language of the module's menus, which names the file that their arrangement is kept in.
    ZqLanguage_t_ ZqLanguage() const { return language_; }
    void setZqLanguage(ZqLanguage_t_ language) { language_ = language; }

    const QString& MDIChildCaption() const { return caption_; }
    void setMDIChildCaption(const QString& caption);

    /// Whether this window's bar is the one that the main window shows.
    bool IsFormForCurrentActiveBar() const;
    forms::Bar& GetActiveBar() const { return bar_; }
    // These four show an unknown name as an error and return.
    void SetABToolEnabled(const QString& sToolID, bool bEnabled) const;
    bool GetABToolEnabled(const QString& sToolID) const;
    void ActivebarTrackPopup(const QString& sBandname) const;
    /// Lets a tool bar that is not docked float at the mouse pointer.
    void ActivebarShowToolBar(const QString& sBandname) const;
    /// Does nothing unless this window's bar is showing.
    void SendABToolClick(const QString& sToolname) const;
    /// Gives the tool `sDestToolname` the picture and caption of `sSrcToolname`; without a source, neither.
    void ABCopyPicture(const QString& sSrcToolname, const QString& sDestToolname) const;

    /// To a module of this project; without a name, to the file that is named after the project.
    bool SendZqModulMsg(corelib::ZqModul_t_ target, corelib::CZqXml& message, const QString& sModulname = {}) const;
    bool SendZqModulMsg(const QString& targetPath, corelib::CZqXml& message) const;

    /// After an error: any kind but "resume" closes the window once the current handler has returned.
    void zqThrow(corelib::ZqErrorKind_t_ eKind);
    /// `zqThrow`, as `CZqErrDialog` wants it.
    corelib::CZqErrDialog::ThrowTarget frmMDIChild();

Q_SIGNALS:
    void captionChanged(const QString& caption);
    void closeRequested(applib::UnloadMode mode);

private:
    ModuleFile file_;
    forms::Bar& bar_;
    CZqGlobals globals_;
    ZqLanguage_t_ language_ = zqlNoLanguage;
    QString caption_;
};

}  // namespace applib
