// Random typing through the number fields and cells of the components window on the example project, with input
// proposals present: the keys give what they give without the proposals.
#include "random_walk.h"
#include "uikit/typing_walk.h"

namespace partsmod_tests {
namespace {

class TypingWalkTest : public RandomWalk {
protected:
    /// A click on a group, an element, "Editieren", "Aufbau" or a page of the editor shown. Typing needs the
    /// editing mode, which is switched on first when it is off.
    std::string wander(TypingWalk& walk) {
        std::string done;
        if (!control().state().editing) {
            clickButton("Editieren");
            done = "click \"Editieren\", ";
        }
        switch (walk.any(4)) {
        case 0: {
            auto& tree = testing_support::control<QTreeWidget>(*main, "tvwGruppen");
            QTreeWidgetItem* item = tree.topLevelItem(walk.any(tree.topLevelItemCount()));
            if (item == tree.currentItem())
                return done + "stay on the group " + item->text(0).toStdString();
            tree.scrollToItem(item);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
            settle();
            return done + "click the group " + item->text(0).toStdString();
        }
        case 1: {
            uikit::Grid& grid = elements();
            const int rows = grid.engine().sheet().rowCount();
            if (rows == 0)
                return done + "no element";
            const int row = walk.any(rows);
            clickCell(grid, 0, row);
            return done + "click the element row " + std::to_string(row);
        }
        case 2:
            if (editorOf(*main))
                return done + "the editor is open";
            clickButton("Aufbau");
            return done + "click \"Aufbau\"";
        default: {
            QWidget* shown = editorOf(*main);
            if (!shown)
                return done + "no editor, no page";
            std::vector<QTabBar*> visible;
            for (QTabBar* bar : shown->findChildren<QTabBar*>())
                if (bar->isVisible())
                    visible.push_back(bar);
            if (visible.empty())
                return done + "no pages";
            QTabBar* bar = visible[static_cast<std::size_t>(walk.any(static_cast<int>(visible.size())))];
            const int tab = walk.any(bar->count());
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            settle();
            return done + "click the tab " + bar->tabText(tab).toStdString();
        }
        }
    }

    TestHost host;
};

TEST_F(TypingWalkTest, ThroughTheExampleProject) {
    walkEachTypingSeed(
        [this]() -> QWidget& {
            freshProject();
            return *main;
        },
        host, [this](TypingWalk& walk) { return wander(walk); });
}

}  // namespace
}  // namespace partsmod_tests
