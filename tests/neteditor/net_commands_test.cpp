/// The net commands of the editor's window on the example net: what "Berechnen" does when the root choice is
/// cancelled, what "Prüfen" finds, and where the message list leads.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "example_window.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"
#include "netview/mask_form.h"
#include "netview/shown_kinds.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/net/link_container.h"
#include "platform/forms/layout_check.h"
#include "support/support.h"
#include "uikit/messages/error_list_view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <map>

namespace neteditor {
namespace {

using bldmodel::ZqElementsABC_t_;

class NetCommands : public ExampleWindow {
protected:
    QString outcome() { return window.findChild<QLabel*>("outcome")->text(); }
    void trigger(const char* action) { window.findChild<QAction*>(action)->trigger(); }
    std::vector<ZqElementsABC_t_*> all(std::uint32_t kind) {
        std::vector<ZqElementsABC_t_*> found;
        for (ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == kind)
                found.push_back(e);
        return found;
    }
    /// A second root, passive and linked to nothing, 5 m beside the first, so that a calculation asks which.
    void addSecondRoot() {
        ZqElementsABC_t_* first = all(pipecalc::RcElem_ROOT).front();
        ZqElementsABC_t_* second = first->clone();
        second->setId(view().container().elements().getMaxId() + 1);
        second->setMutant(0);
        for (std::uint16_t n = 0; n < second->getOpenCount(); ++n) {
            second->open(n).resetNeighbour();
            second->open(n).aPos.x += 10000;
        }
        view().container().elements().add(second);
    }
    /// A copy of the first element of a kind, 20 m away and joined to nothing.
    ZqElementsABC_t_* looseCopy(std::uint32_t kind) {
        ZqElementsABC_t_* loose = all(kind).front()->clone();
        loose->setId(view().container().elements().getMaxId() + 1);
        for (std::uint16_t n = 0; n < loose->getOpenCount(); ++n) {
            loose->open(n).resetNeighbour();
            loose->open(n).aPos.y += 20000;
        }
        view().container().elements().add(loose);
        return loose;
    }
    /// Joins the first opening of `e` to the first opening of the root `root`, where that lies.
    static void hangOn(ZqElementsABC_t_* e, ZqElementsABC_t_* root) {
        e->open(0).aPos = root->open(0).aPos;
        e->open(0).aOpenX = -root->open(0).aOpenX;
        e->open(0).aOpenY = root->open(0).aOpenY;
        e->open(0).setNeighbour(root);
        root->open(0).setNeighbour(e);
    }
    /// Answers the root choice of the next calculation with the first root.
    static void acceptNextDialog() {
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                static_cast<QDialog*>(dialog)->accept();  // as its save button does
        });
    }
    /// The texts of the message list, row by row.
    QStringList messages() {
        auto& grid = window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd();
        QStringList texts;
        for (int row = 0; row < grid.engine().sheet().rowCount(); ++row)
            texts << grid.engine().fetch({1, row}).text().trimmed();
        return texts;
    }
    /// Takes an elbow out of the net: the two pipes it joined end open there.
    void openAnElbow() {
        ZqElementsABC_t_* elbow = all(pipecalc::RcElem_RGLA).back();
        for (std::uint16_t n = 0; n < elbow->getOpenCount(); ++n)
            if (ZqElementsABC_t_* pipe = elbow->open(n).pNeighbour)
                for (std::uint16_t m = 0; m < pipe->getOpenCount(); ++m)
                    if (pipe->open(m).pNeighbour == elbow)
                        pipe->open(m).resetNeighbour();
        view().container().elements().remove(elbow, true);
    }
    /// Answers the next modal dialog with "Abbrechen"; true afterwards when one came.
    std::shared_ptr<bool> cancelNextDialog() {
        auto came = std::make_shared<bool>(false);
        QTimer::singleShot(0, [came] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                *came = true;
                dialog->reject();
            }
        });
        return came;
    }

    /// An element of `kind` hung from a second root belongs to that root's net, however far it lies from this one; a
    /// copy joined to nothing is named by the check and by the calculation, which leaves it out and goes on. Gives its
    /// id.
    std::uint32_t warnsOfALooseOneButNotOfAnotherRootsNet(std::uint32_t kind) {
        addSecondRoot();
        hangOn(looseCopy(kind), all(pipecalc::RcElem_ROOT).back());
        const std::uint32_t loose = looseCopy(kind)->getId();
        const QString named = QStringLiteral("Element %1 ist nicht angeschlossen").arg(loose);
        trigger("checkNet");
        EXPECT_EQ(outcome(), "Das Netz hat 1 Meldung.");
        EXPECT_EQ(messages(), QStringList{named});
        // The calculation asks which root; the one it offers is taken.
        acceptNextDialog();
        trigger("calculate");
        EXPECT_EQ(outcome(), "Die Berechnung hat 1 Meldung.");
        EXPECT_EQ(messages(), QStringList{named});
        EXPECT_TRUE(view().container().elements().getFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated));
        return loose;
    }
};

TEST_F(NetCommands, ACancelledRootChoiceCalculatesNothingAndChangesNothing) {
    addSecondRoot();
    view().container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
    // What an earlier calculation ended with does not stay as if it were this one's.
    window.findChild<QLabel*>("outcome")->setText("Die Berechnung ist ohne Meldungen abgeschlossen.");
    const auto came = cancelNextDialog();
    trigger("calculate");
    EXPECT_TRUE(*came) << "the calculation asks which root";
    EXPECT_FALSE(view().container().getFlag(bldmodel::ZqDataContainer_t_::Changed));
    EXPECT_EQ(outcome(), "");
    EXPECT_FALSE(view().container().elements().getFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated));
    for (ZqElementsABC_t_* root : all(pipecalc::RcElem_ROOT))
        EXPECT_EQ(static_cast<pipecalc::RcElementsABC_t_*>(root)->Ideal, 0.0F) << "root " << root->getId();
}

TEST_F(NetCommands, ACancelledRootChoiceLeavesNoMessageOfTheRunBeforeAsIfItWereItsOwn) {
    openAnElbow();
    trigger("calculate");
    ASSERT_FALSE(messages().isEmpty());
    ASSERT_TRUE(outcome().startsWith("Die Berechnung hat ")) << outcome().toStdString();
    addSecondRoot();
    const auto came = cancelNextDialog();
    trigger("calculate");
    ASSERT_TRUE(*came) << "the calculation asks which root";
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(outcome(), "");
}

TEST_F(NetCommands, AFailedCalculationDoesNotLeaveTheLastSuccessOnTheStatusLine) {
    trigger("calculate");
    ASSERT_EQ(outcome(), "Die Berechnung ist ohne Meldungen abgeschlossen.");
    // A demand whose mass flow lies beyond what the calculation holds stops it with an error that names the
    // radiator, not with an internal check.
    auto* radiator = static_cast<pipecalc::RcElementsABC_t_*>(all(pipecalc::RcElem_RHK).front());
    radiator->getRadiatorData()->Qbed = 1e20F;
    trigger("calculate");
    EXPECT_EQ(outcome(), "Die Berechnung hat 2 Meldungen.");
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], "Die Berechnung ist fehlerhaft");
    EXPECT_TRUE(messages()[1].startsWith(QStringLiteral("Element %1: Massenstrom ").arg(radiator->id())))
        << messages()[1].toStdString();
}

TEST_F(NetCommands, ATemperatureOutOfRangeOfThePreSizingLeadsToTheSupplyStart) {
    // The pre-sizing gives the supply temperature first and the supply start element after it.
    auto* root = static_cast<pipecalc::RcROOT_t_*>(all(pipecalc::RcElem_ROOT).front());
    root->net.tVor = root->net.tRue;
    trigger("calculate");
    const QRegularExpression shown(QStringLiteral("^Temperatur %1 °C außerhalb des zulässigen Bereichs \\((\\d+)\\)$")
                                       .arg(netview::showMaskCell(core::Variant(root->net.tRue))));
    const QStringList texts = messages();
    const auto row = int(texts.indexOf(shown));
    ASSERT_GE(row, 0) << texts.join(" | ").toStdString();
    const std::uint32_t start = shown.match(texts[row]).captured(1).toUInt();
    ASSERT_NE(view().container().elements().getElem(start), nullptr);

    view().container().selected().clear();
    Q_EMIT window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd().OnDClicked(1, row, false);
    EXPECT_EQ(view().container().selected().getCount(), 1);
    EXPECT_TRUE(view().container().selected().isInList(start));
}

TEST_F(NetCommands, AHugeNumberInAMessageReadsAsInTheDataForm) {
    auto* radiator = static_cast<pipecalc::RcElementsABC_t_*>(all(pipecalc::RcElem_RHK).front());
    radiator->getRadiatorData()->Qbed = 1.5e20F;
    trigger("calculate");
    const QStringList texts = messages();
    const QRegularExpression mass(QStringLiteral("^Element %1: Massenstrom (\\S+) kg/s .*").arg(radiator->id()));
    const auto row = texts.indexOf(mass);
    ASSERT_GE(row, 0) << texts.join(" | ").toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d,\\d+e\\d+$").match(mass.match(texts[row]).captured(1)).hasMatch())
        << texts[row].toStdString();
}

TEST_F(NetCommands, TheCheckFindsWhatTheCalculationRefusesAndKeepsTheResults) {
    trigger("calculate");
    ASSERT_EQ(outcome(), "Die Berechnung ist ohne Meldungen abgeschlossen.");
    auto* pipe = static_cast<pipecalc::RcElementsABC_t_*>(all(pipecalc::RcElem_RR).front());
    const float mass = pipe->Ideal;
    ASSERT_GT(mass, 0.0F);
    trigger("checkNet");
    EXPECT_EQ(outcome(), "Das Netz hängt richtig zusammen.");
    EXPECT_EQ(pipe->Ideal, mass) << "the check leaves the results of the calculation";

    openAnElbow();
    trigger("checkNet");
    EXPECT_NE(outcome(), "Das Netz hängt richtig zusammen.");
    EXPECT_TRUE(messages().filter("Schleife oder offenes Rohrende").size() == 1)
        << messages().join(" | ").toStdString();
    trigger("calculate");
    EXPECT_TRUE(messages().filter("Schleife oder offenes Rohrende").size() == 1)
        << messages().join(" | ").toStdString();
}

TEST_F(NetCommands, TheCheckAndTheCalculationWarnOfARadiatorThatNoPipeJoins) {
    warnsOfALooseOneButNotOfAnotherRootsNet(pipecalc::RcElem_RHK);
}

TEST_F(NetCommands, TheCheckAndTheCalculationWarnOfAPipeThatNoRootReaches) {
    const std::uint32_t stray = warnsOfALooseOneButNotOfAnotherRootsNet(pipecalc::RcElem_RR);
    ASSERT_FALSE(HasFailure());
    // A double click on the message finds the pipe.
    view().container().selected().clear();
    Q_EMIT window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd().OnDClicked(1, 0, false);
    EXPECT_EQ(view().container().selected().getCount(), 1);
    EXPECT_TRUE(view().container().selected().isInList(stray));
}

TEST_F(NetCommands, ADoubleClickedMessageSelectsItsElementAndF1DescribesIt) {
    openAnElbow();
    trigger("calculate");
    auto& grid = window.findChild<uikit::CzqErrListView*>()->m_ZqTreGrd();
    const QStringList texts = messages();
    const auto row = int(texts.indexOf(QRegularExpression(".*Schleife oder offenes Rohrende.*")));
    ASSERT_GE(row, 0) << texts.join(" | ").toStdString();
    const std::uint32_t named = QRegularExpression("Element (\\d+)").match(texts[row]).captured(1).toUInt();
    ASSERT_NE(view().container().elements().getElem(named), nullptr);

    Q_EMIT grid.OnDClicked(1, row, false);
    EXPECT_EQ(view().container().selected().getCount(), 1);
    EXPECT_TRUE(view().container().selected().isInList(named));
    EXPECT_TRUE(view().container().hasSelected());
    EXPECT_EQ(window.findChild<netview::MaskForm*>()->element(), named) << "its data are shown";

    // A message about the whole net names none; the selection stays.
    const auto whole = int(texts.indexOf("Die Berechnung ist fehlerhaft"));
    ASSERT_GE(whole, 0);
    Q_EMIT grid.OnDClicked(1, whole, false);
    EXPECT_TRUE(view().container().selected().isInList(named));
    EXPECT_EQ(outcome(), "Die Meldung nennt kein Element.");

    // F1 on the message tells what it means and what helps; the suite's help is not opened.
    grid.engine().gotoCell({1, row});
    core::RecordingUi& ui = testing_support::ui();
    ui.messages.clear();
    QWidget* keys = grid.focusProxy() ? grid.focusProxy() : &grid;
    QTest::keyClick(keys, Qt::Key_F1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages.front().text.contains("Blindstopfen")) << ui.messages.front().text.toStdString();
    EXPECT_TRUE(ui.helpTopics.isEmpty());
}

TEST_F(NetCommands, ATurnedViewClosedWithSavingReopensAsItWasLeft) {
    view().setProjectionKind(bldmodel::ZqProjection_Isometrie, 30, 0);
    trigger("move_movefree");
    // Zoomed in about a point off the middle: neither the fit to the net nor the one to its floor plan gives it.
    view().zoomBy(1.7f, QPointF(120, 90));
    const bldmodel::ZqPoint_t_ corner{0, 0};
    const QPointF shown = view().toPixel(corner);
    view().refresh();
    const std::size_t drawn = view().store().finalCount();
    view().container().setChanged(true);
    testing_support::ui().answers.push_back(core::Answer::Yes);
    ASSERT_TRUE(window.close());
    MainWindow again;
    ASSERT_TRUE(again.openNet(base));
    const bldmodel::Zq3dData_t_& document = again.view().document();
    EXPECT_EQ(document.getProjection(), bldmodel::ZqProjection_Isometrie);
    EXPECT_FLOAT_EQ(document.getAlpha(), 30);
    EXPECT_EQ(document.getMoveMode(), bldmodel::ZqMove_freeXY);
    EXPECT_TRUE(again.findChild<QAction*>("move_movefree")->isChecked()) << "the tool bar shows it";
    const QPointF reopened = again.view().toPixel(corner);
    EXPECT_LE((reopened - shown).manhattanLength(), 1.0)
        << "at the zoom it was left at: " << reopened.x() << "," << reopened.y() << " instead of " << shown.x() << ","
        << shown.y();
    EXPECT_EQ(again.view().store().finalCount(), drawn) << "the floor plan is drawn with the net";
}

TEST_F(NetCommands, PlacingTheFlagsAnewWithNoneInSightSaysSoAndOtherwiseIsOneUndoStep) {
    const auto placeAnew = [this] {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->accept();
        });
        trigger("flagMove");
    };
    // A new window shows no element kind's flag.
    if (!view().container().installationInfo().bVisible)
        view().link().invertFlags();
    const std::size_t steps = view().container().undoStack().getCount();
    placeAnew();
    EXPECT_EQ(view().container().undoStack().getCount(), steps);
    EXPECT_TRUE(outcome().contains("keine Beschriftung")) << outcome().toStdString();

    netview_tests::showEveryKind(view());
    view().refresh();
    placeAnew();
    EXPECT_EQ(view().container().undoStack().getCount(), steps + 1) << "the flags went to their places as one step";
    EXPECT_FALSE(outcome().contains("keine Beschriftung")) << outcome().toStdString();
}

TEST_F(NetCommands, PlacingTheFlagsAnewFromAfarSaysHowManyAreLeftOutUntilNoneIs) {
    const auto placeAnew = [this] {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->accept();
        });
        trigger("flagMove");
    };
    netview_tests::showEveryKind(view());
    if (!view().container().installationInfo().bVisible)
        view().link().invertFlags();
    view().zoomAll();
    const float fitted = view().document().getZoom();
    view().zoomBy(0.4f);
    placeAnew();
    const std::size_t left = view().document().flagsLeftOut();
    ASSERT_GT(left, 1u) << "seen from afar, the flags of the example net want more room than lies near them";
    EXPECT_EQ(outcome(), QStringLiteral("%1 Beschriftungen haben bei diesem Maßstab keinen Platz und fehlen; "
                                        "„Vergrößern“ zeigt sie.")
                             .arg(left));
    // Zoomed in until every flag finds its room, the line gives way.
    view().zoomBy(8 * fitted / view().document().getZoom());
    placeAnew();
    ASSERT_EQ(view().document().flagsLeftOut(), 0u);
    EXPECT_EQ(outcome(), QString());
}

TEST_F(NetCommands, ATurnedViewOfAnUnchangedNetIsKeptAtTheCloseThatAsksNothing) {
    view().setProjectionKind(bldmodel::ZqProjection_Isometrie, 30, 0);
    ASSERT_FALSE(view().container().getFlag(bldmodel::ZqDataContainer_t_::Changed));
    const auto netBytes = [this] {
        QFile file(base + "_rcd.zq3");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray netBefore = netBytes();
    core::RecordingUi& ui = testing_support::ui();
    ui.messages.clear();
    ASSERT_TRUE(window.close());
    EXPECT_TRUE(ui.messages.empty()) << "an unchanged net closes without a question";
    EXPECT_EQ(netBytes(), netBefore) << "the net file is left as it was";
    MainWindow again;
    ASSERT_TRUE(again.openNet(base));
    EXPECT_EQ(again.view().document().getProjection(), bldmodel::ZqProjection_Isometrie);
    EXPECT_FLOAT_EQ(again.view().document().getAlpha(), 30);
}

TEST_F(NetCommands, NewAndOpenStartInTheFolderOfTheNets) {
    for (const QString menu : {"&Neu…", "Ö&ffnen…"}) {
        SCOPED_TRACE(menu.toStdString());
        QAction* action = nullptr;
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == menu)
                action = a;
        ASSERT_TRUE(action);
        auto folder = std::make_shared<QString>();
        QTimer::singleShot(0, [folder] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                *folder = dialog->directory().absolutePath();
                dialog->reject();
            }
        });
        action->trigger();
        EXPECT_EQ(*folder, QFileInfo(base).absolutePath());
    }
}

// "Datei" > "DXF-Export…" asks for the file, proposing one beside the net under its name, and writes the calculated
// net there with its pipes on their sides' layers; a cancelled question writes nothing.
TEST_F(NetCommands, TheFileMenuExportsTheNetAsADrawingWhereTheUserChooses) {
    auto* action = window.findChild<QAction*>("exportDxf");
    ASSERT_TRUE(action);
    const QString chosen = testing_support::tempPath("Zeichnungen/Haus-Netz.dxf");
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    trigger("calculate");  // which gives each pipe its side
    ASSERT_EQ(outcome(), "Die Berechnung ist ohne Meldungen abgeschlossen.");
    core::RecordingUi& ui = testing_support::ui();
    ui.messages.clear();
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        auto proposed = std::make_shared<QString>();
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            *proposed = dialog->selectedFiles().value(0);
            if (!accept)
                return dialog->reject();
            dialog->selectFile(chosen);
            static_cast<QDialog*>(dialog)->accept();  // as its save button does
        });
        action->trigger();
        EXPECT_EQ(QFileInfo(*proposed).absoluteFilePath(), QFileInfo(base + "_rc.dxf").absoluteFilePath());
        EXPECT_FALSE(QFile::exists(base + "_rc.dxf"));
        ASSERT_EQ(QFile::exists(chosen), accept);
        // A written file is told of as a save is; a cancel leaves the word that stood.
        EXPECT_EQ(outcome(),
                  accept ? "Die DXF-Datei wurde geschrieben." : "Die Berechnung ist ohne Meldungen abgeschlossen.");
    }
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    std::map<QString, int> pipeLines;
    QByteArray entity;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        if (lines[i].trimmed() == "0")
            entity = lines[i + 1].trimmed();
        else if (entity == "LINE" && lines[i].trimmed() == "8")
            ++pipeLines[QString::fromLatin1(lines[i + 1].trimmed())];
    }
    EXPECT_GT(pipeLines["ZQ-PIPE-HOT"], 0);
    EXPECT_GT(pipeLines["ZQ-PIPE-COLD"], 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(NetCommands, EachKindsDataFormFitsTheDockWithoutCuttingACaption) {
    std::map<std::uint32_t, std::uint32_t> oneOfEachKind;
    for (ZqElementsABC_t_* e : view().container().elements())
        if (dynamic_cast<pipecalc::RcElementsABC_t_*>(e))
            oneOfEachKind.emplace(e->getKind(), e->getId());
    auto* form = window.findChild<netview::MaskForm*>();
    // The window on a screen of 1280 x 800 and of 1024 x 768.
    for (const QSize size : {QSize(1280, 770), QSize(1024, 738)}) {
        window.resize(size);
        QApplication::processEvents();
        for (const auto& [kind, id] : oneOfEachKind) {
            form->showElement(id);
            // The form lays itself out through posted events, and a wrapped caption asks for its height on the way:
            // what is still cut once they are done stays cut.
            const bool fits = QTest::qWaitFor([&] { return forms::layoutFaults(*form).isEmpty(); }, 2000);
            EXPECT_TRUE(fits) << forms::layoutFaults(*form).join(", ").toStdString() << ": kind " << kind << ", "
                              << size.width();
            for (auto* line : form->findChildren<QLineEdit*>())
                EXPECT_EQ(line->cursorPosition(), 0) << "a long value shows from its start: kind " << kind;
        }
    }
}

// The view's line and the storey box share the row below the view. With only a storey shown, the longest line the
// view tells in a house is read whole beside a whole storey box on both screens, and the view keeps its height while
// the line grows.
TEST_F(NetCommands, TheViewsLineAndTheStoreyBoxAreReadWholeBesideEachOther) {
    netview::NetView& shown = view();
    bldmodel::Zq3dData_t_& document = shown.document();
    document.resetFlag(bldmodel::Zq3dData_t_::AllVisible);
    document.setVisibleRange(2000, 6000);
    shown.link().initVisibleRangeInStatusBar();
    auto* row = window.findChild<QWidget*>("netStatusBar");
    auto* storeys = window.findChild<QComboBox*>("storeys");
    auto* line = window.findChild<QLabel*>("coordinates");
    ASSERT_TRUE(row && storeys && line);
    const QString range = QLocale().toString(1.0, 'f', 2) + " m bis " + QLocale().toString(3.0, 'f', 2) + " m";
    ASSERT_EQ(storeys->currentText(), range);
    for (const QSize size : {QSize(1280, 770), QSize(1024, 738)}) {
        window.resize(size);
        shown.showDrawInfo(false, false, 0, false, 0, 0, 0, 0, false);
        QApplication::processEvents();
        const int height = shown.height();
        // The cursor 6.5 m up from a pair's start in free space, above the storey.
        shown.setStatusValues({0, 0, 0, 0, 0, 0, -6.2F, -2.3F, 6.5F});
        shown.showDrawInfo(true, false, 6.5F, true, 6.5F, 0, 0, 6.5F, true);
        QApplication::processEvents();
        EXPECT_THAT(forms::layoutFaults(*row), testing::IsEmpty()) << size.width();
        EXPECT_TRUE(line->text().endsWith(QStringLiteral("außerhalb\u00a0des\u00a0sichtbaren\u00a0Bereichs")))
            << line->text().toStdString();
        EXPECT_GE(storeys->width(), storeys->sizeHint().width()) << "the storey box is cut at " << size.width();
        EXPECT_EQ(shown.height(), height) << "the view keeps its height at " << size.width();
    }
}

}  // namespace
}  // namespace neteditor

namespace neteditor {
namespace {

// "Alle" in the storey box shows every height again after a range set in the view dialog: the elements below the
// range are drawn and the box says so.
TEST_F(NetCommands, AllInTheStoreyBoxShowsEveryHeight) {
    netview::NetView& shown = view();
    bldmodel::Zq3dData_t_& document = shown.document();
    document.resetFlag(bldmodel::Zq3dData_t_::AllVisible);
    document.setVisibleRange(4000, 10000);
    shown.link().initVisibleRangeInStatusBar();
    shown.refresh();
    auto* storeys = window.findChild<QComboBox*>("storeys");
    ASSERT_TRUE(storeys);
    ASSERT_NE(storeys->currentText(), "Alle");
    std::size_t hidden = 0;
    for (ZqElementsABC_t_* e : shown.container().elements())
        hidden += e->isVisible(document, -1) ? 0 : 1;
    ASSERT_GT(hidden, 0u) << "the example net has elements below 2 m";

    const int all = storeys->findText("Alle");
    ASSERT_EQ(all, 0);
    storeys->setCurrentIndex(all);
    Q_EMIT storeys->activated(all);
    EXPECT_TRUE(document.getFlag(bldmodel::Zq3dData_t_::AllVisible));
    EXPECT_EQ(storeys->currentText(), "Alle");
    // The cursor's cross stands in the list too; whether it is drawn goes with the pointer, not with the heights.
    for (ZqElementsABC_t_* e : shown.container().elements())
        if (e != document.getMouse()) {
            EXPECT_TRUE(e->isVisible(document, -1)) << "element " << e->getId();
        }
}

}  // namespace
}  // namespace neteditor
