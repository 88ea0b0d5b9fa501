/// Every menu of the editor can be worked from the keyboard: within one menu no two entries share a mnemonic, so
/// Alt and a letter trigger an entry instead of only moving between the entries that share it.
#include "example_window.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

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

}  // namespace
}  // namespace neteditor
