/*
 * Edits a tree of named XML elements through a cursor on one branch and one leaf. `init`,
 * `initXML` and the version constructor all end in `adopt`, which checks the root and creates the
 * `State` that searches and edits then fetch through `state()`. The branch cursor goes down by
 * `enter` and up by `leave`, with a stack of search positions beside it. The leaf cursor is a
 * separate pointer that steps between branches leave alone. `save` writes the tree, after setting
 * aside a damaged file that could not be copied while loading.
 */
#include "corelib/xml/document.h"

#include "corelib/xml/dialect.h"
#include "corelib/xml/element.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <QFile>
#include <QScopeGuard>
#include <QXmlStreamReader>

namespace corelib {
namespace {

using core::Variant;
using xml::Element;
using xml::fail;
using xml::Selection;

enum class Kind { Branch, Leaf };

// Values and ids are written in this notation, and lookups convert through it too, so an id given
// as a number finds the text stored for it.
QString fileText(const Variant& value) {
    return value.toString(core::Notation::File);
}

// An Empty `id` sets no condition, so elements with and without an id match.
Selection selectionOf(const QString& name, const Variant& id = {}) {
    return {name, id.isEmpty() ? std::nullopt : std::optional(fileText(id))};
}

Variant attributeOf(const Element& element, QLatin1String name) {
    const QString* text = element.attribute(name);
    return text ? Variant(*text) : Variant();
}

Element newElement(const QString& name, QLatin1String attribute, const std::optional<QString>& text) {
    xml::checkName(name);
    Element element(name);
    if (text)
        element.setAttribute(attribute, *text);
    return element;
}

// No number comes back for a missing attribute as well as for unreadable text; `adopt` refuses
// both alike.
std::optional<double> versionOf(const Element& root) {
    const QString* text = root.attribute(xml::versionAttribute);
    return text ? core::parseNumber(*text) : std::nullopt;
}

[[noreturn]] void failMissingElement() {
    throw core::Error(core::errc::objectNotSet, "ZqXml has no such element");
}

/// The first element of a kind among `start` and its later siblings, which must bear `name` if one is given.
Element* firstOfKind(Element* start, Kind kind, const QString& name) {
    Element* element = start;
    while (element && element->isLeaf() != (kind == Kind::Leaf))
        element = element->nextSibling();
    // Only the first element of the kind is tested: with branches A and B in that order, asking
    // for B throws at A instead of going on.
    if (element && !name.isEmpty() && element->name() != name)
        fail(QString("ZqXml name of current %1 isn't '%2'").arg(kind == Kind::Leaf ? "leave" : "branch", name));
    return element;
}

// Positions count the matches while the element itself still stands among them. With three
// matches, position 1 goes before the second, and 3 or -1 goes behind the third. Without a match,
// a position from 0 up throws and a negative one moves the element to the very end.
void moveAmongSiblings(Element& element, int position, const Selection& selection) {
    Element& parent = *element.parent();
    const int count = parent.count(selection);
    if (count == 0 && position >= 0)
        failMissingElement();
    if (position >= 0 && position < count)
        parent.move(element, parent.select(selection, position));
    else
        parent.move(element, count == 0 ? nullptr : parent.select(selection, count - 1)->nextSibling());
}

// `NewOnly` refuses an existing file, so the probe cannot touch one, and `remove` deletes what the
// probe itself created.
bool canBeCreated(const QString& path) {
    QFile probe(core::resolvePath(path));
    return !path.isEmpty() && probe.open(QIODevice::NewOnly) && probe.remove();
}

}  // namespace

QString keepDamagedFile(const QString& path, bool evenEmpty) {
    const QByteArray content = core::readFile(path);
    if (content.isEmpty() && !evenEmpty)
        return {};
    QString copy = core::resolvePath(path) + ".damaged";
    // Goes through .damaged, .damaged2, .damaged3 until a name is free or its file holds the same
    // bytes.
    for (int number = 2; core::fileExists(copy); ++number) {
        if (core::readFile(copy) == content)
            return copy;
        copy = core::resolvePath(path) + ".damaged" + QString::number(number);
    }
    core::writeFile(copy, content);
    return copy;
}

// `branch` starts at the `root` of the same object, so a State has to stay where it was built.
// `CZqXml` therefore holds it by pointer, and copying builds a fresh one.
struct CZqXml::State {
    /// Where `getNextBranch` and `getNextLeave` go on.
    struct Positions {
        // One past the last hit; `enter` saves it on the stack and `leave` brings it back.
        int branch = 0;
        int leaf = 0;
    };

    explicit State(Element element) : root(std::move(element)) {}

    Element root;
    QString path;
    QString unprotectedFile;  ///< could not be loaded, and no copy could be made of it either
    Element* branch = &root;
    // Null until a search finds a leaf. It may point into another branch than the current one, or
    // to `removedLeaf`.
    Element* leaf = nullptr;
    std::optional<Element> removedLeaf;  ///< a deleted leaf can still be read while it is current
    Positions positions;
    std::vector<Positions> outerPositions;  ///< one for each level above the current branch

    // A null child changes nothing and gives false, so search results can be passed in unchecked.
    // The positions are saved but not set to 0; `getFirstBranch` and `getFirstLeave` do that.
    bool enter(Element* child) {
        if (child) {
            outerPositions.push_back(positions);
            branch = child;
        }
        return child != nullptr;
    }

    void leave() {
        checkNotOnRoot();
        // The levels that sibling steps laid on the stack outlast the walk; at the top they lead nowhere further.
        if (branch->parent())
            branch = branch->parent();
        positions = outerPositions.back();
        outerPositions.pop_back();
    }

    void runInside(Element& child, const Work& work) {
        // Restores a snapshot instead of calling `leave`, because `work` may push, pop, reset or
        // throw. The leaf cursor is not part of it and stays where `work` put it. `work` must
        // neither clear the document nor delete the branch it was started from, as the guard still
        // uses both.
        const auto back = qScopeGuard([this, parent = branch, before = positions, outer = outerPositions] {
            branch = parent;
            positions = before;
            outerPositions = outer;
        });
        enter(&child);
        work();
    }

    void checkNotOnRoot() const {
        if (outerPositions.empty())
            fail("ZqXml on root");
    }

    Element& currentLeaf() const {
        if (!leaf)
            fail("ZqXml no current leave");
        return *leaf;
    }

    /// The current leaf, which the cursor may have left behind in another branch.
    Element& leafOfBranch() const {
        // A removed leaf has no parent, so it fails here although `getCurLeave` can still read it.
        if (currentLeaf().parent() != branch)
            failMissingElement();
        return *leaf;
    }

    // `take` moves the element out of the tree and so changes its address; `leaf` has to follow.
    // The leaf must still have a parent, which both callers establish first.
    void removeLeaf() { leaf = &removedLeaf.emplace(leaf->parent()->take(*leaf)); }

    bool takeLeaf(Element* start, const QString& name) {
        Element* found = firstOfKind(start, Kind::Leaf, name);
        // A failed step keeps the old leaf current, unlike `getLeaveNo`.
        if (found)
            leaf = found;
        return found != nullptr;
    }

    /// A negative position is replaced by the last one.
    Element* select(const Selection& selection, int& position) const {
        // Written back for `getBranchNo`: with three matches, -1 becomes 2, and the walk goes on
        // from 3. With no match it stays negative and the answer is null.
        if (position < 0)
            position = branch->count(selection) - 1;
        return position < 0 ? nullptr : branch->select(selection, position);
    }
};

CZqXml::CZqXml() = default;
CZqXml::CZqXml(CZqXml&& other) noexcept = default;
CZqXml::~CZqXml() = default;

CZqXml::CZqXml(int nVer) {
    adopt(std::nullopt, nVer, {});
}

// The cursors point into the other tree, so they are not copied. A copy of an uninitialized object
// is uninitialized too.
CZqXml::CZqXml(const CZqXml& other) {
    if (other.state_) {
        state_ = std::make_unique<State>(other.state_->root);
        state_->path = other.state_->path;
        state_->unprotectedFile = other.state_->unprotectedFile;
    }
}

// The argument is already a copy or a moved object, so copying can only throw before this object
// changes, and self-assignment works.
CZqXml& CZqXml::operator=(CZqXml other) noexcept {
    state_ = std::move(other.state_);
    return *this;
}

// Gives a mutable State even to const methods, which lets `save` update `unprotectedFile`.
CZqXml::State& CZqXml::state() const {
    if (!state_)
        fail("ZqXml not initialized");
    return *state_;
}

void CZqXml::checkUninitialized() const {
    if (state_)
        fail("ZqXml already initialized");
}

bool CZqXml::init(const QString& sPath, int nVer) {
    checkUninitialized();
    if (!core::fileExists(sPath)) {
        // Tested now, so that an unusable path fails here and not only at the first `save`.
        if (!canBeCreated(sPath))
            xml::failPath(sPath);
        return adopt(std::nullopt, nVer, sPath);
    }

    QFile file(core::resolvePath(sPath));
    // A file that cannot be opened yields no bytes and is then treated like a malformed one.
    QXmlStreamReader reader(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    // Has to come before the copy, since the catch block needs `state_`. A foreign root or a
    // future version throws from here, and then no copy is made.
    if (adopt(xml::parse(reader).root, nVer, sPath))
        return true;
    try {
        keepDamagedFile(sPath);
    } catch (const core::Error&) {
        state_->unprotectedFile = sPath;
    }
    return false;
}

bool CZqXml::initXML(const QString& sXML, int nVer) {
    checkUninitialized();
    QXmlStreamReader reader(sXML);
    return adopt(xml::parse(reader).root, nVer, {});
}

// A foreign root throws before `state_` is set, so the object stays uninitialized. The version is
// compared unrounded: with `nVer` 100, a root of version 100 passes and 100.5 does not.
bool CZqXml::adopt(std::optional<Element> root, int nVer, const QString& path) {
    const bool loaded = root.has_value();
    if (!loaded)
        root.emplace(newElement(xml::rootName, xml::versionAttribute, QString::number(nVer)));
    const std::optional<double> version = versionOf(*root);
    if (root->name() != xml::rootName || !version)
        fail("not a ZqXml");
    state_ = std::make_unique<State>(std::move(*root));
    state_->path = path;
    // The document stays, so that the caller can tell the user its version.
    if (*version > nVer)
        fail("ZqXml has future version");
    return loaded;
}

void CZqXml::clear() {
    state_.reset();
}

void CZqXml::save(const QString& sPath) const {
    State& s = state();
    const QString target = sPath.isEmpty() ? s.path : sPath;
    if (target.isEmpty())
        fail("path is empty");
    // The copy is tried again before the write, so if it throws, the file stays as it is. The note
    // is cleared only after success.
    if (!s.unprotectedFile.isEmpty() && core::samePath(target, s.unprotectedFile) && core::fileExists(target)) {
        keepDamagedFile(target);
        s.unprotectedFile.clear();
    }
    xml::writeFile(target, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n" + XML() + "\r\n");
}

int CZqXml::version() const {
    return core::roundToInt(versionOf(state().root).value_or(0));
}

void CZqXml::setVersion(int lVer) {
    State& s = state();
    if (!s.root.attribute(xml::versionAttribute)) {
        // This destroys the State behind `s`, so nothing may use `s` from here on.
        clear();
        fail("not a ZqXml");
    }
    s.root.setAttribute(xml::versionAttribute, QString::number(lVer));
}

QString CZqXml::Path() const {
    return state().path;
}

void CZqXml::setPath(const QString& sPath) {
    state().path = sPath;
}

bool CZqXml::isEmpty() const {
    return !state().root.firstChild();
}

QString CZqXml::XML() const {
    return state().root.text();
}

void CZqXml::addBranch(const QString& sName, const Variant& vId, const Work& work) {
    State& s = state();
    // The branch is in the tree before `work` runs; if `work` throws, it stays with what was
    // filled in by then.
    s.runInside(s.branch->insert(newElement(sName, xml::idAttribute, selectionOf(sName, vId).id)), work);
}

bool CZqXml::inBranch(const QString& sName, const Variant& vId, const Work& work) {
    State& s = state();
    // Matches by name and id only, so an element with a value is entered as well.
    Element* found = s.branch->select(selectionOf(sName, vId), 0);
    if (found)
        s.runInside(*found, work);
    return found != nullptr;
}

void CZqXml::forEachBranch(const QString& sName, const Work& work) {
    State& s = state();
    const Selection selection = selectionOf(sName);
    // The successor is found first, as `work` may delete the branch that it is in.
    for (Element *child = s.branch->firstChild(), *next = nullptr; child; child = next) {
        // `work` may delete `child`, but `next` has to survive it.
        next = child->nextSibling();
        if (!child->isLeaf() && selection.matches(*child))
            s.runInside(*child, work);
    }
}

void CZqXml::forEachLeave(const std::function<void(const QString&, const Variant&)>& visit) const {
    for (const Element* child = state().branch->firstChild(); child; child = child->nextSibling())
        if (child->isLeaf())
            visit(child->name(), attributeOf(*child, xml::valueAttribute));
}

// Leaves the cursors and walk positions alone. An empty name is no wildcard here, unlike in the
// cursor searches.
std::optional<Variant> CZqXml::findLeave(const QString& sName) const {
    for (const Element* child = state().branch->firstChild(); child; child = child->nextSibling())
        if (child->name() == sName && child->isLeaf())
            return attributeOf(*child, xml::valueAttribute);
    return std::nullopt;
}

// The fallback is for a missing leaf only; an empty text is given back as it is.
QString CZqXml::leaveText(const QString& sName, const QString& fallback) const {
    return findLeave(sName).value_or(fallback).toString();
}

double CZqXml::leaveNumber(const QString& sName, double fallback) const {
    const std::optional<Variant> value = findLeave(sName);
    return value ? core::leadingNumber(value->toString()) : fallback;
}

// Rounds instead of cutting off: the text 2.6 gives 3.
int CZqXml::leaveInt(const QString& sName, int fallback) const {
    return core::roundToInt(leaveNumber(sName, fallback));
}

// Unlike in `leaveText`, an empty text counts as missing.
bool CZqXml::leaveBool(const QString& sName, bool fallback) const {
    const QString text = leaveText(sName);
    return text.isEmpty() ? fallback : Variant(text).toBool();
}

void CZqXml::pushBranch(const QString& sName, const Variant& vId) {
    State& s = state();
    s.enter(&s.branch->insert(newElement(sName, xml::idAttribute, selectionOf(sName, vId).id)));
}

void CZqXml::pushBranchXML(const QString& sXML) {
    State& s = state();
    if (sXML.isEmpty())
        fail("XML is empty");
    QXmlStreamReader reader(sXML);
    xml::ParsedDocument parsed = xml::parse(reader);
    if (!parsed.root)
        fail("error in XML");
    // Like the checks above, this comes before the insert, so a refused text leaves the tree
    // unchanged.
    if (parsed.hasProlog)
        fail("XML hasn't one child");
    s.enter(&s.branch->insert(std::move(*parsed.root)));
}

void CZqXml::popBranch() {
    state().leave();
}

// The leaf cursor and the current positions stay as they are.
void CZqXml::reset() {
    State& s = state();
    s.outerPositions.clear();
    s.branch = &s.root;
}

// An empty name drops `vId` too and counts all children, leaves included.
int CZqXml::getBranchCount(const QString& sName, const Variant& vId) const {
    return state().branch->count(sName.isEmpty() ? Selection() : selectionOf(sName, vId));
}

bool CZqXml::getFirstBranch(const QString& sName, const Variant& vId) {
    state().positions.branch = 0;
    return getBranchNo(0, sName, vId);
}

bool CZqXml::getNextBranch(const QString& sName, const Variant& vId) {
    // Brings back the position saved by the last hit. With two matches, the first hit stores 1;
    // this call restores 1, enters the second and stores 2; the next call finds nothing and stays
    // on the parent.
    popBranch();
    return getBranchNo(state().positions.branch, sName, vId);
}

bool CZqXml::getBranchNo(int lPos, const QString& sName, const Variant& vId) {
    State& s = state();
    Element* found = s.select(selectionOf(sName, vId), lPos);
    // Set before `enter`, which puts it on the stack for `getNextBranch`.
    if (found)
        s.positions.branch = lPos + 1;
    return s.enter(found);
}

bool CZqXml::takeFirstBranch(const QString& sName) {
    State& s = state();
    return s.enter(firstOfKind(s.branch->firstChild(), Kind::Branch, sName));
}

bool CZqXml::takeNextBranch(const QString& sName) {
    State& s = state();
    // Entered without leaving the sibling it starts from: every step lays one more level on the stack, and one
    // `popBranch` still leads to the parent.
    return s.enter(firstOfKind(s.branch->nextSibling(), Kind::Branch, sName));
}

QString CZqXml::getCurBranchName() const {
    return state().branch->name();
}

Variant CZqXml::getCurBranchID() const {
    return attributeOf(*state().branch, xml::idAttribute);
}

void CZqXml::setCurBranchID(const Variant& vId) {
    state().branch->setAttribute(xml::idAttribute, fileText(vId));
}

QString CZqXml::getCurBranchXML() const {
    return state().branch->text();
}

void CZqXml::delCurBranch() {
    State& s = state();
    Element& doomed = *s.branch;
    // Leaves first, as the cursor would otherwise point to a removed element.
    s.leave();
    // The current leaf must stay readable. It can be the doomed element itself, since
    // `getBranchNo` enters leaves too, or lie inside it; then it is taken out before the rest is
    // dropped.
    if (s.leaf == &doomed) {
        s.removeLeaf();
        return;
    }
    if (s.leaf && doomed.contains(*s.leaf))
        s.removeLeaf();
    s.branch->take(doomed);
}

void CZqXml::moveCurBranch(int lPos, const QString& sName, const Variant& vId) {
    State& s = state();
    s.checkNotOnRoot();
    moveAmongSiblings(*s.branch, lPos, selectionOf(sName, vId));
}

void CZqXml::copyCurBranch() {
    State& s = state();
    s.checkNotOnRoot();
    // The copy takes over the position of the original. In a `getNextBranch` walk that stands on
    // match 1, the original becomes match 2 and is visited next.
    s.branch = &s.branch->parent()->insert(*s.branch, s.branch);
}

// Does not look for the name first, so a second call makes a second leaf.
void CZqXml::addLeave(const QString& sName, const Variant& vValue) {
    state().branch->insert(newElement(sName, xml::valueAttribute, fileText(vValue)));
}

// Also makes the leaf current and restarts the leaf walk; `findLeave` does neither.
Variant CZqXml::getLeave(const QString& sName) {
    Variant value;
    if (!getFirstLeave(sName, value))
        fail("ZqXml has no leave: " + sName);
    return value;
}

bool CZqXml::setLeave(const QString& sName, const Variant& vValue) {
    // Called for its effects: it throws if the leaf is missing and otherwise makes it current for
    // `setCurLeave`.
    getLeave(sName);
    setCurLeave(vValue);
    return true;
}

bool CZqXml::getFirstLeave(const QString& sName, Variant& vValue) {
    state().positions.leaf = 0;
    return getLeaveNo(0, sName, vValue);
}

bool CZqXml::getNextLeave(const QString& sName, Variant& vValue) {
    return getLeaveNo(state().positions.leaf, sName, vValue);
}

bool CZqXml::getLeaveNo(int lPos, const QString& sName, Variant& vValue) {
    State& s = state();
    // Assigned even when nothing is found, so a failed search leaves no current leaf; `vValue`
    // then keeps its content.
    s.leaf = s.select(selectionOf(sName), lPos);
    if (!s.leaf)
        return false;
    vValue = getCurLeave();
    // `getFirstLeave` starts at 0, its hit makes this 1, and `getNextLeave` then asks for position
    // 1.
    ++s.positions.leaf;
    return true;
}

bool CZqXml::takeFirstLeave(const QString& sName) {
    State& s = state();
    return s.takeLeaf(s.branch->firstChild(), sName);
}

bool CZqXml::takeNextLeave(const QString& sName) {
    State& s = state();
    // A deleted leaf has no siblings any more, so the step after `delCurLeave` answers false.
    return s.takeLeaf(s.currentLeaf().nextSibling(), sName);
}

QString CZqXml::getCurLeaveName() const {
    return state().currentLeaf().name();
}

Variant CZqXml::getCurLeave() const {
    return attributeOf(state().currentLeaf(), xml::valueAttribute);
}

void CZqXml::setCurLeave(const Variant& vValue) {
    state().currentLeaf().setAttribute(xml::valueAttribute, fileText(vValue));
}

void CZqXml::delCurLeave() {
    State& s = state();
    // Called for its check only.
    s.leafOfBranch();
    s.removeLeaf();
}

void CZqXml::moveCurLeave(int lPos, const QString& sName) {
    // Without a name, branches count as positions too.
    moveAmongSiblings(state().leafOfBranch(), lPos, selectionOf(sName));
}

void CZqXml::copyCurLeave() {
    State& s = state();
    Element& leaf = s.leafOfBranch();
    s.leaf = &s.branch->insert(leaf, &leaf);
}

}  // namespace corelib
