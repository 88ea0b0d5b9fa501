/*
 * Connects a module's window with its file, its tool bars and the main window. Calls that name a
 * tool or band work on the bar handed to the constructor. Messages to other modules are first
 * turned into a ModuleFile target and then go through the main window. Caption changes and close
 * requests leave as signals for whoever is connected.
 */
#include "applib/modules/module_properties.h"

#include "applib/modules/module_registry.h"
#include "corelib/project/naming.h"

namespace applib {
namespace {

// Both overloads of SendZqModulMsg end here and pass on what the host returns. A missing main
// window throws, so it cannot be mistaken for an answer of the host.
bool send(const CZqModulProp& sender, const ModuleFile& target, corelib::CZqXml& message) {
    Host* host = sender.ZqGlobals().frmMDIParentRef();
    if (!host)
        throw core::Error(core::errc::objectNotSet, "Es gibt kein Hauptfenster, das die Nachricht zustellen könnte.");
    return host->SendZqModulMsg(target, sender.FullModulPath(), message);
}

}  // namespace

CZqModulProp::CZqModulProp(ModuleFile file, forms::Bar& bar) : file_(std::move(file)), bar_(bar) {}

QString CZqModulProp::Projektname() const {
    return corelib::CPRFunc_t_::PathToProjName(ProjektPfad());
}

QString CZqModulProp::HelpFile() const {
    return Modul().toUpper();
}

void CZqModulProp::setMDIChildCaption(const QString& caption) {
    caption_ = caption;
    Q_EMIT captionChanged(caption);
}

bool CZqModulProp::IsFormForCurrentActiveBar() const {
    return globals_.GetActiveMDIChildForm() == this;
}

void CZqModulProp::SetABToolEnabled(const QString& sToolID, bool bEnabled) const {
    core::guarded([&] { bar_.tool(sToolID).setEnabled(bEnabled); });
}

bool CZqModulProp::GetABToolEnabled(const QString& sToolID) const {
    // Stays false when the lookup fails, so an unknown tool reads as disabled.
    bool enabled = false;
    core::guarded("CZqModulProp->GetABToolEnabled", [&] { enabled = bar_.tool(sToolID).isEnabled(); });
    return enabled;
}

void CZqModulProp::ABCopyPicture(const QString& sSrcToolname, const QString& sDestToolname) const {
    const QAction* source = sSrcToolname.isEmpty() ? nullptr : bar_.findTool(sSrcToolname);
    // A name that no tool has changes nothing.
    QAction* target = bar_.findTool(sDestToolname);
    if (!target)
        return;
    target->setIcon(source ? source->icon() : QIcon());
    target->setText(source ? source->text() : QString());
}

void CZqModulProp::ActivebarTrackPopup(const QString& sBandname) const {
    core::guarded([&] { bar_.trackPopup(sBandname); });
}

void CZqModulProp::ActivebarShowToolBar(const QString& sBandname) const {
    core::guarded([&] { Q_EMIT bar_.floatRequested(bar_.band(sBandname).name); });
}

void CZqModulProp::SendABToolClick(const QString& sToolname) const {
    if (IsFormForCurrentActiveBar())
        globals_.frmMDIParentRef()->ReceiveABToolClick(sToolname);
}

bool CZqModulProp::SendZqModulMsg(corelib::ZqModul_t_ target, corelib::CZqXml& message,
                                  const QString& sModulname) const {
    // An empty name falls back to the project's: ZqModulWB without a name is sent to "WB",
    // ProjektPfad(), Projektname().
    return send(*this,
                {CZqModulDefs::GetExtension(target), ProjektPfad(), sModulname.isEmpty() ? Projektname() : sModulname},
                message);
}

bool CZqModulProp::SendZqModulMsg(const QString& targetPath, corelib::CZqXml& message) const {
    ModuleFile target = ModuleFile::fromPath(targetPath);
    // The table's spelling replaces the one in the path, so "hl" is sent as "HL". A code that is
    // not in the table throws before anything is sent.
    target.sModul = CZqModulDefs::GetZqModulDef(target.sModul).m_sExtension;
    return send(*this, target, message);
}

void CZqModulProp::zqThrow(corelib::ZqErrorKind_t_ eKind) {
    switch (eKind) {
    case corelib::ZqErrorKind_resume: return;
    case corelib::ZqErrorKind_cancel: Q_EMIT closeRequested(UnloadMode::Cancel); return;
    case corelib::ZqErrorKind_abort: Q_EMIT closeRequested(UnloadMode::Abort); return;
    }
    // Each case returns, so only a kind not listed above gets here; no close is requested then.
    core::ui().showError({.systemInfo = "unknown ZqErrorKind_t_"});
}

// The returned function captures this object and must not be called after its destruction.
corelib::CZqErrDialog::ThrowTarget CZqModulProp::frmMDIChild() {
    return [this](corelib::ZqErrorKind_t_ kind) { zqThrow(kind); };
}

}  // namespace applib
