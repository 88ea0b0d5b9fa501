/*
 * Gathers copies and puts them in place together in `commit`. With a home folder they go through
 * one `core::StagingGroup` and are noted in `grouped_`; otherwise each target has its own
 * `core::Staging` in `copies_`. The target's old companions are collected in `obsolete_` on the
 * way and handled in `commit` as well.
 */
#include "projmod/storage/file_batch.h"

#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/store/database.h"
#include "projmod/common/names.h"
#include "projmod/storage/module_files.h"

#include <QDirIterator>

namespace projmod {

FileBatch::FileBatch(const QString& home) : group_(std::in_place, home) {}

FileBatch::~FileBatch() {
    // The copies go first, because `rmdir` takes only empty folders. The newest folder stands at
    // the front of the list, so one made inside another is removed before it.
    copies_.clear();
    for (const QString& folder : madeFolders_)
        QDir().rmdir(folder);
}

QString FileBatch::copy(const QString& source, const QString& target) {
    const QString key = core::pathKey(target);
    if (const auto planned = copies_.find(key); planned != copies_.end())
        return planned->second->path();
    if (const auto planned = grouped_.find(key); planned != grouped_.end())
        return planned->second;
    if (!core::fileExists(source))
        throw core::Error(core::errc::fileNotFound, QString("Die Datei '%1' wurde nicht gefunden.").arg(source));
    if (core::folderExists(target))
        throw core::Error(core::errc::fileAccess, QString("'%1' ist ein Verzeichnis.").arg(target));
    // A database copied without the journal of a change that a stopped program left in it would keep the part of
    // the change already written; opening it first takes the change back.
    store::settleInterruptedChange(source);

    // A template on a write-protected share must still give a file to work in.
    const auto copyTo = [&](const QString& waiting) {
        core::copyPath(source, waiting);
        QFile::setPermissions(waiting, QFile::permissions(waiting) | QFile::WriteOwner);
        return waiting;
    };
    if (group_)
        return grouped_.emplace(key, copyTo(group_->place(target))).first->second;
    // The copy waits beside its target, so the folder must exist before the staging is used.
    if (const QString folder = parentFolder(target); !core::folderExists(folder)) {
        core::makeFolder(folder);
        madeFolders_.prepend(core::resolvePath(folder));
    }
    auto staging = std::make_unique<core::Staging>(target);
    const QString waiting = copyTo(staging->path());
    // Entered only once the copy is complete: if copying throws, the key stays unplanned and
    // `commit` does not meet half a file.
    copies_.emplace(key, std::move(staging));
    return waiting;
}

QString FileBatch::copyModule(const QString& source, const QString& target) {
    const QString waiting = copy(source, target);
    // Comes after `copy`, which without a group has made the target's folder by now;
    // `companionFiles` throws if it cannot list that folder.
    obsolete_ += companionFiles(target);
    for (const QString& companion : companionFiles(source)) {
        // What follows the source's base name is kept: from "Alt_EV.zq3" to "Neu_EV.zq3", the
        // companion "Alt_EVa.zq3" leaves the tail "a.zq3" and becomes "Neu_EVa.zq3".
        const QString tail = fileName(companion).mid(baseName(source).size());
        copy(companion, core::joinPath(parentFolder(target), baseName(target) + tail));
    }
    return waiting;
}

void FileBatch::copyIfMissing(const QString& source, const QString& target) {
    if (core::fileExists(source) && !core::fileExists(target))
        copy(source, target);
}

void FileBatch::commit(const std::function<void()>& carriedOut) {
    if (group_) {
        group_->commit(std::exchange(obsolete_, {}), carriedOut);
        grouped_.clear();
        return;
    }
    // Only renames lie between the first file and the last, so that a kill seldom comes between them.
    for (const auto& [key, staging] : copies_)
        staging->flush();
    for (const auto& [key, staging] : copies_)
        staging->commit();
    madeFolders_.clear();
    // A companion that was replaced by a new copy is on this list too, and must not be deleted
    // again. Its key in `copies_` spares it, so that map is cleared only after the loop.
    for (const QString& path : std::exchange(obsolete_, {}))
        if (!copies_.contains(core::pathKey(path)))
            core::removePath(path);
    copies_.clear();
    if (carriedOut)
        carriedOut();
}

void settleInterruptedChanges(const QString& folder) {
    constexpr QStringView tail = u"-journal";
    // Cuts off the eight characters of the tail: "Haus.zq3-journal" leads to the database
    // "Haus.zq3".
    for (QDirIterator files(core::resolvePath(folder), {"*-journal"}, QDir::Files | QDir::Hidden,
                            QDirIterator::Subdirectories);
         files.hasNext();)
        store::settleInterruptedChange(files.next().chopped(tail.size()));
}

}  // namespace projmod
