/*
 * Applies the stored print options to reports and opens the windows for preview, printing, export
 * and setup. Init must come first, as it supplies the options, names and description that the
 * other methods read. For a run, BeforeStartPrint sizes the bands and fixes the start time and
 * logo; PrintPageHeader and PrintPageFooter then fill the bands with them. One printer, made on
 * first use, is shared by the page settings, the preview and the print dialog, so a choice made in
 * one place holds in the others.
 */
#include "printout/print_service.h"

#include "corelib/project/naming.h"
#include "datalink/format/value_format.h"
#include "platform/core/paths.h"
#include "printout/dialogs/export_dialog.h"
#include "printout/dialogs/page_setup_dialog.h"
#include "printout/dialogs/print_progress.h"
#include "printout/frame/description_page.h"
#include "printout/frame/layout_rules.h"
#include "printout/frame/page_bands.h"
#include "printout/paper.h"
#include "printout/preview/preview_window.h"

#include <QFileInfo>
#include <QPrinter>
#include <QScopedValueRollback>

namespace printout {
namespace {

// A height of 0, which stands for a band switched off in the options, hides the band.
void sizeBand(report::Section& band, report::SubReport& place, int height) {
    band.visible = height > 0;
    band.height = height;
    place.box = {bandIndent, 0, report::contentWidth, height};
}

QString momentText(datalink::eTyp type, core::Date moment) {
    return datalink::formatValue({.type = type}, moment).toString();
}

}  // namespace

CZqPrint::CZqPrint() = default;
CZqPrint::~CZqPrint() = default;

// Returns true if there was no options record and the defaults were written, false if stored
// options were found.
bool CZqPrint::Init(corelib::RecordsetPtr ZqRsOptionen, const QString& sFullModulPath,
                    const QString& sAnlagenbeschreibung) {
    using Names = corelib::CPRFunc_t_;
    options_ = std::move(ZqRsOptionen);
    const QString folder = QFileInfo(core::resolvePath(sFullModulPath)).path();
    const QString project = Names::PathToProjName(folder);
    names_ = {sFullModulPath, Names::FileNameToModulName(sFullModulPath), project,
              core::joinPath(folder, Names::ModulToFileName(project, "PR"))};
    description_ = sAnlagenbeschreibung;

    options_->readBlock(0);
    if (!options_->isEmpty())
        return false;
    writeDefaults();
    return true;
}

void CZqPrint::writeDefaults() {
    // Whole days are the date and the fraction is the time of day: 45000.75 becomes date 45000 and
    // time 0.75, which is 18:00.
    const double now = core::Date::now().days;
    const std::pair<const char*, core::Variant> defaults[] = {
        {"ID", 1},
        {"bProjectDescription", true},
        {"bHeader", true},
        {"bFooter", true},
        {"bDate", true},
        {"bTime", true},
        {"bActDate", true},
        {"bActTime", true},
        {"dteDate", core::Date{std::floor(now)}},
        {"dteTime", core::Date{now - std::floor(now)}},
        {"bPage", true},
        {"lPage", 1},
        {"lPageTopMargin", 0},
        {"lPageLeftMargin", 20},
        {"rtxtHeader", ""},
        {"imgLogoNormal", ""},
        {"imgLogoWide", ""},
        {"eHeader", heOhneLogo},
    };
    for (const auto& [field, value] : defaults)
        options_->setValue(field, value);
    options_->update();
}

QPrinter& CZqPrint::gPrinter() {
    // Only now, because asking the system for its printers can take a while.
    if (!printer_)
        printer_ = defaultPrinter();
    return *printer_;
}

int CZqPrint::zqHeaderHeight() const {
    return options_->flag("bHeader") ? headerHeight : 0;
}

int CZqPrint::zqFooterHeight() const {
    return options_->flag("bFooter") ? footerHeight : 0;
}

report::PageSettings CZqPrint::pageSettings() {
    return pageSettingsFor(gPrinter().pageLayout(), options_->real("lPageLeftMargin"),
                           options_->real("lPageTopMargin"));
}

void CZqPrint::BeforeStartPrint(report::Report& rptMain, report::SubReport& srptHeader, report::SubReport& srptFooter) {
    core::guarded([&] {
        // Everything is read before anything is changed, so that a failure leaves the report as it was.
        const int header = zqHeaderHeight();
        // Heights, page and logo are held in locals until the last of them has been read.
        const int footer = zqFooterHeight();
        const report::PageSettings page = pageSettings();
        const bool color = gPrinter().colorMode() == QPrinter::Color;
        const int layout = options_->integer("eHeader");
        HeaderLogo logo = layout == heMitLogo          ? loadLogo(options_->text("imgLogoNormal"), "zqlogo.jpg")
                          : layout == heKompKopfGrafik ? loadLogo(options_->text("imgLogoWide"), "zqlogobreit.jpg")
                                                       : HeaderLogo();

        // Taken once per run, so that the footers of all its pages show the same date and time.
        runStart_ = core::Date::now();
        rptMain.documentName = description_;
        sizeBand(rptMain.pageHeader, srptHeader, header);
        sizeBand(rptMain.pageFooter, srptFooter, footer);
        rptMain.page = page;
        printColor_ = color;
        logo_ = std::move(logo);
    });
}

// Uses the logo that BeforeStartPrint loaded, so it must be called after it. With the header
// switched off, the band gets no report.
void CZqPrint::PrintPageHeader(report::SubReport& srptHeader) const {
    if (options_->flag("bHeader"))
        srptHeader.setReport(
            std::make_unique<zqrptHeader_t_>(options_->integer("eHeader"), options_->text("rtxtHeader"),
                                             "Anlage: " + names_.sModulName + "     " + description_, logo_));
}

void CZqPrint::PrintPageFooter(const report::Report& rptMain, report::SubReport& srptFooter) const {
    if (!options_->flag("bFooter"))
        return;
    // An option without a value counts as no page numbers, so hasValue is asked before the flag is
    // read.
    const bool numbered = options_->Value("bPage").hasValue() && options_->flag("bPage");
    // lPage is the number that page 1 shall bear: with lPage 5, page 3 is printed as "Seite 7".
    const QString page = numbered ? QString("Seite %1").arg(rptMain.pageNumber() + options_->integer("lPage") - 1) : "";
    srptFooter.setReport(std::make_unique<zqrptFooter_t_>(footerText(), page));
}

QString CZqPrint::footerText() const {
    QString text;
    // Either the start of the run or the fixed date from the options; the time below is chosen in
    // the same way but by its own flag.
    if (options_->flag("bDate"))
        text = momentText(datalink::TypD, options_->flag("bActDate") ? runStart_ : options_->date("dteDate"));
    if (!text.isEmpty())
        text += QString(8, ' ');
    if (options_->flag("bTime"))
        text += momentText(datalink::TypT, options_->flag("bActTime") ? runStart_ : options_->date("dteTime"));
    return showCalculatedWith_ ? "Berechnet mit Talvero       " + text : text;
}

// Null if the description page is switched off, so the caller has to check.
std::unique_ptr<report::Report> CZqPrint::PrintDesc() const {
    return options_->flag("bProjectDescription") ? std::make_unique<zqrptDesc_t_>(names_) : nullptr;
}

QPrinter& CZqPrint::printerWithFile() {
    QPrinter& printer = gPrinter();
    // Without a printer the pages go to a file, which belongs beside the module file, as the exports do.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        // A name that is already set is kept. completeBaseName drops only the last suffix, so a
        // module file a.b.c leads to a.b.pdf in the same folder.
        const QFileInfo module(core::resolvePath(names_.sFullModulPath));
        printer.setOutputFileName(core::joinPath(module.path(), module.completeBaseName() + ".pdf"));
    }
    return printer;
}

void CZqPrint::ShowPreview(report::Report& Report) {
    // Its button "Drucken..." asks for the same printer and file as the print dialog does.
    PreviewWindow window(Report, printerWithFile());
    // Placed before ShowForm, which returns only when the window has been closed.
    modARCommon::MoveToWorkArea(window);
    window.ShowForm();
}

void CZqPrint::ShowFormPrintReport(report::Report& Report) {
    core::traced("CZqPrint->ShowFormPrintReport", [&] {
        Report.documentName = description_;
        // Fetched before the dialog, so that the dialog already knows the PDF file. If the user
        // cancels, the report's page stays as it was.
        QPrinter& printer = printerWithFile();
        if (!askForPrinter(printer))
            return;
        // The user may have chosen another printer or paper.
        Report.page = pageSettings();
        frmPrintReport_t_(gPrinter()).ShowForm(Report);
    });
}

void CZqPrint::ShowExportForm(report::Report& Report) {
    // The flag holds for as long as the export runs and gets its former value back even if run
    // throws.
    const QScopedValueRollback exporting(modARCommon::bExportActive, true);
    frmExport(Report, names_.sFullModulPath).run();
}

void CZqPrint::ShowSetupForm() {
    frmPageSetup(*this).run();
}

}  // namespace printout
