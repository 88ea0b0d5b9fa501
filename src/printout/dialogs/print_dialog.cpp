#include "printout/dialogs/print_dialog.h"

#include "platform/core/error_context.h"
#include "printout/frame/report_frame.h"
#include "printout/help.h"

namespace printout {

PrintDialog::PrintDialog(const QString& name, QWidget* parent) : Dialog(name, "Drucken", parent), name_(name) {
    forms::setHelpTopic(this, helpTopic(HelpContext::Preview));
    const auto [left, right] = body().columns<2>({1, 0});
    choices_ = left.section();
    left.stretch();
    left.note("1. Legen Sie hier den Druckumfang fest.\n"
              "2. Über die \"Vorschau...\" können Sie den Ausdruck vorab auf dem Rechner betrachten.\n"
              "3. Über \"Drucken...\" wird der Ausdruck gestartet.");

    const std::pair<const char*, forms::Action> buttons[] = {
        {"Drucken...", [this] { output("cmdPrint_Click", &CZqPrint::ShowFormPrintReport); }},
        {"Vorschau ...", [this] { output("cmdPreview_Click", &CZqPrint::ShowPreview); }},
        {"Einrichten ...",
         [this] { core::guardedWith(name_ + "->cmdSetup_Click: ", [this] { service_.ShowSetupForm(); }); }},
        {"Export...", [this] { output("cmdExport_Click", &CZqPrint::ShowExportForm); }},
        {"Hilfe", [this] { forms::showHelpFor(this); }},
        {"Schließen", [this] { accept(); }},
    };
    for (const auto& [caption, action] : buttons)
        right.button(caption, action)->setMinimumWidth(fontMetrics().horizontalAdvance("Einrichten ...") * 8 / 5);
    right.stretch();
}

void PrintDialog::output(const char* routine, void (CZqPrint::*show)(report::Report&)) {
    const bool done = core::guardedWith(name_ + "->" + routine + ": ", [&] {
        cm().WriteValueFocus();
        ReportFrame frame(service_);
        addParts(frame);
        (service_.*show)(frame);
    });
    if (!done)
        accept();
}

}  // namespace printout
