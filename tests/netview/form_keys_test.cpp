/// Typing in the data form: the keys of undo and redo while the focus is in a field (after a value is taken they
/// undo and redo the net's step, as the window's menu does; while typing is not yet taken they take back the typing
/// only), a number whose point may as well mark thousands, which is refused, and typing the form drops when it shows
/// another element, which it tells. A locked field takes no typing, and sounds where a key would have typed.
#include "bldmodel/net/virtual_elements.h"
#include "netview/mask_form.h"
#include "netview/net_window.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/net/module_file.h"
#include "platform/core/recording_ui.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace netview;

class FormKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const QString base = folder.filePath("beispiel");
        pipecalc::createExampleNet(base + pipecalc::rcNetFileSuffix);
        window = std::make_unique<NetWindow>();
        window->init(base, &dialogs);
        for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == pipecalc::RcElem_RHK)
                (radiator ? other : radiator) = e->getId();
        ASSERT_TRUE(radiator && other);
        // The form stands in a window whose undo and redo answer to the editor's keys.
        form = std::make_unique<MaskForm>(*window);
        for (const auto& [keys, step] :
             {std::pair{QKeySequence::keyBindings(QKeySequence::Undo), &NetView::undo}, {redoKeys(), &NetView::redo}}) {
            auto* action = new QAction(form.get());
            action->setShortcuts(keys);
            QObject::connect(action, &QAction::triggered, &view(), step);
            form->addAction(action);
        }
        // The form follows every step, as the editor's does.
        QObject::connect(&view(), &NetView::undoStateChanged, form.get(), [this] {
            if (form->element())
                form->showElement(form->element());
        });
        form->resize(400, 700);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->showElement(radiator);
    }
    NetView& view() { return window->Zq3d(); }
    float demand() {
        auto* e = static_cast<pipecalc::RcElementsABC_t_*>(view().container().elements().getElem(radiator));
        return e->getRadiatorData()->Qbed;
    }
    QLineEdit* demandField() { return qobject_cast<QLineEdit*>(form->editor(false, 7)); }
    std::size_t steps() { return view().container().undoStack().getCount(); }
    /// Types into the demand field as the user does, the field keeping the focus.
    void type(const char* text) {
        QLineEdit* field = demandField();
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    void press(QKeySequence::StandardKey key) { QTest::keySequence(demandField(), QKeySequence(key)); }

    core::RecordingUi ui;
    core::UiScope scope{ui};
    netview_tests::ScriptedDialogs dialogs;
    QTemporaryDir folder;
    std::unique_ptr<NetWindow> window;
    std::unique_ptr<MaskForm> form;
    QLabel* notice() { return form->findChild<QLabel*>("maskNotice"); }

    std::uint32_t radiator = 0;
    std::uint32_t other = 0;  ///< another radiator
};

TEST_F(FormKeys, UndoAndRedoAfterATakeWorkOnTheNetWhileTheFocusStaysInTheField) {
    const float before = demand();
    const QString shown = demandField()->text();
    const std::size_t start = steps();
    demandField()->selectAll();
    type("2000");
    QTest::keyClick(demandField(), Qt::Key_Return);
    ASSERT_EQ(demand(), 2000.0F);
    ASSERT_EQ(steps(), start + 1);
    ASSERT_TRUE(demandField()->hasFocus());

    press(QKeySequence::Undo);
    EXPECT_EQ(demand(), before) << "the take is undone";
    EXPECT_EQ(steps(), start);
    EXPECT_EQ(demandField()->text(), shown);
    press(QKeySequence::Redo);
    EXPECT_EQ(demand(), 2000.0F) << "and redone";
    EXPECT_EQ(demandField()->text(), "2000");

    // Typing not yet taken is the field's own: the key takes back the typing and leaves the net alone, the next
    // one undoes the net's step.
    QTest::keyClick(demandField(), Qt::Key_End);
    type("5");
    ASSERT_EQ(demandField()->text(), "20005");
    press(QKeySequence::Undo);
    EXPECT_EQ(demandField()->text(), "2000");
    EXPECT_EQ(demand(), 2000.0F);
    EXPECT_EQ(steps(), start + 1);
    press(QKeySequence::Redo);
    EXPECT_EQ(demandField()->text(), "20005") << "the field brings its typing again";
    EXPECT_EQ(steps(), start + 1);
    press(QKeySequence::Undo);
    press(QKeySequence::Undo);
    EXPECT_EQ(demand(), before);
    EXPECT_EQ(demandField()->text(), shown);
}

TEST_F(FormKeys, CtrlYRedoesTheFieldsTypingWhileItHasSomeAndElseTheNetsStep) {
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    const float before = demand();
    const std::size_t start = steps();
    demandField()->selectAll();
    type("2000");
    QTest::keyClick(demandField(), Qt::Key_Return);
    ASSERT_EQ(steps(), start + 1);
    press(QKeySequence::Undo);
    ASSERT_EQ(demand(), before);
    QTest::keySequence(demandField(), ctrlY);
    EXPECT_EQ(demand(), 2000.0F) << "the net's step is redone";
    EXPECT_EQ(steps(), start + 1);

    QTest::keyClick(demandField(), Qt::Key_End);
    type("5");
    press(QKeySequence::Undo);
    ASSERT_EQ(demandField()->text(), "2000");
    QTest::keySequence(demandField(), ctrlY);
    EXPECT_EQ(demandField()->text(), "20005") << "the field brings its typing again";
    EXPECT_EQ(demand(), 2000.0F);
    EXPECT_EQ(steps(), start + 1);
}

TEST(FormNumbers, APointBeforeThreeDigitsIsRefusedWhereTheFieldShowsFewerDecimals) {
    const auto column = [](const char* label, pipecalc::RcCell type = pipecalc::RcCell::Float) {
        pipecalc::RcMaskColumn c;
        c.type = type;
        c.input = true;
        c.label = QString::fromUtf8(label);
        return c;
    };
    const struct {
        const char* label;
        pipecalc::RcCell type;
        const char* typed;
        const char* ways;  ///< the two ways the message offers; empty where the text is read as it stands
    } cases[] = {
        {"Wärmebedarf [W]", pipecalc::RcCell::Float, "1.500", "Bitte 1500 oder 1,5 eingeben."},
        {"Wärmebedarf [W]", pipecalc::RcCell::Float, " 2.000 ", "Bitte 2000 oder 2 eingeben."},
        {"Druckverlust max. [Pa]", pipecalc::RcCell::Float, "12.250", "Bitte 12250 oder 12,25 eingeben."},
        {"Vorlauftemperatur [°C]", pipecalc::RcCell::Float, "-1.125", "Bitte -1125 oder -1,125 eingeben."},
        {"Vorlauftemperatur [°C]", pipecalc::RcCell::Float, "\u22121.125", "Bitte -1125 oder -1,125 eingeben."},
        {"Absolutdruck Kessel [Pa]", pipecalc::RcCell::Double, "1.013", "Bitte 1013 oder 1,013 eingeben."},
        // Read as typed: other counts of digits, a comma, a leading zero, a field with three decimals or more,
        // one without a unit.
        {"Wärmebedarf [W]", pipecalc::RcCell::Float, "1.5", ""},
        {"Wärmebedarf [W]", pipecalc::RcCell::Float, "1.5000", ""},
        {"Wärmebedarf [W]", pipecalc::RcCell::Float, "1,500", ""},
        {"Wärmebedarf [W]", pipecalc::RcCell::Float, "0.500", ""},
        {"Wärmebedarf [W]", pipecalc::RcCell::Float, "1500", ""},
        {"Länge [m]", pipecalc::RcCell::Float, "1.500", ""},
        {"Massenstrom [kg/s]", pipecalc::RcCell::Float, "0.125", ""},
        {"Gleichzeitigkeit", pipecalc::RcCell::Float, "1.000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.typed);
        const QString refusal = netview::maskThousandsRefusal(column(c.label, c.type), QString::fromUtf8(c.typed));
        if (!*c.ways) {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            continue;
        }
        EXPECT_TRUE(refusal.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.label))))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.ways))) << refusal.toStdString();
        EXPECT_TRUE(refusal.endsWith("Es wurde nichts übernommen.")) << refusal.toStdString();
    }
}

TEST_F(FormKeys, EnterOnAChoiceOrACheckBoxTakesTheFormAsInATextField) {
    auto* mode = qobject_cast<QComboBox*>(form->editor(false, 5));
    ASSERT_TRUE(mode);
    const auto held = [&] {
        return static_cast<pipecalc::RcElementsABC_t_*>(view().container().elements().getElem(radiator))
            ->getRadiatorData()
            ->CaMod;
    };
    const std::int32_t before = held();
    const std::size_t start = steps();
    // The demand typed before goes with it.
    demandField()->selectAll();
    type("1800");
    mode->setFocus();
    QTest::keyClick(mode, Qt::Key_Down);
    ASSERT_NE(mode->currentData().toInt(), before);
    QTest::keyClick(mode, Qt::Key_Return);
    EXPECT_NE(held(), before);
    EXPECT_EQ(demand(), 1800.0F);
    EXPECT_EQ(steps(), start + 1);

    // So does Enter on a check box.
    QCheckBox* check = nullptr;
    for (QCheckBox* c : form->findChildren<QCheckBox*>())
        if (c->isEnabled() && !check)
            check = c;
    ASSERT_TRUE(check);
    const QString name = check->objectName();
    const bool ticked = check->isChecked();
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_EQ(steps(), start + 2);
    EXPECT_EQ(form->findChild<QCheckBox*>(name)->isChecked(), !ticked) << "taken and shown so";
}

TEST_F(FormKeys, TheTextOfAFlagFollowsTheSameRule) {
    auto* flag = new bldmodel::ZqGlobalFlag_t_();
    flag->setId(view().document().getNewId());
    view().container().elements().add(flag);
    const std::uint32_t id = flag->getId();
    form->showElement(id);
    auto* text = form->findChild<QPlainTextEdit*>("s0");
    ASSERT_TRUE(text);
    text->setFocus();
    QTest::keyClicks(text, "Nord");
    const std::size_t start = steps();
    ASSERT_TRUE(form->take());
    ASSERT_EQ(steps(), start + 1);
    text = form->findChild<QPlainTextEdit*>("s0");
    text->setFocus();
    const auto flagText = [&] {
        return static_cast<bldmodel::ZqGlobalFlag_t_*>(view().container().elements().getElem(id))->sInfo;
    };
    QTest::keySequence(text, QKeySequence(QKeySequence::Undo));
    EXPECT_TRUE(flagText().isEmpty()) << "the take is undone";
    QTest::keySequence(text, QKeySequence(QKeySequence::Redo));
    EXPECT_EQ(flagText(), "Nord");
    // Typing not taken is the field's own.
    QTest::keyClick(text, Qt::Key_End);
    QTest::keyClicks(text, "en");
    QTest::keySequence(text, QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(text->toPlainText(), "Nord");
    EXPECT_EQ(flagText(), "Nord");
}

TEST_F(FormKeys, EscapeInTheTextOfAFlagDropsTheTypingAlsoAfterARefusedTake) {
    auto* flag = new bldmodel::ZqGlobalFlag_t_();
    flag->setId(view().document().getNewId());
    flag->sInfo = QStringLiteral("Nord");
    view().container().elements().add(flag);
    form->showElement(flag->getId());
    auto* take = form->findChild<QPushButton*>("maskTake");
    ASSERT_TRUE(take);
    // Refused by the button and by a take the window asks for, each typed on after the refusal.
    for (const bool button : {true, false}) {
        SCOPED_TRACE(button ? "the button" : "a take the window asks for");
        auto* text = form->findChild<QPlainTextEdit*>("s0");
        ASSERT_TRUE(text);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_End);
        text->insertPlainText(QStringLiteral(" Ω"));  // a sign no key of the test names
        QString refusal;
        if (button)
            QTest::mouseClick(take, Qt::LeftButton);
        else
            EXPECT_FALSE(form->take(refusal));
        text = form->findChild<QPlainTextEdit*>("s0");
        ASSERT_EQ(text->toPlainText(), QStringLiteral("Nord Ω")) << "the refused typing stays to be put right";
        text->setFocus();
        QTest::keyClicks(text, " mehr");
        QTest::keyClick(text, Qt::Key_Escape);
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Nord"));
        EXPECT_FALSE(form->hasTyped());
        EXPECT_EQ(flag->sInfo, QStringLiteral("Nord"));
    }
}

TEST_F(FormKeys, ADemandWithAThousandsPointIsRefusedAndNothingIsTaken) {
    const float before = demand();
    const std::size_t start = steps();
    demandField()->selectAll();
    type("1.500");
    QTest::keyClick(demandField(), Qt::Key_Return);
    EXPECT_EQ(demand(), before);
    EXPECT_EQ(steps(), start);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("Bitte 1500 oder 1,5 eingeben.")) << ui.messages[0].text.toStdString();
    EXPECT_EQ(demandField()->text(), "1.500") << "the typing stays to be mended";
}

TEST_F(FormKeys, ATypographicMinusIsReadAsTheMinus) {
    const float before = demand();
    for (const QChar minus : {QChar(u'-'), QChar(0x2212), QChar(0x2013)}) {
        SCOPED_TRACE(int(minus.unicode()));
        ui.messages.clear();
        demandField()->setFocus();
        demandField()->selectAll();
        for (const QChar key : QString(minus) + "1500") {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            QApplication::sendEvent(demandField(), &press);
        }
        QTest::keyClick(demandField(), Qt::Key_Return);
        EXPECT_EQ(demand(), before);
        ASSERT_EQ(ui.messages.size(), 1u);
        // Refused as the negative number it is, not as a text that is no number.
        EXPECT_EQ(ui.messages[0].text,
                  QString("Die Eingabe \"%1\" im Feld \"Wärmebedarf [W]\" liegt außerhalb des "
                          "erlaubten Bereichs: erlaubt sind Werte ab 0. Es wurde nichts übernommen.")
                      .arg(QString(minus) + "1500"));
    }
}

TEST_F(FormKeys, TypingLeftUntakenIsToldWhenTheFormShowsAnotherElement) {
    const float before = demand();
    demandField()->selectAll();
    type("2500");
    QTest::keyClick(demandField(), Qt::Key_Tab);
    ASSERT_FALSE(demandField()->hasFocus());
    ASSERT_TRUE(notice()->isHidden());

    form->showElement(other);
    EXPECT_EQ(demand(), before) << "nothing is taken that was not taken";
    EXPECT_FALSE(notice()->isHidden());
    EXPECT_EQ(notice()->text(), QStringLiteral("Die Eingaben für Heizkörper %1 wurden nicht übernommen: "
                                               "\"Wärmebedarf [W]\".")
                                    .arg(radiator));
    // The next element shown without typing says nothing; nor does a take, nor what it shows afterwards.
    form->showElement(radiator);
    EXPECT_TRUE(notice()->isHidden());
    // The same element shown anew, as after a step or a calculation, drops the typing the same way and says so.
    demandField()->setText("2500");
    form->showElement(radiator);
    EXPECT_FALSE(notice()->isHidden());
    EXPECT_EQ(demand(), before);
    demandField()->setText("2500");
    ASSERT_TRUE(form->take());
    EXPECT_TRUE(notice()->isHidden());
    form->showElement(other);
    EXPECT_TRUE(notice()->isHidden());
}

// The exponent is locked while the radiator's mode does not read it; a click still puts the caret there, as in the
// suite's other forms, and a hurried user who types on hears that nothing went in.
TEST_F(FormKeys, KeysThatWouldTypeIntoALockedFieldSoundAndChangeNothing) {
    auto* exponent = qobject_cast<QLineEdit*>(form->editor(false, 13));
    ASSERT_NE(exponent, nullptr);
    ASSERT_TRUE(exponent->isReadOnly()) << "the example's radiators are calculated by their output";
    const QString shown = exponent->text();
    QTest::mouseDClick(exponent, Qt::LeftButton);
    ASSERT_TRUE(exponent->hasFocus());
    const struct {
        const char* what;
        std::function<void()> press;
        int beeps;
    } cases[] = {
        {"a digit", [&] { QTest::keyClicks(exponent, "1500"); }, 4},
        {"a deletion", [&] { QTest::keyClick(exponent, Qt::Key_Backspace); }, 1},
        {"a paste", [&] { QTest::keySequence(exponent, QKeySequence(QKeySequence::Paste)); }, 1},
        {"a move of the caret", [&] { QTest::keyClick(exponent, Qt::Key_Right); }, 0},
        {"a copy", [&] { QTest::keySequence(exponent, QKeySequence(QKeySequence::Copy)); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.beeps = 0;
        c.press();
        EXPECT_EQ(ui.beeps, c.beeps);
        EXPECT_EQ(exponent->text(), shown);
    }
    // A field that takes typing sounds for none of it.
    ui.beeps = 0;
    demandField()->selectAll();
    type("1500");
    EXPECT_EQ(demandField()->text(), "1500");
    EXPECT_EQ(ui.beeps, 0);
}

}  // namespace
