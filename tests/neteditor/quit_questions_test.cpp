/// A save by hand and the close of the window while a timed save is due: the save writes the net, and "Nein" to
/// the question at the close quits and leaves the file as it was.
#include "bldmodel/document/data_container.h"
#include "example_window.h"
#include "pipecalc/modes/net_modes.h"
#include "support/support.h"

#include <QDockWidget>
#include <QFile>
#include <QTest>

namespace neteditor {
namespace {

using bldmodel::ZqDataContainer_t_;

class QuitQuestions : public ExampleWindow {
protected:
    QString netFile() const { return base + "_rcd.zq3"; }
    QByteArray netBytes() const {
        QFile file(netFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// A changed net in a drawing mode whose timed save has fallen due.
    void dueAfterAnEdit() {
        view().startMode(pipecalc::RcMode_PipeTo);
        view().container().setChanged(true);
        view().container().setFlag(ZqDataContainer_t_::TimedSaveDue);
        testing_support::ui().messages.clear();
    }
};

TEST_F(QuitQuestions, CtrlSWritesTheNetWhileATimedSaveIsDueWhereverTheFocusIs) {
    QApplication::setActiveWindow(&window);
    QDockWidget* dock = window.findChild<QDockWidget*>(QStringLiteral("maskDock"));
    ASSERT_TRUE(dock);
    for (QWidget* focus : {static_cast<QWidget*>(&view()), dock->widget()}) {
        SCOPED_TRACE(focus->metaObject()->className());
        dueAfterAnEdit();
        ASSERT_TRUE(QFile::remove(netFile()));
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(netBytes().isEmpty()) << "the net is written";
        EXPECT_FALSE(view().container().getFlag(ZqDataContainer_t_::Changed));
        EXPECT_FALSE(view().container().getFlag(ZqDataContainer_t_::TimedSaveDue)) << "the save was the one due";
        EXPECT_TRUE(testing_support::ui().messages.empty()) << testing_support::ui().shown().toStdString();
    }
}

TEST_F(QuitQuestions, NoToTheQuestionAtTheCloseQuitsAndKeepsTheFileWhileATimedSaveIsDue) {
    const QByteArray before = netBytes();
    dueAfterAnEdit();
    core::RecordingUi& ui = testing_support::ui();
    ui.answers.push_back(core::Answer::No);
    EXPECT_TRUE(window.close());
    ASSERT_EQ(ui.messages.size(), 1u) << ui.shown().toStdString();
    EXPECT_TRUE(ui.messages.front().text.contains("geändert")) << "asked once, whether to save the change";
    EXPECT_EQ(netBytes(), before);
}

}  // namespace
}  // namespace neteditor
