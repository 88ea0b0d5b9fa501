/// The texts of many cells at once: as a table for the clipboard, and searched through.
#pragma once

#include "platform/grid/model/position.h"

#include <QString>

#include <optional>
#include <vector>

namespace grid {

class GridView;
class Sheet;

/// Row by row, each cell once.
std::vector<Position> selectedCells(const Sheet& sheet);

/// A tab between the cells of a row, and a line feed between rows.
QString selectedText(GridView& view);

/// These two leave read-only cells alone. What reaches beyond the sheet is dropped.
void clearSelected(GridView& view);
void pasteText(GridView& view, Position first, QString table);

struct Search {
    QString text;
    bool partial = false;  ///< else the cell's whole text must match
    bool ignoreCase = false;
    bool backward = false;

    bool matches(const QString& cellText) const;
    QString replaced(QString cellText, const QString& replacement) const;
};

/// The next match behind `after`, row by row; without it, the first. Only a sheet's own cells are searched.
std::optional<Position> findText(Sheet& sheet, const Search& search, std::optional<Position> after = {});

}  // namespace grid
