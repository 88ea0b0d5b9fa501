// Files written by hand the way architects' programs write them: subclass markers, owner handles,
// an OBJECTS section, CR LF line ends, blocks nested three deep and inserted mirrored, polylines
// with bulges, paragraph text with formatting codes, umlauts in the file's code page.
#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/drawing_writer.h"
#include "bldmodel/cadkit/insert_transform.h"
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/reader.h"

#include "platform/core/files.h"

#include "independent.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace cadkit;

namespace {

using Groups = std::vector<std::pair<int, std::string>>;

// Writes each group as two lines, the code set right in three columns as DXF writers do: 0 becomes
// "  0", 62 becomes " 62" and 100 stays "100". Values are written as given, so an empty one leaves
// an empty line that the reader must still take as the value, or codes and values would change
// places from there on.
std::string crlf(const Groups& list) {
    std::string out;
    for (const auto& [code, value] : list)
        out += (code < 10 ? "  " : code < 100 ? " " : "") + std::to_string(code) + "\r\n" + value + "\r\n";
    return out;
}

// A floor plan as a newer program saves it, in Windows-1252 ("\xfc" is "ü", "\xdf" is "ß").
std::string floorPlan2000() {
    // Longer than the 250 or so characters that writers usually put into one text group, so a
    // reader with a fixed line buffer would split it.
    const std::string longLine(300, 'x');
    // The tests count on details of this list. "EOFFICE" and "EOF" are values of groups 8 and 1
    // and look like the end of the file, which only a group 0 may announce. TUER inserts DRUECKER,
    // and DRUECKER inserts ROSETTE, each before the inserted block is defined, so names cannot be
    // settled while blocks are being read. The MTEXT has its first part in group 3 and its last in
    // group 1. LWPOLYLINE, HATCH and ARCALIGNEDTEXT are the three entities the reader skips, and
    // entities it must keep follow each of them.
    return crlf({
        {999, "hand-written floor plan"},
        {0, "SECTION"},
        {2, "HEADER"},
        {9, "$ACADVER"},
        {1, "AC1015"},
        {9, "$DWGCODEPAGE"},
        {3, "ANSI_1252"},
        {9, "$INSBASE"},
        {10, "0.0"},
        {20, "0.0"},
        {30, "0.0"},
        {9, "$EXTMIN"},
        {10, "-10.0"},
        {20, "-5.0"},
        {30, "0.0"},
        {9, "$EXTMAX"},
        {10, "1200.0"},
        {20, "800.0"},
        {30, "0.0"},
        {9, "$LTSCALE"},
        {40, "50.0"},
        {9, "$HANDSEED"},
        {5, "1F4"},
        {0, "ENDSEC"},
        {0, "SECTION"},
        {2, "CLASSES"},
        {0, "CLASS"},
        {1, "ACDBDICTIONARYWDFLT"},
        {2, "AcDbDictionaryWithDefault"},
        {3, "ObjectDBX Classes"},
        {90, "0"},
        {280, "0"},
        {281, "0"},
        {0, "ENDSEC"},
        {0, "SECTION"},
        {2, "TABLES"},
        {0, "TABLE"},
        {2, "VPORT"},
        {5, "8"},
        {330, "0"},
        {100, "AcDbSymbolTable"},
        {70, "1"},
        {0, "VPORT"},
        {5, "29"},
        {330, "8"},
        {100, "AcDbSymbolTableRecord"},
        {100, "AcDbViewportTableRecord"},
        {2, "*Active"},
        {70, "0"},
        {10, "0.0"},
        {20, "0.0"},
        {11, "1.0"},
        {21, "1.0"},
        {12, "600.0"},
        {22, "400.0"},
        {40, "900.0"},
        {41, "1.5"},
        {0, "ENDTAB"},
        {0, "TABLE"},
        {2, "LTYPE"},
        {5, "5"},
        {330, "0"},
        {100, "AcDbSymbolTable"},
        {70, "3"},
        {0, "LTYPE"},
        {5, "14"},
        {330, "5"},
        {100, "AcDbSymbolTableRecord"},
        {100, "AcDbLinetypeTableRecord"},
        {2, "ByBlock"},
        {70, "0"},
        {3, ""},
        {72, "65"},
        {73, "0"},
        {40, "0.0"},
        {0, "LTYPE"},
        {5, "15"},
        {330, "5"},
        {100, "AcDbSymbolTableRecord"},
        {100, "AcDbLinetypeTableRecord"},
        {2, "ByLayer"},
        {70, "0"},
        {3, ""},
        {72, "65"},
        {73, "0"},
        {40, "0.0"},
        {0, "LTYPE"},
        {5, "16"},
        {330, "5"},
        {100, "AcDbSymbolTableRecord"},
        {100, "AcDbLinetypeTableRecord"},
        {2, "Continuous"},
        {70, "0"},
        {3, "Solid line"},
        {72, "65"},
        {73, "0"},
        {40, "0.0"},
        {0, "LTYPE"},
        {5, "17"},
        {330, "5"},
        {100, "AcDbSymbolTableRecord"},
        {100, "AcDbLinetypeTableRecord"},
        {2, "VERDECKT"},
        {70, "0"},
        {3, "__ __ __"},
        {72, "65"},
        {73, "2"},
        {40, "9.525"},
        {49, "6.35"},
        {74, "0"},
        {49, "-3.175"},
        {74, "0"},
        {0, "ENDTAB"},
        {0, "TABLE"},
        {2, "LAYER"},
        {5, "2"},
        {330, "0"},
        {100, "AcDbSymbolTable"},
        {70, "3"},
        {0, "LAYER"},
        {5, "10"},
        {330, "2"},
        {100, "AcDbSymbolTableRecord"},
        {100, "AcDbLayerTableRecord"},
        {2, "0"},
        {70, "0"},
        {62, "7"},
        {6, "Continuous"},
        {370, "-3"},
        {390, "F"},
        {0, "LAYER"},
        {5, "11"},
        {330, "2"},
        {100, "AcDbSymbolTableRecord"},
        {100, "AcDbLayerTableRecord"},
        {2, "A-WAND-TRAGEND-BESTAND-ERDGESCHOSS-SCHNITT"},
        {70, "0"},
        {62, "1"},
        {6, "Continuous"},
        {0, "LAYER"},
        {5, "12"},
        {330, "2"},
        {100, "AcDbSymbolTableRecord"},
        {100, "AcDbLayerTableRecord"},
        {2, "K\xfc"
            "che/Bad Obergescho\xdf"},
        {70, "0"},
        {62, "-3"},
        {6, "VERDECKT"},
        {0, "ENDTAB"},
        {0, "TABLE"},
        {2, "STYLE"},
        {5, "3"},
        {330, "0"},
        {100, "AcDbSymbolTable"},
        {70, "1"},
        {0, "STYLE"},
        {5, "18"},
        {330, "3"},
        {100, "AcDbSymbolTableRecord"},
        {100, "AcDbTextStyleTableRecord"},
        {2, "Standard"},
        {70, "0"},
        {40, "0.0"},
        {41, "1.0"},
        {50, "0.0"},
        {71, "0"},
        {42, "2.5"},
        {3, "arial.ttf"},
        {4, ""},
        {0, "ENDTAB"},
        {0, "TABLE"},
        {2, "BLOCK_RECORD"},
        {5, "1"},
        {330, "0"},
        {100, "AcDbSymbolTable"},
        {70, "2"},
        {0, "BLOCK_RECORD"},
        {5, "1F"},
        {330, "1"},
        {100, "AcDbSymbolTableRecord"},
        {100, "AcDbBlockTableRecord"},
        {2, "*Model_Space"},
        {340, "22"},
        {0, "BLOCK_RECORD"},
        {5, "30"},
        {330, "1"},
        {100, "AcDbSymbolTableRecord"},
        {100, "AcDbBlockTableRecord"},
        {2, "TUER"},
        {340, "0"},
        {0, "ENDTAB"},
        {0, "ENDSEC"},
        {0, "SECTION"},
        {2, "BLOCKS"},
        {0, "BLOCK"},
        {5, "20"},
        {330, "1F"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbBlockBegin"},
        {2, "*Model_Space"},
        {70, "0"},
        {10, "0.0"},
        {20, "0.0"},
        {30, "0.0"},
        {3, "*Model_Space"},
        {1, ""},
        {0, "ENDBLK"},
        {5, "21"},
        {330, "1F"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbBlockEnd"},
        {0, "BLOCK"},
        {5, "31"},
        {330, "30"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbBlockBegin"},
        {2, "TUER"},
        {70, "0"},
        {10, "0.0"},
        {20, "0.0"},
        {30, "0.0"},
        {3, "TUER"},
        {1, ""},
        {0, "LINE"},
        {5, "32"},
        {330, "30"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbLine"},
        {10, "0.0"},
        {20, "0.0"},
        {30, "0.0"},
        {11, "0.0"},
        {21, "88.5"},
        {31, "0.0"},
        {0, "ARC"},
        {5, "33"},
        {330, "30"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbCircle"},
        {10, "0.0"},
        {20, "0.0"},
        {30, "0.0"},
        {40, "88.5"},
        {100, "AcDbArc"},
        {50, "0.0"},
        {51, "90.0"},
        {0, "INSERT"},
        {5, "34"},
        {330, "30"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbBlockReference"},
        {2, "DRUECKER"},
        {10, "80.0"},
        {20, "45.0"},
        {30, "0.0"},
        {0, "ENDBLK"},
        {5, "35"},
        {330, "30"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbBlockEnd"},
        {0, "BLOCK"},
        {5, "36"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbBlockBegin"},
        {2, "DRUECKER"},
        {70, "0"},
        {10, "0.0"},
        {20, "0.0"},
        {30, "0.0"},
        {3, "DRUECKER"},
        {1, ""},
        {0, "INSERT"},
        {5, "37"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbBlockReference"},
        {2, "ROSETTE"},
        {10, "0.0"},
        {20, "0.0"},
        {30, "0.0"},
        {41, "0.5"},
        {42, "0.5"},
        {43, "0.5"},
        {0, "LINE"},
        {5, "38"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbLine"},
        {10, "0.0"},
        {20, "0.0"},
        {30, "0.0"},
        {11, "-12.0"},
        {21, "0.0"},
        {31, "0.0"},
        {0, "ENDBLK"},
        {5, "39"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbBlockEnd"},
        {0, "BLOCK"},
        {5, "3A"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbBlockBegin"},
        {2, "ROSETTE"},
        {70, "0"},
        {10, "0.0"},
        {20, "0.0"},
        {30, "0.0"},
        {3, "ROSETTE"},
        {1, ""},
        {0, "CIRCLE"},
        {5, "3B"},
        {100, "AcDbEntity"},
        {8, "0"},
        {62, "0"},
        {100, "AcDbCircle"},
        {10, "0.0"},
        {20, "0.0"},
        {30, "0.0"},
        {40, "3.0"},
        {0, "ENDBLK"},
        {5, "3C"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbBlockEnd"},
        {0, "ENDSEC"},
        {0, "SECTION"},
        {2, "ENTITIES"},
        {0, "INSERT"},
        {5, "40"},
        {330, "1F"},
        {100, "AcDbEntity"},
        {8, "A-WAND-TRAGEND-BESTAND-ERDGESCHOSS-SCHNITT"},
        {100, "AcDbBlockReference"},
        {2, "TUER"},
        {10, "250.0"},
        {20, "0.0"},
        {30, "0.0"},
        {41, "-1.0"},
        {42, "1.0"},
        {43, "1.0"},
        {50, "90.0"},
        {0, "LWPOLYLINE"},
        {5, "41"},
        {330, "1F"},
        {100, "AcDbEntity"},
        {8, "EOFFICE"},
        {100, "AcDbPolyline"},
        {90, "3"},
        {70, "1"},
        {43, "0.0"},
        {10, "0.0"},
        {20, "0.0"},
        {42, "0.414213562"},
        {10, "100.0"},
        {20, "0.0"},
        {10, "100.0"},
        {20, "50.0"},
        {42, "-1.0"},
        {0, "MTEXT"},
        {5, "42"},
        {330, "1F"},
        {100, "AcDbEntity"},
        {8, "K\xfc"
            "che/Bad Obergescho\xdf"},
        {100, "AcDbMText"},
        {10, "300.0"},
        {20, "200.0"},
        {30, "0.0"},
        {40, "25.0"},
        {41, "400.0"},
        {71, "1"},
        {72, "5"},
        {3, "\\A1;{\\fArial|b1|i0|c0|p34;Raumbuch}\\P" + longLine},
        {1, "{\\H0.7x;\\C1;K\xfc"
            "che \\U+00DC"
            "bergang}\\PH\xf6he 2,50\\~m"},
        {7, "Standard"},
        {50, "0.0"},
        {0, "HATCH"},
        {5, "43"},
        {330, "1F"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbHatch"},
        {10, "0.0"},
        {20, "0.0"},
        {30, "0.0"},
        {210, "0.0"},
        {220, "0.0"},
        {230, "1.0"},
        {2, "ANSI31"},
        {70, "0"},
        {71, "0"},
        {91, "1"},
        {92, "2"},
        {72, "0"},
        {73, "1"},
        {93, "3"},
        {10, "0.0"},
        {20, "0.0"},
        {10, "10.0"},
        {20, "0.0"},
        {10, "10.0"},
        {20, "10.0"},
        {97, "0"},
        {75, "1"},
        {76, "1"},
        {52, "0.0"},
        {41, "1.0"},
        {77, "0"},
        {78, "1"},
        {53, "45.0"},
        {43, "0.0"},
        {44, "0.0"},
        {45, "-2.2"},
        {46, "2.2"},
        {79, "0"},
        {98, "1"},
        {10, "5.0"},
        {20, "5.0"},
        {0, "LINE"},
        {5, "44"},
        {330, "1F"},
        {100, "AcDbEntity"},
        {8, "A-WAND-TRAGEND-BESTAND-ERDGESCHOSS-SCHNITT"},
        {6, "VERDECKT"},
        {62, "256"},
        {48, "0.5"},
        {370, "35"},
        {100, "AcDbLine"},
        {10, "-10.0"},
        {20, "-5.0"},
        {30, "0.0"},
        {11, "1200.0"},
        {21, "800.0"},
        {31, "0.0"},
        {0, "ARCALIGNEDTEXT"},
        {5, "45"},
        {330, "1F"},
        {100, "AcDbEntity"},
        {8, "0"},
        {1, "EOF"},
        {0, "CIRCLE"},
        {5, "46"},
        {330, "1F"},
        {100, "AcDbEntity"},
        {8, "0"},
        {100, "AcDbCircle"},
        {10, "600.0"},
        {20, "400.0"},
        {30, "0.0"},
        {40, "50.0"},
        {0, "ENDSEC"},
        {0, "SECTION"},
        {2, "OBJECTS"},
        {0, "DICTIONARY"},
        {5, "C"},
        {330, "0"},
        {100, "AcDbDictionary"},
        {281, "1"},
        {3, "ACAD_GROUP"},
        {350, "D"},
        {0, "ENDSEC"},
        {0, "EOF"},
    });
}

// The same kind of plan as an older program saves it: no handles, no subclass markers, the
// polyline as vertices.
std::string floorPlanR12() {
    // The code page is named in lower case here, and groups such as 30, 31 and 50 are left out
    // where their default is meant. Group 66 on the POLYLINE says that vertices follow, up to
    // SEQEND. The literal "Gro\xdf" is broken off before its "e" because "e" is a hexadecimal
    // digit too: written in one piece, the escape would run on and no longer mean the one byte of
    // "ß".
    return crlf({
        {0, "SECTION"},
        {2, "HEADER"},
        {9, "$ACADVER"},
        {1, "AC1009"},
        {9, "$DWGCODEPAGE"},
        {3, "ansi_1252"},
        {0, "ENDSEC"},
        {0, "SECTION"},
        {2, "TABLES"},
        {0, "TABLE"},
        {2, "LAYER"},
        {70, "2"},
        {0, "LAYER"},
        {2, "0"},
        {70, "0"},
        {62, "7"},
        {6, "CONTINUOUS"},
        {0, "LAYER"},
        {2, "HEIZK\xd6RPER"},
        {70, "64"},
        {62, "5"},
        {6, "CONTINUOUS"},
        {0, "ENDTAB"},
        {0, "ENDSEC"},
        {0, "SECTION"},
        {2, "BLOCKS"},
        {0, "BLOCK"},
        {8, "0"},
        {2, "HK"},
        {70, "0"},
        {10, "0.0"},
        {20, "0.0"},
        {30, "0.0"},
        {3, "HK"},
        {0, "LINE"},
        {8, "0"},
        {10, "0.0"},
        {20, "0.0"},
        {11, "60.0"},
        {21, "0.0"},
        {0, "ENDBLK"},
        {8, "0"},
        {0, "ENDSEC"},
        {0, "SECTION"},
        {2, "ENTITIES"},
        {0, "POLYLINE"},
        {8, "HEIZK\xd6RPER"},
        {66, "1"},
        {10, "0.0"},
        {20, "0.0"},
        {30, "0.0"},
        {70, "1"},
        {0, "VERTEX"},
        {8, "HEIZK\xd6RPER"},
        {10, "0.0"},
        {20, "0.0"},
        {42, "0.5"},
        {0, "VERTEX"},
        {8, "HEIZK\xd6RPER"},
        {10, "60.0"},
        {20, "0.0"},
        {0, "VERTEX"},
        {8, "HEIZK\xd6RPER"},
        {10, "60.0"},
        {20, "10.0"},
        {0, "SEQEND"},
        {8, "HEIZK\xd6RPER"},
        {0, "INSERT"},
        {8, "HEIZK\xd6RPER"},
        {2, "HK"},
        {10, "100.0"},
        {20, "50.0"},
        {41, "1.0"},
        {42, "-1.0"},
        {0, "TEXT"},
        {8, "0"},
        {10, "1.0"},
        {20, "2.0"},
        {40, "2.5"},
        {1, "Gro\xdf"
            "e %%c 22"},
        {0, "ENDSEC"},
        {0, "EOF"},
    });
}

// Counts the drawing's own entities of one type. Those inside blocks are not included, so the LINE
// in TUER adds nothing to the count of lines.
int count(const Drawing& d, EntityType type) {
    int n = 0;
    // The comparison gives true or false, which adds 1 or 0.
    for (const Entity& e : d.entities())
        n += e.type == type;
    return n;
}

}  // namespace

TEST(ArchitectFiles, ANewerFloorPlanIsReadWholeAndWhatIsSkippedIsCounted) {
    Drawing drawing;
    const std::string file = floorPlan2000();
    // The view only points at the bytes of the string, so the string is kept in a variable that
    // outlives the call.
    const ReadResult result = wq_dxf_read(QByteArrayView(file.data(), qsizetype(file.size())), drawing);
    ASSERT_TRUE(result.ok()) << result.warningText().toStdString();
    // A read that skipped something is still ok(): Incomplete means that the drawing can be used
    // but does not hold the whole file.
    EXPECT_EQ(result.status, ReadResult::Status::Incomplete);
    // The version is the bare value of $ACADVER, not a release name made from it.
    EXPECT_EQ(result.version, "AC1015");
    // The kinds are listed by name and not in the order of the file, where LWPOLYLINE comes first
    // and ARCALIGNEDTEXT last.
    EXPECT_EQ(result.skippedText(), "ARCALIGNEDTEXT: 1, HATCH: 1, LWPOLYLINE: 1");

    // The skipped polyline's layer "EOFFICE" and the skipped text's "EOF" end nothing.
    EXPECT_EQ(count(drawing, EntityType::Insert), 1);
    // The paragraph text follows directly after the skipped LWPOLYLINE, so it is lost if the
    // skipping runs past the next group 0.
    EXPECT_EQ(count(drawing, EntityType::Mtext), 1);
    EXPECT_EQ(count(drawing, EntityType::Line), 1);
    // The circle stands behind the text whose value is "EOF" and is the last entity of the
    // section. It is missing if that value is taken for the end of the file.
    EXPECT_EQ(count(drawing, EntityType::Circle), 1);
    // The section holds seven entities and three are skipped, which leaves four. The total also
    // catches an entity of a kind not counted above, such as a block's entity that ended up in the
    // drawing itself.
    EXPECT_EQ(drawing.entities().size(), 4u);

    EXPECT_NE(drawing.layers.find("A-WAND-TRAGEND-BESTAND-ERDGESCHOSS-SCHNITT"), nullptr);
    // The file holds "ü" and "ß" as single bytes, so the name is found only if they were decoded
    // by the code page of the header. Read as UTF-8 they would be invalid.
    const Layer* kitchen = drawing.layers.find(QStringLiteral("Küche/Bad Obergeschoß"));
    ASSERT_NE(kitchen, nullptr);
    // The linetype is kept by name; VERDECKT is the one the LTYPE table defines with two dashes.
    EXPECT_EQ(kitchen->linetype, "VERDECKT");
    EXPECT_NE(drawing.ltypes.find("Continuous"), nullptr);

    // These pointers lead into the drawing's own entities, so the drawing must not be changed
    // while they are in use.
    const Entity* line = nullptr;
    const Entity* mtext = nullptr;
    for (const Entity& e : drawing.entities()) {
        if (e.type == EntityType::Line)
            line = &e;
        if (e.type == EntityType::Mtext)
            mtext = &e;
    }
    // An ASSERT, since both pointers are followed below and a null one would end the whole test
    // program.
    ASSERT_TRUE(line && mtext);
    // Group 48 is the entity's own linetype scale and is separate from the drawing's $LTSCALE of
    // 50.
    EXPECT_DOUBLE_EQ(line->linetype_scale, 0.5);
    EXPECT_DOUBLE_EQ(line->as<Line>()->end.x, 1200.0);
    // The 300-character line stays whole and the codes after it keep their meaning.
    const Mtext& text = *mtext->as<Mtext>();
    // The text may be held in several pieces, and where they are divided is not fixed here.
    // Joining them first lets the checks look for words that could lie across a division.
    const QString all = text.text_pieces.join(QString());
    EXPECT_TRUE(all.contains(QString(300, 'x')));
    EXPECT_TRUE(all.contains(QStringLiteral("Küche")));
    EXPECT_TRUE(all.contains(QStringLiteral("Höhe")));
    // In the file this word starts with the code \U+00DC followed by "bergang". It must become one
    // letter, although the bytes around it are decoded by the code page.
    EXPECT_TRUE(all.contains(QStringLiteral("Übergang")));
    EXPECT_EQ(text.style_name, "Standard");
    EXPECT_DOUBLE_EQ(text.height, 25.0);

    // Three blocks deep, the inner one inserted at half size.
    for (const char* name : {"TUER", "DRUECKER", "ROSETTE"}) {
        // Looked up by name, since the blocks come in the order TUER, DRUECKER, ROSETTE although
        // each of the first two inserts the one after it.
        const Block* block = drawing.blocks.find(QString::fromLatin1(name));
        ASSERT_NE(block, nullptr) << name;
        EXPECT_FALSE(block->entities.empty()) << name;
    }
    // The line, the arc and the insert of DRUECKER. The inserted block stays a reference: if its
    // contents were copied in, the count would be higher.
    EXPECT_EQ(drawing.blocks.find("TUER")->entities.size(), 3u);
    // The circle of BYBLOCK colour in a block becomes the internal BYBLOCK.
    EXPECT_EQ(drawing.blocks.find("ROSETTE")->entities.front().color.number, 9008);
}

TEST(ArchitectFiles, AMirroredInsertPlacesTheBlockMirrored) {
    Drawing drawing;
    const std::string file = floorPlan2000();
    ASSERT_TRUE(wq_dxf_read(QByteArrayView(file.data(), qsizetype(file.size())), drawing).ok());
    // The plan has just one insert outside the blocks. The insert of DRUECKER inside TUER is not
    // reached by this loop and cannot be taken for it.
    const Entity* insert = nullptr;
    for (const Entity& e : drawing.entities())
        if (e.type == EntityType::Insert)
            insert = &e;
    ASSERT_NE(insert, nullptr);
    const Block* block = drawing.blocks.find("TUER");
    ASSERT_NE(block, nullptr);
    // The placement gets only the two points. The scale of -1, 1, 1 and the angle of 90° come from
    // the insert itself, which wq_insert_matrix is given too. The points must be set before that
    // call, because the matrix is made from them.
    InsertPlacement placement;
    placement.insert_point = insert->as<Insert>()->insertion_point;
    placement.block_base_point = block->base_point;
    wq_insert_matrix(placement, *insert);
    // Mirrored in x, then turned by 90°: the door leaf's end (0, 88.5) comes to (-88.5, 0) and the
    // handle at (80, 45) to (-45, -80), both from the insertion point (250, 0).
    const Vec3 leaf = wq_transform_point_3d(placement.insert_matrix, Vec3{0, 88.5, 0});
    // This gives 161.5. The order of the steps matters: turned first and mirrored afterwards, the
    // end of the leaf would come to 338.5, on the other side of the insertion point.
    EXPECT_NEAR(leaf.x, 250 - 88.5, 1e-9);
    EXPECT_NEAR(leaf.y, 0, 1e-9);
    const Vec3 handle = wq_transform_point_3d(placement.insert_matrix, Vec3{80, 45, 0});
    // The handle has both coordinates different from zero, so it shows a wrong sign on either
    // axis. It comes to (205, -80), while turning before mirroring would give (295, 80).
    EXPECT_NEAR(handle.x, 250 - 45, 1e-9);
    EXPECT_NEAR(handle.y, -80, 1e-9);
}

TEST(ArchitectFiles, AnOlderFloorPlanReadsItsPolylineBlocksAndUmlauts) {
    Drawing drawing;
    const std::string file = floorPlanR12();
    const ReadResult result = wq_dxf_read(QByteArrayView(file.data(), qsizetype(file.size())), drawing);
    ASSERT_TRUE(result.ok()) << result.warningText().toStdString();
    // VERTEX and SEQEND belong to their polyline. They must not show up here as entities that were
    // skipped, although they are records of their own in the file.
    EXPECT_TRUE(result.skipped.empty()) << result.skippedText().toStdString();
    EXPECT_EQ(count(drawing, EntityType::Polyline), 1);
    EXPECT_EQ(count(drawing, EntityType::Insert), 1);
    // This count also keeps the loop below from passing without having looked at a text.
    EXPECT_EQ(count(drawing, EntityType::Text), 1);
    EXPECT_NE(drawing.layers.find(QStringLiteral("HEIZKÖRPER")), nullptr);
    ASSERT_NE(drawing.blocks.find("HK"), nullptr);
    for (const Entity& e : drawing.entities())
        if (const Text* t = e.as<Text>()) {
            // Only the start is compared, so the test leaves open how the code %%c after it is
            // kept.
            EXPECT_TRUE(t->text.startsWith(QStringLiteral("Große"))) << t->text.toStdString();
        }
}

TEST(ArchitectFiles, EveryCutEndsWithWhatWasReadAndNeverLeavesAHalfDrawing) {
    // Cut after every line of both files, and inside a line: each read ends, says so, and a
    // failed one leaves the drawing as it was.
    for (const std::string& whole : {floorPlan2000(), floorPlanR12()}) {
        // Positions in the bytes, not line numbers. A cut keeps the bytes before its position, so
        // a cut at a line feed leaves the carriage return as the last byte. Every 97th position is
        // added to hit the middle of codes and values, and since 0 is one of them, the empty file
        // is tried as well.
        std::vector<std::size_t> cuts;
        for (std::size_t i = 0; i < whole.size(); ++i)
            if (whole[i] == '\n' || i % 97 == 0)
                cuts.push_back(i);
        // Up to the end of the entities every cut misses a section end; later ones may be whole.
        const std::size_t last = whole.find("ENDSEC", whole.find("ENTITIES"));
        for (std::size_t cut : cuts) {
            const std::string part = whole.substr(0, cut);
            Drawing drawing;
            // A layer the drawing had before the read. It tells a drawing left alone from one that
            // was emptied and filled again.
            drawing.addLayer(Layer{.name = QStringLiteral("MEINE")});
            // Taken after the layer was added and compared later, so the test does not depend on
            // how many layers a new drawing starts with.
            const std::size_t layersBefore = drawing.layers.size();
            const ReadResult result = wq_dxf_read(QByteArrayView(part.data(), qsizetype(part.size())), drawing);
            // Both an incomplete and a failed read are accepted here. What must not happen is that
            // a cut file passes for a whole one.
            if (cut < last) {
                ASSERT_NE(result.status, ReadResult::Status::Complete) << "cut at " << cut;
            }
            // Only a failed read has to leave the drawing unchanged. One that is ok may have added
            // layers and entities from the part it could read, so these checks would not hold for
            // it.
            if (!result.ok()) {
                EXPECT_FALSE(result.warnings.empty()) << "cut at " << cut;
                EXPECT_EQ(drawing.layers.size(), layersBefore) << "cut at " << cut;
                EXPECT_TRUE(drawing.entities().empty()) << "cut at " << cut;
            }
            // This holds for a failed and for a successful read, since reading adds to a drawing
            // and does not replace it.
            EXPECT_NE(drawing.layers.find("MEINE"), nullptr) << "cut at " << cut;
        }
    }
}

TEST(ArchitectFiles, ABinaryFileIsRefusedAndNothingIsRead) {
    std::string binary = "Binary DXF\r\n\x1a";
    // The file now starts with "Some CAD Binary DXF", so it has to be recognised by the words
    // after the program's name and not by the name.
    binary.insert(0, "Some CAD ");
    // The length is given because the bytes contain zeros: made from the pointer alone, the string
    // would end at the first one and be empty. The 19 bytes take in the zero that closes the
    // literal.
    binary += std::string("\0\0SECTION\0\x02HEADER\0", 19);
    Drawing drawing;
    const std::size_t before = drawing.layers.size();
    const ReadResult result = wq_dxf_read(QByteArrayView(binary.data(), qsizetype(binary.size())), drawing);
    EXPECT_FALSE(result.ok());
    // Exactly one warning: the refusal comes at once and is not followed by complaints about
    // groups that could not be read.
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings.front().text,
              "Binäre DXF-Dateien werden nicht unterstützt. Bitte als ASCII-DXF speichern.");
    EXPECT_EQ(drawing.layers.size(), before);
}

TEST(ArchitectFiles, ReadPlansSavedAgainOpenInTheIndependentReaderWithTheSameContent) {
    CADKIT_NEEDS_INDEPENDENT_READER();
    // Run by Python with the path of the saved file as its argument. It prints one JSON object
    // with the errors of the audit, the number of entities of each type in model space, and the
    // names of layers and blocks, which are compared below with what the drawing holds.
    constexpr const char* kAudit = R"py(
import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
audit = doc.audit()
counts = {}
for e in doc.modelspace():
    counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
print(json.dumps({"errors": [str(x.message) for x in audit.errors], "counts": counts,
                  "layers": [l.dxf.name for l in doc.layers], "blocks": [b.name for b in doc.blocks]}))
)py";
    QTemporaryDir folder;
    int n = 0;
    for (const std::string& file : {floorPlan2000(), floorPlanR12()}) {
        SCOPED_TRACE(n);
        const QString source = folder.filePath(QStringLiteral("plan%1.dxf").arg(n));
        // The number is raised only here, after the source name has used it, so both names of a
        // round carry the same one: plan0 and saved0, then plan1 and saved1.
        const QString saved = folder.filePath(QStringLiteral("saved%1.dxf").arg(n++));
        core::writeFile(source, QByteArray::fromStdString(file));
        Drawing d;
        ASSERT_TRUE(readDxfFile(source, d).ok());
        QString error;
        // Filled by saveDrawing with the number of entities of each kind that it did not write.
        std::map<QString, int> leftOut;
        ASSERT_TRUE(saveDrawing(d, saved, &error, &leftOut)) << error.toStdString();

        const QJsonObject theirs = cadkit_test::independentJson(kAudit, {saved});
        // Without this check an empty answer would have an empty list of errors too, and the next
        // check would pass though nothing was examined.
        ASSERT_FALSE(theirs.isEmpty());
        EXPECT_TRUE(theirs["errors"].toArray().isEmpty())
            << QJsonDocument(theirs["errors"].toArray()).toJson().toStdString();
        // Counted under the kind's DXF name, so the keys can be compared directly with the types
        // that ezdxf reports.
        std::map<QString, int> ours;
        for (const Entity& e : d.entities())
            if (const KindInfo* kind = kindByType(e.type))
                ++ours[QString::fromLatin1(kind->name.data(), static_cast<qsizetype>(kind->name.size()))];
        // What the written form cannot hold is left out and said; everything else arrives.
        const QJsonObject counts = theirs["counts"].toObject();
        // A kind is either left out as a whole or written as a whole. The first plan has four
        // kinds, so if one were left out, three would have to arrive. A kind that shows up in both
        // lists, or in neither, breaks the sum.
        EXPECT_EQ(counts.size() + qsizetype(leftOut.size()), qsizetype(ours.size()));
        for (const auto& [kind, count] : ours)
            EXPECT_EQ(leftOut.contains(kind) ? leftOut[kind] : counts[kind].toInt(), count) << kind.toStdString();
        // Compared in one direction only: what the drawing has must arrive, while the other reader
        // may list further layers without failing the test.
        QStringList layers;
        for (const auto& v : theirs["layers"].toArray())
            layers << v.toString();
        for (const Layer& l : d.layers)
            EXPECT_TRUE(layers.contains(l.name)) << l.name.toStdString();
        // One direction again, since ezdxf also counts the layouts, such as *Model_Space, among
        // the blocks.
        QStringList blocks;
        for (const auto& v : theirs["blocks"].toArray())
            blocks << v.toString();
        for (const Block& b : d.blocks)
            EXPECT_TRUE(blocks.contains(b.name)) << b.name.toStdString();
    }
}
