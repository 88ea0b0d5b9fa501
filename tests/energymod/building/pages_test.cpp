/*
 * Operates the pages of the project, its variants and buildings as a user would, and compares what
 * they show with the records and the results of the calculation. Every test starts on a new
 * example file with select(), which decides the tabs on offer; openTab(), click(), choose() and
 * enter() then work the page. Such input is stored and calculated at once, so the tests read
 * data() and results() right after it. A record changed directly with put() reaches a page when a
 * node or a view is opened again, which the tests do after it. Figures appear with a decimal
 * comma.
 */
#include "energymod/pages/building/container.h"
#include "energymod/pages/building/node_page.h"
#include "energymod/pages/building/region_map.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "pages_fixture.h"
#include "uikit/calculator/parts.h"
#include "uikit/calculator/shape_list.h"
#include "uikit/test_host.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace energymod {
namespace {

using namespace testing_support;
using namespace energycalc;

TEST_F(BuildingPages, EveryPageAndViewIsTidy) {
    // One node of each kind: the project, a variant, its building and a facade. Each has its own
    // tabs, so their count is asked again after each selection.
    for (const CVLIndizes_t_& node : {CVLIndizes_t_(), CVLIndizes_t_("Standard"), building, walls}) {
        select(node);
        for (int tab = 0; tab < tabs().count(); ++tab) {
            openTab(tab);
            expectTidy(window(), QString("building_%1_%2").arg(node.kind()).arg(tab));
        }
        // The last tab is still open from the loop above. Each view is named by its button, which
        // keeps its name apart from those of the numbered tabs.
        for (QRadioButton* view : window().dataPane().findChildren<QRadioButton*>()) {
            view->click();
            expectTidy(window(), QString("building_%1_%2").arg(node.kind()).arg(view->objectName()));
        }
    }
    // Opening pages and switching views alone must not raise a message.
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(BuildingPages, OnlyTheFramesThatHaveANameOfTheirOwnCarryACaption) {
    const auto captions = [this](const char* page) {
        QStringList titles;
        // Frames that are not visible are left out, since findChildren() finds them too.
        for (const QGroupBox* frame : get(page).findChildren<QGroupBox*>())
            if (frame->isVisible())
                titles << frame->title();
        return titles;
    };
    openResults(walls);
    // The choice of the view stands in a frame of its own, without a caption.
    EXPECT_THAT(captions("CEVUC4108FassadeErg"), testing::ElementsAre("", "Bauteile"));
    openResults(building);
    // value(0) would give an empty text for a page without any frame as well; the title demanded
    // next rules that out.
    EXPECT_EQ(captions("CEVUC4108GebaeudeErg").value(0), "");
    EXPECT_THAT(captions("CEVUC4108GebaeudeErg"), testing::Contains("Jahres-Primärenergiebedarf"));
}

TEST_F(BuildingPages, TheMonthlyTableOffersItsFiguresToCopyAndNothingToChange) {
    const TestHost host;
    openResults(building);
    click("zqrbMonatsbilanzTab");
    auto& grid = get<uikit::Grid>("zqtreGrdMonatsbilanz");
    gridctl::CZqUGCtrl& engine = grid.engine();
    // A number that could be pasted: if the paste keys reached the cell, its figure would change
    // to it.
    QGuiApplication::clipboard()->setText("1234");
    grid.setFocus();
    engine.gotoCell({1, 0});
    settle();
    const QString figure = engine.fetch({1, 0}).text();
    ASSERT_FALSE(figure.isEmpty());
    // One sign for each of cut, copy, paste and delete, in this order, so "-+--" means that copy
    // alone is enabled.
    const auto offered = [&] {
        QString states;
        for (const char* tool : {"tCut", "tCopy", "tPaste", "tDelete"})
            states += host.bar.tool(tool).isEnabled() ? '+' : '-';
        return states;
    };
    EXPECT_EQ(offered(), "-+--");

    // Delete, both ways of pasting, cutting, and a digit, which in a cell open to input would
    // begin an entry.
    for (const QKeyCombination key : {Qt::Key_Delete | Qt::NoModifier, Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_V,
                                      Qt::SHIFT | Qt::Key_Insert, Qt::Key_5 | Qt::NoModifier}) {
        QTest::keyClick(&engine, key.key(), key.keyboardModifiers());
        settle();
        EXPECT_EQ(engine.fetch({1, 0}).text(), figure) << key.toCombined();
    }
    QTest::keyClick(&engine, Qt::Key_C, Qt::ControlModifier);
    // The clipboard began with "1234", so the figure must have come from the table.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), figure);
}

TEST_F(BuildingPages, EachKindOfNodeRemembersItsTabAndView) {
    select({});
    openTab(2);
    select(building);
    // A kind of node not visited yet opens on its first tab and does not take over the project's
    // third.
    EXPECT_EQ(tabs().currentIndex(), 0);
    openTab(1);
    click("zqrbFlaecheAbs");

    // Nothing is selected after reopening: the window comes back on the building by itself, with
    // its second tab and the chart chosen there.
    reopen();
    EXPECT_EQ(shownChart<chart::BarChart>().title, "Fläche in m²");
    select({});
    EXPECT_EQ(tabs().tabText(tabs().currentIndex()), "Klimadaten");

    // A tab chosen by its number counts like a click on it; a number without a tab changes nothing.
    CEVUC4108& container = *window().findChild<CEVUC4108*>();
    // setTab() counts from 1, while openTab() counts from 0: number 2 is "Region", which openTab()
    // reaches with 1. With four tabs, 0 and 5 lie just outside on either side and leave "Region"
    // open.
    for (const auto& [number, caption] :
         {std::pair{2L, "Region"}, {0L, "Region"}, {5L, "Region"}, {4L, "Ergebnisse"}}) {
        container.setTab(number);
        settle();
        EXPECT_EQ(tabs().tabText(tabs().currentIndex()), caption) << number;
    }
    // Leaving the node and coming back shows that the tab set by number is remembered, too.
    select(building);
    select({});
    EXPECT_EQ(tabs().tabText(tabs().currentIndex()), "Ergebnisse");
}

TEST_F(BuildingPages, TheProjectsChoicesKeepEachOtherConsistentAndRecalculate) {
    select({});
    click("zqcbFlagMonolithisch");
    // This kind of building does not go with the monolithic flag, so choosing it clears the stored
    // flag and disables the box.
    choose("zqcbGebaeudeart", EV_Sonstiges);
    EXPECT_EQ(data().Projekt()->integer("eFlag"), 0);
    EXPECT_FALSE(get("zqcbFlagMonolithisch").isEnabled());

    // The limit for a new building is the base of comparison; an existing one may reach 1.4 times
    // as much.
    const double limit = results().maximumHT;
    click("zqrbBauartBestehend");
    EXPECT_NEAR(results().maximumHT, 1.4 * limit, 1e-6);

    // A stored kind of 5 is not kept. When the page is opened again it checks the button for new
    // buildings, writes that kind back and calculates with the limit without the factor 1.4. The
    // change of node is needed to make the page read the record.
    put(data().Projekt(), {1}, {{"eBauart", 5}});
    select(building);
    select({});
    EXPECT_TRUE(get<QRadioButton>("zqrbBauartErrichten").isChecked());
    EXPECT_EQ(data().Projekt()->integer("eBauart"), EV_ZuErrichten);
    EXPECT_NEAR(results().maximumHT, limit, 1e-6);
}

TEST_F(BuildingPages, TheRegionCanBePickedOnlyInAFreeCalculation) {
    // Takes a place as longitude and latitude in degrees, clicks where the map draws it and
    // returns the region that is then stored.
    const auto clickOn = [this](const QPointF& place) {
        RegionMap* map = window().findChild<RegionMap*>();
        QTest::mouseClick(map, Qt::LeftButton, {}, map->positionOf(place).toPoint());
        return data().Projekt()->integer("eZone");
    };
    select({});
    openTab(1);
    // The procedure is not free yet, so the click changes nothing and the region stays Germany as
    // a whole.
    EXPECT_EQ(clickOn({10, 53.5}), EvZone_Deutschland);
    choose("zqcbBerechVer", EvNachweisverfahren_Frei);
    // The places that the regions are named after.
    const QPolygonF places({{7.3, 53.55},
                            {10, 53.55},
                            {13.4, 54.6},
                            {13.06, 52.4},
                            {10.52, 52.27},
                            {11.0, 51.64},
                            {7.01, 51.45},
                            {7.97, 49.98},
                            {12.92, 50.83},
                            {11.92, 50.31},
                            {9.93, 49.79},
                            {8.47, 49.49},
                            {7.85, 48},
                            {11.73, 48.4},
                            {11.1, 47.49}});
    // The places stand in the order of the region numbers, which follow each other from Norderney
    // on. A place put elsewhere in the list would be compared with the wrong region.
    for (int region = EvZone_Norderney; const QPointF& place : places)
        EXPECT_EQ(clickOn(place), region++);
    expectTidy(window(), "building_region");

    openTab(2);
    // Column 2 is the one for January. Row 0 is the first row of figures, and row -1 the heading
    // line right above it.
    const auto cell = [this](const char* grid, int row) {
        return get<uikit::Grid>(grid).engine().fetch({2, row}).text();
    };
    EXPECT_EQ(cell("zqTemp", 0), "-3,0");
    // The temperatures stand under the months of the irradiance and repeat no headings.
    EXPECT_EQ(cell("zqStrahl", -1), "Jan");
    EXPECT_EQ(cell("zqTemp", -1), "");
    EXPECT_EQ(cell("zqStrahl", 32), "–");
    // Leaving the free procedure gives up the region's climate: January goes from -3,0 to -1,3.
    choose("zqcbBerechVer", EvNachweisverfahren_EnEV);
    EXPECT_EQ(cell("zqTemp", 0), "-1,3");
    EXPECT_EQ(cell("zqStrahl", 0), "33");
}

TEST_F(BuildingPages, ASmallBuildingNeedsOnlyItsVolume) {
    select(building);
    // The boxes that let the envelope area and the window ratio be typed, and the list of the ventilation, have no
    // words beside them; their tooltips say what they are.
    for (const char* box : {"zqchkAUmfass", "zqchkFenster"})
        EXPECT_EQ(get<QCheckBox>(box).text(), "") << box;
    for (const QLabel* caption : window().dataPane().findChildren<QLabel*>())
        EXPECT_NE(caption->text(), "Lüftung");
    // The limit itself still counts as small: at 100 m³ the heating cannot be chosen, at 100,01 m³
    // it can.
    enter(get("zqtbVolumen"), "100");
    EXPECT_FALSE(get("zqcbHeizung").isEnabled());
    EXPECT_THAT(label("lMessage").toStdString(), testing::HasSubstr("100 m³"));
    enter(get("zqtbVolumen"), "100,01");
    EXPECT_TRUE(get("zqcbHeizung").isEnabled());
    EXPECT_THAT(label("lMessage").toStdString(), testing::Not(testing::HasSubstr("100 m³")));
    // The air volume is 0.76 of the gross volume: 0.76 × 100.01 = 76.0076, shown as 76,01.
    EXPECT_EQ(shown("zqtbVNetto"), "76,01");

    choose("zqcbWirkSpFaehig", EV_SpeicherPauschalLeicht);
    EXPECT_EQ(shown("zqtbCWirk"), "15");
    // A lump choice fills in the figure, such as 15 for the light one; the manual choice leaves it
    // to be typed.
    choose("zqcbWirkSpFaehig", EV_SpeicherManuell);
    enter(get("zqtbCWirk"), "33");
    EXPECT_EQ(data().Variante()->single("fCWirk"), 33);

    // A volume below zero becomes the limit 0, and the air volume beside it follows.
    enter(get("zqtbVolumen"), "-100");
    EXPECT_EQ(shown("zqtbVolumen"), "0,00");
    EXPECT_EQ(shown("zqtbVNetto"), "0,00");
    // No volume given is calculated as a small building, and the heading says so.
    EXPECT_FALSE(get("zqcbHeizung").isEnabled());
    EXPECT_THAT(label("lMessage").toStdString(), testing::HasSubstr("Ve <= 100 m³"));
    // Moves off the building page first, so that the jump has to select the node again before it
    // can focus the box.
    select(walls);
    jumpToMessage(0);
    EXPECT_TRUE(get("zqtbVolumen").hasFocus());
}

TEST_F(BuildingPages, TheMessageBesideTheTabsStaysInSightOnAPageWiderThanThePane) {
    select(building);
    enter(get("zqtbVolumen"), "90");
    select(walls);
    const auto& scroller = get<QScrollArea>("dataPaneScroller");
    const QLabel& message = get<QLabel>("lMessage");
    // The facade page itself fits the pane; a page wider than the pane is made here.
    scroller.widget()->setMinimumWidth(scroller.viewport()->width() + 40);
    settle();
    // Without this excess width the scroll bar would have no range, and both rounds of the loop
    // would check the same position.
    ASSERT_GT(scroller.widget()->width(), scroller.viewport()->width()) << "the facade page no longer scrolls";
    // The text is aligned to the right edge of its field, which is to end inside the pane.
    for (const int scrolled : {0, scroller.horizontalScrollBar()->maximum()}) {
        scroller.horizontalScrollBar()->setValue(scrolled);
        settle();
        EXPECT_THAT(message.text().toStdString(), testing::HasSubstr("100 m³"));
        const int rightEdge = message.mapTo(scroller.viewport(), QPoint(message.width(), 0)).x();
        EXPECT_LE(rightEdge, scroller.viewport()->width()) << scrolled;
        // The right edge less the width of the text is where the text begins; below 0 its first
        // words would be cut off at the left.
        EXPECT_GE(rightEdge - message.fontMetrics().horizontalAdvance(message.text()), 0) << scrolled;
    }
}

TEST_F(BuildingPages, ATypographicMinusInTheVolumeIsTakenAsThePlainMinus) {
    select(building);
    // Every entry starts from 100 m³ and an empty list of messages, so the returned pair of shown
    // text and message depends on the typed text alone.
    const auto typed = [&](const QString& text) {
        enter(get("zqtbVolumen"), "100");
        ui().messages.clear();
        enter(get("zqtbVolumen"), text);
        return std::pair(shown("zqtbVolumen"), ui().shown());
    };
    const auto plain = typed("-250");
    // Had the dash been dropped, the building would hold 250 m³.
    EXPECT_NE(plain.first, "250");
    // U+2212 is the minus sign and U+2013 the en dash. Both must lead to the same volume and the
    // same message as the hyphen on the keyboard.
    for (const QChar minus : {QChar(0x2212), QChar(0x2013)})
        EXPECT_EQ(typed(QString(minus) + "250"), plain) << int(minus.unicode());
}

TEST_F(BuildingPages, TheVolumeFromTheCalculatorIsCalculatedAtOnce) {
    select(building);
    // Set up before F2, since the dialog runs within that key press. It takes the box shape, adds
    // it to the sum and types the three lengths into column 1, one row each: 10 × 8 × 6.5 = 520
    // m³.
    const NextDialog calculator([](QDialog& dialog) {
        auto& catalogue = control<uikit::ShapeList>(dialog, "zqTreeCatalog");
        catalogue.setCurrentItem(catalogue.findItems("Quader", Qt::MatchExactly).at(0));
        control<QAbstractButton>(dialog, QString("Command1_%1").arg(uikit::sumKind_add)).click();
        auto& dimensions = control<uikit::Grid>(dialog, "zqVars");
        for (int row = 0; const char* length : {"10", "8", "6,5"}) {
            dimensions.setFocus();
            dimensions.engine().gotoCell({1, row++});
            type(length);
            press(Qt::Key_Return);
        }
        testing_support::click(dialog, "Übernehmen");
    });
    get("zqtbVolumen").setFocus();
    press(Qt::Key_F2);
    ASSERT_TRUE(calculator.opened());
    EXPECT_EQ(data().Variante()->single("fVolumen"), 520.F);
    // Follows from the new volume without any further input: 0.76 × 520 = 395.2.
    EXPECT_EQ(shown("zqtbVNetto"), "395,20");
    EXPECT_NEAR(results().compactness, results().fAUmfass / 520, 1e-4);

    // A total below zero is refused with a word, and the volume stays.
    const auto negative = [](QString&, float& sum) {
        sum = -80;
        return true;
    };
    EXPECT_FALSE(calculateValue(*data().Variante(), "fVolumen", "sVolXML", negative, 0.0F));
    EXPECT_EQ(data().Variante()->single("fVolumen"), 520.F);
    ASSERT_FALSE(ui().messages.empty());
    EXPECT_THAT(ui().messages.back().text.toStdString(), testing::HasSubstr("wird nicht übernommen"));
    ui().messages.clear();
}

TEST_F(BuildingPages, FreeVentilationDropsTheStrandsOnlyIfTheUserAgrees) {
    // Ticks the entries on ventilation beforehand, so that it can be seen at the end that dropping
    // the plant takes back the mechanical one.
    corelib::CZqXml certificate(100);
    certificate.addBranch("Luftwechsel", [&] {
        for (const char* leaf : {"MechLueft", "AndereLueft", "AndereLueftTxt"})
            certificate.addLeave(leaf, true);
    });
    put(data().Projekt(), {1}, {{"sEnergieausweis", certificate.XML()}});
    select(building);
    choose("zqcbLuftAnlage", EV_AbluftAnlage);
    select(CVLIndizes_t_("Effizienz", evGebaeude));

    // The question comes up while choose() runs, so the answer must be ready before it.
    ui().answers = {core::Answer::No};
    choose("zqcbLuftAnlage", EV_KeineAnlage);
    // After a No the list goes back to the plant that the variant had, and the strands are
    // untouched.
    EXPECT_EQ(get<forms::ComboBox>("zqcbLuftAnlage").value(), EV_ZuUndAbluftAnlage);
    EXPECT_TRUE(data().EVCalc4701().bExistLStrang());

    ui().answers = {core::Answer::Yes};
    choose("zqcbLuftAnlage", EV_KeineAnlage);
    EXPECT_FALSE(data().EVCalc4701().bExistLStrang());
    EXPECT_EQ(shown("zqtbnLuftwechsel"), "0,60");
    // The same object built the XML above, so it is emptied before it reads the stored text.
    certificate.clear();
    certificate.initXML(data().Projekt()->text("sEnergieausweis"), 100);
    EXPECT_TRUE(certificate.inBranch("Luftwechsel", [&] { EXPECT_FALSE(certificate.leaveBool("MechLueft", true)); }));
}

TEST_F(BuildingPages, TheCertificateFollowsTheVentilationAndAMissingProjectFileLosesNothing) {
    const auto mechanical = [&] {
        corelib::CZqXml certificate;
        certificate.initXML(data().Projekt()->text("sEnergieausweis"), 100);
        // Stays empty if the certificate has no such branch, because the function is run just for
        // a branch that is there. A missing entry is thus told apart from one that is not ticked.
        std::optional<bool> ticked;
        certificate.inBranch("Luftwechsel", [&] { ticked = certificate.leaveBool("MechLueft", false); });
        return ticked;
    };
    // A project whose certificate has no entries yet gets them with the first change of the ventilation.
    put(data().Projekt(), {1}, {{"sEnergieausweis", ""}});
    select(building);
    choose("zqcbLuftAnlage", EV_AbluftAnlage);
    EXPECT_EQ(mechanical(), true);
    EXPECT_EQ(ui().shown(), "");

    // Without the project's own file the certificate cannot be opened: that is said, and the choice stays.
    QFile::remove(projectFile());
    choose("zqcbLuftAnlage", EV_ZuUndAbluftAnlage);
    EXPECT_THAT(ui().shown().toStdString(), testing::HasSubstr("CEVUC4108Gebaeude->DoCalc: "));
    ui().messages.clear();
    // The certificate's text lies in the energy file's own project record, so it can be read
    // without the removed file.
    EXPECT_EQ(mechanical(), true);
    // Selecting another node and returning makes the page load the choice from the record instead
    // of showing what was left in the list.
    select(walls);
    select(building);
    EXPECT_EQ(get<forms::ComboBox>("zqcbLuftAnlage").value(), EV_ZuUndAbluftAnlage);
    EXPECT_EQ(data().Variante()->integer("eLuftAnlage"), EV_ZuUndAbluftAnlage);
}

TEST_F(BuildingPages, AVariantWithoutAPlantGetsNoVerdictOnItsPrimaryEnergy) {
    openResults(CVLIndizes_t_("Standard"));
    EXPECT_THAT(label("lJPAnf").toStdString(), testing::HasSubstr("Erfüllt"));
    // The verdict was "Erfüllt" just before, so the change below is due to the missing plants.
    data().EVCalc4701().killAnlage(plant::allPlants);
    openResults(building);
    EXPECT_THAT(label("lJPAnf").toStdString(), testing::HasSubstr("nicht berechnet"));
    // This verdict judges the envelope, which is unchanged, and so it remains.
    EXPECT_THAT(label("lSPAnf").toStdString(), testing::HasSubstr("Erfüllt"));
    // Nor does the page show the primary energy that was not calculated as 0.
    const auto& page = get<QWidget>("CEVUC4108VarianteErg");
    for (const char* name : {"zqtbQP", "zqtbJPBereWert"})
        EXPECT_EQ(testing_support::control<QLineEdit>(page, name).text(), "") << name;
    // The limit does not depend on the plants and is still shown.
    EXPECT_NE(testing_support::control<QLineEdit>(page, "zqtbJPZulHWert").text(), "");

    // A variant without components has no envelope, so neither H'_T nor the limits that follow from A/Ve.
    tree().store().create({"Leer"});
    openResults(CVLIndizes_t_("Leer"));
    const auto& empty = get<QWidget>("CEVUC4108VarianteErg");
    for (const char* name : {"zqtbSPZulHWert", "zqtbSPBereWert", "zqtbJPZulHWert"})
        EXPECT_EQ(testing_support::control<QLineEdit>(empty, name).text(), "") << name;
    EXPECT_EQ(label("lSPAnf"), "");
}

TEST_F(BuildingPages, PlantsWhoseBoilerProductIsMissingGetNoVerdictOnTheirPrimaryEnergy) {
    openResults(CVLIndizes_t_("Standard"));
    ASSERT_THAT(label("lJPAnf").toStdString(), testing::HasSubstr("Erfüllt"));
    // The heating boiler takes its values from a catalogue product that the catalogue no longer holds, as after its
    // maker's short name was typed over.
    plant::C4701Variante& plants = data().EVCalc4701();
    // getAktStrang() gives the current strand, so the variant and then the kind of plant have to
    // be set first.
    ASSERT_TRUE(plants.setVariante("Standard"));
    ASSERT_TRUE(plants.setAnlage(plant::PlantKind::Heating));
    const auto strand = plants.getAktStrang();
    const auto boiler = strand->Erzeuger.first<plant::C4701Kessel>();
    ASSERT_TRUE(boiler);
    boiler->CalcValue = plant::Basis::Catalogue;
    boiler->setProductKey({"7", 1, 1});
    // Stores the changed boiler before the page is opened, so that the page meets the missing
    // product.
    strand->saveXMLInDatabase();

    openResults(building);
    EXPECT_THAT(label("lJPAnf").toStdString(), testing::HasSubstr("nicht berechnet"));
    const auto& page = get<QWidget>("CEVUC4108VarianteErg");
    for (const char* name : {"zqtbQP", "zqtbJPBereWert"})
        EXPECT_EQ(testing_support::control<QLineEdit>(page, name).text(), "") << name;
    EXPECT_NE(testing_support::control<QLineEdit>(page, "zqtbJPZulHWert").text(), "");
    // The result box beside the pages, as well.
    for (const char* name : {"zqeP", "zqtbJPBereWert"}) {
        // Boxes of the same name exist on the page and beside it. Those on the page were checked
        // above and are passed over here.
        for (const QLineEdit* box : window().findChildren<QLineEdit*>(name)) {
            if (!page.isAncestorOf(box)) {
                EXPECT_EQ(box->text(), "") << name;
            }
        }
    }
    // Nor does the plants' page show the e_P of that pass, which is stored all the same.
    EXPECT_GT(data().Variante()->single("feP"), 0);
    select(CVLIndizes_t_("Standard", evAnlage));
    // The base class has to be named, because the fixture's own openTab(int) hides this overload.
    EnergyWindow::openTab("tsCEVUC4701AnlageDef", "Anlage");
    EXPECT_EQ(get<QLineEdit>("zqfeP").text(), "");
}

TEST_F(BuildingPages, FiguresTableAndChartsAgree) {
    // Rows 0 to 11 of the table are the months, row 12 the year.
    constexpr int year = 12;
    openResults(building);
    const double demand = number("zqtbJWHeiz");
    const double loss = number("zqtbHTrans");

    click("zqrbMonatsbilanzTab");
    const auto table = [this](int col, int row) {
        return get<uikit::Grid>("zqtreGrdMonatsbilanz").engine().fetch({col, row}).text().toDouble();
    };
    EXPECT_EQ(table(12, year), demand);
    // Each heading has room for all its lines, the label above of two words and the symbol too.
    gridctl::CZqUGCtrl& engine = get<uikit::Grid>("zqtreGrdMonatsbilanz").engine();
    const grid::Axis& rows = engine.sheet().rows();
    for (int col = 0; col < engine.sheet().columnCount(); ++col) {
        // Heading lines have negative rows, the lowest being -1. With two of them the loop runs
        // over -2 and -1.
        for (int row = -rows.headingCount(); row < 0; ++row) {
            const grid::Cell heading = engine.fetch({col, row});
            // A joined heading keeps its text in its origin; the other cells it covers have none
            // of their own to measure.
            if (heading.join() && !heading.join()->origin)
                continue;
            int height = 0;
            // join()->rows counts the rows below the origin: 1 means that the heading spans two
            // lines, whose heights are added. A cell that is not joined has just its own.
            for (int spanned = row; spanned <= row + (heading.join() ? heading.join()->rows : 0); ++spanned)
                height += rows.size(spanned);
            EXPECT_GE(height, (heading.text().count('\n') + 1) * engine.fontMetrics().height())
                << heading.text().toStdString();
        }
    }
    // Losses less gains and savings give the demand. Six figures, each rounded by up to 0.5, may
    // add up to a difference of 3.
    EXPECT_NEAR(table(1, 0) + table(3, 0) - table(4, 0) - table(7, 0) - table(11, 0), table(12, 0), 3);

    // The thermal bridges are a part of the transmission, and are stacked only once.
    const auto stackedLosses = [](const chart::BarChart& chart, int point) {
        return chart.series[0].values[point] + chart.series[1].values[point] + chart.series[2].values[point];
    };
    click("zqrbMonatsbilanzGrafik");
    const auto monthly = shownChart<chart::BarChart>();
    // Gains are drawn below the axis, hence the changed sign.
    EXPECT_NEAR(monthly.series[5].values[0], -table(6, 0), 0.5);
    EXPECT_NEAR(stackedLosses(monthly, 0), table(1, 0) + table(3, 0), 1);
    EXPECT_NEAR(monthly.series[1].values[0], table(2, 0), 0.5);
    click("zqrbJahresbilanz");
    const auto annual = shownChart<chart::BarChart>();
    EXPECT_NEAR(stackedLosses(annual, 0), table(1, year) + table(3, year), 1);
    EXPECT_NEAR(annual.rules.at(0).value, demand, 0.5);
    EXPECT_NEAR(annual.series[3].values[0], -table(4, year), 0.5);
    // The chart draws just the usable part of these gains, while the table holds them in full, so
    // the table's figure is multiplied by the mean utilisation.
    EXPECT_NEAR(annual.series[4].values[0], -table(5, year) * results().balance.utilisation.mean(), 0.5);

    click("zqrbTransSpez");
    const std::vector<double> losses = shownChart<chart::BarChart>().series[0].values;
    // The bars split up the transmission loss by component, so together they must give the figure
    // read on the first view.
    EXPECT_NEAR(std::accumulate(losses.begin(), losses.end(), 0.0), loss, 0.01);
    click("zqrbFlaecheProz");
    EXPECT_EQ(shownChart<chart::PieChart>().slices.size(), 8);

    // With this flag stored there is no balance to draw; clicking the view again makes it notice,
    // and it shows its empty label.
    put(data().Variante(), {"Standard"}, {{"eFlag", EV_QHUser}});
    click("zqrbJahresbilanz");
    EXPECT_TRUE(get("lEmpty").isVisible());
}

TEST_F(BuildingPages, TheComparisonAssessesEveryVariantAndKeepsTheCurrentOne) {
    select(CVLIndizes_t_("Effizienz"));
    // Read while "Effizienz" is the selected variant, as the value that the comparison has to
    // reach later.
    const double primaryEnergy = results().primaryEnergy.annual;
    select(CVLIndizes_t_("Standard"));
    // Spoils the stored figure of the other variant, so a comparison that merely read it would
    // show the wrong bar. The clone keeps the window's own record on "Standard".
    put(data().Variante()->clone(), {"Effizienz"}, {{"feP", 9}});

    openResults({});
    const auto comparison = shownChart<chart::BarChart>();
    EXPECT_EQ(comparison.categories, (QStringList{"Standard", "Effizienz"}));
    // Index 1 is "Effizienz", the second category; the last series holds the primary energy.
    EXPECT_NEAR(comparison.series.back().values[1], primaryEnergy, 0.5);
    // The comparison passes through all variants but has to return to the one selected, as the
    // results read next belong to it.
    EXPECT_EQ(data().Variante()->text("Variante"), "Standard");
    EXPECT_NEAR(comparison.series[0].values[0] + comparison.series[1].values[0], results().balance.transmission.year(),
                1);
}

}  // namespace
}  // namespace energymod
