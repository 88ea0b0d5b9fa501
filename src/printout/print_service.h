/// Gives all reports of a module the same margins, page header and footer, and shows, prints and exports them.
#pragma once

#include "corelib/records/recordset.h"
#include "platform/report/report.h"

class QPrinter;

namespace printout {

/// The layout of the page header.
enum Header_t_ { heOhneLogo, heMitLogo, heKompKopfGrafik };

/// A module file, and the project that it belongs to.
struct ModuleNames {
    QString sFullModulPath;
    QString sModulName;
    QString sProjName;
    QString sFullProjModulPath;  ///< the project's own file
};

/// The logo of a page header: its picture, or none, and whether a file was there that cannot be shown.
struct HeaderLogo {
    QImage image;
    bool cannotShow = false;
};

/// Lives as long as a module's print dialog.
class CZqPrint {
public:
    CZqPrint();
    ~CZqPrint();

    /// Takes the module's table `Optionen`. True if that was empty and has been given its defaults.
    bool Init(corelib::RecordsetPtr ZqRsOptionen, const QString& sFullModulPath, const QString& sAnlagenbeschreibung);

    const corelib::RecordsetPtr& ZqRsOptionen() const { return options_; }
    /// What the page header says of the module, after its name.
    const QString& Anlagenbeschreibung() const { return description_; }
    void setAnlagenbeschreibung(const QString& text) { description_ = text; }
    /// Whether the footer begins with the maker's credit.
    bool ShowCalculatedWith() const { return showCalculatedWith_; }
    void setShowCalculatedWith(bool show) { showCalculatedWith_ = show; }
    /// Where no printer is installed, it stands for A4 paper.
    QPrinter& gPrinter();
    /// Whether the printer of the last `BeforeStartPrint` prints in colour.
    bool PrintColor() const { return printColor_; }
    /// Twips; 0 if the options leave the band out.
    int zqHeaderHeight() const;
    int zqFooterHeight() const;

    // For the main report; `ReportFrame` calls them.

    /// Sets paper, margins and the two bands, and fixes the date and time of the run. Shows its failures.
    void BeforeStartPrint(report::Report& rptMain, report::SubReport& srptHeader, report::SubReport& srptFooter);
    void PrintPageHeader(report::SubReport& srptHeader) const;
    void PrintPageFooter(const report::Report& rptMain, report::SubReport& srptFooter) const;
    /// The page with the project's description and addresses; none if the options leave it out.
    std::unique_ptr<report::Report> PrintDesc() const;

    // The modal windows. Each runs the report itself.

    /// A failure of the report closes the window and is passed on.
    void ShowPreview(report::Report& Report);
    /// Asks for the printer first. Throws what fails, for the caller to report where the user started.
    void ShowFormPrintReport(report::Report& Report);
    void ShowExportForm(report::Report& Report);
    void ShowSetupForm();

private:
    void writeDefaults();
    report::PageSettings pageSettings();
    /// `gPrinter`; a printer that writes PDF files proposes a file beside the module file.
    QPrinter& printerWithFile();
    QString footerText() const;

    corelib::RecordsetPtr options_;
    ModuleNames names_;
    QString description_;
    std::unique_ptr<QPrinter> printer_;
    core::Date runStart_;
    HeaderLogo logo_;
    bool showCalculatedWith_ = true;
    bool printColor_ = false;
};

}  // namespace printout
