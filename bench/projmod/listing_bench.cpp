#include "platform/core/files.h"
#include "projmod/tree/file_tree.h"
#include "support/ratio.h"

#include <QTemporaryDir>

namespace {

/// Opens the folder in a tree that is showing, and refreshes it once.
bench::Body listing(int projects) {
    return [projects](benchmark::State& state) {
        const QTemporaryDir folder;
        for (int i = 0; i < projects; ++i)
            core::makeFolder(folder.filePath(QString("Haus %1.zq3").arg(i)));
        projmod::FileTree tree;
        tree.show();
        for (auto _ : state) {
            tree.ShowDrives(folder.path());
            projmod::Node* node = tree.FindPathNode(folder.path());
            node->setExpanded(true);
            tree.RefreshExpandedNodes(*node);
            tree.scrollToBottom();
        }
    };
}

const bench::Ratio listingProjects("Tree: list 2,000 : 200 projects", 13, listing(2000), listing(200));

}  // namespace
