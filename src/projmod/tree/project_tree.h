/// The tree of drives, folders, projects and module files, with the worker's field and the two buttons above it.
#pragma once

#include "projmod/tree/clipboard.h"
#include "projmod/tree/selection_tree.h"

#include <QGridLayout>

class QPushButton;

namespace projmod {

class WorkerBox;

class ProjectManagerTree final : public SelectionTree, public TreeAccess {
    Q_OBJECT
public:
    explicit ProjectManagerTree(Services& services);

    /// Takes up the last run's worker and selection. It reports nothing yet.
    void InitTree();

    bool hasSelection() const override;
    NodeKind selectedKind() const override;
    QString GetPath() const override;
    QString selectedProjectFolder() const override;
    void CloseAllDBs() override { releaseDatabases(); }
    void MakeEventProjectNodeClick() override { reportAfresh(); }
    void WriteLastSelTreeNode() override;
    void refreshFolder(const QString& sPath) override;
    void RefreshAndSelectPath(const QString& sPath) override;
    bool SelectNodeByPath(const QString& sPath) override;
    void takeFocus() const override { SelectionTree::takeFocus(); }
    bool CreateNewProjectOrModul(const QString& sWorkerModulPath, const QString& sProjectPath,
                                 const QString& sNewModulDBName = {}, const QString& sWorker = {}) override;

    /// The folder or drive that is selected, or that holds the selected project; empty if there is none.
    QString FindNewProjectFolder() const;
    /// Whether the selection stands for a kind of which the project can have a file, or one more.
    bool IsNewModulPossible() const;

    void MakeUpdateOverTree();
    void EnsureVisibleSelectItem();
    /// Opens the selected module file, after making it if the project has none of that kind.
    void OpenProjectModul();
    /// Opens an entry of the recent module files, counted from 0.
    void SelectModulFromMenue(int index);

    QString toolTipOf(const Node& node) const;

Q_SIGNALS:
    /// Connect directly; the handler says in `bModulOk` whether the module's window has opened.
    void ModulSelected(const QString& sModulPath, bool& bModulOk);
    void OnChangeWorker();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void placeTopRow();
    void listenToView();
    void listenToEditTools();
    void SetLastTreeNode();
    void SetEnabledMenue();
    void openSelected(bool byDoubleClick);
    void showSampleProjects();
    bool RaiseModulSelected(const QString& sModulPath);

    WorkerBox* worker_;
    QPushButton* cbNeuProjekt;
    QPushButton* cbNeuModul;
    QGridLayout* top_ = nullptr;
    TreeClipboard clipboard_{*this};
};

}  // namespace projmod
