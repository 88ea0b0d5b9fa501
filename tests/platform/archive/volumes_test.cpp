#include "platform/archive/volumes.h"

#include "platform/archive/zip.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "support/support.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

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

TEST(Volumes, AnArchiveThatFitsStaysWholeAndTooSmallAVolumeIsRefused) {
    const QString folder = tempPath("small");
    core::makeFolder(folder + "/a");
    core::writeFile(folder + "/a/eins.txt", "eins");
    packFolder(folder + "/a.zip", folder + "/a");
    const QByteArray before = core::readFile(folder + "/a.zip");
    split(folder + "/a.zip", smallestVolume);
    EXPECT_FALSE(isSplit(folder + "/a.zip"));
    EXPECT_EQ(core::readFile(folder + "/a.zip"), before);
    EXPECT_THROW(split(folder + "/a.zip", 1000), core::Error);
}

}  // namespace
}  // namespace archive
