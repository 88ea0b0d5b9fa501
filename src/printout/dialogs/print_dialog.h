/// The base of each module's dialog "Drucken": the choices at the left, and the buttons that act on them.
#pragma once

#include "printout/print_service.h"
#include "uikit/form/form.h"

namespace printout {

class ReportFrame;

/// A module calls `ZqPrint().Init`, puts its controls on `choices()`, binds them, and says what is printed.
class PrintDialog : public uikit::Dialog {
    Q_OBJECT
public:
    /// `name` is the form's, and stands in front of its error messages.
    explicit PrintDialog(const QString& name, QWidget* parent = nullptr);

    CZqPrint& ZqPrint() { return service_; }

protected:
    uikit::Panel choices() const { return choices_; }
    /// Adds the steps that the current choices ask for. Each preview, print and export has a frame of its own.
    virtual void addParts(ReportFrame& frame) = 0;

private:
    /// A failure is shown and closes the dialog.
    void output(const char* routine, void (CZqPrint::*show)(report::Report&));

    QString name_;
    CZqPrint service_;
    uikit::Panel choices_;
};

}  // namespace printout
