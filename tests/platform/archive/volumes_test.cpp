#include "platform/archive/volumes.h"

#include "platform/archive/zip.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "support/child_report.h"
#include "support/support.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <iostream>

namespace archive {
namespace {

using testing::ElementsAre;
using testing_support::HasText;
using testing_support::tempPath;

/// Three files that do not compress, so that the archive needs several volumes.
std::map<QString, QByteArray> makeProject(const QString& folder) {
    QRandomGenerator random(65);
    core::makeFolder(folder);
    std::map<QString, QByteArray> files;
    for (const auto& [name, size] : {std::pair{"Haus_PR.zq3", 90'000}, {"Haus_BT.zq3", 150'000}, {"plan.dxf", 300}}) {
        QByteArray bytes(size, '\0');
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
        core::writeFile(core::joinPath(folder, name), bytes);
        files[name] = bytes;
    }
    return files;
}

std::map<QString, QByteArray> contentsOf(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files); it.hasNext();) {
        const QString file = it.next();
        files[QFileInfo(file).fileName()] = core::readFile(file);
    }
    return files;
}

int run(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(Volumes, ASplitArchiveIsReadByAnotherZipProgramAndAskedForVolumeByVolume) {
    const QString folder = tempPath("ours");
    const std::map<QString, QByteArray> files = makeProject(folder + "/Haus.zq3");
    const QString archive = folder + "/Haus.zip";
    packFolder(archive, folder + "/Haus.zq3");

    std::vector<std::pair<int, bool>> asked;
    split(archive, smallestVolume, [&](int volume, bool last) { asked.emplace_back(volume, last); });
    const QStringList volumes = volumesOf(archive);
    ASSERT_EQ(volumes.size(), 4);
    for (const QString& volume : volumes)
        EXPECT_LE(QFileInfo(volume).size(), smallestVolume) << volume.toStdString();
    EXPECT_THAT(asked, ElementsAre(std::pair{1, false}, std::pair{2, false}, std::pair{3, false}, std::pair{4, true}));
    EXPECT_FALSE(onRemovableMedium(archive));

    // Another program unpacks the volumes as they are.
    ASSERT_EQ(run("7zz", {"x", "-y", "-otheirs", "Haus.zip"}, folder), 0);
    EXPECT_EQ(contentsOf(folder + "/theirs"), files);

    // And so does this one.
    join(archive, folder + "/again.zip");
    unpack(folder + "/again.zip", folder + "/back");
    EXPECT_EQ(contentsOf(folder + "/back"), files);
}

TEST(Volumes, AnArchiveOnASetOfMediaIsReadMediumByMediumAskingForEachInItsOrder) {
    const QString folder = tempPath("media");
    const std::map<QString, QByteArray> files = makeProject(folder + "/Haus.zq3");
    const QString written = folder + "/written/Haus.zqz";
    core::makeFolder(folder + "/written");
    packFolder(written, folder + "/Haus.zq3");
    split(written, smallestVolume);
    const QStringList volumes = volumesOf(written);
    ASSERT_EQ(volumes.size(), 4);

    // The drive holds one medium at a time: the last one first, as the user starts from it.
    const QString drive = folder + "/drive";
    const auto insert = [&](int volume) {
        core::removePath(drive);
        core::makeFolder(drive);
        const QString name = QFileInfo(volumes[volume - 1]).fileName();
        core::writeFile(drive + "/" + name, core::readFile(volumes[volume - 1]));
    };
    insert(4);
    EXPECT_EQ(volumeCount(drive + "/Haus.zqz"), 4);
    std::vector<std::pair<int, int>> asked;
    const QString gathered = folder + "/gathered";
    core::makeFolder(gathered);
    const QString copy = gatherVolumes(drive + "/Haus.zqz", gathered, [&](int volume, int count) {
        asked.emplace_back(volume, count);
        insert(volume);
    });
    EXPECT_THAT(asked, ElementsAre(std::pair{1, 4}, std::pair{2, 4}, std::pair{3, 4}));
    join(copy, folder + "/joined.zip");
    unpack(folder + "/joined.zip", folder + "/back");
    EXPECT_EQ(contentsOf(folder + "/back"), files);

    // A medium that holds another volume than the one asked for is refused.
    insert(4);
    core::removePath(gathered);
    core::makeFolder(gathered);
    EXPECT_THAT(testing_support::errorOf([&] {
                    gatherVolumes(drive + "/Haus.zqz", gathered,
                                  [&](int volume, int) { insert(volume == 2 ? 3 : volume); });
                }).description(),
                HasText("Haus.z02 ist nicht auf dem eingelegten Datenträger"));
    EXPECT_EQ(volumeCount(folder + "/joined.zip"), 1);
}

TEST(Volumes, AnArchiveSplitByAnotherProgramIsJoinedAndAMissingVolumeRefused) {
    const QString folder = tempPath("foreign");
    const std::map<QString, QByteArray> files = makeProject(folder + "/Haus.zq3");
    ASSERT_EQ(run("zip", {"-q", "-j", "-s", "64k", "../Haus.zip", "Haus_PR.zq3", "Haus_BT.zq3", "plan.dxf"},
                  folder + "/Haus.zq3"),
              0);
    ASSERT_TRUE(isSplit(folder + "/Haus.zip"));
    join(folder + "/Haus.zip", folder + "/joined.zip");
    unpack(folder + "/joined.zip", folder + "/unpacked");
    EXPECT_EQ(contentsOf(folder + "/unpacked"), files);

    core::removePath(folder + "/Haus.z02");
    try {
        join(folder + "/Haus.zip", folder + "/broken.zip");
        ADD_FAILURE() << "joined without its second volume";
    } catch (const core::Refusal& refusal) {
        EXPECT_THAT(refusal.description(), HasText("Teilarchive"));
    }
    EXPECT_FALSE(core::fileExists(folder + "/broken.zip"));
}

/// Files that do not compress, of about `bytes` together, under the project names.
std::map<QString, QByteArray> makeFiles(const QString& folder, qint64 bytes) {
    QRandomGenerator random(38);
    core::makeFolder(folder);
    std::map<QString, QByteArray> files;
    const qint64 each = bytes / 3;
    for (const char* name : {"Haus_PR.zq3", "Haus_BT.zq3", "Plan_EV.zq3"}) {
        QByteArray content(static_cast<qsizetype>(each & ~qint64{3}), '\0');
        random.fillRange(reinterpret_cast<quint32*>(content.data()), content.size() / 4);
        core::writeFile(core::joinPath(folder, name), content);
        files[name] = content;
    }
    return files;
}

/// A drive that holds one medium at a time, each of `capacity` bytes. Changing takes the medium out onto the shelf
/// (`medium1`, `medium2`, …) and puts an empty one in.
class Drive {
public:
    /// Without `empty`, takes the media that lie there.
    Drive(const QString& folder, qint64 capacity, bool empty = true) : folder_(folder), capacity_(capacity) {
        if (empty)
            core::removePath(folder);
        core::makeFolder(drive());
        imitateRemovableDrive(drive(), capacity);
    }
    ~Drive() { imitateRemovableDrive({}, 0); }
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;

    QString drive() const { return folder_ + "/drive"; }
    QString archive() const { return drive() + "/Haus.zqz"; }
    /// Counting from 1, in the order taken out.
    QString shelved(int medium) const { return folder_ + QString("/medium%1").arg(medium); }
    int shelvedCount() const {
        int count = 0;
        while (core::folderExists(shelved(count + 1)))
            ++count;
        return count;
    }

    void change() {
        EXPECT_LE(used(drive()), capacity_);
        if (!QDir().rename(drive(), shelved(shelvedCount() + 1)))
            throw std::runtime_error("medium not taken out");
        core::makeFolder(drive());
    }
    /// Puts a medium from the shelf back, swapping it with the one in the drive.
    void putBack(int medium) {
        const QString spare = folder_ + "/spare";
        QDir().rename(drive(), spare);
        QDir().rename(shelved(medium), drive());
        QDir().rename(spare, shelved(medium));
    }

    /// Reads the set as a user would, the last medium being in the drive, and answers what it unpacks to.
    std::map<QString, QByteArray> unpacked() {
        const QString gathered = folder_ + "/gathered";
        core::removePath(gathered);
        core::makeFolder(gathered);
        // The media in the drive and on the shelf, by the volume each holds.
        std::map<int, int> mediumOf;
        for (int medium = 1; medium <= shelvedCount(); ++medium)
            for (const QString& name : QDir(shelved(medium)).entryList({"Haus.z*"}, QDir::Files))
                mediumOf[name.mid(6).toInt()] = medium;
        // Each medium is asked for once, so that what a swap puts onto its place is not asked for again.
        const QString copy = gatherVolumes(archive(), gathered, [&](int volume, int) { putBack(mediumOf.at(volume)); });
        join(copy, folder_ + "/joined.zqz");
        core::removePath(folder_ + "/back");
        unpack(folder_ + "/joined.zqz", folder_ + "/back");
        return contentsOf(folder_ + "/back");
    }

    /// The files of the archive's name on every medium, as "medium/name" with the drive as "drive".
    QStringList archiveFiles() const {
        QStringList found;
        for (int medium = 0; medium <= shelvedCount(); ++medium) {
            const QString folder = medium == 0 ? drive() : shelved(medium);
            for (const QString& name : QDir(folder).entryList({"Haus.*"}, QDir::Files | QDir::Hidden))
                found << (medium == 0 ? QString("drive") : QString::number(medium)) + "/" + name;
        }
        return found;
    }

    static qint64 used(const QString& folder) {
        qint64 bytes = 0;
        for (QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();)
            bytes += files.nextFileInfo().size();
        return bytes;
    }

private:
    QString folder_;
    qint64 capacity_;
};

constexpr qint64 mediumSize = qint64{200} << 10;

TEST(Volumes, OntoSmallMediaEachVolumeFitsTheRoomOfItsMediumAndTheSetUnpacks) {
    // Of two and of five media; on the third a photograph of the user's takes some of the room.
    for (const auto& [bytes, volumes] : {std::pair{qint64{260} << 10, 2}, {qint64{700} << 10, 5}}) {
        const QString folder = tempPath(QString("media%1").arg(volumes));
        const std::map<QString, QByteArray> files = makeFiles(folder + "/Haus.zq3", bytes);
        packFolder(folder + "/whole.zqz", folder + "/Haus.zq3");
        Drive drive(folder + "/set", mediumSize);
        // An older archive of the name on the first medium, and a volume of it.
        core::writeFile(drive.archive(), "alt");
        core::writeFile(drive.drive() + "/Haus.z01", "alt");
        std::vector<std::pair<int, bool>> asked;
        writeOntoMedia(folder + "/whole.zqz", drive.archive(), [&](int volume, bool full) {
            asked.emplace_back(volume, full);
            if (volume > 1)
                drive.change();
            if (volume == 3)
                core::writeFile(drive.drive() + "/Foto.jpg", QByteArray(60'000, 'f'));
        });
        std::vector<std::pair<int, bool>> expected;
        for (int volume = 1; volume <= volumes; ++volume)
            expected.emplace_back(volume, false);
        EXPECT_EQ(asked, expected) << volumes;
        ASSERT_EQ(drive.shelvedCount() + 1, volumes);
        for (int medium = 1; medium <= drive.shelvedCount(); ++medium)
            EXPECT_LE(Drive::used(drive.shelved(medium)), mediumSize) << medium;
        EXPECT_LE(Drive::used(drive.drive()), mediumSize);
        if (volumes == 5) {
            EXPECT_TRUE(core::fileExists(drive.shelved(3) + "/Foto.jpg"));
        }
        EXPECT_EQ(volumeCount(drive.archive()), volumes);
        EXPECT_EQ(drive.unpacked(), files) << volumes;
    }
}

TEST(Volumes, AnArchiveThatFitsTheMediumGoesOntoItWholeWithoutAQuestion) {
    const QString folder = tempPath("fits");
    const std::map<QString, QByteArray> files = makeFiles(folder + "/Haus.zq3", qint64{100} << 10);
    packFolder(folder + "/whole.zqz", folder + "/Haus.zq3");
    Drive drive(folder + "/set", mediumSize);
    // Volumes of an older archive are taken away, as the whole one would be read as their last otherwise.
    for (const char* old : {"Haus.z01", "Haus.z02"})
        core::writeFile(drive.drive() + "/" + old, "alt");
    writeOntoMedia(folder + "/whole.zqz", drive.archive(), [](int, bool) { FAIL() << "asked for a medium"; });
    EXPECT_EQ(core::readFile(drive.archive()), core::readFile(folder + "/whole.zqz"));
    EXPECT_THAT(drive.archiveFiles(), ElementsAre("drive/Haus.zqz"));
    EXPECT_FALSE(isSplit(drive.archive()));
}

TEST(Volumes, AStopAtAnyVolumeLeavesNoArchiveOfTheNameOnAnyMedium) {
    const QString folder = tempPath("stopped");
    makeFiles(folder + "/Haus.zq3", qint64{700} << 10);
    packFolder(folder + "/whole.zqz", folder + "/Haus.zq3");
    for (int stop = 1; stop <= 5; ++stop) {
        Drive drive(folder + "/set", mediumSize);
        core::writeFile(drive.drive() + "/Notiz.txt", "vom Anwender");
        // Until the user has put in the first medium, an older archive there stays.
        core::writeFile(drive.archive(), "alt");
        EXPECT_THROW(writeOntoMedia(folder + "/whole.zqz", drive.archive(),
                                    [&](int volume, bool) {
                                        if (volume == stop)
                                            throw core::Refusal("abgebrochen");
                                        if (volume > 1)
                                            drive.change();
                                    }),
                     core::Refusal);
        // The media taken out keep their volumes, which are never read without the last; the one in the drive
        // is emptied again.
        QStringList expected;
        if (stop == 1)
            expected << "drive/Haus.zqz";
        for (int volume = 1; volume < stop - 1; ++volume)
            expected << QString("%1/Haus.z%2").arg(volume).arg(volume, 2, 10, QChar('0'));
        expected.sort();
        QStringList found = drive.archiveFiles();
        found.sort();
        EXPECT_EQ(found, expected) << stop;
        EXPECT_TRUE(core::fileExists((stop <= 2 ? drive.drive() : drive.shelved(1)) + "/Notiz.txt"));
    }
}

TEST(Volumes, AKillWhileWritingOntoMediaLeavesASetThatUnpacksOrNoArchive) {
    const QString folder = tempPath("killed");
    const std::map<QString, QByteArray> files = makeFiles(folder + "/Haus.zq3", qint64{700} << 10);
    packFolder(folder + "/whole.zqz", folder + "/Haus.zq3");
    const auto writeOnce = [&](const std::function<void(int volume)>& told) {
        Drive drive(folder + "/set", mediumSize);
        writeOntoMedia(folder + "/whole.zqz", drive.archive(), [&](int volume, bool) {
            told(volume);
            if (volume > 1)
                drive.change();
            usleep(2000);
        });
    };
    QElapsedTimer clock;
    clock.start();
    writeOnce([](int) {});
    const auto span = static_cast<useconds_t>(clock.nsecsElapsed() / 1000);
    const auto write = [&](int ready, int report) {
        if (::write(ready, "!", 1) != 1)
            _exit(3);
        writeOnce([&](int volume) { testing_support::reportStep(report, "medium", volume); });
        testing_support::reportStep(report, "written", 0);
        _exit(0);
    };

    QRandomGenerator random(3);
    std::map<QByteArray, int> during;
    int complete = 0;
    constexpr int kills = 100;
    for (int round = 0; round < kills; ++round) {
        core::removePath(folder + "/set");
        const testing_support::KilledChild ended =
            testing_support::killDuring(true, random.bounded(span * 3 / 2), write);
        ASSERT_TRUE(ended.report.fault.isEmpty()) << ended.report.fault.toStdString();
        ++during[testing_support::lastStep(ended.report)];
        const QString set = folder + "/set";
        core::removeStoppedStagings(set + "/drive");
        if (core::fileExists(set + "/drive/Haus.zqz")) {
            ++complete;
            EXPECT_EQ(Drive(set, mediumSize, false).unpacked(), files) << round;
            continue;
        }
        // Volumes without their last, which bears the archive's name, are never read.
        for (QDirIterator left(set, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); left.hasNext();)
            EXPECT_THAT(left.next().toStdString(), testing::MatchesRegex(".*/Haus\\.z0[1-4]")) << round;
    }
    std::cout << "writing onto media killed " << kills << " times within " << span << " µs: " << complete
              << " complete sets; killed during " << testing_support::killedDuring(during) << "\n";
}

TEST(Volumes, AnArchiveThatFitsStaysWholeAndTooSmallAVolumeIsRefused) {
    const QString folder = tempPath("small");
    core::makeFolder(folder + "/a");
    core::writeFile(folder + "/a/eins.txt", "eins");
    packFolder(folder + "/a.zip", folder + "/a");
    const QByteArray before = core::readFile(folder + "/a.zip");
    split(folder + "/a.zip", smallestVolume);
    EXPECT_FALSE(isSplit(folder + "/a.zip"));
    EXPECT_EQ(core::readFile(folder + "/a.zip"), before);
    // A volume that an older archive of the name left beside it does not make it a part of a set.
    core::writeFile(folder + "/a.z01", "alt");
    EXPECT_FALSE(isSplit(folder + "/a.zip"));
    removeVolumesBeside(folder + "/a.zip");
    EXPECT_FALSE(core::fileExists(folder + "/a.z01"));
    EXPECT_EQ(core::readFile(folder + "/a.zip"), before);
    EXPECT_THROW(split(folder + "/a.zip", 1000), core::Error);
}

}  // namespace
}  // namespace archive
