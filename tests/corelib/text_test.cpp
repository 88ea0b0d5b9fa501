#include "corelib/text/ascii_fields.h"
#include "corelib/text/bookmark.h"
#include "corelib/text/keys.h"
#include "corelib/text/room_number.h"
#include "corelib/text/text_stream.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "platform/core/files.h"
#include "support/support.h"

namespace corelib {
namespace {

using namespace testing_support;
using namespace zq_convert;

TEST(FixedString, CutsPadsAlignsAndFoldsOnlyAsciiLetters) {
    EXPECT_EQ(ZqFixedString_t_<4>("abcdef").text(), "abcd");
    ZqFixedString_t_<5> text = " a b";
    text.toRight();
    EXPECT_EQ(text.text(), "  a b");
    text.toLeft();
    EXPECT_EQ(text.text(), "a b  ");
    EXPECT_TRUE(text == "A B");
    EXPECT_TRUE(text < "A C");
    EXPECT_TRUE(ZqFixedString_t_<1>("_") < "A");
    EXPECT_TRUE(ZqFixedString_t_<1>("Ä") != "ä");
}

TEST(Keys, CompareByPartsAndPassThroughBytesAndXml) {
    EXPECT_TRUE((ZqSub1Key_t_{"AB", "X"} < ZqSub1Key_t_{"ab", "Y"}));
    EXPECT_TRUE((ZqSub1Key_t_{"AB", ""}.isEmpty()));

    ZqSub2Key_t_ key{"A", "€ü", "123"};
    std::stringstream bytes;
    EXPECT_EQ(key.io(nullptr, &bytes), 9U);
    EXPECT_EQ(bytes.str(), "A  \x80\xFC 123");
    ZqSub2Key_t_ fromBytes;
    fromBytes.io(&bytes, nullptr);
    EXPECT_TRUE(fromBytes == key);

    CZqSaxWrite writer;
    writer.startDocument(100);
    key.io(nullptr, &writer);
    CZqSaxRead reader;
    reader.startParseXML(writer.endDocument(), 100);
    ZqSub1Key_t_ fromXml;
    fromXml.io(&reader, nullptr);
    EXPECT_TRUE((fromXml == ZqSub1Key_t_{"A", "€ü"}));
    EXPECT_THAT(errorOf([&] { ZqMainKey_t_().io(&reader, nullptr); }).description(), HasText("'Sub2' not: 'Main'"));
}

TEST(RoomNumber, SplitsAndJoinsAtFixedPlaces) {
    ZqRaumNrTeile_t_ parts("001.00003.0012.0105");
    std::stringstream bytes;
    EXPECT_EQ(parts.io(nullptr, &bytes), 16U);
    EXPECT_EQ(bytes.str(), "0010000300120105");
    EXPECT_EQ(ZqRaumNr_t_(parts).text(), "001 00003 0012 0105");
    EXPECT_TRUE(parts < ZqRaumNrTeile_t_("002"));

    ZqRaumNr_t_ number;
    number.setPoints(true);
    number = ZqRaumNrTeile_t_("A", "EG", "1", "12");
    number.toRight();
    EXPECT_EQ(number.text(), "  A.   EG.   1.  12");
}

TEST(RoomNumber, StepsOnlyWithinOneTo9999) {
    const struct {
        const char *room, *next, *previous;
    } cases[] = {{"0012", "  13", "  11"}, {"   1", "   2", "   1"}, {"9999", "9999", "9998"},
                 {"   0", "   0", "   0"}, {" -3 ", " -3 ", " -3 "}, {"A1  ", "A1  ", "A1  "}};
    const QString front = "001.00003.0012.";
    for (const auto& c : cases) {
        ZqRaumNr_t_ up = front + c.room;
        ZqRaumNr_t_ down = up;
        EXPECT_EQ(up.next(), QString(c.room) != c.next);
        EXPECT_EQ(down.prev(), QString(c.room) != c.previous);
        EXPECT_EQ(up.text(), front + c.next);
        EXPECT_EQ(down.text(), front + c.previous);
    }
}

TEST(AsciiFields, ReadsQuotedTextsBetweenOtherFields) {
    std::istringstream line("\"a\"b  \" \"  abc\"\t\"\"\t\"\"x\" \"l\xE4nger\" 12 \"x y\" 1.5");
    EXPECT_EQ(getZqString(line, 5), "a\"b  ");
    EXPECT_EQ(getZqString(line, 5, true), "abc  ");
    EXPECT_EQ(getZqString(line, 3), "   ");
    EXPECT_EQ(getZqString(line, 2), "\"x");
    EXPECT_EQ(getZqString(line, 2), "länger");
    skipAsc(line, 2);
    double number = 0;
    line >> number;
    EXPECT_EQ(number, 1.5);
    skipAsc(line, 1000);
}

TEST(AsciiFields, CutOffAndBinaryFieldsRaiseTheirErrors) {
    const struct {
        std::string input;
        int width;
        const char* text;
    } cases[] = {
        {"abc", 3, "start with"},     {"", 3, "start with"},    {std::string(9, '\0'), 3, "start with"},
        {"\"ab", 3, "end with"},      {"\"a\"", 3, "end with"}, {"\"\xFF\xFF\xFF\xFF", 2'000'000'000, "end with"},
        {"\"a\"", 0, "bigger than 0"}};
    for (const auto& c : cases) {
        std::istringstream line(c.input);
        EXPECT_THAT(errorOf([&] { getZqString(line, c.width); }).description(), HasText(c.text));
    }
}

TEST(AsciiFields, LinesAreCountedBlankOnesSkippedAndLongOnesRefused) {
    std::istringstream file("\r\n \t\n 7\r\n" + std::string(3998, 'x') + "\r\n" + std::string(3999, 'x') + "\n\n");
    ZqStrStream_t_ line;
    int number = 0;
    ASSERT_TRUE(convertCurLine(line, file, number, "f"));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(line.get(), '7');
    EXPECT_TRUE(convertCurLine(line, file, number, "f"));
    EXPECT_EQ(errorOf([&] { convertCurLine(line, file, number, "f"); }).description(),
              "ConversionError: In path: f line: 5 to long");
    EXPECT_FALSE(convertCurLine(line, file, number, "f"));
    EXPECT_TRUE(line.eof());
}

TEST(TextStream, WritesTabSeparatedFieldsAndReadsThemBack) {
    const QString path = tempPath("füße.txt");
    core::writeFile(path, "old");
    ZqStream stream;
    stream.open(path, false);
    stream.writeS("Tür\n€");
    stream.writeL(-12);
    stream.writeF(3.5f, 3);
    stream.writeCrLf();
    EXPECT_EQ(core::readFile(path), "old");
    // An open stream is not opened again: what it wrote still goes to its own file.
    EXPECT_THROW(stream.open(path, true), core::Error);
    stream.close();
    EXPECT_EQ(core::readFile(path), "\"T\xFCr\r\n\x80\"\t-12\t3.500\t\r\n");

    stream.open(path, true);
    EXPECT_EQ(stream.readS(), "Tür\n€");
    EXPECT_EQ(stream.readL(), -12);
    EXPECT_EQ(stream.readF(), 3.5f);
    EXPECT_TRUE(stream.eof() && stream.Ok());
    stream.readFromStart();
    stream.skipLine();
    EXPECT_THAT(errorOf([&] { stream.readS(); }).description(), HasText("ZQ_PARANOIA_CHECK: aStream.get()"));
}

TEST(TextStream, ATextLongerThanTheBufferIsCutAndTheRestLeftUnread) {
    const QString path = tempPath("lang.txt");
    core::writeFile(path, '"' + QByteArray(2500, 'a') + "\"\t7\t\r\n\"kurz\"\t\r\n");
    ZqStream stream;
    stream.open(path, true);
    EXPECT_EQ(stream.readS(), QString(1999, 'a'));
    EXPECT_TRUE(stream.Ok());
    stream.skipLine();
    EXPECT_EQ(stream.readS(), "kurz");
    EXPECT_TRUE(stream.Ok() && stream.eof());
}

TEST(TextStream, AFailedWriteKeepsTheOldFileAndReportsTheClassNumber) {
    const QString path = tempPath("alt.txt");
    core::writeFile(path, "old");
    ZqStream stream;
    stream.open(path, false);
    stream.writeL(1);
    stream.readL();  // a stream for writing cannot read, and is failed from now on
    const core::Error error = errorOf([&] { stream.close(); });
    EXPECT_EQ(error.number(), core::errc::objectBase);
    EXPECT_EQ(core::readFile(path), "old");
}

TEST(TextStream, AFileThatCannotBeOpenedOnlyShowsInOk) {
    ZqStream stream;
    for (const bool read : {true, false}) {
        stream.open(tempPath("no/such.txt"), read);
        EXPECT_FALSE(stream.Ok());
    }
    core::writeFile(tempPath("octal.txt"), "010");
    stream.open(tempPath("octal.txt"), true);
    EXPECT_EQ(stream.readL(), 8);
    EXPECT_TRUE(stream.Ok());
}

TEST(Bookmark, ComparesEachValueAsText) {
    const auto keys = [](core::Variant::Array values) { return core::Variant(std::move(values)); };
    ZqBookMark_t_ mark;
    EXPECT_FALSE(mark.equal(mark, 1));
    EXPECT_THROW(mark.init(keys({1}), 0), core::Error);
    mark.init(keys({"A", 10, "dropped"}), 2);
    EXPECT_TRUE(mark.smaler(keys({"A", 9}), 2));
    EXPECT_FALSE(mark.smaler(keys({"B", 0}), 2));
    EXPECT_TRUE(mark.equal(keys({"A", 9}), 1));
    EXPECT_TRUE(mark.biggerEqual(keys({"A", 10, "z"}), 3));
    EXPECT_FALSE(mark.bigger(keys({"A", 10}), 2));
}

}  // namespace
}  // namespace corelib
