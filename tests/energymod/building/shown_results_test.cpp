// What the results page, the result box, the variant's report and the certificate show of what was not worked out:
// nothing, never a 0. A limit is shown only where one applies, the balance only where it was made.
#include "energymod/hub/vocabulary.h"
#include "energymod/pages/plant/results/sheet.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/certificate/certificate_facts.h"
#include "energymod/reports/driver/print_driver.h"
#include "energymod/reports/project/project_reports.h"
#include "pages_fixture.h"

#include <QRadioButton>
#include <QRegularExpression>

namespace energymod {
namespace {

using namespace energycalc;

/// What the boxes of the primary energy and of H'_T show: its limit and its calculated value.
struct Shown {
    QString primaryLimit;
    QString primary;
    QString transmissionLimit;

    bool operator==(const Shown&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& shown) {
        return out << "QP max \"" << shown.primaryLimit.toStdString() << "\", QP \"" << shown.primary.toStdString()
                   << "\", HT'max \"" << shown.transmissionLimit.toStdString() << "\"";
    }
};

/// Whether each box holds a figure; an empty box stays empty.
Shown filled(const Shown& shown) {
    const auto mark = [](const QString& text) { return text.trimmed().isEmpty() ? QString() : QString("x"); };
    return {mark(shown.primaryLimit), mark(shown.primary), mark(shown.transmissionLimit)};
}

QString cellOf(const std::optional<double>& value) {
    return value ? QString::number(*value) : QString();
}

class ShownResults : public BuildingPages {
protected:
    /// The example anew, changed by `change`, with the results of its variant "Standard".
    void open(const std::function<void(CData_t_&)>& change) {
        opened.reset();
        SetUp();
        change(data());
        openResults(CVLIndizes_t_("Standard"));
        results_ = data().calcEnEVAll().value();
    }

    Shown inResultBox() const {
        const auto& page = get<QWidget>("CEVUC4108VarianteErg");
        // The results page has boxes of the same names.
        const auto text = [&](const char* name) {
            for (const QLineEdit* edit : window().findChildren<QLineEdit*>(name))
                if (!page.isAncestorOf(edit))
                    return edit->text();
            return QString("no box ") + name;
        };
        return {text("zqtbJPZulHWert"), text("zqtbJPBereWert"), text("zqtbSPZulHWert")};
    }

    Shown onResultsPage() const {
        const auto& page = get<QWidget>("CEVUC4108VarianteErg");
        const auto text = [&](const char* name) { return testing_support::control<QLineEdit>(page, name).text(); };
        return {text("zqtbJPZulHWert"), text("zqtbJPBereWert"), text("zqtbSPZulHWert")};
    }

    /// The value that the variant's report prints between `caption` and `unit`.
    QString printed(const QString& caption, const QString& unit) const {
        zqrptVarianten_t_ report(data(), {}, results_);
        report.run();
        const QString page = report.document().pages.at(0).plainText();
        const QRegularExpression row(QRegularExpression::escape(caption) + "\t([^\t\n]*)\t" +
                                     QRegularExpression::escape(unit));
        const QRegularExpressionMatch match = row.match(page);
        return match.hasMatch() ? match.captured(1) : "not printed: " + caption;
    }

    CertificateFacts certificate() const {
        CEVPrint_t_ print;
        print.Init(data());
        const CertificateFacts facts = gatherCertificate(print, results_);
        print.Free();
        return facts;
    }

    Shown inVariantReport() const {
        const auto beside = [&](const QString& caption, const QString& unit) { return printed(caption, unit); };
        const QString perUse = GetQPUnit(data());
        return {beside("Zulässiger Höchstwert", perUse), beside("Berechneter Wert", perUse),
                beside("Zulässiger Höchstwert", "W/m²K")};
    }

    Shown onCertificate() const {
        const CertificateFacts facts = certificate();
        return {cellOf(facts.primaryMaximum), cellOf(facts.primary), cellOf(facts.transmissionMaximum)};
    }

    energycalc::VariantResults results_;
};

TEST_F(ShownResults, ALimitIsShownOnlyWhereOneApplies) {
    struct Case {
        const char* what;
        std::function<void(CData_t_&)> change;
        Shown shown;
    };
    const auto variant = [](CData_t_& data, const testing_support::NamedValues& values) {
        testing_support::put(data.Variante(), {"Standard"}, values);
    };
    const Case cases[]{
        {"assessed", [](CData_t_&) {}, {"x", "x", "x"}},
        {"without e_P",
         [](CData_t_& data) {
             data.EVCalc4701().setVariante("Standard");
             data.EVCalc4701().killAnlage(plant::allPlants);
         },
         {"x", "", "x"}},
        // The envelope alone is checked: there is no primary energy, and so no limit of it.
        {"small building",
         [&](CData_t_& data) {
             variant(data, {{"fVolumen", 90}});
         },
         {"", "", "x"}},
        {"low inside temperature",
         [](CData_t_& data) {
             testing_support::put(data.Projekt(), {1}, {{"eAnforderung", EV_NiedrigeTemperatur}});
         },
         {"", "", "x"}},
        // The ordinance sets no limit of the primary energy for a building heated by combined heat and power.
        {"heated by combined heat and power",
         [&](CData_t_& data) {
             variant(data, {{"eHeizung", EV_KraftWaerme}});
         },
         {"", "x", "x"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        open(each.change);
        EXPECT_EQ(filled(inResultBox()), each.shown) << "result box: " << inResultBox();
        EXPECT_EQ(filled(onResultsPage()), each.shown) << "results page: " << onResultsPage();
        EXPECT_EQ(filled(inVariantReport()), each.shown) << "variant report: " << inVariantReport();
        EXPECT_EQ(filled(onCertificate()), each.shown) << "certificate: " << onCertificate();
    }
}

TEST_F(ShownResults, WhereOnlyTheEnvelopeIsCheckedTheBalanceIsLeftEmpty) {
    struct Case {
        const char* what;
        std::function<void(CData_t_&)> change;
        bool balanced;
    };
    const Case cases[]{
        {"whole calculation", [](CData_t_&) {}, true},
        {"small building",
         [](CData_t_& data) {
             testing_support::put(data.Variante(), {"Standard"}, {{"fVolumen", 90}});
         },
         false},
        {"low inside temperature",
         [](CData_t_& data) {
             testing_support::put(data.Projekt(), {1}, {{"eAnforderung", EV_NiedrigeTemperatur}});
         },
         false},
        // Nothing is calculated then.
        {"without a volume",
         [](CData_t_& data) {
             testing_support::put(data.Variante(), {"Standard"}, {{"fVolumen", 0}});
         },
         false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        open(each.change);
        const auto& page = get<QWidget>("CEVUC4108VarianteErg");
        QStringList shown;
        for (const char* name : {"zqtbJWHeiz", "zqtbJWFlHeiz", "zqtbJWWW", "zqtbFensterAnteil"})
            shown << testing_support::control<QLineEdit>(page, name).text();
        select(building);
        for (const char* name : {"zqFensterAnteil", "zqtbnLuftwechsel"})
            shown << get<QLineEdit>(name).text();
        for (const auto& [caption, unit] : {std::pair("Luftwechselrate n", "1/h"),
                                            {"Jahres-Heizwärmebedarf", "kWh/a"},
                                            {"Jahres-Trinkwasserwärmebedarf", "kWh/a"},
                                            {"Heizenergiebedarf", "kWh/a"},
                                            {"flächenbez. Heizwärmebedarf", "kWh/m²a"},
                                            {"Warmwasser", "kWh/a"},
                                            {"Fenster-Anteil f", ""}})
            shown << printed(caption, unit);
        // Nor are there demands for the plants to cover: neither on their page, where there is one, nor on their
        // sheet of inputs.
        select(CVLIndizes_t_("Standard", evAnlage));
        for (const char* name : {"zqfQTW", "zqfQh"}) {
            const auto* field = window().findChild<QLineEdit*>(name);
            EXPECT_TRUE(field || !each.balanced) << name;
            shown << (field ? field->text() : QString());
        }
        const ResultSheet inputs = inputSheet(data());
        for (const char* column : {"QTWabs", "Qhabs", "QTW", "QH"})
            shown << (inputs.figure(column).value ? QString::number(*inputs.figure(column).value) : QString());
        for (const QString& value : shown)
            EXPECT_EQ(value.isEmpty(), !each.balanced) << shown.join(" | ").toStdString();
        // Nor does a window share that was not worked out spare the summer's proof, or claim that one was made.
        EXPECT_EQ(certificate().summerProofNeedless, each.balanced ? std::optional(true) : std::nullopt);

        // The views of the balance are offered only where it was made, and the monthly chart chosen before gives
        // way to the general results.
        openResults(building);
        for (const char* view : {"zqrbMonatsbilanzGrafik", "zqrbMonatsbilanzTab", "zqrbJahresbilanz"})
            EXPECT_EQ(get<QRadioButton>(view).isEnabled(), each.balanced) << view;
    }
    open([](CData_t_&) {});
    openResults(building);
    get<QRadioButton>("zqrbMonatsbilanzGrafik").click();
    testing_support::put(data().Variante(), {"Standard"}, {{"fVolumen", 90}});
    select(walls);
    openResults(building);
    EXPECT_TRUE(get<QRadioButton>("zqrbAllgErgeb").isChecked());
    EXPECT_TRUE(get<QWidget>("CEVUC4108VarianteErg").isVisible());

    // A window share the user typed stands.
    open([](CData_t_& data) {
        const int flags = data.Variante()->integer("eFlag");
        testing_support::put(data.Variante(), {"Standard"},
                             {{"fVolumen", 90}, {"eFlag", flags | EV_AFensterAnteil}, {"fFensterAnteil", 0.2}});
    });
    EXPECT_EQ(printed("Fenster-Anteil f", ""), "0,20");
    EXPECT_EQ(certificate().summerProofNeedless, std::optional(true));
    select(building);
    EXPECT_EQ(get<QLineEdit>("zqFensterAnteil").text(), "20,00");
    EXPECT_EQ(get<QLineEdit>("zqtbnLuftwechsel").text(), "");
}

// The window share is worked out from the windows, walls and inclined roofs of the facades. A typed heating demand
// leaves the facades out, and a variant without components has none of them: its share is empty everywhere and
// spares no proof of the summer's heat, unless it was typed.
TEST_F(ShownResults, AWindowShareIsShownOnlyWhereTheFacadesGaveOne) {
    struct Case {
        const char* what;
        int flags;
        bool known;
    };
    for (const Case& each : {Case{"whole calculation", 0, true}, Case{"typed heating demand", EV_QHUser, false},
                             Case{"typed heating demand and share", EV_QHUser | EV_AFensterAnteil, true}}) {
        SCOPED_TRACE(each.what);
        open([&](CData_t_& data) {
            const int flags = data.Variante()->integer("eFlag") | each.flags;
            testing_support::put(data.Variante(), {"Standard"},
                                 {{"eFlag", flags}, {"fQh", 9000}, {"fFensterAnteil", 0.2}});
        });
        const QStringList shown{
            testing_support::control<QLineEdit>(get<QWidget>("CEVUC4108VarianteErg"), "zqtbFensterAnteil").text(),
            printed("Fenster-Anteil f", "")};
        select(building);
        for (const QString& value : shown + QStringList{get<QLineEdit>("zqFensterAnteil").text()})
            EXPECT_EQ(value.isEmpty(), !each.known) << shown.join(" | ").toStdString();
        EXPECT_EQ(certificate().summerProofNeedless.has_value(), each.known);
    }
}

// Typing a small volume into the building page and then the old one again, without leaving the page: what was left
// empty is filled in again, nothing of the small building's empty boxes stays behind, and a 0 the user typed is shown
// as 0.
TEST_F(ShownResults, ValuesComeBackWhenTheBuildingGrowsAgain) {
    open([](CData_t_&) {});
    const auto onScreen = [&] {
        const auto& page = get<QWidget>("CEVUC4108VarianteErg");
        QStringList shown;
        for (const char* name : {"zqtbJWHeiz", "zqtbJWFlHeiz", "zqtbJWWW", "zqtbFensterAnteil", "zqtbJPZulHWert"})
            shown << testing_support::control<QLineEdit>(page, name).text();
        return shown;
    };
    const auto onBuildingPage = [&] {
        return QStringList{get<QLineEdit>("zqFensterAnteil").text(), get<QLineEdit>("zqtbnLuftwechsel").text()};
    };
    const QStringList normal = onScreen();
    select(building);
    const QStringList normalBuilding = onBuildingPage();
    for (const QString& value : normal + normalBuilding)
        EXPECT_FALSE(value.isEmpty()) << normal.join(" | ").toStdString();

    testing_support::enter(get("zqtbVolumen"), "90");
    EXPECT_EQ(onBuildingPage(), QStringList({"", ""}));
    openResults(CVLIndizes_t_("Standard"));
    EXPECT_EQ(onScreen(), QStringList({"", "", "", "", ""}));

    select(building);
    testing_support::enter(get("zqtbVolumen"), "598,95");
    EXPECT_EQ(onBuildingPage(), normalBuilding);
    openResults(CVLIndizes_t_("Standard"));
    EXPECT_EQ(onScreen(), normal);

    // A window share typed as 0 is the user's figure: shown as such on both pages, in the report and on the
    // certificate.
    for (const char* volume : {"90", "598,95"}) {
        SCOPED_TRACE(volume);
        open([&](CData_t_& data) {
            const int flags = data.Variante()->integer("eFlag");
            testing_support::put(data.Variante(), {"Standard"},
                                 {{"fVolumen", QString(volume).replace(',', '.').toDouble()},
                                  {"eFlag", flags | EV_AFensterAnteil},
                                  {"fFensterAnteil", 0}});
        });
        EXPECT_FALSE(testing_support::control<QLineEdit>(get<QWidget>("CEVUC4108VarianteErg"), "zqtbFensterAnteil")
                         .text()
                         .isEmpty());
        EXPECT_EQ(printed("Fenster-Anteil f", ""), "0,00");
        EXPECT_EQ(certificate().summerProofNeedless, std::optional(true));
        select(building);
        EXPECT_EQ(get<QLineEdit>("zqFensterAnteil").text(), "0,00");
    }
}

}  // namespace
}  // namespace energymod
