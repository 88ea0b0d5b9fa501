/*
 * Runs the quick valve sizing of CZqCalc against a catalogue and a module file created fresh for
 * each test. The fixture builds both files, and a test that needs data calls open, which records
 * the progress reports and initialises the calculation. Rapidval then finds the valve, makes the
 * given pressure drop and kv agree within the input, and fills the result. Bad input shows up in
 * three ways the tests keep apart: a thrown error, a return of false with a message, and a return
 * of true with a warning.
 */
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corelib/messages/message_list.h"
#include "corelib/project/environment.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/first_start.h"
#include "pipecalc/quick/module_file.h"
#include "platform/core/error.h"
#include "support/support.h"

#include <gmock/gmock.h>

using namespace pipecalc;
using testing::ElementsAre;
using testing::Pair;

namespace {

class QuickSizing : public testing::Test {
protected:
    // Members are initialised before this body runs, so base is already set when the module file
    // is created under it.
    QuickSizing() {
        corelib::createDefaultEnvironment();
        createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_RC.zq3");
        quick::createModuleFile(base + quick::moduleSuffix);
    }

    void open() {
        // Connected before initRv, which sends the reports while it runs. A second call of open
        // would add a second listener and record every report twice.
        calc.willOpen.connect([this](int nCur, int nMax) { opened.emplace_back(nCur, nMax); });
        calc.initRv(container, base);
    }

    const QString base = testing_support::tempPath("Haus.zq3/Ventile");
    // Declared before calc, so it is destroyed after the calculation that was given a reference to
    // it.
    corehub::CZqDbContainer container;
    CZqCalc calc;
    std::vector<std::pair<int, int>> opened;
};

TEST_F(QuickSizing, NothingAnswersBeforeTheFileIsOpened) {
    // Keeps the first line of the description, which holds the message itself.
    const auto failure = [](const std::function<void()>& work) {
        return testing_support::errorOf(work).description().section('\n', 0, 0).toStdString();
    };
    EXPECT_EQ(failure([&] { calc.VentHerst(); }), "isn't initialized");
    EXPECT_EQ(failure([&] { calc.Warenkorb(); }), "isn't initialized");
    EXPECT_EQ(failure([&] { calc.ZqConnection(static_cast<corelib::ZqDbKind_t_>(2)); }), "unknown eKind");
}

TEST_F(QuickSizing, OpeningReportsNineteenTablesOnceAndTakesTheModuleFile) {
    open();
    // Nineteen reports for the tables and a closing (0, 0). The check must stop the test, as the
    // lines below index into the list.
    ASSERT_EQ(opened.size(), 20U);
    EXPECT_THAT(opened.front(), Pair(1, 19));
    EXPECT_THAT(opened[18], Pair(19, 19));
    EXPECT_THAT(opened.back(), Pair(0, 0));
    EXPECT_EQ(calc.ZqConnection(corelib::ZqDbKind_Project)->Datasource(), base + "_rv.zq3");
    // Called directly rather than through open, so that the listener stays single; an unchanged
    // count shows that nothing is opened again.
    calc.initRv(container, base);
    EXPECT_EQ(opened.size(), 20U);
}

TEST_F(QuickSizing, ANewerModuleFileIsRefused) {
    corehub::CZqDbContainer::openConnection(base + quick::moduleSuffix)->setConnectionVersion(101);
    EXPECT_THAT(testing_support::errorOf([&] { open(); }).description().toStdString(),
                testing::HasSubstr("connection has newer version"));
    // The version is checked before the first table is reported.
    EXPECT_TRUE(opened.empty());
}

TEST_F(QuickSizing, AGivenKvGivesTheDropAndAGivenDropTheKv) {
    open();
    const ValveRef valve{"Bei", 2, 1, "0201010101010200000101000000000002??"};
    struct Case {
        float drop, kv, dropAfter, kvAfter;
    };
    // 200 kg/h through 2 m³/h at 1000 kg/m³, in the base units.
    for (const Case& c : {Case{0, 2.0F / 3600, 1000, 2.0F / 3600}, Case{1000, 0, 1000, 2.0F / 3600}}) {
        RapidvalInput input{
            .fNennWeite = 0.015F, .fDichte = 1000, .pfPressDrop = c.drop, .pfkv = c.kv, .fMass = 200.0F / 3600};
        RapidvalResult result;
        ASSERT_TRUE(calc.Rapidval(valve, input, result));
        EXPECT_NEAR(input.pfPressDrop, c.dropAfter, c.dropAfter * 1e-4);
        EXPECT_NEAR(input.pfkv, c.kvAfter, c.kvAfter * 1e-4);
    }
}

TEST_F(QuickSizing, AGivenValueWithoutADensityFailsTheRecordsCheck) {
    open();
    // The density is left out on purpose: relating kv and drop needs it.
    RapidvalInput input{.fNennWeite = 0.015F, .pfkv = 2.0F / 3600, .fMass = 200.0F / 3600};
    RapidvalResult result;
    const core::Error failure = testing_support::errorOf([&] {
        calc.Rapidval({"Bei", 2, 1, "0201010101010200000101000000000002??"}, input, result);
    });
    EXPECT_EQ(failure.description().section('\n', 0, 0), "ZQ_CHECK: fDichte > 0.0F");
}

TEST_F(QuickSizing, WithoutASizeTheValveIsOnlyFoundAndItsNumberCompleted) {
    open();
    // No nominal size is given, so nothing is sized: the numeric results stay 0 and the marker
    // text in the result is not overwritten.
    RapidvalInput input{.fDichte = 1000};
    RapidvalResult result{.sEinstCalc = "unberührt"};
    ASSERT_TRUE(calc.Rapidval({"Bei", 2, 1, QString(36, u'?')}, input, result));
    EXPECT_EQ(result.fkv, 0);
    EXPECT_EQ(result.fPressDropErg, 0);
    EXPECT_EQ(result.sEinstCalc, "unberührt");
    // The number asked for was 36 question marks; the one found has its levels filled in, and the
    // last two places stay open.
    EXPECT_EQ(calc.VentTGANr()->text("TgaNr"), "0201010101010200000101000000000001??");
}

TEST_F(QuickSizing, AValveThatTheCatalogueDoesNotHoldIsReported) {
    open();
    RapidvalInput input{.fNennWeite = 0.015F, .fDichte = 1000, .fMass = 0.01F};
    RapidvalResult result;
    calc.startMessages();
    EXPECT_FALSE(calc.Rapidval({"Xyz", 2, 1, {}}, input, result));
    corelib::CZqErrList messages;
    calc.getMessages(messages);
    ASSERT_EQ(messages.m_colErrMsg.size(), 1U);
    // An unknown maker is no exception: the call returns false and leaves one message in the frame
    // begun by startMessages.
    EXPECT_EQ(messages.m_colErrMsg[0].m_lNum, 26);
}

/// The messages of the frame as "number kind: text".
QStringList messagesOf(CZqCalc& calc) {
    corelib::CZqErrList messages;
    calc.getMessages(messages);
    QStringList said;
    for (const corelib::CZqErrMsg& message : messages.m_colErrMsg)
        said << QString("%1 %2: %3").arg(message.m_lNum).arg(message.m_eKind).arg(message.m_sMsg);
    return said;
}

TEST_F(QuickSizing, AMassFlowPressureOrKvBelowZeroIsRefusedAndNothingIsSized) {
    open();
    const ValveRef valve{"Bei", 2, 1, "0201010101010200000101000000000002??"};
    struct Case {
        float mass, drop, kv;  // kg/h, Pa, m³/h
        const char* said;
    };
    // Each case has one negative value, so the refusal text must name that one.
    for (const Case& c :
         {Case{-80, 0, 0.1F, "Der Massenstrom"}, Case{80, -5000, 0, "Der Druck"}, Case{80, 0, -0.1F, "Der kv-Wert"}}) {
        SCOPED_TRACE(c.said);
        RapidvalInput input{.fNennWeite = 0.015F,
                            .fDichte = 1000,
                            .pfPressDrop = c.drop,
                            .pfkv = c.kv / 3600,
                            .fMass = c.mass / 3600,
                            .sEinstGiven = "1"};
        RapidvalResult result{.sEinstCalc = "unberührt"};
        calc.startMessages();
        try {
            calc.Rapidval(valve, input, result);
            // Reached when no refusal was thrown; an exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "sized";
        } catch (const core::Refusal& refusal) {
            EXPECT_EQ(refusal.text(), QString(c.said) + " kann nicht negativ sein.");
            EXPECT_EQ(refusal.number(), core::errc::objectBase);
        }
        // The refusal comes before any work: result and input are as they were, and the reason
        // travels in the exception alone, not in the frame.
        EXPECT_EQ(result.fPressDropErg, 0);
        EXPECT_EQ(result.sEinstCalc, "unberührt");
        EXPECT_EQ(input.pfPressDrop, c.drop) << "the given values are not made to agree";
        EXPECT_TRUE(messagesOf(calc).isEmpty());
    }
}

TEST_F(QuickSizing, AValveThatCannotTakeTheGivenPressureWarnsAsTheSheetDoes) {
    open();
    struct Case {
        // The size stands twice in a call, here as part of the article number and in the input as
        // a length, so both have to name the same DN.
        QString sizeKey;         // level 700 of the key: 1 is DN 10, 2 DN 15
        float size, mass, drop;  // m, kg/h, Pa
        QStringList said;
    };
    const QString residual = "1000 0: Vorgegebener Druck kann vom Ventil nicht vollständig gedrosselt werden.";
    const QString above = "1001 0: Druckabfall des Ventils ist höher als vorgegebener Drosseldruck";
    // DN 15 throttles 100 mbar at 129.2 kg/h only in part; DN 10 fully open takes more than 50.5 mbar at
    // 80.5 kg/h; without a pressure to throttle there is nothing to warn of.
    for (const Case& c : {Case{"02", 0.015F, 129.2F, 10000, {residual}}, Case{"01", 0.01F, 80.5F, 5050, {above}},
                          Case{"01", 0.01F, 80.5F, 0, {}}}) {
        SCOPED_TRACE(c.mass);
        RapidvalInput input{.fNennWeite = c.size, .fDichte = 1000, .pfPressDrop = c.drop, .fMass = c.mass / 3600};
        RapidvalResult result;
        calc.startMessages();
        // A warning does not make the sizing fail, so true is expected in all three cases.
        ASSERT_TRUE(calc.Rapidval({"Bei", 2, 1, "02010101010102000001010000000000" + c.sizeKey + "??"}, input, result));
        EXPECT_EQ(messagesOf(calc), c.said) << result.fPressDropErg << " Pa, rest " << result.fPressRest;
    }
}

TEST_F(QuickSizing, TheListsOfTheSheet) {
    open();
    const ValveRef valve{"Bei", 2, 1, "0201010101010200000101000000000002??"};
    EXPECT_THAT(calc.RapidvalDN(valve), ElementsAre(0.01F, 0.015F));
    EXPECT_THAT(calc.RapidvalBauform("Bei", 2, 1), ElementsAre("Durchgangsform", "Eckform"));
    // The actuators offered follow the body form: the angle form comes with a thermostatic head only.
    EXPECT_THAT(calc.RapidvalAntrieb("Bei", 2, 1, 1), ElementsAre("Thermostatkopf", "Stellantrieb"));
    // Body forms are given by their place in the list above, counted from 1: 2 is the angle form.
    // The unknown form 7 gives an empty list and no error.
    EXPECT_THAT(calc.RapidvalAntrieb("Bei", 2, 1, 2), ElementsAre("Thermostatkopf"));
    EXPECT_TRUE(calc.RapidvalAntrieb("Bei", 2, 1, 7).isEmpty());
    EXPECT_FALSE(calc.RapidvalEinst(valve).empty());
}

}  // namespace
