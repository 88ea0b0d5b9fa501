/// The list that drops down from a cell.
#pragma once

#include "platform/grid/model/list_items.h"

#include <QListWidget>

#include <functional>

namespace grid {

/// Where a list of `count` lines and the wanted `width` goes, all in screen coordinates: below or above the
/// cell, whichever shows more whole lines, and inside the `screen`.
QRect listPlacement(const QRect& cell, const QRect& screen, int lineHeight, int count, int width);

/// Deletes itself once it is closed.
class ListPopup : public QListWidget {
    Q_OBJECT
public:
    ListPopup(QWidget* parent, ListItems items, std::function<void(const ListItem&)> chosen);

    /// Shows the list at the cell, on the entry with the text `preselected` or else the first.
    void open(const QRect& cell, const QString& preselected);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// A popup is handed every press on the screen.
    bool event(QEvent* event) override;

private:
    void choose();
    void search(int character);
    /// Closes on a release outside the list, over the widget `under`.
    void closeOver(QWidget* under);

    ListItems items_;
    std::function<void(const ListItem&)> chosen_;
    QString searched_;
    bool pressedOutside_ = false;
};

}  // namespace grid
