/// The net editor as a new user meets it: its window on a real X server, worked only by the pointer and the keys
/// that xdotool moves, with screenshots of the whole screen taken as the user would see it.
#include "bldmodel/document/document.h"
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/snap/geometry.h"
#include "journeys/pointer.h"
#include "journeys/x_server.h"
#include "neteditor/main_window.h"
#include "netview/mask_form.h"
#include "netview/window_class.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/connect_mode.h"
#include "pipecalc/modes/net_modes.h"
#include "support/environment.h"
#include "support/support.h"
#include "uikit/messages/error_list_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

#include <array>
#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace {

using journeys::pointAt;
using journeys::xdo;

/// A private X server for the journeys, started before the application object, so that Qt connects to it.
journeys::XServer server("1280x1024x24");

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

/// 2000 internal units make a metre.
constexpr std::int32_t metre = 2000;

class Editor : public testing::Test {
protected:
    void SetUp() override {
        if (!server.running() || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "the journeys need Xvfb and xdotool";
        netview::installNetWindowClass();
        base = folder.filePath("haus");
        startEditor();
    }

    void TearDown() override {
        if (window) {
            window->view().container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
            window->close();
        }
        window.reset();
        QTest::qWait(50);
    }

    void startEditor() {
        if (window) {
            window->view().container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
            window->close();
            window.reset();
        }
        window = std::make_unique<neteditor::MainWindow>();
        window->move(0, 0);
        window->resize(1200, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(window->openNet(base));
        QTest::qWait(100);
    }

    netview::NetView& view() { return window->view(); }

    /// Where the pointer goes to bring the model cursor to the point.
    QPoint screenOf(const ZqVectorLong_t_& p) {
        return view().mapToGlobal(view().toPixel(view().document().projectionStandard(p)).toPoint());
    }

    void moveTo(const ZqVectorLong_t_& p) { pointAt(screenOf(p)); }
    void click(const ZqVectorLong_t_& p) {
        moveTo(p);
        xdo({"click", "1"});
    }
    void doubleClick(const ZqVectorLong_t_& p) {
        moveTo(p);
        xdo({"click", "--repeat", "2", "--delay", "60", "1"});
        // A user's next click comes later than a double click's second one.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }
    /// A double click where the pointer is.
    void doubleClickHere() {
        xdo({"click", "--repeat", "2", "--delay", "60", "1"});
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }
    /// Presses at one point, moves on in steps and lets go at the other.
    void drag(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
        moveTo(from);
        xdo({"mousedown", "1"});
        for (int step = 1; step <= 4; ++step)
            moveTo(from + (to - from) * step / 4);
        xdo({"mouseup", "1"});
    }

    void clickWidget(QWidget* widget) {
        ASSERT_TRUE(widget && widget->isVisible());
        pointAt(widget->mapToGlobal(widget->rect().center()));
        xdo({"click", "1"});
    }

    /// Clicks the tool bar button of the action with that text; mnemonics count on neither side ("Rückgängig"
    /// and "&Rückgängig" both find "&Rückgängig").
    void pressTool(const QString& text) {
        const QString plain = QString(text).remove('&');
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (action->text().remove('&') == plain)
                    return clickWidget(bar->widgetForAction(action));
        FAIL() << "no tool " << text.toStdString();
    }

    /// Chooses the entry of a menu of the menu bar.
    void chooseMenu(const QString& menuTitle, const QString& entry) {
        QMenuBar* bar = window->menuBar();
        for (QAction* top : bar->actions())
            if (top->text().remove('&') == menuTitle) {
                pointAt(bar->mapToGlobal(bar->actionGeometry(top).center()));
                xdo({"click", "1"});
                QMenu* menu = top->menu();
                ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 3000));
                for (QAction* a : menu->actions())
                    if (a->text().remove('&') == entry) {
                        pointAt(menu->mapToGlobal(menu->actionGeometry(a).center()));
                        xdo({"click", "1"});
                        return;
                    }
            }
        FAIL() << "no menu entry " << entry.toStdString();
    }

    /// Answers the next modal dialog, once it is open, with `answer`.
    static void whenDialogOpens(std::function<void(QDialog&)> answer) {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        });
        poll->start(50);
    }

    static QImage screenshot(const QString& file = {}) {
        QTest::qWait(80);
        QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (!file.isEmpty() && qEnvironmentVariableIsSet("OMNIVAR_JOURNEY_SHOTS"))
            shot.save(QDir(qEnvironmentVariable("OMNIVAR_JOURNEY_SHOTS")).filePath(file + ".png"));
        return shot;
    }

    QImage viewShot() {
        QTest::qWait(60);
        return view().grab().toImage();
    }

    /// The picture in the zoom window mode, which draws nothing before a drag, with the pointer outside the view:
    /// two of them show the same net alike.
    QImage restingShot() {
        pressTool("Zoomfenster");
        clickWidget(window->findChild<uikit::CzqErrListView*>());
        return viewShot();
    }

    std::size_t count(std::uint32_t kind) {
        std::size_t n = 0;
        for (ZqElementsABC_t_* e : view().container().elements())
            n += e->getKind() == kind ? 1 : 0;
        return n;
    }

    /// The pipes placed, without the one the mode shows under the pointer.
    std::vector<ZqElementsABC_t_*> pipes() {
        view().container().currentMode()->undraw();
        std::vector<ZqElementsABC_t_*> out;
        for (ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == pipecalc::RcElem_RR)
                out.push_back(e);
        return out;
    }

    /// In plan, one supply pipe of 4 m east from the origin, drawn with its tool; its id, 0 when not one pipe was
    /// drawn.
    std::uint32_t drawSupplyPipe() {
        pressTool("Draufsicht");
        pressTool("Vorlauf");
        click({0, 0, 0});
        doubleClick({0, 0, 0});
        click({4 * metre, 0, 0});
        doubleClick({4 * metre, 0, 0});
        const std::vector<ZqElementsABC_t_*> drawn = pipes();
        return drawn.size() == 1 ? drawn.front()->getId() : 0;
    }

    /// The pipes' ends, for a failure message.
    std::string where() {
        std::ostringstream out;
        for (ZqElementsABC_t_* e : view().container().elements())
            out << e->getKind() << ": (" << e->open(0).aPos.x << ", " << e->open(0).aPos.y << ", " << e->open(0).aPos.z
                << ")"
                << (e->getOpenCount() > 1
                        ? " - (" + std::to_string(e->open(1).aPos.x) + ", " + std::to_string(e->open(1).aPos.y) + ", " +
                              std::to_string(e->open(1).aPos.z) + ")"
                        : std::string())
                << "\n";
        return out.str();
    }

    QByteArray netBytes() {
        std::ostringstream out(std::ios::binary);
        view().container().elements().saveStream(out, 100);
        return QByteArray::fromStdString(out.str());
    }

    std::int32_t mode() { return view().container().currentMode()->getName(); }

    /// Draws the root at the origin; the editor goes on with supply and return pipes.
    void drawRoot() {
        pressTool("Netzwurzel");
        click({0, 0, 0});
        doubleClick({0, 0, 0});
        // Its end lies on the side of the return, 0.2 m away.
        click({0, -metre / 5, 0});
        // A root in free space waits for the click that turns it about its axis, towards the side the net goes.
        if (view().container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation))
            click({metre, -metre / 10, 0});
        screenshot("00_root");
    }

    /// In the plan on a 0.1 m raster: the root and a main pair from it 8 m to the east.
    void drawRootAndMain() {
        pressTool("Draufsicht");
        setRaster("0.1");
        drawRoot();
        moveTo({4 * metre, 0, 0});
        click({8 * metre, 0, 0});
        doubleClick({8 * metre, 0, 0});
    }

    /// Radiators 3 m north of the main at the given x, each dragged 1 m sideways; the editor then puts the pointer
    /// on the body's start, and a double click where it is fixes the body there.
    void placeRadiators(std::initializer_list<std::int32_t> xs) {
        pressTool("Frei in XY");
        for (const std::int32_t x : xs) {
            pressTool("Heizkörper");
            const ZqVectorLong_t_ at(x, 3 * metre, 0);
            click(at);
            doubleClick(at);
            moveTo(at + ZqVectorLong_t_(metre / 2, 0, 0));
            click(at + ZqVectorLong_t_(metre, 0, 0));
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            doubleClickHere();
            pressTool("Frei");
        }
    }

    /// Writes a small floor plan in millimetres: the walls of two rooms on one layer, their names on another.
    QString writePlan() {
        const QString path = folder.filePath("Grundriss.dxf");
        QString dxf;
        const auto group = [&](int code, const QString& value) {
            dxf += QStringLiteral("%1\n%2\n").arg(code).arg(value);
        };
        const auto line = [&](int x1, int y1, int x2, int y2) {
            group(0, "LINE");
            group(8, "Waende");
            group(10, QString::number(x1));
            group(20, QString::number(y1));
            group(11, QString::number(x2));
            group(21, QString::number(y2));
        };
        group(0, "SECTION");
        group(2, "ENTITIES");
        for (const auto& [x1, y1, x2, y2] : std::initializer_list<std::array<int, 4>>{{-1000, -1000, 8000, -1000},
                                                                                      {8000, -1000, 8000, 4000},
                                                                                      {8000, 4000, -1000, 4000},
                                                                                      {-1000, 4000, -1000, -1000},
                                                                                      {4500, -1000, 4500, 4000}})
            line(x1, y1, x2, y2);
        group(0, "ARC");
        group(8, "Waende");
        group(10, "4500");
        group(20, "3000");
        group(40, "800");
        group(50, "90");
        group(51, "180");
        group(0, "TEXT");
        group(8, "Texte");
        group(10, "500");
        group(20, "3000");
        group(40, "300");
        group(1, "Wohnen");
        group(0, "ENDSEC");
        group(0, "EOF");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(dxf.toLatin1());
        return path;
    }

    /// Lays the plan under the net through "Ansicht" > "DXF-Hintergrund…", its path typed into the dialog.
    void choosePlan(const QString& path) {
        bool done = false;
        whenDialogOpens([&](QDialog& dialog) {
            auto* file = dialog.findChild<QLineEdit*>("DxfPath");
            auto* shown = dialog.findChild<QCheckBox*>("DxfOn");
            ASSERT_TRUE(file && shown);
            clickWidget(file);
            xdo({"key", "ctrl+a"});
            xdo({"type", path});
            if (!shown->isChecked())
                clickWidget(shown);
            screenshot("plan_dialog");
            clickWidget(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
            done = true;
        });
        chooseMenu("Ansicht", "DXF-Hintergrund…");
        ASSERT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, 10000));
    }

    /// Sets the raster in the options dialog, as text typed into its field.
    void setRaster(const QString& size) {
        bool done = false;
        whenDialogOpens([&](QDialog& dialog) {
            auto* on = dialog.findChild<QCheckBox*>("rasterOn");
            auto* field = dialog.findChild<QDoubleSpinBox*>("rasterSize");
            ASSERT_TRUE(on && field);
            if (!on->isChecked())
                clickWidget(on);
            clickWidget(field);
            xdo({"key", "ctrl+a"});
            xdo({"type", QString(size).replace('.', field->locale().decimalPoint())});
            screenshot("options");
            clickWidget(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
            done = true;
        });
        chooseMenu("Bearbeiten", "Optionen…");
        ASSERT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, 10000));
    }

    QTemporaryDir folder;
    QString base;
    std::unique_ptr<neteditor::MainWindow> window;
};

TEST_F(Editor, ANetIsDrawnFromItsRootUndoneToNothingRedoneSavedAndReopenedAsItWas) {
    pressTool("Draufsicht");
    setRaster("0.1");
    // The net is drawn over a floor plan, which stays under it through every step.
    choosePlan(writePlan());
    ASSERT_TRUE(view().container().dxf().viewBox().isJustified()) << "the plan is read";
    const QImage planShot = restingShot();
    const QByteArray empty = netBytes();
    const QImage emptyShot = restingShot();

    drawRoot();
    ASSERT_EQ(count(pipecalc::RcElem_ROOT), 1u);
    EXPECT_EQ(mode(), pipecalc::RcMode_Double) << "the root is followed by supply and return";

    // Four metres east: supply and return side by side, 0.2 m apart.
    moveTo({2 * metre, 0, 0});
    click({4 * metre, 0, 0});
    screenshot("01_pair");
    ASSERT_EQ(pipes().size(), 2u) << where();
    std::vector<std::int32_t> sides;
    for (ZqElementsABC_t_* p : pipes()) {
        EXPECT_EQ(p->open(0).aPos.y, p->open(1).aPos.y) << "both run east";
        sides.push_back(p->open(0).aPos.y);
    }
    EXPECT_EQ(std::abs(sides[0] - sides[1]), metre / 5);
    screenshot("01_pair");

    // Drawn on to the east, the pipes go on in a straight line and stay one pipe each.
    click({6 * metre, 0, 0});
    EXPECT_EQ(pipes().size(), 2u) << "collinear pipes drawn end to end are one";
    doubleClick({6 * metre, 0, 0});

    // A branch from the middle of the main: the main is split by tees.
    pressTool("Doppelrohr");
    click({3 * metre, 0, 0});
    doubleClick({3 * metre, 0, 0});
    moveTo({3 * metre, metre, 0});
    click({3 * metre, 2 * metre, 0});
    doubleClick({3 * metre, 2 * metre, 0});
    screenshot("02_branch");
    EXPECT_EQ(count(pipecalc::RcElem_RT), 2u) << "a tee in the supply and one in the return main\n" << where();
    EXPECT_EQ(pipes().size(), 6u) << where();

    // Seen from the side at an angle, the pair goes on from the branch's end straight up: a riser.
    pressTool("Isometrie");
    for (int step = 0; step < 4; ++step)
        chooseMenu("Ansicht", "Verkleinern");
    pressTool("Doppelrohr");
    click({3 * metre, 2 * metre, 0});
    doubleClick({3 * metre, 2 * metre, 0});
    moveTo({3 * metre, 2 * metre, metre});
    click({3 * metre, 2 * metre, 3 * metre});
    doubleClick({3 * metre, 2 * metre, 3 * metre});
    screenshot("02b_riser");
    std::size_t risers = 0;
    for (ZqElementsABC_t_* p : pipes())
        risers += p->open(0).aPos.x == p->open(1).aPos.x && p->open(0).aPos.y == p->open(1).aPos.y ? 1 : 0;
    EXPECT_EQ(risers, 2u) << "supply and return go up side by side\n" << where();
    // The plan shows the whole net, which now fills the view.
    pressTool("Draufsicht");

    screenshot("02_main");

    const QByteArray drawn = netBytes();
    const QImage drawnShot = restingShot();
    std::size_t steps = 0;
    while (view().container().canUndo()) {
        pressTool("&Rückgängig");
        ++steps;
        ASSERT_LT(steps, 20u);
    }
    EXPECT_EQ(netBytes(), empty);
    EXPECT_TRUE(restingShot() == emptyShot) << "undone to nothing, nothing is left on the screen";
    while (view().container().canRedo())
        pressTool("&Wiederherstellen");
    EXPECT_EQ(netBytes(), drawn);
    const QImage redone = restingShot();
    EXPECT_TRUE(redone == drawnShot) << "redone, the net looks as drawn";

    // Selecting and deselecting leaves the very same pixels.
    pressTool("Auswahl");
    drag({6 * metre + metre / 5, 2 * metre + metre / 4, 0}, {-metre / 4, -metre / 3, 0});
    EXPECT_GT(view().container().selected().getCount(), 0);
    EXPECT_FALSE(viewShot() == redone) << "the selection is shown";
    pressTool("Auswahl");
    drag({6 * metre + metre / 5, 2 * metre + metre / 4, 0}, {-metre / 4, -metre / 3, 0});
    EXPECT_EQ(view().container().selected().getCount(), 0);
    EXPECT_TRUE(restingShot() == redone);

    pressTool("Frei");
    pressTool("Speichern");
    startEditor();
    pressTool("Draufsicht");
    EXPECT_EQ(netBytes(), drawn);
    EXPECT_TRUE(restingShot() == drawnShot) << "reopened, the net looks as drawn, over its plan";
    EXPECT_FALSE(drawnShot == planShot);
    QFile file(base + "_rcd.zq3");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    pressTool("Speichern");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved) << "saved again unchanged, the file keeps its bytes";
    screenshot("03_reopened");
}

TEST_F(Editor, RadiatorsDraggedInThePlanGetTheirValvesAndConnectionPipes) {
    drawRootAndMain();
    ASSERT_EQ(pipes().size(), 2u);

    // Three radiators; the cursor goes anywhere in the plan.
    placeRadiators({metre, 4 * metre, 7 * metre});
    screenshot("09_radiators");
    ASSERT_EQ(count(pipecalc::RcElem_RHK), 3u) << where();
    EXPECT_EQ(count(pipecalc::RcElem_RVE), 6u) << "two valves on each radiator";
    for (ZqElementsABC_t_* e : view().container().elements()) {
        if (e->getKind() == pipecalc::RcElem_RHK) {
            EXPECT_TRUE(e->open(0).hasNeighbour() && e->open(1).hasNeighbour()) << "with its connection pipes";
        }
    }

    // A rectangle over the three takes them; the connect mode then joins each to the supply main clicked.
    pressTool("Auswahl");
    drag({8 * metre + metre / 5, 3 * metre + metre / 2, 0}, {metre / 2, 2 * metre + metre / 2, 0});
    std::size_t chosen = 0;
    for (ZqElementsABC_t_* e : view().container().elements())
        chosen += e->getKind() == pipecalc::RcElem_RHK && view().container().selected().isInList(e->getId()) ? 1 : 0;
    ASSERT_EQ(chosen, 3u) << "the rectangle takes the radiators";
    const std::size_t before = pipes().size();
    pressTool("Ausgewählte Heizkörper anschließen");
    click({4 * metre, 0, 0});
    screenshot("10_connected");
    // The radiators stand on the supply side: each return goes down, passes under the supply main and rises onto
    // the return main beside it, one pipe more than its supply.
    EXPECT_EQ(pipes().size(), before + 3 * 5)
        << "a vertical and a horizontal pair for each radiator, the return under the supply main\n"
        << where();
    for (QLabel* label : window->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains("nicht angeschlossen")) << label->text().toStdString();
    EXPECT_EQ(mode(), bldmodel::ZqMode_Free);

    const auto radiatorsChosen = [&] {
        std::size_t n = 0;
        for (ZqElementsABC_t_* e : view().container().elements())
            n += e->getKind() == pipecalc::RcElem_RHK && view().container().selected().isInList(e->getId()) ? 1 : 0;
        return n;
    };
    // Without a selection the connect mode does not start: the user is told, and the selection goes on.
    pressTool("Auswahl");
    while (view().container().selected().getCount() > 0)
        drag({8 * metre + metre / 5, 3 * metre + metre / 2, 0}, {-metre / 2, -metre / 2, 0});
    // The notice goes through the suite's Ui, which the tests record.
    testing_support::ui().messages.clear();
    pressTool("Ausgewählte Heizkörper anschließen");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !testing_support::ui().messages.empty(); }, 3000)) << "no notice";
    const QString told = testing_support::ui().messages.front().text;
    EXPECT_TRUE(told.contains("keine Elemente ausgewählt")) << told.toStdString();
    EXPECT_EQ(mode(), bldmodel::ZqMode_Select);
    for (QAction* action : window->findChildren<QAction*>())
        if (const QString tool = action->text().remove('&');
            tool == "Ausgewählte Heizkörper anschließen" || tool == "Auswahl") {
            EXPECT_EQ(action->isChecked(), tool == "Auswahl") << "the tool bar shows the mode that runs";
        }

    // With the radiators chosen but all joined, the connect tool says so as it is chosen, the pointer still on the
    // tool bar, and gives way to the selection, which keeps them.
    drag({8 * metre + metre / 5, 3 * metre + metre / 2, 0}, {metre / 2, 2 * metre + metre / 2, 0});
    ASSERT_EQ(radiatorsChosen(), 3u);
    pressTool("Ausgewählte Heizkörper anschließen");
    EXPECT_TRUE(QTest::qWaitFor([&] { return mode() == bldmodel::ZqMode_Select; }, 3000)) << mode();
    EXPECT_EQ(radiatorsChosen(), 3u);
    auto* outcome = window->findChild<QLabel*>("outcome");
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->text().contains("kein Verbraucher mit offenen Anschlüssen"))
        << "the notice stays beside the selection's hint";
}

TEST_F(Editor, ARectangleToTheLeftTakesWhatItCrossesToTheRightOnlyWhatItEncloses) {
    pressTool("Draufsicht");
    setRaster("0.1");
    pressTool("Vorlauf");
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    click({2 * metre, 0, 0});
    doubleClick({2 * metre, 0, 0});
    click({3 * metre, 0, 0});
    doubleClick({3 * metre, 0, 0});
    click({5 * metre, 0, 0});
    doubleClick({5 * metre, 0, 0});
    ASSERT_EQ(pipes().size(), 2u);

    pressTool("Auswahl");
    drag({4 * metre, -metre / 2, 0}, {-metre / 2, metre / 2, 0});
    EXPECT_EQ(view().container().selected().getCount(), 2) << "right to left crosses the second pipe";
    click({7 * metre, 3 * metre, 0});
    drag({-metre / 2, -metre / 2, 0}, {4 * metre, metre / 2, 0});
    EXPECT_EQ(view().container().selected().getCount(), 1) << "left to right encloses only the first";
}

TEST_F(Editor, AGrabbedRadiatorTakesThePointerToItsConnectionAndGoesWhereThePointerAims) {
    // A click on the body grabs the radiator by its supply connection: the cursor jumps there and the pointer goes
    // with it, in the plan and in the isometric view, so that a double click on the point the user aims at puts
    // the connection there.
    pressTool("Draufsicht");
    setRaster("0.1");
    pressTool("Frei in XY");
    pressTool("Heizkörper");
    const ZqVectorLong_t_ at(metre, metre, 0);
    click(at);
    doubleClick(at);
    moveTo(at + ZqVectorLong_t_(metre / 2, 0, 0));
    click(at + ZqVectorLong_t_(metre, 0, 0));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    doubleClickHere();
    pressTool("Frei");
    const auto xy = [](const QPoint& p) { return std::make_pair(p.x(), p.y()); };
    const auto xyz = [](const ZqVectorLong_t_& p) { return std::make_tuple(p.x, p.y, p.z); };
    const auto connections = [&] {
        std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> out;
        for (ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == pipecalc::RcElem_RHK)
                out.insert(xyz(e->open(0).aPos));
        return out;
    };
    ASSERT_EQ(connections().size(), 1u) << where();
    const auto [x, y, z] = *connections().begin();
    ZqVectorLong_t_ connection(x, y, z);
    const ZqVectorLong_t_ north(0, metre / 2, 0), body(metre / 2, 0, 0);
    const struct {
        const char* tool;
        const char* projection;
        bool copies;
    } cases[] = {{"Auswahl verschieben", "Draufsicht", false}, {"Auswahl kopieren", "Isometrie", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + ", " + c.projection);
        if (c.projection != std::string("Draufsicht"))
            pressTool(c.projection);
        // A rectangle around the pieces' ends, dragged to the left: the radiator, whose body it crosses, with its
        // valves and connection pipes.
        QRect around;
        for (ZqElementsABC_t_* e : view().container().elements())
            if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList))
                for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                    around |= QRect(screenOf(o.aPos), QSize(1, 1));
        around.adjust(-30, -30, 30, 30);
        around &= QRect(view().mapToGlobal(QPoint(2, 2)), view().size() - QSize(4, 4));
        pressTool("Auswahl");
        pointAt(around.bottomRight());
        xdo({"mousedown", "1"});
        pointAt(around.center());
        pointAt(around.topLeft());
        xdo({"mouseup", "1"});
        ASSERT_EQ(view().container().selected().getCount(), 9) << "the body, four pipes, two valves and the two bends";
        pressTool("Frei in XY");
        const auto before = connections();
        pressTool(c.tool);
        click(connection + body);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        screenshot(c.copies ? "grab_copy" : "grab_move");
        EXPECT_EQ(xy(QCursor::pos()), xy(screenOf(connection))) << "the pointer went with the cursor to the connection";
        EXPECT_EQ(xyz(view().container().currentMode()->getCur3d()), xyz(connection));
        moveTo(connection + north);
        EXPECT_EQ(xyz(view().container().currentMode()->getCur3d()), xyz(connection + north))
            << "the cursor is under the pointer";
        doubleClick(connection + north);
        pressTool("Frei");
        auto expected = c.copies ? before : decltype(before)();
        expected.insert(xyz(connection + north));
        EXPECT_EQ(connections(), expected) << where();
        connection = connection + north;
    }
}

TEST_F(Editor, TheShowModeOpensThePipesDataAndTheTakenLengthIsOneUndoStep) {
    const std::uint32_t id = drawSupplyPipe();
    ASSERT_NE(id, 0u);

    pressTool("Zeigen");
    moveTo({2 * metre, metre / 4, 0});
    moveTo({2 * metre, 0, 0});
    EXPECT_FALSE(window->statusBar()->currentMessage().isNull() && view().toolTip().isEmpty());
    // Resting there, the pointer shows the pipe's quick info: its kind, and no lines while the kind's flag is
    // switched off, as it is in a new window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::text().contains("Rohr"); }, 3000))
        << QToolTip::text().toStdString();
    EXPECT_FALSE(QToolTip::text().contains(QString("Nummer %1").arg(id))) << QToolTip::text().toStdString();
    screenshot("03_quick_info");
    click({2 * metre, 0, 0});
    auto* mask = window->findChild<netview::MaskForm*>();
    ASSERT_TRUE(mask);
    ASSERT_EQ(mask->element(), id) << "the click opens the pipe's data";
    screenshot("04_mask");

    auto* fromDrawing = qobject_cast<QCheckBox*>(mask->editor(false, 4));
    auto* length = qobject_cast<QLineEdit*>(mask->editor(false, 5));
    ASSERT_TRUE(fromDrawing && length);
    if (fromDrawing->isChecked()) {
        // On its box, at the left of the cell.
        pointAt(fromDrawing->mapToGlobal(QPoint(8, fromDrawing->height() / 2)));
        xdo({"click", "1"});
    }
    ASSERT_FALSE(fromDrawing->isChecked());
    clickWidget(length);
    xdo({"key", "ctrl+a"});
    xdo({"type", "7" + length->locale().decimalPoint() + "5"});
    QPushButton* take = nullptr;
    for (QPushButton* b : mask->findChildren<QPushButton*>())
        if (b->text() == "Übernehmen")
            take = b;
    clickWidget(take);
    auto lengthOf = [&] {
        return static_cast<pipecalc::RcRR_t_*>(view().container().elements().getElem(id))->record.LengthIn;
    };
    EXPECT_FLOAT_EQ(lengthOf(), 7.5f);

    pressTool("&Rückgängig");
    EXPECT_NE(lengthOf(), 7.5f);
    EXPECT_FALSE(length->text().startsWith("7")) << "the form follows the undo";
    pressTool("&Rückgängig");
    EXPECT_TRUE(pipes().empty()) << "the length was one step, the next one back is the pipe";
    pressTool("&Wiederherstellen");
    pressTool("&Wiederherstellen");
    EXPECT_FLOAT_EQ(lengthOf(), 7.5f);
    EXPECT_FALSE(view().container().canRedo());

    // Text in a number field is not taken. The form went with the pipe: it is opened again.
    pressTool("Zeigen");
    click({2 * metre, 0, 0});
    ASSERT_EQ(mask->element(), id);
    length = qobject_cast<QLineEdit*>(mask->editor(false, 5));
    ASSERT_TRUE(length);
    clickWidget(length);
    xdo({"key", "ctrl+a"});
    xdo({"type", "lang"});
    const QByteArray unchanged = netBytes();
    clickWidget(take);
    EXPECT_EQ(netBytes(), unchanged);
    EXPECT_FALSE(view().container().canRedo());
}

TEST_F(Editor, StartValuesAndTheCalculationListTheirMessages) {
    pressTool("Draufsicht");
    drawRoot();
    moveTo({2 * metre, 0, 0});
    click({4 * metre, 0, 0});
    doubleClick({4 * metre, 0, 0});

    bool opened = false;
    whenDialogOpens([&](QDialog& dialog) {
        opened = true;
        screenshot("05_start_values");
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(buttons);
        clickWidget(buttons->button(QDialogButtonBox::Ok));
    });
    pressTool("Startwerte…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened && !QApplication::activeModalWidget(); }, 10000));

    pressTool("Berechnen");
    auto* list = window->findChild<uikit::CzqErrListView*>();
    ASSERT_TRUE(list);
    QTest::qWait(100);
    EXPECT_FALSE(window->findChild<QLabel*>()->text().isEmpty()) << "the status line tells how it went";
    screenshot("06_calculated");
}

TEST_F(Editor, ANewNetDrawnWithRadiatorsCalculatesWithoutAMessage) {
    drawRootAndMain();
    ASSERT_EQ(pipes().size(), 2u);
    placeRadiators({metre, 4 * metre});
    ASSERT_EQ(count(pipecalc::RcElem_RHK), 2u) << where();
    // Each radiator has its heat demand, as typed into its form; one without would be named by the calculation.
    for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
        if (e->getKind() == pipecalc::RcElem_RHK)
            static_cast<pipecalc::RcElementsABC_t_*>(e)->getRadiatorData()->Qbed = 1000;
    pressTool("Auswahl");
    drag({6 * metre, 3 * metre + metre / 2, 0}, {metre / 2, 2 * metre + metre / 2, 0});
    pressTool("Ausgewählte Heizkörper anschließen");
    click({3 * metre, 0, 0});
    // The main ends past the last radiator: both ends are closed.
    for (const std::int32_t y : {0, -metre / 5}) {
        pressTool("Blindstopfen");
        click({8 * metre, y, 0});
        pressTool("Frei");
    }
    ASSERT_EQ(count(pipecalc::RcElem_RBL), 2u) << where();
    screenshot("11_new_net_drawn");

    pressTool("Berechnen");
    QTest::qWait(100);
    screenshot("12_new_net_calculated");
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Die Berechnung ist ohne Meldungen abgeschlossen.")) << texts.join(" | ").toStdString();

    // The values it was calculated with are those the new net was given.
    bool opened = false;
    whenDialogOpens([&](QDialog& dialog) {
        opened = true;
        screenshot("13_new_net_start_values");
        clickWidget(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
    });
    pressTool("Startwerte…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened && !QApplication::activeModalWidget(); }, 10000));
}

TEST_F(Editor, TheOptionsKeepTheRasterInWholeCentimetres) {
    bool opened = false;
    whenDialogOpens([&](QDialog& dialog) {
        opened = true;
        auto* size = dialog.findChild<QDoubleSpinBox*>("rasterSize");
        ASSERT_TRUE(size);
        clickWidget(size);
        xdo({"key", "ctrl+a"});
        xdo({"type", "0" + size->locale().decimalPoint() + "237"});
        screenshot("07_options");
        clickWidget(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    });
    chooseMenu("Bearbeiten", "Optionen…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_EQ(view().container().lRasterSize, 480);

    double shown = 0;
    whenDialogOpens([&](QDialog& dialog) {
        shown = dialog.findChild<QDoubleSpinBox*>("rasterSize")->value();
        clickWidget(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
    });
    chooseMenu("Bearbeiten", "Optionen…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown != 0 && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_DOUBLE_EQ(shown, 0.24);
}

TEST_F(Editor, AnInscriptionIsSwitchedOffAndOnAgainByAClick) {
    const std::uint32_t id = drawSupplyPipe();
    ASSERT_NE(id, 0u);
    const QImage before = restingShot();
    const QByteArray bytes = netBytes();

    pressTool("Beschriftung ein/aus");
    click({2 * metre, 0, 0});
    ZqElementsABC_t_* pipe = view().container().elements().getElem(id);
    EXPECT_TRUE(pipe->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription));
    screenshot("08_inscription_off");
    // A second click at once would be a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    click({2 * metre, 0, 0});
    pipe = view().container().elements().getElem(id);
    EXPECT_FALSE(pipe->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription));
    EXPECT_EQ(netBytes(), bytes);
    EXPECT_TRUE(restingShot() == before) << "switched off and on, the picture is as it was";
    pressTool("&Rückgängig");
    pipe = view().container().elements().getElem(id);
    EXPECT_TRUE(pipe->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NoInscription)) << "each switch is a step";
}

TEST_F(Editor, TheViewDialogHidesWhatLiesOutsideTheHeightRangeAndTurnsTheView) {
    const std::uint32_t id = drawSupplyPipe();
    ASSERT_NE(id, 0u);
    const QImage shown = restingShot();
    bldmodel::Zq3dData_t_& document = view().document();

    const auto type = [this](QDialog& dialog, const char* field, const QString& text) {
        auto* box = dialog.findChild<QDoubleSpinBox*>(field);
        ASSERT_TRUE(box) << field;
        clickWidget(box);
        xdo({"key", "ctrl+a"});
        xdo({"type", QString(text).replace('.', box->locale().decimalPoint())});
    };
    // A check box takes clicks on its box and text only, not on the rest of its row.
    const auto tick = [](QCheckBox* box) {
        ASSERT_TRUE(box && box->isVisible());
        pointAt(box->mapToGlobal(QPoint(box->height() / 2, box->height() / 2)));
        xdo({"click", "1"});
    };
    bool done = false;
    // The range typed upside down, 3 m down to 1 m: the pipe at floor level lies outside.
    whenDialogOpens([&](QDialog& dialog) {
        tick(dialog.findChild<QCheckBox*>("ViewAll"));
        type(dialog, "lowerVisible", "3");
        type(dialog, "upperVisible", "1");
        screenshot("09_view_dialog");
        clickWidget(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        done = true;
    });
    chooseMenu("Ansicht", "Ansicht…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_FALSE(document.getFlag(bldmodel::Zq3dData_t_::AllVisible));
    EXPECT_EQ(document.getLowerVisible(), 1 * metre);
    EXPECT_EQ(document.getUpperVisible(), 3 * metre);
    EXPECT_FALSE(view().container().elements().getElem(id)->isVisible(document, -1));
    EXPECT_FALSE(restingShot() == shown) << "the pipe outside the range is not drawn";
    auto* storeys = window->findChild<QComboBox*>("storeys");
    ASSERT_TRUE(storeys);
    const QString range = QLocale().toString(1.0, 'f', 2) + " m bis " + QLocale().toString(3.0, 'f', 2) + " m";
    EXPECT_EQ(storeys->currentText(), range) << "the status bar shows the range";
    screenshot("10_view_range");

    double lower = 0;
    done = false;
    whenDialogOpens([&](QDialog& dialog) {
        lower = dialog.findChild<QDoubleSpinBox*>("lowerVisible")->value();
        tick(dialog.findChild<QCheckBox*>("ViewAll"));
        clickWidget(dialog.findChild<QComboBox*>("ProjKind"));
        xdo({"key", "Home"});
        xdo({"key", "Return"});
        clickWidget(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        done = true;
    });
    chooseMenu("Ansicht", "Ansicht…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_DOUBLE_EQ(lower, 1.0) << "the range is kept the right way up";
    EXPECT_TRUE(document.getFlag(bldmodel::Zq3dData_t_::AllVisible));
    EXPECT_EQ(document.getProjection(), bldmodel::ZqProjection_Isometrie);
    EXPECT_TRUE(window->findChild<QAction*>("projection_0")->isChecked()) << "the tool bar follows the dialog";
    EXPECT_TRUE(view().container().elements().getElem(id)->isVisible(document, -1));
    EXPECT_EQ(storeys->currentText(), "Alle");
    screenshot("11_view_isometric");
}

TEST_F(Editor, TheConnectModeJoinsARadiatorToMainsRunningInEachDirection) {
    // A root and its main pair, drawn east, west, north or south past a radiator at (-2.0; 0.2) m; the radiator is
    // taken with a rectangle and joined by a click on the supply main.
    struct Main {
        const char* name;
        ZqVectorLong_t_ root, along, side;  ///< where the root stands, the main's way, the return's side
        ZqVectorLong_t_ clickAt;
    };
    const std::int32_t y = 3 * metre / 2, x = 3 * metre / 2;
    const Main mains[] = {
        {"east", {-3 * metre, y, 0}, {6 * metre, 0, 0}, {0, metre / 5, 0}, {0, y, 0}},
        {"west", {3 * metre, y, 0}, {-6 * metre, 0, 0}, {0, -metre / 5, 0}, {0, y, 0}},
        {"north", {x, -3 * metre, 0}, {0, 6 * metre, 0}, {metre / 5, 0, 0}, {x, 0, 0}},
        {"south", {x, 3 * metre, 0}, {0, -6 * metre, 0}, {-metre / 5, 0, 0}, {x, 0, 0}},
    };
    int net = 0;
    for (const Main& m : mains) {
        SCOPED_TRACE(m.name);
        base = folder.filePath(QString("connect%1").arg(++net));
        startEditor();
        pressTool("Draufsicht");
        setRaster("0.1");
        pressTool("Frei in XY");
        pressTool("Netzwurzel");
        click(m.root);
        doubleClick(m.root);
        click(m.root + m.side);
        if (view().container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation))
            click(m.root + m.along / 6 + m.side / 2);
        moveTo(m.root + m.along / 2);
        click(m.root + m.along);
        doubleClick(m.root + m.along);
        pressTool("Frei");
        ASSERT_EQ(pipes().size(), 2u) << where();

        pressTool("Heizkörper");
        const ZqVectorLong_t_ at(-2 * metre, metre / 5, 0);
        click(at);
        doubleClick(at);
        moveTo(at + ZqVectorLong_t_(4 * metre / 10, 0, 0));
        click(at + ZqVectorLong_t_(8 * metre / 10, 0, 0));
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        doubleClickHere();
        xdo({"key", "Escape"});
        pressTool("Auswahl");
        drag({-metre, metre / 2, 0}, {-2 * metre - metre / 10, 0, 0});
        ZqElementsABC_t_* radiator = nullptr;
        for (ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == pipecalc::RcElem_RHK)
                radiator = e;
        ASSERT_TRUE(radiator) << where();
        ASSERT_TRUE(view().container().selected().isInList(radiator->getId()));

        pressTool("Ausgewählte Heizkörper anschließen");
        click(m.clickAt);
        screenshot(QString("connect_%1").arg(m.name));
        for (QLabel* label : window->findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains("nicht angeschlossen") || label->text().contains("nicht automatisch"))
                << label->text().toStdString();
        for (std::uint16_t n = 0; n < 2; ++n) {
            ZqElementsABC_t_* e = radiator->open(n).pNeighbour;
            ASSERT_TRUE(e);
            std::uint16_t open = e->getOpenNumberOf(radiator->getId());
            EXPECT_FALSE(pipecalc::RcModeConnect_t_::followStrand(e, open)) << "strand " << n << "\n" << where();
        }
    }
}

// After a special radiator placed by its clicks, a connect that joins one radiator and passes over one before the
// main's start and the special radiator: each road to undo takes back the connect's pipes alone, each road to redo
// brings them back as they were, and only the undo after that takes the special radiator.
TEST_F(Editor, APartialConnectAfterASpecialRadiatorIsOneStepForEveryRoadToUndoAndRedo) {
    drawRootAndMain();
    placeRadiators({2 * metre, -3 * metre});
    pressTool("Sonderheizkörper");
    const ZqVectorLong_t_ special(5 * metre, 3 * metre, 0);
    click(special);
    doubleClick(special);
    moveTo(special + ZqVectorLong_t_(metre / 2, 0, 0));
    click(special + ZqVectorLong_t_(metre, 0, 0));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    doubleClickHere();
    pressTool("Frei");
    ASSERT_EQ(count(pipecalc::RcElem_RHKE), 1u) << where();
    const auto bytes = [this] {
        view().container().currentMode()->undraw();
        return netBytes();
    };
    const QByteArray withSpecial = bytes();

    pressTool("Auswahl");
    drag({7 * metre, 4 * metre, 0}, {-7 * metre / 2, 5 * metre / 2, 0});
    pressTool("Ausgewählte Heizkörper anschließen");
    const std::size_t pipesBefore = pipes().size();
    click({4 * metre, 0, 0});
    screenshot("partial_connect");
    const std::size_t steps = view().container().undoStack().getCount();
    ASSERT_GT(pipes().size(), pipesBefore) << "the radiator beside the main is joined";
    const auto outcome = [this] {
        QStringList texts;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        return texts.join('|').toStdString();
    };
    EXPECT_NE(outcome().find("2 Verbraucher konnten nicht angeschlossen werden"), std::string::npos) << outcome();
    const QByteArray connected = bytes();

    struct Road {
        const char* what;
        std::function<void()> undo, redo;
    };
    const Road roads[] = {
        {"Strg+Z, Strg+Y",
         [] {
             xdo({"key", "ctrl+z"});
         },
         [] {
             xdo({"key", "ctrl+y"});
         }},
        {"the tool bar", [this] { pressTool("Rückgängig"); }, [this] { pressTool("Wiederherstellen"); }},
        {"the menu", [this] { chooseMenu("Bearbeiten", "Rückgängig"); },
         [this] { chooseMenu("Bearbeiten", "Wiederherstellen"); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        road.undo();
        EXPECT_EQ(view().container().undoStack().getCount(), steps - 1);
        EXPECT_EQ(bytes(), withSpecial) << where();
        road.redo();
        EXPECT_EQ(view().container().undoStack().getCount(), steps);
        EXPECT_EQ(bytes(), connected) << where();
    }
    pressTool("Rückgängig");
    pressTool("Rückgängig");
    EXPECT_EQ(count(pipecalc::RcElem_RHKE), 0u) << where();
}

}  // namespace

namespace {

// A small net drawn by the pointer on the 0.1 m raster as a new user draws it: a root and its main pair, a riser
// started on the main beside a raster point and drawn up along the axis, a branch started where two pipes
// meet in line, a height range set in the view dialog and "Alle" chosen in the storey box, and the dialog that
// places the flags anew.
TEST_F(Editor, ANetDrawnOnTheRasterKeepsItsLinesOnTheirAxesAndItsBranchesJoined) {
    drawRootAndMain();
    ASSERT_EQ(pipes().size(), 2u) << where();

    // The riser: along the axes in the isometric view, from the supply main at about 1 m.
    pressTool("Isometrie");
    pressTool("Bewegen in XYZ");
    pressTool("Vorlauf");
    const ZqVectorLong_t_ near(metre + 9, 0, 0);
    click(near);
    doubleClick(near);
    const ZqVectorLong_t_ start = view().container().currentMode()->getCur3d();
    ASSERT_EQ(start, ZqVectorLong_t_(metre, 0, 0)) << "the riser starts on the supply main at the raster place";
    const ZqVectorLong_t_ top = start + ZqVectorLong_t_(0, 0, 28 * metre / 10);
    click(top);
    doubleClick(top);
    pressTool("Frei");
    screenshot("raster_riser");
    std::vector<ZqElementsABC_t_*> risers;
    for (ZqElementsABC_t_* e : pipes())
        if (e->open(0).aPos.z != e->open(1).aPos.z)
            risers.push_back(e);
    ASSERT_EQ(risers.size(), 1u) << where();
    EXPECT_EQ(risers[0]->open(0).aPos, start) << where();
    EXPECT_EQ(risers[0]->open(1).aPos, top) << "the riser stands straight\n" << where();
    ZqElementsABC_t_* tee = risers[0]->open(0).pNeighbour;
    ASSERT_TRUE(tee) << where();
    EXPECT_EQ(tee->getKind(), std::uint32_t(pipecalc::RcElem_RT));

    // From the riser's top a pipe south, free in x and y, the pointer let go a little beside the line: it runs
    // straight south by whole raster steps.
    pressTool("Frei in XY");
    pressTool("Vorlauf");
    click(top);
    doubleClick(top);
    ASSERT_EQ(view().container().currentMode()->getCur3d(), top) << "the pipe starts at the riser's top";
    const ZqVectorLong_t_ south = top + ZqVectorLong_t_(metre / 40, -metre + metre / 40, 0);
    moveTo(south);
    click(south);
    doubleClick(south);
    pressTool("Frei");
    bool straightSouth = false;
    for (ZqElementsABC_t_* e : pipes())
        straightSouth =
            straightSouth || (e->open(0).aPos == top && e->open(1).aPos == top - ZqVectorLong_t_(0, metre, 0));
    EXPECT_TRUE(straightSouth) << "the pipe south keeps the riser's x\n" << where();

    // Two supply pipes in line 1 m north, meeting with no fitting between them (as a tee taken away between pipes
    // of different sizes leaves them); a branch is started by the pointer where they meet. In the plan the cursor
    // keeps the height of the last start, the riser's top.
    const std::int32_t h = top.z;
    pressTool("Draufsicht");
    pressTool("Frei in XY");
    pressTool("Vorlauf");
    click({0, metre, h});
    doubleClick({0, metre, h});
    click({2 * metre, metre, h});
    doubleClick({2 * metre, metre, h});
    pressTool("Vorlauf");
    click({4 * metre, metre, h});
    doubleClick({4 * metre, metre, h});
    click({6 * metre, metre, h});
    doubleClick({6 * metre, metre, h});
    pressTool("Frei");
    ZqElementsABC_t_* west = nullptr;
    ZqElementsABC_t_* east = nullptr;
    for (ZqElementsABC_t_* e : pipes()) {
        if (e->open(0).aPos == ZqVectorLong_t_(0, metre, h))
            west = e;
        if (e->open(1).aPos == ZqVectorLong_t_(6 * metre, metre, h))
            east = e;
    }
    ASSERT_TRUE(west && east && west != east) << where();
    // The branch replaces the pipes it starts at: they are found again by their ids.
    const std::uint32_t westId = west->getId(), eastId = east->getId();
    west->open(1).aPos = ZqVectorLong_t_(3 * metre, metre, h);
    east->open(0).aPos = ZqVectorLong_t_(3 * metre, metre, h);
    west->open(1).setNeighbour(east);
    east->open(0).setNeighbour(west);
    view().refresh();
    pressTool("Vorlauf");
    click({3 * metre, metre, h});
    doubleClick({3 * metre, metre, h});
    click({3 * metre, 2 * metre, h});
    doubleClick({3 * metre, 2 * metre, h});
    pressTool("Frei");
    screenshot("raster_branch");
    ZqElementsABC_t_* branch = nullptr;
    for (ZqElementsABC_t_* e : pipes())
        if (e->open(1).aPos == ZqVectorLong_t_(3 * metre, 2 * metre, h))
            branch = e;
    ASSERT_TRUE(branch) << where();
    ZqElementsABC_t_* joint = branch->open(0).pNeighbour;
    EXPECT_TRUE(joint) << "the branch joins the pipes it starts at\n" << where();
    if (joint) {
        EXPECT_EQ(joint->getKind(), std::uint32_t(pipecalc::RcElem_RT));
        bldmodel::ZqElementList_t_& net = view().container().elements();
        ASSERT_TRUE(net.getElem(westId) && net.getElem(eastId));
        EXPECT_EQ(net.getElem(westId)->open(1).lNeighbourID, joint->getId()) << where();
        EXPECT_EQ(net.getElem(eastId)->open(0).lNeighbourID, joint->getId()) << where();
    }
    // Every pipe of the net is joined at its ends or ends free, and every link names its neighbour back.
    for (ZqElementsABC_t_* e : view().container().elements())
        for (std::uint16_t n = 0; n < e->getOpenCount(); ++n) {
            if (ZqElementsABC_t_* other = e->open(n).pNeighbour) {
                EXPECT_NE(other->getOpenNumberOf(e->getId()), bldmodel::ZqNoOpen)
                    << "element " << e->getId() << " opening " << n;
            }
        }

    // The heights from 2 m to 5 m, then every height again from the storey box.
    bool done = false;
    whenDialogOpens([&](QDialog& dialog) {
        auto* all = dialog.findChild<QCheckBox*>("ViewAll");
        ASSERT_TRUE(all);
        if (all->isChecked()) {
            pointAt(all->mapToGlobal(QPoint(all->height() / 2, all->height() / 2)));
            xdo({"click", "1"});
        }
        for (const auto& [name, value] : {std::pair{"lowerVisible", "2"}, std::pair{"upperVisible", "5"}}) {
            auto* box = dialog.findChild<QDoubleSpinBox*>(name);
            clickWidget(box);
            xdo({"key", "ctrl+a"});
            xdo({"type", value});
        }
        clickWidget(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        done = true;
    });
    chooseMenu("Ansicht", "Ansicht…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, 10000));
    bldmodel::Zq3dData_t_& document = view().document();
    ASSERT_FALSE(document.getFlag(bldmodel::Zq3dData_t_::AllVisible));
    EXPECT_EQ(document.getLowerVisible(), 2 * metre);
    EXPECT_EQ(document.getUpperVisible(), 5 * metre);
    auto* storeys = window->findChild<QComboBox*>("storeys");
    ASSERT_TRUE(storeys);
    clickWidget(storeys);
    xdo({"key", "Home"});
    xdo({"key", "Return"});
    QTest::qWait(100);
    screenshot("raster_all_heights");
    EXPECT_EQ(storeys->currentText(), "Alle");
    EXPECT_TRUE(document.getFlag(bldmodel::Zq3dData_t_::AllVisible)) << "\"Alle\" shows every height";
    // The cursor's cross stands in the list too; whether it is drawn goes with the pointer, not with the heights.
    for (ZqElementsABC_t_* e : view().container().elements())
        if (e != document.getMouse()) {
            EXPECT_TRUE(e->isVisible(document, -1)) << "element " << e->getId();
        }

    // The dialog that places the flags anew shows its whole title.
    int width = 0;
    QString title;
    done = false;
    whenDialogOpens([&](QDialog& dialog) {
        width = dialog.width();
        title = dialog.windowTitle();
        screenshot("raster_flag_move");
        clickWidget(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
        done = true;
    });
    chooseMenu("Ansicht", "Beschriftung neu setzen…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, 10000));
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100)
        << "the title \"" << title.toStdString() << "\" is cut at " << width << " px";
}

// The pointer that crosses the view on its way to the menu bar, while a timed save is due, brings up no question: a
// question there would take the Ctrl+S and the "Beenden" that follow. Ctrl+S then writes the net, and "Nein" to the
// close's question quits.
TEST_F(Editor, APointerOnItsWayToTheMenuAsksNothingAndCtrlSAndBeendenWork) {
    const std::uint32_t pipe = drawSupplyPipe();
    ASSERT_NE(pipe, 0u) << where();
    pressTool("Frei");
    core::RecordingUi& ui = testing_support::ui();
    using bldmodel::ZqDataContainer_t_;
    const auto crossTheView = [&] {
        pointAt(view().mapToGlobal(QPoint(view().width() / 2, view().height() * 3 / 4)));
        view().container().setFlag(ZqDataContainer_t_::TimedSaveDue);
        ui.messages.clear();
        for (int step = 1; step <= 5; ++step)
            pointAt(view().mapToGlobal(QPoint(view().width() / 2 - 40 * step, view().height() * (15 - 3 * step) / 20)));
    };
    crossTheView();
    EXPECT_TRUE(ui.messages.empty()) << ui.shown().toStdString();
    QFile::remove(base + "_rcd.zq3");
    xdo({"key", "ctrl+s"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(base + "_rcd.zq3"); }, 3000)) << "Ctrl+S writes the net";
    EXPECT_FALSE(view().container().getFlag(ZqDataContainer_t_::TimedSaveDue));
    EXPECT_TRUE(ui.messages.empty()) << ui.shown().toStdString();

    view().container().setChanged(true);
    crossTheView();
    ui.answers.push_back(core::Answer::No);
    chooseMenu("Datei", "Beenden");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 3000)) << "Nein quits";
    ASSERT_EQ(ui.messages.size(), 1u) << ui.shown().toStdString();
    EXPECT_TRUE(ui.messages.front().text.contains("geändert")) << ui.shown().toStdString();
}

// A dialog closed by its button hands the keys back to the window: without a window manager, which does so by itself,
// they went to no window, and Ctrl+Z or Ctrl+S right after "Abbrechen" did nothing until the next click.
TEST_F(Editor, TheKeysWorkTheWindowRightAfterADialogIsClosedByItsButton) {
    ASSERT_NE(drawSupplyPipe(), 0u) << where();
    pressTool("Frei");
    for (const QDialogButtonBox::StandardButton button : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        bool done = false;
        whenDialogOpens([&](QDialog& dialog) {
            clickWidget(dialog.findChild<QDialogButtonBox*>()->button(button));
            done = true;
        });
        chooseMenu("Bearbeiten", "Optionen…");
        ASSERT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, 10000));
        pointAt(view().mapToGlobal(view().rect().center()));
        if (button == QDialogButtonBox::Cancel) {
            xdo({"key", "ctrl+z"});
            EXPECT_TRUE(QTest::qWaitFor([&] { return pipes().empty(); }, 3000)) << "Ctrl+Z after Abbrechen";
        } else {
            QFile::remove(base + "_rcd.zq3");
            xdo({"key", "ctrl+s"});
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(base + "_rcd.zq3"); }, 3000)) << "Ctrl+S after OK";
        }
    }
}

// On the raster the free end of a main is a raster point, and the click that turns a pump put there, beside it,
// lands on the raster line through it: straight across the main. That click turns it as one along the main does,
// and undo takes the pump back by the tool bar.
TEST_F(Editor, APumpOnTheRasterIsTurnedByAClickStraightAcrossItsMainAndUndoneByTheToolBar) {
    drawRootAndMain();
    ASSERT_EQ(pipes().size(), 2u) << where();
    pressTool("Frei in XY");
    const QByteArray before = netBytes();
    pressTool("Pumpe");
    const ZqVectorLong_t_ at(8 * metre, 0, 0);
    click(at);
    ASSERT_TRUE(view().container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) << where();
    // A little off the line across, as a hand clicks: the raster puts the cursor on it.
    moveTo(at + ZqVectorLong_t_(metre / 40, metre, 0));
    click(at + ZqVectorLong_t_(metre / 40, metre, 0));
    EXPECT_FALSE(view().container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation))
        << "the pump no longer waits for its turn";
    pressTool("Frei");
    screenshot("raster_pump");
    ZqElementsABC_t_* pump = nullptr;
    for (ZqElementsABC_t_* e : view().container().elements())
        if (e->getKind() == pipecalc::RcElem_RP)
            pump = e;
    ASSERT_TRUE(pump) << where();
    EXPECT_EQ(pump->open(0).aPos, at);
    EXPECT_EQ(pump->open(0).hasNeighbour() + pump->open(1).hasNeighbour(), 1) << "on the main's end\n" << where();
    pressTool("&Rückgängig");
    view().container().currentMode()->undraw();
    EXPECT_EQ(netBytes(), before) << "one undo takes the pump back";
}

}  // namespace

namespace {

/// What the net file keeps of an element: its kind, the places of its openings and the neighbour at each.
struct Stored {
    std::uint32_t kind = 0;
    std::vector<ZqVectorLong_t_> points;
    std::vector<std::uint32_t> neighbours;
    bool operator==(const Stored&) const = default;
};

std::string describe(const std::map<std::uint32_t, Stored>& net) {
    std::ostringstream out;
    for (const auto& [id, e] : net) {
        out << id << " kind " << e.kind << ":";
        for (std::size_t n = 0; n < e.points.size(); ++n)
            out << " (" << e.points[n].x << ", " << e.points[n].y << ", " << e.points[n].z << ")->" << e.neighbours[n];
        out << "\n";
    }
    return out.str();
}

class DrawnNet : public Editor {
protected:
    std::map<std::uint32_t, Stored> stored() {
        view().container().currentMode()->undraw();
        std::map<std::uint32_t, Stored> out;
        for (ZqElementsABC_t_* e : view().container().elements()) {
            // Id 0 is the cursor's mark, no element of the net.
            if (!e->getId())
                continue;
            Stored& s = out[e->getId()];
            s.kind = e->getKind();
            for (std::uint16_t n = 0; n < e->getOpenCount(); ++n) {
                s.points.push_back(e->open(n).aPos);
                s.neighbours.push_back(e->open(n).hasNeighbour() ? e->open(n).lNeighbourID : 0);
            }
        }
        return out;
    }
    std::vector<ZqElementsABC_t_*> all(std::uint32_t kind) {
        view().container().currentMode()->undraw();
        std::vector<ZqElementsABC_t_*> out;
        for (ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == kind)
                out.push_back(e);
        return out;
    }
    /// The pipe from `from` to `to`, either way round; null when there is none.
    ZqElementsABC_t_* pipeBetween(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if ((e->open(0).aPos == from && e->open(1).aPos == to) ||
                (e->open(0).aPos == to && e->open(1).aPos == from))
                return e;
        return nullptr;
    }
    std::string dump() { return describe(stored()); }
};

// The small net of a house drawn by the pointer on the 0.1 m raster: a root whose pair leaves it at 45°, a main with
// a branch started where two supply pipes meet in line, a riser pair over two floors started with the pointer
// between two raster points, a pipe up from the main, a pair along x from the riser with the pointer between raster
// steps, three radiators
// on each floor joined by the connect mode, a special radiator, plugs and floor ends. Saved and reopened, every
// element keeps its points and neighbours; the height ranges of "Geschosse" show what they name, and the flags of a
// new window come once lines are ticked.
TEST_F(DrawnNet, AHouseNetDrawnByThePointerOnTheRasterIsStoredAsDrawn) {
    using V = ZqVectorLong_t_;
    const auto at = [](double x, double y, double z) {
        return V(std::int32_t(std::lround(x * metre)), std::int32_t(std::lround(y * metre)),
                 std::int32_t(std::lround(z * metre)));
    };
    const auto cursor = [this] { return view().container().currentMode()->getCur3d(); };
    // Where the pointer, moved along `way` from `from` in small steps, first stands between two raster steps with
    // the cursor on a point that `keep` accepts: a hand that starts a line on a pipe misses the raster more often
    // than not, and with the raster on the start goes to the raster place along the pipe all the same.
    const auto offRaster = [&](V from, V way, int axis, const std::function<bool(const V&)>& keep) {
        for (int step = 1; step < 40; ++step) {
            const V p = from + way * step;
            moveTo(p);
            const V c = cursor();
            if (keep(c)) {
                const std::int32_t along = axis == 0 ? c.x : axis == 1 ? c.y : c.z;
                EXPECT_EQ(along % (metre / 10), 0) << "the start on the pipe lies on the raster";
                return std::pair{p, c};
            }
        }
        ADD_FAILURE() << "no start on the pipe";
        return std::pair{from, cursor()};
    };
    const auto radiators = [&](std::initializer_list<V> starts) {
        pressTool("Frei in XY");
        for (const V& start : starts) {
            pressTool("Heizkörper");
            click(start);
            doubleClick(start);
            moveTo(start + at(0.5, 0, 0));
            click(start + at(1, 0, 0));
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            doubleClickHere();
            // A radiator in free space goes on with its pair; Escape ends that.
            xdo({"key", "Escape"});
            pressTool("Frei");
        }
    };
    // A projection, with the whole net in the view and room around it.
    const auto look = [&](const QString& projection) {
        pressTool(projection);
        pressTool("Alles zeigen");
        chooseMenu("Ansicht", "Verkleinern");
        if (projection != "Draufsicht")
            chooseMenu("Ansicht", "Verkleinern");
    };
    // The height range of the view dialog, in metres as typed.
    const auto heights = [&](const char* lower, const char* upper) {
        bool done = false;
        whenDialogOpens([&](QDialog& dialog) {
            auto* every = dialog.findChild<QCheckBox*>("ViewAll");
            ASSERT_TRUE(every);
            if (every->isChecked()) {
                pointAt(every->mapToGlobal(QPoint(every->height() / 2, every->height() / 2)));
                xdo({"click", "1"});
            }
            for (const auto& [name, value] : {std::pair{"lowerVisible", lower}, std::pair{"upperVisible", upper}}) {
                auto* box = dialog.findChild<QDoubleSpinBox*>(name);
                clickWidget(box);
                xdo({"key", "ctrl+a"});
                xdo({"type", value});
            }
            clickWidget(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
            done = true;
        });
        chooseMenu("Ansicht", "Ansicht…");
        ASSERT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, 10000));
    };
    const auto closeWith = [&](const QString& tool, std::initializer_list<V> ends) {
        for (const V& end : ends) {
            pressTool(tool);
            click(end);
            pressTool("Frei");
        }
    };

    pressTool("Draufsicht");
    setRaster("0.1");
    pressTool("Frei in XY");

    // The root, its return 0.2 m south; the pair leaves it north-east at 45° and turns east: the main.
    const V root = at(-6, -3, 0);
    pressTool("Netzwurzel");
    click(root);
    doubleClick(root);
    click(root + at(0, -0.2, 0));
    if (view().container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation))
        click(root + at(1, -0.1, 0));
    ASSERT_EQ(mode(), pipecalc::RcMode_Double) << dump();
    moveTo(at(-5.5, -2.5, 0));
    click(at(-5, -2, 0));
    moveTo(at(-3, -2, 0));
    click(at(0, -2, 0));
    doubleClick(at(0, -2, 0));
    pressTool("Frei");
    ASSERT_TRUE(pipeBetween(root, at(-5, -2, 0)) && pipeBetween(at(-5, -2, 0), at(0, -2, 0))) << dump();
    screenshot("house_root");

    // The supply main gets a length of its own in "Daten", so that a supply pipe drawn on from its end stays a pipe
    // of its own: the two meet in line, with no fitting between them.
    pressTool("Zeigen");
    click(at(-3, -2, 0));
    auto* mask = window->findChild<netview::MaskForm*>();
    ASSERT_TRUE(mask);
    auto* fromDrawing = qobject_cast<QCheckBox*>(mask->editor(false, 4));
    auto* length = qobject_cast<QLineEdit*>(mask->editor(false, 5));
    ASSERT_TRUE(fromDrawing && length);
    if (fromDrawing->isChecked()) {
        pointAt(fromDrawing->mapToGlobal(QPoint(8, fromDrawing->height() / 2)));
        xdo({"click", "1"});
    }
    clickWidget(length);
    xdo({"key", "ctrl+a"});
    xdo({"type", "5" + length->locale().decimalPoint() + "5"});
    for (QPushButton* b : mask->findChildren<QPushButton*>())
        if (b->text() == "Übernehmen")
            clickWidget(b);
    pressTool("Frei in XY");
    pressTool("Vorlauf");
    click(at(0, -2, 0));
    doubleClick(at(0, -2, 0));
    click(at(4, -2, 0));
    doubleClick(at(4, -2, 0));
    pressTool("Rücklauf");
    click(at(0, -2.2, 0));
    doubleClick(at(0, -2.2, 0));
    click(at(4, -2.2, 0));
    doubleClick(at(4, -2.2, 0));
    pressTool("Frei");
    ZqElementsABC_t_* westMain = pipeBetween(at(-5, -2, 0), at(0, -2, 0));
    ZqElementsABC_t_* eastMain = pipeBetween(at(0, -2, 0), at(4, -2, 0));
    ASSERT_TRUE(westMain && eastMain) << "two supply pipes meet in line\n" << dump();
    ASSERT_EQ(westMain->open(1).pNeighbour, eastMain) << dump();

    // A branch started where the two supply pipes meet makes the meeting a tee.
    pressTool("Vorlauf");
    click(at(0, -2, 0));
    doubleClick(at(0, -2, 0));
    click(at(0, -1, 0));
    doubleClick(at(0, -1, 0));
    pressTool("Frei");
    screenshot("house_branch");

    // Three radiators on the ground floor, 3 m north of the main, joined by the connect mode.
    radiators({at(-4.5, 1, 0), at(-2, 1, 0), at(1.5, 1, 0)});
    pressTool("Auswahl");
    drag(at(-5, 0.5, 0), at(3, 1.5, 0));
    pressTool("Ausgewählte Heizkörper anschließen");
    click(at(-3.5, -2, 0));
    pressTool("Frei");
    screenshot("house_ground_radiators");

    // The special radiator south of the main, in the plan.
    pressTool("Frei in XY");
    pressTool("Sonderheizkörper");
    const V special = at(-1, -4.5, 0);
    click(special);
    doubleClick(special);
    moveTo(special + at(0.5, 0, 0));
    click(special + at(1, 0, 0));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    doubleClickHere();
    pressTool("Frei");
    screenshot("house_special");

    // A pair along the axes started with the pointer between two raster points, found from `near` in steps
    // of `nudge` on the line `keep` accepts, drawn by `way` with the pointer set off along `lead` first: its start
    // and end.
    const auto pairOffRaster = [&](const V& near, const V& nudge, int axis, const std::function<bool(const V&)>& keep,
                                   const V& way, const V& lead, const char* shot) {
        pressTool("Bewegen in XYZ");
        pressTool("Doppelrohr");
        const auto [pointer, start] = offRaster(near, nudge, axis, keep);
        click(pointer);
        doubleClick(pointer);
        EXPECT_EQ(cursor(), start) << "the start stays where the cursor showed it, not (" << cursor().x << ", "
                                   << cursor().y << ", " << cursor().z << ")";
        const V end = start + way;
        moveTo(start + lead);
        click(end);
        doubleClick(end);
        pressTool("Frei");
        screenshot(shot);
        return std::pair{start, end};
    };

    // The riser pair, along the axes in the isometric view, from the supply main with the pointer between two raster
    // points, up over two floors of 2.8 m.
    look("Isometrie");
    const auto [riserFoot, riserTop] = pairOffRaster(
        at(-3, -2, 0), V(11, 0, 0), 0, [](const V& c) { return c.y == -2 * metre && c.z == 0; }, at(0, 0, 5.6),
        at(0, 0, 1), "house_riser");

    // The upper floor's pair, along x from the riser at about 1.5 m over the floor, the pointer between two raster
    // steps.
    const auto [upperStart, upperEnd] = pairOffRaster(
        riserFoot + at(0, 0, 4.3), V(0, 0, 11), 2, [&](const V& c) { return c.x == riserFoot.x && c.y == riserFoot.y; },
        at(6, 0, 0), at(1, 0, 0), "house_upper");

    // Three radiators on the upper floor, 2 m north of its pair: in the plan the cursor keeps the height of the
    // last start, the pair's.
    look("Draufsicht");
    radiators({at(-1.6, 0, 0), at(-0.2, 0, 0), at(2, 0, 0)});
    pressTool("Auswahl");
    drag(at(-2, -0.5, 0), at(4, 0.5, 0));
    screenshot("house_upper_radiators");
    look("Isometrie");
    pressTool("Ausgewählte Heizkörper anschließen");
    click(upperStart + at(3.5, 0, 0));
    pressTool("Frei");
    screenshot("house_upper_connected");

    // A supply pipe up from the east main, the pointer between two raster points, to 1.1 m.
    pressTool("Bewegen in XYZ");
    pressTool("Vorlauf");
    const auto [upAt, upFoot] =
        offRaster(at(3, -2, 0), V(13, 0, 0), 0, [](const V& c) { return c.y == -2 * metre && c.z == 0; });
    click(upAt);
    doubleClick(upAt);
    EXPECT_EQ(cursor(), upFoot) << "the start stays where the cursor showed it, not (" << cursor().x << ", "
                                << cursor().y << ", " << cursor().z << ")";
    const V upTop = upFoot + at(0, 0, 1.1);
    moveTo(upFoot + at(0, 0, 0.5));
    click(upTop);
    doubleClick(upTop);
    pressTool("Frei");
    screenshot("house_up");

    // Plugs on the main's ends and the branch's in the plan, and on the tops of the risers and of the pipe up in
    // the isometric view.
    look("Draufsicht");
    closeWith("Blindstopfen", {at(4, -2, 0), at(4, -2.2, 0), at(0, -1, 0)});
    look("Isometrie");
    closeWith("Blindstopfen", {upTop, riserTop, riserTop + at(0, -0.2, 0)});

    // The upper floor alone, from 2 m to 5 m, as the view dialog sets it: in the plan the upper pair's ends lie
    // over the main, which is not shown now, and floor ends go on them.
    look("Draufsicht");
    heights("2", "5");

    // What was drawn, as it is stored. The pipes between two points along one line, end to end, cover it from
    // `from` to `to` without a gap.
    const auto covers = [&](V from, V to) {
        const V way = to - from;
        std::vector<std::pair<std::int64_t, std::int64_t>> pieces;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            const V a = e->open(0).aPos - from, b = e->open(1).aPos - from;
            // On the line: each end a multiple of the way, along it.
            const auto along = [&](const V& p) -> std::optional<std::int64_t> {
                const std::int64_t len =
                    std::int64_t(way.x) * way.x + std::int64_t(way.y) * way.y + std::int64_t(way.z) * way.z;
                const std::int64_t dot =
                    std::int64_t(p.x) * way.x + std::int64_t(p.y) * way.y + std::int64_t(p.z) * way.z;
                const V back =
                    V(std::int32_t(std::int64_t(way.x) * dot / len), std::int32_t(std::int64_t(way.y) * dot / len),
                      std::int32_t(std::int64_t(way.z) * dot / len));
                if (back != p)
                    return std::nullopt;
                return dot;
            };
            const auto s = along(a), t = along(b);
            if (s && t)
                pieces.emplace_back(std::min(*s, *t), std::max(*s, *t));
        }
        std::sort(pieces.begin(), pieces.end());
        std::int64_t reached = 0;
        const std::int64_t end =
            std::int64_t(way.x) * way.x + std::int64_t(way.y) * way.y + std::int64_t(way.z) * way.z;
        for (const auto& [s, t] : pieces)
            if (s == reached && t > s)
                reached = t;
        return reached == end;
    };
    closeWith("Bodenende", {upperEnd, upperEnd + at(0, -0.2, 0)});
    screenshot("house_closed");

    const V south = at(0, -0.2, 0);
    for (const auto& [kind, n] : {std::pair{pipecalc::RcElem_ROOT, 1u}, std::pair{pipecalc::RcElem_RHK, 6u},
                                  std::pair{pipecalc::RcElem_RVE, 12u}, std::pair{pipecalc::RcElem_RHKE, 1u},
                                  std::pair{pipecalc::RcElem_RVEE, 1u}, std::pair{pipecalc::RcElem_RBL, 6u},
                                  std::pair{pipecalc::RcElem_RBO, 2u}})
        EXPECT_EQ(all(std::uint32_t(kind)).size(), n) << "elements of kind " << kind << "\n" << dump();
    ZqElementsABC_t_* source = all(pipecalc::RcElem_ROOT).front();
    EXPECT_EQ(source->open(0).aPos, root);
    EXPECT_EQ(source->open(1).aPos, root + south);
    // Each line as drawn: the 45° legs, the mains, the branch, the risers, the upper pair and the pipe up, both
    // pipes of a pair. The risers, the upper pair and the pipe up keep the coordinates of their starts between
    // the raster steps.
    const std::pair<V, V> lines[] = {{root, at(-5, -2, 0)},
                                     {root + south, at(-5, -2.2, 0)},
                                     {at(-5, -2, 0), at(4, -2, 0)},
                                     {at(-5, -2.2, 0), at(4, -2.2, 0)},
                                     {at(0, -2, 0), at(0, -1, 0)},
                                     {riserFoot, riserTop},
                                     {riserFoot + south, riserTop + south},
                                     {upperStart, upperEnd},
                                     {upperStart + south, upperEnd + south},
                                     {upFoot, upTop}};
    for (const auto& [from, to] : lines)
        EXPECT_TRUE(covers(from, to)) << "pipes from (" << from.x << ", " << from.y << ", " << from.z << ") to ("
                                      << to.x << ", " << to.y << ", " << to.z << ")\n"
                                      << dump();
    // Only the legs from the root lean; every other pipe runs along an axis.
    for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
        const V d = e->open(1).aPos - e->open(0).aPos;
        const int axes = (d.x != 0) + (d.y != 0) + (d.z != 0);
        const bool leg = e->open(0).aPos == root || e->open(0).aPos == root + south;
        EXPECT_EQ(axes, leg ? 2 : 1) << "pipe " << e->getId() << "\n" << dump();
    }
    // The branch starts at a tee that joins the two supply pipes met in line.
    ZqElementsABC_t_* branch = pipeBetween(at(0, -2, 0), at(0, -1, 0));
    ASSERT_TRUE(branch) << dump();
    ZqElementsABC_t_* tee = branch->open(branch->open(0).aPos == at(0, -2, 0) ? 0 : 1).pNeighbour;
    EXPECT_TRUE(tee) << "the branch joins the pipes it starts at\n" << dump();
    if (tee) {
        EXPECT_EQ(tee->getKind(), std::uint32_t(pipecalc::RcElem_RT)) << dump();
        std::vector<std::int32_t> sides;
        for (std::uint16_t n = 0; n < tee->getOpenCount(); ++n)
            if (ZqElementsABC_t_* other = tee->open(n).pNeighbour; other && other != branch)
                for (std::uint16_t k = 0; k < 2; ++k)
                    if (other->open(k).aPos != at(0, -2, 0) && other->open(k).aPos.y == -2 * metre)
                        sides.push_back(other->open(k).aPos.x > 0 ? 1 : -1);
        std::sort(sides.begin(), sides.end());
        EXPECT_EQ(sides, (std::vector<std::int32_t>{-1, 1})) << "the tee holds the pipes west and east\n" << dump();
    }
    // Every radiator is joined on both sides to a strand that reaches the net, the upper three on the upper floor.
    std::size_t upstairs = 0;
    for (ZqElementsABC_t_* radiator : all(pipecalc::RcElem_RHK)) {
        upstairs += radiator->open(0).aPos.z > upperStart.z ? 1 : 0;
        for (std::uint16_t n = 0; n < 2; ++n) {
            ZqElementsABC_t_* e = radiator->open(n).pNeighbour;
            ASSERT_TRUE(e) << "radiator " << radiator->getId() << "\n" << dump();
            std::uint16_t open = e->getOpenNumberOf(radiator->getId());
            EXPECT_FALSE(pipecalc::RcModeConnect_t_::followStrand(e, open))
                << "radiator " << radiator->getId() << " strand " << n << "\n"
                << dump();
        }
    }
    EXPECT_EQ(upstairs, 3u) << dump();
    // Plugs and floor ends sit on the ends they were put on.
    const std::pair<V, std::uint32_t> ends[] = {
        {at(4, -2, 0), pipecalc::RcElem_RBL}, {at(4, -2.2, 0), pipecalc::RcElem_RBL},
        {at(0, -1, 0), pipecalc::RcElem_RBL}, {upTop, pipecalc::RcElem_RBL},
        {riserTop, pipecalc::RcElem_RBL},     {riserTop + south, pipecalc::RcElem_RBL},
        {upperEnd, pipecalc::RcElem_RBO},     {upperEnd + south, pipecalc::RcElem_RBO}};
    for (const auto& [point, kind] : ends) {
        std::size_t joined = 0;
        for (ZqElementsABC_t_* e : all(kind))
            joined += e->open(0).aPos == point && e->open(0).pNeighbour ? 1 : 0;
        EXPECT_EQ(joined, 1u) << "kind " << kind << " at (" << point.x << ", " << point.y << ", " << point.z << ")\n"
                              << dump();
    }

    // Saved and opened in a new window, every element keeps its points and the neighbour at each of its openings,
    // and each link is named back by the neighbour at the same place.
    pressTool("Frei");
    const std::map<std::uint32_t, Stored> drawn = stored();
    pressTool("Speichern");
    startEditor();
    const std::map<std::uint32_t, Stored> reopened = stored();
    EXPECT_EQ(describe(reopened), describe(drawn));
    for (const auto& [id, e] : reopened)
        for (std::size_t n = 0; n < e.points.size(); ++n) {
            if (!e.neighbours[n])
                continue;
            const auto other = reopened.find(e.neighbours[n]);
            ASSERT_NE(other, reopened.end()) << "element " << id << " opening " << n;
            bool back = false;
            for (std::size_t k = 0; k < other->second.points.size(); ++k)
                back = back || (other->second.neighbours[k] == id && other->second.points[k] == e.points[n]);
            // A valve sits on its pipe, between the pipe's ends, and the pipe names no neighbour there.
            if (e.kind == pipecalc::RcElem_RVE && other->second.kind == pipecalc::RcElem_RR)
                back = bldmodel::ZqWqInterface_t_::distpntline(e.points[n], other->second.points[0],
                                                               other->second.points[1]) < 1;
            EXPECT_TRUE(back) << "element " << id << " opening " << n << " names " << e.neighbours[n]
                              << ", which does not name it back there";
        }

    // "Geschosse": a net opens with every height shown; the range typed in the view dialog shows what lies in it,
    // and "Alle" every height again, as the view dialog then says too.
    bldmodel::Zq3dData_t_& document = view().document();
    auto* storeys = window->findChild<QComboBox*>("storeys");
    ASSERT_TRUE(storeys);
    EXPECT_TRUE(document.getFlag(bldmodel::Zq3dData_t_::AllVisible));
    EXPECT_EQ(storeys->currentText(), "Alle");
    look("Draufsicht");
    heights("2", "5");
    EXPECT_EQ(document.getLowerVisible(), 2 * metre);
    EXPECT_EQ(document.getUpperVisible(), 5 * metre);
    EXPECT_EQ(storeys->currentText(),
              QLocale().toString(2.0, 'f', 2) + " m bis " + QLocale().toString(5.0, 'f', 2) + " m");
    const auto shownAt = [&](bool all) {
        view().container().currentMode()->undraw();
        std::ostringstream wrong;
        for (ZqElementsABC_t_* e : view().container().elements()) {
            if (!e->getId())
                continue;
            bool below = true, within = true;
            for (std::uint16_t n = 0; n < e->getOpenCount(); ++n) {
                below = below && e->open(n).aPos.z < 2 * metre;
                within = within && e->open(n).aPos.z >= 2 * metre && e->open(n).aPos.z < 5 * metre;
            }
            const bool shown = e->isVisible(document, -1);
            if ((all || within) && !shown)
                wrong << "element " << e->getId() << " is not shown\n";
            if (!all && below && shown)
                wrong << "element " << e->getId() << " of kind " << e->getKind() << " below the range is shown\n";
        }
        return wrong.str();
    };
    EXPECT_EQ(shownAt(false), "");
    screenshot("house_upper_floor");
    clickWidget(storeys);
    xdo({"key", "Home"});
    xdo({"key", "Return"});
    QTest::qWait(100);
    EXPECT_EQ(storeys->currentText(), "Alle");
    EXPECT_TRUE(document.getFlag(bldmodel::Zq3dData_t_::AllVisible)) << "\"Alle\" shows every height";
    EXPECT_EQ(shownAt(true), "");
    bool every = false, done = false;
    whenDialogOpens([&](QDialog& dialog) {
        every = dialog.findChild<QCheckBox*>("ViewAll")->isChecked();
        clickWidget(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
        done = true;
    });
    chooseMenu("Ansicht", "Ansicht…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_TRUE(every) << "the view dialog shows \"Alle Höhen zeigen\" ticked";

    // Flags: the new window has them switched on but shows none until the lines of a kind are ticked; then the
    // pipes' and radiators' flags come, clear of one another. "Beschriftung neu setzen…" places them anew as one
    // undo step.
    const auto flags = [&] {
        view().container().currentMode()->undraw();
        const std::int16_t index = document.getInfoRectIndex();
        std::vector<std::pair<std::uint32_t, bldmodel::ZqRect_t_>> boxes;
        for (ZqElementsABC_t_* e : view().container().elements()) {
            const bldmodel::ZqWinData_t_& shown = e->winData(document);
            for (std::int16_t k = 0; bldmodel::ZqRect_t_* r = e->getInscriptionRect(k, index); ++k)
                if (r->isJustified() && k < 2 && !shown.aInscriptions[k].aLines.empty())
                    boxes.emplace_back(e->getId(), *r);
        }
        return boxes;
    };
    pressTool("Frei");
    EXPECT_TRUE(flags().empty()) << "no kind is ticked in a new window";
    QStringList kinds;
    done = false;
    whenDialogOpens([&](QDialog& dialog) {
        auto* tree = dialog.findChild<QTreeWidget*>("flagTree");
        auto* on = dialog.findChild<QCheckBox*>("flagsVisible");
        ASSERT_TRUE(tree && on);
        if (!on->isChecked()) {
            pointAt(on->mapToGlobal(QPoint(on->height() / 2, on->height() / 2)));
            xdo({"click", "1"});
        }
        for (int t = 0; t < tree->topLevelItemCount(); ++t) {
            QTreeWidgetItem* item = tree->topLevelItem(t);
            kinds << item->text(0);
            if (QStringList{"Vorlauf", "Rücklauf", "Heizkörper"}.contains(item->text(0)) &&
                item->checkState(0) != Qt::Checked) {
                tree->scrollToItem(item);
                pointAt(tree->viewport()->mapToGlobal(tree->visualItemRect(item).center()));
                xdo({"click", "1"});
                xdo({"key", "space"});
            }
        }
        screenshot("house_flag_kinds");
        clickWidget(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        done = true;
    });
    chooseMenu("Ansicht", "Beschriftung…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, 10000));
    QTest::qWait(100);
    screenshot("house_flags");
    const auto boxes = flags();
    EXPECT_GE(boxes.size(), 6u) << "the flags of the ticked kinds show; kinds: " << kinds.join(", ").toStdString();
    for (auto a = boxes.begin(); a != boxes.end(); ++a)
        for (auto b = std::next(a); b != boxes.end(); ++b)
            EXPECT_FALSE(a->second.intersect(b->second))
                << "the flags of " << a->first << " and " << b->first << " overlap";
    for (ZqElementsABC_t_* pipe : all(pipecalc::RcElem_RR)) {
        const bldmodel::ZqPoint_t_ a = document.projectionStandard(pipe->open(0).aPos);
        const bldmodel::ZqPoint_t_ b = document.projectionStandard(pipe->open(1).aPos);
        for (const auto& [id, box] : boxes)
            EXPECT_FALSE(bldmodel::ZqWqInterface_t_::meetsWindow({box.x1, box.y1}, {box.x2, box.y2}, a, b))
                << "the flag of " << id << " lies across pipe " << pipe->getId();
    }
    const std::size_t steps = view().container().undoStack().getCount();
    done = false;
    whenDialogOpens([&](QDialog& dialog) {
        clickWidget(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        done = true;
    });
    chooseMenu("Ansicht", "Beschriftung neu setzen…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activeModalWidget(); }, 10000));
    QTest::qWait(100);
    EXPECT_EQ(view().container().undoStack().getCount(), steps + 1) << "placing the flags anew is one undo step";
    pressTool("&Rückgängig");
    EXPECT_EQ(view().container().undoStack().getCount(), steps);
    EXPECT_EQ(describe(stored()), describe(drawn)) << "the undo leaves the net as drawn";
}

}  // namespace
