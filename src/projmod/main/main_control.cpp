#include "projmod/main/main_control.h"

#include "applib/modules/module_properties.h"
#include "corelib/messages/template.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/twips.h"
#include "platform/core/ui.h"
#include "platform/forms/style.h"
#include "platform/forms/tab_stops.h"
#include "projmod/archive/commands.h"
#include "projmod/archive/unzipping.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/common/project_bar.h"
#include "projmod/common/recent_modules.h"
#include "projmod/conversion/folder_layout.h"
#include "projmod/conversion/old_project.h"
#include "projmod/main/opening.h"
#include "projmod/main/project_pages.h"
#include "projmod/pages/overview.h"
#include "projmod/tree/file_tree.h"
#include "projmod/tree/project_tree.h"
#include "projmod/tree/template_tree.h"
#include "uikit/layout/splitter.h"

#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

namespace projmod {
namespace {

using corelib::ConvertMsg;

// Twips. The splitter as designed; its right pane keeps its width, and the tree takes what the window gains.
constexpr int designWidth = 10380;
constexpr int designHeight = 7740;
constexpr int splitterWidth = 60;
constexpr int designTreeWidth = 3000;
constexpr int leastTreeWidth = 0;
// The window is never narrower than the bar and this, so that the pages keep their least room.
constexpr int leastRightPaneWidth = 5800;
constexpr int smallestHeight = 2000;
// The pages have at least this room below the help box; a narrower or lower pane scrolls to them.
constexpr int leastPageWidth = 5700;
constexpr int leastPageHeight = 4150;

constexpr int paneMargin = 4;

/// Never smaller than the least room of the pages, nor than the page in front needs.
class PageArea final : public QStackedWidget {
public:
    QSize minimumSizeHint() const override {
        return QStackedWidget::minimumSizeHint().expandedTo(
            {core::toPixels(leastPageWidth), core::toPixels(leastPageHeight)});
    }
};

}  // namespace

CPRUCMain::CPRUCMain(ServerTable servers) {
    services_.setServers(std::move(servers));
}

CPRUCMain::~CPRUCMain() {
    services_.SetModulProp(nullptr);
    if (pages_)
        pages_->disconnect(this);
    if (tsProjectTree)
        tsProjectTree->disconnect(this);
    delete zqSplitterProject;  // before the services that its parts refer to
}

bool CPRUCMain::FormLoad(applib::CZqModulProp& ZqModulProp) {
    return core::traced("CPRUCMain->FormLoad", [&] {
        ZqModulProp.setZqLanguage(applib::zqlNoLanguage);
        if (const int code = services_.ZqPaths().Error())
            throw core::Error("Fehler in Enviroment.asc: " + QString::number(code) + "\r\n" +
                              services_.ZqPaths().fault());
        modUmstellung firstConversion;
        if (!firstConversion.StartProg() || !isCatalogueUsable())
            return false;

        BuildMenu(GetActiveBar());
        services_.SetModulProp(&ZqModulProp);
        layOut();
        listenToTrees();
        // Before the tree lists what such an addition has left.
        finishInterruptedAdditions();
        projects_->InitTree();
        projects_->MakeEventProjectNodeClick();
        return true;
    });
}

bool CPRUCMain::isCatalogueUsable() const {
    const QString path = services_.GetPRCatalogPath();
    const QString fault = !core::fileExists(path) ? "ist nicht vorhanden."
                          : core::isWriteProtected(path)
                              ? "hat einen Schreibschutz. Bitte entfernen Sie diesen Schreibschutz."
                              : "";
    if (!fault.isEmpty())
        core::ui().fail(
            ConvertMsg("Der Projektverwaltungskatalog@@n@@@@1, Pfad auf den Katalog@@@@n@@" + fault, {path}));
    return fault.isEmpty();
}

void CPRUCMain::layOut() {
    projects_ = new ProjectManagerTree(services_);
    templates_ = new VorgabeBaum(services_);
    tsProjectTree = new QTabWidget;
    tsProjectTree->setObjectName("tsProjectTree");
    tsProjectTree->addTab(projects_, "Projekte");
    tsProjectTree->addTab(templates_, "Vorgabe-Projekte");

    auto* splitter = new uikit::zqSplitter2({.MinHorizontalSize = leastTreeWidth,
                                             .SplitterWidth = splitterWidth,
                                             .SplitterTop = 1110,
                                             .SplitterLeft = designTreeWidth,
                                             .SplitterOrientation = uikit::zqVertical,
                                             .ResizeStyle = uikit::zqResizeLeftOrTopControl,
                                             .ResizeForm = true,
                                             .designSize = {designWidth, designHeight}},
                                            this);
    zqSplitterProject = splitter;
    splitter->setPanes(tsProjectTree, makeRightPane());
    // Placed by the window's resizing, which leaves it alone while the window is too narrow.
    splitter->setGeometry(rect());
}

void CPRUCMain::resizeEvent(QResizeEvent* event) {
    ProjectManagerControl::resizeEvent(event);
    if (!services_.ZqModulProp() || !zqSplitterProject)
        return;
    QMdiSubWindow* host = nullptr;
    for (QWidget* above = parentWidget(); above && !host; above = above->parentWidget())
        host = qobject_cast<QMdiSubWindow*>(above);
    if (!host || host->isMinimized())
        return;
    const bool normal = !host->isMaximized();
    if (normal && host->height() < core::toPixels(smallestHeight)) {
        host->resize(host->width(), core::toPixels(smallestHeight));
        return;
    }
    const int least = core::toPixels(leastTreeWidth + splitterWidth + leastRightPaneWidth);
    if (width() >= least)
        zqSplitterProject->setGeometry(rect());
    // Until it is widened the panes keep their sizes; a maximised window narrower than that keeps its size.
    else if (normal)
        host->resize(least + host->width() - width(), host->height());
}

QWidget* CPRUCMain::makeRightPane() {
    lProjUSichtUAlleProj = new QLabel;
    lProjUSichtUAlleProj->setObjectName("lProjUSichtUAlleProj");
    lProjUSichtUAlleProj->setAlignment(Qt::AlignCenter);
    help_ = new HelpBox;
    pages_ = new ProjectPages(services_);
    connect(pages_, &QTabWidget::currentChanged, this, &CPRUCMain::showRightPane);
    pageArea_ = new PageArea;
    pageArea_->addWidget(lProjUSichtUAlleProj);
    pageArea_->addWidget(pages_);

    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(paneMargin, 0, 0, 0);
    layout->setSpacing(forms::metrics::columnGap);
    layout->addWidget(help_);
    layout->addWidget(pageArea_, 1);
    auto* scroller = new QScrollArea;
    scroller->setObjectName("fraRight");
    // It only scrolls; the controls inside take the focus.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(pane);
    return scroller;
}

void CPRUCMain::listenToTrees() {
    for (SelectionTree* tree : std::initializer_list<SelectionTree*>{projects_, templates_}) {
        connect(tree, &SelectionTree::releasingDatabases, pages_, &ProjectPages::release);
        connect(tree, &SelectionTree::ProjectNodeClick, this,
                [this, tree](SelectionChanges changes) { follow(*tree, changes); });
        connect(tree, &SelectionTree::NodeClick, this, [this, tree](const Node& node) {
            if (tree != &GetSelTree())
                return;
            if (m_UCProjUSichtUAlleProj && !core::samePath(m_UCProjUSichtUAlleProj->Folder(), node.path()))
                FreeUCProjUSichtUAlleProj();
            services_.ZqModulProp()->setMDIChildCaption(GetMsg(Msg::WindowCaption) +
                                                        (node.path().isEmpty() ? node.text(0) : node.path()));
            showRightPane();
        });
    }
    connect(projects_, &ProjectManagerTree::ModulSelected, this,
            [this](const QString& path, bool& opened) { opened = openModuleFile(*projects_, path); });
    connect(templates_, &VorgabeBaum::ModulSelected, this,
            [this](const QString& path) { openModuleFile(*templates_, path); });
    connect(projects_, &ProjectManagerTree::OnChangeWorker, templates_, &VorgabeBaum::ChangeBearbeiter);
    connect(tsProjectTree, &QTabWidget::currentChanged, this, core::handler([this] { switchTree(); }));
}

SelectionTree& CPRUCMain::GetSelTree() const {
    return *static_cast<SelectionTree*>(tsProjectTree->currentWidget());
}

void CPRUCMain::switchTree() {
    FreeUCProjUSichtUAlleProj();
    pages_->release();
    if (&GetSelTree() == templates_)
        templates_->InitIfNotInit();
    GetSelTree().reportAfresh();
    showRightPane();
}

void CPRUCMain::follow(SelectionTree& tree, SelectionChanges changes) {
    // The tree at the back may have had the databases closed.
    if (&tree != &GetSelTree())
        return GetSelTree().reportAfresh();
    pages_->follow(tree.databases(), changes, &tree == templates_);
    showRightPane();
}

void CPRUCMain::showRightPane() {
    const bool canList = &GetSelTree() == projects_ && !projects_->FindNewProjectFolder().isEmpty();
    lProjUSichtUAlleProj->setText(
        !canList ? QString()
                 : ConvertMsg("Wenn Sie im Menü 'Projekt' den Befehl '@@1, Menübefehl@@'@@n@@auswählen, wird eine "
                              "Projektübersicht für alle Projekte@@n@@im aktuellen Pfad angezeigt.",
                              {toolCaption(GetActiveBar(), tools::overview)})
                       .remove('\r'));
    if (m_UCProjUSichtUAlleProj)
        pageArea_->setCurrentWidget(m_UCProjUSichtUAlleProj);
    else if (GetSelTree().IsProject())
        pageArea_->setCurrentWidget(pages_);
    else
        pageArea_->setCurrentWidget(lProjUSichtUAlleProj);
    help_->ShowHelpPage(pages_->helpPage());
}

bool CPRUCMain::pagesShown() const {
    return pageArea_->currentWidget() == pages_ && pages_->isVisibleTo(window());
}

void CPRUCMain::SetFocusSelTree(bool last) {
    SelectionTree& tree = GetSelTree();
    if (!forms::focusStopOf(tree, last))
        tree.takeFocus();
}

bool CPRUCMain::focusNextPrevChild(bool next) {
    if (!pages_)
        return ProjectManagerControl::focusNextPrevChild(next);
    QWidget* focus = QApplication::focusWidget();
    const auto inside = [focus](const QWidget* part) { return part && (part == focus || part->isAncestorOf(focus)); };
    // A page is gone through field by field before the key leaves it; see docs/project-manager.md.
    const auto withinPart = [next](QWidget* part) {
        const QList<QWidget*> stops = forms::tabStopsIn(*part);
        const int at = forms::focusedStop(stops);
        const int to = at + (next ? 1 : -1);
        if (at < 0 || to < 0 || to >= stops.size())
            return false;
        stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    };
    const auto enter = [](QWidget* part, bool last) {
        if (!forms::focusStopOf(*part, last))
            part->setFocus(last ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    };
    QWidget* treeStrip = tsProjectTree->tabBar();
    QWidget* pageStrip = pages_->tabBar();
    const auto hasStops = [](QWidget* part) { return part && !forms::tabStopsIn(*part).isEmpty(); };
    // Backwards from the trees' strip: the last control of the right side.
    const auto lastOfRightSide = [&] {
        if (!pagesShown())
            return m_UCProjUSichtUAlleProj ? enter(m_UCProjUSichtUAlleProj, true) : SetFocusSelTree(true);
        QWidget* page = pages_->GetSelPage();
        if (page == pages_->roleStrip())
            page = pages_->addressPage();
        hasStops(page) ? enter(page, true) : pageStrip->setFocus(Qt::BacktabFocusReason);
    };
    // Onwards from the trees.
    const auto firstOfRightSide = [&] {
        if (pagesShown())
            return pageStrip->setFocus(Qt::TabFocusReason);
        m_UCProjUSichtUAlleProj ? enter(m_UCProjUSichtUAlleProj, false) : treeStrip->setFocus(Qt::TabFocusReason);
    };

    if (focus == treeStrip) {
        next ? SetFocusSelTree(false) : lastOfRightSide();
    } else if (QWidget* tree = inside(projects_)    ? static_cast<QWidget*>(projects_)
                               : inside(templates_) ? static_cast<QWidget*>(templates_)
                                                    : nullptr) {
        // The worker's box and the buttons above the tree are gone through as well; see docs/project-manager.md.
        if (!withinPart(tree))
            next ? firstOfRightSide() : treeStrip->setFocus(Qt::BacktabFocusReason);
    } else if (focus == pageStrip) {
        QWidget* page = pages_->GetSelPage();
        if (!next)
            SetFocusSelTree(true);
        else if (page == pages_->roleStrip())
            page->setFocus(Qt::TabFocusReason);
        else
            hasStops(page) ? enter(page, false) : treeStrip->setFocus(Qt::TabFocusReason);
    } else if (focus == pages_->roleStrip()) {
        next ? enter(pages_->addressPage(), false) : pageStrip->setFocus(Qt::BacktabFocusReason);
    } else if (inside(pages_->addressPage())) {
        if (!withinPart(pages_->addressPage()))
            next ? treeStrip->setFocus(Qt::TabFocusReason) : pages_->roleStrip()->setFocus(Qt::BacktabFocusReason);
    } else if (inside(pages_)) {
        if (!withinPart(pages_->currentWidget()))
            (next ? treeStrip : pageStrip)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    } else if (inside(m_UCProjUSichtUAlleProj)) {
        if (!withinPart(m_UCProjUSichtUAlleProj))
            next ? treeStrip->setFocus(Qt::TabFocusReason) : projects_->takeFocus();
    } else {
        return ProjectManagerControl::focusNextPrevChild(next);
    }
    return true;
}

void CPRUCMain::CreateUCProjUSichtUAlleProj() {
    core::guarded("CPRUCMain->CreateUCProjUSichtUAlleProj", [&] {
        FreeUCProjUSichtUAlleProj();
        const QString folder = projects_->FindNewProjectFolder();
        if (folder.isEmpty())
            throw core::Error("Kann Pfad für die Projektübersicht nicht feststellen!");
        if (!projects_->SelectNodeByPath(folder))
            throw core::Error("Finde zum Pfad '" + folder + "' keinen Knoten.");
        if (auto overview = std::make_unique<ProjUSichtUAlleProj>(); overview->CreateCM(folder)) {
            m_UCProjUSichtUAlleProj = overview.release();
            pageArea_->addWidget(m_UCProjUSichtUAlleProj);
        }
    });
    showRightPane();
}

void CPRUCMain::FreeUCProjUSichtUAlleProj() {
    delete std::exchange(m_UCProjUSichtUAlleProj, nullptr);
}

bool CPRUCMain::FormQueryUnload(applib::UnloadMode) {
    if (projects_) {
        FreeUCProjUSichtUAlleProj();
        projects_->CloseAllDBs();
        projects_->WriteLastSelTreeNode();
    }
    return true;
}

void CPRUCMain::FormActivate() {
    if (std::exchange(activated_, true))
        return;
    projects_->EnsureVisibleSelectItem();
    projects_->takeFocus();
}

void CPRUCMain::ABToolClick(const QString& sToolName) {
    const std::pair<const char*, std::function<void()>> commands[] = {
        {tools::open, [&] { projects_->OpenProjectModul(); }},
        {tools::zip, [&] { DoZipCurProjekt(services_, *projects_); }},
        {tools::unzip, [&] { DoUnZipCurProject(*projects_); }},
        {tools::convert, [&] { ConvertOldProject(services_, *projects_); }},
        {tools::mail, [&] { SendEMail(services_, *projects_); }},
        {tools::overview, [&] { CreateUCProjUSichtUAlleProj(); }},
        {tools::repair, [&] { GetSelTree().DoDBRepComp(true); }},
        {tools::refresh, [&] { projects_->MakeUpdateOverTree(); }},
    };
    core::guarded("CPRUCMain->ABToolClick", [&] {
        if (sToolName.startsWith(tools::recentPrefix, Qt::CaseInsensitive))
            return projects_->SelectModulFromMenue(sToolName.back().digitValue());
        for (const auto& [name, command] : commands)
            if (sameName(sToolName, name))
                return command();
        throw core::Error("Toolname '" + sToolName + "' kann nicht zugeordnet werden");
    });
}

void CPRUCMain::ABBandOpen(const QString& sBandName) {
    if (sameName(sBandName, projectBand))
        core::guarded("mProjectManagerGlobal->ShowLastSelectModulsInMenue",
                      [&] { ShowLastSelectModulsInMenue(GetActiveBar(), ReadSelectModuls()); });
}

QString CPRUCMain::OpenModul(const QString& sPath) {
    return openRequestedPath(*projects_, sPath);
}

}  // namespace projmod
