/// Reading, writing and replacing files so that a failure or a crash leaves the old state whole.
/// Paths go through `resolvePath`; failures throw an `Error` that names the file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace core {

QByteArray readFile(const QString& path);

/// Writes beside `path` and renames.
void writeFile(const QString& path, QByteArrayView bytes);
/// The same through a `Staging`, so that what a stopped process left half written carries its process number and
/// is taken away by `removeStoppedStagings` or the next staging in that folder, while another running process keeps
/// its.
void writeFileStaged(const QString& path, const std::function<void(const QString& stagedPath)>& write);
/// The same for content that is streamed. If `write` throws, the old file stays.
void writeFileWith(const QString& path, const std::function<void(QIODevice&)>& write);

/// Whether this user may not write to the file, or nobody is meant to.
bool isWriteProtected(const QString& path);

/// With all its parents.
void makeFolder(const QString& path);
/// A file, a link, or a folder with all in it. What does not exist is no failure.
void removePath(const QString& path);
/// A file or a folder with all in it. An existing `target` is replaced once the copy is complete.
void copyPath(const QString& source, const QString& target);

/// The pattern for a `QTemporaryDir` in `folder` that is to live only while this process runs: its name is `stem`,
/// the machine's tag, the process number and six random characters. Such folders that processes of this machine left
/// there when they were stopped, and which no longer run, are taken away first; those of other machines that share
/// the drive stay.
///
/// The tag is the machine's name, a short digest of the identity the operating system gives the installation, and
/// the space its process numbers count in: two machines of one name, or two containers on one machine, do not take
/// each other's folders. Installations cloned together with that identity count as one machine.
QString processFolderPattern(const QString& folder, const QString& stem);
/// Takes away what `Staging`s of stopped processes of this machine left in `folder`.
void removeStoppedStagings(const QString& folder);

/// A place beside `target` in which its successor, a file or a folder, is built. Unless it is
/// committed, it vanishes and the target stays as it was. What a process that was stopped in the middle left
/// there is taken away by the next staging in the same folder.
class Staging {
public:
    explicit Staging(const QString& target);
    ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    /// Has the target's name, and does not exist yet.
    const QString& path() const { return path_; }
    /// Writes what was built through to the disk, which `commit` does otherwise. Several stagings that are to be
    /// committed together are flushed first, so that little time lies between their commits.
    void flush();
    /// Puts what was built in the target's place, in one step where the file system can.
    void commit();

private:
    QString target_;
    QString folder_;
    QString path_;
    bool flushed_ = false;
};

/// Files that are to appear together under `home`, such as those that an archive adds to a project. They are built
/// in one hidden folder there. `commit` writes down the renames before it makes the first, so that should the
/// process be stopped in the middle, `finishStoppedGroups` carries out the rest. Without `commit` the folder
/// vanishes and nothing under `home` has changed.
class StagingGroup {
public:
    explicit StagingGroup(const QString& home);
    ~StagingGroup();
    StagingGroup(const StagingGroup&) = delete;
    StagingGroup& operator=(const StagingGroup&) = delete;

    /// Where the successor of `target`, a file below `home`, is built. Its folder exists, the file not yet.
    QString place(const QString& target);
    /// Puts every file built in its place, makes the folders they need, then removes the files `obsolete`.
    /// `carriedOut` runs after that and before the group's folder goes; a process stopped in between leaves the
    /// folder, which `finishStoppedGroups` then counts as finished.
    void commit(const QStringList& obsolete = {}, const std::function<void()>& carriedOut = {});

private:
    QString home_;
    QString folder_;
    QStringList placed_;  ///< from `home_`, with `/`
};

struct StoppedGroups {
    int finished = 0;   ///< whose renames had begun, and are now complete
    int takenBack = 0;  ///< that had not begun to rename, and left `home` as it was
};
/// Finishes or takes back the `StagingGroup`s that stopped processes of this machine left in `home`, and takes away
/// their folders.
StoppedGroups finishStoppedGroups(const QString& home);

}  // namespace core
