/*
 * Works the value-help dialogs through their grid "zqtgrWerte" with focus, mouse and keys, and
 * checks what the functions that open them hand back. Each test first sets up a NextDialog with
 * the work to be done, then calls the function that opens the dialog; the order matters, since
 * that call returns only after the dialog has been worked. Cells are given as column, then row.
 * Besides the value returned, the tests check whether the dialog stayed open, what a typed value
 * does and what the cell and its editor show.
 */
#include "gridctl/engine/bound_grid.h"
#include "platform/grid/view/cell_editor.h"
#include "support/windows.h"
#include "uikit/components/component_forms.h"
#include "uikit/components/value_help.h"
#include "uikit/grid/grid.h"

namespace uikit {
namespace {

using namespace testing_support;

enum class Gesture { DoubleClick, Button, Enter };

/// Goes to the cell in the next value help and takes it as a user would.
NextDialog takeCell(grid::Position at, Gesture gesture, bool* stayedOpen = nullptr) {
    // Captures by copy, because the work runs after takeCell has returned. Only the flag behind
    // stayedOpen belongs to the caller and must live until the dialog has been worked.
    return NextDialog([=](QDialog& dialog) {
        Grid& values = control<Grid>(dialog, "zqtgrWerte");
        values.setFocus();
        values.engine().gotoCell(at);
        settle();
        QWidget* viewport = values.engine().viewport();
        // Asked for after gotoCell and settle, so that the point is where the cell lies once the
        // grid has moved to it.
        const QPoint point = values.engine().cellRect(at).center();
        switch (gesture) {
        case Gesture::DoubleClick:
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
            break;
        case Gesture::Button: click(dialog, "Übernehmen"); break;
        case Gesture::Enter: press(Qt::Key_Return); break;
        }
        settle();
        // Read while the dialog is still being worked: after the choosing function has returned, a
        // refused choice could no longer be told from one that was taken.
        if (stayedOpen)
            *stayedOpen = dialog.isVisible();
    });
}

TEST(ValueHelps, TakeTheValueOfTheRowOrCellAndNeverAHeading) {
    struct Case {
        ValueTable table;
        grid::Position at;
        Gesture gesture;
        // Empty means that the cell gives no value; the gesture must then leave the dialog open.
        std::optional<float> expected;
    };
    // In these tables the cell decides, not just its row: in alRolDur column 1 gives 0.2 in row 1
    // but nothing in row 3.
    const Case cases[] = {
        {ValueTable::RaAnteil, {2, 9}, Gesture::Button, 29},
        {ValueTable::RaAnteil, {1, 0}, Gesture::DoubleClick, 53},
        {ValueTable::RaAnteil, {0, 3}, Gesture::DoubleClick, std::nullopt},  // the size itself is no value
        {ValueTable::alRolDur, {2, 6}, Gesture::DoubleClick, 0.045F},
        {ValueTable::alRolDur, {0, 0}, Gesture::DoubleClick, std::nullopt},  // a heading
        {ValueTable::alRolDur, {1, 3}, Gesture::Enter, std::nullopt},
        {ValueTable::alRolDur, {1, 1}, Gesture::Enter, 0.2F},
        {ValueTable::Sonnenschutz, {1, 1}, Gesture::Button, 0.15F},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(test.table) << " at " << test.at.col << "," << test.at.row);
        bool stayedOpen = false;
        const NextDialog dialog = takeCell(test.at, test.gesture, &stayedOpen);
        EXPECT_EQ(chooseValue(test.table), test.expected);
        EXPECT_TRUE(dialog.opened());
        EXPECT_EQ(stayedOpen, !test.expected.has_value());
    }
}

// Both choices are made on column 0, the name of the row, and still bring the values of the whole
// row, unlike the cell tables above, where column 0 gives nothing.
TEST(ValueHelps, SurfaceResistancesAndGlazingGiveAllTheirRowsValues) {
    {
        const NextDialog dialog = takeCell({0, 1}, Gesture::DoubleClick);
        const std::optional<RiRa> chosen = chooseSurfaceResistances();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->Ri, 0.17F);
        EXPECT_EQ(chosen->Ra, 0.0F);
    }
    {
        const NextDialog dialog = takeCell({0, 1}, Gesture::Button);
        const std::optional<TransparentComponent> chosen = chooseTransparentComponent(true);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->GWert, 0.7F);
        EXPECT_EQ(chosen->Exponent_n, 1.5F);
        EXPECT_EQ(chosen->UWert, 1.8F);
    }
}

TEST(ValueHelps, ThePublicClassZeroesWhatIsCancelledAndTouchesNoUValue) {
    // Both start at 7, which is none of the results expected, so a variable left untouched would
    // show. The second block starts with exponent at 0 and gValue still at 7.
    float exponent = 7;
    float gValue = 7;
    {
        const NextDialog dialog([](QDialog& window) { click(window, "Abbrechen"); });
        EXPECT_FALSE(CBTForms_t_::ShowaFugen(exponent));
        EXPECT_EQ(exponent, 0);
    }
    {
        const NextDialog dialog = takeCell({0, 0}, Gesture::DoubleClick);
        EXPECT_TRUE(CBTForms_t_::ShowExp_nGWert(exponent, gValue));
        EXPECT_EQ(exponent, 2.0F);
        EXPECT_EQ(gValue, 0.77F);
    }
}

// The typed 0,33 replaces 0.9 in row 2 of Verglasung and 0.6 in row 1 of aFugen, while RaAnteil
// still answers with the 53 of its cell.
TEST(ValueHelps, AValueTypedOverIsTakenExceptInTheTableOfCells) {
    struct Case {
        ValueTable table;
        grid::Position at;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {ValueTable::Verglasung, {1, 2}, 0.33F},
        {ValueTable::aFugen, {2, 1}, 0.33F},
        {ValueTable::RaAnteil, {1, 0}, 53},  // keeps the fixed value
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(test.table));
        const NextDialog dialog([&](QDialog& window) {
            Grid& values = control<Grid>(window, "zqtgrWerte");
            values.setFocus();
            values.engine().gotoCell(test.at);
            settle();
            type("0,33");
            settle();
            click(window, "Übernehmen");
        });
        EXPECT_EQ(chooseValue(test.table), test.expected);
        EXPECT_TRUE(dialog.opened());
    }
}

TEST(ValueHelps, AKeyOnTheNameOfARowChangesNothing) {
    // Each dialog stands on the name of its first row when it opens.
    const auto typeOnName = [](grid::Position at, QString& shown, QString& editor) {
        // The position is copied, as the work outlives this call; shown and editor refer to the
        // caller's strings, which must outlive the dialog.
        return NextDialog([=, &shown, &editor](QDialog& window) {
            Grid& values = control<Grid>(window, "zqtgrWerte");
            values.setFocus();
            values.engine().gotoCell(at);
            settle();
            type("0");
            settle();
            // An editor opened by the key would hold text here, so an empty string means that none
            // stands. Both strings are read before the click that takes the row.
            editor = values.engine().editor().isVisible() ? values.engine().editor().text() : QString();
            shown = values.engine().fetch(at).text().trimmed();
            click(window, "Übernehmen");
        });
    };
    QString shown;
    QString editor;
    {
        const NextDialog dialog = typeOnName({0, 7}, shown, editor);
        const std::optional<TransparentComponent> taken = chooseTransparentComponent(true);
        ASSERT_TRUE(taken);
        EXPECT_EQ(shown, "Sonnenschutz-Reflexionsglas, Metalloxid (bronze), 2 Scheiben");
        EXPECT_EQ(editor, "");
        EXPECT_FLOAT_EQ(taken->GWert, 0.32F);
    }
    // The name stands in column 0, except in aFugen, where it is in column 1. The value expected
    // is the row's own, taken although the cursor is on the name.
    const struct {
        ValueTable table;
        grid::Position at;
        const char* name;
        float value;
    } cases[] = {
        {ValueTable::Verglasung, {0, 2}, "Dreifachglas", 0.9F},
        {ValueTable::aFugen, {1, 1}, "Gruppe A", 0.6F},
        {ValueTable::Sonnenschutz, {0, 1}, "Jalousie, Öffnungswinkel 45°", 0.15F},
    };
    for (const auto& [table, at, name, value] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(table));
        const NextDialog dialog = typeOnName(at, shown, editor);
        EXPECT_EQ(chooseValue(table), value);
        EXPECT_EQ(shown, name);
        EXPECT_EQ(editor, "");
    }
}

}  // namespace
}  // namespace uikit
