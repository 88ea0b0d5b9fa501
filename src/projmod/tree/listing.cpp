/*
 * Turns mounted volumes, folders and project folders into the entries from which the tree makes
 * its nodes. Names come sorted from one helper, and the later steps keep that order within each
 * group. The kind chosen here decides how a node behaves afterwards, such as whether it can be
 * opened and read in turn.
 */
#include "projmod/tree/listing.h"

#include "applib/modules/module_registry.h"
#include "corelib/project/naming.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "projmod/common/names.h"

#include <QDirIterator>
#include <QStorageInfo>

namespace projmod {
namespace {

using corelib::CPRFunc_t_;
using enum NodeKind;

// Hidden entries are included; the tree itself drops folders with a leading point, unless a sought
// path led through them.
QStringList namesIn(const QString& folder, QDir::Filter kind) {
    QStringList names;
    for (QDirIterator entries(folder, kind | QDir::Hidden | QDir::NoDotAndDotDot); entries.hasNext();) {
        entries.next();
        names << entries.fileName();
    }
    names.sort();  // settles the order of names that differ only in case
    return SortCollection(names);
}

// Volumes mounted in a system folder are left out, but /run/media is exempt from the rule for
// /run: /run/media/x/STICK stays in the list while /run/user/1000 goes.
bool isSystemVolume(const QStorageInfo& volume) {
    static const QStringList systemFolders{"/boot", "/dev", "/etc", "/proc", "/run",
                                           "/snap", "/sys", "/tmp", "/usr",  "/var"};
    const QString root = volume.rootPath();
    const auto holdsRoot = [&](const QString& folder) { return core::isInside(root, folder); };
    return !core::isInside(root, "/run/media") && std::ranges::any_of(systemFolders, holdsRoot);
}

QString titleOf(const QStorageInfo& volume) {
    return (volume.name().isEmpty() ? fileName(volume.rootPath()) : volume.name()) + " (" + volume.rootPath() + ")";
}

// The file system type is tested before the mount point, so a network share mounted below /media/
// gets the network picture, not the removable one.
QString iconOf(const QStorageInfo& volume) {
    const QByteArray type = volume.fileSystemType();
    if (type.startsWith("nfs") || type.startsWith("smb") || type == "cifs" || type == "fuse.sshfs")
        return "drive_network";
    if (type == "iso9660" || type == "udf")
        return "drive_optical";
    return volume.rootPath().contains("/media/") ? "drive_removable" : "drive";
}

// A kind with `m_bMulti` takes each file that bears its code, another kind just the file with the
// expected name. If the listing has not grown by the end, one ntNewModul entry stands for the
// kind.
void addFilesOfKind(Listing& listing, const applib::CZqModulDef& kind, const QStringList& files,
                    const QString& project) {
    const QString icon = applib::moduleIconName(kind.m_sExtension);
    const QString expected = CPRFunc_t_::ModulToFileName(project, kind.m_sExtension);
    const std::size_t before = listing.size();
    for (const QString& file : files) {
        if (kind.m_bMulti && sameName(moduleCodeOf(file), kind.m_sExtension)) {
            listing.push_back({ntModulFile, file, moduleLabel(file), icon});
        } else if (sameName(file, expected)) {
            // The entry keeps the name found on disk, so that the node's path leads to the real
            // file; only the label follows the expected spelling.
            listing.push_back({ntModulFile, file, moduleLabel(expected), icon});
            break;
        }
    }
    if (listing.size() == before)
        listing.push_back({ntNewModul, expected, kind.m_sZqSpecDesc, icon});
}

}  // namespace

Listing listDrives(const QString& projectPath) {
    Listing drives;
    const auto add = [&](const QString& path, const QString& title, const QString& icon) {
        // The first entry for a path wins, so the order of the calls matters: "/" gets its title
        // from its own call and is skipped among the mounted volumes. An empty project path adds
        // nothing.
        if (QFileInfo(path).isDir() && std::ranges::find(drives, path, &NodeEntry::name) == drives.end())
            drives.push_back({ntDrive, path, title, icon});
    };
    add(projectPath, "Projektordner", "folder");
    add(QDir::homePath(), "Persönlicher Ordner", "home");
    add(QDir::rootPath(), "Dateisystem (" + QDir::rootPath() + ")", "drive");
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (!isSystemVolume(volume))
            add(volume.rootPath(), titleOf(volume), iconOf(volume));
    return drives;
}

Listing listFolder(const QString& path) {
    Listing listing;
    for (const QString& name : namesIn(path, QDir::Dirs)) {
        const QString folder = core::joinPath(path, name);
        // With a converted twin beside it the project shows its full name, as both rows would
        // otherwise carry the same text.
        if (hasExtension(name, extension::previousLayout))
            listing.push_back({ntProject, name, hasConvertedTwin(folder) ? name : baseName(name), "project"});
        else if (CPRFunc_t_::IsPathProjectFolder(folder))
            listing.push_back({ntProject, name, baseName(name), "project"});
        else if (hasExtension(name, extension::oldProject))
            listing.push_back({ntOldProject, name, baseName(name), "project_old"});
        else
            listing.push_back({ntFolder, name, name, "folder"});
    }
    for (const QString& name : namesIn(path, QDir::Files))
        if (hasExtension(name, extension::archive))
            listing.push_back({ntZipProject, name, baseName(name), "archive"});

    // A kind's place in this array is its rank. The sort must be stable to keep the names in order
    // within a group; archives, though gathered last, move ahead of old projects.
    static constexpr NodeKind groups[] = {ntFolder, ntProject, ntZipProject, ntOldProject};
    std::ranges::stable_sort(listing, {}, [](const NodeEntry& entry) { return std::ranges::find(groups, entry.kind); });
    return listing;
}

Listing listProject(const QString& path) {
    const QStringList files = namesIn(path, QDir::Files);
    Listing listing;
    for (const applib::CZqModulDef& kind : applib::CZqModulDefs::GetArrayZqModulDefs())
        if (kind.m_bIsVisibleInTree)
            addFilesOfKind(listing, kind, files, baseName(path));

    QStringList odd = files;
    // Keeps the files that have no module code. A file whose code belongs to a kind hidden from
    // the tree gets neither a row nor a mention in the message.
    odd.removeIf([](const QString& file) { return !CPRFunc_t_::IsZqFile(file) || !moduleCodeOf(file).isEmpty(); });
    if (!odd.isEmpty())
        core::ui().warn("Im Projekt\r\n" + path +
                        "\r\nwerden diese Dateien übersprungen, weil ihr Name keine Anlage bezeichnet:\r\n" +
                        odd.join("\r\n"));
    return listing;
}

bool hasConvertedTwin(const QString& path) {
    return hasExtension(path, extension::previousLayout) &&
           core::folderExists(CPRFunc_t_::ProjNameToPath(parentFolder(path), baseName(path)));
}

}  // namespace projmod
