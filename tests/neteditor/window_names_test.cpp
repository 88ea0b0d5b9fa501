/// What the window says of itself and of the element the data form shows: the title names the net and its folder,
/// so that two nets of one name from two folders are told apart; the question at the close bears the window's
/// title as its other messages do; and a key the room field has no place for is refused with the bell, never cut
/// without a sign.
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_output.h"
#include "example_window.h"
#include "netview/mask_form.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "platform/core/files.h"
#include "support/support.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace neteditor {
namespace {

class WindowNames : public ExampleWindow {
protected:
    pipecalc::RcElementsABC_t_* firstRadiator() {
        for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == pipecalc::RcElem_RHK)
                return static_cast<pipecalc::RcElementsABC_t_*>(e);
        return nullptr;
    }
};

TEST_F(WindowNames, TwoNetsOfOneNameFromTwoFoldersShowTheirFolderInTheTitle) {
    const QString otherBase = testing_support::tempPath("Zweites/Haus");
    pipecalc::createExampleNet(otherBase + "_rcd.zq3");
    MainWindow other;
    ASSERT_TRUE(other.openNet(otherBase));
    const QString first = window.windowTitle();
    const QString second = other.windowTitle();
    EXPECT_NE(first, second);
    for (const auto& [title, path] : {std::pair{first, base}, {second, otherBase}}) {
        EXPECT_TRUE(title.startsWith(QStringLiteral("Rohrnetz – Haus"))) << title.toStdString();
        EXPECT_TRUE(title.contains(QDir::toNativeSeparators(QFileInfo(path).absolutePath()))) << title.toStdString();
    }
}

TEST_F(WindowNames, TheQuestionAtTheCloseBearsTheWindowsTitle) {
    view().container().setChanged(true);
    core::RecordingUi& ui = testing_support::ui();
    ui.messages.clear();
    ui.answers.push_back(core::Answer::Cancel);
    EXPECT_FALSE(window.close()) << "Abbrechen keeps the window";
    ASSERT_EQ(ui.messages.size(), 1u) << ui.shown().toStdString();
    EXPECT_TRUE(ui.messages.front().text.contains("geändert")) << ui.shown().toStdString();
    EXPECT_EQ(ui.messages.front().title, window.windowTitle());
    view().container().setChanged(false);
}

TEST_F(WindowNames, ADrawingThatCannotBeWrittenAndSettingsThatCannotBeReadAreToldUnderTheWindowsTitle) {
    core::RecordingUi& ui = testing_support::ui();
    ui.messages.clear();
    bldmodel::ZqDxfLayerContainer_t_ layers;
    EXPECT_FALSE(view().document().drawDxf(testing_support::tempPath("Fehlt/Netz.dxf"), layers));
    ASSERT_EQ(ui.messages.size(), 1u) << ui.shown().toStdString();
    EXPECT_TRUE(ui.messages.front().text.contains("DXF-Datei")) << ui.shown().toStdString();
    EXPECT_EQ(ui.messages.front().title, window.windowTitle());

    const QString otherBase = testing_support::tempPath("Zweites/Haus");
    pipecalc::createExampleNet(otherBase + "_rcd.zq3");
    core::writeFile(otherBase + "_rcf.zq3", "<not xml");
    MainWindow other;
    ui.messages.clear();
    ASSERT_TRUE(other.openNet(otherBase));
    ASSERT_EQ(ui.messages.size(), 1u) << ui.shown().toStdString();
    EXPECT_TRUE(ui.messages.front().text.contains("Einstellungen des Netzes")) << ui.shown().toStdString();
    EXPECT_TRUE(ui.messages.front().title.startsWith("Rohrnetz")) << ui.messages.front().title.toStdString();
}

TEST_F(WindowNames, TheRoomFieldRefusesWithTheBellWhatItHasNoPlaceFor) {
    pipecalc::RcElementsABC_t_* radiator = firstRadiator();
    ASSERT_TRUE(radiator);
    auto* form = window.findChild<netview::MaskForm*>();
    ASSERT_TRUE(form);
    form->showElement(radiator->getId());
    auto* room = qobject_cast<QLineEdit*>(form->editor(true, 3));
    ASSERT_TRUE(room);
    QApplication::setActiveWindow(&window);
    core::RecordingUi& ui = testing_support::ui();
    const struct {
        const char* typed;  ///< typed into the emptied field, or pasted where `paste`
        bool paste;
        const char* shown;  ///< what the field then holds
        int bells;
    } cases[] = {
        {"K1.0", false, "K1.0", 0}, {"K1.05", false, "K1.0", 1}, {"K1.0567", false, "K1.0", 3},
        {"K1.05", true, "", 1},     {"K1", true, "K1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        room->setFocus();
        room->clear();
        ui.beeps = 0;
        if (c.paste) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.typed));
            QTest::keySequence(room, QKeySequence::Paste);
        } else {
            QTest::keyClicks(room, c.typed);
        }
        EXPECT_EQ(room->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(ui.beeps, c.bells);
    }
    // A selection typed over makes room: the key that replaces it is no overflow.
    room->setText("K1.0");
    room->setSelection(3, 1);
    ui.beeps = 0;
    QTest::keyClicks(room, "5");
    EXPECT_EQ(room->text(), "K1.5");
    EXPECT_EQ(ui.beeps, 0);
    QTest::keyClick(room, Qt::Key_Return);
    EXPECT_EQ(radiator->roomNumber.Room.trimmed(), "K1.5") << "the four characters are taken";
}

}  // namespace
}  // namespace neteditor
