/// The timed save's question as the user meets it, in its own box over the window: the save key answers it, a save
/// agreed to says so as a save by hand does, and once a box of the window is answered the keys go to the view again.
#include "applib/windows/window_ui.h"
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/mode.h"
#include "example_window.h"
#include "open_box.h"
#include "pipecalc/modes/net_modes.h"
#include "support/support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace neteditor {
namespace {

using bldmodel::ZqDataContainer_t_;

class TimedSaveAnswer : public ExampleWindow {
protected:
    void SetUp() override {
        ExampleWindow::SetUp();
        if (HasFatalFailure())
            return;
        QApplication::setActiveWindow(&window);
        view().setFocus();
    }
    QString netFile() const { return base + "_rcd.zq3"; }
    QString outcome() { return window.findChild<QLabel*>("outcome")->text(); }
    /// A changed net in a drawing mode whose timed save has fallen due; the file is gone, so that a write shows.
    void dueAfterAnEdit() {
        view().startMode(pipecalc::RcMode_PipeTo);
        view().container().setChanged(true);
        view().container().setFlag(ZqDataContainer_t_::TimedSaveDue);
        ASSERT_TRUE(QFile::remove(netFile()));
    }
    /// Once a box is open, `answer` answers it as the user does; a box that the answer left open is declined, so
    /// that the test goes on to tell so.
    static BoxAnswer whenTheBoxIsOpen(std::function<void(QMessageBox&)> answer) {
        return neteditor::whenTheBoxIsOpen([answer](QMessageBox& box) {
            answer(box);
            QTimer::singleShot(1000, &box, [&box] {
                if (box.isVisible())
                    box.button(QMessageBox::No)->click();
            });
        });
    }

    applib::WindowUi boxes;
};

TEST_F(TimedSaveAnswer, TheSaveKeyAnswersYesAndASaveAgreedToSaysSo) {
    const struct {
        const char* answer;
        std::function<void(QMessageBox&)> give;
        bool written;
    } answers[] = {
        {"Strg+S", [](QMessageBox& box) { QTest::keyClick(box.focusWidget(), Qt::Key_S, Qt::ControlModifier); }, true},
        {"Ja", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
        {"Nein", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, false},
    };
    const core::UiScope real(boxes);
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        window.findChild<QLabel*>("outcome")->clear();
        dueAfterAnEdit();
        const BoxAnswer answered = whenTheBoxIsOpen(a.give);
        // The free mode's start asks.
        view().startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(QFile::exists(netFile()), a.written);
        EXPECT_EQ(view().container().getFlag(ZqDataContainer_t_::Changed) == 0, a.written);
        EXPECT_FALSE(view().container().getFlag(ZqDataContainer_t_::TimedSaveDue));
        EXPECT_EQ(outcome() == "Das Netz wurde gespeichert.", a.written) << outcome().toStdString();
        // The key went to the question, not on to the window's own save as well.
        EXPECT_FALSE(QApplication::activeModalWidget());
        if (!a.written) {
            ASSERT_TRUE(view().save());
        }
    }
}

TEST_F(TimedSaveAnswer, AfterABoxOfTheWindowTheKeysGoToTheViewAgain) {
    const core::UiScope real(boxes);
    const struct {
        const char* box;
        std::function<void()> open;
    } cases[] = {
        {"the timed save's question",
         [this] {
             dueAfterAnEdit();
             view().startMode(bldmodel::ZqMode_Free);
         }},
        {"the delete question",
         [this] {
             view().startMode(bldmodel::ZqMode_Select);
             bldmodel::ZqElementsABC_t_* any = *view().container().elements().begin();
             view().selectOnly(any->getId());
             view().deleteSelection();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        view().setFocus();
        // The box takes the focus, and the window system hands it to no window when the box goes.
        const BoxAnswer answered = whenTheBoxIsOpen([](QMessageBox& box) {
            box.button(QMessageBox::Yes)->click();
            QApplication::setActiveWindow(nullptr);
        });
        c.open();
        EXPECT_FALSE(QApplication::activeModalWidget());
        // The window is active again once the window system has done as asked.
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &window; }, 2000));
        EXPECT_EQ(QApplication::focusWidget(), &view());
        EXPECT_EQ(QApplication::activeWindow(), &window);
    }
}

}  // namespace
}  // namespace neteditor
