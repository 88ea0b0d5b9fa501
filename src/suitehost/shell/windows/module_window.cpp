/*
 * Wraps one module's control in a sub-window and carries it from loading to closing. The main
 * window calls ShowUControl, which loads the module, completes its bar and restores the user's
 * saved choices. For a close, this window only emits closeRequested; the main window then calls
 * queryUnload and, once the module agrees, saveChoices. The arrangement field carries the bar's
 * layout between the layout file and the main window's bar view.
 */
#include "suitehost/shell/windows/module_window.h"

#include "applib/ini/ini_file.h"
#include "applib/modules/common_tools.h"
#include "applib/modules/module_registry.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/forms/controls.h"
#include "suitehost/shell/bar/common_menus.h"
#include "suitehost/shell/windows/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

namespace suitehost {
namespace {

using applib::CZQActiveBar;
using applib::CZqGlobals;
using applib::CZqModulDefs;

constexpr const char* proposalSection = "ZqIntelliSense";

/// Qt's own entries, less "stay on top", in German whatever the language.
void wordSystemMenu(QMenu& menu) {
    // Matched to Qt's entries by position, so their order matters: 0 to 4 are reworded, "stay on
    // top" at 5 goes, the separator at 6 stays and the last entry closes.
    const QStringList captions{"Wiederherstellen", "Verschieben", "Größe ändern", "Minimieren", "Maximieren"};
    const QList<QAction*> entries = menu.actions();
    for (qsizetype i = 0; i < entries.size() - 1; ++i) {
        if (i < captions.size())
            entries[i]->setText(captions[i]);
        else if (!entries[i]->isSeparator())
            menu.removeAction(entries[i]);
    }
    entries.last()->setText("Schließen");
}

}  // namespace

// The properties take the bar from control_, so control_ must be declared before properties_ in
// the class.
CfrmMDIChild::CfrmMDIChild(std::unique_ptr<applib::ModuleControl> control, const applib::ModuleFile& file,
                           const QString& sKatalog)
    : control_(control.release()), properties_(file, control_->GetActiveBar()) {
    setWidget(control_);
    setWindowIcon(applib::GetModulIcon(file.sModul));
    wordSystemMenu(*systemMenu());
    forms::setHelpTopic(control_, properties_.HelpFile());
    connect(&properties_, &applib::CZqModulProp::captionChanged, this, &QWidget::setWindowTitle);
    // Queued, so that the module's code that asks for the close has returned before the window
    // acts on it.
    connect(&properties_, &applib::CZqModulProp::closeRequested, this, &CfrmMDIChild::requestCloseWhenIdle,
            Qt::QueuedConnection);

    QString caption = GetModulCaption();
    // The path's last folder is replaced by the project's name: "/p/x" with the name "Haus" gives
    // "/p/Haus".
    if (GetModulEnum() != corelib::ZqModulPR)
        caption += " - " + core::joinPath(QFileInfo(file.sProjectPfad).path(), properties_.Projektname());
    properties_.setMDIChildCaption(sKatalog.isEmpty() ? caption : sKatalog + ' ' + caption);
}

// As a child widget the control would otherwise live until the base class destructor, when the
// members are already gone.
CfrmMDIChild::~CfrmMDIChild() {
    delete control_;  // before the properties that it refers to
}

corelib::ZqModul_t_ CfrmMDIChild::GetModulEnum() const {
    return CZqModulDefs::StrToModul(properties_.Modul());
}

QString CfrmMDIChild::GetModulCaption() const {
    const QString description = CZqModulDefs::GetModulDescription(properties_.Modul());
    return GetModulEnum() == corelib::ZqModulPR ? description : description + ' ' + properties_.Modulname();
}

bool CfrmMDIChild::ShowUControl() {
    // Set before loading, so that a module whose FormLoad fails is still asked to unload when the
    // main window gives the window up.
    mustAsk_ = true;
    if (!control_->FormLoad(properties_))
        return false;

    // The stamp is taken before the host's menus join the bar, so it counts the module's own
    // tools; loadChoices needs it. Version "5" with 40 tools gives "5/40" and a line break.
    forms::Bar& bar = control_->GetActiveBar();
    if (const QAction* version = bar.findTool(CZQActiveBar::MNU_ZQABVERSION_TOOLNAME))
        barVersion_ = QString("%1/%2\n").arg(version->text()).arg(bar.tools().size()).toUtf8();
    CfrmMDIParent::TestActiveBar(bar);
    CfrmMDIParent::AddABCommon(bar, properties_.Modul());
    core::guarded([&] { loadChoices(); });
    return true;
}

bool CfrmMDIChild::queryUnload(applib::UnloadMode mode) {
    // Stays true if the step fails before answering, so a broken module cannot hold its window
    // open. After a yes the module is not asked again; after a refusal it is.
    bool agrees = true;
    if (mustAsk_)
        QueryUnload([&] { agrees = control_->FormQueryUnload(mode); });
    mustAsk_ = !agrees;
    return agrees;
}

QString CfrmMDIChild::layoutFile() const {
    QString name = properties_.Modul();
    if (CZqGlobals::IsZqLanguageOk(properties_.ZqLanguage()))
        name += '_' + CZqGlobals::ZqLanguageToStr(properties_.ZqLanguage());
    return core::joinPath(properties_.ZqGlobals().GetBearbeiterPfad(), name + ".tb");
}

namespace {

/// Takes away what a save of the layout file left when the program was stopped before its rename: the staging
/// folders of stopped processes, and the "<layout>.XXXXXX" files that earlier versions wrote beside the file.
void removeLayoutLeftovers(const QString& layoutFile) {
    const QFileInfo layout(layoutFile);
    if (!layout.dir().exists())
        return;
    core::removeStoppedStagings(layout.absolutePath());
    // The whole name must match: "PR.tb.a1B2c3" is removed, "PR.tb" itself stays.
    const QString pattern = QRegularExpression::escape(layout.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}");
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(pattern));
    for (const QFileInfo& entry : layout.dir().entryInfoList(QDir::Files | QDir::Hidden))
        if (leftover.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
}

}  // namespace

void CfrmMDIChild::loadChoices() {
    removeLayoutLeftovers(layoutFile());
    const applib::CzqIniManager ini(properties_.ZqGlobals().GetPRIniFile());
    if (QAction* proposals = control_->GetActiveBar().findTool(CZQActiveBar::MNU_ZQINTELLISENSE_TOOLNAME))
        proposals->setChecked(ini.GetBoolean(proposalSection, properties_.Modul(), true));
    // An arrangement saved for another version or number of tools is passed over. The line break
    // ends the number, so that "5/4" does not match a file that starts with "5/40".
    if (const QByteArray saved = core::fileExists(layoutFile()) ? core::readFile(layoutFile()) : QByteArray();
        saved.startsWith(barVersion_))
        arrangement = saved.mid(barVersion_.size());
}

// The caller must have put the bar view's current state into arrangement first. Writes nothing if
// the user's folder is missing.
void CfrmMDIChild::saveChoices() const {
    QueryUnload([this] {
        if (!core::folderExists(properties_.ZqGlobals().GetBearbeiterPfad()))
            return;
        if (const QAction* proposals = control_->GetActiveBar().findTool(CZQActiveBar::MNU_ZQINTELLISENSE_TOOLNAME))
            applib::CzqIniManager(properties_.ZqGlobals().GetPRIniFile())
                .WriteBoolean(proposalSection, properties_.Modul(), proposals->isChecked());
        // Staged under the process's number, so that a stop before the rename leaves nothing the next start keeps.
        core::writeFileStaged(layoutFile(), [this](const QString& staged) {
            QFile file(staged);
            // The stamp goes first, where loadChoices looks for it. The flush brings out write
            // errors that buffering would hide until the file closes.
            if (!file.open(QIODevice::WriteOnly) || file.write(barVersion_ + arrangement) < 0 || !file.flush())
                throw core::Error(core::errc::fileAccess, staged);
        });
    });
}

// Unlike queryUnload, this asks nothing: it runs the step under the guard. Both callers drop the
// result, so a failed save does not stop the close.
bool CfrmMDIChild::QueryUnload(const std::function<void()>& step) {
    return core::guarded(step);
}

void CfrmMDIChild::m_ActiveBar_Click(const QString& toolName) {
    core::guarded([&] { properties_.ZqGlobals().ZqComEvents().FireOnActiveBarClickToCM(toolName); });
}

// Qt must not close the window itself, since the module may refuse; the main window hides and
// deletes it after a yes.
void CfrmMDIChild::closeEvent(QCloseEvent* event) {
    event->ignore();
    Q_EMIT closeRequested(applib::UnloadMode::CloseBox);
}

// While a dialog is open, the module's code that opened it is still running.
void CfrmMDIChild::requestCloseWhenIdle(applib::UnloadMode mode) {
    // Looks again every 100 ms until no modal dialog is left, keeping the mode. The timer is bound
    // to this window, so it lapses if the window is destroyed meanwhile.
    constexpr std::chrono::milliseconds pause(100);
    if (QApplication::activeModalWidget())
        QTimer::singleShot(pause, this, [this, mode] { requestCloseWhenIdle(mode); });
    else
        Q_EMIT closeRequested(mode);
}

}  // namespace suitehost
