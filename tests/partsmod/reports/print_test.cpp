/*
 * Prints the building components of a test project and compares the document's text, contents
 * entries, charts and page count with worked figures. Most cases put rows into the recordsets, set
 * options and the current element, then call print() and search the tab-separated text. The two
 * cases about stopped runs build the dialog and the report frame themselves, because they have to
 * cancel from the page-end callback. Several walls are stored with wrong U-values on purpose, so
 * that a printed or stored result shows whether it was calculated afresh.
 */
#include "print_fixture.h"

#include "platform/core/files.h"
#include "platform/core/process.h"
#include "platform/report/export/export.h"

namespace partsmod {
namespace {

using namespace testing;
using namespace testing_support;
using partscalc::ZQ_GR_Aussenwand;
using report::ContentsPath;

// The helpers reduce a document to what the cases compare: the contents paths in their printed
// order, and the number of charts over all pages.
struct ComponentPrint : Test, PrintFixture {
    static std::vector<ContentsPath> contentsOf(const report::Document& document) {
        std::vector<ContentsPath> paths;
        for (const report::ContentsEntry& entry : document.contents)
            paths.push_back(entry.path);
        return paths;
    }
    // Each comparison yields a bool that adds 0 or 1, so text and other items on the page don't
    // count.
    static int chartsIn(const report::Document& document) {
        int charts = 0;
        for (const report::Page& page : document.pages)
            for (const report::Item& item : page.items)
                charts += std::holds_alternative<report::ChartItem>(item);
        return charts;
    }
};

// Follows one wall through calculation, print, write-back and PDF. Neighbouring layers share a
// face, so the outer temperature of one row has to return as the inner one of the next: 18,6, then
// 16,9, then -11,5.
TEST_F(ComponentPrint, TheKnownWallIsRecalculatedAndPrintsItsLayersRoundedAndItsSd) {
    addKnownWall();
    printCurrent(ZQ_GR_Aussenwand, "W");
    const report::Document document = print();
    const QString text = textOf(document);

    EXPECT_THAT(text, HasText("Kurzbez.:\tW\tDidiraz :\tBekannte Wand"));
    EXPECT_THAT(text, HasText("Innen\t0,13\t20,0\t50\t12,0\t70\tTauperiode\t1440"));
    EXPECT_THAT(text, HasText("Aussen\t0,04\t-12,0\t100\t12,0\t70\tVerdunstungsp.\t2160"));
    // The faces at 18.77, 18.57, 16.89, -11.51 and -11.62 °C; the last column is μ·d, not a condensation zone.
    EXPECT_THAT(text, HasText("1\tInnenputz\t15,0\t0,700\t0,021\t18,8\t18,6\t1169\t2166\t0,15"));
    // The resistance is thickness by conductivity, 0.175 / 0.99 = 0.177, with the thickness
    // printed in millimetres but calculated in metres.
    EXPECT_THAT(text, HasText("2\tStein\t175,0\t0,990\t0,177\t18,6\t16,9\t1150\t2139\t2,63"));
    EXPECT_THAT(text, HasText("3\tDämmung\t120,0\t0,040\t3,000\t16,9\t-11,5\t824\t1925\t4,80"));
    EXPECT_THAT(text, HasText("4\tAußenputz\t10,0\t0,870\t0,011\t-11,5\t-11,6\t227\t227\t0,15"));
    // The layers' 0.021 + 0.177 + 3.000 + 0.011 and the surface resistances 0.13 and 0.04 add up
    // to about 3.380, and 1 / 3.380 = 0.2959 prints as 0,30.
    EXPECT_THAT(text, HasText("U-Wert\t0,30\tW/m²K\tTauwassermenge\t0,06\tkg/m²"));
    EXPECT_EQ(chartsIn(document), 2);
    // Printing also writes the unrounded result back to the element; the tolerance is far tighter
    // than the two printed decimals.
    EXPECT_NEAR(components.Element(project)->real("kWert"), 0.2959, 5e-5);

    // The document is exported and read back, since text that is right in the document could still
    // be lost in the PDF, for instance °, ² or a minus sign.
    const QString pdf = tempPath("wand.pdf");
    report::exportDocument(document, report::Format::Pdf, pdf);
    // The copy is made just when the environment variable names a folder; the checks below don't
    // depend on it.
    if (const QString folder = qEnvironmentVariable("OMNIVAR_SCREENSHOTS"); !folder.isEmpty())
        core::copyPath(pdf, folder + "/known_wall.pdf");
    // The final "-" sends the extracted text to standard output, where runProgram picks it up. The
    // case therefore needs pdftotext to be installed.
    const QString read = core::runProgram({"pdftotext", {"-layout", pdf, "-"}}).output;
    // Single values are looked for here, because -layout arranges columns with blanks and the
    // tab-separated rows used above would not match.
    for (const char* shown : {"0,30", "W/m²K", "18,8", "18,6", "16,9", "-11,5", "-11,6", "0,06", "4,80"})
        EXPECT_THAT(read, HasText(shown));
    EXPECT_THAT(read, AllOf(HasText("Temperaturverlauf"), HasText("Glaserdiagramm"), HasText("Tauwasserausfall")));
}

// With the other parts switched off, the summary is the one place the figures can come from. Both
// a plain wall and an element made of walls must ignore the stored values.
TEST_F(ComponentPrint, TheSummaryRecalculatesEveryElementOfAGroup) {
    addKnownWall("X");  // after the example's AW1 and AW2
    // 7.5 is far from the true 0,15, so it would show at once, in AW2's own row as well as in the
    // mean of M below.
    put(components.Element(project), {1, "AW2"}, {{"kWert", 7.5}, {"kWertnAS", 7.5}});
    // Made of both walls: its U-value is taken from fresh ones.
    put(components.Element(project), {6, "M"}, {{"Name", "Giebel"}});
    // Equal shares of AW1 with 0,23 and AW2 with 0,15 give 0,19 for M. With the stored 7.5 for AW2
    // the mean would be near 3,87.
    put(components.Mehrflaechen(project), {6, "M", 1}, {{"WaGruppe", 1}, {"WaKurzBez", "AW1"}, {"Anteil", 50}});
    put(components.Mehrflaechen(project), {6, "M", 2}, {{"WaGruppe", 1}, {"WaKurzBez", "AW2"}, {"Anteil", 50}});
    put(components.Element(project), {7, "G"}, {{"Name", "Südfassade"}});
    put(components.Gruppe(project), {7, "G", 1},
        {{"ElTyp", 1}, {"ElGruppe", 1}, {"ElKurzBez", "AW2"}, {"AnzBT", 1}, {"Breite", 8}, {"Hoehe", 2.5}});
    options = {{"bProjectDescription", false}, {"bBaustoffe", false}, {"bBauteileDet", false}};
    const QString text = textOf(print());

    EXPECT_THAT(text, HasText("Kalksandstein mit 20 cm WDVS\tAW2\t349,4\t0,15\t0,00\t0,15"));
    EXPECT_THAT(text, HasText("Bekannte Wand\tX\t356,4\t0,30\t0,00\t0,30"));
    // The last figure is the sum of the two before it: 2,39 + 0,10 = 2,49. The outer walls have
    // 0,00 there, so their first and last figures agree.
    EXPECT_THAT(text, HasText("Kalksandstein 11,5 cm\tIW1\t249,0\t2,39\t0,10\t2,49"));
    EXPECT_THAT(text, HasText("Giebel\tM\t349,1\t0,19\t0,00\t0,19"));
    EXPECT_THAT(text, HasText("Elementgruppe\nDidiraz-Name\tKurz-\n\tbez.\nSüdfassade\tG"));
    EXPECT_THAT(text, Not(HasText("7,50")));
}

TEST_F(ComponentPrint, MaterialsAreListedByGroupWithTheirGroupInTheContents) {
    addKnownWall();
    // Group 12 has no name of its own, and the density 999.6 shows the rounding to whole numbers:
    // it prints as 1000.
    put(components.Baustoff(project), {12, "Exot"}, {{"Lambda", 0.5}, {"DWiderstMax", 3}, {"Dichte", 999.6}});
    options = {{"bProjectDescription", false}, {"bBauteileZusFas", false}, {"bBauteileDet", false}};
    const report::Document document = print();
    const QString text = textOf(document);

    EXPECT_THAT(text, HasText("Putze\nBaustoff-Name\tDichte\tLambda\tDiff-Wid."));
    EXPECT_THAT(text, HasText("Innenputz\t1400\t0,700\t10"));
    EXPECT_THAT(text, HasText("Unbekannt\nBaustoff-Name"));  // a group outside the list
    EXPECT_THAT(text, HasText("Exot\t1000\t0,500\t3"));
    const std::vector<ContentsPath> contents = contentsOf(document);
    EXPECT_EQ(contents.front(), ContentsPath{"Baustoffe"});
    // Counting instead of searching also catches a group that is entered again for each of its
    // materials.
    for (const char* group : {"Putze", "Bauplatten", "Mauerwerk", "Wärmedämmstoffe", "Unbekannt"})
        EXPECT_EQ(std::ranges::count(contents, ContentsPath{"Baustoffe", group}), 1) << group;
}

// Each case replaces the options as a whole, so no choice carries over from the case before. The
// contents entries tell which parts were printed.
TEST_F(ComponentPrint, TheChoicesDecideWhichPartsArePrinted) {
    addKnownWall();
    const ContentsPath materials{"Baustoffe"};
    const ContentsPath summary{"Bauteile Zusammenfassung"};
    const ContentsPath details{"Bauteile detailliert"};
    const auto has = [](const std::vector<ContentsPath>& all, const ContentsPath& path) {
        return std::ranges::find(all, path) != all.end();
    };
    struct Case {
        const char* what;
        NamedValues options;
        bool materials, summary, details;
    };
    // An empty option list means the defaults, which print all three parts. Choosing the current
    // element drops materials and summary even though their own options were not switched off.
    const Case cases[] = {
        {"everything", {}, true, true, true},
        {"nothing",
         {{"bProjectDescription", false}, {"bBaustoffe", false}, {"bBauteileZusFas", false}, {"bBauteileDet", false}},
         false,
         false,
         false},
        {"the current element only", {{"eKindCat", kcActualElement}}, false, false, true},
        {"the catalogue", {{"eKindCat", kcGlobal}, {"bBauteileDet", false}}, true, true, false},
    };
    current = {project, ZQ_GR_Aussenwand, "W", false};
    for (const Case& test : cases) {
        options = test.options;
        const report::Document document = print();
        const std::vector<ContentsPath> contents = contentsOf(document);
        EXPECT_EQ(has(contents, materials), test.materials) << test.what;
        EXPECT_EQ(has(contents, summary), test.summary) << test.what;
        EXPECT_EQ(has(contents, details), test.details) << test.what;
        // With every part off the document still has its single page, and it is not empty of
        // pages.
        if (!test.materials && !test.summary && !test.details) {
            EXPECT_EQ(document.pages.size(), 1) << test.what;
        }
    }
    // ElementsAre checks the complete list, so a second group or another part would fail here: one
    // element gives the part's entry and that of its group.
    options = {{"eKindCat", kcActualElement}};
    EXPECT_THAT(contentsOf(print()), ElementsAre(details, ContentsPath{"Bauteile detailliert", "Aussenwand"}));
    // On the row for a new element no element is current: the page frame alone.
    current = {project, ZQ_GR_Aussenwand, "", false};
    const report::Document blank = print();
    EXPECT_THAT(contentsOf(blank), IsEmpty());
    EXPECT_EQ(blank.pages.size(), 1);
    current = {project, ZQ_GR_Aussenwand, "W", false};
    // The same group exists in project and catalogue; the project's known wall must be absent when
    // the catalogue is printed.
    options = {{"eKindCat", kcGlobal}, {"bBaustoffe", false}};
    const QString catalogue = textOf(print());
    EXPECT_THAT(catalogue, AllOf(HasText("Dämmziegel 36,5 cm"), Not(HasText("Bekannte Wand"))));
}

// The options are numbers in which 0 is off and -1 is on. Both charts together are covered by the
// known wall, which prints two.
TEST_F(ComponentPrint, TheChartsFollowTheirOptions) {
    addKnownWall();
    printCurrent(ZQ_GR_Aussenwand, "W");
    // The first pair is spelled out because the list's element type is deduced from it; the braced
    // pairs then convert to that type.
    for (const auto& [temperature, glaser] : {std::pair(0, 0), {-1, 0}, {0, -1}}) {
        options = {{"eKindCat", kcActualElement}, {"GrafikTemp", temperature}, {"GrafikGlaser", glaser}};
        const report::Document document = print();
        EXPECT_EQ(chartsIn(document), (temperature != 0) + (glaser != 0));
        EXPECT_EQ(textOf(document).contains("Glaserdiagramm"), glaser != 0);
        // The charts are an addition to the calculation: the U-value is printed whichever of them
        // is off.
        EXPECT_THAT(textOf(document), HasText("U-Wert\t0,30"));
    }
}

// Runs through all seven element groups and checks the rows whose layout differs from a wall's:
// windows, multi-surface elements and element groups.
TEST_F(ComponentPrint, DetailsRunThroughTheGroupsWithWindowsMultiSurfaceElementsAndGroups) {
    put(components.FensterTueren(project), {5, "AF1"}, {{"SchLage", 7}, {"GLKonvek", 40}});
    put(components.FensterTueren(project), {5, "AF2"}, {{"SchLage", 2}});
    put(components.Element(project), {6, "M"}, {{"Name", "Giebel"}});
    put(components.Mehrflaechen(project), {6, "M", 1},
        {{"WaGruppe", 1}, {"WaKurzBez", "AW1"}, {"Laenge", 4}, {"Breite", 2.5}, {"Flaeche", 10}, {"Anteil", 80}});
    // ZZZ names no existing element. Its line is still printed, with an empty name, the stored
    // area and share, and 0,00 for the length and width that were not set.
    put(components.Mehrflaechen(project), {6, "M", 2},
        {{"WaGruppe", 1}, {"WaKurzBez", "ZZZ"}, {"Flaeche", 2.5}, {"Anteil", 20}});
    put(components.Element(project), {7, "G"}, {{"Name", "Südfassade"}});
    put(components.Gruppe(project), {7, "G", 1},
        {{"ElTyp", 1},
         {"ElGruppe", 1},
         {"ElKurzBez", "AW1"},
         {"HiRichtu", 9},
         {"Neigung", 90},
         {"AnzBT", 1},
         {"Breite", 8},
         {"Hoehe", 2.5}});
    put(components.Gruppe(project), {7, "G", 2},
        {{"ElTyp", 2},
         {"ElGruppe", 5},
         {"ElKurzBez", "AF1"},
         {"HiRichtu", 18},
         {"AnzBT", 2},
         {"Flags", 1},
         {"Breite", 1.26},
         {"Hoehe", 1.26}});
    options = {{"bProjectDescription", false}, {"bBaustoffe", false}, {"bBauteileZusFas", false}};
    const report::Document document = print();
    const QString text = textOf(document);

    // A path of two steps is a part followed by a group, so the filter leaves the group names in
    // the order of the contents.
    QStringList groups;
    for (const ContentsPath& path : contentsOf(document))
        if (path.size() == 2)
            groups << path.back();
    EXPECT_EQ(groups, QStringList({"Aussenwand", "Innenwand", "Fußboden/Decke", "Dächer", "Fenster/Türen",
                                   "Mehrflächenelement", "Elementgruppe"}));
    EXPECT_THAT(text, HasText("Konvektivanteil\t40\t%"));
    // AF1 and AF2 were given different positions, and just one of the two may print as Aussen.
    EXPECT_EQ(text.count("Lage\tAussen"), 1);
    EXPECT_THAT(text, HasText("Kalksandstein mit 14 cm WDVS\tAW1\t4,00\t2,50\t10,00\t80,0"));
    EXPECT_THAT(text, HasText("\tZZZ\t0,00\t0,00\t2,50\t20,0"));
    EXPECT_THAT(text, HasText("Kurzbez.:\tG\tDidiraz :\tSüdfassade"));
    EXPECT_THAT(text, HasText("1\tAW\tAW1\tS\t90\t1\t8,00\t2,50\t20,00\t\t20,00\t0,23"));
    // The area is 1.26 × 1.26 = 1.5876, printed as 1,59, and the two pieces give 3.1752, printed
    // as 3,18. The direction 18 prints as an empty cell, where 9 printed as S.
    EXPECT_THAT(text, HasText("2\tAF\tAF1\t\t0\t2\t1,26\t1,26\t1,59\t-\t3,18\t1,30"));
}

/// A stored single prints as its field shows it: 11.035 is held as 11.03499..., which the grid shows as 11,04.
TEST_F(ComponentPrint, AStoredSinglePrintsTheDigitsItsFieldShows) {
    put(components.Element(project), {6, "M"}, {{"Name", "Giebel"}});
    put(components.Mehrflaechen(project), {6, "M", 1},
        {{"WaGruppe", 1}, {"WaKurzBez", "AW1"}, {"Laenge", 11.035F}, {"Breite", 1.005F}, {"Anteil", 100}});
    printCurrent(partscalc::ZQ_GR_MehrflaechenElement, "M");
    const QString text = textOf(print());
    // 1.005F is likewise held slightly below its decimal value, so rounding the held number
    // directly would give 1,00 and 11,03.
    EXPECT_THAT(text, HasText("\tAW1\t11,04\t1,01\t"));
}

/// A wall that cannot be calculated keeps what the file holds, here the values of rows never calculated.
TEST_F(ComponentPrint, AWallThatCannotBeCalculatedPrintsWhatTheFileHoldsAndNoCharts) {
    // A conductivity of 0 would mean a division by zero in thickness / conductivity. The second
    // layer below has the opposite gap, a thickness of 0.
    put(components.Baustoff(project), {1, "Luftig"}, {{"Lambda", 0}, {"DWiderstMax", 1}, {"Dichte", 1}});
    put(components.Element(project), {1, "F"}, {{"Name", "Fehlerhaft"}, {"R_Innen", 0.13}, {"R_Aussen", 0.04}});
    put(components.Wand(project), {1, "F", 1}, {{"BsGruppe", 1}, {"BSName", "Luftig"}, {"Dicke", 0.1}});
    put(components.Wand(project), {1, "F", 2}, {{"BsGruppe", 1}, {"BSName", "Kalkgipsputz"}, {"Dicke", 0}});
    printCurrent(ZQ_GR_Aussenwand, "F");
    const report::Document document = print();
    const QString text = textOf(document);

    EXPECT_THAT(text, HasText("1\tLuftig\t100,0\t0,000\t0,000\t"));
    EXPECT_THAT(text, HasText("2\tKalkgipsputz\t0,0\t0,000\t0,000\t"));
    // Infinite or undefined results must not reach the paper; the resistances stay at the 0,000 of
    // rows that were never calculated.
    EXPECT_THAT(text, Not(AnyOf(HasText("nan"), HasText("inf"))));
    EXPECT_EQ(chartsIn(document), 0);
}

// Thirty elements of three lines each fill several pages, so page breaks fall at many different
// places within the blocks. A heading or a table head must then be followed by a line on the same
// page.
TEST_F(ComponentPrint, AHeadNeverEndsAPage) {
    // The number is padded to two digits, M00 to M29, so that sorting by name keeps the counting
    // order.
    for (int i = 0; i < 30; ++i) {
        const QString name = QString("M%1").arg(i, 2, 10, QChar('0'));
        put(components.Element(project), {6, name}, {{"Name", "Giebel " + name}});
        for (int line = 1; line <= 3; ++line)
            put(components.Mehrflaechen(project), {6, name, line},
                {{"WaGruppe", 1}, {"WaKurzBez", "AW1"}, {"Flaeche", line}, {"Anteil", 100.0 / 3}});
    }
    printCurrent(partscalc::ZQ_GR_MehrflaechenElement, {});
    options = {{"bProjectDescription", false}, {"bBaustoffe", false}, {"bBauteileZusFas", false}};
    const report::Document document = print();
    ASSERT_GT(document.pages.size(), 2);
    for (const report::Page& page : document.pages) {
        // Empty lines are skipped so that the last entry is the footer and the one before it the
        // last printed line; the assertion on the size guards that index.
        const QStringList lines = page.plainText().split('\n', Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 2);
        const QString last = lines[lines.size() - 2];  // above the footer
        EXPECT_FALSE(last.startsWith("Kurzbez.:") || last.startsWith("Name\t") || last.startsWith("\t\t[m]"))
            << last.toStdString();
    }
}

TEST_F(ComponentPrint, AStoppedRunReadsNoFurtherElement) {
    addKnownWall("X");  // the third outer wall, whose stored U-value is stale
    // The dialog is used directly instead of print(), because the case needs the frame to stop it
    // from within the run.
    frmBTAusdruck_t_ dialog(data, current);
    const corelib::RecordsetPtr choices = dialog.BTPrint().ZqRsOptionen();
    for (const char* part : {"bProjectDescription", "bBaustoffe", "bBauteileZusFas"})
        choices->setValue(part, false);
    choices->update();
    printout::ReportFrame frame(dialog.ZqPrint());
    dialog.addParts(frame);
    // The callback cancels at the first page end, so the run stops before it gets to X, and the
    // document keeps the one finished page.
    frame.onPageEnd = [&] { frame.cancel(); };  // when the outer wall AW2 begins the second page
    frame.run();

    EXPECT_EQ(frame.document().pages.size(), 1);
    EXPECT_THAT(frame.document().pages[0].plainText(), HasText("AW1"));
    // The block is read again to see what is stored. A calculated and stored X would hold about
    // 0.2959 instead of its 9.99.
    components.Element(project)->readBlockOf({1, "X"});
    EXPECT_EQ(components.Element(project)->single("kWert"), 9.99F);
}

// Runs the same choices twice on the same data: first cancelled at the first page end, which must
// leave the stored values alone, then to the end, which must replace them.
TEST_F(ComponentPrint, TheDetailsStoreTheirFreshValuesOnceTheyAreDoneAndAStoppedRunNone) {
    addKnownWall("X");
    put(components.Element(project), {1, "AW1"}, {{"kWert", 7.5}});
    options = {{"bProjectDescription", false}, {"bBaustoffe", false}, {"bBauteileZusFas", false}};
    // Positions the recordset on the outer wall again before reading, so each call reports the
    // value stored at that moment.
    const auto storedU = [&](const QString& shortName) {
        components.Element(project)->readBlockOf({1, shortName});
        return components.Element(project)->single("kWert");
    };
    QByteArray before;
    {
        frmBTAusdruck_t_ dialog(data, current);
        const corelib::RecordsetPtr choices = dialog.BTPrint().ZqRsOptionen();
        for (const auto& [part, value] : options)
            choices->setValue(part, value);
        choices->update();
        printout::ReportFrame frame(dialog.ZqPrint());
        dialog.addParts(frame);
        // Taken after the dialog and its parts are set up, so the comparison covers the run alone
        // and not what the preparation may write.
        before = core::readFile(componentsPath);
        frame.onPageEnd = [&] {
            // AW1 has been calculated, but the file is written only once at the end.
            EXPECT_EQ(core::readFile(componentsPath), before);
            frame.cancel();
        };
        frame.run();
        ASSERT_THAT(frame.document().pages[0].plainText(), HasText("AW1"));
    }
    // 7.5 has an exact binary form, so the comparison for equality is sound for a single.
    EXPECT_EQ(storedU("AW1"), 7.5F);

    // The complete run also reaches X, which the cancelled one did not, and gives it the known
    // wall's 0.2959.
    print();
    EXPECT_NE(storedU("AW1"), 7.5F);
    EXPECT_NEAR(storedU("X"), 0.2959, 5e-5);
    EXPECT_NE(core::readFile(componentsPath), before);
}

// Converts each group 1 to 7 to its step and back, which proves that no two groups share a step
// without fixing the step numbers. Outside that range the two directions answer differently:
// lastBauteilStep gives the unknown group, while group 0 and step 8 throw.
TEST(PrintSteps, ConvertToElementGroupsAndBack) {
    for (int group = 1; group <= 7; ++group)
        EXPECT_EQ(CBTPrint_t_::BTBauteilStepToBtElemGroup(CBTPrint_t_::BtElemGroupToBTBauteilStep(group)), group);
    EXPECT_EQ(CBTPrint_t_::BTBauteilStepToBtElemGroup(lastBauteilStep), partscalc::ZQ_GR_Unbekannt);
    EXPECT_THROW(CBTPrint_t_::BtElemGroupToBTBauteilStep(0), core::Error);
    EXPECT_THROW(CBTPrint_t_::BTBauteilStepToBtElemGroup(8), core::Error);
}

}  // namespace
}  // namespace partsmod
