#include "platform/core/files.h"

#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace core {
namespace {

namespace fs = std::filesystem;

fs::path native(const QString& path) {
    return path.toStdU16String();
}

[[noreturn]] void fail(const QString& path, const char* participle, const QString& reason) {
    throw Error(errc::fileAccess, QString("'%1' kann nicht %2 werden: %3").arg(path, participle, reason));
}

void check(const std::error_code& error, const QString& path, const char* participle) {
    if (error)
        fail(path, participle, QString::fromStdString(error.message()));
}

/// A rename must not reach the disk before the data it publishes.
void flushToDisk(const fs::path& path) {
    std::error_code ignored;
    const fs::file_status status = fs::symlink_status(path, ignored);
    if (fs::is_directory(status)) {
        for (const auto& entry : fs::directory_iterator(path, ignored))
            flushToDisk(entry.path());
    } else if (const int file = fs::is_regular_file(status) ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1;
               file >= 0) {
        ::fsync(file);
        ::close(file);
    }
}

bool exchange([[maybe_unused]] const fs::path& left, [[maybe_unused]] const fs::path& right) {
#ifdef RENAME_EXCHANGE
    return ::renameat2(AT_FDCWD, left.c_str(), AT_FDCWD, right.c_str(), RENAME_EXCHANGE) == 0;
#else
    return false;
#endif
}

/// The machine as it goes into the names of folders: its name, for the reader; a digest of the installation's
/// identity, as machines on a shared drive may bear one name; and the number of the space in which its process
/// numbers count, as two containers on one machine may give the same number to different processes.
QString machineTag() {
    static const QString tag = [] {
        QString machine;
        for (const QChar c : QSysInfo::machineHostName())
            if (c.isLetterOrNumber() && c.unicode() < 128)
                machine += c;
        constexpr qsizetype digestLength = 8;
        const QByteArray identity = QSysInfo::machineUniqueId();
        const QString installation =
            identity.isEmpty()
                ? QString()
                : QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex())
                      .left(digestLength);
        std::error_code unknown;
        const QString space = QString::fromStdString(fs::read_symlink("/proc/self/ns/pid", unknown).string());
        return machine.left(32) + '.' + installation + '.' + space.section('[', 1).section(']', 0, 0);
    }();
    return tag;
}

QString ownPrefix(const QString& stem) {
    return stem + machineTag() + '-';
}

/// The folders in `folder` named with `stem` that processes of this machine left, which no longer run.
QFileInfoList stoppedFolders(const QString& folder, const QString& stem) {
    const QString prefix = ownPrefix(stem);
    QFileInfoList stopped;
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList({prefix + '*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 process = entry.fileName().mid(prefix.size()).section('-', 0, 0).toLongLong(&isNumber);
        if (!isNumber || process <= 0 || process == ::getpid())
            continue;
        // A process that runs, or that belongs to another user, keeps its folders.
        if (isProcessRunning(process))
            continue;
        stopped << entry;
    }
    return stopped;
}

constexpr const char* stagingStem = ".omnivar-";
/// Never matched by the prefix of single stagings, as a machine's tag holds no dash.
constexpr const char* groupStem = ".omnivar-group-";
constexpr const char* groupFiles = "files";
constexpr const char* groupRenames = "renames";
constexpr const char* groupDone = "done";

}  // namespace

QString processFolderPattern(const QString& folder, const QString& stem) {
    for (const QFileInfo& entry : stoppedFolders(folder, stem)) {
        std::error_code ignored;
        fs::remove_all(native(entry.filePath()), ignored);
    }
    return temporaryPattern(folder, ownPrefix(stem) + QString::number(::getpid()) + '-');
}

void removeStoppedStagings(const QString& folder) {
    processFolderPattern(resolvePath(folder), stagingStem);
}

QByteArray readFile(const QString& path) {
    QFile file(resolvePath(path));
    if (!file.exists())
        throw Error(errc::fileNotFound, QString("Die Datei '%1' wurde nicht gefunden.").arg(path));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFile::NoError)
        fail(path, "gelesen", file.errorString());
    return bytes;
}

void writeFile(const QString& path, QByteArrayView bytes) {
    writeFileWith(path, [&](QIODevice& file) { file.write(bytes.data(), bytes.size()); });
}

void writeFileWith(const QString& path, const std::function<void(QIODevice&)>& write) {
    QSaveFile file(resolvePath(path));
    if (!file.open(QIODevice::WriteOnly))
        fail(path, "geschrieben", file.errorString());
    write(file);
    // commit() overlooks a failure of its own last flush.
    if (!file.flush() || !file.commit())
        fail(path, "geschrieben", file.errorString());
}

void writeFileStaged(const QString& path, const std::function<void(const QString& stagedPath)>& write) {
    // A file that may not be written is not replaced either, as with a plain write.
    if (const QFileInfo existing(resolvePath(path)); existing.exists() && !existing.isWritable())
        fail(path, "geschrieben", QString::fromStdString(std::make_error_code(std::errc::permission_denied).message()));
    Staging staging(path);
    write(staging.path());
    staging.commit();
}

bool isWriteProtected(const QString& path) {
    const QFileInfo file(resolvePath(path));
    return !file.isWritable() || !(file.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

void makeFolder(const QString& path) {
    std::error_code error;
    fs::create_directories(native(resolvePath(path)), error);
    check(error, path, "angelegt");
}

void removePath(const QString& path) {
    std::error_code error;
    fs::remove_all(native(resolvePath(path)), error);
    check(error, path, "gelöscht");
}

void copyPath(const QString& source, const QString& target) {
    if (isInside(target, source))
        fail(source, "kopiert", "Das Ziel liegt in der Quelle.");
    Staging staging(target);
    std::error_code error;
    const fs::path from = fs::canonical(native(resolvePath(source)), error);
    check(error, source, "kopiert");
    fs::copy(from, native(staging.path()), fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    check(error, source, "kopiert");
    staging.commit();
}

Staging::Staging(const QString& target) : target_(resolvePath(target)) {
    const QFileInfo info(target_);
    QTemporaryDir folder(processFolderPattern(info.absolutePath(), stagingStem));
    if (!folder.isValid())
        fail(target, "geschrieben", folder.errorString());
    folder.setAutoRemove(false);
    folder_ = folder.path();
    path_ = folder.filePath(info.fileName());
}

Staging::~Staging() {
    std::error_code ignored;
    if (!folder_.isEmpty())
        fs::remove_all(native(folder_), ignored);
}

void Staging::flush() {
    flushToDisk(native(path_));
    flushed_ = true;
}

void Staging::commit() {
    const fs::path fresh = native(path_);
    const fs::path target = native(target_);
    if (!std::exchange(flushed_, false))
        flushToDisk(fresh);

    std::error_code error;
    if (!QFileInfo(target_).isDir() || !QFileInfo(path_).isDir()) {
        fs::rename(fresh, target, error);
    } else if (!exchange(fresh, target)) {
        // Network drives cannot exchange: step the old folder aside, and back if the new one cannot follow.
        const QString aside = path_ + ".old";
        fs::rename(target, native(aside), error);
        check(error, target_, "ersetzt");
        fs::rename(fresh, target, error);
        std::error_code undoError;
        if (error)
            fs::rename(native(aside), target, undoError);
        if (undoError) {
            folder_.clear();
            fail(target_, "ersetzt", QString("Der bisherige Inhalt liegt in '%1'.").arg(aside));
        }
    }
    check(error, target_, "ersetzt");
}

namespace {

/// The renames and removals that a group's journal holds, from `home`.
struct Journal {
    QStringList put;
    QStringList remove;
};

QByteArray journalText(const QStringList& put, const QStringList& remove) {
    QByteArray text;
    for (const QString& path : put)
        text += "put " + path.toUtf8() + '\n';
    for (const QString& path : remove)
        text += "remove " + path.toUtf8() + '\n';
    return text;
}

/// A line that leads out of `home`, or that this program did not write, makes the journal unusable.
std::optional<Journal> readJournal(const QString& file) {
    Journal journal;
    for (const QByteArray& line : readFile(file).split('\n')) {
        if (line.isEmpty())
            continue;
        const qsizetype space = line.indexOf(' ');
        const QString path = QString::fromUtf8(line.mid(space + 1));
        if (space < 0 || !std::ranges::all_of(path.split('/'), isPlainName))
            return std::nullopt;
        if (const QByteArray word = line.left(space); word == "put")
            journal.put << path;
        else if (word == "remove")
            journal.remove << path;
        else
            return std::nullopt;
    }
    return journal;
}

/// Carries out what is left of a journal: a built file that is still there is put in place, a file to be removed
/// that is still there goes.
void carryOut(const QString& folder, const QString& home, const Journal& journal) {
    const QDir built(QDir(folder).filePath(groupFiles));
    for (const QString& path : journal.put) {
        const QString fresh = built.filePath(path);
        if (!QFileInfo::exists(fresh))
            continue;
        const QString target = QDir(home).filePath(path);
        makeFolder(QFileInfo(target).path());
        std::error_code error;
        fs::rename(native(fresh), native(target), error);
        check(error, target, "ersetzt");
    }
    for (const QString& path : journal.remove) {
        std::error_code error;
        fs::remove(native(QDir(home).filePath(path)), error);
        check(error, QDir(home).filePath(path), "gelöscht");
    }
    // Marks the group as finished before its folder goes, which may itself be cut short.
    std::error_code error;
    fs::rename(native(QDir(folder).filePath(groupRenames)), native(QDir(folder).filePath(groupDone)), error);
    check(error, folder, "abgeschlossen");
}

}  // namespace

StagingGroup::StagingGroup(const QString& home) : home_(resolvePath(home)) {
    // Not `processFolderPattern`: a group that a stopped process left may still have to be finished.
    QTemporaryDir folder(temporaryPattern(home_, ownPrefix(groupStem) + QString::number(::getpid()) + '-'));
    if (!folder.isValid())
        fail(home, "geschrieben", folder.errorString());
    folder.setAutoRemove(false);
    folder_ = folder.path();
    makeFolder(QDir(folder_).filePath(groupFiles));
}

StagingGroup::~StagingGroup() {
    std::error_code ignored;
    if (!folder_.isEmpty())
        fs::remove_all(native(folder_), ignored);
}

QString StagingGroup::place(const QString& target) {
    const QString resolved = resolvePath(target);
    if (!isInside(resolved, home_) || pathKey(resolved) == pathKey(home_))
        fail(target, "geschrieben", QString("Die Datei liegt nicht in '%1'.").arg(home_));
    const QString path = QDir(home_).relativeFilePath(resolved);
    const QString fresh = QDir(QDir(folder_).filePath(groupFiles)).filePath(path);
    makeFolder(QFileInfo(fresh).path());
    if (!placed_.contains(path, Qt::CaseInsensitive))
        placed_ << path;
    return fresh;
}

void StagingGroup::commit(const QStringList& obsolete, const std::function<void()>& carriedOut) {
    QStringList remove;
    for (const QString& file : obsolete)
        if (const QString path = QDir(home_).relativeFilePath(resolvePath(file));
            !placed_.contains(path, Qt::CaseInsensitive))
            remove << path;
    flushToDisk(native(folder_));
    // From here on the group is finished, by this process or by the next that looks after `home`.
    writeFile(QDir(folder_).filePath(groupRenames), journalText(placed_, remove));
    const QString folder = std::exchange(folder_, {});
    carryOut(folder, home_, {placed_, remove});
    if (carriedOut)
        carriedOut();
    std::error_code ignored;
    fs::remove_all(native(folder), ignored);
}

StoppedGroups finishStoppedGroups(const QString& home) {
    const QString resolved = resolvePath(home);
    StoppedGroups stopped;
    for (const QFileInfo& entry : stoppedFolders(resolved, groupStem)) {
        const QDir folder(entry.filePath());
        if (folder.exists(groupRenames)) {
            const std::optional<Journal> journal = readJournal(folder.filePath(groupRenames));
            if (!journal)
                throw Error(errc::fileAccess,
                            QString("Die Liste der Umbenennungen in '%1' ist beschädigt; das Verzeichnis bleibt, "
                                    "damit nichts verloren geht.")
                                .arg(entry.filePath()));
            carryOut(entry.filePath(), resolved, *journal);
            ++stopped.finished;
        } else if (folder.exists(groupDone)) {
            ++stopped.finished;
        } else {
            ++stopped.takenBack;
        }
        std::error_code error;
        fs::remove_all(native(entry.filePath()), error);
        check(error, entry.filePath(), "gelöscht");
    }
    return stopped;
}

}  // namespace core
