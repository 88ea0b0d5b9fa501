/// The dialog "Drucken" of the valve module: the project description, the basket and the valve summary, each
/// chosen in the module file's print options.
#pragma once

#include "printout/dialogs/print_dialog.h"

namespace valvemod {

class RvData_t_;

class frmRVPrint_t_ : public printout::PrintDialog {
    Q_OBJECT

public:
    /// Notes where every recordset of both databases stands, and puts them back when it closes.
    frmRVPrint_t_(RvData_t_& data, QWidget* parent = nullptr);
    ~frmRVPrint_t_() override;

    /// Modal.
    void ShowForm();
    void addParts(printout::ReportFrame& frame) override;

    bool PrintProjBeschr() const;
    bool PrintWarenkorb() const;
    bool PrintVentilMatZus() const;

private:
    RvData_t_& data_;
    corelib::RecordsetPtr options_;
};

}  // namespace valvemod
