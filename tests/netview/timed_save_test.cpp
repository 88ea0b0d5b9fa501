/// A timed save that falls due asks before it writes the net, at the start of the next editing step.
#include "bldmodel/modes/inscription_modes.h"
#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QFile>

namespace {

using bldmodel::ZqDataContainer_t_;

class TimedSave : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    QString netFile() { return folder.filePath("net_rcd.zq3"); }
    QByteArray netBytes() {
        QFile file(netFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// A changed net whose timed save is due; the next step asks.
    void dueAfterAnEdit() {
        drawPipe({0, 0, 0}, {4000, 0, 0});
        ASSERT_TRUE(view->container().getFlag(ZqDataContainer_t_::Changed));
        view->container().setFlag(ZqDataContainer_t_::TimedSaveDue);
        dialogs.asked.clear();
    }
};

TEST_F(TimedSave, ADueSaveAnsweredNoWritesNothingAndAsksNoMoreUntilItIsDueAgain) {
    ASSERT_TRUE(view->save());
    const QByteArray saved = netBytes();
    dueAfterAnEdit();
    dialogs.answer = false;
    drawPipe({0, 2000, 0}, {4000, 2000, 0});
    EXPECT_EQ(dialogs.asked.count("querySaveNow"), 1) << dialogs.asked.join(", ").toStdString();
    EXPECT_EQ(netBytes(), saved) << "the file keeps the last save";
    EXPECT_FALSE(view->container().getFlag(ZqDataContainer_t_::TimedSaveDue));
    EXPECT_TRUE(view->container().getFlag(ZqDataContainer_t_::Changed));
}

TEST_F(TimedSave, ADueSaveAnsweredYesWritesTheNet) {
    dueAfterAnEdit();
    dialogs.answer = true;
    view->startMode(pipecalc::RcMode_PipeTo);
    EXPECT_EQ(dialogs.asked.count("querySaveNow"), 1) << dialogs.asked.join(", ").toStdString();
    EXPECT_FALSE(netBytes().isEmpty());
    EXPECT_FALSE(view->container().getFlag(ZqDataContainer_t_::TimedSaveDue));
    EXPECT_FALSE(view->container().getFlag(ZqDataContainer_t_::Changed));
}

TEST_F(TimedSave, ADueSaveAnsweredYesKeepsTheWindowSettingsAsASaveByHandDoes) {
    // What the window shows and the options changed since the net was opened: a side view, another interval.
    dueAfterAnEdit();
    view->setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
    view->container().nSaveInterval = 37;
    dialogs.answer = true;
    view->startMode(pipecalc::RcMode_PipeTo);
    ASSERT_EQ(dialogs.asked.count("querySaveNow"), 1) << dialogs.asked.join(", ").toStdString();

    // A second window on the same files, as after the program ended before the net was closed.
    netview_tests::ScriptedDialogs quiet;
    netview::NetView again;
    again.open(folder.filePath("net"), &quiet);
    ASSERT_TRUE(again.isOpen());
    EXPECT_EQ(again.document().getProjection(), bldmodel::ZqProjection_Side);
    EXPECT_EQ(again.container().nSaveInterval, 37);
}

// The flag modes' clicks are editing steps like any other: a due save is asked for at the first of them.
TEST_F(TimedSave, ADueSaveIsAskedForAtAClickThatSwitchesAFlag) {
    drawPipe({0, 0, 0}, {4000, 0, 0});
    view->startMode(bldmodel::ZqMode_InscriptionOnOff);
    // It falls due while the mode waits for its click.
    view->container().setFlag(ZqDataContainer_t_::TimedSaveDue);
    dialogs.asked.clear();
    dialogs.answer = false;
    const std::size_t steps = view->container().undoStack().getCount();
    click({2000, 0, 0});
    ASSERT_EQ(view->container().undoStack().getCount(), steps + 1) << "the click switched the pipe's flag";
    EXPECT_EQ(dialogs.asked.count("querySaveNow"), 1) << dialogs.asked.join(", ").toStdString();
    EXPECT_FALSE(view->container().getFlag(ZqDataContainer_t_::TimedSaveDue));
}

}  // namespace
