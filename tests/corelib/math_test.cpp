/*
 * Pins down the numeric rules of the formula parser, the solver for two linear equations and the
 * integer and float vectors. Most tests run a table of inputs against expected values or faults,
 * so a new rule usually means a new row. The formula test goes one layer up: there a parser fault
 * becomes an error number plus a message that the caller fetches afterwards. The last test sends
 * vectors through the XML writer and back through the reader, which ties both directions of io
 * together.
 */
#include "corelib/math/formula.h"
#include "corelib/math/linear_system.h"
#include "corelib/math/vectors.h"
#include "corelib/messages/message_list.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "support/support.h"

namespace corelib {
namespace {

using namespace testing_support;
using Long = ZqVectorLong_t_;
using Float = ZqVectorFloat_t_;

TEST(Parser, EvaluatesFormulas) {
    ZqParser_t_ parser;
    parser.addVar("h", 3);
    // The rows fix precedence as well as values. Powers group from the right, 2^(3^2) = 512, while
    // minus and division group from the left. A sign binds tighter than a power, so -2^2 is (-2)^2
    // = 4, and a function without brackets takes just the next operand: sqrt 4*2 is 2*2 = 4.
    // Angles start out in degrees, a comma works as decimal point, and blank text gives 0.
    const std::pair<const char*, double> cases[] = {{"2,5*sin(30)+h^2", 10.25},
                                                    {"  ", 0},
                                                    {"10-2-3", 5},
                                                    {"8/4/2", 1},
                                                    {"2^3^2", 512},
                                                    {"-2^2", 4},
                                                    {"2^-2", 0.25},
                                                    {"2--3", 5},
                                                    {"sqrt 4*2", 4},
                                                    {"12.", 12},
                                                    {"1,E+3", 1000},
                                                    {"1e-999", 0},
                                                    {"arccos(0)", 90},
                                                    {"ln(e)+log(100)", 3},
                                                    {"-(2*3)", -6}};
    for (const auto& [text, value] : cases)
        EXPECT_NEAR(parser.parse(text), value, 1e-12) << text;

    parser.setAngleKind(ZqAngleKind_t_::Gon);
    EXPECT_NEAR(parser.parse("cos(200)"), -1, 1e-12);
    parser.setAngleKind(ZqAngleKind_t_::Radians);
    // Drops h but not the constant PI, which the next formula still needs.
    parser.removeVars();
    EXPECT_NEAR(parser.parse("sin(PI/2)"), 1, 1e-12);
    EXPECT_THROW(parser.parse("h"), ZqParser_t_::Error_t_);
}

TEST(Parser, FaultsNameTheirTextAndPlace) {
    // Positions count from 0 and include both ends. In "1/(2-2)" the range 3 to 5 is the divisor
    // 2-2, and in "1+pi" it starts at the operator, 1 to 3. A missing bracket is placed one past
    // the end, at 4 for the four characters of "(2+3". The reported text has the decimal comma
    // already turned into a point.
    const struct {
        const char* formula;
        int type;
        const char* text;
        int first, last;
    } cases[] = {{"1,5e+", 2, "1.5e+", 0, 4}, {"1+pi", 3, "pi", 1, 3},     {"+2", 3, "+", 0, 0},
                 {"()", 3, ")", 1, 1},        {".5", 3, ".", 0, 0},        {"(2+3", 4, "')'", 4, 4},
                 {"1/(2-2)", 5, "", 3, 5},    {"sqrt(-4)", 6, "-4", 4, 6}, {"ln(0)", 6, "0", 2, 3},
                 {"2+", 7, "", 1, 1},         {"2 3", 7, "", 1, 1},        {"1.2.3", 7, "", 3, 3},
                 {"(2)(3)", 7, "", 2, 2},     {"2 x", 7, "", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        try {
            ZqParser_t_().parse(c.formula);
            ADD_FAILURE();
        } catch (const ZqParser_t_::Error_t_& fault) {
            EXPECT_EQ(fault.type(), c.type);
            EXPECT_EQ(fault.offendingText(), c.text);
            EXPECT_EQ(std::pair(fault.firstPosition(), fault.lastPosition()), std::pair(c.first, c.last));
        }
    }
}

TEST(Parser, DeepAndBinaryInputIsAFault) {
    const ZqParser_t_ parser;
    // A million open levels would exhaust the stack if each one recursed without a limit; the
    // parser has to stop with an error that can be caught.
    for (const QString level : {"(", "-", "sin ", "1^"})
        EXPECT_THROW(parser.parse(level.repeated(1'000'000) + '1'), ZqParser_t_::Error_t_);
    // The explicit length keeps the zero character in the text; without it the string would end
    // after "1+".
    EXPECT_THROW(parser.parse(QString::fromLatin1("1+\0\xFF", 4)), ZqParser_t_::Error_t_);
    // The limit concerns depth, not length: 100 nested brackets and 9999 additions still give 1 +
    // 9999 = 10000.
    EXPECT_EQ(parser.parse(QString(100, u'(') + '1' + QString(100, u')') + QString("+1").repeated(9999)), 10'000);
}

TEST(Formula, AFaultBecomesTheMessageOfTheLatestCall) {
    // Its message frame reads the program's folders.
    createDefaultEnvironment();
    ZqParser parser;
    // The parser is shared by the calls below, so a count of one also shows that the message of
    // the previous call has been replaced.
    const auto messageOf = [&](const std::function<void()>& call) {
        EXPECT_EQ(errorOf(call).number(), ZqParser::faultyInput);
        CZqErrList list;
        parser.getMessages(list);
        EXPECT_EQ(list.m_colErrMsg.size(), 1U);
        return std::pair(list.m_colErrMsg.at(0).m_lNum, list.m_colErrMsg.at(0).m_colDbFieldList);
    };
    using Expected = std::pair<int, core::Variant::Array>;
    EXPECT_EQ(messageOf([&] { parser.addVar("2x", 1); }), Expected(0, {"2x"}));
    EXPECT_EQ(messageOf([&] { parser.addVar("sin", 1); }), Expected(1, {"sin"}));
    EXPECT_EQ(messageOf([&] { parser.parse("1+h"); }), Expected(3, {"h", 1, 2}));
    // A division by zero carries only the two positions, without a text in front.
    EXPECT_EQ(messageOf([&] { parser.parse("1/0"); }), Expected(5, {2, 2}));
    EXPECT_EQ(errorOf([&] { parser.setAngleKind(ZqAngleKind_t_{3}); }).number(), core::errc::objectBase + 8);
}

TEST(LinearSystem, EveryPatternOfZeroCoefficientsIsClassified) {
    using enum ZqFloat_t_::Solution;
    // Indexed by the pattern, whose bits 8, 4, 2 and 1 say that c, e, d and f are not zero.
    // Pattern 5 has only e and f, a single equation in both unknowns, hence Line. Pattern 15 is
    // Unique because c*f - d*e = 2*(-1) - 8*4 = -34.
    const ZqFloat_t_::Solution expected[] = {AnyPair, AnyX,   AnyX, AnyX,   AnyY, Line,   Unique, Unique,
                                             AnyY,    Unique, Line, Unique, AnyY, Unique, Unique, Unique};
    for (int pattern = 0; pattern < 16; ++pattern) {
        SCOPED_TRACE(pattern);
        const float c = pattern & 8 ? 2 : 0, e = pattern & 4 ? 4 : 0, d = pattern & 2 ? 8 : 0, f = pattern & 1 ? -1 : 0;
        // Built from x = 3 and y = 5, so the system has at least this solution whatever the
        // pattern.
        const float a = c * 3 + d * 5, b = e * 3 + f * 5;
        float x = 0, y = 0;
        const auto kind = ZqFloat_t_::solve(a, b, c, d, e, f, x, y);
        EXPECT_EQ(kind, expected[pattern]);
        // For a Line, x is the value that belongs to y = 0: pattern 5 reads 4x - y = 7 and gives x
        // = 1.75.
        if (kind == Line)
            y = 0;
        EXPECT_FLOAT_EQ(c * x + d * y, a);
        EXPECT_FLOAT_EQ(e * x + f * y, b);
        // Shifting both right sides makes the systems without a unique solution contradict
        // themselves, for example 0 = 1 in pattern 0.
        EXPECT_EQ(ZqFloat_t_::solve(a + 1, b + 1, c, d, e, f, x, y), kind == Unique ? Unique : None);
    }
    float x = 0, y = 0;
    // Covers four non-zero coefficients with a zero determinant, which the loop never builds:
    // first parallel lines, then the same line twice.
    EXPECT_EQ(ZqFloat_t_::solve(1, 3, 1, 1, 2, 2, x, y), None);
    EXPECT_EQ(ZqFloat_t_::solve(1, 2, 1, 1, 2, 2, x, y), Line);
}

TEST(Vectors, AResultOutOfRangeThrowsAndChangesNothing) {
    // Y and Z sit on the last accepted values: one step further, 2147483647 or -2147483648, is
    // already reported as out of range.
    Long v(1, 2147483646, -2147483647);
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { v += Long(1, 1, 0); }, "VectorLongError: overflow in axe: Y"},
        {[&] { v -= Long(1, 1, 1); }, "VectorLongError: underflow in axe: Z"},
        {[&] { v /= 0; }, "VectorLongError: division by zero"},
        {[&] { v.round(1000); }, "VectorLongError: overflow in axe: Y"},
        {[&] { v.len(); }, "VectorLongError: overflow in vector length"},
        {[&] { v = Float(1e20f, 0); }, "VectorLongError: overflow in axe: X"},
        {[] { Long(50000) * Long(50000); }, "VectorLongError: overflow in vector product"},
        {[] { Float(1e38f) * 10.0f; }, "VectorFloatError: overflow in axe: X"},
        {[] { Float(1) / 5e-7f; }, "VectorFloatError: division by zero"},
        {[] { Float(1).perpendicular(Float(2)); }, "VectorFloatError: Couldn't calculate perpendicular"}};
    for (const auto& [work, text] : cases)
        EXPECT_EQ(errorOf(work).description(), text);
    // In the first case X alone would have become 2; it must stay 1 because Y failed.
    EXPECT_EQ(v, Long(1, 2147483646, -2147483647));
}

TEST(Vectors, RoundingAndDirections) {
    // Integer division cuts towards zero, whereas round and the conversion from float take halves
    // away from zero.
    EXPECT_EQ(Long(7, -7, 8) / 2, Long(3, -3, 4));
    EXPECT_EQ(Long(14, 15, -15).round(10), Long(10, 20, -20));
    EXPECT_EQ(Long(Float(2.5f, -2.5f, 0.4f)), Long(3, -3, 0));
    EXPECT_EQ(Float(1.2f, 1.25f, -1.25f).round(0.5f), Float(1, 1.5f, -1.5f));
    // The % operator is the cross product; X is 2*6 - 3*5 = -3.
    EXPECT_EQ(Long(1, 2, 3) % Long(4, 5, 6), Long(-3, 6, -3));
    EXPECT_EQ(Float(3, 0, 4).norm(), Float(0.6f, 0, 0.8f));
    EXPECT_EQ(Float(1).perpendicular({1, 1}), Float(0, 1));

    // The result is 1 for the same direction, -1 for the opposite one and 0 otherwise; the float
    // version allows a small deviation, exactSameDirection does not.
    EXPECT_EQ(Long(2, 4, 6).sameDirection({-1, -2, -3}), -1);
    EXPECT_EQ(Long(1, 2, 0).sameDirection({2, 4, 1}), 0);
    EXPECT_EQ(Float(1).sameDirection({1, 0.05f}), 1);
    EXPECT_EQ(Float(1).sameDirection({1, 0.06f}), 0);
    EXPECT_EQ(Float(1).exactSameDirection({1, 0.05f}), 0);
    EXPECT_EQ(Float(1, 2, 3).exactSameDirection({2, 4, 6}), 1);
    EXPECT_TRUE(Float(1).isPerpendicular({0.005f, 1}));
    EXPECT_FALSE(Float(1).isPerpendicular({0.02f, 1}));
}

TEST(Vectors, PassThroughXml) {
    Long point(1, -2, 3);
    Float direction(0.5f, -1.25f, 1e10f);
    CZqSaxWrite writer;
    writer.startDocument(100);
    point.io(nullptr, &writer);
    direction.io(nullptr, &writer);
    CZqSaxRead reader;
    reader.startParseXML(writer.endDocument(), 100);
    // io reads or writes depending on which pointer is set. Values must be read in the order they
    // were written, and reset clears the old ones so that they cannot pass for a successful read.
    point.reset().io(&reader, nullptr);
    direction.reset().io(&reader, nullptr);
    EXPECT_EQ(point, Long(1, -2, 3));
    EXPECT_EQ(direction, Float(0.5f, -1.25f, 1e10f));
}

}  // namespace
}  // namespace corelib
