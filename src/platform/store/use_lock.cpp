#include "platform/store/use_lock.h"

#include "platform/core/paths.h"

#include <QFile>

#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace store {
namespace {

using FileId = std::pair<dev_t, ino_t>;

/// Clear of the bytes that SQLite locks, which begin at 0x40000000.
constexpr off_t lockedByte = 0x7FFF0000;

/// Closing any descriptor of a file drops the locks SQLite holds on it in this process. So a file that
/// is open here is looked up, and not opened a second time.
std::map<FileId, std::weak_ptr<UseLock>>& heldLocks() {
    static std::map<FileId, std::weak_ptr<UseLock>> locks;
    std::erase_if(locks, [](const auto& entry) { return entry.second.expired(); });
    return locks;
}

std::optional<FileId> idOf(const QByteArray& name) {
    struct stat status {};
    if (stat(name.constData(), &status) != 0)
        return std::nullopt;
    return FileId{status.st_dev, status.st_ino};
}

struct flock lockOfType(short type) {
    return {.l_type = type, .l_whence = SEEK_SET, .l_start = lockedByte, .l_len = 1};
}

}  // namespace

std::shared_ptr<UseLock> UseLock::take(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const std::optional<FileId> id = idOf(name);
    if (!id)
        return nullptr;
    std::weak_ptr<UseLock>& held = heldLocks()[*id];
    if (auto shared = held.lock())
        return shared;

    const int descriptor = open(name.constData(), O_RDONLY | O_CLOEXEC);
    auto lock = std::make_shared<UseLock>(descriptor);
    struct flock range = lockOfType(F_RDLCK);
    // On a file system without locks the file is usable all the same.
    fcntl(descriptor, F_OFD_SETLK, &range);
    held = lock;
    return lock;
}

UseLock::~UseLock() {
    if (descriptor_ >= 0)
        close(descriptor_);
}

bool isInUse(const QString& path) {
    const QByteArray name = QFile::encodeName(core::resolvePath(path));
    const std::optional<FileId> id = idOf(name);
    if (!id)
        return false;
    if (heldLocks().contains(*id))
        return true;

    const int descriptor = open(name.constData(), O_RDONLY | O_CLOEXEC);
    // A file that exists but cannot be opened may well be held by someone: only an open one can be judged free.
    if (descriptor < 0)
        return true;
    struct flock range = lockOfType(F_WRLCK);
    const bool locked = fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
    close(descriptor);
    return locked;
}

}  // namespace store
