// The view's line tells of the cursor as the step that changed the way or the heights shown leaves it, not only at
// the pointer's next move: the line the user reads after a double click or the view dialog is that of the net now.
#include "corelib/messages/message_list.h"
#include "neteditor/dxf_background.h"
#include "netview/dialogs.h"
#include "netview/mouse_net.h"
#include "netview/scripted_dialogs.h"

#include <QTemporaryDir>

namespace neteditor {
namespace {

using corelib::ZqVectorLong_t_;

class ToldCursor : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        QObject::connect(view.get(), &netview::NetView::coordinates, [this](const QString& text) { shown = text; });
    }
    QString shown;
};

// The double click that ends a pipe starts the mode again, where it has no start yet: the way of the pipe just drawn
// is no longer told.
TEST_F(ToldCursor, ThePipeEndedByADoubleClickLeavesNoLengthOnTheLine) {
    view->startMode(pipecalc::RcMode_PipeTo);
    const ZqVectorLong_t_ a(0, 0, 0), b(4000, 0, 0);
    level(a);
    click(a);
    doubleClick(a);
    moveTo(b);
    ASSERT_TRUE(shown.contains(QStringLiteral("Länge"))) << shown.toStdString();
    click(b);
    doubleClick(b);
    ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 1u);
    EXPECT_FALSE(shown.contains(QStringLiteral("Länge"))) << shown.toStdString();
}

// A save takes the mode's preview out of the net while it writes; the free mode's help line, whose length the line
// still tells, is drawn again where the pointer rests.
TEST_F(ToldCursor, TheFreeModesHelpLineStaysDrawnOverASave) {
    view->startMode(bldmodel::ZqMode_Free);
    const ZqVectorLong_t_ a(0, 0, 0), b(4000, 2000, 0);
    level(a);
    click(a);
    moveTo(b);
    bldmodel::ZqModeABC_t_* mode = view->container().currentMode();
    ASSERT_FALSE(mode->aReverse.isEmpty()) << "the help line is drawn";
    ASSERT_TRUE(shown.contains(QStringLiteral("Länge"))) << shown.toStdString();
    ASSERT_TRUE(view->save());
    ASSERT_EQ(view->container().currentMode(), mode);
    EXPECT_FALSE(mode->aReverse.isEmpty()) << "the help line is drawn again after the save";
    EXPECT_TRUE(shown.contains(QStringLiteral("Länge"))) << shown.toStdString();
}

/// The view dialog confirmed with the heights from 2 m to 5 m.
struct RangeDialog : netview::NetDialogs {
    RangeDialog() : NetDialogs(nullptr) {}
    bool showView(bldmodel::ZqViewValues_t_& values, corelib::IZqRecordset* rs) override {
        if (!rs)
            return false;
        rs->setValue(QStringLiteral("lowerVisible"), 2.0);
        rs->setValue(QStringLiteral("upperVisible"), 5.0);
        rs->update();
        values.viewAll = false;
        return true;
    }
};

// The cursor on the floor while the dialog hides everything below 2 m: the line says so as soon as the dialog closes.
TEST(ToldRange, TheViewDialogsHeightsAreToldAgainstTheCursorAtOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString base = folder.filePath("net");
    RangeDialog dialog;
    corelib::CZqErrList messages;
    netview::NetView view;
    view.resize(600, 400);
    view.open(base, &dialog);
    DxfSettings settings;
    settings.attach(view, base, messages);
    QString shown;
    QObject::connect(&view, &netview::NetView::coordinates, [&](const QString& text) { shown = text; });
    ASSERT_TRUE(settings.editView(view, dialog, messages, false));
    ASSERT_FALSE(view.document().getFlag(bldmodel::Zq3dData_t_::AllVisible));
    ASSERT_EQ(view.container().currentMode()->getCur3d().z, 0);
    EXPECT_TRUE(shown.contains(QStringLiteral("außerhalb"))) << shown.toStdString();
}

}  // namespace
}  // namespace neteditor
