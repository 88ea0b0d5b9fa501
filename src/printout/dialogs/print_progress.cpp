#include "printout/dialogs/print_progress.h"

#include "platform/core/error.h"
#include "platform/core/twips.h"
#include "platform/forms/controls.h"
#include "platform/report/page_painter.h"
#include "platform/report/report.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTimer>

namespace printout {

bool askForPrinter(QPrinter& printer) {
    printer.setPageRanges({});
    printer.setPrintRange(QPrinter::AllPages);
    // Finding the printers may take seconds the first time. The hourglass shows that the dialog is coming, and goes
    // as soon as the dialog is there.
    std::optional<forms::WaitCursor> coming(std::in_place);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    QTimer::singleShot(0, &dialog, [&coming] { coming.reset(); });
    return dialog.exec() == QDialog::Accepted;
}

frmPrintReport_t_::frmPrintReport_t_(QPrinter& printer, QWidget* parent)
    : Dialog("Ausdrucken...", parent), printer_(printer) {
    setCursor(Qt::BusyCursor);
    // The program ships no moving picture of copying files: the busy bar tells that work goes on.
    body().add(new QProgressBar)->setRange(0, 0);
    counter_ = body().label(" ");
    addButton("Abbruch", [this] { cancelled_ = true; });
}

void frmPrintReport_t_::ShowForm(report::Report& Report) {
    const auto disconnect = qScopeGuard([&] { Report.onPageEnd = {}; });
    const auto lastPage = [&] { return static_cast<int>(Report.document().pages.size()) - 1; };
    std::optional<int> unsent;
    Report.onPageEnd = [&] {
        if (lastPage() < 0)
            return;
        // A page that cannot be sent is told at once and ends the layout; the page is tried once more at the end,
        // so that what has been laid out still reaches the printer if it can.
        if (!core::guarded("frmPrintReport->Report_PageEnd", [&] { send(Report.document(), lastPage()); }))
            unsent = lastPage();
        if (cancelled_ || unsent)
            Report.cancel();
    };
    Form_Activate(Report.documentName, [&] {
        Report.run();
        if (unsent)
            send(Report.document(), *unsent);
    });
}

void frmPrintReport_t_::ShowForm(const report::Document& document) {
    Form_Activate(document.title, [&] {
        for (int page = 0; page < std::ssize(document.pages) && !cancelled_; ++page)
            send(document, page);
    });
}

void frmPrintReport_t_::Form_Activate(const QString& jobName, const std::function<void()>& sendPages) {
    show();
    QApplication::processEvents();
    printer_.setDocName(jobName);
    // The pages bring their own margins.
    printer_.setFullPage(true);
    // A failure closes the window and goes to the caller, which knows where the user started the print.
    std::exception_ptr failure;
    try {
        core::traced("frmPrintReport->Form_Activate", [&] {
            sendPages();
            if (painter_.isActive() && (!painter_.end() || printer_.printerState() == QPrinter::Error))
                throw core::Error("Der Druckauftrag konnte nicht abgeschlossen werden.");
        });
    } catch (...) {
        failure = std::current_exception();
    }
    if (painter_.isActive())
        painter_.end();
    printer_.setFullPage(false);
    done(failure ? Rejected : Accepted);
    if (failure)
        std::rethrow_exception(failure);
}

void frmPrintReport_t_::send(const report::Document& document, int page) {
    const QPageRanges wanted = printer_.pageRanges();
    if (!cancelled_ && (wanted.isEmpty() || wanted.contains(page + 1))) {
        if (!(painter_.isActive() ? printer_.newPage() : painter_.begin(&printer_)))
            throw core::Error("Der Drucker nimmt den Druckauftrag nicht an.");
        const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
        const double scale = std::min(paper.width() / document.page.width, paper.height() / document.page.height);
        painter_.setTransform(QTransform::fromScale(scale, scale));
        report::paintPage(painter_, document.pages[page]);
        counter_->setText(QString("%1 Seiten zum Drucker gesendet").arg(++sent_));
    }
    QApplication::processEvents();
}

}  // namespace printout
