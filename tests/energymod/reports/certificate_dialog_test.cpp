/*
 * Works the two certificate dialogs, for energy demand and for heat demand, through their controls
 * and checks their layout, the values they show and what they leave in print.certificate(). Ok
 * writes the entries in the order of the form and reject() drops them, but carrier names are
 * handed over as soon as their page is left. Where figures matter, the expected ones come from
 * gatherCertificate() or the printed report, so that dialog and certificate are held against each
 * other. Layout and focus are checked only after show() or showTab() has let the dialog settle.
 */
#include "energymod/pages/plant/frame/strand_editor.h"
#include "energymod/plant/strand/generator_grid.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/certificate/certificate_dialogs.h"
#include "energymod/reports/certificate/certificate_facts.h"
#include "energymod/reports/certificate/certificate_reports.h"
#include "energymod/reports/driver/print_selection.h"
#include "print_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace energymod {
namespace {

using namespace testing_support;
using enum CertEntry;

class CertificateDialogs : public Printing {
protected:
    // Tests start with the variant Standard, and those that need Effizienz select it themselves.
    CertificateDialogs() { select(CVLIndizes_t_("Standard")); }

    // Tabs count from 0. Settling lets the page's layout and focus changes finish before a test
    // measures or types.
    static void showTab(QDialog& dialog, int tab) {
        dialog.findChild<QTabWidget*>()->setCurrentIndex(tab);
        settle();
    }

    // Gives the text as displayed, with the decimal comma of the locale, and not the stored value.
    static QString shown(QDialog& dialog, const char* name) { return control<QLineEdit>(dialog, name).text(); }

    /// The boxes of the exceptions stand side by side, where they are on the page shown.
    static void expectExceptionsInLine(QDialog& dialog, const QString& page) {
        // The places are mapped to the dialog, because positions relative to different parents
        // could not be compared.
        const auto placeOf = [&](const char* name) {
            const QWidget& box = control(dialog, name);
            return QRect(box.mapTo(&dialog, QPoint()), box.size());
        };
        const QRect proofs = placeOf("zqtbEABEinNachw");
        // Boxes on a hidden page are not measured, so on other tabs this helper passes without
        // checking anything.
        if (!control(dialog, "zqtbEABEinNachw").isVisible())
            return;
        for (const char* name : {"zqtbEABAusnahme", "zqtbEABBefreiung"}) {
            EXPECT_EQ(placeOf(name).top(), proofs.top()) << name << " on " << page.toStdString();
            EXPECT_EQ(placeOf(name).height(), proofs.height()) << name << " on " << page.toStdString();
        }
    }

    /// "Ok" stands in the bottom left corner and "Hilfe" in the bottom right one.
    static void expectButtonsInTheCorners(QDialog& dialog) {
        // Looks a button up by its exact caption and gives null where there is none, so the ASSERT
        // below reports it before anything is dereferenced.
        const auto button = [&](const QString& text) {
            // The list needs a name of its own, as the iterator found below points into it.
            const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
            const auto found = std::ranges::find(buttons, text, &QPushButton::text);
            return found == buttons.end() ? nullptr : *found;
        };
        const QPushButton* ok = button("Ok");
        const QPushButton* help = button("Hilfe");
        ASSERT_TRUE(ok && help);
        const QRect okPlace(ok->mapTo(&dialog, QPoint()), ok->size());
        const QRect helpPlace(help->mapTo(&dialog, QPoint()), help->size());
        // The corners are taken as the outer quarters: in a dialog 1280 wide, "Ok" has to begin
        // left of 320 and "Hilfe" to end right of 960.
        EXPECT_LT(okPlace.left(), dialog.width() / 4);
        EXPECT_GT(helpPlace.right(), dialog.width() * 3 / 4);
        EXPECT_EQ(okPlace.top(), helpPlace.top());
        EXPECT_GT(okPlace.top(), dialog.findChild<QTabWidget*>()->mapTo(&dialog, QPoint()).y());
    }
};

TEST_F(CertificateDialogs, TheNoticeTakesTypingButKeepsNothingOfIt) {
    {
        frmAusdruckEnBedAusw_t_ energy(print);
        show(energy, {1280, 800});
        showTab(energy, 1);
        auto& notice = control<QPlainTextEdit>(energy, "tbHinweis");
        EXPECT_EQ(notice.toPlainText(), CEVPrint_t_::EnergiebedarfHinweis());
        // The field is deliberately checked to be writable: typing works, but the text lives in
        // the widget only.
        EXPECT_FALSE(notice.isReadOnly());
        notice.setFocus();
        QTest::keyClicks(&notice, "Eigener Text");
        EXPECT_TRUE(notice.toPlainText().contains("Eigener Text"));
        click(energy, "Ok");
    }
    // "Ok" has been pressed by now, so the typed text had its chance to reach the entries. A
    // second dialog has to start from the fixed notice again.
    EXPECT_FALSE(print.certificate().Xml().contains("Eigener Text"));
    frmAusdruckEnBedAusw_t_ again(print);
    EXPECT_EQ(control<QPlainTextEdit>(again, "tbHinweis").toPlainText(), CEVPrint_t_::EnergiebedarfHinweis());
    again.reject();
}

TEST_F(CertificateDialogs, EveryValueStandsOnLightGreyAndOnlyTheInputsHaveABorder) {
    frmAusdruckEnBedAusw_t_ energy(print);
    show(energy, {1280, 800});
    const QColor grey(224, 224, 224);
    const auto expectField = [&](const char* name, bool framed) {
        const auto& field = control<QLineEdit>(energy, name);
        // Asks for the colour of the active state explicitly, so the result does not depend on
        // whether the test window has the focus.
        EXPECT_EQ(field.palette().color(QPalette::Active, QPalette::Base), grey) << name;
        EXPECT_EQ(field.hasFrame(), framed) << name;
    };
    // The pairs set a value that is only shown beside one that can be typed: the former has no
    // frame, the latter has one.
    expectField("zqtbBaujahr", false);
    expectField("zqtbJahrBauAenderung", true);
    expectField("zqtbUmfassFlA", false);
    expectField("zqtbWohnFl", true);
    showTab(energy, 1);
    // The carrier names are unlocked as the page is shown, and keep the ground of the form.
    expectField("zqtbEnTraeger1", true);
    expectField("zqtbEnBedAbs1", false);
    energy.reject();

    // The heat-demand form takes the building's designation in a field without a border, as it draws it.
    frmAusdruckWaermeBedAusw_t_ heat(print);
    show(heat, {1280, 800});
    const auto& designation = control<QLineEdit>(heat, "zqtbGebTeil");
    EXPECT_EQ(designation.palette().color(QPalette::Active, QPalette::Base), grey);
    EXPECT_FALSE(designation.hasFrame());
    EXPECT_FALSE(designation.isReadOnly());
    EXPECT_TRUE(control<QLineEdit>(heat, "zqtbJahrBauAenderung").hasFrame());
    heat.reject();
}

TEST_F(CertificateDialogs, ThePagesHeadWithTheTitleBarsOfTheForm) {
    const auto titlesOf = [](QDialog& dialog, int tab) {
        QStringList titles;
        // Several bars may stand on one page. Comparing the collected list checks their number and
        // order along with their texts.
        for (const QLabel* bar : dialog.findChild<QTabWidget*>()->widget(tab)->findChildren<QLabel*>("titleBar")) {
            // The colour is looked up under the role that the label itself uses, which need not be
            // the default one.
            EXPECT_EQ(bar->palette().color(bar->backgroundRole()), QColor(128, 128, 128));
            EXPECT_EQ(bar->palette().color(bar->foregroundRole()), QColor(Qt::white));
            EXPECT_TRUE(bar->font().bold());
            // The alignment also carries vertical flags, so the horizontal one is tested as a bit
            // and not by equality.
            EXPECT_TRUE(bar->alignment() & Qt::AlignHCenter);
            titles << bar->text();
        }
        return titles;
    };
    frmAusdruckEnBedAusw_t_ energy(print);
    // One list for each of the five tabs. The fourth is empty because that page has no title bar.
    const QStringList energyTitles[] = {{"I. Objektbeschreibung"},
                                        {"II. Energiebedarf"},
                                        {"III. Weitere energiebezogene Merkmale"},
                                        {},
                                        {"Verantwortlich für die Angaben"}};
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_EQ(titlesOf(energy, tab), energyTitles[tab]) << tab;
    const QList<QLabel*> labels = energy.findChildren<QLabel*>();
    const auto dwellings = std::ranges::find(labels, "Bei Wohngebäuden:", &QLabel::text);
    ASSERT_NE(dwellings, labels.end());
    EXPECT_TRUE((*dwellings)->font().underline());
    // The signature and the stamp have a box of their own.
    for (const char* caption : {"Unterschrift", "ggf. Stempel /\nFirmenzeichen"}) {
        const auto label = std::ranges::find(labels, caption, &QLabel::text);
        ASSERT_NE(label, labels.end()) << caption;
        const QWidget* box = *label;
        // Climbs from the label through its parents until a group box turns up. Reaching null
        // means that the caption stands in no box.
        while (box && !qobject_cast<const QGroupBox*>(box))
            box = box->parentWidget();
        EXPECT_TRUE(box) << caption;
    }
    energy.reject();

    frmAusdruckWaermeBedAusw_t_ heat(print);
    EXPECT_EQ(titlesOf(heat, 0), (QStringList{"I. Objektbeschreibung", "II. Transmissionswärmeverlust"}));
    EXPECT_EQ(titlesOf(heat, 1),
              (QStringList{"III. Weitere energiebezogene Merkmale", "Verantwortlich für die Angaben"}));
    heat.reject();
}

TEST_F(CertificateDialogs, EveryPageIsTidy) {
    frmAusdruckEnBedAusw_t_ energy(print);
    show(energy, {1280, 800});
    expectButtonsInTheCorners(energy);
    // Each tab is brought to the front before it is measured, since expectExceptionsInLine() skips
    // boxes that are not visible. The names handed on count from 1, so tab 0 appears as
    // certificate_energy_1.
    for (int tab = 0; tab < 5; ++tab) {
        showTab(energy, tab);
        expectTidy(energy, "certificate_energy_" + QString::number(tab + 1));
        expectExceptionsInLine(energy, "certificate_energy_" + QString::number(tab + 1));
    }
    // Within a screen of 1024 × 768, below a title bar.
    const QSize small(1024, 740);
    const auto expectFitsSmallScreen = [&](QDialog& dialog, int tabs, const QString& name) {
        // Qt does not shrink a widget below its minimum size. If the contents need more room than
        // this, the dialog stays larger and the two comparisons below fail.
        dialog.resize(small);
        settle();
        EXPECT_LE(dialog.width(), small.width()) << name.toStdString();
        EXPECT_LE(dialog.height(), small.height()) << name.toStdString();
        for (int tab = 0; tab < tabs; ++tab) {
            showTab(dialog, tab);
            expectTidy(dialog, name + QString::number(tab + 1));
        }
    };
    expectFitsSmallScreen(energy, 5, "certificate_energy_small_");
    energy.reject();
    frmAusdruckWaermeBedAusw_t_ heat(print);
    show(heat, {1280, 800});
    expectButtonsInTheCorners(heat);
    for (int tab = 0; tab < 2; ++tab) {
        showTab(heat, tab);
        expectTidy(heat, "certificate_heat_" + QString::number(tab + 1));
        expectExceptionsInLine(heat, "certificate_heat_" + QString::number(tab + 1));
    }
    expectFitsSmallScreen(heat, 2, "certificate_heat_small_");
    heat.reject();
}

// Tests both ways out of the dialog in turn; the second dialog has to start with what the first
// one handed over.
TEST_F(CertificateDialogs, OkHandsTheEntriesOverAndTheCloseBoxDiscardsThem) {
    {
        frmAusdruckEnBedAusw_t_ dialog(print);
        show(dialog);
        enter(control(dialog, "zqtbJahrBauAenderung"), "2010");
        showTab(dialog, 3);
        // The box is found by its full caption, including the line break.
        click(dialog, "eine Befreiung nach § 17 EnEV\nwurde erteilt. Sie umfasst");
        showTab(dialog, 4);
        enter(control(dialog, "zqtbDatum"), "1. März 2027");
        dialog.accept();
    }
    EXPECT_EQ(print.certificate().text(ObjektbeschrJahrBauAend), "2010");
    EXPECT_TRUE(print.certificate().flag(AusnahmenBefreiung));
    // The box was ticked but nothing was typed beside it: the flag is stored all the same, with an
    // empty text.
    EXPECT_EQ(print.certificate().text(AusnahmenBefreiungText), "");
    EXPECT_EQ(print.certificate().text(AdresseZeile4), "1. März 2027");
    // A window share up to 30 % needs no proof, and the stored entry says so.
    EXPECT_FALSE(print.certificate().flag(WaermeschutzSonne));
    {
        frmAusdruckEnBedAusw_t_ dialog(print);
        show(dialog);
        EXPECT_EQ(shown(dialog, "zqtbJahrBauAenderung"), "2010");
        enter(control(dialog, "zqtbJahrBauAenderung"), "1999");
        // The year 1999 was typed but not confirmed, so 2010 from the first dialog has to remain.
        dialog.reject();
    }
    EXPECT_EQ(print.certificate().text(ObjektbeschrJahrBauAend), "2010");
}

TEST_F(CertificateDialogs, OkWritesTheEntriesInTheOrderOfTheFormAndStopsAtAMissingOne) {
    // A document that lacks the summer thermal protection, though it is not one to be completed.
    close();
    // The same element is needed in three branches, Anlage, WaermeBr and Dichtheit. The text has
    // every element that is written before SonneKen, so nothing stops "Ok" earlier.
    const QString flags = "<Protokoll V=\"0\"/>";
    testing_support::put(
        data->Projekt(), {1},
        {{"sEnergieausweis",
          "<Talvero version=\"100\"><Objekt><AenderJahr V=\"\"/><WohnFl V=\"0\"/><ErneuerPro V=\"0\"/></Objekt>"
          "<Anlage>" +
              flags + "<WaermeBegr V=\"0\"/></Anlage><WaermeBr>" + flags + "</WaermeBr><Dichtheit>" + flags +
              "</Dichtheit><Luftwechsel><MechLueft V=\"0\"/><AndereLueft V=\"0\"/><AndereLueftTxt V=\"\"/>"
              "</Luftwechsel><Ausnahmen><Einzelnachweis V=\"0\"/><Ausnahme V=\"0\"/></Ausnahmen>"
              "<AdrFunk><Zeile1 V=\"A. Muster\"/><Zeile2 V=\"\"/><Zeile3 V=\"\"/><Zeile4 V=\"\"/></AdrFunk>"
              "</Talvero>"}});
    open();
    {
        frmAusdruckEnBedAusw_t_ dialog(print);
        show(dialog);
        // The inputs lie on both sides of the gap: the year and the ventilation are written before
        // the missing element, the exception and the name after it.
        enter(control(dialog, "zqtbJahrBauAenderung"), "2010");
        showTab(dialog, 3);
        click(dialog, "andere Lüftungsart");
        click(dialog, "eine Ausnahme nach § 16 EnEV\nwurde zugelassen. Sie betrifft");
        showTab(dialog, 4);
        enter(control(dialog, "zqtbName"), "B. Beispiel");
        // accept() writes entry by entry and stops at the first one without an element. It reports
        // that and leaves the dialog open.
        dialog.accept();
        EXPECT_THAT(testing_support::ui().shown(), HasText("ZqXml has no leave: SonneKen"));
        EXPECT_TRUE(dialog.isVisible());
        // Rejecting now does not take back what accept() has already written.
        dialog.reject();
    }
    // What stands before the summer thermal protection is written, what follows it is not.
    EXPECT_EQ(print.certificate().text(ObjektbeschrJahrBauAend), "2010");
    EXPECT_TRUE(print.certificate().flag(MindestluftAnders));
    EXPECT_FALSE(print.certificate().flag(AusnahmenAusnahme));
    EXPECT_EQ(print.certificate().text(AdresseZeile1), "A. Muster");
}

TEST_F(CertificateDialogs, TheTabKeyPassesTheBoxOfTheLimitedHeatEmissionBy) {
    frmAusdruckEnBedAusw_t_ dialog(print);
    show(dialog);
    showTab(dialog, 2);
    control(dialog, "zqcbBerBlAnlage").setFocus();
    settle();
    // The key goes to the widget that really has the focus, as it would from a keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    ASSERT_TRUE(QApplication::focusWidget());
    // Shows that the focus moved at all. Without this check the next one would also pass if the
    // Tab key had done nothing.
    EXPECT_NE(QApplication::focusWidget()->objectName(), "zqcbBerBlAnlage");
    EXPECT_NE(QApplication::focusWidget()->objectName(), "zqcbWaermeAbgabe");
    dialog.reject();
}

// Line breaks change form on the way: CR LF in the entries, a plain LF in the text field, and CR
// LF again after "Ok". The last comparison covers the old break and the newly typed one.
TEST_F(CertificateDialogs, LineBreaksOfAnEntrySurviveTheDialogAndReopening) {
    print.certificate().set(AdresseZeile3, "Hauptstr. 1\r\nD-12345 Berlin");
    {
        frmAusdruckEnBedAusw_t_ dialog(print);
        show(dialog);
        showTab(dialog, 4);
        auto& address = control<QPlainTextEdit>(dialog, "zqtbAnschrift");
        EXPECT_EQ(address.toPlainText(), "Hauptstr. 1\nD-12345 Berlin");
        address.setFocus();
        address.moveCursor(QTextCursor::End);
        // The carriage return is typed as the Return key, which starts a new line at the end of
        // the address.
        type("\rHinterhaus");
        dialog.accept();
    }
    // Closing and opening the driver sends the entries through the stored text, so this also shows
    // that the breaks survive there.
    close();
    open();
    EXPECT_EQ(print.certificate().text(AdresseZeile3), "Hauptstr. 1\r\nD-12345 Berlin\r\nHinterhaus");
}

TEST_F(CertificateDialogs, CarriersShowTheirDemandAndTakeTheirNames) {
    frmAusdruckEnBedAusw_t_ dialog(print);
    // The demand is taken from the calculation, so the field is checked against gas / 150 and not
    // against a fixed number.
    const float gas = data->EVCalc4701().ETraeger(plant::Carrier::NaturalGas);
    show(dialog);
    enter(control(dialog, "zqtbWohnFl"), "150");
    showTab(dialog, 1);
    EXPECT_EQ(dialog.carrierPair(), 0);
    // Two carriers need no pages of their own.
    EXPECT_FALSE(dialog.findChild<QTabWidget*>()->widget(1)->findChild<QTabBar*>()->isVisible());
    EXPECT_EQ(control<QFrame>(dialog, "carrierTable").frameWidth(), 0);
    EXPECT_EQ(shown(dialog, "zqtbEnTraeger1"), "Erdgas H");
    // The living area typed on the first page counts at once.
    EXPECT_EQ(shown(dialog, "zqtbEnWohn1"), QLocale().toString(gas / 150, 'f', 2));
    // Going to another page hands the name over, and coming back fills the field from the entries
    // again.
    enter(control(dialog, "zqtbEnTraeger1"), "Erdgas aus dem Netz");
    showTab(dialog, 0);
    showTab(dialog, 1);
    EXPECT_EQ(shown(dialog, "zqtbEnTraeger1"), "Erdgas aus dem Netz");
    dialog.reject();
    // Names that were handed over stay, however the dialog is closed.
    EXPECT_EQ(print.certificate().EnergietraegerName(static_cast<int>(plant::Carrier::NaturalGas)),
              "Erdgas aus dem Netz");
}

TEST_F(CertificateDialogs, MoreThanTwoCarriersArePagedAndAnEmptyColumnIsLocked) {
    // Oil for the hot water: gas, oil and electricity.
    {
        // The editor lives in a block of its own, so the change to the plant is finished before
        // the carriers are listed.
        StrandEditor water(*data, plant::PlantKind::HotWater, "Strang 1");
        water.edit([&] {
            plant::FindErzeugerByID(water.strand().Erzeuger, plant::Slot::Base)->setEfpWE(plant::Carrier::Oil);
        });
    }
    const std::vector<plant::Carrier> carriers = GetETraegerList(print);
    // Carriers are shown in pairs. Three of them need two pages: the first holds carriers 0 and 1,
    // the second carrier 2 and an empty column.
    ASSERT_EQ(carriers.size(), 3u);
    frmAusdruckEnBedAusw_t_ dialog(print);
    show(dialog);
    showTab(dialog, 1);
    auto* pages = dialog.findChild<QTabWidget*>()->widget(1)->findChild<QTabBar*>();
    ASSERT_TRUE(pages->isVisible());
    EXPECT_EQ(pages->count(), 2);
    // The paged table has a single line around it, which stands clear of its fields.
    const auto& table = control<QFrame>(dialog, "carrierTable");
    EXPECT_EQ(table.frameShape(), QFrame::Box);
    EXPECT_EQ(table.frameShadow(), QFrame::Plain);
    EXPECT_EQ(table.frameWidth(), 1);
    const QWidget& name = control(dialog, "zqtbEnTraeger1");
    // contentsRect() leaves the frame out, so a field inside it cannot touch the line.
    EXPECT_TRUE(table.contentsRect().contains(QRect(name.mapTo(&table, QPoint()), name.size())));
    EXPECT_EQ(dialog.carrierPair(), 0);
    const QString first = shown(dialog, "zqtbEnTraeger1");
    enter(control(dialog, "zqtbEnTraeger2"), "Zweiter");
    pages->setCurrentIndex(1);
    settle();
    EXPECT_EQ(dialog.carrierPair(), 1);
    // The field names belong to the column and not to the carrier: on the second page, column 1
    // shows carriers[2].
    EXPECT_EQ(shown(dialog, "zqtbEnTraeger1"), print.certificate().EnergietraegerName(static_cast<int>(carriers[2])));
    // There is no carriers[3], so column 2 has no name, shows a demand of 0,00 and cannot be
    // edited. Otherwise a name could be typed that belongs to no carrier.
    EXPECT_EQ(shown(dialog, "zqtbEnTraeger2"), "");
    EXPECT_EQ(shown(dialog, "zqtbEnBedAbs2"), QLocale().toString(0.0, 'f', 2));
    EXPECT_TRUE(control<QLineEdit>(dialog, "zqtbEnTraeger2").isReadOnly());
    EXPECT_FALSE(control<QLineEdit>(dialog, "zqtbEnTraeger1").isReadOnly());
    // The name typed on the first page was handed over when it was left, and shows again on return.
    EXPECT_EQ(print.certificate().EnergietraegerName(static_cast<int>(carriers[1])), "Zweiter");
    // Returning fills both columns from the entries again, which shows that the second page has
    // not overwritten the first one's names.
    pages->setCurrentIndex(0);
    settle();
    EXPECT_EQ(shown(dialog, "zqtbEnTraeger1"), first);
    EXPECT_EQ(shown(dialog, "zqtbEnTraeger2"), "Zweiter");
    dialog.reject();
}

TEST_F(CertificateDialogs, OkOnAWindowAiredVariantKeepsTheMechanicalVentilationOfTheEntries) {
    // Standard is aired through its windows, Effizienz has supply and exhaust air.
    print.certificate().set(MindestluftMech, true);
    {
        frmAusdruckEnBedAusw_t_ dialog(print);
        show(dialog);
        showTab(dialog, 3);
        // The two boxes have different sources: window airing follows the variant, mechanical
        // ventilation here follows the entry. Both may therefore be ticked at once, and "Ok" must
        // not clear the entry.
        EXPECT_TRUE(control<QCheckBox>(dialog, "zqcbFensterlueft").isChecked());
        EXPECT_TRUE(control<QCheckBox>(dialog, "zqcbMechLueftung").isChecked());
        dialog.accept();
    }
    EXPECT_TRUE(print.certificate().flag(MindestluftMech));
    // With supply and exhaust air in the variant, the box for window airing has to be empty.
    select(CVLIndizes_t_("Effizienz"));
    frmAusdruckEnBedAusw_t_ dialog(print);
    show(dialog);
    showTab(dialog, 3);
    EXPECT_FALSE(control<QCheckBox>(dialog, "zqcbFensterlueft").isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, "zqcbMechLueftung").isChecked());
    dialog.reject();
    EXPECT_TRUE(gatherCertificate(print, data->calcEnEVAll().value()).mechanicalVentilation);
}

// The living area keeps every place that its field shows, from the smallest area to those whose hundredths a
// single-precision number no longer holds.
TEST_F(CertificateDialogs, OkStoresTheLivingAreaAsTyped) {
    // The first element names the pair type for the braced ones. The text typed has a decimal
    // comma, the one stored a point. For 1234567,89 a single-precision number would not do: its
    // neighbours lie 0.125 apart there, and the nearest is 1234567.875.
    for (const auto& [typed, stored] : {std::pair("12345,67", "12345.67"),
                                        {"99999,99", "99999.99"},
                                        {"123456,78", "123456.78"},
                                        {"1234567,89", "1234567.89"},
                                        {"0,01", "0.01"},
                                        {"150", "150"}}) {
        SCOPED_TRACE(typed);
        {
            frmAusdruckEnBedAusw_t_ dialog(print);
            show(dialog);
            enter(control(dialog, "zqtbWohnFl"), typed);
            dialog.accept();
        }
        EXPECT_EQ(print.certificate().text(ObjektbeschrWohnflaeche), stored);
        // A second dialog reads the stored text back, so the way from the entry to the field is
        // checked as well.
        frmAusdruckEnBedAusw_t_ dialog(print);
        show(dialog);
        // The field shows two decimals in any case: 150 is stored as "150" and appears as
        // "150,00". Larger areas appear without a separator for the thousands.
        EXPECT_EQ(shown(dialog, "zqtbWohnFl"), QString(typed).contains(',') ? typed : QString(typed) + ",00");
        dialog.reject();
    }
}

TEST_F(CertificateDialogs, ACarrierNameIsHandedOverWhenItsPageIsLeft) {
    frmAusdruckEnBedAusw_t_ dialog(print);
    show(dialog);
    showTab(dialog, 1);
    enter(control(dialog, "zqtbEnTraeger1"), "Erdgas aus dem Netz");
    // The carrier page is left for good here, unlike in the test that returns to it. Leaving alone
    // has to hand the name over, as reject() follows.
    showTab(dialog, 4);
    dialog.reject();
    EXPECT_EQ(print.certificate().EnergietraegerName(static_cast<int>(plant::Carrier::NaturalGas)),
              "Erdgas aus dem Netz");
}

TEST_F(CertificateDialogs, TheDemandPageShowsTheLimitAndTheCarriersAsTheCertificatePrintsThem) {
    // A small building's primary energy is not assessed: no limit applies, and its plants' final energy, which the
    // plants still hold from their last run, was not worked out for it.
    const double example = data->Variante()->real("fVolumen");
    // The fields show 12345,67 and not 12.345,67, so the expected texts are formatted without
    // group separators as well.
    QLocale ungrouped;
    ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
    // The first pass uses the example's own volume, the second a small building of 90 m³.
    for (const double volume : {example, 90.0}) {
        testing_support::put(data->Variante(), {"Standard"}, {{"fVolumen", volume}});
        // The facts are gathered after the volume is written, so that they and the dialog rest on
        // the same building.
        const CertificateFacts facts = gatherCertificate(print, data->calcEnEVAll().value());
        // Limit and carriers have to be present or absent together. The checks below rely on it
        // when they expect blank fields for the small building.
        ASSERT_EQ(facts.primaryMaximum.has_value(), facts.carriers.has_value()) << volume;
        frmAusdruckEnBedAusw_t_ dialog(print);
        show(dialog);
        showTab(dialog, 1);
        const QString limit = facts.primaryMaximum ? ungrouped.toString(*facts.primaryMaximum, 'f', 2) : QString();
        EXPECT_EQ(shown(dialog, "zqtbHWertGebJPB"), limit) << volume;
        const std::vector<CarrierDemand> carriers = facts.carriers.value_or(std::vector<CarrierDemand>{});
        for (int column = 1; column <= 2; ++column) {
            // The pointer to a member selects the figure, so one lambda serves the absolute demand
            // and the demands per volume and per useful area. Columns count from 1, the list from
            // 0; a column beyond its end is expected to be blank.
            const auto demand = [&](float CarrierDemand::*value) {
                return std::ssize(carriers) >= column
                           ? ungrouped.toString(carriers[static_cast<std::size_t>(column - 1)].*value, 'f', 2)
                           : QString();
            };
            const QString suffix = QString::number(column);
            EXPECT_EQ(shown(dialog, qPrintable("zqtbEnBedAbs" + suffix)), demand(&CarrierDemand::absolute)) << volume;
            EXPECT_EQ(shown(dialog, qPrintable("zqtbEnBehGebVol" + suffix)), demand(&CarrierDemand::perVolume))
                << volume;
            EXPECT_EQ(shown(dialog, qPrintable("zqtbEnGebNutzAN" + suffix)), demand(&CarrierDemand::perUsefulArea))
                << volume;
        }
        // The name field is blank exactly when there are no carriers to show.
        EXPECT_EQ(carriers.empty(), shown(dialog, "zqtbEnTraeger1").isEmpty()) << volume;
        dialog.reject();
    }
}

TEST_F(CertificateDialogs, EachFigureOfTheDemandAndTheVolumeIsShownAsTheCertificatePrintsIt) {
    // Effizienz, heated by an air/water heat pump: its figures of final energy have more digits than seven.
    select(CVLIndizes_t_("Effizienz"));
    {
        StrandEditor heating(*data, plant::PlantKind::Heating, "Strang 1");
        heating.edit([&] {
            // The whole grid is read, one cell is changed, and the grid is written back with the
            // column and slot that were edited.
            plant::GeneratorRows rows = plant::FillErzeugerGrid(heating.strand());
            rows[0].kind = plant::GeneratorKind::AirWaterPump;
            plant::EditErzeugerGrid(plant::GeneratorRow::Column::Art, plant::Slot::Base, rows, heating.strand());
        });
    }
    const CertificateFacts facts = gatherCertificate(print, data->calcEnEVAll().value());
    zqrptEnergiebedarfsausweis_t_ report(facts, {});
    report.run();
    QString printed;
    for (const report::Page& page : report.document().pages)
        printed += page.plainText();
    // The lambda holds printed by reference. Once the text is refilled from the second report, the
    // same lambda reads that one.
    const auto printedBeside = [&](const QString& caption, const QString& unit, int column) {
        // A printed row is caption, tab, value, tab, unit, with a second value and unit where
        // there are two columns. Capture 1 is the first column's value and capture 2 the second's,
        // which stays empty if the row has only one.
        const QString value = "\t([^\t\n]*)\t" + QRegularExpression::escape(unit);
        const QRegularExpression row(QRegularExpression::escape(caption) + value + "(?:" + value + ")?");
        const QRegularExpressionMatch match = row.match(printed);
        // A row that was not found gives a text with its caption, so the failed comparison names
        // what is missing.
        return match.hasMatch() ? match.captured(column) : "not printed: " + caption;
    };

    {
        frmAusdruckEnBedAusw_t_ dialog(print);
        show(dialog);
        showTab(dialog, 1);
        // The loop below compares two columns, so there must be two carriers; this makes sure that
        // gas is the second.
        ASSERT_EQ(shown(dialog, "zqtbEnTraeger2"), "Erdgas H");
        for (int column = 1; column <= 2; ++column)
            EXPECT_EQ(shown(dialog, qPrintable("zqtbEnBedAbs" + QString::number(column))),
                      printedBeside("Energiebedarf (absolut)", "kWh/a", column))
                << column;
        dialog.reject();
    }

    // A volume of six digits before the comma.
    testing_support::put(data->Variante(), {"Effizienz"}, {{"fVolumen", 123456.78F}});
    // In single precision 123456.78 becomes 123456.78125, which still rounds to 123456,78. Dialog
    // and print both have to show all eight digits.
    zqrptEnergiebedarfsausweis_t_ large(gatherCertificate(print, data->calcEnEVAll().value()), {});
    large.run();
    // The text of the first report has to go, or the search would find its volume row first.
    printed.clear();
    for (const report::Page& page : large.document().pages)
        printed += page.plainText();
    frmAusdruckEnBedAusw_t_ dialog(print);
    show(dialog);
    EXPECT_EQ(shown(dialog, "zqtbBehVol"), "123456,78");
    EXPECT_EQ(printedBeside("beheiztes Volumen Ve", "m³", 1), "123456,78");
    dialog.reject();
}

TEST_F(CertificateDialogs, TheHeatDemandDialogTakesExceptionsAndThePersonResponsible) {
    {
        frmAusdruckWaermeBedAusw_t_ dialog(print);
        show(dialog);
        // The second page of this dialog holds both the exceptions and the person responsible.
        // They go into the same entries that the energy demand dialog uses.
        showTab(dialog, 1);
        click(dialog, "eine Ausnahme nach § 16 EnEV\nwurde zugelassen. Sie betrifft");
        enter(control(dialog, "zqtbName"), "B. Beispiel");
        dialog.accept();
    }
    EXPECT_TRUE(print.certificate().flag(AusnahmenAusnahme));
    EXPECT_EQ(print.certificate().text(AdresseZeile1), "B. Beispiel");
}

TEST_F(CertificateDialogs, BoxesThatOnlyShowADerivedStateAreDisabled) {
    {
        frmAusdruckEnBedAusw_t_ dialog(print);
        show(dialog);
        // The check is repeated on every tab, because showing a page can change the state of its
        // fields, as it does with the carrier names.
        for (int tab = 0; tab < 5; ++tab) {
            showTab(dialog, tab);
            for (const char* name : {"zqcbNutzWohnGeb", "zqcbNutzAndere", "zqcbWBPauschal", "zqcbWBPauschPlanBeisp",
                                     "zqcbDiffNachweis", "zqcbOhneNachweis", "zqcbMitNachweis", "zqcbFensterlueft",
                                     "zqcbNachWSchutzSommer", "zqcbNachBegrSonnenKennwertes"})
                EXPECT_FALSE(control(dialog, name).isEnabled()) << name << " on tab " << tab;
            // The counterpart: boxes that the user decides on have to stay enabled, so locking
            // everything would not pass.
            for (const char* name : {"zqcbBerBlAnlage", "zqcbBerAlsAnlage", "zqcbMessProtokoll", "zqcbMechLueftung",
                                     "zqcbAndLueftArt", "zqcbBerBeigef", "zqcbNichtWohnGeb", "zqcbEABAusnahme"})
                EXPECT_TRUE(control(dialog, name).isEnabled()) << name << " on tab " << tab;
        }
        // A click cannot claim a proof that the window share does not call for.
        showTab(dialog, 3);
        // A disabled box ignores the click, so "Ok" stores the state derived from the window
        // share.
        click(dialog, "Nachweis der Begrenzung des\nSonneneintragskennwertes wurde\ngef\u00fchrt");
        click(dialog, "Fensterl\u00fcftung");
        dialog.accept();
    }
    EXPECT_FALSE(print.certificate().flag(WaermeschutzSonne));
}

TEST_F(CertificateDialogs, TheSelectionOpensTheDialogThatFitsTheInsideTemperature) {
    close();
    // Empties the stored entries, so that the text found at the end must have been written by the
    // selection dialog.
    testing_support::put(data->Projekt(), {1}, {{"sEnergieausweis", QString()}});
    for (const int requirement : {energycalc::EV_NormaleTemperatur, energycalc::EV_NiedrigeTemperatur}) {
        // The requirement is stored before the selection is created, so each pass opens it on a
        // project with the inside temperature under test.
        testing_support::put(data->Projekt(), {1}, {{"eAnforderung", requirement}});
        frmAusdruck_t_ selection(*data);
        show(selection);
        QString opened;
        // Has to be set up before editCertificate(), whose dialog it observes. It belongs to one
        // pass, so each pass records its own dialog.
        const NextDialog certificate([&](QDialog& dialog) { opened = dialog.objectName(); });
        selection.editCertificate();
        EXPECT_EQ(opened, requirement == energycalc::EV_NormaleTemperatur ? "frmAusdruckEnBedAusw_t_"
                                                                          : "frmAusdruckWaermeBedAusw_t_");
        selection.reject();
    }
    // Closing stores the entries, changed or not.
    EXPECT_THAT(data->Projekt()->text("sEnergieausweis"), HasText("AdrFunk"));
    // Opens the driver again, as it was when the test began.
    open();
}

}  // namespace
}  // namespace energymod
