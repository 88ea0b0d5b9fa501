/// Undo and redo keys typed while a question of the window is coming up: each key works whole or is dropped whole,
/// and the undo and redo buttons tell what is there to take back or do again.
#include "applib/windows/window_ui.h"
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/net/element_list.h"
#include "example_window.h"
#include "open_box.h"
#include "pipecalc/elements/kinds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace neteditor {
namespace {

using bldmodel::ZqDataContainer_t_;

class QuestionInStep : public ExampleWindow {
protected:
    void SetUp() override {
        ExampleWindow::SetUp();
        if (HasFatalFailure())
            return;
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        view().setFocus();
        // A box that no answer was meant for (asked again from inside the step) is declined, so that the test goes
        // on to tell so.
        decline.setInterval(500);
        QObject::connect(&decline, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++declined;
                box->button(QMessageBox::No)->click();
            }
        });
        decline.start();
    }
    QAction* action(const QString& text) {
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    bool present(std::uint32_t id) { return view().container().elements().getElem(id) != nullptr; }

    applib::WindowUi boxes;
    QTimer decline;
    int declined = 0;
};

// One pipe deleted, the timed save due; an undo, or a redo after the undo, raises the question, and the same key
// typed again reaches the window's shortcut before the box has the focus, as typing fast does, while the buttons
// still show what they showed before the key that asked. "Nein" answers. The key that asked works whole, the one
// typed meanwhile does nothing, and the buttons tell what there is to take back or do again.
TEST_F(QuestionInStep, AKeyTypedWhileTheTimedSaveQuestionComesUpIsDroppedWhole) {
    const core::UiScope real(boxes);
    QAction* undo = action(QStringLiteral("&Rückgängig"));
    QAction* redo = action(QStringLiteral("&Wiederherstellen"));
    ASSERT_TRUE(undo && redo);
    const struct {
        const char* key;
        bool redoes;
    } keys[] = {{"undo", false}, {"redo", true}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        view().startMode(bldmodel::ZqMode_Select);
        std::uint32_t id = 0;
        for (const bldmodel::ZqElementsABC_t_* e : view().container().elements())
            if (!id && e->getKind() == std::uint32_t(pipecalc::RcElem_RR))
                id = e->getId();
        ASSERT_NE(id, 0u);
        view().selectOnly(id);
        const BoxAnswer deleteAnswered =
            whenTheBoxIsOpen([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
        view().deleteSelection();
        ASSERT_FALSE(present(id));
        if (k.redoes)
            undo->trigger();
        QAction* const key = k.redoes ? redo : undo;
        ASSERT_TRUE(key->isEnabled());
        view().container().setFlag(ZqDataContainer_t_::TimedSaveDue);
        const BoxAnswer saveAnswered = whenTheBoxIsOpen([&](QMessageBox& box) {
            key->trigger();
            box.button(QMessageBox::No)->click();
        });
        key->trigger();
        EXPECT_FALSE(QApplication::activeModalWidget());
        // The question came once, for the key that asked.
        EXPECT_EQ(declined, 0);
        EXPECT_FALSE(view().container().getFlag(ZqDataContainer_t_::TimedSaveDue));
        // What the buttons offer is what there is, and what they do.
        EXPECT_EQ(present(id), !k.redoes);
        EXPECT_EQ(undo->isEnabled(), k.redoes);
        EXPECT_EQ(redo->isEnabled(), !k.redoes);
        EXPECT_EQ(view().container().canUndo(), k.redoes);
        EXPECT_EQ(view().container().canRedo(), !k.redoes);
        (k.redoes ? undo : redo)->trigger();
        EXPECT_EQ(present(id), k.redoes);
        EXPECT_EQ(undo->isEnabled(), view().container().canUndo());
        EXPECT_EQ(redo->isEnabled(), k.redoes);
    }
}

}  // namespace
}  // namespace neteditor
