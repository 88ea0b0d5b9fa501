/*
 * Keeps XML as a tree of elements that own their children in a list, reads it from a stream and
 * writes it back as text. An element knows its parent and its own place in the parent's list, so
 * sibling steps, moves and removals need no search. `select` remembers its last answer, and
 * changes that could shift positions or matches drop it. Names and attributes are all that is
 * kept; `parse` passes over text between tags.
 */
#include "corelib/xml/element.h"

#include "corelib/xml/dialect.h"

#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace corelib::xml {
namespace {

/// Copying, writing and freeing a tree are recursive, so a file must not choose the depth.
constexpr int deepestNesting = 256;

/// Names of elements repeat throughout a document. Equal names share one text, so that a tree
/// keeps one copy of each and a walk that compares names reads the same few bytes. A file of
/// ever new names does not grow the pool beyond its bound; those names are kept as they come.
QString sharedName(QString name) {
    constexpr qsizetype mostNames = 4096;
    thread_local QSet<QString> pool;
    if (const auto known = pool.constFind(name); known != pool.constEnd())
        return *known;
    if (pool.size() < mostNames)
        pool.insert(name);
    return name;
}

Element currentElement(const QXmlStreamReader& reader) {
    // These are local names, so a namespace prefix is not kept.
    Element element(reader.name().toString());
    for (const QXmlStreamAttribute& attribute : reader.attributes())
        element.setAttribute(attribute.name().toString(), attribute.value().toString());
    return element;
}

}  // namespace

bool Selection::matches(const Element& element) const {
    if (!name.isEmpty() && element.name() != name)
        return false;
    // An element without an id does not match when one is asked for.
    const QString* elementId = id ? element.attribute(idAttribute) : nullptr;
    return !id || (elementId && *elementId == *id);
}

Element::Element(QString name) : name_(sharedName(std::move(name))) {}

// `insert` gives each copied child its new parent and place. The remembered answer points into the
// other tree and is not copied.
Element::Element(const Element& other) : name_(other.name_), attributes_(other.attributes_) {
    for (const Element& child : other.children_)
        insert(child);
}

// Moving the list keeps its nodes, so the children's addresses and `place_` stay valid and only
// their parent has to be set anew. The new element itself starts without a parent.
Element::Element(Element&& other) noexcept
    : name_(std::move(other.name_)), attributes_(std::move(other.attributes_)), children_(std::move(other.children_)) {
    for (Element& child : children_)
        child.parent_ = this;
}

const QString* Element::attribute(QAnyStringView name) const {
    for (const auto& [key, text] : attributes_)
        if (name == key)
            return &text;
    return nullptr;
}

void Element::setAttribute(const QString& name, QString text) {
    // A new id can change what a remembered selection matches. Other attributes play no part in
    // matching.
    if (parent_ && name == idAttribute)
        parent_->lastAnswer_.reset();
    const auto known = std::ranges::find(attributes_, name, &std::pair<QString, QString>::first);
    if (known != attributes_.end())
        known->second = std::move(text);
    else
        attributes_.emplace_back(name, std::move(text));
}

bool Element::isLeaf() const {
    return attribute(valueAttribute) != nullptr;
}

Element* Element::firstChild() {
    return children_.empty() ? nullptr : &children_.front();
}

Element* Element::nextSibling() const {
    if (!parent_)
        return nullptr;
    const auto next = std::next(place_);
    return next == parent_->children_.end() ? nullptr : &*next;
}

bool Element::contains(const Element& other) const {
    // Starts at `other` itself, so an element contains itself.
    const Element* ancestor = &other;
    while (ancestor && ancestor != this)
        ancestor = ancestor->parent_;
    return ancestor != nullptr;
}

int Element::count(const Selection& selection) const {
    return static_cast<int>(
        std::ranges::count_if(children_, [&](const Element& child) { return selection.matches(child); }));
}

Element* Element::select(const Selection& selection, int position) {
    // Goes on from the remembered element if the selection is the same and the position not lower.
    // With position 2 remembered and 3 asked for, `reached` starts at 2, the remembered element
    // raises it to 3, and the next match is the answer.
    const bool goOn = lastAnswer_ && lastAnswer_->position <= position && lastAnswer_->selection == selection;
    int reached = goOn ? lastAnswer_->position : 0;
    Element* child = goOn ? lastAnswer_->element : firstChild();
    while (child && !(selection.matches(*child) && reached++ == position))
        child = child->nextSibling();
    // Looking up a single leaf in between must not make a walk lose its place.
    if (child && position > 0) {
        if (lastAnswer_)
            *lastAnswer_ = Answer{selection, position, child};
        else
            lastAnswer_ = std::make_unique<Answer>(Answer{selection, position, child});
    }
    return child;
}

Element& Element::insert(Element child, Element* before) {
    // Appending leaves earlier positions as they were; inserting before a sibling shifts them.
    if (before)
        lastAnswer_.reset();
    const auto place = children_.insert(before ? before->place_ : children_.end(), std::move(child));
    // The element was built outside the list, so its links can only be set now.
    place->parent_ = this;
    place->place_ = place;
    return *place;
}

void Element::move(Element& child, Element* before) {
    lastAnswer_.reset();
    // Splicing relinks the node without copying, so its address and `place_` stay valid.
    children_.splice(before ? before->place_ : children_.end(), children_, child.place_);
}

Element Element::take(Element& child) {
    lastAnswer_.reset();
    // The content is moved out first, as erasing destroys `child`. The move does not touch the
    // `place_` of `child`, so it still names the node to erase.
    Element taken = std::move(child);
    children_.erase(child.place_);
    return taken;
}

QString Element::text() const {
    QString text;
    QXmlStreamWriter writer(&text);
    const auto write = [&writer](const auto& self, const Element& element) -> void {
        writer.writeStartElement(element.name_);
        for (const auto& [key, value] : element.attributes_)
            writer.writeAttribute(key, value);
        for (const Element& child : element.children_)
            self(self, child);
        writer.writeEndElement();
    };
    write(write, *this);
    return text;
}

ParsedDocument parse(QXmlStreamReader& reader) {
    ParsedDocument document;
    Element* open = nullptr;
    int depth = 0;
    while (!reader.atEnd()) {
        readToken(reader);
        if (reader.isStartElement()) {
            // The root has depth 1, so 256 levels pass and the 257th gives a document without a
            // root.
            if (++depth > deepestNesting)
                return {};
            open = open ? &open->insert(currentElement(reader)) : &document.root.emplace(currentElement(reader));
        } else if (reader.isEndElement()) {
            --depth;
            // The root has no parent, so `open` is null again after its end, and a comment behind
            // the root counts as prolog too.
            open = open->parent();
        } else if (!open && (reader.isComment() || reader.isProcessingInstruction() ||
                             (reader.isStartDocument() && !reader.documentVersion().isEmpty()))) {
            document.hasProlog = true;
        }
    }
    // Drops a tree that was partly built before the error.
    if (reader.hasError())
        return {};
    return document;
}

}  // namespace corelib::xml
