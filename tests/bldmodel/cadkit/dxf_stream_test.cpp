#include "bldmodel/cadkit/dxf_stream.h"

#include "fixture.h"

#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/reader.h"
#include "platform/core/files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cadkit;
using namespace cadkit_test;

namespace {

struct StreamFile {
    explicit StreamFile(const QByteArray& bytes) {
        core::writeFile(path, bytes);
        stream = wq_dxf_open(path, 0);
    }
    QTemporaryDir folder;
    QString path = folder.filePath("s.dxf");
    std::unique_ptr<WqFile> stream;
};

}  // namespace

TEST(GroupStreamFile, GroupsAreReadLineByLineWithTheirCodesAndUntrimmedValues) {
    const QByteArray longLine = QByteArray(255, 'a') + QByteArray(45, 'b');
    StreamFile f("  0\nSECTION\n0\nLINE\r\n 10\n\r\nxy\nENDSEC \n  1\n" + longLine + "\n  8\n");
    ASSERT_TRUE(f.stream);
    int code = -1;
    std::string value;
    const struct {
        int code;
        std::string value;
    } groups[] = {{0, "SECTION"}, {0, "LINE"}, {10, ""}, {0, "ENDSEC "}, {1, std::string(255, 'a')}};
    for (const auto& g : groups) {
        ASSERT_EQ(wq_dxf_read_group(f.stream.get(), code, value), 0);
        EXPECT_EQ(code, g.code);
        EXPECT_EQ(value, g.value);
    }
    // The rest of the long line is read as a code line; the file then ends after a code line 8.
    ASSERT_EQ(wq_dxf_read_group(f.stream.get(), code, value), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(value, "  8");
    EXPECT_EQ(wq_dxf_read_group(f.stream.get(), code, value), 1);
    EXPECT_EQ(wq_dxf_rewind(f.stream.get()), 0);
    ASSERT_EQ(wq_dxf_read_group(f.stream.get(), code, value), 0);
    EXPECT_EQ(value, "SECTION");
    EXPECT_EQ(wq_dxf_seek_end(f.stream.get()), 0);
    EXPECT_EQ(wq_dxf_read_group(f.stream.get(), code, value), 1);
    EXPECT_EQ(wq_dxf_close(f.stream.get()), 0);
    EXPECT_EQ(wq_dxf_close(f.stream.get()), -1);
}

TEST(GroupStreamFile, OpensInItsSixModesAndRefusesAnyOther) {
    QTemporaryDir folder;
    const QString path = folder.filePath("m.dxf");
    EXPECT_FALSE(wq_dxf_open(path, 0));  // reading a file that is not there
    EXPECT_FALSE(wq_dxf_open(path, 6));
    EXPECT_FALSE(wq_dxf_open(path, -1));
    for (int mode = 1; mode <= 5; ++mode) {
        SCOPED_TRACE(mode);
        auto stream = wq_dxf_open(path, mode);
        ASSERT_TRUE(stream);
        EXPECT_EQ(wq_file_write(stream.get(), "  0\nEOF\n", 8), 8u);
        EXPECT_EQ(wq_dxf_close(stream.get()), 0);
    }
    // Written by 1, kept by 3, appended to by 2 and 5, truncated by 4: once by 4 and once by 5.
    EXPECT_EQ(core::readFile(path), "  0\nEOF\n  0\nEOF\n");
}

TEST(GroupStreamFile, SectionsAreFoundBehindTheirNameFromTheStartOrWhereTheStreamStands) {
    const std::string text = section("BLOCKS", groups({{0, "BLOCK"}, {2, "ENTITIES_DOOR"}, {0, "ENDBLK"}})) +
                             groups({{0, "SECTION"}, {2, "BLOCKSX"}, {0, "ENDSEC"}}) +
                             groups({{0, "SECTION"}, {2, "ENTITIES "}, {0, "LINE"}, {8, "W"}, {0, "ENDSEC"}}) + eof();
    StreamFile f(QByteArray::fromStdString(text));
    int code = 0;
    std::string value;
    // A block named like the section, ahead of it, does not end the search.
    ASSERT_EQ(wq_dxfi_find_entities_section(f.stream.get(), 0), 0);
    ASSERT_EQ(wq_dxf_read_group(f.stream.get(), code, value), 0);
    EXPECT_EQ(value, "LINE");
    EXPECT_EQ(wq_dxfi_find_blocks_section(f.stream.get(), 1), 2);  // not behind the entities
    EXPECT_EQ(wq_dxfi_find_blocks_section(f.stream.get(), 0), 0);
    EXPECT_EQ(wq_dxfi_find_header_section(f.stream.get(), 0), 2);
    EXPECT_EQ(wq_dxfi_find_tables_section(nullptr, 0), 1);

    // The drawing's reader opens the section of that name too.
    Drawing d;
    ASSERT_TRUE(wq_dxf_read(QByteArrayView(text.data(), qsizetype(text.size())), d).ok());
    EXPECT_EQ(d.entities().size(), 1u);
}
