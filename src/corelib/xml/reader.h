/// Reads a document of the XML dialect element by element, without building a tree. Nothing reports
/// the end of a branch: the caller reads in the order in which it wrote.
#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QXmlStreamReader;

namespace corelib {

namespace xml {
class Scanner;
}

/// Values and identifiers are texts, as they stand in the document. A fault in the document ends the parse.
class CZqSaxRead {
public:
    CZqSaxRead();
    ~CZqSaxRead();
    CZqSaxRead(const CZqSaxRead&) = delete;
    CZqSaxRead& operator=(const CZqSaxRead&) = delete;

    /// Goes to the first element below the root. `nVer` is the highest version that the caller understands.
    void startParse(const QString& sPath, int nVer);
    void startParseXML(const QString& sXML, int nVer);
    /// Until the end of the document or `clear`.
    bool isParsing() const { return parsing_; }
    int version() const;
    void clear();

    /// To the next element in document order: from a branch, that is its first child.
    void nextParse();
    /// To the element after the current one and all that is in it.
    void skipBranch();

    bool testBranch() const { return isParsing() && !isLeaf_; }
    bool testLeave() const { return isParsing() && isLeaf_; }

    // These stay on the current element. They fail if it is of the other kind, or if a name is given
    // and it has another.

    /// The identifier.
    QString takeBranch(QAnyStringView sName = {}) const;
    QString getCurBranchName() const;
    QString getCurBranchID() const { return takeBranch(); }
    /// The value.
    QString takeLeave(QAnyStringView sName = {}) const;
    QString getCurLeaveName() const;
    QString getCurLeaveID() const { return takeLeave(); }

    /// `takeBranch`, then `nextParse`.
    QString readBranch(QAnyStringView sName = {});
    /// `takeLeave`, then `nextParse`.
    QString readLeave(QAnyStringView sName = {});
    /// As `readLeave`, but hands the value to `use` as it stands in the document and answers what `use` makes of
    /// it. The view is only good during the call: a number is read from it without a text of its own.
    template <class Use>
    auto readLeaveWith(QAnyStringView sName, Use use) {
        checkElement(true, sName);
        // As with `readLeave`, the reader has moved on also when `use` refuses the value.
        std::optional<decltype(use(currentValue()))> result;
        try {
            result.emplace(use(currentValue()));
        } catch (...) {
            nextParse();
            throw;
        }
        nextParse();
        return std::move(*result);
    }
    /// `readLeave` read as a number, as `core::Variant(readLeave(sName)).toDouble()` reads it.
    double readLeaveNumber(QAnyStringView sName = {});
    /// The same rounded to a whole number, as `core::Variant(readLeave(sName)).toInt()` reads it.
    std::int32_t readLeaveInt(QAnyStringView sName = {});

private:
    enum class Step { Start, End, Finished };

    void start(int highestVersion);
    bool findElement();
    Step step();
    Step stepFullParser();
    /// Of the elements open, the current one included.
    int depth() const;
    /// Hands the document to the full parser, at the place the scanner had reached.
    void fallBack();
    void checkIdle() const;
    void checkParsing() const;
    void checkElement(bool leaf, QAnyStringView name) const;
    /// The current element's first attribute value, without copying it.
    QStringView currentValue() const;
    /// Copies the value the scanner found into `text_`, once per element and only when a caller asks for it.
    const QString& text() const;
    [[noreturn]] void abort(const QString& description);

    // Plain documents are read by the scanner, all others by the full parser.
    QString source_;    ///< the text, decoded
    QByteArray bytes_;  ///< a file as it stands, when the full parser reads it
    std::unique_ptr<xml::Scanner> scanner_;
    std::unique_ptr<QXmlStreamReader> reader_;
    bool parsing_ = false;
    int depth_ = 0;  ///< of the elements open in the full parser
    int version_ = 0;
    bool isLeaf_ = false;
    QString name_;  ///< of the current element, as the full parser read it
    const QString* currentName_ = &name_;
    // Of the current element's first attribute. The scanner's value is copied only when asked for.
    mutable QString text_;
    mutable QString spareText_;
    mutable bool textPending_ = false;  ///< `text_` still has to be taken from the scanner
};

}  // namespace corelib
