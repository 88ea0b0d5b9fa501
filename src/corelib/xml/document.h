/// A whole document of the XML dialect in memory, with a cursor on one branch and one leaf.
///
///     CZqXml xml(100);
///     xml.addBranch("Kessel", 1, [&] { xml.addLeave("fLeistung", 24.5); });
///     xml.forEachBranch("Kessel", [&] { total += xml.leaveNumber("fLeistung"); });
#pragma once

#include "platform/core/variant.h"

#include <functional>
#include <memory>
#include <optional>

namespace corelib {

namespace xml {
struct Element;
}

/// Copies the file at `path` to "<file>.damaged" (".damaged2" and so on), out of the way of a save that replaces it.
/// Never overwrites an earlier copy, and makes no second copy of the same content; an empty file is copied only when
/// asked to. Gives the copy that holds the content, an earlier one of the same content included; empty when none
/// was made.
QString keepDamagedFile(const QString& path, bool evenEmpty = false);

/// Branches and leaves are looked for among the children of the current branch: by name, and by
/// identifier unless that is Empty. Positions count the matches from 0. Values and identifiers come back
/// as text, or Empty where there is none; `Variant` converts them alike in every language.
/// Failures throw a `core::Error` numbered `errc::objectBase`.
class CZqXml {
public:
    using Variant = core::Variant;
    using Work = std::function<void()>;

    /// Holds no document until `init` or `initXML`.
    CZqXml();
    /// An empty document.
    explicit CZqXml(int nVer);
    /// The copy's cursor is on the root.
    CZqXml(const CZqXml& other);
    CZqXml(CZqXml&& other) noexcept;
    CZqXml& operator=(CZqXml other) noexcept;
    ~CZqXml();

    // The document

    /// Loads a document of at most version `nVer`. If there is none to load, starts an empty one and answers
    /// false; a malformed file is then kept as "<file>.damaged", out of the way of the next `save`.
    bool init(const QString& sPath, int nVer);
    bool initXML(const QString& sXML, int nVer);
    bool isInitialized() const { return state_ != nullptr; }
    void clear();
    /// Into `Path()` unless a path is given.
    void save(const QString& sPath = {}) const;

    int version() const;
    /// For a document that is written for readers of another version.
    void setVersion(int lVer);
    QString Path() const;
    void setPath(const QString& sPath);
    bool isEmpty() const;
    /// The root and all in it, without a declaration.
    QString XML() const;

    // Whole branches. The cursor is back afterwards, wherever `work` leaves it and also if it throws.

    /// Appends a branch and lets `work` fill it.
    void addBranch(const QString& sName, const Work& work) { addBranch(sName, {}, work); }
    void addBranch(const QString& sName, const Variant& vId, const Work& work);
    /// Runs `work` in the first such branch; false if there is none.
    bool inBranch(const QString& sName, const Work& work) { return inBranch(sName, {}, work); }
    bool inBranch(const QString& sName, const Variant& vId, const Work& work);
    /// Runs `work` in each branch of that name, or in every branch for an empty name.
    void forEachBranch(const QString& sName, const Work& work);
    void forEachLeave(const std::function<void(const QString& name, const Variant& value)>& visit) const;

    // The first leaf of a name, or the fallback if there is none. The cursor stays.

    std::optional<Variant> findLeave(const QString& sName) const;
    QString leaveText(const QString& sName, const QString& fallback = {}) const;
    /// The number that the text begins with.
    double leaveNumber(const QString& sName, double fallback = 0) const;
    int leaveInt(const QString& sName, int fallback = 0) const;
    bool leaveBool(const QString& sName, bool fallback = false) const;

    // The branch cursor. A search that finds a branch enters it; one that does not answers false.

    /// Appends a branch and enters it.
    void pushBranch(const QString& sName, const Variant& vId = {});
    /// Appends the one element that the text holds and enters it.
    void pushBranchXML(const QString& sXML);
    void popBranch();
    /// Back to the root.
    void reset();

    int getBranchCount(const QString& sName = {}, const Variant& vId = {}) const;
    bool getFirstBranch(const QString& sName, const Variant& vId = {});
    /// Leaves the current branch for the next match. After the last one the cursor is on the parent.
    bool getNextBranch(const QString& sName, const Variant& vId = {});
    /// A negative position means the last.
    bool getBranchNo(int lPos, const QString& sName, const Variant& vId = {});
    /// The first branch of any name. If a name is given, another one is an error.
    bool takeFirstBranch(const QString& sName = {});
    /// The next sibling in the same way. After the last one the cursor stays, and one `popBranch` leaves it.
    bool takeNextBranch(const QString& sName = {});

    QString getCurBranchName() const;
    Variant getCurBranchID() const;
    void setCurBranchID(const Variant& vId);
    QString getCurBranchXML() const;
    QString curBranchXML() const { return getCurBranchXML(); }
    /// The cursor goes to the parent.
    void delCurBranch();
    /// Before the match at `lPos` among its siblings; for a negative or too high position, behind the last.
    void moveCurBranch(int lPos, const QString& sName = {}, const Variant& vId = {});
    /// The copy goes before the current branch and becomes current.
    void copyCurBranch();

    // The leaf cursor. A leaf that is found becomes current.

    /// Appends a leaf; the current leaf stays.
    void addLeave(const QString& sName, const Variant& vValue);
    /// Throws if there is no such leaf.
    Variant getLeave(const QString& sName);
    /// Throws if there is no such leaf.
    bool setLeave(const QString& sName, const Variant& vValue);

    int getLeaveCount(const QString& sName = {}) const { return getBranchCount(sName); }
    bool getFirstLeave(const QString& sName, Variant& vValue);
    bool getNextLeave(const QString& sName, Variant& vValue);
    /// A negative position means the last.
    bool getLeaveNo(int lPos, const QString& sName, Variant& vValue);
    /// The first leaf of any name. If a name is given, another one is an error.
    bool takeFirstLeave(const QString& sName = {});
    bool takeNextLeave(const QString& sName = {});

    QString getCurLeaveName() const;
    Variant getCurLeave() const;
    void setCurLeave(const Variant& vValue);
    void delCurLeave();
    /// As `moveCurBranch`.
    void moveCurLeave(int lPos, const QString& sName = {});
    /// The copy goes before the current leaf and becomes current.
    void copyCurLeave();

private:
    struct State;

    State& state() const;
    void checkUninitialized() const;
    bool adopt(std::optional<xml::Element> root, int nVer, const QString& path);

    std::unique_ptr<State> state_;
};

}  // namespace corelib
