/*
 * Checks the printed energy certificate at two levels: some tests run the whole print and read it
 * back as PDF text or as the pages and contents entries of the laid-out document, others call
 * gatherCertificate and look at the facts before any layout. A test usually changes rows of the
 * project or chooses options first, and then takes the results of calcEnEVAll as its expected
 * numbers. The document under test is what run() laid out, so options and row changes have to come
 * before that call. Checks by line of text depend on pdfText keeping neighbouring columns on one
 * line.
 */
#include "energymod/hub/vocabulary.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/certificate/certificate_facts.h"
#include "energymod/reports/certificate/certificate_reports.h"
#include "platform/core/process.h"
#include "platform/report/export/export.h"
#include "print_fixture.h"

namespace energymod {
namespace {

using testing::HasSubstr;

// Exports to a real file, because pdftotext reads the finished PDF. The -layout switch keeps texts
// that stand side by side on one output line, which the tests that filter lines by a caption need,
// and "-" sends the text to standard output.
std::string pdfText(const report::Document& document) {
    const QString path = testing_support::tempPath("Ausweis.pdf");
    report::exportDocument(document, report::Format::Pdf, path);
    // When OMNIVAR_KEEP_PDF names a path, the PDF is left there for a look at it. QFile::copy does
    // not overwrite an existing file, hence the remove before it. With several calls in one test
    // run the last PDF is the one that stays.
    if (const QString keep = qEnvironmentVariable("OMNIVAR_KEEP_PDF"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(path, keep);
    }
    return core::runProgram({"pdftotext", {"-layout", path, "-"}}).output.toStdString();
}

/// Every row of the table, values and keys.
std::vector<corelib::Values> rowsOf(const corelib::RecordsetPtr& shared) {
    // The walk below moves the recordset's position, so it is made on a clone and not on the
    // shared recordset that the caller passed.
    const corelib::RecordsetPtr table = shared->clone();
    std::vector<corelib::Values> rows;
    table->readBlock(0);
    for (bool more = table->First(); more; more = table->Next())
        rows.push_back(table->Template());
    return rows;
}

// Gives the form in which the certificate prints its figures: two decimals, a decimal comma and
// points between the thousands, so 1234.5 becomes "1.234,50".
std::string number(double value) {
    return QLocale(QLocale::German).toString(value, 'f', 2).toStdString();
}

TEST_F(Printing, BothVariantsPrintTheirCertificateWithTheNumbersOfTheScreen) {
    setOptions({{"bAlleVarianten", true}, {"bErnergieAusweis", true}});
    // The entry holds two lines parted by a line break; the check for "D-12345 Berlin" below shows
    // that the second one reaches the paper.
    print.certificate().set(CertEntry::AdresseZeile3, "Hauptstr. 1\r\nD-12345 Berlin");
    std::map<QString, energycalc::VariantResults> results;
    for (const char* name : {"Standard", "Effizienz"}) {
        // The calculation works on the selected variant, so the selection has to change before
        // each call; otherwise both names would be filed with the same results.
        select(CVLIndizes_t_(name));
        results[name] = data->calcEnEVAll().value();
    }
    run();
    const std::string text = pdfText(document);
    for (const auto& [name, result] : results) {
        SCOPED_TRACE(name.toStdString());
        // A braced list in a range-for needs a single element type, so fAUmfass is cast to double
        // to stand beside the others.
        for (const double value : {result.primaryEnergy.maximum, result.primaryEnergy.specific, result.maximumHT,
                                   result.specificHT, static_cast<double>(result.fAUmfass)})
            EXPECT_THAT(text, HasSubstr(number(value)));
    }
    EXPECT_THAT(text, HasSubstr(std::string("Energiebedarfsausweis nach §13 Energieeinsparverordnung")));
    EXPECT_THAT(text, HasSubstr(std::string("kWh/m²a")));
    EXPECT_THAT(text, HasSubstr(std::string("Erdgas H")));
    EXPECT_THAT(text, HasSubstr(std::string("D-12345 Berlin")));
    // The heat demand certificate is the counterpart for low inside temperatures and must not
    // appear beside this one.
    EXPECT_THAT(text, testing::Not(HasSubstr(std::string("Wärmebedarfsausweis"))));

    QStringList entries;
    for (const report::ContentsEntry& entry : document.contents)
        entries << entry.path.join(" > ");
    // With all variants chosen, the certificate is entered one level below its variant. The
    // superset check leaves room for other contents entries.
    EXPECT_THAT(entries, testing::IsSupersetOf({"Variante Standard > " + zqrptEnergiebedarfsausweis_t_::title(),
                                                "Variante Effizienz > " + zqrptEnergiebedarfsausweis_t_::title()}));
}

TEST_F(Printing, TheCertificateCarriesTheCaptionsOfTheForm) {
    setOptions({{"bErnergieAusweis", true}});
    run();
    QStringList texts;
    // The captions are looked up among the laid-out text items and not in the PDF text. The
    // comparison is with the whole item, so a caption must be an item of its own and not part of a
    // longer text.
    for (const report::Page& page : document.pages)
        for (const report::Item& item : page.items)
            if (const auto* text = std::get_if<report::TextItem>(&item))
                texts << text->plainText().remove(' ');
    // The printed form keeps its own wording, which differs from the dialog's in places. Blanks are left out of the
    // comparison, as a line may break at a hyphen.
    for (const char* caption :
         {"Die Wärmeabgabe der Wärme- und Warmwasserverteilung- und Warmwasserverteilungsleitungen wurde nach Anhang "
          "5 EnEV beigefügt",
          "Nachweis nicht erforderlich, weil der Fensterflächenanteil 30% nicht überschreitet",
          "eine Befreiung nach § 17 EnEV wurde zugelassen. Sie umfasst", "Nachweise sind beigefügt",
          "Art derNutzung erneu-erbarer Energien", "pauschal mit 0,10 (Wm²*K)", "Ohne Nachweis", "Bei Wohnflächen"})
        EXPECT_TRUE(texts.contains(QString(caption).remove(' '))) << caption;
    // Written without blanks because the collected texts have lost theirs; spelled with blanks,
    // the check would hold whatever the form prints.
    EXPECT_FALSE(texts.contains("Bescheidesindbeigefügt"));
}

TEST_F(Printing, EverythingForBothVariantsPrintsInOrderAndStoresNothing) {
    chooseEverything();
    // Both tables are copied in full before the run and compared afterwards, so a value that the
    // print pass wrote back to a variant or a strand would show as a difference.
    const std::vector<corelib::Values> variants = rowsOf(data->Variante());
    const std::vector<corelib::Values> strands = rowsOf(data->Strang());
    run();
    EXPECT_EQ(rowsOf(data->Variante()), variants);
    EXPECT_EQ(rowsOf(data->Strang()), strands);

    ASSERT_GE(document.contents.size(), 2u);
    EXPECT_EQ(document.contents[0].path, report::ContentsPath{"Projektbeschreibung"});
    EXPECT_EQ(document.contents[1].path, report::ContentsPath{"Projektdaten"});
    for (const QString variant : {"Variante Standard", "Variante Effizienz"}) {
        SCOPED_TRACE(variant.toStdString());
        // Collects the second level of this variant's entries in the order of the contents,
        // leaving out the top-level parts and those of the other variant.
        QStringList order;
        for (const report::ContentsEntry& entry : document.contents)
            if (entry.path.size() == 2 && entry.path[0] == variant)
                order << entry.path[1];
        const QStringList expected{
            "Daten und allgem. Ergebnisse",         "Grafik",           "Monatsbilanzen",         "Bauteile",
            zqrptEnergiebedarfsausweis_t_::title(), "Anlagenbewertung", "Trinkwasser - Strang 1", "Heizung - Strang 1"};
        // Each title is searched for behind the one found before it, so other entries may stand
        // between them but the order must hold. A missing title gives -1 and fails, while the
        // maximum keeps the old position: finds at 0, -1 and 3 move it to 0, 0 and 3, and the
        // later titles are still checked.
        qsizetype at = -1;
        for (const QString& title : expected) {
            const qsizetype found = order.indexOf(title, at + 1);
            EXPECT_GT(found, at) << title.toStdString();
            at = std::max(at, found);
        }
    }
    // The returned text is not looked at here. The call takes the full printout through the PDF
    // export and, with the environment variable set, leaves a copy of it.
    pdfText(document);
    // Every page has something on it besides its header and footer: rows or a chart.
    for (const report::Page& page : document.pages)
        EXPECT_TRUE(
            page.plainText().count('\n') > 2 ||
            std::ranges::any_of(
                page.items, [](const report::Item& item) { return std::holds_alternative<report::ChartItem>(item); }))
            << page.plainText().toStdString();
}

// Plant assessment is chosen as well, yet at low inside temperature neither primary energy nor the
// plant's expenditure factor may appear.
TEST_F(Printing, LowInsideTemperatureGetsTheHeatDemandCertificate) {
    setOptions({{"bErnergieAusweis", true}, {"bAnlage", true}});
    testing_support::put(data->Projekt(), {1}, {{"eAnforderung", energycalc::EV_NiedrigeTemperatur}});
    const energycalc::VariantResults results = data->calcEnEVAll().value();
    run();
    const std::string text = pdfText(document);
    EXPECT_THAT(text, HasSubstr(std::string("Wärmebedarfsausweis nach § 13 Energieeinsparverordnung")));
    EXPECT_THAT(text, HasSubstr(number(results.specificHT)));
    EXPECT_THAT(text, HasSubstr(std::string("Transmissionswärmeverlusts")));
    for (const char* absent : {"Energiebedarfsausweis", "Primärenergie", "Anlagenaufwandszahl"})
        EXPECT_THAT(text, testing::Not(HasSubstr(std::string(absent))));
    ASSERT_FALSE(document.contents.empty());
    // The certificate is the last entry, so the chosen assessment adds nothing after it. The path
    // has one level because a single variant is printed.
    EXPECT_EQ(document.contents.back().path, report::ContentsPath{zqrptWaermebedarfsausweis::title()});
}

TEST_F(Printing, ThermalBridgeBoxesTickEveryKindAmongTheVariantsFacades) {
    const corelib::RecordsetPtr facades = data->EVCalc().Fassade()->clone();
    ASSERT_TRUE(facades->readBlockOf({"Standard"}));
    // Two facades are needed, as each of the two kinds below is given to a different one.
    ASSERT_GE(facades->BlockSize(), 2);
    facades->First();
    facades->setValue("eBruecken", energycalc::BrueckenBerechnet);
    // The row is written back before Next() moves on, so that the change belongs to the facade
    // just edited.
    facades->update();
    facades->Next();
    facades->setValue("eBruecken", energycalc::BrueckenOhneNachweis);
    facades->update();
    // Both ticks are expected together: the facts are gathered over the facades of the variant,
    // and one kind does not displace the other.
    const CertificateFacts facts = gatherCertificate(print, data->calcEnEVAll().value());
    EXPECT_TRUE(facts.bridges.flat10);
    EXPECT_TRUE(facts.bridges.detailed);
}

TEST_F(Printing, TheVentilationTicksFollowTheVariantsKindOfVentilation) {
    // As if the entries had been made while a variant with a ventilation system was current: window ventilation is
    // ticked beside them, and they are printed as they stand.
    print.certificate().set(CertEntry::MindestluftMech, true);
    // The second and third members are the expected ticks. The mechanical one stays true even
    // without a ventilation system, as it comes from the entry set above, while the window tick
    // changes with the variant.
    const struct {
        int kind;
        bool windows;
        bool mechanical;
    } cases[] = {{energycalc::EV_KeineAnlage, true, true},
                 {energycalc::EV_AbluftAnlage, false, true},
                 {energycalc::EV_ZuUndAbluftAnlage, false, true}};
    for (const auto& each : cases) {
        testing_support::put(data->Variante(), {"Standard"}, {{"eLuftAnlage", each.kind}});
        const CertificateFacts facts = gatherCertificate(print, data->calcEnEVAll().value());
        EXPECT_EQ(facts.windowVentilation, each.windows) << each.kind;
        EXPECT_EQ(facts.mechanicalVentilation, each.mechanical) << each.kind;
    }
}

TEST_F(Printing, APostcodeOfLettersStaysOnOneLineOfTheCertificate) {
    // The project is closed while its file is edited through a separate connection, and opened
    // again afterwards so that the print reads the changed address.
    close();
    {
        // The lease lives in this inner block, so it has ended before open() is called.
        const corehub::ConnectionLease project(applib::CZqGlobals().ZqDbContainer(),
                                               file.sProjectPfad + "/Haus_PR.zq3");
        testing_support::put(project->getTable("AdressKartei"), {"Projekt"}, {{"Plz", "SW1A 1AA"}, {"Ort", "London"}});
    }
    open();
    setOptions({{"bErnergieAusweis", true}});
    run();
    const QStringList lines = QString::fromStdString(pdfText(document)).split('\n');
    const QStringList addressLines = lines.filter("PLZ, Ort");
    ASSERT_FALSE(addressLines.isEmpty());
    // The blank inside the postcode is a place where a line could break; the whole of it must
    // stand on the same line as its caption.
    EXPECT_THAT(addressLines.first(), testing_support::HasText("SW1A 1AA"));
}

TEST_F(Printing, WithoutAssessedPlantsThePrimaryEnergyAndTheFactorStayEmpty) {
    select(CVLIndizes_t_("Standard"));
    data->EVCalc4701().setVariante("Standard");
    data->EVCalc4701().killAnlage(plant::allPlants);
    const energycalc::VariantResults results = data->calcEnEVAll().value();
    const CertificateFacts facts = gatherCertificate(print, results);
    // These facts are tested for being present, not for their value: a primary energy of 0 would
    // count as filled in and fail here.
    EXPECT_FALSE(facts.primary || facts.expenditureFactor || facts.carriers);

    setOptions({{"bErnergieAusweis", true}});
    run();
    const QStringList lines = QString::fromStdString(pdfText(document)).split('\n');
    // The permitted maximum stands on the line of the calculated value, and e_P on the line of its caption; the
    // final energy of the carriers has a line for each unit.
    QStringList unfilled{lines.filter(QString::fromStdString(number(results.primaryEnergy.maximum))).value(0),
                         lines.filter("Anlagenaufwandszahl").value(0)};
    for (const char* unit : {"kWh/a", "kWh/(m³a)", "kWh/(m²a)"}) {
        const QStringList withUnit = lines.filter(unit);
        EXPECT_FALSE(withUnit.isEmpty()) << unit;
        unfilled << withUnit;
    }
    for (const QString& line : unfilled) {
        EXPECT_FALSE(line.isEmpty());
        // A figure that was not calculated has to stay blank; printed as zero it would read as a
        // result.
        EXPECT_FALSE(line.contains("0,00")) << line.toStdString();
    }
}

TEST_F(Printing, PlantsWhoseBoilerProductIsMissingPrintNoPrimaryEnergyNorVerdict) {
    select(CVLIndizes_t_("Standard"));
    // Shows that the figure is there beforehand, so that its absence further down is due to the
    // changed boiler.
    ASSERT_TRUE(gatherCertificate(print, data->calcEnEVAll().value()).primary);
    // The heating boiler's catalogue product is gone, as after its maker's short name was typed over.
    plant::C4701Variante& plants = data->EVCalc4701();
    // Variant and plant are chosen first, because getAktStrang() refers to the current one.
    ASSERT_TRUE(plants.setVariante("Standard"));
    ASSERT_TRUE(plants.setAnlage(plant::PlantKind::Heating));
    const auto strand = plants.getAktStrang();
    const auto boiler = strand->Erzeuger.first<plant::C4701Kessel>();
    ASSERT_TRUE(boiler);
    // The basis is switched to the catalogue, so that the boiler depends on the product named by
    // the key set next.
    boiler->CalcValue = plant::Basis::Catalogue;
    boiler->setProductKey({"7", 1, 1});
    // The edits are made on objects in memory; they are stored before the calculation runs again.
    strand->saveXMLInDatabase();

    const energycalc::VariantResults results = data->calcEnEVAll().value();
    // The stored factor is above zero even though the product is missing, so a positive feP alone
    // does not tell that the plants were assessed.
    EXPECT_GT(data->Variante()->single("feP"), 0) << "the pass stores its factor as ever";
    const CertificateFacts facts = gatherCertificate(print, results);
    EXPECT_FALSE(facts.primary || facts.expenditureFactor || facts.carriers);
    // The permitted maximum does not depend on the plants and stays on the certificate.
    EXPECT_TRUE(facts.primaryMaximum);

    setOptions({{"bVariante", true}, {"bErnergieAusweis", true}});
    run();
    const QStringList lines = QString::fromStdString(pdfText(document)).split('\n');
    EXPECT_FALSE(lines.filter("nicht berechnet").isEmpty());
    for (const QString& line : lines.filter("Anlagenaufwandszahl"))
        EXPECT_FALSE(line.contains(QRegularExpression("\\d,\\d"))) << line.toStdString();
}

TEST_F(Printing, ATypedFactorPrintsWithItsPrimaryEnergyButLeavesTheCarriersEmpty) {
    select(CVLIndizes_t_("Standard"));
    data->EVCalc4701().setVariante("Standard");
    ASSERT_TRUE(gatherCertificate(print, data->calcEnEVAll().value()).carriers);
    testing_support::put(data->Variante(), {"Standard"},
                         {{"eFlag", data->Variante()->integer("eFlag") | energycalc::EV_ePUser}, {"feP", 1.25}});
    const energycalc::VariantResults results = data->calcEnEVAll().value();
    // The two questions part here: a typed factor makes e_P known without the plants having been
    // assessed.
    EXPECT_TRUE(ePKnown(*data->Variante()));
    EXPECT_FALSE(plantsAssessed(*data->Variante()));
    const CertificateFacts facts = gatherCertificate(print, results);
    ASSERT_TRUE(facts.expenditureFactor && facts.primary);
    EXPECT_FLOAT_EQ(*facts.expenditureFactor, 1.25F);
    EXPECT_DOUBLE_EQ(*facts.primary, results.primaryEnergy.specific);
    EXPECT_GT(*facts.primary, 0);
    // The plants were not assessed: their final energy by carrier, and a share nobody entered, are no results.
    EXPECT_FALSE(facts.carriers);
    EXPECT_FALSE(facts.renewableShare);
}

TEST_F(Printing, TheLivingAreaReadsTheGermanNumberForms) {
    // Surrounding blanks are dropped, the point groups thousands and the comma starts the
    // decimals. The third text is the typographic minus sign U+2212 followed by 50, as the escape
    // takes exactly four digits. Empty text gives 0, and so does "etwa 80", from which no 80 is
    // picked out.
    for (const auto& [typed, area] : std::vector<std::pair<QString, float>>{
             {" 123,5 ", 123.5F}, {"1.234,5", 1234.5F}, {"\u221250", -50}, {"", 0}, {"etwa 80", 0}}) {
        print.certificate().set(CertEntry::ObjektbeschrWohnflaeche, typed);
        EXPECT_FLOAT_EQ(livingAreaOf(print), area) << typed.toStdString();
    }
}

TEST_F(Printing, PrimaryEnergyIsPerVolumeForOtherBuildings) {
    testing_support::put(data->Projekt(), {1}, {{"eGebaeudeart", energycalc::EV_BueroVerwaltung}});
    const energycalc::VariantResults results = data->calcEnEVAll().value();
    const CertificateFacts facts = gatherCertificate(print, results);
    EXPECT_EQ(facts.primaryUnit, "kWh/m³a");
    EXPECT_EQ(facts.kindText, "Büro-/Verwaltungsgebäude");
    testing_support::put(data->Projekt(), {1}, {{"eGebaeudeart", 5}});
    // The results from before the change are passed again on purpose: the text for the kind of
    // building follows the project row as it stands at the call, not the calculation.
    EXPECT_EQ(gatherCertificate(print, results).kindText, "Wohngebäude");
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(Printing, AVariantWithoutComponentsHasNoTransmissionNorLimitsOnItsCertificate) {
    // The variant gets a volume but no components.
    testing_support::put(data->Variante(), {"Leer"}, {{"fVolumen", 500}, {"OrderNum", 3}});
    select(CVLIndizes_t_("Leer"));
    const CertificateFacts facts = gatherCertificate(print, data->calcEnEVAll().value());
    // The values are joined by "or", so a single one that is present fails the check.
    EXPECT_FALSE(facts.transmission || facts.transmissionMaximum || facts.primaryMaximum);
    // The counterpart: for a variant with components the same three facts are filled in.
    select(CVLIndizes_t_("Standard"));
    const CertificateFacts standard = gatherCertificate(print, data->calcEnEVAll().value());
    EXPECT_TRUE(standard.transmission && standard.transmissionMaximum && standard.primaryMaximum);
}

}  // namespace
}  // namespace energymod
