/*
 * Drives the plant pages as a user would, with clicks, keys and typed figures, and checks both
 * what the pages show and what reaches the project file. The fixture's helpers build the usual
 * start: figures typed on the plants' node, strands added on the plants' tabs, then a strand's tab
 * opened. Most checks compare the variant's stored figure before and after an edit, or read the
 * stored strand through a new StrandEditor. An edit passes from the control to the strand, through
 * the recalculation and into the database, and settle() lets that finish before the next look. The
 * order of steps inside a test matters, because each starts from what the one before has stored.
 * Many tests end by checking that the user was shown no message.
 */
#include "../window_fixture.h"
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/pages/plant/frame/plant_page.h"
#include "energymod/pages/plant/frame/strand_editor.h"
#include "energymod/pages/plant/scheme/scheme_view.h"
#include "energymod/pages/plant/strand/strand_page.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/generators/coverage.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/generators/heating_register.h"
#include "energymod/plant/generators/solar.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"
#include "energymod/tree/element_store.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/forms/controls.h"
#include "platform/grid/cells/drop_list.h"
#include "uikit/grid/grid.h"
#include "uikit/manager/declaration.h"
#include "uikit/manager/tooltip.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBrowser>
#include <QtEndian>

namespace energymod {
namespace {

using namespace testing_support;
using plant::PlantKind;

/// The whole file, and the count of transactions that SQLite keeps in its header.
std::pair<QByteArray, quint32> fileState(const QString& path) {
    // SQLite keeps this counter as four big-endian bytes at offset 24 of the database header, so
    // the file must hold at least 28 bytes. Outside write-ahead logging it grows by one with each
    // transaction that changes the file. Tests that expect the former count plus one rely on that,
    // and on the data having reached the file.
    constexpr int changeCounterOffset = 24;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    return {bytes, qFromBigEndian<quint32>(bytes.constData() + changeCounterOffset)};
}

class PlantPages : public EnergyWindow {
protected:
    void press(const QString& button) const {
        get<QAbstractButton>(button).click();
        settle();
    }
    void enterNumber(const QString& name, const QString& text) const {
        enter(get(name), text);
        settle();
    }
    // Reads the figure from the variant's record and not from a field of the page. Tests can
    // therefore compare it whatever page is open, and a figure that was shown but not stored would
    // not satisfy them.
    float eP() const { return data().Variante()->single("feP"); }

    void openStrand(ElemVar_t_ kind, const QString& tab) const {
        // The name is fixed, so this reaches the first strand of a plant alone. A test that needs
        // "Strang 2" has to select that node itself and then open the tab.
        select(CVLIndizes_t_("Variante 1", kind, "Strang 1"));
        openTab("tsTSys", tab);
    }
    uikit::Grid& generators() const { return get<uikit::Grid>("zqErzeuger"); }
    /// Opens the list of a cell of a grid, the generators unless named, and takes its entry with that text.
    void pick(int col, int row, const QString& text, const QString& grid = "zqErzeuger") const {
        show(window());
        get<uikit::Grid>(grid).setFocus();
        get<uikit::Grid>(grid).engine().gotoCell({col, row});
        testing_support::press(Qt::Key_F4);
        ASSERT_TRUE(QApplication::activePopupWidget());
        testing_support::press(Qt::Key_Home);
        // While the list is open cell() gives its current entry, so the walk starts at the first
        // entry and stops at the one wanted. If the text is missing, the walk ends after twenty
        // steps, Return takes whatever is current, and the last check fails because the grid's own
        // cell then holds another text. That failure leaves this helper only; the calling test
        // runs on.
        for (int entry = 0; entry < 20 && cell(col, row, grid) != text; ++entry)
            testing_support::press(Qt::Key_Down);
        testing_support::press(Qt::Key_Return);
        settle();
        ASSERT_EQ(cell(col, row, grid), text);
    }
    QString cell(int col, int row, const QString& grid = "zqErzeuger") const {
        // An open popup goes before the grid: first a list inside the popup, then a popup that is
        // itself a list, and last the cell. While a list with a current entry is open, col and row
        // are therefore ignored and the answer is the entry under the cursor.
        const QWidget* popup = QApplication::activePopupWidget();
        if (const auto* list = popup ? popup->findChild<QListWidget*>() : nullptr; list && list->currentItem())
            return list->currentItem()->text();
        if (const auto* list = qobject_cast<const QListWidget*>(popup); list && list->currentItem())
            return list->currentItem()->text();
        return get<uikit::Grid>(grid).engine().fetch({col, row}).text();
    }
    /// Every text of the generators stands whole in its cell, that of a list beside the button it shows when current.
    void expectWholeTexts() const {
        auto& engine = generators().engine();
        for (int col = 0; col < 8; ++col)
            for (int row = 0; row < 3; ++row) {
                SCOPED_TRACE(cell(col, row).toStdString());
                // The ventilation's plants have no share.
                if (engine.cellRect({col, row}).width() == 0)
                    continue;
                EXPECT_TRUE(engine.IsEntireCellTextVisible({col, row})) << col << ", " << row;
                // Columns 1 to 3 hold the drop lists, so these get a second, stricter measure. The
                // text has to fit into what the list's button leaves of the cell, less one margin
                // on either side. The other columns are done once their plain text is seen whole.
                if (col < 1 || col > 3)
                    continue;
                const QRect room =
                    grid::DropListType::textRect(engine.fetch({col, row}), engine.cellRect({col, row}), true);
                EXPECT_GE(room.width() - 2 * grid::textMargins,
                          engine.fontMetrics().horizontalAdvance(engine.fetch({col, row}).text()));
            }
    }
    void choose(const QString& name, int value) const {
        auto& list = get<forms::ComboBox>(name);
        list.setFocus();
        // Setting the value by code does not count as a user's choice for a QComboBox, which sends
        // activated for the latter alone. Emitting it here lets the page react as it would to the
        // mouse. The focus is set first, as it would be if the user had opened the list.
        list.setValue(value);
        Q_EMIT list.activated(list.currentIndex());
        settle();
    }
    /// The shares that the generation page shows.
    double shares() const {
        double sum = 0;
        // Adds the texts of column 5 over the three rows: base, peak and solar. A text that is no
        // number, an empty one included, converts to 0, so a slot without a generator adds
        // nothing. The sum is one of displayed texts and carries their rounding.
        for (int row = 0; row < 3; ++row)
            sum += QLocale().toDouble(generators().engine().fetch({5, row}).text());
        return sum;
    }

    /// The tooltip of the control as its settings give it and the page's tooltip event makes it.
    QString helpOf(const char* page, const char* control) const {
        // A page that is not found gives the text "no page" instead of a failure here, so the
        // caller's comparison fails and prints it. Otherwise the declared tooltip comes first, and
        // the page's handler then gets it by reference and may replace or extend it. Asking for
        // the declared text alone would miss what depends on the strand's plant.
        auto* form = window().findChild<uikit::Form*>(page);
        if (!form)
            return "no page";
        const uikit::Declaration* declared = uikit::declarationOf(&get(control));
        QString text = declared ? uikit::GetTooltipText(declared->properties, 0).text : QString();
        int width = 0;
        int height = 0;
        Q_EMIT form->cm().BeforeShowZqToolTip(control, 0, -1, text, width, height);
        return text;
    }
    QString captionOf(const char* control) const {
        // A control without a caption gives an empty text, the same as a label that is empty. A
        // test that has to tell the two apart needs another way to look.
        const auto* label = forms::captionOf(&get(control));
        return label ? label->text() : QString();
    }

    /// A product of the maker "ABC" in main group 1, number 2.
    template <class Product>
    void addProduct(const QString& group, const Product& product) const {
        corelib::CZqXml xml(100);
        product.createProdXML(xml);
        corelib::Values keys;
        corelib::RecordsetPtr table;
        for (const auto& [name, key] : testing_support::NamedValues{
                 {"EVC_Prod", group}, {"EVC_ProdHerst", "ABC"}, {"EVC_ProdHauptI", 1}, {"EVC_ProdHauptII", 2}}) {
            // The key grows by one part in each round, and a record is put at each level: the
            // group, then group and "ABC", then with 1, then with 2. After the loop table is the
            // lowest level's and keys holds all four parts. The product's XML goes into that last
            // record, so the order of the four names must follow the levels of the catalogue.
            keys.push_back(key);
            table = data().EVCalc().ZqConnection(corelib::ZqDbKind_Catalog)->getTable(name);
            testing_support::put(table, keys);
        }
        testing_support::put(table, keys, {{"XML", xml.XML()}});
    }

    const CVLIndizes_t_ plants{"Variante 1", evAnlage};

    /// The figures of the check: a house of 150 m² with the demands typed.
    void typeFigures() const {
        // The boxes are clicked, so calling this twice for one variant would click them a second
        // time. It also selects "Variante 1" first, which makes it unfit for another variant; the
        // catalogue test types the figures of its second variant itself for that reason.
        select(plants);
        for (const char* box : {"zqcbAN", "zqcbQTW", "zqcbQh"})
            press(box);
        enterNumber("zqfAN", "150");
        enterNumber("zqfQTW", "1875");
        enterNumber("zqfQh", "9000");
    }
    void addStrand(const QString& plantTab) const {
        // Goes back to the plants' node first, because the button for a new strand belongs to the
        // plant whose tab is open there. The tab's caption thus decides the kind of strand.
        // Afterwards the plants' node is still selected, so a strand's page has to be opened
        // separately.
        select(plants);
        openTab("tsCEVUC4701AnlageDef", plantTab);
        press("cmdNeu");
    }
    /// Supply and exhaust air, so that the variant offers a ventilation plant and the exhaust-air heat pump.
    void ventilate() const {
        data().transact([&] {
            data().Variante()->setValue("eLuftAnlage", energycalc::EV_ZuUndAbluftAnlage);
            data().Variante()->update();
        });
    }
    /// A ventilated house with the figures typed and a strand of each plant.
    void addEveryStrand() const {
        // The air system is stored before the strands are added, since the ventilation's tab
        // depends on it. The hot-water strand is made first, then heating, then ventilation, and
        // each plant has its own "Strang 1". Recalculation has run for the whole set by the end.
        ventilate();
        typeFigures();
        for (const char* plant : {"Trinkwasser", "Heizung", "Lüftung"})
            addStrand(plant);
    }
};

TEST_F(PlantPages, TwoNewStrandsWithTheDefaultBoilerGiveTheStandardsFigure) {
    typeFigures();
    addStrand("Trinkwasser");
    addStrand("Heizung");
    // The tolerance is half of the last digit, so a figure between 1.665 and 1.675 passes, which
    // is what 1.67 means when rounded to two places.
    EXPECT_NEAR(eP(), 1.67f, 0.005f);
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, TheResultSheetFitsItsPaneWithAMargin) {
    typeFigures();
    addStrand("Trinkwasser");
    addStrand("Heizung");
    openTab("tsCEVUC4701Anlage", "Ergebnisse");
    auto& sheet = get<QTextBrowser>("zqErgebnis");
    settle();
    // A scroll bar whose maximum is 0 has nothing to scroll. Both the sheet and the pane around it
    // are asked, because a sheet that fits its own viewport could still be wider than the pane.
    EXPECT_EQ(sheet.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(get<QAbstractScrollArea>("dataPaneScroller").horizontalScrollBar()->maximum(), 0);
    // The tables keep off the pane's edges.
    EXPECT_GE(sheet.document()->documentMargin(), 8);
    EXPECT_LE(sheet.document()->size().width(), sheet.viewport()->width());
}

TEST_F(PlantPages, AClickOnTheEnvelopeMovesTheComponentThatStandsThere) {
    typeFigures();
    addStrand("Trinkwasser");
    addStrand("Heizung");
    const auto location = [this](PlantKind kind) {
        StrandEditor editor(data(), kind, "Strang 1");
        // Gives the place of the boiler and of the storage, with None for a strand that has no
        // storage. The boiler is taken without a check, so the strand must have one. A new editor
        // is made at each call, which shows the strand as stored after the click and not as it was
        // before.
        return std::pair(editor.strand().Erzeuger.first<plant::C4701Kessel>()->H_Aufstellort,
                         editor.strand().Speicher ? editor.strand().Speicher->Aufstellort : plant::Location::None);
    };
    ASSERT_EQ(location(PlantKind::Heating).first, plant::Location::Cellar);
    ASSERT_EQ(location(PlantKind::HotWater).second, plant::Location::Cellar);
    select(plants);
    openTab("tsCEVUC4701AnlageDef", "Anlage");
    auto* scheme = window().findChild<SchemeView*>();
    const float outside = eP();
    // The click is sent as the scheme's signal with the number of the component. As the checks
    // show, 2 moves the heating boiler and 4 the hot-water storage, each from the cellar to the
    // inside. The heated place has to lower the figure as well, so the move must have been
    // calculated and not merely drawn.
    Q_EMIT scheme->envelopeClicked(2);
    settle();
    EXPECT_EQ(location(PlantKind::Heating).first, plant::Location::Inside);
    EXPECT_LT(eP(), outside);
    Q_EMIT scheme->envelopeClicked(4);
    settle();
    EXPECT_EQ(location(PlantKind::HotWater).second, plant::Location::Inside);
    EXPECT_TRUE(scheme->house().isShown(2));
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, StrandsShareTheirPlantEvenlyUnlessAPartIsTyped) {
    typeFigures();
    for (int strand = 0; strand < 3; ++strand)
        addStrand("Heizung");
    const auto rows = [this] {
        return data().EVCalc4701().tables().strands(plant::TableSet::Project, PlantKind::Heating);
    };
    ASSERT_EQ(rows().size(), 3U);
    // Three strands without typed parts get a third each: 150 / 3 = 50 m² of the area, 100 / 3 =
    // 33.3 percent, and 9000 / 3 = 3000 of the heating demand. The demand per area stays that of
    // the house, 3000 / 50 = 60.
    for (const plant::StrandRow& row : rows()) {
        EXPECT_NEAR(row.An, 50, 1e-3);
        EXPECT_NEAR(row.fQ, 100.0 / 3, 1e-3);
        EXPECT_NEAR(row.Q, 3000, 1e-2);
        EXPECT_NEAR(row.qn, 60, 1e-3);
    }

    auto& strands = get<uikit::Grid>("zqStraenge");
    strands.setFocus();
    strands.engine().gotoCell({1, 0});
    type("30");
    const quint32 commits = fileState(file.path()).second;
    testing_support::press(Qt::Key_Return);
    settle();
    EXPECT_EQ(fileState(file.path()).second, commits + 1) << "the share and the results it gives";
    // 30 of 150 m² are 20 percent, and typing the area marks it as the typed value. Next 40
    // percent is typed in the neighbouring column, which gives 0.4 × 150 = 60 m² and moves the
    // mark to the share. The low four bits of lFlag hold that mark; the rest of the flag is masked
    // out.
    EXPECT_NEAR(rows()[0].fAn, 20, 1e-3);
    EXPECT_EQ(rows()[0].lFlag & 0xF, plant::AreaTyped);
    strands.engine().gotoCell({2, 0});
    type("40");
    testing_support::press(Qt::Key_Return);
    settle();
    EXPECT_NEAR(rows()[0].An, 60, 1e-3);
    EXPECT_EQ(rows()[0].lFlag & 0xF, plant::AreaShareTyped);

    press("cmdLoeschen");
    EXPECT_EQ(rows().size(), 3U) << "only when the user confirms";
    // The answer is queued before the button is pressed, since the question is asked during the
    // click. The first press above had no answer waiting and deleted nothing. After the second,
    // the strand with the typed 40 percent is gone, and the other two share evenly again: 150 / 2
    // = 75 m².
    ui().answers.push_back(core::Answer::Yes);
    const quint32 beforeDeleting = fileState(file.path()).second;
    press("cmdLoeschen");
    EXPECT_EQ(fileState(file.path()).second, beforeDeleting + 1);
    ASSERT_EQ(rows().size(), 2U);
    EXPECT_NEAR(rows()[0].An, 75, 1e-3);
}

TEST_F(PlantPages, EnterAndTabInTheStrandListGoOnInTheRowThatWasEdited) {
    typeFigures();
    addStrand("Heizung");
    press("cmdNeu");
    auto& strands = get<uikit::Grid>("zqStraenge");
    show(window());
    // Both keys must end the edit of column 1 and go on to column 2 of the same row, although the
    // entry is stored and calculated in between. The second round types the same 120 again, so the
    // rule is tested also for an entry that changes nothing.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key);
        strands.setFocus();
        strands.engine().gotoCell({1, 1});
        type("120");
        testing_support::press(key);
        settle();
        EXPECT_EQ(strands.engine().current(), (grid::Position{2, 1}));
    }
    EXPECT_NEAR(data().EVCalc4701().tables().strands(plant::TableSet::Project, PlantKind::Heating)[1].An, 120, 1e-3);
}

TEST_F(PlantPages, AnotherSystemOfTransferTakesAControlThatItHas) {
    typeFigures();
    addStrand("Heizung");
    openStrand(evStrangH, "Übergabe");
    const auto transfer = [this] {
        StrandEditor editor(data(), PlantKind::Heating, "Strang 1");
        return std::pair(editor.strand().Uebergabe->System, editor.strand().Uebergabe->Regelung);
    };
    ASSERT_EQ(transfer().first, plant::EmitterSystem::Radiators);
    const float radiators = eP();
    // Electric direct heating replaces the radiators, and the control stored with them gives way
    // to one for the single room in the same edit. The transfer and its control are read as a
    // pair, so a system stored with a control left over from the radiators would fail.
    choose("zqSystem", plant::code(plant::EmitterSystem::ElectricDirect));
    EXPECT_EQ(transfer(), std::pair(plant::EmitterSystem::ElectricDirect, plant::RoomControl::SingleRoom));
    EXPECT_FALSE(get("zqVentil").isVisible());
    EXPECT_NE(eP(), radiators);
    EXPECT_EQ(ui().shown(), "");

    // Hot water has no transfer: the page says so and shows no empty frames beside it.
    addStrand("Trinkwasser");
    openStrand(evStrangTW, "Übergabe");
    show(window());
    const auto* page = window().findChild<QWidget*>("CEVUC4701TSysUeber");
    ASSERT_TRUE(page);
    QStringList frames;
    for (const auto* frame : page->findChildren<QGroupBox*>())
        if (frame->isVisible())
            frames << frame->title();
    EXPECT_THAT(frames, testing::IsEmpty());
    const auto notes = page->findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(notes, [](const QLabel* note) {
        return note->isVisible() && note->text() == "Dieser Strang hat keine Wärmeübergabe.";
    }));
}

TEST_F(PlantPages, TheFanIsCreatedWhenItIsTakenIntoAccount) {
    ventilate();
    typeFigures();
    addStrand("Lüftung");
    openStrand(evStrangL, "Erzeugung");
    const auto hasFan = [this] {
        StrandEditor editor(data(), PlantKind::Ventilation, "Strang 1");
        return editor.strand().Venti != nullptr;
    };
    ASSERT_FALSE(hasFan());
    show(window());
    // Without a fan there are no figures of one to show.
    const QStringList figures{"zqStromart", "zqcbEWT", "zqPVenti", "zqfz", "zqPReg", "zqqgHE"};
    for (const QString& name : figures)
        EXPECT_FALSE(get(name).isVisible()) << name.toStdString();
    const float withoutFan = eP();
    choose("UCCalcVar", plant::code(plant::Basis::Standard));
    EXPECT_TRUE(hasFan());
    EXPECT_GT(eP(), withoutFan);
    EXPECT_GT(QLocale().toDouble(get<QLineEdit>("zqPVenti").text()), 0);
    for (const QString& name : figures)
        EXPECT_TRUE(get(name).isVisible()) << name.toStdString();
    const float withFan = eP();

    // "nicht berücksichtigt" is the basis of the fan that a plant gets by default, and that fan counts.
    choose("UCCalcVar", plant::code(plant::Basis::Ignored));
    EXPECT_TRUE(hasFan());
    // The basis named as ignored changes nothing here against the standard's: the fan stays, its
    // power is above 0 and the figure is the same. A change that treats this basis as "no fan" for
    // ventilation, as it means for other parts of a strand, would break this.
    EXPECT_FLOAT_EQ(eP(), withFan);
    EXPECT_GT(QLocale().toDouble(get<QLineEdit>("zqPVenti").text()), 0);
    EXPECT_EQ(ui().shown(), "");
}

// Direct input takes the fan's demand in place of its figures, but going there and back gives the power of the
// control and the frost factor typed under "manuelle Eingabe" again. The specific power is worked out under any
// other basis, so it comes back as the standard's value.
TEST_F(PlantPages, TheFansTypedFiguresComeBackAfterDirectInput) {
    ventilate();
    typeFigures();
    addStrand("Lüftung");
    openStrand(evStrangL, "Erzeugung");
    show(window());
    choose("UCCalcVar", plant::code(plant::Basis::Manual));
    // Numbers are typed with a decimal comma. The three entries differ from one another, so a
    // value that came back into the wrong field would be noticed. The power of the fan itself is
    // typed but not compared afterwards, for the reason given above.
    enterNumber("zqPVenti", "0,45");
    enterNumber("zqfz", "1,2");
    enterNumber("zqPReg", "47,3");
    choose("UCCalcVar", plant::code(plant::Basis::Direct));
    choose("UCCalcVar", plant::code(plant::Basis::Manual));
    EXPECT_EQ(get<QLineEdit>("zqfz").text(), "1,20");
    EXPECT_EQ(get<QLineEdit>("zqPReg").text(), "47,3");
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, ATypedFigureStandsUntilItIsCalculatedAgain) {
    typeFigures();
    addStrand("Heizung");
    openTab("tsCEVUC4701AnlageDef", "Anlage");
    EXPECT_TRUE(forms::isLocked(&get("zqfeP")));
    press("zqcbePUser");
    enterNumber("zqfeP", "1,5");
    EXPECT_FLOAT_EQ(eP(), 1.5f);
    openStrand(evStrangH, "Erzeugung");
    // Another test shows that a condensing boiler lowers the calculated figure, so an unchanged
    // 1.5 proves that the typed one stood while the strand was calculated again. Pressing the box
    // a second time gives the figure back to the calculation, which then comes out below 1.5.
    choose("zqKesselTyp", plant::code(plant::BoilerType::Condensing));
    EXPECT_FLOAT_EQ(eP(), 1.5f);

    select(plants);
    openTab("tsCEVUC4701AnlageDef", "Anlage");
    press("zqcbePUser");
    EXPECT_LT(eP(), 1.5f);
}

TEST_F(PlantPages, AStrandEditIsOneCommitAndOneThatCannotBeCalculatedChangesNothing) {
    typeFigures();
    addStrand("Heizung");
    openStrand(evStrangH, "Erzeugung");
    const auto [bytes, commits] = fileState(file.path());
    const float standard = eP();
    choose("zqKesselTyp", plant::code(plant::BoilerType::Condensing));
    // Storing the strand and storing the results it leads to are two writes but must be one
    // transaction. With two, a failure in between could leave a strand beside the results of
    // another.
    EXPECT_EQ(fileState(file.path()).second, commits + 1);
    EXPECT_LT(eP(), standard);
    EXPECT_EQ(ui().shown(), "");

    // Mains that lie nowhere: a strand of a damaged file, with which the variant cannot be calculated.
    {
        StrandEditor editor(data(), PlantKind::Heating, "Strang 1");
        // The strand is written straight into the database with no recalculation asked for here,
        // because the aim is a file that holds a state which cannot be calculated. The reopening
        // that follows makes the pages start from that file.
        data().transact([&] {
            editor.strand().Verteilung->OrtBereichV = plant::Location::None;
            editor.strand().saveXMLInDatabase();
        });
    }
    reopen();
    openStrand(evStrangH, "Erzeugung");
    ui().messages.clear();
    const auto before = fileState(file.path());
    // What the last calculation said still stands after the refusal; nothing of the edit that was taken back.
    data().addPlausText("eine Meldung der letzten Berechnung");
    const QStringList said = data().plausibilityTexts();
    choose("zqKesselTyp", plant::code(plant::BoilerType::LowTemperature));
    // The comparison covers every byte of the file and the counter, so an edit that was written
    // and then written back would fail as well. The list on the page has to return too: it shows
    // the condensing boiler chosen earlier, not the refused one.
    EXPECT_TRUE(fileState(file.path()) == before);
    EXPECT_EQ(data().plausibilityTexts(), said) << data().getPlausTxt().toStdString();
    EXPECT_THAT(ui().shown(), HasText("nicht gespeichert"));
    EXPECT_THAT(ui().shown(), HasText("Einbauort nicht definiert"));
    EXPECT_EQ(get<forms::ComboBox>("zqKesselTyp").value(), plant::code(plant::BoilerType::Condensing));
    ui().messages.clear();
}

TEST_F(PlantPages, AnErrorOfAChangeNamesThePageAndItsControlManager) {
    // An air/air heat pump beside a heat recovery takes its intake from the fan, and a new strand has none.
    addEveryStrand();
    openStrand(evStrangL, "Erzeugung");
    ui().messages.clear();
    show(window());
    generators().setFocus();
    // The keys are pressed one by one here. pick() would demand that the cell ends with the chosen
    // text, while this choice is meant to end in an error. One step down from the current entry is
    // enough to ask for the heat pump.
    generators().engine().gotoCell({1, 1});
    testing_support::press(Qt::Key_F4);
    ASSERT_TRUE(QApplication::activePopupWidget());
    testing_support::press(Qt::Key_Down);
    testing_support::press(Qt::Key_Return);
    settle();
    // The text names the page, the handler and then the place in the calculation where it failed.
    // All three parts are compared, so renaming a page or a handler changes what the user reads
    // and fails here.
    EXPECT_THAT(ui().shown(), HasText("CEVUC4701TSysErz->cmTSysErz_DoCalc: C4701WP->Ft: Ansaugung nicht definiert"));
    ui().messages.clear();
}

TEST_F(PlantPages, BetterGeneratorsLowerTheFigureAndItIsStored) {
    typeFigures();
    addStrand("Trinkwasser");
    addStrand("Heizung");
    const float standard = eP();

    openStrand(evStrangH, "Erzeugung");
    choose("zqKesselTyp", plant::code(plant::BoilerType::Condensing));
    const float condensing = eP();
    EXPECT_LT(condensing, standard);

    pick(2, 0, "Sole/Wasser-WP");
    EXPECT_TRUE(window().findChild<QWidget*>("CEVUC4701ErzWPWW"));
    const float heatPump = eP();
    EXPECT_LT(heatPump, condensing);

    // The figure is compared twice after reopening. The first look shows that it was stored, the
    // second that a full recalculation from the stored strand gives the same one. If an input of
    // the heat pump were lost on saving, the first would still pass and the second fail.
    reopen();
    EXPECT_FLOAT_EQ(eP(), heatPump);
    data().calcEnEVAll();
    EXPECT_FLOAT_EQ(eP(), heatPump);
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, AHeatPumpWithPeakBoilerAndSolarSharesTheWholeDemand) {
    typeFigures();
    addStrand("Heizung");
    openStrand(evStrangH, "Erzeugung");
    pick(2, 0, "Luft/Wasser-WP");
    // Choosing a basis in an empty slot is enough to create its generator: row 1 gets a boiler for
    // the peak and row 2 a solar plant. The kinds are not picked, so the two checks of column 2
    // test what the page puts there by itself.
    pick(1, 1, "nach DIN4701-10");
    pick(1, 2, "nach DIN4701-10");
    EXPECT_EQ(cell(2, 1), "Kessel");
    EXPECT_EQ(cell(2, 2), "Solaranlage");
    // The shares are read as texts, and the tolerance allows for their rounding: 0.0015 is three
    // times 0.0005, enough for three numbers each rounded to three places.
    EXPECT_NEAR(shares(), 1, 0.0015);
    EXPECT_GT(QLocale().toDouble(cell(5, 2)), 0);
    EXPECT_EQ(ui().shown(), "");
}

// A boiler, an electric element and a gas-fired storage water heater cover everything alone: they take no peak
// generator, and no page offers them an operation.
TEST_F(PlantPages, BoilerElementAndGasFiredStorageOfferNoBivalentOperation) {
    typeFigures();
    addStrand("Heizung");
    addStrand("Trinkwasser");
    // Cell {1, 1} is the basis of the peak generator. While it is read-only no peak generator can
    // be created, so asking it covers the rule without trying to open the list.
    const auto peakLocked = [this] { return generators().engine().IsCellReadOnly({1, 1}); };
    for (const ElemVar_t_ strand : {evStrangH, evStrangTW}) {
        SCOPED_TRACE(strand);
        openStrand(strand, "Erzeugung");
        pick(2, 0, "Kessel");
        ASSERT_TRUE(window().findChild<QWidget*>("CEVUC4701ErzKessel"));
        EXPECT_FALSE(window().findChild<QWidget*>("zqBetrieb"));
        EXPECT_FALSE(window().findChild<QWidget*>("zqBiv"));
        EXPECT_TRUE(peakLocked());
        pick(2, 0, "Elektrisch");
        EXPECT_FALSE(window().findChild<QWidget*>("CEVUC4701ErzKessel"));
        EXPECT_FALSE(window().findChild<QWidget*>("CEVUC4701ErzElektro")) << "the element has no page";
        EXPECT_TRUE(peakLocked());
    }

    openStrand(evStrangTW, "Speicherung");
    choose("UCCalcVar", plant::code(plant::Basis::Standard));
    choose("zqTyp", plant::code(plant::StorageType::Gas));
    EXPECT_FALSE(window().findChild<QWidget*>("zqBetrieb"));
    EXPECT_FALSE(window().findChild<QWidget*>("zqBiv"));
    openTab("tsTSys", "Erzeugung");
    // Choosing the gas-fired type on the storage page changes the base generator, and the
    // generation page shows it under its own name. The share is read from the strand as well: a
    // locked peak would be of little use if the base covered less than 1.
    EXPECT_EQ(cell(2, 0), "Gas-Speicher");
    EXPECT_TRUE(peakLocked()) << "the gas-fired storage covers all the hot water";
    {
        StrandEditor editor(data(), PlantKind::HotWater, "Strang 1");
        EXPECT_FLOAT_EQ(editor.strand().alpha(plant::Slot::Base), 1);
    }
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, TheStrandsTitleStandsOnOneLineBesideEveryTab) {
    addStrand("Heizung");
    addStrand("Trinkwasser");
    // The energy window maximised on a screen of 1280 x 800, the left pane as wide as it opens, and narrower.
    for (const int width : {1272, 1150, 948})
        for (const auto& [strand, whole] :
             {std::pair(evStrangH, "Heizung: Strang 1"), std::pair(evStrangTW, "Trinkwasser: Strang 1")}) {
            const std::string what = std::string(whole) + " at " + std::to_string(width);
            show(window(), {width, 700});
            openStrand(strand, "Erzeugung");
            settle();
            const auto& tabs = get<QTabBar>("tsTSys");
            const auto& title = get<QLabel>("lblStrang");
            // Every tab whole, its caption clear of its edges, and none pushed under the title.
            EXPECT_LE(tabs.tabRect(tabs.count() - 1).right(), tabs.width()) << what;
            // The two widgets are compared in the window's coordinates, because positions taken
            // from different parents could not be compared. The right edge of the tab bar must not
            // lie beyond the left edge of the title.
            EXPECT_LE(tabs.mapTo(&window(), QPoint(tabs.width(), 0)).x(), title.mapTo(&window(), QPoint()).x()) << what;
            for (int tab = 0; tab < tabs.count(); ++tab)
                EXPECT_GE(tabs.tabRect(tab).width(), tabs.fontMetrics().horizontalAdvance(tabs.tabText(tab)) + 12)
                    << what << " " << tabs.tabText(tab).toStdString();
            // The title on one line: whole where there is room for it, else shortened with the whole in its tooltip.
            const QFontMetrics metrics = title.fontMetrics();
            EXPECT_LE(metrics.horizontalAdvance(title.text()), title.contentsRect().width()) << what;
            EXPECT_LT(title.height(), 2 * metrics.lineSpacing()) << what;
            if (width == 1272) {
                EXPECT_EQ(title.text(), whole) << what;
                EXPECT_EQ(title.toolTip(), "") << what;
            } else if (title.text() != whole) {
                EXPECT_TRUE(title.text().endsWith(QChar(0x2026))) << what << " " << title.text().toStdString();
                EXPECT_EQ(title.toolTip(), whole) << what;
            }
            expectTidy(window(), QString("strand_title_%1_%2").arg(strand).arg(width));
        }

    // On a page narrower than the window gives it the tabs keep their room, and the title gives way.
    CEVUC4701TSys narrow(data(), PlantKind::HotWater, "Strang 1");
    // The page is made without the window, 40 pixels wider than its least width. There is no
    // branch here as above: at this width the title has to be shortened, so the ellipsis and the
    // tooltip are tested whatever the fonts do to the wider cases.
    show(narrow, {narrow.minimumSizeHint().width() + 40, 300});
    const auto& tabs = control<QTabBar>(narrow, "tsTSys");
    const auto& title = control<QLabel>(narrow, "lblStrang");
    EXPECT_LE(tabs.tabRect(tabs.count() - 1).right(), tabs.width());
    EXPECT_LT(title.height(), 2 * title.fontMetrics().lineSpacing());
    EXPECT_LE(title.fontMetrics().horizontalAdvance(title.text()), title.contentsRect().width());
    EXPECT_TRUE(title.text().endsWith(QChar(0x2026))) << title.text().toStdString();
    EXPECT_EQ(title.toolTip(), "Trinkwasser: Strang 1");
    expectTidy(narrow, "strand_title_narrow");
}

// The heat network's bivalence point is the standard's (4 °C beside a boiler) under "nach DIN4701-10", the user's with
// manual input, and neither the point nor the operation applies in hot water.
TEST_F(PlantPages, AHeatNetworkKeepsItsBivalenceRules) {
    typeFigures();
    addStrand("Heizung");
    addStrand("Trinkwasser");
    openStrand(evStrangH, "Erzeugung");
    const auto active = [this](const char* name) { return get(name).isEnabled(); };
    pick(2, 0, "Fern-/Nahwärme");
    pick(1, 1, "nach DIN4701-10");
    EXPECT_EQ(cell(2, 1), "Kessel");
    // The peak's row was the last one picked, and the page below the grid follows the current row.
    // Going back to row 0 brings up the page of the heat network, where the operation and the
    // bivalence point are.
    generators().engine().gotoCell({0, 0});
    settle();
    ASSERT_TRUE(window().findChild<QWidget*>("CEVUC4701ErzFern"));
    EXPECT_EQ(get<forms::ComboBox>("zqBetrieb").currentText(), "bivalent parallel");
    EXPECT_EQ(get<forms::ComboBox>("zqBetrieb").count(), 2) << "no \"nicht festgelegt\" for a heat network";
    EXPECT_TRUE(active("zqBetrieb"));
    EXPECT_FALSE(active("zqBiv"));
    EXPECT_EQ(shown("zqBiv"), "4");

    pick(1, 0, "manuelle Eingabe");
    EXPECT_TRUE(active("zqBetrieb"));
    EXPECT_TRUE(active("zqBiv"));
    enterNumber("zqBiv", "3");
    EXPECT_EQ(shown("zqBiv"), "3");
    StrandEditor editor(data(), PlantKind::Heating, "Strang 1");
    // The share of the base follows from the typed 3 °C and the parallel operation that the page
    // showed. The expected value comes from the model's own function, so the test checks that both
    // inputs reach the strand and not the table of shares itself.
    EXPECT_NEAR(editor.strand().alpha(plant::Slot::Base), plant::CalcAlphaBiv(3, plant::Bivalence::Parallel), 1e-6);

    openStrand(evStrangTW, "Erzeugung");
    pick(2, 0, "Fern-/Nahwärme");
    ASSERT_TRUE(window().findChild<QWidget*>("CEVUC4701ErzFern"));
    EXPECT_FALSE(active("zqBetrieb"));
    EXPECT_FALSE(active("zqBiv"));
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, EveryGeneratorHasItsPageAndCounts) {
    addEveryStrand();
    openStrand(evStrangTW, "Speicherung");
    choose("zqTyp", plant::code(plant::StorageType::BivalentSolar));

    struct Case {
        ElemVar_t_ strand;
        int column;
        int row;
        const char* entry;
        const char* page;
    };
    // The order of the cases matters, as each figure is compared with the one the case before has
    // left. The heat recovery is first set to "nicht berücksichtigt" and then to the standard,
    // because picking the basis it already has would change nothing and fail. The boiler follows
    // the heat pumps for the same reason.
    const Case cases[] = {
        {evStrangH, 2, 0, "Fern-/Nahwärme", "CEVUC4701ErzFern"},
        {evStrangH, 2, 0, "Kraft-Wärme-Kopplung", "CEVUC4701ErzFern"},
        {evStrangH, 2, 0, "Wasser/Wasser-WP", "CEVUC4701ErzWPWW"},
        {evStrangH, 2, 0, "Luft/Wasser-WP", "CEVUC4701ErzWPLW"},
        {evStrangH, 2, 0, "Abluft/Wasser-WP", "CEVUC4701ErzWPAW"},
        {evStrangH, 2, 0, "Kessel", "CEVUC4701ErzKessel"},
        {evStrangTW, 1, 2, "nach DIN4701-10", "CEVUC4701ErzSolar"},
        {evStrangL, 1, 1, "nach DIN4701-10", "CEVUC4701ErzWPLL"},
        {evStrangL, 1, 2, "nach DIN4701-10", "CEVUC4701ErzHeizReg"},
        {evStrangL, 1, 0, "nicht berücksichtigt", nullptr},
        {evStrangL, 1, 0, "nach DIN4701-10", "CEVUC4701ErzWRG"},
    };
    // The air/air heat pump takes its intake from the fan.
    openStrand(evStrangL, "Erzeugung");
    choose("UCCalcVar", plant::code(plant::Basis::Standard));
    for (const Case& each : cases) {
        SCOPED_TRACE(each.entry);
        const float before = eP();
        openStrand(each.strand, "Erzeugung");
        pick(each.column, each.row, each.entry);
        EXPECT_NE(eP(), before) << each.entry;
        // "Kraft-Wärme-Kopplung" and its carrier "fossile Brennstoffe" are the longest of their lists.
        expectWholeTexts();
        // A generator that is not taken into account has no page, so after its figure and the
        // texts of the grid were checked there is nothing more to look for.
        if (!each.page)
            continue;
        const auto* page = window().findChild<QWidget*>(each.page);
        ASSERT_TRUE(page);
        // The frames of a generator's page have no caption.
        for (const QGroupBox* frame : page->findChildren<QGroupBox*>())
            EXPECT_EQ(frame->title(), "") << each.page;
        expectTidy(window(), QString("generator_%1").arg(each.page));
    }
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, TheSolarPlantKeepsThePlannersSiteUnderAProduct) {
    typeFigures();
    addStrand("Trinkwasser");
    openStrand(evStrangTW, "Speicherung");
    choose("zqTyp", plant::code(plant::StorageType::BivalentSolar));
    openStrand(evStrangTW, "Erzeugung");
    const auto open = [this](const QString& name) { return !forms::isLocked(&get(name)); };
    const QStringList site{"Fläche", "Länge", "Neigung", "Abweichung", "Laufzeit"};
    const QStringList collector{"EinstrKorrekt", "KonvFaktor", "CP", "k1", "k2", "Leistung"};
    const auto solar = [this] {
        StrandEditor editor(data(), PlantKind::HotWater, "Strang 1");
        // The plant is returned as a copy, so it stays valid after the editor of the lambda is
        // gone, and each call reads the strand anew. The strand must have a solar plant at that
        // time, since the pointer is followed without a check.
        return *editor.strand().Erzeuger.first<plant::C4701Solar>();
    };

    struct Case {
        const char* basis;
        bool siteBoxes;
        bool collectorBoxes;
        bool keys;
    };
    for (const Case& each : {Case{"nach DIN4701-10", false, false, false}, Case{"manuelle Eingabe", true, true, false},
                             Case{"mit Herstellerkatalog", true, false, true}}) {
        SCOPED_TRACE(each.basis);
        pick(1, 2, each.basis);
        for (const QString& name : site) {
            EXPECT_EQ(open("zqcb" + name), each.siteBoxes) << name.toStdString();
            // The value fields stay locked in all three cases, even where their boxes are open:
            // opening a value takes a tick in its own box. The catalogue differs from manual input
            // in that the site's boxes open, but those of the collector, which the product
            // settles, do not.
            EXPECT_FALSE(open("zq" + name)) << name.toStdString();
        }
        for (const QString& name : collector)
            EXPECT_EQ(open("zqcb" + name), each.collectorBoxes) << name.toStdString();
        EXPECT_EQ(open("zqProdHer"), each.keys);
        EXPECT_EQ(open("zqSolTyp"), each.collectorBoxes);
        EXPECT_FALSE(open("zqErtrag"));
    }

    // By hand the area is the planner's once ticked; unticked it locks and falls back to the standard's.
    pick(1, 2, "manuelle Eingabe");
    const QString standardArea = shown("zqFläche");
    press("zqcbFläche");
    ASSERT_TRUE(open("zqFläche"));
    enterNumber("zqFläche", "9");
    EXPECT_FLOAT_EQ(solar().Ac, 9.0F);
    // The running time has a year's hours at most.
    press("zqcbLaufzeit");
    enterNumber("zqLaufzeit", "9000");
    // A year has 365 × 24 = 8760 hours, so the typed 9000 may not be stored as it is. The check
    // asks for the upper limit alone and leaves open whether the entry is cut to it or replaced.
    EXPECT_LE(solar().Pumpet, 8760.0F);
    press("zqcbFläche");
    EXPECT_FALSE(open("zqFläche"));
    EXPECT_EQ(shown("zqFläche"), standardArea);
    EXPECT_FLOAT_EQ(solar().Ac, solar().calc_Ac());
    // The standard's basis drops what the planner typed.
    press("zqcbFläche");
    enterNumber("zqFläche", "9");
    // The area is typed a second time so that the change of basis has something to drop. The shown
    // value has to be the standard's again and the flag bAc clear; a flag that stayed set would
    // bring the 9 m² back with the next calculation.
    pick(1, 2, "nach DIN4701-10");
    EXPECT_EQ(shown("zqFläche"), standardArea);
    EXPECT_FALSE(solar().bAc);
    pick(1, 2, "mit Herstellerkatalog");

    // Under a product the planner's area counts: a larger field yields more.
    plant::C4701Solar product = plant::getDefaultProdSolar();
    product.Eta0 = 0.8F;
    addProduct("Solaranlagen", product);
    {
        StrandEditor editor(data(), PlantKind::HotWater, "Strang 1");
        // The key has the same maker and numbers that addProduct() has just put into the
        // catalogue. The efficiency of 0.8 checked below then proves that the strand took its
        // values from that product.
        editor.edit([&] { editor.strand().Erzeuger.first<plant::C4701Solar>()->setProductKey({"ABC", 1, 2}); });
    }
    openStrand(evStrangTW, "Erzeugung");
    pick(1, 2, "mit Herstellerkatalog");
    ASSERT_FLOAT_EQ(solar().Eta0, 0.8F);
    // The basis stays readable in the current cell, beside the button of its list.
    const QRect room =
        grid::DropListType::textRect(generators().engine().fetch({1, 2}), generators().engine().cellRect({1, 2}), true);
    EXPECT_GE(room.width() - 2 * grid::textMargins,
              generators().engine().fontMetrics().horizontalAdvance("mit Herstellerkatalog"));
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 3; ++row)
            EXPECT_TRUE(generators().engine().IsEntireCellTextVisible({col, row})) << col << ", " << row;
    const float standard = eP();
    const float yield = solar().Qsol();
    press("zqcbFläche");
    EXPECT_TRUE(open("zqFläche"));
    enterNumber("zqFläche", "12");
    EXPECT_FLOAT_EQ(solar().Ac, 12.0F);
    EXPECT_GT(solar().Qsol(), yield);
    EXPECT_LT(eP(), standard);
    // The tilt knows no upper limit, the deviation none at all.
    press("zqcbNeigung");
    enterNumber("zqNeigung", "95");

    press("zqcbAbweichung");
    enterNumber("zqAbweichung", "-200");

    EXPECT_FLOAT_EQ(solar().Neigung, 95.0F);
    EXPECT_FLOAT_EQ(solar().Ausrichtung, -200.0F);
    // The messages are checked before the negative tilt is typed. The test thus leaves open
    // whether that entry is reported to the user, and asks only that no tilt below 0 is stored.
    EXPECT_EQ(ui().shown(), "");
    enterNumber("zqNeigung", "-1");
    EXPECT_GE(solar().Neigung, 0.0F);
}

TEST_F(PlantPages, TheSolarFieldsOfferWhatWasTypedUnderTheirFormerNames) {
    typeFigures();
    addStrand("Trinkwasser");
    openStrand(evStrangTW, "Speicherung");
    choose("zqTyp", plant::code(plant::StorageType::BivalentSolar));
    const corelib::RecordsetPtr proposals = data().ZqRsIntelligence();
    const QString page = "CEVUC4701ErzSolar";
    // A field is kept as control and as column; where the new name has values of its own, they stay.
    put(proposals, {page, "zqFlaeche", "zqFlaeche"}, {{"IntelliValues", "100\r9.5\r12"}});
    put(proposals, {page, "zqLaenge", "zqLaenge"}, {{"IntelliValues", "100\r30"}});
    put(proposals, {page, "zqLänge", "zqLänge"}, {{"IntelliValues", "100\r25"}});
    openTab("tsTSys", "Erzeugung");
    pick(1, 2, "manuelle Eingabe");
    // A proposal is found under page, control and column, the last two being the same name. The
    // answer "none" tells a missing record from one whose list is empty.
    const auto offered = [&](const QString& name) {
        return proposals->seek({page, name, name}) ? proposals->text("IntelliValues") : QString("none");
    };
    // The values are one text, separated by carriage returns. Those under the former name have
    // moved to the new one, and the old record is gone. For the length, where both names had
    // values, the new name's 25 stays and the 30 is not mixed in.
    EXPECT_EQ(offered("zqFläche"), "100\r9.5\r12");
    EXPECT_EQ(offered("zqFlaeche"), "none");
    EXPECT_EQ(offered("zqLänge"), "100\r25");
    press("zqcbFläche");
    enterNumber("zqFläche", "14");
    // The new entry goes in behind the leading 100 and before the older ones, and it is kept with
    // one decimal: 14 becomes "14.0" with a point, whatever separator the field shows.
    EXPECT_EQ(offered("zqFläche"), "100\r14.0\r9.5\r12");
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, ATickedBoxStartsFromTheValueShownBesideIt) {
    addEveryStrand();
    const auto pump = [this](PlantKind plant, plant::GeneratorKind kind) {
        StrandEditor editor(data(), plant, "Strang 1");
        for (const plant::GeneratorPtr& generator : editor.strand().Erzeuger)
            if (generator->Typ() == kind)
                return *std::dynamic_pointer_cast<plant::C4701WP>(generator);
        // The pump is looked up by its kind in every slot, so the same lambda serves the base of
        // the heating and the second row of the ventilation. A missing pump ends the test with an
        // exception, where a null pointer would crash it.
        throw std::runtime_error("no heat pump");
    };
    openStrand(evStrangH, "Erzeugung");
    pick(2, 0, "Luft/Wasser-WP");
    pick(1, 0, "manuelle Eingabe");
    const auto airWater = [&] { return pump(PlantKind::Heating, plant::GeneratorKind::AirWaterPump); };
    const float fdt = airWater().fdt();
    const float beta = airWater().Beta();
    const float figure = eP();
    press("zqcbdtPrüf");
    EXPECT_EQ(shown("zqdtPrüf"), "7,0");
    EXPECT_FLOAT_EQ(airWater().dtPruef(), 7.0F);
    EXPECT_FLOAT_EQ(airWater().fdt(), fdt);
    EXPECT_FLOAT_EQ(airWater().Beta(), beta);
    // Ticking the box hands the value over to the user but must not alter it. The field starts
    // from 7,0, the value counted so far, and therefore the factor, the annual figure and the
    // variant's result stay the same. A box that started from 0 would fail in all three.
    EXPECT_FLOAT_EQ(eP(), figure);

    // The air/air heat pump takes its intake from the fan.
    openStrand(evStrangL, "Erzeugung");
    choose("UCCalcVar", plant::code(plant::Basis::Standard));
    pick(1, 1, "manuelle Eingabe");
    const auto airAir = [&] { return pump(PlantKind::Ventilation, plant::GeneratorKind::AirAirPump); };
    const float airBeta = airAir().Beta();
    press("zqcbVL");
    EXPECT_EQ(shown("zqVL"), "60");
    EXPECT_FLOAT_EQ(airAir().Beta(), airBeta);

    // A value the user made their own stays theirs to edit under the standard's basis; only its box is locked.
    press("zqcbEpsE");
    pick(1, 1, "nach DIN4701-10");
    // The flag is read from the strand, since the basis was changed after the tick. While it is
    // set, the efficiency value stays open under the standard's basis and its box cannot be
    // cleared, whereas the compressor output, which was not ticked, is locked.
    ASSERT_TRUE(airAir().bEpsE);
    EXPECT_TRUE(forms::isLocked(&get("zqcbEpsE")));
    EXPECT_FALSE(forms::isLocked(&get("zqEpsE")));
    EXPECT_TRUE(forms::isLocked(&get("zqPelWP")));
    EXPECT_EQ(ui().shown(), "");
}

// Whatever way the basis goes, the figures are those of the inputs stored: the user's values come back with manual
// input, the standard's with its basis, and under direct input none of the air/air heat pump's boxes stays ticked.
TEST_F(PlantPages, AHeatPumpCountsItsStoredInputsAfterAnyChangeOfBasis) {
    addEveryStrand();
    const auto pump = [this](PlantKind plant, plant::GeneratorKind kind) {
        StrandEditor editor(data(), plant, "Strang 1");
        // The lookup result is used without a check, so a pump of that kind must be in the strand.
        // What is returned is a copy and independent of the editor.
        return *std::dynamic_pointer_cast<plant::C4701WP>(plant::FindErzeugerByTyp(editor.strand().Erzeuger, kind));
    };
    openStrand(evStrangH, "Erzeugung");
    pick(2, 0, "Luft/Wasser-WP");
    const float standard = eP();
    pick(1, 0, "manuelle Eingabe");
    press("zqcbEpsA2");
    enterNumber("zqEpsA2", "4,2");
    press("zqcbdtPrüf");
    enterNumber("zqdtPrüf", "5");
    // The typed figure must differ from the standard's, else the later comparisons could not tell
    // which of the two inputs was counted. 4,2 and 5 are both the user's, and direct input is
    // passed through twice: once back to manual input and once back to the standard.
    const float typed = eP();
    const float beta = pump(PlantKind::Heating, plant::GeneratorKind::AirWaterPump).Beta();
    ASSERT_NE(typed, standard);

    pick(1, 0, "Direkteingabe");
    pick(1, 0, "manuelle Eingabe");
    EXPECT_EQ(shown("zqEpsA2"), "4,2");
    EXPECT_EQ(shown("zqdtPrüf"), "5,0");
    EXPECT_FLOAT_EQ(pump(PlantKind::Heating, plant::GeneratorKind::AirWaterPump).Beta(), beta);
    EXPECT_FLOAT_EQ(eP(), typed);
    pick(1, 0, "Direkteingabe");
    pick(1, 0, "nach DIN4701-10");
    // The standard's basis gives its own figure again and shows 3,1 in the field where the user
    // had typed 4,2. The result equals the one taken before anything was typed, so nothing of the
    // manual input may still be counted.
    EXPECT_FLOAT_EQ(eP(), standard);
    EXPECT_EQ(shown("zqEpsA2"), "3,1");

    openStrand(evStrangL, "Erzeugung");
    choose("UCCalcVar", plant::code(plant::Basis::Standard));
    pick(1, 1, "manuelle Eingabe");
    for (const char* box : {"zqcbEpsE", "zqcbPelWP", "zqcbVL"})
        press(box);
    pick(1, 1, "Direkteingabe");
    ASSERT_TRUE(window().findChild<QWidget*>("CEVUC4701ErzWPLL"));
    settle();
    const plant::C4701WP airAir = pump(PlantKind::Ventilation, plant::GeneratorKind::AirAirPump);
    // The flags are read from the strand and the boxes from the page after going back to manual
    // input. Both are needed: a box could be clear while the flag was still stored, and the user's
    // value would then be counted without being seen.
    for (const bool flag : {airAir.bQGb, airAir.bEpsE, airAir.bPelWP, airAir.bqWP04, airAir.bEpsA3, airAir.bEpsA4,
                            airAir.bEpsA10, airAir.bEpsA20, airAir.bVLBetrieb})
        EXPECT_FALSE(flag);
    pick(1, 1, "manuelle Eingabe");
    for (const char* box : {"zqcbEpsE", "zqcbPelWP", "zqcbVL"})
        EXPECT_FALSE(get<QCheckBox>(box).isChecked()) << box;
    EXPECT_EQ(ui().shown(), "");
}

// A kind chosen in the grid is the kind stored, with its carrier and its page, whatever basis the row had.
TEST_F(PlantPages, AKindChosenInTheGridIsStoredWithItsCarrierAndPage) {
    typeFigures();
    addStrand("Heizung");
    openStrand(evStrangH, "Erzeugung");
    pick(2, 0, "Luft/Wasser-WP");
    pick(1, 0, "manuelle Eingabe");
    pick(1, 1, "nach DIN4701-10");
    // The peak's row is left before the base is changed, so that the page below the grid is that
    // of the base again. The base keeps its manual basis through the change of kind, while its
    // carrier and page become those of the heat network.
    generators().engine().gotoCell({0, 0});
    settle();
    pick(2, 0, "Fern-/Nahwärme");
    EXPECT_EQ(cell(3, 0), "fossil");
    EXPECT_EQ(cell(1, 1), "nicht berücksichtigt") << "a heat network as base ends the peak generator";
    EXPECT_TRUE(window().findChild<QWidget*>("CEVUC4701ErzFern"));
    StrandEditor editor(data(), PlantKind::Heating, "Strang 1");
    const plant::GeneratorPtr base = plant::FindErzeugerByID(editor.strand().Erzeuger, plant::Slot::Base);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->Typ(), plant::GeneratorKind::DistrictHeat);
    EXPECT_EQ(base->CalcValue, plant::Basis::Manual);
    EXPECT_EQ(base->efpWE(), plant::Carrier::DistrictFossil);
    EXPECT_FALSE(plant::ExistErzeugerID(editor.strand().Erzeuger, plant::Slot::Peak));
    EXPECT_EQ(ui().shown(), "");
}

// With the user's own values the standard is no maker: a boiler chosen in place of a heat network, or of a heat
// pump, starts with an empty maker field, in the strand and on its page.
TEST_F(PlantPages, ABoilerChosenWithManualInputHasNoMakerOfItsOwn) {
    typeFigures();
    addStrand("Heizung");
    openStrand(evStrangH, "Erzeugung");
    pick(1, 0, "manuelle Eingabe");
    for (const char* before : {"Fern-/Nahwärme", "Luft/Wasser-WP"}) {
        SCOPED_TRACE(before);
        // The basis was set to manual once, before the loop, and is not touched again. In the
        // second round the other generator replaces the boiler that the first has left, so the
        // rule is tested for a boiler that follows two different kinds.
        pick(2, 0, before);
        pick(2, 0, "Kessel");
        StrandEditor editor(data(), PlantKind::Heating, "Strang 1");
        const plant::GeneratorPtr base = plant::FindErzeugerByID(editor.strand().Erzeuger, plant::Slot::Base);
        ASSERT_TRUE(base);
        EXPECT_EQ(base->Typ(), plant::GeneratorKind::Boiler);
        EXPECT_EQ(base->Hersteller, "");
        EXPECT_EQ(shown("zqHersteller"), "");
    }
    EXPECT_EQ(ui().shown(), "");
}

// Without a ventilation strand the exhaust-air heat pump's list holds "nicht vorhanden" alone, and choosing it keeps
// that text as the strand's reference.
TEST_F(PlantPages, AnExhaustAirHeatPumpWithoutAVentilationStrandStoresNichtVorhanden) {
    ventilate();
    typeFigures();
    addStrand("Heizung");
    openStrand(evStrangH, "Erzeugung");
    pick(2, 0, "Abluft/Wasser-WP");
    ASSERT_EQ(get<forms::ComboBox>("zqLStrang").count(), 1);
    EXPECT_EQ(get<forms::ComboBox>("zqLStrang").currentText(), "nicht vorhanden");
    // Choosing an entry by its value could store a number or an empty reference. The strand has to
    // keep the text that the user reads, which is compared on the next lines.
    choose("zqLStrang", 0);
    StrandEditor editor(data(), PlantKind::Heating, "Strang 1");
    EXPECT_EQ(editor.strand().LStrangBez, "nicht vorhanden");
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, ThePlantCatalogueOpensInFrontOfThePlantPage) {
    // Starts from the building's envelope on purpose: the tree has to move to the plants' node,
    // and it could not show that if it already stood there.
    select(CVLIndizes_t_("Variante 1", evFassade, "Bauteile"));
    bool opened = false;
    // The handler has to be in place before the tool is clicked, because a modal dialog holds that
    // call until it is closed. It notes that the dialog came and rejects it, which lets the click
    // return.
    const NextDialog catalogue([&](QDialog& dialog) {
        opened = true;
        dialog.reject();
    });
    window().ABToolClick("ANLAGE");
    EXPECT_TRUE(opened);
    EXPECT_EQ(tree().GetVLIndizesSelNode(), plants);
}

TEST_F(PlantPages, EachBasisOpensItsOwnInputsOfTheBoiler) {
    typeFigures();
    addStrand("Heizung");
    openStrand(evStrangH, "Erzeugung");
    const auto open = [this](const char* name) { return !forms::isLocked(&get(name)); };

    EXPECT_TRUE(open("zqKesselTyp"));
    EXPECT_TRUE(open("zqStandort"));
    EXPECT_FALSE(open("zqcbQn"));
    EXPECT_FALSE(open("zqProdHer"));
    EXPECT_FALSE(get("zqtm30").isVisible());

    pick(1, 0, "manuelle Eingabe");
    EXPECT_TRUE(open("zqcbQn"));
    EXPECT_FALSE(open("zqLeistung"));
    // The three bases open different inputs. The standard leaves the type and the place; manual
    // input opens the override boxes and the maker; the catalogue opens the product key and locks
    // the rest, as the product settles it. A value such as the output opens only once its own box
    // is ticked.
    EXPECT_FALSE(open("zqcbEta")) << "for heating the efficiency follows from the part load";
    EXPECT_TRUE(open("zqHersteller"));
    press("zqcbQn");
    EXPECT_TRUE(open("zqLeistung"));
    choose("zqKesselTyp", plant::code(plant::BoilerType::Condensing));
    EXPECT_TRUE(get("zqtm30").isVisible());

    pick(1, 0, "mit Herstellerkatalog");
    EXPECT_TRUE(open("zqProdHer"));
    EXPECT_FALSE(open("zqKesselTyp"));
    EXPECT_FALSE(open("zqcbQn"));
    EXPECT_FALSE(open("zqHersteller"));
}

TEST_F(PlantPages, ABoilerProductReachesTheOtherPlantsBoilerAtOnce) {
    typeFigures();
    addStrand("Trinkwasser");
    addStrand("Heizung");
    plant::C4701Kessel product = plant::getDefaultProdKessel();
    product.qn = 20;
    addProduct("Kessel", product);
    const auto boilerOf = [this](PlantKind plant) {
        StrandEditor editor(data(), plant, "Strang 1");
        return *editor.strand().Erzeuger.first<plant::C4701Kessel>();
    };
    openStrand(evStrangH, "Erzeugung");
    pick(1, 0, "mit Herstellerkatalog");
    // Without the maker's key nothing is offered.
    enterNumber("zqProdHauptI", "1");
    enterNumber("zqProdHauptII", "2");
    // Two of the three key parts are entered by now, and the hot-water boiler is still on the
    // standard's basis. The maker comes last and completes the key; from then on the other plant's
    // boiler has the catalogue basis and the same three parts.
    EXPECT_EQ(boilerOf(PlantKind::HotWater).CalcValue, plant::Basis::Standard);
    enterNumber("zqProdHer", "ABC");
    const plant::C4701Kessel water = boilerOf(PlantKind::HotWater);
    EXPECT_EQ(water.CalcValue, plant::Basis::Catalogue);
    EXPECT_EQ(std::tuple(water.KeyProdHerst, water.KeyProdHauptI, water.KeyProdHauptII),
              std::tuple(QString("ABC"), 1, 2));
    // Counted in the same step.
    const float figure = eP();
    // A full recalculation must not move the figure. If the second boiler had been changed without
    // being counted, the stored figure would be out of date and differ here.
    data().calcEnEVAll();
    EXPECT_FLOAT_EQ(eP(), figure);
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, TheBoilersHelpCitesTheClauseOfItsPlant) {
    typeFigures();
    addStrand("Trinkwasser");
    addStrand("Heizung");
    const auto help = [this](const char* control) { return helpOf("CEVUC4701ErzKessel", control); };
    openStrand(evStrangTW, "Erzeugung");
    // The same control has two texts, chosen by the plant of the strand: an equation from one
    // clause for hot water and from another for heating. An exact comparison is used for short
    // texts and a partial one where the clause alone matters.
    EXPECT_THAT(help("zqLeistung"), HasText("Gl. 5.1.4-24 Seite 50"));
    EXPECT_EQ(help("zqKesselTyp"), "Um welchen Kesseltyp es sich handelt");
    EXPECT_EQ(help("zqProdHauptI"), "");
    EXPECT_EQ(help("zqcbEta"), "");
    EXPECT_EQ(help("zqcbQn"), "markieren Sie dieses Feld wenn Sie einen Wert von Hand eintragen möchten");
    EXPECT_EQ(captionOf("zqqb70"), "Bereitschaftswärmeverlust bei mittlerer Kesseltemperatur von 70°C");
    openStrand(evStrangH, "Erzeugung");
    EXPECT_THAT(help("zqLeistung"), HasText("Gl. 5.3.4.2-14 - Seite 76"));
    EXPECT_EQ(captionOf("zqtm30"), "Rücklauftemperatur bei 30%-Teillastwirkungsgrad");
}

TEST_F(PlantPages, TheHeatPumpsShowTheirCaptionsAndCiteTheClausesOfTheirKindAndPlant) {
    addEveryStrand();

    struct Case {
        ElemVar_t_ strand;
        const char* kind;
        const char* page;
        const char* control;
        const char* caption;  ///< null for a field without one
        const char* help;     ///< the whole text, or with a leading "…" a part of it
    };
    const char* const own = "";
    const char* const box = "markieren Sie dieses Feld wenn Sie einen Wert von Hand eintragen möchten";
    const Case cases[] = {
        {evStrangTW, "Wasser/Wasser-WP", "CEVUC4701ErzWPWW", "zqt", "mittlere Wassertemperatur am Eintritt",
         "mittlere Wassertemperatur am Eintritt in den Verdampfer\r\n"
         "nach Hersteller oder Tabelle 5.3-12 Seite 80 DIN V 4701-10:2001-02 "},
        {evStrangTW, "Wasser/Wasser-WP", "CEVUC4701ErzWPWW", "zqEpsN", "Leistungszahl",
         "Arbeitzahl nach EN 255 bei W10/W35 nach Hersteller\r\noder Tabelle 5.3-12 Seite 80 DIN V 4701-10:2001-02"},
        {evStrangTW, "Wasser/Wasser-WP", "CEVUC4701ErzWPWW", "zqqgWP", "flächenbez. Nennleistung", own},
        {evStrangTW, "Wasser/Wasser-WP", "CEVUC4701ErzWPWW", "zqcbtEin", nullptr, box},
        {evStrangH, "Sole/Wasser-WP", "CEVUC4701ErzWPWW", "zqt", "mittlere Soletemperatur am Eintritt",
         "…mittlere Soletemperatur am Eintritt in den Verdampfer\r\n"},
        {evStrangH, "Sole/Wasser-WP", "CEVUC4701ErzWPWW", "zqHKKorr", "Korrekturfaktor für Heizkreistemperaturen",
         "…Sole-Wasser-Wärmepumpen nach \r\nTabelle 5.3.7 - Seite 77 DIN V 4701-10:2001-02\r\nDer Korrekturfaktor"},
        {evStrangH, "Sole/Wasser-WP", "CEVUC4701ErzWPWW", "zqEpsJahr", "Jahres-Arbeitszahl", "…Gl.5.3.4.2-20 "},
        {evStrangH, "Sole/Wasser-WP", "CEVUC4701ErzWPWW", "zqtSol", "Laufzeit der Pumpe", "Laufzeit der Förderpumpe"},
        {evStrangH, "Luft/Wasser-WP", "CEVUC4701ErzWPLW", "zqEpsA7", "Leistungsziffer bei A-7/W35",
         "Arbeitszahl nach EN 255 bei A-7/W35\r\nnach Hersteller oder Tabelle 5.3-12 - \r\n"
         "Seite 80 DIN V 4701-10:2001-02"},
        {evStrangTW, "Luft/Wasser-WP", "CEVUC4701ErzWPLW", "zqEpsA7", "Leistungsziffer bei A-7/W35",
         "Arbeitszahl nach EN 255 bei A-7/W35\r\n"},
        {evStrangTW, "Luft/Wasser-WP", "CEVUC4701ErzWPLW", "zqKorrA2W35", nullptr,
         "…Tabelle 5.3-10 - Seite 79 DIN V 4701-10:2001-02\r\nDer Korrekturfaktor berücksichtigt die Anpassung\r\nder "
         "tatsächlichen Heizkreistemperaturen an die \r\nTemperaturen bei den Messungen nach EN255\r\nund gelten für "
         "den mittleren Standort in Deutschland."},
        {evStrangTW, "Luft/Wasser-WP", "CEVUC4701ErzWPLW", "zqtvtrKorr", "Vor- und Rücklauftemperatur",
         "…Verflüssiger nach Tabelle 5.3.8 - Seite 78"},
        {evStrangTW, "Luft/Wasser-WP", "CEVUC4701ErzWPLW", "zqcbdtPrüf", nullptr, own},
        {evStrangTW, "Abluft/Wasser-WP", "CEVUC4701ErzWPAW", "zqEpsN", "Leistungszahl",
         "…Leistungszahl der Wärmepumpe nach DIN EN255/3"},
        {evStrangTW, "Abluft/Wasser-WP", "CEVUC4701ErzWPAW", "zqEpsJahr", "Jahres-Arbeitszahl", ""},
        {evStrangTW, "Abluft/Wasser-WP", "CEVUC4701ErzWPAW", "zqKombi", "Kombi", own},
        {evStrangH, "Abluft/Wasser-WP", "CEVUC4701ErzWPAW", "zqEpsN", "Leistungszahl",
         "…Arbeitzahl in Anlehnung an EN 255 bei A20/W40"},
        {evStrangH, "Abluft/Wasser-WP", "CEVUC4701ErzWPAW", "zqHKKorr", "Korrekturfaktor für Heizkreistemperatur",
         "…Tabelle 5.3-11 - Seite 79"},
        {evStrangH, "Abluft/Wasser-WP", "CEVUC4701ErzWPAW", "zqtBez", "Bezugstemperatur",
         "…Bezugswassertemperatur bei der Prüfstandsmessung"},
        {evStrangH, "Abluft/Wasser-WP", "CEVUC4701ErzWPAW", "zqBiv", "Bivalenzpunkt",
         "…des Bivalenzpunktes arbeitet ein weiterer Wärmeerzeuger \r\n"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.kind) + " " + each.control);
        openStrand(each.strand, "Erzeugung");
        // Picks the kind only if the cell does not show it yet, so neighbouring cases of one kind
        // run on the same page. The cases are grouped by strand and kind for that; another order
        // would still work but pick more often.
        if (cell(2, 0) != each.kind) {
            pick(2, 0, each.kind);
        }
        if (each.caption) {
            EXPECT_EQ(captionOf(each.control), QString::fromUtf8(each.caption));
        }
        const QString help = QString::fromUtf8(each.help);
        if (help.startsWith("…")) {
            // The leading "…" is one character in a QString, so mid(1) drops just that and leaves
            // the part to look for. Without the mark the whole text has to match, line ends and
            // trailing blanks included.
            EXPECT_THAT(helpOf(each.page, each.control), HasText(help.mid(1)));
        } else {
            EXPECT_EQ(helpOf(each.page, each.control), help);
        }
    }

    // The air/air pump of the ventilation, which takes its air from the fan, and its test points beside their
    // correction factors.
    openStrand(evStrangL, "Erzeugung");
    choose("UCCalcVar", plant::code(plant::Basis::Standard));
    pick(1, 1, "nach DIN4701-10");
    EXPECT_EQ(captionOf("zqPelWP"), "Volumenbezogene Kompressorleistung");
    EXPECT_THAT(helpOf("CEVUC4701ErzWPLL", "zqEpsKorr4"), HasText("Tabelle 5.2-10 - Seite 65"));
    EXPECT_EQ(helpOf("CEVUC4701ErzWPLL", "zqcbVL"), own);
    EXPECT_EQ(helpOf("CEVUC4701ErzWPLL", "zqBeta"), "Jahresarbeitzahl der Wärmepumpe");
    // y() counts from the parent of each field, so this holds for two fields in the same frame.
    // The comparisons below go through the window's coordinates, because their fields lie in
    // different frames.
    EXPECT_EQ(get("zqEpsKorr4").y(), get("zqEpsA4").y());

    // The air/water pump's spread at the test and its factor stand under "Korrekturfaktor", the annual figure under
    // "Arbeitszahl"; its frames have no titles.
    openStrand(evStrangTW, "Erzeugung");
    if (cell(2, 0) != "Luft/Wasser-WP")
        pick(2, 0, "Luft/Wasser-WP");
    const auto left = [this](const char* control) { return get(control).mapTo(&window(), QPoint()).x(); };
    EXPECT_EQ(left("zqdtPrüf"), left("zqKorrA7W35"));
    EXPECT_EQ(left("zqtvtrKorr"), left("zqKorrA7W35"));
    EXPECT_EQ(left("zqEpsJahr"), left("zqEpsA7"));
    EXPECT_LT(left("zqEpsA7"), left("zqKorrA7W35"));
    EXPECT_EQ(captionOf("zqdtPrüf"), "Temperaturdiff. b. Prüfstandsmessung");
    for (const QGroupBox* frame : window().findChild<QWidget*>("CEVUC4701ErzWPLW")->findChildren<QGroupBox*>())
        EXPECT_EQ(frame->title(), "");
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, TheHeatRecoveryCorrectsARatioNotMeasuredByTheCriteria) {
    ventilate();
    typeFigures();
    addStrand("Lüftung");
    openStrand(evStrangL, "Erzeugung");
    ASSERT_TRUE(window().findChild<QWidget*>("CEVUC4701ErzWRG"));
    enterNumber("zqEtaWRG", "0,8");
    press("zqcbDIBt");
    // The first press lowers the corrected ratio from the typed 0,8 to 0,73 and gives a limit
    // temperature, which stays locked. The second press takes the correction back, and 0,80 shows
    // that the typed ratio was not overwritten by the corrected one.
    EXPECT_EQ(get<QLineEdit>("zqEtaWRGkorr").text(), "0,73");
    EXPECT_EQ(get<QLineEdit>("zqtGrenz").text(), "-4,7");
    EXPECT_TRUE(forms::isLocked(&get("zqtGrenz")));
    press("zqcbDIBt");
    EXPECT_EQ(get<QLineEdit>("zqEtaWRGkorr").text(), "0,80");
}

TEST_F(PlantPages, APlantStoredInTheCatalogueServesAnotherVariant) {
    addEveryStrand();
    openStrand(evStrangH, "Erzeugung");
    pick(2, 0, "Sole/Wasser-WP");
    const float own = eP();

    select(plants);
    openTab("tsCEVUC4701AnlageDef", "Anlage");
    enter(get("zqAnlageKat"), "Sole mit Lüftung");
    settle();
    click(window(), "Anlage speichern");
    settle();

    CVLCommon_t_(data()).create({.m_sVariante = "Variante 2"});
    data().UpdateTree();
    ventilate();
    select(CVLIndizes_t_("Variante 2", evAnlage));
    // The figures are typed here again, since typeFigures() would go back to "Variante 1". Both
    // variants need the same area and demands: the stored plant can lead to the same figure only
    // for the same house.
    for (const char* box : {"zqcbAN", "zqcbQTW", "zqcbQh"})
        press(box);
    enterNumber("zqfAN", "150");
    enterNumber("zqfQTW", "1875");
    enterNumber("zqfQh", "9000");
    const NextDialog take([](QDialog& dialog) {
        auto& plants = control<uikit::Grid>(dialog, "zqKatalog");
        // Moves the current row down until the catalogue's first column shows the name, for at
        // most 100 rows. If the name is not there, the check after the loop fails inside the
        // dialog's handler, which then returns without taking any plant.
        for (int row = 0; row < 100 && plants.engine().fetch({0, row}).text() != "Sole mit Lüftung"; ++row)
            plants.ZqRedrawAll({.CurrentRow = row + 1});
        ASSERT_EQ(plants.engine().fetch({0, plants.GetCurrentZqDsRow()}).text(), "Sole mit Lüftung");
        click(dialog, "Übernehmen");
    });
    click(window(), "Anlage holen...");
    EXPECT_TRUE(take.opened());
    EXPECT_NEAR(data().Variante()->single("feP"), own, 1e-5);
    // Taking a plant over must bring the plant's data and leave the variant's own name. trimmed()
    // allows for a stored text filled up with blanks.
    EXPECT_EQ(data().Variante()->text("Variante").trimmed(), "Variante 2");
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, ThePlantPageFitsTheWindowOfASmallScreenAndShowsALongCatalogueName) {
    const QString name = QString("Brennwertkessel mit Solaranlage und Lüftung, Keller").leftJustified(60, u'.');
    data().transact([&] {
        data().Variante()->setValue("aAnlageKat", name);
        data().Variante()->update();
    });
    // The size at which the energy window opens inside the main window of a 1280x800 screen.
    show(window(), {948, 652});
    select(plants);
    openTab("tsCEVUC4701AnlageDef", "Anlage");
    settle();
    EXPECT_EQ(shown("zqAnlageKat"), name);
    const QAbstractScrollArea* scrolling = nullptr;
    // Climbs from the picture of the house to the nearest scroll area around it. Its horizontal
    // bar must have nothing to scroll at this window size, while scrolling downwards is not ruled
    // out.
    for (QWidget* parent = get("picHaus").parentWidget(); parent && !scrolling; parent = parent->parentWidget())
        scrolling = qobject_cast<QAbstractScrollArea*>(parent);
    ASSERT_TRUE(scrolling);
    EXPECT_EQ(scrolling->horizontalScrollBar()->maximum(), 0);
    expectTidy(window(), "plant_definition_small");
}

TEST_F(PlantPages, AVariantWithoutAPlantIsNamedInTheMessagesThatLeadToItsPlants) {
    enterHouse(data());
    select(CVLIndizes_t_("Variante 1", evGebaeude));
    data().calcEnEVAll();
    // The list must hold this one message and no other, word for word. It names the variant, and
    // following it leads to the plants' node, where a strand can be added.
    EXPECT_THAT(messages(),
                testing::ElementsAre("Die Variante 'Variante 1' hat keine Anlage. Jahres-Primärenergiebedarf und "
                                     "Anlagenaufwandszahl sind daher nicht berechnet."));
    jumpToMessage(0);
    EXPECT_EQ(tree().GetVLIndizesSelNode(), plants);
    EXPECT_EQ(ui().shown(), "");
    EXPECT_NE(window().findChild<QWidget*>("tsCEVUC4701AnlageDef"), nullptr);
    // Nor does the plants' page show an e_P that was not calculated.
    openTab("tsCEVUC4701AnlageDef", "Anlage");
    EXPECT_EQ(get<QLineEdit>("zqfeP").text(), "");
    // Nor its results: the sheet of the variant shows the building's figures, and leaves the plants' empty.
    openTab("tsCEVUC4701Anlage", "Ergebnisse");
    const QString results = get<QTextBrowser>("zqErgebnis").toPlainText();
    // The sheet's text is split at the heading of the results: digits are required before it and
    // forbidden from it on. If the heading were missing, both calls would return the whole text,
    // and one of the two checks would have to fail.
    EXPECT_THAT(results.left(results.indexOf("III. Ergebnisse")).toStdString(), testing::ContainsRegex("[0-9]"));
    EXPECT_THAT(results.mid(results.indexOf("III. Ergebnisse")).toStdString(),
                testing::Not(testing::ContainsRegex("[0-9]")));
    openTab("tsCEVUC4701Anlage", "Anlagendefinition");

    addStrand("Heizung");
    EXPECT_THAT(messages(), testing::IsEmpty());
    EXPECT_NE(shown("zqeP"), "");
}

TEST_F(PlantPages, AMessageAboutTheBoilerLeadsToItsField) {
    typeFigures();
    addStrand("Heizung");
    openStrand(evStrangH, "Erzeugung");
    pick(1, 0, "manuelle Eingabe");
    press("zqcbQn");
    enterNumber("zqLeistung", "0");
    // QStringList matches an expression against the whole entry, hence the ".*" at both ends. The
    // row is needed for the jump, and -1 for a missing message is caught before it is used.
    const qsizetype row = messages().indexOf(QRegularExpression(".*Nennleistung nicht angegeben.*"));
    ASSERT_GE(row, 0) << messages().join("\n").toStdString();

    // The jump is made from the plants' node, so it has to open the strand, its tab and the
    // generator's page before it can set the focus to the field. Starting on that page would test
    // the focus alone.
    select(plants);
    jumpToMessage(static_cast<int>(row));
    EXPECT_EQ(get<QTabBar>("tsTSys").tabText(get<QTabBar>("tsTSys").currentIndex()), "Erzeugung");
    EXPECT_EQ(QApplication::focusWidget(), &get("zqLeistung"));

    // The generation page knows the messages of its generators only, and shows every generator a message concerns.
    {
        StrandEditor editor(data(), PlantKind::Heating, "Strang 1");
        editor.edit([&] {
            const plant::GeneratorPtr peak = plant::getDefaultErzeuger(editor.strand(), plant::GeneratorKind::Boiler);
            peak->ID = plant::Slot::Peak;
            editor.strand().Erzeuger.add(peak);
        });
    }
    openStrand(evStrangH, "Erzeugung");
    generators().engine().gotoCell({0, 0});
    settle();
    auto* generation = window().findChild<PlantPage*>("CEVUC4701TSysErz");
    ASSERT_TRUE(generation);
    corelib::CZqErrMsg boilers;
    boilers.m_lNum = plant::code(plant::Message::BoilerWithoutOutput);
    generation->pointToError(boilers);
    settle();
    // Both boilers have a message number in common, and the page goes through the generators one
    // after another. It ends on row 1, with the focus in the output field of that boiler's page.
    EXPECT_EQ(generators().GetCurrentZqDsRow(), 1) << "the second boiler is shown last";
    EXPECT_EQ(QApplication::focusWidget(), &get("zqLeistung"));
    corelib::CZqErrMsg other;
    other.m_lNum = plant::code(plant::Message::StrandWithoutArea);
    // Written out as try and catch so that the text of the error can be compared. The failure
    // after the call reports the case in which the page accepts a message about a strand's area,
    // which does not concern generators.
    try {
        generation->pointToError(other);
        ADD_FAILURE() << "an unknown message was passed over";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "CEVUC4701TSysErz->pointToError:Fehlernummer nicht gefunden");
    }
}

TEST_F(PlantPages, AMissingProductIsReportedAndLeadsToTheProductsField) {
    typeFigures();
    addStrand("Heizung");
    {
        StrandEditor editor(data(), PlantKind::Heating, "Strang 1");
        editor.edit([&] {
            auto boiler = editor.strand().Erzeuger.first<plant::C4701Kessel>();
            boiler->CalcValue = plant::Basis::Catalogue;
            // Nothing with this key is put into the catalogue by the test, so the calculation
            // cannot find the product. The message has to show all three key parts, and the jump
            // leads to the first field of the key.
            boiler->setProductKey({"XYZ", 4, 7});
        });
    }
    data().calcEnEVAll();
    const qsizetype row = messages().indexOf(QRegularExpression(".*Produkt.*'XYZ','4','7'.*nicht gefunden.*"));
    ASSERT_GE(row, 0) << messages().join("\n").toStdString();

    select(plants);
    jumpToMessage(static_cast<int>(row));
    EXPECT_EQ(get<QTabBar>("tsTSys").tabText(get<QTabBar>("tsTSys").currentIndex()), "Erzeugung");
    EXPECT_EQ(QApplication::focusWidget(), &get("zqProdHer"));
}

TEST_F(PlantPages, AMessageAboutAStrandsAreaLeadsToItsRowInTheList) {
    typeFigures();
    addStrand("Heizung");
    addStrand("Heizung");
    auto& strands = get<uikit::Grid>("zqStraenge");
    strands.setFocus();
    strands.engine().gotoCell({1, 1});
    type("0");
    testing_support::press(Qt::Key_Return);
    settle();
    const qsizetype row = messages().indexOf(QRegularExpression(".*Fläche.*Strang 2.*nicht angegeben.*"));
    ASSERT_GE(row, 0) << messages().join("\n").toStdString();

    select(CVLIndizes_t_("Variante 1", evGebaeude));
    jumpToMessage(static_cast<int>(row));
    // The grid is looked up again, because the tree has left the plants' node and come back since
    // the first lookup. Rows count from 0, so row 1 is "Strang 2", the one whose area was typed as
    // 0.
    auto& list = get<uikit::Grid>("zqStraenge");
    EXPECT_EQ(list.GetCurrentZqDsRow(), 1);
    EXPECT_TRUE(list.isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == &list);
    EXPECT_EQ(get<QTabBar>("tsCEVUC4701AnlageDef").currentIndex(), 3);
}

TEST_F(PlantPages, TheStoragePageChangesTheGeneratorsOnlyWhenItsTypeIsChosen) {
    typeFigures();
    addStrand("Trinkwasser");
    {
        // A strand from an older file: solar heat without a storage of its own.
        StrandEditor editor(data(), PlantKind::HotWater, "Strang 1");
        editor.edit([&] {
            editor.strand().Speicher.reset();
            const plant::GeneratorPtr solar = plant::getDefaultErzeuger(editor.strand(), plant::GeneratorKind::Solar);
            solar->ID = plant::Slot::Solar;
            editor.strand().Erzeuger.add(solar);
        });
    }
    const auto kindIn = [this](plant::Slot slot) {
        StrandEditor editor(data(), PlantKind::HotWater, "Strang 1");
        return plant::ErzeugerTypByID(editor.strand().Erzeuger, slot);
    };
    openStrand(evStrangTW, "Speicherung");
    // Opening the page must leave the solar plant alone, although the strand has no storage that
    // goes with it. A page that brought the strand in line while filling its fields would change a
    // file that the user only looks at.
    EXPECT_EQ(kindIn(plant::Slot::Solar), plant::GeneratorKind::Solar);

    choose("UCCalcVar", plant::code(plant::Basis::Standard));
    choose("zqTyp", plant::code(plant::StorageType::Gas));
    EXPECT_EQ(kindIn(plant::Slot::Base), plant::GeneratorKind::GasStorage);
    EXPECT_EQ(kindIn(plant::Slot::Solar), plant::GeneratorKind::None);
    openTab("tsTSys", "Erzeugung");
    pick(1, 0, "Direkteingabe");
    generators().engine().gotoCell({6, 0});
    type("1,25");
    testing_support::press(Qt::Key_Return);
    settle();
    openTab("tsTSys", "Speicherung");
    // Another edit on the storage page, made after a figure was typed for the gas-fired generator.
    // The generator must not be made anew by it: the 1.25 typed in column 6 has to be found in the
    // strand afterwards.
    choose("zqStandort", plant::code(plant::Location::Inside));
    StrandEditor editor(data(), PlantKind::HotWater, "Strang 1");
    EXPECT_FLOAT_EQ(FindErzeugerByID(editor.strand().Erzeuger, plant::Slot::Base)->egWE(), 1.25f);
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, AStorageProductOfTheGasFiredTypeMakesTheStrandsGeneratorAsChoosingTheTypeDoes) {
    typeFigures();
    addStrand("Trinkwasser");
    plant::C4701Speicher product = plant::getDefaultProdSpeicher();
    product.Typ = plant::StorageType::Gas;
    addProduct("Speicher", product);
    const auto kindIn = [this](plant::Slot slot) {
        StrandEditor editor(data(), PlantKind::HotWater, "Strang 1");
        return plant::ErzeugerTypByID(editor.strand().Erzeuger, slot);
    };
    openStrand(evStrangTW, "Speicherung");
    ASSERT_NE(kindIn(plant::Slot::Base), plant::GeneratorKind::GasStorage);
    choose("UCCalcVar", plant::code(plant::Basis::Catalogue));
    enterNumber("zqProdHauptI", "1");
    enterNumber("zqProdHauptII", "2");
    // The maker is entered last and completes the key, so the product is taken at this step. Its
    // gas-fired type then has to make the gas generator in the base slot, although zqTyp itself
    // was not touched.
    enterNumber("zqProdHer", "ABC");
    {
        StrandEditor editor(data(), PlantKind::HotWater, "Strang 1");
        ASSERT_EQ(editor.strand().Speicher->Typ, plant::StorageType::Gas);
    }
    EXPECT_EQ(kindIn(plant::Slot::Base), plant::GeneratorKind::GasStorage);
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, WhatDoesNotApplyIsGreyedOutAndNotOnlyLocked) {
    typeFigures();
    addStrand("Trinkwasser");
    addStrand("Heizung");
    const auto active = [this](const char* name) {
        // Asks for the field to be in view each time, so a false answer below means shown but
        // disabled, not hidden. isVisibleTo() also works while the window itself has not been
        // shown.
        EXPECT_TRUE(get(name).isVisibleTo(&window())) << name;
        return get(name).isEnabled();
    };
    // A hot-water store runs its pump with its generator, whatever its type; only a buffer asks how.
    openStrand(evStrangTW, "Speicherung");
    choose("UCCalcVar", plant::code(plant::Basis::Manual));
    for (const plant::StorageType type : {plant::StorageType::BivalentSolar, plant::StorageType::Indirect}) {
        choose("zqTyp", plant::code(type));
        EXPECT_FALSE(active("zqPumpeBetriebsart")) << plant::code(type);
    }
    openStrand(evStrangH, "Speicherung");
    choose("UCCalcVar", plant::code(plant::Basis::Manual));
    EXPECT_TRUE(active("zqPumpeBetriebsart"));
    press("zqcbPumpeLaufzeit");
    EXPECT_FALSE(active("zqPumpeBetriebsart")) << "a typed running time makes the operation moot";

    // The pump's control is only read: active under the standard's basis for heating, greyed with manual input.
    openStrand(evStrangH, "Verteilung");
    choose("UCCalcVar", plant::code(plant::Basis::Standard));
    EXPECT_TRUE(active("zqPumpeRegelung"));
    EXPECT_TRUE(active("zqStrangAnordnung"));
    choose("UCCalcVar", plant::code(plant::Basis::Manual));
    EXPECT_FALSE(active("zqPumpeRegelung"));
    choose("UCCalcVar", plant::code(plant::Basis::Direct));
    EXPECT_FALSE(active("zqStrangAnordnung"));
    EXPECT_FALSE(active("zqcbDez"));

    // A heat pump alone in a hot-water strand: no peak load to share, and the maker's only with manual input.
    openStrand(evStrangTW, "Erzeugung");
    pick(2, 0, "Wasser/Wasser-WP");
    for (const char* name : {"zqBetrieb", "zqBiv", "zqHersteller", "zqHerstellerTyp", "zqqgWP"})
        EXPECT_FALSE(active(name)) << name;
    pick(1, 0, "manuelle Eingabe");
    EXPECT_TRUE(active("zqHersteller"));
    EXPECT_FALSE(active("zqqgWP"));
    // No limit is set while the box is clear, and the field says so with its 0, also once the box is ticked.
    EXPECT_EQ(get<QLineEdit>("zqqgWP").text(), "0,0");
    press("zqcbqgWP");
    EXPECT_TRUE(active("zqqgWP")) << "the limit applies once its box is ticked";
    // Ticking the box enables the field but leaves it at 0,0, which stands for "no limit". The two
    // fields for shared operation stay disabled throughout, because this pump has no peak
    // generator beside it.
    EXPECT_EQ(get<QLineEdit>("zqqgWP").text(), "0,0");
    for (const char* name : {"zqBetrieb", "zqBiv"})
        EXPECT_FALSE(active(name)) << name;

    // A gas-fired storage's page shows its losses like any other store.
    openStrand(evStrangTW, "Speicherung");
    choose("UCCalcVar", plant::code(plant::Basis::Standard));
    choose("zqTyp", plant::code(plant::StorageType::Gas));
    expectTidy(window(), "storage_gas");
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, ADecentralSystemKeepsAStubThatLosesHeat) {
    typeFigures();
    addStrand("Trinkwasser");
    openStrand(evStrangTW, "Verteilung");
    // With manual input the sections are the user's, so the decentral one must come out a stub too.
    choose("UCCalcVar", plant::code(plant::Basis::Manual));
    press("zqcbDez");
    StrandEditor editor(data(), PlantKind::HotWater, "Strang 1");
    const plant::C4701Verteilung& net = *editor.strand().Verteilung;
    EXPECT_TRUE(net.bDez);
    EXPECT_TRUE(plant::isStub(net.TW_DezLTyp));
    // A decentral system has one section where the central one has three. Its type must be a stub
    // in both places that keep it, the distribution and the section, and the loss must be above 0.
    ASSERT_EQ(net.TSNetz->size(), 1U);
    EXPECT_TRUE(plant::isStub(net.TSNetz->front().LeitungsTyp));
    EXPECT_GT(editor.strand().Verteilung->qdWE(), 0);

    // Back to a central system: its sections again start from the standard's values, which lose heat.
    press("zqcbDez");
    // A second editor is needed, since the first holds the strand from before the box was cleared.
    // The loop asks each of the three sections for a heat loss coefficient above 0, so sections
    // that came back empty would be found.
    StrandEditor central(data(), PlantKind::HotWater, "Strang 1");
    ASSERT_EQ(central.strand().Verteilung->TSNetz->size(), 3U);
    for (plant::C4701TS& section : *central.strand().Verteilung->TSNetz)
        EXPECT_GT(section.U(), 0) << plant::code(section.LeitungsTyp);
    EXPECT_GT(central.strand().Verteilung->qdWE(), 0);
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, ALocationChosenInTheSectionsMovesOnlyTheAreaOfItsRow) {
    addEveryStrand();
    using plant::Location;
    // Supply and exhaust air: the exhaust duct lies with the mains, the connections stay inside at room
    // temperature wherever the mains run.
    openStrand(evStrangL, "Verteilung");
    // The roof is chosen first and then the plain place outside. The second choice thus starts
    // from a different place, and the checks below ask for the cellar, which only the second can
    // have stored.
    for (const char* place : {"ausserh. th. Hülle (Dach)", "ausserh. th. Hülle"})
        pick(2, 0, place, "zqNetz");
    {
        StrandEditor editor(data(), PlantKind::Ventilation, "Strang 1");
        const plant::C4701Verteilung& net = *editor.strand().Verteilung;
        EXPECT_EQ(net.OrtBereichV, Location::Cellar);
        EXPECT_EQ(net.OrtBereichA, Location::Inside);
        ASSERT_EQ(net.TSNetz->size(), 3U);
        EXPECT_EQ((*net.TSNetz)[2].Einbauort, Location::Cellar);
        EXPECT_FLOAT_EQ((*net.TSNetz)[1].tm, 20);
    }
    EXPECT_EQ(ui().shown(), "");

    // The one stub of a decentral hot-water system is built where the connections lie, which the standard keeps
    // inside; choosing it outside is refused and leaves the mains of the central system where they were.
    openStrand(evStrangTW, "Verteilung");
    press("zqcbDez");
    const Location mains = StrandEditor(data(), PlantKind::HotWater, "Strang 1").strand().Verteilung->OrtBereichV;
    auto& sections = get<uikit::Grid>("zqNetz");
    sections.setFocus();
    // The last entry of the list is chosen by hand, because pick() would ask for the cell to keep
    // it, and here the choice is refused. The place of the mains is noted before, to compare it
    // after the refusal.
    sections.engine().gotoCell({2, 0});
    testing_support::press(Qt::Key_F4);
    testing_support::press(Qt::Key_End);
    testing_support::press(Qt::Key_Return);
    settle();
    EXPECT_EQ(ui().shown(),
              QString("Die Eingabe wurde nicht gespeichert, weil sich die Anlage damit nicht berechnen lässt:\r\n"
                      "C4701TS->fa: Strang-/Anbindeleitungen(TW) müssen immer im beheizten Bereich verlegt werden"));
    StrandEditor editor(data(), PlantKind::HotWater, "Strang 1");
    EXPECT_EQ(editor.strand().Verteilung->OrtBereichV, mains);
    EXPECT_EQ(editor.strand().Verteilung->TSNetz->front().Einbauort, Location::Inside);
}

TEST_F(PlantPages, TypedSectionsOfHotWaterCirculateAsTheirDistributionDoes) {
    typeFigures();
    addStrand("Trinkwasser");
    openStrand(evStrangTW, "Verteilung");
    choose("UCCalcVar", plant::code(plant::Basis::Manual));
    // One call checks three things against the same expectation, the distribution, the number of
    // sections and the setting of each, and then returns the loss. The losses can therefore be
    // compared only between states whose sections agree with their distribution.
    const auto sections = [this](plant::Circulation expected) {
        StrandEditor editor(data(), PlantKind::HotWater, "Strang 1");
        plant::C4701Verteilung& net = *editor.strand().Verteilung;
        EXPECT_EQ(net.TW_LaengeDef, expected);
        EXPECT_EQ(net.TSNetz->size(), 3U);
        for (const plant::C4701TS& section : *net.TSNetz)
            EXPECT_EQ(section.TW_LaengeDef, expected) << plant::code(section.LeitungsTyp);
        return net.qdWE();
    };
    const float without = sections(plant::Circulation::Without);
    // Circulating pipes lose heat while the pump runs and cool down between, also where the user typed them.
    press("zqcbZirk");
    EXPECT_NE(sections(plant::Circulation::With), without);
    press("zqcbZirk");
    // Ticking and clearing the box must bring back the first loss. The sections are the user's
    // under manual input, so a change that stayed in them after the second click would show here.
    EXPECT_FLOAT_EQ(sections(plant::Circulation::Without), without);
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, TheDistributionsBoxesClearEachOtherEitherWayAndTheFlowStaysAboveTheReturn) {
    typeFigures();
    addStrand("Trinkwasser");
    addStrand("Heizung");
    const auto stored = [this](PlantKind plant, const std::function<void(plant::C4701Verteilung&)>& change) {
        StrandEditor editor(data(), plant, "Strang 1");
        plant::C4701Verteilung& net = *editor.strand().Verteilung;
        // An empty function converts to false, so nullptr reads the stored values and writes
        // nothing. With a function the strand is changed and saved past the page, which is how a
        // state that the page itself would not allow gets into the file. The four values are
        // returned as they stand after the change.
        if (change)
            data().transact([&] {
                change(net);
                editor.strand().saveXMLInDatabase();
            });
        return std::tuple(net.TW_EHzg, net.TW_LaengeDef, net.H_tV, net.H_tR);
    };
    // A file that holds trace heating and circulation at once: taking either box back clears the other one too.
    for (const char* box : {"zqcbEHzg", "zqcbZirk"}) {
        SCOPED_TRACE(box);
        stored(PlantKind::HotWater, [](plant::C4701Verteilung& net) {
            net.TW_EHzg = true;
            net.TW_LaengeDef = plant::Circulation::With;
        });
        reopen();
        openStrand(evStrangTW, "Verteilung");
        press(box);
        const auto [heated, circulation, flow, back] = stored(PlantKind::HotWater, nullptr);
        EXPECT_FALSE(heated);
        EXPECT_EQ(circulation, plant::Circulation::Without);
    }

    // The flow is compared with the return as the fields show them, in whole degrees: 55 over 54,8 is 55 over 55.
    stored(PlantKind::Heating, [](plant::C4701Verteilung& net) { net.H_tR = 54.8f; });
    reopen();
    openStrand(evStrangH, "Verteilung");
    enterNumber("zqtV", "55");
    {
        const auto [heated, circulation, flow, back] = stored(PlantKind::Heating, nullptr);
        EXPECT_FLOAT_EQ(back, 54.8f);
        // The return of 54.8 is shown as 55, so the typed flow of 55 counts as not above it and is
        // raised. It becomes the stored return plus one, 54.8 + 1 = 55.8, and the return keeps its
        // decimals.
        EXPECT_FLOAT_EQ(flow, back + 1);
    }

    // The temperatures are whole degrees: a digit after the separator is refused as it is typed, and the field
    // stores what it shows.
    enterNumber("zqtR", "3");
    for (const auto& [typed, kept] : {std::pair("45,5", 45.f), {"4,5", 4.f}, {"70,25", 70.f}}) {
        SCOPED_TRACE(typed);
        const int beeps = ui().beeps;
        enterNumber("zqtV", typed);
        EXPECT_GT(ui().beeps, beeps);
        EXPECT_EQ(shown("zqtV"), QString::number(kept));
        EXPECT_FLOAT_EQ(std::get<2>(stored(PlantKind::Heating, nullptr)), kept);
    }
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, TheSectionsOfferInsideAndOutsideBeforeTheRoofAndOnlyHotWaterIsCredited) {
    addEveryStrand();
    struct Case {
        ElemVar_t_ strand;
        const char* locations;
        bool credit;
    };
    for (const Case& each :
         {Case{evStrangL, "1;innerh. th. Hülle\n2;ausserh. th. Hülle\n3;ausserh. th. Hülle (Dach)\n", false},
          Case{evStrangH, "1;innerh. th. Hülle\n2;ausserh. th. Hülle\n", false},
          Case{evStrangTW, "1;innerh. th. Hülle\n2;ausserh. th. Hülle\n", true}}) {
        SCOPED_TRACE(each.locations);
        openStrand(each.strand, "Verteilung");
        QString items;
        Q_EMIT get<uikit::Grid>("zqNetz").OnFetchDLItems(2, 0, items);
        // The signal hands the items over by reference, one line each, as a number, a semicolon
        // and the text. The roof has number 3 and comes last, for ventilation alone. Whether the
        // credit applies is read from the tooltip of its field, which is empty where it does not.
        EXPECT_EQ(items, each.locations);
        EXPECT_EQ(helpOf("CEVUC4701TSysVer", "zqqhTWd").isEmpty(), !each.credit);
    }
}

TEST_F(PlantPages, TabAndEnterGoRoundThePageInsteadOfLeavingIt) {
    typeFigures();
    addStrand("Heizung");
    show(window());
    for (const char* tab : {"Verteilung", "Erzeugung"}) {
        SCOPED_TRACE(tab);
        openStrand(evStrangH, tab);
        // On the generation tab the boiler's page below the grid is the one that is gone round.
        auto* page =
            window().findChild<PlantPage*>(tab == QString("Verteilung") ? "CEVUC4701TSysVer" : "CEVUC4701ErzKessel");
        ASSERT_TRUE(page);
        QWidget* first = page->cm().GetTabCtrl(uikit::tcFirst);
        QWidget* last = page->cm().GetTabCtrl(uikit::tcLast);
        ASSERT_TRUE(first && last && first != last);
        last->setFocus();
        // Goes round in both directions: Tab on the last control leads to the first, Backtab from
        // there to the last, and Return on the last to the first again. The two ends must be
        // different controls, else these checks would pass without the focus moving.
        testing_support::press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), first);
        testing_support::press(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), last);
        testing_support::press(Qt::Key_Return);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), first);
    }
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, TheSectionsShowTheirLongestTextsWholeAndOnlyLocationAndResultsStretch) {
    addEveryStrand();
    struct Case {
        ElemVar_t_ strand;
        PlantKind plant;
        plant::PipeKind longest;
        plant::Location farthest;
    };
    for (const Case& each :
         {Case{evStrangTW, PlantKind::HotWater, plant::PipeKind::UnderSinkStub, plant::Location::Cellar},
          Case{evStrangH, PlantKind::Heating, plant::PipeKind::Connection, plant::Location::Cellar},
          Case{evStrangL, PlantKind::Ventilation, plant::PipeKind::Connection, plant::Location::Roof}}) {
        SCOPED_TRACE(plant::code(each.plant));
        openStrand(each.strand, "Verteilung");
        choose("UCCalcVar", plant::code(plant::Basis::Manual));
        {
            StrandEditor editor(data(), each.plant, "Strang 1");
            editor.edit([&] {
                auto& sections = *editor.strand().Verteilung->TSNetz;
                ASSERT_GE(sections.size(), 2U);
                sections.back().LeitungsTyp = each.longest;
                // A length of 999.9 and the longest texts of the two lists make the rows as wide
                // as they get in this test. They are stored through the editor, and the strand is
                // opened again afterwards so that the grid shows them.
                sections.back().l = 999.9F;
                sections.front().Einbauort = each.farthest;
            });
        }
        openStrand(each.strand, "Verteilung");
        auto& sections = get<uikit::Grid>("zqNetz");
        show(window());
        auto& engine = sections.engine();
        QString fixed;
        int total = 0;
        for (int col = 0; col < 10; ++col) {
            fixed += engine.sheet().column(col).widthFixed ? '1' : '0';
            total += engine.sheet().cols().size(col);
        }
        // One digit for each column, 1 for a fixed width: the zeros stand at the columns 2, 8 and
        // 9, so the location and the last two columns are the ones that stretch. Inserting or
        // moving a column changes this pattern.
        EXPECT_EQ(fixed, "1101111100");
        EXPECT_LE(total, engine.cellArea().width()) << "no column cut off at the right";
        const int last = engine.sheet().rows().count() - 1;
        for (int col = 0; col < 10; ++col)
            for (int row = 0; row <= last; ++row) {
                SCOPED_TRACE(engine.fetch({col, row}).text().toStdString());
                EXPECT_TRUE(engine.IsEntireCellTextVisible({col, row})) << col << ", " << row;
            }
        for (const int col : {1, 2})
            for (int row = 0; row <= last; ++row) {
                const grid::Cell cell = engine.fetch({col, row});
                const QRect room = grid::DropListType::textRect(cell, engine.cellRect({col, row}), true);
                EXPECT_GE(room.width() - 2 * grid::textMargins, engine.fontMetrics().horizontalAdvance(cell.text()))
                    << cell.text().toStdString();
            }
        // Column 8 may stretch and thus also shrink; it must still have room for its unit between
        // the margins.
        EXPECT_GE(engine.sheet().cols().size(8) - 2 * grid::textMargins,
                  engine.fontMetrics().horizontalAdvance("[kWh/a]"));
    }
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, OnlyManualInputKeepsTheLengthsOfTheSections) {
    typeFigures();
    addStrand("Heizung");
    openStrand(evStrangH, "Verteilung");
    const auto firstLength = [this] {
        StrandEditor editor(data(), PlantKind::Heating, "Strang 1");
        return editor.strand().Verteilung->TSNetz->front().l;
    };
    const float standard = firstLength();
    choose("UCCalcVar", plant::code(plant::Basis::Manual));
    auto& sections = get<uikit::Grid>("zqNetz");
    sections.setFocus();
    sections.engine().gotoCell({3, 0});
    type("50");
    testing_support::press(Qt::Key_Return);
    settle();
    EXPECT_FLOAT_EQ(firstLength(), 50);
    EXPECT_TRUE(get("zqPumpeLaufzeit").isVisible());

    choose("UCCalcVar", plant::code(plant::Basis::Standard));
    // Going back to the standard's basis drops the typed 50 and gives the first length again,
    // compared with the one noted before anything was typed.
    EXPECT_FLOAT_EQ(firstLength(), standard);
    choose("UCCalcVar", plant::code(plant::Basis::Direct));
    // The generators still read the heating temperatures.
    EXPECT_FALSE(forms::isLocked(&get("zqtR")));
    enterNumber("zqtV", "80");
    StrandEditor editor(data(), PlantKind::Heating, "Strang 1");
    // Under direct input the distribution holds no list of sections, so code that reads TSNetz has
    // to check it first. The flow temperature typed after the change is stored all the same.
    EXPECT_FALSE(editor.strand().Verteilung->TSNetz);
    EXPECT_FLOAT_EQ(editor.strand().Verteilung->H_tV, 80);
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, AHeatingRegisterKeepsTheStrandThatSuppliesIt) {
    ventilate();
    typeFigures();
    for (const char* plant : {"Heizung", "Trinkwasser", "Lüftung"})
        addStrand(plant);
    openStrand(evStrangL, "Erzeugung");
    pick(1, 2, "nach DIN4701-10");
    const auto supplier = [this] {
        StrandEditor editor(data(), PlantKind::Ventilation, "Strang 1");
        const auto coil = editor.strand().Erzeuger.first<plant::C4701Heizregister>();
        // A strand without a register gives PlantKind::None and an empty name, so a failed lookup
        // shows as a wrong supplier. The plant and the strand's name are compared together,
        // because "Strang 1" exists in each of the three plants.
        return coil ? std::pair(coil->KesselAnlage, coil->KesselKey) : std::pair(PlantKind::None, QString());
    };
    const float electric = eP();
    // The register's values stand above its operation and keep their place when water lists the strands below.
    const auto top = [this](const char* control) { return get(control).mapTo(&window(), QPoint()).y(); };
    const int valuesTop = top("zqcbNaAll");
    EXPECT_LT(top("zqQ"), top("zqBetriebsart"));
    // Water brings the first strand with a boiler along, and hot water comes before heating.
    choose("zqBetriebsart", plant::code(plant::RegisterMode::Water));
    EXPECT_NE(eP(), electric);
    EXPECT_EQ(top("zqcbNaAll"), valuesTop);
    EXPECT_GT(top("zqHeizung"), top("zqBetriebsart"));
    EXPECT_EQ(supplier(), std::pair(PlantKind::HotWater, QString("Strang 1")));

    auto& strands = get<uikit::Grid>("zqHeizung");
    ASSERT_EQ(strands.engine().fetch({1, 0}).text(), "Trinkwasser");
    ASSERT_EQ(strands.engine().fetch({1, 1}).text(), "Heizung");
    const auto labels = window().findChild<QWidget*>("CEVUC4701ErzHeizReg")->findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) {
        return label->isVisible() && label->text() == "Heizregister wird versorgt von Heizungsstrang:";
    }));
    show(window());
    expectTidy(window(), "heating_register_supplied");
    const float byHotWater = eP();
    // A click in the middle of the second row chooses the heating strand. The project is then
    // reopened, so the new supplier has to come from the file and not from the open page.
    QTest::mouseClick(strands.engine().viewport(), Qt::LeftButton, {}, strands.engine().cellRect({0, 1}).center());
    settle();
    reopen();
    EXPECT_EQ(supplier(), std::pair(PlantKind::Heating, QString("Strang 1")));
    EXPECT_EQ(ui().shown(), "");

    // A strand with two boilers is offered once for each; the register keeps the one it has.
    {
        StrandEditor heating(data(), PlantKind::Heating, "Strang 1");
        heating.edit([&] {
            // The second boiler is a copy of the first. Adding the same object would have given
            // both slots one boiler, and setting its ID would have moved the base to the peak.
            auto second = std::make_shared<plant::C4701Kessel>(*heating.strand().Erzeuger.first<plant::C4701Kessel>());
            second->ID = plant::Slot::Peak;
            plant::ReplaceErzeuger(heating.strand().Erzeuger, second);
        });
    }
    openStrand(evStrangL, "Erzeugung");
    generators().engine().gotoCell({1, 2});
    settle();
    auto& offered = get<uikit::Grid>("zqHeizung");
    QStringList rows;
    for (int row = 0; row < offered.engine().sheet().rowCount(); ++row)
        rows << offered.engine().fetch({1, row}).text();
    // The list has one row for each boiler, so the heating strand stands there twice under the
    // same name. The plant and the name do not tell the two rows apart, and opening the page must
    // not change the stored supplier because of that.
    EXPECT_EQ(rows, QStringList({"Trinkwasser", "Heizung", "Heizung"}));
    EXPECT_EQ(supplier(), std::pair(PlantKind::Heating, QString("Strang 1")));
    EXPECT_NE(eP(), byHotWater);
}

// The supplying strands are listed unless the register is electric, so also for a register read with no mode.
TEST(RegisterPage, ListsTheSupplyingStrandsUnlessTheRegisterIsElectric) {
    const auto layout = generators::registerLayout(plant::GeneratorKind::HeatingRegister);
    const auto& lines = layout.groups.back().lines;
    const auto grid = std::ranges::find(lines, QString("zqHeizung"), &generators::Line<plant::C4701Heizregister>::name);
    ASSERT_NE(grid, lines.end());
    for (const auto& [mode, listed] : {std::pair(plant::RegisterMode::None, true),
                                       {plant::RegisterMode::Water, true},
                                       {plant::RegisterMode::Electric, false}}) {
        // The rule is asked directly with a register made for the case and no window. The state
        // keeps a pointer to that register, which therefore has to live until shown() has been
        // called.
        plant::C4701Heizregister coil;
        coil.Betriebsart = mode;
        const generators::State state{plant::Basis::Standard, PlantKind::Ventilation,
                                      plant::GeneratorKind::HeatingRegister, false, &coil};
        EXPECT_EQ(grid->shown(state), listed) << plant::code(mode);
    }
}

TEST_F(PlantPages, ARegisterWhoseStrandLosesItsBoilerSaysSoAndTakesTheFirstOffered) {
    ventilate();
    typeFigures();
    for (const char* plant : {"Heizung", "Heizung", "Trinkwasser", "Lüftung"})
        addStrand(plant);
    const auto supplier = [this] {
        StrandEditor editor(data(), PlantKind::Ventilation, "Strang 1");
        const auto coil = editor.strand().Erzeuger.first<plant::C4701Heizregister>();
        return std::pair(coil->KesselAnlage, coil->KesselKey);
    };
    openStrand(evStrangL, "Erzeugung");
    pick(1, 2, "nach DIN4701-10");
    choose("zqBetriebsart", plant::code(plant::RegisterMode::Water));
    auto* strands = &get<uikit::Grid>("zqHeizung");
    ASSERT_EQ(strands->engine().fetch({0, 2}).text(), "Strang 2");
    QTest::mouseClick(strands->engine().viewport(), Qt::LeftButton, {}, strands->engine().cellRect({0, 2}).center());
    settle();
    // An edit of another value after the supplier was chosen. The register must keep "Strang 2"
    // through it and not fall back to the first strand that the list offers.
    press("zqcbNaAll");
    ASSERT_EQ(supplier(), std::pair(PlantKind::Heating, QString("Strang 2")));
    const QString warning = "L: Das Heizregister wird von keinem Strang mit Kessel versorgt";
    EXPECT_FALSE(data().getPlausTxt().contains(warning));

    select(CVLIndizes_t_("Variante 1", evStrangH, "Strang 2"));
    openTab("tsTSys", "Erzeugung");
    // A heat pump takes the place of the boiler in the supplying strand, while the register's own
    // page is closed. The warning has to come from the calculation alone. Only when the page is
    // shown again does the register change to the first row, hot water's "Strang 1", and the
    // figure rises as that supply is counted.
    pick(2, 0, "Luft/Wasser-WP");
    EXPECT_TRUE(data().getPlausTxt().contains(warning));
    const float unsupplied = eP();

    // Shown again, the register takes the first strand that still has a boiler, and counts it.
    openStrand(evStrangL, "Erzeugung");
    generators().engine().gotoCell({1, 2});
    settle();
    EXPECT_EQ(supplier(), std::pair(PlantKind::HotWater, QString("Strang 1")));
    strands = &get<uikit::Grid>("zqHeizung");
    EXPECT_EQ(strands->engine().current().row, 0);
    EXPECT_GT(eP(), unsupplied);
    EXPECT_FALSE(data().getPlausTxt().contains(warning));
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, AHeatingRegisterTypesOneOfItsTwoValuesAndNeedsABoilerForWater) {
    ventilate();
    typeFigures();
    addStrand("Lüftung");
    openStrand(evStrangL, "Erzeugung");
    pick(1, 2, "manuelle Eingabe");
    const auto coil = [this] {
        StrandEditor editor(data(), PlantKind::Ventilation, "Strang 1");
        return *editor.strand().Erzeuger.first<plant::C4701Heizregister>();
    };
    // No strand of the variant has a boiler: water is not to be had.
    choose("zqBetriebsart", plant::code(plant::RegisterMode::Water));
    // The choice of water is turned back to electric, in the strand as well as in the list. The
    // list of supplying strands stays hidden, since the register did not change its mode.
    EXPECT_EQ(coil().Betriebsart, plant::RegisterMode::Electric);
    EXPECT_EQ(get<forms::ComboBox>("zqBetriebsart").currentText(), "Strom");
    EXPECT_FALSE(get("zqHeizung").isVisible());

    // Either box clears the other, whichever way it goes.
    const auto boxes = [&] { return std::pair(coil().btzumax, coil().bqHR04); };
    for (const auto& [box, ticked] :
         std::vector<std::pair<const char*, std::pair<bool, bool>>>{{"zqcbtzumax", {true, false}},
                                                                    {"zqcbqHR04", {false, true}},
                                                                    {"zqcbtzumax", {true, false}},
                                                                    {"zqcbtzumax", {false, false}}}) {
        press(box);
        EXPECT_EQ(boxes(), ticked) << box;
    }

    // A typed annual heating work leaves the standard's values to the model.
    press("zqcbQGB");
    press("zqcbqHR04");
    ASSERT_TRUE(coil().bQGb && coil().bqHR04);
    pick(1, 2, "Direkteingabe");
    EXPECT_FALSE(coil().bQGb || coil().bqHR04) << "cleared as the basis is chosen";
    EXPECT_FALSE(get<QCheckBox>("zqcbQGB").isChecked());
    // The annual heating work typed under direct input is taken as it is, 12.5, and none of the
    // three flags may come back with it. The flags were cleared when the basis was chosen, before
    // this figure was typed.
    enterNumber("zqQ", "12,5");
    EXPECT_FALSE(coil().bQGb || coil().btzumax || coil().bqHR04);
    EXPECT_FLOAT_EQ(coil().qgWE(), 12.5F);
}

TEST_F(PlantPages, AVentilationStrandSaysThatItStoresNoHeat) {
    ventilate();
    addStrand("Lüftung");
    openStrand(evStrangL, "Speicherung");
    const auto* page = window().findChild<QWidget*>("CEVUC4701TSysSpeich");
    ASSERT_TRUE(page);
    QStringList shown;
    for (const QLabel* label : page->findChildren<QLabel*>())
        if (label->isVisible())
            shown << label->text();
    EXPECT_THAT(shown, testing::ElementsAre("keine Speicherung möglich"));
    EXPECT_FALSE(get("UCCalcVar").isVisible());

    // A hot-water strand without a storage keeps its fields in view, disabled, and no text of its own.
    addStrand("Trinkwasser");
    openStrand(evStrangTW, "Speicherung");
    choose("UCCalcVar", plant::code(plant::Basis::Ignored));
    for (const char* field : {"zqTyp", "zqStandort", "zqInhalt", "zqqb"}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(get(field).isVisible());
        EXPECT_FALSE(get(field).isEnabled());
    }
    EXPECT_TRUE(get("UCCalcVar").isEnabled());
    for (const QLabel* label : page->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text().contains("keine Speicherung")) << label->text().toStdString();
    choose("UCCalcVar", plant::code(plant::Basis::Standard));
    EXPECT_TRUE(get("zqStandort").isEnabled());
}

TEST_F(PlantPages, EveryPageIsTidy) {
    addEveryStrand();
    for (const char* tab : {"Anlage", "Trinkwasser", "Lüftung", "Heizung"}) {
        openTab("tsCEVUC4701AnlageDef", tab);
        expectTidy(window(), QString("plant_definition_%1").arg(tab));
    }
    openTab("tsCEVUC4701Anlage", "Ergebnisse");
    expectTidy(window(), "plant_results");

    for (const ElemVar_t_ kind : {evStrangTW, evStrangH, evStrangL}) {
        select(CVLIndizes_t_("Variante 1", kind, "Strang 1"));
        auto& tabs = get<QTabBar>("tsTSys");
        for (int tab = 0; tab < tabs.count(); ++tab) {
            // Hidden tabs are passed over by their index, so the names keep the number of the tab:
            // a strand without its second tab gives 0, 2 and so on.
            if (!tabs.isTabVisible(tab))
                continue;
            openTab("tsTSys", tabs.tabText(tab));
            expectTidy(window(), QString("strand_%1_%2").arg(kind).arg(tab));
        }
    }
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, EveryHeatPumpPageIsTidyForHotWaterAndHeating) {
    // The exhaust-air pump is offered where the building has an exhaust.
    addEveryStrand();
    for (const ElemVar_t_ strand : {evStrangTW, evStrangH})
        for (const char* kind : {"Wasser/Wasser-WP", "Sole/Wasser-WP", "Luft/Wasser-WP", "Abluft/Wasser-WP"}) {
            SCOPED_TRACE(std::string(kind) + (strand == evStrangTW ? " hot water" : " heating"));
            openStrand(strand, "Erzeugung");
            // The kind is picked only where the cell shows another one, and then manual input is
            // set, under which the pump's override boxes are open. The name takes the part before
            // the slash, so "Sole/Wasser-WP" gives "Sole", and the four kinds still have four
            // different names.
            if (cell(2, 0) != kind)
                pick(2, 0, kind);
            pick(1, 0, "manuelle Eingabe");
            expectTidy(window(), QString("heat_pump_%1_%2").arg(strand).arg(QString(kind).section('/', 0, 0)));
        }
    EXPECT_EQ(ui().shown(), "");
}

// The strand's check corrects some edits as it stores them, and says so. The recalculation after the edit starts
// the messages afresh and finds nothing left to correct; what the check said must still reach "Plausibilität".
TEST_F(PlantPages, WhatTheStrandsCheckCorrectedIsStillSaidAfterTheRecalculation) {
    typeFigures();
    addStrand("Trinkwasser");
    const QString corrected = "TW:auf Gas-Erzeuger umgestellt";
    openStrand(evStrangTW, "Speicherung");
    choose("UCCalcVar", plant::code(plant::Basis::Standard));
    choose("zqTyp", plant::code(plant::StorageType::Gas));
    const float gasFired = eP();

    // The base is the gas-fired generator made by the choice before, and it does not go with an
    // indirect storage. The strand's check therefore sets the type back to gas: the edit is
    // stored, but it changes nothing in the figure, and the message is the one sign of the
    // correction.
    choose("zqTyp", plant::code(plant::StorageType::Indirect));
    StrandEditor editor(data(), PlantKind::HotWater, "Strang 1");
    EXPECT_EQ(editor.strand().Speicher->Typ, plant::StorageType::Gas) << "the gas-fired base keeps its storage";
    EXPECT_TRUE(data().getPlausTxt().contains(corrected)) << data().getPlausTxt().toStdString();
    EXPECT_FLOAT_EQ(eP(), gasFired);
    // Corrected once more while the message of the first still stands, it is said again.
    choose("zqTyp", plant::code(plant::StorageType::Indirect));
    // The second identical edit is corrected like the first and must be reported again. A page
    // that added only texts not yet in the list, and then started the list afresh, would lose the
    // message here.
    EXPECT_TRUE(data().getPlausTxt().contains(corrected)) << data().getPlausTxt().toStdString();

    // The next edit that corrects nothing leaves the message to the check, which no longer gives it.
    choose("UCCalcVar", plant::code(plant::Basis::Standard));
    EXPECT_FALSE(data().getPlausTxt().contains(corrected));
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(PlantPages, AnOverrideBoxStandsJustLeftOfItsValueAndTheValuesOfAllGroupsStartInOneColumn) {
    typeFigures();
    addStrand("Heizung");
    openStrand(evStrangH, "Erzeugung");
    pick(2, 0, "Sole/Wasser-WP");
    const QWidget& page = get("CEVUC4701ErzWPWW");
    // Positions are taken in the page's coordinates, because the fields lie in different groups
    // and their own x() counts from the group. The right edge is the left one plus the width, so
    // the gap between a box and its value is left(value) - right(box).
    const auto left = [&](const QString& name) { return get(name).mapTo(&page, QPoint(0, 0)).x(); };
    const auto right = [&](const QString& name) { return left(name) + get(name).width(); };
    // In the groups of operation, performance and pump; the results have no box.
    const std::pair<const char*, const char*> boxed[] = {{"zqcbqgWP", "zqqgWP"}, {"zqcbtEin", "zqt"},
                                                         {"zqcbEpsN", "zqEpsN"}, {"zqcbdtPrüf", "zqdtPrüf"},
                                                         {"zqcbPSol", "zqPSol"}, {"zqcbtSol", "zqtSol"}};
    const int values = left("zqEpsN");
    const int boxes = left("zqcbEpsN");
    for (const auto& [box, value] : boxed) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(get<QCheckBox>(box).text().isEmpty());
        EXPECT_LT(right(box), left(value));
        // The gap has to be above 0 and below 12 pixels. Together with the two checks that follow,
        // this puts the boxes of the three groups in one column and their values in another,
        // measured against the pair of zqEpsN.
        EXPECT_LT(left(value) - right(box), 12) << "just left of it";
        EXPECT_EQ(left(box), boxes);
        EXPECT_EQ(left(value), values);
    }
    for (const char* result : {"zqHKKorr", "zqtvtrKorr", "zqEpsJahr"})
        EXPECT_EQ(left(result), values) << result;
    expectTidy(window(), "brine_heat_pump");
}

}  // namespace
}  // namespace energymod
