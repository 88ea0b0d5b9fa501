/*
 * Drives a window of the parts editor over a project file with typed keys, clicks, tool calls and
 * dialogs, and checks both what the grids show and what the file then holds. The fixtures build on
 * each other: PartsWindow gives window and file, WallWindow adds materials and two composed
 * elements, WallWindowInHost a host for the tools, NamesakeWindow records that share a short name.
 * Stored values are read through a second ZqCalc with its own container, so a value that is merely
 * shown does not pass. Dialog handlers and queued answers have to be in place before the action
 * that opens the dialog or asks the question. The GroupColumns tests check a column table and need
 * no window.
 */
#include "partscalc/data/elements.h"
#include "partsmod/editors/group_columns.h"
#include "partsmod/editors/wall_editor.h"
#include "partsmod/elements/element_control.h"
#include "partsmod/elements/take_over.h"
#include "platform/chart/chart_view.h"
#include "platform/core/files.h"
#include "platform/forms/controls.h"
#include "platform/grid/view/cell_editor.h"
#include "platform/store/database.h"
#include "uikit/manager/declaration.h"
#include "uikit/messages/error_list_view.h"
#include "uikit/test_host.h"
#include "window_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtEndian>

namespace partsmod {
namespace {

using namespace testing;
using namespace testing_support;
using namespace partscalc;
// Both kinds also serve as tab positions: some tests pass them to tabRect() of "tsKataloge", so
// their values have to agree with the order of the catalogue tabs.
constexpr auto project = corelib::ZqDbKind_Project;
constexpr auto catalogue = corelib::ZqDbKind_Catalog;

// Columns of the element grid and of the layer grid.
constexpr int shortNameColumn = 0;
// These first four belong to the element grid, where the last row is the empty one for a new
// element.
constexpr int nameColumn = 1;
constexpr int weightColumn = 2;
constexpr int uValueColumn = 3;
// From here on the numbers belong to the layer grid. They overlap those above (1 is the name there
// and the material here), so a constant used with the wrong grid still compiles and reads another
// column.
constexpr int materialColumn = 1;
constexpr int thicknessColumn = 2;
constexpr int insideColumn = 4;
constexpr int outsideColumn = 5;

/// Four materials of the project, from the inside of a wall outwards.
class WallWindow : public PartsWindow {
protected:
    // The base class is constructed first, so file.path() can be used here. The container and the
    // ZqCalc are local and are gone when the constructor ends.
    WallWindow() {
        corehub::CZqDbContainer container;
        ZqCalc calc;
        calc.init(container, file.path());
        // A material is keyed by its group and name. The tests' expected numbers rest on these
        // three values: thickness / lambda gives the thermal resistance, thickness * mu the sd
        // value, thickness * density the weight per area.
        const auto add = [&](BtBsGroup_t_ group, const QString& name, double lambda, double mu, double density) {
            put(calc.Baustoff(project), {group, name}, {{"Lambda", lambda}, {"DWiderstMax", mu}, {"Dichte", density}});
        };
        add(ZQ_BS_GR_Putze, "Innenputz", 0.7, 10, 1400);
        add(ZQ_BS_GR_Mauerwerk, "Stein", 0.99, 15, 1800);
        add(ZQ_BS_GR_Waermedaemmstoff, "Wolle", 0.04, 40, 20);
        add(ZQ_BS_GR_Putze, "Aussenputz", 0.87, 15, 1800);
        // With a conductivity of 0 the resistance thickness / lambda has no finite value. The test
        // of faulty layers uses this material to provoke that case.
        add(ZQ_BS_GR_Sonstiges, "Luftleer", 0, 1, 0);
        // Each with one row, made of the first outer wall.
        put(calc.Element(project), {ZQ_GR_MehrflaechenElement, "MF1"}, {{"Name", "Mehrflächen"}});
        // The third part of the key is the row number, counted from 1. With a share of 100 the
        // element consists of AW1 alone, so its weight and U-value have to equal those of that
        // wall.
        put(calc.Mehrflaechen(project), {ZQ_GR_MehrflaechenElement, "MF1", 1},
            {{"WaGruppe", ZQ_GR_Aussenwand}, {"WaKurzBez", "AW1"}, {"Anteil", 100}});
        put(calc.Element(project), {ZQ_GR_ElementGruppe, "EG1"}, {{"Name", "Gruppe"}});
        // This makes AW1 part of a second element. The tests of refused renames and deletions
        // depend on the wall being used by both.
        put(calc.Gruppe(project), {ZQ_GR_ElementGruppe, "EG1", 1},
            {{"ElTyp", 1}, {"ElGruppe", ZQ_GR_Aussenwand}, {"ElKurzBez", "AW1"}, {"AnzBT", 1}, {"A_BT", 10}});
    }

    /// The row of the element that has just been typed into the row for a new one.
    int addWall(const QString& shortName, const QString& name) {
        // Taken before anything is typed: once the element exists, the grid has a further empty
        // row at its end and the same expression would give that one.
        const int row = elements().engine().sheet().rowCount() - 1;
        typeInto(elements(), shortNameColumn, row, shortName);
        typeInto(elements(), nameColumn, row, name);
        return row;
    }

    /// The wall editor that the window shows. It declares no meta-object of its own: `findChild` would take the
    /// first editor of any kind for it, so each editor is asked what it is.
    UCWandaufbau_t_* wallEditor() const {
        // The search covers every editor below the main window and takes the first that is a wall
        // editor.
        for (Editor* editor : main->findChildren<Editor*>())
            if (auto* wall = dynamic_cast<UCWandaufbau_t_*>(editor))
                return wall;
        // Both callers assert that the result is not null before they dereference it.
        return nullptr;
    }

    // The row has to be an existing layer or the empty row at the end, so a wall is built by
    // calling this with 0, 1, 2 and so on. The material goes in first, as a layer without one does
    // not yet count in the results.
    void addLayer(int row, const QString& material, const QString& millimetres) {
        typeInto(layers(), materialColumn, row, material);
        typeInto(layers(), thicknessColumn, row, millimetres);
    }

    // Joins the cells of one column from top to bottom and leaves out the last row, which is the
    // one for a new entry. An empty cell leaves its blank behind, and names that contain blanks
    // are not set apart from their neighbours, so expected texts must be written as one run.
    QString column(uikit::Grid& grid, int col) const {
        QStringList texts;
        for (int row = 0; row < grid.engine().sheet().rowCount() - 1; ++row)
            texts << grid.engine().fetch({col, row}).text().trimmed();
        return texts.join(' ');
    }

    /// The right end of the first curve: the outside air, at the total thickness in mm or sd in m.
    QPointF chartEnd() const {
        // std::get throws if the control shows another kind of chart, and front() and back() need
        // at least one curve with one point. Call this once a wall with layers is shown.
        const auto& drawn = std::get<chart::XYChart>(control<chart::ChartView>(*main, "grafik").chart());
        return drawn.curves.front().points.back();
    }
};

// Follows one wall from typing to the grids, the chart and the file, then changes a thickness and
// checks that everything derived from it moves along.
TEST_F(WallWindow, AWallTypedLayerByLayerShowsItsValuesAndChartsAfterEachEdit) {
    const int row = addWall("TW1", "Testwand");
    addLayer(0, "Innenputz", "15");
    addLayer(1, "Stein", "175");
    addLayer(2, "Wolle", "120");
    addLayer(3, "Aussenputz", "10");

    // The weight is 0.015*1400 + 0.175*1800 + 0.12*20 + 0.01*1800 = 356.4. The layers' resistances
    // 0.0214 + 0.1768 + 3 + 0.0115 and 0.17 for the two surfaces add up to 3.38, and 1/3.38 is
    // 0.296, shown as 0,30.
    EXPECT_EQ(rowText(elements(), row, {shortNameColumn, weightColumn, uValueColumn}), "TW1 356,4 0,30");
    // Each layer's outer face is the next one's inner face, so the second list is the first moved
    // by one place with the outermost temperature added. The numbers fit 20 degrees inside and -12
    // outside: the heat flow is 0.2959*32 = 9.47, and 20 - 0.13*9.47 = 18.77.
    EXPECT_EQ(column(layers(), insideColumn), "18,8 18,6 16,9 -11,5");
    EXPECT_EQ(column(layers(), outsideColumn), "18,6 16,9 -11,5 -11,6");
    EXPECT_EQ(field("zqtbWasserW"), "0,06");
    EXPECT_THAT(ui().messages, IsEmpty());
    EXPECT_NEAR(chartEnd().x(), 320 + 32, 1);  // a tenth of the thickness is added on either side
    {
        // What the file holds, read by a server of its own.
        corehub::CZqDbContainer container;
        // The local name hides the fixture's file, which is why the path is taken through
        // this->file below.
        ZqCalc file;
        file.init(container, this->file.path());
        const corelib::RecordsetPtr wall = file.Element(project)->clone();
        ASSERT_TRUE(wall->seek({ZQ_GR_Aussenwand, "TW1"}));
        // The file holds more digits than the grid shows, so the bounds are much narrower than the
        // displayed rounding: 0,30 on the screen stands for 0.2959 here.
        EXPECT_NEAR(wall->single("kWert"), 0.2959F, 5e-5F);
        EXPECT_NEAR(wall->single("FlaeGewi"), 356.4F, 1e-3F);
        EXPECT_NEAR(wall->single("WasserW"), 0.057F, 5e-4F);
        std::vector<float> faces;
        float outermost = 0;
        const corelib::RecordsetPtr layers = file.Wand(project)->clone();
        // readBlockOf takes the leading parts of the key, here group and short name without the
        // layer number, and goes to the first matching record. Next returns false after the last
        // one, and without any layer the loop body does not run.
        for (bool more = layers->readBlockOf({ZQ_GR_Aussenwand, "TW1"}); more; more = layers->Next()) {
            faces.push_back(layers->single("tInnen"));
            outermost = layers->single("tAussen");
        }
        // Four inner faces and the outer face of the last layer make the five boundaries of a wall
        // of four layers.
        faces.push_back(outermost);
        // Pointwise also compares the lengths, so a missing or surplus layer fails here as well as
        // a wrong temperature.
        EXPECT_THAT(faces, Pointwise(FloatNear(0.005F), std::vector{18.77F, 18.57F, 16.89F, -11.51F, -11.62F}));
    }

    typeInto(layers(), thicknessColumn, 2, "200");
    // The wool now has 0.2/0.04 = 5 instead of 3, the total resistance is 5.38, and 1/5.38 = 0.186
    // is shown as 0,19.
    EXPECT_EQ(rowText(elements(), row, {uValueColumn}), "0,19");
    // The thicknesses are 15 + 175 + 200 + 10 = 400 mm, with a tenth added at the end of the
    // curve.
    EXPECT_NEAR(chartEnd().x(), 400 + 40, 1);
    // The second tab of the chart plots over sd. The layers give 0.015*10 + 0.175*15 + 0.2*40 +
    // 0.01*15 = 10.925 m before the margin is added.
    control<QTabBar>(*main, "tsGrafik").setCurrentIndex(1);
    EXPECT_GT(chartEnd().x(), 10);  // sd in m now: the wool alone has 8 m
}

// Typing a layer makes the program fill in calculated numbers in the same row. The proposals kept
// for the layer grid must come from the two typed columns and no others.
TEST_F(WallWindow, TheLayersNumbersAreNoProposalsOnlyWhatWasTypedIs) {
    addWall("TW1", "Testwand");
    addLayer(0, "Innenputz", "15");
    addLayer(1, "Stein", "175");
    UCWandaufbau_t_* found = wallEditor();
    // The pointer is dereferenced in the next step, so the test has to stop here if no wall editor
    // is found.
    ASSERT_TRUE(found);
    auto& editor = *found;
    const corelib::RecordsetPtr proposals = editor.cm().GetZqRsZqIntelliSense()->clone();
    QStringList kept;
    // Collects one text for each stored column of the layer grid. IntelliValues is a list
    // separated by carriage returns, and mid(1) drops the piece before the first separator. If the
    // block cannot be read, the list stays empty and the expectation below fails.
    if (proposals->readBlock(0))
        for (int i = 0; proposals->goToPos(i); ++i)
            if (proposals->text("CtrlName").trimmed() == "zqtgrWandschicht")
                kept << proposals->text("FieldColName").trimmed() + " " +
                            proposals->text("IntelliValues").split('\r').mid(1).join(' ');
    // The value typed last comes first in each list, and a thickness is kept with a decimal point,
    // not with the comma that the grid shows. Further columns in the store would add entries and
    // fail the match.
    EXPECT_THAT(kept, UnorderedElementsAre("BSName Stein Innenputz", "Dicke 175.0 15.0"));
}

TEST_F(WallWindow, ATypographicMinusInAThicknessIsTakenAsTheMinus) {
    // Returns the stored thickness together with the text in the grid, so that the comparisons
    // cover both. A new reader is opened on each call and therefore sees the current state of the
    // file.
    const auto thickness = [&] {
        corehub::CZqDbContainer container;
        ZqCalc reader;
        reader.init(container, file.path());
        const corelib::RecordsetPtr layer = reader.Wand(project)->clone();
        // Layer numbers count from 1 in the file and rows from 0 in the grid: layer 2 is row 1.
        EXPECT_TRUE(layer->seek({ZQ_GR_Aussenwand, "AW1", 2}));
        return std::pair(layer->single("Dicke"), rowText(layers(), 1, {thicknessColumn}));
    };
    // The ordinary minus sets the standard. The test does not say what a negative thickness turns
    // into, just that the other dashes have to give the same result.
    typeInto(layers(), thicknessColumn, 1, "-200");
    const auto plain = thickness();
    // Had the dash been dropped, the layer would be 200 mm thick.
    ASSERT_NE(plain.first, 0.2F) << plain.second.toStdString();
    // U+2212 is the mathematical minus sign, U+2013 the en dash that text programs like to put in
    // its place.
    for (const QChar minus : {QChar(0x2212), QChar(0x2013)}) {
        // Going back to 200 first makes the next step meaningful: if the text with the dash were
        // ignored, 200 would remain and differ from the reference. 200 mm are stored as 0.2 m.
        typeInto(layers(), thicknessColumn, 1, "200");
        ASSERT_EQ(thickness().first, 0.2F);
        typeInto(layers(), thicknessColumn, 1, QString(minus) + "200");
        EXPECT_EQ(thickness(), plain) << int(minus.unicode());
    }
}

/// SQLite counts the transactions in the file's header.
quint32 commitsOf(const QString& path) {
    // In the SQLite file format the change counter is a big-endian number of 4 bytes at offset 24.
    // In WAL mode it does not advance with each transaction, so counting commits this way presumes
    // a rollback journal.
    constexpr int changeCounterOffset = 24;
    QFile file(path);
    // A file that cannot be opened counts as 0, so the caller sees a wrong difference and no
    // crash.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Reads the first 28 bytes and decodes the last four of them, so the file must be at least
    // that long. The byte array is a temporary that lives until the end of the statement, long
    // enough for the conversion.
    return qFromBigEndian<quint32>(file.read(changeCounterOffset + 4).constData() + changeCounterOffset);
}

// First an edit that succeeds, then one whose calculation fails. The commit counter shows that
// thickness and results go into the file together, and that the failed edit does not touch it.
TEST_F(WallWindow, AThicknessIsStoredWithItsResultsInOneCommitOrNotAtAll) {
    // Gives the thickness of the second layer and the U-value of the wall as the file has them.
    // Comparing the pair shows whether one was stored without the other.
    const auto stored = [&] {
        corehub::CZqDbContainer container;
        ZqCalc reader;
        reader.init(container, file.path());
        const corelib::RecordsetPtr wall = reader.Element(project)->clone();
        const corelib::RecordsetPtr layer = reader.Wand(project)->clone();
        EXPECT_TRUE(wall->seek({ZQ_GR_Aussenwand, "AW1"}) && layer->seek({ZQ_GR_Aussenwand, "AW1", 2}));
        return std::pair(layer->single("Dicke"), wall->single("kWert"));
    };
    const auto [thickness, uValue] = stored();
    quint32 commits = commitsOf(file.path());
    typeInto(layers(), thicknessColumn, 1, "200");
    // Exactly one more: a second commit would mean a moment in which the file held the new
    // thickness with the old U-value.
    EXPECT_EQ(commitsOf(file.path()), commits + 1);
    EXPECT_EQ(stored().first, 0.2F);
    // A thicker layer insulates better, so the U-value has to fall. This shows that the result was
    // worked out anew and not merely written again.
    EXPECT_LT(stored().second, uValue);
    EXPECT_THAT(ui().messages, IsEmpty());

    // The catalogue lacks the material of the first layer now, so the next thickness cannot be calculated.
    close();
    {
        corehub::CZqDbContainer container;
        ZqCalc owner;
        owner.init(container, file.path());
        // Renaming the material in the layer's own record leaves AW1 with a name that no catalogue
        // entry has. This is done with the window closed, and open() then loads the changed file.
        put(owner.Wand(project), {ZQ_GR_Aussenwand, "AW1", 1}, {{"BSName", "Verschwunden"}});
    }
    open();
    const auto before = stored();
    // The counter is read again because storing the changed layer has moved it on as well.
    commits = commitsOf(file.path());
    typeInto(layers(), thicknessColumn, 1, "250");
    EXPECT_EQ(commitsOf(file.path()), commits);
    EXPECT_EQ(stored(), before);
    // The grid has to go back to the stored 200 mm. If it kept the 250, the window would show
    // something that the file does not have.
    EXPECT_EQ(rowText(layers(), 1, {thicknessColumn}), "200,0");
    EXPECT_THAT(ui().shown(), HasText("nicht gespeichert"));
    EXPECT_THAT(ui().shown(), HasText("der unbekannte Baustoff 'Verschwunden'"));
    ui().messages.clear();
}

// A short name holds three characters, and what is typed beyond them is dropped: TW12 becomes TW1.
TEST_F(WallWindow, AShortNameTakesNoMoreThanTheKeyHolds) {
    const int row = addWall("TW12", "Testwand");
    EXPECT_EQ(rowText(elements(), row, {shortNameColumn, nameColumn}), "TW1 Testwand");

    // The fourth character is refused as it is typed, so the second collides with the first.
    elements().engine().gotoCell({shortNameColumn, row + 1});
    settle();
    type("TW13");
    // The cell is still being edited here, so this is the text in the editor before anything has
    // been stored. The message below follows from Enter.
    EXPECT_EQ(elements().GetEditValue().toString(), "TW1");
    press(Qt::Key_Return);
    EXPECT_THAT(ui().shown(), HasText("'TW1' ist bereits vorhanden"));
    // The refused name stays in the cell's editor. Escape gives it up, and the joined column then
    // has TW1 once.
    press(Qt::Key_Escape);
    EXPECT_EQ(column(elements(), shortNameColumn).count("TW1"), 1);
}

// The faults are written straight into the file, since typing them into the grid would be refused.
// The test then looks at the displayed numbers, at an edit that is refused, and at the list of
// messages.
TEST_F(WallWindow, FaultyLayersAreReportedWithoutNaNAndEachMessageSelectsItsRow) {
    close();
    {
        corehub::CZqDbContainer container;
        ZqCalc owner;
        owner.init(container, file.path());
        put(owner.Element(project), {ZQ_GR_Aussenwand, "TW1"}, {{"Name", "Testwand"}});
        // One sound layer and three faulty ones: a material that is not in the catalogue, a
        // thickness of 0, and a conductivity of 0. Division by the last one is where infinite or
        // undefined numbers could arise.
        const std::tuple<const char*, double> rows[] = {
            {"Innenputz", 0.015}, {"Unbekannt", 0.1}, {"Wolle", 0}, {"Luftleer", 0.02}};
        // Raised before each use, so the layers get the numbers 1 to 4, as the key expects.
        int line = 0;
        for (const auto& [material, thickness] : rows)
            put(owner.Wand(project), {ZQ_GR_Aussenwand, "TW1", ++line},
                {{"BsGruppe", ZQ_BS_GR_Putze}, {"BSName", material}, {"Dicke", thickness}});
    }
    open();
    main->findChild<CUCBTElement*>()->SetSelBTElement(ZQ_GR_Aussenwand, "TW1");
    settle();
    const int row = elements().engine().current().row;
    // Gathers the numbers from the element row, the layer grid and the two moisture fields into
    // one text, so that a single search for nan or inf covers them all.
    const QString shown = rowText(elements(), row, {weightColumn, uValueColumn}) + ' ' +
                          column(layers(), insideColumn) + ' ' + column(layers(), 3) + ' ' + field("zqtbWasserW") +
                          ' ' + field("zqtbWasserS");
    EXPECT_THAT(shown.toLower().toStdString(), Not(ContainsRegex("nan|inf")));
    // No U-value can be worked out for this wall, and 0 is shown in its place.
    EXPECT_EQ(rowText(elements(), row, {uValueColumn}), "0,00");

    // Typing another unknown material is refused; the row keeps the one it has.
    typeInto(layers(), materialColumn, 0, "Käse");
    // The first layer is the sound one, and a refused entry must leave its stored material in the
    // grid.
    EXPECT_EQ(rowText(layers(), 0, {materialColumn}), "Innenputz");
    EXPECT_THAT(ui().shown(), HasText("Die Eingabe wurde nicht gespeichert"));
    EXPECT_THAT(ui().shown(), Not(HasText("'Wolle'")));
    ui().messages.clear();

    uikit::Grid& messages = main->findChild<uikit::CzqErrListView*>()->m_ZqTreGrd();
    // Three messages for four layers. The loop below relies on this count, so the test stops here
    // if it differs.
    ASSERT_EQ(messages.engine().sheet().rowCount(), 3);
    const QRegularExpression line("Zeile (\\d+)");
    for (int message = 0; message < 3; ++message) {
        const QString text = rowText(messages, message, {1});
        SCOPED_TRACE(text.toStdString());
        // The message counts rows from 1 and the grid from 0: "Zeile 2" leads to row 1. A text
        // without a row number would give -1.
        const int layer = line.match(text).captured(1).toInt() - 1;
        // The last argument makes it a double click, which has to bring the layer grid to the row
        // that the message names.
        clickAt(messages, 1, message, true);
        EXPECT_EQ(layers().engine().current().row, layer);
        EXPECT_TRUE(layers().engine().sheet().selection.contains({2, layer}));
    }
}

}  // namespace
}  // namespace partsmod

namespace partsmod {
namespace {

TEST_F(WallWindow, ADoubleClickOnAMaterialOpensTheDialogButWritesOnlyWhileEditing) {
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "not editing");
        // The button toggles, and the order of the loop fits it: the first click switches editing
        // off for the first round, the second switches it on again for the other.
        clickButton("Editieren");  // off first, as the first activation switched it on
        QString chosen;
        // The handler is registered before the double click, because the dialog opens during that
        // click and is dealt with before clickAt returns.
        const NextDialog dialog([&](QDialog& window) {
            uikit::Grid& materials = control<uikit::Grid>(window, "zqtgrBaustoffkataloge");
            materials.engine().gotoCell({0, 0});
            settle();
            // The name is read from the dialog itself, so the test does not depend on which
            // material stands first there.
            chosen = materials.engine().fetch({0, 0}).text().trimmed();
            click(window, "Übernehmen");
        });
        clickAt(layers(), materialColumn, 0, true);
        EXPECT_TRUE(dialog.opened());
        // If the chosen material were the one the layer already has, the comparison below could
        // not tell writing from not writing.
        ASSERT_NE(chosen, "Kalkgipsputz");
        EXPECT_EQ(rowText(layers(), 0, {materialColumn}), editing ? chosen : "Kalkgipsputz");
    }
}

}  // namespace
}  // namespace partsmod

namespace partsmod {
namespace {

// Leaving the empty last row, with or without a cancelled dialog, must not turn it into a layer.
// The column of thicknesses serves as the count of the layers.
TEST_F(WallWindow, CancellingTheMaterialOfTheNewRowAddsNoLayer) {
    addWall("TW1", "Testwand");
    addLayer(0, "Innenputz", "15");
    // Enter after the thickness has led into the row for a new layer.
    const int newRow = layers().engine().sheet().rowCount() - 1;
    // Going into the new row and back out without typing is checked first. Only then does the
    // dialog come into play, so a failure shows which of the two added a layer.
    clickAt(layers(), materialColumn, newRow);
    clickAt(layers(), materialColumn, 0);
    EXPECT_EQ(column(layers(), thicknessColumn), "15,0");
    const NextDialog dialog([](QDialog& window) { window.reject(); });
    clickAt(layers(), materialColumn, newRow, true);
    EXPECT_TRUE(dialog.opened());
    EXPECT_EQ(column(layers(), thicknessColumn), "15,0");
    EXPECT_THAT(ui().messages, IsEmpty());
}

// The same rule as for materials, here for the rows of the two composed elements. The round
// without editing has to come first: the other one replaces AW1 by AW2, and the search for the AW1
// column would then find nothing.
TEST_F(WallWindow, ADoubleClickOnTheElementOfARowOpensThePickerButWritesOnlyWhileEditing) {
    const std::tuple<BtElemGroup_t_, QString, QString> editors[] = {
        {ZQ_GR_MehrflaechenElement, "MF1", "zqtgrMehrflaechenelement"},
        {ZQ_GR_ElementGruppe, "EG1", "zqTreGrdElemGruppe"}};
    bool editingOn = true;  // as the first activation left it
    for (const auto& [group, element, gridName] : editors)
        for (const bool editing : {false, true}) {
            SCOPED_TRACE((element + (editing ? " editing" : " not editing")).toStdString());
            main->findChild<CUCBTElement*>()->SetSelBTElement(group, element);
            settle();
            // exchange returns the old state and stores the wanted one, so the button is clicked
            // just when the two differ. From true the sequence false, true, false, true needs a
            // click each time and ends with editing on, as it began.
            if (std::exchange(editingOn, editing) != editing)
                clickButton("Editieren");
            uikit::Grid& rows = grid(gridName);
            // The two grids need not have the short name in the same column, so it is found by its
            // content. The assertion below ends the test if none of the first eight columns has
            // it.
            int col = 0;
            while (col < 8 && rowText(rows, 0, {col}) != "AW1")
                ++col;
            ASSERT_LT(col, 8);

            const NextDialog dialog([&](QDialog& window) {
                uikit::Grid& elements = control<uikit::Grid>(window, "zqtgrBTElement");
                // Row 1 of the picker is the second element, AW2, so that taking it over changes
                // the row visibly.
                elements.engine().gotoCell({0, 1});
                settle();
                click(window, "Übernehmen");
            });
            clickAt(rows, col, 0, true);
            EXPECT_TRUE(dialog.opened());
            EXPECT_EQ(rowText(rows, 0, {col}), editing ? "AW2" : "AW1");
        }
}

}  // namespace
}  // namespace partsmod

namespace partsmod {
namespace {

// The limit of three characters applies to references to an element as well. A longer text could
// not match the key of any element.
TEST_F(WallWindow, TheRowsOfMultiSurfaceElementsAndGroupsTakeNoLongerShortName) {
    const std::tuple<BtElemGroup_t_, QString, QString> editors[] = {
        {ZQ_GR_MehrflaechenElement, "MF1", "zqtgrMehrflaechenelement"},
        {ZQ_GR_ElementGruppe, "EG1", "zqTreGrdElemGruppe"}};
    for (const auto& [group, element, gridName] : editors) {
        SCOPED_TRACE(element.toStdString());
        main->findChild<CUCBTElement*>()->SetSelBTElement(group, element);
        settle();
        uikit::Grid& rows = grid(gridName);
        int col = 0;
        while (col < 8 && rowText(rows, 0, {col}) != "AW1")
            ++col;
        ASSERT_LT(col, 8);
        rows.setFocus();
        rows.engine().gotoCell({col, 0});
        settle();
        // The text is typed into the cell and read back while the editor is still open; the Escape
        // at the end keeps it out of the file.
        type("AW29");
        EXPECT_EQ(rows.GetEditValue().toString(), "AW2");
        // AW1 must stay in the row, and with the editor closed the next round can select another
        // element.
        press(Qt::Key_Escape);
    }
}

}  // namespace
}  // namespace partsmod

namespace partsmod {
namespace {

// The layers are keyed by the short name of their wall, so a rename has to change their keys too.
// Otherwise they would remain under the old name and the wall would appear empty.
TEST_F(WallWindow, ARenamedElementTakesItsLayersAlong) {
    // The second wall, since the multi-surface element is made of the first.
    typeInto(elements(), shortNameColumn, 1, "AX2");
    EXPECT_EQ(rowText(elements(), 1, {shortNameColumn}), "AX2");
    // The editor must still show the four layers after the rename, not the empty list of an
    // unknown wall.
    EXPECT_EQ(column(layers(), materialColumn), "Kalkgipsputz Kalksandstein 1800 Polystyrol EPS 032 Leichtputz");

    corehub::CZqDbContainer container;
    ZqCalc reopened;
    // Captures the reader by reference and is called after init() below. An empty list means that
    // no layer has this key.
    const auto layersOf = [&](const QString& shortName) {
        QStringList found;
        const corelib::RecordsetPtr rows = reopened.Wand(project)->clone();
        for (bool more = rows->readBlockOf({ZQ_GR_Aussenwand, shortName}); more; more = rows->Next())
            found << rows->text("BSName");
        return found;
    };
    // The window is closed before the file is opened for reading, so what is found is what the
    // window left behind.
    close();
    reopened.init(container, file.path());
    // Both sides are needed: layers copied instead of moved would pass the second check and fail
    // this one.
    EXPECT_THAT(layersOf("AW2"), IsEmpty());
    EXPECT_THAT(layersOf("AX2"), SizeIs(4));
}

TEST_F(PartsWindow, OnlyTheHeadingsOfTheElementsCarryTooltips) {
    uikit::CzqControlManager& manager = main->findChild<CUCBTElement*>()->cm();
    // Emits the signal that precedes a tooltip, with a preset text that the handler can clear
    // through the reference. An unchanged text means that the tooltip may be shown, an empty one
    // that it is suppressed. Row -1 is the heading.
    const auto tipFor = [&](int col, int row) {
        QString tip = "Spaltenhilfe";
        int width = 0;
        int height = 0;
        Q_EMIT manager.BeforeShowZqToolTip("zqtgrBTElement", col, row, tip, width, height);
        return tip;
    };
    for (const int col : {0, 2, 3, 4, 5})
        EXPECT_EQ(tipFor(col, -1), "Spaltenhilfe") << col;
    // The headings of the name column and of column 6 carry none, and neither does a cell below a
    // heading that has one.
    EXPECT_EQ(tipFor(1, -1), "");
    EXPECT_EQ(tipFor(6, -1), "");
    EXPECT_EQ(tipFor(3, 0), "");
}

// Asking for an unknown group must not throw. It is reported, the current group stays, and the
// short name is looked up there: AW2 is found among the outer walls.
TEST_F(PartsWindow, AnElementOfAGroupThatTheTreeDoesNotHaveIsToldAndLookedForInTheGroupShown) {
    auto* control = main->findChild<CUCBTElement*>();
    // Starting on AW1 makes the later move to AW2 visible.
    control->SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
    EXPECT_NO_THROW(control->SetSelBTElement(static_cast<BtElemGroup_t_>(8), "AW2"));
    EXPECT_THAT(ui().shown(), HasText("CBTUCMain->SetSelBTGroup: Unbekannte BtElemGroup_t_ 8"));
    EXPECT_EQ(rowText(elements(), elements().engine().current().row, {0}), "AW2");
    ui().errors.clear();
    ui().messages.clear();
}

// A name typed before the short name leaves a row without a key. The window leads back to the
// short name once instead of dropping the row, by Enter as well as by a click.
TEST_F(PartsWindow, TheNewRowIsNotLeftWithATypedNameBeforeItHasItsShortName) {
    auto* tree = main->findChild<QTreeWidget*>("tvwGruppen");
    // In a group the name is the last column, so that Enter after it goes on to the next row at once; a wall goes
    // through its values first. Either way the new row would be dropped with what was typed.
    const std::tuple<BtElemGroup_t_, int, QString> cases[] = {{ZQ_GR_ElementGruppe, 1, "EG5"},
                                                              {ZQ_GR_Aussenwand, 4, "AW5"}};
    for (const auto& [group, enters, shortName] : cases) {
        SCOPED_TRACE(shortName.toStdString());
        // The group numbers count from 1 and the tree's items from 0, and both have the same
        // order.
        tree->setCurrentItem(tree->topLevelItem(group - 1));
        settle();
        const int row = elements().engine().sheet().rowCount() - 1;
        typeInto(elements(), nameColumn, row, "Nordseite");
        // typeInto has pressed Enter once already, so the loop starts at 1: no further key for a
        // group, three more for a wall.
        for (int enter = 1; enter < enters; ++enter)
            press(Qt::Key_Return);
        // Wherever the last Enter would have led, the cursor is back on the short name of the same
        // row with its editor open, so the test can go on typing.
        EXPECT_EQ(elements().engine().current(), (grid::Position{shortNameColumn, row}));
        EXPECT_TRUE(elements().engine().isEditing());
        EXPECT_EQ(rowText(elements(), row, {nameColumn}), "Nordseite");
        type(shortName);
        press(Qt::Key_Return);
        EXPECT_EQ(rowText(elements(), row, {shortNameColumn, nameColumn}), shortName + " Nordseite");
    }

    // A click holds it once too; left a second time, the row goes without a trace, as a row that was only begun.
    const int row = elements().engine().sheet().rowCount() - 1;
    typeInto(elements(), nameColumn, row, "Südseite");
    clickAt(elements(), nameColumn, 0);
    EXPECT_EQ(elements().engine().current(), (grid::Position{shortNameColumn, row}));
    // Escape closes the editor that the window opened on the short name. The second click is then
    // free to leave the row.
    press(Qt::Key_Escape);
    clickAt(elements(), nameColumn, 0);
    EXPECT_LT(elements().engine().current().row, row);
    // The row count shows that just the empty row is left at the old place and the abandoned one
    // did not become an element.
    EXPECT_EQ(elements().engine().sheet().rowCount(), row + 1);

    close();
    corehub::CZqDbContainer container;
    ZqCalc reopened;
    reopened.init(container, file.path());
    const auto namesIn = [&](BtElemGroup_t_ group) {
        QStringList names;
        const corelib::RecordsetPtr records = reopened.Element(project)->clone();
        for (bool more = records->readBlockOf({group}); more; more = records->Next())
            names << records->text("KurzBez") + " " + records->text("Name");
        return names;
    };
    EXPECT_THAT(namesIn(ZQ_GR_ElementGruppe), ElementsAre("EG5 Nordseite"));
    EXPECT_THAT(namesIn(ZQ_GR_Aussenwand), Contains("AW5 Nordseite"));
    // The leading blank is what an empty short name would leave in the joined text, so this finds
    // a record stored without its key.
    EXPECT_THAT(namesIn(ZQ_GR_Aussenwand), Not(Contains(" Südseite")));
}

/// The stops of one round of the Tab key, or of Shift+Tab, from the group tree back to it. A grid is left at once,
/// with Ctrl, as it would otherwise go through its cells first. A stop that cannot take input or is not to be seen
/// is named as such.
QStringList roundOfTabs(bool forward) {
    // Starts from the control that has the focus, so callers put the focus on the tree first. The
    // tree itself is not part of the result.
    QStringList names;
    // The limit ends the loop if the focus never gets back to the tree, for instance because two
    // controls pass it to each other. The failure is then reported after the loop.
    for (int step = 0; step < 60; ++step) {
        const bool inGrid = qobject_cast<gridctl::CZqUGCtrl*>(QApplication::focusWidget()) != nullptr;
        const Qt::KeyboardModifiers modifiers =
            (forward ? Qt::NoModifier : Qt::ShiftModifier) | (inGrid ? Qt::ControlModifier : Qt::NoModifier);
        // Backwards is the Backtab key with Shift held, and Ctrl is added on top of that inside a
        // grid.
        press(forward ? Qt::Key_Tab : Qt::Key_Backtab, modifiers);
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->objectName() == "tvwGruppen")
            return names;
        // A control may be enabled and visible and still be locked against input, so the three
        // states are asked for separately. The prefix makes such a stop differ from the plain name
        // that a caller expects.
        const bool greyed = !focus->isEnabled() || forms::isLocked(focus) || !focus->isVisible();
        names << (greyed ? "greyed " : "") + focusName();
    }
    ADD_FAILURE() << "the Tab key does not come back to the tree";
    return names;
}

// Checks the order of the stops for a wall in full and then compares both directions for the other
// editors. After that it covers the states that shorten the round: a new row, a locked field, and
// the editor switched off.
TEST_F(WallWindow, TheTabKeyGoesRoundEveryControlThatTakesInputBothWays) {
    clickAt(elements(), nameColumn, 0);
    // The expected list holds for editing switched on and the editor shown; with other settings
    // some of its stops would be missing.
    ASSERT_TRUE(findChildButton("Editieren")->isChecked());
    ASSERT_TRUE(findChildButton("Aufbau")->isChecked());
    control<QWidget>(*main, "tvwGruppen").setFocus();
    const QStringList forward = roundOfTabs(true);
    EXPECT_THAT(forward,
                ElementsAre("tsKataloge", "zqtgrBTElement", "zqtbR_Innen", "…", "zqtbR_Aussen", "…", "SSTab1",
                            "zqtbT_InnenW", "zqtbPhi_InnW", "zqtbT_AusseW", "zqtbPhi_AusW", "zqtbPeriodW",
                            "zqtgrWandschicht", "tsGrafik", "grafik", "Aufbau", "Abbrechen", "Editieren", "Hilfe"));
    QStringList backward = roundOfTabs(false);
    // Walking backwards yields the same stops in the opposite order, so the list is turned round
    // before the comparison.
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);

    // The other editors alike, each on its first element.
    for (const BtElemGroup_t_ group : {ZQ_GR_FensterTueren, ZQ_GR_MehrflaechenElement, ZQ_GR_ElementGruppe}) {
        SCOPED_TRACE(group);
        main->findChild<CUCBTElement*>()->SetSelBTElement(group, "");
        settle();
        control<QWidget>(*main, "tvwGruppen").setFocus();
        const QStringList round = roundOfTabs(true);
        EXPECT_THAT(round, AllOf(Contains("Aufbau"), Contains("Hilfe")));
        EXPECT_FALSE(round.join(',').contains("greyed")) << round.join(',').toStdString();
        // A difference of more than 1 between the two positions means that at least one stop of
        // the editor lies between the element grid and the button.
        EXPECT_GT(round.indexOf("Aufbau"), round.indexOf("zqtgrBTElement") + 1) << "the editor's stops";
        QStringList back = roundOfTabs(false);
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, round);
    }
    main->findChild<CUCBTElement*>()->SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
    settle();

    // On the row for a new element the editor is greyed, and only its tabs and the chart's button are left.
    elements().engine().gotoCell({shortNameColumn, elements().engine().sheet().rowCount() - 1});
    settle();
    control<QWidget>(*main, "tvwGruppen").setFocus();
    EXPECT_THAT(roundOfTabs(true), ElementsAre("tsKataloge", "zqtgrBTElement", "SSTab1", "tsGrafik", "grafik", "Aufbau",
                                               "Abbrechen", "Editieren", "Hilfe"));
    // A locked field clicked into goes on to the stops beside it.
    control<QWidget>(*main, "zqtbR_Aussen").setFocus(Qt::MouseFocusReason);
    EXPECT_THAT(tabbing({Qt::NoModifier}), ElementsAre("SSTab1"));
    control<QWidget>(*main, "zqtbR_Aussen").setFocus(Qt::MouseFocusReason);
    EXPECT_THAT(tabbing({Qt::ShiftModifier}), ElementsAre("zqtgrBTElement"));

    // Without the editor the elements are followed by the messages, once their list has any, and the buttons.
    clickButton("Aufbau");
    // A wall that has nothing but its short name gives the list something to report. The list
    // becomes a stop when it has rows, which the assertion after this makes sure of.
    typeInto(elements(), shortNameColumn, elements().engine().sheet().rowCount() - 1, "TW9");
    ASSERT_NE(control<uikit::CzqErrListView>(*main, "CzqErrListView1").m_ZqTreGrd().engine().sheet().rowCount(), 0);
    control<QWidget>(*main, "tvwGruppen").setFocus();
    EXPECT_THAT(roundOfTabs(true), ElementsAre("tsKataloge", "zqtgrBTElement", "CzqErrListView1", "Aufbau", "Abbrechen",
                                               "Editieren", "Hilfe"));
    backward = roundOfTabs(false);
    EXPECT_THAT(backward, ElementsAre("Hilfe", "Editieren", "Abbrechen", "Aufbau", "CzqErrListView1", "zqtgrBTElement",
                                      "tsKataloge"));
}

// Plain Tab goes from cell to cell, and after the last cell of the last element it has to leave
// the grid. Entering the row for a new element would change what the editor shows.
TEST_F(WallWindow, PlainTabThroughTheElementsGoesOnToTheEditorOfTheLastOneAndNotIntoTheNewRow) {
    clickAt(elements(), nameColumn, 0);
    QWidget& grid = elements().engine();
    // The last row is the one for a new element, so the last real element is at rowCount() - 2.
    const int lastElement = elements().engine().sheet().rowCount() - 2;
    grid.setFocus(Qt::TabFocusReason);
    // While a cell is edited the focus may be on a child of the grid, so both the grid and its
    // descendants count as inside.
    const auto inGrid = [&] {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == &grid || grid.isAncestorOf(focus));
    };
    // The limit of 40 keys keeps the test from running on if the focus stays in the grid; the
    // check of the focused control then fails.
    for (int step = 0; step < 40 && inGrid(); ++step)
        press(Qt::Key_Tab, Qt::NoModifier);
    // The row for a new element would have locked the editor that Tab goes on to.
    EXPECT_EQ(focusName(), "zqtbR_Innen");
    EXPECT_EQ(elements().engine().current().row, lastElement);
    EXPECT_FALSE(forms::isLocked(QApplication::focusWidget()));
}

// Each damaged version of the file must be refused with a message that names the file and the
// cause, and its bytes must not change in the attempt.
TEST_F(PartsWindow, ADamagedOrForeignFileIsRefusedByItsNameAndCauseAndStaysAsItWas) {
    // The bytes are read after the window has closed, so nothing writes to the file while the
    // damaged versions are made from it.
    close();
    const QByteArray sound = core::readFile(file.path());
    // Restores the sound file, runs one statement on it and returns the resulting bytes. The
    // Database is a temporary and is destroyed at the end of its statement, so it is closed when
    // the file is read.
    const auto changedBy = [&](const QString& sql) {
        core::writeFile(file.path(), sound);
        store::Database(file.path()).execute(sql);
        return core::readFile(file.path());
    };
    // Flipped behind the file's head, where the list of its tables begins.
    QByteArray flipped = sound;
    // A SQLite file begins with a header of 100 bytes. It stays intact, so the file is still
    // recognised as a database and the fault shows up when the table list is read. Inverting every
    // bit guarantees that each of the 200 bytes differs.
    for (qsizetype at = 100; at < 300; ++at)
        flipped[at] = static_cast<char>(~flipped[at]);
    const QString foreignPath = testing_support::tempPath("fremd.db");
    // A proper database of another kind: it opens without error and lacks the tables that this
    // program looks for.
    store::Database(foreignPath, store::Database::Mode::Create).execute("CREATE TABLE Adressen (Name TEXT)");

    // Ordered from broken files to intact ones: cut short, overwritten, empty, plain text,
    // foreign, and last with a version number that the program does not know, once for all tables
    // and once for a single one. Each comes with a piece of the message that it must cause.
    const std::pair<QByteArray, const char*> damages[] = {
        {sound.left(sound.size() / 2), "unvollständig"},
        {sound.left(100), "unvollständig"},
        {flipped, "beschädigt"},
        {{}, "leer"},
        {"Wand;AW1;0,24\r\n", "keine Datenbank"},
        {core::readFile(foreignPath), "keine dieses Programms"},
        {changedBy("UPDATE zqversions SET Version = 999"), "Version 999"},
        {changedBy("UPDATE zqversions SET Version = 999 WHERE Name = 'bt_wandschicht_t'"), "Tabelle 'bt_wandschicht'"},
    };
    for (const auto& [bytes, cause] : damages) {
        SCOPED_TRACE(cause);
        core::writeFile(file.path(), bytes);
        testing_support::ui().messages.clear();
        testing_support::ui().errors.clear();
        // The window is put together by hand here because loading is expected to fail. The
        // properties need the window's active bar, so the window has to exist first.
        main = std::make_unique<CBTUCMain>();
        properties.emplace(file, main->GetActiveBar());
        EXPECT_FALSE(main->FormLoad(*properties));
        EXPECT_THAT(testing_support::ui().shown(),
                    testing::AllOf(testing_support::HasText("Die Datei 'Haus_BT.zq3' im Ordner"),
                                   testing_support::HasText(cause),
                                   testing_support::HasText("Beim Laden ist ein Fehler aufgetreten")));
        EXPECT_THAT(testing_support::ui().errors, IsEmpty()) << "a fault of the file is no fault of the program";
        // Compared inside EXPECT_TRUE so that a failure does not print two whole files.
        EXPECT_TRUE(core::readFile(file.path()) == bytes);
        // The window was handed the properties when it loaded, so it is destroyed while they still
        // exist. The next round then starts with neither.
        main.reset();
        properties.reset();
    }
}

// Fixes the position of one column by its neighbours. A column inserted or removed before it would
// shift the numbers and be noticed here.
TEST(GroupColumns, TheWindExposureMarkHasItsColumnBetweenThePermeabilityAndTheFlagsAndIsShownOnNoPage) {
    const auto& columns = memberColumns();
    ASSERT_EQ(memberColumnOf("eAnstr"), 22);
    const MemberColumn& mark = columns[22];
    EXPECT_EQ(mark.column.settings.caption, "Angestr.");
    // The pages are a set of bits, and with none set the column appears on no page. It is also
    // locked for an outer wall.
    EXPECT_EQ(mark.pages, 0U);
    EXPECT_TRUE(mark.isLocked(MemberState{.ElTyp = ZQ_BA_Aussenwand}));
    EXPECT_EQ(columns[21].column.settings.field, "Durchlae");
    EXPECT_EQ(columns[23].column.settings.caption, "Q-WB");
    EXPECT_EQ(columns[28].column.settings.field, "VorS_L");
}

// Lists the whole table in order. A field alone does not identify a column: "Flags" occurs five
// times, and "AbsKoeff", "gVergl" and "Gl_Anteil" twice each, so position, field and caption are
// compared together.
TEST(GroupColumns, EachColumnShowsItsFieldUnderItsCaption) {
    // Column by column; "/3" breaks a caption into two lines.
    const std::vector<std::pair<QString, QString>> expected{
        {"Zeile", "Nr"},
        {"ElTyp", "KB"},
        {"eBauteilTyp", "Typ"},
        {"ElKurzBez", "BT"},
        {"HiRichtu", "HI"},
        {"Neigung", "Ng"},
        {"AnzBT", "n"},
        {"Breite", "b"},
        {"Hoehe", "h"},
        {"A_BT", "A"},
        {"ABZUGSFLAECHE", "-"},
        {"A_Netto", "A Net"},
        {"k_Wert", "U-Wert"},
        {"tNachWae", "TNB"},
        {"qTran", "QT"},
        {"tEinges", "TNBe"},
        {"qTranEin", "QTe"},
        {"WFugen", "w"},
        {"SFugen", "s"},
        {"DurchKoe", "a"},
        {"Fugenlae", "Fugenl."},
        {"Durchlae", "Durchl"},
        {"eAnstr", "Angestr."},
        {"Flags", "Q-WB"},
        {"Flags", "Hülle"},
        {"Flags", "beheizt"},
        {"Flags", "Nische"},
        {"Flags", "Schatt"},
        {"VorS_L", "links"},
        {"VorS_R", "rechts"},
        {"VorOben", "oben"},
        {"AbsS_L", "links"},
        {"AbsS_R", "rechts"},
        {"AbsOben", "oben"},
        {"tArtNach", "Art"},
        {"tNaKuehl", "Temperatur"},
        {"AbsKoeff", "Absorptionskoeffizient"},
        {"bSS_Lage", "Lage"},
        {"SS_Fakto", "Faktor"},
        {"SS_Konve", "konv. /3Anteil"},
        {"Gl_Anteil", "Glas Anteil"},
        {"Gl_Fakto", "Faktor"},
        {"gVergl", "Energiedurchl.-/3Grad g"},
        {"Gl_Konve", "konv. /3Anteil"},
        {"nExponent", "Exponent"},
        {"BescBeg0", "von"},
        {"BescEnd0", "bis"},
        {"BescPro0", "Anteil"},
        {"BescBeg1", "von"},
        {"BescEnd1", "bis"},
        {"BescPro1", "Anteil"},
        {"AbsKoeff", "Abs"},
        {"gVergl", "g"},
        {"Gl_Anteil", "Gls"},
        {"fF_S", "F_S"},
    };
    const auto& columns = memberColumns();
    // The loop indexes both lists with the same number, so a different length has to end the test
    // before it.
    ASSERT_EQ(columns.size(), expected.size());
    for (std::size_t col = 0; col < columns.size(); ++col) {
        EXPECT_EQ(columns[col].column.settings.field, expected[col].first) << "column " << col;
        EXPECT_EQ(columns[col].column.settings.caption, expected[col].second) << "column " << col;
    }
}

}  // namespace
}  // namespace partsmod

namespace partsmod {
namespace {

// Looks up the limits by caption in the declarations of the grids, and then compares the captions
// of the tool bands by name.
TEST_F(PartsWindow, TheMeasuresTakeNoMoreCharactersThanTheirColumnsAndTheBandsKeepTheirCaptions) {
    const auto maxChars = [](const uikit::Grid& grid, const QString& caption) {
        const datalink::CZQCMProperties& properties = uikit::declarationOf(&grid)->properties;
        // GetDimension() is taken as the last valid index, hence the comparison with <=. A caption
        // that is not found gives -1, so a renamed column fails instead of passing unnoticed.
        for (int col = 0; col <= properties.GetDimension(); ++col)
            if (properties.Caption(col) == caption)
                return properties.MaxCountChars(col);
        return -1;
    };
    // An empty short name selects the group without asking for a certain element; what matters is
    // that its editor, and with it the grid, is shown.
    main->findChild<CUCBTElement*>()->SetSelBTElement(ZQ_GR_MehrflaechenElement, "");
    settle();
    EXPECT_EQ(maxChars(grid("zqtgrMehrflaechenelement"), "Länge"), 5);
    EXPECT_EQ(maxChars(grid("zqtgrMehrflaechenelement"), "Breite"), 6);
    EXPECT_EQ(maxChars(grid("zqtgrMehrflaechenelement"), "Fläche"), 5);
    // Set inside the dialog's handler, as the grid exists while the dialog is open. The 0 would
    // remain if the dialog did not open.
    int lambdaChars = 0;
    const NextDialog materials([&](QDialog& window) {
        lambdaChars = maxChars(control<uikit::Grid>(window, "zqtgrBaustoffkataloge"), "Lamda");
    });
    main->ABToolClick("BaustCat");
    EXPECT_TRUE(materials.opened());
    EXPECT_EQ(lambdaChars, 5);

    QStringList captions;
    // The bands are asked for by name in a fixed order, and the captions must come back in that
    // same order. Two of them share a caption.
    for (const QString band : {"bdMainMenu", "bdProjekt", "bdEdit", "bdData", "bdOptionen", "Standard", "bdZQPopup"})
        captions << main->GetActiveBar().band(band).caption;
    EXPECT_THAT(captions,
                ElementsAre("Menüleiste", "PopupBand1", "Bearbeiten", "Daten", "PopupBand1", "Standard", "ZQPopup"));
}

}  // namespace
}  // namespace partsmod

namespace partsmod {
namespace {

/// The stops from the one that has the focus round to it again, by Tab or Shift+Tab; a grid is left at once.
QStringList roundFromFocus(bool forward) {
    // The end is recognised by the widget and not by its name, because several controls can bear
    // the same name, such as the two "…" buttons of the wall editor. The starting control is the
    // last entry of the result.
    const QWidget* start = QApplication::focusWidget();
    QStringList names;
    // At most 40 steps; a round that does not close is reported with the stops it went through.
    for (int step = 0; step < 40; ++step) {
        const bool inGrid = qobject_cast<gridctl::CZqUGCtrl*>(QApplication::focusWidget()) != nullptr;
        press(forward ? Qt::Key_Tab : Qt::Key_Backtab,
              (forward ? Qt::NoModifier : Qt::ShiftModifier) | (inGrid ? Qt::ControlModifier : Qt::NoModifier));
        names << focusName();
        if (QApplication::focusWidget() == start)
            return names;
    }
    ADD_FAILURE() << "the Tab key does not come round: " << names.join(", ").toStdString();
    return names;
}

TEST_F(PartsWindow, TheMaterialsAndPrintDialogsGoRoundBothWays) {
    for (const QString tool : {"BaustCat", "tPrint"}) {
        SCOPED_TRACE(tool.toStdString());
        // The checks run inside the handler, while the dialog is open and has the focus.
        const NextDialog dialog([](QDialog&) {
            // Both rounds start from the same control, since the first ends on it. With the stops
            // A B C D E, forward gives B C D E A and backward E D C B A; without the final A one
            // is the reverse of the other.
            QStringList forward = roundFromFocus(true);
            QStringList backward = roundFromFocus(false);
            // Each round ends where it began; the rest is the same stops the other way.
            ASSERT_GT(forward.size(), 4);
            forward.removeLast();
            backward.removeLast();
            std::reverse(backward.begin(), backward.end());
            EXPECT_EQ(backward, forward);
            EXPECT_THAT(forward, Contains("Hilfe"));
        });
        main->ABToolClick(tool);
        EXPECT_TRUE(dialog.opened());
    }
}

}  // namespace
}  // namespace partsmod

namespace partsmod {
namespace {

// A rename that fails must be undone in the grid and also leave the editor with the parts of the
// element. Under the refused name there would be no parts to show.
TEST_F(WallWindow, ARefusedRenameLeavesTheEditorOnTheElementsOwnDetails) {
    {
        corehub::CZqDbContainer container;
        ZqCalc calc;
        calc.init(container, file.path());
        // A second part whose element is missing: the element cannot be calculated, and every change is refused.
        put(calc.Mehrflaechen(project), {ZQ_GR_MehrflaechenElement, "MF1", 2},
            {{"WaGruppe", ZQ_GR_Aussenwand}, {"WaKurzBez", "XX9"}, {"Anteil", 0}});
    }
    // Closing and opening again makes the window load the part that was added to the file.
    close();
    open();
    main->findChild<CUCBTElement*>()->SetSelBTElement(ZQ_GR_MehrflaechenElement, "MF1");
    settle();
    uikit::Grid& parts = grid("zqtgrMehrflaechenelement");
    // Makes sure that both parts are shown before the rename, so that the same check afterwards
    // has a basis.
    ASSERT_EQ(rowText(parts, 0, {1}) + ' ' + rowText(parts, 1, {1}), "AW1 XX9");

    // The new name is a free one, so the refusal comes from the failing calculation and not from a
    // duplicate.
    typeInto(elements(), shortNameColumn, 0, "Z06");
    EXPECT_THAT(ui().shown(), HasText("Die Eingabe wurde nicht gespeichert"));
    ui().messages.clear();
    EXPECT_EQ(rowText(elements(), 0, {shortNameColumn}), "MF1");
    EXPECT_EQ(rowText(parts, 0, {1}) + ' ' + rowText(parts, 1, {1}), "AW1 XX9");
}

}  // namespace
}  // namespace partsmod

namespace partsmod {
namespace {

/// With the main window's tools, among them "Zeile einfügen".
class WallWindowInHost : public WallWindow {
protected:
    // As a member of the derived class it is created after the window's fixture and destroyed
    // before it.
    TestHost host;
};

// An inserted layer has no material at first. Until it gets one it must not disturb the wall's
// values, whether these were typed by hand or come from other layers, and what is typed into it
// must not be lost.
TEST_F(WallWindowInHost, ALayerInsertedIntoAWallWithoutLayersKeepsItsTypedValuesUntilItHasAMaterial) {
    const int row = addWall("TW1", "Testwand");
    typeInto(elements(), weightColumn, row, "15");
    typeInto(elements(), uValueColumn, row, "0,5");
    // Without layers the weight and the U-value of a wall can be typed directly. These two are the
    // values that the empty layer must leave alone.
    ASSERT_EQ(rowText(elements(), row, {weightColumn, uValueColumn}), "15,0 0,50");

    const auto goToLayer = [&](int col, int at) {
        layers().setFocus();
        layers().engine().gotoCell({col, at});
        settle();
    };
    goToLayer(materialColumn, 0);
    // Ctrl+F inserts a row at the cursor; later in the test the tool does the same.
    press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(layers().engine().sheet().rowCount(), 2) << "one layer and the row for a new one";
    EXPECT_EQ(rowText(elements(), row, {weightColumn, uValueColumn}), "15,0 0,50");

    // Each column of the inserted layer keeps what is typed, left by Tab, by a click or by Enter.
    type("Innenputz");
    press(Qt::Key_Tab);
    type("15");
    clickAt(layers(), materialColumn, 0);
    EXPECT_EQ(rowText(layers(), 0, {materialColumn, thicknessColumn}), "Innenputz 15,0");
    const QString withPlaster = rowText(elements(), row, {weightColumn, uValueColumn});
    // Now the plaster counts and replaces the typed values: 0.015*1400 = 21, and 1/(0.17 +
    // 0.015/0.7) = 5.22.
    EXPECT_EQ(withPlaster, "21,0 5,22");

    // A second one inserted before it leaves the wall as the plaster alone gives it.
    goToLayer(thicknessColumn, 0);
    host.ReceiveABToolClick(applib::CZQActiveBar::MNU_ROWINSERT_TOOLNAME);
    settle();
    EXPECT_EQ(rowText(elements(), row, {weightColumn, uValueColumn}), withPlaster);
    // The inserted layer has no temperature yet and shows 0. The plaster behind it is calculated
    // as if it stood alone: 20 - 0.13*5.22*32 = -1.7.
    EXPECT_EQ(column(layers(), insideColumn), "0,0 -1,7");
    // The thickness is typed before the material, the other way round than for the first layer.
    // The values of the wall must wait for the material.
    type("175");
    press(Qt::Key_Return);
    EXPECT_EQ(rowText(elements(), row, {weightColumn, uValueColumn}), withPlaster);
    typeInto(layers(), materialColumn, 0, "Stein");
    // With its material the 175 mm count: 21 + 0.175*1800 = 336, and 1/(0.1914 + 0.1768) = 2.72.
    EXPECT_EQ(rowText(elements(), row, {weightColumn, uValueColumn}), "336,0 2,72");
    ui().messages.clear();

    close();
    corehub::CZqDbContainer container;
    ZqCalc reopened;
    reopened.init(container, file.path());
    const corelib::RecordsetPtr wall = reopened.Element(project)->clone();
    ASSERT_TRUE(wall->seek({ZQ_GR_Aussenwand, "TW1"}));
    EXPECT_NEAR(wall->single("FlaeGewi"), 336.0F, 0.05F);
    QStringList stored;
    const corelib::RecordsetPtr rows = reopened.Wand(project)->clone();
    for (bool more = rows->readBlockOf({ZQ_GR_Aussenwand, "TW1"}); more; more = rows->Next())
        stored << rows->text("BSName").trimmed() + ' ' + QString::number(rows->real("Dicke"));
    // The inserted layer stands first in the file too, so the numbers of the layers were shifted
    // and not just their order in the grid.
    EXPECT_THAT(stored, ElementsAre("Stein 0.175", "Innenputz 0.015"));
}

}  // namespace
}  // namespace partsmod

namespace partsmod {
namespace {

// A right click has to move the cursor to the cell under the mouse before a tool acts. Otherwise
// the tool would hit the row that was current before.
TEST_F(WallWindowInHost, TheMenuOfARightClickActsOnTheLayerUnderTheMouse) {
    UCWandaufbau_t_* found = wallEditor();
    ASSERT_TRUE(found);
    auto& editor = *found;
    int menus = 0;
    // The signal hands over its flag by reference. Setting it stops the menu from appearing, so no
    // popup waits for input, and the counter shows that it would have come.
    QObject::connect(&editor.cm(), &uikit::CzqControlManager::BeforeShowPopupMenu, [&](const QString&, bool& cancel) {
        ++menus;
        cancel = true;  // the tool is clicked below, as the menu would
    });
    const auto rightClick = [&](int col, int row) {
        QTest::mouseClick(layers().engine().viewport(), Qt::RightButton, {},
                          layers().engine().cellRect({col, row}).center());
        settle();
    };
    const auto remove = [&] {
        host.ReceiveABToolClick(applib::CZQActiveBar::MNU_DELETE_TOOLNAME);
        settle();
    };
    const QString wall = column(layers(), materialColumn);
    ASSERT_EQ(wall, "Kalkgipsputz Kalksandstein 1800 Polystyrol EPS 035 Leichtputz");
    // The cursor starts in row 0, away from the rows clicked later, so that acting on the old
    // position would be noticed.
    layers().setFocus();
    layers().engine().gotoCell({materialColumn, 0});
    settle();

    // "Löschen" on a cell empties the one that was pointed at; Escape takes that back.
    rightClick(materialColumn, 2);
    EXPECT_GT(menus, 0);
    EXPECT_EQ(layers().engine().current(), (grid::Position{materialColumn, 2}));
    // The click has not marked a row, so the tool empties the cell in an editor that Escape can
    // still abandon.
    remove();
    press(Qt::Key_Escape);
    EXPECT_EQ(column(layers(), materialColumn), wall);

    // On a marked row it deletes that row.
    QTest::mouseClick(layers().engine().viewport(), Qt::LeftButton, {}, layers().engine().cellRect({-1, 3}).center());
    settle();
    // The second click falls on another cell of the marked row and must not lift the marking,
    // which the next assertion checks.
    rightClick(thicknessColumn, 3);
    ASSERT_TRUE(layers().engine().sheet().selection.contains({materialColumn, 3}));
    // Deleting a row asks first, so the answer is queued before the tool is called.
    ui().answers = {core::Answer::Yes};
    remove();
    EXPECT_THAT(ui().shown(), HasText("markierte Zeile"));
    ui().messages.clear();
    EXPECT_EQ(column(layers(), materialColumn), "Kalkgipsputz Kalksandstein 1800 Polystyrol EPS 035");
}

}  // namespace
}  // namespace partsmod

namespace partsmod {
namespace {

// The multi-surface element stores its own results. A change to the wall it consists of has to
// update them at once, even though the window is showing the wall.
TEST_F(WallWindow, AMultiSurfaceElementIsWorkedOutAnewWhenAnElementItIsMadeOfChanges) {
    CUCBTElement& control = *main->findChild<CUCBTElement*>();
    const auto shownRow = [&] {
        return rowText(elements(), elements().engine().current().row, {weightColumn, uValueColumn});
    };
    control.SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
    settle();
    const QString before = shownRow();
    control.SetSelBTElement(ZQ_GR_MehrflaechenElement, "MF1");
    settle();
    // MF1 consists of AW1 to 100 percent, so both show the same weight and U-value.
    EXPECT_EQ(shownRow(), before);

    control.SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
    settle();
    typeInto(layers(), thicknessColumn, 2, "200");
    const QString after = shownRow();
    // If the edit had changed nothing, an MF1 that was not updated would still agree with the
    // wall.
    ASSERT_NE(after, before);
    // The file is read without showing the multi-surface element again: only what was stored counts.

    corehub::CZqDbContainer container;
    ZqCalc reopened;
    close();
    reopened.init(container, file.path());
    const corelib::RecordsetPtr stored = reopened.Element(project)->clone();
    ASSERT_TRUE(stored->seek({ZQ_GR_Aussenwand, "AW1"}));
    const float u = stored->single("kWert");
    const float weight = stored->single("FlaeGewi");
    ASSERT_TRUE(stored->seek({ZQ_GR_MehrflaechenElement, "MF1"}));
    // Compared with the wall's own stored value, not with a fixed number, so the test holds
    // whatever the wall's layers give.
    EXPECT_NEAR(stored->single("kWert"), u, 1e-5F);
    EXPECT_NEAR(stored->single("FlaeGewi"), weight, 1e-3F);
}

}  // namespace
}  // namespace partsmod

namespace partsmod {
namespace {

// Tries renaming, deleting and cutting a wall that two elements refer to by its short name. Each
// has to be refused with the names of the users, and once these are gone the deletion goes
// through.
TEST_F(WallWindowInHost, AnElementThatAMultiSurfaceElementOrAGroupIsMadeOfKeepsItsNameAndStaysByEveryRoad) {
    CUCBTElement& control = *main->findChild<CUCBTElement*>();
    // Selects an element and returns its row. The row is asked for anew each time, as it may shift
    // with deletions and renames.
    const auto goTo = [&](BtElemGroup_t_ group, const QString& shortName) {
        control.SetSelBTElement(group, shortName);
        settle();
        return elements().engine().current().row;
    };
    // Column -1 is the row's heading; clicking there marks the whole row, which the tools for
    // deleting and cutting need.
    const auto mark = [&](int row) {
        elements().setFocus();
        QTest::mouseClick(elements().engine().viewport(), Qt::LeftButton, {},
                          elements().engine().cellRect({-1, row}).center());
        settle();
    };
    const auto tool = [&](const char* name) {
        host.ReceiveABToolClick(name);
        settle();
    };
    const QString used = "Das Bauteil 'AW1' wird im Mehrflächenelement 'MF1' und in der Elementgruppe 'EG1' verwendet";
    // What the wall shows before any attempt. Every refused road is measured against this text, so
    // a partial change of the U-value would be noticed too.
    const QString stored = "AW1 " + rowText(elements(), goTo(ZQ_GR_Aussenwand, "AW1"), {uValueColumn});
    struct Road {
        const char* name;
        std::function<void(int row)> act;
        QString refusal;
    };
    // Each road brings its action and the full text of its refusal. The first half of the message
    // is shared, and the ending says which action was refused.
    const std::vector<Road> roads{
        {"renamed", [&](int row) { typeInto(elements(), shortNameColumn, row, "AW9"); },
         used + ". Seine Kurzbezeichnung kann deshalb nicht geändert werden."},
        {"deleted",
         [&](int row) {
             mark(row);
             ui().answers = {core::Answer::Yes};
             tool(applib::CZQActiveBar::MNU_DELETE_TOOLNAME);
         },
         used + " und kann deshalb nicht gelöscht werden."},
        {"cut",
         [&](int row) {
             mark(row);
             tool(applib::CZQActiveBar::MNU_CUT_TOOLNAME);
         },
         used + " und kann deshalb nicht ausgeschnitten werden."},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Cleared before each road, so that the message found belongs to this road and not to the
        // one before.
        ui().messages.clear();
        const int row = goTo(ZQ_GR_Aussenwand, "AW1");
        road.act(row);
        EXPECT_THAT(ui().shown(), HasText(road.refusal));
        EXPECT_EQ(rowText(elements(), goTo(ZQ_GR_Aussenwand, "AW1"), {shortNameColumn, uValueColumn}), stored);
    }

    // An element that none is made of is renamed as before. With the multi-surface element gone the group still
    // holds the wall, and once the group is gone too the wall is deleted.
    ui().messages.clear();
    typeInto(elements(), shortNameColumn, goTo(ZQ_GR_Aussenwand, "AW2"), "AW8");
    EXPECT_EQ(rowText(elements(), elements().engine().current().row, {shortNameColumn}), "AW8");
    mark(goTo(ZQ_GR_MehrflaechenElement, "MF1"));
    ui().answers = {core::Answer::Yes};
    tool(applib::CZQActiveBar::MNU_DELETE_TOOLNAME);
    ui().messages.clear();
    // The message must now name the group alone: the users are looked up at the time of the
    // attempt.
    typeInto(elements(), shortNameColumn, goTo(ZQ_GR_Aussenwand, "AW1"), "AW9");
    EXPECT_THAT(ui().shown(), HasText("Das Bauteil 'AW1' wird in der Elementgruppe 'EG1' verwendet. Seine "
                                      "Kurzbezeichnung kann deshalb nicht geändert werden."));
    EXPECT_EQ(rowText(elements(), goTo(ZQ_GR_Aussenwand, "AW1"), {shortNameColumn, uValueColumn}), stored);
    ui().messages.clear();
    mark(goTo(ZQ_GR_ElementGruppe, "EG1"));
    ui().answers = {core::Answer::Yes};
    tool(applib::CZQActiveBar::MNU_DELETE_TOOLNAME);
    // With both users gone the same steps that were refused above must succeed, without a word
    // about the wall being used.
    mark(goTo(ZQ_GR_Aussenwand, "AW1"));
    ui().answers = {core::Answer::Yes};
    tool(applib::CZQActiveBar::MNU_DELETE_TOOLNAME);
    EXPECT_THAT(ui().shown(), Not(HasText("verwendet")));
    ui().messages.clear();

    close();
    corehub::CZqDbContainer container;
    ZqCalc reopened;
    reopened.init(container, file.path());
    const corelib::RecordsetPtr walls = reopened.Element(project)->clone();
    EXPECT_FALSE(walls->seek({ZQ_GR_Aussenwand, "AW1"}));
    EXPECT_TRUE(walls->seek({ZQ_GR_Aussenwand, "AW8"}));
    EXPECT_FALSE(walls->seek({ZQ_GR_MehrflaechenElement, "MF1"}));
    EXPECT_FALSE(walls->seek({ZQ_GR_ElementGruppe, "EG1"}));
}

// Pasting over a wall changes it without any typing in its editor. The multi-surface element made
// of it has to follow all the same.
TEST_F(WallWindowInHost, ElementsPastedOverOneThatAMultiSurfaceElementIsMadeOfWorkItOutAnew) {
    CUCBTElement& control = *main->findChild<CUCBTElement*>();
    control.SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
    settle();
    const QString second = rowText(elements(), 1, {weightColumn, uValueColumn});
    // Both walls are copied, and pasted as a new one and over the first; only one row is shown afterwards.
    elements().setFocus();
    QWidget* viewport = elements().engine().viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, elements().engine().cellRect({-1, 0}).center());
    // Shift extends the marking from the first row to the second, so that one copy takes both
    // walls.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, elements().engine().cellRect({-1, 1}).center());
    settle();
    host.ReceiveABToolClick(applib::CZQActiveBar::MNU_COPY_TOOLNAME);
    // Each copy asks for its short name in a dialog of its own.
    QStringList asked;
    // Two dialogs come one after the other within a single paste, so a repeating timer serves
    // them. It also fires in the event loop of a modal dialog, and does nothing while none is
    // visible.
    QTimer naming;
    QObject::connect(&naming, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        QString old;
        QLineEdit* fresh = nullptr;
        // The dialog has one box with the old name, which is read-only or disabled, and one for
        // the new name. They are told apart by that state.
        for (QLineEdit* box : dialog->findChildren<QLineEdit*>()) {
            if (box->isReadOnly() || !box->isEnabled())
                old = box->text();
            else
                fresh = box;
        }
        // Without a box to type into, the dialog is closed so that the paste can return and the
        // test can fail instead of waiting.
        if (!fresh)
            return dialog->reject();
        // The names are crossed: the copy of AW1 becomes the new wall AW9, and the copy of AW2
        // goes over the existing AW1, which then must have the values of the second wall.
        const QString wanted = old == "AW1" ? "AW9" : "AW1";
        // The timer keeps firing while the dialog is up, also while a question is being answered.
        // Once the name is in the box there is nothing more to do, so each copy is entered and
        // confirmed once.
        if (fresh->text() == wanted)
            return;
        asked << old;
        fresh->setText(wanted);
        click(*dialog, "Ok");
    });
    naming.start(0);
    ui().answers = {core::Answer::Yes};
    host.ReceiveABToolClick(applib::CZQActiveBar::MNU_PASTE_TOOLNAME);
    settle();
    // Each of the two copies must have asked for its name exactly once.
    ASSERT_THAT(asked, UnorderedElementsAre("AW1", "AW2"));
    EXPECT_THAT(ui().shown(), HasText("existiert bereits"));
    ui().messages.clear();
    control.SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
    settle();
    ASSERT_EQ(rowText(elements(), elements().engine().current().row, {weightColumn, uValueColumn}), second);

    // The file is read without showing the multi-surface element again: only what was stored counts.
    close();
    corehub::CZqDbContainer container;
    ZqCalc reopened;
    reopened.init(container, file.path());
    const corelib::RecordsetPtr stored = reopened.Element(project)->clone();
    ASSERT_TRUE(stored->seek({ZQ_GR_Aussenwand, "AW1"}));
    const float u = stored->single("kWert");
    ASSERT_TRUE(stored->seek({ZQ_GR_MehrflaechenElement, "MF1"}));
    EXPECT_NEAR(stored->single("kWert"), u, 1e-5F);
}

// The copy has no details, so after the paste the replaced element must have none either. Layers
// or rows left over from the old element would be attached to the new one through the same key.
TEST_F(WallWindowInHost, AnElementPastedOverAnotherReplacesItWithAllItsDetails) {
    CUCBTElement& control = *main->findChild<CUCBTElement*>();
    struct Case {
        BtElemGroup_t_ group;
        const char* replaced;  ///< has details: the layers of a wall, the rows of a group
        const char* name;      ///< of the copy, which has none
    };
    // One case for each kind of detail: AW2 has layers in the wall table, EG1 has a row in the
    // group table.
    for (const Case& each : {Case{ZQ_GR_Aussenwand, "AW2", "Leer"}, Case{ZQ_GR_ElementGruppe, "EG1", "Nichts"}}) {
        SCOPED_TRACE(each.replaced);
        control.SetSelBTElement(each.group, each.replaced);
        show(*main);
        // A new element has no details yet.
        const int row = elements().engine().sheet().rowCount() - 1;
        typeInto(elements(), shortNameColumn, row, "NEU");
        typeInto(elements(), nameColumn, row, each.name);
        control.SetSelBTElement(each.group, "NEU");
        show(*main);
        elements().setFocus();
        QTest::mouseClick(elements().engine().viewport(), Qt::LeftButton, {},
                          elements().engine().cellRect({-1, elements().engine().current().row}).center());
        settle();
        host.ReceiveABToolClick(applib::CZQActiveBar::MNU_COPY_TOOLNAME);
        // Registered anew in each round before the paste. The typed name replaces the proposed
        // one, and the queued Yes answers the question whether the existing element is to be
        // overwritten.
        NextDialog asking([&](QDialog& dialog) {
            type(each.replaced);
            ui().answers = {core::Answer::Yes};
            click(dialog, "Ok");
        });
        host.ReceiveABToolClick(applib::CZQActiveBar::MNU_PASTE_TOOLNAME);
        settle();
        ASSERT_TRUE(asking.opened());
        // One message, the question itself. Taking the list out with exchange also empties it for
        // the next round.
        EXPECT_THAT(std::exchange(ui().messages, {}), SizeIs(1));
    }

    close();
    corehub::CZqDbContainer container;
    ZqCalc reopened;
    reopened.init(container, file.path());
    const corelib::RecordsetPtr stored = reopened.Element(project)->clone();
    ASSERT_TRUE(stored->seek({ZQ_GR_Aussenwand, "AW2"}));
    EXPECT_EQ(stored->text("Name"), "Leer");
    // readBlockOf returns false when no record has the key, which here means that no layer was
    // left behind.
    EXPECT_FALSE(reopened.Wand(project)->clone()->readBlockOf({ZQ_GR_Aussenwand, "AW2"}));
    ASSERT_TRUE(stored->seek({ZQ_GR_ElementGruppe, "EG1"}));
    EXPECT_EQ(stored->text("Name"), "Nichts");
    EXPECT_FALSE(reopened.Gruppe(project)->clone()->readBlockOf({ZQ_GR_ElementGruppe, "EG1"}));
}

// Pasting over an element deletes it and then writes the copy. If the second step fails, the first
// has to be undone, including the layers, in the project and in the global catalogue alike.
TEST_F(WallWindowInHost, APasteOverAnElementThatFailsAfterTheDeleteLeavesTheOldElementInEitherCatalogue) {
    // Searches the short names from the top and marks the row found. A name that is missing ends
    // the search on the last row, the empty one.
    const auto markRow = [&](const QString& shortName) {
        int row = 0;
        while (row < elements().engine().sheet().rowCount() - 1 &&
               elements().engine().fetch({shortNameColumn, row}).text().trimmed() != shortName)
            ++row;
        elements().setFocus();
        QTest::mouseClick(elements().engine().viewport(), Qt::LeftButton, {},
                          elements().engine().cellRect({-1, row}).center());
        settle();
    };
    // The catalogue comes first and the project second. The kind picks the tab to click as well as
    // the table that is read at the end.
    const struct {
        corelib::ZqDbKind_t_ kind;
        const char* copied;
        const char* replaced;
    } cases[] = {{catalogue, "W02", "W01"}, {project, "AW1", "AW2"}};
    std::map<corelib::ZqDbKind_t_, std::pair<QString, int>> before;  // name and number of layers
    for (const auto& each : cases) {
        SCOPED_TRACE(each.replaced);
        // Each case in a window of its own.
        close();
        open();
        CUCBTElement& control = *main->findChild<CUCBTElement*>();
        // The local variable named control hides the helper function of that name, so the function
        // is called with its namespace.
        auto& catalogues = testing_support::control<QTabBar>(*main, "tsKataloge");
        // Whatever fails once the element pasted over has gone.
        QObject::connect(&control.cm(), &uikit::CzqControlManager::BeforePasteRowZqClipboard,
                         [](const QString&, corelib::IZqRecordset&, const core::Variant&, const core::Variant&,
                            const bool&) { throw core::Error("Der Datenträger ist voll."); });
        control.SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
        settle();
        // Each case works on its own catalogue tab; the selection made before this just brings up
        // the group of outer walls.
        QTest::mouseClick(&catalogues, Qt::LeftButton, {}, catalogues.tabRect(each.kind).center());
        settle();
        markRow(each.copied);
        host.ReceiveABToolClick(applib::CZQActiveBar::MNU_COPY_TOOLNAME);
        markRow(each.replaced);
        // Recorded while the element to be replaced is selected, so that the name and the number
        // of layers belong to it. The empty last row of the layer grid is not counted.
        before[each.kind] = {rowText(elements(), elements().engine().current().row, {nameColumn}),
                             layers().engine().sheet().rowCount() - 1};
        NextDialog asking([&](QDialog& dialog) {
            type(each.replaced);
            ui().answers = {core::Answer::Yes};
            click(dialog, "Ok");
        });
        host.ReceiveABToolClick(applib::CZQActiveBar::MNU_PASTE_TOOLNAME);
        settle();
        ASSERT_TRUE(asking.opened());
        EXPECT_THAT(ui().shown(), HasText("Der Datenträger ist voll.")) << "the failure is shown";
        // The tools are checked with the main window active again, as it would be for a user after
        // the dialog has gone.
        main->window()->activateWindow();
        settle();
        EXPECT_TRUE(host.globals.GetABToolEnabled(applib::CZQActiveBar::MNU_PASTE_TOOLNAME))
            << "the paste can be tried again";
        ui().errors.clear();
        ui().messages.clear();
        markRow(each.replaced);
        // The window must show the old element under its old name, not the copy and not a gap.
        EXPECT_EQ(rowText(elements(), elements().engine().current().row, {shortNameColumn, nameColumn}),
                  QString(each.replaced) + " " + before[each.kind].first);
    }

    close();
    corehub::CZqDbContainer container;
    ZqCalc reopened;
    reopened.init(container, file.path());
    for (const auto& each : cases) {
        SCOPED_TRACE(each.replaced);
        const corelib::RecordsetPtr stored = reopened.Element(each.kind)->clone();
        ASSERT_TRUE(stored->seek({ZQ_GR_Aussenwand, each.replaced}));
        EXPECT_EQ(stored->text("Name"), before[each.kind].first);
        const corelib::RecordsetPtr layers = reopened.Wand(each.kind)->clone();
        int count = 0;
        for (bool more = layers->readBlockOf({ZQ_GR_Aussenwand, each.replaced}); more; more = layers->Next())
            ++count;
        // The name alone would not show that the layers came back, so they are counted in the file
        // as well.
        EXPECT_EQ(count, before[each.kind].second);
    }
}

// The copy is taken on one catalogue tab and pasted on the other, so the clipboard has to carry
// the layers along and not just refer to the wall in the project.
TEST_F(WallWindowInHost, RowsCopiedInTheLocalCataloguePasteIntoTheGlobalOneWithTheirLayers) {
    CUCBTElement& control = *main->findChild<CUCBTElement*>();
    auto& catalogues = testing_support::control<QTabBar>(*main, "tsKataloge");
    const auto markFirstRow = [&] {
        elements().setFocus();
        QTest::mouseClick(elements().engine().viewport(), Qt::LeftButton, {},
                          elements().engine().cellRect({-1, 0}).center());
        settle();
    };
    control.SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
    settle();
    markFirstRow();
    // Taken from the editor while AW1 is shown, less the empty last row; the pasted wall must end
    // up with the same number.
    const int layerCount = layers().engine().sheet().rowCount() - 1;
    host.ReceiveABToolClick(applib::CZQActiveBar::MNU_COPY_TOOLNAME);
    QTest::mouseClick(&catalogues, Qt::LeftButton, {}, catalogues.tabRect(catalogue).center());
    settle();
    markFirstRow();
    EXPECT_TRUE(host.globals.GetABToolEnabled(applib::CZQActiveBar::MNU_PASTE_TOOLNAME));
    NextDialog asking([&](QDialog& dialog) {
        // The short name is proposed unchanged because the other catalogue has no AW1, so the
        // dialog can be confirmed as it is.
        EXPECT_EQ(testing_support::control<QLineEdit>(dialog, "zqtbNewValue").text(), "AW1") << "free in the catalogue";
        click(dialog, "Ok");
    });
    host.ReceiveABToolClick(applib::CZQActiveBar::MNU_PASTE_TOOLNAME);
    settle();
    ASSERT_TRUE(asking.opened());
    // The window is active again once the dialog has closed. The rows marked after the paste can be cut and
    // copied, and pasted over again.
    main->window()->activateWindow();
    settle();
    markFirstRow();
    ASSERT_TRUE(elements().IsLeastOneRowSelected());
    for (const char* name : {applib::CZQActiveBar::MNU_CUT_TOOLNAME, applib::CZQActiveBar::MNU_COPY_TOOLNAME,
                             applib::CZQActiveBar::MNU_PASTE_TOOLNAME})
        EXPECT_TRUE(host.globals.GetABToolEnabled(name)) << name;

    close();
    corehub::CZqDbContainer container;
    ZqCalc reopened;
    reopened.init(container, file.path());
    ASSERT_TRUE(reopened.Element(catalogue)->clone()->seek({ZQ_GR_Aussenwand, "AW1"}));
    const corelib::RecordsetPtr pasted = reopened.Wand(catalogue)->clone();
    int count = 0;
    for (bool more = pasted->readBlockOf({ZQ_GR_Aussenwand, "AW1"}); more; more = pasted->Next())
        ++count;
    EXPECT_EQ(count, layerCount);
}

// Inside an open cell the deleting tool works on the marked text. It must not delete the row or
// close the editor.
TEST_F(WallWindowInHost, LoeschenFromTheMenuOfTheCellBeingEditedDeletesWhatIsMarkedInIt) {
    CUCBTElement& control = *main->findChild<CUCBTElement*>();
    QObject::connect(&control.cm(), &uikit::CzqControlManager::BeforeShowPopupMenu,
                     [](const QString&, bool& cancel) { cancel = true; });  // the tool is clicked, as the menu would
    clickAt(elements(), nameColumn, 1);
    grid::CellEditor& editor = elements().engine().editor();
    ASSERT_TRUE(elements().engine().isEditing());
    // Marks the first 14 characters, the 13 letters of the word and the blank after it. The right
    // click that follows must leave this marking as it is.
    editor.setSelection(0, 14);  // "Kalksandstein "
    QTest::mouseClick(&editor, Qt::RightButton);
    settle();
    host.ReceiveABToolClick(applib::CZQActiveBar::MNU_DELETE_TOOLNAME);
    settle();
    EXPECT_EQ(editor.text(), "mit 20 cm WDVS");
    EXPECT_TRUE(elements().engine().isEditing());
    // Gives up the shortened name, so the element keeps the one it had.
    press(Qt::Key_Escape);
}

// Goes through every pairing of two ways to empty the cell and four ways to leave it, eight in
// all. Each has to end with the same message and the editor still open on the same cell.
TEST_F(WallWindowInHost, AnEmptiedShortNameIsRefusedWithAMessageAndItsEditorStaysOpenByEveryRoadOut) {
    CUCBTElement& control = *main->findChild<CUCBTElement*>();
    // Gives the position of the cell being edited, or -1, -1 when none is. One comparison thus
    // covers both the open editor and its place.
    const auto editor = [&] {
        return elements().engine().isEditing() ? elements().engine().current() : grid::Position{-1, -1};
    };
    const std::vector<std::pair<QString, std::function<void()>>> roads{
        {"Enter", [] { press(Qt::Key_Return); }},
        {"Tab", [] { press(Qt::Key_Tab); }},
        {"a click on the other element", [&] { clickAt(elements(), nameColumn, 0); }},
        {"a click into the editor's field",
         [&] {
             QTest::mouseClick(&testing_support::control<QLineEdit>(*main, "zqtbR_Innen"), Qt::LeftButton);
             settle();
         }},
    };
    const std::vector<std::pair<QString, std::function<void()>>> clearings{
        // On a cell that is not being edited, the menu's "Löschen" opens it empty.
        {"Löschen",
         [&] {
             press(Qt::Key_Escape);
             host.ReceiveABToolClick(applib::CZQActiveBar::MNU_DELETE_TOOLNAME);
             settle();
         }},
        {"the keys",
         [] {
             press(Qt::Key_A, Qt::ControlModifier);
             press(Qt::Key_Backspace);
         }},
    };
    for (const auto& [clearing, clear] : clearings)
        for (const auto& [road, leave] : roads) {
            SCOPED_TRACE((clearing + ", " + road).toStdString());
            control.SetSelBTElement(ZQ_GR_Aussenwand, "AW2");
            settle();
            clickAt(elements(), shortNameColumn, 1);
            clear();
            // Both ways of clearing must lead to the same state, an open and empty editor, before
            // the roads can be compared.
            ASSERT_EQ(editor(), (grid::Position{shortNameColumn, 1}));
            ASSERT_EQ(elements().engine().editor().text(), "");
            leave();
            // The whole text is compared, so a message shown twice would fail as well.
            EXPECT_EQ(ui().shown(), "Die Kurzbezeichnung darf nicht leer sein.");
            ui().messages.clear();
            EXPECT_EQ(editor(), (grid::Position{shortNameColumn, 1})) << "to be typed anew";
            press(Qt::Key_Escape);
            // After Escape the stored name is back, and the next pairing starts from an unchanged
            // element.
            EXPECT_EQ(rowText(elements(), 1, {shortNameColumn}), "AW2");
        }

    // Another group shown is told as well, and the element keeps its name.
    clickAt(elements(), shortNameColumn, 1);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    // Showing another group from code is one more road out, and here the cell cannot be kept open.
    // The message still comes and the emptied name is not stored.
    control.SetSelBTElement(ZQ_GR_Innenwand, {});
    settle();
    EXPECT_EQ(ui().shown(), "Die Kurzbezeichnung darf nicht leer sein.");
    ui().messages.clear();
    control.SetSelBTElement(ZQ_GR_Aussenwand, "AW2");
    settle();
    EXPECT_EQ(rowText(elements(), 1, {shortNameColumn}), "AW2");
}

// Names are compared after the blanks around them have been removed. The element's own name, also
// in other letters, is no collision; the name of another element is.
TEST_F(WallWindow, AShortNameIsStoredWithoutTheBlanksAroundItAndRefusedWhereThatGivesAnotherElementsName) {
    CUCBTElement& control = *main->findChild<CUCBTElement*>();
    // Put before the name. (Typed first, over the whole text, a blank would be taken for one that drops a proposal.)
    const auto retype = [&](int row, const QString& name) {
        clickAt(elements(), shortNameColumn, row);
        press(Qt::Key_A, Qt::ControlModifier);
        type(name);
        press(Qt::Key_Home);
        type(" ");
        ASSERT_EQ(elements().engine().editor().text(), " " + name);
        press(Qt::Key_Return);
        settle();
    };
    const int newRow = elements().engine().sheet().rowCount() - 1;
    typeInto(elements(), shortNameColumn, newRow, "Q7 ");
    // Typed as "Q7 " before and as " Q7" now: both come down to the name the row already has, so
    // no message may appear.
    retype(newRow, "Q7");
    EXPECT_EQ(ui().shown(), "") << "its own name";
    retype(1, "X5");
    EXPECT_EQ(control.state().shortName, "X5");
    retype(1, "x5");
    EXPECT_EQ(ui().shown(), "") << "its own name in other letters";
    EXPECT_EQ(control.state().shortName, "x5");
    // Back to capital letters, as the list at the end of the test expects them.
    retype(1, "X5");
    // Now another row is given the same name, with a blank before it. The message quotes the name
    // without the blank.
    retype(0, "Q7");
    EXPECT_EQ(ui().shown(), "Der eingegebene Wert 'Q7' ist bereits vorhanden.");
    ui().messages.clear();
    press(Qt::Key_Escape);

    // The key of a copy pasted.
    control.SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
    settle();
    QTest::mouseClick(elements().engine().viewport(), Qt::LeftButton, {},
                      elements().engine().cellRect({-1, 0}).center());
    settle();
    press(Qt::Key_C, Qt::ControlModifier);
    // The name for the copy is typed with a leading blank and has to arrive as P3.
    NextDialog asking([&](QDialog&) {
        type(" P3");
        press(Qt::Key_Return);
    });
    press(Qt::Key_V, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(asking.opened());
    control.SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
    settle();
    // All four names without blanks, and the first wall unchanged by the attempt to call it Q7.
    EXPECT_EQ(column(elements(), shortNameColumn), "AW1 P3 Q7 X5");
}

// Answering No to overwriting returns to the dialog with the refused name in the box. The next
// name typed must replace it as a whole and not be added to it.
TEST_F(WallWindowInHost, AShortNameRefusedWithNeinInThePasteDialogIsTypedOverByTheNextOne) {
    CUCBTElement& control = *main->findChild<CUCBTElement*>();
    const auto shownRow = [&] {
        return rowText(elements(), elements().engine().current().row, {shortNameColumn, weightColumn, uValueColumn});
    };
    // Marked as a whole: a paste into an open cell would paste text.
    const auto markWall = [&](const QString& shortName) {
        control.SetSelBTElement(ZQ_GR_Aussenwand, shortName);
        show(*main);
        elements().setFocus();
        QTest::mouseClick(elements().engine().viewport(), Qt::LeftButton, {},
                          elements().engine().cellRect({-1, elements().engine().current().row}).center());
        settle();
    };
    markWall("AW2");
    const QString second = shownRow();
    markWall("AW1");
    host.ReceiveABToolClick(applib::CZQActiveBar::MNU_COPY_TOOLNAME);

    // Each road to "Ok" leaves the focus elsewhere: in the box after Enter, on the button after a click. A short name
    // may have umlauts.
    const std::vector<std::pair<QString, std::function<void(QDialog&)>>> roads{
        {"AW3", [](QDialog&) { press(Qt::Key_Return); }},
        {"ÄÖ1", [](QDialog& dialog) { click(dialog, "Ok"); }},
    };
    for (const auto& [wanted, ok] : roads) {
        SCOPED_TRACE(wanted.toStdString());
        QString typedOver;
        // The handler plays the whole exchange in the one dialog: a name that is taken, the answer
        // No, then the name wanted.
        NextDialog asking([&](QDialog& dialog) {
            type("AW2");
            ui().answers = {core::Answer::No};
            ok(dialog);
            ASSERT_TRUE(dialog.isVisible());
            EXPECT_EQ(testing_support::control<QLineEdit>(dialog, "zqtbNewValue").text(), "AW2");
            // Typed without marking anything or clicking into the box first, so the dialog itself
            // has to put the focus there and select the old text.
            type(wanted);
            typedOver = testing_support::control<QLineEdit>(dialog, "zqtbNewValue").text();
            press(Qt::Key_Return);
        });
        host.ReceiveABToolClick(applib::CZQActiveBar::MNU_PASTE_TOOLNAME);
        settle();
        ASSERT_TRUE(asking.opened());
        // The one question about AW2; the second name is free and asks nothing.
        EXPECT_THAT(std::exchange(ui().messages, {}), SizeIs(1));
        EXPECT_EQ(typedOver, wanted);
        markWall(wanted);
        EXPECT_THAT(shownRow().toStdString(), StartsWith(wanted.toStdString()));
    }
    markWall("AW2");
    // The wall whose name was refused must not have been overwritten on the way.
    EXPECT_EQ(shownRow(), second);
}

}  // namespace
}  // namespace partsmod

namespace partsmod {
namespace {

/// An inner wall and a wall of the global catalogue bear the short name of the first outer wall.
class NamesakeWindow : public WallWindowInHost {
protected:
    // Both namesakes get an inner surface resistance of 0.13, which differs from every value typed
    // in the test. A value that lands on the wrong element is therefore seen at once.
    NamesakeWindow() {
        corehub::CZqDbContainer container;
        ZqCalc calc;
        calc.init(container, file.path());
        put(calc.Element(project), {ZQ_GR_Innenwand, "AW1"}, {{"Name", "Innen"}, {"R_Innen", 0.13}});
        put(calc.Element(catalogue), {ZQ_GR_Aussenwand, "AW1"}, {{"Name", "Katalog"}, {"R_Innen", 0.13}});
    }
};

// A value typed into a field is still unstored when the selection moves on. If elements were told
// apart by the short name alone, the move from AW1 to another AW1 would go unnoticed and the value
// could end up on the namesake.
TEST_F(NamesakeWindow, AValueTypedAndNotLeftLandsOnItsOwnElementWhicheverRoadLeadsToANamesake) {
    CUCBTElement& control = *main->findChild<CUCBTElement*>();
    auto& groups = testing_support::control<QTreeWidget>(*main, "tvwGruppen");
    auto& catalogues = testing_support::control<QTabBar>(*main, "tsKataloge");
    // The catalogue tab is set first, because the short name is looked up in the catalogue that is
    // shown.
    const auto showOuterWall = [&] {
        catalogues.setCurrentIndex(0);
        control.SetSelBTElement(ZQ_GR_Aussenwand, "AW1");
        settle();
    };
    // Each road types a value of its own. A check can therefore not pass on what an earlier road
    // has left in the field.
    const struct {
        const char* road;
        QString typed;
        std::function<void()> go;
        QString namesake;
    } roads[] = {
        {"the group's node clicked", "0,21",
         [&] {
             QTest::mouseClick(groups.viewport(), Qt::LeftButton, {},
                               groups.visualItemRect(groups.topLevelItem(ZQ_GR_Innenwand - 1)).center());
             settle();
             clickAt(elements(), shortNameColumn, 0);
         },
         "AW1 Innen"},
        {"asked for by another module", "0,22", [&] { control.SetSelBTElement(ZQ_GR_Innenwand, "AW1"); }, "AW1 Innen"},
        {"the global catalogue's tab clicked", "0,23",
         [&] {
             QTest::mouseClick(&catalogues, Qt::LeftButton, {}, catalogues.tabRect(1).center());
             settle();
         },
         "AW1 Katalog"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        showOuterWall();
        auto& box = testing_support::control<QLineEdit>(*main, "zqtbR_Innen");
        box.setFocus();
        // The text is selected so that typing replaces it. The field is not left afterwards; the
        // road itself has to bring about the storing.
        box.selectAll();
        type(road.typed);
        road.go();
        settle();
        EXPECT_EQ(rowText(elements(), elements().engine().current().row, {shortNameColumn, nameColumn}), road.namesake);
        EXPECT_EQ(field("zqtbR_Innen"), "0,13") << "the namesake's own";
        showOuterWall();
        // Back on the outer wall, the typed value must be there, which shows that it was stored
        // and not merely kept off the namesake.
        EXPECT_EQ(field("zqtbR_Innen"), road.typed);
    }
    EXPECT_EQ(ui().shown(), "");

    close();
    corehub::CZqDbContainer container;
    ZqCalc reopened;
    reopened.init(container, file.path());
    // A missing record gives -1, a value that none of the expectations has, so it fails the
    // comparison instead of passing as 0.
    const auto stored = [&](corelib::ZqDbKind_t_ kind, BtElemGroup_t_ group) {
        const corelib::RecordsetPtr records = reopened.Element(kind)->clone();
        return records->seek({group, "AW1"}) ? records->single("R_Innen") : -1.0F;
    };
    // The last road typed 0,23, so that is what the outer wall keeps; the two namesakes still have
    // the 0.13 from the constructor.
    EXPECT_FLOAT_EQ(stored(project, ZQ_GR_Aussenwand), 0.23F);
    EXPECT_FLOAT_EQ(stored(project, ZQ_GR_Innenwand), 0.13F);
    EXPECT_FLOAT_EQ(stored(catalogue, ZQ_GR_Aussenwand), 0.13F);
}

}  // namespace
}  // namespace partsmod
