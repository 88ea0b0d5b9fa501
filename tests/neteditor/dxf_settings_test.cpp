// The file that remembers the floor plan under a net: opening a net writes nothing beside it; the file comes once the
// view dialog gives the net a plan, and the net opens with it again.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/dxf_view.h"
#include "corehub/database/container.h"
#include "corelib/messages/message_list.h"
#include "corelib/records/recordset.h"
#include "example_window.h"
#include "neteditor/dxf_background.h"
#include "netview/dialogs.h"
#include "netview/net_view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace neteditor {
namespace {

/// The view dialog, confirmed or cancelled, that gives the net the plan `plan` (none when empty).
struct PlanDialog : netview::NetDialogs {
    PlanDialog() : NetDialogs(nullptr) {}
    bool confirm = true;
    QString plan;
    bool showView(bldmodel::ZqViewValues_t_& values, corelib::IZqRecordset* rs) override {
        if (!confirm)
            return false;
        if (!plan.isEmpty() && rs) {
            rs->setValue(QStringLiteral("DxfPath"), plan);
            rs->update();
        }
        values.dxfOn = !plan.isEmpty();
        return true;
    }
};

TEST(PlanSettings, AreWrittenBesideTheNetOnlyOnceItHasAPlan) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString base = folder.filePath("net");
    const QString file = DxfSettings::filePath(base);
    PlanDialog dialog;
    corelib::CZqErrList messages;
    {
        netview::NetView view;
        view.resize(600, 400);
        view.open(base, &dialog);
        DxfSettings settings;
        settings.attach(view, base, messages);
        EXPECT_FALSE(QFileInfo::exists(file)) << "opening the net writes nothing";
        const struct {
            const char* what;
            bool confirm;
            const char* plan;
            bool written;
        } steps[] = {{"cancelled", false, "plan.dxf", false},
                     {"confirmed without a plan", true, "", false},
                     {"a plan chosen", true, "plan.dxf", true},
                     {"and changed again", true, "other.dxf", true}};
        for (const auto& s : steps) {
            SCOPED_TRACE(s.what);
            dialog.confirm = s.confirm;
            dialog.plan = QString::fromLatin1(s.plan);
            EXPECT_EQ(settings.editView(view, dialog, messages, true), s.confirm);
            EXPECT_EQ(QFileInfo::exists(file), s.written);
            ASSERT_TRUE(settings.recordset());
            EXPECT_EQ(view.container().calcData()->pViewSettings, settings.recordset()) << "the window keeps it";
        }
    }
    // The net opens again with the plan it was given last.
    netview::NetView again;
    again.resize(600, 400);
    again.open(base, &dialog);
    DxfSettings settings;
    settings.attach(again, base, messages);
    corelib::IZqRecordset* rs = settings.recordset();
    rs->readBlock(0);
    ASSERT_TRUE(rs->goToPos(0));
    EXPECT_EQ(rs->text(QStringLiteral("DxfPath")), "other.dxf");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).filter("_dxf").size(), 1) << "one file, nothing left aside";
}

}  // namespace
}  // namespace neteditor

namespace neteditor {
namespace {

class PlanCache : public ExampleWindow {
protected:
    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The cache beside the plan holds the drawing read in its unit and the user's layer switches. The view dialog writes
// it again when one of these changes, and leaves it as it was when only the view was turned.
TEST_F(PlanCache, IsWrittenOnlyWhenThePlanItsUnitOrItsLayersChange) {
    const QDir folder = QFileInfo(base).dir();
    const QStringList caches = folder.entryList({"*.dxb"}, QDir::Files);
    ASSERT_EQ(caches.size(), 1) << "the plan was read once and cached";
    const QString cache = folder.filePath(caches.front());
    QAction* viewAction = nullptr;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "A&nsicht…")
            viewAction = action;
    ASSERT_NE(viewAction, nullptr);
    const struct {
        const char* what;
        std::function<void(QDialog&)> change;
        bool written;
    } cases[] = {
        {"only turned", [](QDialog& d) { d.findChild<QDoubleSpinBox*>("ProjAlpha")->setValue(30); }, false},
        {"confirmed as it stood", [](QDialog&) {}, false},
        {"a layer switched off",
         [](QDialog& d) {
             QListWidget* layers = d.findChild<QListWidget*>("layers");
             ASSERT_GT(layers->count(), 0);
             layers->item(0)->setCheckState(Qt::Unchecked);
         },
         true},
        {"read in another unit", [](QDialog& d) { d.findChild<QComboBox*>("DxfUnit")->setCurrentIndex(1); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QDateTime past = QDateTime::currentDateTime().addDays(-1);
        {
            QFile file(cache);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
        }
        const QByteArray netBefore = readAll(base + "_rcd.zq3");
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            c.change(*dialog);
            dialog->accept();
        });
        viewAction->trigger();
        EXPECT_EQ(QFileInfo(cache).lastModified() != past, c.written);
        EXPECT_EQ(readAll(base + "_rcd.zq3"), netBefore) << "the net file is not the dialog's";
    }
}

}  // namespace
}  // namespace neteditor

namespace neteditor {
namespace {

class ExampleOpening : public ExampleWindow {
protected:
    /// Whether the view shows its net's plan and every element drawn, whole.
    static void expectAllShown(netview::NetView& shown) {
        const bldmodel::ZqPoint_t_ a = shown.toStandard(QPointF(0, 0));
        const bldmodel::ZqPoint_t_ b = shown.toStandard(QPointF(shown.width(), shown.height()));
        const bldmodel::ZqRect_t_ visible(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                          std::max(a.y, b.y));
        ASSERT_TRUE(shown.document().getFlag(bldmodel::Zq3dData_t_::DxfVisible));
        const bldmodel::ZqRect_t_& plan = shown.container().dxf().viewBox();
        ASSERT_TRUE(plan.isJustified());
        EXPECT_TRUE(visible.isIn(plan));
        std::size_t inView = 0, drawn = 0;
        for (bldmodel::ZqElementsABC_t_* e : shown.container().elements()) {
            const bldmodel::ZqRect_t_& box = e->winData(shown.document()).aBox;
            if (!box.isJustified())
                continue;
            ++drawn;
            inView += visible.isIn(box) ? 1 : 0;
        }
        EXPECT_GT(drawn, 0u);
        EXPECT_EQ(inView, drawn);
    }
};

// The example net comes without window settings: the defaults written at its opening keep no zoom, so the view
// shows the whole net and its plan.
TEST_F(ExampleOpening, ShowsTheWholeNetAndItsPlan) {
    EXPECT_FALSE(view().opensAtItsSavedView());
    expectAllShown(view());
}

// The settings a net is given at its first opening are its own: a net left without saving (here: another opened
// in the same window, as after "Nein") shows all of it and its plan again, not the zoom of the net open before it.
TEST_F(ExampleOpening, ANetLeftUnsavedOpensAgainShowingAllOfItAndItsPlanNotTheZoomOfTheNetBefore) {
    const QString planless = testing_support::tempPath("Netz/Ohne");
    pipecalc::createExampleNet(planless + "_rcd.zq3");
    ASSERT_TRUE(QFile::remove(DxfSettings::filePath(planless)));
    const QString fresh = testing_support::tempPath("Netz/Neu");
    pipecalc::createExampleNet(fresh + "_rcd.zq3");
    ASSERT_TRUE(window.openNet(planless));
    view().zoomBy(4);
    ASSERT_TRUE(window.openNet(fresh));
    expectAllShown(view());
    ASSERT_TRUE(window.openNet(planless));
    ASSERT_TRUE(window.openNet(fresh));
    expectAllShown(view());
}

}  // namespace
}  // namespace neteditor
