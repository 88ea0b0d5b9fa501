/// The start-values form: what it leaves alone, what it takes, and that a net keeps what was taken.
#include "netview/net_view.h"
#include "netview/start_values_form.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/link_container.h"
#include "platform/core/files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace netview;

// Looks a child widget up by its object name and type. A missing one is recorded as a failure
// without ending the test and null is returned, so a call that uses the result at once still
// dereferences it.
template <class W>
W* field(StartValuesForm& form, const char* name) {
    W* w = form.findChild<W*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Sets values whose stored form is easily lost on the way through widgets: a key padded with
// blanks, and lengths in metres that the form shows in millimetres, such as 0.013 as 13.
pipecalc::RcNetStartData sample() {
    pipecalc::RcNetStartData data;
    data.setDefaultConsumerConditions();
    data.startValues.aPipe.Main = "  7";
    data.startValues.aPipe.Sub1 = "12";
    data.startValues.IsoKind = pipecalc::RcDaemmungType_HeizAnlV;
    data.startValues.IsoThick = 0.013F;
    data.startValues.EnviroTemp = 12.3F;
    data.valveStartValues[pipecalc::RcValveStart_Mixer].ValveDN = 0.025F;
    return data;
}

TEST(StartValuesForm, UntouchedFieldsKeepTheirStoredFormAndEditsAreTaken) {
    const pipecalc::RcNetStartData given = sample();
    StartValuesForm form(given);
    // Compared before any edit: reading the form back must not rewrite the padded "  7" as the "7"
    // its field shows, nor round a length through its millimetres.
    EXPECT_EQ(form.result().startValues, given.startValues);
    EXPECT_EQ(form.result().valveStartValues, given.valveStartValues);
    EXPECT_EQ(field<QLineEdit>(form, "pipeMaker")->text(), "7");
    EXPECT_EQ(field<QComboBox>(form, "isoKind")->currentText(), "nach Nennweite");

    field<QLineEdit>(form, "strategy")->setText("S1");
    // The enum value serves as the index, so the entries of the box have to stand in the order of
    // the enum.
    field<QComboBox>(form, "isoKind")->setCurrentIndex(pipecalc::RcDaemmungType_Norm);
    field<QDoubleSpinBox>(form, "isoThick")->setValue(40);
    field<QCheckBox>(form, "qloss")->setChecked(false);
    // The suffix 4 picks the row that comes back under RcValveStart_Other.
    field<QLineEdit>(form, "valveMaker4")->setText("HE");
    field<QDoubleSpinBox>(form, "valveType4")->setValue(3);
    field<QDoubleSpinBox>(form, "valveDn4")->setValue(15);
    const pipecalc::RcNetStartData taken = form.result();
    EXPECT_EQ(taken.startValues.aPipe, given.startValues.aPipe);
    // Trimmed, since only the text counts here and not the padding it is stored with.
    EXPECT_EQ(taken.startValues.aStrategy.Main.trimmed(), "S1");
    EXPECT_EQ(taken.startValues.IsoKind, pipecalc::RcDaemmungType_Norm);
    EXPECT_FLOAT_EQ(taken.startValues.IsoThick, 0.04F);
    EXPECT_FALSE(taken.startValues.Qloss);
    const pipecalc::RcValveStartValues_t_& other = taken.valveStartValues[pipecalc::RcValveStart_Other];
    EXPECT_EQ(other.ValveMain.trimmed(), "HE");
    EXPECT_EQ(other.ValveType, 3);
    EXPECT_FLOAT_EQ(other.ValveDN, 0.015F);
    // An edit in one valve row must leave the others as they were given.
    EXPECT_EQ(taken.valveStartValues[pipecalc::RcValveStart_Mixer],
              given.valveStartValues[pipecalc::RcValveStart_Mixer]);
    EXPECT_EQ(taken.consumerConditions, given.consumerConditions);
}

TEST(StartValuesForm, ATypedPointIsADecimalPointAsEverywhereInTheSuite) {
    StartValuesForm form(sample());
    form.show();
    QDoubleSpinBox* thick = field<QDoubleSpinBox>(form, "isoThick");
    ASSERT_NE(thick, nullptr);
    // The cases share one spin box and run in this order: "zehn" is refused and leaves the 600 of
    // the case before it, and the closing check needs 12.5 to come last.
    const struct {
        const char* typed;
        double value;
    } cases[] = {
        {"0.5", 0.5},  {"7,26", 7.2},  // one decimal: the last digit is refused
        {"600", 600},                  // beyond 500 mm the number stays as typed: OK refuses it
        {"zehn", 600}, {"12.5", 12.5},
    };
    for (const auto& [typed, value] : cases) {
        thick->setFocus();
        // With everything selected, the typed text replaces the old number instead of being
        // inserted into it.
        thick->selectAll();
        QTest::keyClicks(thick, QString::fromUtf8(typed));
        QTest::keyClick(thick, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(thick->value(), value) << typed;
    }
    // 12.5 mm from the last case, divided by 1000, gives 0.0125 m.
    EXPECT_FLOAT_EQ(form.result().startValues.IsoThick, 0.0125F);
}

TEST(StartValuesForm, TakenValuesStayWithTheNetWindowAndReachNewPipes) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString base = folder.filePath("net");
    // Declared outside the block because it has to outlive the first window.
    pipecalc::RcStartValues_t_ wanted;
    {
        // This window is gone before the second one opens the same base name, so what the second
        // shows can only come from the files.
        NetView view;
        view.open(base, nullptr);
        StartValuesForm form(view.link().startData);
        field<QLineEdit>(form, "pipeMaker")->setText("AB");
        field<QLineEdit>(form, "pipeMaterial")->setText("CD");
        field<QDoubleSpinBox>(form, "enviroTemp")->setValue(8);
        // Read ahead of setStartData, as the reference for both checks: equal after taking the
        // values, different after saving them.
        const QByteArray before = core::readFile(base + "_rcf.zq3");
        view.setStartData(form.result());
        wanted = view.link().startData.startValues;
        // Taken, they are written with the next save, not before: a net closed unsaved leaves its files as they were.
        EXPECT_EQ(core::readFile(base + "_rcf.zq3"), before);
        ASSERT_TRUE(view.save());
        EXPECT_NE(core::readFile(base + "_rcf.zq3"), before);
    }
    NetView view;
    view.open(base, nullptr);
    EXPECT_EQ(view.link().startData.startValues, wanted);
    // Guards the comparison above, which would also hold if the edit had been lost and both sides
    // kept the same older value.
    EXPECT_FLOAT_EQ(wanted.EnviroTemp, 8.0F);
    // The caller owns the new pipe, so the pointer deletes it when the test ends.
    std::unique_ptr<pipecalc::RcRR_t_> pipe(view.link().createSupplyPipe());
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->record.RohrKey, wanted.aPipe);
    EXPECT_FLOAT_EQ(pipe->record.TempEnv, 8.0F);
}

}  // namespace
