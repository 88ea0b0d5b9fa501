/// Writes a document of the XML dialect from front to back, without building a tree.
#pragma once

#include "platform/core/variant.h"

#include <QAnyStringView>
#include <QStringList>

#include <algorithm>

#include <optional>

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

    /// Grows by blocks and is cut to length when the document ends.
    class Output {
    public:
        void put(char16_t character) { *room(1) = character; }
        void put(QStringView text) { std::ranges::copy(text.utf16(), text.utf16() + text.size(), room(text.size())); }
        void put(QLatin1String text) {
            std::ranges::transform(text.data(), text.data() + text.size(), room(text.size()),
                                   [](char c) { return char16_t(static_cast<unsigned char>(c)); });
        }
        /// Escaped for an attribute value.
        void putValue(QStringView text);
        void putName(QAnyStringView name);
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
        qsizetype used() const {
            return text_.isEmpty() ? 0 : at_ - reinterpret_cast<const char16_t*>(text_.constData());
        }

        QString text_;
        char16_t* at_ = nullptr;
        char16_t* end_ = nullptr;
    };

    Output output_;
    QString text_;          ///< the finished document
    bool open_ = false;     ///< between `startDocument` and `endDocument`
    bool tagOpen_ = false;  ///< the last start tag still lacks its '>', so that an empty element can close it
    QStringList openBranches_;
    int version_ = 0;
    bool finished_ = false;
};

}  // namespace corelib
