/*
 * Times how the project tree and the overview page cope with ten times as many projects in a
 * folder. Each body fills a temporary folder before the timed loop and keeps one widget for all
 * iterations. The tree needs nothing but empty project folders, while the overview gets two
 * database files per project. The widget is declared after its folder and so is destroyed before
 * the folder is deleted.
 */
#include "corehub/database/connection.h"
#include "corehub/database/schema.h"
#include "corehub/database/shared_tables.h"
#include "platform/core/files.h"
#include "projmod/pages/overview.h"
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

/// Projects of a project file and a components file each, both with a processing status.
void makeProjects(const QString& folder, int projects) {
    // Only this one database is really created; the projects get copies of it, 4,000 files for
    // 2,000 projects.
    const QString model = folder + "/model.zq3";
    corehub::createDatabase(model, corehub::projectDatabase(), [](corehub::CZqConnection& connection) {
        const corelib::RecordsetPtr status = connection.getTable("Bearbeitungsstand");
        status->seek({1});
        status->setValue("Beginn", core::Date{45000});
        status->setValue("Abgabe", core::Date{45100});
        status->setValue("Tage", 12);
        status->update();
    });
    for (int i = 0; i < projects; ++i) {
        // Project 0 becomes the folder "Haus 0.zq3" with "Haus 0_PR.zq3" and "Haus 0_BT.zq3" in
        // it.
        const QString name = QString("Haus %1").arg(i);
        const QString project = QString("%1/%2.zq3").arg(folder, name);
        core::makeFolder(project);
        for (const char* code : {"PR", "BT"})
            QFile::copy(model, QString("%1/%2_%3.zq3").arg(project, name, code));
    }
    // The model lies beside the projects, in the folder that the overview reads, so it must not
    // stay there.
    QFile::remove(model);
}

/// Reads the status of every module file of every project into the overview's grid.
bench::Body overview(int projects) {
    return [projects](benchmark::State& state) {
        const QTemporaryDir folder;
        makeProjects(folder.path(), projects);
        projmod::ProjUSichtUAlleProj page;
        page.resize(1000, 600);
        page.show();
        for (auto _ : state)
            if (!page.CreateCM(folder.path()))
                state.SkipWithError("nothing shown");
    };
}

const bench::Ratio listingProjects("Tree: list 2,000 : 200 projects", 13, listing(2000), listing(200));
const bench::Ratio overviewProjects("Overview: 2,000 : 200 projects", 13, overview(2000), overview(200));

}  // namespace
