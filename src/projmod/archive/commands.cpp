#include "projmod/archive/commands.h"

#include "corelib/messages/template.h"
#include "platform/archive/volumes.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "projmod/archive/dialogs.h"
#include "projmod/archive/mail.h"
#include "projmod/archive/unzipping.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/common/services.h"
#include "projmod/common/tree_access.h"

#include <QPointer>

namespace projmod {
namespace {

/// An older archive that a new one replaces, kept beside it with its volumes until `commit` puts them back.
class Older {
public:
    explicit Older(const QString& archive) {
        for (const QString& file : archive::volumesOf(archive)) {
            copies_.push_back(std::make_unique<core::Staging>(file));
            core::copyPath(file, copies_.back()->path());
        }
    }
    /// The archive's own name comes last, so that no set is there before all its volumes are.
    void commit() {
        for (const auto& copy : copies_)
            copy->commit();
    }

private:
    std::vector<std::unique_ptr<core::Staging>> copies_;
};

struct Zipped {
    QString archive;  ///< empty if none was written
    std::shared_ptr<Older> older;
};

Zipped zipSelection(Services& services, TreeAccess& tree, frmZip::Purpose purpose) {
    const QString project = tree.selectedProjectFolder();
    const auto choices = frmZip(purpose).showForm(project, tree.GetPath());
    if (!choices)
        return {};
    const QString archive = archivePath(project, choices->sSelZipFolder);
    Zipped zipped;
    if (purpose == frmZip::Purpose::Mail && core::fileExists(archive)) {
        zipped.older = std::make_shared<Older>(archive);
    }
    if (DoZipProject(services, tree, project, *choices))
        zipped.archive = archive;
    return zipped;
}

void refuseSelection(const TreeAccess& tree, const QString& reason) {
    core::ui().inform(tree.hasSelection() ? reason : messageText(Msg::NothingSelected));
}

}  // namespace

void DoZipCurProjekt(Services& services, TreeAccess& tree) {
    if (tree.selectedProjectFolder().isEmpty())
        return refuseSelection(tree, messageText(Msg::NoProjectNode));
    zipSelection(services, tree, frmZip::Purpose::Archive);
}

void DoUnZipCurProject(TreeAccess& tree) {
    if (tree.selectedKind() != NodeKind::ntZipProject)
        return refuseSelection(tree, messageText(Msg::NoArchiveNode));
    const QString zipFile = tree.GetPath();
    if (const QString project = frmUnZip().showForm(zipFile); !project.isEmpty())
        DoUnZipProject(tree, zipFile, project);
}

void SendEMail(Services& services, TreeAccess& tree) {
    core::guarded("ProjectManagerTree->SendEMail", [&] {
        const bool isArchive = tree.selectedKind() == NodeKind::ntZipProject;
        if (!isArchive && tree.selectedProjectFolder().isEmpty())
            return refuseSelection(tree,
                                   corelib::ConvertMsg("Eine E-Mail kann nur gesendet werden, wenn ein Projekt, "
                                                       "Anlage oder ein@@n@@komprimiertes Projekt ausgewählt ist."));
        if (isArchive)
            return SendEMailByMailClient(tree.GetPath(), services.ZqGlobals().KurzBezBearbeiter());
        const QString chosen = tree.GetPath();
        const Zipped zipped = zipSelection(services, tree, frmZip::Purpose::Mail);
        const QString zipFile = zipped.archive;
        const std::shared_ptr<Older> older = zipped.older;
        if (zipFile.isEmpty())
            return;
        // An archive made for a mail that cannot go would only lie beside the project as a second one, and an older
        // one that it replaced comes back. What was chosen before is chosen again, so that neither the tree nor the
        // window's caption points to it.
        const QPointer<QObject> alive = dynamic_cast<QObject*>(&tree);
        SendEMailByMailClient(zipFile, services.ZqGlobals().KurzBezBearbeiter(),
                              [zipFile, older, chosen, alive, &tree] {
                                  core::guarded("ProjectManagerTree->SendEMail", [&] {
                                      if (older)
                                          older->commit();
                                      else
                                          core::removePath(zipFile);
                                  });
                                  if (!alive)
                                      return;
                                  tree.refreshFolder(parentFolder(zipFile));
                                  tree.RefreshAndSelectPath(chosen);
                              });
    });
}

}  // namespace projmod
