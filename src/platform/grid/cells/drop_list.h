/// The cell that offers a list to choose from, by mouse or by typing an entry's first letters.
#pragma once

#include "platform/grid/cells/cell_type.h"

#include <QPointer>

#include <optional>

class QWidget;

namespace grid {

class DropListType : public CellType {
public:
    void paint(const CellCanvas& canvas, const Cell& cell) const override;
    bool opensEditor() const override { return false; }
    bool press(const CellContext& context, const QRect& rect, QPoint point, bool wasCurrent) override;
    bool key(const CellContext& context, const QKeyEvent& event) override;
    bool character(const CellContext& context, int code) override;
    void endInput(GridView& view, bool store) override;
    /// The part of `rect` left to the text beside the arrow button, which the current cell always shows.
    static QRect textRect(const Cell& cell, QRect rect, bool current);

private:
    /// Typing into the closed cell.
    struct Typing {
        Position at;
        ListItems items;
        QString typed;
        std::optional<ListItem> match;
    };

    void type(const CellContext& context, int code);
    void open(const CellContext& context);

    std::optional<Typing> typing_;
    QPointer<QWidget> list_;
};

}  // namespace grid
