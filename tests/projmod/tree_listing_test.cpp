/*
 * Checks how the tree lists folders, projects and module files, and what the dialogs for folders
 * and names accept. The tests put entries on the disk with make() and compare the texts that
 * listed() returns after reading a folder again, or find nodes by their path. Messages are read by
 * ui().shown(), which is not cleared within a test here, so an expected text covers everything
 * told so far.
 */
#include "corelib/project/environment.h"
#include "platform/core/files.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/dialogs/folder_dialog.h"
#include "projmod/dialogs/name_dialogs.h"
#include "projmod/tree/file_tree.h"
#include "support/windows.h"

namespace projmod {
namespace {

using namespace testing_support;
using testing::ElementsAre;

class TreeListing : public testing::Test {
protected:
    // The order matters: the folder for projects is known only once the environment exists, and
    // the tree can find paths below it only after ShowDrives.
    void SetUp() override {
        corelib::createDefaultEnvironment();
        root = corelib::ZqPaths().ProjectPath();
        tree.ShowDrives(root);
    }

    /// Names that end in a slash become folders.
    void make(const QStringList& names) const {
        for (const QString& name : names) {
            // A file gets the folder it lies in first, so "Haus.zq3/Haus_BT.zq3" also makes the
            // project Haus.zq3.
            core::makeFolder(name.endsWith('/') ? root + '/' + name : parentFolder(root + '/' + name));
            if (!name.endsWith('/'))
                core::writeFile(root + '/' + name, "");
        }
    }

    // The name must exist on the disk, as the node found is used without a check. Entries that
    // only offer a new module get a leading "-", to tell them from real files.
    QStringList listed(const QString& name = {}) {
        Node& node = *tree.FindPathNode(root + '/' + name);
        tree.ShowNodeChilds(node, true);
        QStringList texts;
        for (int i = 0; i < node.childCount(); ++i)
            texts << (node.childNode(i)->kind() == NodeKind::ntNewModul ? "-" : "") + node.childNode(i)->text(0);
        return texts;
    }

    QString root;
    FileTree tree;
};

TEST_F(TreeListing, GroupsAndSortsWhatAFolderHolds) {
    make({"b/", "A.zq3/", "a/", "Ärger/", "old.zqw/", "x.zqz", "note.txt", "P.zq/", "Vorgabe/", ".cache/in/"});
    // Written in lower case although the folder is "Vorgabe", so leaving it out must not depend on
    // case.
    tree.hiddenFolder = root + "/vorgabe";
    // Plain folders come first, sorted without regard to case and with Ä beside A; then the
    // projects A and P, then x.zqz and old.zqw. The text file, the hidden folder and .cache are
    // missing, yet the next line still finds a path inside .cache.
    EXPECT_THAT(listed(), ElementsAre("a", "Ärger", "b", "A", "P", "x", "old"));
    EXPECT_NE(tree.FindPathNode(root + "/.cache/in"), nullptr);
}

TEST_F(TreeListing, ShowsModuleFilesByKindAndSkipsAnOddlyNamedOne) {
    make({"Haus.zq3/Haus_BT.zq3", "Haus.zq3/Keller_BT.zq3", "Haus.zq3/Var2_EV.zq3", "Haus.zq3/var1_ev.zq3",
          "Haus.zq3/Kopie.zq3"});
    // The ending in lower case, var1_ev.zq3, is recognised like the others. "-Rapidval" stands for
    // a kind that has no file here.
    EXPECT_THAT(listed("Haus.zq3").first(4), ElementsAre("EnEV var1", "EnEV Var2", "Didiraz Haus", "-Rapidval"));
    EXPECT_THAT(ui().shown(), HasText("Kopie.zq3"));
}

TEST_F(TreeListing, ListingAgainKeepsTheNodesUpToAFolderThatHasGone) {
    make({"a/deep/", "b/deep/", "d/deep/", "f/deep/"});
    const auto nodeOf = [&](const QString& name) { return tree.FindPathNode(root + '/' + name); };
    // Finding the deeper path has the nodes above it read and opened, which is how a, d and f come
    // to be expanded.
    Node* a = nodeOf("a/deep")->parentNode();
    Node* d = nodeOf("d/deep")->parentNode();
    Node* f = nodeOf("f/deep")->parentNode();
    EXPECT_THAT(listed(), ElementsAre("a", "b", "d", "f"));
    // Compares the nodes themselves, not their texts: listing again must not replace them.
    EXPECT_EQ(nodeOf("a"), a);
    EXPECT_EQ(nodeOf("f"), f);

    // An added folder changes no other node, and the folders keep what they showed.
    make({"e/"});
    EXPECT_THAT(listed(), ElementsAre("a", "b", "d", "e", "f"));
    EXPECT_EQ(nodeOf("d"), d);
    EXPECT_EQ(nodeOf("f"), f);
    EXPECT_TRUE(d->isExpanded());

    // After a folder that has gone, the entries behind it are new and closed; a selection there goes to the new
    // node of the same entry, and only a selection on what has gone goes to the folder listed.
    tree.select(nodeOf("d/deep"));
    core::removePath(root + "/b");
    // From here on d and f must not be used, as the nodes behind the missing b have been replaced;
    // a lies before it and stays valid.
    EXPECT_THAT(listed(), ElementsAre("a", "d", "e", "f"));
    EXPECT_EQ(nodeOf("a"), a);
    EXPECT_TRUE(a->isExpanded());
    const std::vector<Node*> shownD = tree.shownNodes(root + "/d");
    // Just one node for the path: the old one is gone and not left beside the new.
    ASSERT_EQ(shownD.size(), 1U);
    EXPECT_FALSE(shownD.front()->isExpanded());
    EXPECT_EQ(tree.selectedNode(), shownD.front());
    tree.select(shownD.front());
    core::removePath(root + "/d");
    EXPECT_THAT(listed(), ElementsAre("a", "e", "f"));
    EXPECT_EQ(tree.selectedNode()->path(), root);
}

TEST_F(TreeListing, FindsTheAlternativeOrSaysWhatIsMissing) {
    EXPECT_EQ(tree.FindPathNode(root + "/gone", root)->path(), root);
    // A drive that isn't there gives a null pointer even with an alternative, and without a
    // message. Only the call without an alternative, below, says what is missing.
    EXPECT_EQ(tree.FindPathNode("X:\\Projekte", root), nullptr);
    EXPECT_EQ(ui().shown(), "");
    EXPECT_EQ(tree.FindPathNode(root + "/gone"), nullptr);
    EXPECT_THAT(ui().shown(), HasText("Finde den Ordner oder die Datei " + root + "/gone nicht."));
}

TEST_F(TreeListing, OffersToConvertATwinOnlyOnce) {
    make({"P.zq/", "P.zq3/"});
    int offers = 0;
    // Counts the offers and refuses each: the counter is at least 1 when it is compared with 0. As
    // the older project then stays unconverted beside its twin, it is listed with its ending, as
    // "P.zq".
    tree.convertProject = [&](const QString&) { return ++offers == 0; };
    listed();
    EXPECT_THAT(listed(), ElementsAre("P.zq", "P"));
    EXPECT_EQ(offers, 1);
}

TEST_F(TreeListing, TheFolderDialogTakesOnlyFolders) {
    make({"Kunde/Haus.zq3/"});
    const NextDialog user([](QDialog& dialog) {
        expectTidy(dialog, "folder_dialog");
        Node* project = dialog.findChild<FileTree*>()->selectedNode();
        // A project can't be opened in this dialog, so the call has no effect.
        project->setExpanded(true);
        EXPECT_FALSE(project->isExpanded());
        // The first Ok, given on a project, is refused and leaves the dialog open; the second
        // returns Kunde, the folder that holds the project.
        click(dialog, "Ok");
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "Ok");
    });
    EXPECT_EQ(frmSelFolder().showForm(root + "/Kunde/Haus.zq3"), root + "/Kunde");
    EXPECT_EQ(ui().shown(), GetMsg(Msg::NothingIntoProject) + '\n' + GetMsg(Msg::ChooseFolderOrDrive));
}

TEST_F(TreeListing, TheProjectDialogWantsAFreeName) {
    make({"Haus.zq3/"});
    const NextDialog user([](QDialog& dialog) {
        press(Qt::Key_Return);
        // "/" and "?" are dropped, which leaves "haus". That name counts as taken by Haus.zq3,
        // case aside, so the dialog stays open and the "2" makes it "haus2". The first Return,
        // before any typing, is refused without a message.
        type("ha/u?s");
        expectTidy(dialog, "new_project");
        press(Qt::Key_Return);
        type("2");
        press(Qt::Key_Return);
    });
    EXPECT_EQ(frmNewProject::GetProjectPath(root), root + "/haus2.zq3");
    EXPECT_EQ(ui().shown(), GetMsg(Msg::EnteredProjectExists));
}

TEST_F(TreeListing, NamesComeWithoutTheBlanksAroundThem) {
    make({"Haus.zq3/"});
    const NextDialog user([](QDialog& dialog) {
        auto& name = control<QLineEdit>(dialog, "zqtbName");
        // Only blanks is refused silently, "Haus" without its blanks is already taken and causes
        // the single message, and "Garten" is accepted.
        for (const char* typed : {"   ", " Haus ", "  Garten "}) {
            name.setText(typed);
            press(Qt::Key_Return);
        }
    });
    EXPECT_EQ(frmNewProject::GetProjectPath(root), root + "/Garten.zq3");
    EXPECT_EQ(ui().shown(), GetMsg(Msg::EnteredProjectExists));

    for (const auto& ask : std::vector<std::function<QString()>>{
             [] { return frmInput::GetName("Anlagename", "Neuer Anlagenname:", "Plan"); },
             [&] { return frmNewModul::GetModulName(root + "/Haus.zq3", "Plan", true); }}) {
        const NextDialog typing([](QDialog& dialog) {
            // Only the outer blanks go; the one inside "Plan 2" stays.
            control<QLineEdit>(dialog, "zqtbName").setText(" Plan 2  ");
            press(Qt::Key_Return);
        });
        EXPECT_EQ(ask(), "Plan 2");
    }
}

}  // namespace
}  // namespace projmod
