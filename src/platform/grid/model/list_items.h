/// The entries of a drop-down list: a cell shows an entry's text and stands for its number.
///
/// A text may carry a comment behind "=": the list shows all of it, the cell only what comes before.
/// "\=" is an equal sign that belongs to the text.
#pragma once

#include <QString>

#include <vector>

namespace grid {

struct ListItem {
    int number = 0;
    QString text;

    bool operator==(const ListItem&) const = default;
};
using ListItems = std::vector<ListItem>;

/// The text as the open list shows it.
QString unescaped(const QString& text);

/// The text as a cell shows it.
QString displayPart(const QString& text);

/// The item that typing `typed` selects, regardless of case: an equal text, else the first that begins so. The
/// texts are taken as stored, a "\=" with its backslash.
const ListItem* findByTyping(const ListItems& items, const QString& typed);

}  // namespace grid
