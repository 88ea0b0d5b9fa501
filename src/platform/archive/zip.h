/// Zip archives. An archive that is read counts as hostile: names, kinds, counts and sizes are checked.
/// Failures throw a `core::Error` that names the archive, and leave nothing behind; an archive that cannot be read
/// is refused with a `core::Refusal`.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <vector>

namespace archive {

/// Told the percentage done. It may throw to end the work.
using Progress = std::function<void(int percent)>;

struct Item {
    QString name;  ///< in the archive; `/` separates folders
    QString file;
};

struct PackOptions {
    QString password{};  ///< for the traditional zip encryption, which keeps out only the casual reader
    Progress progress{};
};

/// Writes beside `archive` and renames. There must be at least one item.
void pack(const QString& archive, const std::vector<Item>& items, const PackOptions& options = {});
/// The files in and below `folder`, under their paths from there.
void packFolder(const QString& archive, const QString& folder, const PackOptions& options = {});

/// Entries whose names end in `suffix` must begin with `start`; otherwise they are no `kind` ("Datenbank").
struct StartRule {
    QString suffix;
    QByteArray start;
    QString kind;
};

/// An archive whose content unpacks to far more than it packs to is most likely made to fill the drive: one of
/// the entries, or all of them together, may not grow more than `maxRatio` times, once they are larger than
/// `ratioFloor` unpacked. Below that size a file full of one byte is harmless.
struct Growth {
    int maxRatio = 100;  ///< 0 for no limit
    qint64 ratioFloor = qint64{64} << 20;
};

struct UnpackOptions {
    QString password{};
    bool plainNames = false;               ///< refuse entries that lie in folders
    qint64 maxBytes = qint64{2048} << 20;  ///< of all entries, unpacked
    int maxEntries = 20'000;
    Growth growth{};
    std::vector<StartRule> starts{};
    Progress progress{};
    /// Told the name of each entry just before it is unpacked.
    std::function<void(const QString& name)> entry{};
    /// The path that refusals name, where the archive read is a copy of it; the archive's own if empty.
    QString shownAs{};
};

/// The names of the files, with `/` as the separator. Refuses an archive that exceeds a limit, grows too much, or holds
/// a link, a name twice, or a name that leads out of the folder.
QStringList list(const QString& archive, const UnpackOptions& options = {});
/// Refuses what `list` refuses, and, before anything is written, an archive that needs more room than the drive has
/// and an entry that breaks one of the `starts`. `folder` must be missing or empty, and is filled only once all has
/// been read.
void unpack(const QString& archive, const QString& folder, const UnpackOptions& options = {});

}  // namespace archive
