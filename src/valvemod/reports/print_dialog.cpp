/*
 * Fills the print dialog of the valve module with its choices and hands the chosen parts to the
 * report frame. One options record links the steps: the check boxes are bound to its fields, the
 * query methods read them, and addParts decides by them whether to add the basket and the summary.
 * Sizing and name lookups move recordsets, so the constructor saves the positions in both
 * databases and the destructor restores them.
 */
#include "valvemod/reports/print_dialog.h"

#include "applib/modules/module_properties.h"
#include "corehub/database/connection.h"
#include "pipecalc/quick/module_file.h"
#include "printout/frame/report_frame.h"
#include "valvemod/data/data_context.h"
#include "valvemod/reports/basket_reports.h"

namespace valvemod {

namespace {
constexpr char plantDescription[] = "Ventilschnellauslegung/Rapidval";
constexpr int allParts = pipecalc::quick::RvPrintWarenkorb | pipecalc::quick::RvPrintVentilZus;

constexpr char dialogName[] = "m_RVPrint";

// The buttons' failures carry the dialog's name, but printing names it as a class and the preview names no
// button; a failed page set-up closes the dialog too.
printout::PrintErrorPrefixes errorPrefixes() {
    printout::PrintErrorPrefixes prefixes = printout::PrintErrorPrefixes::of(dialogName);
    prefixes.print = printout::PrintErrorPrefixes::of(QString(dialogName) + "_t_").print;
    prefixes.preview = QString(dialogName) + ": ";
    prefixes.setupFailureCloses = true;
    return prefixes;
}
}  // namespace

frmRVPrint_t_::frmRVPrint_t_(RvData_t_& data, QWidget* parent)
    : PrintDialog(dialogName, errorPrefixes(), parent), data_(data) {
    setWindowTitle("Drucken");
    pipecalc::CZqValveCalc& calc = data.ZqRCCalc();
    for (const corelib::ZqDbKind_t_ kind : {corelib::ZqDbKind_Project, corelib::ZqDbKind_Catalog})
        calc.ZqConnection(kind)->saveIterPos();
    options_ = calc.ZqConnection(corelib::ZqDbKind_Project)->getTable("Optionen", false);
    options_->readBlock(0);
    // Init comes before the choices are bound. When it returns true, both parts are switched on
    // and the record is updated, so the boxes start from these values.
    if (ZqPrint().Init(options_, data.ZqModulProp().FullModulPath(), plantDescription)) {
        options_->setValue("Flags", allParts);
        options_->update();
    }
    auto scope = choices().group("Druckumfang");
    scope.check("zqcbProjBeschr", "Projektbeschreibung", {.field = "bProjectDescription"});
    // This box and the next share the field Flags, and each stands for one bit of it;
    // PrintWarenkorb and PrintVentilMatZus test the same bits.
    scope.flag("zqcbWarenkorb", "Warenkorb", {.field = "Flags"}, pipecalc::quick::RvPrintWarenkorb);
    scope.flag("zqcbVentilMatZus", "Ventilmaterial-Zusammenstellung", {.field = "Flags"},
               pipecalc::quick::RvPrintVentilZus);
    bind({options_});
}

frmRVPrint_t_::~frmRVPrint_t_() {
    // An exception that leaves a destructor ends the program, hence the guard.
    core::guarded([this] {
        for (const corelib::ZqDbKind_t_ kind : {corelib::ZqDbKind_Project, corelib::ZqDbKind_Catalog})
            data_.ZqRCCalc().ZqConnection(kind)->loadIterPos();
    });
}

void frmRVPrint_t_::ShowForm() {
    exec();
}

bool frmRVPrint_t_::PrintProjBeschr() const {
    return options_->flag("bProjectDescription");
}

bool frmRVPrint_t_::PrintWarenkorb() const {
    return (options_->integer("Flags") & pipecalc::quick::RvPrintWarenkorb) != 0;
}

bool frmRVPrint_t_::PrintVentilMatZus() const {
    return (options_->integer("Flags") & pipecalc::quick::RvPrintVentilZus) != 0;
}

// The choices are read now, but the rows only when a step runs, so calc must still exist then. A
// step returns null for an empty basket instead of a report with a title and no rows.
void frmRVPrint_t_::addParts(printout::ReportFrame& frame) {
    frame.addDescription();
    pipecalc::CZqValveCalc& calc = data_.ZqRCCalc();
    if (PrintWarenkorb())
        frame.addStep([&calc]() -> std::unique_ptr<report::Report> {
            const std::vector<BasketLine> lines = basketLines(calc);
            return lines.empty() ? nullptr : basketReport(lines);
        });
    if (PrintVentilMatZus())
        frame.addStep([&calc]() -> std::unique_ptr<report::Report> {
            const std::vector<SummaryLine> lines = summaryLines(calc);
            return lines.empty() ? nullptr : summaryReport(calc, lines);
        });
}

}  // namespace valvemod
