/// Packing a project into "<name>.zqz": its files at the root, and catalogues in the folder "Katalog".
#pragma once

#include <QStringList>

namespace projmod {

class Services;
class TreeAccess;

struct ZipChoices {
    QString sSelZipFolder;
    QStringList dicSelModulFiles{};  ///< file names
    bool bZipFullProj = false;       ///< every file directly in the project folder
    QStringList dicSelCats{};        ///< module codes
    bool bZipDXF = false;
    bool bDBBereinigen = false;  ///< compact the project's databases first
    bool bDBBereinigenStandKat = false;
    bool bMeltCat = false;  ///< reduce the packed catalogues to what the packed module files use
};

QString archivePath(const QString& sProjectFolder, const QString& sZipFolder);

/// True if the archive was written; it is then selected in the tree. An older one stays until then.
/// Shows its refusals and failures itself.
bool DoZipProject(Services& services, TreeAccess& tree, const QString& sProjectFolder, const ZipChoices& choices);

}  // namespace projmod
