/*
 * Writes a document from front to back into output_, one growing UTF-16 buffer. Each element goes
 * through openTag and its tag is left without its end, noted in tagOpen_, until the next call
 * shows whether '>' or '/>' belongs there. Open branches are kept as positions of their names in
 * the output, and the root isn't among them. startDocument has to come first; endDocument closes
 * the root and moves the text out of the buffer, and only then can save write it.
 */
#include "corelib/xml/writer.h"

#include "corelib/xml/dialect.h"
#include "platform/core/error.h"
#include "platform/core/locale.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace corelib {

// The used length is taken before the resize, which may move the buffer; both pointers are then
// set anew. Doubling keeps the number of moves small: with 5000 units in use out of 5000, a
// request for 10 makes room for 10000.
void CZqSaxWrite::Output::grow(qsizetype count) {
    const qsizetype used = this->used();
    text_.resize(std::max({used + count, 2 * text_.size(), qsizetype(4096)}));
    char16_t* begin = reinterpret_cast<char16_t*>(text_.data());
    at_ = begin + used;
    end_ = begin + text_.size();
}

/// As a standard stream writer does: markup characters and whitespace controls become references,
/// and the other controls, which XML cannot hold, are left out.
void CZqSaxWrite::Output::putValue(QStringView text) {
    // Most of what has to be replaced is rare in values, so a text without it is copied in one go.
    // The apostrophe can stay, since values stand between double quotes.
    const auto plain = [](QChar c) {
        return c.unicode() >= 0x20 && c != u'<' && c != u'>' && c != u'&' && c != u'"' && c.unicode() < 0xFFFE;
    };
    if (std::ranges::all_of(text, plain)) {
        put(text);
        return;
    }
    for (const QChar character : text) {
        switch (character.unicode()) {
        case u'<': put(QLatin1String("&lt;")); break;
        case u'>': put(QLatin1String("&gt;")); break;
        case u'&': put(QLatin1String("&amp;")); break;
        case u'"': put(QLatin1String("&quot;")); break;
        // As a plain character a tab would come back from a parser as a space; as a reference it
        // is kept. So "a<b", a tab and "c" become a&lt;b&#9;c, while a control such as 0x01 is
        // dropped by the default case.
        case u'\t': put(QLatin1String("&#9;")); break;
        case u'\n': put(QLatin1String("&#10;")); break;
        case u'\r': put(QLatin1String("&#13;")); break;
        case 0xFFFE:
        case 0xFFFF: break;
        default:
            if (character.unicode() >= 0x20)
                put(character.unicode());
        }
    }
}

// UTF-8 that holds nothing but ASCII has the same bytes in Latin-1 and is copied as such. Other
// UTF-8 has to be decoded first.
void CZqSaxWrite::Output::putName(QAnyStringView name) {
    name.visit([this](auto view) {
        if constexpr (std::is_same_v<decltype(view), QStringView> || std::is_same_v<decltype(view), QLatin1String>)
            put(view);
        else if (std::ranges::all_of(view, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            put(QLatin1String(view.data(), view.size()));
        else
            put(QStringView(view.toString()));
    });
}

// Checks and copies in one pass, so characters are already in the buffer when a later one is
// refused. The cursor is then put back to where the name began, and the caller has to deal with
// the name in another way. An empty name is refused before any room is taken.
bool CZqSaxWrite::Output::putAsciiName(QAnyStringView name) {
    const qsizetype size = name.size();
    if (size == 0)
        return false;
    char16_t* const place = room(size);
    const bool plain = name.visit([place, size](auto view) {
        const auto unit = [&view](qsizetype i) {
            if constexpr (std::is_same_v<decltype(view), QStringView>)
                return view.utf16()[i];
            else
                return char16_t(static_cast<unsigned char>(view.data()[i]));
        };
        const char16_t first = unit(0);
        // The first character has to pass this test and the one in the loop, which starts at 0
        // again.
        if (first >= 128 || (xml::asciiNameCharacters[first] & xml::nameStart) == 0)
            return false;
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = unit(i);
            if (c >= 128 || (xml::asciiNameCharacters[c] & xml::nameLater) == 0)
                return false;
            place[i] = c;
        }
        return true;
    });
    if (!plain)
        at_ = place;
    return plain;
}

// The buffer is usually longer than what was written, so it is cut to length and its spare room
// given back. clear then drops the pointers, which would otherwise still point into the text
// handed out.
QString CZqSaxWrite::Output::finish() {
    text_.truncate(used());
    text_.squeeze();
    QString done = std::move(text_);
    clear();
    return done;
}

void CZqSaxWrite::Output::clear() {
    text_.clear();
    at_ = end_ = nullptr;
}

CZqSaxWrite::CZqSaxWrite() = default;
CZqSaxWrite::~CZqSaxWrite() = default;

void CZqSaxWrite::startDocument(int nVer) {
    if (open_)
        xml::fail("ZqSaxWrite already started");
    if (nVer < xml::lowestVersion)
        xml::fail(QString("ZqSaxWrite: version number to small (min.: %1)").arg(xml::lowestVersion));
    // Comes after the checks, so a refused version leaves an earlier finished document ready to
    // save.
    clear();
    version_ = nVer;
    output_.put(QLatin1String(R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)"));
    // Has to be set before the root is started, as openTag fails on a writer that isn't open.
    open_ = true;
    startElement(xml::rootName, xml::versionAttribute, QString::number(nVer));
}

int CZqSaxWrite::version() const {
    checkOpen();
    return version_;
}

void CZqSaxWrite::pushBranch(QAnyStringView sName) {
    startElement(sName, xml::idAttribute, std::nullopt);
    // Noted after the tag is written, so a call that fails leaves no branch on the stack.
    openBranches_.push_back(lastName_);
}

void CZqSaxWrite::pushBranch(QAnyStringView sName, const core::Variant& vId) {
    using Type = core::Variant::Type;
    if (vId.type() == Type::Boolean || vId.type() == Type::Int16 || vId.type() == Type::Int32)
        startPlainElement(sName, xml::idAttribute, vId);
    else
        startElement(sName, xml::idAttribute, vId.toString(core::Notation::File));
    openBranches_.push_back(lastName_);
}

void CZqSaxWrite::popBranch() {
    checkOpen();
    // The root isn't on the stack, so it can't be closed from here; endDocument does that.
    if (openBranches_.empty())
        xml::fail("ZqSaxWrite on root");
    endBranch();
}

// A branch that got no children still has its tag open and is closed as an empty element. Pushing
// a and b and popping both writes <a, then ><b, then />, then </a>, so the result is <a><b/></a>.
// The closing name is copied from the output itself by position, which still holds after the
// buffer has moved.
void CZqSaxWrite::endBranch() {
    const Branch branch = openBranches_.back();
    openBranches_.pop_back();
    if (tagOpen_) {
        output_.put(QLatin1String("/>"));
    } else {
        output_.put(QLatin1String("</"));
        output_.putAgain(branch.at, branch.size);
        output_.put(u'>');
    }
    tagOpen_ = false;
}

void CZqSaxWrite::startPlainElement(QAnyStringView name, QLatin1String attribute, const core::Variant& value) {
    // Whole numbers go straight in, in the digits that their text would have.
    std::array<char, 12> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value.toInt()).ptr;
    startElement(name, attribute, QLatin1String(digits.data(), end));
}

void CZqSaxWrite::addLeave(QAnyStringView sName, const core::Variant& vValue) {
    using Type = core::Variant::Type;
    if (vValue.type() == Type::Boolean || vValue.type() == Type::Int16 || vValue.type() == Type::Int32) {
        startPlainElement(sName, xml::valueAttribute, vValue);
        endElement(sName);
        return;
    }
    if (vValue.type() == Type::Float || vValue.type() == Type::Double) {
        // Fractions go straight in as well, and keep a place for their sign.
        char digits[32];
        const char* end = vValue.type() == Type::Float ? core::fileNumberText(vValue.toFloat(), digits)
                                                       : core::fileNumberText(vValue.toDouble(), digits);
        // A number without a minus gets a space in front: " 1.5" beside "-1.5".
        startElement(sName, xml::valueAttribute, QLatin1String(digits, end), digits[0] != '-');
        endElement(sName);
        return;
    }
    startElement(sName, xml::valueAttribute, vValue.toString(core::Notation::File));
    endElement(sName);
}

void CZqSaxWrite::addPlainLeave(QAnyStringView sName, QLatin1String value) {
    const auto plain = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7F && c != '<' && c != '>' && c != '&' && c != '"';
    };
    // The quick overload below hands its text to putAttribute and not to putValue. A value with
    // markup, controls or anything beyond ASCII therefore goes through addLeave.
    if (!std::ranges::all_of(value, plain)) {
        addLeave(sName, core::Variant(QString(value)));
        return;
    }
    startElement(sName, xml::valueAttribute, value);
    endElement(sName);
}

QString CZqSaxWrite::endDocument() {
    checkOpen();
    // Checked before anything is written, so the document stays open and the caller can still
    // close its branches.
    if (!openBranches_.empty())
        xml::fail(QString("ZqSaxWrite: %1 branche(s) is(are) not closed. Last was: '%2'")
                      .arg(openBranches_.size())
                      .arg(output_.written(openBranches_.back().at, openBranches_.back().size)));
    endElement(xml::rootName);
    open_ = false;
    finished_ = true;
    text_ = output_.finish();
    return text_;
}

// The text is kept after saving, so it can be written to several paths until clear or the next
// startDocument.
void CZqSaxWrite::save(const QString& sPath) const {
    if (!finished_)
        xml::fail("ZqSaxWrite not finished");
    try {
        xml::writeFile(sPath, text_);
    } catch (const core::Error&) {
        xml::failPath(sPath);
    }
}

void CZqSaxWrite::clear() {
    open_ = false;
    tagOpen_ = false;
    output_.clear();
    text_.clear();
    openBranches_.clear();
    finished_ = false;
}

void CZqSaxWrite::checkOpen() const {
    if (!open_)
        xml::fail(finished_ ? "ZqSaxWrite already finished" : "ZqSaxWrite not started");
}

void CZqSaxWrite::startElement(QAnyStringView name, QLatin1String attribute, const std::optional<QString>& text,
                               bool signPlace) {
    openTag(name);
    // No text and an empty text differ: without one the element has no attribute at all, while an
    // empty one is written as ="".
    if (text) {
        output_.put(u' ');
        output_.put(attribute);
        output_.put(signPlace ? QLatin1String("=\" ") : QLatin1String("=\""));
        output_.putValue(*text);
        output_.put(u'"');
    }
}

void CZqSaxWrite::startElement(QAnyStringView name, QLatin1String attribute, QLatin1String plainText, bool signPlace) {
    openTag(name);
    output_.putAttribute(attribute, plainText, signPlace);
}

// Completes the previous tag if it is still open, then starts the new one and notes where its name
// stands. tagOpen_ changes only at the end, so after a refused name the previous tag is still open
// and the next call completes it.
void CZqSaxWrite::openTag(QAnyStringView name) {
    checkOpen();
    const qsizetype before = output_.used();
    if (tagOpen_)
        output_.put(u'>');
    output_.put(u'<');
    lastName_.at = output_.used();
    // The names of the code are ASCII and are checked as they are copied; any other is checked first, and a
    // name refused leaves the output as it was.
    if (!output_.putAsciiName(name)) {
        // A valid name beyond ASCII passes the check and is written after all. The same characters
        // go in front of it again, so lastName_.at still holds.
        output_.rewind(before);
        xml::checkName(name);
        if (tagOpen_)
            output_.put(u'>');
        output_.put(u'<');
        output_.putName(name);
    }
    lastName_.size = output_.used() - lastName_.at;
    tagOpen_ = true;
}

// A leaf is closed right after its start and takes the first way. The second is for a root that
// has children.
void CZqSaxWrite::endElement(QAnyStringView name) {
    if (tagOpen_) {
        output_.put(QLatin1String("/>"));
    } else {
        output_.put(QLatin1String("</"));
        output_.putName(name);
        output_.put(u'>');
    }
    tagOpen_ = false;
}

}  // namespace corelib
