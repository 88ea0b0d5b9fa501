/*
 * Checks the shape formulas, the XML document that holds the parts of a calculation, and the
 * calculator itself, both as a dialog opened through CZqForms and as a widget shown directly.
 * Helpers build a document from parts, then work the controls as a user would, by list choice,
 * typed cells, buttons and drops. A dialog test first sets up a NextDialog with the steps to take,
 * then makes the call that opens the dialog, and last compares what came back in the reference
 * arguments. The document carries the parts from one opening to the next.
 */
#include "gridctl/engine/bound_grid.h"
#include "support/environment.h"
#include "support/windows.h"
#include "uikit/calculator/calculator.h"
#include "uikit/calculator/shape_list.h"
#include "uikit/dialogs/shared_dialogs.h"
#include "uikit/grid/grid.h"
#include "uikit/messages/error_list_view.h"

#include <QMimeData>

namespace uikit {
namespace {

using namespace testing_support;

// Starts from a new part of the shape and overwrites its variables in their order, so dimensions
// left out keep the value of a new part. There must not be more dimensions than the shape has
// variables.
Part partOf(int kind, const std::vector<double>& dimensions) {
    Part part = Part::of(shapeOfKind(kind));
    for (std::size_t i = 0; i < dimensions.size(); ++i)
        part.variables.at(i).value = dimensions[i];
    return part;
}

// Goes through Parts::toXml, so a test gets its input in the form the calculator itself reads;
// with no parts at all it gives the document of an empty calculation.
QString documentOf(std::vector<Part> added, std::vector<Part> deducted = {}) {
    Parts parts;
    parts[sumKind_add] = std::move(added);
    parts[sumKind_sub] = std::move(deducted);
    return parts.toXml();
}

QString shown(const QWidget& calculator, const char* field) {
    return control<QLineEdit>(calculator, field).text();
}

// The value of the list does three jobs: it indexes Parts, ends the object name of the list, and
// ends the name of the button that adds to it. A change of the enumeration's values has to reach
// the control names too.
ShapeList& partList(const QWidget& calculator, sumKind_t_ list) {
    return control<ShapeList>(calculator, QString("zqtreeParts_%1").arg(list));
}

// The match is exact because names contain one another: "Rechteck" must not find "Rechteck +
// Dreieck". The button acts on the current catalogue entry, so the entry is chosen before the
// click.
void addShape(QWidget& calculator, const QString& shape, sumKind_t_ list) {
    auto& catalogue = control<ShapeList>(calculator, "zqTreeCatalog");
    catalogue.setCurrentItem(catalogue.findItems(shape, Qt::MatchExactly).at(0));
    control<QAbstractButton>(calculator, QString("Command1_%1").arg(list)).click();
}

// Leaves the editor open with the text in it, for tests of what happens to an unfinished entry. In
// this grid column 0 holds the name of a variable and column 1 its value, with one row for each
// variable.
void typeCell(QWidget& calculator, grid::Position cell, const QString& text) {
    auto& variables = control<Grid>(calculator, "zqVars");
    variables.setFocus();
    variables.engine().gotoCell(cell);
    type(text);
}

void enterCell(QWidget& calculator, grid::Position cell, const QString& text) {
    typeCell(calculator, cell, text);
    press(Qt::Key_Return);
}

// Plays a drag without the mouse, by sending the enter and drop events straight to the target's
// viewport. The lists must be shown before, since the drop point is taken from where the items
// lie. A targetRow at or past the count means the empty space below the last item, which is also
// how a part gets into an empty list.
void drag(ShapeList& from, int row, ShapeList& to, int targetRow) {
    from.setCurrentRow(row);
    // The payload is made from the current index, so the row is made current first. Drag events do
    // not own their mime data; it has to live until both have been sent.
    const std::unique_ptr<QMimeData> payload(from.model()->mimeData({from.currentIndex()}));
    const QPoint at =
        targetRow < to.count() ? to.visualItemRect(to.item(targetRow)).center() : to.viewport()->rect().bottomLeft();
    QDragEnterEvent arrival(at, Qt::CopyAction, payload.get(), Qt::LeftButton, {});
    QApplication::sendEvent(to.viewport(), &arrival);
    QDropEvent drop(at, Qt::CopyAction, payload.get(), Qt::LeftButton, {});
    QApplication::sendEvent(to.viewport(), &drop);
}

// Joins the texts in row order with nothing between them, so that parts with one-letter names read
// as a word: "BACD" is B in row 0, A in row 1 and so on.
QString names(const ShapeList& list) {
    QString all;
    for (int row = 0; row < list.count(); ++row)
        all += list.item(row)->text();
    return all;
}

TEST(Shapes, FormulasGiveTheGeometricValues) {
    // Kind, dimensions and expected value. Angles are in degrees: kind 8 with 90 and 1 is a circle
    // segment, (pi / 2 - sin 90°) / 2 = 0.285398.
    const std::vector<std::tuple<int, std::vector<double>, double>> cases = {
        {8, {90, 1}, 0.285398},    {10, {4, 2, 1, 2}, 7},     {12, {4, 1, 3}, 8},
        {14, {2, 1, 2}, 3.570796}, {15, {2, 1, 2}, 3.570796}, {18, {2, 2, 1, 1, 1, 2}, 7. / 3},
        {20, {6, 2, 0, 3}, 12},    {25, {2, 2, 1}, 3.141593}, {26, {2}, 2.094395},
        {27, {2, 1}, 2.094395}};
    for (const auto& [kind, dimensions, expected] : cases)
        EXPECT_NEAR(evaluate(partOf(kind, dimensions)).value, expected, 1e-6) << kind;
}

TEST(Shapes, EachEvaluatesWhenNewAndItsDrawingNamesEveryDimension) {
    for (const Measure measure : {Measure::Area, Measure::Volume}) {
        for (const Shape& shape : shapeCatalogue(measure)) {
            EXPECT_FALSE(evaluate(Part::of(shape)).fault) << shape.name;
            EXPECT_TRUE(forms::Picture().load(shapeIconPath(shape.kind))) << shape.name;
            QFile drawing(GetPicturePath(shape.kind));
            ASSERT_TRUE(drawing.open(QIODevice::ReadOnly)) << shape.name;
            const QString svg = drawing.readAll();
            // Looks for the name as the whole content of a text element, from ">" to "</text>", so
            // that a dimension a is not found inside some other word of the drawing.
            for (const Shape::Dimension& dimension : shape.dimensions)
                EXPECT_THAT(svg, HasText(QString(">%1</text>").arg(dimension.name))) << shape.name;
        }
    }
}

TEST(Parts, AStoredPartKeepsItsOwnFormulaAndADamagedDocumentIsRefused) {
    // With a = 2 and h2 = 2.5 the replaced formula gives 5. A sum taken from the catalogue's own
    // formula for kind 14 would show that the stored one was dropped.
    Part arch = partOf(14, {2, 1, 2.5});
    arch.formula = "a * h2";
    const QString document = documentOf({arch});
    EXPECT_THAT(document, HasText("2,5"));
    // The document was written with a decimal comma. The language changes before it is read, so
    // reading must not depend on the language in force.
    core::setLanguage(core::Language::English);
    EXPECT_EQ(Parts::fromXml(document).sum().value, 5);
    // Cutting the last nine characters leaves the closing tag incomplete; that must throw rather
    // than give the parts read up to there.
    EXPECT_THROW(Parts::fromXml(document.chopped(9)), core::Error);
}

TEST(Calculator, AnAreaWithADeductionGivesTheSameSumWhenReopened) {
    QString document;
    float area = 0;
    const NextDialog build([](QDialog& dialog) {
        addShape(dialog, "Rechteck + Dreieck", sumKind_add);
        // 10 * (3 + 5,5) / 2 gives the 42,50 expected below. The rectangle deducted later is 2 *
        // 1,25 = 2,5, which leaves 40.
        enterCell(dialog, {1, 0}, "10");
        enterCell(dialog, {1, 1}, "3");
        enterCell(dialog, {1, 2}, "5,5");
        EXPECT_EQ(shown(dialog, "zqSumArea"), "42,50");
        expectTidy(dialog, "calculator");
        addShape(dialog, "Rechteck", sumKind_sub);
        enterCell(dialog, {1, 0}, "2");
        // The last value is typed without Return, so the button has to take over the cell still
        // being edited. Without that the deduction would lack its second dimension and the sum
        // would not be 40.
        typeCell(dialog, {1, 1}, "1.25");
        click(dialog, "Übernehmen");
    });
    EXPECT_TRUE(CZqForms::ShowAreaCalc(document, area));
    EXPECT_EQ(area, 40.F);

    // Set back to 0, so that the second 40 must come from the reopened document and not from the
    // first call.
    area = 0;
    const NextDialog reopen([](QDialog& dialog) {
        EXPECT_EQ(shown(dialog, "zqSumArea"), "40,00");
        dialog.resize(1250, 760);
        expectTidy(dialog, "calculator_large");
        // Qt holds the dialog at its minimum size, so this looks at the tightest layout it can
        // have.
        dialog.resize(1, 1);
        expectTidy(dialog, "calculator_small");
        click(dialog, "Übernehmen");
    });
    EXPECT_TRUE(CZqForms::ShowAreaCalc(document, area));
    EXPECT_EQ(area, 40.F);
    EXPECT_EQ(ui().shown(), "");
}

/// A single-precision value is rounded once, from the digits it holds: 1546.9249 held as a single reads 1546.925
/// at seven digits, which would show 1546,93.
TEST(Calculator, TheValuesShowTheDigitsTheyHoldRoundedOnce) {
    // The second dimension is 1, so the product holds the very digits of the first and part and
    // sum must read alike.
    UCCalcArea calculator(Measure::Area, documentOf({partOf(2, {1546.9249, 1})}));
    show(calculator);
    partList(calculator, sumKind_add).setCurrentRow(0);
    EXPECT_EQ(shown(calculator, "zqPartArea"), "1546,92");
    EXPECT_EQ(shown(calculator, "zqSumArea"), "1546,92");

    enterCell(calculator, {1, 1}, "1");  // takes every row of the grid again, the first one as its single
    EXPECT_EQ(shown(calculator, "zqPartArea"), "1546,92");
    EXPECT_EQ(shown(calculator, "zqSumArea"), "1546,92");
    EXPECT_EQ(calculator.GetSum(), 1546.9249F);
}

// The added part is 2 * 3 * 4 = 24. The deduction 8 / x has no result while x is 0, and with x = 2
// it takes off 4, which leaves 20.
TEST(Calculator, AFaultyFormulaIsListedAndCannotBeApplied) {
    QString document = documentOf({partOf(16, {2, 3, 4})});
    float volume = 0;
    const NextDialog edit([](QDialog& dialog) {
        addShape(dialog, "Benutzerdefiniert", sumKind_sub);
        enterCell(dialog, {0, 0}, "x");
        auto& formula = control<QLineEdit>(dialog, "zqFormula");
        enter(formula, "8 / x");
        // One faulty part empties the whole sum: it reads 0,00 and not the 24,00 of the part that
        // can be calculated.
        EXPECT_EQ(shown(dialog, "zqSumArea"), "0,00");
        expectTidy(dialog, "calculator_fault");

        click(dialog, "Übernehmen");
        // An assertion that ends the steps here, since those below need the dialog still open
        // after the refused click.
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_THAT(ui().shown(), HasText("Division durch 0."));
        // The operand at fault is marked in the formula, which takes the user to the place to
        // mend.
        EXPECT_EQ(formula.selectedText(), "x");

        // Clicks on the other list while the fault stands. The selection must not move there, or
        // the variable to mend would go out of view.
        QTest::mouseClick(partList(dialog, sumKind_add).viewport(), Qt::LeftButton, {}, {40, 10});
        EXPECT_TRUE(partList(dialog, sumKind_add).selectedItems().isEmpty());
        EXPECT_EQ(formula.text(), "8 / x") << "the faulty part stays in view";
        enterCell(dialog, {1, 0}, "2");
        click(dialog, "Übernehmen");
    });
    EXPECT_TRUE(CZqForms::ShowVolumeCalc(document, volume));
    EXPECT_EQ(volume, 20.F);
}

TEST(Calculator, ADeductionLargerThanWhatIsAddedIsToldAndNotApplied) {
    // The fields that take the result hold no negative area or volume; the parts stay for the deduction to be mended.
    const std::tuple<Measure, QString, QString> cases[] = {{Measure::Area, "Rechteck", "-1,00 m²"},
                                                           {Measure::Volume, "Quader", "-1,00 m³"}};
    for (const auto& [measure, shape, told] : cases) {
        SCOPED_TRACE(told.toStdString());
        QString document = documentOf({});
        // A value that no step can produce, so the 1 at the end proves that the result was
        // written.
        float result = -7;
        const NextDialog edit([&](QDialog& dialog) {
            // The first dimension as given, every other one 1 m.
            const auto add = [&](sumKind_t_ list, const QString& first) {
                addShape(dialog, shape, list);
                // The rows are counted in the grid, so the same steps serve the rectangle and the
                // box, whatever their number of dimensions.
                const int dimensions = control<Grid>(dialog, "zqVars").engine().sheet().rowCount();
                for (int row = 0; row < dimensions; ++row)
                    enterCell(dialog, {1, row}, row == 0 ? first : "1");
            };
            add(sumKind_add, "2");
            add(sumKind_sub, "3");
            click(dialog, "Übernehmen");
            ASSERT_TRUE(dialog.isVisible());
            EXPECT_THAT(ui().shown(), HasText("kleiner als 0"));
            EXPECT_THAT(ui().shown(), HasText(told));
            ui().messages.clear();

            // The deduction added last is still the part in view, so its first dimension goes from
            // 3 to 1 and the result from 2 - 3 = -1 to 2 - 1 = 1.
            enterCell(dialog, {1, 0}, "1");
            click(dialog, "Übernehmen");
        });
        EXPECT_TRUE(measure == Measure::Area ? CZqForms::ShowAreaCalc(document, result)
                                             : CZqForms::ShowVolumeCalc(document, result));
        EXPECT_EQ(result, 1.F);
    }
}

TEST(Calculator, OnlyAUserDefinedPartLetsItsVariablesChange) {
    // The second part has two variables of the same name, which tells the rows apart by value.
    // Once the row with 1 is deleted, a is 4 and the sum is 2 * 3 + 4 = 10. The formula "a" in
    // view shows that the last part is the one selected at opening.
    UCCalcArea calculator(Measure::Area, documentOf({partOf(2, {2, 3}), {"Erker", 1, "a", {{"a", 1}, {"a", 4}}}}));
    show(calculator);
    auto& variables = control<Grid>(calculator, "zqVars");
    EXPECT_EQ(shown(calculator, "zqFormula"), "a");

    variables.setFocus();
    variables.engine().sheet().selection.startRows(0);
    ui().answers = {core::Answer::Yes};
    press(Qt::Key_Delete);
    EXPECT_EQ(calculator.GetSum(), 10);

    partList(calculator, sumKind_add).setCurrentRow(0);
    // For a catalogue shape the names are locked, the values stay open and no row can be added,
    // because its formula relies on those names.
    EXPECT_TRUE(variables.QuickGetReadOnly(0, 0));
    EXPECT_FALSE(variables.QuickGetReadOnly(1, 0));
    EXPECT_FALSE(variables.AllowAddNew());
}

TEST(Calculator, PartsAreDraggedRenamedAndRemoved) {
    // The values 1, 2, 4 and 8 make each sum tell which parts went into it.
    UCCalcArea calculator(Measure::Area, documentOf({{"A", 1, "1"}, {"B", 1, "2"}, {"C", 1, "4"}, {"D", 1, "8"}}));
    show(calculator, {1000, 700});
    ShapeList& added = partList(calculator, sumKind_add);
    ShapeList& deducted = partList(calculator, sumKind_sub);
    // From, onto and the order then; each drag starts from the order the one before left. A part
    // dropped on another goes before it, so A onto C turns ABCD into BACD. On the last part, or
    // below it, it goes to the end.
    for (const auto& [from, to, order] : {std::tuple(0, 2, "BACD"), std::tuple(2, 0, "CBAD"), std::tuple(1, 1, "CBAD"),
                                          std::tuple(0, 3, "BADC"), std::tuple(0, 4, "ADCB")}) {
        drag(added, from, added, to);
        EXPECT_EQ(names(added), order);
    }
    // Row 3 is B by now, worth 2. It leaves the added parts, 1 + 8 + 4 = 13, and is taken off
    // instead, which gives 11.
    drag(added, 3, deducted, 0);
    EXPECT_EQ(calculator.GetSum(), 11);
    drag(control<ShapeList>(calculator, "zqTreeCatalog"), 4, added, 1);
    EXPECT_EQ(names(added), "AKreisDC");

    // The keys name no widget, so the drop must have left the new part current and its list with
    // the focus.
    press(Qt::Key_F2);
    type("Bullauge");
    press(Qt::Key_Return);
    EXPECT_THAT(calculator.GetXML(), HasText("Bullauge"));
    press(Qt::Key_Delete);
    EXPECT_EQ(names(added), "ADC");
    // The removed part stood in row 1; the one before it becomes current.
    EXPECT_EQ(added.currentRow(), 0);

    click(calculator, "Löschen");
    // The button empties the calculation altogether, so its document equals that of one without
    // parts.
    EXPECT_EQ(calculator.GetXML(), documentOf({}));
}

TEST(Calculator, TheButtonsStandFromTheLeftAndHelpUnderTheEndOfTheFormula) {
    UCCalcArea calculator(Measure::Area, {});
    show(calculator, {1000, 700});
    // Maps to the calculator's own coordinates, since the widgets compared may have different
    // parents.
    const auto place = [&](const QWidget& widget) { return QRect(widget.mapTo(&calculator, QPoint()), widget.size()); };
    const auto button = [&](const QString& text) -> QRect {
        for (const QPushButton* shown : calculator.findChildren<QPushButton*>())
            if (shown->text() == text && shown->isVisible())
                return place(*shown);
        // A hidden button gives a null rectangle, which the checks below use as the sign that it
        // is gone.
        return {};
    };
    const QRect catalogue = place(control(calculator, "zqTreeCatalog"));
    const QRect faults = place(*calculator.findChild<CzqErrListView*>());
    EXPECT_EQ(button("Übernehmen").left(), catalogue.left());
    EXPECT_LT(button("Übernehmen").right(), button("Löschen").left());
    EXPECT_LT(button("Löschen").right(), button("Abbrechen").left());
    EXPECT_EQ(button("Hilfe").right(), place(control(calculator, "zqFormula")).right());
    EXPECT_EQ(button("Hilfe").bottom(), faults.bottom()) << "the error list reaches down to the buttons' foot";
    EXPECT_GT(catalogue.bottom(), button("Hilfe").top() - 20) << "the catalogue ends just above the buttons";

    calculator.setButtonUebernehmen(false);
    settle();
    EXPECT_TRUE(button("Übernehmen").isNull());
    // The next button moves up to the left edge, so a hidden one leaves no hole in the row.
    EXPECT_EQ(button("Löschen").left(), catalogue.left());
    calculator.setButtonAbbrechen(false);
    settle();
    EXPECT_TRUE(button("Abbrechen").isNull());
    EXPECT_EQ(button("Hilfe").right(), place(control(calculator, "zqFormula")).right());
}

TEST(Calculator, APartDroppedOnTheLastOfItsListOrBelowItIsAppended) {
    const std::vector<Part> parts{{"A", 1, "1"}, {"B", 1, "2"}, {"C", 1, "4"}, {"D", 1, "8"}, {"E", 1, "16"}};
    // From, onto (5 is below the last), the order then and the part selected.
    for (const auto& [from, to, order, selected] :
         {std::tuple(0, 3, "BCADE", "D"), std::tuple(3, 1, "ADBCE", "D"), std::tuple(0, 4, "BCDEA", "A"),
          std::tuple(0, 5, "BCDEA", "A"), std::tuple(2, 2, "ABCDE", "C")}) {
        UCCalcArea calculator(Measure::Area, documentOf(parts));
        show(calculator, {1000, 700});
        ShapeList& added = partList(calculator, sumKind_add);
        drag(added, from, added, to);
        EXPECT_EQ(names(added), order) << from << " onto " << to;
        EXPECT_EQ(added.currentItem()->text(), selected) << from << " onto " << to;
        // The values are powers of two, so 31 means that no part was lost or doubled.
        EXPECT_EQ(calculator.GetSum(), 31);
    }

    UCCalcArea calculator(Measure::Area, documentOf({parts[0]}));
    show(calculator, {1000, 700});
    drag(partList(calculator, sumKind_add), 0, partList(calculator, sumKind_sub), 0);
    EXPECT_EQ(names(partList(calculator, sumKind_add)), "");
    EXPECT_EQ(partList(calculator, sumKind_sub).currentItem()->text(), "A");
    // GetSum gives the negative value as it is; the refusal of a negative result belongs to the
    // button that applies it.
    EXPECT_EQ(calculator.GetSum(), -1);
}

}  // namespace
}  // namespace uikit
