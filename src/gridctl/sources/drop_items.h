/// Drop-list items as text: one line of "number;text" for each.
#pragma once

#include "platform/grid/model/list_items.h"

namespace gridctl {

using CZqDLItems = grid::ListItems;

QString DLItemsToText(const CZqDLItems& items);

/// A line without ";" is reported, and ends the list.
CZqDLItems TextToDLItems(QString text);

/// The number of the first item with that text, with or without its escape; 0 if there is none.
int GetDLNumberByText(const CZqDLItems& items, const QString& text);

/// Empty if no item has the number.
QString GetDLTextByNumber(const CZqDLItems& items, int number);

}  // namespace gridctl
