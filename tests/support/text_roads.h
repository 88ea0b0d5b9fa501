#pragma once
/// Every way a user brings a text into a field of one line, for tests that check that each way is judged alike.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace support {

/// A way of bringing `text` into a field, as the user takes it.
struct TextRoad {
    const char* name;
    bool keyByKey;  ///< each key is judged on its own: what fits of the text comes in
    std::function<void(QLineEdit& field, const QString& text)> bring;
};

/// Where a pointer puts the caret where it stands now: at the start or at the end of the text.
inline QPoint caretPlace(const QLineEdit& field) {
    return {field.cursorPosition() == 0 ? 1 : field.width() - 2, field.height() / 2};
}

inline void pasteByKey(QLineEdit& field, const QString& text, const QKeyCombination& key) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&field, key.key(), key.keyboardModifiers());
}

/// Typing, Ctrl+V, Shift+Insert, "Einfügen" of the field's own menu, a drop, an input method and the middle button.
inline const std::vector<TextRoad>& textRoads() {
    static const std::vector<TextRoad> roads{
        {"typed", true, [](QLineEdit& field, const QString& text) { QTest::keyClicks(&field, text); }},
        {"Ctrl+V", false,
         [](QLineEdit& field, const QString& text) { pasteByKey(field, text, Qt::ControlModifier | Qt::Key_V); }},
        {"Shift+Insert", false,
         [](QLineEdit& field, const QString& text) { pasteByKey(field, text, Qt::ShiftModifier | Qt::Key_Insert); }},
        {"\"Einfügen\" of the field's menu", false,
         [](QLineEdit& field, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
             const QString key = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
             for (QAction* action : menu->actions())
                 if (!key.isEmpty() && action->text().endsWith(key))
                     return action->trigger();
             ADD_FAILURE() << "no paste in the menu";
         }},
        {"a drop", false,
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
        {"an input method", false,
         [](QLineEdit& field, const QString& text) {
             QInputMethodEvent composed;
             composed.setCommitString(text);
             QApplication::sendEvent(&field, &composed);
         }},
        {"the middle button", false,
         [](QLineEdit& field, const QString& text) {
             // Where the system keeps no selection the button brings nothing; the field's insert is what it would do.
             if (!QGuiApplication::clipboard()->supportsSelection())
                 return field.insert(text);
             QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
             QTest::mouseClick(&field, Qt::MiddleButton, {}, caretPlace(field));
         }},
    };
    return roads;
}

/// What a field holds after a text came in, and how often the bell sounded.
struct Outcome {
    QString text;
    int bells;
};

/// Brings `text` into the emptied `field` by every road: key by key each key is judged on its own (`typed`), by the
/// other roads the text comes in whole or not at all (`whole`). `beeps` counts the bells.
inline void bringByEveryRoad(QLineEdit& field, const QString& text, const Outcome& typed, const Outcome& whole,
                             int& beeps) {
    for (const TextRoad& road : textRoads()) {
        SCOPED_TRACE(std::string(road.name) + ": " + text.toStdString());
        field.setFocus();
        field.clear();
        beeps = 0;
        road.bring(field, text);
        const Outcome& expected = road.keyByKey ? typed : whole;
        EXPECT_EQ(field.text(), expected.text);
        EXPECT_EQ(beeps, expected.bells);
    }
}

}  // namespace support
