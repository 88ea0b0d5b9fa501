/// The window that shows during a long operation. For as long as it lives, the host's windows take no input.
///
///     frmWait_t_ wait("Projekt kopieren...");
#pragma once

#include "applib/globals.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace projmod {

/// Several may live at once; the host is free again when the last one ends.
class frmWait_t_ : public QWidget {
public:
    /// Shows the window: with the percentage done, or with a bar that only says that work goes on.
    explicit frmWait_t_(const QString& sCaption = "Warten...", bool bShowProgress = false);
    ~frmWait_t_() override;

    void showForm(bool bShowProgress);
    /// A title of the window's own, for captions too long or of several lines: they then show only inside it.
    void SetTitle(const QString& sTitle);
    // Both let the windows repaint.
    void SetCaption(const QString& sCaption);
    void SetProgressbar(int percent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void centre();
    void setTitle(const QString& title);

    applib::CZqGlobals globals_;
    QPointer<QWidget> focusBefore_;
    QLabel* caption_;
    QProgressBar* ProgressBar1;
    QLabel* lProzent;
    bool ownTitle_ = false;
};

}  // namespace projmod
