#include "platform/archive/volumes.h"

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QtEndian>

namespace archive {
namespace {

constexpr quint32 localSignature = 0x04034b50;
constexpr quint32 centralSignature = 0x02014b50;
constexpr quint32 endSignature = 0x06054b50;
/// What the first volume of a split archive begins with, and what a program writes that meant to split but did not.
constexpr quint32 splitSignature = 0x08074b50;
constexpr quint32 unsplitSignature = 0x30304b50;
constexpr qsizetype localHeader = 30;
constexpr qsizetype centralHeader = 46;
constexpr qsizetype endRecord = 22;
constexpr qsizetype longestComment = 0xffff;
constexpr int mostVolumes = 999;

quint16 u16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
quint32 u32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
void put16(QByteArray& bytes, qsizetype at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
}
void put32(QByteArray& bytes, qsizetype at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}

[[noreturn]] void refuse(const QString& archive, const QString& cause) {
    throw core::refusedFile(archive, cause);
}

QString volumeName(const QString& archive, int number) {
    const QFileInfo file(archive);
    return core::joinPath(file.path(), file.completeBaseName() + QString(".z%1").arg(number, 2, 10, QChar('0')));
}

/// Where the end record begins, or -1.
qsizetype endOf(const QByteArray& bytes) {
    const qsizetype lowest = std::max<qsizetype>(0, bytes.size() - endRecord - longestComment);
    for (qsizetype at = bytes.size() - endRecord; at >= lowest; --at)
        if (u32(bytes, at) == endSignature && at + endRecord + u16(bytes, at + 20) == bytes.size())
            return at;
    return -1;
}

struct End {
    qsizetype at = 0;
    int volume = 0;
    int centralVolume = 0;
    int entries = 0;
    quint32 centralSize = 0;
    quint32 centralOffset = 0;
};

End endRecordOf(const QString& archive, const QByteArray& bytes) {
    const qsizetype at = endOf(bytes);
    if (at < 0)
        refuse(archive, "Das Ende des Archivs fehlt.");
    const End end{
        at, u16(bytes, at + 4), u16(bytes, at + 6), u16(bytes, at + 10), u32(bytes, at + 12), u32(bytes, at + 16)};
    // Archives too large for these fields keep their sizes in other records, which volumes never need.
    if (end.entries == 0xffff || end.centralOffset == 0xffffffff || end.volume == 0xffff)
        refuse(archive, "Das Archiv ist für Teilarchive zu groß.");
    return end;
}

/// Lays volumes one after the other, keeping what must not be cut in one volume. Each volume's size is asked for as
/// it begins, and each but the last is handed on once it is full.
class VolumeWriter {
public:
    using SizeOf = std::function<qint64(int volume)>;
    using Full = std::function<void(int volume, const QByteArray& bytes)>;

    VolumeWriter(QString archive, SizeOf sizeOf, Full full)
        : archive_(std::move(archive)), sizeOf_(std::move(sizeOf)), full_(std::move(full)) {
        size_ = sizeOf_(0);
        QByteArray signature(4, '\0');
        put32(signature, 0, splitSignature);
        current_ += signature;
    }

    int volume() const { return volume_; }
    qint64 position() const { return current_.size(); }

    /// Begins a new volume unless `bytes` fit into this one.
    void keepWhole(qsizetype bytes) {
        if (position() + bytes > size_ && position() > 0)
            nextVolume();
    }
    void write(QByteArrayView bytes) {
        while (!bytes.isEmpty()) {
            if (position() >= size_)
                nextVolume();
            const qsizetype room = std::min<qsizetype>(bytes.size(), size_ - position());
            current_ += bytes.first(room);
            bytes = bytes.sliced(room);
        }
    }
    /// The last volume.
    const QByteArray& last() const { return current_; }

private:
    void nextVolume() {
        if (volume_ + 2 > mostVolumes)
            refuse(archive_, "Das Archiv braucht zu viele Teilarchive.");
        full_(volume_, current_);
        current_.clear();
        size_ = sizeOf_(++volume_);
    }

    QString archive_;
    SizeOf sizeOf_;
    Full full_;
    qint64 size_ = 0;
    int volume_ = 0;
    QByteArray current_;
};

/// Lays the whole archive `bytes` out in volumes: see `VolumeWriter`. Answers the last volume and its number.
std::pair<QByteArray, int> layOut(const QString& archive, const QByteArray& bytes, const VolumeWriter::SizeOf& sizeOf,
                                  const VolumeWriter::Full& full) {
    const End end = endRecordOf(archive, bytes);
    if (end.volume != 0 || end.centralVolume != 0 || qint64{end.centralOffset} + end.centralSize > end.at)
        refuse(archive, "Das Verzeichnis des Archivs ist beschädigt.");

    // The central records, and where each entry's local part begins and ends.
    std::vector<QByteArray> central;
    std::vector<qsizetype> starts;
    for (qsizetype at = end.centralOffset; static_cast<int>(central.size()) < end.entries;) {
        if (at + centralHeader > end.at || u32(bytes, at) != centralSignature)
            refuse(archive, "Das Verzeichnis des Archivs ist beschädigt.");
        const qsizetype length = centralHeader + u16(bytes, at + 28) + u16(bytes, at + 30) + u16(bytes, at + 32);
        central.push_back(bytes.mid(at, length));
        starts.push_back(u32(bytes, at + 42));
        at += length;
    }
    std::vector<qsizetype> sorted = starts;
    std::ranges::sort(sorted);
    sorted.push_back(end.centralOffset);
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        const qsizetype from = sorted[i];
        if (from + localHeader > sorted[i + 1] || u32(bytes, from) != localSignature ||
            from + localHeader + u16(bytes, from + 26) + u16(bytes, from + 28) > sorted[i + 1])
            refuse(archive, "Ein Eintrag des Archivs ist beschädigt.");
    }

    VolumeWriter out(archive, sizeOf, full);
    std::map<qsizetype, std::pair<int, qint64>> placed;
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        const qsizetype from = sorted[i];
        // A local header is never cut; the data behind it runs on into the next volume.
        out.keepWhole(localHeader + u16(bytes, from + 26) + u16(bytes, from + 28));
        placed[from] = {out.volume(), out.position()};
        out.write(QByteArrayView(bytes).sliced(from, sorted[i + 1] - from));
    }
    int centralVolume = -1;
    qint64 centralOffset = 0;
    std::vector<int> recordVolumes;
    for (std::size_t i = 0; i < central.size(); ++i) {
        QByteArray& record = central[i];
        const auto [volume, offset] = placed.at(starts[i]);
        put16(record, 34, static_cast<quint16>(volume));
        put32(record, 42, static_cast<quint32>(offset));
        out.keepWhole(record.size());
        if (centralVolume < 0) {
            centralVolume = out.volume();
            centralOffset = out.position();
        }
        recordVolumes.push_back(out.volume());
        out.write(record);
    }
    QByteArray closing = bytes.sliced(end.at);
    out.keepWhole(closing.size());
    const int last = out.volume();
    if (centralVolume < 0) {
        centralVolume = last;
        centralOffset = out.position();
    }
    put16(closing, 4, static_cast<quint16>(last));
    put16(closing, 6, static_cast<quint16>(centralVolume));
    put16(closing, 8, static_cast<quint16>(std::ranges::count(recordVolumes, last)));
    put32(closing, 16, static_cast<quint32>(centralOffset));
    out.write(closing);
    return {out.last(), last};
}

/// The files of `archive`'s name that hold it or a volume of it.
QStringList familyOf(const QString& archive) {
    const QFileInfo file(archive);
    const QRegularExpression volume("^" + QRegularExpression::escape(file.completeBaseName()) + R"(\.z\d{2,3}$)",
                                    QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QString& name : QDir(file.path()).entryList(QDir::Files | QDir::Hidden))
        if (volume.match(name).hasMatch() || name.compare(file.fileName(), Qt::CaseInsensitive) == 0)
            found << core::joinPath(file.path(), name);
    return found;
}

/// A folder that counts as the drive of a removable medium, for trying the media on a machine without one.
struct ImitatedDrive {
    QString folder;
    qint64 capacity = 0;
    bool removable = true;
};

ImitatedDrive& imitated() {
    static ImitatedDrive drive;
    return drive;
}

bool inImitatedDrive(const QString& path) {
    return !imitated().folder.isEmpty() &&
           core::pathKey(QFileInfo(core::resolvePath(path)).absolutePath()) == core::pathKey(imitated().folder);
}

/// Left free on a medium for what the file system needs beside the volume's bytes.
constexpr qint64 mediumReserve = qint64{32} << 10;

/// The files written onto the media, by path, with what tells them from another medium's file of the same name.
class Written {
public:
    void note(const QString& path) { files_[core::resolvePath(path)] = stamp(path); }
    bool holds(const QString& path) const {
        const auto found = files_.find(core::resolvePath(path));
        return found != files_.end() && found->second == stamp(path);
    }
    /// Of the volumes written, takes away those on the medium in the drive.
    void takeBack() const {
        for (const auto& [path, when] : files_)
            if (holds(path))
                core::removePath(path);
    }

private:
    static std::pair<qint64, QDateTime> stamp(const QString& path) {
        const QFileInfo file(path);
        return {file.size(), file.lastModified()};
    }

    std::map<QString, std::pair<qint64, QDateTime>> files_;
};

}  // namespace

void imitateRemovableDrive(const QString& folder, qint64 capacity) {
    imitated() = capacity > 0 ? ImitatedDrive{core::resolvePath(folder), capacity} : ImitatedDrive{};
}

void imitateFixedDrive(const QString& folder, qint64 capacity) {
    imitated() = capacity > 0 ? ImitatedDrive{core::resolvePath(folder), capacity, false} : ImitatedDrive{};
}

bool onRemovableMedium(const QString& path) {
    if (inImitatedDrive(path))
        return imitated().removable;
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    const QString device = QFileInfo(QString::fromLocal8Bit(storage.device())).canonicalFilePath();
    if (!device.startsWith("/dev/"))
        return false;
    // A partition's folder lies inside its disk's, which says whether the disk can be taken out.
    QString block = QFileInfo("/sys/class/block/" + QFileInfo(device).fileName()).canonicalFilePath();
    if (core::fileExists(block + "/partition"))
        block = QFileInfo(block).path();
    QFile removable(block + "/removable");
    return removable.open(QIODevice::ReadOnly) && removable.readAll().trimmed() == "1";
}

qint64 roomOn(const QString& path) {
    if (inImitatedDrive(path)) {
        qint64 taken = 0;
        for (QDirIterator files(imitated().folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             files.hasNext();)
            taken += files.nextFileInfo().size();
        return std::max<qint64>(0, imitated().capacity - taken);
    }
    return QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable();
}

QStringList volumesOf(const QString& archive) {
    QStringList volumes;
    for (int number = 1; number <= mostVolumes && core::fileExists(volumeName(archive, number)); ++number)
        volumes << core::resolvePath(volumeName(archive, number));
    return volumes << archive;
}

int volumeCount(const QString& archive) {
    return endRecordOf(archive, core::readFile(archive)).volume + 1;
}

QString gatherVolumes(const QString& archive, const QString& folder, const NeededVolume& ask) {
    const int count = volumeCount(archive);
    const QString last = core::joinPath(folder, QFileInfo(archive).fileName());
    core::writeFile(last, core::readFile(archive));
    for (int number = 1; number < count; ++number) {
        ask(number, count);
        const QString volume = volumeName(archive, number);
        if (!core::fileExists(volume))
            refuse(archive, QString("Das Teilarchiv %1 ist nicht auf dem eingelegten Datenträger.")
                                .arg(QFileInfo(volume).fileName()));
        core::writeFile(volumeName(last, number), core::readFile(volume));
    }
    return last;
}

bool isSplit(const QString& archive) {
    if (!core::fileExists(volumeName(archive, 1)))
        return false;
    // Volumes of an older archive of the name beside a whole one do not make it a part of them.
    try {
        return volumeCount(archive) > 1;
    } catch (const core::Error&) {
        return true;  // joining says what is wrong
    }
}

void removeVolumesBeside(const QString& archive) {
    for (const QString& file : familyOf(archive))
        if (core::pathKey(file) != core::pathKey(archive))
            core::removePath(file);
}

void split(const QString& archive, qint64 volumeSize, const NextVolume& next) {
    if (volumeSize < smallestVolume)
        throw core::Error(QString("Ein Teilarchiv muss mindestens %1 Bytes fassen.").arg(smallestVolume));
    const QByteArray bytes = core::readFile(archive);
    if (bytes.size() <= volumeSize)
        return;
    std::vector<QByteArray> volumes;
    const auto [lastVolume, last] = layOut(
        archive, bytes, [&](int) { return volumeSize; },
        [&](int, const QByteArray& volume) { volumes.push_back(volume); });
    for (int volume = 0; volume < last; ++volume) {
        if (next)
            next(volume + 1, false);
        core::writeFile(volumeName(archive, volume + 1), volumes[volume]);
    }
    if (next)
        next(last + 1, true);
    core::writeFile(archive, lastVolume);
}

void writeOntoMedia(const QString& whole, const QString& target, const InsertMedium& insert) {
    const QByteArray bytes = core::readFile(whole);
    Written written;
    // What an older archive of the name left on a medium would be taken for a part of this one.
    const auto clearMedium = [&] {
        for (const QString& file : familyOf(target))
            if (!written.holds(file))
                core::removePath(file);
    };
    const auto room = [&] { return roomOn(target) - mediumReserve; };
    /// Puts in the medium for `volume` until one has room for the least of a volume.
    const auto medium = [&](int volume) {
        insert(volume, false);
        for (clearMedium(); room() < smallestVolume; clearMedium())
            insert(volume, true);
        return room();
    };
    try {
        // An older archive on the medium in the drive goes only once the new one takes its place, or the user
        // has put in the first medium of a set.
        qint64 older = 0;
        for (const QString& file : familyOf(target))
            older += QFileInfo(file).size();
        qint64 first = room() + older;
        if (bytes.size() > first)
            first = medium(1);
        if (bytes.size() <= first) {
            clearMedium();
            core::writeFile(target, bytes);
            return;
        }
        const auto [lastVolume, last] = layOut(
            whole, bytes, [&](int volume) { return volume == 0 ? first : medium(volume + 1); },
            [&](int volume, const QByteArray& full) {
                const QString path = volumeName(target, volume + 1);
                core::writeFile(path, full);
                written.note(path);
            });
        // Bearing the archive's name, it is written last: until then no archive of that name is there.
        core::writeFile(target, lastVolume);
    } catch (...) {
        written.takeBack();
        throw;
    }
}

void writeOntoMedium(const QString& whole, const QString& target) {
    const qint64 size = QFileInfo(whole).size();
    const auto refuseFull = [&] {
        constexpr qint64 kilobyte = 1024;
        throw core::Refusal(
            QString("Auf dem Datenträger mit dem Ordner '%1' ist nicht genug Platz frei: das Archiv braucht %2 KB, "
                    "frei sind %3 KB.")
                .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()))
                .arg((size + kilobyte - 1) / kilobyte)
                .arg(std::max<qint64>(0, roomOn(target)) / kilobyte),
            core::errc::fileAccess);
    };
    // The new archive is written beside an older one of the name, which goes only when it takes its place.
    if (roomOn(target) < size)
        refuseFull();
    core::Staging staging(target);
    try {
        core::copyPath(whole, staging.path());
    } catch (const core::Error&) {
        if (roomOn(target) < size)
            refuseFull();
        throw;
    }
    staging.commit();
}

void join(const QString& archive, const QString& joined, const QString& shownAs) {
    const QString& named = shownAs.isEmpty() ? archive : shownAs;
    const QStringList files = volumesOf(archive);
    QByteArray whole;
    std::vector<qint64> bases;
    for (const QString& file : files) {
        QByteArray volume = core::readFile(file);
        if (bases.empty()) {
            const quint32 first = volume.size() >= 4 ? u32(volume, 0) : 0;
            if (first == splitSignature || first == unsplitSignature)
                volume.remove(0, 4);
            // Offsets in the first volume count from its own beginning, signature and all.
            bases.push_back(first == splitSignature || first == unsplitSignature ? -4 : 0);
        } else {
            bases.push_back(whole.size());
        }
        whole += volume;
    }
    const End end = endRecordOf(named, whole);
    const auto volumeCount = static_cast<int>(files.size());
    if (end.volume + 1 != volumeCount || end.centralVolume >= volumeCount)
        refuse(named, QString("Es fehlen Teilarchive: %1 von %2 gefunden.").arg(volumeCount).arg(end.volume + 1));
    const qint64 centralStart = bases[end.centralVolume] + end.centralOffset;
    qint64 at = centralStart;
    for (int entry = 0; entry < end.entries; ++entry) {
        if (at < 0 || at + centralHeader > end.at || u32(whole, at) != centralSignature)
            refuse(named, "Die Teilarchive passen nicht zusammen.");
        const int volume = u16(whole, at + 34);
        const qint64 local = volume < volumeCount ? bases[volume] + u32(whole, at + 42) : -1;
        if (local < 0 || local + localHeader > centralStart || u32(whole, local) != localSignature)
            refuse(named, "Die Teilarchive passen nicht zusammen.");
        put16(whole, at + 34, 0);
        put32(whole, at + 42, static_cast<quint32>(local));
        at += centralHeader + u16(whole, at + 28) + u16(whole, at + 30) + u16(whole, at + 32);
    }
    put16(whole, end.at + 4, 0);
    put16(whole, end.at + 6, 0);
    put16(whole, end.at + 8, static_cast<quint16>(end.entries));
    put32(whole, end.at + 16, static_cast<quint32>(centralStart));
    core::writeFile(joined, whole);
}

}  // namespace archive
