/*
 * Checks what may enter a data field and what the field offers to complete it. A column's settings
 * and the edit state (text, caret and selection length) decide about a key, and pasted text is
 * held to the same limits but comes in whole or not at all. The proposal cases add one key to such
 * a state and look for a stored value that continues it. The last test writes values through a
 * database table and reads them back, newest first.
 */
#include "support/database.h"
#include "uikit/input/proposals.h"

namespace uikit {
namespace {

using namespace datalink;
using namespace testing_support;
using testing::ElementsAre;

// A number is judged by what the text would become: a comma at position 1 of "1234" would leave
// 1,234 with three decimals and is refused, while a 5 at position 2 of "12,34" only lengthens the
// whole part. A minus must stand at the start, and a second one is taken only when the selection
// covers the first.
TEST(KeyFilter, JudgesEachKeyByTheColumn) {
    const ColumnSettings decimal{.decimals = 2};
    const ColumnSettings whole{.type = TypI};
    // The limit applies after the selection is replaced: "12345" refuses a 6 at its end and takes
    // it when all five are selected. Five asterisks take the digit as well.
    const ColumnSettings five{.type = TypI, .maxChars = 5};
    const ColumnSettings letters{.type = TypA, .acceptedKeys = "ABC"};
    const struct {
        ColumnSettings column;
        EditState state;
        QChar key;
        // A null character means that the key is refused; another value is what the field gets in
        // place of the key, as the comma for a point.
        QChar result;
    } cases[] = {
        {decimal, {"12", 2}, '.', ','},
        {decimal, {"12,3", 4}, '4', '4'},
        {decimal, {"12,34", 5}, '5', {}},
        {decimal, {"12,34", 2}, '5', '5'},
        {decimal, {"1234", 1}, ',', {}},
        {decimal, {"1,2", 3}, ',', {}},
        // A separator that is refused would let the next digits join the whole part; the digits are refused.
        {{.decimals = 2, .maxChars = 3}, {"12", 2}, ',', ','},
        {{.decimals = 0}, {"700", 3}, '.', ','},
        {{.decimals = 0}, {"700,", 4}, '5', {}},
        {{.refusedKeys = "-"}, {}, '-', {}},
        {{.acceptedKeys = "%"}, {}, '%', '%'},
        {whole, {"5", 1}, '-', {}},
        {whole, {"5", 0}, '-', '-'},
        {whole, {"-5", 0}, '-', {}},
        {whole, {"-5", 0, 1}, '-', '-'},
        // A typographic minus is the minus, with its rules.
        {whole, {"5", 0}, u'\u2212', '-'},
        {decimal, {}, u'\u2013', '-'},
        {whole, {"5", 1}, u'\u2212', {}},
        {{.refusedKeys = "-"}, {}, u'\u2212', {}},
        {{.type = TypA}, {}, u'\u2212', u'\u2212'},
        {whole, {"5", 1}, ',', ','},
        {whole, {"5,", 2}, '3', {}},
        {whole, {"53", 1}, ',', {}},
        {five, {"12345", 5}, '6', {}},
        {five, {"12345", 0, 5}, '6', '6'},
        {five, {"*****", 5}, '6', '6'},
        {letters, {}, 'a', 'a'},
        {letters, {}, 'D', {}},
        {{.type = TypD}, {"1.2.", 0, 2}, ' ', backspace},
        // A double takes what a single takes, and no letter, which would be read as 0.
        {{.type = TypDouble}, {"12", 0, 2}, ' ', backspace},
        {{.type = TypDouble, .decimals = 2}, {"12", 2}, '.', ','},
        {{.type = TypDouble, .decimals = 2}, {"12", 2}, 'a', {}},
        {{.type = TypDouble, .decimals = 2}, {"12,34", 5}, '5', {}},
        {{.type = TypDouble, .decimals = 2}, {"12", 0}, u'\u2212', '-'},
    };
    for (const auto& [column, state, key, result] : cases)
        EXPECT_EQ(FilterKeyPress(column, state, key).unicode(), result.unicode())
            << state.text.toStdString() << " + " << key.toLatin1();

    core::setLanguage(core::Language::English);
    EXPECT_EQ(FilterKeyPress(decimal, {"12", 2}, ',').toLatin1(), '.');
}

TEST(KeyFilter, PastedTextPassesCharacterByCharacterAndComesInWholeOrNotAtAll) {
    EXPECT_EQ(filterText({.decimals = 2}, {"7", 0, 1}, "-1.25\r\n"), "-1,25");
    EXPECT_EQ(filterText({.decimals = 2}, {"7", 0, 1}, "\u22121.25"), "-1,25");
    EXPECT_EQ(filterText({.decimals = 0, .maxChars = 7}, {}, "700."), "700,");
    // The limit counts characters: 2 held plus 9 pasted make exactly 11, though ß takes two bytes
    // in UTF-8.
    EXPECT_EQ(filterText({.type = TypA, .maxChars = 11}, {"ab", 1}, "Außenwand"), "Außenwand");
    EXPECT_EQ(filterText({.type = TypA}, {}, "a\r\nb", true), "a\nb");
    // Without what the field refuses each of these would be another value or another text.
    EXPECT_EQ(filterText({.decimals = 2}, {}, "ca. 12 m\r\n"), "");
    EXPECT_EQ(filterText({.decimals = 2}, {"7", 0, 1}, "-1.256\r\n"), "");
    EXPECT_EQ(filterText({.decimals = 0, .maxChars = 7}, {}, "700.5"), "");
    EXPECT_EQ(filterText({.type = TypI}, {"5", 1}, "\u22128"), "");
    EXPECT_EQ(filterText({.type = TypA, .maxChars = 11}, {"ab", 1}, "Außenwand Süd"), "");
    EXPECT_EQ(filterText({.type = TypA, .maxChars = 3}, {}, "a\nbcd", true), "");
}

TEST(Proposals, CompleteAtTheEndAndPreferANumberOfEqualWorth) {
    // Brackets mark the selected rest: a start of 2 and a length of 2 in "Abcd" read as Ab[cd].
    const auto shown = [](eTyp type, const EditState& state, const QStringList& values, QChar key) -> QString {
        const auto found = GetProposalIntelligence(type, state, values, key);
        return found
                   ? found->text.left(found->selStart) + '[' + found->text.mid(found->selStart, found->selLength) + ']'
                   : "none";
    };
    // The key must land at the end of the text, and case counts. A number of equal worth wins over
    // an earlier match, so 2 picks "2,0" before "25", but it must begin with what is typed: "5,"
    // passes over 5 and takes 5,25.
    const struct {
        eTyp type;
        EditState state;
        QStringList values;
        QChar key;
        const char* result;
    } cases[] = {
        {TypA, {"A", 1}, {"Abcd"}, 'b', "Ab[cd]"},
        {TypA, {"Abcd", 2, 2}, {"Abcd"}, 'c', "Abc[d]"},
        {TypA, {"a", 1}, {"Abcd"}, 'b', "none"},
        {TypA, {"Ax", 1}, {"Abcd"}, 'b', "none"},
        {TypA, {"A", 1}, {"Abcd"}, '\t', "none"},
        {TypA, {"Abc", 1}, {"Abcd"}, 'b', "none"},
        {TypF, {}, {"25", "2,0"}, '2', "2[,0]"},
        {TypF, {}, {"1,5"}, '1', "1[,5]"},
        {TypI, {}, {"20", "2"}, '2', "2[]"},
        // A value of equal worth that does not begin with what is typed would take typed characters away.
        {TypF, {"1,5", 3}, {"1,5"}, '0', "none"},
        {TypI, {"50", 2}, {"50"}, ',', "none"},
        {TypI, {"0", 1}, {"5"}, '5', "none"},
        {TypF, {"5", 1}, {"5", "5,25"}, ',', "5,[25]"},
        {TypI, {}, {"20"}, '2', "2[0]"},
        {TypI, {"2", 1}, {"3"}, ',', "none"},
        {TypI, {"2", 1}, {"3"}, '5', "none"},
        {TypI, {"-", 1}, {"0"}, '0', "none"},
        {TypI, {}, {"", "0"}, '0', "0[]"},
        {TypD, {"1", 1}, {"12.03.2026"}, '2', "12[.03.2026]"},
        {TypT, {}, {"12:30"}, '1', "1[2:30]"},
    };
    for (const auto& [type, state, values, key, result] : cases)
        EXPECT_EQ(shown(type, state, values, key), result) << state.text.toStdString() << " + " << key.toLatin1();
    EXPECT_THAT(sortedProposals(TypF, {"10", "9,5", ""}), ElementsAre("", "9,5", "10"));
    // Equal worth still needs an order: 2 goes in before 2,0 and comes out after it, so a stable
    // sort by worth alone would not do.
    EXPECT_THAT(sortedProposals(TypF, {"3", "2", "2,0", "1"}), ElementsAre("1", "2,0", "2", "3"));
}

TEST(Proposals, KeepTheTenNewestWithAPointInTheFile) {
    TestDatabase db({});
    const ProposalPlace numbers{db.table("ZqIntelliSense"), "Seite", "zqA", "fA", TypF};
    const ProposalPlace texts{numbers.table, "Seite", "zqB", "sB", TypA};
    // The third text equals the first despite its case and trailing blanks, so it replaces it and
    // moves ahead of Dach.
    for (const char* text : {"Tür", "Dach", "TÜR  "})
        WriteIntelliValue(texts, text);
    // Eleven values go in, from 0,5 to 10,5, so the oldest has to drop out.
    for (int i = 0; i <= 10; ++i)
        WriteIntelliValue(numbers, QString("%1,5").arg(i));

    EXPECT_THAT(ReadIntelliValues(texts), ElementsAre("TÜR  ", "Dach"));
    EXPECT_EQ(ReadIntelliValues(numbers).join(' '), "10,5 9,5 8,5 7,5 6,5 5,5 4,5 3,5 2,5 1,5");
    EXPECT_THAT(db.stored("ZqIntelliSense").front(), HasText("Seite|zqA|fA|100\r10.5\r9.5\r"));
}

}  // namespace
}  // namespace uikit
