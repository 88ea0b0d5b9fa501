#include "corelib/vdi/article_number.h"
#include "corelib/vdi/lexer.h"
#include "support/support.h"

#include <gtest/gtest.h>

using namespace corelib;
using testing_support::errorOf;

namespace {

/// The message of the fault that reading every field of every line as a number or a text meets.
QString faultOf(const QByteArray& content, const std::function<void(VdiLexer&)>& readLine) {
    VdiLexer lexer(content, "VdiReadError");
    return errorOf([&] {
               while (lexer.nextLine())
                   readLine(lexer);
           })
        .description();
}

double numberOf(const QByteArray& field) {
    VdiLexer lexer("100;" + field, "VdiReadError");
    lexer.nextLine();
    return lexer.readN();
}

}  // namespace

TEST(VdiLexer, FaultsNameTheirLineAndPosition) {
    QByteArray file;
    for (int i = 0; i < 11; ++i)
        file += "100;1;2;3\n";
    file += "\n  \n100;1;2;1,5\n";  // blank lines are not counted
    EXPECT_EQ(faultOf(file, [](VdiLexer& lexer) { lexer.readN(), lexer.readN(), lexer.readN(); }),
              "VdiReadError: Wrong number format in line: 12 at position: 3");
    EXPECT_EQ(faultOf("5000;1", [](VdiLexer&) {}), "VdiReadError: Wrong character in line: 1");
    EXPECT_EQ(faultOf("100;abcdefg", [](VdiLexer& lexer) { lexer.readA(6); }),
              "VdiReadError: Wrong string format in line: 1 at position: 1");
    EXPECT_EQ(faultOf("100;1;123", [](VdiLexer& lexer) { lexer.readN(), lexer.readN(2); }),
              "VdiReadError: Wrong number format in line: 1 at position: 2");
}

TEST(VdiLexer, NumbersAreWrittenInTheCLocaleOnly) {
    for (const char* bad : {"1,5", "1e3", " 1", "1 ", "-", "1.2.3", "0x10"})
        EXPECT_THROW(numberOf(bad), VdiError) << bad;
    EXPECT_EQ(numberOf("+12"), 12);
    EXPECT_EQ(numberOf("-0.5"), -0.5);
    EXPECT_EQ(numberOf("12."), 12);
    EXPECT_EQ(numberOf(""), 0);
    // Whole numbers beyond the precision of a float stay whole.
    VdiLexer lexer("100;16777217;-2.9", "VdiReadError");
    lexer.nextLine();
    EXPECT_EQ(lexer.readLong(), 16777217);
    EXPECT_EQ(lexer.readLong(), -2);
    // A whole number that a long cannot hold is refused, not wrapped.
    EXPECT_EQ(faultOf("100;2147483647;-2147483648.9;2147483648",
                      [](VdiLexer& lexer) { lexer.readLong(), lexer.readLong(), lexer.readLong(); }),
              "VdiReadError: Wrong number format in line: 1 at position: 3");
}

TEST(VdiLexer, LinesHoldAtMost9998Characters) {
    const QByteArray fits = "100;" + QByteArray(VdiLexer::maxLineLength - 4, 'x');
    VdiLexer lexer(fits + "\r\n" + fits + "x", "VdiReadError");
    ASSERT_TRUE(lexer.nextLine());
    EXPECT_EQ(lexer.readA().size(), VdiLexer::maxLineLength - 4);
    EXPECT_EQ(errorOf([&] { lexer.nextLine(); }).description(), "VdiReadError: Line to long in line: 2");
}

TEST(VdiLexer, TextsAreWindows1252WithPilcrowsForLineBreaks) {
    VdiLexer lexer("600;1;Zeile 1\xB6Zeile 2;\x80 5\r\n710.03;x", "VdiReadError");
    ASSERT_TRUE(lexer.nextLine());
    EXPECT_EQ(lexer.kind(), 600);
    EXPECT_EQ(lexer.readN(), 1);
    EXPECT_EQ(lexer.readA(), "Zeile 1\nZeile 2");
    EXPECT_EQ(lexer.readA(), u"€ 5");
    EXPECT_EQ(lexer.readA(), "");  // missing fields read as empty
    ASSERT_TRUE(lexer.nextLine());
    EXPECT_EQ(lexer.kind(), 710);
    EXPECT_EQ(lexer.subNumber(), 3);
    EXPECT_EQ(lexer.readA(), "x");
    EXPECT_FALSE(lexer.nextLine());
}

TEST(VdiLexer, ALongSubNumberIsNoKnownOne) {
    // 4294967297 is 2^32 + 1: counted in 32 bits it would come round to sub number 1.
    for (const QByteArray type : {"710.4294967297", "710.01000000000100", "710.99999999999999999999"}) {
        VdiLexer lexer(type + ";1", "VdiReadError");
        ASSERT_TRUE(lexer.nextLine());
        EXPECT_EQ(lexer.kind(), 710);
        EXPECT_GT(lexer.subNumber(), 99) << type.constData();
    }
}

TEST(VdiLexer, AnEmptyFileHasOneEmptyLine) {
    VdiLexer lexer("", "VdiReadError");
    ASSERT_TRUE(lexer.nextLine());
    EXPECT_EQ(lexer.kind(), 0);
    EXPECT_EQ(lexer.line(), 1U);
    EXPECT_EQ(lexer.position(), 1U);
    EXPECT_FALSE(lexer.nextLine());
}

TEST(VdiArticleNumber, PartsLieAtTheirOffsets) {
    ZqVdiTGAnr_t_ number;
    number.reset();
    number.set(110, 7);
    number.set(700, 12);
    number.set(500, ZqVdiTGAnr_t_::anyValue);
    EXPECT_EQ(number.view().mid(3, 3), u"007");
    EXPECT_EQ(number.view().mid(45, 5), u"00012");
    EXPECT_EQ(number.view().mid(36, 3), u"???");
    EXPECT_EQ(number.get(110), 7);
    EXPECT_EQ(number.get(500), ZqVdiTGAnr_t_::anyValue);
    EXPECT_EQ(number.length(), 53);

    ZqVdiTGAnr_t_ other;
    other.reset();
    other.set(500, 4);
    other.set(760, 3);
    EXPECT_FALSE(number.comp(other));  // part 110 differs
    other.set(110, 7);
    EXPECT_TRUE(number.comp(other));  // 500 is open, 700 and 760 do not count
    EXPECT_FALSE(number.comp(700, other));
    ZqVdiTGAnr_t_ query;
    query.setQuery();
    EXPECT_TRUE(query.comp(other));
}

TEST(VdiArticleNumber, BadPartsAreRefusedAndLeaveTheNumber) {
    ZqVdiTGAnr_t_ number;
    number.reset();
    EXPECT_EQ(errorOf([&] { number.set(100, 1000); }).description(),
              "VectorLongError: invalid TGA no. part, value: 1000");
    EXPECT_THROW(number.set(100, -1), ZqVdiTGAnr_t_::Error_t_);
    EXPECT_EQ(errorOf([&] { number.set(123, 1); }).description(), "VectorLongError: invalid TGA no. part, value: 123");
    EXPECT_EQ(number.get(100), 0);
    EXPECT_EQ(errorOf([] { ZqVdiTGAnr_t_().get(100); }).description(),
              "VectorLongError: invalid TGA no. part, value:    ");
}
