/// The 3D window: the mode switch, a pipe's form filled and taken as one undo step, the sizes of a placed
/// consumer, the preset sizes set from the calculated ones, the form that takes all its inputs or none, every
/// form of the example net, the room number handed on within one step, and room names in the room tables.
#include "datalink/rooms/room_tables.h"
#include "datalink/source/datasource.h"
#include "netview/mask_form.h"
#include "netview/net_window.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/net/module_file.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"
#include "scripted_dialogs.h"
#include "support/database.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace {

using namespace netview;
using corelib::ZqVectorLong_t_;

/// Records the messages and declines every question.
struct RecordingUi : core::Ui {
    // Both message() and showError() append here, so a count of one says that the user was told
    // once, whichever of the two ways the text came. Tests that go through several cases clear the
    // list before each one.
    QStringList messages;
    core::Answer message(const core::Message& m) override {
        messages << m.text;
        // The answer is picked from the buttons the question offers. A test that needs a yes goes
        // through ScriptedDialogs and its answer instead.
        return core::decliningAnswer(m.buttons);
    }
    void showError(const core::ErrorReport& e) override { messages << e.description; }
    // An empty path comes back at once, so no test stops at a file dialog that nobody can close.
    QString chooseFile(const core::FileRequest&) override { return {}; }
    void showHelp(const QString&) override {}
    void beep() override {}
    void keepAlive() override {}
};

// Each test gets a window of its own on a net in a temporary folder. The helpers ask for the view
// anew on every call, so they go on working after a test has put another NetWindow in place of the
// first, as the reopening test does.
class Window : public ::testing::Test {
protected:
    // A folder that cannot be made ends the setup with a fatal failure, and the test body is then
    // not run. The top projection is set last, on the net that init has opened; the mouse helpers
    // turn model points into pixels through it, so x and y lie in the plane of the screen.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        window = std::make_unique<NetWindow>();
        window->widget()->resize(900, 700);
        window->widget()->show();
        window->init(folder.filePath("net"), &dialogs);
        view().setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
    }
    // The reference belongs to the window: it dangles once the window is replaced or the view
    // deleted. Zq3d throws "no 3d win" when the view is gone.
    NetView& view() { return window->Zq3d(); }
    // Two steps lead from the model to the screen: the document projects the point, and the view
    // turns the result into a pixel. Rounding to whole pixels means a point drawn with the mouse
    // need not come back exactly, so lengths drawn this way are compared with a tolerance.
    QPoint pixelOf(const ZqVectorLong_t_& p) {
        return view().toPixel(view().document().projectionStandard(p)).toPoint();
    }
    // The event is built by hand, without a pressed button, and sent rather than posted: the view
    // has dealt with it by the time this returns, and a click that follows finds the pointer
    // already there.
    void moveTo(const ZqVectorLong_t_& p) {
        QMouseEvent move(QEvent::MouseMove, pixelOf(p), view().mapToGlobal(pixelOf(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&view(), &move);
    }
    // The move comes first because the press alone would reach a mode that still has the pointer
    // at its former place.
    void click(const ZqVectorLong_t_& p) {
        moveTo(p);
        QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, pixelOf(p));
    }
    // Sends no move of its own; callers have clicked in the view before. The event carries its own
    // position all the same.
    void doubleClick(const ZqVectorLong_t_& p) {
        QTest::mouseDClick(&view(), Qt::LeftButton, Qt::NoModifier, pixelOf(p));
    }
    /// A supply pipe of 4 m along x.
    pipecalc::RcRR_t_& drawPipe() {
        // Both ends take a click and then a double-click. Model coordinates count half
        // millimetres, so x = 8000 is 4000 mm, the 4 m named above.
        window->setMode(pipecalc::RcMode_PipeTo, false);
        click({0, 0, 0});
        doubleClick({0, 0, 0});
        click({8000, 0, 0});
        doubleClick({8000, 0, 0});
        // The first pipe in the container's order is returned, so the net must hold none before
        // the call. The reference lasts only until the next undo or redo, which puts new objects
        // in place: a test that counts undo steps has to keep the id and look the pipe up again.
        for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == pipecalc::RcElem_RR)
                return static_cast<pipecalc::RcRR_t_&>(*e);
        throw std::runtime_error("no pipe drawn");
    }
    /// An element of kind `Kind` put straight into the net, without a place in the drawing.
    template <class Kind>
    Kind& add() {
        // The id is set before the element goes into the container, where getElem later finds it
        // by that id. The element is made on the heap and nothing here deletes it; the container
        // holds the pointer from then on.
        auto* e = new Kind();
        e->setId(view().document().getNewId());
        view().container().elements().add(e);
        return *e;
    }
    /// A valve on a pipe of its own.
    pipecalc::RcRVE_t_& valve(const char* maker, std::int16_t i100, std::int16_t i110, std::int32_t type = 0) {
        // The pipe ends at x = 4000 and the valve sits at its middle, x = 2000, with the pipe as
        // its neighbour. Valves made by several calls lie on the same spot, which does no harm
        // because the tests tell them apart by id. The reference to the pipe outlasts the second
        // add, since the container holds pointers to separately made elements.
        auto& pipe = add<pipecalc::RcRR_t_>();
        pipe.open(1).aPos = ZqVectorLong_t_(4000, 0, 0);
        pipe.setDbFlag(bldmodel::ZqElementsABC_t_::ZqGetExtra);
        auto& v = add<pipecalc::RcRVE_t_>();
        v.open(0).aPos = ZqVectorLong_t_(2000, 0, 0);
        v.open(0).setNeighbour(&pipe);
        v.clearResults(false);
        v.record.Herst.assign(QString::fromLatin1(maker));
        v.record.I100 = i100;
        v.record.I110 = i110;
        v.record.typ = type;
        return v;
    }
    // The cast is unchecked and the result is read at once, so the id must name an element of the
    // pipe net. Stored texts may be padded with blanks to their fixed length, hence the trimming
    // before a comparison.
    QString building(std::uint32_t id) {
        auto* e = static_cast<pipecalc::RcElementsABC_t_*>(view().container().elements().getElem(id));
        return e->roomNumber.Buil.text().trimmed();
    }
    // Exactly as many steps are redone as were undone, so steps that were already waiting for a
    // redo stay available: with three steps to undo and one to redo, three go back, three come
    // again, and the one is still there. The content ends as it was, but the element objects may
    // be new ones, so pointers taken before the call must not be used after it.
    std::size_t undoSteps() {
        std::size_t n = 0;
        // The undo stack is counted by undoing and redoing it again.
        while (view().container().canUndo()) {
            view().undo();
            ++n;
        }
        for (std::size_t i = 0; i < n; ++i)
            view().redo();
        return n;
    }

    // The order of the members matters. They are destroyed from the last to the first: the window
    // goes while the folder, the dialogs it was given by pointer and the user interface are still
    // there, and the scope ends before the interface it refers to.
    RecordingUi ui;
    core::UiScope scope{ui};
    netview_tests::ScriptedDialogs dialogs;
    QTemporaryDir folder;
    std::unique_ptr<NetWindow> window;
};

// The length counts for texts only: with a length of 3, "CU" is filled up with a blank and "ABCD"
// is cut to "ABC", neither being refused. A number beyond the range of its type is refused rather
// than clipped: 40000 is above the 32767 of a Short, and 1e39 above the largest float, about
// 3.4e38.
TEST(MaskText, TypedTextsBecomeCellsOfTheColumnsTypeOrNothing) {
    using pipecalc::RcCell;
    struct Case {
        RcCell type;
        int length;
        const char* typed;
        std::optional<core::Variant> cell;
    } const cases[] = {
        {RcCell::Float, 0, "12,5", core::Variant(12.5f)},
        {RcCell::Float, 0, "0.02", core::Variant(0.02f)},
        {RcCell::Float, 0, "1450,5", core::Variant(1450.5f)},
        {RcCell::Float, 0, "", std::nullopt},
        {RcCell::Long, 0, " ", std::nullopt},
        {RcCell::Float, 0, "zwanzig", std::nullopt},
        // A float keeps about seven digits: what it cannot give back to the last digit typed is refused.
        {RcCell::Float, 0, "99999999999999999999", std::nullopt},
        {RcCell::Float, 0, "16777217", std::nullopt},
        {RcCell::Float, 0, "1234567,89", std::nullopt},
        {RcCell::Float, 0, "123456789", std::nullopt},
        {RcCell::Float, 0, "1234567,8", core::Variant(1234567.8f)},
        {RcCell::Float, 0, "16777216", core::Variant(16777216.0f)},
        {RcCell::Float, 0, "1,5e20", core::Variant(1.5e20f)},
        {RcCell::Float, 0, "0,1", core::Variant(0.1f)},
        {RcCell::Float, 0, "1e39", std::nullopt},
        {RcCell::Long, 0, "3", core::Variant(std::int32_t(3))},
        {RcCell::Long, 0, "2,5", std::nullopt},
        {RcCell::Short, 0, "40000", std::nullopt},
        {RcCell::Short, 0, "-7", core::Variant(std::int16_t(-7))},
        {RcCell::Text, 3, "CU", core::Variant(QStringLiteral("CU "))},
        {RcCell::Text, 3, "ABCD", core::Variant(QStringLiteral("ABC"))},
    };
    // The refused floats show the limit at work. 16777216 is 2 to the power of 24, and the next
    // whole number, 16777217, has no float of its own. 123456789 would be stored as 123456792,
    // since floats of that size lie 8 apart. 1,5e20 is taken although its float is not exact,
    // because its two digits come back as typed.
    for (const Case& c : cases) {
        pipecalc::RcMaskColumn column;
        column.type = c.type;
        column.length = c.length;
        EXPECT_EQ(convertMaskText(column, c.typed), c.cell) << c.typed;
    }
}

// Millimetres come in as length, height and thickness, and metres go out as length, thickness and
// height in x, y and z: 1200, 600, 80 gives 1.2, 0.08, 0.6. Each measure falls back on its own, to
// 2.0 for the length, 0.1 for the thickness and 0.5 for the height, so a height of 300 survives
// beside two bad values.
TEST(HkPlacing, LengthsOfZeroOrLessTakeTheDefaults) {
    struct Case {
        std::int32_t length, height, thick;
        corelib::ZqVectorFloat_t_ size;
    } const cases[] = {
        {0, -5, 0, {2.0f, 0.1f, 0.5f}},
        {1200, 600, 80, {1.2f, 0.08f, 0.6f}},
        {-1, 300, -1, {2.0f, 0.1f, 0.3f}},
    };
    for (const Case& c : cases) {
        const corelib::ZqVectorFloat_t_ size = hkPlacingSize(c.length, c.height, c.thick);
        EXPECT_FLOAT_EQ(size.x, c.size.x);
        EXPECT_FLOAT_EQ(size.y, c.size.y);
        EXPECT_FLOAT_EQ(size.z, c.size.z);
    }
}

TEST_F(Window, ModesOutsideThePipeNetGoToTheViewAndUnknownPlacingModesFail) {
    window->setMode(bldmodel::ZqMode_Select, false);
    EXPECT_EQ(view().container().currentMode()->getName(), bldmodel::ZqMode_Select);
    window->setMode(pipecalc::RcMode_Valve, false);
    EXPECT_EQ(view().container().currentMode()->getName(), pipecalc::RcMode_Valve);
    // Connecting needs a selection: without one the user is asked, and when he declines nothing starts.
    dialogs.answer = true;
    window->setMode(pipecalc::RcMode_Connect, false);
    // The refused start leaves the mode that ran before in place; it does not fall back to the
    // free view.
    EXPECT_EQ(view().container().currentMode()->getName(), pipecalc::RcMode_Valve);
    EXPECT_EQ(dialogs.asked, QStringList{"querySelection empty"});
    // FAIL returns from the test rather than throwing, so the handler below does not swallow it.
    // The same pattern serves wherever these tests check the text of an exception.
    try {
        window->setHk(pipecalc::RcMode_Component, {});
        FAIL() << "a component is no consumer";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "ZQ_UNREACH: unknown Hk-mode");
    }
    EXPECT_EQ(NetWindow::XmlName(5122), "RoNo");
    EXPECT_EQ(NetWindow::XmlName(5000), "AllConsumerConditions");
}

// The second argument of setMode tells who starts the mode: true for the model, false for the
// user. It decides what connecting does without a selection: started by the user it asks and keeps
// the former mode, started by the model it asks nothing and ends in the free view.
TEST_F(Window, ConnectStartedByTheModelFreesTheViewAndViewErrorsComeOutAsWindowErrors) {
    window->setMode(pipecalc::RcMode_Valve, false);
    window->setMode(pipecalc::RcMode_Connect, true);
    EXPECT_EQ(view().container().currentMode()->getName(), bldmodel::ZqMode_Free) << "no connect mode is made";
    EXPECT_TRUE(dialogs.asked.isEmpty()) << "and the selection is not asked for";

    // The spy must be in place before the failing call. 77 stands for a projection kind the view
    // refuses; the failure is not thrown at the caller but comes out through the window's signal,
    // with the text as argument 1, and through the user interface.
    QSignalSpy errors(window.get(), &NetWindow::zqError);
    view().setProjectionKind(77, 0, 0);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(ui.messages.size(), 1) << "the user is told once";
    const QString told = errors.at(0).at(1).toString();
    EXPECT_TRUE(told.startsWith("NetView->setProjectionKind: "))
        << "the place it was caught in leads: " << told.toStdString();
    // Only the beginning is compared, so the user's message may carry more after the text of the
    // signal.
    EXPECT_TRUE(ui.messages.value(0).startsWith(told)) << "and the user reads the same";
}

TEST_F(Window, APlacingModeStartedByTheUserReadsTheNetsSettingsAgainAndOneStartedByTheModelDoesNot) {
    pipecalc::RcLinkContainer_t_& link = view().link();
    // The value in memory is moved 7 away from the one read here and is not saved. What is left
    // after setMode therefore tells whether the settings were read again: stored + 7 means they
    // were not, the stored value means they were.
    const float stored = link.startData.startValues.EnviroTemp;
    for (std::int32_t mode :
         {pipecalc::RcMode_Consumer, pipecalc::RcMode_Radiator, pipecalc::RcMode_Special_Radiator}) {
        link.startData.startValues.EnviroTemp = stored + 7;
        // The model's start comes first because it leaves the changed value standing; the user's
        // start after it then has something to overwrite. In the other order the value would have
        // to be changed twice.
        window->setMode(mode, true);
        EXPECT_FLOAT_EQ(link.startData.startValues.EnviroTemp, stored + 7) << mode;
        window->setMode(mode, false);
        EXPECT_FLOAT_EQ(link.startData.startValues.EnviroTemp, stored) << mode << " reads the settings file again";
        EXPECT_EQ(view().container().currentMode()->getName(), mode);
    }
}

TEST_F(Window, AReopenedWindowStartsItsStoredModeAsTheWindowStartsIt) {
    struct Case {
        std::int32_t stored, started;
    } const cases[] = {
        {pipecalc::RcMode_Double, pipecalc::RcMode_Double},
        // Connecting needs a choice the user makes now: a stored connect mode leaves the view free.
        {pipecalc::RcMode_Connect, bldmodel::ZqMode_Free},
    };
    for (const Case& c : cases) {
        // The mode is started at the view, past the window's own handling, so that even a connect
        // mode becomes the current one and is stored with the net.
        view().startMode(c.stored);
        ASSERT_EQ(view().container().currentMode()->getName(), c.stored);
        ASSERT_TRUE(view().save());
        // The new window is made first, and the assignment then destroys the old one. Only after
        // that does init open the net, so the two windows never have it open together.
        window = std::make_unique<NetWindow>();
        window->init(folder.filePath("net"), &dialogs);
        EXPECT_EQ(view().container().currentMode()->getName(), c.started) << c.stored;
    }
    // Checked after both cases: bringing back a stored mode, connecting included, must not put a
    // question to the user.
    EXPECT_TRUE(dialogs.asked.isEmpty()) << dialogs.asked.join(", ").toStdString();
}

TEST_F(Window, TheViewAndTheStatusBarShareTheAreaAndAWindowWithoutViewSaysSo) {
    QWidget* status = window->widget()->findChild<QWidget*>("netStatusBar");
    ASSERT_TRUE(status);
    window->layout(600, 400);
    // The bar's height is read after the layout because it depends on the width. The view gets the
    // rest: with a bar of 24 in an area of 400 it would end at 376, where the bar begins.
    const int h = status->height();
    ASSERT_GT(h, 0);
    EXPECT_EQ(view().geometry(), QRect(0, 0, 600, 400 - h));
    EXPECT_EQ(status->geometry(), QRect(0, 400 - h, 600, h));
    // Lower than the status bar: the bar keeps its height at the top, which a narrower bar needs more of for the
    // view's line; the view asks for no room and keeps no more than its least height.
    window->layout(300, h / 2);
    EXPECT_GE(status->height(), h);
    EXPECT_EQ(status->geometry(), QRect(0, 0, 300, status->heightForWidth(300)));
    EXPECT_EQ(view().geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(view().height(), view().minimumHeight());
    // Deletes the widget behind the window's back, as a host that destroys the child itself would.
    // The window has to notice it: Zq3d must throw here and not hand out a reference to a dead
    // object.
    delete &view();
    try {
        window->Zq3d();
        FAIL() << "the view is gone";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "no 3d win");
    }
}

TEST(UnboundWindow, WithoutCalculationDataTheWindowStaysUnboundAndItsMembersRefuse) {
    NetWindow window;
    netview_tests::ScriptedDialogs dialogs;
    // An empty pointer to the calculation data is accepted without a throw. The view still exists
    // afterwards and reports itself as not open, and the refusal comes only from the members that
    // need a net.
    window.init(std::shared_ptr<const bldmodel::ZqCalcData_t_>(), &dialogs);
    EXPECT_FALSE(window.Zq3d().isOpen());
    EXPECT_THROW(window.setMode(pipecalc::RcMode_Valve, false), std::exception);
    // Null sources can be passed because the refusal has to come before they are read.
    EXPECT_THROW(window.copyMaskData(1, nullptr, nullptr, true), std::exception);
    EXPECT_THROW(window.selectedInitDN(true, ZqGroupData_all), std::exception);
}

TEST_F(Window, AValveGroupCopyReachesOnlyTheValvesTheAnswerNames) {
    // Undo and redo put new element objects in place: the valves are known by their ids.
    const std::uint32_t source = valve("abc", 1, 2).getId();
    const std::uint32_t same = valve("ABC", 1, 2).getId();
    const std::uint32_t otherIndex = valve("ABC", 1, 3).getId();
    const std::uint32_t otherMaker = valve("XYZ", 1, 2).getId();
    // Has the maker and both indices of the source, so that only its kind can keep the values away
    // from it.
    auto& paired = add<pipecalc::RcRVEE_t_>();
    paired.record.Herst.assign(QStringLiteral("ABC"));
    paired.record.I100 = 1;
    paired.record.I110 = 2;
    // The numbers are the columns: 8 for the data common to all elements, 38 for those of the
    // kind. setVA and VA take the column first and then the row, and column 0 of the common source
    // is the building, which building() reads back.
    auto common = makeMaskSource(8);
    auto specific = makeMaskSource(38);
    common->setVA(0, 0, core::Variant(QStringLiteral("B7")));

    std::optional<RcValveGroupQuestion> heard;
    std::function<void(RcValveGroupQuestion&)> answer;
    // The question is copied before it is answered, so `heard` keeps what the window proposed. The
    // answer goes back through the reference, which works because the slot runs inside the emit;
    // `answer` is captured by reference and must be set before each call.
    QObject::connect(window.get(), &NetWindow::showGlobCopyValve, [&](RcValveGroupQuestion& q) {
        heard = q;
        answer(q);
    });
    auto& data = view().container();
    data.setChanged(true);

    // Declined: nothing is copied, and no step is made.
    const std::size_t before = undoSteps();
    answer = [](RcValveGroupQuestion& q) { q.bDoIt = false; };
    // {0} chooses the column to copy, and the caption beside it is what the user is shown for it.
    window->groupDataValve(source, common.get(), specific.get(), {0}, {"Gebäude"});
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->eGroupData, ZqGroupData_all_visible) << "nothing selected";
    EXPECT_EQ(heard->names, QStringList{"Gebäude"});
    EXPECT_TRUE(heard->sHerst.isEmpty()) << "no maker answered yet";
    EXPECT_EQ(heard->eType, 0) << "the source's valve kind";
    EXPECT_EQ(building(same), "");
    EXPECT_EQ(undoSteps(), before);

    // By maker, in any case, and both indices; a valve of another kind never takes the values.
    answer = [](RcValveGroupQuestion& q) {
        q.bDoIt = true;
        q.eGroupData = ZqGroupData_all;
        q.eMode = RcValveGroupMode_name;
        q.sHerst = QStringLiteral("Abc");
        q.lIndexI = 1;
        q.lIndexII = 2;
    };
    window->groupDataValve(source, common.get(), specific.get(), {0}, {"Gebäude"});
    // The source takes the value too, since it is the form's content that is copied and not what
    // the element held. Of the others, one valve differs only in its second index, 3 against 2,
    // one only in its maker and one only in its kind, so each shows one condition of the match by
    // itself.
    EXPECT_EQ(building(source), "B7");
    EXPECT_EQ(building(same), "B7");
    EXPECT_EQ(building(otherIndex), "");
    EXPECT_EQ(building(otherMaker), "");
    EXPECT_EQ(building(paired.getId()), "");
    EXPECT_EQ(undoSteps(), before + 1);
    view().undo();
    EXPECT_EQ(building(same), "") << "one step takes the copy back";
    // The rest of the test goes on from the copied state.
    view().redo();

    // A mode the copy does not know fails, and the net stays marked changed.
    data.setChanged(true);
    answer = [](RcValveGroupQuestion& q) {
        q.bDoIt = true;
        q.eGroupData = ZqGroupData_all;
        q.eMode = 9;
    };
    try {
        window->groupDataValve(source, common.get(), specific.get(), {0}, {"Gebäude"});
        FAIL() << "mode 9 is no mode";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "ZQ_UNREACH: unknown mode");
    }
    EXPECT_TRUE(data.getFlag(bldmodel::ZqDataContainer_t_::Changed));

    // An id that names no element is no failure; a take that changes nothing keeps the mark.
    window->copyMaskData(9999, common.get(), specific.get(), false);
    // With true as the last argument the two sources are filled from the element, with false they
    // are written into it. Filling first makes the take below one without a change.
    window->copyMaskData(source, common.get(), specific.get(), true);
    const std::size_t steps = undoSteps();
    window->copyMaskData(source, common.get(), specific.get(), false);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_TRUE(data.getFlag(bldmodel::ZqDataContainer_t_::Changed));
}

TEST_F(Window, AGroupCopyAsksForTheGroupAndReachesOnlyElementsThatMayTakeTheData) {
    // The source and the second valve share type 1 but not the maker, while the third shares the
    // maker but has type 2. The group copy goes by kind and type, so it must reach the second and
    // pass over the third.
    auto& source = valve("ABC", 0, 0, 1);
    const std::uint32_t sameType = valve("XYZ", 0, 0, 1).getId();
    const std::uint32_t otherType = valve("ABC", 0, 0, 2).getId();
    auto& data = view().container();
    // All three are selected, so that a valve left out is left out for its type and not because it
    // was not chosen.
    for (std::uint32_t id : {source.getId(), sameType, otherType})
        data.selected().add(id);
    auto common = makeMaskSource(8);
    auto specific = makeMaskSource(38);
    common->setVA(0, 0, core::Variant(QStringLiteral("G1")));

    dialogs.answer = false;
    window->groupData(source.getId(), common.get(), specific.get(), {0}, {"Gebäude"});
    EXPECT_EQ(dialogs.asked, QStringList{"editGroupData"});
    EXPECT_EQ(building(sameType), "") << "the user declined";
    EXPECT_EQ(dialogs.busyTimes, 0) << "no wait cursor over nothing to do";

    dialogs.answer = true;
    // Counted only now, after the declined call, so that the one step found below belongs to the
    // accepted copy.
    const std::size_t before = undoSteps();
    window->groupData(source.getId(), common.get(), specific.get(), {0}, {"Gebäude"});
    EXPECT_EQ(building(sameType), "G1");
    EXPECT_EQ(building(otherType), "") << "a valve of another type is no valve of the same kind";
    EXPECT_EQ(undoSteps(), before + 1);
    EXPECT_EQ(dialogs.busyTimes, 1) << "the copy ran under the wait cursor";
    EXPECT_EQ(dialogs.busy, 0) << "which is gone again";
}

TEST_F(Window, ARadiatorIsFoundByRoomAndNumberInAnyCase) {
    auto& radiator = add<pipecalc::RcRHK_t_>();
    radiator.roomNumber = corelib::ZqRaumNrTeile_t_(QStringLiteral("001.00002.0003.0004"));
    radiator.HkNr.assign(QStringLiteral("a1"));
    QSignalSpy shown(&view(), &NetView::maskRequested);
    // The two misses differ from the radiator in one part each: the first in the number, b1 for
    // a1, the second in the room, 0005 for 0004. A miss returns false and must not ask for a form;
    // a hit asks for it through maskRequested with the element's id.
    EXPECT_FALSE(window->showHk("001", "00002", "0003", "0004", "b1"));
    EXPECT_FALSE(window->showHk("001", "00002", "0003", "0005", "a1"));
    EXPECT_EQ(shown.count(), 0);
    EXPECT_TRUE(window->showHk("001", "00002", "0003", "0004", "A1"));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).value<std::uint32_t>(), radiator.getId());
}

TEST_F(Window, ARadiatorPlacedWithTheHostsDataIsCountedAndFoundByItsRoomAndNumber) {
    // The host hands the radiator's data over before the user places it; a radiator sized by its characteristic
    // with a full room and radiator number is counted, and the host finds it again by them.
    QSignalSpy counted(window.get(), &NetWindow::changeHkCount);
    RcHkPlacing data;
    data.sGeb = "A";
    data.sStock = "EG";
    data.sWohn = "1";
    data.sRaum = "12";
    data.sHk = "2";
    data.lLength = 1200;
    data.lHeight = 600;
    data.lThick = 100;
    data.bWithSize = true;
    window->setHk(pipecalc::RcMode_Radiator, data);
    ASSERT_EQ(view().container().currentMode()->getName(), pipecalc::RcMode_Radiator);
    // The time belongs to the mode class and not to one mode, so it holds for the modes that
    // follow as well. The waits further down last twice as long, 80 ms, so that a later click is
    // not taken together with the one before it.
    bldmodel::ZqModeABC_t_::nDoubleClickTime = 40;
    const ZqVectorLong_t_ at(0, 0, 0), end(2000, 0, 0);
    // The real cursor is moved along with the events, so that code asking QCursor for the position
    // gets the same point as code reading the event.
    QCursor::setPos(view().mapToGlobal(pixelOf(at)));
    click(at);
    doubleClick(at);
    QCursor::setPos(view().mapToGlobal(pixelOf(end)));
    click(end);
    QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
    doubleClick(at);
    // Placed in free space, it goes on with the pair from its connections; it counts once its strand is drawn.
    ASSERT_EQ(view().container().currentMode()->getName(), pipecalc::RcMode_Double);
    EXPECT_EQ(counted.count(), 0);
    // A point off the radiator's axis, 3000 units or 1.5 m away in y, gives the pair a strand of
    // its own length; until then no notice may have gone out.
    const ZqVectorLong_t_ strand(0, -3000, 0);
    QCursor::setPos(view().mapToGlobal(pixelOf(strand)));
    click(strand);
    QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
    click(strand);
    doubleClick(strand);

    // What the next mode shows under the pointer is no part of the net.
    view().container().currentMode()->undraw();
    std::vector<pipecalc::RcRHK_t_*> radiators;
    for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
        if (e->getKind() == pipecalc::RcElem_RHK)
            radiators.push_back(static_cast<pipecalc::RcRHK_t_*>(e));
    // Must hold before the first entry is read below; more than one would mean that a radiator
    // only shown by a mode was counted in.
    ASSERT_EQ(radiators.size(), 1u);
    EXPECT_EQ(radiators[0]->HkNr.text().trimmed(), "2");
    // CubeSize counts half millimetres in the order length, thickness, height: 1200, 100 and 600
    // mm become 2400, 200 and 1200.
    EXPECT_EQ(radiators[0]->CubeSize, ZqVectorLong_t_(2400, 200, 1200)) << "the size the host gave, in mm";
    ASSERT_GE(counted.count(), 1);
    // The last notice is read because more than one may have been sent. Its arguments are taken by
    // position: 3 is the room, 4 the radiator's number and 5 the flag that is true for a counted
    // radiator.
    const QList<QVariant> notice = counted.last();
    EXPECT_EQ(notice.at(3).toString().trimmed(), "12");
    EXPECT_EQ(notice.at(4).toString().trimmed(), "2");
    EXPECT_TRUE(notice.at(5).toBool());
    QSignalSpy shown(&view(), &NetView::maskRequested);
    EXPECT_TRUE(window->showHk("A", "EG", "1", "12", "2"));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).value<std::uint32_t>(), radiators[0]->getId());
}

TEST_F(Window, AWindowWithoutParentTakesItsWidgetAndNetWithIt) {
    // A QPointer turns null when its object is destroyed, so the two can be looked at after the
    // window is gone, which plain pointers would not allow.
    const QPointer<QWidget> shown = window->widget();
    const QPointer<NetView> net = &view();
    window.reset();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(net);
}

TEST_F(Window, APipesFormFillsAndTakesAsOneUndoStep) {
    pipecalc::RcRR_t_& pipe = drawPipe();
    const std::uint32_t id = pipe.getId();
    // Read before the form is filled, because filling shows the drawn length in its place. The
    // undo at the end must bring back this value and not the drawn one.
    const float storedLength = pipe.record.LengthIn;
    pipe.hold(pipecalc::RcHeld_Results);  // as a run leaves it
    pipe.DNout = 0.025f;
    auto common = makeMaskSource(8);
    auto specific = makeMaskSource(38);
    window->copyMaskData(id, common.get(), specific.get(), true);
    // Column 6 of the common source is the id. In the specific source row 0 holds the pipe's own
    // data and row 1 is used for column 8 only, where the calculated size stands beside the preset
    // one.
    EXPECT_EQ(common->VA(6, 0), core::Variant(std::int32_t(id)));
    EXPECT_EQ(specific->VA(8, 1), core::Variant(0.025f)) << "the calculated size beside the preset one";
    EXPECT_TRUE(specific->VA(9, 1).isEmpty()) << "nothing else goes into row 1";
    EXPECT_EQ(specific->VA(36, 0), core::Variant(0.0f)) << "no partner";
    EXPECT_EQ(specific->VA(22, 0).type(), core::Variant::Type::Boolean);
    // A length taken from the drawing is the drawn one, 4 m give or take the snap.
    const float drawn = specific->VA(5, 0).toFloat();
    EXPECT_NEAR(drawn, 4.0f, 0.01f);

    // Taking what was filled changes nothing and leaves no step.
    const std::size_t before = undoSteps();
    // The mark is cleared after undoSteps has gone through the history, so that one found below
    // can come only from the take.
    view().container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
    window->copyMaskData(id, common.get(), specific.get(), false);
    EXPECT_FALSE(view().container().getFlag(bldmodel::ZqDataContainer_t_::Changed));
    EXPECT_EQ(undoSteps(), before);

    specific->setVA(5, 0, core::Variant(7.5f));
    specific->setVA(6, 0, core::Variant(QStringLiteral("ABCDEF")));
    specific->setVA(22, 0, core::Variant(std::int32_t(0)));  // not a Boolean: counts as true
    window->copyMaskData(id, common.get(), specific.get(), false);
    // The reference from drawPipe is no longer good here, since the steps have been undone and
    // redone in between. The three cells changed above have to arrive together, as a single step.
    auto* taken = static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id));
    EXPECT_FLOAT_EQ(taken->record.LengthIn, 7.5f);
    EXPECT_EQ(taken->record.RohrKey.Main.text(), "ABC") << "cut to its fixed length";
    EXPECT_TRUE(taken->record.getFlag(pipecalc::RcElementRohr_t_::CalcQverlust));
    EXPECT_TRUE(view().container().getFlag(bldmodel::ZqDataContainer_t_::Changed));
    EXPECT_EQ(undoSteps(), before + 1);

    view().undo();
    taken = static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id));
    EXPECT_FLOAT_EQ(taken->record.LengthIn, storedLength) << "showing the drawn length did not store it";
    view().redo();
    taken = static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id));
    EXPECT_FLOAT_EQ(taken->record.LengthIn, 7.5f);
}

TEST_F(Window, APipesFormLocksTheLengthAndBendsWhileTheyAreTakenFromTheDrawing) {
    pipecalc::RcRR_t_& pipe = drawPipe();
    const std::uint32_t id = pipe.getId();
    MaskForm form(*window);
    form.show();
    // The length and the number of bends both come from the drawn run.
    const auto lengthLocked = [&] {
        // Each call also checks that the bends in column 9 are locked as the length in column 5
        // is, so the comparisons below cover both fields although only the length is returned.
        EXPECT_EQ(forms::isLocked(form.editor(false, 9)), forms::isLocked(form.editor(false, 5))) << "bends";
        return forms::isLocked(form.editor(false, 5));
    };
    // Both starting states are tried, and in each the box is then turned over. That keeps apart
    // the two sources of the lock: what the pipe holds when the form is filled, and what the box
    // shows afterwards without a take.
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn);
        auto* p = static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id));
        if (drawn)
            p->record.setFlag(pipecalc::RcElementRohr_t_::GraphLength);
        else
            p->record.clearFlag(pipecalc::RcElementRohr_t_::GraphLength);
        form.showElement(id);
        auto* fromDrawing = qobject_cast<QCheckBox*>(form.editor(false, 4));
        ASSERT_TRUE(fromDrawing);
        ASSERT_EQ(fromDrawing->isChecked(), drawn);
        EXPECT_EQ(lengthLocked(), drawn) << "as the pipe holds it";
        fromDrawing->setChecked(!drawn);
        EXPECT_EQ(lengthLocked(), !drawn) << "and as the switch is set";
    }
    // Unticked, the typed length is the pipe's.
    auto* length = qobject_cast<QLineEdit*>(form.editor(false, 5));
    // The last pass began with an unticked box and ticked it, so the box has to be cleared again
    // before typed values can be entered.
    qobject_cast<QCheckBox*>(form.editor(false, 4))->setChecked(false);
    length->setText("6,5");
    qobject_cast<QLineEdit*>(form.editor(false, 9))->setText("3");
    ASSERT_TRUE(form.take());
    auto* taken = static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id));
    EXPECT_FALSE(taken->record.getFlag(pipecalc::RcElementRohr_t_::GraphLength));
    EXPECT_FLOAT_EQ(taken->record.LengthIn, 6.5f);
    EXPECT_EQ(taken->record.RGLAin, 3);
}

TEST_F(Window, PresetSizesFromTheResultsMarkTheNetChangedWithoutAStep) {
    const std::uint32_t id = drawPipe().getId();
    // Counted before the calculated size is set, because the count replaces the element and a
    // value set earlier on the old object could be lost.
    const std::size_t before = undoSteps();
    // Undo and redo put new element objects in place: look the pipe up again.
    static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id))->DNout = 0.02f;
    view().container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
    // With true the calculated size is copied into the preset one: DNout 0.02 becomes DNin 0.02.
    // The change makes no undo step, so the mark on the net is the only sign that there is
    // something to save.
    window->selectedInitDN(true, ZqGroupData_all);
    EXPECT_TRUE(view().container().getFlag(bldmodel::ZqDataContainer_t_::Changed)) << "a close must ask to save";
    auto* after = static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id));
    EXPECT_FLOAT_EQ(after->record.DNin, 0.02f);
    EXPECT_EQ(undoSteps(), before);
}

TEST_F(Window, PresetSizesClearedForTheSelectedPipesOnly) {
    // Nothing is undone in this test, so the two references stay good to its end. Pipes without a
    // drawn run are enough, since only their sizes are touched.
    auto& chosen = add<pipecalc::RcRR_t_>();
    auto& other = add<pipecalc::RcRR_t_>();
    chosen.record.DNin = other.record.DNin = 0.02f;
    chosen.DNout = other.DNout = 0.025f;
    view().container().selected().add(chosen.getId());
    view().container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
    // With false the preset size goes to 0 and the calculated one is not used, although both pipes
    // have one. Only the selected pipe may lose its 0.02.
    window->selectedInitDN(false, ZqGroupData_selected);
    EXPECT_FLOAT_EQ(chosen.record.DNin, 0.0f);
    EXPECT_FLOAT_EQ(other.record.DNin, 0.02f);
    EXPECT_TRUE(view().container().getFlag(bldmodel::ZqDataContainer_t_::Changed));
}

TEST_F(Window, TheFormTakesAllItsInputsOrNone) {
    pipecalc::RcRR_t_& pipe = drawPipe();
    const std::uint32_t id = pipe.getId();
    // The form shows this room as "7". If a take compared that text with the stored "  7" blank
    // for blank, the first take below would count as a change and make a step.
    pipe.roomNumber.Room.assign(u"  7");  // aligned to the right, as room numbers sort
    MaskForm form(*window);
    form.showElement(id);
    ASSERT_EQ(form.element(), id);
    auto* length = qobject_cast<QLineEdit*>(form.editor(false, 5));
    auto* dn = qobject_cast<QLineEdit*>(form.editor(false, 8));
    ASSERT_TRUE(length && dn);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(form.editor(true, 6))->isReadOnly()) << "the id is shown only";

    const std::size_t before = undoSteps();
    // Texts show without their blanks; taking the form as it is changes nothing and makes no step.
    EXPECT_TRUE(form.take());
    EXPECT_EQ(undoSteps(), before);
    const float drawn = static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id))->record.LengthIn;
    // A length of one's own: the drawing no longer gives it.
    qobject_cast<QCheckBox*>(form.editor(false, 4))->setChecked(false);
    // A good input is put beside a bad one on purpose: 12,5 could be stored, but "zwanzig" in the
    // other field must hold it back, together with the box cleared above.
    length->setText("12,5");
    dn->setText("zwanzig");
    EXPECT_FALSE(form.take());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains("zwanzig"));
    // Looked up again because the count of steps may have replaced the element. The flag still
    // being set shows that the cleared box was not taken either.
    auto* e = static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id));
    EXPECT_FLOAT_EQ(e->record.LengthIn, drawn) << "nothing is taken";
    EXPECT_TRUE(e->record.getFlag(pipecalc::RcElementRohr_t_::GraphLength));
    EXPECT_EQ(undoSteps(), before);

    dn->setText("0.02");
    // The insulation kind is chosen by its name.
    auto* insulation = qobject_cast<QComboBox*>(form.editor(false, 12));
    ASSERT_TRUE(insulation);
    EXPECT_EQ(insulation->itemText(2), "nach Nennweite");
    insulation->setCurrentIndex(2);
    EXPECT_TRUE(form.take());
    // The length and the cleared box were not entered again: they had stayed in the form after the
    // refusal and go in now with the mended size, all as one step.
    e = static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id));
    EXPECT_FLOAT_EQ(e->record.LengthIn, 12.5f);
    EXPECT_FLOAT_EQ(e->record.DNin, 0.02f);
    EXPECT_EQ(e->record.IsoType, pipecalc::RcDaemmungType_HeizAnlV);
    EXPECT_EQ(undoSteps(), before + 1);
    EXPECT_EQ(qobject_cast<QLineEdit*>(form.editor(false, 5))->text(), "12,5") << "refilled from the element";
}

// A number field stores what was typed or refuses it, saying why, and takes nothing of the form then.
TEST_F(Window, ANumberTheFieldCannotHoldAsTypedOrAnEmptyOneIsRefusedAndNothingIsTaken) {
    const std::uint32_t id = drawPipe().getId();
    MaskForm form(*window);
    form.showElement(id);
    qobject_cast<QCheckBox*>(form.editor(false, 4))->setChecked(false);
    auto* length = qobject_cast<QLineEdit*>(form.editor(false, 5));
    auto* dn = qobject_cast<QLineEdit*>(form.editor(false, 8));
    ASSERT_TRUE(length && dn);
    // Looks the pipe up on every call, because each count of steps may put a new object in place
    // of the one read before.
    const auto pipe = [&] { return static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id)); };
    const float lengthBefore = pipe()->record.LengthIn;
    const std::size_t before = undoSteps();
    const struct {
        const char* typed;
        const char* said;
    } cases[] = {
        {"", "ist leer, es braucht eine Zahl. Es wurde nichts übernommen."},
        {"  ", "ist leer, es braucht eine Zahl. Es wurde nichts übernommen."},
        {"99999999999999999999", "hat mehr Stellen, als das Feld genau halten kann. Es wurde nichts übernommen."},
        {"abc", "ist keine gültige Zahl. Es wurde nichts übernommen."},
    };
    for (const auto& [typed, said] : cases) {
        ui.messages.clear();
        // A valid size different from the stored one is typed in every pass. It is the witness
        // that a refusal of the length holds back the rest of the form too.
        dn->setText("0,025");
        length->setText(typed);
        EXPECT_FALSE(form.take()) << typed;
        ASSERT_EQ(ui.messages.size(), 1) << typed;
        EXPECT_TRUE(ui.messages[0].contains(said)) << ui.messages[0].toStdString();
        EXPECT_TRUE(ui.messages[0].contains("Länge")) << ui.messages[0].toStdString();
        // Compared exactly and not within a tolerance: after a refusal the stored float must not
        // have been written at all.
        EXPECT_EQ(pipe()->record.LengthIn, lengthBefore) << typed;
        EXPECT_NE(pipe()->record.DNin, 0.025f) << "the other fields are not taken either: " << typed;
        EXPECT_EQ(undoSteps(), before) << typed;
    }
    // An exponent is allowed as long as the number can be held: 1,5e3 is read as 1500.
    length->setText("1,5e3");
    EXPECT_TRUE(form.take());
    EXPECT_EQ(pipe()->record.LengthIn, 1500.0f);
}

// Enter in a field takes the form as "Übernehmen" does: checked the same way, all inputs or none, one step.
TEST_F(Window, EnterInAFieldTakesTheFormAsTheButtonDoes) {
    const std::uint32_t id = drawPipe().getId();
    MaskForm form(*window);
    form.showElement(id);
    auto* length = qobject_cast<QLineEdit*>(form.editor(false, 5));
    auto* dn = qobject_cast<QLineEdit*>(form.editor(false, 8));
    ASSERT_TRUE(length && dn);
    qobject_cast<QCheckBox*>(form.editor(false, 4))->setChecked(false);
    const auto pipe = [&] { return static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id)); };
    const float dnBefore = pipe()->record.DNin;
    const std::size_t before = undoSteps();

    length->setText("7,5");
    dn->setText("zwanzig");
    // Enter is pressed in the field with the good value while the bad one stands in another. The
    // refusal shows that the whole form is checked and not just the field that has the focus.
    QTest::keyClick(length, Qt::Key_Return);
    ASSERT_EQ(ui.messages.size(), 1) << "the typed value is checked";
    EXPECT_TRUE(ui.messages[0].contains("zwanzig"));
    EXPECT_NE(pipe()->record.LengthIn, 7.5f) << "nothing is taken";
    EXPECT_EQ(undoSteps(), before);

    dn->setText("0,025");
    // Key_Enter is the key of the number pad and Key_Return the one of the main block; both have
    // to take the form.
    QTest::keyClick(dn, Qt::Key_Enter);
    EXPECT_FLOAT_EQ(pipe()->record.LengthIn, 7.5f);
    EXPECT_FLOAT_EQ(pipe()->record.DNin, 0.025f);
    EXPECT_NE(pipe()->record.DNin, dnBefore);
    EXPECT_EQ(undoSteps(), before + 1);
    // A field shown only takes nothing of its own.
    QTest::keyClick(qobject_cast<QLineEdit*>(form.editor(true, 6)), Qt::Key_Return);
    EXPECT_EQ(undoSteps(), before + 1);
}

// Escape in a field takes the typing back to what the field showed, as in the suite's other forms; the other
// fields keep what was typed into them.
TEST_F(Window, EscapeInAFieldTakesItsTypingBack) {
    const std::uint32_t id = drawPipe().getId();
    MaskForm form(*window);
    form.show();
    form.showElement(id);
    auto* dn = qobject_cast<QLineEdit*>(form.editor(false, 8));
    auto* room = qobject_cast<QLineEdit*>(form.editor(true, 3));
    ASSERT_TRUE(dn && room);
    const QString shown = dn->text();
    const std::size_t before = undoSteps();
    // Two fields are changed before Escape is pressed in one of them. The take at the end then
    // tells them apart in the element itself: the room R7 arrives, and the size 0,05 does not.
    room->setText("R7");
    dn->setText("0,05");
    QTest::keyClick(dn, Qt::Key_Escape);
    EXPECT_EQ(dn->text(), shown);
    EXPECT_EQ(room->text(), "R7");
    EXPECT_EQ(undoSteps(), before) << "Escape takes nothing";
    ASSERT_TRUE(form.take());
    auto* pipe = static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id));
    EXPECT_NE(pipe->record.DNin, 0.05F);
    EXPECT_EQ(pipe->roomNumber.Room.text().trimmed(), "R7");
}

TEST_F(Window, KvIsShownAndTypedPerHourAndStoredPerSecond) {
    auto& component = add<pipecalc::RcRKO_t_>();
    // 0.65 m³/h does not come back exactly from its float per second: unchanged it must still take as unchanged.
    component.record.kv = 0.65F / 3600;
    MaskForm form(*window);
    form.showElement(component.getId());
    auto* kv = qobject_cast<QLineEdit*>(form.editor(false, 8));
    ASSERT_TRUE(kv);
    EXPECT_EQ(kv->text(), "0,65");
    const std::size_t before = undoSteps();
    EXPECT_TRUE(form.take());
    // Compared exactly: had the shown 0,65 been turned back and stored, even a difference in the
    // last bit would count as a change and make a step.
    EXPECT_EQ(component.record.kv, 0.65F / 3600);
    EXPECT_EQ(undoSteps(), before);
    kv->setText("2,5");
    EXPECT_TRUE(form.take());
    auto* taken = static_cast<pipecalc::RcRKO_t_*>(view().container().elements().getElem(component.getId()));
    // The typed value is divided by 3600 on its way into the element: 2,5 per hour is stored as
    // about 0.00069 per second.
    EXPECT_FLOAT_EQ(taken->record.kv, 2.5F / 3600);
    EXPECT_EQ(undoSteps(), before + 1);
    EXPECT_EQ(qobject_cast<QLineEdit*>(form.editor(false, 8))->text(), "2,5");

    // A sized valve shows its kv per hour too, and its proportional band once, though the source holds it twice.
    pipecalc::RcRVE_t_& v = valve("VAL", 1, 1);
    v.record.kv = 1.0F / 3600;
    v.record.xp = 2;
    // As a run leaves them: the pipe the valve sits on holds its results.
    static_cast<pipecalc::RcElementsABC_t_*>(v.open(0).pNeighbour)->hold(pipecalc::RcHeld_Results);
    form.showElement(v.getId());
    auto* valveKv = qobject_cast<QLineEdit*>(form.editor(false, 27));
    ASSERT_TRUE(valveKv);
    EXPECT_EQ(valveKv->text(), "1");
    // Columns 34 and 35 both carry the band. editor() gives null for a column the form does not
    // show, so the second must be null and the caption must stand in the form once.
    EXPECT_TRUE(form.editor(false, 34));
    EXPECT_FALSE(form.editor(false, 35));
    QStringList captions;
    for (QLabel* label : form.findChildren<QLabel*>())
        captions << label->text();
    EXPECT_EQ(captions.count("xp [K]"), 1) << captions.join(" | ").toStdString();
}

TEST_F(Window, ASaveWritesThePictureOfTheViewBesideTheNet) {
    drawPipe();
    ASSERT_TRUE(view().save());
    // The picture carries the suffix of the net's other files, so it is found by the end of its
    // name. There must be exactly one after one save.
    const QStringList pictures = QDir(folder.path()).entryList({"*_pic.zq3"}, QDir::Files);
    ASSERT_EQ(pictures.size(), 1) << QDir(folder.path()).entryList().join(", ").toStdString();
    QImageReader reader(folder.filePath(pictures[0]));
    // The format is recognised from the content, since the suffix names no picture format.
    EXPECT_EQ(reader.format(), "png");
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    // Measured against a fresh grab and not against the widget's size, because a grab counts
    // device pixels and is larger than the widget on a scaled screen.
    EXPECT_EQ(picture.size(), view().grab().size());
}

TEST_F(Window, EveryElementOfTheExampleNetShowsItsFormAndTakesItUnchanged) {
    // Root, pipes with partners, tees, valves and radiators: each form holds every cell its element fills.
    const QString base = folder.filePath("beispiel");
    // The file is written under the name with the suffix, while init takes the name without it.
    // The window set up by the fixture is bound to the second net by this call.
    pipecalc::createExampleNet(base + pipecalc::rcNetFileSuffix);
    window->init(base, &dialogs);
    MaskForm form(*window);
    std::vector<std::uint32_t> ids;
    std::set<std::uint32_t> kinds;
    for (bldmodel::ZqElementsABC_t_* e : view().container().elements()) {
        if (!dynamic_cast<pipecalc::RcElementsABC_t_*>(e))
            continue;  // the view's own elements have no form
        // The ids are gathered before the forms are tried, because counting the steps may replace
        // the elements and a walk over the container would then hold on to old ones.
        ids.push_back(e->getId());
        kinds.insert(e->getKind());
    }
    EXPECT_TRUE(kinds.contains(pipecalc::RcElem_RVE) && kinds.contains(pipecalc::RcElem_RHK) &&
                kinds.contains(pipecalc::RcElem_ROOT));
    const std::size_t before = undoSteps();
    for (std::uint32_t id : ids) {
        form.showElement(id);
        EXPECT_EQ(form.element(), id);
        EXPECT_TRUE(form.take()) << id;
        // Compared as text so that a failure prints what was said, and cleared afterwards so that
        // one element's message is not counted against the next.
        EXPECT_EQ(ui.messages.join(" ").toStdString(), "") << id;
        ui.messages.clear();
    }
    EXPECT_EQ(undoSteps(), before) << "a form taken as it was shown changes nothing";
}

// The unit in the caption sets the decimal places: 0.009564116 kg/s shows four, 1234.56 Pa none,
// 55.256 °C two. Zeros at the end are dropped, so 70.0 is "70". A value that rounding would spoil
// keeps its digits: 0.00004 kg/s and 0.4 W do not become 0. For the sum of zetas the float just
// above 0.75 still shows as 0,75.
TEST_F(Window, NumbersShowWithTheDecimalPlacesOfTheirUnit) {
    const struct {
        const char* caption;
        core::Variant value;
        const char* shown;
    } cases[] = {
        {"Massenstrom ideal [kg/s]", core::Variant(0.009564116F), "0,0096"},
        {"Massenstrom ideal [kg/s]", core::Variant(0.00004F), "0,00004"},
        {"Druckverlust [Pa]", core::Variant(1234.56F), "1235"},
        {"Druckverlust [Pa]", core::Variant(0.0F), "0"},
        {"Vorlauftemperatur [°C]", core::Variant(70.0F), "70"},
        {"Rücklauftemperatur berechnet [°C]", core::Variant(55.256F), "55,26"},
        {"Länge [m]", core::Variant(12345.678), "12345,678"},
        {"Nennweite berechnet [m]", core::Variant(0.015F), "0,015"},
        {"Wärmebedarf [W]", core::Variant(0.4F), "0,4"},
        {"Heizkörperexponent", core::Variant(1.3F), "1,3"},
        // A float shows the digits it holds, not the binary noise beyond its seventh; a size that would not fit
        // a field shows with its power of ten.
        {"Wärmebedarf [W]", core::Variant(1e20F), "1e20"},
        {"Wärmebedarf [W]", core::Variant(1.5e20F), "1,5e20"},
        {"Wärmebedarf [W]", core::Variant(-2.5e12F), "-2,5e12"},
        {"Wärmebedarf [W]", core::Variant(16777216.0F), "16777216"},
        {"Länge [m]", core::Variant(1234567.8F), "1234567,8"},
        // A calculated value without a unit, summed in floats.
        {"Summe Zeta", core::Variant(std::nextafter(0.75F, 1.0F)), "0,75"},
        {"Autorität", core::Variant(0.25371F), "0,254"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(showMaskCell({.type = pipecalc::RcCell::Float, .label = c.caption}, c.value), c.shown) << c.caption;
    // A typed value without a unit shows as it was typed, to its last digit.
    const struct {
        float value;
        const char* shown;
    } typed[] = {{1.2345678F, "1,2345678"}, {0.1F, "0,1"}, {1e-7F, "1e-7"}, {100000000.0F, "100000000"}};
    // The field is marked as an input here, unlike the calculated values above. That keeps all
    // eight digits of 1,2345678, where a calculated value without a unit, such as 0.25371, is cut
    // to 0,254.
    for (const auto& [value, shown] : typed)
        EXPECT_EQ(showMaskCell({.type = pipecalc::RcCell::Float, .input = true, .label = "Zeta"}, core::Variant(value)),
                  shown);
}

// The form of the element shown anew (after a take, an undo) stays where the user scrolled to; another element's
// starts at its top, so that a click there meets the field it shows and not one a scroll left in its place.
TEST_F(Window, ARadiatorsFormKeepsItsPlaceButAnothersStartsAtItsTopAndLocksWhatItsModeDoesNotRead) {
    const QString base = folder.filePath("beispiel");
    pipecalc::createExampleNet(base + pipecalc::rcNetFileSuffix);
    window->init(base, &dialogs);
    std::vector<std::uint32_t> radiators;
    for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
        if (e->getKind() == pipecalc::RcElem_RHK)
            radiators.push_back(e->getId());
    ASSERT_GE(radiators.size(), 2u);
    MaskForm form(*window);
    // Kept this low so that the form is longer than the space it has; without a range to scroll
    // through, the checks of the place would prove nothing.
    form.resize(380, 240);
    form.show();
    form.showElement(radiators[0]);
    auto* scroll = form.findChild<QScrollArea*>()->verticalScrollBar();
    // The form lays itself out through posted events, which take longer at a higher scale.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->maximum() > 0; }, 2000)) << "the form is longer than its dock";
    scroll->setValue(scroll->maximum());
    // Kept to be compared at the end: radiators share one set of fields, which are filled again
    // and not rebuilt. Since the fields stay, the scroll position would stay too, and it has to be
    // reset for another element.
    QWidget* demand = form.editor(false, 7);
    form.showElement(radiators[0]);
    // Lets the posted layout events run before the position is read; read at once, it could still
    // be the one from before the layout.
    QTest::qWait(20);
    EXPECT_EQ(scroll->value(), scroll->maximum()) << "the radiator shown anew stays where the user scrolled to";
    form.showElement(radiators[1]);
    QTest::qWait(20);
    EXPECT_EQ(scroll->value(), 0) << "another radiator's data start at their top";
    EXPECT_EQ(form.editor(false, 7), demand);

    // Mass, demand, given temperatures, spread, room temperature, standard output, exponent.
    const auto locked = [&] {
        // One mark for each column from 6 to 13, x for locked and - for open. In "x---xxxx" the
        // demand and both temperatures, columns 7 to 9, are open. A column without a line edit
        // adds no mark, so the text comes out too short and does not match.
        QString marks;
        for (int column = 6; column <= 13; ++column)
            if (auto* line = qobject_cast<QLineEdit*>(form.editor(false, column)))
                marks += line->isReadOnly() ? u'x' : u'-';
        return marks;
    };
    auto* mode = qobject_cast<QComboBox*>(form.editor(false, 5));
    ASSERT_TRUE(mode);
    const struct {
        std::int32_t mode;
        const char* locks;
    } cases[] = {
        {pipecalc::RcRadcorMode_power, "x-xxxxxx"},
        {pipecalc::RcRadcorMode_mass, "-xxxxxxx"},
        {pipecalc::RcRadcorMode_power_back_to_temp, "x---xxxx"},
        {pipecalc::RcRadcorMode_power_temp_diff, "x-xx-xxx"},
        {pipecalc::RcRadcorMode_power_Radcor, "x-xxx---"},
    };
    for (const auto& c : cases) {
        // The entry is found by the mode's value and not by its place, so the order of the list
        // may change. Choosing it is enough to move the locks; nothing is taken.
        mode->setCurrentIndex(mode->findData(c.mode));
        EXPECT_EQ(locked(), c.locks) << "mode " << c.mode;
    }
    // What the element holds decides when the form is filled.
    form.showElement(radiators[1]);
    // The modes chosen in the loop were never taken, so the radiator still holds its own, and
    // filling the form brings back the locks of the power mode.
    EXPECT_EQ(locked(), "x-xxxxxx");
}

// A value that has no meaning for its field is refused as a text that is no number is: named with the field and
// what it allows, and nothing of the form is taken. A value the Parts let a field hold is taken.
TEST_F(Window, AValueOutsideWhatItsFieldMeansIsRefusedAndNothingIsTaken) {
    const QString base = folder.filePath("beispiel");
    pipecalc::createExampleNet(base + pipecalc::rcNetFileSuffix);
    window->init(base, &dialogs);
    // The first element of each kind is used, and 0 stands for one not found yet.
    std::uint32_t radiator = 0, pipe = 0, root = 0;
    for (bldmodel::ZqElementsABC_t_* e : view().container().elements()) {
        if (!radiator && e->getKind() == pipecalc::RcElem_RHK)
            radiator = e->getId();
        if (!pipe && e->getKind() == pipecalc::RcElem_RR)
            pipe = e->getId();
        if (!root && e->getKind() == pipecalc::RcElem_ROOT)
            root = e->getId();
    }
    ASSERT_TRUE(radiator && pipe && root);
    const auto element = [&](std::uint32_t id) {
        return static_cast<pipecalc::RcElementsABC_t_*>(view().container().elements().getElem(id));
    };
    const auto radiatorData = [&] { return element(radiator)->getRadiatorData(); };
    MaskForm form(*window);
    const struct {
        const char* what;
        std::uint32_t id;
        int column;
        const char* typed;
        const char* allowed;  ///< empty where the value is taken
    } cases[] = {
        {"a negative demand", radiator, 7, "-3",
         "\"Wärmebedarf [W]\" liegt außerhalb des erlaubten Bereichs: "
         "erlaubt sind Werte ab 0."},
        {"a negative mass flow", radiator, 6, "-0,01",
         "\"Massenstrom [kg/s]\" liegt außerhalb des erlaubten "
         "Bereichs: erlaubt sind Werte von 0 bis 1e10."},
        {"a mass flow beyond what the calculation reads", radiator, 6, "2e10", "von 0 bis 1e10"},
        {"a supply temperature below absolute zero", radiator, 8, "-300", "von -273 bis 300"},
        {"a negative spread", radiator, 10, "-15", "\"Spreizung [K]\""},
        {"a negative number of bends", pipe, 9, "-3", "\"Anzahl Bögen\" liegt außerhalb des erlaubten Bereichs"},
        {"a simultaneity above one", pipe, 19, "1,5", "von 0 bis 1."},
        {"a net below absolute zero", root, 3, "-274", "\"Vorlauftemperatur [°C]\""},
        {"a radiator's supply below freezing", radiator, 8, "-10", ""},
        {"a cold net", root, 4, "-5", ""},
        {"a pressure beyond what the calculation holds", radiator, 19, "2e10", "von 0 bis 1e10"},
        {"a demand too large to show plainly", radiator, 7, "1,5e20", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form.showElement(c.id);
        auto* field = qobject_cast<QLineEdit*>(form.editor(false, c.column));
        ASSERT_TRUE(field);
        const QString shown = field->text();
        const std::size_t before = undoSteps();
        ui.messages.clear();
        // Another field typed at the same time goes with the refused one.
        auto* other = qobject_cast<QLineEdit*>(form.editor(true, 3));
        other->setText("R9");
        field->setText(c.typed);
        // Read before the take, so that the comparison after a refusal shows the stored demand
        // untouched, also in the cases that type into another element.
        const float demand = radiatorData()->Qbed;
        // In the cases without a message the value is unusual but allowed, such as a supply of -10
        // °C, while -300 °C is refused for the same field. The undo at the end gives the next case
        // the net as it was.
        if (!*c.allowed) {
            EXPECT_TRUE(form.take());
            EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" ").toStdString();
            EXPECT_EQ(undoSteps(), before + 1);
            EXPECT_EQ(qobject_cast<QLineEdit*>(form.editor(false, c.column))->text(), c.typed) << "shows as typed";
            view().undo();
            continue;
        }
        EXPECT_FALSE(form.take());
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].contains(c.allowed)) << ui.messages[0].toStdString();
        // The message has to quote the input as it was typed, decimal comma included, and not as a
        // number formatted again.
        EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("\"%1\"").arg(c.typed))) << ui.messages[0].toStdString();
        EXPECT_TRUE(ui.messages[0].endsWith("Es wurde nichts übernommen.")) << ui.messages[0].toStdString();
        EXPECT_EQ(undoSteps(), before);
        EXPECT_NE(element(c.id)->roomNumber.Room.text().trimmed(), "R9") << "the other field is not taken";
        EXPECT_EQ(radiatorData()->Qbed, demand);
        EXPECT_EQ(field->text(), c.typed) << "what was typed stays to be mended";
        field->setText(shown);
    }
    EXPECT_GT(radiatorData()->Qbed, 0.0F);

    // A value the element already holds is no new input: a net written with one takes unchanged.
    static_cast<pipecalc::RcRR_t_*>(element(pipe))->record.RGLAin = -2;
    form.showElement(pipe);
    const std::size_t before = undoSteps();
    ui.messages.clear();
    EXPECT_TRUE(form.take());
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(undoSteps(), before);
}

// The identifiers that show a pair or a consumer's valves are read by a take and dropped: the form shows them
// locked, and a take that changes nothing keeps the redo history.
TEST_F(Window, IdentifiersShowLockedAndATakeThatChangesNothingKeepsRedo) {
    const QString base = folder.filePath("beispiel");
    pipecalc::createExampleNet(base + pipecalc::rcNetFileSuffix);
    window->init(base, &dialogs);
    auto& link = static_cast<pipecalc::RcLinkContainer_t_&>(view().container().link());
    std::uint32_t radiator = 0, valve = 0, pipe = 0;
    for (bldmodel::ZqElementsABC_t_* e : view().container().elements()) {
        if (e->getKind() == pipecalc::RcElem_RR && !pipe)
            pipe = e->getId();
        pipecalc::RcRVE_t_* a = nullptr;
        pipecalc::RcRVE_t_* b = nullptr;
        // The comma first runs getValvePair, which fills a and b, and then tests both. The call is
        // made for radiators only, and until one with two valves is found. Both pointers start as
        // null for every element, so a valve of the one before cannot count; b is the return
        // valve.
        if (e->getKind() == pipecalc::RcElem_RHK && !radiator && (link.getValvePair(e, a, b), a && b)) {
            radiator = e->getId();
            valve = b->getId();
        }
    }
    ASSERT_TRUE(radiator && valve && pipe);
    MaskForm form(*window);
    // Element, supply valve, return valve; the consumer and its valves; a pipe and its partner.
    const struct {
        std::uint32_t id;
        std::vector<int> columns;
    } shownOnly[] = {{radiator, {1, 2, 3}}, {valve, {1, 2, 3}}, {pipe, {1, 2}}};
    for (const auto& [id, columns] : shownOnly) {
        form.showElement(id);
        for (const int column : columns) {
            auto* line = qobject_cast<QLineEdit*>(form.editor(false, column));
            ASSERT_TRUE(line) << id << " " << column;
            EXPECT_TRUE(forms::isLocked(line)) << id << " " << column;
        }
    }

    form.showElement(radiator);
    auto* demand = qobject_cast<QLineEdit*>(form.editor(false, 7));
    demand->setText("1234");
    ASSERT_TRUE(form.take());
    view().undo();
    // A redo has to be waiting for the checks below to mean anything. A new step would discard it,
    // so canRedo also notices a step that brings no visible change.
    ASSERT_TRUE(view().container().canRedo());
    const std::size_t before = undoSteps();
    form.showElement(radiator);
    for (const int column : {1, 2, 3}) {
        // A lock keeps out the keyboard but not setText, so the program can put an id in that no
        // user could type. The take must drop it, make no step, and show the real one again.
        qobject_cast<QLineEdit*>(form.editor(false, column))->setText("9999");
        EXPECT_TRUE(form.take());
        EXPECT_EQ(undoSteps(), before) << column;
        EXPECT_TRUE(view().container().canRedo()) << column;
        EXPECT_NE(qobject_cast<QLineEdit*>(form.editor(false, column))->text(), "9999") << column;
    }
    EXPECT_NE(view().container().elements().getElem(radiator), nullptr);
}

TEST_F(Window, ARoomNumberSpreadsOverAConsumerAndItsValvesAndOneUndoTakesItBack) {
    const QString base = folder.filePath("beispiel");
    pipecalc::createExampleNet(base + pipecalc::rcNetFileSuffix);
    window->init(base, &dialogs);
    auto& link = static_cast<pipecalc::RcLinkContainer_t_&>(view().container().link());
    // An id without an element reads as "?", so a lost element shows up as a wrong room in the
    // comparison and does not crash the test.
    const auto room = [&](std::uint32_t id) {
        auto* e = dynamic_cast<pipecalc::RcElementsABC_t_*>(view().container().elements().getElem(id));
        return e ? e->roomNumber.Room.text().trimmed() : QStringLiteral("?");
    };
    std::uint32_t radiator = 0, supply = 0, ret = 0;
    for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
        if (e->getKind() == pipecalc::RcElem_RHK) {
            pipecalc::RcRVE_t_* a = nullptr;
            pipecalc::RcRVE_t_* b = nullptr;
            link.getValvePair(e, a, b);
            // Radiators with only one valve or none are passed over, since the test needs both to
            // see the room reach all three elements.
            if (a && b) {
                radiator = e->getId();
                supply = a->getId();
                ret = b->getId();
                break;
            }
        }
    ASSERT_NE(radiator, 0u) << "a radiator with both valves";
    struct Case {
        const char* what;
        std::uint32_t taken;
        QString value;
    } const cases[] = {{"from the radiator", radiator, "R1"}, {"from its return valve", ret, "R2"}};
    for (const Case& c : cases) {
        const std::size_t before = undoSteps();
        // The first case ends with a redo, so the second starts with R1 in all three elements and
        // must go back to R1, not to the rooms of the example net. The two values differ so that a
        // second take without effect would be noticed.
        const QStringList old{room(radiator), room(supply), room(ret)};
        MaskForm form(*window);
        form.showElement(c.taken);
        qobject_cast<QLineEdit*>(form.editor(true, 3))->setText(c.value);
        ASSERT_TRUE(form.take()) << c.what;
        EXPECT_EQ(QStringList({room(radiator), room(supply), room(ret)}), QStringList({c.value, c.value, c.value}))
            << c.what;
        // Three elements change, but the user made one input, so one step must take all of it
        // back.
        EXPECT_EQ(undoSteps(), before + 1) << c.what;
        view().undo();
        EXPECT_EQ(QStringList({room(radiator), room(supply), room(ret)}), old) << c.what;
        view().redo();
    }
}

TEST_F(Window, TheRoomNameIsReadFromAndWrittenToTheRoomTables) {
    using namespace corehub::columns;
    std::vector<corehub::TableDef> levels = datalink::roomTables();
    // The last level is the table of the rooms themselves. The tables as they come have no column
    // for a name, so one is added here; the next test leaves it out.
    levels.back().data.push_back(text("Name", pipecalc::roomNameLength));
    testing_support::TestDatabase rooms(levels, "Rooms.zq3/Rooms_RB.zq3");
    rooms.add("Gebaeude", {{"A"}});
    rooms.add("Stock", {{"A", "EG"}});
    rooms.add("Wohnung", {{"A", "EG", "W1"}});
    rooms.add("Raum", {{"A", "EG", "W1", "R1", "Küche"}});
    // The array keeps the four recordsets alive, while the structure handed to the window holds
    // bare pointers to them. It must therefore last as long as names are read or written, and its
    // order is building, storey, flat, room.
    const std::array<corelib::RecordsetPtr, 4> tables = {rooms.table("Gebaeude"), rooms.table("Stock"),
                                                         rooms.table("Wohnung"), rooms.table("Raum")};
    bldmodel::ZqRoomTables_t_ given;
    for (int i = 0; i < 4; ++i)
        given.apLevels[i] = tables[std::size_t(i)].get();
    window->setRoomTables(given);

    const std::uint32_t id = drawPipe().getId();
    MaskForm form(*window);
    const auto line = [&](int column) { return qobject_cast<QLineEdit*>(form.editor(true, column)); };
    // Reads the name straight from the tables and not through the form, so a name that only stayed
    // in its field would not pass for a stored one.
    const auto roomOf = [&](const char* b, const char* s, const char* f, const char* r) {
        return pipecalc::roomNameOf(given, corelib::ZqRaumNrTeile_t_(b, s, f, r));
    };
    struct Case {
        const char* what;
        const char* building;
        const char* storey;
        const char* name;
        QString shownBefore;
    } const cases[] = {
        {"a known room shows its name, a new name is stored", "A", "EG", "Küche neu", "Küche"},
        {"an unknown room is made with its storey and flat", "A", "OG", "Bad", ""},
        {"an unknown room with no name is not made", "B", "EG", "", ""},
    };
    for (const Case& c : cases) {
        form.showElement(id);
        // Each case takes the form twice. The first take moves the pipe to the room and brings up
        // the name stored there; only then is the new name typed, because one typed before the
        // move would be dropped. The second take then has nothing but the name to store, so it may
        // make no step.
        line(0)->setText(c.building);
        line(1)->setText(c.storey);
        line(2)->setText("W1");
        line(3)->setText("R1");
        // Moved to another room, the element shows that room's name: the one shown before goes nowhere.
        ASSERT_TRUE(form.take()) << c.what;
        EXPECT_EQ(line(5)->text(), c.shownBefore) << c.what;
        ASSERT_FALSE(line(5)->isReadOnly());
        line(5)->setText(c.name);
        const std::size_t before = undoSteps();
        ASSERT_TRUE(form.take()) << c.what;
        EXPECT_EQ(undoSteps(), before) << c.what << ": the name is no change of the net";
        EXPECT_EQ(line(5)->text(), c.name) << c.what;
    }
    EXPECT_EQ(roomOf("A", "EG", "W1", "R1"), "Küche neu");
    EXPECT_EQ(roomOf("A", "OG", "W1", "R1"), "Bad");
    // The third case moved the pipe to building B and left the name empty. The number is stored in
    // the pipe, but the tables must not get a building or a storey for it.
    EXPECT_FALSE(tables[1]->readBlockOf({"B"})) << "no storey of a building that was not made";
    EXPECT_FALSE(tables[0]->readBlockOf({"B"}));
}

TEST_F(Window, ARoomNameThatCannotBeStoredLeavesNoLevelBehind) {
    // A room table without names, as the first half's room files have: the new room cannot take its name, so
    // the building, storey and flat made for it go back as well.
    testing_support::TestDatabase rooms(datalink::roomTables(), "Old.zq3/Old_RB.zq3");
    const std::array<corelib::RecordsetPtr, 4> tables = {rooms.table("Gebaeude"), rooms.table("Stock"),
                                                         rooms.table("Wohnung"), rooms.table("Raum")};
    bldmodel::ZqRoomTables_t_ given;
    for (int i = 0; i < 4; ++i)
        given.apLevels[i] = tables[std::size_t(i)].get();
    window->setRoomTables(given);

    const std::uint32_t id = drawPipe().getId();
    MaskForm form(*window);
    const auto line = [&](int column) { return qobject_cast<QLineEdit*>(form.editor(true, column)); };
    form.showElement(id);
    // Building C is in none of the tables, so each level would have to be made for the name, and
    // each one left behind would be found below by its first key.
    line(0)->setText("C");
    line(1)->setText("EG");
    line(2)->setText("W1");
    line(3)->setText("R1");
    ASSERT_TRUE(form.take());
    line(5)->setText("Bad");
    ASSERT_TRUE(form.take()) << "the element's own data are taken all the same";
    for (int level = 0; level < 4; ++level)
        EXPECT_FALSE(tables[std::size_t(level)]->readBlockOf({"C"})) << datalink::roomLevelNames[std::size_t(level)];
    // The take succeeds, so the refused name is told in the form's own notice and not as a refusal
    // of the whole form.
    const auto* notice = form.findChild<QLabel*>(QStringLiteral("maskNotice"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(),
              "Der Raumname \"Bad\" wurde nicht übernommen: die Raumtabellen können ihn nicht speichern.");
}

TEST_F(Window, ARoomNameForAnIncompleteRoomNumberIsRefusedAndNothingIsTaken) {
    using namespace corehub::columns;
    std::vector<corehub::TableDef> levels = datalink::roomTables();
    levels.back().data.push_back(text("Name", pipecalc::roomNameLength));
    testing_support::TestDatabase rooms(levels, "Named.zq3/Named_RB.zq3");
    bldmodel::ZqRoomTables_t_ given;
    const std::array<corelib::RecordsetPtr, 4> tables = {rooms.table("Gebaeude"), rooms.table("Stock"),
                                                         rooms.table("Wohnung"), rooms.table("Raum")};
    for (int i = 0; i < 4; ++i)
        given.apLevels[i] = tables[std::size_t(i)].get();
    window->setRoomTables(given);

    const std::uint32_t id = drawPipe().getId();
    MaskForm form(*window);
    const auto line = [&](int column) { return qobject_cast<QLineEdit*>(form.editor(true, column)); };
    // Three ways to be incomplete: nothing at all, the room alone, and a gap in the middle where
    // only the flat is missing. All of them get the same refusal, which names the four parts
    // needed.
    const char* const numbers[][4] = {{"", "", "", ""}, {"", "", "", "R1"}, {"A", "EG", "", "R1"}};
    for (const auto& number : numbers) {
        form.showElement(id);
        for (int part = 0; part < 4; ++part)
            line(part)->setText(number[part]);
        line(5)->setText("Bad");
        const std::size_t before = undoSteps();
        QString refusal;
        // This take hands the reason back as a text to the caller, so it can be compared word for
        // word.
        EXPECT_FALSE(form.take(refusal)) << number[3];
        EXPECT_EQ(refusal, "Der Raumname \"Bad\" braucht eine vollständige Raumnummer: Gebäude, Geschoss, Wohnung und "
                           "Raum. Es wurde nichts übernommen.");
        EXPECT_EQ(undoSteps(), before) << "a form takes all its inputs or none";
        EXPECT_EQ(line(5)->text(), "Bad") << "what was typed stays to be mended";
    }
    // The name still stands in its field from the last refusal. Only the number is completed, and
    // the next take makes the room and stores "Bad" for it.
    const char* const whole[] = {"A", "EG", "W1", "R1"};
    for (int part = 0; part < 4; ++part)
        line(part)->setText(whole[part]);
    ASSERT_TRUE(form.take());
    EXPECT_EQ(pipecalc::roomNameOf(given, corelib::ZqRaumNrTeile_t_("A", "EG", "W1", "R1")), "Bad");
    // Moved to a room without a number, a name left as it was is no typed name.
    for (int part = 0; part < 4; ++part)
        line(part)->setText("");
    EXPECT_TRUE(form.take());
}

TEST(MaskCells, TypedNumbersTakeCommaAndPointAsTheDecimalSeparatorAndShownOnesReadBack) {
    using pipecalc::RcCell;
    const struct {
        RcCell type;
        const char* typed;
        std::optional<double> read;
    } cases[] = {
        {RcCell::Float, "12,5", 12.5},      {RcCell::Float, "0.237", 0.237}, {RcCell::Float, "700.5", 700.5},
        {RcCell::Float, "1.234,5", 1234.5}, {RcCell::Float, "", {}},         {RcCell::Float, "1,2,3", {}},
        {RcCell::Double, "0.02", 0.02},     {RcCell::Long, "1500", 1500},    {RcCell::Long, "1.500", {}},
        {RcCell::Short, "40000", {}},
    };
    // A single point separates the decimals, so "0.237" is 0.237, but with a comma after it the
    // point groups thousands: "1.234,5" is 1234.5. Two commas are no number, and a whole number
    // with a point, "1.500", is refused rather than read as 1500 or as 1.5.
    for (const auto& [type, typed, read] : cases) {
        const std::optional<core::Variant> value = convertMaskText({.type = type, .input = true}, typed);
        ASSERT_EQ(value.has_value(), read.has_value()) << typed;
        if (read) {
            // The tolerance grows with the value but never falls below 1e-6. It is needed because
            // a float such as 0.237 differs from the double of the same digits in its last places.
            EXPECT_NEAR(value->toDouble(), *read, 1e-6 * std::max(1.0, *read)) << typed;
        }
    }
    // What the form shows of a cell is taken back as the same value.
    for (const core::Variant& stored : {core::Variant(1234.0F), core::Variant(0.237F), core::Variant(12345678.0),
                                        core::Variant(1.5e20F), core::Variant(-3.25e-9F)}) {
        const QString shown = showMaskCell(stored);
        // The text is read back as the type the value was held in. Read as a double, "0,237" would
        // not equal the widened float, and the exact comparison below would fail.
        const auto back = convertMaskText({.type = stored.held<float>() ? RcCell::Float : RcCell::Double}, shown);
        ASSERT_TRUE(back) << shown.toStdString();
        EXPECT_EQ(back->toDouble(), stored.toDouble()) << shown.toStdString();
    }
}

TEST_F(Window, ASelectionSetAsideByAChangeIsOfferedBackAndDeletingIsAsked) {
    const std::uint32_t id = drawPipe().getId();
    auto& data = view().container();
    struct Case {
        const char* what;
        std::int32_t kind;
        bool blocked;
        bool answer;
        bool result;
        QStringList asked;
    } const cases[] = {
        {"a usable selection", 0, false, false, true, {}},
        {"kept when the user does not drop it", 0, true, false, true, {"querySelection kept"}},
        {"dropped", 0, true, true, false, {"querySelection kept"}},
        {"kind 1 never takes a set-aside selection", 1, true, false, false, {"querySelection empty"}},
        {"kind 2 takes it without asking", 2, true, false, true, {}},
    };
    for (const Case& c : cases) {
        // The selection is filled anew for each case, since dropping it in one case may leave
        // nothing for the next.
        data.selected().clear();
        data.selected().add(id);
        c.blocked ? data.setFlag(bldmodel::ZqDataContainer_t_::SelectionVoid)
                  : data.resetFlag(bldmodel::ZqDataContainer_t_::SelectionVoid);
        dialogs.asked.clear();
        dialogs.answer = c.answer;
        // For a selection set aside, a yes means dropping it, so with kind 0 the result is the
        // opposite of the answer. Kind 1 treats such a selection as if there were none, whatever
        // the answer, and kind 2 uses it without a question.
        EXPECT_EQ(view().document().testSelection(c.kind), c.result) << c.what;
        EXPECT_EQ(dialogs.asked, c.asked) << c.what;
    }
    // Ids of elements that are gone leave no selection behind.
    data.selected().clear();
    // An id above the pipe's that no element has. The test of the selection has to throw it out,
    // and being left with nothing it reports no selection.
    data.selected().add(id + 100);
    dialogs.answer = true;
    EXPECT_FALSE(view().document().testSelection(0));
    EXPECT_TRUE(data.selected().isEmpty());

    view().document().drawSelection(false);
    data.selected().clear();
    data.selected().add(id);
    data.resetFlag(bldmodel::ZqDataContainer_t_::SelectionVoid);
    // The selection mode shows the selection, and a delete takes what is shown.
    view().startMode(bldmodel::ZqMode_Select);
    dialogs.asked.clear();
    dialogs.answer = false;
    view().deleteSelection();
    EXPECT_EQ(dialogs.asked, QStringList{"queryDelSelection 1"});
    EXPECT_NE(data.elements().getElem(id), nullptr) << "no means no";
    dialogs.answer = true;
    view().deleteSelection();
    EXPECT_EQ(data.elements().getElem(id), nullptr);
}

TEST_F(Window, AClickInShowModeOpensTheElementsForm) {
    pipecalc::RcRR_t_& pipe = drawPipe();
    const std::uint32_t id = pipe.getId();
    // Set up after the pipe is drawn, so that a form asked for during the drawing would not be
    // counted.
    QSignalSpy requested(&view(), &NetView::maskRequested);
    window->setMode(bldmodel::ZqMode_Show, false);
    // x = 4000 is the middle of a pipe that runs from 0 to 8000, far from both ends, so the click
    // can only mean the pipe itself.
    moveTo({4000, 0, 0});
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, pixelOf({4000, 0, 0}));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).value<std::uint32_t>(), id);
}

}  // namespace
