#include "valve_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

#include <gmock/gmock.h>

using namespace valvemod;
using testing::ElementsAre;
using testing_support::ui;

namespace {

/// The sheet worked by the keyboard alone, as an engineer does who types one valve after the other.
class SheetKeys : public ValveWindow {
protected:
    QLineEdit& field(const QString& name) const { return testing_support::control<QLineEdit>(sheet(), name); }

    /// The rows of the list that Ctrl+R opens in that field; the list is left with `key`.
    QStringList proposalsLeftWith(const QString& name, Qt::Key key) const {
        // Without a window manager nobody hands the focus back to the window when a list before has closed.
        testing_support::show(*opened->main);
        field(name).setFocus();
        testing_support::settle();
        QStringList rows;
        QTimer::singleShot(0, [&rows, key] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                if (const auto* list = popup->findChild<QListWidget*>())
                    for (int row = 0; row < list->count(); ++row)
                        rows << list->item(row)->text();
                testing_support::press(key);
            }
        });
        testing_support::press(Qt::Key_R, Qt::ControlModifier);
        return rows;
    }
};

TEST_F(SheetKeys, TabGoesAlongEachValveRowFromItsShortNameToItsListAndPassesTheCatalogueButtons) {
    chooseValve(2, 1);
    field("zqtbEinHerstKurz").setFocus();
    testing_support::settle();
    const Qt::KeyboardModifiers forward = Qt::NoModifier;
    const Qt::KeyboardModifiers backward = Qt::ShiftModifier;
    EXPECT_THAT(testing_support::tabbing({forward, forward, forward, forward, forward, forward, forward}),
                ElementsAre("zqcbEinHerstLang", "zqtbEinArt", "zqcbEinArtLang", "zqtbEinTyp", "zqcbEinTypLang",
                            "zqcbEinBauformLang", "zqcbEinAntriebLang"));
    EXPECT_THAT(testing_support::tabbing({backward, backward, backward, backward, backward, backward}),
                ElementsAre("zqcbEinBauformLang", "zqcbEinTypLang", "zqtbEinTyp", "zqcbEinArtLang", "zqtbEinArt",
                            "zqcbEinHerstLang"));
    // The buttons are there for the mouse; the keyboard opens the catalogue by F2 or a double click.
    for (const char* button : {"Command1", "Command2", "Command3"}) {
        const auto& catalogue = testing_support::control<QToolButton>(sheet(), button);
        EXPECT_TRUE(catalogue.isEnabled()) << button;
        EXPECT_FALSE(catalogue.focusPolicy() & Qt::TabFocus) << button;
    }
}

/// A number field, what is typed into it fast, and what it holds then.
struct TypedNumber {
    const char* control;
    const char* column;
    const char* typed;
    const char* shown;
    float stored;  ///< in the unit of the file
};

TEST_F(SheetKeys, ALetterTypedIntoANumberIsRefusedAtItsKeyWithTheBellAndTheDigitsAroundItAreKept) {
    chooseValve(2, 1);
    for (const TypedNumber& each : {TypedNumber{"zqtbEinLeistung", "EinLeistung", "12a", "12", 12.0F},
                                    {"zqtbEinLeistung", "EinLeistung", "1x50", "150", 150.0F},
                                    {"zqtbEinMassenstrom", "Einm", "7b,5", "7,50", 7.5F / 3600},
                                    {"zqtbEinTVorlauf", "EintVorlauf", "6°0", "60,0", 60.0F}}) {
        SCOPED_TRACE(QString("%1 %2").arg(each.control, each.typed).toStdString());
        QLineEdit& box = field(each.control);
        box.setFocus();
        testing_support::press(Qt::Key_A, Qt::ControlModifier);
        ui().beeps = 0;
        testing_support::type(QString::fromUtf8(each.typed));
        EXPECT_EQ(ui().beeps, 1);
        testing_support::press(Qt::Key_Return);
        EXPECT_EQ(box.text(), each.shown);
        EXPECT_NEAR(sheet().input(each.column).toFloat(), each.stored, each.stored * 1e-5F);
    }
    // The list of xp values takes typing and refuses a letter the same way.
    auto& xp = testing_support::control<QComboBox>(sheet(), "zqcbEinXP");
    xp.setFocus();
    testing_support::press(Qt::Key_A, Qt::ControlModifier);
    ui().beeps = 0;
    testing_support::type("1k,5");
    EXPECT_EQ(ui().beeps, 1);
    EXPECT_EQ(xp.currentText(), "1,5");
}

TEST_F(SheetKeys, CtrlRWithNothingRememberedOffersOneEmptyLineThatEmptiesATextAndLeavesANumber) {
    chooseValve(2, 1);
    operatingData();
    enter("zqtbEinRaumNr", "EG 1");
    sheet().cbHinzufuegen_Click();
    sheet().basket().sheets().SetCurrentRow(0);
    testing_support::settle();
    // What the fields were given is forgotten: the row keeps its values, the fields have nothing to propose.
    corelib::IZqRecordset& remembered = *opened->main->data().ZqRsIntelliSense();
    if (remembered.readBlock(0))
        remembered.delBlock();
    ASSERT_EQ(field("zqtbEinRaumNr").text(), "EG 1");

    EXPECT_THAT(proposalsLeftWith("zqtbEinLeistung", Qt::Key_Return), ElementsAre(""));
    EXPECT_EQ(field("zqtbEinLeistung").text(), "1500");
    EXPECT_FLOAT_EQ(sheet().input("EinLeistung").toFloat(), 1500.0F);

    EXPECT_THAT(proposalsLeftWith("zqtbEinRaumNr", Qt::Key_Escape), ElementsAre(""));
    EXPECT_EQ(field("zqtbEinRaumNr").text(), "EG 1");
    EXPECT_THAT(proposalsLeftWith("zqtbEinRaumNr", Qt::Key_Return), ElementsAre(""));
    EXPECT_EQ(field("zqtbEinRaumNr").text(), "");
    EXPECT_EQ(sheet().input("EinRaumNr").toString().trimmed(), "");
    EXPECT_EQ(ui().shown(), "");
    reopen();
    sheet().basket().sheets().SetCurrentRow(0);
    testing_support::settle();
    EXPECT_EQ(field("zqtbEinRaumNr").text(), "");
    EXPECT_EQ(field("zqtbEinLeistung").text(), "1500");
}

}  // namespace
