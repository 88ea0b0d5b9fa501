/// Further uses of mouse and keyboard that a grid can be given. Each works for as long as its object lives.
#pragma once

#include "platform/grid/view/grid_view.h"

#include <QElapsedTimer>

class QMenu;
class QMimeData;

namespace grid {

/// Sees the events of a view and its viewport first, inside the view's error trap.
class Gesture : public QObject {
protected:
    explicit Gesture(GridView& view);
    /// True keeps the event from the view.
    virtual bool handle(QEvent& event) = 0;

    GridView& view_;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

/// Opens a menu on a right click and on the menu key.
class ContextMenuGesture final : public Gesture {
public:
    /// `opening` may change the menu, or refuse.
    ContextMenuGesture(GridView& view, QMenu& menu, std::function<bool(const Hit&)> opening);

private:
    bool handle(QEvent& event) override;

    QMenu& menu_;
    std::function<bool(const Hit&)> opening_;
};

/// Lets the cells take drops.
class DropGesture final : public Gesture {
public:
    enum class Phase { Enter, Over, Drop };
    using Accepts = std::function<bool(Phase, const QMimeData&, Position)>;

    DropGesture(GridView& view, Accepts accepts);
    ~DropGesture() override;

private:
    bool handle(QEvent& event) override;

    Accepts accepts_;
};

/// Dragging a top heading onto another swaps the two columns, in a sheet that holds its own cells.
class ColumnSwapGesture final : public Gesture {
public:
    explicit ColumnSwapGesture(GridView& view) : Gesture(view) {}

private:
    bool handle(QEvent& event) override;

    std::optional<int> dragged_;
};

/// Sets the pace of an Up or Down key that is held.
class HeldKeyGesture final : public Gesture {
public:
    explicit HeldKeyGesture(GridView& view) : Gesture(view) {}

    int repeatsPerSpeedUp = 0;  ///< after so many repeats each moves one row more; 0 for never
    int leastIntervalMs = 0;    ///< faster repeats are dropped

private:
    bool handle(QEvent& event) override;

    int repeats_ = 0;
    bool sending_ = false;
    QElapsedTimer sinceMove_;
};

/// Offers the selected cells' text for copying, and returns when the drag has ended.
void dragSelection(GridView& view);

}  // namespace grid
