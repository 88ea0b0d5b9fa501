/*
 * Tests three things around reading a drawing: merging external drawings into one that refers to
 * them, looking up report texts in a message file, and reading and writing numbers whatever the
 * locale. The files a test needs are written to a temporary folder, and the result is checked
 * through the drawing, the warnings or the returned text. The message file is found through the
 * environment variable WQLINK and number formats hang on the C locale. Both belong to the whole
 * process, so the tests that change them put them back at their end.
 */
#include "fixture.h"

#include "bldmodel/cadkit/messages.h"
#include "bldmodel/cadkit/reader.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>

#include <gtest/gtest.h>

using namespace cadkit;
using namespace cadkit_test;

namespace {

std::string referencedDrawing() {
    return section("TABLES", groups({{0, "TABLE"},
                                     {2, "LAYER"},
                                     {0, "LAYER"},
                                     {2, "WALLS"},
                                     {62, "3"},
                                     {0, "LAYER"},
                                     {2, "DOORS"},
                                     {0, "ENDTAB"},
                                     {0, "TABLE"},
                                     {2, "LTYPE"},
                                     {0, "LTYPE"},
                                     {2, "DASHED"},
                                     {73, "1"},
                                     {49, "1"},
                                     {0, "ENDTAB"}})) +
           eof();
}

// Flag 4 marks the block as an external reference; a path without it would not count as one.
Block xrefBlock(const QString& name, const QString& path) {
    Block b;
    b.name = name;
    b.flags = 4;
    b.xref_path = path;
    return b;
}

}  // namespace

TEST(ExternalReferences, PathsKeepBlanksAndOnlyTheirLastExtensionChanges) {
    QTemporaryDir folder;
    core::makeFolder(folder.filePath("MY DWG"));
    core::makeFolder(folder.filePath("sub"));
    core::writeFile(folder.filePath("MY DWG/PLAN.v2.dxf"), QByteArray::fromStdString(referencedDrawing()));
    core::writeFile(folder.filePath("grund.dxf"), QByteArray::fromStdString(referencedDrawing()));

    Drawing d;
    // From "sub" this leads to "MY DWG/PLAN.v2.dxf": backslashes separate folders, letter case is
    // ignored, the blank stays, and only ".DWG" gives way to ".dxf", not ".v2".
    d.blocks.append(xrefBlock("A", "..\\my dwg\\plan.v2.DWG"));
    d.blocks.append(xrefBlock("B", "..\\GRUND.DWG"));
    d.blocks.append(xrefBlock("C", "missing\\NOTHERE.dwg"));
    d.blocks.append(xrefBlock("D", "..\\MY DWG\\PLAN.v2.dwg"));
    std::vector<Warning> warnings;
    loadXrefs(d, folder.filePath("sub"), warnings);

    // The prefix is the file name as block A spells it, "plan.v2", not as the disk does.
    EXPECT_NE(d.layers.find("plan.v2|WALLS"), nullptr);
    EXPECT_EQ(d.layers.find("plan.v2|WALLS")->color.number, 3);
    EXPECT_NE(d.ltypes.find("plan.v2|DASHED"), nullptr);
    EXPECT_NE(d.layers.find("GRUND|DOORS"), nullptr);
    // The same file under another spelling is read once, and adds nothing twice.
    EXPECT_EQ(std::count_if(d.layers.begin(), d.layers.end(),
                            [](const Layer& l) { return l.name.compare("PLAN.v2|WALLS", Qt::CaseInsensitive) == 0; }),
              1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].text.contains("NOTHERE")) << warnings[0].text.toStdString();
}

TEST(MessageFile, ReportsComeFromTheFileFoundThroughWqlink) {
    // With the variable unset, installMessageFile has to find the file and set WQLINK itself.
    qunsetenv("WQLINK");
    installMessageFile();
    const QString link = QString::fromLocal8Bit(qgetenv("WQLINK"));
    ASSERT_FALSE(link.isEmpty());
    EXPECT_TRUE(core::fileExists(link + "/MSG/WQMSG.DAT"));
    EXPECT_EQ(wq_error_message("NOFILE", 1, "wq_dxf_open"),
              QString::fromUtf8("NOFILE Die Datei kann nicht geöffnet werden.\nLocation: wq_dxf_open Error Nr: 1"));

    QTemporaryDir own;
    core::makeFolder(own.filePath("MSG"));
    core::writeFile(own.filePath("MSG/WQMSG.DAT"), "NOFILE\nNOFILEX other\nnofile lower\n\tNOFILE tab\n"
                                                   "NOFILE  \t first\nNOFILE second\n");
    qputenv("WQLINK", own.path().toLocal8Bit());
    // The first four lines do not match: no text after the key, a longer word, lower case, a
    // leading tab. The fifth does, its blanks and tab shrink to one space, and the later "second"
    // is not reached.
    EXPECT_EQ(wq_error_message("NOFILE", 1, "here"), "NOFILE first\nLocation: here Error Nr: 1");
    EXPECT_TRUE(wq_error_message("ABEND", 0, "here").isEmpty());
    // wq_error_message gives nothing for a key the file lacks, while reportText still has a text
    // of its own.
    EXPECT_TRUE(reportText("ABEND", 0, "here").startsWith("ABEND Das Lesen"));
    qunsetenv("WQLINK");
}

// A read of the message file takes at most 127 characters; the rest of a longer line is read as a line of its own.
TEST(MessageFile, ALineLongerThanOneReadGoesOnAsALineOfItsOwn) {
    QTemporaryDir own;
    core::makeFolder(own.filePath("MSG"));
    const QByteArray longText(200, 'x');
    // 127 characters of a first line, whose rest begins with a key; then the key's own line.
    const QByteArray filler = QByteArray("FILLER ") + QByteArray(120, 'y');
    // "FILLER " and 120 letters make exactly 127 characters, so the next read starts at "NOFILE
    // from the rest" and finds the key there before its own line.
    core::writeFile(own.filePath("MSG/WQMSG.DAT"),
                    "BADRECT " + longText + "\n" + filler + "NOFILE from the rest\nNOFILE own line\n");
    qputenv("WQLINK", own.path().toLocal8Bit());
    EXPECT_EQ(wq_error_message("BADRECT", 75, "here"),
              "BADRECT " + QString(127 - 8, 'x') + "\nLocation: here Error Nr: 75");
    EXPECT_EQ(wq_error_message("NOFILE", 1, "here"), "NOFILE from the rest\nLocation: here Error Nr: 1");
    qunsetenv("WQLINK");
}

TEST(DxfReading, NumbersAreReadTheSameUnderAGermanLocale) {
    const std::string file = section("ENTITIES", line("0", 0.5, 1.25, 2.5, 3.75) + eof());
    const char* before = std::setlocale(LC_ALL, nullptr);
    // The text is copied because a later setlocale call may overwrite what the pointer shows.
    const std::string saved = before ? before : "C";
    Drawing c;
    wq_dxf_read(QByteArrayView(file.data(), static_cast<qsizetype>(file.size())), c);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        std::setlocale(LC_NUMERIC, "de_DE");
    Drawing german;
    wq_dxf_read(QByteArrayView(file.data(), static_cast<qsizetype>(file.size())), german);
    GroupWriter out;
    out.real(10, 0.5);
    // Restored before the checks, so a failing ASSERT cannot leave the German locale to later
    // tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(out.bytes(), " 10\r\n0.500000\r\n");
    ASSERT_EQ(german.entities().size(), 1u);
    EXPECT_EQ(german.entities()[0].as<Line>()->start, c.entities()[0].as<Line>()->start);
    EXPECT_EQ(german.entities()[0].as<Line>()->start, (Vec3{0.5, 1.25, 0}));
}
