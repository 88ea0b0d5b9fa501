// The view dialog as the document takes it over: projection, height range and the background of the record
// it stands on; and the flags placed anew as one undo step.
#include "cadkit/fixture.h"
#include "net_fixture.h"

#include "bldmodel/document/dxf_view.h"
#include "bldmodel/net/inscriptions.h"
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "platform/core/settings.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace bldmodel;

namespace {

/// Answers the view dialog by a script that edits its values and the record, as a user would.
class ViewDialogs : public bldmodel::testing::RefusingDialogs {
public:
    // The answer of both dialogs. A refusal also skips the script, so values and record stay as
    // they were offered.
    bool confirm = true;
    std::function<void(ZqViewValues_t_&, corelib::IZqRecordset*)> edit;
    int shown = 0;
    std::int32_t proposedScope = 0;

    bool showView(ZqViewValues_t_& values, corelib::IZqRecordset* rs) override {
        ++shown;
        if (confirm && edit)
            edit(values, rs);
        return confirm;
    }
    bool showFlagMove(std::int32_t& scope, std::int32_t&) override {
        // Keeps the scope the document suggests and leaves it unchanged, as a user who only
        // confirms would.
        proposedScope = scope;
        return confirm;
    }
};

/// A pipe that always has a flag to show.
class FlaggedPipe : public testkinds::TestPipe {
public:
    using TestPipe::TestPipe;
    // True is enough to announce a flag; no text is entered for it.
    bool getInscription(ZqNetViewABC_t_&, ZqRect_t_*, ZqElementInfo_t_**, ZqElementInfo_t_**, bool) override {
        return true;
    }
};

// Counts how often the height range is handed to the status bar and ignores everything else.
class CountingStatusBar : public StatusBar {
public:
    int ranges = 0;
    void setStatusValues(const std::vector<core::Variant>&) override {}
    void setStatusText(const QString&) override {}
    void initVisibleRange(const QString&, const QString&, const QStringList&) override { ++ranges; }
};

// A net window with the plan settings in a real database file, and with dialogs and a status bar
// the test can look into. The script given to run stands in for the user.
class ViewDialog : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = sandbox.folder.filePath("net_dxf.zq3");
        corehub::createDatabase(path, dxfViewDatabase());
        connection = corehub::CZqDbContainer::openConnection(path);
        settings = connection->getTable(dxfViewTable);
        // The container gets a plain pointer; the recordset itself belongs to the fixture.
        window.container.calcData()->pViewSettings = settings.get();
        // Replaces the window's own dialogs, which refuse everything, by the scripted ones.
        window.link.setWinData(&window.host, &status, &dialogs);
    }
    QString writeDxf(const QString& name, const std::string& text) {
        return bldmodel::testing::writeText(sandbox.folder.filePath(name), text);
    }
    // Adds a record and then stands on the first one, which is not the new one if there was a
    // record before. Heights are in metres, and the unit of 0.001 makes one drawing unit a
    // millimetre.
    void addRecord(const QString& dxf, double z = 0, double lower = 0, double upper = 3, int nr = 0) {
        settings->clearVars();
        settings->setValue("Nr", nr);
        settings->setValue("DxfPath", dxf);
        settings->setValue("PosX", 0.0);
        settings->setValue("PosY", 0.0);
        settings->setValue("PosZ", z);
        settings->setValue("DxfUnit", 0.001);
        settings->setValue("lowerVisible", lower);
        settings->setValue("upperVisible", upper);
        settings->update();
        // The block is read again after writing, so that the recordset stands on stored data.
        settings->readBlock(0);
        settings->goToPos(0);
    }
    /// A plan loaded and shown, as the window opens it.
    void showPlan(const QString& dxf) {
        // The record has to be there before loading, since it names the file. The plan is flagged
        // visible only once it has been loaded.
        addRecord(dxf);
        ASSERT_TRUE(window.container.loadDxf(false, false));
        window.document.setFlag(Zq3dData_t_::DxfVisible);
    }
    /// Runs the dialog with a script; the flag tells whether the view changed, -1 when it was left alone.
    int run(std::function<void(ZqViewValues_t_&, corelib::IZqRecordset*)> script) {
        dialogs.edit = std::move(script);
        // Preset, so that 1 is returned only if the dialog's handling reports a change itself.
        bool changed = false;
        if (!window.document.showViewDlg(changed))
            return -1;
        return changed ? 1 : 0;
    }

    testing_support::Sandbox sandbox;
    bldmodel::testing::NetWindow window{sandbox.folder.path()};
    ViewDialogs dialogs;
    CountingStatusBar status;
    corehub::ConnectionPtr connection;
    // Declared after the connection it comes from, so it is destroyed first.
    corelib::RecordsetPtr settings;
};

}  // namespace

TEST_F(ViewDialog, OnlyAProjectionOrAMovedPlanChangesTheViewAndTheLoadedPlanStaysWhenItMoves) {
    showPlan(writeDxf("plan.dxf", cadkit_test::twoWalls(4000)));
    const std::uint32_t reads = window.container.dxfReadCount();
    // Confirming without any edit is no change of the view.
    EXPECT_EQ(run({}), 0);

    // Moved up only: the plan in memory is placed anew, not read again.
    EXPECT_EQ(run([](ZqViewValues_t_&, corelib::IZqRecordset* rs) {
                  rs->setValue("PosZ", 2.5);
                  rs->update();
              }),
              1);
    // The number of files read is the same as before, which tells a plan moved in memory from one
    // loaded again.
    EXPECT_EQ(window.container.dxfReadCount(), reads);
    EXPECT_FALSE(window.container.dxf().isEmpty());
    // 2.5 metres at 2000 units each.
    EXPECT_EQ(window.document.dxfPos(), ZqVectorLong_t_(0, 0, 5000));

    EXPECT_EQ(run([](ZqViewValues_t_& v, corelib::IZqRecordset*) {
                  v.projKind = ZqProjection_Top;
                  v.projBeta = 10;
              }),
              1);
    EXPECT_EQ(window.document.getProjection(), ZqProjection_Top);
    EXPECT_EQ(window.document.getBeta(), 10.0f);

    // Cancelled: nothing taken over and the flag left alone, but the status bar shows the range again.
    const int ranges = status.ranges;
    dialogs.confirm = false;
    EXPECT_EQ(run([](ZqViewValues_t_& v, corelib::IZqRecordset*) { v.projKind = ZqProjection_Side; }), -1);
    EXPECT_EQ(window.document.getProjection(), ZqProjection_Top);
    EXPECT_EQ(status.ranges, ranges + 1);
}

TEST_F(ViewDialog, ANewFileDropsTheOldPlanAndReloadingReadsTheFileInsteadOfItsCache) {
    showPlan(writeDxf("a.dxf", cadkit_test::twoWalls(4000)));
    // A file that cannot be read shows that the old plan was dropped, not kept behind the new one.
    EXPECT_EQ(run([this](ZqViewValues_t_&, corelib::IZqRecordset* rs) {
                  rs->setValue("DxfPath", sandbox.folder.filePath("missing.dxf"));
                  // The path differs from the loaded one, and this alone drops the old plan. The
                  // failed load counts as no change and also switches the plan off.
                  rs->update();
              }),
              0);
    EXPECT_TRUE(window.container.dxf().isEmpty());
    EXPECT_FALSE(window.document.getFlag(Zq3dData_t_::DxfVisible));

    const QString b = writeDxf("b.dxf", cadkit_test::twoWalls(8000));
    run([&](ZqViewValues_t_& v, corelib::IZqRecordset* rs) {
        // The failed load before has switched the plan off, so it has to be asked for again
        // together with the new path.
        v.dxfOn = true;
        rs->setValue("DxfPath", b);
        rs->update();
    });
    ASSERT_TRUE(window.document.getFlag(Zq3dData_t_::DxfVisible));
    // 8000 drawing units of 0.001 metres are 8 metres, or 16000 internal units.
    EXPECT_DOUBLE_EQ(window.container.dxf().grownBox()[2], 8000 * 2);
    ASSERT_TRUE(QFile::exists(ZqDxfContainer_t_::cachePath(b)));

    // The file changes behind the cache's back, same size and time: only a reload sees it.
    const QDateTime time = QFileInfo(b).lastModified();
    // 6000 has as many digits as 8000, so the file keeps its size. With the old time set back
    // below, nothing outside its content tells it from the cached one.
    writeDxf("b.dxf", cadkit_test::twoWalls(6000));
    {
        QFile f(b);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(window.container.loadDxf(false, false));
    // An ordinary load still answers from the cache and gives the old width.
    EXPECT_DOUBLE_EQ(window.container.dxf().grownBox()[2], 8000 * 2);
    const std::uint32_t reads = window.container.dxfReadCount();
    run([](ZqViewValues_t_& v, corelib::IZqRecordset*) {
        // The reload goes past the cache: one more read, and the width becomes 6 metres or 12000
        // units.
        v.dxfReload = true;
        v.layers->setVisible("WALLS", false);
    });
    EXPECT_EQ(window.container.dxfReadCount(), reads + 1);
    EXPECT_DOUBLE_EQ(window.container.dxf().grownBox()[2], 6000 * 2);
    // The layer switched off in the same dialog stays off in the drawing read again.
    const auto& layers = window.container.dxf().layers();
    ASSERT_GE(layers.find("WALLS"), 0);
    // A negative nVisible marks a layer that is switched off.
    EXPECT_LT(layers.layers()[std::size_t(layers.find("WALLS"))].nVisible, 0);
}

TEST_F(ViewDialog, ARangeGivenUpsideDownIsStoredTheRightWayUpAndShown) {
    showPlan(writeDxf("plan.dxf", cadkit_test::twoWalls(4000)));
    EXPECT_EQ(run([](ZqViewValues_t_& v, corelib::IZqRecordset* rs) {
                  v.viewAll = false;
                  rs->setValue("lowerVisible", 3.0);
                  rs->setValue("upperVisible", 0.5);
                  rs->update();
              }),
              1);
    // Reads the record back from the table, so that the stored values are compared and not those
    // still in memory.
    settings->readBlock(0);
    ASSERT_TRUE(settings->goToPos(0));
    EXPECT_DOUBLE_EQ(settings->real("lowerVisible"), 0.5);
    EXPECT_DOUBLE_EQ(settings->real("upperVisible"), 3.0);
    EXPECT_FALSE(window.document.getFlag(Zq3dData_t_::AllVisible));
    // The turned range in units: 0.5 and 3 metres become 1000 and 6000.
    EXPECT_EQ(window.document.getLowerVisible(), 1000);
    EXPECT_EQ(window.document.getUpperVisible(), 6000);

    // Everything visible again; the record keeps its range for the next time.
    run([](ZqViewValues_t_& v, corelib::IZqRecordset*) { v.viewAll = true; });
    EXPECT_TRUE(window.document.getFlag(Zq3dData_t_::AllVisible));

    // Without the plan shown the range is turned round as well, and the view does not count as changed.
    EXPECT_EQ(run([](ZqViewValues_t_& v, corelib::IZqRecordset* rs) {
                  v.viewAll = false;
                  v.dxfOn = false;
                  rs->setValue("lowerVisible", 2.0);
                  rs->setValue("upperVisible", -1.0);
                  rs->update();
              }),
              0);
    EXPECT_FALSE(window.document.getFlag(Zq3dData_t_::DxfVisible));
    // -1 and 2 metres, again turned round and multiplied by 2000.
    EXPECT_EQ(window.document.getLowerVisible(), -2000);
    EXPECT_EQ(window.document.getUpperVisible(), 4000);
    EXPECT_DOUBLE_EQ(settings->real("upperVisible"), 2.0);
}

TEST_F(ViewDialog, WithoutARecordThePlanStaysOffAndEverythingIsVisible) {
    // Taken away first, so that finding the flag set at the end is the dialog's doing.
    window.document.resetFlag(Zq3dData_t_::AllVisible);
    EXPECT_EQ(run([](ZqViewValues_t_& v, corelib::IZqRecordset*) {
                  // Of these three wishes only the colours need no record. The plan has nothing to
                  // load, and the range has no values to limit the view with.
                  v.dxfOn = true;
                  v.dxfColored = true;
                  v.viewAll = false;
              }),
              0);
    EXPECT_FALSE(window.document.getFlag(Zq3dData_t_::DxfVisible));
    EXPECT_TRUE(window.document.getFlag(Zq3dData_t_::DxfColored));
    EXPECT_TRUE(window.document.getFlag(Zq3dData_t_::AllVisible));
}

TEST_F(ViewDialog, TheRememberedBackgroundFollowsTheRecordsetAlsoWhenItStandsOnNoRecord) {
    const QString dxf = writeDxf("plan.dxf", "0\nEOF\n");
    addRecord(dxf);
    addRecord(dxf, 0, 0, 3, 1);
    // addRecord already ends on the first record; the check makes sure of the starting point for
    // the remembered number.
    ASSERT_TRUE(settings->goToPos(0));
    window.container.lDxfNumber = 0;
    // The dialog leaves the recordset behind the second record, with no record current.
    run([](ZqViewValues_t_& v, corelib::IZqRecordset* rs) {
        v.dxfOn = false;
        ASSERT_TRUE(rs->goToPos(1));
        // The failing move leaves no record current, while the one before it stood on the second
        // record.
        ASSERT_FALSE(rs->goToPos(5));
    });
    EXPECT_FALSE(settings->Ok());
    // The number has moved from 0 to 1 although no record can be read any more.
    EXPECT_EQ(window.container.lDxfNumber, 1);
    EXPECT_TRUE(window.document.getFlag(Zq3dData_t_::AllVisible));
}

TEST_F(ViewDialog, AFileWrittenBeforeTheHeightRangeGetsItsColumns) {
    const QString path = sandbox.folder.filePath("old_dxf.zq3");
    corehub::TableDef old = dxfViewTableDef();
    // Cuts off the last two columns, which have to be the height range. A column added behind them
    // in the table definition would make this cut the wrong ones.
    old.data.resize(old.data.size() - 2);
    old.version = corehub::firstVersion;
    corehub::createDatabase(path, {{old}});
    {
        const auto c = corehub::CZqDbContainer::openConnection(path);
        const auto t = c->getTable(dxfViewTable);
        t->clearVars();
        t->setValue("Nr", 0);
        t->setValue("DxfPath", QString("plan.dxf"));
        t->update();
    }
    const auto c = corehub::CZqDbContainer::openConnection(path);
    upgradeDxfView(*c);
    const auto t = c->getTable(dxfViewTable);
    t->readBlock(0);
    ASSERT_TRUE(t->goToPos(0));
    // The upgrade keeps the existing data and gives the new lower limit a zero.
    EXPECT_EQ(t->text("DxfPath"), "plan.dxf");
    EXPECT_GE(t->Column("upperVisible"), 0);
    EXPECT_DOUBLE_EQ(t->real("lowerVisible"), 0.0);
}

TEST_F(ViewDialog, FlagsOfASelectionWhoseElementsAreGoneAreNotDrawnAndMakeNoStep) {
    // Counts what was drawn as lines or outlines since the log was last cleared.
    const auto lines = [this] {
        return std::count_if(window.screen.log.begin(), window.screen.log.end(),
                             [](const std::string& s) { return s.starts_with("line") || s.starts_with("poly"); });
    };
    ASSERT_TRUE(window.place(new FlaggedPipe(ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(4000, 0, 0))));
    const std::size_t steps = window.container.undoStack().getCount();
    window.screen.log.clear();
    EXPECT_TRUE(window.document.showFlagMoveDlg());
    // With nothing selected the dialog suggests all visible flags; with a selection, the selected
    // ones.
    EXPECT_EQ(dialogs.proposedScope, ZqFlagMoveScope_visible);
    EXPECT_GT(lines(), 0);
    ASSERT_EQ(window.container.undoStack().getCount(), steps + 1);

    // An id no element of the net has: the selection is not empty, yet leads to nothing.
    window.container.selected().insert(9999);
    ASSERT_TRUE(window.container.hasSelected());
    window.screen.log.clear();
    EXPECT_TRUE(window.document.showFlagMoveDlg());
    EXPECT_EQ(dialogs.proposedScope, ZqFlagMoveScope_selected);
    EXPECT_EQ(lines(), 0);
    // The step handed over is empty and not kept.
    EXPECT_EQ(window.container.undoStack().getCount(), steps + 1);

    dialogs.confirm = false;
    EXPECT_FALSE(window.document.showFlagMoveDlg());
}

TEST_F(ViewDialog, TheFlagDialogsReadTheDevelopersFlagSwitchesWhetherConfirmedOrNot) {
    const QStringList names{"debug/3D debug flags", "debug/3D debug flags-base", "debug/3D debug flags-vecs"};
    // Settings outlive a test, so they are removed before and after. Only a missing one can show
    // the default being written.
    for (const QString& name : names)
        core::removeSetting(name);
    Zq3dInscriptionContainer_t_& inscriptions = window.container.inscriptions();
    dialogs.confirm = false;
    EXPECT_FALSE(window.document.showFlagMoveDlg());
    // Even a refused dialog has read the switches and entered "off" for each one that was missing.
    for (const QString& name : names)
        EXPECT_EQ(core::setting(name), "off") << name.toStdString();
    EXPECT_EQ(inscriptions.getShowFlags(), 0u);

    core::setSetting(names[2], "on");
    // Capital letters make no difference, so only the switch for the vectors counts here.
    core::setSetting(names[0], "OFF");
    EXPECT_FALSE(window.document.showFlagMoveDlg());
    EXPECT_EQ(inscriptions.getShowFlags(), std::uint32_t(Zq3dInscriptionContainer_t_::DebugFlag_Vecs));

    core::setSetting(names[2], "off");
    // "ja" is neither "on" nor "off", and it switches the flag on. The other flag dialog reads the
    // switches in the same way.
    core::setSetting(names[1], "ja");
    EXPECT_FALSE(window.document.showFlagDlg()) << "the fixture's dialogs refuse the flag contents";
    EXPECT_EQ(inscriptions.getShowFlags(), std::uint32_t(Zq3dInscriptionContainer_t_::DebugFlag_Base));
    for (const QString& name : names)
        core::removeSetting(name);
}
