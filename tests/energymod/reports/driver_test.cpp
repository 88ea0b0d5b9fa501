/*
 * Checks which parts the print driver chooses, for which variants and in which order. The
 * Drucke... queries are asked directly after options and project rows have been set, and
 * CreateZqDsVariante is judged by the list it leaves behind. Whole runs use the makers of
 * namedParts, which print a bare heading, so the contents entries alone tell which step ran for
 * which variant and strand. Options and rows must be in place before a query or a run.
 */
#include "energymod/plant/strand/strand.h"
#include "platform/report/report.h"
#include "print_fixture.h"

namespace energymod {
namespace {

using testing::ElementsAre;
using testing::Field;

// Compares the name alone, so a list can be checked for its members and their order without
// spelling out the other fields.
auto named(const char* name) {
    return Field(&PrintedVariant::Variante, QString(name));
}

TEST_F(Printing, CertificateAndAssessmentFollowRegionTemperatureAndTypedFigure) {
    // Zone, requirement and typed figure are the input; the last three members are the expected
    // answers of the driver.
    struct Case {
        int zone;
        int requirement;
        bool typedFigure;
        bool normal, low, assessment;
    };
    // A typed figure takes away the normal certificate and the assessment, but not the certificate
    // for low temperature. In zone 3 the assessment is left without a certificate.
    const Case cases[] = {
        {0, energycalc::EV_NormaleTemperatur, false, true, false, true},
        {0, energycalc::EV_NormaleTemperatur, true, false, false, false},
        {0, energycalc::EV_NiedrigeTemperatur, false, false, true, false},
        {0, energycalc::EV_NiedrigeTemperatur, true, false, true, false},
        {3, energycalc::EV_NormaleTemperatur, false, false, false, true},
    };
    setOptions({{"bErnergieAusweis", true}, {"bAnlage", true}});
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.zone << " " << test.requirement << " " << test.typedFigure);
        testing_support::put(data->Projekt(), {1}, {{"eZone", test.zone}, {"eAnforderung", test.requirement}});
        const int flags = data->Variante()->integer("eFlag");
        // The cases share one row of the table, so the bit is set or cleared explicitly and the
        // other flags are kept. The second case sets it; without the clearing, the third would
        // still carry it.
        testing_support::put(
            data->Variante(), {"Standard"},
            {{"eFlag", test.typedFigure ? flags | energycalc::EV_ePUser : flags & ~energycalc::EV_ePUser}});
        EXPECT_EQ(print.DruckeEnBeAuswNormTemp(), test.normal);
        EXPECT_EQ(print.DruckeEnBeAuswNiedTemp(), test.low);
        EXPECT_EQ(print.DruckeAnlagenbewertung(), test.assessment);
    }
}

TEST(PrintDriver, FreeWithoutInitFailsWithTheDialectsErrorOfAnUninitialisedDocument) {
    // No project is opened and no fixture used, as the test is about a driver on which nothing but
    // the constructor has run.
    CEVPrint_t_ unopened;
    try {
        unopened.Free();
        // Reached when Free() returns without an error, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "Free without Init";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "ZqXml not initialized");
    }
}

TEST_F(Printing, DependentChoicesNeedTheirLeadingOne) {
    // The comparison, the chart and the heat details are chosen here without the choices they
    // depend on, while the strand details have theirs, bAnlage, and are printed.
    setOptions({{"bVergleich", true},
                {"bVarianteGrafik", true},
                {"bTransWaerme", true},
                {"bAnlageDetail", true},
                {"bAnlage", true}});
    EXPECT_FALSE(print.DruckeVariantenvergleich());
    EXPECT_FALSE(print.DruckeVariantenGrafik());
    EXPECT_FALSE(print.DruckeMonatsbilanzenDetails());
    EXPECT_TRUE(print.DruckeDetStrang());
    // Names just the leading choices: setOptions leaves options it is not given as they were, so
    // the dependent ones from above are still chosen and now take effect.
    setOptions({{"bProjektdaten", true}, {"bVariante", true}});
    EXPECT_TRUE(print.DruckeVariantenvergleich());
    EXPECT_TRUE(print.DruckeVariantenGrafik());
}

TEST_F(Printing, VariantListHoldsAllByOrderTheSelectedOneOrTheLastInOrder) {
    const auto order = [&](std::initializer_list<std::pair<const char*, int>> numbers) {
        for (const auto& [name, number] : numbers)
            testing_support::put(data->Variante(), {name}, {{"OrderNum", number}});
    };
    // The numbers run against the order of the names and of the calls: 10, 20, 30 puts Effizienz
    // first, then Standard, then Dritte.
    order({{"Standard", 20}, {"Effizienz", 10}, {"Dritte", 30}});
    setOptions({{"bAlleVarianten", true}});
    print.CreateZqDsVariante();
    EXPECT_THAT(print.ZqDsVariante(), ElementsAre(named("Effizienz"), named("Standard"), named("Dritte")));

    setOptions({{"bAlleVarianten", false}});
    select(CVLIndizes_t_("Standard"));
    print.CreateZqDsVariante();
    EXPECT_THAT(print.ZqDsVariante(), ElementsAre(named("Standard")));

    // Without a selection, as on the project node, the variant of the greatest number, of equal ones the first,
    // whichever variant the window stood on.
    order({{"Standard", 7}, {"Effizienz", 3}, {"Dritte", 7}});
    // An empty index stands for no selection.
    selected = CVLIndizes_t_();
    for (const char* current : {"Standard", "Effizienz"}) {
        // Places the window's recordset on a variant that is not the expected one, so a driver
        // that simply took the current row would be found out in both rounds.
        ASSERT_TRUE(data->Variante()->readBlockOf({current}));
        print.CreateZqDsVariante();
        // Stops the test here if the list is empty, as the next lines read its first element.
        ASSERT_EQ(print.ZqDsVariante().size(), 1u) << current;
        EXPECT_EQ(print.ZqDsVariante()[0].OrderNum, 7) << current;
        EXPECT_EQ(print.ZqDsVariante()[0].Variante, "Dritte") << current;  // the block is in the order of the names
    }
}

TEST_F(Printing, CarrierDemandIsRelatedOnlyToDivisorsAboveZero) {
    // The volume is not a parameter of CalcEnergietraeger; it comes from the variant, so it is set
    // to zero there.
    testing_support::put(data->Variante(), {"Standard"}, {{"fVolumen", 0.0f}});
    // The -1 marks a result that was not written, which a 0 could not do.
    float perVolume = -1;
    float perUsefulArea = -1;
    float perLivingArea = -1;
    // With 3000 of demand and 150 of useful area the second result is 3000 / 150 = 20. Volume and
    // living area are zero, so those two results keep their -1 and no division by zero takes
    // place.
    print.CalcEnergietraeger(3000, 150, 0, perVolume, perUsefulArea, perLivingArea);
    EXPECT_EQ(perVolume, -1.0f);
    EXPECT_EQ(perUsefulArea, 20.0f);
    EXPECT_EQ(perLivingArea, -1.0f);
}

/// A part that tells by its text where it printed, and what it was given.
std::map<StepsKL_t_, MakeReport> namedParts() {
    std::map<StepsKL_t_, MakeReport> parts;
    const auto add = [&](StepsKL_t_ step, const QString& title) {
        // The title is captured by value, since the maker is called long after add() has returned.
        parts[step] = [title](PrintContext& context) {
            auto part = std::make_unique<report::Report>();
            QString text = title;
            // The strand is null for parts that do not belong to one; for the others its name is
            // added, as in "Heizung Strang 1".
            if (context.Strang)
                text += " " + context.Strang->Bezeichnung;
            // The path received from the driver is put in front, so the entry lands under its
            // variant when the driver set one and at the top level otherwise.
            part->addHeading(text, context.sTOCPath + report::ContentsPath{text});
            return part;
        };
    };
    // There is no maker for a plant as a whole, such as sklHAnlage, so the sheets of the strands
    // are printed unless a test adds one.
    add(sklProjektDaten, "Projektdaten");
    add(sklVariante, "Variante");
    add(sklMonatsbilanzen, "Monatsbilanz");
    add(sklFassaden, "Bauteile");
    add(sklEnergiebedarfsausweis, "Energiebedarfsausweis");
    add(sklWaermebedarfsausweis, "Wärmebedarfsausweis");
    add(sklBewEing, "Anlagenbewertung");
    add(sklTWErgebWE, "Trinkwasser");
    add(sklLErgebWE, "Lüftung");
    add(sklHErgebWE, "Heizung");
    return parts;
}

TEST_F(Printing, EachVariantPrintsItsPartsInOrderUnderItsOwnContentsEntry) {
    setOptions({{"bProjectDescription", false},
                {"bAlleVarianten", true},
                {"bProjektdaten", true},
                {"bVariante", true},
                {"bMonatsbilanz", true},
                {"bFassaden", true},
                {"bErnergieAusweis", true},
                {"bAnlage", true},
                {"bAnlageDetail", true}});
    // A typed heating demand is marked on one variant alone, so the same run shows the full and
    // the shortened sequence.
    testing_support::put(data->Variante(), {"Effizienz"},
                         {{"eFlag", data->Variante()->integer("eFlag") | energycalc::EV_QHUser}});
    run(namedParts());
    QStringList titles;
    for (const report::ContentsEntry& entry : document.contents)
        titles << entry.path.join(" > ");
    // ElementsAre demands the exact list: the project data once, ahead of the variants, and then
    // all parts of one variant before those of the next.
    EXPECT_THAT(titles,
                ElementsAre("Projektdaten", "Variante Standard > Variante", "Variante Standard > Monatsbilanz",
                            "Variante Standard > Bauteile", "Variante Standard > Energiebedarfsausweis",
                            "Variante Standard > Anlagenbewertung", "Variante Standard > Trinkwasser Strang 1",
                            "Variante Standard > Heizung Strang 1",
                            // A typed heating demand leaves out the balance and the facades.
                            "Variante Effizienz > Variante", "Variante Effizienz > Energiebedarfsausweis",
                            "Variante Effizienz > Anlagenbewertung", "Variante Effizienz > Trinkwasser Strang 1",
                            "Variante Effizienz > Lüftung Strang 1", "Variante Effizienz > Heizung Strang 1"));
}

TEST_F(Printing, ACancelledRunStopsInsideTheVariantAndTheNextRunStartsAfresh) {
    setOptions(
        {{"bProjectDescription", false}, {"bAlleVarianten", true}, {"bVariante", true}, {"bMonatsbilanz", true}});
    // The test owns its frame instead of using run(), because it has to cancel it and start the
    // same sequence a second time.
    printout::ReportFrame frame(service);
    std::map<StepsKL_t_, MakeReport> parts = namedParts();
    bool cancelOnce = true;
    // The original maker is copied into the lambda before the entry is overwritten. Looking it up
    // in the map at call time would find this lambda again and recurse without end.
    parts[sklVariante] = [&, variant = parts[sklVariante]](PrintContext& context) {
        // As the preview's close button does while the first variant is being laid out.
        if (std::exchange(cancelOnce, false))
            frame.cancel();
        return variant(context);
    };
    addReportSequence(frame, print, parts);
    // Reads the document afresh at each call, as it differs after the two runs.
    const auto titles = [&] {
        QStringList titles;
        for (const report::ContentsEntry& entry : frame.document().contents)
            titles << entry.path.join(" > ");
        return titles;
    };
    frame.run();
    EXPECT_TRUE(frame.isCancelled());
    // Neither the next part of the first variant nor anything of the second may follow the
    // cancelled step.
    EXPECT_THAT(titles(), testing::Not(testing::Contains(testing_support::HasText("Monatsbilanz"))));
    EXPECT_THAT(titles(), testing::Not(testing::Contains(testing_support::HasText("Effizienz"))));
    frame.run();
    // The last part of the last variant is there, so the second run went through to the end and
    // the cancellation did not carry over.
    EXPECT_THAT(titles(), testing::Contains("Variante Effizienz > Monatsbilanz"));
}

TEST_F(Printing, AReportOfAPlantTakesThePlaceOfItsStrandSheets) {
    setOptions({{"bProjectDescription", false}, {"bAnlage", true}, {"bAnlageDetail", true}});
    std::map<StepsKL_t_, MakeReport> parts = namedParts();
    // A maker for the heating plant as a whole is added to those for its strands.
    parts[sklHAnlage] = [](PrintContext& context) {
        auto part = std::make_unique<report::Report>();
        part->addHeading("Heizung", context.sTOCPath + report::ContentsPath{"Heizung als Ganzes"});
        return part;
    };
    run(parts);
    QStringList titles;
    for (const report::ContentsEntry& entry : document.contents)
        titles << entry.path.join(" > ");
    // "Heizung Strang 1" is gone in favour of the whole plant, while hot water, which has no such
    // maker, keeps its strand sheet.
    EXPECT_THAT(titles, ElementsAre("Anlagenbewertung", "Trinkwasser Strang 1", "Heizung als Ganzes"));
}

TEST_F(Printing, ASingleVariantPrintsAtTheTopLevel) {
    setOptions({{"bProjectDescription", false}, {"bVariante", true}});
    run(namedParts());
    ASSERT_EQ(document.contents.size(), 1u);
    // Without all variants chosen, the path has one level and no "Variante ..." entry above it.
    EXPECT_EQ(document.contents[0].path, report::ContentsPath{"Variante"});
}

/// Every row of the table, values and keys.
std::vector<corelib::Values> rowsOf(const corelib::RecordsetPtr& shared) {
    const corelib::RecordsetPtr table = shared->clone();
    // Two such lists are equal when the rows agree in number, order and content, so added or
    // removed rows are noticed as well as changed values.
    std::vector<corelib::Values> rows;
    table->readBlock(0);
    for (bool more = table->First(); more; more = table->Next())
        rows.push_back(table->Template());
    return rows;
}

TEST_F(Printing, ABackslashInAVariantsNameStaysInItsContentsLevel) {
    // The number 99 sorts this variant to the end, which is why its entry is expected at index 2
    // of three.
    testing_support::put(data->Variante(), {"Haus\\Nord"}, {{"OrderNum", 99}});
    setOptions({{"bProjectDescription", false}, {"bAlleVarianten", true}, {"bVariante", true}});
    run(namedParts());
    ASSERT_EQ(document.contents.size(), 3u);
    // The path is a list of levels: the backslash belongs to the name and must not split it into
    // two.
    EXPECT_EQ(document.contents[2].path, (report::ContentsPath{"Variante Haus\\Nord", "Variante"}));
}

TEST_F(Printing, PrintingStoresNothingButTheWholeCalculation) {
    setOptions({{"bAlleVarianten", true}, {"bErnergieAusweis", true}, {"bAnlage", true}, {"bAnlageDetail", true}});
    // Both variants are calculated beforehand, so the tables already hold what the calculation
    // stores. A difference after the run then comes from the printing.
    for (const char* name : {"Standard", "Effizienz"}) {
        select(CVLIndizes_t_(name));
        data->calcEnEVAll();
    }
    const std::vector<corelib::Values> variants = rowsOf(data->Variante());
    const std::vector<corelib::Values> strands = rowsOf(data->Strang());
    run(namedParts());
    EXPECT_EQ(rowsOf(data->Variante()), variants);
    EXPECT_EQ(rowsOf(data->Strang()), strands);
}

}  // namespace
}  // namespace energymod
