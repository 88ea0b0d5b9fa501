#include "platform/core/files.h"

#include "platform/core/error.h"
#include "platform/core/paths.h"

#include <QDir>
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

/// The machine's name as it goes into the names of folders, and the number of the space in which its process
/// numbers count: two containers on one machine may give the same number to different processes.
QString machineTag() {
    static const QString tag = [] {
        QString machine;
        for (const QChar c : QSysInfo::machineHostName())
            if (c.isLetterOrNumber() && c.unicode() < 128)
                machine += c;
        std::error_code unknown;
        const QString space = QString::fromStdString(fs::read_symlink("/proc/self/ns/pid", unknown).string());
        return machine.left(32) + '.' + space.section('[', 1).section(']', 0, 0);
    }();
    return tag;
}

/// The stem of the stagings' folders.
constexpr const char* stagingStem = ".omnivar-";

/// Removes the folders named `prefix`, process number, random part, that stopped processes left in `folder`.
void removeStale(const QString& folder, const QString& prefix) {
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList({prefix + '*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 process = entry.fileName().mid(prefix.size()).section('-', 0, 0).toLongLong(&isNumber);
        if (!isNumber || process <= 0 || process == ::getpid())
            continue;
        // A process that runs, or that belongs to another user, keeps its folder.
        if (::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH)
            continue;
        std::error_code ignored;
        fs::remove_all(native(entry.filePath()), ignored);
    }
}

}  // namespace

QString processFolderPattern(const QString& folder, const QString& stem) {
    const QString prefix = stem + machineTag() + '-';
    removeStale(folder, prefix);
    return temporaryPattern(folder, prefix + QString::number(::getpid()) + '-');
}

void removeLeftovers(const QString& folder) {
    removeStale(resolvePath(folder), stagingStem + machineTag() + '-');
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

}  // namespace core
