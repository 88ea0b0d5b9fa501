/// Every menu of the editor can be worked from the keyboard: within one menu no two entries share a mnemonic, so
/// Alt and a letter trigger an entry instead of only moving between the entries that share it; and every tool of the
/// tool bars stands in a menu, so that the keyboard reaches it.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/mode.h"
#include "example_window.h"
#include "netview/mask_form.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"
#include "platform/core/locale.h"
#include "support/support.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <map>

namespace neteditor {
namespace {

/// The doubled mnemonics of the menu bar or a menu, and those of every menu below it, as "menu: entry, entry".
void doubledMnemonics(const QString& where, const QList<QAction*>& actions, QStringList& doubled) {
    std::map<QString, QStringList> byKey;
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        if (const QKeySequence key = QKeySequence::mnemonic(action->text()); !key.isEmpty())
            byKey[key.toString().toLower()] << action->text();
        if (QMenu* menu = action->menu())
            doubledMnemonics(action->text(), menu->actions(), doubled);
    }
    for (const auto& [key, texts] : byKey)
        if (texts.size() > 1)
            doubled << QStringLiteral("%1 %2: %3").arg(where, key, texts.join(QStringLiteral(", ")));
}

TEST_F(ExampleWindow, NoMenuOfTheWindowGivesOneMnemonicToTwoEntries) {
    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_GE(menus.size(), 3);
    // The menus that must be there, each with its entries, so that an empty walk cannot pass.
    int entries = 0;
    for (QAction* menu : menus)
        entries += menu->menu() ? int(menu->menu()->actions().size()) : 0;
    ASSERT_GT(entries, 20);
    QStringList doubled;
    doubledMnemonics(QStringLiteral("Menüleiste"), menus, doubled);
    EXPECT_TRUE(doubled.isEmpty()) << doubled.join(QStringLiteral("\n")).toStdString();
}

/// The menu reached from the menu bar by these captions, read without their access letters; none when one is missing.
QMenu* menuAt(const QList<QAction*>& bar, const QStringList& path) {
    QList<QAction*> actions = bar;
    QMenu* found = nullptr;
    for (const QString& caption : path) {
        found = nullptr;
        for (QAction* action : actions)
            if (action->menu() && QString(action->text()).remove('&') == caption)
                found = action->menu();
        if (!found)
            return nullptr;
        actions = found->actions();
    }
    return found;
}

// Alt and a letter reach every entry: the drawing tools, the net's commands and the submenus of "Ansicht" included.
TEST_F(ExampleWindow, EveryEntryOfEveryMenuHasAnAccessLetterOfItsOwnThere) {
    const QStringList menus[] = {
        {"Datei"},
        {"Bearbeiten"},
        {"Ansicht"},
        {"Ansicht", "Modus"},
        {"Ansicht", "Projektion"},
        {"Ansicht", "Mausbewegung"},
        {"Ansicht", "Beschriftung bearbeiten"},
        {"Ansicht", "Einfärben nach"},
        {"Zeichnen"},
        {"Netz"},
    };
    QStringList lacking;
    for (const QStringList& path : menus) {
        SCOPED_TRACE(path.join(" > ").toStdString());
        QMenu* menu = menuAt(window.menuBar()->actions(), path);
        ASSERT_NE(menu, nullptr);
        std::map<QString, QStringList> byKey;
        for (QAction* entry : menu->actions()) {
            if (entry->isSeparator())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(entry->text());
            if (key.isEmpty())
                lacking << path.join(" > ") + ": " + entry->text();
            else
                byKey[key.toString().toLower()] << entry->text();
        }
        EXPECT_GE(byKey.size(), 2u);
        for (const auto& [key, texts] : byKey)
            EXPECT_EQ(texts.size(), 1) << key.toStdString() << ": " << texts.join(", ").toStdString();
    }
    EXPECT_TRUE(lacking.isEmpty()) << lacking.join("\n").toStdString();
    // The menu bar's own titles too.
    for (QAction* title : window.menuBar()->actions())
        EXPECT_FALSE(QKeySequence::mnemonic(title->text()).isEmpty()) << title->text().toStdString();

    // The letter does not show in the tools' buttons, whose texts stay the captions.
    for (const char* tool : {"checkNet", "calculate", "startValues"}) {
        auto* action = window.findChild<QAction*>(tool);
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->iconText().contains('&')) << tool;
        EXPECT_FALSE(action->toolTip().contains('&')) << tool;
    }
}

/// The entries of the menus and of every menu below them.
void entriesOf(const QList<QAction*>& actions, QList<QAction*>& entries) {
    for (QAction* action : actions) {
        entries << action;
        if (QMenu* menu = action->menu())
            entriesOf(menu->actions(), entries);
    }
}

TEST_F(ExampleWindow, EveryToolOfTheToolBarsStandsInAMenuAndStartsTheSameThere) {
    QList<QAction*> entries;
    entriesOf(window.menuBar()->actions(), entries);
    QStringList texts;
    for (QAction* entry : entries)
        texts << QString(entry->text()).remove('&');
    QStringList missing;
    int tools = 0;
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        for (QAction* tool : bar->actions()) {
            if (tool->isSeparator())
                continue;
            ++tools;
            // The same action, or the menu's own one of the same name ("Speichern", "Alles zeigen").
            if (!entries.contains(tool) && !texts.contains(QString(tool->text()).remove('&')))
                missing << bar->windowTitle() + ": " + tool->text();
        }
    EXPECT_GT(tools, 40);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral("\n")).toStdString();

    // A drawing mode chosen in the menu is the one its tool starts, and the tool shows it pressed.
    QAction* pump = nullptr;
    for (QAction* entry : entries)
        if (entry->text() == "&Pumpe" && !entry->menu())
            pump = entry;
    ASSERT_NE(pump, nullptr);
    pump->trigger();
    EXPECT_EQ(view().container().currentMode()->getName(), pipecalc::RcMode_Pump);
    EXPECT_TRUE(pump->isChecked());
}

// Two entries that do different things never read alike: "Beschriftung ein/aus" stood for every flag of the net in
// "Ansicht" and, in "Beschriftung bearbeiten", for the tool that switches one element's.
TEST_F(ExampleWindow, NoTwoEntriesOfTheMenusReadAlikeAndTheFlagsEntryTicksTheSettingItSwitches) {
    QList<QAction*> entries;
    entriesOf(window.menuBar()->actions(), entries);
    std::map<QString, QList<QAction*>> byText;
    for (QAction* entry : entries)
        if (!entry->isSeparator() && !byText[QString(entry->text()).remove('&')].contains(entry))
            byText[QString(entry->text()).remove('&')] << entry;
    QStringList alike;
    for (const auto& [text, actions] : byText)
        if (actions.size() > 1)
            alike << text;
    EXPECT_TRUE(alike.isEmpty()) << alike.join(QStringLiteral("\n")).toStdString();

    auto* flags = window.findChild<QAction*>(QStringLiteral("flagsOnOff"));
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(QString(flags->text()).remove('&'), QStringLiteral("Beschriftung anzeigen"));
    ASSERT_TRUE(flags->isCheckable());
    auto* viewMenu = window.findChild<QMenu*>(QStringLiteral("viewMenu"));
    const bool shown = view().container().installationInfo().bVisible;
    for (const bool expected : {!shown, shown}) {
        flags->trigger();
        QMetaObject::invokeMethod(viewMenu, "aboutToShow");
        EXPECT_EQ(view().container().installationInfo().bVisible, expected);
        EXPECT_EQ(flags->isChecked(), expected) << "the tick shows whether the flags are shown";
    }
}

// "Auswahl löschen" shows the key that deletes, as the menu's other commands show theirs; the key deletes once, and
// only where the drawing has the keyboard: in a field of the window it deletes the field's own character.
TEST_F(ExampleWindow, TheEditMenuShowsTheKeyThatDeletesTheSelectionAndItDeletesOnlyInTheDrawing) {
    QList<QAction*> entries;
    entriesOf(window.findChild<QMenu*>(QStringLiteral("editMenu"))->actions(), entries);
    auto* del = window.findChild<QAction*>(QStringLiteral("deleteSelection"));
    ASSERT_NE(del, nullptr);
    ASSERT_TRUE(entries.contains(del));
    EXPECT_EQ(del->shortcut(), QKeySequence(QKeySequence::Delete));

    QApplication::setActiveWindow(&window);
    auto& elements = view().container().elements();
    const auto selectFirstPipe = [&] {
        for (bldmodel::ZqElementsABC_t_* e : elements)
            if (e->getKind() == pipecalc::RcElem_RR) {
                view().container().selected().add(e->getId());
                view().startMode(bldmodel::ZqMode_Select);
                return e->getId();
            }
        return std::uint32_t(0);
    };
    const std::uint32_t pipe = selectFirstPipe();
    ASSERT_NE(pipe, 0u);
    view().setFocus();
    testing_support::ui().messages.clear();
    testing_support::ui().answers.push_back(core::Answer::Yes);
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_EQ(elements.getElem(pipe), nullptr);
    EXPECT_EQ(testing_support::ui().messages.size(), 1u) << "one question for one key";

    const std::uint32_t next = selectFirstPipe();
    auto* form = window.findChild<netview::MaskForm*>();
    ASSERT_NE(form, nullptr);
    form->showElement(next);
    QLineEdit* field = nullptr;
    for (QLineEdit* line : form->findChildren<QLineEdit*>())
        if (!field && line->isEnabled() && !line->isReadOnly() && core::parseNumber(line->text()))
            field = line;
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->setText(QStringLiteral("12"));
    field->setCursorPosition(0);
    testing_support::ui().messages.clear();
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), QStringLiteral("2"));
    EXPECT_NE(elements.getElem(next), nullptr);
    EXPECT_TRUE(testing_support::ui().messages.empty());
}

}  // namespace
}  // namespace neteditor
