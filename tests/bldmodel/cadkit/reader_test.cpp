/*
 * Checks the drawing database and the DXF reader against small DXF texts built in memory from
 * groups, sections and lines. A text goes through read into a Drawing, and the tests then look
 * both at what the drawing holds and at the status, warnings and skipped kinds of the ReadResult.
 * Other tests work on a Drawing directly: its default records, the cursor of its entity walk, its
 * undo list, copies of entities, and the colour and layer passes that follow reading. Handles tie
 * much of this together, since they come from one counter in the drawing and so show the order in
 * which records were made. One test also writes the drawing out again and counts the records in
 * the result.
 */
#include "fixture.h"

#include "bldmodel/cadkit/drawing_writer.h"
#include "bldmodel/cadkit/reader.h"

#include <algorithm>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cadkit;
using namespace cadkit_test;
using testing::ElementsAre;

namespace {

// Adds the content of a DXF text to the given drawing, which need not be empty: several tests read
// into the same drawing twice. The view refers to the bytes of the string without copying them, so
// the string must live through the call. The length is passed explicitly, which keeps NUL bytes
// inside the text, as the binary case needs.
ReadResult read(const std::string& text, Drawing& drawing) {
    return wq_dxf_read(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())), drawing);
}

// Gives the names in table order. Compared with ElementsAre, the result checks the order in which
// layers were added as well as their presence.
QStringList layerNames(const Drawing& d) {
    QStringList names;
    for (const Layer& l : d.layers)
        names << l.name;
    return names;
}

// Looks for a part of the joined warning text, so a case can name the fixed piece of a message and
// leave out values that vary, such as a length limit.
bool mentions(const ReadResult& r, const QString& part) {
    return r.warningText().contains(part);
}

}  // namespace

// The default records use up handles 0 to 14, which is why handseed, the next handle to give out,
// starts at 15. Another default record would move the handles that later tests expect, for example
// the 18 and 19 of the first reading test.
TEST(DrawingDatabase, NewDrawingHoldsTheDefaultRecordsWithHandlesZeroToFourteen) {
    const Drawing d;
    EXPECT_THAT(layerNames(d), ElementsAre("0", "WQUCSICON"));
    EXPECT_EQ(d.vports.find("0")->handle, 0u);
    EXPECT_EQ(d.styles.find("STANDARD")->handle, 1u);
    EXPECT_EQ(d.layers.find("WQUCSICON")->handle, 5u);
    EXPECT_EQ(d.views.size(), 8u);
    EXPECT_EQ(d.views.find("wqLeftFrontView")->handle, 13u);
    const Vport* paper = d.vports.find("wqBasePaperVP");
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->handle, 14u);
    EXPECT_EQ(d.header.handseed, 15u);
    // The centre is half the paper limits and the aspect ratio is width by height: limits of 12 ×
    // 9 give (6, 4.5) and 12 / 9.
    EXPECT_EQ(paper->view_center, (Vec3{6, 4.5, 0}));
    EXPECT_DOUBLE_EQ(paper->aspect_ratio, 12.0 / 9.0);

    Drawing a4;
    a4.header.plimmax = {420, 297, 0};
    // The constructor has already made this viewport from the default limits, so it must be set up
    // again after plimmax changes. With 420 × 297 the centre becomes (210, 148.5).
    a4.setUpBasePaperViewport();
    EXPECT_EQ(a4.vports.find("wqBasePaperVP")->view_center, (Vec3{210, 148.5, 0}));
    EXPECT_DOUBLE_EQ(a4.vports.find("wqBasePaperVP")->aspect_ratio, 420.0 / 297.0);
}

TEST(DrawingDatabase, TheEntityWalkEndsWithNullAndWrapsItsCursor) {
    Drawing d;
    // On an empty drawing the walk gives null at once and a removal gives an empty optional, so
    // neither needs a check for emptiness beforehand.
    EXPECT_EQ(wq_rewind_entities(d), nullptr);
    EXPECT_EQ(wq_next_entity(d), nullptr);
    EXPECT_FALSE(wq_remove_current_entity(d));
    for (double x : {1.0, 2.0, 3.0})
        d.addEntity(d.lineEntity({x, 0, 0}, {x, 1, 0}));
    EXPECT_EQ(wq_next_entity(d), nullptr);  // the cursor stands on the entity added last
    // Tells the lines apart by their start x of 1, 2 or 3. A null entity gives 0, which no line
    // uses, so an unexpected end of the walk fails the comparison instead of crashing.
    const auto x = [](const Entity* e) { return e ? e->as<Line>()->start.x : 0.0; };
    EXPECT_EQ(x(wq_last_entity(d)), 3);
    EXPECT_EQ(x(wq_rewind_entities(d)), 1);
    EXPECT_EQ(x(wq_next_entity(d)), 2);
    EXPECT_EQ(x(wq_next_entity(d)), 3);
    EXPECT_EQ(wq_next_entity(d), nullptr);  // at the end; the cursor is on the first again
    // Going on after the null skips the first entity: the cursor already stands on 1, so the next
    // one is 2. A caller that wants a full second pass has to rewind.
    EXPECT_EQ(x(wq_next_entity(d)), 2);
    EXPECT_EQ(x(wq_previous_entity(d)), 1);
    EXPECT_EQ(wq_previous_entity(d), nullptr);  // at the start; the cursor is on the last
    // Taking the last out moves the cursor to the first; taking that out moves it to what followed.
    const std::optional<Entity> last = wq_remove_current_entity(d);
    // The removed entity is handed back by value, so its data and handle stay usable after the
    // drawing has let go of it; the handle lookup further down relies on that.
    ASSERT_TRUE(last);
    EXPECT_EQ(x(&*last), 3);
    const std::optional<Entity> first = wq_remove_current_entity(d);
    ASSERT_TRUE(first);
    EXPECT_EQ(x(&*first), 1);
    EXPECT_EQ(x(wq_rewind_entities(d)), 2);
    EXPECT_EQ(d.findEntity(last->handle), nullptr);
    // Both removals shifted the remaining entity to the front of the list, and the lookup by
    // handle must still find it there.
    EXPECT_NE(d.findEntity(d.entities().front().handle), nullptr);
    // Removing by handle sends the cursor back to the first entity.
    d.addEntity(d.lineEntity({4, 0, 0}, {4, 1, 0}));
    d.addEntity(d.lineEntity({5, 0, 0}, {5, 1, 0}));
    // The list is now 2, 4, 5 with the cursor on 5, the one added last. Taking out 4 puts the
    // cursor on 2, so the next entity is 5; had the cursor stayed on 5, the walk would have ended
    // with null.
    ASSERT_TRUE(d.removeEntity(d.entities()[1].handle));
    EXPECT_EQ(x(wq_next_entity(d)), 5);
}

TEST(DrawingDatabase, UndoRecordsHandlesAndIgnoresEntitiesThatAreGone) {
    Drawing d;
    // Additions and removals are recorded while this switch is on. With it at 0 they still happen
    // but leave nothing to undo.
    d.header.undo_switch = 1;
    d.addEntity(d.lineEntity({0, 0, 0}, {1, 0, 0}));
    d.addEntity(d.lineEntity({0, 0, 0}, {2, 0, 0}));
    const std::uint32_t first = d.entities()[0].handle;
    // Undoing an addition takes the entity out again. The entity that remains must be the one
    // added first, with its handle unchanged.
    d.undoLast();
    ASSERT_EQ(d.entities().size(), 1u);
    EXPECT_EQ(d.entities()[0].handle, first);

    // Removed while undo was off: the addition record still names it, and undoing it does nothing.
    d.header.undo_switch = 0;
    // This removal leaves no record, so the newest record is still the addition of the same
    // entity. The undo that follows meets a handle that no longer exists.
    d.removeEntity(first);
    d.header.undo_switch = 1;
    d.undoLast();
    EXPECT_TRUE(d.entities().empty());

    d.addEntity(d.pointEntity({1, 1, 0}, 0));
    const std::uint32_t point = d.entities()[0].handle;
    // Drops the record of adding the point, so that the removal below is the sole record and
    // undoing it brings the point back under its old handle.
    d.clearUndo();
    d.removeEntity(point);
    d.undoLast();
    ASSERT_EQ(d.entities().size(), 1u);
    EXPECT_EQ(d.findEntity(point)->type, EntityType::Point);

    // The removal and the addition make two records, but with a limit of 1 a single one is left in
    // the list.
    d.header.setUndoLimit(1);
    d.removeEntity(point);
    d.addEntity(d.pointEntity({2, 2, 0}, 0));
    EXPECT_EQ(d.undoList().size(), 1u);
}

TEST(DxfReading, ReadsHeaderTablesAndEntitiesAndReportsWhatItSkipped) {
    // The two layer names made from this differ in their 41st character alone, so cutting names at
    // 40 characters or fewer would turn them into one layer.
    const std::string longName(40, 'L');
    const std::string file = section("HEADER", groups({{9, "$ACADVER"},
                                                       {1, "AC1015"},
                                                       {9, "$DWGCODEPAGE"},
                                                       {3, "ANSI_1252"},
                                                       {9, "$CECOLOR"},
                                                       {62, "0"},
                                                       {9, "$EXTMIN"},
                                                       {10, "1.5"},
                                                       {20, "2.5"},
                                                       {30, "0"},
                                                       {9, "$INSBASE"},
                                                       {10, "5"},
                                                       {20, "6"},
                                                       {30, "0"},
                                                       {9, "$HANDSEED"},
                                                       {5, "FFFF"}})) +
                             section("TABLES", groups({{0, "TABLE"},
                                                       {2, "LAYER"},
                                                       {5, "2"},
                                                       {70, "3"},
                                                       {0, "LAYER"},
                                                       {2, "0"},
                                                       {62, "3"},
                                                       {0, "LAYER"},
                                                       {70, "0"},
                                                       {0, "LAYER"},
                                                       {2, longName},
                                                       {62, "7"},
                                                       {0, "LAYER"},
                                                       {2, longName + "X"},
                                                       {0, "ENDTAB"}})) +
                             section("ENTITIES", line("A", 0, 0, 10, 5) + groups({{0, "POINT"},
                                                                                  {5, "ABC"},
                                                                                  {8, "B"},
                                                                                  {10, "-2"},
                                                                                  {20, "1"},
                                                                                  {30, "3"},
                                                                                  {0, "LWPOLYLINE"},
                                                                                  {8, "EOFFICE"},
                                                                                  {90, "2"},
                                                                                  {0, "ARCALIGNEDTEXT"},
                                                                                  {1, "ENDSEC"},
                                                                                  {0, "HATCH"},
                                                                                  {0, "LWPOLYLINE"}})) +
                             eof();
    Drawing d;
    const ReadResult r = read(file, d);
    ASSERT_TRUE(r.ok()) << r.warningText().toStdString();
    // An incomplete reading still counts as ok(). A caller that wants to know whether anything was
    // left out has to look at the status or the skipped kinds.
    EXPECT_EQ(r.status, ReadResult::Status::Incomplete);
    EXPECT_EQ(r.version, "AC1015");
    EXPECT_EQ(r.code_page, "ANSI_1252");
    // Kinds are listed in the order they first appear, with their counts. The skipped entities
    // carry the values "EOFFICE" and "ENDSEC", which must not be taken for the end of the file or
    // section; if they were, the HATCH and the second LWPOLYLINE would be missing from the counts.
    EXPECT_EQ(r.skippedText(), "LWPOLYLINE: 2, ARCALIGNEDTEXT: 1, HATCH: 1");

    // The drawing holds the file's colour 7 as 0, so a 0 from the file needs another value,
    // kDisplayByBlock, to stay distinct from it.
    EXPECT_EQ(d.header.cecolor, kDisplayByBlock);
    EXPECT_EQ(d.header.extmin, (Vec3{1.5, 2.5, 0}));
    EXPECT_EQ(d.header.insbase, (Vec3{5, 6, 0}));
    // The file's layer "0" is refused: the drawing has its own. Long names stay whole and apart.
    EXPECT_THAT(layerNames(d), ElementsAre("0", "WQUCSICON", "wqLAYER0", QString::fromStdString(longName),
                                           QString::fromStdString(longName + "X"), "A", "B"));
    // The unnamed LAYER record was given the name wqLAYER0, while A and B come last because no
    // table record names them: they are added from the entities' layer names.
    EXPECT_EQ(d.layers.find(QString::fromStdString(longName))->color.number, 0);  // 7 as read

    ASSERT_EQ(d.entities().size(), 2u);
    // Handles go on from the drawing's counter in the order tables, entities.
    EXPECT_EQ(d.entities()[0].handle, 18u);
    // The counter starts at 15 and the three layers added from the table take 15 to 17, so the
    // line gets 18 and the point 19. Neither the point's own handle ABC nor the file's $HANDSEED
    // has a say in this.
    EXPECT_EQ(d.entities()[1].handle, 19u);
    EXPECT_EQ(d.entities()[1].type, EntityType::Point);
    // These extents are gathered from the geometry, the line from (0, 0) to (10, 5) and the point
    // (-2, 1, 3), and are kept apart from extmin, which holds what the header said.
    EXPECT_EQ(d.header.reading_extents.min, (Vec3{-2, 0, 0}));
    EXPECT_EQ(d.header.reading_extents.max, (Vec3{10, 5, 3}));
}

TEST(DxfReading, SectionsInAnyOrderAndReadOnce) {
    const std::string file =
        section("ENTITIES", line("0", 1, 1, 2, 2)) + section("ENTITIES", line("0", 5, 5, 6, 6)) +
        section("TABLES", groups({{0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "X"}, {62, "5"}, {0, "ENDTAB"}})) +
        eof();
    Drawing d;
    const ReadResult r = read(file, d);
    // The second ENTITIES section is passed over without making the result incomplete, and the
    // entity that stays is the one from the first.
    EXPECT_EQ(r.status, ReadResult::Status::Complete) << r.warningText().toStdString();
    ASSERT_EQ(d.entities().size(), 1u);
    EXPECT_EQ(d.entities()[0].as<Line>()->start, (Vec3{1, 1, 0}));
    EXPECT_EQ(d.layers.find("X")->color.number, 5);
    // Although the tables follow the entities in the text, the layer has the lower handle: tables
    // are taken in first, wherever they stand.
    EXPECT_LT(d.layers.find("X")->handle, d.entities()[0].handle);
}

TEST(DxfReading, BadInputFailsWithAMessageAndLeavesTheDrawingAlone) {
    struct Case {
        const char* what;
        std::string file;
        const char* message;
    };
    // The length 22 keeps the NUL at the end of the binary mark: 18 letters and spaces, two
    // line-end bytes, 0x1A and the NUL. Built from the literal alone, the string would stop before
    // it.
    const Case cases[] = {
        {"binary", std::string("Drawing Binary DXF\r\n\x1a\0", 22) + "rest",
         "Binäre DXF-Dateien werden nicht unterstützt"},
        {"no section", "hello\nworld\n", "Keine DXF-Datei"},
        {"empty", "", "Keine DXF-Datei"},
        {"long line", section("ENTITIES", groups({{0, "TEXT"}, {1, std::string(100 * 1024, 'x')}})), "länger als"},
    };
    for (const Case& c : cases) {
        Drawing d;
        d.addEntity(d.lineEntity({0, 0, 0}, {1, 1, 0}));
        // The counter is compared as well as the lists, because a failed reading that had made
        // records and thrown them away would still have used up handles.
        const std::uint32_t seed = d.header.handseed;
        const ReadResult r = read(c.file, d);
        EXPECT_EQ(r.status, ReadResult::Status::Failed) << c.what;
        EXPECT_TRUE(mentions(r, QString::fromUtf8(c.message))) << c.what << ": " << r.warningText().toStdString();
        EXPECT_EQ(d.entities().size(), 1u) << c.what;
        EXPECT_EQ(d.header.handseed, seed) << c.what;
        EXPECT_EQ(d.layers.size(), 2u) << c.what;
    }
}

TEST(DxfReading, CutFilesKeepWhatWasReadAndSaySo) {
    // A kind's reader knows an entity is whole only at the next group 0, so the last one of a cut
    // file is dropped with a warning.
    const std::string entities =
        groups({{0, "SECTION"}, {2, "ENTITIES"}}) + line("A", 0, 0, 1, 1) + line("B", 0, 0, 2, 2);
    struct Case {
        const char* what;
        std::string file;
        std::size_t lines;
    };
    // The line B counts once another group 0 follows it. "After an entity" has none, so A alone
    // stays. A started LINE or HATCH closes B and gives 2, and the started LINE itself is dropped.
    // A code line "0" without its value is no group yet, so B is lost again. In the last case the
    // entities are whole and the cut falls in the tables, which costs no line.
    const Case cases[] = {
        {"after an entity", entities, 1},
        {"inside an entity", entities + groups({{0, "LINE"}, {8, "B"}, {10, "3"}}), 2},
        {"after a code line", entities + "0\n", 1},
        {"inside a skipped kind", entities + groups({{0, "HATCH"}, {8, "B"}}), 2},
        {"inside the tables",
         section("ENTITIES", line("A", 0, 0, 1, 1)) +
             groups({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "WALLS"}}),
         1},
    };
    for (const Case& c : cases) {
        Drawing d;
        const ReadResult r = read(c.file, d);
        EXPECT_EQ(r.status, ReadResult::Status::Incomplete) << c.what;
        EXPECT_FALSE(r.warnings.empty()) << c.what;
        EXPECT_EQ(d.entities().size(), c.lines) << c.what;
    }
}

TEST(DxfReading, AFileCutBeforeItsEntitiesNamesTheSectionAndTheLineItEndsAt) {
    struct Case {
        const char* what;
        std::string file;
        const char* told;
    };
    const std::string header = groups({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}});
    const Case cases[] = {
        {"in the header", header + groups({{9, "$INSBASE"}, {10, "0"}}),
         "Die Datei endet im Abschnitt HEADER; sie ist unvollständig."},
        {"in a header variable's name", header + "9\n", "Die Datei endet im Abschnitt HEADER; sie ist unvollständig."},
        {"in the classes", section("HEADER", "") + groups({{0, "SECTION"}, {2, "CLASSES"}, {0, "CLASS"}, {1, "X"}}),
         "Die Datei endet im Abschnitt CLASSES; sie ist unvollständig."},
    };
    for (const Case& c : cases) {
        Drawing d;
        const ReadResult r = read(c.file, d);
        EXPECT_EQ(r.status, ReadResult::Status::Incomplete) << c.what;
        // Each line of the text ends with a newline, so the number of newlines is the number of
        // the last line, which the warning must name. This also holds for the text that stops
        // after the code "9".
        const int lastLine = int(std::count(c.file.begin(), c.file.end(), '\n'));
        // Searched for by its full text, since a text without an ENTITIES section can bring other
        // warnings too. The assertion below must stop the test before the iterator is used when
        // nothing was found.
        const auto cut = std::find_if(r.warnings.begin(), r.warnings.end(),
                                      [&](const Warning& w) { return w.text == QString::fromUtf8(c.told); });
        ASSERT_NE(cut, r.warnings.end()) << c.what << ": " << r.warningText().toStdString();
        EXPECT_EQ(cut->line, lastLine) << c.what;
    }
    // A whole section of a kind not read is passed over without a word.
    Drawing d;
    // The empty ENTITIES section is needed here: without one the reader warns that it is missing,
    // and the list of warnings would not be empty.
    const ReadResult whole = read(section("CLASSES", groups({{0, "CLASS"}})) + section("ENTITIES", ""), d);
    EXPECT_TRUE(whole.warnings.empty()) << whole.warningText().toStdString();
}

TEST(DxfReading, ASectionWithoutEndsecEndsWhereTheNextBegins) {
    const std::string file =
        groups({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}}) +
        groups({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "WALLS"}}) +
        groups({{0, "SECTION"}, {2, "ENTITIES"}}) + line("WALLS", 0, 0, 1, 1) + section("BLOCKS", "") + eof();
    Drawing d;
    const ReadResult r = read(file, d);
    EXPECT_EQ(r.version, "AC1015");
    EXPECT_NE(d.layers.find("WALLS"), nullptr);
    EXPECT_EQ(d.entities().size(), 1u);
    // The SECTION that follows the line also arrives as a group 0 among the entities. It has to
    // complete the line and end the section, not be counted as an entity of an unknown kind.
    EXPECT_TRUE(r.skipped.empty());
    EXPECT_EQ(r.status, ReadResult::Status::Incomplete);
}

TEST(DxfReading, RefusedNumbersAreWarnedWithTheirLine) {
    const std::string file =
        section("ENTITIES", groups({{0, "LINE"}, {10, "nan"}, {20, "2"}, {11, "1e999"}, {0, "POINT"}, {10, "inf"}}));
    Drawing d;
    const ReadResult r = read(file, d);
    ASSERT_EQ(d.entities().size(), 2u);
    // A refused number leaves its coordinate at 0 and spoils nothing else: x was "nan" and becomes
    // 0, while y is read as 2.
    EXPECT_EQ(d.entities()[0].as<Line>()->start, (Vec3{0, 2, 0}));
    ASSERT_GE(r.warnings.size(), 2u);
    EXPECT_EQ(r.warnings[0].line, 8);
    EXPECT_TRUE(r.warningText().contains("Zeile 8: Die Zahl \"nan\""));
}

TEST(DxfReading, ViewportsTheFileActivatesDecide) {
    const std::string active = section(
        "TABLES", groups({{0, "TABLE"}, {2, "VPORT"}, {0, "VPORT"}, {2, "*Active"}, {40, "20"}, {0, "ENDTAB"}}));
    const std::string none = section("ENTITIES", line("0", 0, 0, 1, 1));

    Drawing fresh;
    fresh.header.limmax = {420, 297, 0};
    read(none, fresh);
    const Vport* zero = fresh.vports.find("0");
    // With no active viewport in the file, the drawing's own viewport "0" is made active and
    // fitted to the limits: half of 420 × 297 is (210, 148.5).
    EXPECT_EQ(zero->active, 1);
    EXPECT_EQ(zero->view_center, (Vec3{210, 148.5, 0}));
    EXPECT_DOUBLE_EQ(zero->aspect_ratio, 420.0 / 297.0);

    Drawing again = fresh;
    again.vports.find("0")->view_center = {1, 2, 0};
    // A second reading without an active viewport must not fit the view again, or the user's pan
    // and zoom would be lost with each file added.
    read(none, again);
    EXPECT_EQ(again.vports.find("0")->view_center, (Vec3{1, 2, 0}));

    read(active, again);
    // An active viewport from the file switches off the drawing's own. It is stored under the
    // made-up name wqVPORT0 instead of "*Active", so it has to be looked up by that name.
    EXPECT_EQ(again.vports.find("0")->active, 0);
    const Vport* fromFile = again.vports.find("wqVPORT0");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->active, 1);
    EXPECT_EQ(fromFile->view_height, 20);
}

TEST(DxfReading, TablesKeepCountsAsReadAndColoursInternal) {
    const std::string file =
        section("TABLES",
                groups({{0, "TABLE"},  {2, "LTYPE"}, {70, "1"},       {0, "LTYPE"},    {2, "DASHED"}, {73, "5000"},
                        {40, "0.75"},  {49, "0.5"},  {74, "0"},       {46, "2.7"},     {49, "-0.25"}, {74, "0"},
                        {0, "ENDTAB"}, {0, "TABLE"}, {2, "DIMSTYLE"}, {0, "DIMSTYLE"}, {2, "ISO"},    {176, "7"},
                        {177, "0"},    {178, "256"}, {284, "1"},      {78, "3"},       {0, "ENDTAB"}})) +
        section("ENTITIES", "");
    Drawing d;
    const ReadResult r = read(file, d);
    ASSERT_TRUE(r.ok());
    const Ltype* dashed = d.ltypes.find("DASHED");
    ASSERT_NE(dashed, nullptr);
    // The count follows the two dashes that were read, not the 5000 that the file announces. Code
    // that loops up to dash_count would otherwise run past the end of dashes.
    EXPECT_EQ(dashed->dash_count, 2);
    ASSERT_EQ(dashed->dashes.size(), 2u);
    // The file says 2.7. The fraction is dropped, not rounded, as rounding would give 3.
    EXPECT_EQ(dashed->dashes[0].scale, 2.0);
    EXPECT_EQ(dashed->dashes[1].length, -0.25);
    EXPECT_EQ(dashed->pattern_length, 0.75);
    const DimStyle* iso = d.dimstyles.find("ISO");
    ASSERT_NE(iso, nullptr);
    // The three colours show each case of the mapping: 7 becomes 0, 0 becomes kDisplayByBlock, and
    // 256 passes through unchanged.
    EXPECT_EQ(iso->dimclrd, 0);
    EXPECT_EQ(iso->dimclre, kDisplayByBlock);
    EXPECT_EQ(iso->dimclrt, 256);
    EXPECT_EQ(iso->dimzin, 3);
    EXPECT_EQ(iso->dimtzin, 1);
}

TEST(DxfReading, TheFilesOwnLayerZeroKeepsItsColourLinetypeAndFlags) {
    // Layer "0" off in red, frozen and dashed, as a plan may have it; the drawing's record keeps its handle.
    const std::string file = section("TABLES", groups({{0, "TABLE"},
                                                       {2, "LAYER"},
                                                       {70, "2"},
                                                       {0, "LAYER"},
                                                       {2, "0"},
                                                       {70, "1"},
                                                       {62, "-1"},
                                                       {6, "DASHED"},
                                                       {0, "LAYER"},
                                                       {2, "W"},
                                                       {70, "0"},
                                                       {62, "7"},
                                                       {6, "CONTINUOUS"},
                                                       {0, "ENDTAB"}})) +
                             section("ENTITIES", line("0", 0, 0, 1, 1));
    Drawing d;
    const std::uint32_t handle = d.layers.find("0")->handle;
    ASSERT_TRUE(read(file, d).ok());
    const Layer* zero = d.layers.find("0");
    ASSERT_NE(zero, nullptr);
    // The file's values go into the record that the drawing already has, so the handle and the
    // place at the front of the table stay as they were.
    EXPECT_EQ(zero->handle, handle);
    EXPECT_EQ(zero->flags, 1);
    // The negative sign must survive the colour mapping, since it is what says that the layer is
    // off.
    EXPECT_EQ(zero->color.number, -1);
    EXPECT_EQ(zero->linetype, "DASHED");
    EXPECT_EQ(layerNames(d).front(), "0");
    EXPECT_EQ(d.layers.find("W")->color.number, 0);  // white, held as 0
}

// The names of a file's tables are one name in any case: the file's own "Standard" and "Continuous" take the places of
// the records every drawing starts with, a second spelling of a layer is the same layer, and each is written once.
TEST(DxfReading, TableNamesAreOneNameInAnyCase) {
    const std::string tables = groups({{0, "TABLE"},
                                       {2, "LTYPE"},
                                       {70, "1"},
                                       {0, "LTYPE"},
                                       {2, "Continuous"},
                                       {70, "0"},
                                       {3, "Solid line"},
                                       {72, "65"},
                                       {73, "0"},
                                       {40, "0.0"},
                                       {0, "ENDTAB"}}) +
                               groups({{0, "TABLE"},
                                       {2, "LAYER"},
                                       {70, "2"},
                                       {0, "LAYER"},
                                       {2, "Wand"},
                                       {70, "0"},
                                       {62, "3"},
                                       {6, "Continuous"},
                                       {0, "LAYER"},
                                       {2, "WAND"},
                                       {70, "0"},
                                       {62, "5"},
                                       {6, "CONTINUOUS"},
                                       {0, "ENDTAB"}}) +
                               groups({{0, "TABLE"},
                                       {2, "STYLE"},
                                       {70, "1"},
                                       {0, "STYLE"},
                                       {2, "Standard"},
                                       {70, "0"},
                                       {40, "0.0"},
                                       {41, "0.8"},
                                       {50, "0.0"},
                                       {71, "0"},
                                       {42, "2.5"},
                                       {3, "arial.ttf"},
                                       {4, ""},
                                       {0, "ENDTAB"}}) +
                               groups({{0, "TABLE"},
                                       {2, "DIMSTYLE"},
                                       {70, "1"},
                                       {0, "DIMSTYLE"},
                                       {2, "Standard"},
                                       {70, "0"},
                                       {140, "2.5"},
                                       {0, "ENDTAB"}});
    const std::string file = section("TABLES", tables) + section("ENTITIES", line("wand", 0, 0, 1, 1)) + eof();
    Drawing d;
    // Both handles are taken as numbers before the reading, so the comparison afterwards does not
    // depend on pointers into lists that the reading changes.
    const std::uint32_t styleHandle = d.styles.find("STANDARD")->handle;
    const std::uint32_t solidHandle = d.ltypes.find("CONTINUOUS")->handle;
    ASSERT_TRUE(read(file, d).ok());

    // Goes through the whole list instead of using find, which returns a single record and so
    // could not show that a second spelling had been added beside it.
    const auto count = [](const auto& list, const char* name) {
        return std::count_if(list.begin(), list.end(),
                             [&](const auto& r) { return r.name.compare(name, Qt::CaseInsensitive) == 0; });
    };
    EXPECT_EQ(count(d.styles, "standard"), 1);
    EXPECT_EQ(count(d.dimstyles, "standard"), 1);
    EXPECT_EQ(count(d.ltypes, "continuous"), 1);
    EXPECT_EQ(count(d.layers, "wand"), 1);
    // Found by either spelling, with the file's values and the drawing's handle.
    ASSERT_TRUE(d.styles.find("STANDARD") && d.dimstyles.find("standard") && d.ltypes.find("CONTINUOUS"));
    EXPECT_EQ(d.styles.find("STANDARD")->font_file, "arial.ttf");
    EXPECT_EQ(d.styles.find("STANDARD")->width_factor, 0.8);
    EXPECT_EQ(d.styles.find("STANDARD")->handle, styleHandle);
    EXPECT_EQ(d.dimstyles.find("STANDARD")->dimtxt, 2.5);
    EXPECT_EQ(d.ltypes.find("CONTINUOUS")->description, "Solid line");
    EXPECT_EQ(d.ltypes.find("continuous")->handle, solidHandle);
    // The last definition of a layer wins, as for two of one spelling.
    EXPECT_EQ(d.layers.find("wand")->color.number, 5);

    GroupWriter out;
    writeDrawing(out, d);
    const std::string written = out.bytes();
    // The records of the tables written, by kind and name in lower case.
    std::vector<std::string> lines;
    // Cuts the text into lines. When no further newline is found, find returns npos and min turns
    // it into the text's size; at then becomes size + 1 and the loop ends after that last piece.
    for (std::size_t at = 0; at < written.size();) {
        const std::size_t end = std::min(written.find('\n', at), written.size());
        std::string line = written.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Empty lines are kept, because an empty value still takes up its line. Leaving one out
        // would shift the pairs of code and value for everything after it.
        lines.push_back(line);
    }
    std::map<std::pair<std::string, std::string>, int> records;
    std::string kind;
    // Code lines and value lines alternate, hence the step of two. The bound i + 1 skips a last
    // code line that has no value.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::stoi(lines[i]);
        if (code == 0)
            kind = lines[i + 1];
        // A group 2 counts as a record's name when the latest group 0 opened one of these kinds.
        // The head of a table also has a group 2, such as LAYER, but there the kind is TABLE and
        // it is passed over.
        if (code != 2 || (kind != "STYLE" && kind != "DIMSTYLE" && kind != "LTYPE" && kind != "LAYER"))
            continue;
        std::string name = lines[i + 1];
        // The parameter is an unsigned char because tolower is undefined for negative values,
        // which a plain char can have for letters outside ASCII.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        ++records[{kind, name}];
    }
    // A missing key reads as 0, so a record that was not written fails just as one written twice
    // does. The extra parentheses keep the comma inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((records[{"STYLE", "standard"}]), 1);
    EXPECT_EQ((records[{"DIMSTYLE", "standard"}]), 1);
    EXPECT_EQ((records[{"LTYPE", "continuous"}]), 1);
    EXPECT_EQ((records[{"LAYER", "wand"}]), 1);
}

TEST(AfterReading, ColoursMapOncePerEntityAndMissingLayersAreAdded) {
    Drawing d;
    Entity white;
    white.color.number = 7;
    Entity byBlock;
    byBlock.color.number = 0;
    byBlock.layer_name = "A";
    Block block;
    block.name = "B";
    block.entities = {white, byBlock};
    d.blocks.append(block);
    d.appendEntity(white);
    d.appendEntity(byBlock);
    fixColors(d);
    // Mapping an entity twice would spoil it: 7 becomes 0 in the first pass, and inside a block a
    // second pass would turn that 0 into kDisplayByBlock.
    EXPECT_EQ(d.blocks.find("B")->entities[0].color.number, 0);
    EXPECT_EQ(d.blocks.find("B")->entities[1].color.number, kDisplayByBlock);
    EXPECT_EQ(d.entities()[0].color.number, 0);
    // The same entity is mapped differently outside a block: its 0 stays 0 here, whereas in the
    // block it became kDisplayByBlock.
    EXPECT_EQ(d.entities()[1].color.number, 0);

    checkLayers(d);
    // Layer A is named by an entity in the block and by one in the drawing, but is added once.
    EXPECT_THAT(layerNames(d), ElementsAre("0", "WQUCSICON", "A"));
}

TEST(AfterReading, LayersMissingFromTheTableComeInTheOrderOfTheEntityList) {
    // An entity already in the drawing comes before those of the file; a name that the table
    // knows, or that came before, adds nothing.
    Drawing d;
    Entity old = d.lineEntity({0, 0, 0}, {1, 0, 0});
    old.layer_name = "Alt";
    d.addEntity(old);
    const std::string file =
        section("TABLES", groups({{0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "X"}, {0, "ENDTAB"}})) +
        section("ENTITIES", line("B", 0, 0, 1, 1) + line("X", 0, 0, 1, 1) + line("Alt", 0, 0, 1, 1) +
                                line("A", 0, 0, 1, 1) + line("B", 0, 0, 1, 1)) +
        eof();
    const ReadResult r = read(file, d);
    EXPECT_EQ(r.status, ReadResult::Status::Complete) << r.warningText().toStdString();
    EXPECT_EQ(d.entities().size(), 6u);
    // X comes from the table. The walk over the six entities then meets Alt, B, X, Alt, A and B,
    // of which Alt, B and A are new at their first appearance.
    EXPECT_THAT(layerNames(d), ElementsAre("0", "WQUCSICON", "X", "Alt", "B", "A"));
}

TEST(DrawingDatabase, CopiesAreUnlinkedAndOnlyForCopyableKinds) {
    Drawing d;
    Entity line = d.lineEntity({0, 0, 0}, {1, 1, 0});
    // The handle and the attached value are set so that the copy has something to lose; the
    // geometry, in contrast, must come through unchanged.
    line.handle = 7;
    line.attached_list.push_back(1.5);
    const auto copy = wq_copy_entity(line);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->handle, 0u);
    EXPECT_TRUE(copy->attached_list.empty());
    EXPECT_EQ(copy->as<Line>()->end, (Vec3{1, 1, 0}));
    Entity ray;
    ray.type = EntityType::Ray;
    EXPECT_FALSE(wq_copy_entity(ray));

    // A polyline's vertices are copied as the polyline is: without handle and attached values.
    Drawing fromFile;
    ASSERT_TRUE(read(section("ENTITIES", groups({{0, "POLYLINE"},
                                                 {8, "0"},
                                                 {66, "1"},
                                                 {0, "VERTEX"},
                                                 {8, "0"},
                                                 {10, "1"},
                                                 {20, "2"},
                                                 {0, "VERTEX"},
                                                 {8, "0"},
                                                 {10, "3"},
                                                 {20, "4"},
                                                 {0, "SEQEND"}})),
                     fromFile)
                    .ok());
    Entity polyline = fromFile.entities().front();
    ASSERT_TRUE(polyline.as<Polyline>() && polyline.as<Polyline>()->vertices);
    // Marks each vertex of the original, so that a copy which merely shared the vertex list, or
    // cleared the outer entity alone, would show the handle 9 below.
    for (Entity& v : *polyline.as<Polyline>()->vertices) {
        v.handle = 9;
        v.attached_list.push_back(2);
    }
    const auto copied = wq_copy_entity(polyline);
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->as<Polyline>()->vertices->size(), 2u);
    for (const Entity& v : *copied->as<Polyline>()->vertices) {
        EXPECT_EQ(v.handle, 0u);
        EXPECT_TRUE(v.attached_list.empty());
    }
    EXPECT_EQ(copied->as<Polyline>()->vertices->back().as<Vertex>()->point, (Vec3{3, 4, 0}));
}

TEST(DxfReading, EntitiesOfOneTypeKeepTheirHandles) {
    const std::string file = section(
        "ENTITIES", line("A", 0, 0, 1, 1) + groups({{0, "POINT"}, {5, "2F"}, {10, "1"}, {0, "POINT"}, {5, "30"}}) +
                        line("B", 2, 2, 3, 3));
    Drawing d;
    // Unlike a full reading, which numbers entities anew, this takes in one kind and keeps the
    // handles of the file. The result is the number read, so the two lines around the points do
    // not count.
    const auto points =
        readEntitiesOfType(QByteArrayView(file.data(), static_cast<qsizetype>(file.size())), d, EntityType::Point);
    ASSERT_TRUE(points);
    EXPECT_EQ(*points, 2);
    ASSERT_EQ(d.entities().size(), 2u);
    // Handles are hexadecimal in the file: "30" is 0x30, or 48, not 30.
    EXPECT_EQ(d.entities()[1].handle, 0x30u);
    EXPECT_EQ(d.findEntity(0x2F)->as<PointEnt>()->position.x, 1);
    const std::string none = section("TABLES", "");
    // Without an ENTITIES section the result is empty, which a caller can tell apart from a
    // section that holds no entity of the kind.
    EXPECT_FALSE(
        readEntitiesOfType(QByteArrayView(none.data(), static_cast<qsizetype>(none.size())), d, EntityType::Point));
}

TEST(DxfReading, TheToolkitsReportsReachTheUserAsSentencesAndKeepTheirCodesForTheLog) {
    Drawing d;
    const ReadResult noEntities = read(section("HEADER", groups({{9, "$ACADVER"}, {1, "AC1015"}})) + eof(), d);
    // Each warning carries two forms of the same message: text is the sentence for the user, while
    // report keeps the code in front and the location at the end for the log.
    ASSERT_EQ(noEntities.warnings.size(), 1u);
    EXPECT_EQ(noEntities.warnings[0].text.toStdString(), "Die Datei enthält keinen Abschnitt ENTITIES.");
    EXPECT_TRUE(noEntities.warnings[0].report.startsWith("NOENTITIES "));
    EXPECT_TRUE(noEntities.warnings[0].report.endsWith("\nLocation: wq_dxfi_read_entities_section Error Nr: 0"));

    // A report with a detail of its own shows the detail alone.
    const ReadResult cut = read(groups({{0, "SECTION"}, {2, "ENTITIES"}}) + line("A", 0, 0, 1, 1) +
                                    groups({{0, "LINE"}, {8, "B"}, {10, "3"}}),
                                d);
    const auto partial = std::find_if(cut.warnings.begin(), cut.warnings.end(),
                                      [](const Warning& w) { return w.report.startsWith("UNKENTITY "); });
    ASSERT_NE(partial, cut.warnings.end());
    EXPECT_EQ(partial->text.toStdString(), "Das Objekt ab Zeile 17 ist unvollständig und wird übergangen.");

    // A file that cannot be opened is reported in the same way as bad content, through a warning
    // in the result, so callers have one path for both.
    const ReadResult missing = readDxfFile(QStringLiteral("/nonexistent/plan.dxf"), d);
    ASSERT_EQ(missing.warnings.size(), 1u);
    EXPECT_TRUE(missing.warnings[0].text.startsWith(QString::fromUtf8("Die Datei kann nicht geöffnet werden. ")));
    EXPECT_TRUE(missing.warnings[0].report.endsWith("Location: wq_dxf_open Error Nr: 1"));

    // The list holds pointers because an initializer list of results would copy each of them. None
    // of the codes or function names may show up in the text meant for the user.
    for (const ReadResult* r : {&noEntities, &cut, &missing})
        for (const QString key : {"NOENTITIES", "UNKENTITY", "NOFILE", "Location:", "wq_"})
            EXPECT_FALSE(r->warningText().contains(key)) << r->warningText().toStdString();
}
