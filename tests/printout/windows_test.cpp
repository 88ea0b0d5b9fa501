/*
 * Works the preview, print, export and page set-up windows as a user does, and checks their
 * controls, the files they write and the options they store. A modal window blocks the call that
 * opens it, so whatever is to happen inside it is arranged beforehand: by a timer, by a
 * NextDialog, or by a step of the report that acts in the middle of the run. Messages and errors
 * gather in ui(), and the answers it gives are set before the click that asks for them. Printing
 * goes to a PDF file whose text is read back.
 */
#include "page_setup_checks.h"
#include "sample_report.h"

#include "corelib/project/environment.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"
#include "platform/forms/style.h"
#include "printout/dialogs/export_dialog.h"
#include "printout/dialogs/page_setup_dialog.h"
#include "printout/dialogs/print_dialog.h"
#include "printout/dialogs/print_progress.h"
#include "printout/preview/page_view.h"
#include "support/windows.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace printout {
namespace {

using namespace testing_support;
using testing::AllOf;
using testing::Not;

struct PrintWindows : testing::Test, sample::Project {
    PrintWindows() { furnish(); }

    /// Parts of a page each. `atThird` runs when the third is made.
    static void addPages(ReportFrame& frame, std::function<void()> atThird) {
        // The steps run later, during the layout, and each holds its own copy of atThird; whatever
        // that refers to must live until then. When the third part is made only the first page is
        // finished, so tests that stop the run there count one page.
        for (int number = 1; number <= 20; ++number)
            frame.addStep([=] {
                if (number == 3)
                    atThird();
                auto part = std::make_unique<report::Report>();
                part->addTitle(QString("Teil %1").arg(number));
                part->addParagraph("Text");
                return part;
            });
    }

    // pdftotext ends each page with a form feed, so counting '\f' in this text gives the number of
    // printed pages.
    static QString textOfPdf(const QString& path) { return core::runProgram({"pdftotext", {path, "-"}}).output; }
};

void trigger(const QWidget& window, const QString& tip) {
    for (QAction* action : window.findChildren<QAction*>())
        if (action->toolTip() == tip)
            return action->trigger();
    ADD_FAILURE() << "no tool " << tip.toStdString();
}

void lookAtPreview(QDialog& window) {
    // A maximized window would not keep the size that is set next.
    window.showNormal();
    window.resize(1280, 800);
    settle();
    auto& view = *window.findChild<PageView*>();
    auto& contents = *window.findChild<QTreeWidget*>();
    QTreeWidgetItem* charts = contents.topLevelItem(1)->child(3);
    EXPECT_EQ(charts->text(0), "Diagramme");
    EXPECT_EQ(contents.topLevelItem(1)->child(1)->childCount(), 4);

    trigger(window, "Nächste Seite");
    QStringList captions;
    for (const QToolButton* tool : window.findChild<QToolBar*>()->findChildren<QToolButton*>())
        if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && tool->isVisible())
            captions << tool->text();
    EXPECT_THAT(captions, testing::UnorderedElementsAre("Drucken...", "Zurück", "Vorwärts", "Schliessen", "Hilfe"));
    expectTidy(window, "preview");
    // visualItemRect() answers in coordinates of the viewport, so the click has to go to the
    // viewport and not to the tree.
    QTest::mouseClick(contents.viewport(), Qt::LeftButton, {}, contents.visualItemRect(charts).center());
    EXPECT_GT(view.currentPage(), 1);
    // Back must return to the page shown before the jump through the contents, however far that
    // jump went.
    trigger(window, "Zurück bewegen");
    EXPECT_EQ(view.currentPage(), 1);

    // What is typed is taken, not a listed zoom that begins with it.
    enter(control(window, "zoom"), "15");
    EXPECT_EQ(view.percent(), 15);
    enter(control(window, "zoom"), "130");
    EXPECT_EQ(view.percent(), 130);
    EXPECT_EQ(view.currentPage(), 1);
    enter(control(window, "search"), "fassade west");
    EXPECT_EQ(view.currentPage(), 2);
    expectTidy(window, "preview_zoomed");
    enter(control(window, "search"), "Keller");
    EXPECT_THAT(ui().shown(), HasText("nicht gefunden"));

    trigger(window, "Mehrere Seite zeigen");
    expectTidy(window, "preview_several");
    trigger(window, "Die aktuelle Seite ins Windows-Clipboard kopieren");
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    trigger(window, "Schliesst die Vorschau");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PrintWindows, ThePreviewPagesZoomsSearchesAndFollowsItsContents) {
    ReportFrame frame(service);
    addParts(frame);
    // The window opens before the report has run; this looks at it afterwards.
    QTimer waiting;
    // ShowPreview() returns only when its window is closed, so the checks come from a timer of 0
    // ms that fires inside the window's event loop. While there are no pages, or onPageEnd is
    // still set, the run is not over and the next tick tries again.
    QObject::connect(&waiting, &QTimer::timeout, [&] {
        if (frame.document().pages.empty() || frame.onPageEnd)
            return;
        // Stopped before the checks, because they process events and the timer would otherwise
        // enter this function again from within.
        waiting.stop();
        auto& window = static_cast<QDialog&>(*QApplication::activeModalWidget());
        show(window);
        lookAtPreview(window);
        window.reject();
    });
    waiting.start(0);
    service.ShowPreview(frame);
    EXPECT_TRUE(ui().errors.empty());
}

TEST_F(PrintWindows, AtTheSmallestScreenEveryToolAndEveryContentsEntryShowsWhole) {
    ReportFrame frame(service);
    addParts(frame);
    const QString longTitle = "Energiebedarfsausweis nach §13 Energieeinsparverordnung";
    frame.addStep([&] {
        auto part = std::make_unique<report::Report>();
        // The path of two levels puts the long title below another entry, where the indent leaves
        // it less room.
        part->addTitle(longTitle, {"Variante Standard", longTitle});
        return part;
    });
    QTimer waiting;
    QObject::connect(&waiting, &QTimer::timeout, [&] {
        if (frame.document().pages.empty() || frame.onPageEnd)
            return;
        waiting.stop();
        auto& window = static_cast<QDialog&>(*QApplication::activeModalWidget());
        show(window, {1024, 768});
        settle();
        auto& tools = *window.findChild<QToolBar*>();
        for (QAction* tool : tools.actions()) {
            if (tool->isSeparator())
                continue;
            const QWidget* button = tools.widgetForAction(tool);
            // A tool bar that is too narrow hides the buttons that do not fit behind an extension
            // button. A tool therefore counts as shown when its button is visible and also ends
            // inside the bar.
            EXPECT_TRUE(button && button->isVisible() && button->geometry().right() < tools.width())
                << tool->toolTip().toStdString();
        }
        auto& contents = *window.findChild<QTreeWidget*>();
        const auto entries = contents.findItems(longTitle, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(entries.size(), 1);
        contents.scrollToItem(entries.front());
        const QRect shown = contents.visualItemRect(entries.front());
        // The text begins at the indent of the entry, which takes its share of the column: with an
        // indent of 40 and a title 300 wide, the column needs at least 340.
        EXPECT_GE(contents.header()->sectionSize(0) - shown.left(),
                  contents.fontMetrics().horizontalAdvance(longTitle));
        expectTidy(window, "preview_small_screen");
        window.reject();
    });
    waiting.start(0);
    service.ShowPreview(frame);
    EXPECT_TRUE(ui().errors.empty());
}

TEST_F(PrintWindows, ClosingThePreviewStopsTheRun) {
    ReportFrame frame(service);
    // The close comes from inside the third step, in the middle of the run. The remaining parts
    // are no longer laid out, and the page finished by then stays in the document.
    addPages(frame, [] { QApplication::activeModalWidget()->close(); });
    service.ShowPreview(frame);
    EXPECT_EQ(frame.document().pages.size(), 1);
}

TEST_F(PrintWindows, PrintsOnlyWhenThePrinterDialogIsConfirmed) {
    ReportFrame frame(service);
    addParts(frame);
    if (service.gPrinter().outputFormat() == QPrinter::PdfFormat) {
        // The print dialog and the button of the preview ask for the same file.
        for (const auto show : {&CZqPrint::ShowFormPrintReport, &CZqPrint::ShowPreview}) {
            // Emptied for each way of printing, so that the second has to propose the file itself
            // and does not find the name left by the first.
            service.gPrinter().setOutputFileName({});
            ReportFrame shown(service);
            addParts(shown);
            // Has to exist before the call below, which does not return until the dialog is
            // answered.
            const NextDialog cancelling([](QDialog& dialog) { dialog.reject(); });
            (service.*show)(shown);
            EXPECT_EQ(service.gPrinter().outputFileName(), tempPath("Müllerhof.zq3/Haus_EV.pdf"))
                << "without a printer the file is proposed beside the module file";
        }
    }
    const QString path = tempPath("printed.pdf");
    service.gPrinter().setOutputFileName(path);
    // Refusing comes first because both passes share one frame: its document must still be empty
    // after the refusal, and the confirmed pass fills it.
    for (const bool confirmed : {false, true}) {
        const NextDialog asking([&](QDialog& dialog) { confirmed ? dialog.accept() : dialog.reject(); });
        service.ShowFormPrintReport(frame);
        EXPECT_EQ(frame.document().pages.empty(), !confirmed);
    }
    EXPECT_THAT(textOfPdf(path), AllOf(HasText("Jürgen Müller"), HasText("Seite 4")));
}

TEST_F(PrintWindows, PrintsTheWantedPagesUntilCancelled) {
    const QString path = tempPath("printed.pdf");
    QPrinter& printer = service.gPrinter();
    printer.setOutputFileName(path);
    // Of the 20 pages laid out, 2 to 19 are printed, which makes 19 - 2 + 1 = 18.
    printer.setFromTo(2, 19);
    ReportFrame whole(service);
    addPages(whole, [] {});
    frmPrintReport_t_(printer).ShowForm(whole);
    EXPECT_EQ(textOfPdf(path).count('\f'), 18);
    // The line end belongs to the search: "Teil 1" alone would also be found in "Teil 10" to "Teil
    // 19".
    EXPECT_THAT(textOfPdf(path), AllOf(HasText("Teil 2\n"), HasText("Seite 19"), Not(HasText("Teil 1\n"))));

    // Takes the range away again; the page that is finished before the cancelling is page 1, which
    // the range left out.
    printer.setPageRanges({});
    corelib::createDefaultEnvironment();
    frmPrintReport_t_ window(printer);
    ReportFrame cancelled(service);
    addPages(cancelled, [&] {
        expectTidy(window, "print_progress");
        // No note of a missing animation file: the program ships none, and the busy bar stands in its place.
        EXPECT_TRUE(window.findChildren<QPlainTextEdit*>().isEmpty());
        EXPECT_NE(window.findChild<QProgressBar*>(), nullptr);
        // The window refuses to be closed while it prints; the run is cancelled with its button.
        EXPECT_FALSE(window.close());
        click(window, "Abbruch");
    });
    window.ShowForm(cancelled);
    EXPECT_EQ(textOfPdf(path).count('\f'), 1);
    EXPECT_FALSE(window.isVisible());

    // The folder does not exist, so the printer cannot open its file. This time the window is
    // given a finished document, and no layout takes part in the failure.
    printer.setOutputFileName(tempPath("missing/printed.pdf"));
    EXPECT_THAT(errorOf([&] { frmPrintReport_t_(printer).ShowForm(whole.document()); }).description(),
                HasText("nimmt den Druckauftrag nicht an"));
}

TEST_F(PrintWindows, APageThatCannotBeSentIsToldUnderItsOwnRoutineAndThePageLaidOutStillGoesOut) {
    /// Lets the printer take the job once the user has been told, as after a paper jam.
    class Mending final : public core::Ui {
    public:
        core::Answer message(const core::Message& message) override { return ui().message(message); }
        // The error is recorded first, then the missing folder is made. The next attempt to send
        // the page can therefore succeed, while the test still sees what the user was told.
        void showError(const core::ErrorReport& report) override {
            ui().showError(report);
            core::makeFolder(tempPath("missing"));
        }
        QString chooseFile(const core::FileRequest& request) override { return ui().chooseFile(request); }
        void showHelp(const QString& topic) override { ui().showHelp(topic); }
        void beep() override { ui().beep(); }
        void keepAlive() override {}
    } mending;
    // Declared after mending and so destroyed before it: the program's Ui is never an object that
    // has already ended.
    const core::UiScope scope(mending);

    const QString path = tempPath("missing/printed.pdf");
    service.gPrinter().setOutputFileName(path);
    ReportFrame frame(service);
    addPages(frame, [] {});
    // Nothing is thrown because the second attempt succeeds. In the next test the folder stays
    // missing, and the same window throws.
    EXPECT_NO_THROW(frmPrintReport_t_(service.gPrinter()).ShowForm(frame));
    ASSERT_EQ(ui().errors.size(), 1u);
    EXPECT_THAT(ui().errors.front().description.toStdString(),
                testing::StartsWith("frmPrintReport->Report_PageEnd: Der Drucker nimmt den Druckauftrag nicht an."));
    ui().errors.clear();
    // The layout ended with the failure; the page it had finished is printed.
    EXPECT_EQ(frame.document().pages.size(), 1u);
    EXPECT_EQ(textOfPdf(path).count('\f'), 1);
    EXPECT_THAT(textOfPdf(path), HasText("Teil 1\n"));
}

TEST_F(PrintWindows, EachStepOfPrintingNamesItsFailureAsTheUserAlwaysReadIt) {
    // The count is asserted before front() is used, which needs at least one entry. Clearing
    // afterwards lets the next call count from zero.
    const auto expectOneError = [](const char* message) {
        ASSERT_EQ(ui().errors.size(), 1u) << ui().shown().toStdString();
        EXPECT_THAT(ui().errors.front().description.toStdString(), testing::StartsWith(message));
        ui().errors.clear();
    };
    QPrinter& printer = service.gPrinter();
    printer.setOutputFileName(tempPath("missing/printed.pdf"));
    ReportFrame frame(service);
    addPages(frame, [] {});
    // The page is told as it fails; the window then tries it once more, closes and hands that failure to where the
    // user started the print.
    EXPECT_THAT(errorOf([&] { frmPrintReport_t_(printer).ShowForm(frame); }).description().toStdString(),
                testing::StartsWith("frmPrintReport->Form_Activate: Der Drucker nimmt den Druckauftrag nicht an."));
    expectOneError("frmPrintReport->Report_PageEnd: Der Drucker nimmt den Druckauftrag nicht an.");

    // A damaged file: no page has room for such a margin, neither before the run nor once the printer is chosen.
    setOptions({{"lPageTopMargin", 100'000'000}});
    ReportFrame damaged(service);
    expectOneError("CZqPrint->BeforeStartPrint: ");
    addPages(damaged, [] {});
    // This file can be written, so the failure that follows comes from the margin and not from the
    // printer.
    printer.setOutputFileName(tempPath("printed.pdf"));
    const NextDialog confirming([](QDialog& dialog) { dialog.accept(); });
    EXPECT_THAT(errorOf([&] { service.ShowFormPrintReport(damaged); }).description().toStdString(),
                testing::StartsWith("CZqPrint->ShowFormPrintReport: "));
}

TEST_F(PrintWindows, ExportAsksBeforeOverwritingAndKeepsTheOldFileAfterAFailure) {
    // Both variables are read by the step during the run. runs counts how often a layout reaches
    // its third part, which shows whether a click laid the report out again or used the pages it
    // had.
    bool broken = true;
    int runs = 0;
    ReportFrame frame(service);
    addPages(frame, [&] {
        ++runs;
        if (broken)
            throw core::Error("Rechenfehler");
    });
    frmExport dialog(frame, moduleFile.path);
    show(dialog);
    auto& name = control<QLineEdit>(dialog, "txtFileName");
    const auto& status = control<QLabel>(dialog, "lExportStatus");
    EXPECT_EQ(name.text(), tempPath("Müllerhof.zq3/Haus_EV.htm"));
    expectTidy(dialog, "export");
    // The buttons stand from top to bottom right of the file types.
    const auto placeOf = [&](const QString& caption) {
        // geometry() would be relative to the parent of each button. Mapped to the dialog, buttons
        // from different groups can be compared.
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->text() == caption)
                return QRect(button->mapTo(&dialog, QPoint()), button->size());
        return QRect();
    };
    const QRect types = placeOf("TEXT - Format");
    EXPECT_LT(placeOf("Exportieren").bottom(), placeOf("Schliessen").top());
    EXPECT_LT(placeOf("Schliessen").bottom(), placeOf("Hilfe").top());
    EXPECT_GT(placeOf("Exportieren").left(), types.right());
    EXPECT_LT(placeOf("Hilfe").bottom(), name.mapTo(&dialog, QPoint()).y());

    click(dialog, "TEXT - Format");
    const QString path = tempPath("Müllerhof.zq3/Haus_EV.txt");
    core::writeFile(path, "alt");
    // No answer of Yes is waiting, so the export ends at the question. That runs is still 0 shows
    // that the user is asked before the report is laid out.
    click(dialog, "Exportieren");
    EXPECT_THAT(ui().shown(), HasText("existiert bereits"));
    EXPECT_EQ(runs, 0);

    // One Yes for each of the next two exports: the first fails and leaves the old file in place,
    // so the second has to ask again.
    ui().answers = {core::Answer::Yes, core::Answer::Yes};
    click(dialog, "Exportieren");
    EXPECT_THAT(ui().shown(), HasText("printout->cmdOK_Click: Rechenfehler"));
    EXPECT_THAT(status.text(), HasText("fehlgeschlagen"));
    EXPECT_EQ(core::readFile(path), "alt");

    broken = false;
    click(dialog, "Exportieren");
    EXPECT_THAT(status.text(), HasText("Fertig"));
    EXPECT_THAT(core::readFile(path), AllOf(HasText("Teil 1\r\n"), HasText("Seite 20")));
    click(dialog, "PDF - Format");
    click(dialog, "Exportieren");
    // One run failed and one succeeded. The PDF file then came from the finished pages, without a
    // third run.
    EXPECT_EQ(runs, 2) << "the second format reuses the pages";

    // After a file that was not written, the status no longer tells of the one before.
    name.setText(tempPath("fehlt/Haus.pdf"));
    click(dialog, "Exportieren");
    EXPECT_THAT(ui().messages.back().text, HasText("fehlt\r\nexistiert nicht"));
    EXPECT_EQ(status.text(), "Exportstatus: Der Export ist fehlgeschlagen.");
    EXPECT_EQ(status.palette().color(QPalette::Active, QPalette::WindowText), forms::colors::bad);

    name.setText(path);
    ui().answers = {core::Answer::Yes};
    click(dialog, "Exportieren");
    EXPECT_THAT(status.text(), HasText("Fertig"));
    // Refusing to overwrite is neither success nor failure, so the status is emptied and "Fertig"
    // from the export before must not remain.
    ui().answers = {core::Answer::No};
    click(dialog, "Exportieren");
    EXPECT_EQ(status.text(), "Exportstatus: ");
}

TEST_F(PrintWindows, AReportWithoutPagesIsExportedAsNoFileAtAll) {
    // Stopped before its first page was finished.
    ReportFrame empty(service);
    empty.addStep([&empty] {
        empty.cancel();
        return nullptr;
    });
    frmExport dialog(empty, moduleFile.path);
    show(dialog);
    click(dialog, "Exportieren");
    EXPECT_EQ(control<QLabel>(dialog, "lExportStatus").text(),
              "Exportstatus: Der Bericht hat keine Seiten, es wurde keine Datei geschrieben.");
    EXPECT_TRUE(empty.document().pages.empty());
    EXPECT_FALSE(core::fileExists(tempPath("Müllerhof.zq3/Haus_EV.htm")));
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PrintWindows, PageSetupKeepsItsChangesInTheModuleFile) {
    {
        frmPageSetup dialog(service);
        show(dialog);
        const QRect area = dialog.screen()->availableGeometry();
        EXPECT_EQ(dialog.frameGeometry().top(), area.top());
        EXPECT_EQ(dialog.frameGeometry().height(), area.height());
        auto& tabs = *dialog.findChild<QTabWidget*>();
        enter(control(dialog, "zqtxtLinkerRand"), "15");
        expectTidy(dialog, "page_setup_general");
        QStringList buttons;
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isVisible())
                buttons << button->text();
        // findChildren() does not return the buttons as they stand on the screen. Sorting the
        // captions by the x position of their buttons gives the order from left to right that is
        // compared below.
        std::ranges::sort(buttons, {}, [&](const QString& caption) {
            for (const QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text() == caption)
                    return button->mapTo(&dialog, QPoint()).x();
            return 0;
        });
        EXPECT_EQ(buttons, (QStringList{"Schliessen", "Einrichten...", "Hilfe"}));

        tabs.setCurrentIndex(1);
        expectTidy(dialog, "page_setup_header");
        click(dialog, "ohne Logo");
        // With a logo the choice opens at its file, without one where the user keeps documents.
        const QString logo = control<QLineEdit>(dialog, "zqtxtPathToLogo").text();
        // Cleared so that entries 0 and 1 are the two clicks on "..." below. The path is emptied
        // between them, and a file to choose is supplied only for the second.
        ui().fileRequests.clear();
        click(dialog, "...");
        enter(control(dialog, "zqtxtPathToLogo"), "");
        ui().files = {"/bilder/neu.png"};
        click(dialog, "...");
        ASSERT_EQ(ui().fileRequests.size(), 2U);
        EXPECT_EQ(ui().fileRequests[0].start, logo);
        EXPECT_EQ(ui().fileRequests[1].start, core::documentsFolder());

        tabs.setCurrentIndex(2);
        EXPECT_FALSE(control(dialog, "zqtbDate").isEnabled());
        click(dialog, "aktuelles Datum");
        enter(control(dialog, "zqtbDate"), "24.03.2003");
        expectTidy(dialog, "page_setup_footer");
        // The check of ShowCalculatedWith() after the dialog looks for the effect of this key.
        press(Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);

        // Ctrl+A selects the old number, so that the 7 replaces it and is not added to it. The
        // dialog is closed with the cursor still in the field, and the typed number has to be kept
        // all the same.
        control(dialog, "zqtxtPage").setFocus();
        press(Qt::Key_A, Qt::ControlModifier);
        type("7");
        dialog.close();
    }
    EXPECT_FALSE(service.ShowCalculatedWith());

    // A new connection and a new service, so that the values come from the file and not from what
    // the first service holds in memory.
    const corehub::ConnectionPtr file = corehub::CZqDbContainer::openConnection(moduleFile.path);
    CZqPrint reopened;
    reopened.Init(file->getTable("Optionen"), moduleFile.path, {});
    EXPECT_EQ(reopened.ZqRsOptionen()->text("imgLogoNormal"), "/bilder/neu.png");
    EXPECT_EQ(reopened.ZqRsOptionen()->integer("eHeader"), heOhneLogo);
    ReportFrame frame(reopened);
    frame.run();
    // The 15 mm typed above are 850.4 twips; the margin stands one above the rounded 850, just as
    // 20 mm give 1135.
    EXPECT_EQ(frame.page.leftMargin, 851);
    EXPECT_THAT(frame.document().pages.at(0).plainText(), AllOf(HasText("24.03.2003"), HasText("Seite 7")));
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PrintWindows, AMarginTypedWithATypographicMinusIsTakenAsOneTypedWithThePlainMinus) {
    frmPageSetup dialog(service);
    show(dialog);
    auto& margin = control<QLineEdit>(dialog, "zqtxtLinkerRand");
    // The margin is set to 15 before each text, so that every spelling starts from the same value
    // and a refused entry would lead to the same result.
    const auto typed = [&](const QString& text) {
        enter(margin, "15");
        enter(margin, text);
        return margin.text();
    };
    const QString plain = typed("-5");
    // Had the dash been dropped, the margin would be 5 mm.
    EXPECT_NE(plain, "5");
    for (const QChar minus : {QChar(0x2212), QChar(0x2013)})
        EXPECT_EQ(typed(QString(minus) + "5"), plain) << int(minus.unicode());
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PrintWindows, ThePaperOfAPdfPrinterIsChosenInTheProgramsOwnDialog) {
    QPrinter& printer = service.gPrinter();
    if (printer.outputFormat() != QPrinter::PdfFormat)
        GTEST_SKIP() << "a printer of the system brings its own dialog";
    WarningWatch::noted().clear();
    {
        // Declared before the dialog and so destroyed after it: warnings given while the dialog is
        // taken down are noted too.
        const WarningWatch watch;
        frmPageSetup dialog(service);
        show(dialog);
        // The refused choice has to come first, as it is checked against A4 upright; after the
        // confirmed one the printer is left with A5 across.
        for (const bool confirmed : {false, true}) {
            const NextDialog choosing([&](QDialog& paper) {
                click(paper, "Querformat");
                auto& size = *paper.findChild<QComboBox*>();
                size.setCurrentIndex(size.findText("A5"));
                confirmed ? paper.accept() : paper.reject();
            });
            click(dialog, "Einrichten...");
            // Without this check the refused pass would succeed even if no dialog had opened,
            // since the paper is expected not to change.
            EXPECT_TRUE(choosing.opened());
            const QPageLayout layout = printer.pageLayout();
            EXPECT_EQ(layout.orientation(), confirmed ? QPageLayout::Landscape : QPageLayout::Portrait);
            EXPECT_EQ(layout.pageSize().id(), confirmed ? QPageSize::A5 : QPageSize::A4);
        }
        dialog.close();
    }
    EXPECT_THAT(WarningWatch::noted(), testing::IsEmpty());

    ReportFrame frame(service);
    frame.run();
    EXPECT_GT(frame.page.width, frame.page.height);
}

TEST_F(PrintWindows, AReportThatFailsClosesThePreviewAndThePrintDialog) {
    struct Dialog : PrintDialog {
        Dialog(TestDatabase& file, const PrintErrorPrefixes& prefixes) : PrintDialog("frmTest", prefixes) {
            ZqPrint().Init(file.table("Optionen"), file.path, "Test");
            choices().check("zqcbProjBeschr", "Projektbeschreibung", {.field = "bProjectDescription"});
            bind({ZqPrint().ZqRsOptionen()});
        }
        void addParts(ReportFrame& frame) override {
            addPages(frame, [] { throw core::Error("Rechenfehler"); });
        }
    };
    const std::pair<PrintErrorPrefixes, const char*> cases[] = {
        {PrintErrorPrefixes::of("frmTest"), "frmTest->cmdPreview_Click: Rechenfehler"},
        {{.preview = "frmEigenes: "}, "frmEigenes: Rechenfehler"},
    };
    for (const auto& [prefixes, message] : cases) {
        Dialog dialog(moduleFile, prefixes);
        show(dialog);
        expectTidy(dialog, "print_dialog");
        // Nothing here closes the preview. The click returns because the error in the third part
        // closes it, and the print dialog has to go with it.
        click(dialog, "Vorschau ...");
        EXPECT_THAT(ui().shown(), HasText(message));
        EXPECT_FALSE(dialog.isVisible());
        ui().errors.clear();
    }
}

// "Einrichten ..." of the print dialog: the page set-up stands as high as the screen's work area, its frame included,
// so that its buttons are seen whole. A desktop frames the window only after it has been shown, so the check waits
// for the frame on a real screen (OMNIVAR_TEST_PLATFORM=xcb on a display with a window manager).
TEST_F(PrintWindows, ThePageSetupOfThePrintDialogStandsWholeOnTheScreen) {
    struct Dialog : PrintDialog {
        explicit Dialog(TestDatabase& file) : PrintDialog("frmTest", PrintErrorPrefixes::of("frmTest")) {
            ZqPrint().Init(file.table("Optionen"), file.path, "Test");
            bind({ZqPrint().ZqRsOptionen()});
        }
        void addParts(ReportFrame&) override {}
    };
    Dialog dialog(moduleFile);
    show(dialog);
    const NextDialog setup([](QDialog& pageSetup) {
        if (QGuiApplication::platformName() == "xcb")
            QTest::qWait(500);
        settle();
        const QRect area = pageSetup.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(pageSetup.frameGeometry())) << pageSetup.frameGeometry().bottom();
        EXPECT_EQ(pageSetup.frameGeometry().top(), area.top());
        EXPECT_EQ(pageSetup.frameGeometry().bottom(), area.bottom());
        printout_tests::expectButtonsOnScreen(pageSetup, area);
    });
    // The checks above run during this click, while the page set-up is open; opened() shows that
    // they were reached at all.
    click(dialog, "Einrichten ...");
    EXPECT_TRUE(setup.opened());
    EXPECT_EQ(ui().shown(), "");
}

}  // namespace
}  // namespace printout
