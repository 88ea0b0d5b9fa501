/// Reads a document of the XML dialect element by element, without building a tree. Nothing reports
/// the end of a branch: the caller reads in the order in which it wrote.
#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QString>

#include <memory>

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
    QString text_;  ///< of the current element's first attribute
    QString spareText_;
};

}  // namespace corelib
