/*
 * Converts drop-list items to and from their text form and looks them up in either direction. Both
 * lookups take the first match, so among duplicates the earlier item wins.
 */
#include "gridctl/sources/drop_items.h"

#include "gridctl/checks.h"

#include <QStringList>

namespace gridctl {

QString DLItemsToText(const CZqDLItems& items) {
    QStringList lines;
    for (const grid::ListItem& item : items)
        lines << QString::number(item.number) + ';' + item.text;
    return lines.join('\n');
}

CZqDLItems TextToDLItems(QString text) {
    if (text.isEmpty())
        return {};
    // Lets chopped(1) below remove just a line break: without it 1;Red would lose its d, and a
    // break left in place would yield an empty last line.
    if (!text.endsWith('\n'))
        text += '\n';
    CZqDLItems items;
    for (const QString& line : text.chopped(1).split('\n')) {
        const qsizetype separator = line.indexOf(';');
        if (separator < 0) {
            programmerMessage("Das DropListItems-Format von \n" + text + "\nist nicht korrekt.");
            break;
        }
        // Only the first semicolon separates: 3;a;b gives the number 3 and the text a;b.
        items.push_back(
            {static_cast<int>(std::atol(line.left(separator).toLatin1().constData())), line.mid(separator + 1)});
    }
    return items;
}

int GetDLNumberByText(const CZqDLItems& items, const QString& text) {
    const auto found = std::ranges::find_if(
        items, [&](const grid::ListItem& item) { return item.text == text || grid::unescaped(item.text) == text; });
    return found == items.end() ? 0 : found->number;
}

QString GetDLTextByNumber(const CZqDLItems& items, int number) {
    const auto found = std::ranges::find(items, number, &grid::ListItem::number);
    return found == items.end() ? QString() : found->text;
}

}  // namespace gridctl
