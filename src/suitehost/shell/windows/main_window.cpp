#include "suitehost/shell/windows/main_window.h"

#include "applib/display.h"
#include "applib/modules/common_tools.h"
#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/forms/controls.h"
#include "platform/forms/style.h"
#include "suitehost/shell/bar/commands.h"
#include "suitehost/shell/bar/common_menus.h"
#include "suitehost/shell/start/first_start.h"
#include "suitehost/shell/windows/module_window.h"
#include "suitehost/shell/windows/placement.h"
#include "suitehost/shell/windows/start_size.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMdiArea>
#include <QScreen>
#include <QTimer>

namespace suitehost {

bool IsLargeFonts(int dotsPerInch) {
    constexpr int largeFonts = 120;
    return dotsPerInch == largeFonts;
}

QStringList screenWarnings(QSize size, int depth, int dotsPerInch) {
    using corelib::ConvertMsg;
    const QString smallest = QString("%1x%2").arg(applib::SmallScreenWidth).arg(applib::SmallScreenHeight);
    QStringList warnings;
    if (size.width() < applib::SmallScreenWidth || size.height() < applib::SmallScreenHeight)
        warnings << ConvertMsg("Die Bildschirmauflösung ist kleiner als @@1, Bildschirmauflösung@@@@n@@Eine "
                               "sinnvolle Programmbedienung ist nicht möglich.",
                               {smallest});
    if (depth == 1 || depth == 4 || depth == 8)
        warnings << ConvertMsg("Sie verwenden als Farbpalette eine geringere Einstellung als 'High Color (16 "
                               "Bit)'.@@n@@Grafiken und Bilder werden dadurch in einer sehr schlechten Qualität "
                               "ausgegeben.@@n@@Ein produktives Arbeiten kann hierdurch erschwert werden.");
    if (size == QSize(applib::SmallScreenWidth, applib::SmallScreenHeight) && IsLargeFonts(dotsPerInch))
        warnings << ConvertMsg("Bei einer Bildschirmauflösung von @@1, Bildschirmauflösung@@ sollten Sie, @@n@@ "
                               "kleine Schriftarten einstellen, da sonst eine sinnvolle@@n@@Programmbedienung nicht "
                               "möglich ist.@@n@@(Siehe Start / Systemsteuerung / Anzeige / Einstellungen)",
                               {smallest});
    return warnings;
}

namespace {

using applib::CZqModulDefs;
using applib::ModuleFile;
using applib::UnloadMode;

/// A window that spans the area's width or height goes on doing so. This also corrects the first
/// window, which is sized before the window manager has given the main window its final size.
class Workspace final : public QMdiArea {
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const QSize before = static_cast<QResizeEvent*>(event)->oldSize();
            const QSize now = viewport()->size();
            for (QMdiSubWindow* window : subWindowList())
                if (!window->isMaximized())
                    window->resize(window->width() == before.width() ? now.width() : window->width(),
                                   window->height() == before.height() ? now.height() : window->height());
        }
        return QMdiArea::viewportEvent(event);
    }
};

/// When the active window closes, a window manager activates the one that was behind it. Without one (a bare X
/// server, as on build machines) no window of the program would be active again, so keys would reach no field and
/// focus changes would go unreported: this does what the window manager would.
class ActivationKeeper final : public QObject {
public:
    explicit ActivationKeeper(QWidget& main) : QObject(&main), main_(main) { qApp->installEventFilter(this); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a modal window, which the user closes, hands the activation on: one that the program closes while
        // the user works in another program must not pull him back.
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            const auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->isModal() &&
                (!QApplication::activeWindow() || QApplication::activeWindow() == window))
                QTimer::singleShot(0, this, &ActivationKeeper::activateNext);
        }
        return false;
    }

    void activateNext() const {
        if (QApplication::activeWindow() || QApplication::activePopupWidget())
            return;
        QWidget* next = QApplication::activeModalWidget();
        if (!next)
            next = &main_;
        if (next->isVisible())
            next->activateWindow();
    }

    QWidget& main_;
};

/// From the file's real name, or from "<project folder>/<module name>.<module code>".
ModuleFile moduleFileOf(const QString& argument) {
    const QFileInfo given(core::resolvePath(argument));
    const bool isRealName = corelib::CPRFunc_t_::IsZqFile(argument) && given.fileName().contains('_');
    const ModuleFile file = isRealName ? ModuleFile::fromPath(argument)
                                       : ModuleFile{given.suffix(), given.absolutePath(), given.completeBaseName()};
    if (!CZqModulDefs::IsProjectModul(file.sModul))
        throw core::Error("'" + argument + "' ist keine Moduldatei.");
    if (!core::fileExists(file.path()))
        throw core::Error(core::errc::fileNotFound, "Die Moduldatei '" + file.path() + "' wurde nicht gefunden.");
    return file;
}

}  // namespace

CfrmMDIParent::CfrmMDIParent(Product product) : product_(std::move(product)), area_(new Workspace) {
    globals_.setFrmMDIParentRef(this);
    new ActivationKeeper(*this);
    setWindowTitle("Talvero Omnivar");
    area_->setBackground(forms::colors::line);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    // Qt also reports "no window" whenever the program loses the focus; the bar stays then.
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (auto* child = static_cast<CfrmMDIChild*>(window); children_.contains(child))
            MergeModulBar(child);
    });
}

CfrmMDIParent::~CfrmMDIParent() {
    area_->disconnect(this);
    barView_.clear();
    barOwner_ = nullptr;
    children_.clear();
    qDeleteAll(findChildren<CfrmMDIChild*>());
    globals_.setFrmMDIParentRef(nullptr);
}

bool CfrmMDIParent::load(const QStringList& arguments) {
    try {
        const QScreen& shown = *screen();
        for (const QString& warning :
             screenWarnings(shown.size(), shown.depth(), static_cast<int>(std::lround(shown.logicalDotsPerInchX()))))
            core::ui().inform(warning);
        restorePlacement(*this);
        prepareUserFolders(product_);
        return openFirstModule(arguments);
    } catch (const core::Error& error) {
        core::ui().fail(corelib::ConvertMsg("Fehler (MDI-Parent-Load)@@n@@Fehlernummer:@@1, "
                                            "Fehlernummer@@@@n@@Fehlerbeschreibung:@@2, Fehlerbeschreibung@@",
                                            {error.number(), error.description()}));
        return false;
    }
}

bool CfrmMDIParent::openFirstModule(const QStringList& arguments) {
    if (arguments.size() != 2 || arguments[0].toLower() != "-modul")
        return CreateNewMDIChild({"PR"});

    // A module started on its own keeps its scratch files in a folder of the user's temporary folder.
    if (const QString scratch = core::joinPath(QDir::tempPath(), "zq"); !core::folderExists(scratch))
        core::makeFolder(scratch);
    globals_.setKurzBezBearbeiter("zq");
    globals_.setLangBezBearbeiter("Talvero");
    CfrmMDIChild* child = CreateNewMDIChild(moduleFileOf(arguments[1]));
    if (child && !child->isMaximized())
        child->setGeometry(area_->viewport()->rect());
    return child;
}

CfrmMDIChild* CfrmMDIParent::FindModulWindow(const ModuleFile& file) const {
    const auto found =
        std::ranges::find_if(children_, [&](CfrmMDIChild* child) { return child->GetModulProp().file() == file; });
    return found == children_.end() ? nullptr : *found;
}

CfrmMDIChild* CfrmMDIParent::CreateNewMDIChild(const ModuleFile& file, const QString& sKatalog) {
    if (CfrmMDIChild* open = FindModulWindow(file)) {
        activate(*open);
        return open;
    }

    std::unique_ptr<CfrmMDIChild> child;
    bool opened = false;
    core::guarded([&] {
        const applib::CZqModulDef& kind = CZqModulDefs::GetZqModulDef(file.sModul);
        const auto factory = product_.modules.find(kind.m_sExtension);
        if (factory == product_.modules.end())
            return core::ui().inform("Das Modul '" + kind.m_sDescription + "' ist nicht installiert.");
        child = std::make_unique<CfrmMDIChild>(
            factory->second(), ModuleFile{kind.m_sExtension, file.sProjectPfad, file.sModulname}, sKatalog);
        opened = child->ShowUControl();
    });
    if (!opened) {
        if (child)
            child->queryUnload(UnloadMode::Program);
        return nullptr;
    }
    adopt(child.get());
    return child.release();
}

void CfrmMDIParent::adopt(CfrmMDIChild* child) {
    const forms::Bar& bar = child->control().GetActiveBar();
    connect(&bar, &forms::Bar::toolClicked, this, &CfrmMDIParent::ActiveBar_Click);
    connect(&bar, &forms::Bar::bandOpening, this, &CfrmMDIParent::ActiveBar_BandOpen);
    connect(child, &CfrmMDIChild::closeRequested, this,
            [this, child](UnloadMode mode) { closeModuleWindow(*child, mode); });

    show();
    // A window's title bar shortens its title anew at each of the many changes of size and place that taking it in
    // brings; a long path makes that the larger part of the work. So the title is given once the window stands.
    child->setWindowTitle({});
    area_->addSubWindow(child);
    applyStartSize(*child);
    child->show();
    children_ << child;
    activate(*child);
    makeRoomForContent(*child);
    child->setWindowTitle(child->GetModulProp().MDIChildCaption());
}

void CfrmMDIParent::applyStartSize(CfrmMDIChild& child) {
    constexpr double assumedFontSize = 11;  // pixels
    constexpr int cascadeStep = 24;
    if (child.GetModulEnum() == corelib::ZqModulEV && applib::IsSmallScreen())
        return child.showMaximized();

    // The window's tool bars take their share of the height first.
    if (!barOwner_)
        barView_.show(child.control().GetActiveBar(), child.arrangement);
    layout()->activate();
    const int offset = static_cast<int>(children_.size()) * cascadeStep;
    const Surroundings around{
        screen()->size(), area_->viewport()->size(), {offset, offset}, fontInfo().pixelSize() / assumedFontSize};
    child.setGeometry(startGeometry(CZqModulDefs::GetZqModulDef(child.GetModulProp().Modul()), around));
}

/// Once the module shows its first page, the window grows to the size that its content asks for, as far as the
/// main window has room; it never becomes smaller than its start size.
void CfrmMDIParent::makeRoomForContent(CfrmMDIChild& child) {
    if (child.isMaximized() || child.isMinimized())
        return;
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect area = area_->viewport()->rect();
    const QSize size = child.sizeHint().boundedTo(area.size()).expandedTo(child.size());
    if (size != child.size())
        child.setGeometry({forms::fitToScreen({child.pos(), size}, area), size});
}

void CfrmMDIParent::activate(CfrmMDIChild& child) {
    if (child.isMinimized())
        child.showNormal();
    area_->setActiveSubWindow(&child);
    MergeModulBar(&child);
}

void CfrmMDIParent::MergeModulBar(CfrmMDIChild* child) {
    if (child == barOwner_)
        return;
    if (barOwner_) {
        barOwner_->arrangement = barView_.arrangement();
        core::guarded([&] { barOwner_->control().FormDeactivate(); });
    }
    barOwner_ = child;
    if (!child)
        return barView_.clear();
    core::guarded([&] {
        barView_.show(child->control().GetActiveBar(), child->arrangement);
        child->control().FormActivate();
    });
}

void CfrmMDIParent::closeModuleWindow(CfrmMDIChild& child, UnloadMode mode) {
    if (children_.contains(&child) && unload(child, mode) && children_.isEmpty())
        QTimer::singleShot(0, this, &QWidget::close);
}

bool CfrmMDIParent::unload(CfrmMDIChild& child, UnloadMode mode) {
    if (!child.queryUnload(mode))
        return false;
    if (&child == barOwner_) {
        child.arrangement = barView_.arrangement();
        barOwner_ = nullptr;
        barView_.clear();
    }
    child.saveChoices();
    children_.removeOne(&child);
    child.hide();
    child.deleteLater();
    if (!barOwner_ && !children_.isEmpty()) {
        const QList<QMdiSubWindow*> byUse = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
        const auto isOpen = [&](QMdiSubWindow* window) {
            return children_.contains(static_cast<CfrmMDIChild*>(window));
        };
        activate(*static_cast<CfrmMDIChild*>(*std::find_if(byUse.rbegin(), byUse.rend(), isOpen)));
    }
    return true;
}

void CfrmMDIParent::closeEvent(QCloseEvent* event) {
    if (!area_->isEnabled())  // a long operation is under way
        return event->ignore();
    while (!children_.isEmpty())
        if (!unload(*children_.first(), UnloadMode::Program))
            return event->ignore();
    core::guarded("CfrmMDIParent->_QueryUnload", [&] { savePlacement(*this); });
}

void CfrmMDIParent::ActiveBar_Click(const QString& toolName) {
    if (!barOwner_ || !area_->isEnabled())
        return;
    if (applib::CZQActiveBar::IsCMToolName(toolName)) {
        barOwner_->m_ActiveBar_Click(toolName);
        return;
    }
    // Any other command may swap or destroy the bar, so it waits until the click is over.
    QTimer::singleShot(0, barOwner_, core::handler([this, toolName, clicked = barOwner_] {
                           if (clicked == barOwner_ && !runCommonCommand(*this, toolName))
                               clicked->control().ABToolClick(toolName);
                       }));
}

void CfrmMDIParent::ActiveBar_BandOpen(const QString& bandName) {
    if (!barOwner_)
        return;
    core::guarded([&] {
        if (bandName == languageBand)
            return markLanguage(barOwner_->control().GetActiveBar());
        if (bandName != windowBand)
            return barOwner_->control().ABBandOpen(bandName);
        QStringList captions;
        for (const CfrmMDIChild* child : children_)
            captions << child->GetModulCaption();
        fillWindowList(barOwner_->control().GetActiveBar(), captions, children_.indexOf(barOwner_));
    });
}

void CfrmMDIParent::TestActiveBar(forms::Bar& bar) {
    core::guarded([&] { suitehost::TestActiveBar(bar); });
}

void CfrmMDIParent::AddABCommon(forms::Bar& bar, const QString& moduleCode) {
    core::guarded([&] { suitehost::AddABCommon(bar, moduleCode); });
}

QMenu* CfrmMDIParent::createPopupMenu() {
    return barView_.makeCustomiseMenu();
}

bool CfrmMDIParent::ModulSelected(const ModuleFile& file, const QString& sKatalog) {
    const forms::WaitCursor wait;
    return CreateNewMDIChild(file, sKatalog);
}

bool CfrmMDIParent::SendZqModulMsg(const ModuleFile& target, const QString& sSenderDBPath, corelib::CZqXml& message) {
    CfrmMDIChild* child = CreateNewMDIChild(target);
    if (!child) {
        core::ui().fail("Das " + target.sModulname + '.' + target.sModul + "-Modul im Verzeichnis\r\n" +
                        target.sProjectPfad + "\r\nkonnte nicht gestartet werden.");
        return false;
    }
    return core::guarded([&] { child->control().ReceiveZqModulMsg(sSenderDBPath, message); });
}

void CfrmMDIParent::ReceiveABToolClick(const QString& sToolname) {
    if (barOwner_)
        core::guarded([&] { barOwner_->control().GetActiveBar().tool(sToolname).trigger(); });
}

// Disabling the main window itself would disable the progress windows that belong to it.
void CfrmMDIParent::SetEnabledForms(bool bEnabled) {
    for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!part->isWindow())
            part->setEnabled(bEnabled);
}

applib::CZqModulProp* CfrmMDIParent::activeModule() const {
    return barOwner_ ? &barOwner_->GetModulProp() : nullptr;
}

applib::ProjectManagerControl& CfrmMDIParent::GetProjectManager() {
    CfrmMDIChild* child = FindModulWindow({"PR"});
    if (!child)
        child = CreateNewMDIChild({"PR"});
    if (auto* manager = child ? qobject_cast<applib::ProjectManagerControl*>(&child->control()) : nullptr)
        return *manager;
    throw core::Error("Die " + CZqModulDefs::GetModulDescription("PR") + " konnte nicht gestartet werden.");
}

void CfrmMDIParent::bringToFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    // Open dialogs stay in front of it, each in front of the window that opened it; otherwise the one that
    // waits for an answer would hide behind the window that it blocks.
    std::vector<QWidget*> dialogs;
    for (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog != this;
         dialog = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr)
        dialogs.push_back(dialog);
    for (auto dialog = dialogs.rbegin(); dialog != dialogs.rend(); ++dialog)
        (*dialog)->raise();
    (dialogs.empty() ? this : dialogs.front())->activateWindow();
}

}  // namespace suitehost
