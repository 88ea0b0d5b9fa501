// The background of a net window: the view-settings record it stands on, loading from the cache or
// the file, placing and fitting, and painting under the net.
#include "cadkit/fixture.h"
#include "net_fixture.h"

#include "bldmodel/document/dxf_output.h"

#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corehub/database/schema.h"

#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace bldmodel;
using cadkit_test::eof;
using cadkit_test::section;

namespace {

// Sets up a net window whose view settings come from a real database table. A test writes a
// drawing with writeDxf, names it in a record with addRecord and then lets the window's container
// load it.
class WindowBackground : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = sandbox.folder.filePath("view.zq3");
        using namespace corehub::columns;
        corehub::createDatabase(
            path, {{{.name = "dxfview",
                     .keys = {int32("Nr")},
                     .data = {longText("DxfPath"), real("PosX"), real("PosY"), real("PosZ"), real("DxfUnit")}}}});
        connection = corehub::CZqDbContainer::openConnection(path);
        settings = connection->getTable("dxfview");
        // The window gets the bare pointer; the reference that keeps the recordset alive is the
        // member settings.
        window.container.calcData()->pViewSettings = settings.get();
    }
    QString writeDxf(const QString& name, const std::string& text) {
        return bldmodel::testing::writeText(sandbox.folder.filePath(name), text);
    }
    // The position is in metres, and unit is the metres per drawing unit. With 0.001 a wall of
    // 4000 units is 4 m long, which at 2000 internal units per metre gives the 8000 that the tests
    // expect.
    void addRecord(int nr, const QString& dxf, double x, double y, double unit = 0.001) {
        settings->clearVars();
        settings->setValue("Nr", nr);
        settings->setValue("DxfPath", dxf);
        settings->setValue("PosX", x);
        settings->setValue("PosY", y);
        settings->setValue("PosZ", 0.0);
        settings->setValue("DxfUnit", unit);
        // Nr is the key, so a second call with the same nr puts the new values in place of the old
        // record. Reading the block afterwards brings them into the recordset the window looks at.
        settings->update();
        settings->readBlock(0);
    }
    // The screen's log keeps growing, so a test compares this count with one taken earlier instead
    // of with zero.
    std::size_t zooms() const {
        const auto& log = window.screen.log;
        return std::size_t(std::count_if(log.begin(), log.end(), [](const auto& s) { return s.starts_with("zoom"); }));
    }

    testing_support::Sandbox sandbox;
    bldmodel::testing::NetWindow window{sandbox.folder.path()};
    corehub::ConnectionPtr connection;
    corelib::RecordsetPtr settings;
};

}  // namespace

TEST_F(WindowBackground, WithoutARecordOrAFileTheBackgroundStaysOff) {
    // Set before each load, so that finding it cleared shows that loadDxf switched it off. The
    // first load meets an empty table, the second a record without a path.
    window.document.setFlag(Zq3dData_t_::DxfVisible);
    EXPECT_FALSE(window.container.loadDxf(false, false));
    EXPECT_FALSE(window.document.getFlag(Zq3dData_t_::DxfVisible));

    addRecord(0, QString(), 0, 0);
    window.document.setFlag(Zq3dData_t_::DxfVisible);
    EXPECT_FALSE(window.container.loadDxf(false, false));
    EXPECT_FALSE(window.document.getFlag(Zq3dData_t_::DxfVisible));

    // With no recordset at all, adjustDxf reports false and resetDxf has to return quietly.
    window.container.calcData()->pViewSettings = nullptr;
    EXPECT_FALSE(window.container.adjustDxf());
    window.container.resetDxf();  // nothing to do, and no crash
}

TEST_F(WindowBackground, LoadsPlacesFitsAndKeepsWhatIsLoadedUntilAskedAgain) {
    const QString plan = writeDxf("plan.dxf", cadkit_test::twoWalls(4000));
    addRecord(0, plan, 1.5, -2.0);
    const std::size_t before = zooms();
    // The second argument asks for fitting the view, which makes exactly one zoom. The later loads
    // pass false, and the count stays the same to the end.
    ASSERT_TRUE(window.container.loadDxf(false, true));
    EXPECT_EQ(zooms(), before + 1);
    EXPECT_EQ(window.container.dxf().segmentCount(), 2);
    // Metres to internal units.
    EXPECT_EQ(window.document.dxfPos(), ZqVectorLong_t_(3000, -4000, 0));
    EXPECT_TRUE(QFile::exists(ZqDxfContainer_t_::cachePath(plan)));

    // The drawing changes on disk: with `keepLoaded` the loaded one stays, without it the file is read
    // again (the cache no longer matches its size).
    writeDxf("plan.dxf", cadkit_test::twoWalls(12000));
    ASSERT_TRUE(window.container.loadDxf(true, false));
    // This edge of the box follows the wall length and so tells which state of the file is loaded:
    // 8000 for the old drawing, 24000 for the new one.
    EXPECT_DOUBLE_EQ(window.container.dxf().grownBox()[2], 4000 * 2);
    ASSERT_TRUE(window.container.loadDxf(false, false));
    EXPECT_DOUBLE_EQ(window.container.dxf().grownBox()[2], 12000 * 2);
    EXPECT_EQ(zooms(), before + 1);

    // resetDxf deletes the cache; the next load builds it again from the file.
    window.container.resetDxf();
    EXPECT_FALSE(QFile::exists(ZqDxfContainer_t_::cachePath(plan)));
    ASSERT_TRUE(window.container.loadDxf(false, false));
    EXPECT_TRUE(QFile::exists(ZqDxfContainer_t_::cachePath(plan)));
}

TEST_F(WindowBackground, APlanNamedWithoutAFolderIsTheOneBesideTheNet) {
    writeDxf("plan.dxf", cadkit_test::twoWalls(4000));
    addRecord(0, "plan.dxf", 0, 0);
    // The window was built on the sandbox's folder, where writeDxf has put the file, so the bare
    // name is found there. A full path is passed through unchanged, as the last check shows.
    ASSERT_TRUE(window.container.loadDxf(false, false));
    EXPECT_EQ(window.container.dxf().segmentCount(), 2);
    EXPECT_EQ(window.container.calcData()->dxfFilePath("/elsewhere/plan.dxf"), "/elsewhere/plan.dxf");
}

TEST_F(WindowBackground, AFileThatCannotBeReadSwitchesTheBackgroundOffButKeepsTheOldOne) {
    addRecord(0, writeDxf("plan.dxf", cadkit_test::twoWalls(4000)), 0, 0);
    ASSERT_TRUE(window.container.loadDxf(false, false));
    window.document.setFlag(Zq3dData_t_::DxfVisible);
    // The file is well formed, but its ENTITIES section is empty. A drawing with nothing to show
    // counts as a failed load.
    addRecord(0, writeDxf("empty.dxf", section("ENTITIES", "") + eof()), 0, 0);
    EXPECT_FALSE(window.container.loadDxf(false, false));
    EXPECT_FALSE(window.document.getFlag(Zq3dData_t_::DxfVisible));
    EXPECT_THAT(window.container.dxf().messages().join('\n').toStdString(),
                ::testing::HasSubstr("keine darstellbaren Elemente"));
    // The two walls of the first load are still there: a failed load clears the visible flag and
    // leaves a message, but does not empty the drawing.
    EXPECT_EQ(window.container.dxf().segmentCount(), 2);
}

TEST_F(WindowBackground, MovingToAnotherRecordDropsTheLoadedDrawingAndAMissingRecordFallsBackToTheFirst) {
    addRecord(0, writeDxf("a.dxf", cadkit_test::twoWalls(4000)), 0, 0);
    addRecord(1, writeDxf("b.dxf", cadkit_test::twoWalls(8000)), 0, 0);
    ASSERT_TRUE(window.container.loadDxf(false, false));
    EXPECT_DOUBLE_EQ(window.container.dxf().grownBox()[2], 4000 * 2);

    // Setting the number alone moves nothing; adjustDxf goes to that record and drops the drawing,
    // which belonged to record 0.
    window.container.lDxfNumber = 1;
    EXPECT_TRUE(window.container.adjustDxf());
    EXPECT_TRUE(window.container.dxf().isEmpty());
    // keepLoaded does not keep the drawing of another record.
    ASSERT_TRUE(window.container.loadDxf(true, false));
    EXPECT_DOUBLE_EQ(window.container.dxf().grownBox()[2], 8000 * 2);

    // Only records 0 and 1 exist. Both the number and the position of the recordset have to return
    // to 0, or the two would disagree about the current plan.
    window.container.lDxfNumber = 7;
    EXPECT_TRUE(window.container.adjustDxf());
    EXPECT_EQ(window.container.lDxfNumber, 0);
    EXPECT_EQ(settings->ActualPos(), 0);
}

TEST_F(WindowBackground, ARedrawPaintsThePlanFirstSoThatTheNetLiesOverIt) {
    window.document.setProjection(ZqProjection_Top, 0, 0);
    // Gives the net something to draw, so that there is an order between plan and net to check.
    window.pipe({0, 0, 0}, {4000, 0, 0});
    addRecord(0, writeDxf("plan.dxf", cadkit_test::twoWalls(4000)), 0, 0);
    ASSERT_TRUE(window.container.loadDxf(false, false));
    window.document.setFlag(Zq3dData_t_::DxfVisible);
    auto& log = window.screen.log;
    // Leaves only the entries of the following redraw in the log, since the checks depend on their
    // order.
    log.clear();
    window.document.redraw(true);
    // The test takes this colour change as the mark that painting of the plan begins; it must come
    // before the first line drawn.
    const auto grey = std::find(log.begin(), log.end(), "color 18");
    ASSERT_NE(grey, log.end());
    const auto firstLine = std::find_if(log.begin(), log.end(), [](const auto& s) { return s.starts_with("poly"); });
    EXPECT_LT(grey, firstLine);
    // The two walls come before anything of the net, and the flag that marks them is down again.
    EXPECT_EQ(std::count_if(firstLine, firstLine + 2, [](const auto& s) { return s.starts_with("poly"); }), 2);
    EXPECT_FALSE(window.document.getFlag(Zq3dData_t_::DxfDrawing));
    // More than the two wall lines, so the pipe was drawn as well, after them.
    EXPECT_GT(std::count_if(log.begin(), log.end(), [](const auto& s) { return s.starts_with("poly"); }), 2);

    // The box in the view: the walls' 8000 × 1000 internal units, north up (the top view turns y).
    const ZqRect_t_ box = window.container.dxf().viewBox();
    // 4000 units give a width of 8000. The height of 1000 lies between -1000 and 0 because y is
    // turned.
    EXPECT_EQ(box, ZqRect_t_(0, -1000, 8000, 0));
    // A partial redraw paints the plan only where it lies.
    const auto backgroundLines = [&](const ZqRect_t_& r) {
        log.clear();
        window.document.redraw(false, r);
        // Counts paintings of the plan, not its lines: the colour is set once for both walls.
        return std::count(log.begin(), log.end(), "color 18");
    };
    EXPECT_EQ(backgroundLines(ZqRect_t_(20000, 20000, 30000, 30000)), 0);
    // x 100..200 and y -500..-400 lie inside the box, while the rectangle before starts at 20000,
    // far beyond its right edge at 8000.
    EXPECT_EQ(backgroundLines(ZqRect_t_(100, -500, 200, -400)), 1);
}

TEST_F(WindowBackground, TheExportWritesThePlanOnItsOwnLayerOnlyWhileItIsShown) {
    addRecord(0, writeDxf("plan.dxf", cadkit_test::twoWalls(4000)), 0, 0);
    ASSERT_TRUE(window.container.loadDxf(false, false));
    ZqDxfLayerContainer_t_ layers;
    const auto exported = [&] {
        const QString path = sandbox.folder.filePath("net.dxf");
        EXPECT_TRUE(window.document.drawDxf(path, layers));
        return bldmodel::testing::layersOfLines(path);
    };
    window.document.setFlag(Zq3dData_t_::DxfVisible);
    // No net element was added, so the two lines in the file are the walls, both on the layer that
    // getLayer(0) returns.
    EXPECT_EQ(exported(), QStringList(2, layers.getLayer(0).sName));
    window.document.resetFlag(Zq3dData_t_::DxfVisible);
    EXPECT_TRUE(exported().isEmpty());
}
