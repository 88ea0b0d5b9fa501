/*
 * Drives the valve sheet as a user would, by typing into its fields, choosing from its lists and
 * opening the catalogue, and reads back the boxes, the stored row, the locks and the messages.
 * Most tests choose a valve, often a nominal size and the operating data, and then give one
 * pressure, kv value or presetting that the sheet sizes the valve for. Boxes show rounded text in
 * the program's number format, while input() gives the value behind them, so some tests compare
 * both. Messages pile up in ui(), which is why it is cleared before an entry whose own words are
 * checked.
 */
#include "applib/windows/help_window.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/core/files.h"
#include "valve_window.h"
#include "valvemod/catalog/browser.h"
#include "valvemod/rules/tga_number.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

using namespace valvemod;
using testing::ElementsAre;
using testing_support::HasText;
using testing_support::ui;

namespace {

TEST(ValveModule, AFileThatDoesNotOpenIsReportedOnceAndNotAsAFaultOfTheProgram) {
    const ValveFiles files;
    core::writeFile(files.file.path(), "kein Inhalt einer Datenbank");
    // The window must exist before the properties, which are built with its bar, and it is
    // destroyed after them.
    const auto main = std::make_unique<CRVUCMain>();
    applib::CZqModulProp properties(files.file, main->GetActiveBar());
    EXPECT_FALSE(main->FormLoad(properties));
    EXPECT_THAT(ui().shown(), HasText("Beim Laden ist ein Fehler aufgetreten"));
    // The sheet exists even after a failed load, so the calls that follow have something to work
    // on.
    ASSERT_NE(main->sheet(), nullptr);
    EXPECT_THAT(ui().errors, testing::IsEmpty());

    // With the load's own report cleared, whatever is shown from here on would be a second report.
    // Activating, printing and closing must all stay silent on a window that never loaded.
    ui().messages.clear();
    ui().errors.clear();
    main->FormActivate();
    main->ABToolClick("tPrint");
    EXPECT_TRUE(main->FormQueryUnload(applib::UnloadMode::Program));
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(ValveWindow, TheSheetIsTidyForEachLayoutOfItsInputsAndResultsAndTheBasketStaysPut) {
    operatingData();
    // Measured in the coordinates of the main window, so a shift of any parent between the two
    // counts as well.
    const auto basketTop = [this] { return sheet().basket().mapTo(opened->main.get(), QPoint()).y(); };
    const int top = basketTop();
    // Throttle pressure with xp, set pressure, the radiator share of a one-pipe fitting, a flow regulator.
    for (const auto& [kind, type] : {std::pair{2, 1}, {3, 2}, {1, 1}, {3, 4}}) {
        chooseValve(kind, type);
        testing_support::expectTidy(*opened->main, QString("valve_sheet_%1_%2").arg(kind).arg(type));
        EXPECT_EQ(basketTop(), top) << kind << "/" << type;
    }
}

TEST_F(ValveWindow, ANewFileShowsAnEmptySheetAndAnEmptyBasket) {
    // The grid of an empty basket still has one row, so a count of 1 does not mean that it holds a
    // valve.
    EXPECT_EQ(sheet().basket().sheets().GetNumberRows(), 1);
    EXPECT_EQ(sheet().input("EinHsKurz").toString().trimmed(), "");
}

}  // namespace

namespace {

TEST_F(ValveWindow, AMakerAloneBringsItsFirstKindAndType) {
    // Only the maker is typed; kind and type have to follow by themselves, both in the stored row
    // and in the two boxes.
    enter("zqtbEinHerstKurz", "Bei");
    EXPECT_EQ(sheet().input("EinIndexHI").toInt(), 1);
    EXPECT_EQ(sheet().input("EinIndexHII").toInt(), 1);
    EXPECT_EQ(testing_support::control<QLineEdit>(sheet(), "zqtbEinArt").text(), "1");
    EXPECT_EQ(testing_support::control<QLineEdit>(sheet(), "zqtbEinTyp").text(), "1");
}

}  // namespace

namespace {

QString shown(const UCMain& sheet, const QString& control) {
    return testing_support::control<QLineEdit>(sheet, control).text();
}

// Number and text in one string, so that a test can check both at once and a failure prints the
// whole message.
QStringList messageNumbers(const UCMain& sheet) {
    QStringList numbers;
    for (const corelib::CZqErrMsg& message : sheet.messages().m_colErrMsg)
        numbers << QString::number(message.m_lNum) + ": " + message.m_sMsg;
    return numbers;
}

TEST_F(ValveWindow, AThermostaticValveIsSizedForAThrottlePressure) {
    chooseValve(2, 1);
    EXPECT_THAT(sheet().nominalSizes(), testing::IsSupersetOf({"10", "15"}));
    sheet().selectNominalSize(sheet().nominalSizes().indexOf("15"));
    operatingData();
    EXPECT_EQ(shown(sheet(), "zqtbEinMassenstrom"), "129,20");
    enter("zqtbEinDrosselDruck", "100");
    // The valve takes 83.42 of the 100 mbar asked for and leaves 16.58, which is why message 1000
    // says that the pressure cannot be throttled in full.
    EXPECT_EQ(shown(sheet(), "zqtbErgDrosselDruck"), "83,42");
    EXPECT_EQ(shown(sheet(), "zqtbErgKVWert"), "0,450");
    EXPECT_EQ(shown(sheet(), "zqtbErgRestdruck"), "16,58");
    EXPECT_EQ(shown(sheet(), "zqtbErgRegelabweichung"), "2,00");
    EXPECT_EQ(shown(sheet(), "zqtbErgVoreinstellung"), "4");
    EXPECT_THAT(messageNumbers(sheet()),
                ElementsAre("1000: Vorgegebener Druck kann vom Ventil nicht vollständig gedrosselt werden."));
    // The pressure is now the given value, so the two other ways to size the valve are locked.
    // Emptying it below sets both free again and leaves no kv behind in the row.
    EXPECT_TRUE(sheet().cm().IsLockedCtl("zqtbEinKVWert"));
    EXPECT_TRUE(sheet().cm().IsLockedCtl("zqcbEinVoreinstell"));
    EXPECT_EQ(sheet().input("EinVoreinstell").toString().trimmed(), "");

    enter("zqtbEinDrosselDruck", "");
    EXPECT_FALSE(sheet().cm().IsLockedCtl("zqtbEinKVWert"));
    EXPECT_FALSE(sheet().cm().IsLockedCtl("zqcbEinVoreinstell"));
    EXPECT_EQ(sheet().input("EinKV").toFloat(), 0);
}

TEST_F(ValveWindow, AValveTakenOverFromTheCatalogueBringsAPresettingOfItsOwn) {
    // The thermostatic valve with its presetting 6; the lockshield has only 1 to 5.
    chooseValve(2, 1);
    sheet().selectNominalSize(sheet().nominalSizes().indexOf("15"));
    operatingData();
    enter("zqcbEinVoreinstell", "6");
    ASSERT_EQ(sheet().input("EinVoreinstell").toString().trimmed(), "6");
    // Queued before the catalogue is opened, because OpenVentilKatalog returns only when the
    // catalogue is closed. The timer fires in the event loop that runs meanwhile and works the
    // catalogue from there.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<frmVdiVent_t_*>(window)) {
                // Rows count from 0 and type indexes from 1, so row 1 is the type with index 2
                // that the sheet must hold afterwards.
                form->browser().types().sheets().SetCurrentRow(1);
                testing_support::settle();
                form->browser().setData(true);
                return;
            }
        ADD_FAILURE() << "no catalogue";
    });
    sheet().OpenVentilKatalog();
    testing_support::settle();
    EXPECT_EQ(sheet().input("EinIndexHII").toInt(), 2);
    // The 6 of the old valve lies outside the 1 to 5 of the new one. It must be replaced by a
    // value the new valve has, or the sizing would start from a presetting that does not exist.
    EXPECT_EQ(sheet().input("EinVoreinstell").toString().trimmed(), "1");
    for (const corelib::CZqErrMsg& message : sheet().messages().m_colErrMsg)
        EXPECT_NE(message.m_lNum, 25) << message.m_sMsg.toStdString();
    EXPECT_EQ(shown(sheet(), "zqtbErgVoreinstellung"), "1");
    EXPECT_NE(shown(sheet(), "zqtbErgDrosselDruck"), "");
}

/// Double-clicks a type in the catalogue once it is open, and closes it if that did not.
void doubleClickTypeInTheCatalogue(int row) {
    // To be called before the catalogue is opened: the click is only queued here and happens once
    // an event loop runs. The row is captured by value because the function has returned by then.
    QTimer::singleShot(0, [row] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<frmVdiVent_t_*>(window); form && form->isVisible()) {
                gridctl::CZqUGCtrl& types = form->browser().types().engine();
                // Through the window, as the real mouse comes: the first click may open the cell's editor.
                QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {},
                                   types.viewport()->mapTo(form, types.cellRect({1, row}).center()));
                testing_support::settle();
                if (form->isVisible()) {
                    ADD_FAILURE() << "the catalogue stays open";
                    // Closes the catalogue after a click that failed to, so that the test reports
                    // the failure and does not wait for ever in the open dialog.
                    form->reject();
                }
                return;
            }
        ADD_FAILURE() << "no catalogue";
    });
}

TEST_F(ValveWindow, ADoubleClickOnATypeTakesItWhereTheSheetOpenedTheCatalogueAndOnlyClosesTheMenusCatalogue) {
    chooseValve(2, 1);
    operatingData();
    // From a short name the sheet hands its valve over and takes the one double-clicked.
    doubleClickTypeInTheCatalogue(1);
    sheet().OpenVentilKatalog();
    testing_support::settle();
    EXPECT_EQ(sheet().input("EinIndexHII").toInt(), 2);
    // Kept to show below that the second catalogue changes neither the valve nor its sizing.
    const QString drop = shown(sheet(), "zqtbErgDrosselDruck");
    EXPECT_NE(drop, "");
    // "Ventile..." shows the catalogue for itself: a double click closes it and the sheet keeps its valve.
    doubleClickTypeInTheCatalogue(0);
    opened->main->ABToolClick("tVentile");
    testing_support::settle();
    // Row 0 was the type with index 1. Had the menu's catalogue handed it over, the type would
    // have gone from 2 to 1.
    EXPECT_EQ(sheet().input("EinIndexHI").toInt(), 2);
    EXPECT_EQ(sheet().input("EinIndexHII").toInt(), 2);
    EXPECT_EQ(shown(sheet(), "zqtbErgDrosselDruck"), drop);
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(ValveWindow, TheXpProposalsAreWrittenInTheProgramsNumberFormat) {
    // Looks the box up on every call, because reopening the window replaces the sheet and a
    // reference held from before would dangle.
    const auto items = [this] {
        const auto& box = testing_support::control<QComboBox>(sheet(), "zqcbEinXP");
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    };
    EXPECT_EQ(items(), (QStringList{"1,0", "2,0"}));
    // Set up before the language is switched, so German comes back however the test ends; the
    // tests after it expect decimal commas.
    const auto german = qScopeGuard([] { core::setLanguage(core::Language::German); });
    core::setLanguage(core::Language::English);
    // The texts are compared after a fresh opening, with the new language already set.
    reopen();
    EXPECT_EQ(items(), (QStringList{"1.0", "2.0"}));
}

TEST_F(ValveWindow, ADifferentialPressureControllerOffersItsSetPressures) {
    chooseValve(3, 2);
    operatingData();
    EXPECT_FALSE(testing_support::control<QWidget>(sheet(), "zqtbEinDrosselDruck").isVisible());
    EXPECT_TRUE(sheet().cm().IsLockedCtl("zqtbEinKVWert"));
    EXPECT_TRUE(sheet().cm().IsLockedCtl("zqcbEinVoreinstell"));
    std::vector<float> mbar;
    // The list is in pascal and the field in mbar, 100 to 1: 5000 Pa is the 50 at the start. The
    // distance is 7.5 up to 80 and 15 from there to 140.
    for (const float pascal : sheet().setPressureList())
        mbar.push_back(pascal / 100);
    EXPECT_THAT(mbar, ElementsAre(50, 57.5F, 65, 72.5F, 80, 95, 110, 125, 140));
    enter("zqcbEinSollDruck", "72,5");
    EXPECT_EQ(shown(sheet(), "zqtbErgVoreinstellung"), "1,75");
    // The drop follows from the flow and the kv alone: 129.2 kg/h at about 988 kg/m³ are 0.1308
    // m³/h, and (0.1308 / 2.5)² × 0.988 bar is about 2.70 mbar. The set pressure does not enter
    // into it.
    EXPECT_EQ(shown(sheet(), "zqtbErgDrosselDruck"), "2,70");
    EXPECT_EQ(shown(sheet(), "zqtbErgKVWert"), "2,500");
    EXPECT_EQ(shown(sheet(), "zqtbErgSollDruck"), "72,50");
    EXPECT_EQ(shown(sheet(), "zqtbErgRegelabweichung"), "");
}

TEST_F(ValveWindow, OnePipeFittingsAndFlowRegulatorsTakeNoPressureInput) {
    chooseValve(1, 1);
    operatingData();
    // Both inputs are locked without any value having been given, so here the lock comes from the
    // kind of valve and not from another field.
    EXPECT_TRUE(sheet().cm().IsLockedCtl("zqtbEinDrosselDruck"));
    EXPECT_TRUE(sheet().cm().IsLockedCtl("zqtbEinKVWert"));
    EXPECT_EQ(shown(sheet(), "zqtbErgHKAnteil"), "65,00");
    EXPECT_EQ(shown(sheet(), "zqtbErgVoreinstellung"), "4,00");
    EXPECT_EQ(shown(sheet(), "zqtbErgDrosselDruck"), "16,89");
    // The operating data are not entered again; they stay in the sheet when another valve is
    // chosen.
    chooseValve(3, 4);
    EXPECT_EQ(shown(sheet(), "zqtbErgVoreinstellung"), "2");
    EXPECT_EQ(shown(sheet(), "zqtbErgDrosselDruck"), "150,00");
}

TEST_F(ValveWindow, EqualTemperaturesAreRefusedAndChangeNothing) {
    enter("zqtbEinLeistung", "1500");
    enter("zqtbEinTVorlauf", "55");
    enter("zqtbEinTRuecklauf", "45");
    // Raises the supply temperature first, so that the refused entry meets a mass flow already
    // worked out from 70 and 45.
    enter("zqtbEinTVorlauf", "70");
    const QString before = shown(sheet(), "zqtbEinMassenstrom");
    testing_support::ui().messages.clear();
    // 70 and 70.05 are not the same number, yet they count as equal here. A comparison for exact
    // equality would let the entry through and leave almost no difference to divide the output by.
    enter("zqtbEinTRuecklauf", "70,05");
    EXPECT_THAT(testing_support::ui().shown(),
                testing_support::HasText("Vorlauftemperatur und Rücklauftemperatur dürfen nicht gleich sein."));
    EXPECT_EQ(shown(sheet(), "zqtbEinMassenstrom"), before);
}

}  // namespace

namespace {

TEST_F(ValveWindow, ASetPressureOutsideTheValvesRangeIsReportedInWords) {
    chooseValve(3, 2);
    operatingData();
    // The range of this valve is 50 to 140 mbar. 30 lies below and 500 above it, and each message
    // names the limit that was missed together with the value asked for.
    enter("zqcbEinSollDruck", "30");
    EXPECT_THAT(messageNumbers(sheet()),
                testing::Contains("40: Min. Sollwert des Ventils 50 mbar. Erforderlich sind 30 mbar."));
    enter("zqcbEinSollDruck", "500");
    EXPECT_THAT(messageNumbers(sheet()),
                testing::Contains("51: Max. Sollwert des Ventils 140 mbar. Erforderlich sind 500 mbar."));
}

}  // namespace

namespace {

TEST_F(ValveWindow, ANewValveTakesTheFirstBodyFormAndTheActuatorsThatGoWithIt) {
    enter("zqtbEinHerstKurz", "Bei");
    auto& bodies = testing_support::control<QComboBox>(sheet(), "zqcbEinBauformLang");
    auto& actuators = testing_support::control<QComboBox>(sheet(), "zqcbEinAntriebLang");
    // Nothing is chosen in either list: body form and actuator are filled in with the maker's
    // first valve.
    EXPECT_EQ(bodies.currentText(), "Durchgangsform");
    EXPECT_EQ(actuators.currentText(), "Thermostatkopf");
    // The number of the valve must carry the same choice as the two lists, or the sheet would show
    // one variant and hold another.
    EXPECT_EQ(getTgaPart(sheet().tga(), ValvePart_Bauform), 1);
    EXPECT_EQ(getTgaPart(sheet().tga(), ValvePart_Antrieb), 1);
}

}  // namespace

namespace {

TEST_F(ValveWindow, AKvValueOrAPresettingIsSizedInsteadOfAPressure) {
    chooseValve(2, 1);
    sheet().selectNominalSize(sheet().nominalSizes().indexOf("15"));
    operatingData();
    enter("zqtbEinKVWert", "0,45");
    EXPECT_TRUE(sheet().cm().IsLockedCtl("zqtbEinDrosselDruck"));
    EXPECT_EQ(shown(sheet(), "zqtbErgKVWert"), "0,450");
    // 129.2 kg/h through 0.45 m³/h at about 988 kg/m³.
    EXPECT_EQ(shown(sheet(), "zqtbEinDrosselDruck"), "83,42");

    // The kv has to be emptied first, since it is the given value until then. After that the
    // presetting takes over and locks the other two.
    enter("zqtbEinKVWert", "");
    enter("zqcbEinVoreinstell", "3");
    EXPECT_TRUE(sheet().cm().IsLockedCtl("zqtbEinDrosselDruck"));
    EXPECT_TRUE(sheet().cm().IsLockedCtl("zqtbEinKVWert"));
    EXPECT_EQ(shown(sheet(), "zqtbErgVoreinstellung"), "3");
    EXPECT_FALSE(shown(sheet(), "zqtbErgDrosselDruck").isEmpty());
}

TEST_F(ValveWindow, ATypeChosenByItsNameTakesItsIndex) {
    chooseValve(2, 1);
    auto& types = testing_support::control<QComboBox>(sheet(), "zqcbEinTypLang");
    types.setCurrentIndex(types.findText("VS"));
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to make the sheet take the type over.
    Q_EMIT types.activated(types.currentIndex());
    testing_support::settle();
    EXPECT_EQ(sheet().input("EinIndexHII").toInt(), 2);
    EXPECT_EQ(shown(sheet(), "zqtbEinTyp"), "2");
}

}  // namespace

namespace {

TEST_F(ValveWindow, ADecimalSeparatorInAWholeNumberCellDropsOnlyTheSurplusPlaces) {
    chooseValve(2, 1);
    // Point and comma must both be read as the separator. If one were merely skipped, 700.5 would
    // turn into 7005.
    for (const char* typed : {"700.5", "700,5"}) {
        enter("zqtbEinLeistung", typed);
        EXPECT_EQ(shown(sheet(), "zqtbEinLeistung"), "700") << typed;
        EXPECT_EQ(sheet().input("EinLeistung").toFloat(), 700) << typed;
    }
    // A cell with decimals takes the point as its decimal comma.
    enter("zqtbEinTRuecklauf", "45.5");
    EXPECT_EQ(shown(sheet(), "zqtbEinTRuecklauf"), "45,5");
    EXPECT_EQ(sheet().input("EintRuecklauf").toFloat(), 45.5F);
}

}  // namespace

namespace {

TEST_F(ValveWindow, AValveThatCannotOpenFarEnoughSaysSo) {
    // DN 10 fully open reaches kv 0.3; 80.5 kg/h at 50.5 mbar need about 0.36.
    chooseValve(2, 1);
    sheet().selectNominalSize(sheet().nominalSizes().indexOf("10"));
    enter("zqtbEinMassenstrom", "80,5");
    enter("zqtbEinDrosselDruck", "50,5");
    EXPECT_EQ(shown(sheet(), "zqtbErgKVWert"), "0,300");
    EXPECT_EQ(shown(sheet(), "zqtbErgDrosselDruck"), "73,22");
    // With 73.22 needed and only 50.5 given nothing is left over, so the box stays empty and shows
    // no negative figure.
    EXPECT_EQ(shown(sheet(), "zqtbErgRestdruck"), "");
    EXPECT_THAT(messageNumbers(sheet()),
                ElementsAre("1001: Druckabfall des Ventils ist höher als vorgegebener Drosseldruck"));
    // Enough pressure to throttle: no word.
    enter("zqtbEinDrosselDruck", "80");
    EXPECT_FALSE(messageNumbers(sheet()).join('\n').contains("1001:"));
}

TEST_F(ValveWindow, AResultWithMorePlacesThanItsBoxShowsAsAsterisksAndAFittingOneAsItIs) {
    // DN 10 fully open reaches kv 0.3: ten tonnes an hour need a throttle pressure of some 10^11 mbar.
    chooseValve(2, 1);
    sheet().selectNominalSize(sheet().nominalSizes().indexOf("10"));
    enter("zqtbEinDrosselDruck", "100");
    enter("zqtbEinMassenstrom", "9999999");
    // Cutting the figure to the width of the box would show a wrong but believable number;
    // asterisks cannot be mistaken for one.
    EXPECT_EQ(shown(sheet(), "zqtbErgDrosselDruck"), "*******");
    EXPECT_EQ(shown(sheet(), "zqtbErgKVWert"), "0,300");
    EXPECT_GT(sheet().input("ErgDrosselDruck").toFloat(), 1e9F) << "the box shows, the row keeps the figure";

    enter("zqtbEinMassenstrom", "80,5");
    // The same 73.22 as in the test above, though 100 mbar are given here and 50.5 there: the
    // fully open valve sets the drop by the flow alone.
    EXPECT_EQ(shown(sheet(), "zqtbErgDrosselDruck"), "73,22");
}

TEST_F(ValveWindow, AThermostaticValveShowsTheBandOfTheCurveItWasSizedOn) {
    chooseValve(2, 1);
    sheet().selectNominalSize(sheet().nominalSizes().indexOf("15"));
    operatingData();
    // There are curves for 1 and 2. An entry between them takes the lower one, so 1.5 gives 1.00,
    // and an entry below both, such as 0.3, takes the lowest.
    for (const auto& [asked, shownBand] : {std::pair{"0,3", "1,00"}, {"1,5", "1,00"}, {"2", "2,00"}}) {
        enter("zqcbEinXP", asked);
        EXPECT_EQ(shown(sheet(), "zqtbErgRegelabweichung"), shownBand) << asked;
    }
}

TEST_F(ValveWindow, ANegativeMassFlowOutputPressureOrKvIsRefusedAndTheLastGoodValueStays) {
    chooseValve(2, 1);
    enter("zqtbEinMassenstrom", "80");
    const QString drop = shown(sheet(), "zqtbErgDrosselDruck");
    // Without a first sizing, the later comparisons with the drop would only compare empty texts.
    ASSERT_FALSE(drop.isEmpty());
    ui().messages.clear();
    enter("zqtbEinMassenstrom", "-80");
    EXPECT_THAT(ui().shown(), HasText("Der Massenstrom kann nicht negativ sein."));
    EXPECT_EQ(shown(sheet(), "zqtbEinMassenstrom"), "80,00");
    // The box shows kg/h while the row holds kg/s: 80 / 3600 is about 0.0222. The row is checked
    // too, since a refused value could be gone from the box and still be stored.
    EXPECT_NEAR(sheet().input("Einm").toFloat(), 80 / 3600.0F, 1e-7);
    EXPECT_EQ(shown(sheet(), "zqtbErgDrosselDruck"), drop);
    // Nor can the valve be given a negative pressure or kv.
    for (const auto& [control, what] :
         {std::pair{"zqtbEinDrosselDruck", "Der Drosseldruck"}, {"zqtbEinKVWert", "Der kv-Wert"}}) {
        ui().messages.clear();
        enter(control, "-50");
        EXPECT_THAT(ui().shown(), HasText(QString(what) + " kann nicht negativ sein.")) << control;
        // No pressure and no kv was given before, so the last good value of these two boxes is the
        // empty one.
        EXPECT_EQ(shown(sheet(), control), "") << control;
        EXPECT_EQ(shown(sheet(), "zqtbErgDrosselDruck"), drop) << control;
    }

    // Brings in an output of 1500, from which the mass flow is worked out. A refused output must
    // leave that flow as it was.
    operatingData();
    const QString mass = shown(sheet(), "zqtbEinMassenstrom");
    ui().messages.clear();
    enter("zqtbEinLeistung", "-1500");
    EXPECT_THAT(ui().shown(), HasText("Die Leistung kann nicht negativ sein."));
    EXPECT_EQ(shown(sheet(), "zqtbEinLeistung"), "1500");
    EXPECT_EQ(shown(sheet(), "zqtbEinMassenstrom"), mass);
}

TEST_F(ValveWindow, ATypographicMinusIsTheMinusAndIsRefusedAsOne) {
    chooseValve(2, 1);
    enter("zqtbEinMassenstrom", "80");
    const QString drop = shown(sheet(), "zqtbErgDrosselDruck");
    ASSERT_FALSE(drop.isEmpty());
    // The minus sign and the en dash, as a word processor or a keyboard gives them.
    for (const QChar minus : {QChar(0x2212), QChar(0x2013)}) {
        // Names the character by its code, as the two look alike in a failure message.
        SCOPED_TRACE(int(minus.unicode()));
        ui().messages.clear();
        enter("zqtbEinMassenstrom", QString(minus) + "80");
        EXPECT_THAT(ui().shown(), HasText("Der Massenstrom kann nicht negativ sein."));
        EXPECT_EQ(shown(sheet(), "zqtbEinMassenstrom"), "80,00");
        EXPECT_NEAR(sheet().input("Einm").toFloat(), 80 / 3600.0F, 1e-7);
        ui().messages.clear();
        enter("zqtbEinDrosselDruck", QString(minus) + "50");
        EXPECT_THAT(ui().shown(), HasText("Der Drosseldruck kann nicht negativ sein."));
        // Had the sign been dropped as unknown, 50 would have been taken as a valid pressure and
        // would stand here.
        EXPECT_EQ(shown(sheet(), "zqtbEinDrosselDruck"), "");
        EXPECT_EQ(shown(sheet(), "zqtbErgDrosselDruck"), drop);
    }
}

/// A field with a value the sheet refuses, and the words that say so.
struct RefusedValue {
    const char* control;
    // A QString and not a plain literal, because some rows put the typographic minus in front of
    // the digits.
    QString typed;
    // Only the part of the message that belongs to this field; the sentence about the last value
    // is checked for every row.
    const char* told;
};

TEST_F(ValveWindow, ARefusedValueKeepsTheValueBeforeAndTheSizingAndIsTold) {
    chooseValve(2, 1);
    sheet().selectNominalSize(sheet().nominalSizes().indexOf("15"));
    operatingData();
    enter("zqtbEinDrosselDruck", "100");
    // Inputs and results together, so that an entry which is refused but still starts a sizing
    // shows up as well.
    const QStringList fields{"zqtbEinLeistung",      "zqtbEinTVorlauf",     "zqtbEinTRuecklauf",
                             "zqtbEinMassenstrom",   "zqtbEinDrosselDruck", "zqtbErgDrosselDruck",
                             "zqtbErgKVWert",        "zqtbErgRestdruck",    "zqtbErgRegelabweichung",
                             "zqtbErgVoreinstellung"};
    const auto everything = [&] {
        QStringList texts;
        for (const QString& field : fields)
            texts << field + " " + shown(sheet(), field);
        return texts << "zqcbEinXP " + testing_support::control<QComboBox>(sheet(), "zqcbEinXP").currentText();
    };
    const QStringList before = everything();
    // Makes sure that the snapshot holds a real sizing. If all boxes were empty, every comparison
    // in the loop would hold without proving anything.
    ASSERT_THAT(before, testing::Contains("zqtbErgDrosselDruck 83,42"));
    const QString minus(QChar(0x2212));
    for (const RefusedValue& each : {RefusedValue{"zqtbEinTRuecklauf", "-80", "Die Rücklauftemperatur muss"},
                                     {"zqtbEinTRuecklauf", minus + "80", "Die Rücklauftemperatur muss"},
                                     {"zqtbEinTVorlauf", "250", "Die Vorlauftemperatur muss"},
                                     {"zqtbEinTVorlauf", "-5", "Die Vorlauftemperatur muss"},
                                     {"zqtbEinLeistung", "-1500", "Die Leistung kann nicht negativ sein."},
                                     {"zqtbEinMassenstrom", minus + "80", "Der Massenstrom kann nicht negativ sein."},
                                     {"zqtbEinDrosselDruck", "-100", "Der Drosseldruck kann nicht negativ sein."},
                                     {"zqcbEinXP", "-1", "Die Regelabweichung kann nicht negativ sein."}}) {
        SCOPED_TRACE(QString("%1 %2").arg(each.control, each.typed).toStdString());
        ui().messages.clear();
        enter(each.control, each.typed);
        EXPECT_THAT(ui().shown(), HasText(each.told));
        EXPECT_THAT(ui().shown(), HasText("Es gilt weiter der letzte Wert."));
        // The snapshot is taken once, before the loop, so a change left by one refused value would
        // also fail the rows after it.
        EXPECT_EQ(everything(), before);
    }
    // The ends of the temperatures' range are values like any other.
    ui().messages.clear();
    // 200 and 0 are the limits themselves, whereas 250 and -5 were refused above. Neither entry
    // may bring up a message.
    enter("zqtbEinTVorlauf", "200");
    enter("zqtbEinTRuecklauf", "0");
    EXPECT_EQ(ui().shown(), "");
    EXPECT_EQ(shown(sheet(), "zqtbEinTVorlauf"), "200,0");
}

TEST_F(ValveWindow, EscapeTakesBackWhatWasTypedIntoAListThatTakesTyping) {
    chooseValve(2, 1);
    sheet().selectNominalSize(sheet().nominalSizes().indexOf("15"));
    operatingData();
    for (const auto& [control, typed] : {std::pair{"zqcbEinVoreinstell", "3"}, {"zqcbEinXP", "1,5"}}) {
        SCOPED_TRACE(control);
        // The value in the row is what counts. The text of the box alone could look right while
        // the typed value had already been taken over.
        const core::Variant before = sheet().input(control == QString("zqcbEinXP") ? "EinXP" : "EinVoreinstell");
        auto& box = testing_support::control<QComboBox>(sheet(), control);
        box.setFocus();
        // Selects the whole text, so the typed one replaces it and is not added to what stands
        // there.
        testing_support::press(Qt::Key_A, Qt::ControlModifier);
        testing_support::type(typed);
        testing_support::press(Qt::Key_Escape);
        // Moves the focus away after Escape, because leaving the list is the moment at which text
        // still standing in it could be taken over.
        testing_support::control<QWidget>(sheet(), "zqtbEinRaumNr").setFocus();
        testing_support::settle();
        EXPECT_EQ(sheet().input(control == QString("zqcbEinXP") ? "EinXP" : "EinVoreinstell"), before);
        EXPECT_NE(box.currentText(), typed);
    }
}

TEST_F(ValveWindow, PassingThroughTheListOfPresettingsKeepsTheKvGiven) {
    chooseValve(2, 1);
    sheet().selectNominalSize(sheet().nominalSizes().indexOf("15"));
    operatingData();
    enter("zqtbEinKVWert", "0,45");
    ASSERT_TRUE(sheet().cm().IsLockedCtl("zqtbEinDrosselDruck"));
    // Enters the list and leaves it again without typing. An empty presetting taken for an entry
    // on the way out would release the lock and lose the 0.45.
    testing_support::control<QWidget>(sheet(), "zqcbEinVoreinstell").setFocus();
    testing_support::settle();
    testing_support::control<QWidget>(sheet(), "zqtbEinRaumNr").setFocus();
    testing_support::settle();
    EXPECT_TRUE(sheet().cm().IsLockedCtl("zqtbEinDrosselDruck"));
    EXPECT_EQ(shown(sheet(), "zqtbEinKVWert"), "0,450");
}

TEST_F(ValveWindow, AValveThatCannotBeSizedLeavesNoInputLocked) {
    // A kind the maker does not have: the pressure given is emptied, and the kv is free to be given instead.
    enter("zqtbEinHerstKurz", "Bei");
    enter("zqtbEinArt", "9");
    enter("zqtbEinMassenstrom", "80");
    enter("zqtbEinDrosselDruck", "50");
    // No valve can be sized for kind 9, so the pressure is not kept as the given value. Were it
    // kept, it would hold the kv locked with no result to show for it.
    EXPECT_EQ(shown(sheet(), "zqtbEinDrosselDruck"), "");
    EXPECT_FALSE(sheet().cm().IsLockedCtl("zqtbEinKVWert"));
    EXPECT_FALSE(sheet().cm().IsLockedCtl("zqtbEinDrosselDruck"));
}

TEST_F(ValveWindow, HelpShowsTheModulesOwnPage) {
    testing_support::click(sheet(), "Hilfe");
    // Stops the test here if no topic or more than one was asked for, as the next check reads the
    // first entry.
    ASSERT_EQ(ui().helpTopics.size(), 1U);
    // The sheet asks for its place in the module's page, as the catalogue does for its own.
    EXPECT_TRUE(ui().helpTopics[0].endsWith("#1000")) << ui().helpTopics[0].toStdString();
    applib::HelpWindow help(nullptr);
    // Opens the same place directly in a help window, to see that the page is found and has the
    // module's own headings and words.
    help.showPage(opened->properties.HelpFile(), "1000");
    EXPECT_THAT(help.toPlainText(), testing::AllOf(HasText("Warenkorb"), HasText("Ventilkatalog"),
                                                   HasText("Importieren"), HasText("Voreinstellung")));
    EXPECT_EQ(ui().shown(), "");
    // Read from the resources built into the program, where the raw text still has the named
    // places that the plain text of the help window no longer shows.
    const QString page = QString::fromUtf8(core::readFile(":/applib/help/rv.html"));
    for (const char* place : {"1000", "27000"})
        EXPECT_THAT(page, HasText(QString("name=\"%1\"").arg(place)));
}

}  // namespace
