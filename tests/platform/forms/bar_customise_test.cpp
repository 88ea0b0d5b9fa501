/*
 * Drives the customise dialog and the dropping of commands on tool bars through real widgets and
 * events. The fixture fills a bar, shows it in a main window and opens the dialog, which stays
 * open while a test clicks and reads it. What a test changes is then read back from the dialog's
 * lists and from the tool bars in the window. The last test carries the arrangement as bytes into
 * further windows, which have to start from a bar filled in the same way.
 */
#include "platform/core/locale.h"
#include "platform/forms/bar/bar_view.h"
#include "platform/forms/bar/customise_dialog.h"
#include "support/windows.h"

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QToolBar>

namespace forms {
namespace {

using namespace testing_support;

// Entries are parted by semicolons, also across the seams of the joined literals. The tests find
// buttons and compare titles by these exact spellings, so an entry changed here must be changed in
// the expectations too.
const char* const germanTexts =
    "Anpassen;Symbolleiste;Befehle;Symbolleisten:;Neu...;Umbennen...;Löschen;Zurücksetzen...;Kategorien:;Befehle:;"
    "Beschreibung;Schliessen;Neue Symbolleite;Name der Symbolleiste:;Ok;Abbruch;Symbolleiste umbennen;"
    "Sind Sie sicher, dass Sie die Symbolleiste löschen möchten?;Talvero;"
    "Eine Symbolleiste mit diesem Name existiert bereits. Bitte geben Sie einen anderen Namen ein.;Strg;Umschalt;"
    "Einfg;Entf;Rücktaste;Alt";

// Also called for the bars of the second and third window in the arrangement test, so that a kept
// arrangement meets the same tool and band names there.
void fill(Bar& bar) {
    bar.setLocaleString(germanTexts);
    bar.addTool({.name = "tFile", .caption = "&Datei", .subBand = "bdFile"});
    bar.addTool({.name = "tEdit", .caption = "&Bearbeiten", .subBand = "bdEdit"});
    bar.addTool({.name = "tOpen", .caption = "Ö&ffnen"});
    bar.addTool({.name = "tPrint", .caption = "&Drucken"});
    bar.addTool(
        {.name = "tCopy", .caption = "&Kopieren", .tip = "Kopiert die Auswahl", .shortcut = Qt::CTRL | Qt::Key_C});
    bar.addTool({.name = "tPaste", .caption = "Einfügen", .shortcut = Qt::SHIFT | Qt::Key_Insert});
    bar.addTool({.name = "tDelete", .caption = "Löschen", .shortcut = Qt::Key_Delete});
    bar.addTool({.name = "tUndo", .caption = "Rückgängig", .shortcut = Qt::ALT | Qt::Key_Backspace});
    // Listed in bdFile but not offered, so the category "Datei" counts two commands, tOpen and
    // tPrint, and not three.
    bar.addTool({.name = "tWindow1", .caption = "&1 Haus", .offered = false});
    // Stands in no menu, only on the tool bar "Ansicht", which therefore gets a category of its
    // own. "Standard" gets none, as both its tools are in the menu "Datei" already.
    bar.addTool({.name = "tZoom", .caption = "Zoom"});
    bar.addBand({"bdMenu", "Menü", Band::Kind::MenuBar, {"tFile", "tEdit"}});
    bar.addBand({"bdFile", "Datei", Band::Kind::Popup, {"tOpen", "-", "tPrint", "-", "tWindow1"}});
    bar.addBand({"bdEdit", "Bearbeiten", Band::Kind::Popup, {"tCopy", "tPaste", "tDelete", "tUndo"}});
    bar.addBand({"Standard", "Standard", Band::Kind::ToolBar, {"tOpen", "tPrint"}});
    bar.addBand({"Ansicht", "Ansicht", Band::Kind::ToolBar, {"tZoom"}});
}

struct Customising : testing::Test {
    Customising() {
        fill(bar);
        view.show(bar);
        testing_support::show(window, {900, 500});
        view.customise();
        settle();
    }

    QDialog& dialog() { return control<QDialog>(window, "customise"); }
    QListWidget& list(const char* name) { return control<QListWidget>(dialog(), name); }
    // Goes by the caption the user sees, so after a renaming the bar is found under its new name
    // only. A missing caption throws, which lets callers use the reference unchecked.
    QToolBar& toolBar(const QString& caption) {
        for (QToolBar* shown : view.toolBars())
            if (shown->windowTitle() == caption)
                return *shown;
        throw core::Error("no tool bar " + caption);
    }
    // Lists the tools from first to last, with "-" for a separator as in the bands of fill().
    QStringList toolsOn(const QToolBar& shown) {
        QStringList names;
        for (const QAction* tool : shown.actions())
            names << (tool->isSeparator() ? "-" : tool->objectName());
        return names;
    }
    // The caption must be in the dialog's list, since the first match is taken without a check.
    void chooseBar(const QString& caption) {
        list("toolBars").setCurrentItem(list("toolBars").findItems(caption, Qt::MatchExactly).at(0));
    }
    // Plays a drag from the dialog without the mouse: the payload is the tool's name in UTF-8, and
    // the position counts from the corner of the tool bar. The enter event goes first and must be
    // accepted, as in a real drag, where a refused one is followed by no drop. Settling at the end
    // lets the bar lay out its buttons before leftOf() measures them for the next drop.
    void drop(const QString& tool, QToolBar& onto, QPoint at) {
        QMimeData payload;
        payload.setData(commandFormat, tool.toUtf8());
        QDragEnterEvent arrival(at, Qt::CopyAction, &payload, Qt::LeftButton, {});
        QApplication::sendEvent(&onto, &arrival);
        EXPECT_TRUE(arrival.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &payload, Qt::LeftButton, {});
        QApplication::sendEvent(&onto, &dropped);
        settle();
    }
    // Four pixels left of the button's centre is still on the button but in its left half, where a
    // drop puts the command before it. The tool must already stand on the bar, or there is no
    // widget to measure.
    QPoint leftOf(QToolBar& shown, const QString& tool) {
        return shown.widgetForAction(&bar.tool(tool))->geometry().center() - QPoint(4, 0);
    }

    // The order matters: the view is built from the window, and destruction runs backwards, so the
    // bar goes first, then the view, then the window.
    QMainWindow window;
    BarView view{window};
    Bar bar;
};

TEST_F(Customising, CommandsAreOfferedByMenuWithTheirShortcutsInTheBarsWords) {
    EXPECT_EQ(dialog().windowTitle(), "Anpassen");
    const QTabWidget& pages = control<QTabWidget>(dialog(), {});
    EXPECT_EQ(pages.tabText(0), "Symbolleiste");
    EXPECT_EQ(pages.tabText(1), "Befehle");

    QListWidget& categories = list("categories");
    ASSERT_EQ(categories.count(), 3) << "a category for each menu, and one for the bar with a command of its own";
    EXPECT_EQ(categories.item(0)->text(), "Datei");
    EXPECT_EQ(list("commands").count(), 2) << "no separators and no commands that are not offered";
    EXPECT_EQ(categories.item(2)->text(), "Ansicht");

    // Row 1 is "Bearbeiten". The key names come from the bar's locale string, so Shift+Insert
    // reads "Umschalt+Einfg".
    categories.setCurrentRow(1);
    QStringList shown;
    for (int row = 0; row < list("commands").count(); ++row)
        shown << list("commands").item(row)->text();
    EXPECT_EQ(shown, QStringList({"Kopieren  (Strg+C)", "Einfügen  (Umschalt+Einfg)", "Löschen  (Entf)",
                                  "Rückgängig  (Alt+Rücktaste)"}));
    // No command was clicked: the tip is that of tCopy, the first in the category.
    EXPECT_EQ(control<QLabel>(dialog(), "description").text(), "Kopiert die Auswahl");
    expectTidy(dialog(), "bar_customise_commands");

    // The bars' context menu leads to the dialog in the same words, whatever the program's language.
    const core::Language before = core::language();
    // English holds only while the menu is made and is taken back before the check, as the setting
    // is shared with the tests that follow.
    core::setLanguage(core::Language::English);
    const std::unique_ptr<QMenu> menu(view.makeCustomiseMenu());
    core::setLanguage(before);
    EXPECT_EQ(menu->actions().constLast()->text(), "Anpassen...");
}

TEST_F(Customising, OnlyOwnBarsAreRenamedAndDeletedAndANameIsGivenOnce) {
    chooseBar("Standard");
    const auto enabled = [&](const QString& caption) {
        for (const QPushButton* button : dialog().findChildren<QPushButton*>())
            if (button->text() == caption)
                return button->isEnabled();
        throw core::Error("no button " + caption);
    };
    EXPECT_FALSE(enabled("Umbennen..."));
    EXPECT_FALSE(enabled("Löschen"));
    EXPECT_TRUE(enabled("Zurücksetzen..."));

    // Must stand before the click, which returns only when the dialog it opens has closed; the
    // steps given here run in between.
    const NextDialog naming([&](QDialog& asking) {
        EXPECT_EQ(asking.windowTitle(), "Neue Symbolleite");
        // Differs from "Standard" in case alone and still counts as the same name.
        enter(control<QLineEdit>(asking, "name"), "standard");
        ASSERT_TRUE(asking.isVisible()) << "a name that another bar bears is refused";
        ASSERT_EQ(ui().messages.size(), 1U);
        EXPECT_EQ(ui().messages[0].title, "Talvero");
        EXPECT_THAT(ui().messages[0].text, HasText("existiert bereits"));
        // The blanks around the name are dropped: the bar is found as "Meine" below.
        enter(control<QLineEdit>(asking, "name"), " Meine ");
    });
    click(dialog(), "Neu...");
    EXPECT_TRUE(naming.opened());
    QToolBar& own = toolBar("Meine");
    EXPECT_TRUE(BarView::isOwn(own));
    EXPECT_EQ(list("toolBars").currentItem()->text(), "Meine");
    EXPECT_TRUE(enabled("Umbennen..."));
    EXPECT_FALSE(enabled("Zurücksetzen..."));

    const NextDialog renaming([&](QDialog& asking) {
        EXPECT_EQ(asking.windowTitle(), "Symbolleiste umbennen");
        EXPECT_EQ(control<QLineEdit>(asking, "name").text(), "Meine");
        enter(control<QLineEdit>(asking, "name"), "Eigene");
    });
    click(dialog(), "Umbennen...");
    EXPECT_EQ(own.windowTitle(), "Eigene");
    EXPECT_EQ(list("toolBars").currentItem()->text(), "Eigene");

    // No answer has been set, so the question counts as declined and the two bars of fill() and
    // the own one remain.
    click(dialog(), "Löschen");
    EXPECT_EQ(ui().messages.back().text, "Sind Sie sicher, dass Sie die Symbolleiste löschen möchten?");
    EXPECT_EQ(view.toolBars().size(), 3) << "declined";
    ui().answers = {core::Answer::Yes};
    // Once this is confirmed the bar is gone, and the reference taken above must not be used
    // again.
    click(dialog(), "Löschen");
    EXPECT_EQ(view.toolBars().size(), 2);
    EXPECT_EQ(list("toolBars").count(), 2);
}

TEST_F(Customising, CommandsDroppedOnBarsAreKeptInTheArrangementAndABarIsReset) {
    QToolBar& own = view.addOwnToolBar("Meine");
    settle();
    drop("tCopy", own, own.rect().center());
    // Close to the right edge and behind the last button, so the command is appended.
    drop("tDelete", own, own.rect().bottomRight() - QPoint(2, 2));
    drop("tPaste", own, leftOf(own, "tCopy"));
    EXPECT_EQ(toolsOn(own), QStringList({"tPaste", "tCopy", "tDelete"}));
    QToolBar& standard = toolBar("Standard");
    drop("tUndo", standard, leftOf(standard, "tPrint"));
    // tOpen is on this bar already, so the drop moves it: tOpen, tUndo, tPrint becomes tUndo,
    // tPrint, tOpen.
    drop("tOpen", standard, standard.rect().bottomRight() - QPoint(2, 2));
    EXPECT_EQ(toolsOn(standard), QStringList({"tUndo", "tPrint", "tOpen"})) << "a command stands on a bar once";
    // Hidden before the arrangement is read, because the hidden state has to travel with it.
    own.hide();
    const QByteArray kept = view.arrangement();

    QMainWindow other;
    BarView otherView(other);
    Bar otherBar;
    fill(otherBar);
    otherView.show(otherBar, kept);
    ASSERT_EQ(otherView.toolBars().size(), 3);
    QToolBar& restored = *otherView.toolBars().last();
    EXPECT_EQ(restored.windowTitle(), "Meine");
    EXPECT_TRUE(restored.isHidden());
    EXPECT_EQ(toolsOn(restored), QStringList({"tPaste", "tCopy", "tDelete"}));
    EXPECT_EQ(toolsOn(*otherView.toolBars().first()), QStringList({"tUndo", "tPrint", "tOpen"}));

    // Back to the tools that fill() gave the band, not to those of the arrangement just restored.
    otherView.resetToolBar(*otherView.toolBars().first());
    EXPECT_EQ(toolsOn(*otherView.toolBars().first()), QStringList({"tOpen", "tPrint"}));

    // Damaged, the arrangement is passed over as a whole.
    QByteArray damaged = kept;
    // Flipping one bit changes the byte whatever it held and keeps the length, so the damage shows
    // in the content alone.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 1);
    QMainWindow third;
    BarView thirdView(third);
    Bar thirdBar;
    fill(thirdBar);
    thirdView.show(thirdBar, damaged);
    EXPECT_EQ(thirdView.toolBars().size(), 2);
    EXPECT_EQ(toolsOn(*thirdView.toolBars().first()), QStringList({"tOpen", "tPrint"}));
}

}  // namespace
}  // namespace forms
