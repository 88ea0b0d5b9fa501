/// The two windows that show while the program is busy. Modules open them through `CZqForms`.
#pragma once

#include "applib/globals.h"
#include "platform/forms/form.h"

class QProgressBar;

namespace uikit {

/// Lists the steps of a calculation. Its button cancels the current step, if that may be, and then the whole.
class frmCalc_t_ final : public forms::Dialog {
public:
    explicit frmCalc_t_(const QString& sModul);

    /// Shows the window for as long as `calculation` runs.
    void showDuring(const forms::Action& calculation);
    /// It appears with the next highlight.
    void addCalcStep(int lName, const QString& sName) { steps_.emplace_back(lName, sName); }
    void highlightCalcStep(int lName, const QString& sMsg, bool bStepMsg);

    bool bCancel() const { return cancel_; }
    bool bCancelStep() const { return cancelStep_; }

    /// Escape and the close box act like the button.
    void reject() override;

private:
    std::vector<std::pair<int, QString>> steps_;
    QListWidget* list_;
    QPushButton* button_;
    bool cancel_ = false;
    bool cancelStep_ = false;
    bool stepCancelAllowed_ = false;
};

/// Shows from its construction to its end, and keeps the main window from taking input meanwhile.
class frmWait_t_ final : public forms::Dialog {
public:
    explicit frmWait_t_(bool bShowProgress);
    ~frmWait_t_() override;

    /// A percentage.
    void SetProgressbar(int Value);
    void SetCaption(const QString& sCaption);

    /// The user cannot close it.
    void reject() override {}

private:
    applib::CZqGlobals globals_;
    QProgressBar* bar_;
    forms::Label* percentage_;
};

}  // namespace uikit
