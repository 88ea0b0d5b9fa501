/// Writes a document of the XML dialect from front to back, without building a tree.
#pragma once

#include "platform/core/variant.h"

#include <QAnyStringView>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace corelib {

/// `startDocument`, branches and leaves in document order, `endDocument`, and perhaps `save`.
class CZqSaxWrite {
public:
    CZqSaxWrite();
    ~CZqSaxWrite();
    CZqSaxWrite(const CZqSaxWrite&) = delete;
    CZqSaxWrite& operator=(const CZqSaxWrite&) = delete;

    /// Versions begin at 100. A finished document is dropped.
    void startDocument(int nVer);
    int version() const;

    void pushBranch(QAnyStringView sName);
    void pushBranch(QAnyStringView sName, const core::Variant& vId);
    void popBranch();
    void addLeave(QAnyStringView sName, const core::Variant& vValue);
    /// A leaf whose value is already the text to write, such as the digits of a number: the same as `addLeave`
    /// with that text, without making a text of it first.
    void addPlainLeave(QAnyStringView sName, QLatin1String value);

    /// The whole text.
    QString endDocument();
    void save(const QString& sPath) const;
    void clear();

private:
    void checkOpen() const;
    void startElement(QAnyStringView name, QLatin1String attribute, const std::optional<QString>& text,
                      bool signPlace = false);
    /// With a value that needs no escaping.
    void startElement(QAnyStringView name, QLatin1String attribute, QLatin1String plainText, bool signPlace = false);
    void openTag(QAnyStringView name);
    void endElement(QAnyStringView name);
    /// Closes the innermost open branch, whose name is taken from its start tag in the output.
    void endBranch();
    void startPlainElement(QAnyStringView name, QLatin1String attribute, const core::Variant& value);

    /// Grows by blocks and is cut to length when the document ends.
    class Output {
    public:
        void put(char16_t character) { *room(1) = character; }
        void put(QStringView text) { std::ranges::copy(text.utf16(), text.utf16() + text.size(), room(text.size())); }
        void put(QLatin1String text) {
            std::ranges::transform(text.data(), text.data() + text.size(), room(text.size()),
                                   [](char c) { return char16_t(static_cast<unsigned char>(c)); });
        }
        /// ` attribute="text"`, perhaps with a space in front of the text, for a text that needs no escaping.
        void putAttribute(QLatin1String attribute, QLatin1String text, bool signPlace) {
            const qsizetype size = attribute.size() + text.size() + (signPlace ? 5 : 4);
            char16_t* place = room(size);
            const auto copy = [&place](QLatin1String part) {
                for (const char c : part)
                    *place++ = char16_t(static_cast<unsigned char>(c));
            };
            *place++ = u' ';
            copy(attribute);
            *place++ = u'=';
            *place++ = u'"';
            if (signPlace)
                *place++ = u' ';
            copy(text);
            *place = u'"';
        }
        /// Escaped for an attribute value.
        void putValue(QStringView text);
        void putName(QAnyStringView name);
        /// Copies a name made of ASCII name characters only, starting with a letter or '_', and answers true.
        /// Anything else is left for `checkName`: nothing is written, and the answer is false.
        bool putAsciiName(QAnyStringView name);
        /// Writes again `count` characters that were written from `from` on.
        void putAgain(qsizetype from, qsizetype count) {
            char16_t* place = room(count);
            const char16_t* begin = reinterpret_cast<const char16_t*>(text_.constData());
            std::copy(begin + from, begin + from + count, place);
        }
        QString written(qsizetype from, qsizetype count) const {
            return QString(reinterpret_cast<const QChar*>(text_.constData()) + from, count);
        }
        qsizetype used() const {
            return text_.isEmpty() ? 0 : at_ - reinterpret_cast<const char16_t*>(text_.constData());
        }
        /// Forgets what was written after `place`, a value of `used`.
        void rewind(qsizetype place) {
            if (!text_.isEmpty())
                at_ = reinterpret_cast<char16_t*>(text_.data()) + place;
        }
        /// The text written, and the output is empty again.
        QString finish();
        void clear();

    private:
        char16_t* room(qsizetype count) {
            if (end_ - at_ < count)
                grow(count);
            char16_t* place = at_;
            at_ += count;
            return place;
        }
        void grow(qsizetype count);

        QString text_;
        char16_t* at_ = nullptr;
        char16_t* end_ = nullptr;
    };

    Output output_;
    QString text_;          ///< the finished document
    bool open_ = false;     ///< between `startDocument` and `endDocument`
    bool tagOpen_ = false;  ///< the last start tag still lacks its '>', so that an empty element can close it
    /// Where the name of each open branch stands in the output, and how long it is.
    struct Branch {
        qsizetype at;
        qsizetype size;
    };
    std::vector<Branch> openBranches_;
    Branch lastName_{0, 0};  ///< of the last start tag
    int version_ = 0;
    bool finished_ = false;
};

}  // namespace corelib
