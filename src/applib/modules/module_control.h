/// What the host and a module know of each other. A module sees no more of the host than this.
#pragma once

#include "platform/forms/bar/bar.h"

#include <QWidget>

namespace corelib {
class CZqXml;
}

namespace applib {

class CZqModulProp;

/// Names a module file. The project manager has only its code.
struct ModuleFile {
    QString sModul;  ///< module code, such as "EV"
    QString sProjectPfad;
    QString sModulname;

    /// From "<project folder>/<name>_<code>.zq3".
    static ModuleFile fromPath(const QString& path);
    QString path() const;
    /// Without regard to case.
    bool operator==(const ModuleFile& other) const;
};

enum class UnloadMode {
    CloseBox = 0,
    Program = 1,    ///< a menu command, or the end of the program
    Cancel = 1000,  ///< the module itself asked to be closed after an error
    Abort = 1001,
};

/// The main widget of a module.
class ModuleControl : public QWidget {
    Q_OBJECT

public:
    /// Opens the module file and fills the bar. False, or an exception, if the module cannot open.
    /// `ZqModulProp` outlives the control.
    virtual bool FormLoad(CZqModulProp& ZqModulProp) = 0;
    /// False keeps the window open. Also called after a `FormLoad` that failed.
    virtual bool FormQueryUnload(UnloadMode mode) = 0;
    virtual void FormActivate() {}
    virtual void FormDeactivate() {}

    /// The module's menus and tool bars; see `addCommonTools`. The host adds its own menus to them.
    forms::Bar& GetActiveBar() { return bar_; }
    /// A click on one of the module's own tools, after the menu has closed.
    virtual void ABToolClick(const QString& sToolName) = 0;
    virtual void ABBandOpen(const QString& /*sBandName*/) {}

    virtual void ReceiveZqModulMsg(const QString& /*sSenderDBPath*/, corelib::CZqXml& /*ZqMsgXML*/) {}
    /// True if the module has itself dealt with the user's jump to that module file.
    virtual bool QuickClickMsg(const QString& /*sModulDBPath*/) { return false; }

private:
    forms::Bar bar_;
};

/// The project manager's control, through which the host opens files for other programs.
class ProjectManagerControl : public ModuleControl {
    Q_OBJECT

public:
    /// The empty text, or why the file cannot be opened.
    virtual QString OpenModul(const QString& sPath) = 0;
};

/// The main window.
class Host {
public:
    virtual ~Host() = default;

    /// Opens the file's window or brings it to the front. `sKatalog` goes in front of its caption.
    virtual bool ModulSelected(const ModuleFile& file, const QString& sKatalog = {}) = 0;
    virtual bool SendZqModulMsg(const ModuleFile& target, const QString& sSenderDBPath, corelib::CZqXml& message) = 0;
    /// As if the user had clicked that tool of the bar that is showing.
    virtual void ReceiveABToolClick(const QString& sToolname) = 0;
    virtual void SetEnabledForms(bool bEnabled) = 0;
    /// The module whose bar is showing; null if there is none.
    virtual CZqModulProp* activeModule() const = 0;
    /// The module windows that are open, the project manager's among them.
    virtual int moduleWindowCount() const = 0;
};

}  // namespace applib
