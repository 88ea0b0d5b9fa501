/// Marks a database file as in use for as long as it is open.
///
/// SQLite holds no lock while it is idle. This is a read lock on one byte far beyond the end of the file:
/// it hinders nobody, ends with the process, and leaves nothing beside the file to be copied or zipped.
#pragma once

#include <QString>

#include <memory>

namespace store {

class UseLock {
public:
    /// All users of a file within the process share one lock.
    static std::shared_ptr<UseLock> take(const QString& path);

    explicit UseLock(int descriptor) : descriptor_(descriptor) {}
    ~UseLock();
    UseLock(const UseLock&) = delete;
    UseLock& operator=(const UseLock&) = delete;

private:
    int descriptor_;
};

/// Whether this or any other process has the database open. A file that cannot be opened counts as in use.
bool isInUse(const QString& path);

}  // namespace store
