/// The project manager's window: the two trees on the left, and on the right the data of what is selected.
#pragma once

#include "applib/modules/module_control.h"
#include "projmod/common/services.h"
#include "projmod/storage/servers.h"

class QLabel;
class QStackedWidget;
class QTabWidget;

namespace projmod {

class HelpBox;
class ProjectManagerTree;
class ProjectPages;
class ProjUSichtUAlleProj;
class SelectionTree;
class VorgabeBaum;
struct SelectionChanges;

class CPRUCMain final : public applib::ProjectManagerControl {
    Q_OBJECT
public:
    explicit CPRUCMain(ServerTable servers = {});
    ~CPRUCMain() override;

    bool FormLoad(applib::CZqModulProp& ZqModulProp) override;
    /// Never refuses.
    bool FormQueryUnload(applib::UnloadMode mode) override;
    void FormActivate() override;
    void ABToolClick(const QString& sToolName) override;
    void ABBandOpen(const QString& sBandName) override;
    QString OpenModul(const QString& sPath) override;

protected:
    /// The window leads the Tab key from part to part itself.
    bool focusNextPrevChild(bool next) override;
    /// Keeps the window that shows this no lower and no narrower than the pages need.
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isCatalogueUsable() const;
    void layOut();
    QWidget* makeRightPane();
    void listenToTrees();

    SelectionTree& GetSelTree() const;
    void switchTree();
    void follow(SelectionTree& tree, SelectionChanges changes);
    void showRightPane();

    /// Gives the selected tree the focus: its list, or with `last` its last control.
    void SetFocusSelTree(bool last);
    bool pagesShown() const;

    void CreateUCProjUSichtUAlleProj();
    void FreeUCProjUSichtUAlleProj();

    Services services_;
    bool activated_ = false;

    // All null until the window has loaded.
    QWidget* zqSplitterProject = nullptr;
    QTabWidget* tsProjectTree = nullptr;
    ProjectManagerTree* projects_ = nullptr;
    VorgabeBaum* templates_ = nullptr;
    HelpBox* help_ = nullptr;
    QStackedWidget* pageArea_ = nullptr;
    ProjectPages* pages_ = nullptr;
    QLabel* lProjUSichtUAlleProj = nullptr;
    ProjUSichtUAlleProj* m_UCProjUSichtUAlleProj = nullptr;  ///< only while it is open
};

}  // namespace projmod
