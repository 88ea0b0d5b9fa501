/// Several files that are to appear together. Each is copied beside its target first, so that a full disk or
/// an unreadable source changes nothing.
#pragma once

#include "platform/core/files.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace projmod {

class FileBatch {
public:
    FileBatch() = default;
    /// All targets lie below `home`, and appear all or none even if the program is stopped: see `core::StagingGroup`.
    explicit FileBatch(const QString& home);
    /// Without `commit`, takes away the copies and the folders made for them.
    ~FileBatch();

    /// Answers where the copy waits; it may be changed there. Of two copies for one target the first counts.
    QString copy(const QString& source, const QString& target);
    /// The same for a module file with its companions, which take the target's name. The target's own go.
    QString copyModule(const QString& source, const QString& target);
    /// Copies if the source exists and the target does not.
    void copyIfMissing(const QString& source, const QString& target);

    /// `carriedOut` runs once every file is in place, before what is left of a group is tidied away.
    void commit(const std::function<void()>& carriedOut = {});

private:
    std::optional<core::StagingGroup> group_;
    std::map<QString, QString> grouped_;                        ///< where each copy waits in `group_`, by the same key
    std::map<QString, std::unique_ptr<core::Staging>> copies_;  ///< by the target's `core::pathKey`
    QStringList obsolete_;
    QStringList madeFolders_;
};

/// Takes back what stopped programs left unfinished in the databases of `folder` and its subfolders, so that a copy
/// of the folder, or of what a listing of it names, holds only what was committed and no journal.
void settleInterruptedChanges(const QString& folder);

}  // namespace projmod
