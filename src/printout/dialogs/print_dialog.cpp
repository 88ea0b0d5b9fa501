/*
 * Builds the button column beside a module's choices and runs each action under a guard that knows
 * the button's error prefix. Print, preview and export share one routine and differ only in the
 * CZqPrint method handed to it: the routine stores pending input, asks the derived dialog, fills a
 * new frame and shows it. The page set-up goes to the service directly.
 */
#include "printout/dialogs/print_dialog.h"

#include "platform/core/error_context.h"
#include "printout/frame/report_frame.h"
#include "printout/help.h"

namespace printout {

PrintErrorPrefixes PrintErrorPrefixes::of(const QString& name) {
    return {.print = name + "->cmdPrint_Click: ",
            .preview = name + "->cmdPreview_Click: ",
            .setup = name + "->cmdSetup_Click: ",
            .exportTo = name + "->cmdExport_Click: "};
}

PrintDialog::PrintDialog(const QString& name, QWidget* parent)
    : PrintDialog(name, PrintErrorPrefixes::of(name), parent) {}

PrintDialog::PrintDialog(const QString& name, PrintErrorPrefixes prefixes, QWidget* parent)
    : Dialog(name, "Drucken", parent), prefixes_(std::move(prefixes)) {
    forms::setHelpTopic(this, helpTopic(HelpContext::Preview));
    const auto [left, right] = body().columns<2>({1, 0});
    choices_ = left.section();
    left.stretch();
    if (prefixes_.stepsNote)
        left.note("1. Legen Sie hier den Druckumfang fest.\n"
                  "2. Über die \"Vorschau...\" können Sie den Ausdruck vorab auf dem Rechner betrachten.\n"
                  "3. Über \"Drucken...\" wird der Ausdruck gestartet.");

    std::pair<const char*, forms::Action> buttons[] = {
        {"Drucken...", [this] { output(prefixes_.print, &CZqPrint::ShowFormPrintReport); }},
        {"Vorschau ...", [this] { output(prefixes_.preview, &CZqPrint::ShowPreview); }},
        {"Einrichten ...",
         [this] {
             if (!core::guardedWith(prefixes_.setup, [this] { service_.ShowSetupForm(); }) &&
                 prefixes_.setupFailureCloses)
                 accept();
         }},
        {"Export...", [this] { output(prefixes_.exportTo, &CZqPrint::ShowExportForm); }},
        {"Hilfe", [this] { forms::showHelpFor(this); }},
        {"Schließen", [this] { accept(); }},
    };
    // Help and close are found by their positions 4 and 5, so an entry inserted above them in the
    // array shifts the pair that is swapped.
    if (prefixes_.closeBeforeHelp)
        std::swap(buttons[4], buttons[5]);
    // The minimum width is 1.6 times that of the one caption measured: 100 pixels of text give 160
    // for every button.
    for (const auto& [caption, action] : buttons)
        right.button(caption, action)->setMinimumWidth(fontMetrics().horizontalAdvance("Einrichten ...") * 8 / 5);
    underButtons_ = right.section();
    right.stretch();
}

void PrintDialog::output(const QString& prefix, void (CZqPrint::*show)(report::Report&)) {
    const bool done = core::guardedWith(prefix, [&] {
        // Must come first, since readyForOutput and addParts work from the stored choices.
        cm().WriteValueFocus();
        if (!readyForOutput())
            return;
        // The frame ends with this block, so the show method must have finished with the report
        // when it returns.
        ReportFrame frame(service_);
        addParts(frame);
        (service_.*show)(frame);
    });
    // The follow-up has a guard of its own, so a failure in it does not close the dialog.
    if (!done)
        accept();
    else
        core::guarded([this] { outputDone(); });
}

}  // namespace printout
