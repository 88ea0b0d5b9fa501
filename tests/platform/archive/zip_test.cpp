/*
 * Packs, lists and unpacks archives in a temporary folder and checks the round trip as well as the
 * refusals, using parts of the German messages to tell why something was refused. The archives
 * come from `pack` and `packFolder`, from a packed archive whose bytes the fixture changes
 * afterwards, or from `lyingArchive`, which writes the headers by hand. The folder `Haus` that the
 * fixture lays out feeds the changed archives, so its file names and their order decide which
 * bytes are hit. After a refusal the tests look at the folder itself for a target or a leftover
 * `.omnivar*` entry.
 */
#include "platform/archive/zip.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "support/support.h"

#include <QDirIterator>
#include <QProcess>
#include <QStorageInfo>
#include <QtEndian>

namespace archive {
namespace {

using testing::ElementsAre;
using testing_support::errorOf;
using testing_support::HasText;
using testing_support::tempPath;

/// Every file below the folder, with its content.
std::map<QString, QByteArray> contentsOf(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        // Keys are relative to `folder`, so two trees at different places compare equal if their
        // names and bytes agree. Empty folders leave no trace in the map.
        files[QDir(folder).relativeFilePath(file)] = core::readFile(file);
    }
    return files;
}

/// Runs a program and gives its exit code.
int run(const QString& program, const QStringList& arguments, const QString& folder = {}) {
    QProcess process;
    // With no folder given, relative names in the arguments resolve in the test's temporary
    // folder.
    process.setWorkingDirectory(folder.isEmpty() ? tempPath() : folder);
    process.start(program, arguments);
    process.waitForFinished();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

/// Whether `work` refuses the archive as the user's fault, with a text that says so.
QString refusalOf(const std::function<void()>& work) {
    try {
        // The three outcomes share one string, so a check for the expected words fails for a plain
        // error and for an accepted archive alike, and prints which of them it was.
        work();
    } catch (const core::Refusal& refusal) {
        return refusal.text();
    } catch (const core::Error& error) {
        return "not refused but failed: " + error.description();
    }
    return "accepted";
}

/// An archive written by hand whose entries each declare `declared` bytes but hold only those that `deflated`
/// unpacks to, as a tampered or malicious one would.
QByteArray lyingArchive(const QStringList& names, quint32 declared, const QByteArray& deflated) {
    // Entries and directory grow side by side, because each directory record needs the offset that
    // its entry was given; they are joined at the end.
    QByteArray local;
    QByteArray central;
    // The type of the argument decides the width of the field: a quint16 gives two bytes, a
    // quint32 four. A bare `0` would be an int and shift all that follows, hence `quint16{0}`.
    const auto put = [](QByteArray& bytes, auto value) {
        char field[sizeof value];
        qToLittleEndian(value, field);
        bytes.append(field, sizeof value);
    };
    constexpr quint16 version = 20;
    constexpr quint16 deflate = 8;
    constexpr quint16 firstDay = 0x21;  // 1 January 1980
    for (const QString& name : names) {
        const QByteArray bytes = name.toUtf8();
        // Taken before anything of this entry is appended, so it is where the local header starts:
        // 0 for the first entry.
        const auto offset = static_cast<quint32>(local.size());
        local.append("PK\x03\x04");
        // Version needed, flags, method, time and date, in the order the zip format lays down.
        for (const quint16 field : {version, quint16{0}, deflate, quint16{0}, firstDay})
            put(local, field);
        // The checksum stays 0 and the packed size is true, so a reader can step from entry to
        // entry; the unpacked size is whatever `declared` claims.
        for (const quint32 field : {quint32{0}, static_cast<quint32>(deflated.size()), declared})
            put(local, field);
        put(local, static_cast<quint16>(bytes.size()));
        put(local, quint16{0});
        local.append(bytes).append(deflated);

        central.append("PK\x01\x02");
        // A central record names two versions, the one it was made by and the one needed, so its
        // later fields lie two bytes further than in the local header.
        for (const quint16 field : {version, version, quint16{0}, deflate, quint16{0}, firstDay})
            put(central, field);
        for (const quint32 field : {quint32{0}, static_cast<quint32>(deflated.size()), declared})
            put(central, field);
        // The length of the name, then extra field, comment, disk number and internal attributes,
        // all left at 0.
        for (const quint16 field : {static_cast<quint16>(bytes.size()), quint16{0}, quint16{0}, quint16{0}, quint16{0}})
            put(central, field);
        put(central, quint32{0});
        // Follows the four bytes of external attributes and leads back to the local header.
        put(central, offset);
        central.append(bytes);
    }
    QByteArray end("PK\x05\x06");
    // Two disk numbers, then the number of entries on this disk and in total. Both counts have 16
    // bits, so more than 65,535 names would not fit.
    for (const quint16 field :
         {quint16{0}, quint16{0}, static_cast<quint16>(names.size()), static_cast<quint16>(names.size())})
        put(end, field);
    put(end, static_cast<quint32>(central.size()));
    // The size of `local` serves as the offset of the directory, which holds because the directory
    // follows the entries directly.
    put(end, static_cast<quint32>(local.size()));
    put(end, quint16{0});
    return local + central + end;
}

/// Zeros packed as a raw deflate stream: the zlib stream that `qCompress` makes, without its length, head and sum.
QByteArray deflatedZeros(qsizetype count) {
    const QByteArray packed = qCompress(QByteArray(count, '\0'), 9);
    // Four bytes of length that Qt puts in front and two of zlib header; the four at the end are
    // the Adler-32 sum. A zip entry holds the bare stream between them.
    constexpr qsizetype lengthAndHead = 6;
    constexpr qsizetype checksum = 4;
    return packed.mid(lengthAndHead, packed.size() - lengthAndHead - checksum);
}

// Lays out three files that differ in kind: a large uniform one, a small one in a subfolder and an
// empty one with an umlaut in its name. The changed archives all start from one `good.zqz`, which
// is packed when first needed.
class Zip : public testing::Test {
protected:
    void SetUp() override {
        core::makeFolder(tempPath("Haus/Katalog"));
        core::writeFile(tempPath("Haus/Haus_PR.zq3"), QByteArray(100'000, 'p'));
        core::writeFile(tempPath("Haus/Katalog/Katalog_BT.zq3"), "Bauteile");
        core::writeFile(tempPath("Haus/Plan ä.txt"), "");
    }

    /// A sound archive whose bytes are then changed: names keep their length, so only what is meant changes.
    QString tampered(const QByteArray& from, const QByteArray& to) const {
        const QString good = tempPath("good.zqz");
        // Packed once per folder and then reused; the limits at the end of the test of damaged
        // archives are tried on this same file.
        if (!core::fileExists(good))
            packFolder(good, tempPath("Haus"));
        QByteArray bytes = core::readFile(good);
        // Without a match the replacement would change nothing, and the test would judge a good
        // archive.
        EXPECT_TRUE(bytes.contains(from));
        // A number of its own keeps the archives apart, as one test holds the paths of several at
        // once.
        const QString bad = tempPath(QString("bad%1.zqz").arg(++made_));
        // All occurrences are replaced, so the local and the central name change together. A
        // different length would make the stored lengths and offsets wrong and cause a refusal for
        // another reason.
        core::writeFile(bad, bytes.replace(from, to));
        return bad;
    }

    /// The first entry's packed bytes, which follow its header and name, are garbled.
    QString damaged() const {
        // Replacing the name by itself changes nothing and merely yields a numbered copy to work
        // on.
        const QString bad = tampered("Haus_PR.zq3", "Haus_PR.zq3");
        QByteArray bytes = core::readFile(bad);
        constexpr int headerSize = 30;
        // 30 bytes of header, 11 of name and 4 of packed data are skipped, so bytes 45 to 52 are
        // overwritten. The headers stay intact, and the damage shows when the content is unpacked.
        bytes.replace(headerSize + QByteArray("Haus_PR.zq3").size() + 4, 8, QByteArray(8, '\xa5'));
        core::writeFile(bad, bytes);
        return bad;
    }

    /// Every entry's headers say that it is packed with `method`.
    QString withMethod(quint16 method) const { return withField(8, method); }
    /// Every entry's headers carry these general purpose flags.
    QString withFlags(quint16 flags) const { return withField(6, flags); }

private:
    /// A field of every local header, and the same field of every central one, which lies two bytes further.
    QString withField(int offset, quint16 value) const {
        const QString bad = tampered("Haus_PR.zq3", "Haus_PR.zq3");
        QByteArray bytes = core::readFile(bad);
        // The method, at 8 in a local header, is at 10 in a central one; the flags are at 6 and 8.
        // The search goes on one byte after each match, or it would find the same header forever.
        for (const auto& [signature, shift] : {std::pair{"PK\x03\x04", 0}, std::pair{"PK\x01\x02", 2}})
            for (qsizetype at = 0; (at = bytes.indexOf(signature, at)) >= 0; ++at)
                qToLittleEndian(value, bytes.data() + at + offset + shift);
        core::writeFile(bad, bytes);
        return bad;
    }

    // Mutable because the helpers that count it up are const.
    mutable int made_ = 0;
};

TEST_F(Zip, WhatIsPackedIsUnpackedAndOthersCanReadIt) {
    const QString packed = tempPath("Haus.zqz");
    std::vector<int> steps;
    packFolder(packed, tempPath("Haus"), {.progress = [&](int percent) { steps.push_back(percent); }});
    EXPECT_EQ(steps.back(), 100);
    // `-t` makes unzip check the content against the stored sums without writing files; exit code
    // 0 means that it found no fault.
    EXPECT_EQ(run("unzip", {"-tq", packed}), 0);
    EXPECT_THAT(list(packed), ElementsAre("Haus_PR.zq3", "Katalog/Katalog_BT.zq3", "Plan ä.txt"));

    unpack(packed, tempPath("Neu"));
    EXPECT_EQ(contentsOf(tempPath("Neu")), contentsOf(tempPath("Haus")));
    // The target is now filled by the first unpacking, so a second one must stop instead of mixing
    // the two contents.
    EXPECT_THAT(errorOf([&] { unpack(packed, tempPath("Neu")); }).description(), HasText("nicht leer"));

    // With the traditional encryption, which others must be able to read with the password.
    pack(tempPath("Geheim.zqz"), {{"a.zq3", tempPath("Haus/Haus_PR.zq3")}}, {.password = "Kennwort"});
    EXPECT_EQ(run("unzip", {"-tq", "-P", "Kennwort", tempPath("Geheim.zqz")}), 0);
    // A wrong password must be named as the cause, and must not leave a target folder behind.
    EXPECT_THAT(errorOf([&] { unpack(tempPath("Geheim.zqz"), tempPath("Falsch"), {.password = "x"}); }).description(),
                HasText("Kennwort"));
    EXPECT_FALSE(core::folderExists(tempPath("Falsch")));
}

TEST_F(Zip, AFailedPackKeepsTheOldArchive) {
    const QString packed = tempPath("Haus.zqz");
    // Not an archive at all, just a mark that shows whether the file was touched.
    core::writeFile(packed, "old");
    EXPECT_THAT(errorOf([&] { pack(packed, {{"a", tempPath("missing")}}); }).description(), HasText("missing"));
    EXPECT_THAT(errorOf([&] {
                    pack(packed, {{"../a", tempPath("Haus/Haus_PR.zq3")}});
                }).description(),
                HasText("../a"));
    // The third way to fail, after a missing source and a name that leads out of the archive: an
    // empty list of entries.
    EXPECT_THAT(errorOf([&] { pack(packed, {}); }).description(), HasText("nichts"));
    EXPECT_EQ(core::readFile(packed), "old");
    // Hidden entries are listed too, so a half-written temporary file beside the archive would
    // show up.
    EXPECT_THAT(QDir(tempPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                ElementsAre("Haus", "Haus.zqz"));
}

TEST_F(Zip, AHostileOrDamagedArchiveLeavesNothing) {
    core::makeFolder(tempPath("Links"));
    ASSERT_TRUE(QFile::link("/etc/passwd", tempPath("Links/passwd")));
    // `-y` stores the link itself instead of the file it points to. Running inside `Links` makes
    // the entry's name a plain `passwd`.
    ASSERT_EQ(run("zip", {"-qy", tempPath("link.zqz"), "passwd"}, tempPath("Links")), 0);

    // The replaced names match in bytes, not letters: `Plan ä.txt` has 11 in UTF-8, as has
    // `Haus_PR.zq3`. The flags 0x41 set bit 0 for encrypted and bit 6 for strong encryption.
    const struct {
        const char* what;
        QString archive;
        const char* says;
    } cases[] = {
        {"a step out", tampered("Katalog/Katalog_BT", "../alog/Katalog_BT"), "nicht zulässig"},
        {"an absolute path", tampered("Katalog/Katalog_BT", "/atalog/Katalog_BT"), "nicht zulässig"},
        {"a drive", tampered("Katalog/Katalog_BT", "C:talog/Katalog_BT"), "nicht zulässig"},
        {"a name twice", tampered("Plan \xc3\xa4.txt", "Haus_PR.zq3"), "mehrfach"},
        {"a link", tempPath("link.zqz"), "nicht zulässig"},
        {"damaged content", damaged(), "beschädigt"},
        {"an unknown packing method", withMethod(7), "in einer Form gepackt"},
        {"strong encryption", withFlags(0x41), "in einer Form gepackt"},
        {"no archive at all",
         [] {
             // Starts with the letters of a zip signature but has no directory.
             core::writeFile(tempPath("text.zqz"), "PK but nothing more");
             return tempPath("text.zqz");
         }(),
         "beschädigt"},
    };
    for (const auto& bad : cases) {
        const QString target = tempPath("Ziel");
        EXPECT_THAT(refusalOf([&] { unpack(bad.archive, target); }), HasText(bad.says)) << bad.what;
        EXPECT_FALSE(core::folderExists(target)) << bad.what;
        // Seen from `Ziel`, the name `../alog/Katalog_BT` would land in a folder `alog` beside it.
        EXPECT_FALSE(core::folderExists(tempPath("alog"))) << bad.what;
        EXPECT_THAT(QDir(tempPath()).entryList({".omnivar*"}, QDir::AllEntries | QDir::Hidden), testing::IsEmpty());
    }
    // The three entries exceed a limit of two, and their 100,008 bytes exceed the 1000 allowed
    // next.
    EXPECT_THAT(errorOf([&] { list(tempPath("good.zqz"), {.maxEntries = 2}); }).description(), HasText("zu viele"));
    EXPECT_THAT(errorOf([&] { list(tempPath("good.zqz"), {.maxBytes = 1000}); }).description(), HasText("zu groß"));
}

TEST_F(Zip, AnArchiveThatWouldFillTheDriveOrHoldsAFalseDatabaseIsRefusedBeforeAnythingIsUnpacked) {
    const QStringList leftBehind{".omnivar*", "Ziel*"};
    const auto nothingUnpacked = [&] {
        return QDir(tempPath()).entryList(leftBehind, QDir::AllEntries | QDir::Hidden).isEmpty();
    };
    // Without the limits of size and growth, which would refuse the first archive before its start is read.
    const UnpackOptions asProjects{.maxBytes = std::numeric_limits<qint64>::max(),
                                   .growth = {.maxRatio = 0},
                                   .starts = {{".zq3", "SQLite format 3", "Datenbank"}}};

    // A few kilobytes that declare 3 GiB of zeros under the name of a module file.
    constexpr quint32 threeGiB = 3U << 30U;
    const QString bomb = tempPath("bomb.zqz");
    // The stream really unpacks to 1 MiB of zeros, so there is a start to read, and it is not the
    // text demanded of a `.zq3` entry.
    core::writeFile(bomb, lyingArchive({"Haus_EV.zq3"}, threeGiB, deflatedZeros(1 << 20)));
    EXPECT_LT(QFileInfo(bomb).size(), 10'000);
    EXPECT_THAT(refusalOf([&] { unpack(bomb, tempPath("Ziel"), asProjects); }),
                testing::AllOf(HasText("bomb.zqz"), HasText("Der Eintrag 'Haus_EV.zq3' ist keine Datenbank")));
    EXPECT_TRUE(nothingUnpacked());

    // Entries that together declare more than the drive has free.
    constexpr quint32 nearlyFourGiB = 4'000'000'000U;
    const qint64 free = QStorageInfo(tempPath()).bytesAvailable();
    // One entry more than fits: with 100 GB free, 25 + 1 entries declare 104 GB. Beyond 2,000
    // entries, from 8 TB free, the test is skipped.
    const qint64 count = free / nearlyFourGiB + 1;
    if (count > 2'000)
        GTEST_SKIP() << "the drive has too much room to be filled by a test archive";
    QStringList names;
    for (qint64 entry = 0; entry < count; ++entry)
        names << QString("Bild%1.bmp").arg(entry);
    const QString large = tempPath("large.zqz");
    // No `starts` are given for this archive, so the refusal has to come from the comparison with
    // the free space.
    core::writeFile(large, lyingArchive(names, nearlyFourGiB, deflatedZeros(1024)));
    EXPECT_THAT(refusalOf([&] {
                    unpack(large, tempPath("Ziel"),
                           {.maxBytes = std::numeric_limits<qint64>::max(), .growth = {.maxRatio = 0}});
                }),
                HasText("auf dem Laufwerk sind aber nur"));
    EXPECT_TRUE(nothingUnpacked());
}

TEST_F(Zip, AnArchiveThatGrowsFarBeyondWhatAProjectHoldsIsRefusedBeforeAnythingIsUnpacked) {
    constexpr quint32 mebibyte = 1U << 20U;
    // The names are numbered so that no entry is refused as a duplicate.
    const auto entries = [](int count) {
        QStringList names;
        for (int entry = 0; entry < count; ++entry)
            names << QString("Plan%1.dxf").arg(entry);
        return names;
    };
    struct Case {
        const char* what;
        QStringList names;
        quint32 declaredEach;
        const char* says;
    };
    // A few kilobytes of packed zeros stand for what each entry declares.
    const Case cases[] = {
        {"one entry of 3 GiB", entries(1), 3U << 30U, "Der Eintrag 'Plan0.dxf' wäre entpackt 3.072 MB groß"},
        {"one entry just above the floor", entries(1), 65 * mebibyte, "Der Eintrag 'Plan0.dxf' wäre entpackt 65 MB"},
        {"many entries below the floor", entries(30), 60 * mebibyte, "Sein Inhalt wäre entpackt 1.800 MB groß"},
        {"more than a project holds", entries(40), 60 * mebibyte, "Sein Inhalt ist zu groß"},
    };
    for (const Case& bomb : cases) {
        const QString archive = tempPath("bomb.zqz");
        core::writeFile(archive, lyingArchive(bomb.names, bomb.declaredEach, deflatedZeros(1 << 16)));
        // Listing has to refuse as well, with the same text, although it unpacks nothing.
        EXPECT_THAT(refusalOf([&] { list(archive); }), HasText(bomb.says)) << bomb.what;
        EXPECT_THAT(refusalOf([&] { unpack(archive, tempPath("Ziel")); }), HasText(bomb.says)) << bomb.what;
        EXPECT_THAT(QDir(tempPath()).entryList({".omnivar*", "Ziel*"}, QDir::AllEntries | QDir::Hidden),
                    testing::IsEmpty())
            << bomb.what;
    }

    // As packed by an ordinary zip program, not only as declared by hand.
    const QString plan = tempPath("plan.dxf");
    // 65 MiB of zeros shrink about a thousandfold, to the 65 KB that the message below quotes.
    core::writeFile(plan, QByteArray(65 * mebibyte, '\0'));
    pack(tempPath("honest.zqz"), {{"Plan.dxf", plan}});
    EXPECT_THAT(refusalOf([&] { unpack(tempPath("honest.zqz"), tempPath("Ziel")); }),
                HasText("Der Eintrag 'Plan.dxf' wäre entpackt 65 MB groß, aus 65 KB gepackten Daten"));
    EXPECT_FALSE(core::folderExists(tempPath("Ziel")));

    // Zeros that grow a thousandfold are no threat as long as they stay small, as in a new database.
    const QString zeros = tempPath("zeros.bin");
    // Grows at a similar rate as the refused plan, but 8 MB stay below the floor from which growth
    // is judged.
    core::writeFile(zeros, QByteArray(8 * mebibyte, '\0'));
    pack(tempPath("small.zqz"), {{"Leer.bin", zeros}});
    unpack(tempPath("small.zqz"), tempPath("Ziel"));
    EXPECT_EQ(QFileInfo(tempPath("Ziel/Leer.bin")).size(), 8 * mebibyte);
}

}  // namespace
}  // namespace archive
