/// The variants tree with its button and step bar, and the commands that change its elements.
#pragma once

#include "energymod/tree/element_store.h"
#include "uikit/form/form.h"

namespace forms {
class Bar;
}

namespace energymod {

class ElementTreeView;

class CVariantenTree_t_ final : public uikit::Form {
    Q_OBJECT

public:
    /// The module's bar must have got `addTools`.
    explicit CVariantenTree_t_(CData_t_& data);
    ~CVariantenTree_t_() override;
    /// The tree's own tools and its context menu.
    static void addTools(forms::Bar& bar);

    ElementTreeView& view() const { return *view_; }
    CVLCommon_t_& store() { return store_; }
    CVLIndizes_t_ GetVLIndizesSelNode() const;

    /// Reads the open nodes again, and reports the selection if that has moved.
    void UpdateTree();
    void ExpandAllNodes();
    /// Selects the node, or the nearest above it that exists, without `NodeClick`.
    void GotoNode(const CVLIndizes_t_& node);
    /// The same with `NodeClick`, even if it was selected before.
    void SelectNode(const CVLIndizes_t_& node);
    /// Opens the variant and selects its building node, unless its building or plants node is selected already.
    /// Without `NodeClick`; the node is not taken as reported.
    void GotoVarianteFassade(const QString& sVariante);
    /// Offers to make a variant if there is none.
    void gotoFirstVariante();
    /// Selects the first facade of the selected variant, or of the current one while no variant is selected, with
    /// `NodeClick`. Offers to make one if it has none, and a variant if there is none.
    void gotoFirstFassade();

    void ShowFormNewElemVL();
    /// True if it was one of the tree's tools, and the tree has the focus.
    bool ABToolClick(const QString& sToolName);

Q_SIGNALS:
    /// The page of this node is to be shown.
    void NodeClick(const energymod::CVLIndizes_t_& node);

private:
    /// Fills `bar` above the tree.
    void addStepBar(QWidget& bar);
    void listen();
    void NotifyNodeClick(bool bForce);
    void UpdateToolStates();
    bool canPaste() const;
    void gotoFirstChild(const CVLIndizes_t_& parent, const QString& offer);
    /// The dialog with the name of `variant` filled in.
    void newElementIn(const QString& variant);
    void step(bool forward);
    void GotoStep(int step);
    void KeyDown(int key);
    void showChanged(const CVLIndizes_t_& element);

    void AfterLabelEdit(const CVLIndizes_t_& element, const QString& NewString);
    void DeleteSelectedNode();
    void CopySelectedNode();
    void PasteZqClipboard();
    void DragAndDropCopyNode(const CVLIndizes_t_& source, const CVLIndizes_t_& target);
    void DragAndDropMoveNode(const CVLIndizes_t_& source, const CVLIndizes_t_& target);

    CData_t_& data_;
    CVLCommon_t_ store_;
    ElementTreeView* view_;
    CVLIndizes_t_ reported_;
};

}  // namespace energymod
