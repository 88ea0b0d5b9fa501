/// The right pane: shows the container that fits the node selected in the tree. A failure closes the window.
#pragma once

#include "energymod/panes/page.h"

namespace energymod {

class CEVUCTDaten final : public PageHolder {
    Q_OBJECT

public:
    CEVUCTDaten(CData_t_& data, std::map<PageKind, PageFactory> containers);

    /// Shows the page of the selected node afresh. The results are up to date afterwards.
    void Refresh(CShowUC_t_* ShowUC = nullptr);
    /// Stores what is being typed in any of its forms.
    void finishEditing();

private:
    void CreateDisplayCtl(CShowUC_t_* ShowUC);

    CData_t_& data_;
    std::map<PageKind, PageFactory> containers_;
    bool calculated_ = false;  ///< since the page was last shown
};

}  // namespace energymod
