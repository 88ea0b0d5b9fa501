// The file that remembers the floor plan under a net: opening a net writes nothing beside it; the file comes once the
// view dialog gives the net a plan, and the net opens with it again.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/dxf_view.h"
#include "corehub/database/container.h"
#include "corelib/messages/message_list.h"
#include "corelib/records/recordset.h"
#include "example_window.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"
#include "neteditor/dxf_background.h"
#include "netview/dialogs.h"
#include "netview/net_view.h"
#include "support/support.h"
#include "uikit/messages/error_list_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace neteditor {
namespace {

/// The view dialog, confirmed or cancelled, that gives the net the plan `plan` (none when empty).
struct PlanDialog : netview::NetDialogs {
    PlanDialog() : NetDialogs(nullptr) {}
    bool confirm = true;
    QString plan;
    bool shown = true;  ///< "anzeigen"
    bool showView(bldmodel::ZqViewValues_t_& values, corelib::IZqRecordset* rs) override {
        if (!confirm)
            return false;
        if (!plan.isEmpty() && rs) {
            rs->setValue(QStringLiteral("DxfPath"), plan);
            rs->update();
        }
        values.dxfOn = !plan.isEmpty() && shown;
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

namespace neteditor {
namespace {

/// A plan of one wall, or none, beside two hatches and three light polylines, which are not read.
QByteArray planText(bool withWall) {
    QByteArray text = "  0\nSECTION\n  2\nENTITIES\n";
    if (withWall)
        text += "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n5000\n 21\n0\n 31\n0\n";
    for (int i = 0; i < 2; ++i)
        text += "  0\nHATCH\n  8\n0\n  2\nSOLID\n 70\n1\n 91\n0\n";
    for (int i = 0; i < 3; ++i)
        text += "  0\nLWPOLYLINE\n  8\n0\n 90\n0\n";
    return text + "  0\nENDSEC\n  0\nEOF\n";
}

QString writePlan(const QTemporaryDir& folder, const QString& name, bool withWall) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(planText(withWall));
    return file.fileName();
}

const corelib::CZqErrMsg* reportOf(const corelib::CZqErrList& messages, const QString& beginning) {
    for (const corelib::CZqErrMsg& m : messages.m_colErrMsg)
        if (m.m_sMsg.startsWith(beginning))
            return &m;
    return nullptr;
}

class PlanReport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        view.resize(600, 400);
        view.open(base, &dialog);
        settings.attach(view, base, messages);
    }
    bool shown() { return view.document().getFlag(bldmodel::Zq3dData_t_::DxfVisible) != 0; }

    QTemporaryDir folder;
    const QString base = folder.filePath("net");
    PlanDialog dialog;
    corelib::CZqErrList messages;
    netview::NetView view;
    DxfSettings settings;
};

// The entities not read are a warning with the same number whether the rest of the plan can be shown or not; why a
// load failed is an error, the plan's size a note, and each of them has its description.
TEST_F(PlanReport, EachCauseKeepsItsNumberAndKindWhetherThePlanLoadsOrNot) {
    const struct {
        bool withWall;
        const char* last;
        std::int32_t lastNumber;
        corelib::ZqErrKind lastKind;
    } cases[] = {{true, "Einheit mm, Größe 5,00 m", 9107, corelib::ZqErrKindDefault},
                 {false, "Die Zeichnung \"", 9106, corelib::ZqErrKindError}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withWall);
        dialog.plan = writePlan(folder, c.withWall ? "wand.dxf" : "leer.dxf", c.withWall);
        ASSERT_TRUE(settings.editView(view, dialog, messages, true));
        EXPECT_TRUE(shown()) << "the plan with the wall, which stays when the one without cannot be shown";
        const corelib::CZqErrMsg* notRead = reportOf(messages, "Nicht gelesen: HATCH: 2, LWPOLYLINE: 3");
        ASSERT_NE(notRead, nullptr);
        EXPECT_EQ(notRead->m_lNum, 9100);
        EXPECT_EQ(notRead->m_eKind, corelib::ZqErrKindWarning);
        ASSERT_FALSE(messages.isEmpty());
        const corelib::CZqErrMsg& last = messages.m_colErrMsg.back();
        EXPECT_TRUE(last.m_sMsg.startsWith(QString::fromUtf8(c.last))) << last.m_sMsg.toStdString();
        if (!c.withWall) {
            EXPECT_EQ(last.m_sMsg,
                      QStringLiteral("Die Zeichnung \"%1\" enthält keine darstellbaren Elemente.").arg(dialog.plan));
        }
        EXPECT_EQ(last.m_lNum, c.lastNumber);
        EXPECT_EQ(last.m_eKind, c.lastKind);
        for (const corelib::CZqErrMsg& m : messages.m_colErrMsg)
            EXPECT_FALSE(dxfMessageDescription(m.m_lNum).isEmpty()) << m.m_lNum;
    }
    EXPECT_TRUE(dxfMessageDescription(9100).contains("HATCH"));
    EXPECT_TRUE(dxfMessageDescription(57).isEmpty());
}

TEST_F(PlanReport, APlanChosenWithAnzeigenUntickedIsReadAndSaidNotToBeShown) {
    dialog.shown = false;
    dialog.plan = writePlan(folder, "wand.dxf", true);
    ASSERT_TRUE(settings.editView(view, dialog, messages, true));
    EXPECT_FALSE(shown());
    ASSERT_GE(messages.m_colErrMsg.size(), 2u);
    EXPECT_EQ(messages.m_colErrMsg.front().m_lNum, 9100);
    const corelib::CZqErrMsg& note = messages.m_colErrMsg.back();
    EXPECT_EQ(note.m_sMsg, "Die Zeichnung wird nicht angezeigt: \"anzeigen\" ist nicht angekreuzt.");
    EXPECT_EQ(note.m_lNum, 9111);
    EXPECT_EQ(note.m_eKind, corelib::ZqErrKindDefault);
    EXPECT_NE(reportOf(messages, "Einheit mm"), nullptr) << "it was read";
    EXPECT_EQ(settings.recordset()->text(QStringLiteral("DxfPath")), dialog.plan) << "and is kept";

    // One that cannot be read says so, and nothing of not showing it.
    messages.m_colErrMsg.clear();
    dialog.plan = folder.filePath("fehlt.dxf");
    ASSERT_TRUE(settings.editView(view, dialog, messages, true));
    ASSERT_EQ(messages.m_colErrMsg.size(), 1u);
    EXPECT_EQ(messages.m_colErrMsg.front().m_lNum, 9108);
    EXPECT_EQ(messages.m_colErrMsg.front().m_eKind, corelib::ZqErrKindError);

    // Ticked, the plan chosen is shown.
    dialog.shown = true;
    dialog.plan = writePlan(folder, "wand.dxf", true);
    ASSERT_TRUE(settings.editView(view, dialog, messages, true));
    EXPECT_TRUE(shown());
    EXPECT_EQ(reportOf(messages, "Die Zeichnung wird nicht angezeigt"), nullptr);
}

}  // namespace
}  // namespace neteditor

namespace neteditor {
namespace {

using PlanMessages = ExampleWindow;

QAction* viewAction(MainWindow& window) {
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "A&nsicht…")
            return action;
    return nullptr;
}

// F1 on a message of the plan's report in the editor's list tells what it means and what helps, and says the rest
// of the plan is shown only while it is.
TEST_F(PlanMessages, F1DescribesWhatOfThePlanWasNotRead) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString plan = writePlan(folder, "wand.dxf", true);
    QAction* action = viewAction(window);
    ASSERT_NE(action, nullptr);
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->findChild<QLineEdit*>("DxfPath")->setText(plan);
            dialog->findChild<QCheckBox*>("DxfOn")->setChecked(ticked);
            dialog->accept();
        });
        action->trigger();

        auto& grid = window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd();
        int row = -1;
        for (int r = 0; r < grid.engine().sheet().rowCount(); ++r)
            if (grid.engine().fetch({1, r}).text().trimmed().startsWith("Nicht gelesen: HATCH: 2, LWPOLYLINE: 3"))
                row = r;
        ASSERT_GE(row, 0);
        grid.engine().gotoCell({1, row});
        core::RecordingUi& ui = testing_support::ui();
        ui.messages.clear();
        QWidget* keys = grid.focusProxy() ? grid.focusProxy() : &grid;
        QTest::keyClick(keys, Qt::Key_F1);
        ASSERT_EQ(ui.messages.size(), 1u);
        const QString said = ui.messages.front().text;
        EXPECT_TRUE(said.contains("(Meldung 9100, Warnung)")) << said.toStdString();
        EXPECT_TRUE(said.contains(dxfMessageDescription(9100, ticked))) << said.toStdString();
        EXPECT_EQ(said.contains("der übrige Plan wird gezeigt"), ticked) << said.toStdString();
        EXPECT_EQ(said.contains("Zurzeit wird kein Hintergrund gezeigt"), !ticked) << said.toStdString();
        EXPECT_FALSE(said.contains("keine weitere Beschreibung")) << said.toStdString();
    }
    EXPECT_EQ(dxfMessageDescription(9107, false), dxfMessageDescription(9107, true)) << "the same either way";
}

// The plan's file dialog starts in the folder of the open net, also when the plan is given without its folder.
TEST_F(PlanMessages, ThePlansFileDialogStartsInTheFolderOfTheOpenNet) {
    QAction* action = viewAction(window);
    ASSERT_NE(action, nullptr);
    for (const QString& entered : {QString(), QStringLiteral("plan.dxf")}) {
        SCOPED_TRACE(entered.toStdString());
        auto folder = std::make_shared<QString>();
        QTimer::singleShot(0, [&, folder] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->findChild<QLineEdit*>("DxfPath")->setText(entered);
            QTimer::singleShot(0, [folder] {
                if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    *folder = files->directory().absolutePath();
                    files->reject();
                }
            });
            dialog->findChild<QPushButton*>("chooseDxf")->click();
            dialog->reject();
        });
        action->trigger();
        EXPECT_EQ(*folder, QFileInfo(base).absolutePath());
    }
}

}  // namespace
}  // namespace neteditor

namespace neteditor {
namespace {

// A plan that cannot be read is told of in the message list, which comes to the front for it: from behind the
// strands' tab, and when it was closed.
TEST_F(PlanMessages, APlanThatCannotBeReadBringsTheMessageListToTheFront) {
    QAction* action = viewAction(window);
    ASSERT_NE(action, nullptr);
    auto* messageDock = window.findChild<QDockWidget*>("messageDock");
    auto* list = window.findChild<uikit::CzqErrListView*>();
    ASSERT_TRUE(messageDock && list);
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "the list closed" : "behind the strands");
        for (QAction* entry : window.findChildren<QAction*>())
            if (entry->text() == "&Stränge" && !entry->isChecked())
                entry->trigger();
        if (closed)
            messageDock->close();
        QApplication::processEvents();
        // A tab behind another one is seen nowhere.
        const auto seen = [&] { return list->isVisible() && !list->visibleRegion().isEmpty(); };
        ASSERT_FALSE(seen());
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->findChild<QLineEdit*>("DxfPath")->setText(QString("/nirgends/plan%1.dxf").arg(closed));
            dialog->findChild<QCheckBox*>("DxfOn")->setChecked(true);
            dialog->accept();
        });
        action->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(seen());
        auto& grid = list->m_ZqTreGrd();
        bool told = false;
        for (int r = 0; r < grid.engine().sheet().rowCount(); ++r)
            told = told || grid.engine().fetch({1, r}).text().contains("gibt es nicht");
        EXPECT_TRUE(told);
    }
}

}  // namespace
}  // namespace neteditor
