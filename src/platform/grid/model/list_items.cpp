#include "platform/grid/model/list_items.h"

namespace grid {
namespace {

/// A backslash that opens the text escapes nothing: it is what the cell shows before the comment.
qsizetype escapeIn(const QString& text) {
    return text.indexOf(u"\\=", 1);
}

}  // namespace

QString unescaped(const QString& text) {
    const qsizetype escape = escapeIn(text);
    return escape > 0 ? QString(text).remove(escape, 1) : text;
}

QString displayPart(const QString& text) {
    qsizetype end = text.indexOf(u'=');
    if (end < 0)
        return text;
    // An escaped sign keeps the text whole, unless the text begins with the sign that parts it.
    if (end > 0 && escapeIn(text) > 0)
        return unescaped(text);
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

const ListItem* findByTyping(const ListItems& items, const QString& typed) {
    const ListItem* found = nullptr;
    for (const ListItem& item : items) {
        if (item.text.compare(typed, Qt::CaseInsensitive) == 0)
            return &item;
        if (!found && item.text.startsWith(typed, Qt::CaseInsensitive))
            found = &item;
    }
    return found;
}

}  // namespace grid
