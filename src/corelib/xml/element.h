/// The tree behind `CZqXml`.
#pragma once

#include <QString>

#include <list>
#include <memory>
#include <optional>
#include <vector>

class QXmlStreamReader;

namespace corelib::xml {

struct Element;

/// The children that a lookup is about. An empty name matches every child.
struct Selection {
    QString name;
    std::optional<QString> id;

    bool matches(const Element& element) const;
    bool operator==(const Selection&) const = default;
};

/// Keeps its address for as long as it is in a tree.
struct Element {
    explicit Element(QString name);
    /// With all that is in it, but without a parent.
    Element(const Element& other);
    Element(Element&& other) noexcept;
    Element& operator=(const Element&) = delete;

    const QString& name() const { return name_; }
    /// Null if there is no such attribute.
    const QString* attribute(QAnyStringView name) const;
    void setAttribute(const QString& name, QString text);
    bool isLeaf() const;

    Element* parent() const { return parent_; }
    Element* firstChild();
    Element* nextSibling() const;
    bool contains(const Element& other) const;

    int count(const Selection& selection) const;
    /// Null if there are too few. Rising positions go on from the previous answer, so a walk is linear.
    Element* select(const Selection& selection, int position);

    /// At the end, if `before` is null.
    Element& insert(Element child, Element* before = nullptr);
    void move(Element& child, Element* before);
    Element take(Element& child);

    /// Without a declaration.
    QString text() const;

private:
    using Children = std::list<Element>;
    struct Answer {
        Selection selection;
        int position;
        Element* element;
    };

    QString name_;
    std::vector<std::pair<QString, QString>> attributes_;
    Children children_;
    Element* parent_ = nullptr;
    Children::iterator place_;  ///< among the parent's children
    std::unique_ptr<Answer> lastAnswer_;
};

struct ParsedDocument {
    std::optional<Element> root;  ///< none if the text is malformed or absurdly deep
    bool hasProlog = false;       ///< a declaration, comment or instruction stands beside the root
};

ParsedDocument parse(QXmlStreamReader& reader);

}  // namespace corelib::xml
