/*
 * Checks that what is written to an ini file can be read back, as plain values, as the state of a
 * tree and as the size and focus of a window. The tests share a file by asking tempPath for the
 * same name, so a plain CzqIniManager can inspect or spoil what the tree's manager saved.
 */
#include "applib/ini/window_state.h"

#include "platform/core/files.h"
#include "support/windows.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace applib {
namespace {

using namespace testing_support;

TEST(IniFile, KeepsValuesAndForeignLines) {
    // Lookups ignore case and the blank before a key, and a number ends at its first non-digit:
    // 12x reads as 12.
    core::writeFile(tempPath("a.ini"), "; note\n[start]\n Left = 12x\n[Other]\nk=v\n");
    const CzqIniManager ini(tempPath("a.ini"));
    EXPECT_EQ(ini.GetLong("Start", "LEFT"), 12);
    EXPECT_TRUE(ini.WriteString("Start", "Pfad", "C:\\Bäder, €=1"));
    EXPECT_TRUE(ini.WriteBoolean("Neu", "b", true));
    EXPECT_TRUE(ini.DeleteKey("Start", "Left"));
    EXPECT_TRUE(ini.DeleteSection("other"));
    // Saved lines end in CRLF, true is -1, and each character takes one byte as in Windows-1252.
    // The literal is split because C++ would read the "de" after \xE4 as more hex digits.
    EXPECT_EQ(core::readFile(ini.IniFile), "; note\r\n[start]\r\nPfad=C:\\B\xE4"
                                           "der, \x80=1\r\n[Neu]\r\nb=-1\r\n");

    // Kept as it is, the line break would make "[x]" a section of its own; it comes back as a
    // blank.
    EXPECT_TRUE(ini.WriteString("Start", "Modul", "/home/Łukasz\n[x]"));
    EXPECT_EQ(ini.GetString("Start", "Modul"), "/home/Łukasz [x]");
    EXPECT_EQ(ini.GetString("Start", "Pfad"), "C:\\Bäder, €=1");
    EXPECT_EQ(ini.GetLong("Start", "Left", -5), -5);
}

TEST(IniFile, ReportsWhatItCannotDo) {
    EXPECT_FALSE(CzqIniManager(tempPath("missing/a.ini")).WriteLong("s", "k", 1));
    EXPECT_THAT(errorOf([] { CzqIniManager().GetLong("", ""); }).description(),
                HasText("Ini-File noch nicht angegeben"));
}

void fill(QTreeWidget& tree) {
    auto* a = new QTreeWidgetItem(&tree, {"A"});
    new QTreeWidgetItem(a, {"A1"});
    new QTreeWidgetItem(new QTreeWidgetItem(a, {"A2"}), {"A2x"});
    new QTreeWidgetItem(new QTreeWidgetItem(&tree, {"B"}), {"B1"});
}

TEST(WindowState, ATreeComesBackAsItWasLeft) {
    const CControlIniManager manager(tempPath("a.ini"));
    QTreeWidget before, after;
    fill(before);
    fill(after);
    before.topLevelItem(0)->setExpanded(true);
    before.topLevelItem(0)->child(1)->setExpanded(true);
    before.setCurrentItem(before.topLevelItem(0)->child(1)->child(0));
    ASSERT_TRUE(manager.SaveTreeView(before, "Baum"));
    // The path counts from 1 at each level: A, its second child A2, then A2x.
    EXPECT_EQ(CzqIniManager(tempPath("a.ini")).GetString("Baum", "SelectedItem"), "1;2;1");

    manager.LoadTreeView(after, "Baum");
    EXPECT_EQ(after.currentItem()->text(0), "A2x");
    EXPECT_FALSE(after.topLevelItem(1)->isExpanded());

    // A has only two children, so the path 1;4 leads nowhere.
    CzqIniManager(tempPath("a.ini")).WriteString("Baum", "RootNodes", "1,1;4");
    EXPECT_THAT(errorOf([&] { manager.LoadTreeView(after, "Baum"); }).description(), HasText(" Key RootNodes"));
}

TEST(WindowState, AWindowReopensWithItsSizeAndFocus) {
    CFPMFormPropertiesManager manager;
    for (const bool first : {true, false}) {
        QWidget form;
        form.setObjectName("frmTest");
        new QLineEdit(&form);
        // Created second, this field has the focus on reopening only if the manager restored it.
        auto* second = new QLineEdit(&form);
        second->setObjectName("second");
        manager.SetForm(form);
        errorOf([&] { manager.SetForm(form); });
        show(form);
        if (first) {
            form.resize(333, 222);
            second->setFocus();
        }
        EXPECT_EQ(form.size(), QSize(333, 222));
        EXPECT_EQ(form.focusWidget(), second);
        form.close();
    }
}

}  // namespace
}  // namespace applib
