/*
 * Drives ZqDxfContainer_t_ with small DXF texts composed in memory: each is written to a temporary
 * folder, loaded, and judged by its segment count, messages, box, journal and the calls a test
 * window logs while painting. load works with the binary cache beside the DXF, while loadDxf reads
 * a drawing directly and loadBinary reads a cache directly. For damaged caches, CacheLayout finds
 * the offsets in a sound file, the test changes bytes there, and resealed renews the checks when a
 * later rule is to be reached. Many expectations rest on the drawing of plan(), so a change to it
 * touches tests far below.
 */
#include "cadkit/fixture.h"
#include "net_fixture.h"

#include "bldmodel/document/dxf_container.h"
#include "platform/core/files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QtEndian>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace bldmodel;
using cadkit_test::eof;
using cadkit_test::groups;
using cadkit_test::section;
using ::testing::HasSubstr;

namespace {

// The standard drawing, in millimetres: two walls, a door block inserted once, and four entities
// that add no segment but must be reported. Its 19 segments are 2 walls, 1 door leaf and 16 pieces
// of the door's arc. Counts, sizes and messages expected further down follow from these entities,
// so none of them can be changed alone.
std::string plan() {
    // The colour number 1 of WALLS is used by the painting test, which expects red for it. Layer
    // 0, on which the door's parts lie, is not listed in this table.
    const std::string layers = groups({{0, "TABLE"},
                                       {2, "LAYER"},
                                       {70, "2"},
                                       {0, "LAYER"},
                                       {2, "WALLS"},
                                       {70, "0"},
                                       {62, "1"},
                                       {6, "CONTINUOUS"},
                                       {0, "LAYER"},
                                       {2, "DOORS"},
                                       {70, "0"},
                                       {62, "3"},
                                       {6, "CONTINUOUS"},
                                       {0, "ENDTAB"}});
    // The leaf and the arc lie on layer 0, which inside a DXF block means that they take the layer
    // of the INSERT. All 17 door segments therefore belong to DOORS, and hiding that layer leaves
    // 19 - 17 = 2 lines.
    const std::string door = groups({{0, "BLOCK"}, {8, "0"}, {2, "DOOR"}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}}) +
                             cadkit_test::line("0", 0, 0, 0, 900) +
                             groups({{0, "ARC"},
                                     {8, "0"},
                                     {10, "0"},
                                     {20, "0"},
                                     {30, "0"},
                                     {40, "900"},
                                     {50, "0"},
                                     {51, "90"},
                                     {0, "ENDBLK"},
                                     {8, "0"}});
    // The INSERT has an x scale of -1, so the door is mirrored about its base at x 1000: with a
    // radius of 900 it covers x from 100 to 1000 and y from 0 to 900. That lies within the walls,
    // so the box stays 5000 by 4000. The first LWPOLYLINE carries a bulge and the second has no
    // vertices; both are counted as not read.
    const std::string entities =
        cadkit_test::line("WALLS", 0, 0, 5000, 0) + cadkit_test::line("WALLS", 5000, 0, 5000, 4000) +
        groups({{0, "INSERT"}, {8, "DOORS"}, {2, "DOOR"}, {10, "1000"}, {20, "0"}, {30, "0"}, {41, "-1"}}) +
        groups({{0, "SPLINE"}, {8, "WALLS"}}) +
        groups({{0, "LWPOLYLINE"}, {8, "WALLS"}, {90, "2"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "5"}, {20, "0"}}) +
        groups({{0, "HATCH"}, {8, "WALLS"}, {2, "SOLID"}, {70, "1"}, {91, "0"}}) +
        groups({{0, "LWPOLYLINE"}, {8, "WALLS"}, {90, "0"}});
    // The tests of cut files rely on this order: a text that ends in the tables has neither block
    // nor entity, and one that ends in the block has no entity left to draw.
    return section("TABLES", layers) + section("BLOCKS", door) + section("ENTITIES", entities) + eof();
}

// A block that inserts itself, so expanding it step by step would never end. The line in it gives
// the block something to draw, which leaves the recursion as the reason for refusing the drawing;
// the message has to name the block S.
std::string selfInsert() {
    return section("BLOCKS", groups({{0, "BLOCK"}, {8, "0"}, {2, "S"}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}}) +
                                 cadkit_test::line("0", 0, 0, 1, 0) +
                                 groups({{0, "INSERT"}, {8, "0"}, {2, "S"}, {10, "1"}, {20, "0"}, {30, "0"}}) +
                                 groups({{0, "ENDBLK"}, {8, "0"}})) +
           section("ENTITIES", groups({{0, "INSERT"}, {8, "0"}, {2, "S"}, {10, "0"}, {20, "0"}, {30, "0"}})) + eof();
}

// An array insert of 100,000 columns by 100,000 rows: a text of a few lines that would expand to
// 10,000,000,000 segments. The loader has to refuse it by its counts and name the block H, since
// the size of the file gives no hint.
std::string hugeArray() {
    return section("BLOCKS", groups({{0, "BLOCK"}, {8, "0"}, {2, "H"}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}}) +
                                 cadkit_test::line("0", 0, 0, 1, 0) + groups({{0, "ENDBLK"}, {8, "0"}})) +
           section("ENTITIES", groups({{0, "INSERT"},
                                       {8, "0"},
                                       {2, "H"},
                                       {10, "0"},
                                       {20, "0"},
                                       {30, "0"},
                                       {70, "100000"},
                                       {71, "100000"},
                                       {44, "1"},
                                       {45, "1"}})) +
           eof();
}

// Gives each test a folder of its own, so the caches that loading leaves beside a DXF cannot reach
// another test.
class DxfBackground : public ::testing::Test {
protected:
    // Creates the file or replaces its content, and returns the full path. The QFile goes out of
    // scope on return, which flushes and closes it, so the caller can load the path at once. The
    // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    QString write(const QString& name, const std::string& text) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), qsizetype(text.size()));
        return path;
    }
    // One drawing unit is 0.001 m. With 2000 internal units to the metre this gives 2 internal
    // units per drawing unit, hence the factors of 2 in the boxes expected below.
    static ZqDxfPlacement_t_ mm() { return {0.001}; }

    // Removed with its content when the fixture is destroyed, including the caches and subfolders
    // that a test added.
    QTemporaryDir dir;
};

/// Where the parts of a cache begin: the journal's words at 10, the layer table behind the packages, then the
/// record of the drawing; the two checks are its last 16 bytes.
struct CacheLayout {
    // Reads the offsets out of a sound cache; nothing is checked against the size of the array, so
    // it must not be given a cut file. The header is 2 bytes of version, then two 4-byte counts at
    // 2 and 6, which is why the words begin at 10.
    explicit CacheLayout(const QByteArray& b) {
        const std::int32_t packages = qFromLittleEndian<std::int32_t>(b.constData() + 2);
        const std::int32_t used = qFromLittleEndian<std::int32_t>(b.constData() + 6);
        // The journal is stored in packages of 1000 words, and the second count tells how many
        // words of the last one are used. With 3 packages and 250 used, the write position is 250
        // + 2000 = 2250.
        const qsizetype writePos = packages == 0 ? 0 : used + 1000 * qsizetype(packages - 1);
        // One word past the write position belongs to the checked part, except where the last
        // package is full. One package with 300 used gives 301 words, one with 1000 used gives
        // 1000 and not 1001.
        wordsReadBack = std::min(writePos + 1, 1000 * qsizetype(packages));
        // Whole packages lie in the file, used up or not: each takes 1000 words of 4 bytes. One
        // package puts the layer table at 10 + 4000 = 4010.
        layersAt = 10 + 4000 * qsizetype(packages);
        recordAt = layersAt + 4;
        // A layer's entry has no fixed size: a 2-byte length, the name in UTF-16, 4 bytes of
        // colour and 2 of visibility. WALLS takes 2 + 10 + 4 + 2 = 18 bytes. The loop has to step
        // over each entry to find where the record begins.
        for (std::int32_t i = 0; i < qFromLittleEndian<std::int32_t>(b.constData() + layersAt); ++i)
            recordAt += 2 + 2 * qFromLittleEndian<std::uint16_t>(b.constData() + recordAt) + 4 + 2;
    }
    static constexpr qsizetype wordsAt = 10;
    qsizetype wordsReadBack = 0, layersAt = 0, recordAt = 0;
    /// The box in the record, behind marker, version, size, time and unit.
    qsizetype boxAt() const { return recordAt + 4 + 2 + 8 + 8 + 8; }
};

/// The cache with both checks made anew, so that what a test changed in it is found by the other checks alone.
QByteArray resealed(QByteArray b) {
    b.detach();  // the view below must see the bytes that are written
    const CacheLayout at(b);
    const QByteArrayView view(b);
    // Covers just the words that are read back; what lies unused in the last package is in neither
    // check.
    const std::uint64_t words = ZqDxfContainer_t_::contentCheck(view.sliced(at.wordsAt, 4 * at.wordsReadBack));
    qToLittleEndian<std::uint64_t>(words, b.data() + b.size() - 16);
    // This check runs from the layer table up to its own 8 bytes and so includes the check of the
    // words. It must be made second: with the order turned round it would be made over the old
    // value and the file would be refused.
    const std::uint64_t tail = ZqDxfContainer_t_::contentCheck(view.sliced(at.layersAt, b.size() - 8 - at.layersAt));
    qToLittleEndian<std::uint64_t>(tail, b.data() + b.size() - 8);
    return b;
}

// Keeps the log entries that begin with "poly", one for each line painted, so their number can be
// compared with the segment count.
std::vector<std::string> linesOf(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                 [](const std::string& s) { return s.starts_with("poly"); });
    return out;
}

}  // namespace

// The size is written in the user's number format of the moment the messages are shown, also when they come from
// the cache that a run under another format wrote.
TEST_F(DxfBackground, ThePlansSizeIsToldInTheNumberFormatOfNowAlsoFromTheCache) {
    // Kept so that the lambda can put the variable back after each run; the environment belongs to
    // the whole process and later tests would otherwise see the last region.
    const QByteArray before = qgetenv("LC_ALL");
    const QString path = write("plan.dxf", plan());
    // Loads the plan in a new container under the given region and returns the last message, the
    // one with the unit and size. A new object each time makes sure that the text comes from the
    // file and not from an earlier load.
    const auto sizeLine = [&](const char* region) {
        qputenv("LC_ALL", region);
        ZqDxfContainer_t_ bg;
        EXPECT_TRUE(bg.load(path, mm()));
        // The messages have to be fetched before the variable is put back, since the number format
        // is applied when they are asked for.
        const QStringList messages = bg.messages();
        qputenv("LC_ALL", before);
        EXPECT_TRUE(QFile::exists(dir.filePath("plan.dxb")));
        // Any message about the cache would mean that it was refused or could not be written, and
        // the later runs would then not test the cached case.
        EXPECT_TRUE(messages.filter("Zwischenspeicher").isEmpty()) << messages.join('\n').toStdString();
        return messages.isEmpty() ? QString() : messages.back();
    };
    // Read from the DXF, then twice from the cache it left.
    EXPECT_EQ(sizeLine("en_US.UTF-8"), "Einheit mm, Größe 5.00 m × 4.00 m, 19 Linien");
    EXPECT_EQ(sizeLine("de_DE.UTF-8"), "Einheit mm, Größe 5,00 m × 4,00 m, 19 Linien");
    EXPECT_EQ(sizeLine("en_US.UTF-8"), "Einheit mm, Größe 5.00 m × 4.00 m, 19 Linien");
}

TEST_F(DxfBackground, LoadingReportsUnitSizeAndWhatWasNotDrawnAndFitsTheBoxToTheDrawing) {
    // The size is written as the user's numbers are, here the German way.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ZqDxfContainer_t_ bg;
    // The result is kept and asserted only after the default locale is put back: a failing ASSERT
    // leaves the test at once, and the German format would stay set for the tests that follow.
    const bool loaded = bg.load(write("plan.dxf", plan()), mm());
    QLocale::setDefault(before);
    ASSERT_TRUE(loaded);
    // 2 walls, the door's leaf and its 90° swing of 16 segments.
    EXPECT_EQ(bg.segmentCount(), 2 + 1 + 16);
    const QString all = bg.messages().join('\n');
    EXPECT_THAT(all.toStdString(), HasSubstr("SPLINE: 1"));
    // The two LWPOLYLINE entities are summed up under one name, while SPLINE is reported apart
    // from this list.
    EXPECT_THAT(all.toStdString(), HasSubstr("Nicht gelesen: HATCH: 1, LWPOLYLINE: 2"));
    EXPECT_THAT(all.toStdString(), HasSubstr("Einheit mm"));
    EXPECT_THAT(all.toStdString(), HasSubstr("Größe 5,00 m × 4,00 m"));
    // From what was drawn, 2 internal units per millimetre.
    EXPECT_DOUBLE_EQ(bg.grownBox()[0], 0);
    EXPECT_DOUBLE_EQ(bg.grownBox()[1], 0);
    EXPECT_DOUBLE_EQ(bg.grownBox()[2], 5000 * 2);
    EXPECT_DOUBLE_EQ(bg.grownBox()[3], 4000 * 2);
    EXPECT_TRUE(QFile::exists(dir.filePath("plan.dxb")));
}

// Cuts the plan at three places and follows what is left: a part that can be shown is loaded with
// a warning, and a part with nothing to show is refused.
TEST_F(DxfBackground, APlanCutShortShowsWhatWasReadAndSaysItIsIncomplete) {
    std::string text = plan();
    // This text first occurs as the end height of the second wall, so the cut falls inside that
    // entity and only the first wall is complete.
    text.resize(text.find("4000.000000"));
    ZqDxfContainer_t_ bg;
    ASSERT_TRUE(bg.load(write("cut.dxf", text), mm()));
    // The first wall; the file ends inside the second, before the door.
    EXPECT_EQ(bg.segmentCount(), 1);
    EXPECT_THAT(bg.messages().join('\n').toStdString(), HasSubstr("Zeile "));

    // The plan moved together with its cache, which is taken: its warnings name the file where it now lies.
    const QString cut = dir.filePath("cut.dxf");
    const QString moved = dir.filePath("moved/cut.dxf");
    core::makeFolder(dir.filePath("moved"));
    // The cache is matched by the DXF's size and time, so the test holds only if the move leaves
    // the time alone. It is noted here and compared after the rename.
    const QDateTime written = QFileInfo(cut).lastModified();
    ASSERT_TRUE(QFile::rename(cut, moved));
    // cachePath depends on the DXF's path, so the cache has to get the name that belongs to the
    // new place; otherwise load would read the DXF again and the warning would name the new path
    // in any case.
    ASSERT_TRUE(QFile::rename(ZqDxfContainer_t_::cachePath(cut), ZqDxfContainer_t_::cachePath(moved)));
    ASSERT_EQ(QFileInfo(moved).lastModified(), written);
    ZqDxfContainer_t_ fromCache;
    ASSERT_TRUE(fromCache.load(moved, mm()));
    EXPECT_EQ(fromCache.segmentCount(), 1);
    const QString movedWarnings = fromCache.messages().join('\n');
    EXPECT_TRUE(movedWarnings.contains(QStringLiteral(" der Datei \"%1\": ").arg(moved)))
        << movedWarnings.toStdString();
    // The old path in quotes must be gone: a cache that stored the finished sentence instead of
    // its parts would still show it.
    EXPECT_FALSE(movedWarnings.contains(QStringLiteral("\"%1\"").arg(cut))) << movedWarnings.toStdString();

    // Cut inside the tables nothing is left to show; the toolkit's report says why in one line, without the
    // line that names the routine.
    text = plan();
    text.resize(text.find("DOORS"));
    EXPECT_FALSE(bg.loadDxf(write("cut_tables.dxf", text), mm()));
    // Still the one segment of cut.dxf: the failed load leaves the drawing in place, though the
    // messages are already those of the failed one.
    EXPECT_EQ(bg.segmentCount(), 1);
    const QStringList messages = bg.messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const QString& m) { return m.contains("TABLES"); }))
        << messages.join('\n').toStdString();
    for (const QString& m : messages)
        EXPECT_FALSE(m.contains('\n') || m.startsWith("Location")) << m.toStdString();

    // A file cut in a block, and one with nothing to show: each message names the file, as for one unreadable.
    text = plan();
    // The door's block stays open and the ENTITIES section is lost with the rest, so there are two
    // things to report: the unfinished block, with its line, and last that nothing can be shown.
    text.resize(text.find("ENDBLK"));
    const QString inBlock = write("cut_block.dxf", text);
    ASSERT_FALSE(bg.loadDxf(inBlock, mm()));
    const QStringList cutInBlock = bg.messages();
    EXPECT_TRUE(std::any_of(cutInBlock.begin(), cutInBlock.end(), [&](const QString& m) {
        return m.startsWith(QStringLiteral("Zeile ")) &&
               m.endsWith(
                   QStringLiteral(" der Datei \"%1\": Die Datei endet im Block \"DOOR\"; er wird nicht übernommen.")
                       .arg(inBlock));
    })) << cutInBlock.join('\n').toStdString();
    EXPECT_EQ(cutInBlock.back(),
              QStringLiteral("Die Zeichnung \"%1\" enthält keine darstellbaren Elemente.").arg(inBlock));
}

// An XLINE is endless and has to be replaced by a long segment. It is counted and drawn, but the
// box must come from the ordinary line alone, or fitting the view would shrink the drawing to a
// dot.
TEST_F(DxfBackground, AConstructionLineIsDrawnInAnyUnitWithoutWideningTheBoxTheViewIsFittedTo) {
    const std::string text =
        section(
            "ENTITIES",
            cadkit_test::line("0", 0, 0, 10, 5) +
                groups(
                    {{0, "XLINE"}, {8, "0"}, {10, "2"}, {20, "1"}, {30, "0"}, {11, "0.6"}, {21, "0.8"}, {31, "0"}})) +
        eof();
    ZqDxfContainer_t_ bg;
    // In metres the line's stand-in segment of five million units reaches past what the journal holds.
    ASSERT_TRUE(bg.loadDxf(write("xline.dxf", text), {1.0})) << bg.messages().join('\n').toStdString();
    EXPECT_EQ(bg.segmentCount(), 2);
    const std::array<double, 4> line{0, 0, 10 * 2000, 5 * 2000};
    EXPECT_EQ(bg.grownBox(), line);
}

// At 2000 units per metre 32,500,000 m would be 65,000,000,000 units, about thirty times what 32
// bits hold. The drawing is therefore moved by its lowest corner, and the message tells the corner
// so that the true position is not lost.
TEST_F(DxfBackground, APlanInSurveyCoordinatesIsShownWithItsCornerAtTheOrigin) {
    // Metres of a survey grid: 32,500,000 m east does not fit the journal's integers.
    const std::string text = section("ENTITIES", cadkit_test::line("0", 32500000, 5800000, 32500010, 5800005) +
                                                     cadkit_test::line("0", 32500010, 5800005, 32500004, 5800008)) +
                             eof();
    ZqDxfContainer_t_ bg;
    ASSERT_TRUE(bg.loadDxf(write("survey.dxf", text), {1.0})) << bg.messages().join('\n').toStdString();
    EXPECT_EQ(bg.segmentCount(), 2);
    // The largest x is 10 m from the corner and the largest y 8 m, the latter from the second
    // line: 5800008 - 5800000.
    const std::array<double, 4> box{0, 0, 10 * 2000, 8 * 2000};
    EXPECT_EQ(bg.grownBox(), box);
    EXPECT_THAT(bg.messages().join('\n').toStdString(), HasSubstr("(32500000.00 m, 5800000.00 m)"));
    // The journal holds the plan moved by the corner: its first line starts at the origin.
    Zq3dCommandContainer_t_ journal = bg.journal();
    journal.startRead(0);
    // Skips what is set before the first line. Each such command carries one word, which getEnum
    // has to take, or the next getCommand would read a value as a command. Meeting the end command
    // means that no line was recorded.
    for (auto c = journal.getCommand(); c != Zq3dCommandContainer_t_::Zq3dCommand_Line; c = journal.getCommand()) {
        ASSERT_NE(c, Zq3dCommandContainer_t_::Zq3dCommand_End);
        journal.getEnum();
    }
    const ZqVectorLong_t_ start = journal.getVector();
    EXPECT_EQ(start.x, 0);
    EXPECT_EQ(start.y, 0);
}

// Goes through the life of a cache: taken when size and time match, refused and rebuilt when
// damaged, and replaced without a complaint when the DXF has changed, with the user's layer
// switches carried over.
TEST_F(DxfBackground, TheCacheIsTakenOnlyWhenItMatchesAndIsCheckedOnLoading) {
    const QString path = write("plan.dxf", plan());
    ZqDxfContainer_t_ first;
    ASSERT_TRUE(first.load(path, mm()));
    const QString cache = ZqDxfContainer_t_::cachePath(path);
    QFile f(cache);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();

    const QFileInfo info(path);
    // Size and time in milliseconds are the key under which load stored the cache; loadBinary has
    // to be given the same two numbers, and a difference of a single byte is enough for a refusal.
    const auto size = info.size();
    const auto time = info.lastModified().toMSecsSinceEpoch();
    ZqDxfContainer_t_ again;
    ASSERT_TRUE(again.loadBinary(cache, size, time));
    EXPECT_EQ(again.segmentCount(), first.segmentCount());
    EXPECT_EQ(again.messages(), first.messages());
    EXPECT_EQ(again.grownBox(), first.grownBox());
    EXPECT_FALSE(again.loadBinary(cache, size + 1, time));  // another DXF

    // Each damaged cache is refused and the background loaded before stays: bits flipped anywhere in the journal
    // or in what follows it, and, with the checks made anew, what does not hold together.
    const CacheLayout at(good);
    // Takes bit positions counted from the start of the file: 8 * 80 + 3 = 643 is bit 3 of byte
    // 80. It works on its own array, so good stays as it is for the other cases.
    const auto flipped = [&](std::initializer_list<qsizetype> bits) {
        QByteArray b = good;
        for (const qsizetype bit : bits)
            b[bit / 8] = char(b[bit / 8] ^ (1 << (bit % 8)));
        return b;
    };
    QByteArray unknownCommand = good;
    // Replaces the first word of the journal, which is a command, by a number that stands for
    // none.
    qToLittleEndian<std::int32_t>(99, unknownCommand.data() + at.wordsAt);
    QByteArray badLayer = good;
    // The word after the first command is the layer it switches to; 1000 is far beyond the few
    // layers of this plan.
    qToLittleEndian<std::int32_t>(1000, badLayer.data() + at.wordsAt + 4);
    QByteArray hugeBox = good;
    // Left and right edge, the first and third value of the box, are both moved, so that the box
    // is still a proper one with left below right and only its size can be the reason for the
    // refusal.
    qToLittleEndian<double>(1e12, hugeBox.data() + at.boxAt());
    qToLittleEndian<double>(2e12, hugeBox.data() + at.boxAt() + 16);
    // A left edge of 1e308 makes the box look empty, yet the view would be fitted to it.
    QByteArray hugeLeft = good;
    qToLittleEndian<double>(1e308, hugeLeft.data() + at.boxAt());
    // The highest bit of the last word that the first check covers. A check that ended one word
    // too early would miss it.
    const qsizetype lastWord = 8 * (at.wordsAt + 4 * at.wordsReadBack) - 1;
    // The cases with flipped bits keep their old checks and must fail on those. The resealed ones
    // have checks that fit, so they get as far as the rules on box, command and layer. Cut and
    // lengthened files have the wrong size.
    const std::pair<const char*, QByteArray> damaged[] = {
        {"three bits of the journal", flipped({8 * 80 + 3, 8 * 200 + 7, lastWord})},
        {"a bit of the layer table", flipped({8 * at.layersAt + 40})},
        {"a bit of the record", flipped({8 * at.boxAt() + 9})},
        {"a bit of a check", flipped({8 * good.size() - 1})},
        {"box beyond the internal units", resealed(hugeBox)},
        {"box value 1e308", resealed(hugeLeft)},
        {"truncated", good.left(good.size() / 2)},
        {"unknown command", resealed(unknownCommand)},
        {"layer outside the table", resealed(badLayer)},
        {"trailing bytes", good + "x"},
    };
    // Each round writes its damaged bytes over whatever the round before left and ends with a
    // sound cache, so the rounds do not depend on their order and the code after the loop finds a
    // good file.
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        core::writeFile(cache, bytes);
        EXPECT_FALSE(again.loadBinary(cache, size, time));
        // Refusing must not leave a half-loaded drawing: again keeps what it took from the good
        // cache at the start.
        EXPECT_EQ(again.segmentCount(), first.segmentCount());
        // The full load deletes it, reads the DXF again and says so, once: the cache built anew is sound.
        ZqDxfContainer_t_ fresh;
        ASSERT_TRUE(fresh.load(path, mm()));
        EXPECT_EQ(fresh.segmentCount(), first.segmentCount());
        EXPECT_TRUE(std::ranges::equal(fresh.journal().words(), first.journal().words()));  // drawn as the DXF is
        // Just one message more than a clean load, and at the front: the note on the damage comes
        // before the plan's own messages, which end with the size as before.
        ASSERT_EQ(fresh.messages().size(), first.messages().size() + 1);
        EXPECT_TRUE(fresh.messages().front().contains(QStringLiteral("beschädigt")));
        EXPECT_EQ(fresh.messages().back(), first.messages().back());
        QFile rebuilt(cache);
        ASSERT_TRUE(rebuilt.open(QIODevice::ReadOnly));
        EXPECT_EQ(rebuilt.readAll().size(), good.size());
        ZqDxfContainer_t_ next;
        ASSERT_TRUE(next.load(path, mm()));
        // The note on the damage must not be stored in the rebuilt cache, or each later opening
        // would repeat it.
        EXPECT_EQ(next.messages(), first.messages());
    }

    // The user hides a layer; touching the DXF makes the cache stale, and the background built
    // anew keeps the layer hidden.
    first.layers().setVisible(QStringLiteral("DOORS"), false);
    ASSERT_TRUE(first.saveBinaryLayer(cache));
    QFile dxf(path);
    ASSERT_TRUE(dxf.open(QIODevice::ReadWrite));
    // The time can be set only while the file is open, and ReadWrite leaves the content alone. A
    // minute ahead makes sure that the time differs from the stored one even on a file system with
    // coarse time stamps; the size stays the same, so the time alone makes the cache stale.
    ASSERT_TRUE(dxf.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    dxf.close();
    EXPECT_FALSE(again.loadBinary(cache, size, QFileInfo(path).lastModified().toMSecsSinceEpoch()));
    ZqDxfContainer_t_ rebuilt;
    ASSERT_TRUE(rebuilt.load(path, mm()));
    EXPECT_EQ(rebuilt.messages(), first.messages());  // a stale cache is no damage
    const auto& layers = rebuilt.layers().layers();
    // Visibility is stored as -1 for hidden and 1 for shown. DOORS has its -1 from the stale
    // cache, as the DXF says nothing of the switch, and WALLS shows that the others are not
    // touched.
    EXPECT_EQ(layers[std::size_t(rebuilt.layers().find(QStringLiteral("DOORS")))].nVisible, -1);
    EXPECT_EQ(layers[std::size_t(rebuilt.layers().find(QStringLiteral("WALLS")))].nVisible, 1);
    // The rebuilt cache has to carry the new time of the DXF; with the old one it would be stale
    // again at every opening.
    EXPECT_TRUE(rebuilt.loadBinary(cache, QFileInfo(path).size(), QFileInfo(path).lastModified().toMSecsSinceEpoch()));
}

TEST_F(DxfBackground, ACacheOfAnEarlierVersionIsRecordedAnewWithoutAWordAndKeepsTheLayersTheUserSwitched) {
    // A block with an ellipse, inserted on its own layer. The cache an earlier version made of it matches the DXF
    // in size and time but was recorded while a block's ellipses were not drawn.
    const auto planWith = [](bool ellipse) {
        std::string figure = groups({{0, "BLOCK"}, {8, "0"}, {2, "FIG"}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}}) +
                             cadkit_test::line("0", 0, 0, 900, 0);
        if (ellipse)
            figure += groups({{0, "ELLIPSE"},
                              {8, "0"},
                              {10, "0"},
                              {20, "0"},
                              {30, "0"},
                              {11, "400"},
                              {21, "0"},
                              {31, "0"},
                              {40, "0.5"},
                              {41, "0"},
                              {42, "6.283185307179586"}});
        figure += groups({{0, "ENDBLK"}, {8, "0"}});
        return section("BLOCKS", figure) +
               section("ENTITIES", cadkit_test::line("WALLS", 0, 0, 5000, 0) +
                                       groups({{0, "INSERT"}, {8, "DOORS"}, {2, "FIG"}, {10, "1000"}, {20, "0"}})) +
               eof();
    };
    const QString path = write("plan.dxf", planWith(false));
    const QString cache = ZqDxfContainer_t_::cachePath(path);
    ZqDxfContainer_t_ earlier;
    ASSERT_TRUE(earlier.load(path, mm()));
    // The layer has to be in the table before it is switched and before find's result is used as
    // an index further down.
    ASSERT_GE(earlier.layers().find(QStringLiteral("DOORS")), 0);
    earlier.layers().setVisible(QStringLiteral("DOORS"), false);
    ASSERT_TRUE(earlier.saveBinaryLayer(cache));

    // Replaces the DXF but leaves the cache of the plan without the ellipse in place. That cache
    // is overwritten below by one with the size and time of the new DXF, so only its version can
    // make it out of date.
    write("plan.dxf", planWith(true));
    const QFileInfo info(path);
    // The form of versions 1 to 3, which began with the marker: header, journal, layer table, messages.
    QByteArray old;
    // Appends a value in its own width, so the type of each argument is part of the file format:
    // without the casts a count would take the width of a size type and shift all that follows.
    const auto put = [&old](auto v) {
        old.append(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));  // the test runs little-endian
    };
    put(ZqDxfContainer_t_::cacheMagic);
    put(std::uint16_t(1));
    put(std::int64_t(info.size()));
    put(std::int64_t(info.lastModified().toMSecsSinceEpoch()));
    put(0.001);
    for (const double v : earlier.grownBox())
        put(v);
    put(std::int64_t(earlier.segmentCount()));
    // A journal of one word, the end command. If this old journal were taken, the drawing would
    // have nothing to paint.
    put(std::int32_t(1));
    put(std::int32_t(Zq3dCommandContainer_t_::Zq3dCommand_End));
    put(std::int32_t(earlier.layers().layers().size()));
    for (const ZqLayerInfo_t_& l : earlier.layers().layers()) {
        put(std::uint16_t(l.sName.size()));
        for (const QChar c : l.sName)
            put(std::uint16_t(c.unicode()));
        put(l.lColor);
        put(l.nVisible);
    }
    put(std::int32_t(0));
    core::writeFile(cache, old);

    ZqDxfContainer_t_ loaded;
    ASSERT_TRUE(loaded.load(path, mm()));
    // The ellipse adds segments, which proves that the DXF was read again although size and time
    // of the old cache matched.
    EXPECT_GT(loaded.segmentCount(), earlier.segmentCount());
    EXPECT_FALSE(loaded.messages().join('\n').contains(QStringLiteral("beschädigt")));
    EXPECT_EQ(loaded.layers().layers()[std::size_t(loaded.layers().find(QStringLiteral("DOORS")))].nVisible, -1);
    // The cache written anew is of the current version, led by the journal, and is taken as it is.
    const QByteArray written = core::readFile(cache);
    EXPECT_EQ(qFromLittleEndian<std::int16_t>(written.constData()), Zq3dCommandContainer_t_::nVer);
    // The record starts with a 4-byte marker and its version follows, hence the 4.
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(written.constData() + CacheLayout(written).recordAt + 4),
              ZqDxfContainer_t_::cacheVersion);
    ZqDxfContainer_t_ next;
    ASSERT_TRUE(next.loadBinary(cache, info.size(), info.lastModified().toMSecsSinceEpoch()));
    EXPECT_EQ(next.segmentCount(), loaded.segmentCount());
}

// The name a cache would get may already belong to something else. Such a file is told apart by
// its content, and neither loading nor removeCache may write to it or delete it.
TEST_F(DxfBackground, AFileOfAnotherProgramUnderTheCachesNameIsLeftAsItIs) {
    const QString path = write("plan.dxf", plan());
    const QString other = dir.filePath("plan.dxb");
    const QByteArray theirs("their own data, not a cache");
    core::writeFile(other, theirs);
    ZqDxfContainer_t_ first;
    ASSERT_TRUE(first.load(path, mm()));
    // Their file stays; the cache goes under another name, which is said once.
    EXPECT_EQ(core::readFile(other), theirs);
    // cachePath looks at what lies in the folder: with a foreign file under the first name it
    // gives the second, so the path has to be asked for again and not kept from before.
    const QString cache = ZqDxfContainer_t_::cachePath(path);
    EXPECT_EQ(cache, dir.filePath("plan.omnivar.dxb"));
    EXPECT_TRUE(first.messages().front().contains(cache)) << first.messages().front().toStdString();
    const QFileInfo info(path);
    ZqDxfContainer_t_ again;
    ASSERT_TRUE(again.loadBinary(cache, info.size(), info.lastModified().toMSecsSinceEpoch()));
    ZqDxfContainer_t_ next;
    ASSERT_TRUE(next.load(path, mm()));
    // One message less than at first: the note on the other name is given when the cache is first
    // written there, not when it is taken.
    EXPECT_EQ(next.messages().size(), first.messages().size() - 1);
    EXPECT_EQ(core::readFile(other), theirs);

    // With both names taken, the drawing is read every time and nothing of theirs is touched.
    core::writeFile(cache, theirs);
    ZqDxfContainer_t_ uncached;
    ASSERT_TRUE(uncached.load(path, mm()));
    EXPECT_EQ(uncached.segmentCount(), first.segmentCount());
    EXPECT_TRUE(uncached.messages().front().contains(QStringLiteral("keine Zwischenspeicher")));
    EXPECT_EQ(core::readFile(other), theirs);
    EXPECT_EQ(core::readFile(cache), theirs);
    // Nor does resetting the background remove them; it removes only a cache of ours.
    ZqDxfContainer_t_::removeCache(path);
    EXPECT_EQ(core::readFile(cache), theirs);
    QFile::remove(cache);
    // With the second name free again the load writes a real cache there, which removeCache then
    // deletes. This is the counterpart to the foreign file it left alone under the same name.
    ASSERT_TRUE(ZqDxfContainer_t_().load(path, mm()));
    ASSERT_TRUE(QFileInfo::exists(cache));
    ZqDxfContainer_t_::removeCache(path);
    EXPECT_FALSE(QFileInfo::exists(cache));
    EXPECT_EQ(core::readFile(other), theirs);
}

TEST_F(DxfBackground, ANumberBeyondTheRangeOfADoubleIsReportedWithItsLine) {
    const QString path =
        write("plan.dxf",
              section("ENTITIES", groups({{0, "LINE"}, {8, "WALLS"}, {10, "0"}, {20, "0"}, {11, "1e999"}, {21, "5"}})) +
                  eof());
    ZqDxfContainer_t_ bg;
    ASSERT_TRUE(bg.load(path, mm()));
    EXPECT_TRUE(bg.messages().join('\n').contains(QStringLiteral("1e999"))) << bg.messages().join('\n').toStdString();
}

// Whether the switches survive depends on the place of the damage. The layer table lies before the
// record, so a cut in the record leaves it whole, while a cut in or before it loses the switches,
// and the message has to say so.
TEST_F(DxfBackground, ACutCacheIsReadAnewAndSaysWhetherTheLayersTheUserSwitchedCouldBeKept) {
    const QString path = write("plan.dxf", plan());
    ZqDxfContainer_t_ first;
    ASSERT_TRUE(first.load(path, mm()));
    ASSERT_FALSE(first.messages().isEmpty()) << "the plan's messages are in the record behind the layer table";
    first.layers().setVisible(QStringLiteral("DOORS"), false);
    const QString cache = ZqDxfContainer_t_::cachePath(path);
    ASSERT_TRUE(first.saveBinaryLayer(cache));
    const QByteArray good = core::readFile(cache);
    const CacheLayout at(good);
    // The switch of DOORS, hidden, with its sign bit flipped: the table still reads, but the switch is none that
    // was ever written.
    QByteArray flippedSwitch = good;
    // Starts behind the 4-byte count of layers and walks from entry to entry until the name is
    // DOORS, then stands on that entry's 2-byte visibility.
    qsizetype switchAt = at.layersAt + 4;
    for (;;) {
        const qsizetype length = qFromLittleEndian<std::uint16_t>(good.constData() + switchAt);
        const bool doors = QStringView(reinterpret_cast<const char16_t*>(good.constData() + switchAt + 2), length) ==
                           QStringLiteral("DOORS");
        switchAt += 2 + 2 * length + 4;
        if (doors)
            break;
        switchAt += 2;
        // Stops the walk at the end of the table; without it a missing DOORS would make the loop
        // read lengths out of the record.
        ASSERT_LT(switchAt, at.recordAt);
    }
    ASSERT_EQ(qFromLittleEndian<std::int16_t>(good.constData() + switchAt), -1);
    // The high byte comes second in little-endian order. Flipping its top bit turns -1, 0xFFFF,
    // into 0x7FFF, which is 32767 and neither -1 nor 1.
    flippedSwitch[switchAt + 1] = char(flippedSwitch[switchAt + 1] ^ 0x80);
    const struct {
        const char* where;
        QByteArray bytes;
        bool switchesKept;
    } cuts[] = {
        {"cut in the journal", good.left(at.wordsAt + 8), false},
        {"cut in the layer table", good.left(at.layersAt + 10), false},
        {"cut in the record", good.left(good.size() - 3), true},
        {"a switch of the layer table flipped", flippedSwitch, false},
    };
    for (const auto& [where, bytes, switchesKept] : cuts) {
        SCOPED_TRACE(where);
        core::writeFile(cache, bytes);
        ZqDxfContainer_t_ loaded;
        ASSERT_TRUE(loaded.load(path, mm()));
        EXPECT_EQ(loaded.segmentCount(), first.segmentCount());
        const auto& layers = loaded.layers().layers();
        // DOORS falls back to shown where the table cannot be relied on, even if, as in the last
        // case, only one value of it is wrong.
        EXPECT_EQ(layers[std::size_t(loaded.layers().find(QStringLiteral("DOORS")))].nVisible, switchesKept ? -1 : 1);
        ASSERT_EQ(loaded.messages().size(), first.messages().size() + 1);
        EXPECT_THAT(loaded.messages().front().toStdString(), HasSubstr("beschädigt"));
        EXPECT_EQ(loaded.messages().front().contains(QStringLiteral("Ebenen")), !switchesKept)
            << loaded.messages().front().toStdString();
        // Rebuilt whole: the next opening takes it as it is.
        ZqDxfContainer_t_ next;
        ASSERT_TRUE(next.load(path, mm()));
        EXPECT_EQ(next.messages(), first.messages());
        // Put the user's switch back for the next cut.
        next.layers().setVisible(QStringLiteral("DOORS"), false);
        ASSERT_TRUE(next.saveBinaryLayer(cache));
        // The next round starts from the state that good was taken from, byte for byte. This also
        // shows that rebuilding and switching again give the same file as the first time.
        ASSERT_EQ(core::readFile(cache), good);
    }
}

// Three drawings that must not be shown: a recursive block, an array too large to expand and one
// without entities. Each message has to name its cause, and the 19 segments of the plan have to
// stay after each refusal.
TEST_F(DxfBackground, BadDrawingsKeepThePreviousBackground) {
    ZqDxfContainer_t_ bg;
    ASSERT_TRUE(bg.loadDxf(write("plan.dxf", plan()), mm()));
    const auto before = bg.segmentCount();
    const std::pair<std::string, std::string> bad[] = {
        {selfInsert(), "\"S\""},
        {hugeArray(), "\"H\""},
        {section("ENTITIES", "") + eof(), "keine darstellbaren Elemente"},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(message);
        EXPECT_FALSE(bg.loadDxf(write("bad.dxf", text), mm()));
        EXPECT_THAT(bg.messages().join('\n').toStdString(), HasSubstr(message));
        EXPECT_EQ(bg.segmentCount(), before);
    }
}

TEST_F(DxfBackground, APlanLaidFarFromTheOriginDrawsWhatStillFitsTheInternalUnits) {
    // In metres, 2000 internal units each: the far wall ends 10 m short of the largest coordinate.
    const std::string entities =
        cadkit_test::line("WALLS", 0, 0, 5, 0) + cadkit_test::line("WALLS", 1'073'000, 0, 1'073'700, 0);
    ZqDxfContainer_t_ bg;
    ASSERT_TRUE(bg.loadDxf(write("far.dxf", section("ENTITIES", entities) + eof()), {1}));
    testing_support::Sandbox sandbox;
    bldmodel::testing::NetWindow window(sandbox.folder.path());
    window.document.setProjection(ZqProjection_Top, 0, 0);
    window.document.setFlag(Zq3dData_t_::DxfVisible);
    // The far wall ends at 1,073,700 m, which is 2,147,400,000 internal units and only 83,647
    // below the largest 32-bit value. Shifted by 100,000 its end no longer fits and just the near
    // wall is painted; shifted by -100,000 both walls fit again.
    for (const auto& [x, lines] : {std::pair{0, 2u}, std::pair{100'000, 1u}, std::pair{-100'000, 2u}}) {
        SCOPED_TRACE(x);
        window.document.setDxfPos({x, 0, 0});
        // The log collects every call since it was last cleared, so without this the lines of the
        // earlier positions would be counted too.
        window.screen.log.clear();
        EXPECT_NO_THROW(bg.draw3d(window.document));
        EXPECT_EQ(linesOf(window.screen.log).size(), lines);
    }
}

TEST_F(DxfBackground, PaintingReplaysGreyOrInLayerColoursAndHidesSwitchedOffLayers) {
    ZqDxfContainer_t_ bg;
    ASSERT_TRUE(bg.loadDxf(write("plan.dxf", plan()), mm()));
    testing_support::Sandbox sandbox;
    bldmodel::testing::NetWindow window(sandbox.folder.path());
    window.document.setProjection(ZqProjection_Top, 0, 0);
    auto& log = window.screen.log;

    log.clear();
    bg.draw2d(window.document);
    EXPECT_TRUE(linesOf(log).empty());  // the background is off

    // From here on the background is visible but not coloured: all 19 lines are painted in one
    // grey, and the absence of any rgb entry shows that the layers' colours are not used.
    window.document.setFlag(Zq3dData_t_::DxfVisible);
    log.clear();
    bg.draw2d(window.document);
    EXPECT_EQ(linesOf(log).size(), 19u);
    EXPECT_THAT(log, ::testing::Contains("color 18"));
    EXPECT_THAT(log, ::testing::Not(::testing::Contains(::testing::StartsWith("rgb"))));

    window.document.setFlag(Zq3dData_t_::DxfColored);
    // The switch works on the loaded drawing, without reading it again: the journal stays the
    // same, and the 17 door segments are skipped while it is replayed.
    bg.layers().setVisible(QStringLiteral("DOORS"), false);
    log.clear();
    bg.draw2d(window.document);
    EXPECT_EQ(linesOf(log).size(), 2u);
    EXPECT_THAT(log, ::testing::Contains("rgb 255"));  // WALLS red
}

TEST_F(DxfBackground, AnyColourNumberInTheCachePaintsAsAColourOfTheTable) {
    const QString path = write("plan.dxf", plan());
    ZqDxfContainer_t_ first;
    ASSERT_TRUE(first.load(path, mm()));
    const QString cache = ZqDxfContainer_t_::cachePath(path);
    const QByteArray good = core::readFile(cache);
    const QFileInfo info(path);
    // The journal begins with its first layer, its line style and then its first colour.
    const qsizetype colorAt = CacheLayout::wordsAt + 16;
    ASSERT_EQ(qFromLittleEndian<std::int32_t>(good.constData() + colorAt), Zq3dCommandContainer_t_::Zq3dCommand_Color);

    testing_support::Sandbox sandbox;
    bldmodel::testing::NetWindow window(sandbox.folder.path());
    window.document.setProjection(ZqProjection_Top, 0, 0);
    window.document.setFlag(Zq3dData_t_::DxfVisible);
    window.document.setFlag(Zq3dData_t_::DxfColored);
    // Puts a colour number into the cache, loads it and returns the first colour set while
    // painting. The cache is resealed and has to load: an odd colour number is no damage, it only
    // has to end up within the table when painted.
    const auto firstColourPainted = [&](std::int32_t code) {
        QByteArray bytes = good;
        qToLittleEndian<std::int32_t>(code, bytes.data() + colorAt + 4);
        core::writeFile(cache, resealed(bytes));
        ZqDxfContainer_t_ background;
        EXPECT_TRUE(background.loadBinary(cache, info.size(), info.lastModified().toMSecsSinceEpoch()));
        window.screen.log.clear();
        background.draw2d(window.document);
        const auto& log = window.screen.log;
        const auto rgb =
            std::find_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with("rgb"); });
        return rgb == log.end() ? std::string() : *rgb;
    };
    // A negative number paints as its positive counterpart, and anything too large as 255. The
    // smallest 32-bit number is the hard case, because its positive counterpart, 2,147,483,648,
    // does not fit into 32 bits.
    EXPECT_EQ(firstColourPainted(-1), firstColourPainted(1));
    EXPECT_EQ(firstColourPainted(std::numeric_limits<std::int32_t>::min()), firstColourPainted(255));
    EXPECT_EQ(firstColourPainted(std::numeric_limits<std::int32_t>::max()), firstColourPainted(255));
}

TEST_F(DxfBackground, DashedLinetypesArePaintedDashedAndSymbolsBecomeJournalBlocks) {
    const std::string ltypes = groups({{0, "TABLE"},
                                       {2, "LTYPE"},
                                       {70, "1"},
                                       {0, "LTYPE"},
                                       {2, "GESTRICHELT"},
                                       {70, "0"},
                                       {3, "__ __"},
                                       {72, "65"},
                                       {73, "2"},
                                       {40, "0.75"},
                                       {49, "0.5"},
                                       {49, "-0.25"},
                                       {0, "ENDTAB"}});
    // The first line has no linetype and the second names the dashed one. Both are 1 m long, so
    // 2000 internal units.
    const std::string entities =
        cadkit_test::line("0", 0, 0, 1, 0) +
        groups({{0, "LINE"}, {8, "0"}, {6, "GESTRICHELT"}, {10, "0"}, {20, "1"}, {11, "1"}, {21, "1"}});
    const QString path = write("dashed.dxf", section("TABLES", ltypes) + section("ENTITIES", entities) + eof());
    ZqDxfContainer_t_ bg;
    ASSERT_TRUE(bg.loadDxf(path, {1}));
    testing_support::Sandbox sandbox;
    bldmodel::testing::NetWindow window(sandbox.folder.path());
    window.document.setProjection(ZqProjection_Top, 0, 0);
    window.document.setFlag(Zq3dData_t_::DxfVisible);
    window.screen.log.clear();
    bg.draw2d(window.document);
    const auto& log = window.screen.log;
    // The linetype's pattern in internal units: the halves of the dash joined across the pattern's end, the line
    // beginning in the middle of that dash; 2000 units of line hold one pattern of 1500, stretched to fit.
    const auto dashed =
        std::find_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with("dash"); });
    ASSERT_NE(dashed, log.end());
    EXPECT_TRUE(dashed->starts_with("dash 1000 500 scale ")) << *dashed;
    EXPECT_LT(std::find(log.begin(), log.end(), "style 0"), dashed);  // the solid line comes first

    // The cache keeps the patterns; one whose journal names a pattern it lacks, or whose table is cut, is refused.
    const QString cache = dir.filePath("dashed.dxb");
    // 1 and 2 stand for the size and time of the DXF. loadBinary only compares them with what it
    // is given, so any two numbers do as long as both calls use the same.
    ASSERT_TRUE(bg.saveBinary(cache, 1, 2));
    ZqDxfContainer_t_ cached;
    ASSERT_TRUE(cached.loadBinary(cache, 1, 2));
    EXPECT_EQ(cached.dashes(), bg.dashes());
    const QByteArray good = core::readFile(cache);
    const QByteArray styleOfFirst("\x03\x00\x00\x00\x00\x01\x00\x00", 8);
    // Finds the place in the journal where the dashed style is set. The first four bytes of the
    // match are the command and stay; the next four, which name the pattern, are replaced by as
    // many bytes, so no offset moves and resealed still finds its places.
    const qsizetype at = good.indexOf(styleOfFirst);
    ASSERT_GE(at, 0);
    for (const QByteArray& bad :
         {resealed(QByteArray(good).replace(at + 4, 4, QByteArray("\x05\x01\x00\x00", 4))), good.chopped(8)}) {
        core::writeFile(cache, bad);
        // Tells a refusal for damage from one for a cache that merely does not match; here size
        // and time do match, so the flag must be set.
        bool damaged = false;
        EXPECT_FALSE(cached.loadBinary(cache, 1, 2, &damaged));
        EXPECT_TRUE(damaged);
    }
    // The table ends the record, before the checks: the count of patterns, then each pattern's count of lengths,
    // the lengths and where a curve begins. A pattern that could not be painted is damage too.
    const qsizetype tableAt = good.size() - 16 - (4 + 4 + 2 * 8 + 8);
    const qsizetype lengthsAt = tableAt + 8, startAt = good.size() - 16 - 8;
    // These two checks pin the offsets to known values, 1 pattern and a dash of 1000, so that a
    // changed format fails here and not in one of the cases below.
    ASSERT_EQ(qFromLittleEndian<std::int32_t>(good.constData() + tableAt), 1);
    ASSERT_EQ(qFromLittleEndian<double>(good.constData() + lengthsAt), 1000.0);
    const auto withDouble = [&](qsizetype pos, double value) {
        QByteArray b = good;
        qToLittleEndian<double>(value, b.data() + pos);
        return b;
    };
    const auto withCount = [&](qsizetype pos, std::int32_t value) {
        QByteArray b = good;
        qToLittleEndian<std::int32_t>(value, b.data() + pos);
        return b;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Each case breaks one rule for a pattern. A count of 1 << 30 would mean more than 8 GB of
    // lengths, so counts have to be held against the size of the file before anything is read. The
    // lengths here sum to 1500, and a start has to lie within them.
    const std::pair<const char*, QByteArray> badPatterns[] = {
        {"no patterns though the journal names one", withCount(tableAt, 0)},
        {"a pattern count beyond the file", withCount(tableAt, 1 << 30)},
        {"an odd count of lengths", withCount(tableAt + 4, 1)},
        {"a count of lengths beyond the file", withCount(tableAt + 4, 1 << 30)},
        {"a negative length", withDouble(lengthsAt, -1000)},
        {"a length that is no number", withDouble(lengthsAt, nan)},
        {"an endless length", withDouble(lengthsAt + 8, inf)},
        {"lengths of nothing",
         [&] {
             QByteArray b = withDouble(lengthsAt, 0);
             qToLittleEndian<double>(0, b.data() + lengthsAt + 8);
             return b;
         }()},
        {"a start that is no number", withDouble(startAt, nan)},
        {"an endless start", withDouble(startAt, inf)},
        {"a start before the pattern", withDouble(startAt, -1)},
        {"a start beyond the pattern", withDouble(startAt, 1e300)},
    };
    for (const auto& [what, bytes] : badPatterns) {
        SCOPED_TRACE(what);
        // With the checks made anew the bytes count as intact, and only the rules on the patterns
        // themselves can refuse them.
        core::writeFile(cache, resealed(bytes));
        bool damaged = false;
        EXPECT_FALSE(cached.loadBinary(cache, 1, 2, &damaged));
        EXPECT_TRUE(damaged);
        EXPECT_EQ(cached.dashes(), bg.dashes());  // what was loaded before stays
    }

    // Two symbols in one journal, each a block of its own ending with the end command.
    Zq3dCommandContainer_t_ symbols;
    const auto first = bg.loadDxfSymbol(path, symbols, true, {1});
    const auto second = bg.loadDxfSymbol(path, symbols, false, {1});
    EXPECT_EQ(first, 0);
    // The same file is recorded twice and both blocks are equally long, so the second one starts
    // at half of the write position.
    EXPECT_EQ(second * 2, symbols.getWritePos());
    EXPECT_EQ(bg.loadDxfSymbol(dir.filePath("missing.dxf"), symbols, false, {1}), -1);
    // A symbol that cannot be read gives -1 and leaves the journal as it was; a part of a block
    // without its end command would spoil what is added later.
    EXPECT_EQ(second * 2, symbols.getWritePos());
}

// Six lines use two linetypes at several scales but need only three patterns. The lengths decide,
// not the name: KURZ at scale 3 and LANG at 1.5 both give 3000 and 1500.
TEST_F(DxfBackground, EachPatternIsKeptOnceWhateverLinetypeAndScaleGaveIt) {
    const auto ltype = [](const std::string& name, const std::string& total, const std::string& dash,
                          const std::string& gap) {
        return groups({{0, "LTYPE"},
                       {2, name},
                       {70, "0"},
                       {3, "__ __"},
                       {72, "65"},
                       {73, "2"},
                       {40, total},
                       {49, dash},
                       {49, gap}});
    };
    const std::string ltypes = groups({{0, "TABLE"}, {2, "LTYPE"}, {70, "2"}}) + ltype("KURZ", "0.75", "0.5", "-0.25") +
                               ltype("LANG", "1.5", "1", "-0.5") + groups({{0, "ENDTAB"}});
    // Group 6 names the linetype and group 48 gives the entity's own scale, by which the lengths
    // are multiplied. KURZ at 2 gives 0.5 * 2 * 2000 = 2000 for the dash and 1000 for the gap.
    const auto line = [](const std::string& linetype, const std::string& scale, int y) {
        return groups({{0, "LINE"},
                       {8, "0"},
                       {6, linetype},
                       {48, scale},
                       {10, "0"},
                       {20, std::to_string(y)},
                       {11, "3"},
                       {21, std::to_string(y)}});
    };
    // The short pattern at twice its scale is the long one at its own.
    const std::string entities = line("KURZ", "1", 0) + line("KURZ", "2", 1) + line("KURZ", "1", 2) +
                                 line("LANG", "1", 3) + line("KURZ", "3", 4) + line("LANG", "1.5", 5);
    const QString path = write("scaled.dxf", section("TABLES", ltypes) + section("ENTITIES", entities) + eof());
    ZqDxfContainer_t_ bg;
    ASSERT_TRUE(bg.loadDxf(path, {1}));
    ASSERT_EQ(bg.dashes().size(), 3u);
    EXPECT_THAT(bg.dashes()[0].aLengths, ::testing::ElementsAre(1000, 500));
    EXPECT_THAT(bg.dashes()[1].aLengths, ::testing::ElementsAre(2000, 1000));
    EXPECT_THAT(bg.dashes()[2].aLengths, ::testing::ElementsAre(3000, 1500));
    // Each line is painted with the pattern of its linetype and scale.
    testing_support::Sandbox sandbox;
    bldmodel::testing::NetWindow window(sandbox.folder.path());
    window.document.setProjection(ZqProjection_Top, 0, 0);
    window.document.setFlag(Zq3dData_t_::DxfVisible);
    window.screen.log.clear();
    bg.draw2d(window.document);
    // The part from " scale" on is cut off, because the stretching that fits a pattern to a line
    // can differ from line to line. What remains is compared in drawing order, which shows that
    // each line refers to the right one of the shared patterns.
    std::vector<std::string> dashes;
    for (const std::string& s : window.screen.log)
        if (s.starts_with("dash "))
            dashes.push_back(s.substr(0, s.find(" scale")));
    EXPECT_THAT(dashes, ::testing::ElementsAre("dash 1000 500", "dash 2000 1000", "dash 1000 500", "dash 2000 1000",
                                               "dash 3000 1500", "dash 3000 1500"));
}
