/// The dialog "Ausdruck" of the energy module: what to print, for which variants, and the certificate's entries.
/// The choices are stored in the module's options as they are made; the entries when the dialog closes.
#pragma once

#include "energymod/reports/driver/print_driver.h"
#include "energymod/reports/driver/report_sequence.h"
#include "printout/dialogs/print_dialog.h"

class QToolButton;

namespace energymod {

class frmAusdruck_t_ final : public printout::PrintDialog {
    Q_OBJECT
public:
    /// Throws if the driver cannot be opened.
    explicit frmAusdruck_t_(CData_t_& data, QWidget* parent = nullptr);
    ~frmAusdruck_t_() override;

    /// Shows it modally; the certificate's entries are stored afterwards.
    static void ShowForm(CData_t_& data);

    CEVPrint_t_& EVPrint() { return print_; }
    /// Opens the dialog of the certificate's entries that fits the project, after assessing the plants.
    void editCertificate();

protected:
    void addParts(printout::ReportFrame& frame) override;
    /// A certificate of a variant whose plants are not assessed is output only when the user wants it so.
    bool readyForOutput() override;
    void outputDone() override;
    void done(int result) override;

private:
    void addChoices();
    void applyEnabling();
    /// The variant the user has chosen becomes current again, with its results, after a run went through others.
    void backToCurrent();

    CData_t_& data_;
    QString current_;  ///< the variant that was current when the dialog opened
    CEVPrint_t_ print_;
    std::map<StepsKL_t_, MakeReport> parts_;
    int m_nVarianten = 0;
    QToolButton* certificateValues_ = nullptr;
    bool closed_ = false;
    /// A print or the certificate's values have calculated other variants than the current one.
    bool calculatedOthers_ = false;
};

}  // namespace energymod
