/// The base of each module's dialog "Drucken": the choices at the left, and the buttons that act on them.
#pragma once

#include "printout/print_service.h"
#include "uikit/form/form.h"

namespace printout {

class ReportFrame;

/// What stands in front of the error message of each button, whether a failed page set-up closes the dialog, and
/// the few ways in which the modules' dialogs differ in their look.
struct PrintErrorPrefixes {
    /// "<name>->cmdPrint_Click: " and so on; a failed page set-up leaves the dialog open.
    static PrintErrorPrefixes of(const QString& name);

    QString print, preview, setup, exportTo;
    bool setupFailureCloses = false;
    bool closeBeforeHelp = false;  ///< "Schließen" above "Hilfe"
    bool stepsNote = true;         ///< the three numbered hints below the choices
};

/// A module calls `ZqPrint().Init`, puts its controls on `choices()`, binds them, and says what is printed.
class PrintDialog : public uikit::Dialog {
    Q_OBJECT
public:
    /// `name` is the form's, and stands in front of its error messages.
    explicit PrintDialog(const QString& name, QWidget* parent = nullptr);
    PrintDialog(const QString& name, PrintErrorPrefixes prefixes, QWidget* parent = nullptr);

    CZqPrint& ZqPrint() { return service_; }

protected:
    uikit::Panel choices() const { return choices_; }
    /// Right under the buttons, as wide as they are.
    uikit::Panel underButtons() const { return underButtons_; }
    /// Adds the steps that the current choices ask for. Each preview, print and export has a frame of its own.
    virtual void addParts(ReportFrame& frame) = 0;
    /// Asked before each preview, print and export, once the choices are stored. On false nothing is output and the
    /// dialog stays open.
    virtual bool readyForOutput() { return true; }
    /// After each preview, print and export that did not fail, for what the run has moved.
    virtual void outputDone() {}

private:
    /// A failure is shown and closes the dialog.
    void output(const QString& prefix, void (CZqPrint::*show)(report::Report&));

    PrintErrorPrefixes prefixes_;
    CZqPrint service_;
    uikit::Panel choices_;
    uikit::Panel underButtons_;
};

}  // namespace printout
