#include "window_fixture.h"

#include "corehub/database/container.h"
#include "energymod/hub/plant_files.h"
#include "energymod/panes/messages.h"
#include "energymod/panes/result_box.h"
#include "energymod/panes/rotated_label.h"
#include "energymod/plant/variant/assessment.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/twips.h"
#include "platform/forms/bar/bar_view.h"
#include "platform/forms/icons.h"
#include "uikit/layout/splitter.h"
#include "uikit/messages/error_list_view.h"

#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>

namespace energymod {
namespace {

using namespace energycalc;
using namespace testing_support;
using testing::ElementsAre;
using testing::IsEmpty;

/// Stands for a container with its pages, and notes what it is told.
class NotingPage final : public Page {
public:
    // The page is the context object of the connection, so the slot ends with the page and a freed
    // one no longer writes to the log. It answers each jump as reached except the one for a
    // missing volume, which lets a test see how an unanswered jump is reported.
    NotingPage(CData_t_& data, const QString& name, QStringList& log) : Page(data, name), log_(log) {
        log_ << "new " + name;
        connect(&data, &CData_t_::OnJumpToError, this, [this](const corelib::CZqErrMsg& message, bool& reached) {
            log_ << QString("jump %1").arg(message.m_lNum);
            reached = message.m_lNum != EVCALC_RE_NO_VOLUMEN;
        });
    }

    // The variant's name is read from the hub during the call, so an entry also proves that the
    // hub stood on the right variant by then. A pending step of the request is taken by moving its
    // index on; the request may be null.
    void Refresh(CShowUC_t_* request) override {
        log_ << "show " + data().Variante()->text("Variante");
        if (request && request->next())
            ++request->m_nIndex;
    }

    void FreeUC() override { log_ << "free " + objectName(); }

private:
    // Belongs to the fixture and is written to until the page is freed, so it has to outlive the
    // page.
    QStringList& log_;
};

// Runs the window with noting pages in place of both containers, and with one command of its own.
class Panes : public EnergyWindow {
protected:
    // The window is a member of the base class and would be destroyed after log, a member of this
    // one. Closing it frees the page, which still writes its "free" entry, so the window has to go
    // while log is alive.
    void TearDown() override { opened.reset(); }

    Features features() override {
        Features own;
        // The factories run long after this loop has ended, so each keeps its own copy of kind.
        for (const PageKind kind : {PageKind::CEVUC4108, PageKind::CEVUC4701})
            own.containers[kind] = [=, this](CData_t_& hub) {
                return std::make_unique<NotingPage>(hub, UCEnumToStr(kind), log);
            };
        own.commands.push_back({Command::Menu::File, {"tDrucken"}, [this](CData_t_&) { log << "print"; }});
        return own;
    }

    int frontTab() const { return window().infoPane().currentIndex(); }

    // Already holds the entries of the opening when a test's body starts; a test that wants only
    // its own steps clears it first.
    QStringList log;
};

// Opening gives the first two entries. The facade of V2 belongs to the same container, which is
// only shown again; the plant node frees it before the other one is made. The tool is found
// although its name is given in capitals, and the page is shown once more after the command.
TEST_F(Panes, AContainerIsKeptUntilANodeOfTheOtherKindIsSelected) {
    tree().store().create({"V2"});
    select(CVLIndizes_t_("V2", evFassade, "Bauteile"));
    select(CVLIndizes_t_("Variante 1", evAnlageH));
    window().ABToolClick("TDRUCKEN");
    EXPECT_THAT(log, ElementsAre("new CEVUC4108", "show Variante 1", "show V2", "free CEVUC4108", "new CEVUC4701",
                                 "show Variante 1", "print", "show Variante 1"));
}

TEST_F(Panes, TheResultBoxFollowsTheVariant) {
    enterHouse(data());
    // Stays without components until the end of the test, where it is selected to see the boxes
    // emptied.
    tree().store().create({"Leer"});
    select(CVLIndizes_t_("Variante 1"));
    EXPECT_EQ(shown("zqtbSPBereWert"), "0,389");
    EXPECT_EQ(shown("zqtbSPZulHWert"), "0,460");
    // The percentage agrees with the two figures above: (0,460 - 0,389) / 0,460 = 0,154 of the
    // limit is left.
    EXPECT_EQ(control<CEVBar>(window(), "CEVBarHT").text(), "15,4 %");
    EXPECT_EQ(control<CEVBar>(window(), "CEVBarQP").text(), "") << "there is no plant";
    // So the primary energy and e_P are not calculated, and their boxes stay empty beside the limit.
    EXPECT_EQ(shown("zqtbJPBereWert"), "");
    EXPECT_EQ(shown("zqeP"), "");
    EXPECT_NE(shown("zqtbJPZulHWert"), "");

    tree().store().create({.m_sVariante = "Variante 1", .m_sTrinkwasser = "Bad", .m_sHeizung = "EG"});
    tree().ExpandAllNodes();
    data().calcEnEVAll();
    // A minus sign means a negative reserve: with the new strands the primary energy lies above
    // its limit.
    EXPECT_THAT(control<CEVBar>(window(), "CEVBarQP").text(), HasText("-"));
    EXPECT_NE(shown("zqtbJPBereWert"), "");
    EXPECT_NE(shown("zqeP"), "");
    expectTidy(window(), "energy_window");

    // An office building has its primary energy related to the volume, which the unit label at the
    // end of the test must show. The record is written directly; selecting the other node brings
    // the change into the box.
    put(data().Projekt(), {1}, {{"eGebaeudeart", EV_BueroVerwaltung}});
    select(CVLIndizes_t_("Leer"));
    // Without components there is no envelope: H'_T and the limits that follow from A/Ve are no results.
    for (const char* name : {"zqtbSPBereWert", "zqtbSPZulHWert", "zqtbJPZulHWert"})
        EXPECT_EQ(shown(name), "") << name;
    EXPECT_THAT(forms::unitLabelOf(&control(window(), "zqtbJPBereWert"))->text(), HasText("kWh/m³a"));
}

// The figures lie just below a half in the fourth decimal. 104.1074524 gives 104,107, but rounded
// to four decimals first it would be 104,1075 and then 104,108.
TEST_F(Panes, TheResultBoxRoundsAFigureOnceToTheDigitsItShows) {
    enterHouse(data());
    select(CVLIndizes_t_("Variante 1"));
    energycalc::VariantResults results;
    results.envelopeKnown = true;
    results.primaryEnergy = {.specific = 103.3144684, .maximum = 104.1074524, .required = true, .calculated = true};
    results.specificHT = 0.41249996;
    results.maximumHT = 0.46;
    // Emitting the signal by hand brings exactly these figures to the box, with no calculation in
    // between. The boxes are read without settling, so they must be filled before the emit
    // returns.
    Q_EMIT data().onCalcAll(results);
    EXPECT_EQ(shown("zqtbJPBereWert"), "103,314");
    EXPECT_EQ(shown("zqtbJPZulHWert"), "104,107");
    EXPECT_EQ(shown("zqtbSPBereWert"), "0,412");
    EXPECT_EQ(shown("zqtbSPZulHWert"), "0,460");
}

// 0.0125 is 1,25 % and goes to the even 1,2, while 0.0135 is 1,35 % and goes to 1,4. As a float
// 0.0125 is stored slightly above its decimal value and must still count as a half. 0.35951 rounds
// to 36,0, whose zero is dropped.
TEST(ResultBar, ShowsTheReserveToOneDecimalHalvesToEven) {
    const std::pair<float, const char*> cases[] = {{0.2F, "20 %"},     {-0.05F, "-5 %"},     {1.5F, "150 %"},
                                                   {0.351F, "35,1 %"}, {0.35951F, "36 %"},   {0.0125F, "1,2 %"},
                                                   {0.0135F, "1,4 %"}, {-0.0365F, "-3,6 %"}, {0.0005F, ""}};
    CEVBar bar;
    for (const auto& [reserve, text] : cases) {
        // One bar takes the cases in turn, so the last, 0,05 % rounded to zero, also has to clear
        // the text left by the case before it.
        bar.Refresh(reserve);
        EXPECT_EQ(bar.text(), text) << reserve;
    }
}

TEST(RotatedLabel, RunsUpwardsInEightPointCharactersOfItsFontWhateverItsSizeAndAngle) {
    CzqLabel label("Verteilung");
    QFont large = label.font();
    large.setPointSize(14);
    large.setBold(true);
    label.setFont(large);
    label.setWinkel(45);
    QFont eightPoint = large;
    // 160 twips are 8 points, at 20 twips to a point. Setting a pixel size replaces the 14 points,
    // while the bold of the label's font stays.
    eightPoint.setPixelSize(core::toPixels(160));
    const QSize text = QFontMetrics(eightPoint).size(0, "Verteilung");
    // The angle of 45 is kept but has no part in the size, which is that of the level text with
    // width and height exchanged.
    EXPECT_EQ(label.sizeHint(), text.transposed());
    EXPECT_EQ(label.Winkel(), 45);
    EXPECT_EQ(CzqLabel().Caption(), "zqLabel");
    EXPECT_EQ(CzqLabel().Winkel(), 90);
}

TEST_F(Panes, ANewMessageComesForwardAndLeadsToItsPlace) {
    EXPECT_THAT(messages(), testing::Not(IsEmpty()));
    EXPECT_EQ(frontTab(), CEVUCTInfo::MessagesTab) << "the calculation of the node selected on opening found them";
    // A click on a node recalculates, and what that finds comes forward as well.
    window().infoPane().setCurrentIndex(CEVUCTInfo::VariantsTab);
    select(CVLIndizes_t_("Variante 1", evFassade, "Bauteile"));
    EXPECT_EQ(frontTab(), CEVUCTInfo::MessagesTab);

    enterHouse(data());
    data().EVCalc4701().createDefaultStrang("Variante 1", plant::PlantKind::Heating, "Strang 1");
    // A complete house with a heating strand leaves nothing to report, so the missing orientation
    // of row 2 is the only message expected.
    put(data().EVCalc().Didiraz(), {"Variante 1", "Bauteile", 2}, {{"HiRichtu", ZQ_HR_Unbekannt}});
    data().calcEnEVAll();
    EXPECT_THAT(messages(),
                ElementsAre("Geben Sie die Himmelsrichtung an. Variante 'Variante 1', Fassade 'Bauteile', Zeile 2"));
    EXPECT_EQ(frontTab(), CEVUCTInfo::MessagesTab);
    // The tab's sign is that of the worst message.
    const auto imageOf = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    // A single message that is no warning is enough for the error sign.
    const bool anError = std::ranges::any_of(data().ErrList().m_colErrMsg, [](const corelib::CZqErrMsg& message) {
        return message.m_eKind != corelib::ZqErrKindWarning;
    });
    EXPECT_EQ(imageOf(window().infoPane().tabIcon(CEVUCTInfo::MessagesTab)),
              imageOf(forms::icon(anError ? "error" : "warning")));
    expectTidy(window(), "energy_messages");
    grid::GridView& view = window().findChild<uikit::CzqErrListView*>()->m_ZqTreGrd().engine();
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
    // The right edge of a Qt rectangle is its last pixel, hence the 1 added before comparing it
    // with the width.
    EXPECT_EQ(view.cellRect({1, 0}).right() + 1, view.viewport()->width()) << "the text ends where it can be seen";

    // The list is found by its place in the window, so the messages tab must be in front here. The
    // clicks are then in the list's own coordinates.
    QWidget* list = window().childAt(100, 70);
    QTest::mouseClick(list, Qt::LeftButton, {}, {60, 10});
    QTest::mouseDClick(list, Qt::LeftButton, {}, {60, 10});
    QTest::mouseRelease(list, Qt::LeftButton, {}, {60, 10});
    EXPECT_EQ(tree().GetVLIndizesSelNode(), CVLIndizes_t_("Variante 1", evFassade, "Bauteile"));
    // The noting page answers number 10 as reached, which is why no message box follows.
    EXPECT_EQ(log.last(), "jump 10");
    EXPECT_EQ(ui().shown(), "");

    // A second check that finds the same comes forward again.
    window().infoPane().setCurrentIndex(CEVUCTInfo::VariantsTab);
    data().calcEnEVAll();
    EXPECT_EQ(frontTab(), CEVUCTInfo::MessagesTab);

    put(data().EVCalc().Didiraz(), {"Variante 1", "Bauteile", 2}, {{"HiRichtu", ZQ_HR_Sued}});
    data().calcEnEVAll();
    // With no message left, the calculation itself turns the pane back to the tree; nothing here
    // selects that tab.
    EXPECT_EQ(frontTab(), CEVUCTInfo::VariantsTab);

    // A volume of 0 brings the one message that the noting page leaves unanswered, so the jump
    // ends in a message box.
    put(data().Variante(), {"Variante 1"}, {{"fVolumen", 0}});
    data().calcEnEVAll();
    jumpToMessage(0);
    EXPECT_THAT(ui().shown(), HasText("Fehlernummer 3 wurde nicht angesprungen."));
}

TEST_F(Panes, APlantMessageOfAnUnknownKindSelectsTheVariantAndItsPage) {
    select(CVLIndizes_t_("Variante 1", evAnlageH));
    log.clear();
    const corelib::CZqErrMsg message(corelib::ZqModulEV, 1000, corelib::ZqErrKindError, {},
                                     {QString("Variante 1"), QString("Anlage"), QString("Strang 1"), 7});
    Q_EMIT data().ErrList().ZqErrSelect(message);
    settle();
    // Only the variant is known, so the tree goes there, and the data pane shows the variant's page.
    EXPECT_EQ(tree().GetVLIndizesSelNode(), CVLIndizes_t_("Variante 1"));
    // The jump has to come last: a page connects to it in its constructor and would miss one sent
    // before it is made.
    EXPECT_THAT(log, ElementsAre("free CEVUC4701", "new CEVUC4108", "show Variante 1", "jump 1000"));
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(Panes, TheWarningSignOfTheMessagesMovesNothing) {
    window().infoPane().setCurrentIndex(CEVUCTInfo::VariantsTab);
    settle();
    // The opening leaves messages behind, so the sign is present for this first measurement.
    const QPoint withSign = tree().mapTo(&window(), QPoint());
    enterHouse(data());
    data().EVCalc4701().createDefaultStrang("Variante 1", plant::PlantKind::Heating, "Strang 1");
    data().calcEnEVAll();
    // Should a message remain, the sign would still be there and the comparison below would prove
    // nothing.
    ASSERT_THAT(messages(), IsEmpty());
    settle();
    EXPECT_EQ(tree().mapTo(&window(), QPoint()), withSign);
}

TEST_F(Panes, ThePlausibilityTabBlinksShortAndGetsItsWholeCaptionBack) {
    CEVUCTInfo& info = window().infoPane();
    data().addPlausText("Die Gebäudenutzfläche ist kleiner als die Wohnfläche.");
    // The wait runs the event loop, so that the timed blinking can start.
    QTest::qWait(600);
    settle();
    const QTabBar& tabs = *info.tabBar();
    EXPECT_EQ(tabs.tabText(CEVUCTInfo::PlausibilityTab), "Plaus");
    EXPECT_FALSE(tabs.tabIcon(CEVUCTInfo::PlausibilityTab).isNull());
    // The icon takes room beside the text; with the short caption the tab must still end inside
    // the bar.
    EXPECT_LE(tabs.tabRect(CEVUCTInfo::PlausibilityTab).right(), tabs.width());
    const auto& notes = control<QPlainTextEdit>(window(), "txtPlaus");
    EXPECT_EQ(notes.palette().color(QPalette::Base), notes.palette().color(QPalette::ToolTipBase));
    expectTidy(window(), "plausibility_sign");

    enterHouse(data());
    data().EVCalc4701().createDefaultStrang("Variante 1", plant::PlantKind::Heating, "Strang 1");
    data().calcEnEVAll();
    // The calculation is expected to have emptied the text added by hand, and the whole caption
    // comes back only as a result of that.
    ASSERT_EQ(data().getPlausTxt(), "");
    EXPECT_EQ(tabs.tabText(CEVUCTInfo::PlausibilityTab), "Plausibilität");
    EXPECT_TRUE(tabs.tabIcon(CEVUCTInfo::PlausibilityTab).isNull());
}

TEST_F(Panes, TheMessageAboutMissingComponentsMakesAFacadeForThem) {
    tree().store().remove(CVLIndizes_t_("Variante 1", evFassade, "Bauteile"));
    // Nothing settles after the signal, so the facade must be made and the tree moved before the
    // emit returns.
    Q_EMIT data().ErrList().ZqErrSelect(
        {corelib::ZqModulEV, EVCALC_RE_NO_UMFASSUNG, corelib::ZqErrKindError, {}, {"Variante 1"}});
    const CVLIndizes_t_ building("Variante 1", evGebaeude);
    EXPECT_THAT(tree().store().children(building),
                testing::ElementsAre(CVLIndizes_t_("Variante 1", evFassade, "Bauteile")));
    // The tree goes to the variant's building, above the facade that has been made.
    EXPECT_EQ(tree().GetVLIndizesSelNode(), building);
    EXPECT_EQ(log.last(), "jump 2");
}

TEST_F(Panes, ARememberedFacadeThatIsGoneGivesWayToTheFirst) {
    tree().store().create({"V2", "Nord"});
    select(CVLIndizes_t_("V2", evFassade, "Nord"));
    tree().store().remove(CVLIndizes_t_("V2", evFassade, "Nord"));
    // Closes the window before opening the file again, so tree() is a new object afterwards and is
    // asked for anew.
    reopen();
    EXPECT_EQ(tree().GetVLIndizesSelNode(), CVLIndizes_t_("Variante 1", evFassade, "Bauteile"));

    // Without any facade left the search for one ends on the last variant, which is where the window opens.
    select(CVLIndizes_t_("Variante 1", evFassade, "Bauteile"));
    tree().store().remove(CVLIndizes_t_("Variante 1", evFassade, "Bauteile"));
    reopen();
    EXPECT_EQ(tree().GetVLIndizesSelNode(), tree().store().children({}).back());
    // Rules out the project's own node, which has the empty index.
    EXPECT_NE(tree().GetVLIndizesSelNode(), CVLIndizes_t_());
}

/// A container that cannot be made for the building's nodes, and one for the plants' that fails when it goes.
class FailingPages : public EnergyWindow {
protected:
    class FailingToGo final : public Page {
    public:
        explicit FailingToGo(CData_t_& data) : Page(data, "CEVUC4701") {}
        void Refresh(CShowUC_t_*) override {}
        void FreeUC() override { throw core::Error("Seite bleibt"); }
    };

    Features features() override {
        Features own;
        // The return type has to be spelled out: the body only throws, so it would be deduced as
        // void and not fit the factory.
        own.containers[PageKind::CEVUC4108] = [](CData_t_&) -> std::unique_ptr<Page> {
            throw core::Error("Seite fehlt");
        };
        own.containers[PageKind::CEVUC4701] = [](CData_t_& hub) { return std::make_unique<FailingToGo>(hub); };
        return own;
    }
};

TEST_F(FailingPages, TheirFailuresNameTheRoutineOfThePane) {
    // The failure happened in SetUp. It is reported, yet the load succeeds, as OpenedWindow would
    // have thrown otherwise.
    EXPECT_THAT(ui().shown(), HasText("CEVUCTDaten->CreateDisplayCtl: Seite fehlt"));
    select(CVLIndizes_t_("Variante 1", evAnlageH));
    // The page throws while the window closes inside a destructor, which no exception may leave;
    // it has to be caught and reported on the way.
    opened.reset();
    EXPECT_THAT(ui().shown(), HasText("CEVUCMain->FreeUC: Seite bleibt"));
}

TEST(EnergyMessages, ShowQuantitiesWithTheirUnits) {
    const auto text = [](int number, core::Variant::Array fields) {
        return messageText({corelib::ZqModulEV, number, corelib::ZqErrKindError, {}, std::move(fields)});
    };
    // The blanks after the variant's name are cut off, and the angle gets one decimal; the
    // U-values below get two.
    EXPECT_THAT(text(0, {"V  ", "F", 2, 60.0F}), HasText("Variante 'V', Fassade 'F', Zeile 2, Neigung 60,0 °"));
    EXPECT_THAT(text(4, {"V", "F", 1, 0.5F, 0.45F}), HasText("U-Wert=0,50 W/m²K, U-Wert max=0,45 W/m²K"));
    EXPECT_THAT(text(2004, {"V", "Heizung", "EG", 2, "Kessel", "", 1, 7}),
                HasText("'Kessel' eines Herstellers mit der Kurzbezeichnung '','1','7'"));
    // A number without a text of its own gives this general sentence, also with no fields at all.
    EXPECT_EQ(text(5, {}), "Programmer error. Errornumber 5");
}

TEST(EnergyOpening, FailsWithItsCause) {
    const EnergyProject project;
    core::removePath(project.file.sProjectPfad + "/Haus_BT.zq3");
    // The window is built by hand, since OpenedWindow throws when the load fails. Even then it
    // must agree to be unloaded.
    CEVUCMain window;
    applib::CZqModulProp properties(project.file, window.GetActiveBar());
    EXPECT_FALSE(window.FormLoad(properties));
    EXPECT_THAT(ui().shown(), testing::AllOf(HasText("Haus_BT.zq3\r\nnicht gefunden."), HasText("Beim Laden")));
    EXPECT_TRUE(window.FormQueryUnload(applib::UnloadMode::Program));
}

TEST(EnergyOpening, WaitingPlantFilesAreLeftAloneByAProjectWithItsOwnCatalogue) {
    const EnergyProject project;
    // The connection is local and released on return, so the file is not held from here when the
    // window opens it.
    const auto useCatalogue = [&](corehub::ZqDbCatalogType type) {
        const corehub::ConnectionPtr file = corehub::CZqDbContainer::openConnection(project.file.path());
        const corelib::RecordsetPtr description = file->getTable("Beschreibung", false);
        description->seek({1});
        description->setValue("Katalogtyp", static_cast<int>(type));
        description->update();
    };
    core::makeFolder(project.file.sProjectPfad + "/Katalog");
    energycalc::createCatalogue(project.file.sProjectPfad + "/Katalog/Katalog_EV.zq3");
    core::makeFolder(waitingFolder());
    // Content that cannot be read as XML makes the attempt visible: the file either stays as it is
    // or is set aside as failed.
    core::writeFile(waitingFolder() + "/neu.zqd", "kein XML");

    useCatalogue(corehub::ZqDbCatalogTypeLocal);
    // Built inside the optional, because OpenedWindow can be neither copied nor moved.
    std::optional<OpenedWindow> opened(std::in_place, project.file, allFeatures());
    EXPECT_TRUE(core::fileExists(waitingFolder() + "/neu.zqd"));
    EXPECT_EQ(ui().shown(), "");

    // The window is closed before the catalogue type changes, and the next opening then works with
    // the new one.
    opened.reset();
    useCatalogue(corehub::ZqDbCatalogTypeGlobal);
    opened.emplace(project.file, allFeatures());
    EXPECT_FALSE(core::fileExists(waitingFolder() + "/neu.zqd"));
    EXPECT_THAT(ui().shown(), HasText("neu.zqd.failed"));
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(Panes, TheDataPaneKeepsItsWidthAndTheBarMovesTheWindowsEdge) {
    auto& splitter = *window().findChild<uikit::zqSplitter2*>();
    const QWidget& pane = *window().findChild<QScrollArea*>("dataPaneScroller");
    const int width = pane.width();
    // 9950 twips are 663,3 pixels at 96 dpi; the tolerance of 1 covers the rounding.
    EXPECT_NEAR(width, core::toPixels(9950), 1);

    // A narrower or wider window changes the info pane alone.
    for (const int change : {-500, 200}) {
        // Read again in each pass, because the changes add up: 500 narrower, then 200 wider than
        // that.
        const int info = window().infoPane().width();
        window().resize(window().width() + change, window().height());
        testing_support::settle();
        EXPECT_EQ(pane.width(), width);
        EXPECT_EQ(window().infoPane().width(), info + change);
    }

    // Pulling the bar to the right takes the window's edge with it, as far as the screen has room.
    window().resize(window().screen()->size().width() - 100, window().height());
    testing_support::settle();
    QWidget& bar = *splitter.findChild<QWidget*>("imgSplitter");
    const int before = window().width();
    const QPoint grip = bar.rect().center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, grip);
    // No move is sent between press and release, so the place of the release alone decides. Its 60
    // pixels fit into the 100 left free on the screen.
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, grip + QPoint(60, 0));
    testing_support::settle();
    EXPECT_EQ(window().width(), before + 60);
    EXPECT_EQ(pane.width(), width);
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

using WholeWindow = EnergyWindow;

TEST_F(WholeWindow, AToolBarStoredWithTheCataloguesFormerNamesStillShowsThem) {
    // A layout written while the two catalogues' tools had other names.
    forms::Bar former;
    former.addTool({.name = "tAnlage"});
    former.addTool({.name = "tHerstKat"});
    former.addBand({"Standard", "Standard", forms::Band::Kind::ToolBar, {}});
    QMainWindow first;
    forms::BarView firstView(first);
    firstView.show(former);
    auto& stored = *first.findChild<QToolBar*>("Standard");
    stored.addAction(former.findTool("tAnlage"));
    stored.addAction(former.findTool("tHerstKat"));
    const QByteArray layout = former.layoutData();

    QMainWindow second;
    forms::BarView view(second);
    // The layout has to be in the bar before it is shown, and its band must be named "Standard" as
    // in the former bar.
    window().GetActiveBar().setLayoutData(layout);
    view.show(window().GetActiveBar());
    QStringList shown;
    for (const QAction* tool : second.findChild<QToolBar*>("Standard")->actions())
        shown << tool->objectName();
    EXPECT_THAT(shown, ElementsAre("Anlage", "HerstKat"));
    // The bar belongs to the fixture's window and outlives this local view, so the view lets go of
    // it first.
    view.clear();
}

TEST_F(WholeWindow, APlantMessageOfAnUnknownKindIsNotReachedOnTheVariantsPage) {
    select(CVLIndizes_t_("Variante 1", evAnlageH));
    const corelib::CZqErrMsg message(corelib::ZqModulEV, 1000, corelib::ZqErrKindError, {},
                                     {QString("Variante 1"), QString("Anlage"), QString("Strang 1"), 7});
    Q_EMIT data().ErrList().ZqErrSelect(message);
    settle();
    EXPECT_EQ(tree().GetVLIndizesSelNode(), CVLIndizes_t_("Variante 1"));
    EXPECT_EQ(window().dataPane().findChild<Page*>()->objectName(), "CEVUC4108");
    // The real page does not answer this jump, unlike the noting page given the same message, so
    // it is reported although the tree has moved to the variant.
    EXPECT_THAT(ui().shown(), HasText("CEVUCInfo->ErrList_ZqErrSelect: Fehlernummer 1000 wurde nicht angesprungen."));
}

}  // namespace
}  // namespace energymod
