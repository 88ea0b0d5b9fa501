/// Reads a document of the XML dialect element by element, without building a tree. Nothing reports
/// the end of a branch: the caller reads in the order in which it wrote.
#pragma once

#include <QString>

#include <memory>

class QXmlStreamReader;

namespace corelib {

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
    bool isParsing() const { return reader_ != nullptr; }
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
    QString takeBranch(const QString& sName = {}) const;
    QString getCurBranchName() const;
    QString getCurBranchID() const { return takeBranch(); }
    /// The value.
    QString takeLeave(const QString& sName = {}) const;
    QString getCurLeaveName() const;
    QString getCurLeaveID() const { return takeLeave(); }

    /// `takeBranch`, then `nextParse`.
    QString readBranch(const QString& sName = {});
    /// `takeLeave`, then `nextParse`.
    QString readLeave(const QString& sName = {});

private:
    void start(std::unique_ptr<QXmlStreamReader> reader, int highestVersion);
    bool findElement();
    void checkIdle() const;
    void checkParsing() const;
    void checkElement(bool leaf, const QString& name) const;
    [[noreturn]] void abort(const QString& description);

    std::unique_ptr<QXmlStreamReader> reader_;
    int version_ = 0;
    bool isLeaf_ = false;
    QString name_;
    QString text_;  ///< of the current element's first attribute
};

}  // namespace corelib
