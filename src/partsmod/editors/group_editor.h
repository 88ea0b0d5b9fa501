/// The editor of an element group: a list of room components, whose many columns are spread over seven pages.
#pragma once

#include "partsmod/editors/editor.h"

class QTabBar;

namespace partsmod {

class UCElementGruppe_t_ final : public Editor {
public:
    UCElementGruppe_t_(const CBTData_t_& BTData, ElementHost& host);

private:
    void followKind();
    void lockCells();
    void bindDeduction(datalink::CZQCMDatasource& source);
    void calculateArea();
    void showPage();
    void refreshed() override;

    QTabBar* pages_ = nullptr;
    int shownPage_ = -1;
};

}  // namespace partsmod
