/*
 * Joins the worker field, two buttons and the file tree into one pane and turns clicks, keys and
 * tool commands into work on the selected node. A chosen node first has its layout upgraded;
 * RaiseProjectNodeClick then works out its databases and emits NodeClick, on which SetEnabledMenue
 * sets the buttons and tools. IsProject and IsProjectModul answer from the last report, so code
 * that moves the selection has to report before it asks them. The constructor leaves the tree
 * empty until InitTree runs. The selected path is stored before a worker changes or a module
 * opens, and is taken up again at the start and after a change of worker.
 */
#include "projmod/tree/project_tree.h"

#include "applib/ini/ini_file.h"
#include "applib/modules/common_tools.h"
#include "applib/modules/module_properties.h"
#include "applib/modules/module_registry.h"
#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "projmod/archive/commands.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/common/project_bar.h"
#include "projmod/common/recent_modules.h"
#include "projmod/common/services.h"
#include "projmod/common/wait_window.h"
#include "projmod/conversion/folder_layout.h"
#include "projmod/conversion/old_project.h"
#include "projmod/storage/copying.h"
#include "projmod/tree/editing.h"
#include "projmod/tree/file_tree.h"
#include "projmod/tree/worker_box.h"
#include "uikit/manager/edit_tools.h"

#include <QStyledItemDelegate>
#include <QTimer>

namespace projmod {
namespace {

using applib::CZqModulDefs;
using corelib::CPRFunc_t_;
using enum NodeKind;

constexpr const char* lastNodeKey = "Pfad";

/// Leaves the node's text alone and renames the project instead, once the editor has closed.
class RenameDelegate final : public QStyledItemDelegate {
public:
    // The tree as parent deletes the delegate; setItemDelegate alone would not take it over.
    explicit RenameDelegate(ProjectManagerTree& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        auto* field = static_cast<QLineEdit*>(editor);
        // Blanks before or after the name are typed by mistake and never become part of the folder's name.
        const QString name = field->text().trimmed();
        // With "Haus" shown, typing "Haus " gives "Haus" after trimming, so nothing is renamed. An
        // empty field counts as giving up too.
        if (!field->isModified() || name == index.data().toString() || name.isEmpty())
            return;
        // An editor can commit twice, for instance on Enter and again when it loses the focus.
        // Clearing the flag makes the second commit return above instead of queueing another
        // rename.
        field->setModified(false);
        const QString path = static_cast<Node*>(tree_.view().itemFromIndex(index))->path();
        // Path and name go along as copies, since the item and the editor may be gone when the
        // timer fires. With the tree as context, the call is dropped if the tree is destroyed
        // first.
        QTimer::singleShot(0, &tree_, [&tree = tree_, path, name] { renameProjectNode(tree, path, name); });
    }

private:
    ProjectManagerTree& tree_;
};

}  // namespace

ProjectManagerTree::ProjectManagerTree(Services& services)
    : SelectionTree(services), worker_(new WorkerBox(services)), cbNeuProjekt(new QPushButton("Neues Projekt")),
      cbNeuModul(new QPushButton("Neue Anlage")) {
    layOut();
    listenToView();
    listenToEditTools();

    connect(cbNeuProjekt, &QPushButton::clicked, this, [this] { CreateNewProject(*this); });
    // OpenProjectModul takes no path but works on the selection, so it relies on CreateNewModul
    // leaving the new file selected.
    connect(cbNeuModul, &QPushButton::clicked, this, core::handler([this] {
                if (CreateNewModul(*this))
                    OpenProjectModul();
            }));
    // The signal comes before takeUp replaces the worker, so the selection is stored while the
    // former one is still current.
    connect(worker_, &WorkerBox::aboutToChange, this, &ProjectManagerTree::WriteLastSelTreeNode);
    // The new worker's selection is set before the pages hear of it. They are told afresh because
    // the same node may be selected as before, which would otherwise count as no change. The
    // tree's own signal goes out last, when the selection has settled.
    connect(worker_, &WorkerBox::OnChangeWorker, this, [this] {
        SetLastTreeNode();
        EnsureVisibleSelectItem();
        reportAfresh();
        Q_EMIT OnChangeWorker();
    });
    // NodeClick is emitted after the node's databases are stored, so the states set here already
    // fit the new node.
    connect(this, &SelectionTree::NodeClick, this, &ProjectManagerTree::SetEnabledMenue);
}

void ProjectManagerTree::layOut() {
    auto* layout = new QVBoxLayout(this);
    top_ = new QGridLayout;
    // Column 1 stays empty and takes up the spare width, which pushes the buttons in columns 2 and
    // 3 to the right.
    top_->setColumnStretch(1, 1);
    layout->addLayout(top_);
    // Before the tree, so that Tab reaches them first.
    placeTopRow();
    layout->addWidget(&view());
}

/// The worker and the two buttons share a row where the pane is wide enough for them; in a narrower pane the buttons
/// go below the worker, so that nothing is cut.
void ProjectManagerTree::placeTopRow() {
    const int gap = top_->horizontalSpacing();
    const QMargins margins = layout()->contentsMargins();
    // Four columns make three gaps. With hints of 120, 90 and 80, a gap of 6 and margins of 9 on
    // both sides, the row needs 120 + 90 + 80 + 18 + 18 = 326; at a width of 325 the buttons move
    // down.
    const int oneRow = worker_->sizeHint().width() + cbNeuProjekt->sizeHint().width() + cbNeuModul->sizeHint().width() +
                       3 * gap + margins.left() + margins.right();
    const int row = width() >= oneRow ? 0 : 1;
    // On the first call the button is not in the layout yet, indexOf gives -1 and the widgets are
    // placed. Later calls compare the row and return if it still fits, so that resizing does not
    // rebuild the layout each time.
    if (const int index = top_->indexOf(cbNeuProjekt); index >= 0) {
        int placed = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        top_->getItemPosition(index, &placed, &column, &rowSpan, &columnSpan);
        if (placed == row)
            return;
    }
    // removeWidget takes the widgets out of the layout without deleting them. The worker is taken
    // out as well, because its column span changes with the row.
    for (QWidget* widget : std::initializer_list<QWidget*>{worker_, cbNeuProjekt, cbNeuModul})
        top_->removeWidget(widget);
    // Above the buttons the worker spans the four columns; kept in column 0, its width would push
    // the buttons to the right and widen the pane.
    top_->addWidget(worker_, 0, 0, 1, row == 0 ? 1 : 4);
    top_->addWidget(cbNeuProjekt, row, 2);
    top_->addWidget(cbNeuModul, row, 3);
}

void ProjectManagerTree::resizeEvent(QResizeEvent* event) {
    SelectionTree::resizeEvent(event);
    placeTopRow();
}

void ProjectManagerTree::listenToView() {
    FileTree& tree = view();
    tree.setObjectName("zqtvwProject");
    tree.setItemDelegate(new RenameDelegate(*this));
    tree.setEditTriggers(FileTree::EditKeyPressed | FileTree::SelectedClicked);
    tree.setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees the keys before the tree does, which lets eventFilter catch the key for the
    // sample projects.
    tree.installEventFilter(this);
    tree.toolTipOf = [this](const Node& node) { return toolTipOf(node); };
    // The pages may have the databases of an already converted twin open, so they let go of them
    // before the conversion. The report waits for the event loop, as the tree is still in the
    // middle of its call here.
    tree.convertProject = [this](const QString& path) {
        if (hasConvertedTwin(path))
            CloseAllDBs();
        const bool converted = modUmstellung().UmstProject(path);
        QTimer::singleShot(0, this, &SelectionTree::RaiseProjectNodeClick);
        return converted;
    };

    // The layout is upgraded before the report, so that the database paths are worked out from the
    // folder as it stands afterwards.
    connect(&tree, &FileTree::nodeChosen, this, core::handler([this] {
        view().upgradeLayout(*view().selectedNode());
        RaiseProjectNodeClick();
    }));
    connect(&tree, &FileTree::nodeDoubleClicked, this, core::handler([this] { openSelected(true); }));
    connect(&tree, &FileTree::enterPressed, this, core::handler([this] { openSelected(false); }));
    // The tools belong to the window and not to this tree, so they are switched off when the focus
    // leaves and set anew when it returns.
    connect(&tree, &FileTree::focusChanged, this, [this] {
        if (view().holdsFocus())
            SetEnabledMenue();
        else
            enableTools({});
    });
    connect(&tree, &QWidget::customContextMenuRequested, this, [this] {
        if (const applib::CZqModulProp* window = services().ZqModulProp())
            window->ActivebarTrackPopup(applib::CZQActiveBar::MNU_ZQPOPUP_BANDNAME);
    });
}

// The tools carry the shortcuts, so keys and menus both arrive here.
void ProjectManagerTree::listenToEditTools() {
    uikit::onEditTool(this, [this](uikit::EditTool tool) {
        const applib::CZqModulProp* window = services().ZqModulProp();
        // Without this test, a Cut or Delete meant for another control or form would reach the
        // selected node.
        if (!view().holdsFocus() || !window || !window->IsFormForCurrentActiveBar())
            return;
        core::guarded([&] {
            using enum uikit::EditTool;
            if (tool == Cut || tool == Copy)
                clipboard_.DoCutOrCopy(tool == Cut);
            else if (tool == Paste)
                clipboard_.paste();
            else if (tool == Delete)
                DeleteNode(*this);
        });
        // A cut, copy, paste or delete changes what can be done next, so the states are worked out
        // again.
        SetEnabledMenue();
    });
}

bool ProjectManagerTree::eventFilter(QObject*, QEvent* event) {
    // Ctrl+Alt+M shows the sample projects. Returning true uses the key up; other events return
    // false and go on to the tree.
    const QKeyCombination samplesKey = Qt::CTRL | Qt::ALT | Qt::Key_M;
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->keyCombination() != samplesKey)
        return false;
    core::guarded([&] { showSampleProjects(); });
    return true;
}

void ProjectManagerTree::showSampleProjects() {
    // The selected node may be used without a test here, since SelectNodeByPath returns true after
    // it has selected one.
    if (SelectNodeByPath(core::joinPath(core::programFolder(), "Project")))
        view().selectedNode()->setExpanded(true);
}

// hiddenFolder is set before ShowDrives fills the tree, and the last node is looked for when there
// are nodes to find. The selection made here is not reported; the caller does that when the pages
// are ready.
void ProjectManagerTree::InitTree() {
    worker_->start();
    view().hiddenFolder = services().ZqPaths().VorgabePath();
    view().ShowDrives(services().ZqPaths().ProjectPath());
    SetLastTreeNode();
}

// Without a selection or without the worker's template folder nothing is written, and the former
// entry stays.
void ProjectManagerTree::WriteLastSelTreeNode() {
    if (view().selectedNode() && core::folderExists(services().GetWorkerVorgabePath()))
        applib::CzqIniManager(services().ZqGlobals().GetPRIniFile()).WriteString(iniSection, lastNodeKey, GetPath());
}

// The root is selected first, so that something is selected even if the search fails. A remembered
// path comes first; without one, the example project is opened, or the project folder is selected
// if there is no example. If no node is found, the root stays selected.
void ProjectManagerTree::SetLastTreeNode() {
    Node* node = nullptr;
    view().select(view().GetRootNode());
    core::guarded("ProjectManagerTree->SetLastTreeNode", [&] {
        const QString last =
            applib::CzqIniManager(services().ZqGlobals().GetPRIniFile()).GetString(iniSection, lastNodeKey);
        const QString projects = services().ZqPaths().ProjectPath();
        const QString example = CPRFunc_t_::ProjNameToPath(projects, "Beispiel");
        if (!last.isEmpty()) {
            node = view().FindPathNode(last, projects);
        } else if (!core::folderExists(example)) {
            node = view().FindPathNode(projects);
        } else if ((node = view().FindPathNode(example))) {
            node->setExpanded(true);
        }
    });
    if (node)
        view().select(node);
}

bool ProjectManagerTree::hasSelection() const {
    return view().selectedNode() != nullptr;
}

NodeKind ProjectManagerTree::selectedKind() const {
    // Without a selection the kind is that of the root, which matches none of the kinds that the
    // commands here ask for.
    return view().selectedNode() ? view().selectedNode()->kind() : ntMyComp;
}

QString ProjectManagerTree::GetPath() const {
    return view().selectedNode() ? view().selectedNode()->path() : QString();
}

QString ProjectManagerTree::selectedProjectFolder() const {
    const Node* project = view().selectedNode() ? view().selectedNode()->project() : nullptr;
    return project ? project->path() : QString();
}

// Climbs from the selected node itself. For a module file in project P in folder A it passes the
// file and P and returns A's path.
QString ProjectManagerTree::FindNewProjectFolder() const {
    for (const Node* node = view().selectedNode(); node; node = node->parentNode())
        if (node->isFolderOrDrive())
            return node->path();
    return {};
}

// True for the placeholder of a kind that is still missing, and for an existing file if its kind
// may occur more than once in a project.
bool ProjectManagerTree::IsNewModulPossible() const {
    return selectedKind() == ntNewModul ||
           (selectedKind() == ntModulFile && CZqModulDefs::IsMultiProjectModul(moduleCodeOf(GetPath())));
}

// The two buttons follow the selection even without the focus, whereas the tools are touched while
// the tree holds it. The node's kind is read from the selection, but IsProject and IsProjectModul
// from the last report, so this has to run after RaiseProjectNodeClick.
void ProjectManagerTree::SetEnabledMenue() {
    core::guarded("ProjectManagerTree->SetEnabledMenue", [&] {
        const NodeKind kind = selectedKind();
        const bool inFolder = !FindNewProjectFolder().isEmpty();
        cbNeuProjekt->setEnabled(inFolder);
        cbNeuModul->setEnabled(IsNewModulPossible());
        if (!view().holdsFocus())
            return;
        enableTools({.cutOrCopy = clipboard_.IsCutOrCopy(),
                     .paste = clipboard_.IsCutOrCopyPast(),
                     .remove = true,
                     .refresh = true,
                     .open = IsNewModulPossible() || IsProjectModul(),
                     .zip = IsProject(),
                     .unzip = kind == ntZipProject,
                     .convert = kind == ntOldProject,
                     .mail = kind == ntZipProject || IsProject(),
                     .overview = inFolder,
                     .repair = kind == ntModulFile || kind == ntProject || kind == ntFolder || kind == ntDrive});
    });
}

// The drives are brought up to date before the open nodes below them are read. The closing report
// tells the pages of databases whose paths have changed.
void ProjectManagerTree::MakeUpdateOverTree() {
    view().refreshDrives(services().ZqPaths().ProjectPath());
    view().RefreshExpandedNodes(*view().GetRootNode());
    RaiseProjectNodeClick();
}

// A folder can be shown at more than one place in the tree, so the nodes found for the path are
// refreshed in turn.
void ProjectManagerTree::refreshFolder(const QString& sPath) {
    for (Node* node : view().shownNodes(sPath))
        view().RefreshExpandedNodes(*node);
}

// For a new project C:\\A\\P, the shown nodes of C:\\A are read again so that P appears, then P
// itself is refreshed, found and selected. Parents not read yet are skipped, as they show nothing
// that could be out of date. If the path is not found, the old selection stays and is reported.
void ProjectManagerTree::RefreshAndSelectPath(const QString& sPath) {
    for (Node* parent : view().shownNodes(parentFolder(sPath)))
        if (!parent->isUnread())
            view().ShowNodeChilds(*parent, true);
    refreshFolder(sPath);
    if (Node* node = view().FindPathNode(sPath)) {
        node->setExpanded(true);
        view().select(node);
        view().EnsureVisibleNode(*node);
    }
    RaiseProjectNodeClick();
}

// Unlike RefreshAndSelectPath, this reads no folder again and opens no node, but it reports
// everything as changed. If the path is not found, it leaves the selection alone and reports
// nothing.
bool ProjectManagerTree::SelectNodeByPath(const QString& sPath) {
    Node* node = view().FindPathNode(sPath);
    if (node) {
        view().select(node);
        view().EnsureVisibleNode(*node);
        reportAfresh();
    }
    return node;
}

void ProjectManagerTree::EnsureVisibleSelectItem() {
    if (const Node* node = view().selectedNode())
        view().EnsureVisibleNode(*node);
}

bool ProjectManagerTree::CreateNewProjectOrModul(const QString& sWorkerModulPath, const QString& sProjectPath,
                                                 const QString& sNewModulDBName, const QString& sWorker) {
    bool created = false;
    core::guarded("ProjectManagerTree->CreateNewProjectOrModul", [&] {
        const QString code = CPRFunc_t_::FileNameToModul(sWorkerModulPath);
        // A blank database name is replaced by the project's name for the message; the call below
        // still gets the name as passed in.
        const QString name = sNewModulDBName.trimmed().isEmpty() ? baseName(sProjectPath) : sNewModulDBName;
        const frmWait_t_ wait(
            sameName(code, projectCode)
                ? corelib::ConvertMsg("Pojekt @@1, Name des Projektes@@ anlegen...", {baseName(sProjectPath)})
                : corelib::ConvertMsg("@@1, Anlagenbeschreibung@@ @@2, Name der Anlage@@ anlegen...",
                                      {CZqModulDefs::GetModulDescription(code), name}));
        // The qualifier picks the free function. Without it the method would call itself without
        // end.
        created = projmod::CreateNewProjectOrModul(sWorkerModulPath, sProjectPath, sNewModulDBName, sWorker);
    });
    return created;
}

void ProjectManagerTree::openSelected(bool byDoubleClick) {
    // A module file that may occur more than once meets both conditions and is opened, not made
    // again; a further one comes from the button.
    if (IsProjectModul() || IsNewModulPossible())
        OpenProjectModul();
    else if (selectedKind() == ntZipProject)
        DoUnZipCurProject(*this);
    else if (selectedKind() == ntOldProject && byDoubleClick)
        ConvertOldProject(services(), *this);
}

void ProjectManagerTree::OpenProjectModul() {
    core::guarded([&] {
        // An existing module file goes straight on. Otherwise one is made, and IsProjectModul is
        // asked again because it then has to answer for the new selection.
        if (!IsProjectModul() && !(IsNewModulPossible() && CreateNewModul(*this) && IsProjectModul()))
            return;
        const QString path = GetPath();
        WriteLastSelTreeNode();
        // A module enters the recent list if its window has opened, so a failed attempt leaves no
        // entry.
        if (RaiseModulSelected(path))
            AddModulToLastSelectModuls(path);
    });
}

// The handler writes into the local variable through the reference. With no handler connected it
// stays false, and the module counts as not opened.
bool ProjectManagerTree::RaiseModulSelected(const QString& sModulPath) {
    bool opened = false;
    Q_EMIT ModulSelected(sModulPath, opened);
    return opened;
}

void ProjectManagerTree::SelectModulFromMenue(int index) {
    core::guarded("ProjectManagerTree->SelectModulFromMenue", [&] {
        // value() gives an empty string outside the list, so -1 and too large an index both end in
        // the error below.
        const QString path = ReadSelectModuls().value(index);
        if (path.isEmpty())
            throw core::Error("Index des Parameter nNumModuls außerhalb des Gültigkeitsbereits. NumModul = " +
                              QString::number(index));
        if (!core::fileExists(path)) {
            core::ui().inform(messageText(Msg::RecentModuleGone, {path}));
            // The entry is dropped once the user has been told, so that the menu does not offer
            // the missing file again.
            return removeRecentModule(path);
        }
        AddModulToLastSelectModuls(path);
        // The file is selected and reported before its window is asked for, so the pages already
        // stand at its project.
        RefreshAndSelectPath(path);
        RaiseModulSelected(path);
    });
}

QString ProjectManagerTree::toolTipOf(const Node& node) const {
    const QString& name = node.name();
    const auto kindOfModule = [&] { return CZqModulDefs::GetModulDescription(CPRFunc_t_::FileNameToModul(name)); };
    switch (node.kind()) {
    case ntModulFile: return kindOfModule() + ' ' + CPRFunc_t_::FileNameToModulName(name);
    case ntNewModul: return messageText(Msg::TipNewModule, {kindOfModule()});
    case ntProject: return messageText(Msg::TipProject, {baseName(name)});
    case ntZipProject: return messageText(Msg::TipArchive, {baseName(name)});
    case ntOldProject: return messageText(Msg::TipOldProject, {baseName(name)});
    case ntFolder:
    case ntDrive:
        // Of the folders and drives, just the project folder has a tip of its own, which quotes
        // the button's current label. The others fall through to the node's text.
        if (core::samePath(node.path(), services().ZqPaths().ProjectPath()))
            return messageText(Msg::TipProjectFolder, {cbNeuProjekt->text()});
        break;
    case ntMyComp: break;
    }
    return node.text(0);
}

}  // namespace projmod
