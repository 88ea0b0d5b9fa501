/// Archives split into volumes, in the zip format's own split form, as archives on removable media are written:
/// the volumes `<name>.z01`, `<name>.z02`, … and, last, the archive's own name. Other zip programs read and write
/// the same form.
#pragma once

#include <QStringList>

#include <functional>

namespace archive {

/// The volumes of `archive` in their order, the archive itself last; only the archive when it is not split.
QStringList volumesOf(const QString& archive);
/// Whether `archive` is the last volume of a set whose other volumes lie beside it.
bool isSplit(const QString& archive);
/// Takes away the volumes beside `archive` that an older archive of its name left.
void removeVolumesBeside(const QString& archive);

/// Whether `path` lies on a medium that is taken out of the drive: a stick, a card, a disk.
bool onRemovableMedium(const QString& path);
/// The room left on the medium of `path`, in bytes.
qint64 roomOn(const QString& path);
/// From now on `folder` counts as the drive of a removable medium that holds `capacity` bytes, of which the files in
/// it take their sizes; a capacity of 0 ends this. For trying the media on a machine that has no such drive.
void imitateRemovableDrive(const QString& folder, qint64 capacity);
/// The same for a medium that stays in the machine, such as a small partition or a network drive with a quota.
void imitateFixedDrive(const QString& folder, qint64 capacity);

/// Called before each volume is written, with its number counting from 1 and whether it is the last, so that
/// the user can change the medium. It may throw to stop; the volumes written so far stay.
using NextVolume = std::function<void(int volume, bool last)>;

/// The smallest volume: it holds the largest header the format allows.
inline constexpr qint64 smallestVolume = qint64{64} << 10;

/// Splits the whole archive `archive` into volumes of at most `volumeSize` bytes beside it; an archive that fits
/// into one stays as it is. Refuses an archive it cannot read, and a volume size below `smallestVolume`.
void split(const QString& archive, qint64 volumeSize, const NextVolume& next = {});
/// Called before a volume is written onto a medium, with its number counting from 1, so that the user can put in the
/// medium for it; `full` when the medium put in has too little room left and another is wanted. It may throw to stop.
using InsertMedium = std::function<void(int volume, bool full)>;
/// Writes the whole archive `whole` as `target` onto removable media. An archive that fits into the room on the
/// medium in the drive goes there whole. Otherwise `insert` is called before each volume, and each volume is as
/// large as the room on the medium then in the drive. Files that an older archive of the name left on a medium are
/// taken away before anything is written there. The last volume, which bears the target's name, is written last, so
/// that no archive of that name is there before all its volumes are. On a failure or a stop the volumes on the
/// medium in the drive are taken away again; those on media taken out before stay, and are never read without
/// their last volume.
void writeOntoMedia(const QString& whole, const QString& target, const InsertMedium& insert);

/// Writes the whole archive `whole` as `target` onto a medium that is not taken out: beside the target and then in its
/// place, so that an older archive of the name stays until the new one is complete. Refuses, naming the medium's
/// folder, where there is not room enough for it; nothing is left on the medium then.
void writeOntoMedium(const QString& whole, const QString& target);

/// Writes the volumes of `archive` as the single archive `joined`. Refuses volumes that do not fit together, naming
/// `shownAs` where the volumes were gathered from media, or else `archive`.
void join(const QString& archive, const QString& joined, const QString& shownAs = {});

/// How many volumes the last volume `archive` belongs to; 1 for an archive that is not split.
int volumeCount(const QString& archive);
/// Called before a volume is read from its medium, with its number counting from 1 and the number of volumes, so
/// that the user can change the medium. It may throw to stop.
using NeededVolume = std::function<void(int volume, int count)>;
/// Copies the volumes of `archive`, each on a medium of its own, into `folder`, where `join` then reads them.
/// `archive` is the last volume, read from the medium in the drive first; the others are asked for in their order.
/// Answers the copy of `archive`. Refuses a volume that is not on the medium given for it.
QString gatherVolumes(const QString& archive, const QString& folder, const NeededVolume& ask);

}  // namespace archive
