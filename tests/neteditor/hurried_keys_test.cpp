// The keys of the edit menu: each key the platform gives for undo and redo works, the one the menu shows among them,
// and Ctrl+Y redoes besides.
#include "example_window.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

namespace {

using neteditor::ExampleWindow;

class HurriedKeys : public ExampleWindow {
protected:
    QAction* action(const QString& text) {
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == text)
                return a;
        return nullptr;
    }
};

TEST_F(HurriedKeys, UndoAndRedoAnswerToEveryKeyThePlatformGivesThem) {
    const struct {
        const char* text;
        QKeySequence::StandardKey key;
    } cases[] = {{"&Rückgängig", QKeySequence::Undo}, {"&Wiederherstellen", QKeySequence::Redo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QAction* a = action(QString::fromUtf8(c.text));
        ASSERT_TRUE(a);
        QList<QKeySequence> keys = QKeySequence::keyBindings(c.key);
        ASSERT_FALSE(keys.isEmpty());
        if (c.key == QKeySequence::Redo && !keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
            keys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
        EXPECT_EQ(a->shortcuts(), keys);
        // Offered, the action runs on each of them.
        a->setEnabled(true);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        for (const QKeySequence& key : keys) {
            SCOPED_TRACE(key.toString().toStdString());
            QSignalSpy ran(a, &QAction::triggered);
            QTest::keySequence(&window, key);
            EXPECT_EQ(ran.count(), 1);
        }
    }
}

}  // namespace
