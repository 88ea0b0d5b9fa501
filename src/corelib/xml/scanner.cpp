/*
 * Cuts a text into start and end tags in one pass, with at_ as the cursor that the helpers share
 * and move. next() passes over whitespace and hands each tag to startTag or endTag, which keep
 * open_ in step with the nesting. Names on the stack are views into the text, and so is a value
 * without references. Whatever a helper refuses ends in unsure(), which is final: the cursor may
 * then stand in the middle of a tag, and the scanner answers nothing else from there on.
 */
#include "corelib/xml/scanner.h"

#include "corelib/xml/dialect.h"

#include <algorithm>
#include <array>

namespace corelib::xml {
namespace {

/// The declarations that the dialect writes; a document may also start without one.
constexpr std::array declarations{
    QLatin1String(R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)"),
    QLatin1String(R"(<?xml version="1.0" encoding="UTF-16"?>)"),
};

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isNameStart(char16_t c) {
    return c < 128 && (asciiNameCharacters[c] & nameStart) != 0;
}

bool isNameCharacter(char16_t c) {
    return c < 128 && (asciiNameCharacters[c] & nameLater) != 0;
}

/// Characters that every parser takes as they stand inside an attribute. The whitespace controls are
/// left out, as a parser turns them into spaces.
bool isPlain(char32_t c) {
    // Left out are DEL and the controls after it, the surrogates and the two noncharacters at the
    // top. A character outside the basic plane, written as a surrogate pair, therefore goes to the
    // full parser. The upper bound also means that a code accepted here fits in one char16_t, on
    // which readReference relies.
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0xD800) || (c >= 0xE000 && c < 0xFFFE);
}

/// Names are short: compared here rather than in a call to the library.
bool same(QStringView a, QStringView b) {
    return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16());
}

}  // namespace

Scanner::Scanner(QStringView text) : at_(text.utf16()), end_(text.utf16() + text.size()) {
    names_.reserve(mostNames);
    // With any other declaration the first next() is already unsure and started() is 0, so the
    // caller's full parser begins at the top.
    if (text.startsWith(u"<?")) {
        const auto known = std::ranges::find_if(declarations, [&](QLatin1String d) { return text.startsWith(d); });
        if (known == declarations.end())
            unsure_ = true;
        else
            at_ += known->size();
    }
}

Scanner::Token Scanner::unsure() {
    unsure_ = true;
    return Token::Unsure;
}

Scanner::Token Scanner::next() {
    if (unsure_)
        return Token::Unsure;
    // An empty element such as <a/> is answered as a start and, on the next call, as an end,
    // without moving the cursor. Until then it stays in open_ and counts in depth().
    if (pendingEnd_) {
        pendingEnd_ = false;
        open_.pop_back();
        rootDone_ = open_.empty();
        return Token::End;
    }
    skipSpace();
    // The text may end only once the root is closed; an empty text, or one cut off inside the
    // root, is left to the full parser. A second element after the root is refused just below.
    if (at_ == end_)
        return rootDone_ ? Token::Finished : unsure();
    if (*at_ != u'<' || rootDone_)
        return unsure();
    ++at_;
    return peek() == u'/' ? endTag() : startTag();
}

// The name, the stack and the count are set only when the whole tag has been read. A tag given up
// halfway is thus not in started(), and the caller can reach the same place by counting start
// tags.
Scanner::Token Scanner::startTag() {
    QStringView name;
    if (!readName(name))
        return unsure();
    attributes_.clear();
    firstAttribute_ = {};
    firstValue_ = {};
    for (;;) {
        const char16_t* before = at_;
        skipSpace();
        const char16_t c = peek();
        if (c == u'>' || c == u'/')
            break;
        QStringView attribute;
        // at_ == before means that no space came before the attribute, as in <a b="1"c="2">. The
        // end of the text also stops here, since peek() gives 0 and no name starts with it.
        if (at_ == before || !readName(attribute) || (attribute.size() >= 5 && same(attribute.first(5), u"xmlns")) ||
            std::ranges::any_of(attributes_, [&](QStringView a) { return same(a, attribute); }))
            return unsure();
        skipSpace();
        if (peek() != u'=')
            return unsure();
        ++at_;
        skipSpace();
        if (!readValue(attributes_.empty() ? &firstValue_ : nullptr))
            return unsure();
        if (attributes_.empty())
            firstAttribute_ = attribute;
        attributes_.push_back(attribute);
    }
    // The loop is left only at '>' or '/', so there is a character to read here.
    if (*at_ == u'/') {
        ++at_;
        if (peek() != u'>')
            return unsure();
        pendingEnd_ = true;
    }
    ++at_;
    name_ = &sharedName(name);
    open_.push_back(name);
    ++started_;
    return Token::Start;
}

Scanner::Token Scanner::endTag() {
    ++at_;
    QStringView name;
    // An end tag has to name the innermost open element: <a><b></a> is refused at the end tag,
    // with b still open.
    if (open_.empty() || !readName(name) || !same(name, open_.back()))
        return unsure();
    skipSpace();
    if (peek() != u'>')
        return unsure();
    ++at_;
    open_.pop_back();
    rootDone_ = open_.empty();
    return Token::End;
}

bool Scanner::readName(QStringView& name) {
    const char16_t* from = at_;
    if (!isNameStart(peek()))
        return false;
    // The first character has been checked, so the cursor moves before each test.
    while (++at_ < end_ && isNameCharacter(*at_)) {
    }
    // A name must end at a space or at the end of its tag; anything else belongs to the full parser.
    const char16_t after = peek();
    if (!isSpace(after) && after != u'>' && after != u'/' && after != u'=')
        return false;
    name = QStringView(from, at_);
    return true;
}

// Plain stretches are gathered between references. For a&lt;b the 'a' is appended at the '&',
// readReference adds '<' and leaves the cursor on the ';', and the closing quote appends the 'b',
// which gives a<b. The cursor ends up behind the closing quote; a value without one is refused.
bool Scanner::readValue(QStringView* value) {
    const char16_t quote = peek();
    if (quote != u'"' && quote != u'\'')
        return false;
    const char16_t* from = ++at_;
    const char16_t* plainFrom = at_;
    bool decoding = false;
    for (; at_ < end_; ++at_) {
        const char16_t c = *at_;
        if (c == quote) {
            if (value && decoding) {
                decoded_.append(QStringView(plainFrom, at_));
                *value = decoded_;
            } else if (value) {
                *value = QStringView(from, at_);
            }
            ++at_;
            return true;
        }
        if (c == u'&') {
            if (!decoding)
                decoded_.resize(0);
            decoding = true;
            decoded_.append(QStringView(plainFrom, at_));
            if (!readReference(decoded_))
                return false;
            plainFrom = at_ + 1;
        } else if (c == u'<' || !isPlain(c)) {
            return false;
        }
    }
    return false;
}

/// From the '&' to the ';', which stays current.
bool Scanner::readReference(QString& decoded) {
    const char16_t* semicolon = std::find(at_, std::min(end_, at_ + 12), u';');
    // find answers its bound when there is no ';' within twelve characters from the '&', so at
    // most ten can stand between the two.
    if (semicolon == std::min(end_, at_ + 12))
        return false;
    const QStringView body(at_ + 1, semicolon);
    at_ = semicolon;
    static constexpr std::array<std::pair<QLatin1String, char16_t>, 5> named{{
        {QLatin1String("lt"), u'<'},
        {QLatin1String("gt"), u'>'},
        {QLatin1String("amp"), u'&'},
        {QLatin1String("quot"), u'"'},
        {QLatin1String("apos"), u'\''},
    }};
    for (const auto& [entity, character] : named)
        if (body == entity) {
            decoded.append(QChar(character));
            return true;
        }
    if (body.size() < 2 || body[0] != u'#')
        return false;
    const bool hex = body[1] == u'x';
    const QStringView digits = body.sliced(hex ? 2 : 1);
    // The digits are checked by hand because toUInt would also accept a sign or spaces, which a
    // reference may not have. For &#x41; the body is "#x41", the digits are "41" and the code is
    // 65, an 'A'. A capital X isn't taken as the mark of a hexadecimal number and fails here.
    if (digits.isEmpty() || !std::ranges::all_of(digits, [hex](QChar d) {
            return (d >= u'0' && d <= u'9') || (hex && ((d >= u'a' && d <= u'f') || (d >= u'A' && d <= u'F')));
        }))
        return false;
    bool ok = false;
    const uint code = digits.toUInt(&ok, hex ? 16 : 10);
    // A reference keeps a whitespace control as it is, unlike the character itself.
    if (!ok || !(isPlain(code) || code == 0x9 || code == 0xA || code == 0xD))
        return false;
    decoded.append(QChar(char16_t(code)));
    return true;
}

// Answers a stored QString for the name, so that a name met again needs no new text. With the
// names r, a, b, a, b the first three are stored as 0, 1 and 2. The second a is found through the
// hash and noted as the follower of b; the second b is then guessed right from a, without hashing.
const QString& Scanner::sharedName(QStringView name) {
    // Documents repeat their names in the same order: the name that followed last time is tried first.
    if (!names_.empty()) {
        const std::size_t guess = nextName_[lastName_];
        // The guess can be one past the last name, when nothing has followed the current one yet.
        const auto known =
            guess < names_.size() && same(names_[guess], name) ? guess : nameIndex_.value(name, names_.size());
        if (known < names_.size()) {
            nextName_[lastName_] = known;
            lastName_ = known;
            return names_[known];
        }
    }
    // One more name would make names_ grow and move, and references handed out earlier would be
    // lost. Further names share spareName_, so such a reference is good only until the next one of
    // them.
    if (names_.size() == mostNames) {
        spareName_ = name.toString();
        return spareName_;
    }
    const std::size_t added = names_.size();
    names_.push_back(name.toString());
    // The key views the stored text and not the argument, so the index depends on names_ alone.
    nameIndex_.insert(names_.back(), added);
    nextName_.push_back(added + 1);
    if (added > 0)
        nextName_[lastName_] = added;
    lastName_ = added;
    return names_.back();
}

void Scanner::skipSpace() {
    while (at_ < end_ && isSpace(*at_))
        ++at_;
}

}  // namespace corelib::xml
