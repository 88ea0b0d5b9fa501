/// A save by hand and the close of the window while a timed save is due: the save writes the net, and "Nein" to
/// the question at the close quits and leaves the file as it was. The timed save's own question comes at a click in
/// the view, never at a bare move of the pointer, where it would take the next key and the close from the user.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/mode.h"
#include "example_window.h"
#include "netview/mask_form.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"
#include "platform/core/files.h"
#include "support/support.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <map>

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

TEST_F(QuitQuestions, APointerCrossingTheViewAsksNothingSoThatCtrlSAndTheCloseAfterItWork) {
    QApplication::setActiveWindow(&window);
    core::RecordingUi& ui = testing_support::ui();
    view().setFocus();
    // The free mode, which the editor sits in between the drawing steps, and a drawing mode.
    for (const std::int32_t mode : {std::int32_t(bldmodel::ZqMode_Free), std::int32_t(pipecalc::RcMode_PipeTo)}) {
        SCOPED_TRACE(mode);
        view().startMode(mode);
        QTest::mouseMove(&view(), QPoint(100, 100));
        view().container().setChanged(true);
        view().container().setFlag(ZqDataContainer_t_::TimedSaveDue);
        ui.messages.clear();
        // On its way to the menu bar or the window's close button the pointer crosses the view.
        for (int i = 1; i <= 6; ++i)
            QTest::mouseMove(&view(), QPoint(100 + 9 * i, 100 - 11 * i));
        EXPECT_TRUE(ui.messages.empty()) << ui.shown().toStdString();
        ASSERT_TRUE(QFile::remove(netFile()));
        QTest::keyClick(&view(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(netBytes().isEmpty()) << "the net is written";
        EXPECT_FALSE(view().container().getFlag(ZqDataContainer_t_::TimedSaveDue));
        EXPECT_TRUE(ui.messages.empty()) << ui.shown().toStdString();
    }

    // The close that follows a move asks only whether to save the change, and "Nein" quits.
    view().startMode(bldmodel::ZqMode_Free);
    view().container().setChanged(true);
    view().container().setFlag(ZqDataContainer_t_::TimedSaveDue);
    ui.messages.clear();
    QTest::mouseMove(&view(), QPoint(120, 90));
    QTest::mouseMove(&view(), QPoint(160, 40));
    const QByteArray before = netBytes();
    ui.answers.push_back(core::Answer::No);
    EXPECT_TRUE(window.close());
    ASSERT_EQ(ui.messages.size(), 1u) << ui.shown().toStdString();
    EXPECT_TRUE(ui.messages.front().text.contains("geändert"));
    EXPECT_EQ(netBytes(), before);
}

TEST_F(QuitQuestions, AClickInTheFreeModeAsksTheTimedSaveOnceAndNeinLeavesTheFile) {
    QApplication::setActiveWindow(&window);
    core::RecordingUi& ui = testing_support::ui();
    view().startMode(bldmodel::ZqMode_Free);
    QTest::mouseMove(&view(), QPoint(100, 100));
    view().container().setChanged(true);
    view().container().setFlag(ZqDataContainer_t_::TimedSaveDue);
    ui.messages.clear();
    const QByteArray before = netBytes();
    ui.answers.push_back(core::Answer::No);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, QPoint(140, 120));
    ASSERT_EQ(ui.messages.size(), 1u) << ui.shown().toStdString();
    EXPECT_TRUE(ui.messages.front().text.contains("jetzt gespeichert")) << ui.shown().toStdString();
    EXPECT_FALSE(view().container().getFlag(ZqDataContainer_t_::TimedSaveDue));
    EXPECT_EQ(netBytes(), before);
    // Not asked again until the timer marks the next save due.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, QPoint(180, 150));
    EXPECT_EQ(ui.messages.size(), 1u) << ui.shown().toStdString();
}

// "Nein" at the close leaves every file beside the net as it was, the window's settings among them, however the
// view was turned, zoomed and worked in before, and whether or not the timed save had asked first.
TEST_F(QuitQuestions, NeinAtTheCloseLeavesEveryFileOfTheNetAsItWas) {
    QApplication::setActiveWindow(&window);
    core::RecordingUi& ui = testing_support::ui();
    const auto files = [this] {
        std::map<QString, QByteArray> out;
        const QDir folder = QFileInfo(base).absoluteDir();
        for (const QString& name : folder.entryList(QDir::Files))
            out[name] = core::readFile(folder.filePath(name));
        return out;
    };
    for (const bool timedSaveAskedFirst : {false, true}) {
        SCOPED_TRACE(timedSaveAskedFirst);
        window.show();
        window.findChild<QAction*>(QStringLiteral("save"))->trigger();
        const auto before = files();
        ASSERT_GE(before.size(), 3u) << "the net, its settings and its picture";
        view().setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        view().zoomBy(1.25f);
        view().setMoveModeOf(bldmodel::ZqMove_freeXY);
        view().startMode(bldmodel::ZqMode_Free);
        QTest::mouseMove(&view(), QPoint(100, 100));
        view().container().setChanged(true);
        ui.messages.clear();
        if (timedSaveAskedFirst) {
            view().container().setFlag(ZqDataContainer_t_::TimedSaveDue);
            ui.answers.push_back(core::Answer::No);
            QTest::mouseClick(&view(), Qt::LeftButton, {}, QPoint(140, 120));
        }
        ui.answers.push_back(core::Answer::No);
        EXPECT_TRUE(window.close());
        EXPECT_EQ(ui.messages.size(), timedSaveAskedFirst ? 2u : 1u) << ui.shown().toStdString();
        EXPECT_EQ(files(), before);
    }
}

// A number typed into the data form and not yet taken, the focus still in its field: Ctrl+S takes it with the net,
// a text the form refuses is told and nothing is saved, and the close counts the typing as a change.
TEST_F(QuitQuestions, CtrlSAndTheCloseTakeWhatIsTypedIntoTheDataForm) {
    QApplication::setActiveWindow(&window);
    core::RecordingUi& ui = testing_support::ui();
    auto* mask = window.findChild<netview::MaskForm*>();
    ASSERT_NE(mask, nullptr);
    std::uint32_t pipe = 0;
    for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
        if (!pipe && e->getKind() == std::uint32_t(pipecalc::RcElem_RR))
            pipe = e->getId();
    ASSERT_NE(pipe, 0u);
    const auto typeInto = [&](const QString& text) {
        mask->showElement(pipe);
        QLineEdit* field = nullptr;
        for (QLineEdit* line : mask->findChildren<QLineEdit*>())
            // A field of a number.
            if (!field && line->isEnabled() && !line->isReadOnly() && core::parseNumber(line->text()))
                field = line;
        if (field) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        return field;
    };
    const struct {
        QString typed;
        bool saved;
    } cases[] = {{"3", true}, {"3x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        view().container().setChanged(false);
        ui.messages.clear();
        const QByteArray before = netBytes();
        QLineEdit* field = typeInto(c.typed);
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(netBytes() != before, c.saved);
        EXPECT_EQ(mask->hasTyped(), !c.saved);
        if (c.saved) {
            EXPECT_TRUE(ui.messages.empty()) << ui.shown().toStdString();
            EXPECT_FALSE(view().container().getFlag(ZqDataContainer_t_::Changed));
        } else {
            EXPECT_TRUE(ui.shown().contains("nicht gespeichert")) << ui.shown().toStdString();
            // One box says what was refused and that the net was not saved, titled as the window's other boxes.
            ASSERT_EQ(ui.messages.size(), 1u) << ui.shown().toStdString();
            for (const core::Message& message : ui.messages)
                EXPECT_EQ(message.title, window.windowTitle()) << message.text.toStdString();
        }
    }

    // Left typed at the close, a sound number is offered for saving, and "Nein" quits with the file as it was.
    mask->showElement(0);
    view().container().setChanged(false);
    QLineEdit* field = typeInto("4");
    ASSERT_NE(field, nullptr);
    ui.messages.clear();
    const QByteArray before = netBytes();
    ui.answers.push_back(core::Answer::No);
    EXPECT_TRUE(window.close());
    ASSERT_EQ(ui.messages.size(), 1u) << ui.shown().toStdString();
    EXPECT_TRUE(ui.messages.front().text.contains("geändert"));
    EXPECT_EQ(netBytes(), before);
}

}  // namespace
}  // namespace neteditor
