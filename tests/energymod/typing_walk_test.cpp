// Random typing through the number fields and cells of the energy window on the example project, with input
// proposals present: the keys give what they give without the proposals.
#include "example_window.h"
#include "uikit/typing_walk.h"

#include <QTreeWidgetItemIterator>

namespace energymod {
namespace {

using namespace testing_support;

class TypingWalkTest : public ExampleWindow {
protected:
    void SetUp() override {
        ExampleWindow::SetUp();
        tree().ExpandAllNodes();
        show(window());
    }

    /// A click on a node, every other time a strand's, and on a tab of the page shown.
    std::string wander(TypingWalk& walk) {
        ElementTreeView& view = tree().view();
        std::vector<QTreeWidgetItem*> nodes;
        std::vector<QTreeWidgetItem*> strands;
        for (QTreeWidgetItemIterator node(&view); *node; ++node) {
            nodes.push_back(*node);
            if (IsElemVLStrang(ElementTreeView::pathOf(*node).kind()))
                strands.push_back(*node);
        }
        const auto& from = walk.chance(50) && !strands.empty() ? strands : nodes;
        QTreeWidgetItem* node = from[static_cast<std::size_t>(walk.any(static_cast<int>(from.size())))];
        std::string done = "stay on node " + node->text(0).toStdString();
        // A click on the node selected would start to rename it, a moment later, wherever the user types by then.
        if (node != view.currentItem()) {
            view.scrollToItem(node);
            settle();
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(node).center());
            settle();
            done = "click node " + node->text(0).toStdString();
        }
        std::vector<QTabBar*> bars;
        for (QTabBar* bar : window().dataPane().findChildren<QTabBar*>())
            if (bar->isVisible())
                bars.push_back(bar);
        if (bars.empty())
            return done;
        QTabBar* bar = bars[static_cast<std::size_t>(walk.any(static_cast<int>(bars.size())))];
        const int tab = walk.any(bar->count());
        if (!bar->isTabVisible(tab) || !bar->isTabEnabled(tab))
            return done;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        settle();
        return done + ", tab \"" + bar->tabText(tab).toStdString() + "\"";
    }

    TestHost host;
};

TEST_F(TypingWalkTest, ThroughTheExampleProject) {
    walkEachTypingSeed([this]() -> QWidget& { return window(); }, host,
                       [this](TypingWalk& walk) { return wander(walk); });
}

}  // namespace
}  // namespace energymod
