/*
 * Moves from one element start to the next through whichever of two engines is in place: the
 * scanner over decoded text, or QXmlStreamReader. Both starting calls set up an engine and hand
 * over to start, which checks the root and its version and goes on to the first child. A move goes
 * through step, which notes an element's name, its kind and its first attribute's value for the
 * take and read calls to check and hand out. When the scanner is unsure, fallBack replaces it for
 * the rest of the document. The end of the document, or a fault in it, runs clear.
 */
#include "corelib/xml/reader.h"

#include "corelib/xml/dialect.h"
#include "corelib/xml/scanner.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"
#include "platform/core/variant.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace corelib {
namespace {

/// The names of the code are mostly ASCII literals, compared here without converting them.
bool sameName(QAnyStringView name, const QString& current) {
    return name.visit([&current](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            // Equal sizes allow the quick way, as an ASCII character is one byte in UTF-8 and one
            // unit in UTF-16. With other sizes the library decides: the two bytes of "ä" can still
            // equal one unit.
            if (view.size() == current.size()) {
                qsizetype i = 0;
                while (i < view.size() && static_cast<unsigned char>(view.data()[i]) < 0x80 &&
                       view.data()[i] == current[i].unicode())
                    ++i;
                if (i == view.size())
                    return true;
                // Everything before i was equal, so an ASCII byte here is a real difference. A
                // byte from 0x80 up belongs to a longer sequence, which the library has to decode.
                if (static_cast<unsigned char>(view.data()[i]) < 0x80)
                    return false;
            }
        }
        return QAnyStringView::equal(view, current);
    });
}

/// For the dialect's one-letter attribute names, without a call to the library.
bool sameAscii(QStringView text, QLatin1String ascii) {
    return text.size() == ascii.size() &&
           std::equal(ascii.begin(), ascii.end(), text.utf16(), [](char a, char16_t t) { return char16_t(a) == t; });
}

}  // namespace

CZqSaxRead::CZqSaxRead() = default;
CZqSaxRead::~CZqSaxRead() = default;

// The check comes first, so that a call during a parse leaves the running one as it is. The bytes
// are kept beside the decoded text because fallBack gives the full parser the file itself. Of a
// file of 10 bytes, 2 are the mark, so 10 / 2 - 1 = 4 units are decoded, from the second unit on.
void CZqSaxRead::startParse(const QString& sPath, int nVer) {
    checkIdle();
    bytes_ = core::readFile(sPath);
    // The dialect's files are UTF-16LE with a byte-order mark; the full parser sees to any other.
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN && bytes_.startsWith("\xFF\xFE") && bytes_.size() % 2 == 0)
        source_ = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes_.constData()) + 1, bytes_.size() / 2 - 1);
    if (source_.isNull())
        reader_ = std::make_unique<QXmlStreamReader>(bytes_);
    else
        scanner_ = std::make_unique<xml::Scanner>(source_);
    start(nVer);
}

void CZqSaxRead::startParseXML(const QString& sXML, int nVer) {
    checkIdle();
    // The scanner keeps views into its text, so it is given the member, which stays until clear,
    // and not the argument. bytes_ is null here, which tells fallBack to parse source_ instead.
    source_ = sXML;
    scanner_ = std::make_unique<xml::Scanner>(source_);
    start(nVer);
}

void CZqSaxRead::start(int highestVersion) {
    parsing_ = true;
    depth_ = 0;
    const bool hasRoot = findElement() && *currentName_ == xml::rootName;
    const std::optional<double> version = core::parseNumber(text());
    if (!hasRoot || !version || *version < 0)
        abort("ZqSaxRead: not an ZqXml");
    // Compared before rounding: with a highest version of 3, a root that says 3.4 is refused and
    // not taken as 3.
    if (*version > highestVersion)
        abort("ZqSaxRead: ZqXml has future version");
    version_ = core::roundToInt(*version);
    // The root isn't handed out. If it has no child, this already ends the parse, and version()
    // then fails as on an idle reader.
    nextParse();
}

int CZqSaxRead::version() const {
    checkParsing();
    return version_;
}

// text() has to run while the scanner and the source still exist, as a pending value is a view
// into them. It also leaves textPending_ false, so that no later call turns to a scanner that is
// gone.
void CZqSaxRead::clear() {
    parsing_ = false;
    text();
    scanner_.reset();
    reader_.reset();
    source_.clear();
    bytes_.clear();
}

// Running out of elements ends the parse through clear. On an idle reader the call does nothing.
void CZqSaxRead::nextParse() {
    if (isParsing() && !findElement())
        clear();
}

void CZqSaxRead::skipBranch() {
    // The current element is open: read until the depth is back outside it.
    const int outer = depth() - 1;
    // For an element at depth 3, outer is 2: its children raise the depth to 4 or more, and its
    // own end brings it down to 2. The depth is asked for afresh each time, as a step may put the
    // full parser in the scanner's place.
    while (isParsing() && depth() > outer && step() != Step::Finished) {
    }
    nextParse();
}

int CZqSaxRead::depth() const {
    return scanner_ ? scanner_->depth() : depth_;
}

bool CZqSaxRead::findElement() {
    for (;;) {
        switch (step()) {
        case Step::Start: return true;
        case Step::End: break;
        case Step::Finished: return false;
        }
    }
}

// Answers one start or end tag. The first attribute alone decides the kind: with the value
// attribute in that place the element is a leaf, with another or with none it is a branch.
CZqSaxRead::Step CZqSaxRead::step() {
    if (!scanner_)
        return stepFullParser();
    switch (scanner_->next()) {
    case xml::Scanner::Token::Start:
        currentName_ = &scanner_->name();
        isLeaf_ = sameAscii(scanner_->firstAttribute(), xml::valueAttribute);
        textPending_ = true;
        return Step::Start;
    case xml::Scanner::Token::End: return Step::End;
    case xml::Scanner::Token::Finished: return Step::Finished;
    case xml::Scanner::Token::Unsure: break;
    }
    fallBack();
    return stepFullParser();
}

// The replay stops right behind the last start tag that the scanner answered, so ends read since
// then are answered a second time. In <r><a/><!-- x --></r> the scanner gives two starts and the
// end of a before it is unsure; the replay leaves depth_ at 2, and the next step is the end of a
// again. findElement passes over it, and skipBranch counts right because depth_ was taken back as
// well.
void CZqSaxRead::fallBack() {
    const int started = scanner_->started();
    name_ = *currentName_;
    currentName_ = &name_;
    scanner_.reset();
    reader_ =
        bytes_.isNull() ? std::make_unique<QXmlStreamReader>(source_) : std::make_unique<QXmlStreamReader>(bytes_);
    // The scanner has read these start tags without fault, so the full parser reads them too, unless it refuses
    // the text before them (a second byte-order mark, say): then it stops there and reports its error.
    for (int seen = 0; seen < started && !reader_->atEnd();) {
        xml::readToken(*reader_);
        if (reader_->isStartElement()) {
            ++depth_;
            ++seen;
        } else if (reader_->isEndElement()) {
            --depth_;
        }
    }
}

const QString& CZqSaxRead::text() const {
    if (textPending_) {
        textPending_ = false;
        // An element without attributes gets a null text, as it does in stepFullParser.
        if (scanner_->firstAttribute().isEmpty()) {
            text_ = QString();
        } else {
            // Two buffers take turns, so that the one the caller still holds is left alone.
            if (!text_.isDetached())
                std::swap(text_, spareText_);
            // The capacity survives this, so a buffer that nobody shares is refilled without a new
            // allocation. If both buffers are shared, Qt detaches this one and the caller's text
            // stays as it was.
            text_.resize(0);
            text_.append(scanner_->firstValue());
        }
    }
    return text_;
}

// Leaves textPending_ alone, so a later text() still makes its copy. The view is good until the
// next step.
QStringView CZqSaxRead::currentValue() const {
    return textPending_ ? scanner_->firstValue() : QStringView(text_);
}

CZqSaxRead::Step CZqSaxRead::stepFullParser() {
    // After fallBack there is no scanner to fetch a pending text from, and abort would try to
    // through clear. So the mark has to go before anything here can fail.
    textPending_ = false;
    while (!reader_->atEnd()) {
        xml::readToken(*reader_);
        if (reader_->isStartElement()) {
            ++depth_;
            const QXmlStreamAttributes attributes = reader_->attributes();
            name_ = reader_->name().toString();
            currentName_ = &name_;
            isLeaf_ = !attributes.isEmpty() && attributes.first().name() == xml::valueAttribute;
            text_ = attributes.isEmpty() ? QString() : attributes.first().value().toString();
            return Step::Start;
        }
        if (reader_->isEndElement()) {
            --depth_;
            return Step::End;
        }
    }
    // atEnd() is true after an error too, so this check is what tells a broken document from one
    // that was read to its end.
    if (reader_->hasError())
        abort(QString("ZqSaxRead: error in XML, line %1, column %2: %3")
                  .arg(reader_->lineNumber())
                  .arg(reader_->columnNumber())
                  .arg(reader_->errorString()));
    return Step::Finished;
}

QString CZqSaxRead::takeBranch(QAnyStringView sName) const {
    checkElement(false, sName);
    return text();
}

QString CZqSaxRead::getCurBranchName() const {
    checkElement(false, {});
    return *currentName_;
}

QString CZqSaxRead::takeLeave(QAnyStringView sName) const {
    checkElement(true, sName);
    return text();
}

QString CZqSaxRead::getCurLeaveName() const {
    checkElement(true, {});
    return *currentName_;
}

// The identifier is taken before the move, which replaces the current element's text.
QString CZqSaxRead::readBranch(QAnyStringView sName) {
    QString id = takeBranch(sName);
    nextParse();
    return id;
}

QString CZqSaxRead::readLeave(QAnyStringView sName) {
    QString value = takeLeave(sName);
    nextParse();
    return value;
}

double CZqSaxRead::readLeaveNumber(QAnyStringView sName) {
    return readLeaveWith(sName, [](QStringView text) {
        if (const std::optional<double> number = core::parseNumber(text))
            return *number;
        // Refused in the words of the value's own conversion.
        return core::Variant(text.toString()).toDouble();
    });
}

std::int32_t CZqSaxRead::readLeaveInt(QAnyStringView sName) {
    return readLeaveWith(sName, [](QStringView text) {
        // Plain digits, as the writer puts a whole number, need no detour through a fraction.
        const bool negative = text.startsWith(u'-');
        const QStringView digits = text.sliced(negative ? 1 : 0);
        // Nine digits give at most 999999999, which fits in 32 bits; ten might not. "-42" becomes
        // 4, then 42, then -42, while "", "-", "+5" and "1.5" take the way through Variant.
        if (!digits.isEmpty() && digits.size() <= 9 &&
            std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            std::int32_t value = 0;
            for (const QChar c : digits)
                value = value * 10 + (c.unicode() - u'0');
            return negative ? -value : value;
        }
        return core::Variant(text.toString()).toInt();
    });
}

void CZqSaxRead::checkIdle() const {
    if (isParsing())
        xml::fail("ZqSaxRead is parsing");
}

void CZqSaxRead::checkParsing() const {
    if (!isParsing())
        xml::fail("ZqSaxRead isn't parsing");
}

// An empty name accepts an element of any name. The state is checked before the kind, as isLeaf_
// keeps its last value after the parse has ended.
void CZqSaxRead::checkElement(bool leaf, QAnyStringView name) const {
    checkParsing();
    if (isLeaf_ != leaf)
        xml::fail(leaf ? "ZqSaxRead: isn't a leave" : "ZqSaxRead: isn't a branch");
    if (!name.isEmpty() && !sameName(name, *currentName_))
        xml::fail("ZqSaxRead: name is: '" + *currentName_ + "' not: '" + name.toString() + "'");
}

// The description has to be a complete text by now, as clear destroys the reader that its words
// and position came from.
void CZqSaxRead::abort(const QString& description) {
    clear();
    xml::fail(description);
}

}  // namespace corelib
