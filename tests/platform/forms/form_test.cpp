/*
 * Builds forms and dialogs from panels, shows them and checks their layout, their fields and how a
 * dialog closes. layoutFaults() returns its findings as a list of texts, and the tests compare the
 * whole list, so an extra fault fails them as well as a missing one. The checker itself is tested
 * on windows with faults built in, and labels are measured without being shown.
 */
#include "platform/forms/form.h"
#include "platform/grid/view/grid_view.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

namespace forms {
namespace {

using namespace testing_support;
using testing::ElementsAre;

// Puts the kinds of control a form can hold into one panel, so that a single look at the layout
// covers how they stand together. beside() puts the next control on the row of the one before it,
// so it has to follow that control directly.
void addEverything(Panel body) {
    auto [left, right] = body.columns();
    auto volume = left.group("Beheiztes Luftvolumen");
    volume.numberEdit("Brutto-Volumen V<sub>e</sub>", "m³")->setNumber(612.5, 2);
    volume.beside().toolButton({}, "Berechnen", {});
    volume.result("Netto-Volumen V", "Wh/(m³K)")->setNumber(465.5, 2);
    volume.beside().checkBox("manuell");
    auto operation = left.group("Betrieb");
    operation.combo("Überwiegend beheizt durch:", {{0, ">= 70% Wärme aus Kraft-Wärme-Kopplung"}});
    setLocked(operation.combo("Gesperrt", {{0, "Heizkessel"}}), true);
    operation.edit("Bezeichnung", "Haus A");
    operation.textArea("Bemerkung", 3);
    operation.checkBox("Nachtabschaltung");
    auto kind = right.group("Bauart");
    kind.options({{1, "leicht"}, {2, "schwer"}});
    kind.separator();
    kind.numberEdit("Eine sehr lange Beschriftung, die in einer Zeile keinen Platz findet und deshalb umbricht", "K");
    // The first heading is empty because it stands over the row captions. Each line then fills two
    // columns, "Heizung" by result() and "Wasser" by beside().
    auto table = right.group("Verluste").table({"", "Heizung", "Wasser"});
    for (const char* line : {"Verteilung", "Speicherung"}) {
        table.result(line);
        table.beside().result({}, "kWh");
    }
    body.note("<b>Hinweis:</b>\nV < 100 m³ gilt als geringes Volumen.");
    auto first = body.tab("Bauteile");
    first.tree({"Name", "Fläche"});
    auto buttons = first.row();
    buttons.button("Neu", {});
    buttons.stretch();
    buttons.button("Löschen", {});
    body.tab("Bild").picture();
}

TEST(Form, StaysTidyWhenLargeAndWhenTooSmall) {
    Form form;
    addEverything(form.body());
    show(form, {1100, 720});
    expectTidy(form, "panel_large");
    // Too small a window scrolls, and that is all.
    show(form, {420, 300});
    settle();
    // Exactly one fault is allowed: at this size controls may be out of view, but none may be
    // clipped or overlap.
    EXPECT_THAT(layoutFaults(form), ElementsAre(HasText("scrolls sideways")));
}

TEST(Form, CaptionAndUnitGoWithTheirFieldAndItsRowCloses) {
    Form form;
    auto group = form.body().group("Maße");
    LineEdit* width = group.numberEdit("Breite", "m");
    LineEdit* height = group.numberEdit("Höhe", "m");
    show(form, {400, 300});
    const int firstRow = width->y();

    // The field is disabled on its own while its group is disabled too. When the group is enabled
    // again the field must stay disabled, and its caption must follow the field and not the group;
    // the caption of the other field comes back.
    group.setEnabled(false);
    width->setEnabled(false);
    group.setEnabled(true);
    EXPECT_FALSE(captionOf(width)->isEnabled());
    EXPECT_TRUE(captionOf(height)->isEnabled());
    width->setEnabled(true);
    EXPECT_TRUE(unitLabelOf(width)->isEnabled());

    width->hide();
    settle();
    EXPECT_FALSE(captionOf(width)->isVisible() || unitLabelOf(width)->isVisible());
    // The second field moves up to where the first one stood, so the hidden row leaves no gap.
    EXPECT_EQ(height->y(), firstRow);
}

TEST(Form, ANumberFieldReadsATypographicMinusAndRefusesWhatIsNoNumber) {
    Form form;
    LineEdit* width = form.body().group("Maße").numberEdit("Breite", "m");
    show(form);
    // The minus sign U+2212 and the en dash U+2013 count as a minus, the em dash U+2014 does not.
    // The comma is the decimal sign, so "-2,5" reads as -2.5.
    const struct {
        const char16_t* typed;
        std::optional<double> read;
    } cases[] = {{u"\u22122,5", -2.5}, {u"\u20132,5", -2.5}, {u"-2,5", -2.5}, {u"\u20142,5", std::nullopt}};
    for (const auto& [typed, read] : cases) {
        width->clear();
        width->setFocus();
        for (const QChar key : QString::fromUtf16(typed)) {
            // The event carries the character as text with no key code, since the dashes have no
            // key of their own. Going through key events tests what typing does, which setting the
            // text would pass by.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            QApplication::sendEvent(width, &press);
        }
        // Holds for the em dash as well: it stays in the field, and only number() comes back
        // empty.
        EXPECT_EQ(width->text(), QString::fromUtf16(typed)) << "nothing typed is dropped";
        EXPECT_EQ(width->number(), read) << width->text().toStdString();
    }
}

TEST(Form, ALockedListKeepsItsValue) {
    Form form;
    ComboBox* combo = form.body().combo("Art", {{4, "a"}, {7, "b"}});
    show(form);
    setLocked(combo, true);
    // Nothing was chosen, so the list stands at its first entry, 4. The same key moves it to 7
    // once unlocked, which shows that the lock is what held it.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->value(), 4);
    setLocked(combo, false);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->value(), 7);
}

TEST(Dialog, StaysOpenUntilItsInputIsTaken) {
    struct NameDialog : Dialog {
        NameDialog() : Dialog("Name") {
            // The buttons are added before the field, yet the field must have the focus when the
            // dialog opens.
            addOkCancel();
            addHelp();
            setHelpTopic(this, "PR");
            name = body().edit("Name");
            body().note("Der Name darf nicht leer sein, und dieser Hinweis ist lang genug, um einmal umzubrechen.");
        }
        // Throwing refuses the input: the message is shown and the dialog stays open. Returning
        // true lets it close.
        bool apply() override {
            if (name->text().isEmpty())
                throw core::Error("leer");
            return true;
        }
        LineEdit* name;
    } dialog;

    // Set up before run(), which returns only after the dialog has closed.
    NextDialog user([&](QDialog&) {
        expectTidy(dialog, "dialog");
        EXPECT_TRUE(dialog.name->hasFocus());
        press(Qt::Key_F1);
        // The name is still empty, so this first Return is refused. enter() then types a name and
        // confirms it, which ends run().
        press(Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        enter(*dialog.name, "Tür");
    });
    EXPECT_TRUE(dialog.run());
    EXPECT_THAT(ui().shown(), HasText("leer"));
    EXPECT_THAT(ui().helpTopics, ElementsAre("PR"));
}

TEST(LayoutCheck, FindsClippedOverlappingAndProtrudingControls) {
    // In a window 200 wide, the first label has too little room for its text, the second starts at
    // 10,10 inside the first, and the third reaches from 190 to 210.
    QWidget window;
    (new Label("viel zu lang", &window))->setGeometry(0, 0, 20, 20);
    (new Label("a", &window))->setGeometry(10, 10, 20, 20);
    (new Label("b", &window))->setGeometry(190, 50, 20, 20);
    show(window, {200, 100});
    EXPECT_THAT(layoutFaults(window), ElementsAre(HasText("clipped"), HasText("overlap"), HasText("sticks out")));
}

TEST(LayoutCheck, FindsHeadingsCutShortAndFormsThatScrollSideways) {
    // Answers for column headings only, which have negative rows. It is declared before the window
    // and so outlives the grid that reads from it.
    struct Headings : grid::CellSource {
        bool read(grid::Position at, grid::Cell& cell) override {
            if (at.row < 0 && at.col >= 0)
                cell.setText(at.col == 0 ? "Wandschichten-Aufbau (von innen nach aussen)" : "d");
            return true;
        }
    } headings;
    QWidget window;
    auto* table = new grid::GridView(&window);
    table->sheet().setColumnCount(2);
    table->sheet().setRowCount(3);
    table->sheet().setSource(&headings);
    table->sheet().cols().setSize(0, 60);
    table->setGeometry(0, 0, 400, 100);
    auto* area = new QScrollArea(&window);
    auto* page = new QWidget;
    // Wider than the 400 of the scroll area, and a resizable page is not made smaller than its
    // minimum, so it scrolls sideways. With 200 below it fits.
    page->setMinimumSize(500, 50);
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setGeometry(0, 100, 400, 100);
    show(window, {400, 200});
    EXPECT_THAT(layoutFaults(window),
                ElementsAre(HasText("shortened: heading \"Wandschichten"), HasText("scrolls sideways")));

    table->sheet().cols().setSize(0, 320);
    table->redraw();
    page->setMinimumSize(200, 50);
    settle();
    EXPECT_THAT(layoutFaults(window), testing::IsEmpty());
}

TEST(Label, AWrappedTextIsMeasuredAgainAfterAChange) {
    Label label("Ein Hinweis, der über mehrere Zeilen läuft, sobald der Platz knapp wird.");
    label.setWordWrap(true);
    const int narrow = label.heightForWidth(120);
    EXPECT_GT(narrow, label.heightForWidth(600));
    // Asked again after another width, the label must give the height for this width and not its
    // last answer.
    EXPECT_EQ(label.heightForWidth(120), narrow);

    label.setText("Kurz");
    EXPECT_LT(label.heightForWidth(120), narrow);
    label.setText("Ein Hinweis, der über mehrere Zeilen läuft, sobald der Platz knapp wird.");
    // The text is the old one again and only the font differs, so a height remembered by text and
    // width alone would be wrong here.
    label.setBold(true);
    QFont larger = label.font();
    larger.setPointSize(larger.pointSize() * 2);
    label.setFont(larger);
    EXPECT_GT(label.heightForWidth(120), narrow);
    label.setWordWrap(false);
    EXPECT_LT(label.heightForWidth(120), narrow);
}

}  // namespace
}  // namespace forms
