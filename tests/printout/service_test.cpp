/*
 * Lays out the sample project without opening a window and checks what comes out: the pages, the
 * boxes in the header and footer bands, and the exported files as other programs read them. Where
 * options matter they go into the module file first; layOut() then builds a new frame on the
 * service, adds the parts and runs it, so a change of options shows in the next layout. The tests
 * of paper, bands, logo and layout rules need no project and call their functions directly.
 * Positions and sizes are in twips, 1440 to an inch.
 */
#include "sample_report.h"

#include "platform/core/files.h"
#include "platform/core/process.h"
#include "platform/report/export/export.h"
#include "platform/report/table.h"
#include "printout/frame/layout_rules.h"
#include "printout/frame/page_bands.h"
#include "printout/paper.h"
#include "support/metafile.h"

#include <QPageLayout>
#include <QPrinterInfo>

namespace printout {
namespace {

using namespace testing_support;
using testing::AllOf;
using testing::Not;

struct PrintService : testing::Test, sample::Project {
    // The constructor of the frame already applies the options, so setOptions() has to come before
    // this call. The document is returned by value because the frame ends with the function.
    report::Document layOut() {
        ReportFrame frame(service);
        addParts(frame);
        frame.run();
        return frame.document();
    }

    /// What `reader` prints when it is given the exported file.
    QString exported(const report::Document& document, report::Format format, const QString& name,
                     core::Command reader = {}) {
        const QString path = tempPath(name);
        report::exportDocument(document, format, path);
        // Copied before the reader runs, so that a file the reader refuses can be looked at as
        // well.
        if (const QString folder = qEnvironmentVariable("OMNIVAR_SCREENSHOTS"); !folder.isEmpty())
            core::copyPath(path, folder + '/' + name);
        if (reader.program.isEmpty())
            return core::readFile(path);
        // FILE is replaced wherever it stands in an argument, so no other argument may contain it.
        // The command is a copy, and the shared spreadsheetReader keeps its placeholder for the
        // next call.
        reader.arguments.replaceInStrings("FILE", path);
        const core::ProcessResult result = core::runProgram(reader);
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
        return result.output;
    }
};

// Prints the repr of the cells of each row: text comes in quotes and numbers without, so the
// output shows which kind of cell was written. With -X utf8 the umlauts survive any locale.
const core::Command spreadsheetReader{"/usr/bin/python3",
                                      {"-X", "utf8", "-c", R"(
import sys, xlrd
for sheet in xlrd.open_workbook(sys.argv[1], formatting_info=True).sheets():
    for row in sheet.get_rows():
        print(*(repr(cell.value) for cell in row)))",
                                       "FILE"}};

// The service of the fixture has filled the table with defaults. A second service on the same
// table must find the one changed option instead of writing the defaults again: bHeader stays
// false, so its header is 0 high, while the footer has its 460.
TEST_F(PrintService, GivesAnEmptyTableItsDefaultsOnce) {
    EXPECT_EQ(service.ZqRsOptionen()->integer("lPageLeftMargin"), 20);
    setOptions({{"bHeader", false}});
    const QStringList stored = moduleFile.stored("Optionen");

    CZqPrint second;
    EXPECT_FALSE(second.Init(moduleFile.table("Optionen"), moduleFile.path, "BAUTEILE"));
    EXPECT_EQ(moduleFile.stored("Optionen"), stored);
    EXPECT_EQ(second.zqHeaderHeight(), 0);
    EXPECT_EQ(second.zqFooterHeight(), 460);
}

// The larger of the wanted and the needed margin wins. On the left 20 mm, about 1134 twips, exceed
// the printer's 12 points, 240 twips. At the top and bottom the printer's 18 and 24 points decide,
// 360 and 480 twips. Each expected value is one twip above that.
TEST(Paper, MarginsAreNeverLessThanThePrinterNeedsAndNarrowPaperStillHoldsTheReport) {
    const auto paper = [](QPageSize::PageSizeId size) {
        return QPageLayout(QPageSize(size), QPageLayout::Portrait, {12, 18, 12, 24});
    };
    const report::PageSettings a4 = pageSettingsFor(paper(QPageSize::A4), 20, 2);
    EXPECT_EQ(a4.leftMargin, 1135);
    EXPECT_EQ(a4.topMargin, 18 * 20 + 1);
    EXPECT_EQ(a4.bottomMargin, 24 * 20 + 1);
    EXPECT_GE(pageSettingsFor(paper(QPageSize::A5), 20, 0).printableWidth(), report::contentWidth);
}

TEST_F(PrintService, HeaderAndFooterFollowTheOptions) {
    const core::Date moment = core::Date::from(QDateTime({2003, 3, 24}, {14, 5}));
    // With bActDate and bActTime off the footer prints the stored date and time; otherwise the
    // expected text would depend on the day of the test.
    setOptions({{"rtxtHeader", "Mein Büro"},
                {"bActDate", false},
                {"bActTime", false},
                {"dteDate", moment},
                {"dteTime", moment},
                {"lPage", 5}});
    // Index 1 is the second page. lPage is the number of the first one, so 5 gives 6 here.
    EXPECT_THAT(layOut().pages.at(1).plainText(),
                AllOf(HasText("Mein Büro\nAnlage: Haus     Energieeinsparverordnung\n"),
                      HasText("Berechnet mit Talvero       24.03.2003        14:05\tSeite 6\n")));

    // Options not named here keep their values from the call before: the time is still printed,
    // while the empty date drops out.
    setOptions({{"eHeader", heKompKopfGrafik}, {"dteDate", core::Date{}}, {"bPage", false}});
    EXPECT_THAT(layOut().pages.at(0).plainText(),
                AllOf(Not(HasText("Mein Büro")), HasText("Talvero       14:05"), Not(HasText("Seite"))));
    // A layout that the three do not know keeps the text where it was drawn.
    setOptions({{"eHeader", 7}});
    EXPECT_THAT(layOut().pages.at(0).plainText(), HasText("Mein Büro\nAnlage: Haus"));

    setOptions({{"bHeader", false}, {"bFooter", false}, {"bProjectDescription", false}});
    const QString bare = layOut().pages.at(0).plainText();
    EXPECT_TRUE(bare.startsWith("Gebäudehülle\n"));
    EXPECT_THAT(bare, Not(HasText("Talvero")));
    EXPECT_EQ(ui().shown(), "");
}

TEST(PageBands, EachHeaderLayoutPlacesTheTextAndTheModuleLineWhereItsLayoutSays) {
    using Box = report::Box;
    // A box is left, top, width, height. The header text ends at the same right edge in each
    // layout that shows it: 0 + 9978, 1470 + 8508 and 1474 + 8504 all give 9978.
    const struct {
        int layout;
        std::vector<Box> fields;  ///< the header text, if shown, then the module line
    } cases[] = {
        {heOhneLogo, {{0, 113, 9978, 1190}, {0, 1304, 6917, 227}}},
        {heMitLogo, {{1470, 113, 8508, 1190}, {1474, 1304, 6917, 227}}},
        {heKompKopfGrafik, {{0, 1304, 6917, 227}}},
        {7, {{1474, 113, 8504, 1191}, {1474, 1304, 6917, 227}}},
    };
    for (const auto& [layout, fields] : cases) {
        const zqrptHeader_t_ header(layout, "Mein Büro", "Anlage: Haus     BAUTEILE", {});
        std::vector<Box> placed;
        for (const auto& control : header.detail.controls())
            if (control->kind == report::Control::Kind::Field)
                placed.push_back(control->box);
        EXPECT_EQ(placed, fields) << layout;
    }
    const zqrptFooter_t_ footer("Berechnet mit Talvero", "Seite 1");
    std::vector<Box> placed;
    for (const auto& control : footer.detail.controls())
        if (control->kind == report::Control::Kind::Field)
            placed.push_back(control->box);
    EXPECT_EQ(placed, (std::vector<Box>{{0, 70, 6633, 283}, {7521, 94, 2457, 237}}));
}

TEST_F(PrintService, WithoutAPrinterReportsGoOnA4AndAFailedPreparationChangesNothing) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    const report::Document document = layOut();
    EXPECT_NEAR(document.page.width, 11906, 10);
    EXPECT_NEAR(document.page.height, 16838, 10);
    EXPECT_EQ(ui().shown(), "");

    // A damaged file: no page has room for such a margin.
    setOptions({{"lPageTopMargin", 100'000'000}});
    // The options are applied as the frame is built, so the failure shows without run(). It is
    // told to the user and not thrown, and the frame keeps its default margin and empty bands.
    ReportFrame frame(service);
    EXPECT_THAT(ui().shown(), HasText("CZqPrint->BeforeStartPrint: "));
    EXPECT_EQ(frame.page.topMargin, report::PageSettings{}.topMargin);
    EXPECT_EQ(frame.pageHeader.height, 0) << "the bands are left as they were, too";
}

TEST_F(PrintService, DatesAndNumbersFollowTheProgramsLanguageWhateverTheDesktopSays) {
    const core::Date moment = core::Date::from(QDateTime({2003, 3, 24}, {14, 5}));
    setOptions({{"bActDate", false}, {"bActTime", false}, {"dteDate", moment}, {"dteTime", moment}});
    // Each case sets the desktop's locale against the program's language, so a number formatted
    // with the default QLocale would come out in the wrong form, 14.25 in place of 14,25 or the
    // reverse.
    const struct {
        core::Language language;
        QLocale desktop;
        QString footer;
        QString row;
    } cases[] = {
        {core::Language::German, QLocale::c(), "Talvero       24.03.2003        14:05", "\tAußenwand\t14,25\t"},
        {core::Language::English, QLocale(QLocale::German), "Talvero       3/24/2003        14:05",
         "\tAußenwand\t14.25\t"}};
    for (const auto& [language, desktop, footer, row] : cases) {
        core::setLanguage(language);
        QLocale::setDefault(desktop);
        const report::Document document = layOut();
        EXPECT_THAT(document.pages.at(1).plainText(), AllOf(HasText(footer), HasText(row)));
    }
    // The language outlasts this test, and other tests expect German texts.
    core::setLanguage(core::Language::German);
}

TEST_F(PrintService, TheDescriptionPageShowsTheNamedAddressesInTheOrderOfTheirRoles) {
    furnish();
    const report::Document document = layOut();
    const QString page = document.pages.at(0).plainText();
    EXPECT_THAT(page,
                AllOf(HasText("Projekt\t:\tMüllerhof\nBeschr.\t:\tNeubau eines Wohnhauses mit Einliegerwohnung\n"),
                      HasText("Land/PLZ/Ort\t:\tD  /  83043  /  Bad Aibling\n"), Not(HasText("Architekt"))));
    // section() keeps what stands before the first heading of the Bauherr, so the address of the
    // Planer has to come above it.
    EXPECT_THAT(page.section("Adresse des Bauherrn", 0, 0),
                HasText("Adresse des Planers\nName\t:\tIngenieurbüro Größl"));
    EXPECT_EQ(document.contents.at(0).path, QStringList{"Projektbeschreibung"});
    EXPECT_THAT(page, Not(HasText("Projektbeschreibung"))) << "the page has no title of its own";
}

TEST_F(PrintService, OtherProgramsReadAllFiveExports) {
    using report::Format;
    furnish();
    const report::Document document = layOut();
    const auto isComplete =
        AllOf(HasText("Ingenieurbüro Größl"), HasText("Anlage: Haus"), HasText("Außenwand"), HasText("Fassade Süd"),
              HasText("Summe Süd"), HasText("Seite 1"), HasText("Seite " + QString::number(document.pages.size())));

    EXPECT_THAT(exported(document, Format::Pdf, "sample.pdf", {"pdftotext", {"-layout", "FILE", "-"}}),
                AllOf(isComplete, HasText("Glaserdiagramm")));
    EXPECT_THAT(exported(document, Format::Text, "sample.txt"),
                AllOf(isComplete, HasText("1\tAußenwand\t14,25\t0,280\t3,99\t[ ]\r\n")));
    // 14.25 and 0.28 without quotes are number cells. The text =1+1 has to come back in quotes: it
    // is stored as text and not as a formula to be calculated.
    EXPECT_THAT(exported(document, Format::Excel, "sample.xls", spreadsheetReader),
                AllOf(isComplete, HasText("'Außenwand' 14.25 0.28"), HasText("'Verhältnis A/Ve' 0.74 'm-1'"),
                      HasText("'=1+1")));

    const QString html = exported(document, Format::Html, "sample.htm");
    EXPECT_THAT(html,
                AllOf(isComplete, HasText("&lt;Eiche&gt; &amp; Glas"), HasText("H<sub>T</sub>"), HasText("<svg")));
    EXPECT_EQ(html.count("data:image/png"), 1);

    const QString rtf = exported(document, Format::Rtf, "sample.rtf", {"unrtf", {"--html", "--nopict", "FILE"}});
    EXPECT_THAT(QString(rtf).replace("&uuml;", "ü").replace("&ouml;", "ö").replace("&szlig;", "ß"), isComplete);
}

TEST_F(PrintService, AVeryLongWorkbookGoesOnInASecondSheet) {
    // Large enough for the allocation table to outgrow the file's header.
    report::Document document;
    for (int page = 0; page < 35'000; ++page)
        document.pages.push_back({{report::TextItem{.lines = {{{{QString(110, u'ä') + QString::number(page)}}}}}}});
    // Reads the last cell in the first column of the second sheet, index 1, and cuts off the 110
    // filler letters. The number of the last page remains, 34999, as counting starts at 0.
    const core::Command lastCell{
        "/usr/bin/python3",
        {"-c", "import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(1).col_values(0)[-1][110:])",
         "FILE"}};
    EXPECT_EQ(exported(document, report::Format::Excel, "long.xls", lastCell), "34999\n");
}

TEST(Logo, MetafilesOfBothFormsAreDrawnAsLargeAsALogoMayBeAndOneThatCannotBeShownSaysSoInItsFrame) {
    const std::pair<const char*, QByteArray> drawings[] = {
        {"logo.wmf", testing_support::MetafileWriter(1000, 1000).brush(0x2462a3).ellipse(0, 0, 1000, 1000).bytes()},
        {"logo.emf",
         testing_support::EnhancedMetafileWriter(1000, 1000).brush(0x2462a3).ellipse(0, 0, 1000, 1000).bytes()},
    };
    const auto loaded = [](const char* name, const QByteArray& bytes) {
        const QString path = testing_support::tempPath(name);
        core::writeFile(path, bytes);
        return loadLogo(path, "zqlogo.jpg");
    };
    for (const auto& [name, bytes] : drawings) {
        SCOPED_TRACE(name);
        const HeaderLogo logo = loaded(name, bytes);
        ASSERT_FALSE(logo.image.isNull());
        EXPECT_FALSE(logo.cannotShow);
        EXPECT_EQ(logo.image.size(), QSize(1000, 1000));
        // The middle lies inside the ellipse, so its colour shows that the drawing was played and
        // not just that an image of the right size was made.
        EXPECT_EQ(logo.image.pixelColor(500, 500), QColor(0x2462a3));
    }

    const auto framed = [](const HeaderLogo& logo, int layout) {
        const zqrptHeader_t_ header(layout, "Mein Büro", "Anlage: Haus", logo);
        QStringList words;
        int pictures = 0;
        for (const auto& control : header.detail.controls()) {
            if (const auto* text = dynamic_cast<const report::TextBox*>(control.get());
                text && control->kind == report::Control::Kind::Label)
                words << text->text();
            pictures += control->kind == report::Control::Kind::Picture;
        }
        return std::pair{words, pictures};
    };
    // A damaged file, and a drawing with a part that cannot be drawn: the frame says that the file cannot be shown.
    const std::pair<const char*, QByteArray> undrawable[] = {
        {"kaputt.wmf", QByteArray::fromHex("d7cdc69a0000")},
        {"bereich.emf", testing_support::EnhancedMetafileWriter(100, 100).record(71, {0, 0, 0, 0, 0, 1}).bytes()},
    };
    for (const auto& [name, bytes] : undrawable) {
        SCOPED_TRACE(name);
        const HeaderLogo logo = loaded(name, bytes);
        EXPECT_TRUE(logo.image.isNull());
        EXPECT_TRUE(logo.cannotShow);
        for (const int layout : {heMitLogo, heKompKopfGrafik})
            EXPECT_EQ(framed(logo, layout), std::pair(QStringList{"Die Bilddatei kann nicht angezeigt werden."}, 0))
                << layout;
    }
    // Without a file the frame stays empty.
    const HeaderLogo none = loadLogo(testing_support::tempPath("fehlt.wmf"), "fehlt_auch.jpg");
    EXPECT_FALSE(none.cannotShow);
    // The count of 1 is the picture control, which stays here with nothing in it. For a file that
    // cannot be shown it gives way to the sentence, and the count is 0.
    EXPECT_EQ(framed(none, heMitLogo), std::pair(QStringList{}, 1));
}

TEST(LayoutRules, StretchRowsAndStandInForAMissingNarrowFont) {
    report::Report report;
    report::TextBox& narrow = report.detail.label({0, 0, 900, 200}, "eng").family("arial narrow");
    const report::CheckBox& check = report.detail.checkBox({900, 0, 900, 200}, "weit");
    const report::Line& line = report.detail.line(0, 50, 0, 100);
    modARCommon::SetControlHeights(report.detail);
    EXPECT_EQ(narrow.box.height, 2000);
    EXPECT_EQ(line.box.bottom(), 2000);
    EXPECT_EQ(check.box.height, 200);

    // The second call must find nothing left to replace: one pass leaves 6.8, which is 0.8 of the
    // usual 8.5, and a second reduction would give 5.44. The family is recognised although it was
    // given in lower case.
    modARCommon::ReplaceArialNarrow(report, false);
    modARCommon::ReplaceArialNarrow(report, false);
    EXPECT_EQ(narrow.style.font.family, "Arial");
    EXPECT_DOUBLE_EQ(narrow.style.font.size, 6.8);
    EXPECT_EQ(check.style.font.size, 8.5);
}

}  // namespace
}  // namespace printout
