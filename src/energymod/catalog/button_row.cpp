/*
 * Rebuilds the box layout around a dialog's buttons: the first button that is not null leads to
 * the layout, which is emptied and filled again in the order given.
 */
#include "energymod/catalog/button_row.h"

#include <QBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace energymod {

void placeButtons(const std::vector<QPushButton*>& row) {
    const auto first = std::ranges::find_if(row, [](const QPushButton* button) { return button != nullptr; });
    if (first == row.end())
        return;
    // That button must have a parent widget. If the parent has no box layout, nothing is changed.
    auto* line = qobject_cast<QBoxLayout*>((*first)->parentWidget()->layout());
    if (!line)
        return;
    // The row's items go, its buttons stay.
    while (QLayoutItem* item = line->takeAt(0))
        delete item;
    for (QPushButton* button : row) {
        if (button)
            line->addWidget(button);
        else
            line->addStretch(1);
    }
}

}  // namespace energymod
