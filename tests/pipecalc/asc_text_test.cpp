/*
 * Checks the ASC text reader and writer against each other and against hand-written text. A text
 * starts with two header lines, and the reader must pass readHeader before a record's keyword is
 * taken with readLine and its block with read. The reader keeps its first error with a line number
 * and a German message, so the refusal tests feed a body through Reading or readVirt and then ask
 * for the error. Number forms, vectors, info lines and room numbers have tests of their own.
 */
#include "pipecalc/automation/exchange/asc_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

using namespace pipecalc;

namespace {

QByteArray header() {
    return QByteArrayLiteral("(C)Talvero RC-ASC-Version\r\n100\r\n");
}

/// A reader past the header of `body`.
struct Reading {
    explicit Reading(const std::string& body) : reader(header() + QByteArray::fromStdString(body)) {
        // The result is kept, not asserted, because a fatal gtest assertion cannot stand in a
        // constructor.
        ok = reader.readHeader(ascHeaderText, ascVersion);
    }
    ZQ_readAsc_t_ reader;
    bool ok = false;
};

/// Reads one VIRT block from `body` (its keyword line included).
ZqAscError readVirt(const std::string& body, ZQ_VIRT_Data_t_& record) {
    Reading r(body);
    EXPECT_TRUE(r.ok);
    // The keyword is taken here because read starts at the opening brace. Clearing first gives
    // items that the text leaves out their empty value.
    EXPECT_EQ(r.reader.readLine(), "VIRT");
    record.clear();
    record.read(r.reader);
    return r.reader.errorCode();
}

}  // namespace

TEST(AscText, VirtRecordWritesOneTokenPerLineIndentedByBlock) {
    ZQ_VIRT_Data_t_ record;
    record.ID = 17;
    record.opens[0].ID = 5;
    ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
    record.write(writer);
    // Open blocks are numbered from 1, so opens[0] is written with N 1. The second opening has ID
    // 0 and writes its N alone.
    EXPECT_EQ(QByteArray::fromStdString(writer.text()),
              header() + "VIRT\r\n{\r\n\tID\r\n\t17\r\n\tOpen\r\n\t{\r\n\t\tN\r\n\t\t1\r\n\t\tID\r\n\t\t5\r\n\t}\r\n"
                         "\tOpen\r\n\t{\r\n\t\tN\r\n\t\t2\r\n\t}\r\n}\r\n");

    ZQ_VIRT_Data_t_ back;
    // The stale 99s must go: the text holds no ID for the second opening, so its 0 cannot come
    // from there.
    back.ID = 99;
    back.opens[1].ID = 99;
    ZQ_readAsc_t_ reader(QByteArray::fromStdString(writer.text() + "\r\n"));
    ASSERT_TRUE(reader.readHeader(ascHeaderText, ascVersion));
    ASSERT_EQ(reader.readLine(), "VIRT");
    back.clear();
    ASSERT_TRUE(back.read(reader));
    EXPECT_EQ(back.ID, 17u);
    EXPECT_EQ(back.opens[0].ID, 5u);
    EXPECT_EQ(back.opens[1].ID, 0u);
}

TEST(AscText, HeaderIsCheckedAtTheFirstByteAndVersionMustBe100) {
    // A missing version line counts as a header error; AscErr_Version needs a version that is
    // there and is not 100. A blank before the first character is refused, although blanks are
    // accepted further down in a text.
    const std::vector<std::pair<std::string, ZqAscError>> cases = {
        {"(C)Talvero RC-ASC-Version\r\n100\r\nVIRT\r\n", AscErr_None},
        {"(C)Talvero RC-ASC-Version\n100\nVIRT\n", AscErr_None},  // bare line feeds
        {"(C)Talvero RC-ASC-Version\r\n101\r\nVIRT\r\n", AscErr_Version},
        {"(C)Talvero RC-ASC-Version\r\n99\r\nVIRT\r\n", AscErr_Version},
        {"(C)Talvero RC-ASC-Version\r\n100\r\n", AscErr_None},  // a net without elements
        {"(C)Talvero RC-ASC-Version\r\n", AscErr_Header},
        {" (C)Talvero RC-ASC-Version\r\n100\r\nVIRT\r\n", AscErr_Header},
        {"(C)Talvero RC-ASC-Versio\r\n100\r\nVIRT\r\n", AscErr_Header},
        {"", AscErr_Header},
    };
    for (const auto& [text, error] : cases) {
        ZQ_readAsc_t_ reader(QByteArray::fromStdString(text));
        EXPECT_EQ(reader.readHeader(ascHeaderText, ascVersion), error == AscErr_None) << text;
        EXPECT_EQ(reader.errorCode(), error) << text;
    }
    // A QString names a file to open, while a QByteArray is the text itself. A file that cannot be
    // opened shows in isGood, and readHeader then answers false.
    ZQ_readAsc_t_ missing(QStringLiteral("/nonexistent/net.asc"));
    EXPECT_FALSE(missing.isGood());
    EXPECT_FALSE(missing.readHeader(ascHeaderText, ascVersion));
}

TEST(AscText, BlockRefusalsKeepTheFirstErrorWithItsLine) {
    struct Case {
        std::string body;
        ZqAscError error;
        int line;  // counted over non-empty lines, header included
        QString cause;
    };
    // Worked line for the second case: header 1 and 2, VIRT 3, brace 4, Open 5, brace 6, N 7, its
    // value 8, closing brace 9. The opening number is judged at that brace, so a block with no N
    // at all is refused there too.
    const std::vector<Case> cases = {
        {"VIRT\n{\nid\n17\n}\n", AscErr_Keyword, 5, "\"id\" ist kein Eintrag, den dieser Block kennt."},
        {"VIRT\n{\nOpen\n{\nN\n3\n}\n}\n", AscErr_OpenNumber, 9, "hat keine Nummer oder eine, die das Element"},
        {"VIRT\n{\nOpen\n{\nID\n4\n}\n}\n", AscErr_OpenNumber, 9, "Anschluss"},  // no N at all
        {"VIRT\n{\nID\nseventeen\n}\n", AscErr_Id, 6, "\"seventeen\" ist keine ganze Zahl"},
        {"VIRT\n{\nID\n-1\n}\n", AscErr_Id, 6, "\"-1\" ist keine ganze Zahl"},
        {"VIRT\n{\nID\n17\n", AscErr_CutShort, 6, "unvollständig"},  // ends between items
        {"VIRT\n{\nID\n17", AscErr_CutShort, 6, "unvollständig"},    // ends inside a value
        {"VIRT\n{\nID\n" + std::string(300, '1') + "\n}\n", AscErr_LongLine, 6, "länger als 256 Zeichen"},
    };
    for (const Case& c : cases) {
        ZQ_VIRT_Data_t_ record;
        EXPECT_EQ(readVirt(c.body, record), c.error) << c.body;
        // readVirt answers the code alone and drops its reader, so the body is read once more to
        // get at the line and the message.
        Reading r(c.body);
        r.reader.readLine();
        record.read(r.reader);
        EXPECT_EQ(r.reader.errorLine(), c.line) << c.body;
        const QString message = r.reader.errorMessage();
        EXPECT_TRUE(message.startsWith(QString("In Zeile %1: ").arg(c.line)) && message.contains(c.cause))
            << message.toStdString();
    }
}

TEST(AscText, IndentationBlankLinesAndTrailingTextAreAccepted) {
    ZQ_VIRT_Data_t_ record;
    // A number is read up to the first character that does not fit, so 12abc gives 12; a text that
    // starts with no digit, as seventeen above, is refused.
    EXPECT_EQ(readVirt("\n  VIRT\n\t{\n \t ID\n\n   12abc\r\n }\n", record), AscErr_None);
    EXPECT_EQ(record.ID, 12u);
}

TEST(AscText, ValueFormsReadWhatTheWriterWrites) {
    // Six significant digits are used where they read back as the same float: 1234560 becomes
    // 1.23456e+06, whereas 1234567 needs a seventh digit.
    EXPECT_EQ(ZQ_writeAsc_t_::formatFloat(0.6f), "0.6");
    EXPECT_EQ(ZQ_writeAsc_t_::formatFloat(1e-5f), "1e-05");
    EXPECT_EQ(ZQ_writeAsc_t_::formatFloat(-0.2005f), "-0.2005");
    EXPECT_EQ(ZQ_writeAsc_t_::formatFloat(1234560.f), "1.23456e+06");
    // Values six digits do not carry get the digits they need, no more.
    EXPECT_EQ(ZQ_writeAsc_t_::formatFloat(12.345678f), "12.345678");
    EXPECT_EQ(ZQ_writeAsc_t_::formatFloat(1234567.f), "1234567");
    EXPECT_EQ(ZQ_writeAsc_t_::formatFloat(595.5535f), "595.5535");
    EXPECT_EQ(ZQ_writeAsc_t_::formatFloat(-595.5535f), "-595.5535");

    // Far positions in metres (half a millimetre apart) read back as the same number.
    for (long units = 999'001; units < 2'000'000; units += 9'998) {
        // One unit is 0.5 mm, so 999001 units are 499.5005 m. The start is odd and the step even,
        // which keeps each value on a half millimetre and so at seven significant digits, one more
        // than the short form carries.
        for (const long signedUnits : {units, -units}) {
            const float metres = float(double(signedUnits) / 2000.0);
            const std::string digits = ZQ_writeAsc_t_::formatFloat(metres);
            float read = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), read);
            EXPECT_EQ(read, metres) << digits;
            EXPECT_EQ(std::lround(double(read) * 2000.0), signedUnits) << digits;
        }
    }

    Reading r("1e-005\n0.00001\n\"a  \"\n\"a\"\n");
    float a = 0, b = 0;
    ASSERT_TRUE(r.reader.readFloat(a));
    ASSERT_TRUE(r.reader.readFloat(b));
    EXPECT_EQ(a, b);
    std::string text;
    // The width between the quotes must be exactly 3, trailing blanks included. The refused second
    // read leaves text as it was.
    ASSERT_TRUE(r.reader.readFixed(text, 3));
    EXPECT_EQ(text, "a  ");
    EXPECT_FALSE(r.reader.readFixed(text, 3));
    EXPECT_EQ(r.reader.errorCode(), AscErr_Width);
    EXPECT_EQ(text, "a  ");
}

TEST(AscText, VectorsCheckBracesAndUnitLength) {
    // 0.6, 0.8, 0 has length 1, as 0.36 + 0.64 = 1; 0.6, 0.6, 0 has not. In the accepted bodies
    // the last brace belongs to the enclosing block. A second opening brace, or none, leaves the
    // reader at another depth, which is an error.
    const std::vector<std::tuple<std::string, bool, ZqAscError>> cases = {
        {"{\n0.6\n0.8\n0\n}\n}", true, AscErr_None},   {"{\n0.6\n0.6\n0\n}\n}", true, AscErr_UnitLength},
        {"{\n2\n0\n0\n}\n}", true, AscErr_UnitLength}, {"{\n2\n0\n0\n}\n}", false, AscErr_None},
        {"{\n2\n0\n0\n{\n}", false, AscErr_Deeper},    {"2\n0\n0\n}\n}", false, AscErr_Shallower},
    };
    for (const auto& [body, unit, error] : cases) {
        Reading r(body);
        // 9 occurs in none of the bodies, so finding it after an error shows that the old value
        // was kept.
        ZqAscVector v{9, 9, 9};
        EXPECT_EQ(r.reader.readVector(v, unit), error == AscErr_None) << body;
        EXPECT_EQ(r.reader.errorCode(), error) << body;
        if (error != AscErr_None) {
            EXPECT_EQ(v[0], 9.f);
        }
    }
}

TEST(AscText, InfoLinesAndRoomNumbers) {
    ZQ_Info_Data_t_ info;
    info.lines = {"Netz 1", "  "};
    ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
    info.write(writer);
    corelib::ZqRaumNrTeile_t_ room(QStringLiteral("001.00002.0003.0004"));
    writer.writeRoomNo(room);
    writer.writeRoomNo(corelib::ZqRaumNrTeile_t_());  // all blank: nothing
    writer.writeKey("}");

    ZQ_readAsc_t_ reader(QByteArray::fromStdString(writer.text()));
    ASSERT_TRUE(reader.readHeader(ascHeaderText, ascVersion));
    ASSERT_EQ(reader.readLine(), "INFO");
    ZQ_Info_Data_t_ back;
    ASSERT_TRUE(back.read(reader));
    EXPECT_EQ(back.lines, info.lines);
    ASSERT_EQ(reader.readLine(), "RoomNo");
    corelib::ZqRaumNrTeile_t_ read;
    ASSERT_TRUE(reader.readRoomNo(read));
    EXPECT_EQ(read, room);

    ZQ_Info_Data_t_ broken;
    // The tab inside the quotes is refused. Lines read before it stay in the record, so a failed
    // read can leave a partial list.
    Reading tab("INFO\n{\nLINES\n2\n\"one\"\n\"two\tthree\"\n}\n");
    tab.reader.readLine();
    EXPECT_FALSE(broken.read(tab.reader));
    EXPECT_EQ(tab.reader.errorCode(), AscErr_Quote);
    EXPECT_EQ(broken.lines, std::vector<std::string>{"one"});
}
