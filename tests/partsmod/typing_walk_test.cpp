// Random typing through the number fields and cells of the components window on the example project, with input
// proposals present: the keys give what they give without the proposals.
#include "random_walk.h"
#include "uikit/typing_walk.h"

#include <chrono>
#include <iostream>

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
    const WalkSize size = typingWalkSize({1, 2}, 40);
    const auto started = std::chrono::steady_clock::now();
    for (const unsigned seed : size.seeds) {
        freshProject();
        TypingWalk walk(*main, host, seed, [this](TypingWalk& walk) { return wander(walk); });
        if (!walk.run(size.steps))
            return;
    }
    std::cout << size.seeds.size() << " seeds, " << TypingWalk::typedInTotal << " typing steps ("
              << TypingWalk::completedInTotal << " left with a completion) in "
              << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count()
              << " s\n";
}

}  // namespace
}  // namespace partsmod_tests
