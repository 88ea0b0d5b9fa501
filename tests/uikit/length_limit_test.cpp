/// Every way a text comes into a field of one line: a field of fixed length and a number box refuse what does not
/// fit whole, with the bell, and keep what they held; what fits comes in without a sound.
#include "platform/core/recording_ui.h"
#include "uikit/input/length_limit.h"
#include "uikit/input/number_box.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

/// A way of bringing `text` into a field, as the user takes it.
struct Road {
    const char* name;
    std::function<void(QLineEdit& field, const QString& text)> bring;
};

void pasteBy(QLineEdit& field, const QString& text, const QKeyCombination& key) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&field, key.key(), key.keyboardModifiers());
}

/// Where a pointer puts the caret where it stands now: at the start or at the end of the text.
QPoint caretPlace(const QLineEdit& field) {
    return {field.cursorPosition() == 0 ? 1 : field.width() - 2, field.height() / 2};
}

const Road roads[] = {
    {"typed", [](QLineEdit& field, const QString& text) { QTest::keyClicks(&field, text); }},
    {"Ctrl+V", [](QLineEdit& field, const QString& text) { pasteBy(field, text, Qt::ControlModifier | Qt::Key_V); }},
    {"Shift+Insert",
     [](QLineEdit& field, const QString& text) { pasteBy(field, text, Qt::ShiftModifier | Qt::Key_Insert); }},
    {"the field's own menu",
     [](QLineEdit& field, const QString& text) {
         QGuiApplication::clipboard()->setText(text);
         const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
         const QString key = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
         for (QAction* action : menu->actions())
             if (!key.isEmpty() && action->text().endsWith(key))
                 return action->trigger();
         ADD_FAILURE() << "no paste in the menu";
     }},
    {"a drop",
     [](QLineEdit& field, const QString& text) {
         QMimeData data;
         data.setText(text);
         const QPoint at = caretPlace(field);
         QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
         QApplication::sendEvent(&field, &enter);
         QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
         QApplication::sendEvent(&field, &move);
         QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
         QApplication::sendEvent(&field, &drop);
     }},
    {"an input method",
     [](QLineEdit& field, const QString& text) {
         QInputMethodEvent composed;
         composed.setCommitString(text);
         QApplication::sendEvent(&field, &composed);
     }},
    {"the middle button",
     [](QLineEdit& field, const QString& text) {
         // Where the system keeps no selection the button brings nothing; the field's insert is what it would do.
         if (!QGuiApplication::clipboard()->supportsSelection())
             return field.insert(text);
         QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
         QTest::mouseClick(&field, Qt::MiddleButton, {}, caretPlace(field));
     }},
};

class LimitedFields : public ::testing::Test {
protected:
    /// Brings `text` into `field` holding `held` by every road, and checks what the field then holds and sounds.
    void everyRoad(QLineEdit& field, const QString& held, const char* text, const char* shown, int bells) {
        field.show();
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(road.name) + ": " + text);
            field.setText(held);
            field.setFocus();
            field.end(false);
            ui.beeps = 0;
            road.bring(field, QString::fromUtf8(text));
            EXPECT_EQ(field.text(), QString::fromUtf8(shown));
            EXPECT_EQ(ui.beeps, bells);
        }
    }

    core::RecordingUi ui;
    core::UiScope scope{ui};
};

TEST_F(LimitedFields, AFieldOfFourCharactersRefusesWholeWithTheBellWhatItHasNoRoomFor) {
    QLineEdit room;
    uikit::limitLength(room, 4);
    everyRoad(room, "", "K1.0", "K1.0", 0);
    everyRoad(room, "K1", "05", "K105", 0);
    // Typed, each key past the fourth is refused on its own; brought at once, the text is refused whole.
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        room.setText("K1");
        room.setFocus();
        room.end(false);
        ui.beeps = 0;
        road.bring(room, "0567");
        const bool typed = std::string(road.name) == "typed";
        EXPECT_EQ(room.text(), typed ? "K105" : "K1");
        EXPECT_EQ(ui.beeps, typed ? 2 : 1);
    }
    // A selection brought over makes room for what replaces it.
    room.setText("K1.0");
    room.setSelection(1, 3);
    ui.beeps = 0;
    QGuiApplication::clipboard()->setText("2.1");
    room.paste();
    EXPECT_EQ(room.text(), "K2.1");
    EXPECT_EQ(ui.beeps, 0);
    // What the program puts in is no input and sounds nothing.
    room.setText("K1.");
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(LimitedFields, ANumberBoxRefusesWholeWithTheBellWhatMakesNoNumber) {
    uikit::NumberBox box;
    box.setDecimals(1);
    box.setSuffix(QStringLiteral(" mm"));
    auto& field = *box.findChild<QLineEdit*>();
    box.show();
    const struct {
        const char* text;
        const char* shown;
        int bells;
    } cases[] = {{"12,5", "12,5 mm", 0}, {"12 m", " mm", 1}, {"1,25", " mm", 1}, {"x", " mm", 1}};
    for (const auto& c : cases)
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(road.name) + ": " + c.text);
            // Typed, each key is judged on its own ("12 m" keeps "12"); a spin box takes no drops.
            if (std::string(road.name) == "typed" || std::string(road.name) == "a drop")
                continue;
            box.clear();
            box.setFocus();
            field.setCursorPosition(0);
            ui.beeps = 0;
            road.bring(field, QString::fromUtf8(c.text));
            EXPECT_EQ(field.text(), QString::fromUtf8(c.shown));
            EXPECT_EQ(ui.beeps, c.bells);
        }
    // A key that makes no number sounds as well.
    box.clear();
    box.setFocus();
    field.setCursorPosition(0);
    ui.beeps = 0;
    QTest::keyClicks(&field, "1,25x");
    EXPECT_EQ(field.text(), "1,2 mm");
    EXPECT_EQ(ui.beeps, 2);
}

}  // namespace
