/// The dialog "Ausdruck": where the components come from and what is printed of them. The choices are kept in the
/// module file.
#pragma once

#include "corelib/records/recordset.h"
#include "partsmod/reports/print_driver.h"
#include "printout/dialogs/print_dialog.h"

#include <deque>

namespace partsmod {

class frmBTAusdruck_t_ final : public printout::PrintDialog {
    Q_OBJECT

public:
    /// Notes where every component recordset stands, and puts them back when it closes.
    frmBTAusdruck_t_(const CBTData_t_& BTData, const ElementState& shown, QWidget* parent = nullptr);
    ~frmBTAusdruck_t_() override;

    /// Modal.
    void ShowForm();
    CBTPrint_t_& BTPrint() { return print_; }
    /// What the choices ask for.
    void addParts(printout::ReportFrame& frame) override;

private:
    void chooseSource(int source);
    /// Printing only the current element always prints its details.
    void keepDetailsForCurrentElement(bool refresh);
    void updateStates();

    std::deque<corelib::KeepPosition> positions_;
    CBTPrint_t_ print_;
    forms::Options* sources_ = nullptr;
    uikit::Panel graphics_;
};

}  // namespace partsmod
