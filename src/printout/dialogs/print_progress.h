/// Sends pages to the printer, behind a small window that counts them and lets the user cancel.
#pragma once

#include "platform/forms/form.h"

#include <QPainter>

class QPrinter;

namespace report {
class Report;
struct Document;
}  // namespace report

namespace printout {

/// The system's print dialog; false if the user cancels it.
bool askForPrinter(QPrinter& printer);

class frmPrintReport_t_ : public forms::Dialog {
    Q_OBJECT
public:
    /// The user knows the printing's routines under the window's name.
    static constexpr char placeName[] = "frmPrintReport";

    explicit frmPrintReport_t_(QPrinter& printer, QWidget* parent = nullptr);

    /// Lays the report out, and sends each page as soon as it is finished. Closes on a failure and throws it.
    void ShowForm(report::Report& Report);
    /// Sends pages that have been laid out already. Closes on a failure and throws it.
    void ShowForm(const report::Document& document);

    /// The window closes only by itself.
    void reject() override {}

private:
    /// Prints the job as the window opens.
    void Form_Activate(const QString& jobName, const std::function<void()>& sendPages);
    void send(const report::Document& document, int page);

    QPrinter& printer_;
    QPainter painter_;
    forms::Label* counter_;
    int sent_ = 0;
    bool cancelled_ = false;
};

}  // namespace printout
