/*
 * Tests how blocks are read, numbered, coloured, joined with external drawings, written and
 * searched for attributes. Most tests put a small DXF text together from the helpers and look at
 * the drawing and the warnings that come out; those about external references write real files,
 * because the path in a block is resolved from the folder of the drawing. The order of the steps
 * matters in many of them: handles rise in the order in which things are settled, and colours are
 * mapped once in each read. A second read into the same drawing therefore changes the blocks it
 * already had.
 */
#include "fixture.h"
#include "kind_fixture.h"

#include "bldmodel/cadkit/block_io.h"
#include "bldmodel/cadkit/reader.h"

#include "platform/core/files.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cadkit;
using cadkit_test::eof;
using cadkit_test::groups;
using cadkit_test::section;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A whole BLOCK record with its base point at the origin, closed by its end record, so calls can
// be strung together to form a section.
std::string block(const std::string& name, const std::string& entities, const std::string& end = "ENDBLK") {
    return groups({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}}) + entities +
           groups({{0, end}, {8, "0"}});
}

// Scale and angle are left out, so only the name matters: it links one block to another.
std::string insertOf(const std::string& name) {
    return groups({{0, "INSERT"}, {8, "0"}, {2, name}, {10, "0"}, {20, "0"}});
}

// Reads in its constructor and keeps the drawing beside the result. The text passed in is often a
// temporary that is gone after that line, so whatever the tests look at later must be held by the
// drawing itself.
struct Read {
    explicit Read(const std::string& text, const QString& folder = {}) {
        result = wq_dxf_read(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())), drawing, folder);
    }
    Drawing drawing;
    ReadResult result;
};

}  // namespace

TEST(BlocksSection, HeaderGroupsStayTheBlocksOwnAndASectionEndClosesALastBlock) {
    // Its groups 2, 8 and 10 have the codes of a block's name, layer and base point. A reader that
    // skips the HATCH but goes on collecting for the block would end up with a block SOLID on
    // layer HATCHES at x = 99.
    const std::string unknown = groups({{0, "HATCH"}, {2, "SOLID"}, {8, "HATCHES"}, {10, "99"}});
    const Read r(section("BLOCKS", groups({{0, "BLOCK"}, {8, "DOORS"}, {2, "DOOR"}, {10, "1.5"}, {20, ""}, {70, "2"}}) +
                                       unknown + cadkit_test::line("0", 0, 0, 1, 1) + groups({{0, "ENDBLK"}}) +
                                       groups({{0, "BLOCK"}, {2, "LAST"}}) + cadkit_test::line("0", 0, 0, 2, 2)) +
                 eof());
    ASSERT_TRUE(r.result.ok());
    const Block* door = r.drawing.blocks.find(QStringLiteral("DOOR"));
    ASSERT_TRUE(door);
    EXPECT_EQ(door->layer_name, "DOORS");
    // The empty group 20 counts as 0 and so does the missing group 30, while x keeps its 1.5.
    EXPECT_EQ(door->base_point, (Vec3{1.5, 0, 0}));
    EXPECT_EQ(door->flags, 2);
    EXPECT_EQ(door->entities.size(), 1u);
    EXPECT_EQ(r.result.skipped.at(QStringLiteral("HATCH")), 1);
    ASSERT_TRUE(r.drawing.blocks.find(QStringLiteral("LAST")));  // closed by ENDSEC alone
    EXPECT_EQ(r.drawing.blocks.find(QStringLiteral("LAST"))->entities.size(), 1u);
}

TEST(BlocksSection, ACutBlockIsDroppedAndTheBlocksBeforeItStay) {
    const std::string text = section("BLOCKS", block("A", cadkit_test::line("0", 0, 0, 1, 1))) +
                             "0\nSECTION\n2\nBLOCKS\n" + block("B", "") +
                             groups({{0, "BLOCK"}, {2, "CUT"}, {0, "LINE"}, {8, "0"}, {10, "1"}});
    // The second BLOCKS section is never read: the first wins.
    const Read first(text);
    EXPECT_TRUE(first.drawing.blocks.find(QStringLiteral("A")));
    EXPECT_FALSE(first.drawing.blocks.find(QStringLiteral("B")));

    // The ENTITIES section is complete and comes first, so only the blocks are cut off here. That
    // is why the read is still ok, and why A, which was closed before the cut, can stay.
    const Read cut(section("ENTITIES", "") + "0\nSECTION\n2\nBLOCKS\n" + block("A", "") +
                   groups({{0, "BLOCK"}, {2, "CUT"}, {0, "LINE"}, {8, "0"}, {10, "1"}}));
    ASSERT_TRUE(cut.result.ok());
    EXPECT_EQ(cut.result.status, ReadResult::Status::Incomplete);
    EXPECT_TRUE(cut.drawing.blocks.find(QStringLiteral("A")));
    EXPECT_FALSE(cut.drawing.blocks.find(QStringLiteral("CUT")));
    // The dropped block is named, so the user learns which one is missing.
    EXPECT_THAT(cut.result.warningText().toStdString(), HasSubstr("CUT"));
}

TEST(BlocksSection, BlocksTakeTheirHandlesRecordFirstThenBlockThenEntities) {
    const Read r(section("BLOCKS", block("A", cadkit_test::line("0", 0, 0, 1, 1) + cadkit_test::line("0", 1, 1, 2, 2)) +
                                       block("B", cadkit_test::line("0", 0, 0, 3, 3))) +
                 eof());
    const Block& a = *r.drawing.blocks.find(QStringLiteral("A"));
    const Block& b = *r.drawing.blocks.find(QStringLiteral("B"));
    // The handles are counted from here, because where a new drawing starts to number is not the
    // point. A with its two lines takes first to first + 3, and B with one line goes on at first +
    // 4, without a gap.
    const std::uint32_t first = r.drawing.block_records.find(QStringLiteral("A"))->handle;
    EXPECT_EQ(a.handle, first + 1);
    EXPECT_EQ(a.entities[0].handle, first + 2);
    EXPECT_EQ(a.entities[1].handle, first + 3);
    EXPECT_EQ(r.drawing.block_records.find(QStringLiteral("B"))->handle, first + 4);
    EXPECT_EQ(b.handle, first + 5);
    EXPECT_EQ(b.entities[0].handle, first + 6);
}

TEST(BlocksSection, ReadingIntoADrawingWithBlocksSettlesTheBlocksItHadFirst) {
    // A second file read into the same drawing: the blocks that were there are registered and
    // mapped again, ahead of those of the file, and the file's entities take their handles before
    // any block does.
    const auto coloured = [](int color) {
        // The same line in a chosen colour, since colour is what shows how often an entity was
        // mapped.
        return groups({{0, "LINE"}, {8, "0"}, {62, std::to_string(color)}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
    };
    const std::string first = section("BLOCKS", block("ALT", coloured(7) + coloured(0))) + eof();
    const std::string second =
        section("BLOCKS", block("NEU", coloured(7) + coloured(0))) + section("ENTITIES", coloured(7)) + eof();
    Read r(first);
    // The file's entities are added behind the existing ones, so the new one is looked for at the
    // end of the list.
    const std::size_t entitiesBefore = r.drawing.entities().size();
    r.result = wq_dxf_read(QByteArrayView(second.data(), static_cast<qsizetype>(second.size())), r.drawing);
    ASSERT_TRUE(r.result.ok()) << r.result.warningText().toStdString();
    ASSERT_EQ(r.drawing.blocks.size(), 2u);
    const Block& alt = r.drawing.blocks[0];
    const Block& neu = r.drawing.blocks[1];
    // Mapped once per read: the old block's 0 (from its 7) became 9008 on the second read.
    EXPECT_EQ(alt.entities[0].color.number, kDisplayByBlock);
    EXPECT_EQ(alt.entities[1].color.number, kDisplayByBlock);
    // The file's 7 became 0 in this read and was not mapped again. A second pass would have made
    // it "by block", as it did with the line of the old block.
    EXPECT_EQ(neu.entities[0].color.number, 0);
    EXPECT_EQ(neu.entities[1].color.number, kDisplayByBlock);
    ASSERT_EQ(r.drawing.entities().size(), entitiesBefore + 1);
    const Entity& line = r.drawing.entities().back();
    EXPECT_EQ(line.color.number, 0);

    // Listed in the order in which handles must have been given out: the file's entity, then the
    // old block with its lines, then the new block with its own. The old block gives up the
    // handles it got in the first read.
    const std::vector<std::uint32_t> handles{line.handle,
                                             alt.handle,
                                             alt.entities[0].handle,
                                             alt.entities[1].handle,
                                             neu.handle,
                                             neu.entities[0].handle,
                                             neu.entities[1].handle};
    // Sorted and without equal neighbours, which together means strictly rising, so no handle is
    // given out twice.
    EXPECT_TRUE(std::is_sorted(handles.begin(), handles.end()) &&
                std::adjacent_find(handles.begin(), handles.end()) == handles.end());
    QStringList records;
    for (const BlockRecord& record : r.drawing.block_records)
        records << record.name;
    // Each read registers the old block, and the record of the first read is not removed. The list
    // is thus ALT, ALT, NEU.
    EXPECT_EQ(records.count(QStringLiteral("ALT")), 2);
    EXPECT_EQ(records.indexOf(QStringLiteral("NEU")), records.lastIndexOf(QStringLiteral("ALT")) + 1);
}

TEST(BlocksSection, ABlockInsertingItselfThroughAnotherIsKeptAndNamed) {
    // A and B insert each other and SELF inserts itself. C only leads into the ring of A and B;
    // nothing leads back to C, so it must not be reported.
    const Read r(section("BLOCKS", block("A", insertOf("B")) + block("B", insertOf("A")) + block("C", insertOf("A")) +
                                       block("SELF", insertOf("SELF"))) +
                 eof());
    ASSERT_TRUE(r.result.ok());
    EXPECT_EQ(r.drawing.blocks.size(), 4u);
    // The names come in the order of the blocks. Only the blocks that can be reached from
    // themselves are listed, and the read keeps them.
    EXPECT_EQ(selfInsertingBlocks(r.drawing), QStringList({"A", "B", "SELF"}));
    const std::string warnings = r.result.warningText().toStdString();
    EXPECT_THAT(warnings, HasSubstr("\"A\""));
    EXPECT_THAT(warnings, HasSubstr("\"SELF\""));
    EXPECT_THAT(warnings, ::testing::Not(HasSubstr("\"C\"")));
}

TEST(BlocksSection, AnExternalDrawingsColoursAreMappedOnceByTheBlockThatHoldsThem) {
    // White lines of the external drawing stay white (held as 0), its "by block" lines become the display's "by
    // block", and other colours stay; the block's own lines are mapped the same way.
    QTemporaryDir folder;
    const auto coloured = [](int color) {
        return groups({{0, "LINE"}, {8, "W"}, {62, std::to_string(color)}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
    };
    core::writeFile(folder.filePath(QStringLiteral("grund.dxf")),
                    QByteArray::fromStdString(section("ENTITIES", coloured(7) + coloured(0) + coloured(3)) + eof()));
    // The path says .dwg, but the file that gets read is the .dxf of the same name in the folder
    // of haus.dxf. The block also has two lines of its own.
    const std::string text = section("BLOCKS", groups({{0, "BLOCK"}, {2, "PLAN"}, {1, "grund.dwg"}, {70, "4"}}) +
                                                   coloured(7) + coloured(0) + groups({{0, "ENDBLK"}})) +
                             eof();
    const QString path = folder.filePath(QStringLiteral("haus.dxf"));
    core::writeFile(path, QByteArray::fromStdString(text));
    Drawing d;
    ASSERT_TRUE(readDxfFile(path, d).ok());
    const Block* plan = d.blocks.find(QStringLiteral("PLAN"));
    ASSERT_TRUE(plan);
    std::vector<int> colors;
    for (const Entity& e : plan->entities)
        colors.push_back(e.color.number);
    // The three lines of the external drawing come first, then the block's own two. If the
    // external ones were mapped on their own read and again with the block, the white line would
    // go from 7 to 0 and on to "by block".
    EXPECT_THAT(colors, ::testing::ElementsAre(0, kDisplayByBlock, 3, 0, kDisplayByBlock));
}

TEST(BlocksSection, AnExternalReferenceKeepsBlanksAndReplacesOnlyItsLastExtension) {
    QTemporaryDir folder;
    // The folder has a dot in its name as well as a blank and an umlaut before it. Replacing from
    // the first dot of the path would cut it off at "EG".
    QDir(folder.path()).mkpath(QStringLiteral("Pläne 2024/EG.alt"));
    core::writeFile(folder.filePath(QStringLiteral("Pläne 2024/EG.alt/Grund riss.dxf")),
                    QByteArray::fromStdString(section("ENTITIES", cadkit_test::line("WALLS", 0, 0, 5, 5)) + eof()));
    const std::string xref = groups({{0, "BLOCK"}, {2, "PLAN"}, {1, "Pläne 2024\\EG.alt\\Grund riss.DWG"}, {70, "4"}}) +
                             cadkit_test::line("0", 1, 1, 2, 2) + groups({{0, "ENDBLK"}});
    const std::string missing = groups({{0, "BLOCK"}, {2, "GONE"}, {1, "..\\weg.dwg"}, {70, "4"}}) +
                                cadkit_test::line("0", 1, 1, 2, 2) + groups({{0, "ENDBLK"}});
    const std::string text = section("BLOCKS", xref + missing) + eof();
    // Saved in one byte per character, because a UTF-8 "ä" would be read as two characters and the
    // folder would not be found. Latin-1 and Windows-1252 agree on this letter.
    const QString path = folder.filePath(QStringLiteral("haus.dxf"));
    // A file without a code page is read as Windows-1252.
    core::writeFile(path, QString::fromStdString(text).toLatin1());
    Drawing d;
    const ReadResult r = readDxfFile(path, d);
    ASSERT_TRUE(r.ok());
    const Block* plan = d.blocks.find(QStringLiteral("PLAN"));
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->entities.size(), 2u);
    EXPECT_EQ(plan->entities[0].layer_name, "Grund riss|WALLS");  // the external entity first
    EXPECT_EQ(plan->entities[1].layer_name, "0");
    EXPECT_THAT(r.warningText().toStdString(), HasSubstr("weg.dwg"));
    // The ".." takes away "y". The name keeps its capitals, only the extension is written in small
    // letters.
    EXPECT_TRUE(xrefFilePath(QStringLiteral("..\\PLAN.DWG"), QStringLiteral("/x/y")).endsWith("/x/PLAN.dxf"));
}

TEST(BlocksSection, APathOnABlockNotFlaggedAsReferenceIsNoExternalReference) {
    // Writers put group 1 on ordinary blocks too, often the block's own name: a file of that name in
    // the drawing's folder must not be pulled in, nor a missing one reported.
    QTemporaryDir folder;
    core::writeFile(
        folder.filePath(QStringLiteral("points.dxf")),
        QByteArray::fromStdString(
            section(
                "TABLES",
                groups({{0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "FREMD"}, {70, "0"}, {62, "1"}, {0, "ENDTAB"}})) +
            section("ENTITIES", cadkit_test::line("FREMD", 0, 0, 9, 9)) + eof()));
    // A file points.dxf does exist, so following this path would add a second line to the block
    // and the layer FREMD to the drawing.
    const std::string lookAlike = groups({{0, "BLOCK"}, {2, "points"}, {1, "points"}, {70, "0"}}) +
                                  cadkit_test::line("0", 1, 1, 2, 2) + groups({{0, "ENDBLK"}});
    // No file TUER.dxf exists, so following this path would show as a warning. Flag 2 says that
    // the block has attributes; it is not zero and still does not make a reference.
    const std::string other = groups({{0, "BLOCK"}, {2, "TUER"}, {1, "TUER"}, {70, "2"}}) +
                              cadkit_test::line("0", 1, 1, 2, 2) + groups({{0, "ENDBLK"}});
    const QString path = folder.filePath(QStringLiteral("plan.dxf"));
    core::writeFile(path,
                    QByteArray::fromStdString(section("BLOCKS", lookAlike + other) + section("ENTITIES", "") + eof()));
    Drawing d;
    const ReadResult r = readDxfFile(path, d);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.warnings.empty()) << r.warningText().toStdString();
    for (const char* name : {"points", "TUER"}) {
        const Block* b = d.blocks.find(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        EXPECT_FALSE(b->isXref()) << name;
        ASSERT_EQ(b->entities.size(), 1u) << name;
        EXPECT_EQ(b->entities[0].layer_name, "0");
    }
    for (const Layer& l : d.layers)
        EXPECT_FALSE(l.name.contains(QLatin1String("FREMD"))) << l.name.toStdString();
}

TEST(NamedBlock, OnlyTheBlockOfTheWholeNameIsReadWithItsHandles) {
    // "DOOR2" comes first, and inserts "DOOR": neither the longer name nor a group 2 of an entity
    // counts as the block looked for.
    const std::string text =
        section("BLOCKS", block("DOOR2", insertOf("DOOR") + cadkit_test::line("0", 0, 0, 2, 0)) +
                              block("DOOR", cadkit_test::line("0", 0, 0, 1, 0) + cadkit_test::line("0", 0, 0, 0, 1))) +
        section("ENTITIES", insertOf("DOOR")) + eof();
    const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
    Drawing drawing;
    // Taken before the read, to have a lower bound for the handles given out by it.
    const std::uint32_t firstHandle = drawing.nextHandle();
    ASSERT_TRUE(readBlockOfName(bytes, drawing, QStringLiteral("DOOR")));
    ASSERT_EQ(drawing.blocks.size(), 1u);
    const Block& door = drawing.blocks[0];
    EXPECT_EQ(door.name, QStringLiteral("DOOR"));
    EXPECT_EQ(door.entities.size(), 2u);
    EXPECT_EQ(drawing.block_records.size(), 1u);
    // Greater and not equal, since the block's record takes its handle before the block.
    EXPECT_GT(door.handle, firstHandle);
    EXPECT_EQ(door.entities[1].handle, door.entities[0].handle + 1);
    // The insert in the ENTITIES section is not read along with the block.
    EXPECT_TRUE(drawing.entities().empty());

    // Missing names, case, and a block that the file cuts off leave the drawing as it was.
    const std::string cut = section("BLOCKS", block("DOOR", "")) + groups({{0, "BLOCK"}, {2, "CUT"}, {70, "0"}}) +
                            cadkit_test::line("0", 0, 0, 1, 0);
    // The names are compared whole and with their case, so neither "door" nor the beginning "DOO"
    // finds DOOR. The last file has no BLOCKS section to search.
    const std::pair<std::string, const char*> misses[] = {
        {text, "WINDOW"}, {text, "door"}, {text, "DOO"}, {cut, "CUT"}, {section("ENTITIES", "") + eof(), "DOOR"}};
    for (const auto& [file, name] : misses) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(readBlockOfName(QByteArrayView(file.data(), static_cast<qsizetype>(file.size())), drawing,
                                     QString::fromLatin1(name)));
        // The same drawing is used for all these attempts, so the one block is the DOOR read
        // above.
        EXPECT_EQ(drawing.blocks.size(), 1u);
    }
}

TEST(BlockWriter, WritesItsHeaderBareAndDrawsANewHandleForEveryEnd) {
    Drawing d;
    Block b;
    b.name = QStringLiteral("DOOR");
    // An empty layer name is written as layer "0", as the expected lines below show.
    b.layer_name.clear();
    b.flags = 2;
    // Written in hexadecimal, so it appears as "20" and not as 32.
    b.handle = 0x20;
    Entity mtext;
    mtext.type = EntityType::Mtext;
    mtext.data = Mtext{.text_pieces = {QStringLiteral("Tür")}};
    b.entities.push_back(mtext);
    // A stray vertex, outside any polyline, is not written either.
    Entity vertex;
    vertex.type = EntityType::Vertex;
    vertex.data = Vertex{};
    b.entities.push_back(vertex);
    b.entities.push_back(cadkit_test::ReadOne(cadkit_test::line("0", 0, 0, 1, 1) + "0\nEOF\n").entity);
    GroupWriter out;
    writeBlock(out, b);
    writeBlockEnd(out, d, b);
    // Ending the block a second time shows that the handle is drawn anew at each call and not kept
    // with the block.
    writeBlockEnd(out, d, b);
    const auto lines = cadkit_test::lines(out.bytes());
    // Seven groups of two lines. The codes stand without leading blanks, "5" and not "  5", while
    // the value of the flags is still filled up to three columns, "  2".
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 14),
              (std::vector<std::string>{"0", "BLOCK", "5", "20", "100", "AcDbEntity", "8", "0", "100", "AcDbBlockBegin",
                                        "2", "DOOR", "70", "  2"}));
    // A block writes the kinds of Release 12 that stand on their own: the paragraph text is left out and counted,
    // the vertex is not written, the line is.
    EXPECT_THAT(cadkit_test::valuesOf(lines, "  1"), ElementsAre());
    // Only the paragraph text is reported. The stray vertex is passed over without being counted.
    EXPECT_EQ(out.leftOut(), (std::map<QString, int>{{QStringLiteral("MTEXT"), 1}}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "VERTEX"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "LINE"), 1);
    const auto ends = cadkit_test::valuesOf(lines, "5");
    // One handle for the block itself and one for each of the two ends.
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_NE(ends[1], ends[2]);
}

TEST(BlockAttributes, AreFoundByTheirExactTagAndOnlyWithAValue) {
    const Read r(section("BLOCKS", block("B", groups({{0, "ATTRIB"},
                                                      {2, "RAUM"},
                                                      {0, "ATTRIB"},
                                                      {2, "RAUM"},
                                                      {1, "Bad"},
                                                      {0, "ATTRIB"},
                                                      {2, "raum"},
                                                      {1, "WC"}}))) +
                 eof());
    // A copy, because r is const and the attribute is changed below.
    Block b = *r.drawing.blocks.find(QStringLiteral("B"));
    EXPECT_EQ(blockAttribValue(b, QStringLiteral("RAUM")), QStringLiteral("Bad"));  // the first has no value
    // A tag that is not there gives no value at all, which is different from an empty text.
    EXPECT_FALSE(blockAttribValue(b, QStringLiteral("NR")));
    // Sets the third attribute, whose tag is written in small letters; the two with the tag RAUM
    // are other attributes.
    EXPECT_TRUE(setBlockAttribValue(b, QStringLiteral("raum"), QStringLiteral("Dusche")));
    EXPECT_EQ(blockAttribValue(b, QStringLiteral("raum")), QStringLiteral("Dusche"));
    // Setting changes an attribute that exists and does not add one, so an unknown tag is answered
    // with false.
    EXPECT_FALSE(setBlockAttribValue(b, QStringLiteral("NR"), QStringLiteral("1")));
}
