/*
 * Reads a formula from left to right and calculates its value on the way, without building a tree.
 * `parse` makes an `Evaluation` for each call; its `lexemAnalyse` holds one token ahead, and
 * `summe`, `produkt`, `potenz` and `klammer` call one another from the loosest binding to the
 * tightest. Each level returns a value together with the stretch of text it came from, so that a
 * fault can name positions. Variables, constants and the angle unit live in `ZqParser_t_` and
 * outlast a formula.
 */
#include "corelib/math/parser.h"

#include "platform/core/locale.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corelib {
namespace {

using Error = ZqParser_t_::Error_t_;

/// Each level of a formula is a level of recursion, so the text must not choose the depth.
constexpr int deepestNesting = 200;

// Tells which side of a function is an angle and so has to be converted to or from the unit that
// was set.
enum class Angle { None, Argument, Result };

struct Function {
    QStringView name;
    double (*apply)(double);
    bool (*accepts)(double);
    Angle angle;
};

constexpr auto any = [](double) { return true; };
// Here and in the two tests below a NaN is refused, because these comparisons are false for it.
constexpr auto notNegative = [](double x) { return x >= 0; };
constexpr auto positive = [](double x) { return x > 0; };
constexpr auto withinOne = [](double x) { return std::abs(x) <= 1; };

const Function functions[] = {
    {u"sqrt", [](double x) { return std::sqrt(x); }, notNegative, Angle::None},
    {u"ln", [](double x) { return std::log(x); }, positive, Angle::None},
    {u"log", [](double x) { return std::log10(x); }, positive, Angle::None},
    {u"sin", [](double x) { return std::sin(x); }, any, Angle::Argument},
    {u"cos", [](double x) { return std::cos(x); }, any, Angle::Argument},
    {u"tan", [](double x) { return std::tan(x); }, any, Angle::Argument},
    {u"arcsin", [](double x) { return std::asin(x); }, withinOne, Angle::Result},
    {u"arccos", [](double x) { return std::acos(x); }, withinOne, Angle::Result},
    {u"arctan", [](double x) { return std::atan(x); }, any, Angle::Result},
};

const Function* findFunction(QStringView name) {
    const auto* found = std::ranges::find(functions, name, &Function::name);
    return found == std::end(functions) ? nullptr : found;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isNameStart(QChar c) {
    return c == u'_' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isNamePart(QChar c) {
    return isNameStart(c) || isDigit(c);
}

bool isBlank(QChar c) {
    return QStringView(u" \t\n\f\r").contains(c);
}

QString textOf(ZqParserError_t_ type) {
    switch (type) {
    case ZqParserError_invalidVariableName: return "variable has wrong syntax: ";
    case ZqParserError_variableUsed: return "variable already used: ";
    case ZqParserError_invalidNumber: return "number has wrong format: ";
    case ZqParserError_unexpectedId: return "expect key word or variable, found: ";
    case ZqParserError_unexpectedNone: return "expect: ";
    case ZqParserError_divisionBy0: return "division by zero";
    case ZqParserError_invalidFunctionParam: return "function parameter invalid, value: ";
    case ZqParserError_unexpectedEnd: return "unexpected end";
    case ZqParserError_internal: return "internal error";
    }
    ZQ_UNREACH("Unknown Error_t_::ErrorType");
}

/// One pass over one formula, by recursive descent.
class Evaluation {
public:
    // Keeps a view of the text and a reference to the values, so both must outlive the object.
    Evaluation(QStringView text, const QHash<QString, double>& values, double radiansPerUnit)
        : text_(text), values_(values), radiansPerUnit_(radiansPerUnit) {}

    double run() {
        lexemAnalyse();
        if (token_ == Token::End)
            return 0;
        const Operand result = summe(0);
        // The grammar stops at the first token it can't use, such as the second number in "2 3";
        // without this test the rest would be dropped silently.
        if (token_ != Token::End) {
            const int at = token_ == Token::Value ? tokenStart_ - 1 : result.last + 1;
            throwError(Error(ZqParserError_unexpectedEnd, {}, at, at));
        }
        return result.value;
    }

private:
    /// A character stays at the read position until a level of the grammar accepts it.
    enum class Token { Value, Name, End, Character };

    /// A value, and the characters that it came from.
    struct Operand {
        double value;
        int first;
        int last;
    };

    Operand summe(int depth) {
        Operand left = produkt(depth);
        // The loop groups from the left: 10-4-3 is (10-4)-3 = 3. A long sum costs no depth, unlike
        // nested parentheses.
        while (const char16_t sign = acceptOneOf(u"+-")) {
            const Operand right = produkt(depth);
            left = {sign == u'+' ? left.value + right.value : left.value - right.value, left.first, right.last};
        }
        return left;
    }

    Operand produkt(int depth) {
        Operand left = potenz(depth);
        while (const char16_t sign = acceptOneOf(u"*/")) {
            const Operand right = potenz(depth);
            // Only an exact zero is refused. The positions are those of the divisor: in "1/(2-2)"
            // they are 3 and 5, inside the parentheses.
            if (sign == u'/' && right.value == 0)
                throwError(Error(ZqParserError_divisionBy0, {}, right.first, right.last));
            left = {sign == u'*' ? left.value * right.value : left.value / right.value, left.first, right.last};
        }
        return left;
    }

    Operand potenz(int depth) {
        const Operand base = klammer(depth);
        if (!acceptOneOf(u"^"))
            return base;
        // Recursion on the right groups from the right: 2^3^2 is 2^9 = 512. It raises the depth,
        // because a long chain of powers nests too.
        const Operand exponent = potenz(depth + 1);
        return {std::pow(base.value, exponent.value), base.first, exponent.last};
    }

    /// One factor. The minus belongs to it, so "-2^2" is 4.
    Operand klammer(int depth) {
        if (token_ == Token::End) {
            const int last = static_cast<int>(text_.size()) - 1;
            throwError(Error(ZqParserError_unexpectedEnd, {}, last, last));
        }
        // Every recursion of the grammar leads through here, so this one test bounds the stack.
        if (depth > deepestNesting)
            rejectToken();
        if (token_ == Token::Value) {
            const Operand operand{tokenValue_, tokenStart_, position_ - 1};
            lexemAnalyse();
            return operand;
        }
        // For a character the token text is empty and matches no function. A known variable can't
        // turn up here, as `readName` has already made it a value.
        if (const Function* function = findFunction(tokenText())) {
            lexemAnalyse();
            return call(*function, klammer(depth + 1));
        }
        if (acceptOneOf(u"-")) {
            const Operand operand = klammer(depth + 1);
            return {-operand.value, operand.first - 1, operand.last};
        }
        if (!acceptOneOf(u"("))
            rejectToken();
        const Operand inner = summe(depth + 1);
        if (!acceptOneOf(u")"))
            throwError(Error(ZqParserError_unexpectedNone, "')'", position_, position_));
        return inner;
    }

    Operand call(const Function& function, const Operand& argument) const {
        if (!function.accepts(argument.value))
            throwError(Error(ZqParserError_invalidFunctionParam, core::numberText(argument.value), argument.first - 1,
                             argument.last));
        // With degrees set, sin(30) becomes sin(0.5236) = 0.5, and arcsin(0.5) = 0.5236 is divided
        // by the same factor to give 30.
        const double value =
            function.apply(function.angle == Angle::Argument ? argument.value * radiansPerUnit_ : argument.value);
        return {function.angle == Angle::Result ? value / radiansPerUnit_ : value, argument.first, argument.last};
    }

    [[noreturn]] void rejectToken() const {
        if (token_ == Token::Character)
            throwError(Error(ZqParserError_unexpectedId, current(), position_, position_));
        throwError(Error(ZqParserError_unexpectedId, tokenText().toString(), tokenStart_ - 1, position_ - 1));
    }

    /// Passes the current token and gives it, if it is one of `characters`; else gives zero.
    char16_t acceptOneOf(QStringView characters) {
        const char16_t character = current().unicode();
        // The kind of token must be tested as well, because after a name `position_` is already
        // beyond it: in "foo(2)" with `foo` unknown, the parenthesis would otherwise be taken for
        // the current token.
        if (token_ != Token::Character || !skipOneOf(characters))
            return 0;
        lexemAnalyse();
        return character;
    }

    // Afterwards a number or name lies between `tokenStart_` and `position_`, while a character
    // still lies at `position_`. Blanks are skipped only here, in front of a token.
    void lexemAnalyse() {
        skipWhile(isBlank);
        tokenStart_ = position_;
        if (position_ == text_.size())
            token_ = Token::End;
        else if (isDigit(current()))
            readNumber();
        else if (isNameStart(current()))
            readName();
        else
            token_ = Token::Character;
    }

    void readNumber() {
        const auto numberText = [this] { return tokenText().toString().replace(',', '.'); };
        skipWhile(isDigit);
        if (skipOneOf(u".,"))
            skipWhile(isDigit);
        // An e right behind a number is taken as an exponent, not as the constant: "2e3" is 2000,
        // and "2e" is a faulty number.
        if (skipOneOf(u"eE")) {
            skipOneOf(u"+-");
            if (!isDigit(current()))
                throwError(Error(ZqParserError_invalidNumber, numberText(), tokenStart_, position_ - 1));
            skipWhile(isDigit);
        }
        token_ = Token::Value;
        tokenValue_ = numberText().toDouble();
    }

    void readName() {
        skipWhile(isNamePart);
        const auto known = values_.find(tokenText().toString());
        token_ = known == values_.end() ? Token::Name : Token::Value;
        if (token_ == Token::Value)
            tokenValue_ = *known;
    }

    // Past the end this gives a null character, which belongs to none of the character classes
    // here; that is what stops `skipWhile` without a test of its own.
    QChar current() const { return position_ < text_.size() ? text_[position_] : QChar(); }
    QStringView tokenText() const { return text_.sliced(tokenStart_, position_ - tokenStart_); }

    void skipWhile(bool (*belongs)(QChar)) {
        while (belongs(current()))
            ++position_;
    }

    bool skipOneOf(QStringView characters) {
        const bool found = characters.contains(current());
        position_ += found;
        return found;
    }

    QStringView text_;
    const QHash<QString, double>& values_;
    double radiansPerUnit_;
    int position_ = 0;
    Token token_ = Token::End;
    int tokenStart_ = 0;
    double tokenValue_ = 0;
};

}  // namespace

ZqParser_t_::Error_t_::Error_t_(ErrorType type, QString offendingText, int first, int last, Position where)
    : ClassError(type, "ParserError: " + textOf(type) + offendingText, where), offendingText_(std::move(offendingText)),
      first_(first), last_(last) {}

ZqParser_t_::ZqParser_t_() {
    removeVars();
    setAngleKind(ZqAngleKind_t_::Degrees);
}

void ZqParser_t_::setAngleKind(ZqAngleKind_t_ kind) {
    switch (kind) {
    case ZqAngleKind_t_::Radians: radiansPerUnit_ = 1; return;
    case ZqAngleKind_t_::Degrees: radiansPerUnit_ = std::numbers::pi / 180; return;
    case ZqAngleKind_t_::Gon: radiansPerUnit_ = std::numbers::pi / 200; return;
    }
    // Reached when a number outside the enumeration was cast to it; the unit set before stays in
    // force.
    throwError(Error(ZqParserError_internal));
}

void ZqParser_t_::addVar(const QString& name, double value) {
    // The test for an empty name has to come first, since `front` needs a character.
    if (name.isEmpty() || !isNameStart(name.front()) || !std::ranges::all_of(name, isNamePart))
        throwError(Error(ZqParserError_invalidVariableName, name));
    // `readName` looks among the values before `klammer` looks among the functions, so a variable
    // called `sin` would hide the function. PI and e are refused by the first test, as they are
    // stored like variables.
    if (values_.contains(name) || findFunction(name))
        throwError(Error(ZqParserError_variableUsed, name));
    values_.insert(name, value);
}

// The constants share the table with the variables, so clearing means starting again with those
// two; the constructor gets them this way as well.
void ZqParser_t_::removeVars() {
    values_ = {{"PI", std::numbers::pi}, {"e", std::numbers::e}};
}

double ZqParser_t_::parse(const QString& text) const {
    return Evaluation(text, values_, radiansPerUnit_).run();
}

}  // namespace corelib
