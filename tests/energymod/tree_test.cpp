/*
 * Drives the variants tree of the main window with simulated keys, mouse events and dialogs, then
 * checks the selected path, the row texts and the records read back from the file. The fixture
 * supplies the gestures and the readers, and the tests combine them. An answer in ui().answers or
 * a NextDialog has to be in place before the gesture that calls for it, because the question or
 * dialog comes up while the gesture is still running. A node is addressed by a Path of variant,
 * kind and name; the default Path is the project node at the root.
 */
#include "window_fixture.h"

#include "corehub/database/container.h"
#include "energymod/plant/variant/assessment.h"

#include <QSignalSpy>

namespace energymod {
namespace {

using namespace testing_support;
using core::Answer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Path = CVLIndizes_t_;

// The row of such a node reads "Bauteile : " followed by the name, so facade("V", "A") is the row
// "Bauteile : A" below the building node of V.
Path facade(const QString& variant, const QString& name) {
    return Path(variant, evFassade, name);
}

/// Types into the field that has the focus and presses Enter.
NextDialog answering(const QString& name) {
    // The name is captured by value, because the lambda runs only when a dialog opens, and by then
    // a temporary such as the one in answering("Kopie") is gone.
    return NextDialog([name](QDialog&) {
        type(name);
        press(Qt::Key_Return);
    });
}

// The file that the fixture opens already holds "Variante 1" with the facade "Bauteile".
// Expectations on stored records therefore include these two unless the test has renamed, moved or
// deleted them.
class VariantsTree : public EnergyWindow {
protected:
    Features features() override { return {}; }
    // Runs after each test, so an error collected along the way fails the test even where no
    // expectation looked for it.
    void TearDown() override { EXPECT_THAT(ui().errors, IsEmpty()) << ui().shown().toStdString(); }

    ElementTreeView& view() const { return tree().view(); }
    Path selected() const { return tree().GetVLIndizesSelNode(); }
    /// The tab of the tree, which the messages of the opening check have covered.
    void showTree() const {
        window().infoPane().setCurrentIndex(CEVUCTInfo::VariantsTab);
        settle();
    }

    // Writes through the store, past the dialogs, so the tree has to be refreshed here. Names that
    // exist are kept and only the missing ones are added. A new element lands in front of its
    // siblings: creating C, B and A in turn shows A, B, C.
    void create(const CKeyVariante_t_& names) const {
        tree().store().create(names);
        tree().UpdateTree();
        // The mouse helpers need this: visualItemRect gives an empty rectangle for a row below a
        // collapsed node, and a click or drag would then miss it.
        tree().ExpandAllNodes();
    }

    // The order matters: the tab is raised and the window shown before the focus is set, as a
    // widget has to be visible to hold the keyboard focus. The key then reaches the tree and acts
    // on `node`.
    void pressOn(const Path& node, Qt::Key key) const {
        window().infoPane().setCurrentIndex(CEVUCTInfo::VariantsTab);
        select(node);
        show(window());
        view().setFocus();
        press(key);
    }

    // The text may be the bare name or the full row text. "Neubau" and "Bauteile : Nord: oben"
    // both work, since the kind in front is taken off.
    void rename(const Path& node, const QString& text) const {
        pressOn(node, Qt::Key_F2);
        type(text);
        press(Qt::Key_Return);
    }

    /// To the gap below `target`, or `above` pixels higher.
    void drag(const Path& source, const Path& target, Qt::KeyboardModifiers keys = {}, int above = 0) const {
        // Tall enough to have source and target in view together, as both points are taken from
        // row rectangles in viewport coordinates and nothing scrolls during the drag.
        show(window(), {1272, 1100});
        const QPoint from = view().visualItemRect(view().FindNodeFromIndex(source)).center();
        const QRect row = view().visualItemRect(view().FindNodeFromIndex(target));
        // QRect::bottom() is the last pixel line inside the row, so with `above` at 0 the point
        // still belongs to the target and not to the row below it. With 10 it lies well within the
        // row, away from the gap.
        const QPoint to(row.center().x() + 20, row.bottom() - above);
        QTest::mousePress(view().viewport(), Qt::LeftButton, keys, from);
        // Built by hand to carry the modifier keys and the held left button, for which
        // QTest::mouseMove has no parameters. A move is caused by no button, hence NoButton in
        // front of the held one.
        QMouseEvent move(QEvent::MouseMove, to, view().mapToGlobal(to), Qt::NoButton, Qt::LeftButton, keys);
        QApplication::sendEvent(view().viewport(), &move);
        QTest::mouseRelease(view().viewport(), Qt::LeftButton, keys, to);
        settle();
    }

    // Lists direct children only, in tree order. The parent has to be in the tree but may be
    // collapsed, because childCount() does not depend on what is visible.
    QStringList childTexts(const Path& parent) const {
        QStringList texts;
        const QTreeWidgetItem* node = view().FindNodeFromIndex(parent);
        for (int row = 0; row < node->childCount(); ++row)
            texts << node->child(row)->text(0);
        return texts;
    }

    /// What the file holds: the keys of each record, and a column's value.
    QStringList stored(const QString& table, const QString& column = {}) const {
        // A connection of its own reads what has reached the file, not what the open window holds
        // in memory.
        const corehub::ConnectionPtr other = corehub::CZqDbContainer::openConnection(file.path());
        const corelib::RecordsetPtr records = other->getTable(table, false);
        QStringList lines;
        // When the first block is empty the loop body never runs and the list stays empty. The
        // lines come in key order, not tree order: "V|A=5" stands before "V|Alt=3".
        for (bool more = records->readBlock(0); more; more = records->Next()) {
            QStringList cells;
            for (const core::Variant& key : records->keys())
                cells << key.toString().trimmed();
            // Keys Altbau, H and EG with an lFlag of 1 give "Altbau|H|EG=1"; without a column the
            // equals sign is left out too.
            lines << cells.join('|') + (column.isEmpty() ? QString() : '=' + records->text(column));
        }
        return lines;
    }

    const Path first{"Variante 1"};
};

TEST_F(VariantsTree, ACopyOutlivesItsOriginalWithAllThatHangsOnIt) {
    enterHouse(data());
    // The variant exists, so this adds just the two strands, giving the copy something to take
    // along at every level.
    create({.m_sVariante = "Variante 1", .m_sTrinkwasser = "Bad", .m_sHeizung = "EG"});
    select(first);
    const QString expenditure = shown("zqeP");
    // With a result of zero the comparison after reopening would prove nothing.
    EXPECT_NE(expenditure, "0,000");

    pressOn(first, Qt::Key_C);
    {
        // The first name differs from the original only in case and is refused. The dialog stays
        // open, so the second name goes into the same one.
        const NextDialog dialog([](QDialog& copy) {
            EXPECT_EQ(copy.windowTitle(), "Variante kopieren");
            expectTidy(copy, "energy_copy");
            type("variante 1");
            press(Qt::Key_Return);
            EXPECT_EQ(ui().shown(), "Die Variante existiert bereits!");
            enter(control(copy, "zqtbDestVariante"), "Kopie");
        });
        press(Qt::Key_V);
    }
    EXPECT_EQ(selected(), Path("Kopie"));
    rename(Path("Kopie"), "Neubau");
    ui().answers = {Answer::Yes};
    // The original goes before the file is reopened, so whatever the copy merely shared with it
    // would be missing from the checks below.
    pressOn(first, Qt::Key_Delete);
    EXPECT_EQ(ui().messages.back().text, "Wollen Sie die Variante 'Variante 1'\r\nwirklich unwiderruflich löschen?");
    EXPECT_EQ(selected(), Path("Neubau"));
    // Leaves the selection on a strand, the deepest kind of node, so that reopening has to find
    // the whole path again.
    select(Path("Neubau", evStrangH, "EG"));

    reopen();
    EXPECT_EQ(selected(), Path("Neubau", evStrangH, "EG"));
    EXPECT_EQ(shown("zqeP"), expenditure);
    EXPECT_THAT(stored("EV_Variante", "OrderNum"), ElementsAre("Neubau=1"));
    // The variant is the first key of the dependent records too, so they must have followed both
    // the copying and the renaming.
    EXPECT_THAT(stored("EV_Bauteil"),
                ElementsAre("Neubau|Bauteile|1", "Neubau|Bauteile|2", "Neubau|Bauteile|3", "Neubau|Bauteile|4"));
    EXPECT_THAT(stored("EV_Strang"), ElementsAre("Neubau|H|EG", "Neubau|TW|Bad"));
    EXPECT_THAT(stored("EV_Anlage") + stored("EV_Fassade"), testing::Each(HasText("Neubau|")));
}

TEST_F(VariantsTree, TheNodeSelectedInPlaceOfADeletedOneIsInSight) {
    // "Kopie" lands in front of "Variante 1", so deleting it passes the selection to the sibling
    // that followed it.
    create({.m_sVariante = "Kopie", .m_sTrinkwasser = "Bad", .m_sHeizung = "EG"});
    create({.m_sVariante = "Variante 1", .m_sTrinkwasser = "Bad", .m_sHeizung = "EG"});
    ui().answers = {Answer::Yes};
    pressOn(Path("Kopie"), Qt::Key_Delete);
    settle();
    ASSERT_EQ(selected(), first);
    // contains() asks for the whole row inside the viewport; a row cut off at the edge would fail.
    EXPECT_TRUE(view().viewport()->rect().contains(view().visualItemRect(view().currentItem())));
}

TEST_F(VariantsTree, ANodesTooltipNamesItsKindAndKeyAndTheBuildingAndPlantsNodesHaveNone) {
    create({.m_sVariante = "Variante 1", .m_sHeizung = "EG"});
    const struct {
        Path node;
        QString tooltip;
    } cases[] = {
        {Path(), "Projekt : Haus"},
        {first, "Variante : Variante 1"},
        {facade("Variante 1", "Bauteile"), "Bauteile : Bauteile"},
        {Path("Variante 1", evAnlageH), "Gruppe : Heizung"},
        {Path("Variante 1", evStrangH, "EG"), "Strang : EG"},
        {Path("Variante 1", evGebaeude), ""},
        {Path("Variante 1", evAnlage), ""},
    };
    for (const auto& [node, tooltip] : cases) {
        // The preset text tells a handler that clears the tooltip from one that leaves it alone:
        // for the building and plants nodes the result has to be empty, not "vorher".
        QString text = "vorher";
        Q_EMIT tree().cm().FetchToolTipInTree("zqtvwVarianten", view().FindNodeFromIndex(node), text);
        EXPECT_EQ(text, tooltip) << tooltip.toStdString();
    }
}

TEST_F(VariantsTree, ARightClickOpensTheMenuForTheSelectedNodeWithoutSelecting) {
    const Path components = facade("Variante 1", "Bauteile");
    select(components);
    ASSERT_EQ(selected(), components);
    window().infoPane().setCurrentIndex(CEVUCTInfo::VariantsTab);
    show(window());
    const QRect variant = view().visualItemRect(view().FindNodeFromIndex(Path("Variante 1")));
    QTest::mouseClick(view().viewport(), Qt::RightButton, {}, variant.center());
    settle();
    // A popup left open would keep grabbing mouse and keyboard input.
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    EXPECT_EQ(selected(), components);
}

TEST_F(VariantsTree, TheNewDialogAddsOnlyWhatIsMissing) {
    showTree();
    {
        // The locks are checked in two states: zqtbFassade as the dialog opens, with no variant
        // named yet, and zqtbLueftung once "Altbau" has been typed.
        const NextDialog dialog([](QDialog& names) {
            EXPECT_TRUE(forms::isLocked(&control(names, "zqtbFassade")));
            type("Altbau");
            EXPECT_TRUE(forms::isLocked(&control(names, "zqtbLueftung")));
            expectTidy(names, "energy_new");
            enter(control(names, "zqtbHeizung"), "EG");
        });
        click(window(), "Neue Variante...");
    }
    EXPECT_EQ(selected(), Path("Altbau", evStrangH, "EG"));
    EXPECT_THAT(stored("EV_Variante", "OrderNum"), ElementsAre("Altbau=1", "Variante 1=2"));
    EXPECT_THAT(childTexts(Path("Altbau", evAnlage)), ElementsAre("Trinkwasser", "Lüftung", "Heizung"));
    // Only what has strands offers a button to open it.
    const auto button = [&](ElemVar_t_ kind) {
        // Qt draws the button either because the item's policy demands it or, under the default
        // policy, because there are children. Both count here, so a node not yet filled is covered
        // as well.
        const QTreeWidgetItem* node = view().FindNodeFromIndex(Path("Altbau", kind));
        return node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator || node->childCount() > 0;
    };
    EXPECT_FALSE(button(evAnlageTW));
    EXPECT_FALSE(button(evAnlageL));
    EXPECT_TRUE(button(evAnlageH));

    // The flag marks this very record. When the same names are created again in other letters, an
    // overwritten strand would lose the 1 and a duplicated one would add a second line.
    put(data().Strang(), {"Altbau", "H", "EG"}, {{"fAn", 40}, {"lFlag", 1}});
    create({.m_sVariante = "ALTBAU", .m_sFassade = "Nord", .m_sHeizung = "eg"});
    EXPECT_THAT(stored("EV_Strang", "lFlag"), ElementsAre("Altbau|H|EG=1"));
    EXPECT_THAT(childTexts(Path("Altbau", evGebaeude)), ElementsAre("Bauteile : Nord", "Bauteile : Bauteile"));
    EXPECT_THAT(stored("EV_Fassade", "fF_F"), testing::Each(HasText("=90")));
}

TEST_F(VariantsTree, RenamingRefusesTakenAndEmptyNames) {
    create({"V2", "Nord"});
    rename(Path("V2"), "VARIANTE 1");
    EXPECT_EQ(ui().shown(), "Die Variante 'VARIANTE 1'\r\nexistiert bereits");
    // Nothing remains once the kind is taken off, so this is the empty name; the stored names
    // below show that V2 kept its own.
    rename(Path("V2"), "Variante : ");
    // Names compare without regard to case, so the variant's own name in other letters is taken as well.
    rename(Path("V2"), "v2");
    EXPECT_EQ(ui().messages.back().text, "Die Variante 'v2'\r\nexistiert bereits");
    // An edit ended without typing, by Enter or by Escape, is no renaming and says nothing.
    const auto messagesSoFar = ui().messages.size();
    for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Escape}) {
        pressOn(Path("V2"), Qt::Key_F2);
        press(end);
        settle();
    }
    EXPECT_EQ(ui().messages.size(), messagesSoFar);
    EXPECT_THAT(stored("EV_Variante"), ElementsAre("V2", "Variante 1"));
    // Only the leading kind is removed. The later colon is part of the name, which is stored as
    // "Nord: oben".
    rename(facade("V2", "Nord"), "Bauteile : Nord: oben");
    EXPECT_THAT(stored("EV_Fassade"), ElementsAre("V2|Nord: oben", "Variante 1|Bauteile"));
    EXPECT_THAT(childTexts({}), ElementsAre("Variante : V2", "Variante : Variante 1"));

    pressOn(Path("V2"), Qt::Key_F2);
    type("V3");
    // Down ends the edit and also moves the selection one row on, from the variant to its building
    // node. The new name must still go to the variant.
    press(Qt::Key_Down);
    EXPECT_EQ(selected(), Path("V3", evGebaeude)) << "leaving the editor renames the node that it was on";

    // The building node has no name of its own to edit, so F2 opens no editor and the focus stays
    // with the view.
    press(Qt::Key_F2);
    EXPECT_TRUE(view().hasFocus());
}

TEST_F(VariantsTree, AClickOnTheSelectedNodeOpensItsNameAndAClickElsewhereEndsThatWithoutAWord) {
    const Path walls = facade("Variante 1", "Wände");
    create({"Variante 1", "Wände"});
    showTree();
    show(window());
    select(walls);
    const auto clickOn = [&](const Path& node) {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {},
                          view().visualItemRect(view().FindNodeFromIndex(node)).center());
    };
    clickOn(walls);
    // The editor opens once the time for a double click has passed.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QWidget* editor = QApplication::focusWidget();
    // Being a line edit is not enough, as one elsewhere in the window could have the focus; it has
    // to sit inside the tree. A null focus widget fails at the cast, before isAncestorOf is asked.
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor) && view().isAncestorOf(editor));
    clickOn(first);
    settle();
    EXPECT_THAT(ui().messages, IsEmpty()) << ui().shown().toStdString();
    EXPECT_THAT(stored("EV_Fassade"), ElementsAre("Variante 1|Bauteile", "Variante 1|Wände"));
    EXPECT_EQ(selected(), first);
}

TEST_F(VariantsTree, AClickOnARowHalfOutOfViewOpensAndHighlightsThatNodeForTheMenuAndTheKeys) {
    for (const char* name : {"V2", "V3", "V4"})
        create({.m_sVariante = name, .m_sTrinkwasser = "Bad", .m_sHeizung = "EG"});
    showTree();
    show(window());
    // Rows enough to run beyond the view, and a height that cuts a node of its own name in half.
    view().scrollToTop();
    QTreeWidgetItem* cut = view().GetRootNode();
    int above = 0;
    // `above` and `cut` advance together, so at the end `above` is the number of rows over `cut`.
    // The walk stops at the first node with an editable name that has at least six rows over it,
    // or with a null `cut` when the tree is too short.
    for (; cut && (above < 6 || !IsElemVLEditable(ElementTreeView::pathOf(cut).kind())); ++above)
        cut = view().itemBelow(cut);
    ASSERT_TRUE(cut);
    const int row = view().visualItemRect(cut).height();
    // The difference of the two heights is the frame around the viewport. With rows of 20 pixels
    // and 7 above, the viewport becomes 150 high and the cut row spans 140 to 159, its lower half
    // hidden. This relies on equal row heights.
    view().setFixedHeight(view().height() - view().viewport()->height() + above * row + row / 2);
    settle();
    view().scrollToTop();
    ASSERT_EQ(view().itemAt(QPoint(10, view().viewport()->height() - 2)), cut);
    ASSERT_GT(view().visualItemRect(cut).bottom(), view().viewport()->height());
    const Path clicked = ElementTreeView::pathOf(cut);

    // Set up after the scrolling and resizing, so that it counts the reports of this one click.
    QSignalSpy pages(&tree(), &CVariantenTree_t_::NodeClick);
    // A quarter row above the lower edge is the middle of the visible half: 145 in a viewport of
    // 150 with rows of 20.
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, {10, view().viewport()->height() - row / 4});
    settle();
    ASSERT_EQ(selected(), clicked);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.front().front().value<Path>(), clicked);
    EXPECT_THAT(view().selectedItems(), ElementsAre(cut)) << "the highlight is on the node clicked";

    // The key acts on the node that the bar shows.
    ui().answers = {Answer::No};
    view().setFocus();
    press(Qt::Key_Delete);
    settle();
    ASSERT_FALSE(ui().messages.empty());
    EXPECT_THAT(ui().messages.back().text.toStdString(), HasSubstr("'" + clicked.name().toStdString() + "'"));
}

TEST_F(VariantsTree, DraggingCopiesAndWithControlMoves) {
    for (const char* name : {"C", "B", "A"})
        create({"V", name});
    enterHouse(data());

    // Neither of these two drags may change the order: the first ends inside the row of C instead
    // of the gap below it, the second below a variant, where a facade has no place.
    drag(facade("V", "A"), facade("V", "C"), Qt::ControlModifier, 10);
    drag(facade("V", "A"), first, Qt::ControlModifier);
    EXPECT_THAT(childTexts(Path("V", evGebaeude)), ElementsAre("Bauteile : A", "Bauteile : B", "Bauteile : C"));
    drag(facade("V", "A"), facade("V", "C"), Qt::ControlModifier);
    EXPECT_THAT(childTexts(Path("V", evGebaeude)), ElementsAre("Bauteile : B", "Bauteile : C", "Bauteile : A"));
    {
        // Enter without typing takes the name that the dialog offers, which makes the copy
        // "V|Bauteile".
        const NextDialog keepName([](QDialog&) { press(Qt::Key_Return); });
        drag(facade("Variante 1", "Bauteile"), Path("V", evGebaeude));
    }
    {
        // A move given up at the question for another name leaves its record in the clipboard, to be pasted.
        const NextDialog giveUp([](QDialog&) { press(Qt::Key_Escape); });
        drag(facade("V", "Bauteile"), facade("Variante 1", "Bauteile"), Qt::ControlModifier);
        EXPECT_TRUE(giveUp.opened());
    }
    {
        // The source shown is V, so the clipboard holds the record of the abandoned move and not
        // the one copied before it.
        const NextDialog copy([](QDialog& dialog) {
            EXPECT_EQ(control<QLineEdit>(dialog, "zqtbSrcVariante").text(), "V");
            press(Qt::Key_Escape);
        });
        pressOn(Path("Variante 1", evGebaeude), Qt::Key_V);
        EXPECT_TRUE(copy.opened());
    }
    {
        const NextDialog other = answering("Alt");
        drag(facade("Variante 1", "Bauteile"), facade("V", "B"), Qt::ControlModifier);
    }
    EXPECT_EQ(selected(), facade("V", "Alt"));
    // Traced in tree order: the move below C left B, C, A. The copy dropped on the building node
    // went to the front, and "Alt" went below B, giving Bauteile, B, Alt, C, A, numbered 1 to 5.
    EXPECT_THAT(stored("EV_Fassade", "OrderNum"), ElementsAre("V|A=5", "V|Alt=3", "V|B=2", "V|Bauteile=1", "V|C=4"));
    EXPECT_EQ(stored("EV_Bauteil").filter("V|Alt|").size(), 4);
    // Four belong to "V|Alt" and four to "V|Bauteile"; the move has left none behind in "Variante
    // 1".
    EXPECT_EQ(stored("EV_Bauteil").size(), 8);

    drag(Path("V"), first, Qt::ControlModifier);
    EXPECT_THAT(childTexts({}), ElementsAre("Variante : Variante 1", "Variante : V"));
    // V is now the second variant, and its building node must still be open after the move.
    EXPECT_TRUE(view().GetRootNode()->child(1)->child(0)->isExpanded());
}

TEST_F(VariantsTree, AnotherButtonGivesUpADragAndTheKeysWorkAgain) {
    for (const char* name : {"C", "B", "A"})
        create({"V", name});
    show(window(), {1272, 1100});
    const Path source = facade("V", "A");
    select(source);
    view().setFocus();
    const QPoint from = view().visualItemRect(view().FindNodeFromIndex(source)).center();
    const QRect row = view().visualItemRect(view().FindNodeFromIndex(facade("V", "C")));
    const QPoint to(row.center().x() + 20, row.bottom());
    QTest::mousePress(view().viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, view().mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(view().viewport(), &move);
    // Makes sure that a drag is under way; without one the checks below would pass for no reason.
    ASSERT_EQ(view().viewport()->cursor().shape(), Qt::DragCopyCursor);
    // The menu that the right button opens takes the left button's release.
    QMouseEvent right(QEvent::MouseButtonPress, to, view().mapToGlobal(to), Qt::RightButton,
                      Qt::LeftButton | Qt::RightButton, {});
    // The event names the right button as the one pressed and both as held, as when a second
    // button goes down in the middle of a drag.
    QApplication::sendEvent(view().viewport(), &right);
    settle();
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    settle();
    EXPECT_EQ(view().viewport()->cursor().shape(), Qt::ArrowCursor);

    ui().answers = {Answer::No};
    view().setFocus();
    press(Qt::Key_Delete);
    EXPECT_EQ(ui().shown(), "Wollen Sie die Bauteile 'A'\r\nwirklich unwiderruflich löschen?");
    // The late release of the left button must not drop anything, as the drag is already over; the
    // unchanged order below shows it.
    QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, to);
    settle();
    EXPECT_THAT(childTexts(Path("V", evGebaeude)), ElementsAre("Bauteile : A", "Bauteile : B", "Bauteile : C"));
    EXPECT_EQ(selected(), source);
}

TEST_F(VariantsTree, AStrandGoesOnlyToAPlantOfItsKind) {
    create({"V"});
    create({.m_sVariante = "Variante 1", .m_sHeizung = "EG"});
    const Path strand("Variante 1", evStrangH, "EG");
    drag(strand, Path("V", evAnlageTW), Qt::ControlModifier);
    EXPECT_THAT(stored("EV_Strang"), ElementsAre("Variante 1|H|EG"));
    drag(strand, Path("V", evAnlageH), Qt::ControlModifier);
    EXPECT_THAT(stored("EV_Strang"), ElementsAre("V|H|EG"));

    pressOn(Path("V", evStrangH, "EG"), Qt::Key_C);
    const NextDialog dialog = answering("OG");
    // A heating strand pasted on the ventilation plant is turned down before a name is asked for,
    // so the sign of refusal is a dialog that never opens.
    pressOn(Path("Variante 1", evAnlageL), Qt::Key_V);
    EXPECT_FALSE(dialog.opened());
}

TEST_F(VariantsTree, AVentilationStrandGoesOnlyToAVariantWithAVentilationSystem) {
    // "Variante 1" is ventilated through its windows: choosing that drops a variant's ventilation strands, and none
    // is made there.
    create({"Abluft"});
    put(data().Variante(), {"Abluft"}, {{"eLuftAnlage", energycalc::EV_AbluftAnlage}});
    create({"Zentral"});
    // The system has to be set before the next line creates the strand, since a variant without
    // one gets no ventilation strand.
    put(data().Variante(), {"Zentral"}, {{"eLuftAnlage", energycalc::EV_ZuUndAbluftAnlage}});
    create({.m_sVariante = "Zentral", .m_sLueftung = "Zuluft"});
    const Path strand("Zentral", evStrangL, "Zuluft");
    view().setFixedHeight(640);  // room for the strand and both plants

    pressOn(strand, Qt::Key_C);
    // Pasting is tried on the plant and on the variant itself, since either could lead to the same
    // place.
    for (const Path& target : {Path("Variante 1", evAnlageL), first}) {
        const NextDialog copy = answering("Kopie");
        pressOn(target, Qt::Key_V);
        EXPECT_FALSE(copy.opened()) << target.kind();
    }
    // Once as a copy and once as a move. Both values are spelled out as Qt::KeyboardModifiers
    // because the elements of a braced list in a range-for must have one type.
    for (const Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        const NextDialog copy = answering("Kopie");
        drag(strand, Path("Variante 1", evAnlageL), keys);
        EXPECT_FALSE(copy.opened());
    }

    // A variant with any ventilation system takes it.
    {
        const NextDialog copy = answering("Kopie");
        pressOn(Path("Abluft", evAnlageL), Qt::Key_V);
        EXPECT_TRUE(copy.opened());
    }
    // The name is free in "Abluft", where only "Kopie" exists, so the strand keeps it. The plant
    // record of "Zentral" stays even though its last strand has left.
    drag(strand, Path("Abluft", evAnlageL), Qt::ControlModifier);
    EXPECT_THAT(stored("EV_Strang"), ElementsAre("Abluft|L|Kopie", "Abluft|L|Zuluft"));
    EXPECT_THAT(stored("EV_Anlage"), ElementsAre("Abluft|L", "Zentral|L"));
}

TEST_F(VariantsTree, ACopyOutlivesTheWindowOfAnotherFileAndGoesWithItsOwn) {
    const applib::ModuleFile other{"EV", testing_support::tempPath("Zweit.zq3"), "Zweit"};
    // The folder has to exist before the two files are created in it.
    QDir().mkpath(other.sProjectPfad);
    partscalc::createExampleFile(other.sProjectPfad + "/Zweit_BT.zq3");
    energycalc::createModuleFile(other.path());
    pressOn(first, Qt::Key_C);
    { const OpenedWindow closed(other, features()); }
    {
        // Another file's window has come and gone since the copy was taken, and pasting on the
        // project node must still work.
        const NextDialog copy = answering("Kopie");
        pressOn(Path(), Qt::Key_V);
        EXPECT_TRUE(copy.opened());
    }
    EXPECT_EQ(selected(), Path("Kopie"));

    // Its records cannot be read once their file is closed.
    const OpenedWindow second(other, features());
    // Closes the file that the copied records belong to. From here on the test goes through
    // second.main, not through the fixture's window() and tree().
    opened.reset();
    CVariantenTree_t_& otherTree = second.main->infoPane().GetVariantenTree();
    second.main->infoPane().setCurrentIndex(CEVUCTInfo::VariantsTab);
    otherTree.SelectNode(Path());
    settle();
    otherTree.view().setFocus();
    const NextDialog copy = answering("Kopie");
    press(Qt::Key_V);
    EXPECT_FALSE(copy.opened());
}

TEST_F(VariantsTree, TheStepBarWalksAllNodesInReadingOrder) {
    showTree();
    // Starts with the variant closed, so the walk has to go through nodes that are not visible at
    // first.
    view().FindNodeFromIndex(first)->setExpanded(false);
    const auto walk = [&](const char* button) {
        QStringList texts;
        // Seven nodes follow the project, so the eighth step has nowhere to go and repeats the
        // last text. The way back ends on the project twice for the same reason.
        for (int step = 0; step < 8; ++step) {
            // Each step recalculates, and its messages cover the tree with its buttons.
            showTree();
            click(window(), button);
            texts << view().currentItem()->text(0);
        }
        return texts.join(',');
    };
    EXPECT_EQ(walk("weiter >>"),
              "Variante : Variante 1,Gebäude,Bauteile : Bauteile,Anlage,Trinkwasser,Lüftung,Heizung,Heizung");
    EXPECT_EQ(
        walk("<< zurück"),
        "Lüftung,Trinkwasser,Anlage,Bauteile : Bauteile,Gebäude,Variante : Variante 1,Projekt : Haus,Projekt : Haus");

    // Qt emits activated() only when a user picks an entry, not on setCurrentIndex(), so the
    // signal is raised directly.
    Q_EMIT control<QComboBox>(window(), "zqStepList").activated(7);
    EXPECT_EQ(selected(), Path("Variante 1", evAnlageTW));
}

TEST_F(VariantsTree, WhatIsGoneLeadsToTheNearestNodeThatIsThere) {
    // Case and trailing blanks do not count, so the variant is found; the missing facade leads up
    // to its building node.
    select(facade("variante 1  ", "Fehlt"));
    EXPECT_EQ(selected(), Path("Variante 1", evGebaeude));
    select(Path("Fehlt", evAnlageH));
    EXPECT_EQ(selected().kind(), evProjekt);

    select(facade("Variante 1", "Bauteile"));
    // The selected row disappears inside the closed variant, and the selection moves up to that
    // variant.
    view().FindNodeFromIndex(first)->setExpanded(false);
    EXPECT_EQ(selected(), first);
    // Closing the selected node itself shows its page again.
    view().FindNodeFromIndex(first)->setExpanded(true);
    QSignalSpy clicks(&tree(), &CVariantenTree_t_::NodeClick);
    view().FindNodeFromIndex(first)->setExpanded(false);
    EXPECT_EQ(clicks.size(), 1);

    select(Path("Variante 1", evAnlageH));
    // This requirement leaves the plants node without children, so the selected heating node is
    // gone after the refresh and its parent takes over.
    put(data().Projekt(), {1}, {{"eAnforderung", energycalc::EV_NiedrigeTemperatur}});
    data().UpdateTree();
    EXPECT_EQ(selected(), Path("Variante 1", evAnlage));
    EXPECT_EQ(view().currentItem()->childCount(), 0);

    ui().answers = {Answer::Yes};
    pressOn(first, Qt::Key_Delete);
    EXPECT_EQ(selected().kind(), evProjekt);
    EXPECT_THAT(messages(), IsEmpty());
    ui().answers = {Answer::Yes};
    // Needed together with the answer above: with no variant left, the call first asks and then
    // opens the dialog for a new one.
    const NextDialog dialog = answering("Neu");
    tree().gotoFirstVariante();
    EXPECT_EQ(data().Variante()->text("Variante"), "Neu");
}

TEST_F(VariantsTree, GoingToAVariantsFacadesOpensItAndSelectsItsBuildingWithoutReportingIt) {
    create({.m_sVariante = "V2", .m_sFassade = "Nord"});
    const Path building("V2", evGebaeude);
    const struct {
        Path from;
        QString variant;
        Path to;
    } cases[] = {
        {Path(), "v2 ", building},
        {facade("V2", "Nord"), "V2", building},
        {facade("Variante 1", "Bauteile"), "V2", building},
        // On the variant's building or plants node, the selection stays.
        {building, "V2", building},
        {Path("V2", evAnlage), "V2", Path("V2", evAnlage)},
        {first, "Fehlt", first},
    };
    for (const auto& [from, variant, to] : cases) {
        select(from);
        // Closing V2 first means that this case also shows the variant being opened; in the others
        // it is open already.
        if (from.kind() == evProjekt)
            view().FindNodeFromIndex(Path("V2"))->setExpanded(false);
        // Created afresh in each round and after select(), so that a report caused by the
        // preparation is not counted.
        QSignalSpy clicks(&tree(), &CVariantenTree_t_::NodeClick);
        tree().GotoVarianteFassade(variant);
        EXPECT_EQ(selected(), to) << from.variant().toStdString() << " " << from.kind();
        EXPECT_EQ(clicks.size(), 0);
    }

    // The page has not followed, so the next refresh reports the node.
    select(first);
    tree().GotoVarianteFassade("V2");
    QSignalSpy clicks(&tree(), &CVariantenTree_t_::NodeClick);
    tree().UpdateTree();
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.front().front().value<Path>(), building);
}

TEST_F(VariantsTree, AStepToWhatIsMissingStopsAboveItAndTheFirstFacadeIsOfferedWhereThereIsNone) {
    QSignalSpy clicks(&tree(), &CVariantenTree_t_::NodeClick);
    const Path bauteile = facade("Variante 1", "Bauteile");
    select(first);
    // Selecting the variant may have been reported too; only what the call below reports is of
    // interest.
    clicks.clear();
    tree().gotoFirstFassade();
    EXPECT_EQ(selected(), bauteile);
    EXPECT_EQ(clicks.size(), 1) << "the page follows";
    EXPECT_EQ(ui().shown(), "");

    ui().answers = {Answer::Yes};
    pressOn(bauteile, Qt::Key_Delete);
    // Deleting asked its own question, which would otherwise be taken for a message of the step.
    ui().messages.clear();
    const auto chooseStep = [this](const char* text) {
        auto& steps = control<QComboBox>(window(), "zqStepList");
        Q_EMIT steps.activated(steps.findText(text));
        settle();
    };
    // The step ends at the nearest node that is there, as it does for a facade of another name.
    chooseStep("Didiraz");
    EXPECT_THAT(ui().messages, IsEmpty());
    EXPECT_EQ(selected(), Path("Variante 1", evGebaeude));

    // Going to the first facade asks; accepted, the new-element dialog names the variant.
    ui().answers = {Answer::Yes};
    {
        const NextDialog dialog([](QDialog& made) {
            EXPECT_EQ(control<QLineEdit>(made, "zqtbVariante").text(), "Variante 1");
            type("Nord");
            press(Qt::Key_Return);
        });
        // Starts from the project, so the call has to find the variant itself; the dialog then
        // shows it filled in.
        select(Path());
        tree().gotoFirstFassade();
    }
    ASSERT_EQ(ui().messages.size(), 1U);
    // The reference stays valid only until the list is cleared further down.
    const core::Message& asked = ui().messages.front();
    EXPECT_EQ(asked.text, "Diese Variante enthält kein Didiraz.\r\nWollen Sie ein Didiraz anlegen?");
    EXPECT_EQ(asked.icon, core::Icon::Question);
    EXPECT_EQ(asked.buttons, core::Buttons::YesNo);
    EXPECT_EQ(asked.title, "Talvero");
    EXPECT_EQ(selected(), facade("Variante 1", "Nord"));
    EXPECT_THAT(stored("EV_Fassade"), ElementsAre("Variante 1|Nord"));

    // In a project without a variant the step stays on the project.
    ui().answers = {Answer::Yes};
    pressOn(first, Qt::Key_Delete);
    ui().messages.clear();
    chooseStep("Didiraz");
    EXPECT_THAT(ui().messages, IsEmpty());
    EXPECT_EQ(selected().kind(), evProjekt);
}

}  // namespace
}  // namespace energymod
