/*
 * Gives its callers common state through handles: each CZqGlobals points to one Shared, which the
 * first handle makes and the last one takes with it. The editor's names and the language lie
 * outside it in file-level variables, which lets the language functions work without a handle.
 * Questions about the active module go through the registered host; without a host or module they
 * answer null, false or an empty string, and commands do nothing.
 */
#include "applib/globals.h"

#include "applib/modules/common_tools.h"
#include "applib/modules/module_properties.h"
#include "corehub/database/connection_events.h"
#include "corehub/database/container.h"
#include "corelib/project/environment.h"
#include "corelib/project/naming.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"

namespace applib {
namespace {

// These outlive the shared state: a later first handle finds the member of staff and the language as they were.
QString editorShortName;
QString editorLongName;
// Starts as neither of the two accepted languages, so ZqLanguageToStr throws for it until one is
// set.
ZqLanguage_t_ programLanguage = zqlNoLanguage;

}  // namespace

struct CZqGlobals::Shared {
    Shared() {
        // `events` is the context object of the connection, so Qt cuts it when `events` is
        // destroyed and the lambda cannot run on a Shared that is gone.
        QObject::connect(&corehub::connectionEvents(), &corehub::ConnectionEvents::tableClosing, &events,
                         [this](corelib::IZqRecordset* closing) {
                             // Only the file of the copied records: the tables of every module file bear the same
                             // names, and another window's closing leaves the copy where it is.
                             if (clipboard.zqrs &&
                                 clipboard.zqrs->TblName().compare(closing->TblName(), Qt::CaseInsensitive) == 0 &&
                                 clipboard.zqrs->ConnectionPath() == closing->ConnectionPath())
                                 clipboard.zqrs.reset();
                         });
    }

    // The order of the members matters, as they are destroyed from the last to the first: the
    // container goes while `events` and the clipboard still live, so a table that closes with it
    // can still be taken off the clipboard.
    CZqClipboard clipboard;
    CZqComEvents_t_ events;
    corehub::CZqDbContainer container;
    corelib::ZqPaths paths;
    // Not owned and never deleted here. Whoever registers a host must set null or another one
    // before it is destroyed.
    Host* host = nullptr;
    int toolTipLevel = 1;
};

CZqGlobals::CZqGlobals() {
    // Weak, so that this variable does not keep the state alive by itself. Once the last handle is
    // gone, lock() gives null and the next handle starts afresh, with no host and tooltip level 1;
    // a temporary handle therefore sees the registered host only while another handle exists.
    static std::weak_ptr<Shared> current;
    shared_ = current.lock();
    // The new state goes into shared_ first and from there into the weak pointer, which alone
    // would let it expire at once.
    if (!shared_)
        current = shared_ = std::make_shared<Shared>();
}

corehub::CZqDbContainer& CZqGlobals::ZqDbContainer() const {
    return shared_->container;
}

CZqClipboard& CZqGlobals::ZqClipboard() const {
    return shared_->clipboard;
}

CZqComEvents_t_& CZqGlobals::ZqComEvents() const {
    return shared_->events;
}

int CZqGlobals::ToolTipLevel() const {
    return shared_->toolTipLevel;
}

void CZqGlobals::setToolTipLevel(int level) const {
    shared_->toolTipLevel = level;
}

QString CZqGlobals::KurzBezBearbeiter() const {
    return editorShortName;
}

void CZqGlobals::setKurzBezBearbeiter(const QString& name) const {
    editorShortName = name;
}

QString CZqGlobals::LangBezBearbeiter() const {
    return editorLongName;
}

void CZqGlobals::setLangBezBearbeiter(const QString& name) const {
    editorLongName = name;
}

QString CZqGlobals::GetBearbeiterPfad() const {
    // Worked out at each call from the short name, so setting another member of staff also moves
    // the path that GetPRIniFile answers.
    return corelib::CPRFunc_t_::ProjNameToPath(shared_->paths.VorgabePath(), KurzBezBearbeiter());
}

QString CZqGlobals::GetPRIniFile() const {
    return core::joinPath(GetBearbeiterPfad(), "PR.INI");
}

QString CZqGlobals::GetZQIniFile() {
    try {
        return core::joinPath(core::configFolder(), "zq.ini");
    } catch (core::Error& error) {
        // Caught by reference, so the bare throw passes on the same error object with the added
        // text.
        error.prepend("Kann das Verzeichnis für die zq.ini nicht erzeugen: ");
        throw;
    }
}

ZqLanguage_t_ CZqGlobals::ZqLanguage() {
    return programLanguage;
}

void CZqGlobals::setZqLanguage(ZqLanguage_t_ language) {
    programLanguage = language;
    // The value is stored in any case, but the platform's language changes only for German or
    // English. After zqlNoLanguage the two therefore differ: ZqLanguage answers that value while
    // the platform keeps its former language.
    if (IsZqLanguageOk(language))
        core::setLanguage(language == zqlGerman ? core::Language::German : core::Language::English);
}

QString CZqGlobals::ZqLanguageToStr(ZqLanguage_t_ language) {
    if (!IsZqLanguageOk(language))
        throw core::Error("Unbekanntes ZqLanguage_t_");
    return language == zqlGerman ? "de" : "en";
}

ZqLanguage_t_ CZqGlobals::StrToZqLanguage(const QString& sName) {
    if (!IsLanguageStrOk(sName))
        throw core::Error("Unbekanntes LanguageInfo");
    // The check above lets only "de" and "en" through, in upper or lower case, so whatever is not
    // "de" must be English here: "DE" gives zqlGerman, "En" zqlEnglish.
    return sName.compare("de", Qt::CaseInsensitive) == 0 ? zqlGerman : zqlEnglish;
}

bool CZqGlobals::IsLanguageStrOk(const QString& sName) {
    return sName.toLower() == "de" || sName.toLower() == "en";
}

// Takes a plain int, so a number can be tested before it is cast to the enumeration.
bool CZqGlobals::IsZqLanguageOk(int language) {
    return language == zqlGerman || language == zqlEnglish;
}

Host* CZqGlobals::frmMDIParentRef() const {
    return shared_->host;
}

void CZqGlobals::setFrmMDIParentRef(Host* host) const {
    shared_->host = host;
}

bool CZqGlobals::ModulSelected(const ModuleFile& file, const QString& sKatalog) const {
    return shared_->host && shared_->host->ModulSelected(file, sKatalog);
}

void CZqGlobals::SetEnabledForms(bool bEnabled) const {
    if (shared_->host)
        shared_->host->SetEnabledForms(bEnabled);
}

CZqModulProp* CZqGlobals::GetActiveMDIChildForm() const {
    return shared_->host ? shared_->host->activeModule() : nullptr;
}

forms::Bar* CZqGlobals::GetMDIParentAB() const {
    const CZqModulProp* module = GetActiveMDIChildForm();
    // The bar belongs to the module, so the pointer is good only as long as that module lives; ask
    // again rather than keep it.
    return module ? &module->GetActiveBar() : nullptr;
}

void CZqGlobals::SetABToolEnabled(const QString& sToolname, bool bEnabled) const {
    if (const CZqModulProp* module = GetActiveMDIChildForm())
        module->SetABToolEnabled(sToolname, bEnabled);
}

bool CZqGlobals::GetABToolEnabled(const QString& sToolname) const {
    const CZqModulProp* module = GetActiveMDIChildForm();
    return module && module->GetABToolEnabled(sToolname);
}

void CZqGlobals::ActivebarTrackPopup(const QString& sBandname) const {
    if (const CZqModulProp* module = GetActiveMDIChildForm())
        module->ActivebarTrackPopup(sBandname);
}

void CZqGlobals::setZqIntelliSense(bool) const {
    // Throws for either value. The state is held by the menu tool's check mark, which the getter
    // below reads.
    throw core::Error("CZqGlobals: Die Methode Let ZqIntelliSense wird nicht mehr unterstützt.");
}

bool CZqGlobals::ZqIntelliSense() const {
    const forms::Bar* bar = GetMDIParentAB();
    const QAction* tool = bar ? bar->findTool(CZQActiveBar::MNU_ZQINTELLISENSE_TOOLNAME) : nullptr;
    // False also when there is no active module or its bar lacks the tool.
    return tool && tool->isChecked();
}

QString CZqGlobals::CurHelpFile() const {
    const CZqModulProp* module = GetActiveMDIChildForm();
    return module ? module->HelpFile() : QString();
}

}  // namespace applib
