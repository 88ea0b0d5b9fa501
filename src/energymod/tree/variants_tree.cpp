/*
 * Requests from the tree view, the buttons, the step list and the module's bar come together here,
 * and move the selection or change elements in the store. A command that changes an element does
 * so in the store first, then has the open nodes read again, and then selects or reports a node.
 * `NodeClick` goes out through `NotifyNodeClick`, which compares the selection with `reported_`,
 * the path last told to the listeners. Code that selects without a signal either updates that
 * field or leaves the difference for the next call to report. Pasting, copying by drag and moving
 * by drag share the store's clipboard.
 */
#include "energymod/tree/variants_tree.h"

#include "applib/modules/common_tools.h"
#include "applib/modules/module_properties.h"
#include "energymod/hub/data_hub.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/tree/dialogs.h"
#include "energymod/tree/tree_view.h"
#include "energymod/tree/work_steps.h"
#include "uikit/manager/edit_tools.h"

namespace energymod {
namespace {

using Tools = applib::CZQActiveBar;

// The band and the two tools are registered under these names in `addTools` and found by them
// later, in the popup handler and in `ABToolClick`.
constexpr const char* popupBand = "bdZqVarlistTree";
constexpr const char* newTool = "tNewVLT";
constexpr const char* catalogueTool = "tAddToCatalogVLT";
constexpr int buttonGap = 3;  ///< pixels

QString toolTipOf(const QTreeWidgetItem* node) {
    const ElemVar_t_ kind = ElementTreeView::pathOf(node).kind();
    if (IsElemVLVariantenTeil(kind))
        return {};
    return IsElemVLAnlage(kind) ? IndexToNodeText(node->text(0), kind) : node->text(0);
}

/// "die Variante 'V1'" and a line break.
QString naming(ElemVar_t_ kind, const QString& name, bool capital) {
    return ElemVLToArticle(kind, capital) + ' ' + ElemVLToText(kind) + " '" + name + "'\r\n";
}

}  // namespace

// The view is built with a reference to `store_`, so the store has to exist before it; the order
// of the fields in the header sees to that.
CVariantenTree_t_::CVariantenTree_t_(CData_t_& data)
    : Form("VariantenTree", nullptr, forms::Frame::Bare), data_(data), store_(data),
      view_(new ElementTreeView(store_, data.ZqModulProp().Projektname())) {
    auto* bar = body().add(new QWidget);
    // The tree goes before the controls above it in the focus order: Tab from the tab strip lands on it and goes on
    // through the buttons and the step list, the way Shift+Tab comes back.
    body().bind("zqtvwVarianten", body().fill(view_));
    setFocusProxy(view_);
    addStepBar(*bar);
    listen();
    bind();
}

// Fields are destroyed before the base class deletes its child widgets. A signal from the view
// during that time would run handlers that use `store_` and `reported_` after their end.
CVariantenTree_t_::~CVariantenTree_t_() {
    view_->disconnect(this);  // it outlives the store
}

// The cut, copy, paste and delete tools are only named in the band; they are not made here.
void CVariantenTree_t_::addTools(forms::Bar& bar) {
    bar.addTool({.name = newTool, .caption = "&Neu...", .icon = "add"});
    bar.addTool({.name = catalogueTool, .caption = "Anlage in den &Katalog übernehmen", .icon = "catalogue"});
    bar.addBand({popupBand,
                 "Varianten",
                 forms::Band::Kind::Popup,
                 {newTool, "-", Tools::MNU_CUT_TOOLNAME, Tools::MNU_COPY_TOOLNAME, Tools::MNU_PASTE_TOOLNAME,
                  Tools::MNU_DELETE_TOOLNAME, "-", catalogueTool}});
}

void CVariantenTree_t_::addStepBar(QWidget& bar) {
    auto* grid = new QGridLayout(&bar);
    grid->setContentsMargins({});
    grid->setSpacing(buttonGap);
    // The button has no parent at first; `addWidget` puts it under `bar`, which then owns it.
    const auto button = [this](const QString& text, const char* routine, forms::Action action) {
        auto* made = new QPushButton(text);
        connect(made, &QPushButton::clicked, this, core::handler(routine, std::move(action)));
        return made;
    };
    grid->addWidget(button("Neue Variante...", "CVariantenTree->ShowFormNewElemVL", [this] { ShowFormNewElemVL(); }), 0,
                    0, 1, 2);
    grid->addWidget(button("<< zurück", "CVariantenTree->cmdStep", [this] { step(false); }), 1, 0);
    grid->addWidget(button("weiter >>", "CVariantenTree->cmdStep", [this] { step(true); }), 1, 1);

    datalink::CEnumsCollection steps;
    FillEnumStepList(steps);
    auto* list = new QComboBox;
    list->setObjectName("zqStepList");
    list->setPlaceholderText("Arbeitsschritt wählen");
    list->setMaxVisibleItems(static_cast<int>(steps.GetDicEnums().size()));
    // The handler of `activated` takes the row for the step number, so the entries have to arrive
    // in the order of their numbers, starting at 0.
    for (const auto& entry : steps.GetDicEnums())
        list->addItem(entry.description);
    grid->addWidget(list, 2, 0, 1, 2);
    // A node reached by other means no longer stands for the step chosen last, so the list goes
    // back to its placeholder.
    connect(this, &CVariantenTree_t_::NodeClick, list, [list] { list->setCurrentIndex(-1); });
    // `GotoStep` emits `NodeClick`, which has just cleared the list; the chosen row is therefore
    // set again afterwards. `activated` comes only from the user, so setting the row does not
    // start the step anew.
    connect(list, &QComboBox::activated, this, [this, list](int step) {
        core::guarded([&] { GotoStep(step); });
        list->setCurrentIndex(step);
    });
}

void CVariantenTree_t_::listen() {
    using View = ElementTreeView;
    connect(view_, &View::selectedByUser, this, core::handler([this] { NotifyNodeClick(false); }));
    // Closing the selected node leaves the selection as it was, and without force
    // `NotifyNodeClick` would find nothing new to report.
    connect(view_, &View::selectedCollapsed, this, core::handler([this] { NotifyNodeClick(true); }));
    // `UpdateToolStates` does nothing while the tree lacks the focus, so the states are brought up
    // to date when it returns.
    connect(view_, &View::focused, this, core::handler([this] { UpdateToolStates(); }));
    connect(view_, &View::commandKey, this, [this](int key) { core::guarded([&] { KeyDown(key); }); });
    connect(view_, &View::labelEdited, this, [this](const CVLIndizes_t_& element, const QString& text) {
        core::guarded("zqtvwVarianten->AfterLabelEdit", [&] { AfterLabelEdit(element, text); });
    });
    connect(view_, &View::dropped, this, [this](const CVLIndizes_t_& target, bool move) {
        if (move)
            core::guarded("CVariantenTree->DragAndDropMoveNode",
                          [&] { DragAndDropMoveNode(GetVLIndizesSelNode(), target); });
        else
            core::guarded([&] { DragAndDropCopyNode(GetVLIndizesSelNode(), target); });
    });

    connect(&cm(), &uikit::CzqControlManager::FetchToolTipInTree, this,
            [](const QString&, const QTreeWidgetItem* node, QString& text) { text = toolTipOf(node); });
    connect(&cm(), &uikit::CzqControlManager::BeforeShowPopupMenu, this, [this](const QString&, bool& cancel) {
        cancel = true;
        data_.ZqModulProp().ActivebarTrackPopup(popupBand);
    });
}

// Selection

CVLIndizes_t_ CVariantenTree_t_::GetVLIndizesSelNode() const {
    // With nothing selected this is the project's path, so callers need no case of their own for
    // it.
    return ElementTreeView::pathOf(view_->currentItem());
}

void CVariantenTree_t_::NotifyNodeClick(bool bForce) {
    const CVLIndizes_t_ selected = GetVLIndizesSelNode();
    // The new path is stored before the signal goes out. A listener that causes an unforced call
    // in turn finds the selection already reported, and no second signal follows. With V1 reported
    // and still selected, only `bForce` emits; with V2 selected, the signal goes out either way.
    if (std::exchange(reported_, selected) != selected || bForce) {
        Q_EMIT NodeClick(selected);
        // The page that follows may have covered the tree for a moment, and a hidden view does not follow its
        // selection. A refresh that leaves the selection where it was scrolls nothing: it may come while a click on
        // another node goes on, which a scroll would move from under the pointer.
        if (QTreeWidgetItem* node = view_->currentItem())
            view_->scrollToItem(node);
    }
    UpdateToolStates();
}

void CVariantenTree_t_::UpdateToolStates() {
    // The call below names no control, so these states are not the tree's own. They are left alone
    // while another control has the focus.
    if (!view_->hasFocus())
        return;
    const bool editable = IsElemVLEditable(GetVLIndizesSelNode().kind());
    uikit::SetActivebarPopupEnabled({.copy = editable, .paste = canPaste(), .remove = editable});
}

bool CVariantenTree_t_::canPaste() const {
    const std::optional<CVLIndizes_t_> copied = store_.clipboardElement();
    return copied && store_.canPlaceAt(*copied, GetVLIndizesSelNode());
}

void CVariantenTree_t_::UpdateTree() {
    view_->RefreshExpandedNodes(view_->GetRootNode());
    NotifyNodeClick(false);
}

void CVariantenTree_t_::ExpandAllNodes() {
    view_->ExpandAllNodes(view_->GetRootNode());
}

void CVariantenTree_t_::GotoNode(const CVLIndizes_t_& node) {
    // The view may have selected a node above the one asked for. `reported_` takes the path of the
    // node that is really selected, so that a later unforced call stays silent.
    view_->select(view_->FindNodeFromIndex(node));
    reported_ = GetVLIndizesSelNode();
}

void CVariantenTree_t_::SelectNode(const CVLIndizes_t_& node) {
    GotoNode(node);
    // `GotoNode` has just recorded this path as reported; only a forced call still emits.
    NotifyNodeClick(true);
}

void CVariantenTree_t_::GotoVarianteFassade(const QString& sVariante) {
    const CVLIndizes_t_ variant(sVariante);
    ElementTreeView::Node* found = view_->FindNodeFromIndex(variant);
    // For a variant that does not exist the view answers a node above it, so comparing the paths
    // is the test for existence.
    if (ElementTreeView::pathOf(found) != variant)
        return;
    // Children are read only when a node is opened; before that, `childCount()` and `child(0)`
    // below could not be relied on.
    view_->open(found);
    // Already on the variant's building or plants, the selection stays.
    const ElementTreeView::Node* current = view_->currentItem();
    if ((current && current->parent() == found) || found->childCount() == 0)
        return;
    // `reported_` keeps its old value, so the next unforced `NotifyNodeClick`, for instance from
    // `UpdateTree`, emits `NodeClick` for this node.
    view_->select(found->child(0));
}

void CVariantenTree_t_::gotoFirstChild(const CVLIndizes_t_& parent, const QString& offer) {
    // A cancelled dialog leads back to the question, and only declining that ends the loop without
    // a child. The children are read from the store each time, so a new one is noticed at once.
    while (store_.children(parent).empty()) {
        if (!core::ui().confirm(offer))
            return;
        ShowFormNewElemVL();
    }
    SelectNode(store_.children(parent).front());
}

void CVariantenTree_t_::gotoFirstVariante() {
    gotoFirstChild({}, "Dieses Projekt enthält keine Variante.\r\nWollen Sie eine Variante anlegen?");
}

void CVariantenTree_t_::gotoFirstFassade() {
    QString variant = GetVLIndizesSelNode().variant();
    if (variant.isEmpty() && !data_.Variante()->isEmpty())
        variant = unpadded(data_.Variante()->text("Variante"));
    // The name may come from the current record instead of the tree, so it has to be looked up in
    // the store before a path is built on it.
    if (variant.isEmpty() || !store_.exists(CVLIndizes_t_(variant)))
        return gotoFirstVariante();
    const CVLIndizes_t_ building(variant, evGebaeude);
    if (const std::vector<CVLIndizes_t_> facades = store_.children(building); !facades.empty()) {
        // Selecting through the view leaves `reported_` alone. The unforced call then emits only
        // if this facade was not the node last reported, which `SelectNode` would not take into
        // account.
        view_->select(view_->FindNodeFromIndex(facades.front()));
        return NotifyNodeClick(false);
    }
    if (core::ui().confirm("Diese Variante enthält kein Didiraz.\r\nWollen Sie ein Didiraz anlegen?"))
        newElementIn(variant);
}

void CVariantenTree_t_::step(bool forward) {
    // Without a selection the step starts at the root and so lands on its neighbour, not on the
    // root. At either end the view answers null and the selection stays.
    QTreeWidgetItem* from = view_->currentItem() ? view_->currentItem() : view_->GetRootNode();
    if (QTreeWidgetItem* to = forward ? view_->GetNextStepNode(from) : view_->GetPrevStepNode(from)) {
        view_->select(to);
        NotifyNodeClick(false);
    }
}

void CVariantenTree_t_::GotoStep(int step) {
    const CVLIndizes_t_ target =
        stepNode(step, data_.Variante()->isEmpty() ? QString() : data_.Variante()->text("Variante"));
    // A target that is not there leaves the selection on the nearest node above it, without a question.
    SelectNode(target);
    // Sent after `SelectNode`, whose `NodeClick` asks for the node's own page, so that the pages
    // of the step are the last ones requested.
    CShowUC_t_ request = stepPages(step);
    Q_EMIT data_.OnShowUC(request);
}

// Commands

bool CVariantenTree_t_::ABToolClick(const QString& sToolName) {
    const auto is = [&](const char* tool) { return sToolName.compare(tool, Qt::CaseInsensitive) == 0; };
    // The window's focus widget remains the tree even while another window is active, when
    // `hasFocus()` would be false. Answering false tells the caller that the tool was not handled
    // here.
    if (window()->focusWidget() != view_)
        return false;
    if (is(newTool))
        ShowFormNewElemVL();
    else if (is(catalogueTool))
        data_.EVCalc4701().AddVarianteToKatalog();
    return is(newTool) || is(catalogueTool);
}

// F5 and V come before the test for an editable node because they do not depend on it. V without
// anything to paste falls through the remaining branches and does nothing.
void CVariantenTree_t_::KeyDown(int key) {
    if (key == Qt::Key_F5)
        UpdateTree();
    else if (key == Qt::Key_V && canPaste())
        PasteZqClipboard();
    else if (!IsElemVLEditable(GetVLIndizesSelNode().kind()))
        return;
    else if (key == Qt::Key_F2)
        view_->editItem(view_->currentItem());
    else if (key == Qt::Key_Delete)
        DeleteSelectedNode();
    else if (key == Qt::Key_C)
        CopySelectedNode();
}

// The refresh comes first: a new element may have no node yet, and the search could then answer
// one above it, which would be expanded instead.
void CVariantenTree_t_::showChanged(const CVLIndizes_t_& element) {
    view_->RefreshExpandedNodes(view_->GetRootNode());
    view_->ExpandAllNodes(view_->FindNodeFromIndex(element));
    SelectNode(element);
}

void CVariantenTree_t_::ShowFormNewElemVL() {
    newElementIn(GetVLIndizesSelNode().variant());
}

void CVariantenTree_t_::newElementIn(const QString& variant) {
    const auto names = frmVLNewElem::GetNewIndizes(variant, store_);
    if (!names)
        return;
    const std::vector<CVLIndizes_t_> named = names->elements();
    // Called only to open the way to each new element, so that the refresh in `showChanged` covers
    // those branches too; the answer is not needed. Without any element, the variant itself is
    // shown.
    for (const CVLIndizes_t_& element : named)
        view_->FindNodeFromIndex(element);
    showChanged(named.empty() ? CVLIndizes_t_(names->m_sVariante) : named.front());
}

void CVariantenTree_t_::AfterLabelEdit(const CVLIndizes_t_& element, const QString& NewString) {
    // The view has not put the new text into the node, so an early return leaves the old label
    // standing.
    const QString name = unpadded(NodeTextToIndex(NewString).left(longestName));
    // An edit ended without a change, as a click on the selected node and one elsewhere give it, renames nothing.
    if (name.trimmed().isEmpty() || name == element.name())
        return;
    const ElemVar_t_ kind = element.kind();
    // Given the element's own kind, `child` replaces the last name instead of going a level down,
    // as in `DragAndDropMoveNode`.
    const CVLIndizes_t_ renamed = element.child(kind, name);
    // Keys compare without regard to case: the element's own name, in any letters, is taken by the element itself.
    if (store_.exists(renamed))
        return core::ui().inform(naming(kind, name, true) + ElemVLToExistStr(kind) + " bereits");

    // The node is looked up while the store still knows the old path. It gets the new path before
    // its parent is read again; otherwise the refresh would not recognise it, and its open state
    // would be lost.
    QTreeWidgetItem* node = view_->FindNodeFromIndex(element);
    store_.rename(element, name);
    view_->setPath(node, renamed);
    view_->RefreshExpandedNodes(node->parent());
    NotifyNodeClick(true);
}

void CVariantenTree_t_::DeleteSelectedNode() {
    const CVLIndizes_t_ element = GetVLIndizesSelNode();
    // The line break from `naming` falls inside the question: "Wollen Sie die Variante 'V1'", then
    // "wirklich unwiderruflich löschen?" on the next line.
    const QString question =
        "Wollen Sie " + naming(element.kind(), element.name(), false) + "wirklich unwiderruflich löschen?";
    if (core::ui().message(
            {.text = question, .icon = core::Icon::Question, .buttons = core::Buttons::YesNo, .defaultButton = 1}) !=
        core::Answer::Yes)
        return;
    store_.remove(element);
    // The view selects the node that takes the place of the deleted one. Its path differs from
    // `reported_`, so `NodeClick` follows without force.
    UpdateTree();
}

void CVariantenTree_t_::CopySelectedNode() {
    store_.copyToClipboard(GetVLIndizesSelNode());
    UpdateToolStates();
}

void CVariantenTree_t_::PasteZqClipboard() {
    // `value()` throws if the clipboard holds no element; `KeyDown` comes here only after
    // `canPaste` has checked that and the place.
    const CVLIndizes_t_ source = store_.clipboardElement().value();
    const CVLIndizes_t_ target = GetVLIndizesSelNode();
    if (const auto copy = frmVLCopy::GetCopyInd(source, store_, placedAt(source, target))) {
        // Set after the dialog has closed, and kept until the tree shows the copy.
        const forms::WaitCursor wait;
        store_.paste(*copy, target);
        showChanged(*copy);
    }
}

void CVariantenTree_t_::DragAndDropCopyNode(const CVLIndizes_t_& source, const CVLIndizes_t_& target) {
    if (const auto copy = frmVLCopy::GetCopyInd(source, store_, placedAt(source, target))) {
        const forms::WaitCursor wait;
        // `paste` is not told the source and takes it from the clipboard. Filling that only after
        // the dialog keeps its former content when the user cancels.
        store_.copyToClipboard(source);
        store_.paste(*copy, target);
        showChanged(*copy);
    }
}

void CVariantenTree_t_::DragAndDropMoveNode(const CVLIndizes_t_& source, const CVLIndizes_t_& target) {
    CVLIndizes_t_ to = placedAt(source, target);
    // A drop that leaves the path unchanged is still a move for kinds with an order number, since
    // their place among their neighbours can change.
    if (source == target || (to == source && !ElemVLWithOrderNum(source.kind())))
        return;
    // The record goes into the clipboard first; a move given up for want of a free name leaves it there to paste.
    store_.copyToClipboard(source);
    UpdateToolStates();
    // The element's own path counts as free, although it exists. Each name entered is checked
    // again: if "Strang 1" is taken and "Strang 2" is typed, the loop ends only if that is free
    // too.
    while (to != source && store_.exists(to)) {
        const QString name = frmVLNewMoveIndex::GetNewIndex();
        if (name.isEmpty())
            return;
        to = to.child(to.kind(), name);
    }
    store_.move(source, to, target);
    view_->RefreshExpandedNodes(view_->GetRootNode());
    SelectNode(to);
}

}  // namespace energymod
