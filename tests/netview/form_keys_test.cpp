/// The keys of undo and redo while the focus is in a field of the data form: after a value is taken they undo and
/// redo the net's step, as the window's menu does; while typing is not yet taken they take back the typing only.
#include "netview/mask_form.h"
#include "netview/net_window.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/net/module_file.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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
            if (!radiator && e->getKind() == pipecalc::RcElem_RHK)
                radiator = e->getId();
        ASSERT_TRUE(radiator);
        // The form stands in a window whose undo and redo answer to the platform's keys, as in the editor.
        form = std::make_unique<MaskForm>(*window);
        for (const auto& [key, step] :
             {std::pair{QKeySequence::Undo, &NetView::undo}, {QKeySequence::Redo, &NetView::redo}}) {
            auto* action = new QAction(form.get());
            action->setShortcuts(key);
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

    netview_tests::ScriptedDialogs dialogs;
    QTemporaryDir folder;
    std::unique_ptr<NetWindow> window;
    std::unique_ptr<MaskForm> form;
    std::uint32_t radiator = 0;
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

}  // namespace
