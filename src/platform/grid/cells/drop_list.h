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
    bool doublePress(const CellContext& context, const QRect& rect, QPoint point) override;
    void pointerMoved(GridView& view, QPoint point, bool leftHeld) override;
    void released(GridView& view) override;
    bool key(const CellContext& context, const QKeyEvent& event) override;
    bool character(const CellContext& context, int code) override;
    void endInput(GridView& view, bool store) override;
    /// The part of `rect` left to the text beside the arrow button, which the current cell always shows.
    static QRect textRect(const Cell& cell, QRect rect, bool current);
    /// px; half as wide as a scroll bar.
    static int buttonWidth();
    /// Whether the button is drawn pressed in.
    bool buttonDown() const { return buttonDown_; }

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
    bool buttonDown_ = false;
    QRect buttonRect_;  ///< of the cell pressed last, where moving the held mouse presses and releases the button
};

}  // namespace grid
