/*
 * Feeds small hand-written DXF texts through the group reader and compares what comes out, then
 * checks the writer byte for byte. A group is a code line followed by a value line; `next` steps
 * to one, and `code`, `value`, `text` and `real` then describe it. Complaints collect in a list of
 * warnings beside the reader. The entity tests build on this: a kind found by name reads its
 * groups into an `Entity`, which `writeEntity` turns back into groups. Saving to disk and colour
 * numbers are checked last.
 */
#include "bldmodel/cadkit/groups.h"
#include "bldmodel/cadkit/kinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace cadkit;

namespace {

// Members are initialised in the order of declaration, so `in` must stay last: it is handed
// `bytes` and `warnings`, which have to exist by then. The reader adds its complaints to
// `warnings`, where the tests look for them.
struct Stream {
    explicit Stream(std::string text) : bytes(std::move(text)), in(bytes, warnings) {}
    std::string bytes;
    std::vector<Warning> warnings;
    GroupReader in;
};

}  // namespace

TEST(GroupStream, CodesAndLineEnds) {
    Stream s("  0\r\nLINE\r\n10\nx\n 10\r\r\n\r\nabc\n\n8\n");
    ASSERT_TRUE(s.in.next());
    EXPECT_EQ(s.in.code(), 0);
    EXPECT_EQ(s.in.value(), "LINE");
    ASSERT_TRUE(s.in.next());
    EXPECT_EQ(s.in.code(), 10);
    EXPECT_EQ(s.in.line(), 3);
    ASSERT_TRUE(s.in.next());
    EXPECT_EQ(s.in.code(), 10);
    EXPECT_EQ(s.in.value(), "");  // a line of a lone CR
    ASSERT_TRUE(s.in.next());
    EXPECT_EQ(s.in.code(), 0);  // a code line of letters
    EXPECT_FALSE(s.in.next());  // the file ends after a code line
    // The failed `next` has already taken the code, so 8 shows here although no value followed.
    EXPECT_EQ(s.in.code(), 8);
    EXPECT_TRUE(s.in.atEnd());
}

// Vertices, the SEQEND and attributes belong to the record before them and do not count: the
// second case yields 2, for POLYLINE and INSERT.
TEST(GroupStream, RecordsAheadCountsToTheSectionEndAndLeavesTheReader) {
    struct Case {
        const char* text;
        std::size_t records;
    };
    const Case cases[] = {
        {"0\nLINE\n8\n0\n  0\r\nPOINT\r\n0\nENDSEC\n0\nLINE\n", 2},  // a value "0" is no record
        {"0\nPOLYLINE\n0\nVERTEX\n0\nVERTEX\n0\nSEQEND\n0\nINSERT\n0\nATTRIB\n0\nEOF\n", 2},
        {"00\nLINE\n-0\nLINE\nabc\nLINE\n10\nLINE\n100\nLINE\n0\nSECTION\n", 3},
        {"0000000000010\nLINE\n99999999999\nLINE\n0\nLINE", 2},  // as `next` reads the codes
        {"0\nLINE\n0", 1},
        {"", 0},
    };
    for (const Case& c : cases) {
        Stream s(c.text);
        EXPECT_EQ(s.in.recordsAhead(), c.records) << c.text;
        if (s.bytes.empty())
            continue;
        ASSERT_TRUE(s.in.next()) << c.text;
        EXPECT_EQ(s.in.line(), 1);
    }
}

TEST(GroupStream, LongLinesStayWholeUpToTheLimit) {
    const std::string text(300, 'x');
    Stream s("1\n" + text + "\n0\nEOF\n");
    ASSERT_TRUE(s.in.next());
    EXPECT_EQ(s.in.value().size(), 300u);
    ASSERT_TRUE(s.in.next());
    EXPECT_TRUE(s.in.is(0, "EOF"));

    Stream damaged("1\n" + std::string(100 * 1024, 'y') + "\n0\nEOF\n");
    EXPECT_FALSE(damaged.in.next());
    EXPECT_TRUE(damaged.in.damaged());
    ASSERT_EQ(damaged.warnings.size(), 1u);
    EXPECT_EQ(damaged.warnings[0].line, 2);
}

TEST(GroupStream, NumbersIgnoreTheLocaleAndRefuseNonFinite) {
    struct Case {
        const char* text;
        std::optional<double> real;
        std::optional<int> integer;
    };
    // Parsing stops at the first character that does not fit, so "-0.5e1" is -5 as a real but 0 as
    // an integer. Letters give zero, while an empty text gives no number at all.
    const Case cases[] = {{"  +2.5", 2.5, 2}, {"-0.5e1", -5.0, 0}, {"12abc", 12.0, 12}, {"abc", 0.0, 0}, {"", {}, {}}};
    for (const auto& c : cases) {
        EXPECT_EQ(parseReal(c.text), c.real) << c.text;
        EXPECT_EQ(parseInteger(c.text), c.integer) << c.text;
    }
    // A number beyond the range of a double is refused as "inf" is; one too small for it is zero.
    EXPECT_EQ(parseReal("1e-999"), 0.0);
    // `parseReal` itself passes infinity on; the refusal, with a warning, comes from the reader's
    // `real`.
    EXPECT_EQ(parseReal("-1e999"), -std::numeric_limits<double>::infinity());
    Stream s("40\nnan\n40\ninf\n10\n1e999\n10\n1e308\n");
    ASSERT_TRUE(s.in.next());
    EXPECT_FALSE(s.in.real());
    ASSERT_TRUE(s.in.next());
    EXPECT_FALSE(s.in.real());
    ASSERT_TRUE(s.in.next());
    EXPECT_FALSE(s.in.real());
    ASSERT_TRUE(s.in.next());
    EXPECT_EQ(s.in.real(), 1e308);
    ASSERT_EQ(s.warnings.size(), 3u);
    EXPECT_EQ(s.warnings[0].line, 2);
    EXPECT_EQ(s.warnings[2].line, 6);
    EXPECT_TRUE(s.warnings[2].text.contains(QStringLiteral("1e999")));
}

// One wrong digit voids the whole handle, so "1G" is 0 and not 1. Of nine digits the first eight
// count, which keeps the result within 32 bits.
TEST(GroupStream, HandlesAreHexadecimal) {
    EXPECT_EQ(parseHandle("1A"), 26u);
    EXPECT_EQ(parseHandle("ff"), 255u);
    EXPECT_EQ(parseHandle("1G"), 0u);
    EXPECT_EQ(parseHandle("123456789"), 0x12345678u);
    EXPECT_EQ(parseHandle(""), 0u);
}

TEST(GroupStream, WriterFormats) {
    GroupWriter out;
    // A line break inside a value would split the group and shift every later code, so it is
    // written as a blank.
    out.text(8, QStringLiteral("Küche\nBad"));
    out.integer(62, 256, 4);
    out.real(10, 0.5);
    out.handle(5, 0x1F);
    out.setCodes(GroupWriter::Codes::Bare);
    out.text(1001, std::string_view("X"));
    // The literal is split after \xFC because the "c" that follows is itself a hexadecimal digit
    // and would be drawn into the escape.
    EXPECT_EQ(out.bytes(), "  8\r\nK\xFC"
                           "che Bad\r\n 62\r\n 256\r\n 10\r\n0.500000\r\n  5\r\n1F\r\n1001\r\nX\r\n");
}

TEST(GroupStream, CharactersBeyondTheCodePageAreWrittenAsEscapesAndReadBack) {
    // The diameter sign of dimension texts, a Greek letter and one beyond the first plane; a question
    // mark of the text itself stays one.
    const QString text = QStringLiteral("\u2300 20? \u03A9 \U0001F600 \u20AC");
    GroupWriter out;
    out.text(1, text);
    // Each escape holds one UTF-16 unit of four digits, so U+1F600 takes two, D83D and DE00. The
    // euro sign is in the code page and stays a single byte, 0x80.
    EXPECT_EQ(out.bytes(), "  1\r\n\\U+2300 20? \\U+03A9 \\U+D83D\\U+DE00 \x80\r\n");
    Stream s(out.bytes());
    ASSERT_TRUE(s.in.next());
    EXPECT_EQ(s.in.text(), text);
}

TEST(GroupStream, TextDecodesTheCodePageAndEscapes) {
    Stream s("8\nK\xFC"
             "che\n8\nK\\U+00FCche\n8\nK\xC3\xBC"
             "che\n");
    ASSERT_TRUE(s.in.next());
    EXPECT_EQ(s.in.text(), QStringLiteral("Küche"));
    ASSERT_TRUE(s.in.next());
    EXPECT_EQ(s.in.text(), QStringLiteral("Küche"));
    // The third value holds ü as the two bytes C3 BC, which the code page would show as two
    // characters.
    s.in.setEncoding(Encoding::Utf8);
    ASSERT_TRUE(s.in.next());
    EXPECT_EQ(s.in.text(), QStringLiteral("Küche"));
}

TEST(EntityKinds, LineReadsAndWritesThroughItsTable) {
    Stream s("0\nLINE\n8\nWALL\n10\n1\n20\n2\n11\n3\n21\n4\n48\n0.5\n999\nskipped\n0\nENDSEC\n");
    ASSERT_TRUE(s.in.next());
    const KindInfo* kind = kindByName(s.in.value());
    ASSERT_NE(kind, nullptr);
    Entity e;
    ASSERT_TRUE(kind->read(s.in, e));
    // `read` stops on the next group of code 0 without passing it, so the caller goes on from
    // there and must not call `next` first.
    EXPECT_TRUE(s.in.is(0, "ENDSEC"));
    EXPECT_EQ(e.type, EntityType::Line);
    EXPECT_EQ(e.layer_name, QStringLiteral("WALL"));
    EXPECT_EQ(e.linetype_scale, 0.5);
    const Line* line = e.as<Line>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->start, (Vec3{1, 2, 0}));
    EXPECT_EQ(line->end, (Vec3{3, 4, 0}));

    GroupWriter out;
    writeEntity(out, e);
    // Values the input left out appear with their defaults: linetype BYLAYER, colour 256,
    // direction 0, 0, 1 and a z of 0. The unknown group 999 is gone.
    EXPECT_EQ(out.bytes(), "0\r\nLINE\r\n  8\r\nWALL\r\n  6\r\nBYLAYER\r\n 62\r\n 256\r\n 48\r\n0.500000\r\n"
                           "210\r\n0.000000\r\n220\r\n0.000000\r\n230\r\n1.000000\r\n"
                           " 10\r\n1.000000\r\n 20\r\n2.000000\r\n 30\r\n0.000000\r\n"
                           " 11\r\n3.000000\r\n 21\r\n4.000000\r\n 31\r\n0.000000\r\n");
}

TEST(EntityKinds, NamesMatchWhole) {
    EXPECT_EQ(kindByName("3DLINE")->type, EntityType::Line);
    EXPECT_EQ(kindByName("LINEX"), nullptr);
    EXPECT_EQ(kindByName("LWPOLYLINE"), nullptr);

    Stream s("0\nLINE\n10\n1\n");
    ASSERT_TRUE(s.in.next());
    Entity e;
    // The text ends before another group of code 0, so the entity counts as cut off and `read`
    // fails.
    EXPECT_FALSE(kindByName("LINE")->read(s.in, e));
}

TEST(GroupStream, SavingReportsFailureAndLeavesNoCutFile) {
    QTemporaryDir folder;
    GroupWriter out;
    out.text(0, std::string_view("EOF"));
    const QString path = folder.filePath("plan.dxf");
    QString error;
    ASSERT_TRUE(saveGroups(out, path, &error)) << error.toStdString();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("  0\r\nEOF\r\n"));

    // A folder in the way of the file: nothing is written, and the caller hears of it.
    const QString blocked = folder.filePath("blocked.dxf");
    // A folder of the same name makes the save fail on any system, without depending on
    // permissions.
    QDir(folder.path()).mkdir("blocked.dxf");
    EXPECT_FALSE(saveGroups(out, blocked, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST(Colours, IndexToRgbAndWrittenNumbers) {
    struct Case {
        int index;
        std::array<float, 3> rgb;
    };
    const Case cases[] = {
        {10, {1, 0, 0}},         {11, {1, 0.5125f, 0.5f}}, {12, {0.65f, 0.0325f, 0}},        {50, {1, 1, 0}},
        {250, {1, 0.5f, 0.35f}}, {7, {1, 1, 1}},           {133, {0.325f, 0.625625f, 0.65f}}};
    for (const Case& c : cases) {
        const auto rgb = wq_color_index_to_rgb(c.index);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(rgb[i], c.rgb[i], 1e-6) << c.index << " " << i;
    }
    // Bytes are cut, not rounded: 0.325 * 255 = 82.875 gives 82, and 0.65 * 255 = 165.75 gives
    // 165.
    EXPECT_EQ(colorIndexBytes(133), (std::array<std::uint8_t, 3>{82, 159, 165}));

    EXPECT_EQ(dxfColorNumber(Color{9000}), 252);
    EXPECT_EQ(dxfColorNumber(Color{9008}), 0);
    EXPECT_EQ(dxfColorNumber(Color{7}), 7);
    Entity e;
    // The returned number and the stored one can differ: 300 comes back but leaves 256 stored,
    // while 9005 is stored as it is and 256 comes back.
    EXPECT_EQ(e.setColor(300), 300);
    EXPECT_EQ(e.color.number, 256);
    EXPECT_EQ(e.setColor(9005), 256);
    EXPECT_EQ(e.color.number, 9005);
}
