/*
 * Drives the editor for element groups through real mouse and key events, with a small host
 * standing in for the element control around it. The fixture stores one group with one member row,
 * lets the editor read it and shows it in a window. One test counts the calculations the editor
 * asks its host for, the other follows the tooltip window while a cell's list opens and closes.
 */
#include "gridctl/engine/bound_grid.h"
#include "partsmod/editors/group_columns.h"
#include "partsmod/editors/group_editor.h"
#include "support/components.h"
#include "support/windows.h"

namespace partsmod {
namespace {

using namespace testing;
using namespace testing_support;
using namespace partscalc;
constexpr auto project = corelib::ZqDbKind_Project;

/// An element control on the element group "EG1", which counts how often it is asked to calculate.
class CountingHost final : public ElementHost {
public:
    ElementState state() const override { return {project, ZQ_GR_ElementGruppe, "EG1", editing}; }
    std::optional<QString> recalculate() override {
        ++calculations;
        return std::nullopt;
    }
    void savePosition() override {}
    void restorePosition() override {}

    bool editing = true;
    int calculations = 0;
};

class GroupEditor : public Test, public ExampleComponents {
protected:
    GroupEditor() {
        put(components.Element(project), {ZQ_GR_ElementGruppe, "EG1"}, {{"Name", "Gruppe"}});
        put(components.Gruppe(project), {ZQ_GR_ElementGruppe, "EG1", 1},
            {{"ElTyp", 1}, {"ElGruppe", ZQ_GR_Aussenwand}, {"ElKurzBez", "AW1"}, {"AnzBT", 1}, {"A_BT", 10}});
        // The records are stored and the table stands on the group before the editor reads
        // anything.
        components.Element(project)->seek({ZQ_GR_ElementGruppe, "EG1"});
        editor.ReadBlockZqRs();
        editor.CreateCM();
        editor.refresh(true);
        show(editor, {900, 300});
    }

    uikit::Grid& rows() { return control<uikit::Grid>(editor, "zqTreGrdElemGruppe"); }

    // The point comes from the cell's rectangle in the viewport, which is also the widget that
    // gets the events. A plain click goes before the double click, as with a real mouse.
    void doubleClickArea() {
        QWidget* viewport = rows().engine().viewport();
        const QPoint point = rows().engine().cellRect({memberColumnOf("A_BT"), 0}).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
        settle();
    }

    // The order matters: members are built from top to bottom and destroyed the other way round,
    // so the data and the host are there before the editor that is given them, and outlive it.
    const CBTData_t_ data{components};
    CountingHost host;
    UCElementGruppe_t_ editor{data, host};
};

TEST_F(GroupEditor, TheAreaCalculatorHasTheElementCalculatedAlsoWhenCancelledOrWhileNotEditing) {
    for (const bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "editing" : "not editing");
        host.editing = editing;
        // The host only hands out its flag when asked, so the editor is told to look again after
        // the change.
        editor.updateEnabled();
        const int before = host.calculations;
        // Has to be in place before the double click, since it is what closes the calculator.
        const NextDialog calculator([](QDialog& dialog) { dialog.reject(); });
        doubleClickArea();
        EXPECT_TRUE(calculator.opened());
        EXPECT_EQ(host.calculations, before + 1);
        // Cancelling leaves the area of 10 from the fixture.
        EXPECT_EQ(rows().engine().fetch({memberColumnOf("A_BT"), 0}).text().trimmed(), "10,00");
    }
    EXPECT_THAT(ui().errors, IsEmpty());
}

}  // namespace
}  // namespace partsmod

namespace partsmod {
namespace {

/// The tooltip window, while it is up.
const QWidget* shownTip() {
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "frmToolTip" && window->isVisible())
            return window;
    return nullptr;
}

TEST_F(GroupEditor, ATooltipGivesWayToTheListOfACellAndComesBackOnlyWhenAskedAgain) {
    QWidget* viewport = rows().engine().viewport();
    const grid::Position kind{memberColumnOf("ElTyp"), 0};
    const QPoint onCell = rows().engine().cellRect(kind).center();
    // Moves the cursor and sends the move event as well, then waits up to 1.5 seconds. The result
    // is whether a tooltip came up.
    const auto rest = [&] {
        QCursor::setPos(viewport->mapToGlobal(onCell));
        QTest::mouseMove(viewport, onCell);
        return QTest::qWaitFor([] { return shownTip() != nullptr; }, 1500);
    };
    rows().setFocus();
    rows().engine().gotoCell(kind);
    settle();
    ASSERT_TRUE(rest()) << "the cell explains itself";

    press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the list is open";
    // The order of the two waits counts: only once the tooltip is gone does seeing one mean that
    // it came back. The second wait passes only by running its full 800 ms.
    EXPECT_TRUE(QTest::qWaitFor([] { return shownTip() == nullptr; }, 500)) << "the tooltip stood over the list";
    EXPECT_FALSE(QTest::qWaitFor([] { return shownTip() != nullptr; }, 800)) << "the resting mouse asks nothing";

    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(rest()) << "a move over the cell asks again";
    EXPECT_THAT(ui().errors, IsEmpty());
}

}  // namespace
}  // namespace partsmod
