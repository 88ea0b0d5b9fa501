/// The net editor's fields of fixed length: the data form's room number, and the start values' catalogue keys and
/// article numbers. A text they have no room for is refused whole with the bell by every road it may come, never
/// cut to its beginning without a sign; what fits comes in.
#include "netview/mask_form.h"
#include "netview/net_window.h"
#include "netview/start_values_form.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/module_file.h"
#include "platform/core/recording_ui.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace netview;

/// A way of bringing a text into a field.
struct Road {
    const char* name;
    bool keyByKey;  ///< each key is judged on its own: what fits of the text comes in
    std::function<void(QLineEdit& field, const QString& text)> bring;
};

/// Where a pointer puts the caret where it stands now: at the start or at the end of the text.
QPoint caretPlace(const QLineEdit& field) {
    return {field.cursorPosition() == 0 ? 1 : field.width() - 2, field.height() / 2};
}

const Road roads[] = {
    {"typed", true, [](QLineEdit& field, const QString& text) { QTest::keyClicks(&field, text); }},
    {"Ctrl+V", false,
     [](QLineEdit& field, const QString& text) {
         QGuiApplication::clipboard()->setText(text);
         QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
     }},
    {"Shift+Insert", false,
     [](QLineEdit& field, const QString& text) {
         QGuiApplication::clipboard()->setText(text);
         QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
     }},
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
};

/// Brings into the emptied `field` a text of `length` characters and one more by every road.
void overfillByEveryRoad(QLineEdit& field, int length, core::RecordingUi& ui) {
    const QString fits = QStringLiteral("K1.0567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh").left(length);
    ASSERT_EQ(fits.size(), length);
    const QString over = fits + u'X';
    for (const Road& road : roads) {
        SCOPED_TRACE(std::string(road.name) + ", " + std::to_string(length) + " characters");
        field.setFocus();
        field.clear();
        ui.beeps = 0;
        road.bring(field, over);
        EXPECT_EQ(field.text(), road.keyByKey ? fits : QString());
        EXPECT_EQ(ui.beeps, 1);
        field.clear();
        ui.beeps = 0;
        road.bring(field, fits);
        EXPECT_EQ(field.text(), fits);
        EXPECT_EQ(ui.beeps, 0);
    }
}

class LimitedFields : public ::testing::Test {
protected:
    core::RecordingUi ui;
    core::UiScope scope{ui};
};

TEST_F(LimitedFields, TheDataFormsRoomNumberRefusesWholeWhatItHasNoRoomForAndTakesWhatItShows) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString base = folder.filePath("beispiel");
    pipecalc::createExampleNet(base + pipecalc::rcNetFileSuffix);
    netview_tests::ScriptedDialogs dialogs;
    NetWindow window;
    window.init(base, &dialogs);
    pipecalc::RcElementsABC_t_* radiator = nullptr;
    for (bldmodel::ZqElementsABC_t_* e : window.Zq3d().container().elements())
        if (e->getKind() == pipecalc::RcElem_RHK)
            radiator = static_cast<pipecalc::RcElementsABC_t_*>(e);
    ASSERT_TRUE(radiator);
    MaskForm form(window);
    form.show();
    form.showElement(radiator->getId());
    // Building, storey, flat and room: 3, 5, 4 and 4 characters.
    for (const auto& [column, length] : {std::pair{0, 3}, {1, 5}, {2, 4}, {3, 4}}) {
        auto* part = qobject_cast<QLineEdit*>(form.editor(true, column));
        ASSERT_TRUE(part) << column;
        overfillByEveryRoad(*part, length, ui);
    }
    auto* room = qobject_cast<QLineEdit*>(form.editor(true, 3));
    room->clear();
    QGuiApplication::clipboard()->setText("K1.05");
    room->paste();
    QTest::keyClicks(room, "K1.5");
    QTest::keyClick(room, Qt::Key_Return);
    EXPECT_EQ(radiator->roomNumber.Room.trimmed(), "K1.5") << "the form takes what the field shows";
}

TEST_F(LimitedFields, TheStartValuesKeysAndArticleNumbersRefuseWholeWhatTheyHaveNoRoomFor) {
    pipecalc::RcNetStartData data;
    data.setDefaultConsumerConditions();
    StartValuesForm form(data);
    form.show();
    for (const auto& [name, length] :
         {std::pair{"pipeMaker", 3}, {"strategy", 3}, {"isoProduct", 3}, {"valveMaker2", 3}, {"valveArticle0", 36}}) {
        auto* field = form.findChild<QLineEdit*>(QString::fromUtf8(name));
        ASSERT_TRUE(field) << name;
        overfillByEveryRoad(*field, length, ui);
    }
    auto* article = form.findChild<QLineEdit*>(QStringLiteral("valveArticle4"));
    article->setText(QString(35, u'7'));
    ui.beeps = 0;
    QTest::keyClicks(article, "89");
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(form.result().valveStartValues[4].ValveTGA.trimmed(), QString(35, u'7') + u'8');
}

}  // namespace
